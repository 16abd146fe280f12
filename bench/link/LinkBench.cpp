// Loopback figures for the TCP link, each printed beside its anchor measured
// in the same run, in alternating rounds (the machine's load falls on both
// alike), as medians with the ratio link / anchor:
// - client -> server: LinkClient send commands of 64000 bytes, received by
//   LinkServer and handed to its host window as kind-4 records; and
//   server -> client: SendLinkServerData of 64000 bytes, handed by
//   LinkClient to its creator; anchor: a plain Winsock pair moving as much;
// - line to wire: a program line of a ProgramPad run, from the moment the
//   host (standing in for the frame) forwards it to the Connect Tool panel
//   (LinkStrip, connected through LinkClient) to the moment a loopback peer
//   has read it; anchor: the same line sent with plain send() from the same
//   thread to the same kind of peer;
// - connect/disconnect cycles of a LinkClient window against a listener,
//   with the connect command's own time; anchor: plain connect + close.
// A program that prints figures, not a test.
//   link_bench.exe [megabytes per round] [rounds] [cycles per round] [lines per round]
#include <winsock2.h>
#include <windows.h>


#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "AppMessages.h"
#include "BenchClock.h"
#include "CopyData.h"
#include "ProcessUse.h"

extern "C" HWND CreateLinkClient(HWND creator, UINT replyMessage);
extern "C" HWND CreateLinkStrip(HWND parent, HWND notifyWindow, UINT notifyMessage, LANGID languageId,
                                int mode);

namespace {

using wbbench::Median;
using wbbench::NowMs;

constexpr UINT32 kLoopback = 0x0100007F;
constexpr int kChunk = 64000;
// ProgramPad's controls, as a user reaches them.
constexpr int kCodeEdit = 1020;
constexpr int kCodeRun = 801;
constexpr int kLinkConnectButton = 5002;

void Pump()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

void PumpFor(DWORD ms)
{
    MsgWaitForMultipleObjects(0, nullptr, FALSE, ms, QS_ALLINPUT);
    Pump();
}

// The host of both links and of the two panels: counts received bytes,
// keeps the last replies and reports, and forwards program lines to the
// Connect Tool as the frame does while it is connected with "Sync RA".
struct HostState {
    unsigned long long serverBytes = 0;
    unsigned long long clientBytes = 0;
    UINT32 clientSocket = 0;
    LPARAM lastConnectReply = -1;
    LPARAM lastSendReply = -1;
    WPARAM lastServerReport = 0;
    bool connected = false;
    bool stripConnected = false;
    HWND strip = nullptr;             // the Connect Tool panel
    std::vector<double> lineForwarded;  // when each program line was forwarded
    std::string linesForwarded;       // their bytes, in order
} g_host;

void OnProgramLine(const CopyDataRecord* r)
{
    if (!r || r->code != PROGRAM_TEXT_LINE || r->textLength <= 0 || !g_host.strip)
        return;
    g_host.lineForwarded.push_back(NowMs());
    g_host.linesForwarded.append(r->text, static_cast<size_t>(r->textLength));
    SendCopyDataText(g_host.strip, static_cast<int>(COPYDATA_BAR_TEXT), LINKPANEL_TEXT_SEND,
                     r->textLength, r->text);
}

LRESULT CALLBACK HostProc(HWND w, UINT m, WPARAM wp, LPARAM lp)
{
    if (m == WM_COPYDATA) {
        auto* cds = reinterpret_cast<COPYDATASTRUCT*>(lp);
        if (const CopyDataRecord* r = CheckCopyDataRecord(cds, COPYDATA_LINK_SERVER, COPYDATA_KIND_DATA)) {
            g_host.serverBytes += static_cast<unsigned>(r->count);
            g_host.clientSocket = r->socket;
        } else if (const CopyDataRecord* c = CheckCopyDataRecord(cds, COPYDATA_LINK_CLIENT, COPYDATA_KIND_DATA)) {
            g_host.clientBytes += static_cast<unsigned>(c->count);
        } else {
            OnProgramLine(CheckCopyDataRecord(cds, COPYDATA_PROGRAM_TEXT, COPYDATA_KIND_TEXT));
        }
        return 1;
    }
    if (m == WM_LINK_NOTIFY) {  // LinkClient's replies and LinkServer's reports
        if (wp == LINK_REPLY_CONNECT)
            g_host.lastConnectReply = lp;
        if (wp == LINK_REPLY_CONNECT && lp == LINK_CONNECTED)
            g_host.connected = true;
        else if (wp == LINK_REPLY_SEND)
            g_host.lastSendReply = lp;
        else
            g_host.lastServerReport = wp;
        return 0;
    }
    if (m == WM_LINK_STATUS) {
        if (wp == LINKSTAT_CONNECTION)
            g_host.stripConnected = lp == 1;
        return 0;
    }
    return DefWindowProcA(w, m, wp, lp);
}

HWND MakeWindow(const char* className, WNDPROC proc, DWORD style)
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = className;
    RegisterClassA(&wc);
    return CreateWindowA(className, className, style, 20, 20, 480, 380, nullptr, nullptr, wc.hInstance,
                         nullptr);
}

