// Loopback figures for the TCP link, each beside a plain Winsock pair doing
// the same work in the same run:
// - client -> server: LinkClient send commands of 64000 bytes, received by
//   LinkServer and handed to its host window as kind-4 records;
// - server -> client: SendLinkServerData of 64000 bytes, handed by
//   LinkClient to its creator as kind-4 records;
// - connect/disconnect cycles of a LinkClient window against a listener,
//   with the process's handle count before and after.
#include <winsock2.h>
#include <windows.h>

#include <tlhelp32.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "AppMessages.h"
#include "CopyData.h"

extern "C" HWND CreateLinkClient(HWND creator, UINT replyMessage);

namespace {

constexpr UINT32 kLoopback = 0x0100007F;
constexpr int kChunk = 64000;

double Now()
{
    LARGE_INTEGER f, t;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&t);
    return double(t.QuadPart) / double(f.QuadPart);
}

void Pump()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

// The host of both links: counts received bytes and keeps the last reply
// and the server's client socket.
struct HostState {
    unsigned long long serverBytes = 0;
    unsigned long long clientBytes = 0;
    UINT32 clientSocket = 0;
    LPARAM lastConnectReply = -1;
    LPARAM lastSendReply = -1;
    bool connected = false;
} g_host;

LRESULT CALLBACK HostProc(HWND w, UINT m, WPARAM wp, LPARAM lp)
{
    if (m == WM_COPYDATA) {
        auto* cds = reinterpret_cast<COPYDATASTRUCT*>(lp);
        const CopyDataRecord* r = CheckCopyDataRecord(cds, cds->dwData, COPYDATA_KIND_DATA);
        if (r && cds->dwData == COPYDATA_LINK_SERVER) {
            g_host.serverBytes += static_cast<unsigned>(r->count);
            g_host.clientSocket = r->socket;
        } else if (r && cds->dwData == COPYDATA_LINK_CLIENT) {
            g_host.clientBytes += static_cast<unsigned>(r->count);
        }
        return 1;
    }
    if (m == WM_LINK_NOTIFY) {  // LinkClient replies (LinkServer's reports come here too)
        if (wp == LINK_REPLY_CONNECT)
            g_host.lastConnectReply = lp;
        if (wp == LINK_REPLY_CONNECT && lp == LINK_CONNECTED)
            g_host.connected = true;
        else if (wp == LINK_REPLY_SEND)
            g_host.lastSendReply = lp;
        return 0;
    }
    return DefWindowProcA(w, m, wp, lp);
}

HWND MakeHost()
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = HostProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "LinkBenchHost";
    RegisterClassA(&wc);
    return CreateWindowA("LinkBenchHost", "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                         wc.hInstance, nullptr);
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

double PlainThroughput(unsigned long long total)
{
    int port = 0;
    SOCKET listener = ListenLoopback(&port);
    SOCKET client = ConnectLoopback(port);
    SOCKET server = accept(listener, nullptr, nullptr);
    std::string chunk(kChunk, 'p');
    double start = Now();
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
    double seconds = Now() - start;
    writer.join();
    closesocket(client);
    closesocket(server);
    closesocket(listener);
    return double(got) / seconds / 1e6;
}

struct LinkPair {
    HWND host;
    HWND link;
    int port;
};

// The client sends until `total` bytes reached the server's host.
double ClientToServer(const LinkPair& pair, unsigned long long total)
{
    std::string chunk(kChunk, 'c');
    g_host.serverBytes = 0;
    double start = Now();
    unsigned long long sent = 0;
    while (sent < total) {
        g_host.lastSendReply = -1;
        SendMessageA(pair.link, WM_LINK_COMMAND, LINK_CMD_SEND + kChunk,
                     reinterpret_cast<LPARAM>(chunk.c_str()));
        if (g_host.lastSendReply == LINK_SEND_DONE)
            sent += kChunk;
        else
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);  // a rest is pending
        Pump();
    }
    while (g_host.serverBytes < sent) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
        Pump();
    }
    return double(g_host.serverBytes) / (Now() - start) / 1e6;
}

double ServerToClient(unsigned long long total, SendLinkServerDataFn send)
{
    std::string chunk(kChunk, 's');
    g_host.clientBytes = 0;
    double start = Now();
    unsigned long long sent = 0;
    while (sent < total) {
        if (send(g_host.clientSocket, chunk.data(), kChunk) == LINKSERVER_SEND_OK)
            sent += kChunk;
        Pump();
    }
    while (g_host.clientBytes < total) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
        Pump();
    }
    return double(g_host.clientBytes) / (Now() - start) / 1e6;
}

// True once the link reported "connected" (the peer may have closed again
// since: the cycle's acceptor closes at once).
// Threads of this process: a receive thread left behind by a cycle shows.
int ThreadCount()
{
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    THREADENTRY32 entry = {};
    entry.dwSize = sizeof entry;
    int count = 0;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry))
        count += entry.th32OwnerProcessID == GetCurrentProcessId() ? 1 : 0;
    CloseHandle(snapshot);
    return count;
}

// The floor under both links' delivery: one kind-4 record of at most 1024
// bytes per cross-thread SendMessage.
double RecordSendMicroseconds(HWND host, int records)
{
    static CopyDataRecord record;
    record.kind = COPYDATA_KIND_DATA;
    record.count = 0;
    double seconds = 0;
    bool done = false;
    std::thread sender([&] {
        COPYDATASTRUCT cds{COPYDATA_LINK_CLIENT + 1, sizeof record, &record};
        double start = Now();
        for (int i = 0; i < records; ++i)
            SendMessageA(host, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds));
        seconds = Now() - start;
        done = true;
        PostMessageA(host, WM_NULL, 0, 0);
    });
    while (!done) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
        Pump();
    }
    sender.join();
    return seconds / records * 1e6;
}

