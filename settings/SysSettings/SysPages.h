#pragma once
// The five pages of "System Setting". Each starts from the dialog's records
// and writes its keys on OK: "%d" numbers, "1"/"0" flags, texts as typed.
#include "OptionPage.h"

struct SysOptionRecords;

// A page over the dialog's records (not owned).
class CSysPage : public COptionPage {
public:
    CSysPage(UINT templateId, SysOptionRecords& records) : COptionPage(templateId), m_records(records) {}

protected:
    SysOptionRecords& m_records;
};

class CSysOptionLanguage : public CSysPage {
public:
    explicit CSysOptionLanguage(SysOptionRecords& r);
    void SavePageSettings(CIniTransaction& ini) override;
    // Position of the language id in the table; 0 (English) when unknown.
    static int FindLanguageIndex(int languageId);
    static int GetLanguageId(int index);

protected:
    void InitPage() override;
};

class CSysOptionBarView : public CSysPage {
public:
    explicit CSysOptionBarView(SysOptionRecords& r);
    void SavePageSettings(CIniTransaction& ini) override;

protected:
    void InitPage() override;
};

class CSysOptionBarCode : public CSysPage {
public:
    explicit CSysOptionBarCode(SysOptionRecords& r);
    void SavePageSettings(CIniTransaction& ini) override;

protected:
    void InitPage() override;
};

class CSysOptionBarMsg : public CSysPage {
public:
    explicit CSysOptionBarMsg(SysOptionRecords& r);
    void SavePageSettings(CIniTransaction& ini) override;

protected:
    void InitPage() override;
};

class CSysOptionConnect : public CSysPage {
public:
    explicit CSysOptionConnect(SysOptionRecords& r);
    void SavePageSettings(CIniTransaction& ini) override;
    // The port box when it holds no port the simulator reads back.
    int RefusedControl() override;

protected:
    void InitPage() override;
};