SOCKET ListenLoopback(int* portOut)
{
    SOCKET s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a = {};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = kLoopback;
    bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    listen(s, 64);
    int length = sizeof a;
    getsockname(s, reinterpret_cast<sockaddr*>(&a), &length);
    *portOut = ntohs(a.sin_port);
    return s;
}

SOCKET ConnectLoopback(int port)
{
    SOCKET s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a = {};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = kLoopback;
    a.sin_port = htons(static_cast<u_short>(port));
    connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    return s;
}

int UnusedPort()
{
    int port = 0;
    closesocket(ListenLoopback(&port));
    return port;
}

bool WaitFor(const bool& flag, double seconds)
{
    double until = NowMs() + seconds * 1000;
    while (!flag && NowMs() < until)
        PumpFor(5);
    return flag;
}

// ---- throughput ----------------------------------------------------------------

double PlainThroughput(unsigned long long total)
{
    int port = 0;
    SOCKET listener = ListenLoopback(&port);
    SOCKET client = ConnectLoopback(port);
    SOCKET server = accept(listener, nullptr, nullptr);
    std::string chunk(kChunk, 'p');
    double start = NowMs();
    std::thread writer([&] {
        for (unsigned long long sent = 0; sent < total;) {
            int n = send(client, chunk.data(), kChunk, 0);
            if (n <= 0)
                break;
            sent += static_cast<unsigned>(n);
        }
    });
    static char buffer[65536];
    unsigned long long got = 0;
    while (got < total) {
        int n = recv(server, buffer, sizeof buffer, 0);
        if (n <= 0)
            break;
        got += static_cast<unsigned>(n);
    }
    double seconds = (NowMs() - start) / 1000;
    writer.join();
    closesocket(client);
    closesocket(server);
    closesocket(listener);
    return double(got) / seconds / 1e6;
}

// The client sends until `total` bytes reached the server's host.
double ClientToServer(HWND link, unsigned long long total)
{
    std::string chunk(kChunk, 'c');
    g_host.serverBytes = 0;
    double start = NowMs();
    unsigned long long sent = 0;
    while (sent < total) {
        g_host.lastSendReply = -1;
        SendMessageA(link, WM_LINK_COMMAND, LINK_CMD_SEND + kChunk, reinterpret_cast<LPARAM>(chunk.c_str()));
        if (g_host.lastSendReply == LINK_SEND_DONE)
            sent += kChunk;
        else
            PumpFor(1);  // refused: a rest is still pending
        Pump();
    }
    while (g_host.serverBytes < sent)
        PumpFor(5);
    return double(g_host.serverBytes) / ((NowMs() - start) / 1000) / 1e6;
}

