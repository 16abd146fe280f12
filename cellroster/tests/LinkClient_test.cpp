// A robot arm connected through the real LinkClient.dll to a loopback
// peer on a test thread: connect, disconnect, connect on one link window,
// and a command line on the wire.
#include <gtest/gtest.h>

#include <string>

#include "AppMessages.h"
#include "CellRosterRes.h"
#include "LoopbackPeer.h"
#include "PanelDriver.h"
#include "RobotLink.h"

using rostertest::PanelDriver;
using wbtest::LoopbackPeer;
using rostertest::Row;

namespace {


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
