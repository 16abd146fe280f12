/*
 * Turns numeric codes into texts and sends them to a window with SendMessageA. Status codes map to
 * fixed texts, and Winsock errors map to their symbolic names through a table searched in order.
 * Any code that is not listed gets a generic text with the number appended. Every text is written
 * with snprintf into a caller's buffer of kTextBytes, so it is always terminated and is truncated
 * rather than overrun.
 */
#include "NetErrorMsg.h"

#include <winsock2.h>

#include <cstdio>
#include <cstring>

namespace {

// Code page 936 texts, written as bytes so the source stays ASCII.
const char kPortError[] = "\xB7\xFE\xCE\xF1\xC6\xF7\xB6\xCB\xBF\xDA\xC9\xE8\xB6\xA8\xB4\xED\xCE\xF3.";
const char kPortInUse[] =
    "\xCF\xB5\xCD\xB3\xB4\xED\xCE\xF3,\xCD\xF8\xC2\xE7\xB6\xCB\xBF\xDA\xD2\xD1\xBE\xAD\xD5\xBC\xD3\xC3.";
const char kNetworkError[] = "\xCD\xF8\xC2\xE7\xC1\xAC\xBD\xD3\xB4\xED\xCE\xF3.";
const char kUnknownSystemError[] = "\xCE\xB4\xD6\xAA\xCF\xB5\xCD\xB3\xB4\xED\xCE\xF3.";

// One row of the lookup table: a Winsock error value paired with the text sent for it.
struct ErrorName {
    int code;
    const char* name;
};

// The macro pairs each constant's value with its own name as a string, so a row cannot list a name
// against a different value.
#define WSA_NAME(code) {code, #code}
// The table is searched from the start, and the first row whose code matches supplies the text.
const ErrorName kErrorNames[] = {
    WSA_NAME(WSA_INVALID_HANDLE), WSA_NAME(WSA_NOT_ENOUGH_MEMORY), WSA_NAME(WSA_INVALID_PARAMETER),
    WSA_NAME(WSA_OPERATION_ABORTED), WSA_NAME(WSA_IO_INCOMPLETE), WSA_NAME(WSA_IO_PENDING),
    WSA_NAME(WSAEINTR), WSA_NAME(WSAEBADF), WSA_NAME(WSAEACCES), WSA_NAME(WSAEFAULT),
    WSA_NAME(WSAEINVAL), WSA_NAME(WSAEMFILE), WSA_NAME(WSAEWOULDBLOCK), WSA_NAME(WSAEINPROGRESS),
    WSA_NAME(WSAEALREADY), WSA_NAME(WSAENOTSOCK), WSA_NAME(WSAEDESTADDRREQ), WSA_NAME(WSAEMSGSIZE),
    WSA_NAME(WSAEPROTOTYPE), WSA_NAME(WSAENOPROTOOPT), WSA_NAME(WSAEPROTONOSUPPORT),
    WSA_NAME(WSAESOCKTNOSUPPORT), WSA_NAME(WSAEOPNOTSUPP), WSA_NAME(WSAEPFNOSUPPORT),
    WSA_NAME(WSAEAFNOSUPPORT), WSA_NAME(WSAEADDRINUSE), WSA_NAME(WSAEADDRNOTAVAIL),
    WSA_NAME(WSAENETDOWN), WSA_NAME(WSAENETUNREACH), WSA_NAME(WSAENETRESET),
    WSA_NAME(WSAECONNABORTED), WSA_NAME(WSAECONNRESET), WSA_NAME(WSAENOBUFS), WSA_NAME(WSAEISCONN),
    WSA_NAME(WSAENOTCONN), WSA_NAME(WSAESHUTDOWN), WSA_NAME(WSAETOOMANYREFS),
    WSA_NAME(WSAETIMEDOUT), WSA_NAME(WSAECONNREFUSED), WSA_NAME(WSAELOOP),
    WSA_NAME(WSAENAMETOOLONG), WSA_NAME(WSAEHOSTDOWN), WSA_NAME(WSAEHOSTUNREACH),
    WSA_NAME(WSAENOTEMPTY), WSA_NAME(WSAEPROCLIM), WSA_NAME(WSAEUSERS), WSA_NAME(WSAEDQUOT),
    WSA_NAME(WSAESTALE), WSA_NAME(WSAEREMOTE), WSA_NAME(WSASYSNOTREADY),
    WSA_NAME(WSAVERNOTSUPPORTED), WSA_NAME(WSANOTINITIALISED), WSA_NAME(WSAEDISCON),
    WSA_NAME(WSAENOMORE), WSA_NAME(WSAECANCELLED), WSA_NAME(WSAEINVALIDPROCTABLE),
    WSA_NAME(WSAEINVALIDPROVIDER), WSA_NAME(WSAEPROVIDERFAILEDINIT), WSA_NAME(WSASYSCALLFAILURE),
    WSA_NAME(WSASERVICE_NOT_FOUND), WSA_NAME(WSATYPE_NOT_FOUND), WSA_NAME(WSA_E_NO_MORE),
    WSA_NAME(WSA_E_CANCELLED), WSA_NAME(WSAEREFUSED), WSA_NAME(WSAHOST_NOT_FOUND),
    WSA_NAME(WSATRY_AGAIN), WSA_NAME(WSANO_RECOVERY), WSA_NAME(WSANO_DATA),
    WSA_NAME(WSA_QOS_RECEIVERS), WSA_NAME(WSA_QOS_SENDERS), WSA_NAME(WSA_QOS_NO_SENDERS),
    WSA_NAME(WSA_QOS_NO_RECEIVERS), WSA_NAME(WSA_QOS_REQUEST_CONFIRMED),
    WSA_NAME(WSA_QOS_ADMISSION_FAILURE), WSA_NAME(WSA_QOS_POLICY_FAILURE),
    WSA_NAME(WSA_QOS_BAD_STYLE), WSA_NAME(WSA_QOS_BAD_OBJECT), WSA_NAME(WSA_QOS_TRAFFIC_CTRL_ERROR),
    WSA_NAME(WSA_QOS_GENERIC_ERROR), WSA_NAME(WSA_QOS_ESERVICETYPE), WSA_NAME(WSA_QOS_EFLOWSPEC),
    WSA_NAME(WSA_QOS_EPROVSPECBUF), WSA_NAME(WSA_QOS_EFILTERSTYLE), WSA_NAME(WSA_QOS_EFILTERTYPE),
    WSA_NAME(WSA_QOS_EFILTERCOUNT), WSA_NAME(WSA_QOS_EOBJLENGTH), WSA_NAME(WSA_QOS_EFLOWCOUNT),
    {11024, "WSA_QOS_EUNKOWNPSOBJ"},  // the headers' own spelling
    WSA_NAME(WSA_QOS_EPOLICYOBJ), WSA_NAME(WSA_QOS_EFLOWDESC), WSA_NAME(WSA_QOS_EPSFLOWSPEC),
    WSA_NAME(WSA_QOS_EPSFILTERSPEC), WSA_NAME(WSA_QOS_ESDMODEOBJ), WSA_NAME(WSA_QOS_ESHAPERATEOBJ),
    WSA_NAME(WSA_QOS_RESERVED_PETYPE),
};
#undef WSA_NAME

}  // namespace

