#pragma once
// SysWorker.dll: colour texts, robot model library resources, IPv4 address
// texts and code-page conversions. The workbench loads it by file name from
// the program folder for one call at a time (CLinkExternal); every export is
// a plain C function listed in SysWorker.def.
//
// Output bound: every export that writes into a caller's buffer writes at
// most SYSWORKER_OUT_BYTES bytes there, NUL included (for UTF-16 output
// that is 256 wchar_t), and always leaves a NUL-terminated result. A result
// that would not fit is not cut: the output becomes the empty text and the
// export returns SYSWORKER_DOES_NOT_FIT, so a caller never works on half a
// path. SysO0010 writes at most `size` bytes. SysD0012 writes 4 ints.
//
// Colour texts (colorvalueRead, SysS0013). A colour value is a COLORREF
// 0x00BBGGRR. Accepted texts, blanks around the text and around numbers
// ignored:
//   "R,G,B"       three decimal numbers 0..255, red first      "255,128,0"
//   "#RRGGBB"     six hexadecimal digits, red first (as in HTML) "#FF8000"
//   "0xBBGGRR"    the COLORREF itself in hexadecimal, 0x or 0X   "0x0080FF"
//   "N"           the COLORREF itself in decimal, 0..16777215    "33023"
// All four examples are the same orange. colorvalueSave2 writes the decimal
// form, which the settings readers parse as a plain integer.
//
// IPv4 address texts (SysD0011, SysD0012): four decimal numbers 0..255 of
// one to three digits joined by dots, "192.168.0.10"; blanks around the
// whole text are ignored, nothing else is accepted.
//
// Conversions (SysS0024..SysS0027): "ANSI" is the system's ANSI code page
// (CP_ACP). Characters that the target code page lacks become its default
// character; malformed UTF-8 becomes U+FFFD first. UTF-16 input (SysS0024)
// is read up to its NUL or 256 units (512 bytes), whichever comes first.
#include <windows.h>

#include <type_traits>

#include "SysWorkerExports.h"

constexpr int SYSWORKER_OUT_BYTES = 512;

// Results of the exports with status results. (CLinkExternal itself gives 1
// for a missing export and 2 for a missing library, so these start at 3.)
enum SysWorkerResult {
    SYSWORKER_OK = 0,
    SYSWORKER_DOES_NOT_FIT = 3,   // output would exceed SYSWORKER_OUT_BYTES; output empty
    SYSWORKER_BAD_ARGUMENT = 4,   // null pointer, invalid colour or address text
    SYSWORKER_WRITE_FAILED = 5,   // colorvalueSave2: the ini file could not be written
};

// Results of SysO0010 besides the byte count.
enum SysWorkerResourceResult {
    SYSWORKER_RES_NO_LIBRARY = -3,    // the model library cannot be opened as an image
    SYSWORKER_RES_NOT_FOUND = -4,     // no resource of that id and type
    SYSWORKER_RES_BAD_ARGUMENT = -5,  // null path/type/buffer, id outside 1..65535, size < 0
};

extern "C" {
// The colour of the ini key (any text form above); 0 when the key is
// missing, empty or not a colour.
int colorvalueRead(const char* section, const char* key, const char* iniFile);
// Writes the colour (0..0xFFFFFF) as its decimal COLORREF text:
// SYSWORKER_OK, SYSWORKER_BAD_ARGUMENT (colour out of range, null
// argument; nothing written) or SYSWORKER_WRITE_FAILED.
int colorvalueSave2(const char* section, const char* key, int colour, const char* iniFile);
// The colour of a colour text, -1 when the text is no colour ("null" too).
int SysS0013(const char* colourText);

// Robot model libraries are opened as data files (their code never runs).
// resourceType is a type name ("STL") or "#<number>"; resourceId 1..65535.
// Size in bytes of the resource; 0 when the library, the resource or an
// argument is missing.
int SysO0008(const char* libraryPath, int resourceId, const char* resourceType);
// Copies the first min(size, resource size) bytes of the resource into
// buffer; that count, or a SysWorkerResourceResult.
int SysO0010(const char* libraryPath, int resourceId, const char* resourceType, int size,
             void* buffer);

// 1 when the text is a valid dotted IPv4 address, else 0.
int SysD0011(const char* addressText);
// The four numbers of a dotted IPv4 address into out[0..3]: SYSWORKER_OK,
// or SYSWORKER_BAD_ARGUMENT with out untouched.
int SysD0012(const char* addressText, int* out);

// UTF-16 text as ANSI in out (512 bytes).
int SysS0024(const wchar_t* text, char* out);
// ANSI text as UTF-16 in out (256 wchar_t).
int SysS0025(const char* text, wchar_t* out);
// ANSI text as UTF-8 in out (512 bytes).
int SysS0026(const char* text, char* out);
// UTF-8 text as ANSI in out (512 bytes).
int SysS0027(const char* text, char* out);
}

// The workbench calls the exports through the types of SysWorkerExports.h.
static_assert(std::is_same<decltype(&colorvalueRead), sysworker::ColorReadFn>::value, "colorvalueRead");
static_assert(std::is_same<decltype(&colorvalueSave2), sysworker::ColorSaveFn>::value, "colorvalueSave2");
static_assert(std::is_same<decltype(&SysS0013), sysworker::ColorParseFn>::value, "SysS0013");
static_assert(std::is_same<decltype(&SysO0008), sysworker::ResourceSizeFn>::value, "SysO0008");
static_assert(std::is_same<decltype(&SysO0010), sysworker::ResourceReadFn>::value, "SysO0010");
static_assert(std::is_same<decltype(&SysD0011), sysworker::AddressCheckFn>::value, "SysD0011");
static_assert(std::is_same<decltype(&SysD0012), sysworker::AddressParseFn>::value, "SysD0012");
static_assert(std::is_same<decltype(&SysS0024), sysworker::WideToAnsiFn>::value, "SysS0024");
static_assert(std::is_same<decltype(&SysS0025), sysworker::AnsiToWideFn>::value, "SysS0025");
static_assert(std::is_same<decltype(&SysS0026), sysworker::AnsiToUtf8Fn>::value, "SysS0026");
static_assert(std::is_same<decltype(&SysS0027), sysworker::Utf8ToAnsiFn>::value, "SysS0027");
