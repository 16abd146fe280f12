#pragma once
// Writing a settings (ini) file so that it is never left half written.
//
// The profile functions rewrite an ini file in place: a process killed
// during that rewrite leaves the file cut short, and every reader then
// takes its defaults for whatever was lost. A transaction instead copies the
// file to a working file in the same folder (CWorkFile), lets the writers
// write there (through WritePrivateProfileStringA, or any writer that takes
// an ini path, such as SysWorker's colour writer) and on Commit replaces the
// file by the working file in one step. Until Commit the file stays as it
// was; a transaction that is not committed removes its working file.
//
// The working file is named after the file and the writing process:
// "<file name>.~<process id>-<n>.tmp" beside the file, so that one a killed
// writer left behind is known for what it is and can be removed at the next
// start (RemoveStaleWorkFiles).
//
// Every writer of "quorixrobotarmconf.ini" goes through here.
#include <windows.h>

#include <memory>
#include <string>

#include "WorkFile.h"

// What CIniTransaction::Check finds in a settings file.
enum IniFileCondition {
    INI_FILE_MISSING = 0,  // no such file: every key reads as missing
    INI_FILE_SOUND = 1,
    INI_FILE_DAMAGED = 2,  // cut short or holding NUL bytes
};

struct IniFileCheck {
    IniFileCondition condition = INI_FILE_MISSING;
    int line = 0;  // INI_FILE_DAMAGED: the 1-based line where the damage is
};

class CIniTransaction {
public:
    explicit CIniTransaction(const char* iniPath);
    ~CIniTransaction();
    CIniTransaction(const CIniTransaction&) = delete;
    CIniTransaction& operator=(const CIniTransaction&) = delete;

    // The working file every write of the transaction goes to; empty when it
    // could not be made (then every Write and the Commit fail).
    const std::string& WorkFile() const;
    const std::string& TargetFile() const { return m_target; }

    // WritePrivateProfileStringA on the working file; false when it failed
    // (remembered: the Commit then fails too).
    bool Write(const char* section, const char* key, const char* value);
    // For writes made by another writer on WorkFile(): a failure it reported.
    void NoteFailedWrite() { m_failed = true; }

    // Replaces the file by the working file. true when every write went
    // through and the file now holds them; false otherwise, with the file as
    // it was before the transaction (also when it is read-only).
    bool Commit();

    // One key in its own transaction: for writers of a single value.
    static bool WriteOne(const char* iniPath, const char* section, const char* key, const char* value);

    // Whether the file is missing, sound or damaged. A profile writer ends
    // every line with CR LF, so a file that is empty, holds a NUL byte, or
    // ends in a line without line break that is not a whole "[section]" or
    // "key=value" was cut during a write (or by a crash after it).
    static IniFileCheck Check(const char* iniPath);

    // Removes the working files of iniPath that no live process writes:
    // those of a process that has ended (killed during a write). Files of a
    // process still running, this one included, are left alone, as is
    // every file not named as a working file of iniPath. The number removed.
    static int RemoveStaleWorkFiles(const char* iniPath);

private:
    bool MakeWorkFile();

    std::string m_target;
    std::unique_ptr<CWorkFile> m_work;  // null when it could not be made
    bool m_failed = false;
    bool m_committed = false;
};
