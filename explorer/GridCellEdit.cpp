/*
 * The drop-down editor of a tree-grid cell. It copies its choices when built, lists them and takes
 * the focus when its window is made, and closing the list hands the focus back to the grid. Losing
 * the focus ends the edit: the chosen text and its item data go to SendEndLabelEdit, then the
 * window is closed. TakeEditorKey sees each message, with m_bESC, before the combo box does.
 */
#include "explorer/GridCellEdit.h"

#include "messages/WindowMessages.h"
#include "platform/ui/ListCtrl.h"

namespace morrik
{

BEGIN_MESSAGE_MAP(CGridCellCombo, CComboBox)
ON_WM_CREATE()
ON_WM_KILLFOCUS()
ON_CONTROL_REFLECT(CBN_CLOSEUP, OnCloseUp)
END_MESSAGE_MAP()

CGridCellCombo::CGridCellCombo(int nItem, int nSubItem, const CStringList* pChoices)
    : m_nItem(nItem)
    , m_nSubItem(nSubItem)
    , m_choices(pChoices ? *pChoices : CStringList())
{
}

int CGridCellCombo::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CComboBox::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (CWnd* grid = GetParent())
        SetFont(grid->GetFont());
    for (const CString& choice : m_choices)
        AddString(choice);
    SetFocus();
    return 0;
}

BOOL CGridCellCombo::PreTranslateMessage(MSG* pMsg)
{
    return TakeEditorKey(this, pMsg, FALSE, m_bESC) || CComboBox::PreTranslateMessage(pMsg);
}

void CGridCellCombo::OnCloseUp()
{
    if (CWnd* grid = GetParent())
        grid->SetFocus();
}

void CGridCellCombo::OnKillFocus(CWnd* pNewWnd)
{
    CComboBox::OnKillFocus(pNewWnd);
    // The edit ends only once, so a later loss of focus, before the posted close is handled,
    // reports nothing more.
    if (m_bEnded)
        return;
    m_bEnded = TRUE;
    const int selected = GetCurSel();
    // Without a selection, or after Escape, nothing is reported, but the editor still closes.
    if (selected >= 0 && !m_bESC) {
        CString text;
        GetLBText(selected, text);
        SendEndLabelEdit(this, m_nItem, m_nSubItem, text.GetString(), LVIF_TEXT | LVIF_PARAM,
            LPARAM(GetItemData(selected)));
    }
    // Posted rather than destroyed here, so this handler finishes before the window goes.
    PostMessage(WM_CLOSE);
}

void CGridCellCombo::PostNcDestroy()
{
    CComboBox::PostNcDestroy();
    // The editor owns itself, so it must be made with new and never deleted by anyone else.
    delete this;
}

} // namespace morrik
