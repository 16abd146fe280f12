/*
 * Converts node port and address texts between the form typed in the editor and the numbers a
 * record stores. ParsePortText alone checks form and range and reports failure; the other helpers
 * always return a number or a text.
 */
#include "NodeFields.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "LinkExternal.h"
#include "StdAPI.h"

bool ParsePortText(const char* text, int* portOut)
{
    *portOut = 0;
    // Texts over ten characters are refused before parsing, so strtol never sees a long digit run;
    // a short text that is too large, such as "0X10000", falls to the range check instead.
    if (text == nullptr || *text == '\0' || strlen(text) > 10)
        return false;
    long value;
    switch (CStdAPI::ClassifyNumber(text)) {
    case NUMBER_UNSIGNED_INT:
        value = strtol(text, nullptr, 10);
        break;
    case NUMBER_HEX:  // "0X" then hexadecimal digits
        // A bare "0X" has no digits, and strtol on the empty rest would give port 0.
        if (text[2] == '\0')
            return false;
        value = strtol(text + 2, nullptr, 16);
        break;
    default:  // decimals and signed texts would be stored as another number
        return false;
    }
    // "65536" is refused here, while "0XFFFF" passes as 65535.
    if (value < 0 || value > kMaxPort)
        return false;
    *portOut = static_cast<int>(value);
    return true;
}

int ReadPortText(const char* text)
{
    // A null text reads as 0, the same as a text that starts with no number.
    return text != nullptr ? static_cast<int>(strtol(text, nullptr, 10)) : 0;
}

std::string FormatPort(int port)
{
    char text[16];
    snprintf(text, sizeof text, "%d", port);
    return text;
}

std::string FormatAddress(const int32_t ip[4])
{
    char text[64];
    snprintf(text, sizeof text, "%d.%d.%d.%d", ip[0], ip[1], ip[2], ip[3]);
    return text;
}

void ParseAddressText(const char* text, int32_t ipOut[4])
{
    // Zero-filled first, so a text that is not an address leaves ipOut all zero; a null text is
    // passed on as an empty one.
    int numbers[4] = {0, 0, 0, 0};
    // SysWorker leaves the numbers untouched when the text is no address.
    CLinkExternal::ParseAddress(text != nullptr ? text : "", numbers);
    for (int i = 0; i < 4; ++i)
        ipOut[i] = numbers[i];
}
