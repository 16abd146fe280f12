#pragma once
// The model selection dialog (template 103): lists the models of the model
// list, lets the user pick one and tells the frame its name for the title.
// The caller reads chosenKind, chosenIndex and chosenColumn after IDOK.
#include "Dialog.h"

constexpr UINT IDD_ARM_SELECT = 103;
constexpr UINT IDC_ARM_SELECT_LIST = 151;

enum ArmSelectMode { ARMSELECT_ROBOT = 0, ARMSELECT_PROJECT = 1, ARMSELECT_WORKPIECE = 2 };

// Strings of the dialog.
enum ArmSelectStrings {
    IDS_SELECT_ROBOT = 3001,
    IDS_SELECT_PROJECT = 3002,
    IDS_SELECT_WORKPIECE = 3003,
    IDS_SELECT_SN = 3004,
    IDS_SELECT_PROJECT_NAME = 3005,
    IDS_SELECT_WORKPIECE_NAME = 3006,
    IDS_SELECT_ROBOT_NAME = 3007,
};

class CARMSelectData : public CDialog {
public:
    explicit CARMSelectData(CWnd* parent = nullptr);

    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    int mode = ARMSELECT_ROBOT;
    HWND list = nullptr;
    int chosenKind = -1;
    int chosenIndex = -1;
    int chosenColumn = -1;
    int chosen = -1;          // 1: a row is picked, -1: none
    char chosenName[255] = {};

protected:
    void FillList(int fillMode);
    afx_msg void OnClickList(NMHDR* header, LRESULT* result);   // NM_CLICK of 151
    afx_msg void OnDblclkList(NMHDR* header, LRESULT* result);  // NM_DBLCLK of 151
    DECLARE_MESSAGE_MAP()

private:
    bool PickRow(const NMHDR* header);
    // number: the SN shown, the entry's own number in the lists.
    void AddRow(int row, int number, int kind, int entryIndex, int entryColumn, const char* name);
};

// Reads a resource string of the current resource module, or `fallback`.
std::string SelectDialogText(UINT id, const char* fallback);