double ServerToClient(unsigned long long total, SendLinkServerDataFn send)
{
    std::string chunk(kChunk, 's');
    g_host.clientBytes = 0;
    double start = NowMs();
    unsigned long long sent = 0;
    while (sent < total) {
        g_host.lastServerReport = 0;
        if (send(g_host.clientSocket, chunk.data(), kChunk) == LINKSERVER_SEND_OK &&
            g_host.lastServerReport != WSA_IO_PENDING)
            sent += kChunk;
        else
            PumpFor(1);  // refused: a rest is still pending
        Pump();
    }
    while (g_host.clientBytes < total)
        PumpFor(5);
    return double(g_host.clientBytes) / ((NowMs() - start) / 1000) / 1e6;
}

// The floor under a delivery without relay: one kind-4 record per
// cross-thread SendMessage.
double RecordSendMicroseconds(HWND host, int records)
{
    static CopyDataRecord record;
    record.kind = COPYDATA_KIND_DATA;
    record.count = 0;
    double seconds = 0;
    std::atomic<bool> done{false};
    std::thread sender([&] {
        COPYDATASTRUCT cds{COPYDATA_LINK_CLIENT + 1, sizeof record, &record};
        double start = NowMs();
        for (int i = 0; i < records; ++i)
            SendMessageA(host, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds));
        seconds = (NowMs() - start) / 1000;
        done = true;
        PostMessageA(host, WM_NULL, 0, 0);
    });
    while (!done)
        PumpFor(5);
    sender.join();
    return seconds / records * 1e6;
}

void PrintSide(const char* what, const std::vector<double>& link, const std::vector<double>& plain,
               const char* unit)
{
    std::vector<double> ratios;
    for (size_t i = 0; i < link.size() && i < plain.size(); ++i)
        ratios.push_back(plain[i] > 0 ? link[i] / plain[i] : 0);
    auto range = std::minmax_element(ratios.begin(), ratios.end());
    std::printf("  %-34s %9.2f %s   anchor %9.2f %s   ratio %.3f (rounds %.3f..%.3f)\n", what, Median(link),
                unit, Median(plain), unit, Median(ratios), ratios.empty() ? 0 : *range.first,
                ratios.empty() ? 0 : *range.second);
}

// `link` is a LinkClient window of `host` connected to the running LinkServer.
void ThroughputFigures(HWND host, HWND link, unsigned long long total, int rounds, SendLinkServerDataFn send)
{
    std::vector<double> plain, c2s, s2c;
    for (int round = 0; round < rounds; ++round) {
        // Alternate the order, so that neither side always runs first.
        if (round % 2 == 0) {
            plain.push_back(PlainThroughput(total));
            c2s.push_back(ClientToServer(link, total));
            s2c.push_back(ServerToClient(total, send));
        } else {
            s2c.push_back(ServerToClient(total, send));
            c2s.push_back(ClientToServer(link, total));
            plain.push_back(PlainThroughput(total));
        }
    }
    std::printf("throughput, loopback, %d alternating rounds of %.0f MB, %d-byte sends, records of %d bytes:\n",
                rounds, total / 1e6, kChunk, kCopyDataBytes);
    PrintSide("LinkClient -> LinkServer -> host:", c2s, plain, "MB/s");
    PrintSide("LinkServer -> LinkClient -> host:", s2c, plain, "MB/s");
    double perRecord = RecordSendMicroseconds(host, 1000);
    std::printf("  one record by cross-thread SendMessage: %.1f us (%.1f MB/s if every record crossed)\n", perRecord,
                kCopyDataBytes / perRecord);
    std::fflush(stdout);
}

// ---- line to wire -------------------------------------------------------------------

