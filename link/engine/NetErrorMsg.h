#pragma once
// Status and Winsock error codes as texts for a window: LinkServer's
// reports and LinkClient's error texts.
#include <winsock2.h>  // before windows.h, which would bring the old winsock.h
#include <windows.h>

class CNetErrorMsg {
public:
    CNetErrorMsg() = default;
    virtual ~CNetErrorMsg() = default;

    // SendMessageA with both values sign-extended.
    void SendCode(HWND window, UINT message, int wParam, int lParam);
    // kind 0: the text of GetWsaErrorName(code); any other kind:
    // GetStatusText(code). Sent as (wParam = code, lParam = the text), which
    // lives only during the call.
    void SendText(HWND window, UINT message, int kind, int code);

    static constexpr int kTextBytes = 512;
    // Texts in code page 936; `text` holds kTextBytes.
    static void GetStatusText(int code, char* text);
    static void GetWsaErrorName(int code, char* text);
};
