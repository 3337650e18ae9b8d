// The standard controls as window objects: each operation is the control's
// documented message.
#pragma once

#include "platform/ui/Wnd.h"

class PLATFORM_UI_API CStatic : public CWnd
{
public:
    // With no id given the control gets 0xFFFF, an id that no caller has to pick.
    BOOL Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID = 0xFFFF);
};

class PLATFORM_UI_API CButton : public CWnd
{
public:
    BOOL Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // Goes through the private const Send, since SendMessage itself is not const.
    int GetCheck() const { return int(Send(BM_GETCHECK)); }
    void SetCheck(int nCheck) { SendMessage(BM_SETCHECK, WPARAM(nCheck)); }
    // Only the low word of the window style holds the control's own style bits (BS_ values), so
    // the masked value is the button's kind and options, without the general WS_ flags.
    UINT GetButtonStyle() const { return GetStyle() & 0xFFFF; }

private:
    // Lets const queries send their message; the messages sent through it only read the control's
    // state.
    LRESULT Send(UINT m, WPARAM w = 0, LPARAM l = 0) const
    {
        return const_cast<CButton*>(this)->SendMessage(m, w, l);
    }
};

class PLATFORM_UI_API CEdit : public CWnd
{
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // 0, the default, asks the control for its largest limit, as EM_LIMITTEXT documents, not for a
    // limit of no characters.
    void LimitText(int nChars = 0) { SendMessage(EM_LIMITTEXT, WPARAM(nChars)); }
    UINT GetLimitText() const { return UINT(const_cast<CEdit*>(this)->SendMessage(EM_GETLIMITTEXT)); }
    void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE);
    void GetSel(int& nStartChar, int& nEndChar) const;
    void ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo = FALSE);
    // The char goes through unsigned char so that a byte above 127 reaches WPARAM as 128 to 255,
    // not sign-extended to a huge value.
    void SetPasswordChar(char ch) { SendMessage(EM_SETPASSWORDCHAR, WPARAM(static_cast<unsigned char>(ch))); }
    // The message's own result, non-zero when the change took.
    BOOL SetReadOnly(BOOL bReadOnly = TRUE) { return BOOL(SendMessage(EM_SETREADONLY, WPARAM(bReadOnly))); }
};

// The progress bar has no Qt counterpart here: the system's own classes
// derived from it paint it (WM_PAINT). The trackbar is a Qt slider.
constexpr char TRACKBAR_CLASS[] = "msctls_trackbar32";
constexpr char PROGRESS_CLASS[] = "msctls_progress32";

// The trackbar messages as offsets from WM_USER, each with the platform's own value, so code
// written against the platform's trackbar sends the same numbers.
constexpr UINT TBM_GETPOS = WM_USER;
constexpr UINT TBM_GETRANGEMIN = WM_USER + 1;
constexpr UINT TBM_GETRANGEMAX = WM_USER + 2;
// TBM_SETPOS is also what ends the thumbless state set by TBM_SETNOPOS below.
constexpr UINT TBM_SETPOS = WM_USER + 5;
constexpr UINT TBM_SETRANGE = WM_USER + 6;
constexpr UINT TBM_SETRANGEMIN = WM_USER + 7;
constexpr UINT TBM_SETRANGEMAX = WM_USER + 8;
// Ours: the trackbar shows no position (no thumb) until the next TBM_SETPOS.
constexpr UINT TBM_SETNOPOS = WM_USER + 0x100;
// With this style bit the trackbar is vertical; without it, horizontal.
constexpr DWORD TBS_VERT = 0x0002;

// Custom drawing: a trackbar tells its parent (WM_NOTIFY, NM_CUSTOMDRAW)
// each time it draws itself anew, the whole control first and, when the
// parent asks for it, each part.
constexpr DWORD CDDS_PREPAINT = 0x00000001;
constexpr DWORD CDDS_ITEM = 0x00010000;
// The stage reported for each part, once the parent returned CDRF_NOTIFYITEMDRAW at CDDS_PREPAINT.
constexpr DWORD CDDS_ITEMPREPAINT = CDDS_ITEM | CDDS_PREPAINT;
// Returned to let the control draw normally and send no per-part notifications.
constexpr LRESULT CDRF_DODEFAULT = 0x00;
constexpr LRESULT CDRF_NOTIFYITEMDRAW = 0x20;
// In the CDDS_ITEMPREPAINT stage, dwItemSpec says which part is about to be drawn: tick marks,
// thumb or channel.
constexpr DWORD_PTR TBCD_TICS = 1;
constexpr DWORD_PTR TBCD_THUMB = 2;
constexpr DWORD_PTR TBCD_CHANNEL = 3;

// Starts with NMHDR, so a parent gets this structure by casting the NMHDR pointer of a WM_NOTIFY
// whose code is NM_CUSTOMDRAW.
struct NMCUSTOMDRAW {
    NMHDR hdr;
    DWORD dwDrawStage;
    HDC hdc;
    RECT rc;
    DWORD_PTR dwItemSpec;
    UINT uItemState;
    LPARAM lItemlParam;
};
using LPNMCUSTOMDRAW = NMCUSTOMDRAW*;

