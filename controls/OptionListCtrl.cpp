/*
 * Shows a channel's options as title and value rows, edits them on click, and writes them back
 * into a CFG_CHANNEL_ENTRY. SetTitles picks the rows for a family and records their order in
 * m_Rows, which RowOf uses to find an option's row, so it must run before SetValues or GetValues.
 * Options without a row are skipped both ways. Values changed by a click or an edit call Modified
 * to flag the owner's page.
 */
#include "controls/OptionListCtrl.h"

#include "link/ChannelSettings.h"
#include "platform/ui/DataExchange.h"
#include "resources/setup/Resource.h"
#include "treegrid/ListInPlaceEdit.h"

#include <algorithm>
#include <cstdlib>

namespace
{

constexpr UINT kInPlaceEditId = 4660;
// A family equal to this gets only the type and monochrome rows.
constexpr uint32_t kStreamServerFamily = 2;

CString Load(UINT id)
{
    CString text;
    text.LoadString(id);
    return text;
}

UINT TitleOf(COptionListCtrl::Option option)
{
    switch (option) {
    case COptionListCtrl::OPTION_TYPE:
        return IDS_OPTION_CAMERA_TYPE;
    case COptionListCtrl::OPTION_ROTATION:
        return IDS_OPTION_ROTATION;
    case COptionListCtrl::OPTION_MONOCHROME:
        return IDS_OPTION_MONOCHROME;
    case COptionListCtrl::OPTION_MOTION:
        return IDS_OPTION_MOTION;
    case COptionListCtrl::OPTION_PTZ:
        break;
    }
    // OPTION_PTZ and any value outside the listed cases share the PTZ title.
    return IDS_OPTION_PTZ;
}

} // namespace

BEGIN_MESSAGE_MAP(COptionListCtrl, CListCtrl)
ON_WM_LBUTTONDOWN()
ON_NOTIFY_REFLECT(LVN_ENDLABELEDIT, OnEndLabelEdit)
END_MESSAGE_MAP()

void COptionListCtrl::InitColumns()
{
    CRect client;
    GetClientRect(&client);
    InsertColumn(0, "", LVCFMT_LEFT, client.Width() / 2);
    // The value column takes the remainder, so a 301-pixel client splits 150 and 151 with no gap.
    InsertColumn(1, "", LVCFMT_LEFT, client.Width() - client.Width() / 2);
}

void COptionListCtrl::SetTitles(uint32_t family)
{
    ClearTitles();
    if (family == kStreamServerFamily)
        m_Rows = { OPTION_TYPE, OPTION_MONOCHROME };
    else
        m_Rows = { OPTION_TYPE, OPTION_ROTATION, OPTION_MONOCHROME, OPTION_MOTION, OPTION_PTZ };
    for (size_t row = 0; row < m_Rows.size(); ++row)
        InsertItem(int(row), Load(TitleOf(m_Rows[row])));
}

void COptionListCtrl::SetValues(const CFG_CHANNEL_ENTRY& entry, LPCTSTR ptzCaption)
{
    auto set = [this](Option option, const CString& text) {
        const int row = RowOf(option);
        if (row >= 0)
            SetItemText(row, 1, text);
    };
    set(OPTION_TYPE, (entry.byFlags & CHANNEL_PAL) ? "PAL" : "NTSC");
    set(OPTION_ROTATION, Load((entry.byFlags & CHANNEL_ROTATED) ? IDS_SWITCH_ON : IDS_SWITCH_OFF));
    set(OPTION_MONOCHROME, Load((entry.byFlags & CHANNEL_MONOCHROME) ? IDS_SWITCH_ON : IDS_SWITCH_OFF));
    CString threshold;
    // The threshold is shown as a plain decimal, the same form OnEndLabelEdit writes back.
    threshold.Format("%d", MotionThreshold(entry));
    set(OPTION_MOTION, threshold);
    set(OPTION_PTZ, ptzCaption);
}

void COptionListCtrl::ClearTitles()
{
    DestroyEditor();
    DeleteAllItems();
    m_Rows.clear();
}

void COptionListCtrl::ClearValues()
{
    DestroyEditor();
    // Titles and m_Rows stay, so a later SetValues refills the same rows.
    for (int row = 0; row < GetItemCount(); ++row)
        SetItemText(row, 1, "");
}

int COptionListCtrl::RowOf(Option option) const
{
    const auto it = std::find(m_Rows.begin(), m_Rows.end(), option);
    // -1 means the option has no row, such as OPTION_MOTION after SetTitles for the two-row
    // family.
    return it == m_Rows.end() ? -1 : int(it - m_Rows.begin());
}

CString COptionListCtrl::Value(Option option) const
{
    const int row = RowOf(option);
    return row < 0 ? CString() : GetItemText(row, 1);
}

