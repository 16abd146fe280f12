/*
 * Starts a program with CreateProcessA in a given working folder, then runs a watcher thread that
 * polls the top-level windows every 20 ms until the process exits or the object is destroyed. For
 * each dialog box the process shows, the watcher records its text and answers it with OK. The
 * recorded texts and the watched-class flag are shared with the test thread under m_lock.
 * Destruction ends a process that is still running before it joins the watcher.
 */
#include "ForeignProcess.h"

#include <algorithm>

ForeignProcess::ForeignProcess(const std::string& exePath, const std::string& folder)
{
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    // The command line repeats the quoted path as argument zero, and CreateProcessA takes it as a
    // writable, null-terminated buffer, hence the vector copy.
    std::string cmd = "\"" + exePath + "\"";
    std::vector<char> line(cmd.begin(), cmd.end());
    line.push_back('\0');
    if (CreateProcessA(exePath.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                       &si, &pi)) {
        // Only the process handle is kept. The watcher starts only after a successful start, so a
        // failed start leaves Started() false and no thread to join.
        CloseHandle(pi.hThread);
        m_process = pi.hProcess;
        m_pid = pi.dwProcessId;
        m_watcher = std::thread([this] { Watch(); });
    }
}

ForeignProcess::~ForeignProcess()
{
    if (m_process) {
        // The process is ended before the watcher is joined, so that Watch sees it signalled and
        // leaves its loop. The handle is closed only after the join because Watch waits on it.
        if (WaitForSingleObject(m_process, 0) != WAIT_OBJECT_0)
            TerminateProcess(m_process, 1);
        WaitForSingleObject(m_process, 5000);
    }
    m_stop = true;
    if (m_watcher.joinable())
        m_watcher.join();
    if (m_process)
        CloseHandle(m_process);
}

int ForeignProcess::Wait(DWORD timeoutMs)
{
    if (!m_process)
        return -1000;
    if (WaitForSingleObject(m_process, timeoutMs) != WAIT_OBJECT_0) {
        TerminateProcess(m_process, 1);
        WaitForSingleObject(m_process, 5000);
        return -1000;
    }
    DWORD code = 0;
    // The DWORD code is cast back to int, so a program that returns -1 reads as -1 here rather
    // than as a large positive value.
    GetExitCodeProcess(m_process, &code);
    return static_cast<int>(code);
}

std::vector<std::string> ForeignProcess::BoxTexts() const
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_boxes;
}

bool ForeignProcess::SawVisibleWindow(const std::string&) const
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_sawWatched;
}

BOOL CALLBACK ForeignProcess::OnWindow(HWND hwnd, LPARAM param)
{
    auto* self = reinterpret_cast<ForeignProcess*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    if (pid != self->m_pid || !IsWindowVisible(hwnd))
        return TRUE;
    char cls[64] = {};
    GetClassNameA(hwnd, cls, sizeof cls);
    std::lock_guard<std::mutex> hold(self->m_lock);
    if (!self->m_watchClass.empty() && self->m_watchClass == cls)
        self->m_sawWatched = true;
    if (std::string(cls) != "#32770")
        return TRUE;
    if (std::find(self->m_answered.begin(), self->m_answered.end(), hwnd) != self->m_answered.end())
        return TRUE;
    // The text of a message box is its static control 0xFFFF. The box can
    // be visible before its dialog procedure has set that text (seen under
    // load, with eight test programs on one Wine server): look again on the
    // next round, for up to a second, before taking an empty text.
    char text[1024] = {};
    GetDlgItemTextA(hwnd, 0xFFFF, text, sizeof text);
    DWORD& firstSeen = self->m_firstSeen[hwnd];
    // The low bit is forced on so that a tick count of zero is never taken for the not-yet-seen
    // marker.
    if (firstSeen == 0)
        firstSeen = GetTickCount() | 1;
    if (text[0] == '\0' && GetTickCount() - firstSeen < 1000)
        return TRUE;
    self->m_boxes.push_back(text);
    self->m_answered.push_back(hwnd);
    // The message is posted rather than sent, so the watcher never blocks on the other process's
    // thread. Listing the box in m_answered keeps a box that is still closing from being recorded
    // twice.
    PostMessageA(hwnd, WM_COMMAND, IDOK, 0);
    return TRUE;
}

void ForeignProcess::Watch()
{
    while (!m_stop) {
        EnumWindows(OnWindow, reinterpret_cast<LPARAM>(this));
        if (WaitForSingleObject(m_process, 20) == WAIT_OBJECT_0)
            break;
    }
}
