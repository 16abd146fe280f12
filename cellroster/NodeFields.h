#pragma once
// The node texts as the editor, the record and the database exchange them.
#include <cstdint>
#include <string>

constexpr int kMaxPort = 65535;

// A port text as the node editor accepts it: a decimal integer, or a
// hexadecimal one written with a capital X as second character (0X1F), of
// value 0..65535. True with *portOut set, else false with *portOut 0. The
// editor hands on the decimal text of the value, since every later reading
// of a port text is ReadPortText.
bool ParsePortText(const char* text, int* portOut);
// A stored or typed port text as the record takes it: a decimal integer
// (strtol base 10), 0 when the text starts with no number; "0X1F" is 0.
int ReadPortText(const char* text);
// The decimal text a port is stored as.
std::string FormatPort(int port);

// "%d.%d.%d.%d" of the four numbers.
std::string FormatAddress(const int32_t ip[4]);
// The four numbers of a dotted IPv4 text into ipOut; all zero when the text
// is no address.
void ParseAddressText(const char* text, int32_t ipOut[4]);
