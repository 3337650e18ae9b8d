// CListInPlaceEdit: the single-line edit a report list opens over one cell.
// When it loses the focus it reports the text to the list's parent as
// LVN_ENDLABELEDIT on behalf of the list (no text when cancelled with
// Escape); the list then destroys its window and the edit deletes itself.
// The list creates it visible and gives it the focus. Return, Delete and
// Escape are told to the list (WM_INPLACE_EDIT_KEY) before the edit acts on
// them.
#pragma once

#include "messages/WindowMessages.h"
#include "platform/ui/Controls.h"

class CListInPlaceEdit : public CEdit
{
public:
    CListInPlaceEdit(int iItem, int iSubItem, CString sInitText, int nMaxChars = 30);

    BOOL PreTranslateMessage(MSG* pMsg) override;

    int m_iItem;
    int m_iSubItem;
    CString m_sInitText;
    BOOL m_bESC = FALSE;
    BOOL m_bEnded = FALSE; // the result has been reported
    int m_nMaxChars;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnKillFocus(CWnd* pNewWnd);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnTextChanged();
    void PostNcDestroy() override;

private:
    CString m_sLastText; // the text before the last change
    DECLARE_MESSAGE_MAP()
};

// Return and Escape pressed in an in-place editor of a list's cell (and
// Delete with bDelete) are told to the list first; Return and Escape then
// end the edit here, so that no dialog around the list takes them for its
// default or cancel button, Escape as a cancel. TRUE when the editor must
// not see the key.
BOOL TakeEditorKey(CWnd* editor, const MSG* pMsg, BOOL bDelete, BOOL& bEscape);

// The end of an in-place editor of a list's cell: LVN_ENDLABELEDIT to the
// list's parent on the list's behalf (text null: cancelled).
void SendEndLabelEdit(CWnd* editor, int item, int subItem, const char* text, UINT mask, LPARAM data);
