#include "tests/pages/PageFixture.h"

#include "controls/GridCtrl.h"
#include "controls/GridInPlaceList.h"
#include "device/CurrentDevice.h"
#include "pages/SheetAssembly.h"
#include "pages/SheetFactory.h"
#include "pages/common/TimeZones.h"
#include "platform/msg/WndBase.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DateTimeCtrl.h"
#include "platform/ui/ResourceModule.h"
#include "platform/ui/TabCtrl.h"
#include "platform/ui/WindowStyles.h"
#include "resources/setup/SetupResources.h"
#include "tests/pages/SetupTestResources.h"
#include "tests/support/PersonInput.h"
#include "tests/support/SuitePaths.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QDir>
#include <QImage>
#include <QMouseEvent>
#include <QSlider>
#include <QWidget>

#include <cstring>

// Each byte becomes two lowercase digits, high nibble first, so {0x0A, 0xFF} gives "0aff"; the
// loop also stops at the end of `bytes`, so an offset past the end gives an empty string.
std::string HexOf(const sim::Bytes& bytes, size_t offset, size_t n)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (size_t i = offset; i < offset + n && i < bytes.size(); ++i) {
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 15];
    }
    return text;
}

void PageTest::SetUp()
{
    UseSetupResources();
    // The zone tables come from the program's module, as at start-up.
    AfxSetInstanceHandle(SetupResourceModule());
    LoadTimeZoneTables();
}

void PageTest::TearDown()
{
    // Closes with the device as well, so each test leaves no window, stream or server behind.
    Close();
}

sim::DeviceProfile& PageTest::Profile(uint32_t family, int recorderClass)
{
    // Replaces the whole profile, so any changes made to a previous one are lost.
    m_profile = sim::MakeProfile(family, recorderClass);
    m_profile.address = 0x7F000007;
    return m_profile;
}

void PageTest::StartDevice()
{
    // An empty model means Profile was never called, so a family-4 device with the default
    // recorder class is used.
    if (m_profile.model.empty())
        Profile(4);
    m_server = std::make_unique<sim::ConfigServer>(m_profile);
    // Port 0 lets the server take any free port; the one it took is read back through Port()
    // below.
    ASSERT_TRUE(m_server->Start("127.0.0.7", 0));
    // Resetting the whole global first keeps fields from a previous test out of this one.
    g_CurrentDevice = SELECTED_DEVICE();
    g_CurrentDevice.dwIpAddress = m_profile.address;
    g_CurrentDevice.dwConfigPort = m_server->Port();
    g_CurrentDevice.dwFamily = m_profile.family;
    // At most size-1 characters are copied, so the last byte of each field stays as the reset left
    // it.
    std::strncpy(
        g_CurrentDevice.szVersion1, m_profile.version1.c_str(), sizeof(g_CurrentDevice.szVersion1) - 1);
    std::strncpy(
        g_CurrentDevice.szVersion2, m_profile.version2.c_str(), sizeof(g_CurrentDevice.szVersion2) - 1);
    std::strcpy(g_CurrentDevice.szAddress, "127.0.0.7");
    g_strDevicePassword = m_profile.password;
    // As the view learns it at login.
    view.m_nFirmwareClass = FirmwareKindOf(m_profile.family, m_profile.version2.c_str());
    // A negative recorder class, as given to profiles without a recorder, is stored as 0.
    g_nRecorderModel = m_profile.recorderClass < 0 ? 0 : m_profile.recorderClass;
    // As the login sets it.
    view.m_nFirmwareClass = FirmwareKindOf(m_profile.family, m_profile.version2.c_str());
}

sim::CameraStream& PageTest::StartCamera()
{
    // Dereferences m_server, so StartDevice must have run.
    m_camera = std::make_unique<sim::CameraStream>(m_profile);
    EXPECT_TRUE(m_camera->Start("127.0.0.7", 0));
    m_camera->FollowPicture(&m_server->Store());
    // Record 0x0A01 is rewritten so that the stream port the device reports is this camera's own
    // port.
    m_server->Store().Store(0x0A01, 0, sim::Body().U32(8105).U32(m_camera->Port()).bytes);
    return *m_camera;
}

