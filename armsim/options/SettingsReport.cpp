/*
 * Builds the start's single settings warning. The check of the settings file and the first
 * unusable value the reader kept are each turned into a text from a resource format. When both
 * apply, the two texts are joined by a blank line.
 */
#include "SettingsReport.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "AppMessageBox.h"
#include "ArmResourceIds.h"
#include "IniReader.h"
#include "IniTransaction.h"
#include "ResourceText.h"
#include "SettingsRecords.h"

namespace {

// The format with its %s and %d filled in (the texts come from our own
// language libraries: "%s ... %d" for the cut, "%s ... [%s] %s=%s" for a value).
std::string CutReport(const char* ini, int line)
{
    std::string format = CResourceText::Load(IDS_SETTINGS_DAMAGED);
    // The room is the format, the path and 32 more bytes for the line number. snprintf cuts the
    // text rather than writing past the buffer.
    std::vector<char> text(format.size() + std::strlen(ini) + 32);
    std::snprintf(text.data(), text.size(), format.c_str(), ini, line);
    return text.data();
}

std::string UnusableReport(const char* ini, const UnusableSetting& value)
{
    std::string format = CResourceText::Load(IDS_SETTINGS_UNUSABLE);
    std::vector<char> text(format.size() + std::strlen(ini) + value.section.size() + value.key.size() +
                           value.text.size() + 32);
    std::snprintf(text.data(), text.size(), format.c_str(), ini, value.section.c_str(), value.key.c_str(),
                  value.text.c_str());
    return text.data();
}

}  // namespace

bool ReportDamagedSettingsFile()
{
    const char* ini = g_settingsPaths.settingsFile;
    IniFileCheck check = CIniTransaction::Check(ini);
    const UnusableSetting* unusable = CIniReader::FirstUnusable();
    std::string text;
    if (check.condition == INI_FILE_DAMAGED)
        text = CutReport(ini, check.line);
    if (unusable)
        text += (text.empty() ? "" : "\n\n") + UnusableReport(ini, *unusable);
    // With neither a damaged file nor an unusable value, no box is shown and the result is false.
    if (text.empty())
        return false;
    AppMessageBox(nullptr, text.c_str(), CResourceText::Load(IDS_APP_TITLE).c_str(), MB_OK | MB_ICONWARNING);
    return true;
}
