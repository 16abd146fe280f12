// SysWorker.dll through the members of CLinkExternal that call it, as the
// workbench's modules do.
#include "LinkExternal.h"
#include "SysWorker.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using wbtest::TempFolder;

namespace {

// Path of the probe model library in the program folder.
std::string ProbeModel()
{
    return wbtest::ProgramFolder() + "SysWorkerProbeModel.dll";
}

// The [msg] value of key in the ini file, or the empty text when the key is absent; values longer
// than 63 characters are cut.
std::string IniValue(const std::string& ini, const char* key)
{
    char value[64] = {};
    GetPrivateProfileStringA("msg", key, "", value, sizeof value, ini.c_str());
    return value;
}

}  // namespace

// Loads the probe model the ordinary way: its DllMain leaves the mark.
WB_CHILD(probe_model_code_runs)
{
    // Exits with 0 only when a normal load both succeeds and leaves the mark, which shows that the
    // probe's DllMain does run when the library is loaded as code.
    HMODULE module = LoadLibraryA(ProbeModel().c_str());
    char mark[4] = {};
    GetEnvironmentVariableA("WB_PROBE_MODEL_RAN", mark, sizeof mark);
    return module && std::string(mark) == "1" ? 0 : 1;
}

// Every text form that ParseColorText accepts, and their edges: 16777215 is the largest COLORREF
// and one more fails, as do 256 in a triple, a short or long triple, a four-digit hex colour and a
// sign.
TEST(SysWorker, ColourTexts)
{
    struct Case {
        const char* text;
        int colour;
    } cases[] = {
        {"255,128,0", 0x0080FF},   {" 255 , 128 , 0 ", 0x0080FF}, {"#FF8000", 0x0080FF},
        {"#ff8000", 0x0080FF},     {"0x0080FF", 0x0080FF},        {"0X80ff", 0x0080FF},
        {"33023", 0x0080FF},       {"0,0,0", 0},                  {"16777215", 0xFFFFFF},
        {"16777216", -1},          {"0x1000000", -1},             {"256,0,0", -1},
        {"1,2", -1},               {"1,2,3,4", -1},               {"1,,3", -1},
        {"#FF80", -1},             {"#GG0000", -1},               {"-5", -1},
        {"null", -1},              {"", -1},                      {"12abc", -1},
        {"0x", -1},                {"99999999999999", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.colour, CLinkExternal::ParseColorText(c.text)) << '"' << c.text << '"';
    EXPECT_EQ(-1, CLinkExternal::ParseColorText(nullptr));
}

TEST(SysWorker, ColourValuesInTheSettingsFile)
{
    TempFolder dir;
    // Two keys hold the same pure blue, one in the HTML form and one in the triple form; the third
    // key holds a text that is no colour.
    dir.Write("conf.ini", "[msg]\nhtml=#0000FF\ntriple=0,0,255\nbad=blue\n");
    std::string ini = dir.File("conf.ini");
    // Written as the decimal COLORREF that the settings readers parse.
    EXPECT_EQ(SYSWORKER_OK, CLinkExternal::SaveColorValue("msg", "msgbkcolor", 0x0080FF, ini.c_str()));
    EXPECT_EQ("33023", IniValue(ini, "msgbkcolor"));
    EXPECT_EQ(0x0080FF, CLinkExternal::ReadColorValue("msg", "msgbkcolor", ini.c_str()));
    // Blue is 0xFF0000 as a COLORREF, whichever text form held it.
    EXPECT_EQ(0xFF0000, CLinkExternal::ReadColorValue("msg", "html", ini.c_str()));
    EXPECT_EQ(0xFF0000, CLinkExternal::ReadColorValue("msg", "triple", ini.c_str()));
    // A text that is no colour and a missing key both read as 0.
    EXPECT_EQ(0, CLinkExternal::ReadColorValue("msg", "bad", ini.c_str()));
    EXPECT_EQ(0, CLinkExternal::ReadColorValue("msg", "missing", ini.c_str()));

    EXPECT_EQ(SYSWORKER_BAD_ARGUMENT, CLinkExternal::SaveColorValue("msg", "neg", -1, ini.c_str()));
    EXPECT_EQ(SYSWORKER_BAD_ARGUMENT,
              CLinkExternal::SaveColorValue("msg", "big", 0x1000000, ini.c_str()));
    // The rejected save wrote nothing, so the key is still absent.
    EXPECT_EQ("", IniValue(ini, "neg"));
    EXPECT_EQ(SYSWORKER_BAD_ARGUMENT, CLinkExternal::SaveColorValue("msg", nullptr, 1, ini.c_str()));
}

// Each text goes through both exports, and the check and the parse must agree on what is valid.
TEST(SysWorker, AddressTexts)
{
    struct Case {
        const char* text;
        bool valid;
        int parts[4];
    } cases[] = {
        {"192.168.0.10", true, {192, 168, 0, 10}},
        {" 10.0.0.1 ", true, {10, 0, 0, 1}},
        {"0.0.0.0", true, {0, 0, 0, 0}},
        {"255.255.255.255", true, {255, 255, 255, 255}},
        {"010.1.1.1", true, {10, 1, 1, 1}},
        {"256.1.1.1", false, {}},
        {"1.2.3", false, {}},
        {"1.2.3.4.5", false, {}},
        {"1..2.3", false, {}},
        {"a.b.c.d", false, {}},
        {"1.2.3.4x", false, {}},
        {"0001.2.3.4", false, {}},
        {"1.2.3.-4", false, {}},
        {"1. 2.3.4", false, {}},
        {"", false, {}},
    };
    // Leading zeros are read as decimal ("010" is 10) up to three digits; "0001" has one digit too
    // many.
    for (const Case& c : cases) {
        EXPECT_EQ(c.valid ? 1 : 0, CLinkExternal::ValidateAddress(c.text)) << c.text;
        // The array is filled with 77 first, so a failed parse can be seen to leave it untouched.
        int out[4] = {77, 77, 77, 77};
        int r = CLinkExternal::ParseAddress(c.text, out);
        if (c.valid) {
            EXPECT_EQ(SYSWORKER_OK, r) << c.text;
            EXPECT_EQ(0, std::memcmp(c.parts, out, sizeof out)) << c.text;
        } else {
            EXPECT_EQ(SYSWORKER_BAD_ARGUMENT, r) << c.text;
            EXPECT_EQ(77, out[0]) << c.text;  // untouched
        }
    }
    EXPECT_EQ(0, CLinkExternal::ValidateAddress(nullptr));
}

// Plain ASCII comes through each direction unchanged, whatever the ANSI code page.
TEST(SysWorker, ConversionsRoundTrip)
{
    char out[SYSWORKER_OUT_BYTES];
    wchar_t wide[SYSWORKER_OUT_BYTES / 2];
    EXPECT_EQ(SYSWORKER_OK, CLinkExternal::ConvertToUtf8("G01 X10", out));
    EXPECT_STREQ("G01 X10", out);
    // Malformed UTF-8 (a line cut inside a character) still converts.
    EXPECT_EQ(SYSWORKER_OK, CLinkExternal::ConvertFromUtf8("a\xE4\xB8", out));
    // Only the first byte is checked, since what the cut character becomes depends on the ANSI
    // code page.
    EXPECT_EQ('a', out[0]);
    EXPECT_EQ(SYSWORKER_OK, CLinkExternal::ConvertToWide("devices.db", wide));
    EXPECT_STREQ(L"devices.db", wide);
    EXPECT_EQ(SYSWORKER_OK, CLinkExternal::ConvertFromWide(L"line 1", out));
    EXPECT_STREQ("line 1", out);
    // é is one byte, 0xE9, in code page 1252 and two bytes, C3 A9, in UTF-8; on other code pages
    // these checks are skipped.
    if (GetACP() == 1252) {
        EXPECT_EQ(SYSWORKER_OK, CLinkExternal::ConvertToUtf8("caf\xE9", out));
        EXPECT_STREQ("caf\xC3\xA9", out);
        EXPECT_EQ(SYSWORKER_OK, CLinkExternal::ConvertFromUtf8("caf\xC3\xA9", out));
        EXPECT_STREQ("caf\xE9", out);
        EXPECT_EQ(SYSWORKER_OK, CLinkExternal::ConvertFromWide(L"caf\u00E9", out));
        EXPECT_STREQ("caf\xE9", out);
    }
}

// 511 characters plus the NUL fill the 512 bytes exactly; 512 characters would need 513, so the
// output becomes the empty text instead.
TEST(SysWorker, ConversionOutputNeverPassesItsBound)
{
    struct Case {
        size_t length;
        int expected;
    } cases[] = {{511, SYSWORKER_OK}, {512, SYSWORKER_DOES_NOT_FIT}, {2000, SYSWORKER_DOES_NOT_FIT}};
    for (const Case& c : cases) {
        std::string text(c.length, 'a');
        // The 64 bytes past the bound must still be '#' whatever the export wrote.
        std::vector<char> out(SYSWORKER_OUT_BYTES + 64, '#');
        EXPECT_EQ(c.expected, CLinkExternal::ConvertToUtf8(text.c_str(), out.data())) << c.length;
        EXPECT_EQ(c.expected, CLinkExternal::ConvertFromUtf8(text.c_str(), out.data()));
        // On failure the output is empty, never a cut prefix.
        EXPECT_EQ(c.expected == SYSWORKER_OK ? text : std::string(), std::string(out.data()));
        for (size_t i = SYSWORKER_OUT_BYTES; i < out.size(); ++i)
            ASSERT_EQ('#', out[i]);
    }
    // UTF-16 output: 256 wchar_t, NUL included.
    struct WideCase {
        size_t length;
        int expected;
    } wideCases[] = {{255, SYSWORKER_OK}, {256, SYSWORKER_DOES_NOT_FIT}};
    // 255 wide characters plus the NUL fill the 256 wchar_t; 256 characters do not fit.
    for (const WideCase& c : wideCases) {
        std::vector<wchar_t> wide(256 + 16, L'#');
        EXPECT_EQ(c.expected, CLinkExternal::ConvertToWide(std::string(c.length, 'b').c_str(),
                                                           wide.data()));
        for (size_t i = 256; i < wide.size(); ++i)
            ASSERT_EQ(L'#', wide[i]);
    }
    // UTF-16 input without a NUL in its 512 bytes: read no further.
    std::vector<wchar_t> line(256 + 16, L'w');
    // The input is 272 'w' with no NUL, of which the conversion reads only the first 256, giving
    // 256 bytes plus a NUL inside the 512.
    std::vector<char> out(SYSWORKER_OUT_BYTES, '#');
    EXPECT_EQ(SYSWORKER_OK, CLinkExternal::ConvertFromWide(line.data(), out.data()));
    EXPECT_EQ(std::string(256, 'w'), std::string(out.data()));
    EXPECT_EQ(SYSWORKER_BAD_ARGUMENT, CLinkExternal::ConvertToUtf8(nullptr, out.data()));
}

TEST(SysWorker, ModelResourcesWithoutRunningTheLibrary)
{
    // These are the bytes of resource 101 of type STL in the probe model: 22 bytes, CRLF included.
    const std::string part = std::string("solid probe part 101") + "\r\n";
    std::string model = ProbeModel();
    ASSERT_EQ(static_cast<int>(part.size()),
              CLinkExternal::GetModelResourceSize(model.c_str(), 101, "STL"));
    std::vector<char> buffer(part.size() + 8, '#');
    EXPECT_EQ(static_cast<int>(part.size()),
              CLinkExternal::ReadModelResource(model.c_str(), 101, "STL",
                                               static_cast<int>(part.size()), buffer.data()));
    EXPECT_EQ(part, std::string(buffer.data(), part.size()));
    // The byte after the resource is still '#', since no more than size bytes are copied.
    EXPECT_EQ('#', buffer[part.size()]);

    // A smaller size copies only that much.
    std::fill(buffer.begin(), buffer.end(), '#');
    EXPECT_EQ(5, CLinkExternal::ReadModelResource(model.c_str(), 101, "STL", 5, buffer.data()));
    // Five bytes are copied and the sixth is still the '#' filled in before.
    EXPECT_EQ("solid#", std::string(buffer.data(), 6));

    // A numeric type given as "#300" finds resource 102 of type 300.
    EXPECT_EQ(16, CLinkExternal::GetModelResourceSize(model.c_str(), 102, "#300"));

    // Each failing request gives 0 from GetModelResourceSize and its own result from
    // ReadModelResource; a size of -1 fails only the read, because the size query takes no size.
    struct Case {
        std::string path;
        int id;
        const char* type;
        int size;
        int expectedSize;
        int expectedRead;
    } cases[] = {
        {model, 103, "STL", 8, 0, SYSWORKER_RES_NOT_FOUND},
        {model, 101, "OBJ", 8, 0, SYSWORKER_RES_NOT_FOUND},
        {wbtest::ProgramFolder() + "NoModel.dll", 101, "STL", 8, 0, SYSWORKER_RES_NO_LIBRARY},
        {model, 0, "STL", 8, 0, SYSWORKER_RES_BAD_ARGUMENT},
        {model, 70000, "STL", 8, 0, SYSWORKER_RES_BAD_ARGUMENT},
        {model, 101, nullptr, 8, 0, SYSWORKER_RES_BAD_ARGUMENT},
        {model, 101, "STL", -1, static_cast<int>(part.size()), SYSWORKER_RES_BAD_ARGUMENT},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expectedSize, CLinkExternal::GetModelResourceSize(c.path.c_str(), c.id, c.type))
            << c.path << " " << c.id;
        EXPECT_EQ(c.expectedRead, CLinkExternal::ReadModelResource(c.path.c_str(), c.id, c.type,
                                                                   c.size, buffer.data()))
            << c.path << " " << c.id;
    }

    // Not one line of the model library ran in this process...
    char mark[4] = {};
    // The environment holds no mark, so the probe's DllMain never ran during these reads.
    EXPECT_EQ(0u, GetEnvironmentVariableA("WB_PROBE_MODEL_RAN", mark, sizeof mark));
    // No module of that name is loaded in this process after the reads.
    EXPECT_EQ(nullptr, GetModuleHandleA("SysWorkerProbeModel.dll"));
    // ...although loading it as code would have run its DllMain.
    EXPECT_EQ(0, wbtest::RunChild("probe_model_code_runs"));
}