sim::DvrStreamServer& PageTest::StartDvrVideo()
{
    // The streams share the server's store, which is why Close stops them before the server goes.
    m_dvr = std::make_unique<sim::RecorderStreams>(m_server->Store());
    EXPECT_TRUE(m_dvr->Start("127.0.0.7", true));
    // The ports as the information page learns them from the device.
    const sim::RecorderPorts ports = sim::ReportedPorts(m_server->Store());
    g_CurrentDevice.dwStreamPort = ports.playback;
    g_CurrentDevice.dwHttpPort = ports.monitor;
    return m_dvr->Live();
}

bool PageTest::LivePictureMoves(CWnd* wnd, const char* name)
{
    sim::DvrStreamServer& dvr = DvrVideo();
    // Waits for more than one frame so that the first picture shows video, then pumps a full 50 ms
    // (the predicate never ends it early) so the frame is painted.
    if (!WaitFor([&] { return dvr.FramesSent() > 1; }))
        return false;
    PumpMessagesUntil([] { return false; }, 50);
    const QImage first = Grab(wnd);
    // The target lies one second of frames past the count now: with 10 frames sent and a rate of
    // 25, it waits for more than 35. A timeout of either wait gives false.
    const uint32_t second = dvr.FramesSent() + uint32_t(dvr.FramesPerSecond(1));
    if (!WaitFor([&] { return dvr.FramesSent() > second; }))
        return false;
    PumpMessagesUntil([] { return false; }, 50);
    const QImage later = Grab(wnd);
    if (name) {
        const QString path = QString::fromStdString(suite::BuildDir() + "/pictures/") + name;
        first.save(path + ".png");
        later.save(path + "_later.png");
    }
    return first != later;
}

void PageTest::Show(std::unique_ptr<CConfigPage> shown)
{
    ASSERT_TRUE(m_server) << "StartDevice first";
    // Only the previous sheet and page go; the host window and the device stay for the new page.
    Close(false);
    m_page = std::move(shown);
    page = m_page.get();
    page->SetConfigView(&view);
    // The host is made once and reused by later pages until Close with the device.
    if (!host.GetSafeHwnd()) {
        ASSERT_TRUE(host.CreateEx(0, nullptr, "Host", WS_OVERLAPPEDWINDOW, 0, 0, 640, 720, nullptr, nullptr));
    }
    sheet = std::make_unique<CPropertyConfig>("Configuration");
    sheet->AddPage(page);
    ASSERT_TRUE(sheet->Create(&host, WS_CHILD | WS_VISIBLE | WS_DLGFRAME | WS_TABSTOP, 0));
    // The sheet activates the page while messages are pumped, and that activation is when the page
    // reads the device.
    PumpWaitingMessages();
}

CConfigPage* PageTest::ShowSlotPage(SheetSlot slot)
{
    std::unique_ptr<CConfigPage> created(CreateSheetPage(slot));
    // Gives null when the factory makes no page for the slot.
    return created ? ShowPage(std::move(created)) : nullptr;
}

void PageTest::AddSibling(std::unique_ptr<CConfigPage> sibling)
{
    ASSERT_TRUE(sheet && sheet->GetSafeHwnd()) << "ShowPage first";
    sibling->SetConfigView(&view);
    sheet->AddPage(sibling.get());
    m_siblings.push_back(std::move(sibling));
    // The sibling is the last page added; activating it makes it read the device, and index 0 is
    // the page Show added first.
    sheet->SetActivePage(sheet->GetPageCount() - 1);
    PumpWaitingMessages();
    sheet->SetActivePage(0);
    PumpWaitingMessages();
}

void PageTest::Close(bool device)
{
    // Child dialogs are released while the page windows still exist.
    if (m_page)
        m_page->ReleaseChildDialogs();
    for (auto& sibling : m_siblings)
        sibling->ReleaseChildDialogs();
    // The sheet's window goes first so that no page window outlives its object.
    if (sheet && sheet->GetSafeHwnd())
        sheet->DestroyWindow();
    m_siblings.clear();
    m_page.reset();
    page = nullptr;
    sheet.reset();
    // Without `device`, the host, streams and server are kept for the next Show.
    if (!device)
        return;
    if (host.GetSafeHwnd())
        host.DestroyWindow();
    // The camera and the recorder streams use the server's store, so they stop before the server
    // is reset.
    if (m_camera)
        m_camera->Stop();
    m_camera.reset();
    if (m_dvr)
        m_dvr->Stop();
    m_dvr.reset();
    if (m_server)
        m_server->Stop();
    m_server.reset();
}

