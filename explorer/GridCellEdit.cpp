#include "explorer/GridCellEdit.h"

#include "messages/WindowMessages.h"
#include "platform/ui/ListCtrl.h"

namespace morrik
{

namespace
{

// Enter and Escape end a choice here, so that no dialog around the grid
// takes them for its default or cancel button.
BOOL EditorKey(CWnd* editor, MSG* pMsg, BOOL& escape)
{
    if (pMsg->message != WM_KEYDOWN || pMsg->hwnd != editor->m_hWnd)
        return FALSE;
    const WPARAM key = pMsg->wParam;
    if (key != VK_RETURN && key != VK_ESCAPE)
        return FALSE;
    CWnd* grid = editor->GetParent();
    if (grid)
        grid->SendMessage(WM_INPLACE_EDIT_KEY);
    if (key == VK_ESCAPE)
        escape = TRUE;
    if (grid)
        grid->SetFocus();
    return TRUE;
}

} // namespace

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
    return EditorKey(this, pMsg, m_bESC) || CComboBox::PreTranslateMessage(pMsg);
}

void CGridCellCombo::OnCloseUp()
{
    if (CWnd* grid = GetParent())
        grid->SetFocus();
}

void CGridCellCombo::OnKillFocus(CWnd* pNewWnd)
{
    CComboBox::OnKillFocus(pNewWnd);
    if (m_bEnded)
        return;
    m_bEnded = TRUE;
    const int selected = GetCurSel();
    if (selected >= 0 && !m_bESC) {
        CString text;
        GetLBText(selected, text);
        SendEndLabelEdit(this, m_nItem, m_nSubItem, text.GetString(), LVIF_TEXT | LVIF_PARAM,
            LPARAM(GetItemData(selected)));
    }
    PostMessage(WM_CLOSE);
}

void CGridCellCombo::PostNcDestroy()
{
    CComboBox::PostNcDestroy();
    delete this;
}

} // namespace morrik
