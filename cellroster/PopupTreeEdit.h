#pragma once
// The node editor: a modal dialog that adds, edits and shows a node's five
// texts. The caller sets the mode and the texts, calls DoModal and, on
// IDOK, reads the texts back; the port then is the decimal text of a valid
// port (see ParsePortText), and a node to add has a name.
#include <Afx.h>

// Editor modes.
enum NodeEditorMode {
    EDITOR_ADD_ARM = 10,
    EDITOR_ADD_POSITION = 20,
    EDITOR_EDIT_ARM = 11,
    EDITOR_EDIT_POSITION = 22,
    EDITOR_SHOW_BASE = 1000,  // + node type: read-only view
    EDITOR_SHOW_ARM = 1010,
};

class CPopupTreeEdit : public CDialog {
public:
    explicit CPopupTreeEdit(CWnd* parent = nullptr);
    ~CPopupTreeEdit() override = default;

    int m_mode = 0;
    // An add under a node needs a model too; a new root does not.
    bool m_modelNeeded = false;
    CString m_name;
    CString m_model;
    CString m_address;
    CString m_port;
    CString m_memo;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

protected:
    DECLARE_MESSAGE_MAP()

private:
    void SetTitles(UINT captionId, UINT headingId);
    void MakeReadOnly();
    void ShowMessage(UINT textId);
};
