/*
 * Carries out dialog data exchange. Each CDataExchange is one pass. At construction it copies the
 * list of passed-over controls that PassOverIn registered for its window. Every DDX_ exchange
 * first calls Skip, then prepares its control, which records it as the last control, and moves the
 * value in the direction m_bSaveAndValidate gives. DDV_ checks take no control id, so they must
 * follow the DDX_ call of their control: they read the last control and m_bPassingOver. A failure
 * sets m_bFailed through Fail, and every later exchange and check of the pass returns at once.
 */
#include "platform/ui/DataExchange.h"

#include "platform/base/Services.h"
#include "platform/ui/WndInternal.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <map>
#include <string_view>

namespace
{

// Shared by every pass and keyed by window pointer; an entry stays until PassOverIn is called with
// an empty list for that window.
std::map<const CWnd*, std::vector<int>>& PassedOverIn()
{
    static std::map<const CWnd*, std::vector<int>> windows;
    return windows;
}

} // namespace

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate)
    , m_pDlgWnd(pDlgWnd)
{
    // The list is copied, so a PassOverIn call made after construction does not change this pass.
    const auto found = PassedOverIn().find(pDlgWnd);
    if (found != PassedOverIn().end())
        m_passedOver = found->second;
}

void CDataExchange::PassOverIn(const CWnd* pWnd, std::vector<int> ids)
{
    if (ids.empty())
        PassedOverIn().erase(pWnd);
    else
        PassedOverIn()[pWnd] = std::move(ids);
}

HWND CDataExchange::PrepareCtrl(int nIDC)
{
    // With no dialog window or no such control this is null, so a later Fail only sets the flag
    // and DDV_MaxChars sends no limit.
    m_hWndLastControl = m_pDlgWnd ? m_pDlgWnd->GetDlgItemHandle(nIDC) : nullptr;
    m_bEditLastControl = FALSE;
    return m_hWndLastControl;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC)
{
    HWND h = PrepareCtrl(nIDC);
    m_bEditLastControl = TRUE;
    return h;
}

bool CDataExchange::PassesOver(int nIDC)
{
    // Kept in the member so that the DDV_ checks after this control, which call Skip without an
    // id, give the same answer until the next exchange with an id.
    m_bPassingOver = std::find(m_passedOver.begin(), m_passedOver.end(), nIDC) != m_passedOver.end();
    return m_bPassingOver;
}

void CDataExchange::Fail()
{
    m_bFailed = TRUE;
    CWnd* control = CWnd::FromHandle(m_hWndLastControl);
    if (!control)
        return;
    control->SetFocus();
    // EM_SETSEL with 0 and -1 selects the whole edit text, so what the user types next replaces
    // it.
    if (m_bEditLastControl)
        control->SendMessage(EM_SETSEL, 0, -1);
}

bool ParseDialogInteger(const char* text, bool isSigned, long long& value)
{
    if (!text)
        return false;
    // Only spaces and tabs are skipped here, so the sign and digit checks below see the first real
    // character.
    while (*text == ' ' || *text == '\t')
        ++text;
    const char* p = text;
    if (*p == '-' && !isSigned)
        return false;
    if (*p == '+' || *p == '-')
        ++p;
    // A digit must follow the optional sign, so "", "+" and "- 5" are refused; strtoll alone would
    // give 0 for them. An unsigned read accepts "+5" but refuses "-0".
    if (!std::isdigit(static_cast<unsigned char>(*p)))
        return false;
    errno = 0;
    char* end = nullptr;
    // Parsing starts at text, not p, so the sign counts; errno is cleared first so ERANGE shows
    // overflow, as with "99999999999999999999".
    long long v = std::strtoll(text, &end, 10);
    if (errno == ERANGE)
        return false;
    while (*end == ' ' || *end == '\t')
        ++end;
    // Only trailing blanks may follow the number: "12a" is refused.
    if (*end)
        return false;
    value = v;
    return true;
}

UINT DialogTextInt(const char* text, BOOL* lpTrans, BOOL bSigned)
{
    long long value = 0;
    // The range depends on the sign. Unsigned "4294967295" is accepted and "4294967296" is
    // refused. Signed "-1" is accepted and returns the bit pattern UINT(-1).
    const bool ok = ParseDialogInteger(text, bSigned != FALSE, value) && value >= (bSigned ? INT32_MIN : 0)
        && value <= (bSigned ? INT32_MAX : UINT32_MAX);
    if (lpTrans)
        *lpTrans = ok;
    return ok ? UINT(value) : 0;
}

