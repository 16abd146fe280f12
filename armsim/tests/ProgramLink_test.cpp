// A program run reaches a robot controller: ProgramPad in the Code Editor
// bar runs a program, the frame forwards its lines while the Connect
// Tool reports a connection and "Sync RA" is ticked, LinkStrip sends them
// over TCP, and a loopback listener receives them in order.
#include <gtest/gtest.h>
#include <winsock2.h>
#include <windows.h>

#include <string>

#include "AppDriver.h"
#include "AppMessages.h"
#include "CopyData.h"
#include "LoopbackPeer.h"
#include "MainFrame.h"
#include "SettingsRecords.h"
#include "ShellSettings.h"
#include "TestSupport.h"

namespace {

constexpr int kLinkConnectButton = 5002;  // Connect Tool's Connect/DisConnect
constexpr int kLinkLog = 5005;            // its log
constexpr int kCodeEdit = 1020;           // ProgramPad's line-numbered edit
constexpr int kCodeRun = 801;             // ProgramPad's run button
constexpr int kCodeSyncRa = 806;          // its "Sync RA" box on the tool bar


// The child window of `parent` (any depth) with the control id `id`.
HWND FindControl(HWND parent, int id)
{
    struct Search {
        int id;
        HWND found;
    } search = {id, nullptr};
    EnumChildWindows(
        parent,
        [](HWND child, LPARAM p) -> BOOL {
            auto* s = reinterpret_cast<Search*>(p);
            if (GetDlgCtrlID(child) == s->id) {
                s->found = child;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

}  // namespace

WB_CHILD(program_to_controller)
{
    CheckList c("program_to_controller");
    wbtest::LoopbackPeer listener;
    int stepsRun = 0;
    RunAppSteps({
        [&](CMainFrame*) {
            ++stepsRun;
            HWND pad = g_barState.programPadWnd;
            HWND link = g_barState.linkStripWnd;
            c.Check(pad && link, "the Code Editor and Connect Tool panels exist");
            if (!pad || !link)
                return;
            // The Connect Tool to the listener.
            const char address[] = "127.0.0.1";
            SendCopyDataText(link, static_cast<int>(COPYDATA_BAR_TEXT), LINKPANEL_TEXT_ADDRESS,
                             static_cast<int>(sizeof address - 1), address);
            SendMessageA(link, WM_LINK_PANEL, LINKPANEL_PORT, listener.port());
            SendMessageA(link, WM_COMMAND, MAKEWPARAM(kLinkConnectButton, BN_CLICKED), 0);
            const bool connected =
                wbtest::PumpUntil([] { return g_linkState == LINK_STATE_CONNECTED; }, 15000);
            char log[2048] = "";
            GetDlgItemTextA(link, kLinkLog, log, sizeof log);
            c.Check(connected, std::string("the frame learns of the connection; the panel's log: ") + log);
            // The program, typed into the editor (the run walks the editor's lines).
            SetDlgItemTextA(pad, kCodeEdit, "G1 X10\r\nG1 Y10\r\n\r\nG1 X0\r\nG1 Y0\r\n");
            c.Check(IsWindow(pad) != FALSE, "the editor panel still there");
            c.Check(IsWindow(link) != FALSE, "the Connect Tool panel still there");
        },
        [&](CMainFrame*) {
            ++stepsRun;
            HWND pad = g_barState.programPadWnd;
            HWND sync = FindControl(pad, kCodeSyncRa);
            c.Check(sync != nullptr, "the Sync RA box");
            SendMessageA(sync, BM_CLICK, 0, 0);
            c.Check(g_netSettings.syncRA == 1, "Sync RA reported to the frame");
            // The run paces its lines on this thread and returns at its end.
            SendMessageA(pad, WM_COMMAND, MAKEWPARAM(kCodeRun, BN_CLICKED), 0);
            const std::string expected = "G1 X10G1 Y10G1 X0G1 Y0";
            c.Check(wbtest::PumpUntil([&] { return listener.received().size() >= expected.size(); }, 15000),
                    "every line reached the controller");
            c.Check(listener.received() == expected, "the lines in order, byte-exact: " + listener.received());
        },
        [&](CMainFrame*) {
            ++stepsRun;
            // Without Sync RA nothing more goes out.
            HWND pad = g_barState.programPadWnd;
            SendMessageA(FindControl(pad, kCodeSyncRa), BM_CLICK, 0, 0);
            c.Check(g_netSettings.syncRA == 0, "Sync RA cleared");
            const size_t before = listener.received().size();
            SendMessageA(pad, WM_COMMAND, MAKEWPARAM(kCodeRun, BN_CLICKED), 0);
            wbtest::PumpMessages(300);
            c.Check(listener.received().size() == before, "no line forwarded without Sync RA");
            // The typed program was never saved: taken out again, or the
            // exit would ask whether to save it.
            SetDlgItemTextA(pad, kCodeEdit, "");
        },
    });
    c.Check(stepsRun == 3, "every step ran: " + std::to_string(stepsRun));
    return c.Failures();
}

TEST(ProgramToController, ARunIsForwardedOverTcpWhileConnectedAndSynced)
{
    EXPECT_EQ(0, wbtest::RunChild("program_to_controller", {}, 90000));
}
