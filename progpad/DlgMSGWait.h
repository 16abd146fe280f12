#pragma once
// CDlgMSGWait: the pop-up that shows the progress of a program file load:
// the file path as caption, a heading, the last loaded line, a line count
// and a picture.
#include <Afx.h>

class CDlgMSGWait : public CDialog {
public:
    CDlgMSGWait() : CDialog(kTemplateId) {}
    static const UINT kTemplateId;

    BOOL OnInitDialog() override;
    void SetHeading(const char* text) { SetDlgItemText(kHeadingId, text); }
    void SetLine(const char* text) { SetDlgItemText(kLineId, text); }
    void SetProgress(int line);

    static const int kHeadingId, kLineId, kProgressId;

protected:
    afx_msg void OnPaint();  // ON_WM_PAINT
    DECLARE_MESSAGE_MAP()

private:
    CBitmap m_picture;
    CSize m_pictureSize;
};
