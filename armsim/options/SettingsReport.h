#pragma once
// The start's report on the settings file the readers have just read
// (ReadAllSettings): one box (through AppMessageBox) when the file was cut
// short by a write, whose lost keys took their defaults, or when the read
// found a value no key can mean (the box names the first, which took its
// default); true when it was shown. Its texts come from the simulator's
// language library.
bool ReportDamagedSettingsFile();
