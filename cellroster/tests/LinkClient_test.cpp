// A robot arm connected through the real LinkClient.dll to a loopback
// peer on a test thread: connect, disconnect, connect on one link window,
// a command line on the wire, and what the status line says of each step
// and of each way a link fails.
#include "LoopbackPeer.h"  // winsock2.h before windows.h

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "AppMessages.h"
#include "CellRosterRes.h"
#include "PanelDriver.h"
#include "RobotLink.h"

using rostertest::PanelDriver;
using wbtest::LoopbackPeer;
using rostertest::Row;

namespace {

bool Bold(const PanelDriver& d, const std::string& label)
{
    return (TreeView_GetItemState(d.tree(), d.FindItem(label), TVIS_BOLD) & TVIS_BOLD) != 0;
}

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
    const std::string address = "127.0.0.1:" + std::to_string(peer.port());
    EXPECT_EQ(d.Status(), "Arm1 connected to " + address);
    EXPECT_TRUE(Bold(d, "Arm1"));

    d.Command(ID_TREE_CONNECT);
    EXPECT_EQ(d.Status(), "Arm1 disconnected");
    EXPECT_FALSE(Bold(d, "Arm1"));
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

// The failures the real LinkClient reports, in the words of the status
// line: a peer that goes away, a port nobody listens on, a port LinkClient
// refuses.
TEST(LinkClientTest, FailuresOfTheRealLinkClientShowTheirReason)
{
    std::unique_ptr<LoopbackPeer> peer(new LoopbackPeer);
    ASSERT_GT(peer->port(), 0);
    const std::string port = std::to_string(peer->port());
    const std::string address = "127.0.0.1:" + port;
    PanelDriver d;
    d.LoadRows({{1, 1, 1, "Root"},
                {2, 1, 10, "Arm1", "127.0.0.1", port},
                {3, 1, 10, "ArmP", "127.0.0.1", "9"}});
    d.Select("Arm1");
    d.Command(ID_TREE_CONNECT);
    ASSERT_TRUE(wbtest::PumpUntil([&] { return d.Status() == "Arm1 connected to " + address; }, 10000))
        << d.Status();

    peer->EndConnection();
    EXPECT_TRUE(wbtest::PumpUntil(
        [&] { return d.Status() == "Arm1 connection lost: the robot arm closed the connection"; }, 10000))
        << d.Status();
    EXPECT_FALSE(Bold(d, "Arm1"));
    EXPECT_EQ(d.block()->connectedCount, 0);

    // Nobody listens on the port any more.
    peer.reset();
    d.Command(ID_TREE_CONNECT);
    EXPECT_TRUE(wbtest::PumpUntil(
        [&] { return d.Status() == "Arm1 not connected: refused, nothing listens on that port (error 10061)"; },
        10000))
        << d.Status();
    EXPECT_EQ(d.block()->connectedCount, 0);

    d.Select("ArmP");
    d.Command(ID_TREE_CONNECT);
    EXPECT_EQ(d.Status(), "ArmP not connected: port 9 is outside 10 to 65535");
    EXPECT_EQ(d.block()->connectedCount, 0);
}

}  // namespace