void CNetErrorMsg::SendCode(HWND window, UINT message, int wParam, int lParam)
{
    // Casting through INT_PTR sign-extends on 64-bit builds: -1 arrives in wParam with all bits
    // set rather than as 0xFFFFFFFF.
    SendMessageA(window, message, static_cast<WPARAM>(static_cast<INT_PTR>(wParam)),
                 static_cast<LPARAM>(lParam));
}

void CNetErrorMsg::SendText(HWND window, UINT message, int kind, int code)
{
    // The buffer is zero-filled, so it is terminated even before formatting. It sits on this
    // frame, which stays alive until SendMessageA returns from the receiver.
    char text[kTextBytes] = {};
    if (kind == 0)
        GetWsaErrorName(code, text);
    else
        GetStatusText(code, text);
    SendMessageA(window, message, static_cast<WPARAM>(static_cast<INT_PTR>(code)),
                 reinterpret_cast<LPARAM>(text));
}

void CNetErrorMsg::GetStatusText(int code, char* text)
{
    // This fallback covers every code not matched below, including 0 and negative codes.
    const char* found = "unknown error.";
    if (code == 1)
        found = kPortError;
    else if (code == 2)
        found = kPortInUse;
    else if (code == 3 || code == 4)
        found = kNetworkError;
    else if (code >= 5 && code <= 8)
        found = "e";
    else if (code == 1000)
        found = "server start ok.";
    // "%s" copies the chosen text as is, so a percent sign in it would never be read as a format
    // directive.
    std::snprintf(text, kTextBytes, "%s", found);
}

void CNetErrorMsg::GetWsaErrorName(int code, char* text)
{
    for (const ErrorName& row : kErrorNames) {
        if (row.code == code) {
            // A name longer than the buffer would be truncated to kTextBytes - 1 characters and
            // still terminated.
            std::snprintf(text, kTextBytes, "%s", row.name);
            return;
        }
    }
    // An unknown code keeps its number: code 12345 gives the generic text followed by " errid =
    // 12345".
    std::snprintf(text, kTextBytes, "%s errid = %d", kUnknownSystemError, code);
}
