// Program editor timings, with the panel's own code in this process:
//  - load time of a program of 100,000 lines (ANSI, UTF-8 with its mark,
//    UTF-16 LE), from FILE_OPEN to the text in the editor, and of a tenth
//    of it, to show that the time grows linearly;
//  - the interval between the lines of a 200-line run as the host receives
//    them, quiet and with the UI thread flooded with paint and selection
//    messages: mean, spread, smallest and largest.
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "AppMessages.h"
#include "CodeEdtDlg.h"
#include "CopyData.h"
#include "ProgramFile.h"
#include "ProgramPadIds.h"

namespace {

std::string g_answer;

bool Chooser(HWND, CCodeEdtDlg::FileDialogKind, const char*, std::string* pathOut)
{
    *pathOut = g_answer;
    return true;
}

double NowMs()
{
    LARGE_INTEGER frequency, now;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&now);
    return double(now.QuadPart) * 1000.0 / double(frequency.QuadPart);
}

struct Host {
    std::vector<double> lineTimes;
    HWND editor = nullptr;
    HWND panel = nullptr;
    bool flood = false;
};
Host g_host;

LRESULT CALLBACK HostProc(HWND w, UINT m, WPARAM wp, LPARAM lp)
{
    if (m == WM_COPYDATA) {
        auto* cds = reinterpret_cast<const COPYDATASTRUCT*>(lp);
        const CopyDataRecord* record = CheckCopyDataRecord(cds, COPYDATA_PROGRAM_TEXT, COPYDATA_KIND_TEXT);
        if (record != nullptr && record->code == PROGRAM_TEXT_LINE) {
            g_host.lineTimes.push_back(NowMs());
            if (g_host.flood) {
                for (int i = 0; i < 50; ++i) {
                    ::PostMessageA(g_host.editor, EM_SETSEL, 0, 0);
                    ::PostMessageA(g_host.panel, WM_NULL, 0, 0);
                }
                ::InvalidateRect(g_host.editor, nullptr, TRUE);
            }
        }
        return TRUE;
    }
    return ::DefWindowProcA(w, m, wp, lp);
}

HWND MakeWindow(const char* className, WNDPROC proc, DWORD style)
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = proc;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
    wc.lpszClassName = className;
    ::RegisterClassA(&wc);
    return ::CreateWindowExA(0, className, className, style, 40, 40, 500, 400, nullptr, nullptr,
                             ::GetModuleHandleA(nullptr), nullptr);
}

std::string TempFile(const char* name)
{
    char folder[MAX_PATH] = "";
    ::GetTempPathA(MAX_PATH, folder);
    return std::string(folder) + name;
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    FILE* f = fopen(path.c_str(), "wb");
    if (f == nullptr)
        return;
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
}

// A G-code program: moves with a few blank and comment lines.
std::string Program(int lines)
{
    std::string text;
    text.reserve(lines * 28);
    char line[64];
    for (int i = 0; i < lines; ++i) {
        if (i % 50 == 49)
            snprintf(line, sizeof line, "\r\n");
        else if (i % 50 == 0)
            snprintf(line, sizeof line, "; block %d\r\n", i / 50);
        else
            snprintf(line, sizeof line, "  G1 X%.3f Y%.3f F1200\r\n", i * 0.125, (i % 400) * 0.25);
        text += line;
    }
    return text;
}

