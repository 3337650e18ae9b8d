/*
 * Checks the two information lists that describe the selected device and a camera's reported
 * settings, through their rows, their column titles and their drawn pixels. The fixture points
 * both module handles at the setup resources and zeroes g_CurrentDevice before each test. Each
 * list must get InitColumns before anything is shown, and the camera list reads dwFamily from
 * g_CurrentDevice at that moment to decide its rows. Text tests fill a record, call the Show
 * method and compare cell text. Picture tests place a list in a visible popup frame and sample a
 * ListPicture capture of it.
 */
#include "controls/CamInfoListCtrl.h"
#include "controls/DeviceInfoListCtrl.h"

#include "platform/ui/ImageList.h"
#include "platform/ui/LanguagePack.h"
#include "platform/ui/ResourceModule.h"
#include "platform/ui/WinApp.h"
#include "resources/setup/Resource.h"
#include "resources/setup/SetupResources.h"
#include "tests/support/ListPicture.h"
#include "tests/support/SuitePaths.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{

class InfoLists : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AfxSetInstanceHandle(SetupResourceModule());
        AfxSetResourceHandle(SetupResourceModule());
        // The camera tests set dwFamily on this value before InitColumns, so each test starts from
        // a zeroed device rather than whatever the last test left.
        g_CurrentDevice = SELECTED_DEVICE();
    }
    // The program's application object: its string loader reads the module.
    CWinApp app;
};

TEST_F(InfoLists, TheDeviceListShowsTheSelectedDevice)
{
    CDeviceInfoListCtrl list;
    list.InitColumns();
    ASSERT_EQ(list.GetItemCount(), 7);
    EXPECT_EQ(list.GetColumnWidth(0), 150);
    EXPECT_EQ(list.GetColumnWidth(1), 400);
    EXPECT_EQ(list.GetItemText(4, 0), CString("IP Address"));

    // The device list has 7 rows, and the value is in column 1; row 4's title is checked above so
    // that the IP row's position is known.
    SELECTED_DEVICE device {};
    std::strcpy(device.szModel, "PT-D16");
    // Shown high byte first as a dotted quad: C0, A8, 00, 05 become 192.168.0.5.
    device.dwIpAddress = 0xC0A80005;
    const uint8_t mac[6] = { 0x00, 0x1b, 0x9e, 0x10, 0x04, 0x21 };
    std::memcpy(device.byMac, mac, 6);
    // The expected text is 32 x's, so the row stops at the field's end even though no terminator
    // is there.
    std::memset(device.szInfo, 'x', sizeof device.szInfo); // a full field without terminator
    list.ShowDevice(device);
    EXPECT_EQ(list.GetItemText(0, 1), CString("PT-D16"));
    EXPECT_EQ(list.GetItemText(4, 1), CString("192.168.0.5"));
    EXPECT_EQ(list.GetItemText(5, 1), CString("00:1b:9e:10:04:21"));
    EXPECT_EQ(list.GetItemText(6, 1), CString(std::string(32, 'x').c_str()));

    // A device reached through a registration server shows its key text.
    device.bLookup = 1;
    // With bLookup set, row 5 shows the key text in place of the MAC address.
    std::strcpy(device.szKey, "gate-7");
    list.ShowDevice(device);
    EXPECT_EQ(list.GetItemText(5, 1), CString("gate-7"));

    // Clear empties column 1 of all 7 rows but keeps the rows and their titles.
    list.Clear();
    for (int row = 0; row < 7; ++row)
        EXPECT_EQ(list.GetItemText(row, 1), CString("")) << row;
}

