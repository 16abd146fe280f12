#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "TestSupport.h"

// The texts of the load and refusal reports come from both language
// libraries; the ones that name a file carry exactly one "%s" and no other
// directive (the loader fills it in itself).
TEST(LanguageTexts, LoadAndRefusalTextsAreInBothLanguageLibraries)
{
    for (const char* language : {"1033", "2052"}) {
        const std::string path = wbtest::ProgramFolder() + "res\\" + language + "\\QuorixRobotArmRes.dll";
        HMODULE module = LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(nullptr, module) << path;
        for (UINT id = 2111; id <= 2117; ++id) {
            char text[1024] = {};
            EXPECT_GT(LoadStringA(module, id, text, sizeof text), 0) << language << " " << id;
            const std::string s = text;
            const size_t percent = std::count(s.begin(), s.end(), '%');
            const bool namesAFile = id != 2111;
            EXPECT_EQ(namesAFile ? 1u : 0u, percent) << language << " " << id;
            EXPECT_EQ(namesAFile, s.find("%s") != std::string::npos) << language << " " << id;
        }
        FreeLibrary(module);
    }
}

// The English language libraries of every module read as English: none
// holds a misspelling users met in them, searched in the texts as the
// resources store them (UTF-16), so string tables, dialogs and menus alike.
TEST(LanguageTexts, TheEnglishLibrariesHoldNoKnownMisspelling)
{
    const char* const misspelt[] = {"Status Pabel", "Shwo", "Perser", "Conner", "anntate", "comfirm",
                                    "DisConnect", "sb items", "m_strCaption"};
    const std::string folder = wbtest::ProgramFolder() + "res\\1033\\";
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA((folder + "*.dll").c_str(), &found);
    ASSERT_NE(find, INVALID_HANDLE_VALUE) << folder;
    int libraries = 0;
    do {
        std::string bytes;
        if (FILE* f = std::fopen((folder + found.cFileName).c_str(), "rb")) {
            char buf[4096];
            size_t n;
            while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
                bytes.append(buf, n);
            std::fclose(f);
        }
        ++libraries;
        for (const char* word : misspelt) {
            std::string wide;
            for (const char* p = word; *p; ++p)
                wide += std::string(1, *p) + '\0';
            EXPECT_EQ(bytes.find(wide), std::string::npos) << found.cFileName << " holds \"" << word << "\"";
        }
    } while (FindNextFileA(find, &found));
    FindClose(find);
    EXPECT_GE(libraries, 10) << "the English libraries of the modules";
}
