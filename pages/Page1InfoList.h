// The information page's list: the device-information list, whose
// description value is edited in place and whose fact rows open the tab
// that edits them on a double-click.
#pragma once

#include "controls/CamInfoListCtrl.h"
#include "link/CameraInfo.h"
#include "link/StreamServerBlocks.h"

class CListInPlaceEdit;

// What the list asks of the page that shows it.
class IInfoListOwner
{
public:
    // Shows the sheet's page with this index (a fact row was double-clicked).
    virtual void OpenPage(int page) = 0;
    // The description as the person left its cell.
    virtual void SetDescription(const CString& text) = 0;

protected:
    ~IInfoListOwner() = default;
};

class CPage1InfoList : public CCamInfoListCtrl
{
public:
    // The page told about description edits and fact rows opened.
    void SetOwner(IInfoListOwner* pOwner) { m_pOwner = pOwner; }
    // The device summary in the family's form (recorders with their channel
    // count); only the rows with a bit in `rows` show a value, the others
    // were not read and show none.
    void ShowInfo(const CAMERA_INFO& info, int channelCount, unsigned rows = ~0u);
    void SetContent(int index, const tagContentInfo& content);

    // Opens the in-place edit over a cell; null when the row cannot be shown.
    CListInPlaceEdit* EditSubLabel(int row, int column);
    // The end of an in-place edit of a value cell; a null text is a cancel.
    void EndLabelEdit(int row, const char* text);

protected:
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnEndLabelEditNotify(NMHDR* pNMHDR, LRESULT* pResult);

    DECLARE_MESSAGE_MAP()

private:
    void ShowAllRows(const CAMERA_INFO& info, int channelCount);

    IInfoListOwner* m_pOwner = nullptr;
};