class PLATFORM_UI_API CSliderCtrl : public CWnd
{
public:
    // A trackbar is a window of TRACKBAR_CLASS with no text; the style can carry TBS_VERT.
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
    {
        return CWnd::Create(TRACKBAR_CLASS, nullptr, dwStyle, rect, pParentWnd, nID);
    }
    int GetPos() const { return int(const_cast<CSliderCtrl*>(this)->SendMessage(TBM_GETPOS)); }
    // TRUE in wParam makes the control redraw at its new position.
    void SetPos(int nPos) { SendMessage(TBM_SETPOS, TRUE, LPARAM(nPos)); }
    // Two messages carry the ends as full ints in lParam, which the packed low and high words of
    // TBM_SETRANGE could not; only the second one redraws when asked, so there is one repaint at
    // most.
    void SetRange(int nMin, int nMax, BOOL bRedraw = FALSE)
    {
        SendMessage(TBM_SETRANGEMIN, FALSE, LPARAM(nMin));
        SendMessage(TBM_SETRANGEMAX, WPARAM(bRedraw), LPARAM(nMax));
    }
    int GetRangeMin() const { return int(const_cast<CSliderCtrl*>(this)->SendMessage(TBM_GETRANGEMIN)); }
    int GetRangeMax() const { return int(const_cast<CSliderCtrl*>(this)->SendMessage(TBM_GETRANGEMAX)); }
};

class PLATFORM_UI_API CProgressCtrl : public CWnd
{
public:
    // The progress bar is created by class name only; the control's own window class paints it.
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
    {
        return CWnd::Create(PROGRESS_CLASS, nullptr, dwStyle, rect, pParentWnd, nID);
    }
};

// The control id of an editable combo box's edit part, a child window of
// the combo that GetDlgItem gives (and so SubclassDlgItem takes over).
constexpr int COMBO_EDIT_ID = 1001;

class PLATFORM_UI_API CComboBox : public CWnd
{
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // Returns the new item's index, which in a sorted combo is where the string landed, or a
    // negative error value.
    int AddString(LPCTSTR lpszString) { return int(SendMessage(CB_ADDSTRING, 0, Text(lpszString))); }
    int InsertString(int nIndex, LPCTSTR lpszString)
    {
        return int(SendMessage(CB_INSERTSTRING, WPARAM(nIndex), Text(lpszString)));
    }
    // The index goes unconverted into WPARAM; the result is the count of items left.
    int DeleteString(UINT nIndex) { return int(SendMessage(CB_DELETESTRING, nIndex)); }
    void ResetContent() { SendMessage(CB_RESETCONTENT); }
    int GetCount() const { return int(Send(CB_GETCOUNT)); }
    int GetCurSel() const { return int(Send(CB_GETCURSEL)); }
    int SetCurSel(int nSelect) { return int(SendMessage(CB_SETCURSEL, WPARAM(nSelect))); }
    // The buffer must hold GetLBTextLen(nIndex) characters plus a terminator; nothing here checks
    // its size.
    int GetLBText(int nIndex, LPTSTR lpszText) const
    {
        return int(Send(CB_GETLBTEXT, WPARAM(nIndex), reinterpret_cast<LPARAM>(lpszText)));
    }
    void GetLBText(int nIndex, CString& rString) const;
    int GetLBTextLen(int nIndex) const { return int(Send(CB_GETLBTEXTLEN, WPARAM(nIndex))); }
    // The search begins with the item after nStartAfter and wraps around the list; -1 searches
    // from the first item.
    int FindString(int nStartAfter, LPCTSTR lpszString) const
    {
        return int(Send(CB_FINDSTRING, WPARAM(nStartAfter), Text(lpszString)));
    }
    int FindStringExact(int nIndexStart, LPCTSTR lpszFind) const
    {
        return int(Send(CB_FINDSTRINGEXACT, WPARAM(nIndexStart), Text(lpszFind)));
    }
    int SelectString(int nStartAfter, LPCTSTR lpszString)
    {
        return int(SendMessage(CB_SELECTSTRING, WPARAM(nStartAfter), Text(lpszString)));
    }
    // Stores a caller's value beside the item, read back by GetItemData; the list does not
    // interpret it.
    int SetItemData(int nIndex, DWORD_PTR dwItemData)
    {
        return int(SendMessage(CB_SETITEMDATA, WPARAM(nIndex), LPARAM(dwItemData)));
    }
    DWORD_PTR GetItemData(int nIndex) const { return DWORD_PTR(Send(CB_GETITEMDATA, WPARAM(nIndex))); }
    BOOL LimitText(int nMaxChars) { return BOOL(SendMessage(CB_LIMITTEXT, WPARAM(nMaxChars))); }
    void ShowDropDown(BOOL bShowIt = TRUE) { SendMessage(CB_SHOWDROPDOWN, WPARAM(bShowIt)); }
    // The width in pixels the drop-down list offers its entries.
    void SetHorizontalExtent(UINT nExtent) { SendMessage(CB_SETHORIZONTALEXTENT, WPARAM(nExtent)); }
    UINT GetHorizontalExtent() const { return UINT(Send(CB_GETHORIZONTALEXTENT)); }

private:
    // A null string is sent as an empty one, so the window procedure always gets a readable
    // pointer in lParam.
    static LPARAM Text(LPCTSTR s) { return reinterpret_cast<LPARAM>(s ? s : ""); }
    // Same role as CButton's Send: const wrappers use it to reach the non-const SendMessage.
    LRESULT Send(UINT m, WPARAM w = 0, LPARAM l = 0) const
    {
        return const_cast<CComboBox*>(this)->SendMessage(m, w, l);
    }
};