namespace
{

// A check: after a failure, or of a control passed over.
bool Skip(CDataExchange* pDX)
{
    return !pDX || pDX->m_bFailed || pDX->m_bPassingOver;
}

// An exchange of control nIDC.
bool Skip(CDataExchange* pDX, int nIDC)
{
    return !pDX || pDX->m_bFailed || pDX->PassesOver(nIDC);
}

void FailWith(CDataExchange* pDX, const CString& message)
{
    AfxMessageBox(message, MB_ICONEXCLAMATION);
    pDX->Fail();
}

// Loading writes the value in decimal. Saving parses it with T's signedness and checks it against
// T's limits: for BYTE, "300" parses to 300 > 255 and fails. After a failure value keeps what it
// held.
template <typename T> void TextNumber(CDataExchange* pDX, int nIDC, T& value)
{
    if (Skip(pDX, nIDC))
        return;
    HWND h = pDX->PrepareEditCtrl(nIDC);
    CWnd* control = CWnd::FromHandle(h);
    if (!control)
        return;
    constexpr bool isSigned = std::numeric_limits<T>::is_signed;
    if (!pDX->m_bSaveAndValidate) {
        CString text;
        if (isSigned)
            text.Format("%lld", static_cast<long long>(value));
        else
            text.Format("%llu", static_cast<unsigned long long>(value));
        control->SetWindowText(text);
        return;
    }
    CString text;
    control->GetWindowText(text);
    long long v = 0;
    if (!ParseDialogInteger(text, isSigned, v) || v < static_cast<long long>(std::numeric_limits<T>::min())
        || v > static_cast<long long>(std::numeric_limits<T>::max())) {
        FailWith(pDX, "Please enter an integer.");
        return;
    }
    value = static_cast<T>(v);
}

template <typename T> void MinMax(CDataExchange* pDX, T value, T minVal, T maxVal)
{
    // Acts only when saving and out of range; the message and the focus go to the control the
    // preceding DDX_ prepared. Example: DDV_MinMaxInt(pDX, 0, 1, 10) fails with "between 1 and
    // 10".
    if (Skip(pDX) || !pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
        return;
    CString message;
    if (std::numeric_limits<T>::is_signed)
        message.Format("Please enter an integer between %lld and %lld.", static_cast<long long>(minVal),
            static_cast<long long>(maxVal));
    else
        message.Format("Please enter an integer between %llu and %llu.",
            static_cast<unsigned long long>(minVal), static_cast<unsigned long long>(maxVal));
    FailWith(pDX, message);
}

// A value a control gives with one message and takes with another.
void ExchangeByMessages(CDataExchange* pDX, int nIDC, int& value, UINT getMessage, UINT setMessage)
{
    if (Skip(pDX, nIDC))
        return;
    HWND h = pDX->PrepareCtrl(nIDC);
    if (!h)
        return;
    // The control's answer is taken as the value unchanged; a combo or list box with no selection
    // gives -1.
    if (pDX->m_bSaveAndValidate)
        value = int(::SendMessage(h, getMessage));
    else
        ::SendMessage(h, setMessage, WPARAM(value));
}

// The selected item's text of a list or combo box, empty when none is.
CString SelectedItemText(HWND h, UINT curSelMessage, UINT lengthMessage, UINT textMessage)
{
    CString value;
    // A selection of -1 means none is selected, and the text stays empty. GetBuffer(n) makes room
    // for the n characters the length message reported, and ReleaseBuffer sets the length from the
    // text written.
    int sel = int(::SendMessage(h, curSelMessage));
    if (sel >= 0) {
        int n = int(::SendMessage(h, lengthMessage, WPARAM(sel)));
        if (n >= 0) {
            ::SendMessage(h, textMessage, WPARAM(sel), reinterpret_cast<LPARAM>(value.GetBuffer(n)));
            value.ReleaseBuffer();
        }
    }
    return value;
}

} // namespace

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    if (Skip(pDX, nIDC))
        return;
    CWnd* control = CWnd::FromHandle(pDX->PrepareEditCtrl(nIDC));
    if (!control)
        return;
    if (pDX->m_bSaveAndValidate)
        control->GetWindowText(value);
    else
        control->SetWindowText(value);
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value)
{
    TextNumber(pDX, nIDC, value);
}
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value)
{
    TextNumber(pDX, nIDC, value);
}
void DDX_Text(CDataExchange* pDX, int nIDC, long& value)
{
    TextNumber(pDX, nIDC, value);
}
void DDX_Text(CDataExchange* pDX, int nIDC, short& value)
{
    TextNumber(pDX, nIDC, value);
}
void DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value)
{
    TextNumber(pDX, nIDC, value);
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    ExchangeByMessages(pDX, nIDC, value, BM_GETCHECK, BM_SETCHECK);
}