TEST_F(InfoLists, TheCameraListRowsFollowTheFamily)
{
    struct Case {
        uint32_t family;
        int rows;
        const char* row9;
    } cases[] = { { 4, 10, "Enabled Camera" }, { 0, 12, "Enabled Channel" }, { 2, 21, "Enabled Channel" } };
    for (const Case& c : cases) {
        g_CurrentDevice.dwFamily = c.family;
        // A fresh list each case, since the rows come from dwFamily when InitColumns runs.
        CCamInfoListCtrl list;
        list.InitColumns();
        EXPECT_EQ(list.GetItemCount(), c.rows) << c.family;
        EXPECT_EQ(list.GetItemText(9, 0), CString(c.row9)) << c.family;
    }
}

TEST_F(InfoLists, TheCameraListShowsWhatTheDeviceReported)
{
    g_CurrentDevice.dwFamily = 4;
    CCamInfoListCtrl list;
    list.InitColumns();
    CAM_INFO_RECORD info {};
    std::strcpy(info.szModel, "PT-D16");
    info.dwIpAddress = 0xC0A80005;
    // Device time 0 plus an offset of 19800 seconds, which is 5.5 hours, gives 05:30:00 on
    // 1970/01/01 and the suffix "GMT+ 05:30".
    info.nDeviceTime = 0;
    info.nGmtOffset = 19800;
    // Only present users are listed, in index order and joined by ", ".
    info.byUserPresent[0] = info.byUserPresent[9] = 1;
    std::strcpy(info.szUserName[0], "admin");
    std::strcpy(info.szUserName[9], "night");
    // Channel indices are shown as the numbers themselves, so with a count of 16, index 16 is the
    // last one listed.
    info.byChannelEnable[1] = info.byChannelEnable[16] = 1;
    list.ShowCamInfoEx(info, 16);
    EXPECT_EQ(list.GetItemText(CAMINFO_ROW_IP, 1), CString("192.168.0.5"));
    EXPECT_EQ(list.GetItemText(CAMINFO_ROW_TIME, 1), CString("1970/01/01, 05:30:00, GMT+ 05:30"));
    EXPECT_EQ(list.GetItemText(CAMINFO_ROW_USERS, 1), CString("admin, night"));
    EXPECT_EQ(list.GetItemText(CAMINFO_ROW_CHANNELS, 1), CString("1, 16"));

    // With bHostName set, the IP row shows the host name instead.
    info.bHostName = 1;
    std::strcpy(info.szHostName, "dvr.example");
    list.ShowCamInfoEx(info, 16);
    EXPECT_EQ(list.GetItemText(CAMINFO_ROW_IP, 1), CString("dvr.example"));
}

TEST_F(InfoLists, ContentRowsGrowTheColumnAndTrim)
{
    g_CurrentDevice.dwFamily = 2;
    CCamInfoListCtrl list;
    list.InitColumns();
    // With family 2 the list has 21 rows; the value column starts at 360 wide.
    list.ShowNoContent();
    EXPECT_EQ(list.GetItemText(CAMINFO_ROW_FIRST_CONTENT, 1), CString("No Content"));
    list.SetContentRow(0, "a", "MPEG4", "CIF", 1, 2, "G.711", 64);
    EXPECT_EQ(list.m_nValueColumnWidth, 360);
    // A 120-character value does not fit in 360 pixels, so the value column grows to fit it.
    list.SetContentRow(1, std::string(120, 'w'), "MPEG4", "D1", 30, 2048, "G.711", 64);
    EXPECT_GT(list.m_nValueColumnWidth, 360);
    EXPECT_EQ(list.GetColumnWidth(1), list.m_nValueColumnWidth);
    const int grown = list.m_nValueColumnWidth;
    // The width only grows: a short value later leaves it at the grown size.
    list.SetContentRow(2, "b", "MPEG4", "CIF", 1, 2, "G.711", 64);
    EXPECT_EQ(list.m_nValueColumnWidth, grown);

    // Keeping 10 content rows removes nothing here and 21 rows remain. Keeping none drops 9 rows,
    // leaving 12, and the row that followed them moves up to the first content position.
    list.TrimContentRows(10);
    EXPECT_EQ(list.GetItemCount(), 21);
    list.TrimContentRows(0);
    EXPECT_EQ(list.GetItemCount(), 12);
    EXPECT_EQ(list.GetItemText(CAMINFO_ROW_FIRST_CONTENT, 0), CString("Streaming Server"));
}

