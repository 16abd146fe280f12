// Program editor timings, with the panel's own code in this process:
//  - opening a program of 100,000 lines (ANSI, UTF-8 with its mark, UTF-16
//    LE) into the empty editor, from FILE_OPEN to the text painted, beside
//    its floor: a plain EDIT of the same kind (ANSI), style, font and size
//    given the same text with one WM_SETTEXT and painted, one after the
//    other in each round; the medians and their ratio are printed, and the
//    median of the ratios within the rounds;
//  - the interval between the lines of a 200-line run as the host receives
//    them, quiet and with the UI thread flooded with paint and selection
//    messages: mean, spread, smallest and largest;
//  - Save File after a one-character edit of a 2.7 MB program (100,000
//    lines; ANSI with CR LF and with LF, UTF-8 with its mark, UTF-16 LE,
//    and ANSI with a last line the load split, saved once with Save as to
//    another file first, as Save File does not write over the file it was
//    loaded from), from the command to the file replaced: medians of the
//    time on the clock and of the thread's CPU time, and the edit's own time;
//  - a program whose last line the load split into pieces, beside the same
//    text with that line in two lines of the file (nothing split), in the
//    same rounds: a character typed into it and deleted again (WM_CHAR and
//    the repaint), and the lines of a synced run ("Sync RA" ticked) as a
//    loopback controller receives them (median interval, and the window
//    thread's time a line);
//  - a UTF-8 program with a character the ANSI code page lacks on every
//    line (a comment in Greek), beside the same program with that comment
//    in Latin letters, in alternating rounds: a character typed into it and
//    deleted again (WM_CHAR and the repaint), and the process's private
//    memory with the program loaded.
//   progpad_bench.exe [lines] [run lines] [rounds] [parts: o open, r run, s save, p pieces, c replaced
//   characters; default orspc]
#include <winsock2.h>
#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "AppMessages.h"
#include "BenchClock.h"
#include "CodeEdtDlg.h"
#include "CopyData.h"
#include "LoopbackPeer.h"
#include "ProgramFile.h"
#include "ProgramPadIds.h"

// The panel's boxes (the lines a load split, a synced run that stops) are
// answered here, as the test programs answer them: questions No (the
// edits let go), the others OK.
extern "C" __declspec(dllexport) int AppMessageBoxHook(HWND, const char*, const char*, UINT type)
{
    const UINT buttons = type & MB_TYPEMASK;
    return buttons == MB_YESNO || buttons == MB_YESNOCANCEL ? IDNO : IDOK;
}