std::string Utf16(const std::string& ascii)
{
    std::string bytes = "\xFF\xFE";
    bytes.reserve(2 + ascii.size() * 2);
    for (char c : ascii) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

double LoadMs(HWND panel, const std::string& path, int* linesOut)
{
    g_answer = path;
    double start = NowMs();
    ::SendMessageA(panel, WM_CODE_COMMAND, CODE_FILE, CODE_FILE_OPEN);
    double ms = NowMs() - start;
    *linesOut = (int)::SendMessageA(::GetDlgItem(panel, IDC_CODE_EDIT), EM_GETLINECOUNT, 0, 0);
    return ms;
}

void LoadFigures(HWND panel, int lines)
{
    std::printf("Load (FILE_OPEN to text in the editor), best of 3:\n");
    for (int count : {lines / 10, lines}) {
        const std::string ansi = Program(count);
        struct {
            const char* name;
            std::string bytes;
        } kinds[] = {{"ANSI", ansi}, {"UTF-8 with mark", "\xEF\xBB\xBF" + ansi}, {"UTF-16 LE", Utf16(ansi)}};
        for (auto& kind : kinds) {
            const std::string path = TempFile(("progpad_bench_" + std::to_string(::GetCurrentProcessId()) + ".nc").c_str());
            WriteFile(path, kind.bytes);
            double best = 1e30;
            int editorLines = 0;
            for (int run = 0; run < 3; ++run)
                best = std::min(best, LoadMs(panel, path, &editorLines));
            std::printf("  %7d lines %-16s %9.1f ms  %8.2f us/line  (%d editor lines, %.1f MB)\n", count,
                        kind.name, best, best * 1000.0 / count, editorLines, kind.bytes.size() / 1e6);
            // Where the time goes: decoding alone, and setting the text alone.
            double start = NowMs();
            CProgramFile file;
            std::string all;
            file.Decode(kind.bytes, [&](int, const std::string& line) {
                all += line;
                all += "\r\n";
                return true;
            });
            double decode = NowMs() - start;
            HWND editor = ::GetDlgItem(panel, IDC_CODE_EDIT);
            ::SetWindowTextA(editor, "");
            start = NowMs();
            ::SetWindowTextA(editor, all.c_str());
            double setText = NowMs() - start;
            start = NowMs();
            ::SendMessageA(editor, EM_SETSEL, 0, -1);
            ::SendMessageA(editor, EM_REPLACESEL, FALSE, (LPARAM)"");
            double clear = NowMs() - start;
            std::printf("          of which decoding %.1f ms, setting the text %.1f ms; clearing it %.1f ms\n",
                        decode, setText, clear);
            ::DeleteFileA(path.c_str());
        }
    }
}

void RunFigures(HWND panel, int lines, bool flood)
{
    std::string text;
    for (int i = 0; i < lines; ++i)
        text += "G1 X" + std::to_string(i) + "\r\n";
    ::SetDlgItemTextA(panel, IDC_CODE_EDIT, text.c_str());
    g_host.lineTimes.clear();
    g_host.flood = flood;
    ::SendMessageA(panel, WM_COMMAND, ID_CODE_RUN, 0);
    g_host.flood = false;
    std::vector<double> intervals;
    for (size_t i = 1; i < g_host.lineTimes.size(); ++i)
        intervals.push_back(g_host.lineTimes[i] - g_host.lineTimes[i - 1]);
    if (intervals.empty()) {
        std::printf("  no lines received\n");
        return;
    }
    double sum = 0, sq = 0;
    for (double v : intervals) {
        sum += v;
        sq += v * v;
    }
    double mean = sum / intervals.size();
    double spread = std::sqrt(std::max(0.0, sq / intervals.size() - mean * mean));
    auto [lo, hi] = std::minmax_element(intervals.begin(), intervals.end());
    std::printf("  %-28s %zu lines: interval mean %.2f ms, std dev %.2f ms, min %.2f ms, max %.2f ms\n",
                flood ? "with a flood of messages:" : "quiet:", g_host.lineTimes.size(), mean, spread, *lo, *hi);
}

}  // namespace

int main(int argc, char** argv)
{
    int lines = argc > 1 ? std::atoi(argv[1]) : 100000;
    int runLines = argc > 2 ? std::atoi(argv[2]) : 200;
    HWND host = MakeWindow("PadBenchHost", HostProc, WS_OVERLAPPEDWINDOW);
    HWND bar = MakeWindow("PadBenchBar", ::DefWindowProcA, WS_POPUP | WS_VISIBLE);
    CCodeEdtDlg::SetFileChooser(Chooser);
    HWND panel = CCodeEdtDlg::CreatePanel(bar, host, WM_CODE_NOTIFY, 1033);
    if (panel == nullptr) {
        std::printf("the panel could not be created\n");
        return 1;
    }
    ::MoveWindow(panel, 0, 0, 480, 380, TRUE);
    g_host.panel = panel;
    g_host.editor = ::GetDlgItem(panel, IDC_CODE_EDIT);

    LoadFigures(panel, lines);
    std::printf("Run of %d lines (200 ms pacing), intervals as the host receives the lines:\n", runLines);
    RunFigures(panel, runLines, false);
    RunFigures(panel, runLines, true);
    ::SendMessageA(panel, WM_CODE_COMMAND, CODE_CLOSE, PANEL_CLOSE_VALUE);
    ::DestroyWindow(bar);
    ::DestroyWindow(host);
    return 0;
}
