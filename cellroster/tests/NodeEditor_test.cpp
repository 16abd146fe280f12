// The node editor's modes and checks, the command dialog and CRobotLink's
// messages to a LinkClient window.
#include <gtest/gtest.h>

#include "AppMessages.h"
#include "CellRosterRes.h"
#include "NetCommandDlg.h"
#include "PopupTreeEdit.h"
#include "RobotLink.h"
#include "TestSupport.h"

namespace {

// Snapshot of what one editor dialog shows: its texts, whether the name box takes input, whether
// Cancel is visible, and the rectangles of OK and Cancel in the dialog's client coordinates so the
// two can be compared.
struct EditorLook {
    std::string caption, heading;
    std::vector<std::string> fields;
    bool editable = false;
    bool cancelShown = false;
    RECT ok = {}, cancel = {};
};

// Reads a control's text through a 600-byte buffer, so longer text comes back cut to 599
// characters.
std::string ItemText(HWND dialog, int id)
{
    char text[600] = "";
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

RECT ClientRectOf(HWND dialog, int id)
{
    RECT r;
    GetWindowRect(GetDlgItem(dialog, id), &r);
    // GetWindowRect gives screen coordinates; mapping the RECT as two POINTs turns both corners
    // into the dialog's client coordinates, so the positions of OK and Cancel compare in one
    // frame.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// The five edit boxes, in the order their texts are stored in EditorLook::fields and in the preset
// list of the mode test.
const int kFields[] = {IDC_EDITOR_NAME, IDC_EDITOR_MODEL, IDC_EDITOR_ADDRESS, IDC_EDITOR_PORT, IDC_EDITOR_MEMO};

// Opens the editor in the given mode with every field preset and records what the open dialog
// shows from inside the dismisser's callback. The dismisser then presses Cancel, so the dialog
// must close with IDCANCEL.
EditorLook Look(int mode)
{
    EditorLook look;
    wbtest::ModalDismisser dismiss(IDCANCEL, [&](HWND dialog) {
        char caption[64] = "";
        GetWindowTextA(dialog, caption, sizeof caption);
        look.caption = caption;
        look.heading = ItemText(dialog, IDC_EDITOR_HEADING);
        for (int id : kFields)
            look.fields.push_back(ItemText(dialog, id));
        // The name box stands for all the fields: a read-only mode is recognised by that box being
        // disabled.
        look.editable = IsWindowEnabled(GetDlgItem(dialog, IDC_EDITOR_NAME)) != FALSE;
        // Reads the button's own WS_VISIBLE bit, so the answer does not depend on whether the
        // dialog itself is already shown.
        look.cancelShown = (GetWindowLongA(GetDlgItem(dialog, IDCANCEL), GWL_STYLE) & WS_VISIBLE) != 0;
        look.ok = ClientRectOf(dialog, IDOK);
        look.cancel = ClientRectOf(dialog, IDCANCEL);
    });
    CPopupTreeEdit editor;
    editor.m_mode = mode;
    editor.m_name = "N";
    editor.m_model = "M";
    editor.m_address = "10.0.0.5";
    editor.m_port = "502";
    editor.m_memo = "memo";
    EXPECT_EQ(editor.DoModal(), IDCANCEL);
    return look;
}

TEST(NodeEditorTest, ModesSetCaptionHeadingAndFields)
{
    // Add modes are expected to show five empty fields even though Look presets every member.
    const std::vector<std::string> empty(5, "");
    const std::vector<std::string> preset = {"N", "M", "10.0.0.5", "502", "memo"};
    const struct {
        int mode;
        const char* caption;
        const char* heading;
        bool presetShown;
        bool editable;
    } cases[] = {
        {EDITOR_ADD_ARM, "Add Robot Arm", "Add New Robot Arm", false, true},
        {EDITOR_ADD_POSITION, "Add Position", "Add New Installation Position", false, true},
        {EDITOR_EDIT_ARM, "Edit Robot", "Edit Selected Robot Arm", true, true},
        {EDITOR_EDIT_POSITION, "Edit Robot", "Edit Selected Position", true, true},
        {EDITOR_SHOW_ARM, "Robot Arm", "Robot Arm Information", true, false},
        {1020, "Mount Position", "Mount Position Information", true, false},
        {1001, "Mount Position", "Mount Position Information", true, false},
        {5, "Dialog", "aaaa", true, true},
    };
    // Each row gives a mode, the expected caption and heading, whether the preset texts appear and
    // whether the fields are editable. The last row uses a mode outside the named ones and expects
    // the texts listed for it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        EditorLook look = Look(c.mode);
        EXPECT_EQ(look.caption, c.caption);
        EXPECT_EQ(look.heading, c.heading);
        EXPECT_EQ(look.fields, c.presetShown ? preset : empty);
        EXPECT_EQ(look.editable, c.editable);
        // Cancel is expected to be visible exactly when the fields are editable.
        EXPECT_EQ(look.cancelShown, c.editable);
        if (!c.editable) {  // OK stands where Cancel was
            EXPECT_TRUE(EqualRect(&look.ok, &look.cancel));
        }
    }
}

// OK checks the port and the address in every mode, and that a node to
// add has a name and, under a node, a model; a refused OK says why and
// leaves the dialog open. The port comes back as the decimal text it is
// stored as.
TEST(NodeEditorTest, OkChecksNamePortAndAddress)
{
    const char* badPort = "The port must be a whole number from 0 to 65535 (decimal, or hexadecimal written 0X...).";
    const char* badAddress =
        "The address must be an IPv4 address: four numbers 0 to 255 joined by dots, such as 192.168.0.10.";
    const char* noName = "Node Name needed.";
    const char* noModel = "Model needed.";
    const struct {
        int mode;
        const char* name;
        const char* model;
        const char* port;
        const char* address;
        INT_PTR result;
        const char* message;  // null: none
        const char* portOut;
        bool modelNeeded = true;  // false: a new root's editor
    } cases[] = {
        {EDITOR_ADD_ARM, "Arm", "M", "502", "10.0.0.5", IDOK, nullptr, "502"},
        {EDITOR_ADD_ARM, "Arm", "M", "0X1F", "10.0.0.5", IDOK, nullptr, "31"},
        {EDITOR_ADD_ARM, "Arm", "M", "12a", "10.0.0.5", IDCANCEL, badPort, nullptr},
        {EDITOR_ADD_ARM, "Arm", "M", "", "10.0.0.5", IDCANCEL, badPort, nullptr},
        {EDITOR_ADD_ARM, "Arm", "M", "12.5", "10.0.0.5", IDCANCEL, badPort, nullptr},
        {EDITOR_ADD_ARM, "Arm", "M", "502", "", IDCANCEL, badAddress, nullptr},
        {EDITOR_ADD_ARM, "Arm", "M", "502", "10.0.0", IDCANCEL, badAddress, nullptr},
        {EDITOR_ADD_ARM, "Arm", "", "502", "10.0.0.5", IDCANCEL, noModel, nullptr},
        {EDITOR_ADD_POSITION, "Arm", "", "502", "10.0.0.5", IDCANCEL, noModel, nullptr},
        {EDITOR_ADD_POSITION, "Pos", "M", "502", "10.0.0.5", IDOK, nullptr, "502"},
        {EDITOR_ADD_ARM, "Root", "", "502", "10.0.0.5", IDOK, nullptr, "502", false},
        {EDITOR_ADD_ARM, "", "M", "502", "10.0.0.5", IDCANCEL, noName, nullptr},
        {EDITOR_ADD_POSITION, "", "", "502", "10.0.0.5", IDCANCEL, noName, nullptr},
        {EDITOR_EDIT_POSITION, "Arm", "", "502", "10.0.0.5", IDOK, nullptr, "502"},
        {EDITOR_EDIT_POSITION, "Arm", "M", "x", "10.0.0.5", IDCANCEL, badPort, nullptr},
    };
    for (const auto& c : cases) {
        // The trace names the mode and the four typed texts, so a failing row can be told apart
        // from the others.
        SCOPED_TRACE(std::to_string(c.mode) + ": " + c.name + " / " + c.model + " / " + c.port + " / " + c.address);
        // Counts the message boxes raised while it lives: a refused OK must raise exactly one with
        // the given text, and an accepted OK none.
        wbtest::MessageBoxAnswers boxes;
        // OK is pressed first; Cancel, queued after it, ends a dialog that stayed open.
        wbtest::ModalDismisser dismiss(IDCANCEL, [&](HWND dialog) {
            SetDlgItemTextA(dialog, IDC_EDITOR_NAME, c.name);
            SetDlgItemTextA(dialog, IDC_EDITOR_MODEL, c.model);
            SetDlgItemTextA(dialog, IDC_EDITOR_ADDRESS, c.address);
            SetDlgItemTextA(dialog, IDC_EDITOR_PORT, c.port);
            PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        });
        CPopupTreeEdit editor;
        editor.m_mode = c.mode;
        editor.m_modelNeeded = c.modelNeeded;
        // The rows show the rules. 0X1F passes and comes back as 31. A missing model is refused
        // only when adding with m_modelNeeded left true. An edit with an empty model passes.
        EXPECT_EQ(editor.DoModal(), c.result);
        if (c.message != nullptr) {
            ASSERT_EQ(boxes.Count(), 1u);
            EXPECT_EQ(boxes.LastText(), c.message);
        } else {
            EXPECT_EQ(boxes.Count(), 0u);
            // The port is compared after conversion, so typed "0X1F" is expected back as "31"; the
            // other fields are expected back exactly as typed.
            EXPECT_STREQ(editor.m_port, c.portOut);
            EXPECT_STREQ(editor.m_name, c.name);
            EXPECT_STREQ(editor.m_model, c.model);
            EXPECT_STREQ(editor.m_address, c.address);
        }
    }
}

TEST(NodeEditorTest, AddressAndPortTakeFifteenCharacters)
{
    LRESULT address = 0, port = 0, name = 0;
    wbtest::ModalDismisser dismiss(IDCANCEL, [&](HWND dialog) {
        address = SendDlgItemMessageA(dialog, IDC_EDITOR_ADDRESS, EM_GETLIMITTEXT, 0, 0);
        port = SendDlgItemMessageA(dialog, IDC_EDITOR_PORT, EM_GETLIMITTEXT, 0, 0);
        name = SendDlgItemMessageA(dialog, IDC_EDITOR_NAME, EM_GETLIMITTEXT, 0, 0);
    });
    CPopupTreeEdit editor;
    editor.m_mode = EDITOR_ADD_ARM;
    editor.DoModal();
    EXPECT_EQ(address, 15);
    EXPECT_EQ(port, 15);
    EXPECT_GT(name, 15);
}

TEST(NetCommandDlgTest, ShowsCaptionAndPromptAndReturnsTheCommand)
{
    std::string caption, prompt;
    // The dismisser presses OK after the callback has read the caption and prompt and typed a
    // command.
    wbtest::ModalDismisser dismiss(IDOK, [&](HWND dialog) {
        char text[64] = "";
        GetWindowTextA(dialog, text, sizeof text);
        caption = text;
        prompt = ItemText(dialog, IDC_COMMAND_PROMPT);
        SetDlgItemTextA(dialog, IDC_COMMAND_TEXT, "G01 X10");
    });
    CNetCommandDlg dialog;
    dialog.m_caption = "Arm 1";
    dialog.m_prompt = "command:";
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(caption, "Arm 1");
    EXPECT_EQ(prompt, "command:");
    EXPECT_STREQ(dialog.m_command, "G01 X10");

    // The same dismisser now presses Cancel for the next dialog, and a cancelled dialog leaves
    // m_command empty.
    dismiss.SetButton(IDCANCEL);
    CNetCommandDlg cancelled;
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    EXPECT_STREQ(cancelled.m_command, "");
}

// A window that stands in for LinkClient's: records each command with the
// text or address it carried.
struct LinkWindowRecorder {
    wbtest::RecorderWindow window{true};
    // Each entry pairs the raw wParam with the text read from lParam, or for a connect the address
    // written out as a.b.c.d:port.
    std::vector<std::pair<WPARAM, std::string>> commands;
    LinkWindowRecorder()
    {
        window.OnMessage(WM_LINK_COMMAND, [this](WPARAM w, LPARAM l) -> LRESULT {
            std::string text;
            // wParams from LINK_CMD_SEND upward are sends with the text length added, and lParam
            // points at the text.
            if (w >= LINK_CMD_SEND && l != 0)
                text = reinterpret_cast<const char*>(l);
            if (w == LINK_CMD_CONNECT) {
                // For a connect, lParam points at a LinkAddress instead of text.
                const auto* a = reinterpret_cast<const LinkAddress*>(l);
                text = std::to_string(a->ip1) + "." + std::to_string(a->ip2) + "." + std::to_string(a->ip3) + "." +
                       std::to_string(a->ip4) + ":" + std::to_string(a->port);
            }
            commands.push_back({w, text});
            return 0;
        });
    }
};

TEST(RobotLinkTest, SendsCommandsToTheLinkWindow)
{
    LinkWindowRecorder link;
    CRobotLink robot;
    // A zero length sends nothing and puts no message to the link window.
    EXPECT_EQ(robot.SendCommand(link.window.hwnd(), "abc", 0), ROBOTLINK_NOTHING_SENT);
    EXPECT_TRUE(link.commands.empty());
    EXPECT_EQ(robot.SendText(link.window.hwnd(), "G01 X10"), ROBOTLINK_SENT);
    const std::string long600(600, 'c');
    // 600 characters: only the first 511 are expected to go, with 511 added to LINK_CMD_SEND.
    robot.SendText(link.window.hwnd(), long600.c_str());
    robot.Disconnect(link.window.hwnd(), 0);
    // An existing window gets the connect; no second window is made.
    HWND same = robot.Connect(nullptr, link.window.hwnd(), LinkAddress{10, 0, 0, 5, 502});
    EXPECT_EQ(same, link.window.hwnd());
    // Four messages in call order: the short send, the cut long send, the disconnect and the
    // connect.
    ASSERT_EQ(link.commands.size(), 4u);
    EXPECT_EQ(link.commands[0].first, static_cast<WPARAM>(LINK_CMD_SEND + 7));
    EXPECT_EQ(link.commands[0].second, "G01 X10");
    EXPECT_EQ(link.commands[1].first, static_cast<WPARAM>(LINK_CMD_SEND + 511));
    EXPECT_EQ(link.commands[1].second, long600.substr(0, 511));
    EXPECT_EQ(link.commands[2].first, static_cast<WPARAM>(LINK_CMD_DISCONNECT));
    EXPECT_EQ(link.commands[3].first, static_cast<WPARAM>(LINK_CMD_CONNECT));
    EXPECT_EQ(link.commands[3].second, "10.0.0.5:502");
}

// A missing LinkClient library is one message, and no window.
TEST(RobotLinkTest, MissingLibraryIsOneMessage)
{
    // The library name is process-wide state. It is put back right after Connect and before any
    // ASSERT, since a failing ASSERT would leave the test early with the bogus name still set.
    std::string saved = CRobotLink::LibraryName();
    CRobotLink::SetLibraryName("NoSuchLinkClient.dll");
    wbtest::RecorderWindow owner;
    wbtest::MessageBoxAnswers boxes;
    // No existing link window is passed, so Connect has to load the library to make one, and that
    // load fails.
    HWND window = CRobotLink().Connect(owner.hwnd(), nullptr, LinkAddress{10, 0, 0, 5, 502});
    CRobotLink::SetLibraryName(saved.c_str());
    EXPECT_EQ(window, nullptr);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.LastText(),
              "LinkClient.dll could not be loaded from the program folder, so robot arms cannot be connected.\n"
              "Please install the application again.");
    // The message box is owned by the window passed to Connect as its owner.
    EXPECT_EQ(boxes.Calls()[0].owner, owner.hwnd());
}

}  // namespace
