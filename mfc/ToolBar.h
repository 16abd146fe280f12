#pragma once
// CToolBar: a tool bar control with the layer's bar behaviour: buttons from
// a TOOLBAR resource and its bitmap, command-UI updates at idle time
// (buttons without a handler disabled), tool tips from the string of each
// command (the part after '\n'), an optional gripper.
#include <vector>
#include "ControlBar.h"

class CToolBar : public CControlBar {
    DECLARE_DYNAMIC(CToolBar)
public:
    CToolBar();
    ~CToolBar() override;

    BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT id = AFX_IDW_TOOLBAR);
    BOOL CreateEx(CWnd* parent, DWORD ctrlStyle = TBSTYLE_FLAT,
                  DWORD style = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect borders = CRect(0, 0, 0, 0),
                  UINT id = AFX_IDW_TOOLBAR);
    // Buttons, sizes and bitmap of TOOLBAR resource `id` (and bitmap `id`).
    BOOL LoadToolBar(UINT id) { return LoadToolBar(MAKEINTRESOURCE(id)); }
    BOOL LoadToolBar(const char* name);
    BOOL LoadBitmap(UINT id) { return LoadBitmap(MAKEINTRESOURCE(id)); }
    BOOL LoadBitmap(const char* name);
    // One button per id, images in order; id ID_SEPARATOR makes a separator.
    BOOL SetButtons(const UINT* ids, int count);
    void SetSizes(SIZE button, SIZE image);

    int GetCount() const;
    int CommandToIndex(UINT id) const;
    UINT GetItemID(int index) const;
    void GetItemRect(int index, LPRECT rect) const;
    UINT GetButtonStyle(int index) const;
    void SetButtonStyle(int index, UINT style);
    // style is TBBS_xxx; for a separator `image` is its width.
    void GetButtonInfo(int index, UINT& id, UINT& style, int& image) const;
    void SetButtonInfo(int index, UINT id, UINT style, int image);
    BOOL SetButtonText(int index, const char* text);

    CSize CalcFixedLayout(BOOL stretch, BOOL horz) override;
    void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;

protected:
    int GripperWidth() const { return (m_dwStyle & CBRS_GRIPPER) ? 6 : 0; }
    afx_msg void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
    afx_msg void OnNcPaint();
    afx_msg LRESULT OnNcHitTest(CPoint point);

    DECLARE_MESSAGE_MAP()

private:
    HIMAGELIST m_imageList = nullptr;
    CSize m_sizeButton{23, 22};
    CSize m_sizeImage{16, 15};
};

// Reads a TOOLBAR resource (either compiler's layout): image size and ids.
bool ParseToolBarResource(const void* data, DWORD size, SIZE* imageOut, std::vector<UINT>* idsOut);

// Makes the common controls the layer uses available (once per process).
void AfxInitCommonControls();
