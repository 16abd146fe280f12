/*
 * Declares the robot arm settings pages as subclasses of a common base that carries a reference to
 * the shared option records. Every page overrides the protected InitPage to fill its controls and
 * the public SavePageSettings to write its keys; only the meter page also overrides OnCommand.
 */
#pragma once
// The nine pages of "RobotArm Settings". Each starts from the dialog's
// records and writes its keys on OK in the forms the simulator's readers
// parse: "%d" numbers, "%.2f" floats and colour channels, "1"/"0" flags.
#include "OptionPage.h"

// Pages hold only a reference, so the full type is needed only where its members are read.
struct ArmOptionRecords;

// A page over the dialog's records (not owned).
class CArmPage : public COptionPage {
public:
    // templateId goes straight to COptionPage; each page passes its own IDD_RA_ constant.
    CArmPage(UINT templateId, ArmOptionRecords& records) : COptionPage(templateId), m_records(records) {}

protected:
    // Bound once at construction, so the records must outlive the page; the pages read them in
    // InitPage and never write them.
    ArmOptionRecords& m_records;
};

class CRAdispmode : public CArmPage {
public:
    explicit CRAdispmode(ArmOptionRecords& r);
    void SavePageSettings(CIniTransaction& ini) override;

protected:
    void InitPage() override;
};

class CRAboundary : public CArmPage {
public:
    explicit CRAboundary(ArmOptionRecords& r);
    void SavePageSettings(CIniTransaction& ini) override;

protected:
    void InitPage() override;
};

class CRAcolorset : public CArmPage {
public:
    explicit CRAcolorset(ArmOptionRecords& r);
    void SavePageSettings(CIniTransaction& ini) override;

protected:
    void InitPage() override;
};

class CRAdatasource : public CArmPage {
public:
    explicit CRAdatasource(ArmOptionRecords& r);
    void SavePageSettings(CIniTransaction& ini) override;

protected:
    void InitPage() override;
};

class CRAmeter : public CArmPage {
public:
    explicit CRAmeter(ArmOptionRecords& r);
    void SavePageSettings(CIniTransaction& ini) override;
    // Overridden only on this page, to adjust the label and scaler boxes as the user clicks.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    void InitPage() override;
};

class CRAbasecolor : public CArmPage {
public:
    explicit CRAbasecolor(ArmOptionRecords& r);
    void SavePageSettings(CIniTransaction& ini) override;

protected:
    void InitPage() override;
};

class CRAmaterial : public CArmPage {
public:
    explicit CRAmaterial(ArmOptionRecords& r);
    void SavePageSettings(CIniTransaction& ini) override;

protected:
    void InitPage() override;
};

class CRADiagram : public CArmPage {
public:
    explicit CRADiagram(ArmOptionRecords& r);
    void SavePageSettings(CIniTransaction& ini) override;

protected:
    void InitPage() override;
};

class CRAtraceline : public CArmPage {
public:
    explicit CRAtraceline(ArmOptionRecords& r);
    void SavePageSettings(CIniTransaction& ini) override;

protected:
    void InitPage() override;
};