// A loopback controller: accepts one connection and notes when its bytes
// arrive (the byte count read so far, and the time).
class TimedPeer {
public:
    TimedPeer()
    {
        m_listener = ListenLoopback(&m_port);
        m_thread = std::thread([this] { Run(); });
    }
    ~TimedPeer()
    {
        closesocket(m_listener);
        if (m_socket != INVALID_SOCKET)
            shutdown(m_socket, SD_BOTH);
        m_thread.join();
        if (m_socket != INVALID_SOCKET)
            closesocket(m_socket);
    }
    int Port() const { return m_port; }
    // When byte number `end` (counting from 1) had arrived; 0 when not yet.
    double ArrivalOf(unsigned long long end)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const auto& a : m_arrivals)
            if (a.first >= end)
                return a.second;
        return 0;
    }
    unsigned long long Received()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_arrivals.empty() ? 0 : m_arrivals.back().first;
    }

private:
    void Run()
    {
        m_socket = accept(m_listener, nullptr, nullptr);
        if (m_socket == INVALID_SOCKET)
            return;
        char buffer[4096];
        unsigned long long total = 0;
        for (;;) {
            int n = recv(m_socket, buffer, sizeof buffer, 0);
            double t = NowMs();
            if (n <= 0)
                return;
            total += static_cast<unsigned>(n);
            std::lock_guard<std::mutex> lock(m_mutex);
            m_arrivals.emplace_back(total, t);
        }
    }

    SOCKET m_listener = INVALID_SOCKET;
    SOCKET m_socket = INVALID_SOCKET;
    int m_port = 0;
    std::thread m_thread;
    std::mutex m_mutex;
    std::vector<std::pair<unsigned long long, double>> m_arrivals;
};

std::string ProgramText(int lines, int round)
{
    std::string text;
    for (int i = 0; i < lines; ++i)
        text += "G1 X" + std::to_string(round * 1000 + i) + " Y" + std::to_string(i % 7) + " F1200\r\n";
    return text;
}

// One ProgramPad run through the Connect Tool: milliseconds from each
// line's forwarding to its arrival at the peer.
std::vector<double> LinkLineRound(HWND pad, TimedPeer& peer, int lines, int round)
{
    g_host.lineForwarded.clear();
    size_t before = g_host.linesForwarded.size();
    SetDlgItemTextA(pad, kCodeEdit, ProgramText(lines, round).c_str());
    SendMessageA(pad, WM_COMMAND, MAKEWPARAM(kCodeRun, BN_CLICKED), 0);  // returns at the run's end
    std::vector<double> ms;
    std::vector<double> forwarded = g_host.lineForwarded;
    // Where each forwarded line ends in the byte stream.
    std::vector<unsigned long long> ends;
    const std::string& all = g_host.linesForwarded;
    unsigned long long end = before;
    for (size_t i = 0; i < forwarded.size(); ++i) {
        // Lines are "G1 X..." each: the next starts at the next "G1 X".
        size_t next = all.find("G1 X", static_cast<size_t>(end) + 1);
        end = next == std::string::npos ? all.size() : next;
        ends.push_back(end);
    }
    double until = NowMs() + 5000;
    while (peer.Received() < all.size() && NowMs() < until)
        PumpFor(2);
    for (size_t i = 0; i < forwarded.size(); ++i) {
        double arrived = peer.ArrivalOf(ends[i]);
        if (arrived > 0)
            ms.push_back(arrived - forwarded[i]);
    }
    return ms;
}

// The anchor: the same lines by plain send() from this thread.
std::vector<double> PlainLineRound(SOCKET s, TimedPeer& peer, int lines, int round, unsigned long long& sentBytes)
{
    std::vector<double> ms;
    std::string text = ProgramText(lines, round);
    size_t start = 0;
    while (start < text.size()) {
        size_t eol = text.find("\r\n", start);
        std::string line = text.substr(start, eol - start);
        start = eol + 2;
        double t0 = NowMs();
        send(s, line.data(), static_cast<int>(line.size()), 0);
        sentBytes += line.size();
        // Idle meanwhile, as the run is between its lines.
        double arrived = 0;
        double until = NowMs() + 5000;
        do
            PumpFor(20);
        while ((arrived = peer.ArrivalOf(sentBytes)) == 0 && NowMs() < until);
        if (arrived > 0)
            ms.push_back(arrived - t0);
    }
    return ms;
}

