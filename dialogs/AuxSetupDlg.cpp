/*
 * Edits the aux entries held in m_Entries, which SetAuxBlock fills from a caller's block before
 * the dialog runs and GetAuxBlock copies back. Each entry has a use box, a name edit and a value
 * edit with a spin control, found by consecutive control IDs per entry. OnCommand sends each edit
 * of those controls to the handler for its entry, which writes it straight into m_Entries.
 * m_bFilling, cleared at the end of OnInitDialog and set around the dialog's own rewrite of a
 * value, keeps commands from reaching those handlers.
 */
#include "dialogs/AuxSetupDlg.h"

#include "platform/base/WholeChars.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/SpinButtonCtrl.h"

#include <cstdlib>
#include <cstring>

namespace
{

// The most bytes a name may take, both in the edit and in the stored field.
constexpr int kNameLength = 23;

// These helpers rely on each control kind having consecutive IDs, one per entry, starting at its
// FIRST ID.
int UseId(int k)
{
    return IDC_AUX_USE_FIRST + k;
}
int NameId(int k)
{
    return IDC_AUX_NAME_FIRST + k;
}
int SpinId(int k)
{
    return IDC_AUX_SPIN_FIRST + k;
}
int ValueId(int k)
{
    return IDC_AUX_VALUE_FIRST + k;
}

} // namespace

CAuxSetupDlg::CAuxSetupDlg(CWnd* pParent)
    : CDialog(IDD_AUX_SETUP, pParent)
{
}

void CAuxSetupDlg::SetAuxBlock(const uint8_t block[512])
{
    // The copy length is the size of m_Entries, taken from the start of the block.
    std::memcpy(m_Entries, block, sizeof m_Entries);
}

void CAuxSetupDlg::GetAuxBlock(uint8_t block[512]) const
{
    std::memcpy(block, m_Entries, sizeof m_Entries);
}

void CAuxSetupDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    for (int k = 0; k < kEntries; ++k) {
        DDX_Text(pDX, NameId(k), m_strNames[k]);
        DDV_MaxChars(pDX, m_strNames[k], kNameLength);
    }
}

BOOL CAuxSetupDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Its size is its own; its place stays over the window it belongs to.
    SetWindowPos(nullptr, 0, 0, 330, 504, SWP_NOMOVE | SWP_NOZORDER);
    CenterWindow();
    const struct {
        int id, x, cx;
    } headers[] = { { IDC_AUX_USE_HEADER, 2, 36 }, { IDC_AUX_NAME_HEADER, 40, 218 },
        { IDC_AUX_VALUE_HEADER, 258, 60 } };
    for (const auto& h : headers) {
        if (CWnd* header = GetDlgItem(h.id))
            header->MoveWindow(h.x, 6, h.cx, 24);
    }
    for (int k = 0; k < kEntries; ++k) {
        // Rows are 26 pixels apart from y = 32, so entry 3 sits at 110.
        const int y = 32 + 26 * k;
        GetDlgItem(UseId(k))->MoveWindow(0, y, 36, 24);
        GetDlgItem(NameId(k))->MoveWindow(44, y, 210, 24);
        GetDlgItem(ValueId(k))->MoveWindow(258, y, 60, 24);
        auto* spin = static_cast<CSpinButtonCtrl*>(GetDlgItem(SpinId(k)));
        spin->SetRange32(0, int(kMaxValue));
        spin->SetPos(0);
        // The value edit is the spin's buddy, so spinning rewrites the edit, and its EN_CHANGE
        // stores the value.
        spin->SetBuddy(GetDlgItem(ValueId(k)));
        // The box is checked only for byUse 1; any other byte shows unchecked.
        CheckDlgButton(UseId(k), m_Entries[k].byUse == 1);
        // A stored name may fill its field with no terminator, so strnlen caps the read at 23
        // bytes.
        m_strNames[k] = CString(m_Entries[k].szName, int(strnlen(m_Entries[k].szName, kNameLength)));
        static_cast<CEdit*>(GetDlgItem(NameId(k)))->LimitText(kNameLength);
        SetDlgItemInt(ValueId(k), m_Entries[k].dwValue, FALSE);
    }
    UpdateData(FALSE);
    CRect client;
    GetClientRect(&client);
    // OK and Cancel sit 30 pixels above the bottom of the client area, 4 pixels apart, at the
    // right.
    GetDlgItem(IDOK)->MoveWindow(client.Width() - 170, client.Height() - 30, 80, 26);
    GetDlgItem(IDCANCEL)->MoveWindow(client.Width() - 86, client.Height() - 30, 80, 26);
    m_bFilling = false;
    return TRUE;
}

BOOL CAuxSetupDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (!m_bFilling) {
        // The ID's offset from the first ID of its kind is the entry index: NameId(2) edits entry
        // 2.
        if (code == BN_CLICKED && id >= UseId(0) && id < UseId(kEntries)) {
            OnUseClicked(id - UseId(0));
            return TRUE;
        }
        if (code == EN_CHANGE && id >= NameId(0) && id < NameId(kEntries)) {
            OnNameChanged(id - NameId(0));
            return TRUE;
        }
        if (code == EN_CHANGE && id >= ValueId(0) && id < ValueId(kEntries)) {
            OnValueChanged(id - ValueId(0));
            return TRUE;
        }
    }
    // Commands outside the three ranges, and all commands while filling, go to the base class; OK
    // and Cancel go there too.
    return CDialog::OnCommand(wParam, lParam);
}

void CAuxSetupDlg::OnUseClicked(int entry)
{
    m_Entries[entry].byUse = IsDlgButtonChecked(UseId(entry)) ? 1 : 0;
}

void CAuxSetupDlg::OnNameChanged(int entry)
{
    CString text;
    GetDlgItemText(NameId(entry), text);
    char* name = m_Entries[entry].szName;
    // The field is zeroed first, so a shorter name leaves no trace of the old one.
    // WholeCharsLength gives how many of the text's bytes, at most 23, are copied.
    std::memset(name, 0, sizeof m_Entries[entry].szName);
    std::memcpy(name, text, WholeCharsLength(text, size_t(text.GetLength()), kNameLength));
}

void CAuxSetupDlg::OnValueChanged(int entry)
{
    CString text;
    GetDlgItemText(ValueId(entry), text);
    // Non-digit text parses as 0. A value over kMaxValue is clamped and written back with
    // m_bFilling set, so the EN_CHANGE from that rewrite is not handled again.
    unsigned long value = std::strtoul(text, nullptr, 10);
    if (value > kMaxValue) {
        value = kMaxValue;
        m_bFilling = true;
        SetDlgItemInt(ValueId(entry), UINT(value), FALSE);
        m_bFilling = false;
    }
    m_Entries[entry].dwValue = uint32_t(value);
}