void DDX_Radio(CDataExchange* pDX, int nIDC, int& value)
{
    if (Skip(pDX, nIDC))
        return;
    CWnd* first = CWnd::FromHandle(pDX->PrepareCtrl(nIDC));
    if (!first)
        return;
    if (pDX->m_bSaveAndValidate)
        value = -1;
    // The group runs from the first button to the window before the next WS_GROUP.
    CWnd* button = first;
    int index = 0;
    do {
        if (KindOf(button) == WndKind::RadioButton) {
            if (pDX->m_bSaveAndValidate) {
                // Only the first checked button sets the value, because value < 0 holds only until
                // then.
                if (button->SendMessage(BM_GETCHECK) == BST_CHECKED && value < 0)
                    value = index;
            } else {
                button->SendMessage(BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED);
            }
            // Only radio buttons take an index. Other windows in the group are stepped over: in
            // radio, static, radio with the second radio checked, the value is 1.
            ++index;
        }
        // The walk ends when there is no next item or it comes back to the first button.
        button = first->GetParent() ? first->GetParent()->GetNextDlgGroupItem(button) : nullptr;
    } while (button && button != first);
}

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    ExchangeByMessages(pDX, nIDC, index, CB_GETCURSEL, CB_SETCURSEL);
}

namespace
{

void ComboString(CDataExchange* pDX, int nIDC, CString& value, UINT findMessage)
{
    if (Skip(pDX, nIDC))
        return;
    CWnd* combo = CWnd::FromHandle(pDX->PrepareCtrl(nIDC));
    if (!combo)
        return;
    // A drop-down list has no editable text, so its value is the selected item's text; the other
    // styles read and write the edit text.
    bool dropList = (combo->GetStyle() & 0x3) == CBS_DROPDOWNLIST;
    if (pDX->m_bSaveAndValidate) {
        if (!dropList) {
            combo->GetWindowText(value);
            return;
        }
        value = SelectedItemText(combo->m_hWnd, CB_GETCURSEL, CB_GETLBTEXTLEN, CB_GETLBTEXT);
        return;
    }
    // Searching from -1 covers the whole list. A match is selected; otherwise an editable combo
    // shows the text as given and a drop-down list is left with no selection.
    int found = int(combo->SendMessage(findMessage, WPARAM(-1), reinterpret_cast<LPARAM>(value.GetString())));
    if (found >= 0)
        combo->SendMessage(CB_SETCURSEL, WPARAM(found));
    else if (!dropList)
        combo->SetWindowText(value);
    else
        combo->SendMessage(CB_SETCURSEL, WPARAM(-1));
}

} // namespace

void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value)
{
    ComboString(pDX, nIDC, value, CB_FINDSTRING);
}

void DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value)
{
    ComboString(pDX, nIDC, value, CB_FINDSTRINGEXACT);
}

void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    ExchangeByMessages(pDX, nIDC, index, LB_GETCURSEL, LB_SETCURSEL);
}

void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value)
{
    if (Skip(pDX, nIDC))
        return;
    HWND h = pDX->PrepareCtrl(nIDC);
    if (!h)
        return;
    if (pDX->m_bSaveAndValidate) {
        value = SelectedItemText(h, LB_GETCURSEL, LB_GETTEXTLEN, LB_GETTEXT);
        return;
    }
    ::SendMessage(h, LB_SELECTSTRING, WPARAM(-1), reinterpret_cast<LPARAM>(value.GetString()));
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    // Binds only a control object not yet attached to a window; it runs even after a failure or
    // for a passed-over id.
    if (!pDX || rControl.m_hWnd)
        return;
    rControl.SubclassDlgItem(UINT(nIDC), pDX->m_pDlgWnd);
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal)
{
    MinMax(pDX, value, minVal, maxVal);
}
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal)
{
    MinMax(pDX, value, minVal, maxVal);
}
void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal)
{
    MinMax(pDX, value, minVal, maxVal);
}
void DDV_MinMaxDWord(CDataExchange* pDX, DWORD value, DWORD minVal, DWORD maxVal)
{
    MinMax(pDX, value, minVal, maxVal);
}
void DDV_MinMaxShort(CDataExchange* pDX, short value, short minVal, short maxVal)
{
    MinMax(pDX, value, minVal, maxVal);
}
void DDV_MinMaxByte(CDataExchange* pDX, BYTE value, BYTE minVal, BYTE maxVal)
{
    MinMax(pDX, value, minVal, maxVal);
}

void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars)
{
    if (Skip(pDX))
        return;
    if (!pDX->m_bSaveAndValidate) {
        // Loading limits the edit the preceding DDX_ prepared; with no prepared control nothing is
        // sent.
        if (pDX->m_hWndLastControl)
            ::SendMessage(pDX->m_hWndLastControl, EM_LIMITTEXT, WPARAM(nChars));
        return;
    }
    // The limit counts bytes, as the edit and the field the text goes
    // into; a character beyond plain English ones takes more than one, and
    // the message says so where the text has any.
    if (value.GetLength() > nChars) {
        const std::string_view text = value.GetString();
        // Any byte with its high bit set chooses the longer message.
        const bool plain = std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; });
        CString message;
        message.Format(plain ? "Please enter no more than %d characters."
                             : "Please enter no more than %d characters; a character beyond English letters, "
                               "digits and signs counts as 2 to 4.",
            nChars);
        FailWith(pDX, message);
    }
}
