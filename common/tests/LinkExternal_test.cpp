/*
 * Tests CLinkExternal's library loading, its failure codes, its shared-memory calls and its
 * resource libraries. Most checks run in a child process started from a ProgramCopy folder, so
 * each run sees only the libraries copied there under the names the test chose. LibraryFolder
 * builds that folder. The WB_CHILD bodies hold the checks and return their failure count, and each
 * TEST asserts that this count is zero. Loads wraps LoadLinkedLibrary and frees whatever it
 * loaded, so one probe never leaves a module behind for the next.
 */
#include "LinkExternal.h"

#include "BlockNames.h"
#include "ProgramCopy.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Returns the full path the loader used for module. The buffer starts zeroed, so a failed call
// gives an empty string.
std::string ModuleFileName(HMODULE module)
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(module, path, MAX_PATH);
    return path;
}

// The size test comes first so that text.size() - tail.size() cannot wrap around for a shorter
// text. For example, "a.dll" against "\\EventJournal.dll" returns false without comparing.
bool EndsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// True when requestName loads a library; frees it again.
bool Loads(const char* requestName, std::string* fileOut = nullptr)
{
    HMODULE module = CLinkExternal::LoadLinkedLibrary(requestName);
    // The path is read while the module is still loaded, before FreeLibrary releases the handle.
    if (fileOut)
        *fileOut = module ? ModuleFileName(module) : std::string();
    if (module)
        FreeLibrary(module);
    return module != nullptr;
}

using Libraries = std::vector<std::pair<std::string, std::string>>;

// A program folder of its own: a copy of this test program and the given
// libraries of the build, each under the file name the test wants.
struct LibraryFolder {
    // ProgramOnly starts the folder with just the test program, so any DLL missing from the list
    // is also missing for the child.
    ProgramCopy copy{ProgramCopy::ProgramOnly{}};
    explicit LibraryFolder(const Libraries& libraries)
    {
        // Each pair is a source library of the build and its file name in the folder. The first
        // test copies SysWorker.dll under three other names. The second copies ShmBlocks.dll as
        // SysWorker.dll, so a file of that name exists without SysWorker's exports.
        for (const auto& lib : libraries)
            copy.Copy(lib.first, lib.second);
    }
};

}  // namespace

// Run from a folder with UiAssets.dll, EventJournal.dll and a ShmBlocks.dll
// that lacks the ShmBlocks exports, and no SysWorker.dll.
WB_CHILD(library_table)
{
    // Each failed requirement is recorded here, and the failure count becomes the child's exit
    // code.
    wbtest::CheckList checks("library_table");
    std::string file;
    // The lookup matches the exact text even though Windows file names ignore case. Lower case,
    // upper case, a trailing space and a missing extension each return null.
    WB_CHILD_REQUIRE(checks, Loads("UiAssets.dll"));
    WB_CHILD_REQUIRE(checks, !Loads("uiassets.dll"));
    WB_CHILD_REQUIRE(checks, !Loads("UIASSETS.DLL"));
    WB_CHILD_REQUIRE(checks, !Loads("UiAssets.dll "));
    WB_CHILD_REQUIRE(checks, !Loads("UiAssets"));
    // This spelling is accepted, but the file found is EventJournal.dll, and the file's own
    // spelling is refused. So the request name is mapped to a file name rather than passed
    // through.
    WB_CHILD_REQUIRE(checks, Loads("Eventjournal.dll", &file));
    WB_CHILD_REQUIRE(checks, EndsWith(file, "\\EventJournal.dll"));
    WB_CHILD_REQUIRE(checks, !Loads("EventJournal.dll"));
    WB_CHILD_REQUIRE(checks, !Loads("eventjournal.dll"));
    WB_CHILD_REQUIRE(checks, !Loads("SerialBus.dll"));  // in the table, no file
    // A name outside the table and a null name both give null.
    WB_CHILD_REQUIRE(checks, !Loads("Other.dll"));
    WB_CHILD_REQUIRE(checks, !Loads(nullptr));
    // This ShmBlocks.dll is a renamed SysWorker copy: it loads, but it lacks ShmBlocks' entry
    // points.
    WB_CHILD_REQUIRE(checks, Loads("ShmBlocks.dll", &file));
    WB_CHILD_REQUIRE(checks, EndsWith(file, "\\ShmBlocks.dll"));

    // The library is found but its exports are not, so both calls give the no-export code rather
    // than the no-library code.
    WB_CHILD_REQUIRE(checks, CLinkExternal::CreateSharedMemory() == LINKEXT_SHM_NO_EXPORT);
    WB_CHILD_REQUIRE(checks, CLinkExternal::CloseSharedMemory() == LINKEXT_SHM_NO_EXPORT);
    return checks.Failures();
}

