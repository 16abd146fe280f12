// CellRoster.dll as the host sees it: CreateCellRoster by ordinal 1, the
// panel made from the language library.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include "AppMessages.h"
#include "CellRosterRes.h"
#include "TestSupport.h"

namespace {

TEST(ExportTest, CreateCellRosterMakesThePanelInTheHostsBar)
{
    HMODULE library = LoadLibraryA((wbtest::ProgramFolder() + "CellRoster.dll").c_str());
    ASSERT_NE(library, nullptr);
    auto create = reinterpret_cast<CreateCellRosterFn>(reinterpret_cast<void*>(GetProcAddress(library, MAKEINTRESOURCEA(1))));
    ASSERT_NE(create, nullptr);
    EXPECT_EQ(GetProcAddress(library, "CreateCellRoster"), nullptr) << "exported by ordinal only";
    wbtest::RecorderWindow bar;
    wbtest::TempFolder folder;
    for (LANGID language : {LANGID(1033), LANGID(2052)}) {
        SCOPED_TRACE(language);
        HWND panel = create(bar.hwnd(), bar.hwnd(), WM_GROUP_NOTIFY, 4, language);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(GetParent(panel), bar.hwnd());
        EXPECT_TRUE(GetWindowLongA(panel, GWL_STYLE) & WS_VISIBLE);
        // The template came from the language library (its Chinese text
        // reaches an ANSI dialog through the code page: "?1" outside 936).
        char title[16] = "";
        GetWindowTextA(GetDlgItem(panel, IDC_TEMPLATE_TREE), title, sizeof title);
        if (language == 2052)
            EXPECT_STRNE(title, "Tree1");
        else
            EXPECT_STREQ(title, "Tree1");
        // Strings come from the library's own table whatever the language.
        std::string path = folder.File("devices.db");
        SendCopyDataText(panel, static_cast<int>(COPYDATA_BAR_TEXT), GROUPPANEL_TEXT_DB_PATH,
                         static_cast<int>(path.size()), path.c_str());
        char status[64] = "";
        GetDlgItemTextA(panel, IDC_STATUS_LINE, status, sizeof status);
        EXPECT_STREQ(status, "Total 1");
        EXPECT_NE(FindWindowExA(panel, nullptr, WC_TREEVIEWA, nullptr), nullptr);
        SendMessageA(panel, WM_GROUP_COMMAND, GROUPPANEL_CLOSE, PANEL_CLOSE_VALUE);
        EXPECT_FALSE(IsWindow(panel));
    }
    FreeLibrary(library);
}

}  // namespace