class PLATFORM_UI_API CListBox : public CWnd
{
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // Returns the index of the added string, or a negative error value.
    int AddString(LPCTSTR lpszItem) { return int(SendMessage(LB_ADDSTRING, 0, Text(lpszItem))); }
    int InsertString(int nIndex, LPCTSTR lpszItem)
    {
        return int(SendMessage(LB_INSERTSTRING, WPARAM(nIndex), Text(lpszItem)));
    }
    int DeleteString(UINT nIndex) { return int(SendMessage(LB_DELETESTRING, nIndex)); }
    void ResetContent() { SendMessage(LB_RESETCONTENT); }
    int GetCount() const { return int(Send(LB_GETCOUNT)); }
    int GetCurSel() const { return int(Send(LB_GETCURSEL)); }
    int SetCurSel(int nSelect) { return int(SendMessage(LB_SETCURSEL, WPARAM(nSelect))); }
    // Non-zero when the item is selected; for multiple-selection list boxes.
    int GetSel(int nIndex) const { return int(Send(LB_GETSEL, WPARAM(nIndex))); }
    // Unlike the other calls, the flag goes in wParam and the index in lParam, as LB_SETSEL
    // defines; -1 as index selects or clears every item.
    int SetSel(int nIndex, BOOL bSelect = TRUE)
    {
        return int(SendMessage(LB_SETSEL, WPARAM(bSelect), LPARAM(nIndex)));
    }
    int GetSelCount() const { return int(Send(LB_GETSELCOUNT)); }
    // rgIndex must have room for nMaxItems indices; the result is how many were written.
    int GetSelItems(int nMaxItems, int* rgIndex) const
    {
        return int(Send(LB_GETSELITEMS, WPARAM(nMaxItems), reinterpret_cast<LPARAM>(rgIndex)));
    }
    // The buffer must hold GetTextLen(nIndex) characters plus a terminator.
    int GetText(int nIndex, LPTSTR lpszBuffer) const
    {
        return int(Send(LB_GETTEXT, WPARAM(nIndex), reinterpret_cast<LPARAM>(lpszBuffer)));
    }
    void GetText(int nIndex, CString& rString) const;
    int GetTextLen(int nIndex) const { return int(Send(LB_GETTEXTLEN, WPARAM(nIndex))); }
    // Searches from the item after nStartAfter, wrapping around; -1 starts at the first item.
    int FindString(int nStartAfter, LPCTSTR lpszItem) const
    {
        return int(Send(LB_FINDSTRING, WPARAM(nStartAfter), Text(lpszItem)));
    }
    int FindStringExact(int nIndexStart, LPCTSTR lpszFind) const
    {
        return int(Send(LB_FINDSTRINGEXACT, WPARAM(nIndexStart), Text(lpszFind)));
    }
    int SelectString(int nStartAfter, LPCTSTR lpszItem)
    {
        return int(SendMessage(LB_SELECTSTRING, WPARAM(nStartAfter), Text(lpszItem)));
    }
    int SetItemData(int nIndex, DWORD_PTR dwItemData)
    {
        return int(SendMessage(LB_SETITEMDATA, WPARAM(nIndex), LPARAM(dwItemData)));
    }
    DWORD_PTR GetItemData(int nIndex) const { return DWORD_PTR(Send(LB_GETITEMDATA, WPARAM(nIndex))); }
    // The index of the first visible item, which SetTopIndex scrolls to.
    int GetTopIndex() const { return int(Send(LB_GETTOPINDEX)); }
    int SetTopIndex(int nIndex) { return int(SendMessage(LB_SETTOPINDEX, WPARAM(nIndex))); }

private:
    // Null becomes an empty string here too, so the list's window procedure never receives a null
    // text pointer.
    static LPARAM Text(LPCTSTR s) { return reinterpret_cast<LPARAM>(s ? s : ""); }
    LRESULT Send(UINT m, WPARAM w = 0, LPARAM l = 0) const
    {
        return const_cast<CListBox*>(this)->SendMessage(m, w, l);
    }
};
