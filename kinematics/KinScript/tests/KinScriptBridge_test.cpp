// KinScript reached the way the simulator reaches it: through KinBridge,
// which loads the kinematics library named in each call.
#include "KinScriptTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "BoxQuote.h"

namespace {

using kinscripttest::LuaIniFile;
using kinscripttest::MarkerScript;
using kinscripttest::ProgramFolderFile;
using kinscripttest::ReadWholeFile;
using kinscripttest::RowWatchdog;
using kinscripttest::SilentPipeServer;
using kinscripttest::SparseFile;
using kinscripttest::StandardStreamSwap;

// KinBridge's exports by their fixed ordinals, as the simulator imports them.
using RtKDataFn = int (*)(int chain, int joint, float delta, const char* library);
using InitKDataFn = int (*)(const char* library);
const WORD kOrdinalRtKData = 11;
const WORD kOrdinalInitKData = 20;
const int kChainArm = 20;

class KinBridgeLibrary {
public:
    KinBridgeLibrary() : m_module(LoadLibraryA((wbtest::ProgramFolder() + "KinBridge.dll").c_str()))
    {
        EXPECT_NE(nullptr, m_module) << "KinBridge.dll, error " << GetLastError();
    }
    ~KinBridgeLibrary()
    {
        if (m_module)
            FreeLibrary(m_module);
    }
    KinBridgeLibrary(const KinBridgeLibrary&) = delete;
    KinBridgeLibrary& operator=(const KinBridgeLibrary&) = delete;

    template <typename Fn>
    Fn Export(WORD ordinal) const
    {
        FARPROC proc = m_module ? GetProcAddress(m_module, MAKEINTRESOURCEA(ordinal)) : nullptr;
        EXPECT_NE(nullptr, proc) << "ordinal " << ordinal;
        return reinterpret_cast<Fn>(reinterpret_cast<void*>(proc));
    }

private:
    HMODULE m_module;
};

// One jog through KinBridge with the kinematics library `library`, whose
// script run is expected to end in "run LUA error": the jog gives 1 within
// `boundMs` and shows one new box of that error, captioned "error". Its
// text; "" without one.
std::string JogEndingInRunError(RtKDataFn rtKData, const char* library, const wbtest::MessageBoxAnswers& boxes,
                                ULONGLONG boundMs, const std::string& what)
{
    const size_t before = boxes.Count();
    const ULONGLONG start = GetTickCount64();
    EXPECT_EQ(1, rtKData(kChainArm, 1, 5.0f, library)) << what;
    EXPECT_LT(GetTickCount64() - start, boundMs) << what;
    EXPECT_EQ(before + 1, boxes.Count()) << what;
    if (boxes.Count() != before + 1)
        return std::string();
    const std::string text = boxes.Calls().back().text;
    EXPECT_EQ(0u, text.rfind("run LUA error\n\n", 0)) << what << ": " << text;
    EXPECT_EQ("error", boxes.Calls().back().caption) << what;
    return text;
}

// A jog through KinBridge as the simulator makes it: lua.ini in the
// program folder, every box answered, KinBridge loaded.
class KinScriptThroughKinBridge : public ::testing::Test {
protected:
    void SetUp() override
    {
        rtKData = bridge.Export<RtKDataFn>(kOrdinalRtKData);
        ASSERT_TRUE(rtKData);
    }
    // lua.ini names `name` as the script KinScript runs.
    void NameScript(const std::string& name = "kinscript_bridge.lua")
    {
        ini.Write("[script]\r\nname=" + name + "\r\n");
    }
    std::string JogEndingInRunError(const char* library, ULONGLONG boundMs, const std::string& what)
    {
        return ::JogEndingInRunError(rtKData, library, boxes, boundMs, what);
    }