void LineToWireFigures(HWND host, int lines, int rounds)
{
    std::string folder(MAX_PATH, '\0');
    folder.resize(GetModuleFileNameA(nullptr, &folder[0], MAX_PATH));
    folder = folder.substr(0, folder.rfind('\\') + 1);
    HMODULE padLibrary = LoadLibraryA((folder + "ProgramPad.dll").c_str());
    auto createPad = reinterpret_cast<CreateProgramPadFn>(
        reinterpret_cast<void*>(GetProcAddress(padLibrary, MAKEINTRESOURCEA(1))));
    HWND padBar = MakeWindow("LinkBenchPadBar", DefWindowProcA, WS_POPUP | WS_VISIBLE);
    HWND stripBar = MakeWindow("LinkBenchStripBar", DefWindowProcA, WS_POPUP | WS_VISIBLE);
    HWND pad = createPad ? createPad(padBar, host, WM_CODE_NOTIFY, 1033) : nullptr;
    HWND strip = CreateLinkStrip(stripBar, host, WM_LINK_STATUS, 1033, 0);
    if (!pad || !strip) {
        std::printf("line to wire: ProgramPad or LinkStrip could not be created\n");
        return;
    }
    TimedPeer linkPeer;
    TimedPeer plainPeer;
    const char address[] = "127.0.0.1";
    SendCopyDataText(strip, static_cast<int>(COPYDATA_BAR_TEXT), LINKPANEL_TEXT_ADDRESS,
                     static_cast<int>(sizeof address - 1), address);
    SendMessageA(strip, WM_LINK_PANEL, LINKPANEL_PORT, linkPeer.Port());
    SendMessageA(strip, WM_COMMAND, MAKEWPARAM(kLinkConnectButton, BN_CLICKED), 0);
    if (!WaitFor(g_host.stripConnected, 10)) {
        std::printf("line to wire: the Connect Tool did not connect\n");
        return;
    }
    g_host.strip = strip;
    SOCKET plain = ConnectLoopback(plainPeer.Port());
    unsigned long long plainBytes = 0;
    std::vector<double> link, anchor, linkMedians, anchorMedians;
    for (int round = 0; round < rounds; ++round) {
        std::vector<double> l, a;
        if (round % 2 == 0) {
            l = LinkLineRound(pad, linkPeer, lines, round);
            a = PlainLineRound(plain, plainPeer, lines, round, plainBytes);
        } else {
            a = PlainLineRound(plain, plainPeer, lines, round, plainBytes);
            l = LinkLineRound(pad, linkPeer, lines, round);
        }
        link.insert(link.end(), l.begin(), l.end());
        anchor.insert(anchor.end(), a.begin(), a.end());
        linkMedians.push_back(Median(l));
        anchorMedians.push_back(Median(a));
    }
    g_host.strip = nullptr;
    std::printf("line to wire, %d alternating rounds of a %d-line ProgramPad run (200 ms pacing):\n", rounds,
                lines);
    std::printf("  %zu of %d lines arrived; median %.3f ms, 90th percentile %.3f ms\n", link.size(),
                lines * rounds, Median(link), link.empty() ? 0.0 : [&] {
                    std::sort(link.begin(), link.end());
                    return link[link.size() * 9 / 10];
                }());
    PrintSide("forwarded line -> peer, median:", linkMedians, anchorMedians, "ms  ");
    closesocket(plain);
    SendMessageA(strip, WM_LINK_PANEL, LINKPANEL_CLOSE, PANEL_CLOSE_VALUE);
    // The typed program is nobody's edit: cleared, the editor has nothing to ask about.
    SetDlgItemTextA(pad, kCodeEdit, "");
    SendMessageA(pad, WM_CODE_COMMAND, CODE_CLOSE, PANEL_CLOSE_VALUE);
    DestroyWindow(padBar);
    DestroyWindow(stripBar);
    std::fflush(stdout);
}