// SysWorker.dll missing (args empty) or without its exports (args "noexport").
WB_CHILD(sysworker_codes)
{
    wbtest::CheckList checks("sysworker_codes");
    // "noexport" selects the codes expected when SysWorker.dll is present without its exports.
    // Empty args select the codes for no file at all.
    bool noExport = !args.empty() && args[0] == "noexport";
    char out[512] = {};
    wchar_t wide[256] = {};
    int address[4] = {};
    char buffer[8];
    // Each member has its own pair of codes. For example, SaveColorValue gives 1 without exports
    // and 2 without the library, ReadModelResource gives -1 and -2, and ParseColorText gives -1
    // either way.
    WB_CHILD_REQUIRE(checks, CLinkExternal::ReadColorValue("msg", "k", "x.ini") == (noExport ? -1 : 0));
    WB_CHILD_REQUIRE(checks, CLinkExternal::SaveColorValue("msg", "k", 1, "x.ini") == (noExport ? 1 : 2));
    WB_CHILD_REQUIRE(checks, CLinkExternal::ParseColorText("1,2,3") == -1);
    WB_CHILD_REQUIRE(checks, CLinkExternal::GetModelResourceSize("m.dll", 1, "STL") == (noExport ? 1 : 2));
    WB_CHILD_REQUIRE(checks, CLinkExternal::ReadModelResource("m.dll", 1, "STL", 8, buffer) ==
                (noExport ? -1 : -2));
    WB_CHILD_REQUIRE(checks, CLinkExternal::ValidateAddress("1.2.3.4") == (noExport ? -1 : 0));
    WB_CHILD_REQUIRE(checks, CLinkExternal::ParseAddress("1.2.3.4", address) == (noExport ? 5 : 0));
    WB_CHILD_REQUIRE(checks, CLinkExternal::ConvertToWide("a", wide) == (noExport ? 1 : 2));
    WB_CHILD_REQUIRE(checks, CLinkExternal::ConvertToUtf8("a", out) == (noExport ? 1 : 2));
    WB_CHILD_REQUIRE(checks, CLinkExternal::ConvertFromUtf8("a", out) == (noExport ? 1 : 2));
    WB_CHILD_REQUIRE(checks, CLinkExternal::ConvertFromWide(L"a", out) == (noExport ? 1 : 2));
    // Neither folder holds a ShmBlocks.dll, so both runs expect the no-library code here.
    WB_CHILD_REQUIRE(checks, CLinkExternal::CreateSharedMemory() == LINKEXT_SHM_NO_LIBRARY);
    WB_CHILD_REQUIRE(checks, CLinkExternal::CloseSharedMemory() == LINKEXT_SHM_NO_LIBRARY);
    return checks.Failures();
}

// The simulators' start and exit through the real ShmBlocks.dll.
WB_CHILD(shared_memory)
{
    wbtest::CheckList checks("shared_memory");
    const char* names[] = {wbblocks::kTextMsgName, wbblocks::kKineticName,
                           wbblocks::kDiagramPosName, wbblocks::kConnDataName};
    // None of the blocks may exist yet, so their presence afterwards can only come from
    // CreateSharedMemory.
    for (const char* name : names)
        WB_CHILD_REQUIRE(checks, !wbtest::NamedMappingExists(name));
    WB_CHILD_REQUIRE(checks, CLinkExternal::CreateSharedMemory() == 0);
    // ShmBlocks is freed again, its blocks stay.
    WB_CHILD_REQUIRE(checks, GetModuleHandleA("ShmBlocks.dll") == nullptr);
    for (const char* name : names)
        WB_CHILD_REQUIRE(checks, wbtest::NamedMappingExists(name));
    // The 3D block is not among those created.
    WB_CHILD_REQUIRE(checks, !wbtest::NamedMappingExists(wbblocks::k3DDataName));
    // After a successful close, the named mappings are still found.
    WB_CHILD_REQUIRE(checks, CLinkExternal::CloseSharedMemory() == 0);
    for (const char* name : names)
        WB_CHILD_REQUIRE(checks, wbtest::NamedMappingExists(name));
    return checks.Failures();
}

TEST(LinkExternal, LibraryTableIsExactAndCaseSensitive)
{
    // All three libraries are copies of SysWorker.dll, and SysWorker.dll itself is absent.
    LibraryFolder folder(Libraries{{"SysWorker.dll", "UiAssets.dll"},
                                   {"SysWorker.dll", "EventJournal.dll"},
                                   {"SysWorker.dll", "ShmBlocks.dll"}});
    EXPECT_EQ(0, folder.copy.RunChild("library_table"));
}

TEST(LinkExternal, MissingLibraryOrExportGivesEachMembersCodes)
{
    // The same child runs twice: once with no libraries, and once with ShmBlocks.dll copied as
    // SysWorker.dll and "noexport" passed.
    LibraryFolder without(Libraries{});
    EXPECT_EQ(0, without.copy.RunChild("sysworker_codes"));
    LibraryFolder noExports(Libraries{{"ShmBlocks.dll", "SysWorker.dll"}});
    EXPECT_EQ(0, noExports.copy.RunChild("sysworker_codes", {"noexport"}));
}