void COptionListCtrl::GetValues(CFG_CHANNEL_ENTRY* entry) const
{
    if (m_Rows.empty())
        return;
    const CString on = Load(IDS_SWITCH_ON);
    // Starting from the entry's own flags keeps the bits of options that have no row, such as
    // rotation for the two-row family.
    uint8_t flags = entry->byFlags;
    // Only a bit a row shows is taken from it.
    auto take = [&](Option option, uint8_t bit, bool set) {
        if (RowOf(option) >= 0)
            flags = uint8_t(set ? flags | bit : flags & ~bit);
    };
    take(OPTION_TYPE, CHANNEL_PAL, Value(OPTION_TYPE) == "PAL");
    take(OPTION_ROTATION, CHANNEL_ROTATED, Value(OPTION_ROTATION) == on);
    take(OPTION_MONOCHROME, CHANNEL_MONOCHROME, Value(OPTION_MONOCHROME) == on);
    entry->byFlags = flags;
    if (RowOf(OPTION_MOTION) >= 0)
        entry->wMotion = uint16_t(DialogTextInt(Value(OPTION_MOTION)));
}

BOOL COptionListCtrl::DestroyEditor()
{
    BOOL open = FALSE;
    // Returns TRUE when a visible PTZ button was hidden or an edit was open.
    if (m_pPtzButton && m_pPtzButton->GetSafeHwnd() && (m_pPtzButton->GetStyle() & WS_VISIBLE)) {
        m_pPtzButton->ShowWindow(SW_HIDE);
        open = TRUE;
    }
    if (m_pEdit) {
        // The edit reports its text as it loses the focus, then goes.
        SetFocus();
        // This is checked again because the focus change can end the edit, and OnEndLabelEdit then
        // clears m_pEdit.
        if (m_pEdit && m_pEdit->GetSafeHwnd())
            m_pEdit->DestroyWindow();
        m_pEdit = nullptr;
        open = TRUE;
    }
    return open;
}

void COptionListCtrl::UpdatePtzValue(LPCTSTR caption)
{
    const int row = RowOf(OPTION_PTZ);
    if (row >= 0)
        SetItemText(row, 1, caption);
    Modified();
    DestroyEditor();
}

void COptionListCtrl::Modified()
{
    if (m_pOwner)
        m_pOwner->SetPageModified();
}

void COptionListCtrl::OnLButtonDown(UINT, CPoint point)
{
    LVHITTESTINFO hit {};
    hit.pt = point;
    SubItemHitTest(&hit);
    // Clicks off the rows, and clicks arriving while an earlier click is still being handled, are
    // ignored; the base handler is never called here.
    if (hit.iItem < 0 || hit.iItem >= int(m_Rows.size()) || m_bBusy)
        return;
    m_bBusy = TRUE;
    // Any open editor is closed before the clicked row acts, so at most one is open at a time.
    DestroyEditor();
    const Option option = m_Rows[size_t(hit.iItem)];
    const CString on = Load(IDS_SWITCH_ON), off = Load(IDS_SWITCH_OFF);
    const CString value = GetItemText(hit.iItem, 1);
    CRect cell;
    GetSubItemRect(hit.iItem, 1, LVIR_BOUNDS, cell);
    switch (option) {
    case OPTION_TYPE:
        // Any value other than PAL, blank included, becomes PAL.
        SetItemText(hit.iItem, 1, value == "PAL" ? "NTSC" : "PAL");
        Modified();
        break;
    case OPTION_ROTATION:
    case OPTION_MONOCHROME:
        SetItemText(hit.iItem, 1, value == on ? off : on);
        Modified();
        break;
    case OPTION_MOTION:
        m_pEdit = new CListInPlaceEdit(hit.iItem, 1, value);
        if (!m_pEdit->Create(
                WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL | ES_NUMBER, cell, this, kInPlaceEditId)) {
            delete m_pEdit;
            m_pEdit = nullptr;
            break;
        }
        // Three digits under ES_NUMBER match the 0 to 999 range checked when the edit ends.
        m_pEdit->LimitText(3);
        m_pEdit->SetFocus();
        break;
    case OPTION_PTZ:
        if (m_pPtzButton && m_pPtzButton->GetSafeHwnd()) {
            m_pPtzButton->SetWindowText(value);
            m_pPtzButton->MoveWindow(cell.left, cell.top, cell.Width(), cell.Height());
            m_pPtzButton->ShowWindow(SW_SHOW);
        }
        break;
    }
    m_bBusy = FALSE;
}

void COptionListCtrl::OnEndLabelEdit(NMHDR* pNMHDR, LRESULT* pResult)
{
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(pNMHDR);
    m_pEdit = nullptr;
    *pResult = 0;
    // A null text means the edit was cancelled, so the cell keeps its value.
    if (!info->item.pszText)
        return;
    // Thresholds run from 0 to 999; anything else keeps the old value.
    const CString text = info->item.pszText;
    BOOL number = FALSE;
    const int value = int(DialogTextInt(text, &number));
    if (!number || value < 0 || value > 999)
        return;
    CString shown;
    shown.Format("%d", value);
    // Text is normalised before comparing, so typing 007 over 7 stores 7 and flags no change.
    if (shown != GetItemText(info->item.iItem, 1)) {
        SetItemText(info->item.iItem, 1, shown);
        Modified();
    }
}