bool WaitConnected()
{
    double until = Now() + 10;
    while (!g_host.connected && Now() < until) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
        Pump();
    }
    return g_host.connected;
}

void ConnectCycles(HWND host, int cycles)
{
    int port = 0;
    SOCKET listener = ListenLoopback(&port);
    std::thread acceptor([&] {
        for (;;) {
            SOCKET s = accept(listener, nullptr, nullptr);
            if (s == INVALID_SOCKET)
                return;
            closesocket(s);
        }
    });
    HWND link = CreateLinkClient(host, WM_LINK_NOTIFY);
    LinkAddress address{127, 0, 0, 1, port};
    DWORD handlesBefore = 0, handlesAfter = 0;
    int threadsBefore = 0, threadsAfter = 0;
    int done = 0;
    double start = 0;
    double commandSeconds = 0;
    for (int i = 0; i < cycles + 1; ++i) {
        if (i == 1) {  // the first cycle loads and starts what stays
            GetProcessHandleCount(GetCurrentProcess(), &handlesBefore);
            threadsBefore = ThreadCount();
            start = Now();
        }
        g_host.lastConnectReply = -1;
        g_host.connected = false;
        double t0 = Now();
        SendMessageA(link, WM_LINK_COMMAND, LINK_CMD_CONNECT, reinterpret_cast<LPARAM>(&address));
        double t1 = Now();
        if (i > 0)
            commandSeconds += t1 - t0;
        if (!WaitConnected()) {
            std::printf("cycle %d: connect answered %ld\n", i, long(g_host.lastConnectReply));
            break;
        }
        SendMessageA(link, WM_LINK_COMMAND, LINK_CMD_DISCONNECT, LINK_DISCONNECT_QUIET);
        done += i > 0 ? 1 : 0;
    }
    double linkSeconds = Now() - start;
    // The last receive thread ends after the disconnect: let it.
    for (int i = 0; i < 20; ++i) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
        Pump();
    }
    GetProcessHandleCount(GetCurrentProcess(), &handlesAfter);
    threadsAfter = ThreadCount();
    SendMessageA(link, WM_LINK_COMMAND, LINK_CMD_CLOSE, 0);

    double plainStart = Now();
    for (int i = 0; i < cycles; ++i)
        closesocket(ConnectLoopback(port));
    double plainSeconds = Now() - plainStart;
    closesocket(listener);
    acceptor.join();

    std::printf("connect/disconnect cycles: LinkClient %.0f/s (%d cycles), plain Winsock %.0f/s\n",
                done / linkSeconds, done, cycles / plainSeconds);
    std::printf("process handles: %lu before the cycles, %lu after (%ld leaked; 0 and 0 where\n"
                "  the system does not count them); threads: %d before, %d after\n",
                handlesBefore, handlesAfter, long(handlesAfter) - long(handlesBefore),
                threadsBefore, threadsAfter);
    std::printf("  the connect command itself: %.1f ms on average (it reads the host's addresses\n"
                "  with gethostbyname each time)\n", done ? commandSeconds / done * 1e3 : 0.0);
}

}  // namespace

int main(int argc, char** argv)
{
    unsigned long long megabytes = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 64;
    int cycles = argc > 2 ? std::atoi(argv[2]) : 300;
    unsigned long long total = megabytes * 1000000ull;
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
    HWND host = MakeHost();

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
    LinkPair pair{host, CreateLinkClient(host, WM_LINK_NOTIFY), port};
    LinkAddress address{127, 0, 0, 1, port};
    SendMessageA(pair.link, WM_LINK_COMMAND, LINK_CMD_CONNECT, reinterpret_cast<LPARAM>(&address));
    if (!WaitConnected()) {
        std::printf("link_bench: LinkClient did not connect\n");
        return 1;
    }
    // The server learns the client's socket from its first record.
    SendMessageA(pair.link, WM_LINK_COMMAND, LINK_CMD_SEND + 1, reinterpret_cast<LPARAM>("!"));
    while (g_host.clientSocket == 0)
        Pump();

    std::printf("loopback, %llu MB, %d-byte sends, records of %d bytes\n", megabytes, kChunk,
                kCopyDataBytes);
    std::fflush(stdout);
    std::printf("plain Winsock pair:                 %8.1f MB/s\n", PlainThroughput(total));
    std::fflush(stdout);
    std::printf("LinkClient -> LinkServer -> host:   %8.1f MB/s\n", ClientToServer(pair, total));
    std::fflush(stdout);
    std::printf("LinkServer -> LinkClient -> host:   %8.1f MB/s\n", ServerToClient(total, send));
    double perRecord = RecordSendMicroseconds(host, 2000);
    std::printf("one record by cross-thread SendMessage: %.1f us, a ceiling of %.1f MB/s\n",
                perRecord, kCopyDataBytes / perRecord);
    std::fflush(stdout);

    SendMessageA(pair.link, WM_LINK_COMMAND, LINK_CMD_CLOSE, 0);
    stop();
    ConnectCycles(host, cycles);
    DestroyWindow(host);
    return 0;
}