void PageTest::Click(int id, CWnd* wnd)
{
    CWnd* control = Target(wnd)->GetDlgItem(id);
    ASSERT_NE(control, nullptr) << "no control " << id;
    // BM_CLICK makes the button send its own click notification to the page, as a person's click
    // does.
    control->SendMessage(BM_CLICK);
    PumpWaitingMessages();
}

void PageTest::SetText(int id, const char* text, CWnd* wnd)
{
    CWnd* control = Target(wnd)->GetDlgItem(id);
    ASSERT_NE(control, nullptr) << "no control " << id;
    control->SetWindowText(text);
    PumpWaitingMessages();
}

void PageTest::MoveSlider(int id, int position, CWnd* wnd)
{
    CWnd* control = Target(wnd)->GetDlgItem(id);
    ASSERT_NE(control, nullptr) << "no control " << id;
    auto* slider = qobject_cast<QSlider*>(control->GetWidget());
    ASSERT_NE(slider, nullptr) << "control " << id << " is no slider";
    slider->setSliderPosition(position);
    PumpWaitingMessages();
}

std::string PageTest::Text(int id, CWnd* wnd)
{
    CString text;
    Target(wnd)->GetDlgItemText(id, text);
    return static_cast<LPCTSTR>(text);
}

void PageTest::SelectCombo(int id, int index, CWnd* wnd)
{
    CWnd* parent = Target(wnd);
    CWnd* control = parent->GetDlgItem(id);
    ASSERT_NE(control, nullptr) << "no control " << id;
    control->SendMessage(CB_SETCURSEL, WPARAM(index));
    // A person's choice notifies the parent; a program's CB_SETCURSEL does not.
    parent->SendMessage(
        WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(control->GetSafeHwnd()));
    PumpWaitingMessages();
}

void PageTest::SelectList(int id, int index, CWnd* wnd)
{
    CWnd* parent = Target(wnd);
    CWnd* control = parent->GetDlgItem(id);
    ASSERT_NE(control, nullptr) << "no control " << id;
    // LB_SETCURSEL does not notify the parent, so LBN_SELCHANGE is sent by hand as a click would
    // send it.
    control->SendMessage(LB_SETCURSEL, WPARAM(index));
    parent->SendMessage(
        WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE), reinterpret_cast<LPARAM>(control->GetSafeHwnd()));
    PumpWaitingMessages();
}

int PageTest::ComboSelection(int id, CWnd* wnd)
{
    return int(Target(wnd)->SendDlgItemMessage(id, CB_GETCURSEL));
}

int PageTest::Checked(int id, CWnd* wnd)
{
    return int(Target(wnd)->IsDlgButtonChecked(id));
}

BOOL PageTest::Shown(int id, CWnd* wnd)
{
    CWnd* control = Target(wnd)->GetDlgItem(id);
    // Only the control's own WS_VISIBLE bit is tested, so a control counts as shown even while the
    // host or sheet is hidden.
    return control && (control->GetStyle() & WS_VISIBLE);
}

int PageTest::RoomAfterText(int labelId, int nextId, CWnd* wnd)
{
    CWnd* label = Target(wnd)->GetDlgItem(labelId);
    CWnd* next = Target(wnd)->GetDlgItem(nextId);
    // A missing control also gives -1, the same as an overlap.
    if (!label || !next)
        return -1;
    CRect labelRect, nextRect, both;
    label->GetWindowRect(&labelRect);
    next->GetWindowRect(&nextRect);
    if (both.IntersectRect(&labelRect, &nextRect))
        return -1;
    CString text;
    label->GetWindowText(text);
    const int textWidth
        = label->GetWidget()->fontMetrics().horizontalAdvance(QString::fromUtf8(text.GetString()));
    // Example: a label at left 10 whose text is 60 pixels wide, before a control at left 80,
    // leaves 10.
    return int(nextRect.left - (labelRect.left + textWidth));
}

BOOL PageTest::Enabled(int id, CWnd* wnd)
{
    CWnd* control = Target(wnd)->GetDlgItem(id);
    return control && control->IsWindowEnabled();
}

void PageTest::ClickCell(int id, int row, int col, CWnd* wnd)
{
    // The cast gives null when the control is not a grid, and the assertion then names the id.
    auto* grid = dynamic_cast<CGridCtrl*>(Target(wnd)->GetDlgItem(id));
    ASSERT_NE(grid, nullptr) << "no grid " << id;
    ClickCell(*grid, row, col);
}

