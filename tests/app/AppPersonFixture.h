// The running program used as a person uses it: beside a simulated
// recorder, the device is picked with a click on its row, the password typed
// into the login bar and Login pressed; the pages are reached through their
// tabs. Every input goes to a position of the main window (tests/platform
// PersonInput), so that what covers a control or holds the mouse counts.
#pragma once

#include "AppDeviceFixture.h"

#include "pages/ConfigPage.h"
#include "pages/PropertyConfig.h"
#include "pages/SheetAssembly.h"
#include "platform/ui/TabCtrl.h"
#include "tests/support/PersonInput.h"

#include <vector>

class AppPersonTest : public AppDeviceTest
{
protected:
    static constexpr uint32_t kRecorder = 0x7F000021;

    // Starts the program beside a recorder of `recorderClass` and logs in to
    // it as a person does; the settings sheet is open afterwards.
    void LoginToRecorder(int recorderClass);
    // The same beside a device of `family` (a camera family, or 4).
    void LoginToDevice(uint32_t family, int recorderClass = 2);
    // Called before the device is added: a test gives it other firmware here.
    virtual void ShapeDevice(sim::DeviceProfile&) { }
    // Called when the device has been added, before the program starts: a
    // test starts here what else the device serves.
    virtual void DeviceAdded() { }
    // Picks the device with a click on its row and types its password into
    // the login bar.
    void EnterPassword();
    // Clicks the middle of a control of `parent`.
    void ClickControl(CWnd* parent, int id);
    // Clicks into an edit of `parent`, selects what it holds with Home and
    // Shift+End and types `text` over it.
    void TypeInto(CWnd* parent, int id, const char* text);
    // Opens the drop-down list `id` of `parent` with a click and clicks its
    // entry `index`.
    void PickEntry(CWnd* parent, int id, int index);
    // Clicks row `index` of the list box `id` of `parent`.
    void ClickListRow(CWnd* parent, int id, int index);
    // Clicks the row of `node`, then right-clicks it; the menu's entry
    // `command` is chosen (0: none). Gives the entries the menu offered
    // enabled.
    std::vector<UINT> RightClickRow(CTreeItem* node, UINT command);
    // Where a person points at the shown row of `node`: just inside its label.
    CPoint LabelPoint(CTreeItem* node) const;

    CPropertyConfig* Sheet() const { return View()->GetSheet(); }
    CTabCtrl* Tabs() const { return Sheet() ? Sheet()->GetTabControl() : nullptr; }
    // Where the tab of page `index` lies on the tab control.
    CRect TabRect(int index) const;
    // Clicks the tab of page `index` where it shows.
    void ClickTab(int index);
    // The page of `slot`, shown by a click on its tab.
    CConfigPage* OpenPage(SheetSlot slot);
    int ActivePage() const { return Sheet() ? Sheet()->GetActiveIndex() : -1; }

    size_t m_recorder = 0;
};