// ---- connect cycles ------------------------------------------------------------------


// The parts of a cycle, in milliseconds.
struct CyclePhases {
    std::vector<double> connectCommand;  // LINK_CMD_CONNECT until it returns
    std::vector<double> untilConnected;  // then until "connected" arrives
    std::vector<double> disconnect;      // LINK_CMD_DISCONNECT until it returns
};

// Waits for `flag` without sleeping between checks: the reply comes as a
// sent message, which MsgWaitForMultipleObjects wakes for.
bool WaitClosely(const bool& flag, double seconds)
{
    double until = NowMs() + seconds * 1000;
    while (!flag && NowMs() < until) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        Pump();
    }
    return flag;
}

// Cycles per second.
double LinkCycles(HWND link, int port, int cycles, CyclePhases& phases)
{
    LinkAddress address{127, 0, 0, 1, port};
    int done = 0;
    double start = NowMs();
    for (int i = 0; i < cycles; ++i) {
        g_host.lastConnectReply = -1;
        g_host.connected = false;
        double t0 = NowMs();
        SendMessageA(link, WM_LINK_COMMAND, LINK_CMD_CONNECT, reinterpret_cast<LPARAM>(&address));
        double t1 = NowMs();
        if (!WaitClosely(g_host.connected, 10)) {
            std::printf("cycle %d: connect answered %ld\n", i, long(g_host.lastConnectReply));
            break;
        }
        double t2 = NowMs();
        SendMessageA(link, WM_LINK_COMMAND, LINK_CMD_DISCONNECT, LINK_DISCONNECT_QUIET);
        double t3 = NowMs();
        phases.connectCommand.push_back(t1 - t0);
        phases.untilConnected.push_back(t2 - t1);
        phases.disconnect.push_back(t3 - t2);
        ++done;
    }
    return done / ((NowMs() - start) / 1000);
}

double PlainCycles(int port, int cycles)
{
    double start = NowMs();
    for (int i = 0; i < cycles; ++i)
        closesocket(ConnectLoopback(port));
    return cycles / ((NowMs() - start) / 1000);
}