void PageTest::ClickCell(CGridCtrl& grid, int row, int col)
{
    // The cell is scrolled into view first so that GetCellRect gives a rectangle that a click can
    // reach.
    grid.EnsureVisible(row, col);
    CRect rect;
    ASSERT_TRUE(grid.GetCellRect(row, col, &rect)) << row << "," << col;
    ClickAt(&grid, rect.CenterPoint());
}

void PageTest::ClickMiddle(int id, CWnd* wnd)
{
    CWnd* control = Target(wnd)->GetDlgItem(id);
    ASSERT_NE(control, nullptr) << "no control " << id;
    CRect rect;
    control->GetClientRect(&rect);
    ClickAt(control, rect.CenterPoint());
}

void PageTest::ShowHostForPerson()
{
    // A person works on a window on the screen, the one the keys go to.
    if (host.GetSafeHwnd() && !host.IsWindowVisible()) {
        host.ShowWindow(SW_SHOW);
        host.SetForegroundWindow();
        PumpWaitingMessages();
    }
}

void PageTest::ClickAsPerson(int id, CWnd* wnd)
{
    CWnd* control = Target(wnd)->GetDlgItem(id);
    ASSERT_NE(control, nullptr) << "no control " << id;
    ShowHostForPerson();
    // The click goes through person::Click at the control's middle rather than as a message.
    person::Click(control, person::Middle(control));
    PumpWaitingMessages();
}

int PageTest::ClickSheetTabAsPerson(int index)
{
    CTabCtrl* tab = sheet ? sheet->GetTabControl() : nullptr;
    EXPECT_NE(tab, nullptr) << "ShowPage first";
    // Without a sheet or tab control this gives -1 after the failed expectation.
    if (!tab)
        return -1;
    CRect rc;
    EXPECT_TRUE(tab->GetItemRect(index, &rc)) << "no tab " << index;
    ShowHostForPerson();
    person::Click(tab, rc.CenterPoint());
    PumpWaitingMessages();
    return sheet->GetActiveIndex();
}

void PageTest::TypeAsPerson(int id, const char* text, CWnd* wnd)
{
    ClickAsPerson(id, wnd);
    // Home then Shift+End selects the whole text, so the typed text replaces it instead of being
    // inserted.
    person::Key(Qt::Key_Home);
    person::Key(Qt::Key_End, Qt::ShiftModifier);
    person::Type(text);
    PumpWaitingMessages();
}

void PageTest::ClickAt(CWnd* control, CPoint point)
{
    // The client point goes to screen coordinates and then to the widget's own, since the widget's
    // origin need not be the control's client origin.
    control->ClientToScreen(&point);
    QWidget* widget = control->GetWidget();
    const QPoint at = widget->mapFromGlobal(QPoint(point.x, point.y));
    // A press with the left button held and then a release with no buttons, sent synchronously,
    // form one click.
    for (auto [type, buttons] : { std::pair { QEvent::MouseButtonPress, Qt::MouseButtons(Qt::LeftButton) },
             std::pair { QEvent::MouseButtonRelease, Qt::MouseButtons(Qt::NoButton) } }) {
        QMouseEvent event(
            type, QPointF(at), QPointF(widget->mapToGlobal(at)), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }
    PumpWaitingMessages();
}

void PageTest::SetPickerTime(int id, int hour, int minute, CWnd* wnd)
{
    CWnd* parent = Target(wnd);
    CWnd* control = parent->GetDlgItem(id);
    ASSERT_NE(control, nullptr) << "no control " << id;
    NMDATETIMECHANGE change {};
    change.nmhdr = { control->GetSafeHwnd(), UINT_PTR(id), DTN_DATETIMECHANGE };
    // The date is fixed and only the hour and minute come from the caller; SYSTEMTIME's order is
    // year, month, day of week, day, hour, minute, second, milliseconds.
    change.st = { 2000, 1, 6, 1, WORD(hour), WORD(minute), 0, 0 };
    control->SendMessage(DTM_SETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&change.st));
    // Setting the time by message does not notify, so the parent is sent the DTN_DATETIMECHANGE
    // notification with the same time.
    parent->SendMessage(WM_NOTIFY, WPARAM(id), reinterpret_cast<LPARAM>(&change));
    PumpWaitingMessages();
}

QImage PageTest::Grab(CWnd* wnd)
{
    PumpWaitingMessages();
    return Target(wnd)->GetWidget()->grab().toImage();
}