namespace {

using wbbench::Median;
using wbbench::NowMs;

std::string g_answer;

bool Chooser(HWND, CCodeEdtDlg::FileDialogKind, const char*, std::string* pathOut)
{
    *pathOut = g_answer;
    return true;
}

struct Host {
    std::vector<double> lineTimes;
    HWND editor = nullptr;
    HWND panel = nullptr;
    bool flood = false;
    SOCKET controller = INVALID_SOCKET;  // each line goes there too when connected
    size_t stopAfter = 0;                // lines, then the run is stopped (0: never)
};
Host g_host;

LRESULT CALLBACK HostProc(HWND w, UINT m, WPARAM wp, LPARAM lp)
{
    if (m == WM_COPYDATA) {
        auto* cds = reinterpret_cast<const COPYDATASTRUCT*>(lp);
        const CopyDataRecord* record = CheckCopyDataRecord(cds, COPYDATA_PROGRAM_TEXT, COPYDATA_KIND_TEXT);
        if (record != nullptr && record->code == PROGRAM_TEXT_LINE) {
            g_host.lineTimes.push_back(NowMs());
            if (g_host.controller != INVALID_SOCKET)
                send(g_host.controller, record->text, record->textLength, 0);
            if (g_host.stopAfter > 0 && g_host.lineTimes.size() >= g_host.stopAfter)
                ::PostMessageA(g_host.panel, WM_COMMAND, ID_CODE_STOP, 0);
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

// CPU time of this thread, in ms: the machine's load moves it far less
// than the time on the clock.
double ThreadCpuMs()
{
    FILETIME created, exited, kernel, user;
    ::GetThreadTimes(::GetCurrentThread(), &created, &exited, &kernel, &user);
    auto ms = [](const FILETIME& t) { return (double(t.dwHighDateTime) * 4294967296.0 + t.dwLowDateTime) / 1e4; };
    return ms(kernel) + ms(user);
}

std::string EditorText(HWND editor)
{
    int n = ::GetWindowTextLengthA(editor);
    std::string text(n + 1, '\0');
    ::GetWindowTextA(editor, &text[0], n + 1);
    text.resize(n);
    return text;
}

// The floor: a plain EDIT as the editor is one (ANSI, same style, font and
// size), in a window of its own.
struct PlainEdit {
    HWND owner = nullptr;
    HWND edit = nullptr;
    // sameFont false: the EDIT keeps the system's font, as a plain EDIT
    // does (the editor writes in a fixed-pitch face).
    PlainEdit(HWND editor, bool sameFont)
    {
        RECT r;
        ::GetClientRect(editor, &r);
        owner = MakeWindow("PadBenchPlain", ::DefWindowProcA, WS_POPUP | WS_VISIBLE);
        ::MoveWindow(owner, 560, 40, r.right + 8, r.bottom + 8, TRUE);
        DWORD style = (DWORD)::GetWindowLongPtrA(editor, GWL_STYLE);
        edit = ::CreateWindowExA(0, "EDIT", "", style, 0, 0, r.right, r.bottom, owner, (HMENU)1,
                                 ::GetModuleHandleA(nullptr), nullptr);
        ::SendMessageA(edit, EM_LIMITTEXT, (WPARAM)-1, 0);
        if (sameFont)
            ::SendMessageA(edit, WM_SETFONT, ::SendMessageA(editor, WM_GETFONT, 0, 0), TRUE);
    }
    ~PlainEdit() { ::DestroyWindow(owner); }
};

void OpenFigures(HWND panel, int lines, int rounds)
{
    std::printf("Opening a program of %d lines into the empty editor (FILE_OPEN to the text painted),\n"
                "beside a plain EDIT of the same kind, style, font and size given the same text with\n"
                "one WM_SETTEXT and painted; %d rounds, each opening the editor then the EDIT; medians:\n",
                lines, rounds);
    HWND editor = ::GetDlgItem(panel, IDC_CODE_EDIT);
    PlainEdit plain(editor, true);
    PlainEdit systemFont(editor, false);
    const std::string ansi = Program(lines);
    struct {
        const char* name;
        std::string bytes;
    } kinds[] = {{"ANSI", ansi}, {"UTF-8 with mark", "\xEF\xBB\xBF" + ansi}, {"UTF-16 LE", Utf16(ansi)}};
    const std::string path =
        TempFile(("progpad_bench_" + std::to_string(::GetCurrentProcessId()) + ".nc").c_str());
    for (auto& kind : kinds) {
        WriteFile(path, kind.bytes);
        g_answer = path;
        ::SendMessageA(panel, WM_CODE_COMMAND, CODE_FILE, CODE_FILE_OPEN);
        const std::string text = EditorText(editor);  // what the plain EDIT gets
        const int editorLines = (int)::SendMessageA(editor, EM_GETLINECOUNT, 0, 0);
        const bool withSystemFont = &kind == &kinds[0];  // ANSI only: the font costs the same for each kind
        std::vector<double> pad, floor, other, padCpu, floorCpu;
        for (int round = 0; round < rounds; ++round) {
            ::SendMessageA(panel, WM_CODE_COMMAND, CODE_FILE, CODE_FILE_CLOSE);
            double start = NowMs(), cpu = ThreadCpuMs();
            ::SendMessageA(panel, WM_CODE_COMMAND, CODE_FILE, CODE_FILE_OPEN);
            ::UpdateWindow(panel);
            ::UpdateWindow(editor);
            pad.push_back(NowMs() - start);
            padCpu.push_back(ThreadCpuMs() - cpu);

            ::SetWindowTextA(plain.edit, "");
            start = NowMs();
            cpu = ThreadCpuMs();
            ::SendMessageA(plain.edit, WM_SETTEXT, 0, (LPARAM)text.c_str());
            ::UpdateWindow(plain.edit);
            floor.push_back(NowMs() - start);
            floorCpu.push_back(ThreadCpuMs() - cpu);

            if (withSystemFont) {
                ::SetWindowTextA(systemFont.edit, "");
                start = NowMs();
                ::SendMessageA(systemFont.edit, WM_SETTEXT, 0, (LPARAM)text.c_str());
                ::UpdateWindow(systemFont.edit);
                other.push_back(NowMs() - start);
            }
        }
        std::printf("  %-16s rounds (editor/plain):", kind.name);
        for (size_t i = 0; i < pad.size(); ++i)
            std::printf(" %.0f/%.0f", pad[i], floor[i]);
        std::printf("\n");
        double padMs = Median(pad), floorMs = Median(floor);
        std::printf("  %-16s %.1f MB, %d editor lines: editor %8.1f ms   plain EDIT %8.1f ms   ratio %.2f\n",
                    kind.name, kind.bytes.size() / 1e6, editorLines, padMs, floorMs,
                    floorMs > 0 ? padMs / floorMs : 0.0);
        // The machine's speed drifts between rounds (here by a third at
        // times); each round's two openings follow each other, so the ratio
        // within a round is the steadier figure.
        std::vector<double> ratios;
        for (size_t i = 0; i < pad.size(); ++i)
            if (floor[i] > 0)
                ratios.push_back(pad[i] / floor[i]);
        std::sort(ratios.begin(), ratios.end());
        if (!ratios.empty())
            std::printf("  %-16s ratio within each round: median %.2f (%.2f..%.2f)\n", "", Median(ratios),
                        ratios.front(), ratios.back());
        double padCpuMs = Median(padCpu), floorCpuMs = Median(floorCpu);
        std::printf("  %-16s CPU time of the thread:           editor %8.1f ms   plain EDIT %8.1f ms   ratio %.2f\n",
                    "", padCpuMs, floorCpuMs, floorCpuMs > 0 ? padCpuMs / floorCpuMs : 0.0);
        // Of the editor's time: turning the file's bytes into the editor's text.
        double decodeMs = 1e30;
        for (int run = 0; run < 3; ++run) {
            double start = NowMs();
            CProgramFile file;
            std::string all;
            file.Decode(kind.bytes, [&](int, const std::string& line) {
                all += line;
                all += "\r\n";
                return true;
            });
            decodeMs = std::min(decodeMs, NowMs() - start);
        }
        std::printf("  %-16s (of the editor's time, decoding the file: %.1f ms)\n", "", decodeMs);
        if (withSystemFont)
            std::printf("  %-16s (a plain EDIT in the system's font: %8.1f ms, the editor %.2f of it)\n", "",
                        Median(other), Median(other) > 0 ? padMs / Median(other) : 0.0);
        ::SetWindowTextA(plain.edit, "");
        ::SetWindowTextA(systemFont.edit, "");
    }
    ::SendMessageA(panel, WM_CODE_COMMAND, CODE_FILE, CODE_FILE_CLOSE);
    ::DeleteFileA(path.c_str());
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
    // The program was never saved: taken out, or closing the panel would ask.
    ::SetDlgItemTextA(panel, IDC_CODE_EDIT, "");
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

// `lines` moves without blanks before them, "G1 X<x> Y<y>" each followed
// by `tail` (which ends the line), after `head`.
std::string MoveLines(int lines, const char* head, const char* tail)
{
    std::string text = head;
    text.reserve(text.size() + lines * (24 + std::strlen(tail)));
    char line[96];
    for (int i = 0; i < lines; ++i) {
        snprintf(line, sizeof line, "G1 X%.3f Y%.3f%s", i * 0.125, (i % 400) * 0.25, tail);
        text += line;
    }
    return text;
}

// A program without blanks around its lines (Save File of one with them
// asks first) and of about 27 bytes a line: 100,000 lines make 2.7 MB.
std::string SaveProgram(int lines, const char* lineEnd)
{
    return MoveLines(lines, "", (std::string(" F1200") + lineEnd).c_str());
}

void SaveFigures(HWND panel, int lines, int rounds)
{
    std::printf("Save File after a one-character edit (the command to the file replaced), %d rounds; medians:\n",
                rounds);
    HWND editor = ::GetDlgItem(panel, IDC_CODE_EDIT);
    const std::string crlf = SaveProgram(lines, "\r\n");
    std::string wordy = "G01";
    for (int i = 0; i < 118; ++i)
        wordy += " X1.5";
    struct {
        const char* name;
        std::string bytes;
        bool split;
    } kinds[] = {{"ANSI, CR LF", crlf, false},
                 {"ANSI, LF", SaveProgram(lines, "\n"), false},
                 {"UTF-8 with mark", "\xEF\xBB\xBF" + crlf, false},
                 {"UTF-16 LE", Utf16(crlf), false},
                 {"ANSI, split line", crlf + wordy + "\r\n", true}};
    const std::string pid = std::to_string(::GetCurrentProcessId());
    const std::string loaded = TempFile(("progpad_bench_save_" + pid + ".nc").c_str());
    const std::string copy = TempFile(("progpad_bench_save_copy_" + pid + ".nc").c_str());
    for (auto& kind : kinds) {
        WriteFile(loaded, kind.bytes);
        g_answer = loaded;
        ::SendMessageA(panel, WM_CODE_COMMAND, CODE_FILE, CODE_FILE_OPEN);
        const std::string& path = kind.split ? copy : loaded;
        if (kind.split) {
            g_answer = copy;
            ::SendMessageA(panel, WM_CODE_COMMAND, CODE_SAVE, CODE_FILE_OPEN);
        }
        // The character edited: in the middle of the program, in view.
        const int line = (int)::SendMessageA(editor, EM_GETLINECOUNT, 0, 0) / 2;
        const int at = (int)::SendMessageA(editor, EM_LINEINDEX, line, 0) + 1;
        ::SendMessageA(editor, EM_LINESCROLL, 0, line);
        std::vector<double> save, saveCpu, edit;
        for (int round = 0; round < rounds; ++round) {
            const char typed[2] = {(char)('2' + round % 2), '\0'};
            ::SendMessageA(editor, EM_SETSEL, at, at + 1);
            double start = NowMs();
            ::SendMessageA(editor, EM_REPLACESEL, TRUE, (LPARAM)typed);
            edit.push_back(NowMs() - start);
            start = NowMs();
            double cpu = ThreadCpuMs();
            ::SendMessageA(panel, WM_CODE_COMMAND, CODE_SAVE, CODE_FILE_NEW);
            save.push_back(NowMs() - start);
            saveCpu.push_back(ThreadCpuMs() - cpu);
        }
        WIN32_FILE_ATTRIBUTE_DATA saved = {};
        ::GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &saved);
        // The fastest round beside the median: other programs on the machine
        // only ever add to a round. The CPU time comes in 10 ms steps under Wine.
        std::printf("  %-16s %.1f MB: save %6.1f ms (fastest %6.1f ms, CPU %5.1f ms), the edit %5.1f ms; file %.1f MB\n",
                    kind.name, kind.bytes.size() / 1e6, Median(save), *std::min_element(save.begin(), save.end()),
                    Median(saveCpu), Median(edit), saved.nFileSizeLow / 1e6);
    }
    ::SendMessageA(panel, WM_CODE_COMMAND, CODE_FILE, CODE_FILE_CLOSE);
    ::DeleteFileA(loaded.c_str());
    ::DeleteFileA(copy.c_str());
}

// ---- a split line followed through edits ---------------------------------------------

// `lines` lines whose last one is 593 bytes of words, cut by the load after
// 511 inside a word ("... X1.5 X1" | ".5 X1.5 ..."); or (split false) the
// same editor text from a file that has that line as its two pieces.
std::string PieceProgram(int lines, bool split)
{
    std::string line = "G01";
    for (int i = 0; i < 118; ++i)
        line += " X1.5";
    return Program(lines - 1) + (split ? line : line.substr(0, 511) + "\r\n" + line.substr(511)) + "\r\n";
}

struct PieceRound {
    std::vector<double> characters;  // ms each
    std::vector<double> intervals;   // ms between the lines at the host
    double cpuPerLine = 0;           // ms of the window thread a run line
};

// Loads the program and types a character into line `lines` / 2 and
// deletes it again, `characters` keystrokes in all (ms each into *times).
void LoadAndType(HWND panel, const std::string& path, int lines, int characters, std::vector<double>* times)
{
    HWND editor = ::GetDlgItem(panel, IDC_CODE_EDIT);
    g_answer = path;
    ::SendMessageA(panel, WM_CODE_COMMAND, CODE_FILE, CODE_FILE_OPEN);
    const int at = (int)::SendMessageA(editor, EM_LINEINDEX, lines / 2, 0) + 4;
    ::SendMessageA(editor, EM_SETSEL, at, at);
    ::SendMessageA(editor, EM_SCROLLCARET, 0, 0);
    ::UpdateWindow(editor);
    for (int i = 0; i < characters; ++i) {
        const double start = NowMs();
        ::SendMessageA(editor, WM_CHAR, i % 2 == 0 ? 'Q' : VK_BACK, 0);
        ::UpdateWindow(editor);
        times->push_back(NowMs() - start);
    }
}

// Loads the program, types a character into line `lines` / 2 and deletes
// it again, `characters` keystrokes in all, then runs `runLines` lines with
// Sync RA ticked to a loopback controller.
void PieceRoundOf(HWND panel, const std::string& path, int lines, int characters, int runLines, PieceRound* out)
{
    LoadAndType(panel, path, lines, characters, &out->characters);

    wbtest::LoopbackPeer controller;
    g_host.controller = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons((u_short)controller.port());
    if (connect(g_host.controller, (sockaddr*)&address, sizeof address) != 0) {
        std::printf("  no loopback controller\n");
        closesocket(g_host.controller);
        g_host.controller = INVALID_SOCKET;
        return;
    }
    HWND syncRa = ::GetDlgItem(::GetDlgItem(panel, AFX_IDW_TOOLBAR), ID_CODE_SYNC_RA);
    ::SendMessageA(syncRa, BM_CLICK, 0, 0);
    g_host.lineTimes.clear();
    g_host.stopAfter = (size_t)runLines;
    const double cpu = ThreadCpuMs();
    ::SendMessageA(panel, WM_COMMAND, ID_CODE_RUN, 0);
    out->cpuPerLine = (ThreadCpuMs() - cpu) / std::max<size_t>(1, g_host.lineTimes.size());
    g_host.stopAfter = 0;
    ::SendMessageA(syncRa, BM_CLICK, 0, 0);
    closesocket(g_host.controller);
    g_host.controller = INVALID_SOCKET;
    for (size_t i = 1; i < g_host.lineTimes.size(); ++i)
        out->intervals.push_back(g_host.lineTimes[i] - g_host.lineTimes[i - 1]);
    ::SendMessageA(panel, WM_CODE_COMMAND, CODE_FILE, CODE_FILE_CLOSE);
}

void PieceFigures(HWND panel, int lines, int runLines, int rounds)
{
    const int characters = 40;
    std::printf("A program of %d lines whose last line the load split in two pieces, beside the same\n"
                "text from a file with that line as two lines (nothing split); %d rounds, each both:\n"
                "  a character typed at line %d and deleted again, %d keystrokes a round (WM_CHAR and\n"
                "  the repaint); a run of %d lines with Sync RA ticked to a loopback controller:\n",
                lines, rounds, lines / 2, characters, runLines);
    const std::string pid = std::to_string(::GetCurrentProcessId());
    const std::string paths[2] = {TempFile(("progpad_bench_whole_" + pid + ".nc").c_str()),
                                  TempFile(("progpad_bench_split_" + pid + ".nc").c_str())};
    WriteFile(paths[0], PieceProgram(lines, false));
    WriteFile(paths[1], PieceProgram(lines, true));
    PieceRound sides[2];
    std::vector<double> ratios;
    for (int round = 0; round < rounds; ++round) {
        PieceRound now[2];
        for (int side = 0; side < 2; ++side)
            PieceRoundOf(panel, paths[side], lines, characters, runLines, &now[side]);
        for (int side = 0; side < 2; ++side) {
            sides[side].characters.insert(sides[side].characters.end(), now[side].characters.begin(),
                                          now[side].characters.end());
            sides[side].intervals.insert(sides[side].intervals.end(), now[side].intervals.begin(),
                                         now[side].intervals.end());
            sides[side].cpuPerLine += now[side].cpuPerLine / rounds;
        }
        if (Median(now[0].characters) > 0)
            ratios.push_back(Median(now[1].characters) / Median(now[0].characters));
        std::printf("  round %d: a character %.2f ms whole, %.2f ms split; run interval median %.2f ms whole,"
                    " %.2f ms split\n",
                    round + 1, Median(now[0].characters), Median(now[1].characters), Median(now[0].intervals),
                    Median(now[1].intervals));
    }
    const char* names[2] = {"whole", "split"};
    for (int side = 0; side < 2; ++side) {
        const std::vector<double>& v = sides[side].intervals;
        std::printf("  %s: a character median %.2f ms; run interval median %.2f ms, mean %.2f ms, max %.2f ms"
                    " (%zu intervals); the window thread's time a run line %.2f ms\n",
                    names[side], Median(sides[side].characters), Median(v),
                    v.empty() ? 0.0 : [&] { double sum = 0; for (double x : v) sum += x; return sum / v.size(); }(),
                    v.empty() ? 0.0 : *std::max_element(v.begin(), v.end()), v.size(), sides[side].cpuPerLine);
    }
    const double whole = Median(sides[0].characters);
    std::printf("  a character, split against whole: %.2f (median of the rounds' ratios %.2f)\n",
                whole > 0 ? Median(sides[1].characters) / whole : 0.0, Median(ratios));
    ::DeleteFileA(paths[0].c_str());
    ::DeleteFileA(paths[1].c_str());
}

// ---- a character the code page lacks on every line ------------------------------------

// `lines` lines of UTF-8 with its mark, each with a comment in Greek, which
// code page 1252 lacks ("κίνηση"); or (replaced false) the same comment in
// Latin letters ("kinisi").
std::string CommentedProgram(int lines, bool replaced)
{
    return MoveLines(lines, "\xEF\xBB\xBF",
                     replaced ? " (\xCE\xBA\xCE\xAF\xCE\xBD\xCE\xB7\xCF\x83\xCE\xB7)\r\n" : " (kinisi)\r\n");
}

// The process's private memory (Wine leaves PrivateUsage 0: PagefileUsage
// is the same count there).
double PrivateMb()
{
    PROCESS_MEMORY_COUNTERS_EX counters = {};
    counters.cb = sizeof counters;
    ::GetProcessMemoryInfo(::GetCurrentProcess(), (PROCESS_MEMORY_COUNTERS*)&counters, sizeof counters);
    return (counters.PrivateUsage != 0 ? counters.PrivateUsage : counters.PagefileUsage) / 1e6;
}

// Loads the program, types a character into line `lines` / 2 and deletes
// it again, `characters` keystrokes in all (ms each into *times); the
// private memory then into *memoryMb.
void TypingRound(HWND panel, const std::string& path, int lines, int characters, std::vector<double>* times,
                 double* memoryMb)
{
    LoadAndType(panel, path, lines, characters, times);
    *memoryMb = PrivateMb();
    ::SendMessageA(panel, WM_CODE_COMMAND, CODE_FILE, CODE_FILE_CLOSE);
}

void ReplacedFigures(HWND panel, int lines, int rounds)
{
    const int characters = 40;
    std::printf("A UTF-8 program of %d lines with a character the ANSI code page lacks on every line,\n"
                "beside the same program without it; %d rounds, each both, in turn first: a character\n"
                "typed at line %d and deleted again, %d keystrokes a round (WM_CHAR and the repaint);\n"
                "the process's private memory with the program loaded:\n",
                lines, rounds, lines / 2, characters);
    const std::string pid = std::to_string(::GetCurrentProcessId());
    const std::string paths[2] = {TempFile(("progpad_bench_latin_" + pid + ".nc").c_str()),
                                  TempFile(("progpad_bench_greek_" + pid + ".nc").c_str())};
    WriteFile(paths[0], CommentedProgram(lines, false));
    WriteFile(paths[1], CommentedProgram(lines, true));
    std::vector<double> ratios;
    for (int round = 0; round < rounds; ++round) {
        std::vector<double> times[2];
        double memory[2] = {0, 0};
        for (int turn = 0; turn < 2; ++turn) {
            const int side = (turn + round) % 2;
            TypingRound(panel, paths[side], lines, characters, &times[side], &memory[side]);
        }
        const double without = Median(times[0]), with = Median(times[1]);
        ratios.push_back(without > 0 ? with / without : 0.0);
        std::printf("  round %d: a character %.2f ms without, %.2f ms with (%.2fx); private memory %.0f MB"
                    " without, %.0f MB with\n",
                    round + 1, without, with, ratios.back(), memory[0], memory[1]);
    }
    std::printf("  a character, with against without: the better round %.2fx, the median round %.2fx\n",
                *std::min_element(ratios.begin(), ratios.end()), Median(ratios));
    ::DeleteFileA(paths[0].c_str());
    ::DeleteFileA(paths[1].c_str());
}

}  // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IONBF, 0);  // figures as they come: a run takes minutes
    int lines = argc > 1 ? std::atoi(argv[1]) : 100000;
    int runLines = argc > 2 ? std::atoi(argv[2]) : 200;
    int rounds = argc > 3 ? std::atoi(argv[3]) : 9;
    const std::string parts = argc > 4 ? argv[4] : "orspc";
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

    if (parts.find('o') != std::string::npos)
        OpenFigures(panel, lines, rounds);
    if (parts.find('r') != std::string::npos) {
        std::printf("Run of %d lines (200 ms pacing), intervals as the host receives the lines:\n", runLines);
        RunFigures(panel, runLines, false);
        RunFigures(panel, runLines, true);
    }
    if (parts.find('s') != std::string::npos)
        SaveFigures(panel, lines, rounds * 2 + 1);
    if (parts.find('p') != std::string::npos)
        PieceFigures(panel, lines, std::min(runLines, 40), std::max(1, std::min(rounds, 3)));
    if (parts.find('c') != std::string::npos)
        ReplacedFigures(panel, lines, std::max(2, std::min(rounds, 4)));
    ::SendMessageA(panel, WM_CODE_COMMAND, CODE_CLOSE, PANEL_CLOSE_VALUE);
    ::DestroyWindow(bar);
    ::DestroyWindow(host);
    return 0;
}
