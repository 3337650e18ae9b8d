/*
 * The in-place editor a report list opens over one cell. It starts with the cell's text selected
 * and its length limited, and widens as the text grows. Return, Escape and Delete go through
 * TakeEditorKey, which tells the list first. Return and Escape then move the focus back to the
 * list, which runs OnKillFocus. OnKillFocus reports the text once as LVN_ENDLABELEDIT to the
 * list's parent, with null text after Escape. It then hides the edit and posts
 * WM_INPLACE_EDIT_CLOSE, and the object deletes itself in PostNcDestroy.
 */
#include "treegrid/ListInPlaceEdit.h"

#include "platform/ui/DC.h"
#include "platform/ui/ListCtrl.h"

#include <algorithm>
#include <cstring>

BEGIN_MESSAGE_MAP(CListInPlaceEdit, CEdit)
ON_WM_CREATE()
ON_WM_KILLFOCUS()
ON_WM_LBUTTONDBLCLK()
ON_CONTROL_REFLECT(EN_CHANGE, OnTextChanged)
END_MESSAGE_MAP()

CListInPlaceEdit::CListInPlaceEdit(int iItem, int iSubItem, CString sInitText, int nMaxChars)
    : m_iItem(iItem)
    , m_iSubItem(iSubItem)
    , m_sInitText(std::move(sInitText))
    , m_nMaxChars(nMaxChars)
{
}

int CListInPlaceEdit::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CEdit::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (CWnd* list = GetParent())
        SetFont(list->GetFont());
    SetWindowText(m_sInitText);
    // The first EN_CHANGE measures the starting text, so the widening begins from it.
    m_sLastText = m_sInitText;
    // The list gives the edit the focus once it shows: a hidden window
    // cannot take the keyboard.
    SetSel(0, -1);
    LimitText(m_nMaxChars);
    return 0;
}

BOOL TakeEditorKey(CWnd* editor, const MSG* pMsg, BOOL bDelete, BOOL& bEscape)
{
    if (pMsg->message != WM_KEYDOWN || pMsg->hwnd != editor->m_hWnd)
        return FALSE;
    const WPARAM key = pMsg->wParam;
    if (key != VK_RETURN && key != VK_ESCAPE && !(bDelete && key == VK_DELETE))
        return FALSE;
    CWnd* list = editor->GetParent();
    if (list)
        list->SendMessage(WM_INPLACE_EDIT_KEY);
    // Delete is announced to the list, but FALSE lets the edit remove the character and keep the
    // focus.
    if (key == VK_DELETE)
        return FALSE; // the edit deletes the character itself
    if (key == VK_ESCAPE)
        bEscape = TRUE;
    if (list)
        list->SetFocus();
    return TRUE;
}

BOOL CListInPlaceEdit::PreTranslateMessage(MSG* pMsg)
{
    // Escape sets m_bESC before the focus leaves, so OnKillFocus sends no text.
    return TakeEditorKey(this, pMsg, TRUE, m_bESC) || CEdit::PreTranslateMessage(pMsg);
}

void CListInPlaceEdit::OnTextChanged()
{
    // Widen to the text as it stood before this change, plus 5 pixels, up
    // to the list's right edge; never narrower.
    CWnd* list = GetParent();
    if (list) {
        CClientDC dc(this);
        CFont* font = list->GetFont();
        CFont* old = font ? dc.SelectObject(font) : nullptr;
        // This measures the text before this change, so the width trails the typing by one
        // keystroke. For example, an old text 40 pixels wide gives 45: an edit 30 pixels wide
        // grows to 45, capped at the list's right edge, and one 60 pixels wide stays as it is.
        const int width = dc.GetTextExtent(m_sLastText).cx + 5;
        if (old)
            dc.SelectObject(old);
        CRect rect, parentRect;
        GetWindowRect(&rect);
        list->ScreenToClient(&rect);
        list->GetClientRect(&parentRect);
        if (width > rect.Width()) {
            rect.right = std::min(rect.left + width, parentRect.right);
            MoveWindow(&rect);
        }
    }
    // The text is stored after resizing, so the next change is measured against this one.
    GetWindowText(m_sLastText);
}

void CListInPlaceEdit::OnKillFocus(CWnd* pNewWnd)
{
    CEdit::OnKillFocus(pNewWnd);
    // The focus may be lost again before the posted close arrives, and the result is reported only
    // once.
    if (m_bEnded)
        return;
    m_bEnded = TRUE;
    CString text;
    GetWindowText(text);
    SendEndLabelEdit(this, m_iItem, m_iSubItem, m_bESC ? nullptr : text.GetString(), LVIF_TEXT, 0);
    CWnd* list = GetParent();
    // The list destroys the edit once this message is over: a window must
    // not be deleted while its own message is still being handled.
    ShowWindow(SW_HIDE);
    if (list)
        list->PostMessage(WM_INPLACE_EDIT_CLOSE, 0, LPARAM(m_hWnd));
}

void CListInPlaceEdit::OnLButtonDblClk(UINT, CPoint)
{
    SetFocus();
    SetSel(0, -1);
}

void CListInPlaceEdit::PostNcDestroy()
{
    CEdit::PostNcDestroy();
    // The object must have been made with new, and no member may be touched after this line.
    delete this;
}

void SendEndLabelEdit(CWnd* editor, int item, int subItem, const char* text, UINT mask, LPARAM data)
{
    CWnd* list = editor->GetParent();
    if (!list)
        return;
    NMLVDISPINFO info {};
    info.hdr.hwndFrom = list->m_hWnd;
    info.hdr.idFrom = UINT_PTR(editor->GetDlgCtrlID());
    info.hdr.code = LVN_ENDLABELEDIT;
    info.item.mask = mask;
    info.item.iItem = item;
    info.item.iSubItem = subItem;
    info.item.pszText = const_cast<char*>(text);
    // The count is the text's length, or 0 for a cancel.
    info.item.cchTextMax = text ? int(std::strlen(text)) : 0;
    info.item.lParam = data;
    const WPARAM listId = WPARAM(list->GetDlgCtrlID());
    if (CWnd* parent = list->GetParent()) {
        parent->SendMessage(WM_NOTIFY, listId, LPARAM(&info));
    } else {
        LRESULT result = 0;
        // With no parent, the list handles the notification itself, and its result is dropped.
        list->OnChildNotify(WM_NOTIFY, listId, LPARAM(&info), &result);
    }
}
