// A robot arm connected through the real LinkClient.dll to a loopback
// peer on a test thread: connect, disconnect, connect on one link window,
// and a command line on the wire.
#include <winsock2.h>
#include <ws2tcpip.h>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "AppMessages.h"
#include "CellRosterRes.h"
#include "PanelDriver.h"
#include "RobotLink.h"

using rostertest::PanelDriver;
using rostertest::Row;

namespace {

// Accepts one connection after another on 127.0.0.1 and keeps what they send.
class LoopbackPeer {
public:
    LoopbackPeer()
    {
        WSADATA data;
        WSAStartup(MAKEWORD(2, 2), &data);
        m_listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        int length = sizeof address;
        if (bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            listen(m_listener, 4) != 0 ||
            getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { Serve(); });
    }
    ~LoopbackPeer()
    {
        closesocket(m_listener);  // ends the accept
        if (m_thread.joinable())
            m_thread.join();
        WSACleanup();
    }
    int port() const { return m_port; }
    int accepted() const { return m_accepted; }
    int ended() const { return m_ended; }
    std::string received() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_received;
    }

private:
    void Serve()
    {
        for (;;) {
            SOCKET client = accept(m_listener, nullptr, nullptr);
            if (client == INVALID_SOCKET)
                return;
            ++m_accepted;
            char buffer[1024];
            int n;
            while ((n = recv(client, buffer, sizeof buffer, 0)) > 0) {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_received.append(buffer, static_cast<size_t>(n));
            }
            closesocket(client);
            ++m_ended;
        }
    }
    SOCKET m_listener = INVALID_SOCKET;
    int m_port = 0;
    std::thread m_thread;
    std::atomic<int> m_accepted{0};
    std::atomic<int> m_ended{0};
    mutable std::mutex m_mutex;
    std::string m_received;
};

TEST(LinkClientTest, ConnectDisconnectConnectThroughTheRealLinkClient)
{
    ASSERT_STREQ(CRobotLink::LibraryName(), "LinkClient.dll");
    LoopbackPeer peer;
    ASSERT_GT(peer.port(), 0);
    PanelDriver d;
    d.LoadRows({{1, 1, 1, "Root"}, {2, 1, 10, "Arm1", "127.0.0.1", std::to_string(peer.port())}});
    const RaConnDataBlock* block = d.block();
    const RaConnRecord& arm = block->records[1];
    d.Select("Arm1");

    d.Command(ID_TREE_CONNECT);
    ASSERT_TRUE(wbtest::PumpUntil([&] { return arm.connected == 1; }, 10000)) << "LinkClient reports the connection up";
    EXPECT_EQ(block->connectedCount, 1);
    HWND window = RecordLinkWindow(arm);
    ASSERT_TRUE(IsWindow(window));
    EXPECT_TRUE(wbtest::PumpUntil([&] { return peer.accepted() == 1; }, 10000));

    d.Command(ID_TREE_CONNECT);
    EXPECT_EQ(arm.connected, 0);
    EXPECT_EQ(block->connectedCount, 0);
    EXPECT_TRUE(wbtest::PumpUntil([&] { return peer.ended() == 1; }, 10000)) << "the peer sees the link closed";

    d.Command(ID_TREE_CONNECT);
    ASSERT_TRUE(wbtest::PumpUntil([&] { return arm.connected == 1; }, 10000));
    EXPECT_EQ(RecordLinkWindow(arm), window) << "one link window for the arm";
    EXPECT_EQ(block->connectedCount, 1);
    EXPECT_TRUE(wbtest::PumpUntil([&] { return peer.accepted() == 2; }, 10000));

    {
        wbtest::ModalDismisser dialog(IDOK, [](HWND w) { SetDlgItemTextA(w, IDC_COMMAND_TEXT, "G01 X10"); });
        d.Command(ID_TREE_SEND);
    }
    EXPECT_TRUE(wbtest::PumpUntil([&] { return peer.received() == "G01 X10"; }, 10000)) << peer.received();

    // Closing the panel ends the link: the peer sees the connection go.
    SendMessageA(d.hwnd(), WM_GROUP_COMMAND, GROUPPANEL_CLOSE, PANEL_CLOSE_VALUE);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_TRUE(wbtest::PumpUntil([&] { return peer.ended() == 2; }, 10000));
}

}  // namespace
