// A window's access to its children by control id: texts, numbers, checks
// and data exchange.
#include "platform/ui/WndInternal.h"

#include "platform/ui/DataExchange.h"

#include <cstdint>

// Answers 0 when no child has the id, so reads through it (texts, checks) see empty or unchecked
// for a missing item.
LRESULT CWnd::SendDlgItemMessage(int nID, UINT message, WPARAM wParam, LPARAM lParam) const
{
    HWND item = GetDlgItemHandle(nID);
    return item ? ::SendMessage(item, message, wParam, lParam) : 0;
}

void CWnd::SetDlgItemText(int nID, LPCTSTR lpszString)
{
    // A null string goes out as an empty text, so it clears the item's text and WM_SETTEXT never
    // gets a null pointer.
    SendDlgItemMessage(nID, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpszString ? lpszString : ""));
}

int CWnd::GetDlgItemText(int nID, CString& rString) const
{
    rString.Empty();
    if (CWnd* item = GetDlgItem(nID))
        item->GetWindowText(rString);
    return rString.GetLength();
}

int CWnd::GetDlgItemText(int nID, LPTSTR lpStr, int nMaxCount) const
{
    // Emptied first so a missing item, which answers 0, still leaves an empty terminated string.
    if (lpStr && nMaxCount > 0)
        lpStr[0] = '\0';
    return int(SendDlgItemMessage(nID, WM_GETTEXT, WPARAM(nMaxCount), reinterpret_cast<LPARAM>(lpStr)));
}

void CWnd::SetDlgItemInt(int nID, UINT nValue, BOOL bSigned)
{
    CString text;
    if (bSigned)
        text.Format("%d", int(nValue));
    else
        text.Format("%u", nValue);
    SetDlgItemText(nID, text);
}

UINT CWnd::GetDlgItemInt(int nID, BOOL* lpTrans, BOOL bSigned) const
{
    CString text;
    GetDlgItemText(nID, text);
    return DialogTextInt(text, lpTrans, bSigned);
}

void CWnd::CheckDlgButton(int nIDButton, UINT nCheck)
{
    SendDlgItemMessage(nIDButton, BM_SETCHECK, nCheck);
}

UINT CWnd::IsDlgButtonChecked(int nIDButton) const
{
    return UINT(SendDlgItemMessage(nIDButton, BM_GETCHECK));
}

void CWnd::CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton)
{
    // An nIDCheckButton outside the range unchecks every button in it; ids without a child are
    // passed over by SendDlgItemMessage.
    for (int id = nIDFirstButton; id <= nIDLastButton; ++id)
        CheckDlgButton(id, id == nIDCheckButton ? BST_CHECKED : BST_UNCHECKED);
}

int CWnd::GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton) const
{
    for (int id = nIDFirstButton; id <= nIDLastButton; ++id) {
        if (IsDlgButtonChecked(id) == BST_CHECKED)
            return id;
    }
    // 0 when none is checked or the range is empty (first above last).
    return 0;
}

BOOL CWnd::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange dx(this, bSaveAndValidate);
    DoDataExchange(&dx);
    // FALSE once any exchange in DoDataExchange set m_bFailed.
    return !dx.m_bFailed;
}

// Exchanges nothing, so UpdateData succeeds for a window that does not override it.
void CWnd::DoDataExchange(CDataExchange*) { }