TEST(CamInfoListPages, DoubleClickShortcuts)
{
    // PageOfRow needs no window; it maps a row and a family to a page index, or to -1 where that
    // family has no page for the row.
    EXPECT_EQ(CCamInfoListCtrl::PageOfRow(CAMINFO_ROW_IP, 4), 2);
    EXPECT_EQ(CCamInfoListCtrl::PageOfRow(10, 0), 5);
    EXPECT_EQ(CCamInfoListCtrl::PageOfRow(10, 2), 7);
    EXPECT_EQ(CCamInfoListCtrl::PageOfRow(11, 2), 6);
    EXPECT_EQ(CCamInfoListCtrl::PageOfRow(11, 3), 8);
    EXPECT_EQ(CCamInfoListCtrl::PageOfRow(10, 1), -1) << "no disk page";
    EXPECT_EQ(CCamInfoListCtrl::PageOfRow(11, 1), 7) << "security after schedule";
    EXPECT_EQ(CCamInfoListCtrl::PageOfRow(3, 4), -1);
    EXPECT_EQ(CCamInfoListCtrl::PageOfRow(CAMINFO_ROW_IP, 5), -1);
}

// Row and column titles come from the string table: a language pack that
// carries them names the rows in its language.
TEST_F(InfoLists, ALanguagePackNamesTheRows)
{
    // The pack must be loaded from the program folder; without it there is nothing to test.
    HINSTANCE pack = LoadLanguagePack(suite::ProgramDir() + "/langpack-test", "OstraCFGRes");
    ASSERT_NE(pack, nullptr);
    // The titles are read only while InitColumns runs. Restoring the setup module right after it
    // shows that the lists keep the text they loaded.
    AfxSetResourceHandle(pack);
    CDeviceInfoListCtrl device;
    device.InitColumns();
    g_CurrentDevice.dwFamily = 0;
    CCamInfoListCtrl camera;
    camera.InitColumns();
    AfxSetResourceHandle(SetupResourceModule());

    // Both lists are read through CListCtrl, so the same column and row checks apply to each.
    for (CListCtrl* list : { static_cast<CListCtrl*>(&device), static_cast<CListCtrl*>(&camera) }) {
        char title[32] = {};
        LVCOLUMN column {};
        column.mask = LVCF_TEXT;
        column.pszText = title;
        // The column title is copied into this 32-byte buffer, which is enough for the short
        // titles checked here.
        column.cchTextMax = sizeof title;
        ASSERT_TRUE(list->GetColumn(0, &column));
        EXPECT_STREQ(title, "Angaben");
        EXPECT_EQ(list->GetItemText(0, 0), CString("Modellname"));
        // What the pack does not carry stays the program's own.
        EXPECT_EQ(list->GetItemText(1, 0), CString("H/W Version"));
    }
    EXPECT_EQ(device.GetItemText(4, 0), CString("IP-Adresse"));
    EXPECT_EQ(camera.GetItemText(CAMINFO_ROW_IP, 0), CString("IP-Adresse"));
    // Row 11 of family 0 has no entry in the pack, so it keeps the program's own title.
    EXPECT_EQ(camera.GetItemText(11, 0), CString("Security"));
}

