// The editor's boxes that quote a program line or a file's path, shown as
// the system draws them and measured on the screen: each fits a 1280-pixel
// screen. A box is as wide as its longest run of characters without a
// blank, so a line of one long word or a path through a long folder name,
// quoted whole, put the box's title and words off the screen.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>

#include "BoxQuote.h"
#include "PadFixture.h"
#include "ProgramPadIds.h"

using padtest::AnswerFileDialog;
using padtest::PadTest;

namespace {

constexpr int kScreenWidth = 1280;  // the narrowest screen the workbench is made for

std::string WithoutRowBreaks(std::string text)
{
    for (size_t at; (at = text.find('\n')) != std::string::npos;)
        text.erase(at, 1);
    return text;
}

class BoxFitTest : public PadTest {
protected:
    void SetUp() override
    {
        PadTest::SetUp();
        ::CreateDirectoryA(folder.File(kFolder).c_str(), nullptr);
        boxes.WhileShown([this](const wbtest::MessageBoxCall& call) {
            shown.push_back(wbtest::ShowSystemMessageBox(call));
            return 0;  // the scripted answer stands
        });
    }
    void TearDown() override
    {
        boxes.WhileShown(nullptr);
        PadTest::TearDown();
    }
    // A file in a folder whose name is one word wider than the screen.
    std::string InFolder(const char* name) const { return folder.File(kFolder + "\\" + name); }
    void Write(const char* name, const std::string& bytes) const { folder.Write(kFolder + "\\" + name, bytes); }
    void LoadFile(const char* name)
    {
        AnswerFileDialog(InFolder(name));
        Send(CODE_FILE, CODE_FILE_OPEN);
    }
    void TickSyncRa() { ::SendMessageA(dlg->SyncRaBox().m_hWnd, BM_CLICK, 0, 0); }
    void Retype(int line, const char* text)
    {
        int start = (int)::SendMessageA(edit, EM_LINEINDEX, line, 0);
        int length = (int)::SendMessageA(edit, EM_LINELENGTH, start, 0);
        ::SendMessageA(edit, EM_SETSEL, start, start + length);
        ::SendMessageA(edit, EM_REPLACESEL, TRUE, (LPARAM)text);
    }

    const std::string kFolder = std::string(150, 'W');
    std::vector<RECT> shown;  // the boxes as the system showed them
};

// "G01X" and 594 ones: 598 bytes of one word, split at load after 511.
const std::string kOneWordLine = "G01X" + std::string(594, '1');

TEST_F(BoxFitTest, EveryBoxThatQuotesALineOrAPathFitsTheScreen)
{
    const int screenWidth = ::GetSystemMetrics(SM_CXSCREEN), screenHeight = ::GetSystemMetrics(SM_CYSCREEN);
    Write("split.nc", "G21 G90\r\n" + kOneWordLine + "\r\nM30\r\n");
    Write("ro.nc", "G1 X1\r\n");
    Write("blanks.lua", "  return 1\r\n");
    const std::string runStop = "from line 1 on (" + kOneWordLine.substr(0, kBoxQuoteChars) + "...)";
    const struct {
        const char* name;
        std::function<void()> prepare;
        std::function<void()> show;  // brings up exactly one box
        std::string quoted;          // what the box names, its rows joined
    } cases[] = {
        {"a file that cannot be opened", nullptr, [this] { LoadFile("missing.nc"); }, InFolder("missing.nc")},
        {"the load names the split lines", nullptr, [this] { LoadFile("split.nc"); }, InFolder("split.nc")},
        {"a synced run stops before a piece", [this] { LoadFile("split.nc"); },
         [this] {
             TickSyncRa();
             Command(ID_CODE_RUN);
             TickSyncRa();
         },
         runStop},
        {"a synced run stops before a line too long to send",
         [this] { SetText("G1 X0\r\n" + kOneWordLine + kOneWordLine + "\r\n"); },
         [this] {
             TickSyncRa();
             Command(ID_CODE_RUN);
             TickSyncRa();
         },
         runStop},
        {"Save File refuses a file shown changed", [this] { LoadFile("split.nc"); },
         [this] { Send(CODE_SAVE, CODE_FILE_NEW); }, InFolder("split.nc")},
        {"a save that fails",
         [this] {
             LoadFile("ro.nc");
             Retype(0, "G1 X2");
         },
         [this] {
             ::SetFileAttributesA(InFolder("ro.nc").c_str(), FILE_ATTRIBUTE_READONLY);
             Send(CODE_SAVE, CODE_FILE_NEW);
             ::SetFileAttributesA(InFolder("ro.nc").c_str(), FILE_ATTRIBUTE_NORMAL);
         },
         InFolder("ro.nc")},
        {"unsaved edits before Close File",
         [this] {
             LoadFile("ro.nc");
             Retype(0, "G1 X2");
         },
         [this] { Send(CODE_FILE, CODE_FILE_CLOSE); }, InFolder("ro.nc")},
        {"blanks that a save removes",
         [this] {
             LoadFile("blanks.lua");
             Retype(0, "return 2");
         },
         [this] { Send(CODE_SAVE, CODE_FILE_NEW); }, InFolder("blanks.lua")},
        {"a file that New Script File picked",
         [this] {
             AnswerFileDialog(InFolder("ro.nc"));
             Send(CODE_FILE, CODE_FILE_NEW);
             SetText("M3\r\n");
         },
         [this] { Send(CODE_SAVE, CODE_FILE_NEW); }, InFolder("ro.nc")},
    };
    for (const auto& c : cases) {
        boxes.SetAnswer(IDNO);  // every question: No
        Send(CODE_FILE, CODE_FILE_CLOSE);
        if (c.prepare)
            c.prepare();
        shown.clear();
        const size_t before = boxes.Count();
        c.show();
        ASSERT_EQ(boxes.Count(), before + 1) << c.name;
        ASSERT_EQ(shown.size(), 1u) << c.name;
        const RECT& r = shown[0];
        EXPECT_LE(r.right - r.left, kScreenWidth) << c.name;
        EXPECT_GE(r.left, 0) << c.name << ": " << r.left << ".." << r.right;
        EXPECT_LE(r.right, screenWidth) << c.name << ": " << r.left << ".." << r.right;
        EXPECT_GE(r.top, 0) << c.name;
        EXPECT_LE(r.bottom, screenHeight) << c.name;
        EXPECT_NE(WithoutRowBreaks(boxes.LastText()).find(c.quoted), std::string::npos)
            << c.name << ":\n" << boxes.LastText();
    }
    EXPECT_EQ(wbtest::FileBytes(InFolder("ro.nc")), "G1 X1\r\n") << "every save answered No or failed";
}

}  // namespace
