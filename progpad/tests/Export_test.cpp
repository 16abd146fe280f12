// ProgramPad.dll as a host loads it: ordinal 1 only, the panel in either
// language or without its language library, and the system's open-file
// dialog answered by a CBT hook.
#include <windows.h>

#include <gtest/gtest.h>

#include "AppMessages.h"
#include "PadFixture.h"
#include "ProgramPadIds.h"

#include <dlgs.h>

#include <fstream>
#include <iterator>
#include <vector>

namespace {

struct PadLibrary {
    HMODULE module = ::LoadLibraryA((wbtest::ProgramFolder() + "ProgramPad.dll").c_str());
    ~PadLibrary()
    {
        if (module != nullptr)
            ::FreeLibrary(module);
    }
    CreateProgramPadFn Create() const
    {
        return reinterpret_cast<CreateProgramPadFn>(::GetProcAddress(module, MAKEINTRESOURCEA(1)));
    }
};

TEST(ProgramPadLibrary, ExportsCreateProgramPadByOrdinalOnly)
{
    PadLibrary library;
    ASSERT_NE(library.module, nullptr);
    EXPECT_NE(library.Create(), nullptr);
    EXPECT_EQ(::GetProcAddress(library.module, "CreateProgramPad"), nullptr);
}

TEST(ProgramPadLibrary, CreatesThePanelInEachLanguageAndWithoutOne)
{
    PadLibrary library;
    ASSERT_NE(library.Create(), nullptr);
    for (LANGID language : {LANGID(1033), LANGID(2052), LANGID(1049)}) {
        padtest::BarWindow bar;
        wbtest::RecorderWindow frame;
        HWND panel = library.Create()(bar.hwnd(), frame.hwnd(), WM_CODE_NOTIFY, language);
        ASSERT_NE(panel, nullptr) << language;
        EXPECT_EQ(::GetParent(panel), bar.hwnd());
        EXPECT_NE(::GetDlgItem(panel, IDC_CODE_EDIT), nullptr);
        HWND toolBar = ::GetDlgItem(panel, 0xE800);
        ASSERT_NE(toolBar, nullptr) << language;
        EXPECT_NE(::GetDlgItem(toolBar, ID_CODE_SYNC_RA), nullptr);
        {
            // Save as asks for a name with the system's dialog: cancelled.
            wbtest::ModalDismisser cancel(IDCANCEL);
            ::SendMessageA(panel, WM_CODE_COMMAND, CODE_SAVE, CODE_FILE_OPEN);
            EXPECT_EQ(cancel.Captions().size(), 1u) << language;
        }
        auto notes = frame.MessagesOf(WM_CODE_NOTIFY);
        ASSERT_EQ(notes.size(), 1u);
        EXPECT_EQ(notes[0].wParam, (WPARAM)CODE_SAVE);
        ::SendMessageA(panel, WM_CODE_COMMAND, CODE_CLOSE, PANEL_CLOSE_VALUE);
        EXPECT_FALSE(::IsWindow(panel));
    }
}

TEST(ProgramPadLibrary, OpenFileDialogAnsweredByTheHookLoadsTheFile)
{
    PadLibrary library;
    ASSERT_NE(library.Create(), nullptr);
    wbtest::TempFolder folder;
    folder.Write("dialog.nc", "G1 X5\r\n");
    padtest::BarWindow bar;
    wbtest::RecorderWindow frame;
    HWND panel = library.Create()(bar.hwnd(), frame.hwnd(), WM_CODE_NOTIFY, 1033);
    ASSERT_NE(panel, nullptr);
    const std::string path = folder.File("dialog.nc");
    {
        wbtest::ModalDismisser ok(IDOK, [&](HWND dialog) {
            // cmb13 (the name box) or edt1, whichever the dialog has.
            if (!::SetDlgItemTextA(dialog, cmb13, path.c_str()))
                ::SetDlgItemTextA(dialog, edt1, path.c_str());
        });
        ::SendMessageA(panel, WM_CODE_COMMAND, CODE_FILE, CODE_FILE_OPEN);
    }
    char text[64] = "";
    ::GetDlgItemTextA(panel, IDC_CODE_EDIT, text, sizeof text);
    EXPECT_STREQ(text, "G1 X5\r\n");
    auto notes = frame.MessagesOf(WM_CODE_NOTIFY);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].lParam, CODE_FILE_OPEN);
    ASSERT_EQ(frame.CopyData().size(), 1u);
    ::SendMessageA(panel, WM_CODE_COMMAND, CODE_CLOSE, PANEL_CLOSE_VALUE);
}