// The login bar's list as the configuration view makes it: the column titles
// in a header and each row's image before its title.
TEST_F(InfoLists, TheDeviceListShowsItsHeaderAndRowImages)
{
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, nullptr, "lists", WS_POPUP | WS_VISIBLE, 0, 0, 640, 300, nullptr, nullptr));
    CDeviceInfoListCtrl list;
    ASSERT_TRUE(
        list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT, CRect(0, 0, 600, 200), &frame, 1));
    list.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    CImageList images;
    // The strip is cut into 16-pixel images, and black is the transparent colour.
    ASSERT_TRUE(images.Create(IDB_SMALL_ICONS, 16, 1, RGB(0, 0, 0)));
    list.SetImageList(&images, LVSIL_SMALL);
    list.InitColumns();

    // The header must show, so the title of the first column is looked for in the band from y 0 to
    // the header's height.
    const int header = list.GetHeaderHeight();
    ASSERT_GT(header, 0);
    const ListPicture picture(list, "info_list_device.png");
    EXPECT_TRUE(picture.Has(CRect(0, 0, 150, header), ListPicture::Dark)) << "the first column's title";
    const QColor window = ListPicture::SysColor(COLOR_WINDOW);
    for (int row = 0; row < DEVICE_INFO_ROWS; ++row) {
        CRect icon, label;
        list.GetItemRect(row, &icon, LVIR_ICON);
        list.GetItemRect(row, &label, LVIR_LABEL);
        EXPECT_EQ(icon.Width(), 16) << row;
        EXPECT_GE(label.left, icon.right) << row;
        // An image pixel has to differ from the window colour, or the image area is blank.
        EXPECT_TRUE(picture.Has(icon, [&](QColor c) { return c != window; })) << "the image of row " << row;
        EXPECT_TRUE(picture.Has(label, ListPicture::Dark)) << "the title of row " << row;
    }
}

// A selected row is filled as far as the highlight mode says; without the
// grid style the cells stand unframed.
TEST_F(InfoLists, TheHighlightModeSetsHowFarASelectedRowIsFilled)
{
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, nullptr, "lists", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, nullptr, nullptr));
    // The three modes fill the label, then every column, then the whole row out to the right edge.
    const QColor fill = ListPicture::SysColor(COLOR_HIGHLIGHT);
    const QColor window = ListPicture::SysColor(COLOR_WINDOW);
    struct Case {
        int mode;
        QColor label, value, beyond; // a blank spot of the label, of the value and right of the columns
    } cases[] = {
        { CAMINFO_HIGHLIGHT_LABEL, fill, window, window },
        { CAMINFO_HIGHLIGHT_ALLCOLUMNS, fill, fill, window },
        { CAMINFO_HIGHLIGHT_ROW, fill, fill, fill },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        CCamInfoListCtrl list;
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 600, 440), &frame, 1));
        list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
        list.InitColumns();
        CAM_INFO_RECORD info {};
        std::strcpy(info.szModel, "PT-D16");
        list.ShowCamInfo(info);
        // The mode is set after the rows are filled; it affects only how the row is drawn.
        list.m_nHighlight = c.mode;
        // A drop target is highlighted whether or not the list has the focus.
        list.SetItemState(0, LVIS_DROPHILITED, LVIS_DROPHILITED);
        const ListPicture picture(list, "info_list_highlight.png");
        // Middle gives the y of row 0's centre. The first column is 150 wide (x 149 is its last
        // pixel) and the value column is 360, so x 450 falls in the value and x 570 lies past both
        // columns.
        const int y = picture.Middle(0);
        CRect label;
        list.GetItemRect(0, &label, LVIR_LABEL);
        EXPECT_EQ(picture.At(label.left + 1, y), c.label);
        EXPECT_EQ(picture.At(450, y), c.value);
        EXPECT_EQ(picture.At(570, y), c.beyond);
        // The highlighted text turns to the highlight text colour.
        EXPECT_EQ(picture.CellHas(0, 1, ListPicture::Dark), c.mode == CAMINFO_HIGHLIGHT_LABEL);
        EXPECT_EQ(picture.At(149, picture.Middle(3)), window) << "no grid line between the columns";
        CRect row;
        list.GetItemRect(3, &row, LVIR_BOUNDS);
        // The last pixel row of row 3's bounds is where a grid line would be drawn.
        EXPECT_EQ(picture.At(400, row.bottom - 1), window) << "nor under a row";
    }
}

} // namespace