void ConnectFigures(HWND host, int cycles, int rounds)
{
    int port = 0;
    SOCKET listener = ListenLoopback(&port);
    // The acceptor looks for its end between short waits: under Wine
    // closing the listener does not wake a thread blocked in accept().
    std::atomic<bool> stop{false};
    std::thread acceptor([&] {
        while (!stop) {
            fd_set readable;
            FD_ZERO(&readable);
            FD_SET(listener, &readable);
            timeval wait = {0, 20000};
            const int ready = select(0, &readable, nullptr, nullptr, &wait);
            if (ready < 0)
                return;
            if (ready == 0)
                continue;
            SOCKET s = accept(listener, nullptr, nullptr);
            if (s == INVALID_SOCKET)
                return;
            closesocket(s);
        }
    });
    HWND linkWindow = CreateLinkClient(host, WM_LINK_NOTIFY);
    CyclePhases warmUp;
    LinkCycles(linkWindow, port, 1, warmUp);  // the first cycle loads and starts what stays
    for (int i = 0; i < 20; ++i)
        PumpFor(5);
    DWORD handlesBefore = 0, handlesAfter = 0;
    GetProcessHandleCount(GetCurrentProcess(), &handlesBefore);
    int threadsBefore = wbtest::ThreadCount();
    std::vector<double> linkRates, plainRates;
    CyclePhases phases;
    for (int round = 0; round < rounds; ++round) {
        if (round % 2 == 0) {
            linkRates.push_back(LinkCycles(linkWindow, port, cycles, phases));
            plainRates.push_back(PlainCycles(port, cycles));
        } else {
            plainRates.push_back(PlainCycles(port, cycles));
            linkRates.push_back(LinkCycles(linkWindow, port, cycles, phases));
        }
    }
    // The last receive thread ends after the disconnect: let it.
    for (int i = 0; i < 20; ++i)
        PumpFor(5);
    GetProcessHandleCount(GetCurrentProcess(), &handlesAfter);
    int threadsAfter = wbtest::ThreadCount();
    SendMessageA(linkWindow, WM_LINK_COMMAND, LINK_CMD_CLOSE, 0);
    stop = true;
    acceptor.join();
    closesocket(listener);

    std::printf("connect/disconnect cycles, %d alternating rounds of %d:\n", rounds, cycles);
    PrintSide("LinkClient cycles per second:", linkRates, plainRates, "/s  ");
    std::printf("  medians: the connect command %.2f ms, then until connected %.2f ms, the disconnect\n"
                "  command %.2f ms\n",
                Median(phases.connectCommand), Median(phases.untilConnected), Median(phases.disconnect));
    std::printf("  process handles: %lu before the cycles, %lu after (%ld leaked; 0 and 0 where\n"
                "  the system does not count them); threads: %d before, %d after\n",
                handlesBefore, handlesAfter, long(handlesAfter) - long(handlesBefore), threadsBefore,
                threadsAfter);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    unsigned long long megabytes = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 32;
    int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    int cycles = argc > 3 ? std::max(1, std::atoi(argv[3])) : 100;
    int lines = argc > 4 ? std::max(1, std::atoi(argv[4])) : 20;
    unsigned long long total = megabytes * 1000000ull;
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
    HWND host = MakeWindow("LinkBenchHost", HostProc, WS_OVERLAPPED);

    std::string path(MAX_PATH, '\0');
    path.resize(GetModuleFileNameA(nullptr, &path[0], MAX_PATH));
    path = path.substr(0, path.rfind('\\') + 1) + "LinkServer.dll";
    HMODULE server = LoadLibraryA(path.c_str());
    auto start = reinterpret_cast<StartLinkServerFn>(
        reinterpret_cast<void*>(GetProcAddress(server, MAKEINTRESOURCEA(1))));
    auto stop = reinterpret_cast<StopLinkServerFn>(
        reinterpret_cast<void*>(GetProcAddress(server, MAKEINTRESOURCEA(2))));
    auto send = reinterpret_cast<SendLinkServerDataFn>(
        reinterpret_cast<void*>(GetProcAddress(server, MAKEINTRESOURCEA(3))));
    if (!host || !start || !stop || !send) {
        std::printf("link_bench: host window or LinkServer.dll missing\n");
        return 1;
    }

    int port = UnusedPort();
    const int ip[4] = {127, 0, 0, 1};
    if (start(host, ip, port) != LINKSERVER_START_OK) {
        std::printf("link_bench: LinkServer did not start on %d\n", port);
        return 1;
    }
    HWND link = CreateLinkClient(host, WM_LINK_NOTIFY);
    LinkAddress address{127, 0, 0, 1, port};
    SendMessageA(link, WM_LINK_COMMAND, LINK_CMD_CONNECT, reinterpret_cast<LPARAM>(&address));
    if (!WaitFor(g_host.connected, 10)) {
        std::printf("link_bench: LinkClient did not connect\n");
        return 1;
    }
    // The server learns the client's socket from its first record.
    SendMessageA(link, WM_LINK_COMMAND, LINK_CMD_SEND + 1, reinterpret_cast<LPARAM>("!"));
    while (g_host.clientSocket == 0)
        PumpFor(5);
    ThroughputFigures(host, link, total, rounds, send);
    SendMessageA(link, WM_LINK_COMMAND, LINK_CMD_CLOSE, 0);
    stop();

    LineToWireFigures(host, lines, std::max(2, rounds / 2 + 1));
    ConnectFigures(host, cycles, rounds);
    DestroyWindow(host);
    return 0;
}