TEST(ProgramPadLibrary, SaveAsDialogAnsweredByTheHookWritesTheFile)
{
    PadLibrary library;
    ASSERT_NE(library.Create(), nullptr);
    wbtest::TempFolder folder;
    padtest::BarWindow bar;
    wbtest::RecorderWindow frame;
    HWND panel = library.Create()(bar.hwnd(), frame.hwnd(), WM_CODE_NOTIFY, 1033);
    ASSERT_NE(panel, nullptr);
    ::SetDlgItemTextA(panel, IDC_CODE_EDIT, "G1 X6\r\n");
    // A name without extension gets the first filter's: ".nc".
    const std::string name = folder.path() + "saved";
    {
        wbtest::ModalDismisser ok(IDOK, [&](HWND dialog) {
            if (!::SetDlgItemTextA(dialog, cmb13, name.c_str()))
                ::SetDlgItemTextA(dialog, edt1, name.c_str());
        });
        ::SendMessageA(panel, WM_CODE_COMMAND, CODE_SAVE, CODE_FILE_NEW);  // Save File: no file yet
        EXPECT_EQ(ok.Captions().size(), 1u);
    }
    std::ifstream in(name + ".nc", std::ios::binary);
    std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(saved, "G1 X6\r\n");
    auto notes = frame.MessagesOf(WM_CODE_NOTIFY);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].wParam, (WPARAM)CODE_SAVE);
    ::SendMessageA(panel, WM_CODE_COMMAND, CODE_CLOSE, PANEL_CLOSE_VALUE);
    EXPECT_FALSE(::IsWindow(panel));
}

}  // namespace

// The Run button's arrow points the way a program runs, to the right: in
// the first 16-pixel image of the tool bar the green triangle's widest
// column (its base) is on the left and its tip on the right. In the
// library's own resources and in both language libraries.
TEST(ProgramPadLibrary, RunButtonPointsRight)
{
    for (const char* file : {"ProgramPad.dll", "res\\1033\\ProgramPadRes.dll", "res\\2052\\ProgramPadRes.dll"}) {
        SCOPED_TRACE(file);
        HMODULE module = ::LoadLibraryExA((wbtest::ProgramFolder() + file).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(module, nullptr);
        HBITMAP bitmap = static_cast<HBITMAP>(
            ::LoadImageA(module, MAKEINTRESOURCEA(IDR_CODE_TOOLBAR), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
        ASSERT_NE(bitmap, nullptr);
        BITMAP info = {};
        ::GetObjectA(bitmap, sizeof info, &info);
        ASSERT_EQ(info.bmBitsPixel, 24);
        const int kImage = 16;
        std::vector<int> green(kImage);
        for (int y = 0; y < info.bmHeight; ++y) {
            const auto* row = static_cast<const unsigned char*>(info.bmBits) + static_cast<size_t>(y) * info.bmWidthBytes;
            for (int x = 0; x < kImage; ++x) {
                const unsigned char* p = row + 3 * x;  // blue, green, red
                green[x] += p[1] > 100 && p[0] < 60 && p[2] < 60;
            }
        }
        int first = 0, last = kImage - 1;
        while (first < kImage && green[first] == 0)
            ++first;
        while (last > first && green[last] == 0)
            --last;
        ASSERT_LT(first, last) << "a green arrow";
        EXPECT_GT(green[first], green[last]) << "base on the left, tip on the right";
        ::DeleteObject(bitmap);
        ::FreeLibrary(module);
    }
}
