/*
 * Sets up a grid whose cells show check-mark images, and flips those images when the user edits a
 * cell. CreateCheckMarkImages loads the image strip. PrepareCheckMarkGrid attaches the strip and
 * turns off resizing, drag-and-drop, sorting and title tips. AnswerCheckMarkEdit answers an edit
 * notice by toggling the cell through ToggleCheckMark. SetCheckMark and SetCheckMarkAvailable
 * write the image that CheckMarkFor picks from a granted flag and an availability flag.
 */
#include "controls/CheckMarkGrid.h"

#include "resources/setup/Resource.h"

BOOL CreateCheckMarkImages(CImageList& images)
{
    // Each image is 16 pixels wide, the list grows by 2, and red pixels form the mask.
    return images.Create(IDB_CHECK_MARKS, 16, 2, RGB(255, 0, 0));
}

void PrepareCheckMarkGrid(CGridCtrl& grid, CImageList* images)
{
    grid.SetImageList(images);
    grid.SetTextBkColor(RGB(255, 255, 255));
    grid.SetRowResize(FALSE);
    grid.SetColumnResize(FALSE);
    grid.SetDragAndDrop(FALSE);
    grid.SetSortOnClick(FALSE);
    grid.EnableTitleTips(FALSE);
}

bool ToggleCheckMark(CGridCtrl& grid, int row, int col)
{
    // Cut, paste and Delete send the same notice as a click: they are not
    // clicks, and a mark never changes by them.
    if (grid.IsCommandEdit())
        return false;
    const int image = grid.GetItemImage(row, col);
    // Only the clear and ticked images swap with each other; a cell holding any other image keeps
    // it, and the caller gets false.
    if (image != CHECK_CLEAR && image != CHECK_TICKED)
        return false;
    grid.SetItemImage(row, col, image == CHECK_TICKED ? CHECK_CLEAR : CHECK_TICKED);
    grid.RedrawCell(row, col);
    return true;
}

LRESULT AnswerCheckMarkEdit(CGridCtrl& grid, const NMHDR* pNMHDR, bool* pChanged)
{
    const auto* item = reinterpret_cast<const NM_GRIDVIEW*>(pNMHDR);
    *pChanged = false;
    // Column 0 is answered with 0 and never toggled; every other column returns 1, whether or not
    // the mark changed.
    if (item->iColumn == 0)
        return 0;
    *pChanged = ToggleCheckMark(grid, item->iRow, item->iColumn);
    return 1;
}

void SetCheckMarkAvailable(CGridCtrl& grid, int row, int col, bool available)
{
    // The granted state is read back from the cell's current image, so only availability changes.
    SetCheckMark(grid, row, col, IsCheckMarkGranted(grid, row, col), available);
}

void SetCheckMark(CGridCtrl& grid, int row, int col, bool granted, bool available)
{
    grid.SetItemImage(row, col, CheckMarkFor(granted, available));
    grid.RedrawCell(row, col);
}