    LuaIniFile ini;
    wbtest::MessageBoxAnswers boxes;
    KinBridgeLibrary bridge;
    RtKDataFn rtKData = nullptr;
};

TEST_F(KinScriptThroughKinBridge, JogRunsTheScriptAndReportsTheFixedResult)
{
    wbtest::TempFolder temp;
    const std::string marker = temp.File("marker.txt");
    ProgramFolderFile script("kinscript_bridge.lua", MarkerScript(marker, "jog"));
    NameScript();
    auto initKData = bridge.Export<InitKDataFn>(kOrdinalInitKData);
    ASSERT_TRUE(initKData);

    EXPECT_EQ(1, rtKData(kChainArm, 1, 5.0f, "KinScript.dll"));
    EXPECT_EQ(1, rtKData(kChainArm, 2, -5.0f, "KinScript.dll"));
    EXPECT_EQ("jogjog", ReadWholeFile(marker));
    // KinScript has no init_position: KinBridge's missing-export result, and
    // no script run.
    EXPECT_EQ(1, initKData("KinScript.dll"));
    EXPECT_EQ("jogjog", ReadWholeFile(marker));
    EXPECT_EQ(0u, boxes.Count());
}

TEST_F(KinScriptThroughKinBridge, BrokenScriptShowsRunLuaErrorOnEachJog)
{
    ProgramFolderFile script("kinscript_bridge.lua", "joint = = 1\n");
    NameScript();

    EXPECT_EQ(1, rtKData(kChainArm, 1, 5.0f, "KinScript.dll"));
    EXPECT_EQ(1, rtKData(kChainArm, 1, 5.0f, "KinScript.dll"));
    ASSERT_EQ(2u, boxes.Count());
    EXPECT_EQ(0u, boxes.Calls()[1].text.rfind("run LUA error\n\n", 0)) << boxes.Calls()[1].text;
    EXPECT_NE(std::string::npos, boxes.Calls()[1].text.find("kinscript_bridge.lua:1:"))
        << boxes.Calls()[1].text;
    EXPECT_EQ("error", boxes.Calls()[1].caption);
}

// A jog runs the script on the window thread: whatever the script calls,
// the jog is back within seconds, with the limit named in the box. The
// instruction limit alone let the first loop run for hours and the second
// for 5 to 36 s.
TEST_F(KinScriptThroughKinBridge, ScriptThatLoopsOverALongStringOrCatchesErrorsEndsWithinSecondsOfTheJog)
{
    const ULONGLONG kJogBoundMs = 10000;
    const struct {
        const char* what;
        const char* script;
    } cases[] = {
        {"s:sub(2) on 8 MB", "local s = string.rep('a', 8 * 2^20)\nfor i = 1, 1e9 do local t = s:sub(2) end\n"},
        {"caught errors", "while true do pcall(error, 'x') end\n"},
    };
    NameScript();
    for (const auto& c : cases) {
        RowWatchdog watchdog(c.what);
        ProgramFolderFile script("kinscript_bridge.lua", c.script);
        const std::string text = JogEndingInRunError("KinScript.dll", kJogBoundMs, c.what);
        EXPECT_NE(std::string::npos, text.find("limit reached")) << c.what << ": " << text;
    }
}

// A script's error may be of any length, and Wine's box keeps its text's
// length modulo 65,536: an error of 16 MiB showed a box of "run LUA error"
// alone. The box quotes the message's head, in rows that fit the screen:
// the system's box, shown with the text, lies on the screen (an error of
// 100,000 tabs showed one 3,106 pixels wide, from x = -753).
TEST_F(KinScriptThroughKinBridge, HugeErrorShowsTheHeadOfItsMessage)
{
    const ULONGLONG kJogBoundMs = 10000;
    const size_t kHeadRows = 2 + kBoxMessageRows;   // the box's first line and blank line, then the quote
    const struct {
        const char* what;
        const char* script;
        const char* head;   // in the box
    } cases[] = {
        {"one word of 16 MiB", "error(string.rep('x', 16 * 2^20))\n",
         "kinscript_bridge.lua:1: xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\nxxxx"},
        {"rows of 16 MiB", "error(string.rep('a row\\n', 2^21), 0)\n", "run LUA error\n\na row\na row\n"},
        {"100,000 tabs", "error(string.rep('\\t', 100000), 0)\n", "run LUA error\n\n\t\t\t\t\t\t\t\n\t"},
    };
    NameScript();
    for (const auto& c : cases) {
        RowWatchdog watchdog(c.what);
        ProgramFolderFile script("kinscript_bridge.lua", c.script);
        const std::string text = JogEndingInRunError("KinScript.dll", kJogBoundMs, c.what);
        EXPECT_NE(std::string::npos, text.find(c.head)) << c.what << ": " << text.substr(0, 200);
        EXPECT_LE(text.size(), 2 * kBoxMessageChars) << c.what;
        EXPECT_EQ(text.size() - 3, text.rfind("...")) << c.what;
        EXPECT_LE(static_cast<size_t>(std::count(text.begin(), text.end(), '\n')), kHeadRows) << c.what;
        const RECT shown = wbtest::ShowSystemMessageBox({text, "error", MB_OK});
        EXPECT_TRUE(shown.left >= 0 && shown.top >= 0 && shown.right <= GetSystemMetrics(SM_CXSCREEN) &&
                    shown.bottom <= GetSystemMetrics(SM_CYSCREEN) && shown.right > shown.left)
            << c.what << ": x " << shown.left << ".." << shown.right << ", y " << shown.top << ".." << shown.bottom;
    }
}

// A read that blocks in the C runtime is out of reach of the time limit: a
// script that read a pipe whose server never writes kept the jog, and so
// the window thread, for good. The pipe is refused when opened.
TEST_F(KinScriptThroughKinBridge, ScriptThatReadsAPipeWhoseServerNeverWritesEndsWithinSecondsOfTheJog)
{
    const ULONGLONG kJogBoundMs = 10000;
    RowWatchdog watchdog("a read of a silent pipe");
    SilentPipeServer pipe;
    ProgramFolderFile script("kinscript_bridge.lua",
                             "local f = io.open([[" + pipe.Name() + "]], 'rb') if f then f:read('a') end\n");
    NameScript();

    const std::string text = JogEndingInRunError("KinScript.dll", kJogBoundMs, "a silent pipe");
    ASSERT_EQ(1u, boxes.Count());
    EXPECT_NE(std::string::npos, text.find("kinscript_bridge.lua:1: '" + pipe.Name() + "' is a pipe or socket"))
        << text;
    EXPECT_EQ(1, pipe.ConnectedClients());
    EXPECT_EQ(0, pipe.OpenClients());
}

// Reading a script file is part of the run: a script of one comment line
// of 16 GB (a sparse file) held the jog for a minute inside the read, where
// no instruction runs, whichever way it was reached. Here a file of 1 GiB,
// many times what KinScriptShortTimeLimit's 100 ms read, stops at the
// limit, and the box names the file whose read was stopped.
TEST_F(KinScriptThroughKinBridge, ReadingAHugeScriptFileEndsAtTheTimeLimitOfTheJog)
{
    const ULONGLONG kJogBoundMs = 20000;
    const long long kHugeBytes = 1ll << 30;
    const char kLimit[] = "time limit reached (a script run may take 0.1 s)";
    wbtest::TempFolder temp;
    SparseFile comment(temp.File("kinscript_huge.lua"), "--", kHugeBytes);
    SparseFile firstLine(temp.File("kinscript_hash.lua"), "#", kHugeBytes);
    const std::string stopped = "cannot read " + comment.Path() + ": " + kLimit;
    const struct {
        const char* what;
        std::string script;     // "" = lua.ini names `named`
        std::string named;
        std::string expected;   // in the box
    } cases[] = {
        {"lua.ini names it", "", comment.Path(), stopped},
        {"lua.ini names one whose first line is #", "", firstLine.Path(),
         "cannot read " + firstLine.Path() + ": " + kLimit},
        {"loadfile", "loadfile([[" + comment.Path() + "]])\n", "", "kinscript_bridge.lua:1: " + stopped},
        {"dofile", "dofile([[" + comment.Path() + "]])\n", "", "kinscript_bridge.lua:1: " + stopped},
        {"require", "package.path = [[" + temp.File("?.lua") + "]]\nrequire 'kinscript_huge'\n", "",
         "from file '" + comment.Path() + "':\n\t" + stopped},
        // Caught, the stopped read still ends the run.
        {"dofile in pcall", "pcall(dofile, [[" + comment.Path() + "]])\nerror('carried on after the read')\n", "",
         std::string("kinscript_bridge.lua:1: ") + kLimit},
    };
    for (const auto& c : cases) {
        RowWatchdog watchdog(c.what);
        ProgramFolderFile script("kinscript_bridge.lua", c.script);
        NameScript(c.script.empty() ? c.named : "kinscript_bridge.lua");
        const std::string text =
            JogEndingInRunError("KinScriptShortTimeLimit.dll", kJogBoundMs, c.what);
        EXPECT_NE(std::string::npos, text.find(c.expected)) << c.what << ": " << text;
    }
}

// A line of a file without a buffer (file:setvbuf('no')) is read a byte
// at a time from the file (2.6 us a byte under Wine here): Lua's read of a
// line of 1 GiB of NUL bytes held the jog for 78 to 93 s before the memory
// cap ended it, since the limit was looked at only between formats. The
// line is read here with the limit looked at while it is read, and the jog
// ends at the product's time limit.
TEST_F(KinScriptThroughKinBridge, UnbufferedLineReadsEndAtTheTimeLimitOfTheJog)
{
    const ULONGLONG kJogBoundMs = 10000;
    wbtest::TempFolder temp;
    SparseFile line(temp.File("kinscript_line.txt"), "x", 1ll << 30);
    const std::string open = "local f = assert(io.open([[" + line.Path() + "]], 'rb'))\nf:setvbuf('no')\n";
    const struct {
        const char* what;
        std::string script;
    } cases[] = {
        {"file:read('l')", open + "f:read('l')\n"},
        {"file:read('L')", open + "f:read('L')\n"},
        {"file:lines", open + "for l in f:lines() do end\n"},
        {"io.lines", "local it, _, _, f = io.lines([[" + line.Path() + "]])\nf:setvbuf('no')\nfor l in it do end\n"},
    };
    NameScript();
    for (const auto& c : cases) {
        RowWatchdog watchdog(c.what);
        ProgramFolderFile script("kinscript_bridge.lua", c.script);
        const std::string text = JogEndingInRunError("KinScript.dll", kJogBoundMs, c.what);
        EXPECT_NE(std::string::npos, text.find("time limit reached (a script run may take 2 s)"))
            << c.what << ": " << text;
    }
}

// Lua's read of a number skips the blanks before it without keeping them,
// and one read takes as many formats as the stack holds: neither is bounded
// by the memory cap, and a read('n') of 1 GiB of blanks held the jog for
// 27 s in that one call. Standard input is a file here that takes many
// times KinScriptShortTimeLimit's 100 ms to read (it read 5 MiB of blanks
// under Wine here): the run ends at the limit, and the file is left
// unread from where the limit fell; a read to its end is the fault.
TEST_F(KinScriptThroughKinBridge, ReadsOfNumbersEndAtTheTimeLimitOfTheJog)
{
    const ULONGLONG kJogBoundMs = 20000;
    const size_t kBlanks = 64u << 20;
    // Few enough for the script to make their formats well within the
    // limit (a state that holds much runs its instructions slowly).
    const int kNumbers = 200000;
    const size_t kNumberBytes = 200;
    const long long kLeftUnread = 1 << 20;
    wbtest::TempFolder temp;
    temp.Write("kinscript_blanks.txt", std::string(kBlanks, ' '));
    std::string numbers;
    numbers.reserve(kNumbers * kNumberBytes);
    for (int i = 0; i < kNumbers; ++i)
        numbers.append(kNumberBytes - 1, '1').append(1, ' ');
    temp.Write("kinscript_numbers.txt", numbers);
    numbers.clear();
    const struct {
        const char* what;
        const char* file;
        size_t bytes;
        std::string script;
    } cases[] = {
        {"io.read('n')", "kinscript_blanks.txt", kBlanks, "io.read('n')\n"},
        {"io.stdin:read('n')", "kinscript_blanks.txt", kBlanks, "io.stdin:read('n')\n"},
        {"io.lines(nil, 'n')", "kinscript_blanks.txt", kBlanks, "for n in io.lines(nil, 'n') do end\n"},
        {"io.stdin:lines('n')", "kinscript_blanks.txt", kBlanks, "for n in io.stdin:lines('n') do end\n"},
        {"io.read of many numbers", "kinscript_numbers.txt", kNumbers * kNumberBytes,
         "local t = {}\nfor i = 1, " + std::to_string(kNumbers) + " do t[i] = 'n' end\nio.read(table.unpack(t))\n"},
    };
    NameScript();
    for (const auto& c : cases) {
        RowWatchdog watchdog(c.what);
        ProgramFolderFile script("kinscript_bridge.lua", c.script);
        HANDLE input = CreateFileA(temp.File(c.file).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                   0, nullptr);
        ASSERT_NE(INVALID_HANDLE_VALUE, input) << c.what;
        StandardStreamSwap swap(0, input, stdin);
        ASSERT_TRUE(swap.Ok()) << c.what;
        const std::string text =
            JogEndingInRunError("KinScriptShortTimeLimit.dll", kJogBoundMs, c.what);
        EXPECT_LT(swap.FilePosition(), static_cast<long long>(c.bytes) - kLeftUnread) << c.what;
        EXPECT_NE(std::string::npos, text.find("time limit reached (a script run may take 0.1 s)"))
            << c.what << ": " << text;
    }
}

}  // namespace
