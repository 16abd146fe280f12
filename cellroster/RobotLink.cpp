/*
 * Sends panel commands to a robot arm's LinkClient window as synchronous WM_LINK_COMMAND messages,
 * with the operation chosen by wParam. Connect is the only call that may create a window: on first
 * need it loads the LinkClient library from the program folder, calls its ordinal-1 export, and
 * then sends the connect command. The other calls take a window that Connect returned. Close alone
 * checks that this window still exists.
 */
#include "RobotLink.h"

#include <cstring>
#include <string>

#include "AppMessageBox.h"
#include "CellRosterRes.h"
#include "DbText.h"
#include "ModuleState.h"

namespace {

std::string g_libraryName = "LinkClient.dll";
// Never freed: the LinkClient windows made from it run its code until they
// end, and they may outlive any one panel.
HMODULE g_library = nullptr;
// The name g_library was loaded under. Changing g_libraryName makes the next window creation load
// the new file.
std::string g_loadedName;

std::string ProgramFolder()
{
    char path[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    // Cuts the path after the last backslash and keeps the backslash, so the library name can be
    // appended directly.
    char* slash = strrchr(path, '\\');
    if (slash != nullptr)
        slash[1] = '\0';
    return path;
}

CreateLinkClientFn FindCreateLinkClient()
{
    if (g_library == nullptr || g_loadedName != g_libraryName) {
        std::string path = ProgramFolder() + g_libraryName;
        // Its own imports are looked up beside it, not on the search path.
        HMODULE library = LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
        if (library == nullptr)
            return nullptr;
        // A failed load leaves g_library and g_loadedName unchanged, so the next creation tries
        // the load again.
        g_library = library;
        g_loadedName = g_libraryName;
    }
    // Ordinal 1, exported without a name.
    return reinterpret_cast<CreateLinkClientFn>(
        reinterpret_cast<void*>(GetProcAddress(g_library, MAKEINTRESOURCEA(1))));
}

void ReportMissingLibrary(HWND owner)
{
    std::string text, caption;
    AfxLoadString(IDS_NO_LINK_LIBRARY, text);
    AfxLoadString(IDS_ERROR, caption);
    AppMessageBox(owner, text.c_str(), caption.c_str(), MB_OK | MB_ICONERROR);
}

}  // namespace

HWND CRobotLink::Connect(HWND replyWindow, HWND window, const LinkAddress& address)
{
    if (window == nullptr) {
        CreateLinkClientFn create = FindCreateLinkClient();
        if (create == nullptr) {
            ReportMissingLibrary(replyWindow);
            return nullptr;
        }
        window = create(replyWindow, WM_LINK_NOTIFY);
        if (window == nullptr)  // LinkClient has shown its own message
            return nullptr;
    }
    // The address goes by pointer to a local copy. SendMessageA returns only after the window has
    // handled it, so the copy outlives its use.
    LinkAddress copy = address;
    SendMessageA(window, WM_LINK_COMMAND, LINK_CMD_CONNECT, reinterpret_cast<LPARAM>(&copy));
    return window;
}

int CRobotLink::Disconnect(HWND window, LPARAM lParam)
{
    SendMessageA(window, WM_LINK_COMMAND, LINK_CMD_DISCONNECT, lParam);
    return 0;
}

int CRobotLink::SendCommand(HWND window, const char* text, int length)
{
    if (length <= 0 || text == nullptr)
        return ROBOTLINK_NOTHING_SENT;
    // The length travels in wParam added to LINK_CMD_SEND, and the text pointer in lParam; a
    // 5-byte command is sent as LINK_CMD_SEND + 5.
    SendMessageA(window, WM_LINK_COMMAND, static_cast<WPARAM>(LINK_CMD_SEND + length),
                 reinterpret_cast<LPARAM>(text));
    return ROBOTLINK_SENT;
}

int CRobotLink::SendText(HWND window, const char* text)
{
    // One byte past kMaxCommandChars holds the NUL. CopyCut never ends on the first byte of a
    // two-byte character, so a cut command may be 510 bytes rather than 511.
    char copy[kMaxCommandChars + 1];
    CDbText::CopyCut(copy, kMaxCommandChars, text);
    return SendCommand(window, copy, static_cast<int>(strlen(copy)));
}

int CRobotLink::Close(HWND window)
{
    // A window that has already ended is skipped, so Close may be called for a record whose window
    // is gone.
    if (window != nullptr && IsWindow(window))
        SendMessageA(window, WM_LINK_COMMAND, LINK_CMD_CLOSE, 0);
    return 0;
}

void CRobotLink::SetLibraryName(const char* fileName) { g_libraryName = fileName != nullptr ? fileName : ""; }

const char* CRobotLink::LibraryName() { return g_libraryName.c_str(); }
