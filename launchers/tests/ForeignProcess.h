#pragma once
#include <windows.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A program of the build started in a folder of its own, whose message
// boxes (real ones: such a program has no test hook) are found by a
// watcher thread, recorded and answered with OK.
class ForeignProcess {
public:
    ForeignProcess(const std::string& exePath, const std::string& folder);
    ~ForeignProcess();
    ForeignProcess(const ForeignProcess&) = delete;
    ForeignProcess& operator=(const ForeignProcess&) = delete;

    bool Started() const { return m_process != nullptr; }
    // Exit code, or -1000 when it did not end in time (it is killed then).
    int Wait(DWORD timeoutMs = 30000);
    std::vector<std::string> BoxTexts() const;
    // True once a visible top-level window of this process with the class
    // name was seen by the watcher.
    bool SawVisibleWindow(const std::string& className) const;
    void WatchWindowClass(const std::string& className) { m_watchClass = className; }

private:
    void Watch();
    static BOOL CALLBACK OnWindow(HWND hwnd, LPARAM self);

    HANDLE m_process = nullptr;
    DWORD m_pid = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_watcher;
    mutable std::mutex m_lock;
    std::vector<std::string> m_boxes;
    std::vector<HWND> m_answered;
    std::map<HWND, DWORD> m_firstSeen;  // tick a box was first seen, for its text
    std::string m_watchClass;
    bool m_sawWatched = false;
};
