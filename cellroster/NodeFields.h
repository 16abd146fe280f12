#pragma once
// The node texts as the editor, the record and the database exchange them.
#include <cstdint>
#include <string>

constexpr int kMaxPort = 65535;

// A port text as the node editor accepts it: a decimal integer, or a
// hexadecimal one written with a capital X as second character (0X1F), of
// value 0..65535. The same rule reads the stored text back, so what passes
// the editor is what the record and the next load get. True with *portOut
// set, else false with *portOut 0.
bool ParsePortText(const char* text, int* portOut);
// The decimal text a port is stored as.
std::string FormatPort(int port);

// "%d.%d.%d.%d" of the four numbers.
std::string FormatAddress(const int32_t ip[4]);
// The four numbers of a dotted IPv4 text into ipOut; all zero when the text
// is no address.
void ParseAddressText(const char* text, int32_t ipOut[4]);