void PageTest::SelectTab(int id, int index, CWnd* wnd)
{
    CWnd* control = Target(wnd)->GetDlgItem(id);
    ASSERT_NE(control, nullptr) << "no control " << id;
    RECT tab {};
    ASSERT_TRUE(control->SendMessage(TCM_GETITEMRECT, WPARAM(index), reinterpret_cast<LPARAM>(&tab)))
        << "no tab " << index << " on control " << id;
    // A tab scrolled out of sight has an empty rectangle, and a click at its centre would miss.
    ASSERT_FALSE(CRect(tab).IsRectEmpty()) << "tab " << index << " of control " << id << " is out of sight";
    ShowHostForPerson();
    person::Click(control, CRect(tab).CenterPoint());
    PumpWaitingMessages();
}

int PageTest::TabSelection(int id, CWnd* wnd)
{
    return int(Target(wnd)->SendDlgItemMessage(id, TCM_GETCURSEL));
}

std::string PageTest::PickerTime(int id, CWnd* wnd)
{
    CWnd* control = Target(wnd)->GetDlgItem(id);
    auto* picker = control ? qobject_cast<QDateTimeEdit*>(control->GetWidget()) : nullptr;
    // Gives an empty string when the control is missing or is not a date-time edit.
    return picker ? picker->time().toString("HH:mm").toStdString() : std::string();
}

void PageTest::SelectListEntry(int id, int index, CWnd* wnd)
{
    CWnd* parent = Target(wnd);
    CWnd* control = parent->GetDlgItem(id);
    ASSERT_NE(control, nullptr) << "no control " << id;
    control->SendMessage(LB_SETCURSEL, WPARAM(index));
    parent->SendMessage(
        WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE), reinterpret_cast<LPARAM>(control->GetSafeHwnd()));
    PumpWaitingMessages();
}

void PageTest::ChooseInGridCell(int id, int row, int col, const char* text, CWnd* wnd)
{
    CWnd* grid = Target(wnd)->GetDlgItem(id);
    ASSERT_NE(grid, nullptr) << "no grid " << id;
    // The first click makes the cell current, a click on the current cell
    // opens its editor.
    ClickCell(id, row, col, wnd);
    if (!grid->GetDlgItem(int(IDC_GRID_INPLACE_EDITOR)))
        ClickCell(id, row, col, wnd);
    auto* list = dynamic_cast<CInPlaceList*>(grid->GetDlgItem(int(IDC_GRID_INPLACE_EDITOR)));
    ASSERT_NE(list, nullptr) << "no list opened in " << row << "," << col;
    // Starting at -1 searches the whole list; an exact match is required, so a partial text fails
    // the assertion.
    const int index = list->FindStringExact(-1, text);
    ASSERT_GE(index, 0) << text << " is not offered in " << row << "," << col;
    list->SetCurSel(index);
    // EndEdit closes the editor and hands the chosen entry to the grid.
    list->EndEdit();
    PumpWaitingMessages();
}

std::vector<int> PageTest::SentCameras(uint16_t command) const
{
    std::vector<int> cameras;
    for (const sim::Exchange& e : Sent(command))
        cameras.push_back(e.params.empty() ? -1 : e.params[0]);
    return cameras;
}

std::vector<sim::Exchange> PageTest::Sent(uint16_t command) const
{
    std::vector<sim::Exchange> sent;
    // Dereferences m_server, so StartDevice must have run; the log keeps the order the requests
    // arrived in.
    for (const sim::Exchange& exchange : m_server->Log()) {
        if (exchange.command == command)
            sent.push_back(exchange);
    }
    return sent;
}

std::vector<std::string> PageTest::TakeMessages()
{
    std::vector<std::string> texts;
    for (const auto& shown : boxes.Boxes())
        texts.emplace_back(static_cast<LPCTSTR>(shown.text));
    // Clearing makes each call report only the boxes shown since the previous one.
    boxes.Clear();
    return texts;
}

bool PageTest::WaitFor(const std::function<bool()>& done, DWORD ms)
{
    return PumpMessagesUntil(done, ms);
}

void PageTest::SavePicture(const char* name, CWnd* wnd)
{
    CWnd* shown = wnd ? wnd : sheet.get();
    ASSERT_TRUE(shown && shown->GetSafeHwnd());
    const QString folder = QString::fromStdString(suite::BuildDir()) + "/pictures";
    // The pictures folder is created on first use.
    QDir().mkpath(folder);
    EXPECT_TRUE(shown->GetWidget()->grab().toImage().save(folder + "/" + name));
}
