// The in-place editors of the tree-grid's cells: an edit for texts and a
// drop-down list for cells with choices. Each reports its result to the
// grid's parent as an end-of-label-edit notification on the grid's behalf
// (no text when cancelled with Escape) and deletes itself when its window
// is destroyed.
#pragma once

#include "explorer/ItemInfo.h"
#include "morrikExport.h"
#include "platform/ui/Controls.h"
#include "treegrid/ListInPlaceEdit.h"

namespace morrik
{

// The text editor: the list's in-place edit, at most 24 characters.
class MORRIK_EXPORT CGridCellEdit : public CListInPlaceEdit
{
public:
    static constexpr int kMaxChars = 24;

    CGridCellEdit(int nItem, int nSubItem, const CString& strInitText)
        : CListInPlaceEdit(nItem, nSubItem, strInitText, kMaxChars)
    {
    }
};

class MORRIK_EXPORT CGridCellCombo : public CComboBox
{
public:
    CGridCellCombo(int nItem, int nSubItem, const CStringList* pChoices);
    BOOL PreTranslateMessage(MSG* pMsg) override;

    int m_nItem;
    int m_nSubItem;
    CStringList m_choices;
    BOOL m_bESC = FALSE;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnKillFocus(CWnd* pNewWnd);
    void OnCloseUp();
    void PostNcDestroy() override;

private:
    BOOL m_bEnded = FALSE;
    DECLARE_MESSAGE_MAP()
};

} // namespace morrik
