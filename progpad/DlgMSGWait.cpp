/*
 * Drives the load-progress dialog: OnInitDialog loads its bitmap and keeps the bitmap's size,
 * OnPaint draws that bitmap where the picture control sits, and SetProgress writes a line count
 * into the progress control.
 */
#include "DlgMSGWait.h"

#include "ProgramPadIds.h"

const UINT CDlgMSGWait::kTemplateId = IDD_MSG_WAIT;
const int CDlgMSGWait::kHeadingId = IDC_WAIT_HEADING;
const int CDlgMSGWait::kLineId = IDC_WAIT_LINE;
const int CDlgMSGWait::kProgressId = IDC_WAIT_PROGRESS;

BEGIN_MESSAGE_MAP(CDlgMSGWait, CDialog)
    ON_WM_PAINT()
END_MESSAGE_MAP()

BOOL CDlgMSGWait::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (m_picture.LoadBitmap(IDB_MSG_WAIT)) {
        BITMAP info = {};
        m_picture.GetObject(sizeof info, &info);
        m_pictureSize = CSize(info.bmWidth, info.bmHeight);
    }
    return TRUE;
}

void CDlgMSGWait::SetProgress(int line)
{
    CString text;
    text.Format("finished %d line", line);
    SetDlgItemText(kProgressId, text);
}

void CDlgMSGWait::OnPaint()
{
    CPaintDC paint(this);
    CWnd* frame = GetDlgItem(IDC_WAIT_PICTURE);
    if (m_picture.m_hObject == nullptr || frame == nullptr)
        return;
    CRect place;
    frame->GetWindowRect(&place);
    // The control's screen rectangle, made dialog client coordinates, which are the ones the paint
    // DC draws in.
    ScreenToClient(&place);
    CDC memory;
    memory.CreateCompatibleDC(&paint);
    memory.SetBkColor(RGB(255, 255, 255));
    HGDIOBJ old = memory.SelectObject(m_picture.m_hObject);
    // With SRCAND, white bitmap pixels leave the dialog's background as painted, and darker ones
    // darken it.
    paint.BitBlt(place.left, place.top, m_pictureSize.cx, m_pictureSize.cy, &memory, 0, 0, SRCAND);
    memory.SelectObject(old);
}