TEST(LinkExternal, SharedMemoryOutlivesTheLibrary)
{
    // Runs from the program's own folder rather than a copy, so the real ShmBlocks.dll is used.
    EXPECT_EQ(0, wbtest::RunChild("shared_memory"));
}

TEST(LinkExternal, ExeFolderIsTheProgramFolder)
{
    char folder[260];
    // A return of 0 is expected, with the folder in the same form that wbtest::ProgramFolder
    // gives.
    EXPECT_EQ(0, CLinkExternal::GetExeFolder(folder));
    EXPECT_EQ(wbtest::ProgramFolder(), folder);
}

namespace {

// Returning TRUE for WM_INITDIALOG lets the system set the default focus. All other messages are
// left to default dialog handling.
INT_PTR CALLBACK ProbeDialogProc(HWND, UINT msg, WPARAM, LPARAM)
{
    return msg == WM_INITDIALOG ? TRUE : FALSE;
}

}  // namespace

TEST(LinkExternal, ResourceLibraryServesStringsMenusDialogsAndBitmaps)
{
    // Language 0 means 1033.
    HMODULE res = CLinkExternal::LoadResourceLibrary(1, 0, nullptr, "CommonProbe");
    // Calls with a first argument of 0 pass a module back and are expected to return null.
    ASSERT_NE(nullptr, res);
    char text[64] = {};
    // LoadStringA counts characters without the terminator, so 5 matches "Error".
    EXPECT_EQ(5, LoadStringA(res, 2002, text, sizeof text));
    EXPECT_STREQ("Error", text);

    HMENU menu = LoadMenuA(res, MAKEINTRESOURCEA(100));
    ASSERT_NE(nullptr, menu);
    char item[32] = {};
    // Item 101 is found by command id inside the first popup.
    GetMenuStringA(GetSubMenu(menu, 0), 101, item, sizeof item, MF_BYCOMMAND);
    EXPECT_STREQ("E&xit", item);
    DestroyMenu(menu);

    // A modeless dialog with no owner, so its control text can be read and the window destroyed.
    HWND dialog = CreateDialogParamA(res, MAKEINTRESOURCEA(200), nullptr, ProbeDialogProc, 0);
    ASSERT_NE(nullptr, dialog);
    char label[32] = {};
    GetDlgItemTextA(dialog, 201, label, sizeof label);
    EXPECT_STREQ("probe label", label);
    DestroyWindow(dialog);

    HBITMAP bitmap = LoadBitmapA(res, MAKEINTRESOURCEA(300));
    ASSERT_NE(nullptr, bitmap);
    BITMAP info = {};
    GetObjectA(bitmap, sizeof info, &info);
    EXPECT_EQ(2, info.bmWidth);
    DeleteObject(bitmap);
    // The same bitmap is loaded through LoadImageA at its own size, which covers the image route
    // as well.
    HANDLE image = LoadImageA(res, MAKEINTRESOURCEA(300), IMAGE_BITMAP, 0, 0, 0);
    EXPECT_NE(nullptr, image);
    DeleteObject(image);

    // Mapped as a resource image: not a module whose code the loader ran.
    EXPECT_EQ(nullptr, GetModuleHandleA("CommonProbeRes.dll"));

    // Handing back a module and handing back null both return null.
    EXPECT_EQ(nullptr, CLinkExternal::LoadResourceLibrary(0, 0, res, "CommonProbe"));
    EXPECT_EQ(nullptr, CLinkExternal::LoadResourceLibrary(0, 0, nullptr, "CommonProbe"));

    // Naming 1033 loads the library, just as language 0 did. It is handed back with a null name,
    // so the name is not needed for that.
    HMODULE same = CLinkExternal::LoadResourceLibrary(1, 1033, nullptr, "CommonProbe");
    EXPECT_NE(nullptr, same);
    CLinkExternal::LoadResourceLibrary(0, 0, same, nullptr);
    // A language without a library of its own gets the English one; a
    // library missing in English too gives nothing.
    for (int language : {2052, 1031, -1}) {
        HMODULE english = CLinkExternal::LoadResourceLibrary(1, language, nullptr, "CommonProbe");
        ASSERT_NE(nullptr, english) << language;
        char fallback[64] = {};
        EXPECT_EQ(5, LoadStringA(english, 2002, fallback, sizeof fallback)) << language;
        EXPECT_STREQ("Error", fallback);
        // Each fallback module is handed back under the language it was requested with.
        CLinkExternal::LoadResourceLibrary(0, language, english, "CommonProbe");
    }
    // There is no fallback beyond English, whether the default or a foreign language is asked for.
    EXPECT_EQ(nullptr, CLinkExternal::LoadResourceLibrary(1, 0, nullptr, "NoSuch"));
    EXPECT_EQ(nullptr, CLinkExternal::LoadResourceLibrary(1, 2052, nullptr, "NoSuch"));
}
