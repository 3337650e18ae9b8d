// The user pages against a simulated device: what activation shows, the
// account bytes an Apply writes, the checks, the administrator's password
// change, and that a table never read is never written.
#include "pages/Page4User.h"
#include "controls/CheckMarkGrid.h"
#include "device/CurrentDevice.h"
#include "device/DeviceHelpers.h"
#include "pages/Page4UserDvr.h"
#include "pages/SheetFactory.h"
#include "tests/pages/PageFixture.h"

#include <QImage>
#include <QWidget>

#include <algorithm>
#include <cstring>
#include <string>

namespace
{

// An account field of a request, as its text.
std::string Field(const sim::Exchange& sent, size_t offset)
{
    // Starts all zero, so a request shorter than offset + 16 yields the unscrambled zero field
    // rather than reading past the end of params.
    uint8_t field[16] = {};
    if (sent.params.size() >= offset + 16)
        std::memcpy(field, &sent.params[offset], 16);
    UnscramblePassword(field);
    // strnlen stops at the first zero byte and at 16 at most, so a field that fills all 16 bytes
    // with no terminator still gives 16 characters.
    return std::string(
        reinterpret_cast<const char*>(field), strnlen(reinterpret_cast<const char*>(field), 16));
}

class UserPage : public PageTest
{
protected:
    // Reads the grid from whatever `page` is current, so call it only after ShowPage; tests call
    // it again after each re-show rather than keeping the reference.
    CGridCtrl& Grid() { return *dynamic_cast<CGridCtrl*>(page->GetDlgItem(IDC_USER_GRID)); }
};

// Camera form.

TEST_F(UserPage, CameraFormShowsTheAccountsAndTheChannelsInUse)
{
    Profile(0);
    StartDevice();
    ShowPage<CPage4User>();
    // The expected texts come from the profile-0 device's stored accounts; the repeat field is
    // filled with the same password as read.
    EXPECT_EQ(Text(IDC_USER_ID1), "operator");
    EXPECT_EQ(Text(IDC_USER_PASSWORD1), "op2407");
    EXPECT_EQ(Text(IDC_USER_REPASSWORD1), "op2407");
    EXPECT_EQ(Text(IDC_USER_ID2), "guard");
    EXPECT_TRUE(Checked(IDC_USER_USE_ADMIN));
    EXPECT_TRUE(Checked(IDC_USER_USE1));
    EXPECT_TRUE(Checked(IDC_USER1_CH3));
    EXPECT_TRUE(Checked(IDC_USER1_PTZ));
    EXPECT_FALSE(Checked(IDC_USER2_PTZ));
    // Channel 4 has no camera: nobody's box may be used.
    EXPECT_FALSE(Enabled(IDC_USER1_CH4));
    EXPECT_TRUE(Enabled(IDC_USER1_CH1));
    EXPECT_FALSE(Checked(IDC_USER_USE3));
    EXPECT_FALSE(Enabled(IDC_USER_ID3));
    EXPECT_FALSE(Enabled(IDC_USER3_CH1));
    // The administrator's use box and ID are shown but never editable on this form.
    EXPECT_FALSE(Enabled(IDC_USER_USE_ADMIN));
    EXPECT_FALSE(Enabled(IDC_USER_ID_ADMIN));
    EXPECT_FALSE(Shown(IDC_USER1_DEL)) << "DEL only for the newest firmware";
    EXPECT_FALSE(Shown(IDC_USER_GRID));
    EXPECT_FALSE(Enabled(IDC_PAGE_APPLY));
    SavePicture("page4_user_camera.png");
}

TEST_F(UserPage, AddingAUserWritesItsRightsAndReadsThemBack)
{
    Profile(0);
    StartDevice();
    ShowPage<CPage4User>();
    // Putting user 3 into use enables its ID and channel boxes, except channel 4, which stays
    // disabled as on the read form.
    Click(IDC_USER_USE3);
    EXPECT_TRUE(Enabled(IDC_USER_ID3));
    EXPECT_TRUE(Enabled(IDC_USER3_CH2));
    EXPECT_FALSE(Enabled(IDC_USER3_CH4));
    SetText(IDC_USER_ID3, "clerk");
    SetText(IDC_USER_PASSWORD3, "till7");
    SetText(IDC_USER_REPASSWORD3, "till7");
    Click(IDC_USER3_CH1);
    Click(IDC_USER3_CH3);
    Click(IDC_USER3_PTZ);
    EXPECT_TRUE(Enabled(IDC_PAGE_APPLY));
    Click(IDC_PAGE_APPLY);

    // One Apply must send exactly one 0x0202 request; more would mean the page split or repeated
    // the write.
    const auto sent = Sent(0x0202);
    ASSERT_EQ(sent.size(), 1u);
    // 197 = 5 rights bytes + 5 accounts × 32 bytes (165) + 32 more. The newest firmware adds 5
    // bytes, as the delete-rights test checks.
    EXPECT_EQ(sent[0].length, 197u) << "no extra rights below the newest firmware";
    // Administrator, operator, guard as read; the clerk with channels 1 and
    // 3 (0x03 | 0x08) and PTZ; user 4 out of use.
    EXPECT_EQ(HexOf(sent[0].params, 0, 5), "ffef87cb00");
    // Account pairs follow the five rights bytes: account n's ID is at 5 + 32n and its password at
    // 5 + 32n + 16. The clerk, account 3, is therefore at 101 and 117.
    EXPECT_EQ(Field(sent[0], 5), "admin");
    EXPECT_EQ(Field(sent[0], 5 + 16), "admin");
    EXPECT_EQ(Field(sent[0], 5 + 3 * 32), "clerk");
    EXPECT_EQ(Field(sent[0], 5 + 3 * 32 + 16), "till7");
    EXPECT_FALSE(Enabled(IDC_PAGE_APPLY));
    EXPECT_TRUE(TakeMessages().empty());

    // Showing the page again reads the accounts back from the simulated device, so these checks
    // prove the write reached the device.
    ShowPage<CPage4User>();
    EXPECT_EQ(Text(IDC_USER_ID3), "clerk");
    EXPECT_TRUE(Checked(IDC_USER_USE3));
    EXPECT_TRUE(Checked(IDC_USER3_CH1));
    EXPECT_FALSE(Checked(IDC_USER3_CH2));
    EXPECT_TRUE(Checked(IDC_USER3_CH3));
    EXPECT_TRUE(Checked(IDC_USER3_PTZ));
}

TEST_F(UserPage, InvalidAccountsAreRefusedWithTheirMessage)
{
    struct Case {
        const char* id3;
        const char* password1;
        const char* message;
    } cases[] = {
        { "", "op2407", "The User3 ID is not configured. Please enter the user's ID." },
        { "guard", "op2407", "The User2 ID and User3 ID are the same, use different user ID's." },
        { "clerk", "changed", "The User1 passwords are invalid. Please re-enter the passwords." },
    };
    Profile(0);
    StartDevice();
    // Each case shows the page afresh, so one case's edits do not carry into the next. Only user
    // 3's ID and user 1's password are changed.
    for (const Case& c : cases) {
        ShowPage<CPage4User>();
        Click(IDC_USER_USE3);
        SetText(IDC_USER_ID3, c.id3);
        SetText(IDC_USER_PASSWORD1, c.password1);
        Click(IDC_PAGE_APPLY);
        // Exactly one message is expected; a second would mean validation went on after the first
        // error.
        EXPECT_EQ(TakeMessages(), std::vector<std::string> { c.message }) << c.id3;
        EXPECT_TRUE(Sent(0x0202).empty()) << c.id3;
        // A refused Apply leaves the page marked changed, so the person can correct the field and
        // apply again.
        EXPECT_TRUE(Enabled(IDC_PAGE_APPLY)) << "the change stays to be fixed";
    }
    // A user out of use may keep an empty ID.
    ShowPage<CPage4User>();
    // User 3 is not clicked into use here, so its empty ID must pass while user 2's password
    // change is written.
    SetText(IDC_USER_PASSWORD2, "night6");
    SetText(IDC_USER_REPASSWORD2, "night6");
    Click(IDC_PAGE_APPLY);
    EXPECT_TRUE(TakeMessages().empty());
    EXPECT_EQ(Sent(0x0202).size(), 1u);
}

TEST_F(UserPage, TheNewestFirmwareGetsTheDeleteRights)
{
    // Profile(0) returns the profile by reference, so the version can be set in place before the
    // device starts.
    Profile(0).version2 = "2.3.0";
    StartDevice();
    // Set after StartDevice and before ShowPage, so the page sees the value when it builds its
    // controls.
    view.m_nFirmwareClass = 5;
    ShowPage<CPage4User>();
    EXPECT_TRUE(Shown(IDC_USER1_DEL));
    // The delete box shows ticked as read; clicking it clears it, and that change makes the write.
    EXPECT_TRUE(Checked(IDC_USER1_DEL));
    Click(IDC_USER1_DEL);
    Click(IDC_PAGE_APPLY);
    const auto sent = Sent(0x0202);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].length, 202u);
    // The extra-rights block sits at 165 = 5 + 5 × 32, right after the account pairs. Its first
    // byte is the administrator's, all ones, and user 1's is now zero after the click.
    EXPECT_EQ(HexOf(sent[0].params, 165, 5), "ff00000000");
}

TEST_F(UserPage, AChangedAdministratorPasswordIsUsedFromTheNextRequestOn)
{
    Profile(0);
    StartDevice();
    ShowPage<CPage4User>();
    SetText(IDC_USER_PASSWORD_ADMIN, "s3cret");
    SetText(IDC_USER_REPASSWORD_ADMIN, "s3cret");
    Click(IDC_PAGE_APPLY);
    // Both the device's store and the session's global password must change; if only the store
    // changed, the next request would fail to log in.
    EXPECT_EQ(Server().Store().AdminPassword(), "s3cret");
    EXPECT_EQ(g_strDevicePassword, "s3cret");

    // The session goes on without a new login.
    ClearSent();
    ShowPage<CPage4User>();
    EXPECT_TRUE(TakeMessages().empty());
    EXPECT_EQ(Text(IDC_USER_ID1), "operator");
    EXPECT_EQ(Text(IDC_USER_PASSWORD_ADMIN), "s3cret");
    // Every request made while showing the page again must have been accepted under the new
    // password.
    for (const auto& exchange : Server().Log())
        EXPECT_TRUE(exchange.authorized) << std::hex << exchange.command;
}

TEST_F(UserPage, OkAfterAFailedReadWritesNothing)
{
    Profile(0);
    StartDevice();
    // The 0x0201 read gets no reply, so the page is shown without the accounts.
    sim::Fault lost;
    lost.closeWithoutReply = true;
    Server().SetFault(0x0201, lost);
    ShowPage<CPage4User>();
    SetText(IDC_USER_PASSWORD_ADMIN, "1");
    SetText(IDC_USER_REPASSWORD_ADMIN, "1");
    // OK after a failed read must not write the page's empty table over the device's accounts,
    // even with the administrator password edited.
    Click(IDC_PAGE_OK);
    EXPECT_TRUE(Sent(0x0202).empty());
    // Unchanged from before the test, as no 0x0202 reached the device.
    EXPECT_EQ(Server().Store().AdminPassword(), "admin");
}

// Streaming-server form.

TEST_F(UserPage, StreamServerRenamingAUserTakesAwayItsContents)
{
    Profile(2);
    StartDevice();
    // Set before ShowPage, as in the delete-rights test; with it the page hides the PTZ boxes and
    // lets user 1's use box be changed.
    view.m_nFirmwareClass = 2;
    ShowPage<CPage4User>();
    EXPECT_FALSE(Shown(IDC_USER1_PTZ));
    EXPECT_TRUE(Enabled(IDC_USER_USE1));
    SavePicture("page4_user_stream_server.png");
    // Renaming user 2 makes the page clear user 2's bit in every content's access word.
    SetText(IDC_USER_ID2, "watchman");
    Click(IDC_PAGE_APPLY);
    ASSERT_EQ(Sent(0x0202).size(), 1u);
    const auto access = Sent(0x0E04);
    ASSERT_EQ(access.size(), 1u);
    // 76 bytes are written for a table holding one content; only the first 8 are checked here.
    EXPECT_EQ(access[0].length, 76u);
    // One content, every bit but user 2's (bit 3); users 3 and 4 are out
    // of use (bits 4 and 5).
    EXPECT_EQ(HexOf(access[0].params, 0, 8), "00000001ffffffc7");

    // Access follows only accounts the device took.
    ShowPage<CPage4User>();
    ClearSent();
    sim::Fault refused;
    // Any non-zero status here makes the device refuse the accounts write.
    refused.status = 0xF309;
    Server().SetFault(0x0202, refused);
    SetText(IDC_USER_ID1, "boss");
    Click(IDC_PAGE_APPLY);
    EXPECT_EQ(Sent(0x0202).size(), 1u);
    // With the accounts refused, the access words are left untouched; otherwise user 1's contents
    // would be taken away for a name the device never took.
    EXPECT_TRUE(Sent(0x0E04).empty());
    // Drains the refusal's message so it is not counted by a later check.
    TakeMessages();
}

// Recorder form.

TEST_F(UserPage, RecorderFormGrantsCamerasInTheGrid)
{
    sim::DeviceProfile& profile = Profile(4);
    profile.version2 = "1.3.40";
    profile.analogCameras = 16;
    profile.networkCameras = 4;
    // With camerasOff = 2 the profile holds one camera that is off; the test expects camera 20 to
    // show grey.
    profile.camerasOff = 2;
    StartDevice();
    ShowPage<CPage4User>();
    CGridCtrl& grid = Grid();
    ASSERT_TRUE(Shown(IDC_USER_GRID));
    // Row n holds user n: the guard is row 2 and user 3 is row 3.
    ASSERT_EQ(grid.GetRowCount(), 5);
    // Column 0 plus one column per camera, 16 analog + 4 network = 20.
    ASSERT_EQ(grid.GetColumnCount(), 21);
    EXPECT_EQ(grid.GetColumnWidth(1), 28) << "more than 15 cameras";
    EXPECT_FALSE(Shown(IDC_USER1_CH1));
    EXPECT_TRUE(Shown(IDC_USER1_HDD)) << "from firmware 1.3.40";
    // The guard sees cameras 1 to 4; camera 20 is off (grey).
    EXPECT_EQ(grid.GetItemImage(2, 4), CHECK_TICKED);
    EXPECT_EQ(grid.GetItemImage(2, 5), CHECK_CLEAR);
    EXPECT_EQ(grid.GetItemImage(2, 20), CHECK_GREY_CLEAR);
    // User 3 is out of use: grey everywhere.
    EXPECT_EQ(grid.GetItemImage(3, 1), CHECK_GREY_CLEAR);
    SavePicture("page4_user_recorder.png");

    // Clicks into a greyed cell are ignored and do not mark the page changed.
    ClickCell(IDC_USER_GRID, 3, 1);
    EXPECT_EQ(grid.GetItemImage(3, 1), CHECK_GREY_CLEAR) << "a grey cell does not change";
    EXPECT_FALSE(Enabled(IDC_PAGE_APPLY));
    // Putting user 3 into use turns its cells from grey to clickable before the camera clicks.
    Click(IDC_USER_USE3);
    SetText(IDC_USER_ID3, "clerk");
    for (int camera : { 1, 3, 17 })
        ClickCell(IDC_USER_GRID, 3, camera);
    Click(IDC_USER3_DIO);
    Click(IDC_PAGE_APPLY);
    const auto sent = Sent(0x0204);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].length, 242u);
    // Rights words are two bytes per account, so user 3's is at 2 × 3 = 6.
    EXPECT_EQ(HexOf(sent[0].params, 6, 2), "9000") << "in use, DIO";
    // Five rights words, five account pairs, then the masks: the clerk's
    // is the fourth.
    EXPECT_EQ(HexOf(sent[0].params, 10 + 5 * 32 + 3 * 8, 8), "0000000000010005");
    // The administrator's mask, at the first mask slot, is written with every bit set.
    EXPECT_EQ(HexOf(sent[0].params, 10 + 5 * 32, 8), "ffffffffffffffff");

    ShowPage<CPage4User>();
    EXPECT_EQ(Grid().GetItemImage(3, 1), CHECK_TICKED);
    EXPECT_EQ(Grid().GetItemImage(3, 2), CHECK_CLEAR);
    EXPECT_EQ(Grid().GetItemImage(3, 3), CHECK_TICKED);
    EXPECT_EQ(Grid().GetItemImage(3, 17), CHECK_TICKED);
}

// The DVR user page.

class UserDvrPage : public UserPage
{
protected:
    void Start(const char* version = "1.7.22")
    {
        sim::DeviceProfile& profile = Profile(4);
        profile.version2 = version;
        profile.analogCameras = 16;
        profile.networkCameras = 4;
        profile.camerasOff = 2;
        StartDevice();
        ShowPage<CPage4UserDvr>();
    }
    // Column 0 is the name and columns 1 to 5 are rights, so camera c is at column 5 + c. Camera 1
    // is at column 6 and camera 20 at column 25.
    int CameraColumn(int camera) { return 1 + 5 + camera - 1; }
};

TEST_F(UserDvrPage, ShowsElevenAccountsWithRightsAndCameras)
{
    Start();
    EXPECT_EQ(Text(IDC_UDVR_ROW_ID + 0), "admin");
    // The administrator's ID cannot be edited, but its password can, as later tests show.
    EXPECT_FALSE(Enabled(IDC_UDVR_ROW_ID + 0));
    EXPECT_EQ(Text(IDC_UDVR_ROW_ID + 1), "operator");
    EXPECT_EQ(Text(IDC_UDVR_ROW_ID + 10), "user10");
    EXPECT_TRUE(Checked(IDC_UDVR_ROW_USE + 2));
    EXPECT_FALSE(Checked(IDC_UDVR_ROW_USE + 3));
    EXPECT_FALSE(Enabled(IDC_UDVR_ROW_ID + 3));
    EXPECT_FALSE(Shown(IDC_UDVR_LOCAL_GROUP)) << "below 2.9.1";
    CGridCtrl& grid = Grid();
    ASSERT_EQ(grid.GetRowCount(), 11);
    EXPECT_TRUE(grid.GetStyle() & WS_VISIBLE);
    // 26 columns: name, five rights and 20 cameras. Without Q.Rec and Backup on other firmware the
    // count would differ.
    ASSERT_EQ(grid.GetColumnCount(), 1 + 5 + 20) << "Q.Rec and Backup on this firmware";
    EXPECT_EQ(grid.GetItemText(0, 4), CString("Q.Rec"));
    EXPECT_EQ(grid.GetItemImage(1, 1), CHECK_TICKED) << "the operator's PTZ";
    // The operator's tick on camera 20 is kept but greyed because the camera is off.
    EXPECT_EQ(grid.GetItemImage(1, CameraColumn(20)), CHECK_GREY_TICKED) << "camera 20 is off";
    EXPECT_EQ(grid.GetItemImage(2, CameraColumn(5)), CHECK_CLEAR);
    EXPECT_FALSE(Enabled(IDC_PAGE_APPLY));
    // Just showing the DVR page must not send any 0x0207 request.
    EXPECT_TRUE(Sent(0x0207).empty());
    SavePicture("page4_user_dvr.png");
}

TEST_F(UserDvrPage, AddingAUserWritesTheExactCameraMaskAndReadsItBack)
{
    Start();
    Click(IDC_UDVR_ROW_USE + 3);
    EXPECT_TRUE(Checked(IDC_UDVR_ROW_USE + 3));
    EXPECT_TRUE(Enabled(IDC_UDVR_ROW_ID + 3));
    SetText(IDC_UDVR_ROW_ID + 3, "clerk");
    SetText(IDC_UDVR_ROW_PASSWORD + 3, "till7");
    SetText(IDC_UDVR_ROW_REPASSWORD + 3, "till7");
    for (int camera : { 1, 3, 17 })
        ClickCell(IDC_USER_GRID, 3, CameraColumn(camera));
    // Column 5 is the fifth rights column, which the sent rights bytes call Backup.
    ClickCell(IDC_USER_GRID, 3, 5); // Backup
    // A click on the off camera is ignored, so it cannot be granted.
    ClickCell(IDC_USER_GRID, 3, CameraColumn(20));
    EXPECT_EQ(Grid().GetItemImage(3, CameraColumn(20)), CHECK_GREY_CLEAR) << "camera 20 is off";
    Click(IDC_PAGE_APPLY);

    const auto sent = Sent(0x0206);
    ASSERT_EQ(sent.size(), 1u);
    // 36 + 44 × 11 = 520 bytes. Each 44-byte record is 16 ID + 16 password + 4 rights + 8 camera
    // mask, and the first record starts at offset 4.
    EXPECT_EQ(sent[0].length, 36u + 44u * 11u);
    // Record 3 starts at 4 + 132 = 136.
    const size_t clerk = 4 + 3 * 44;
    EXPECT_EQ(Field(sent[0], clerk), "clerk");
    EXPECT_EQ(Field(sent[0], clerk + 16), "till7");
    EXPECT_EQ(HexOf(sent[0].params, clerk + 32, 4), "84000000") << "in use, Backup";
    EXPECT_EQ(HexOf(sent[0].params, clerk + 36, 8), "0000000000010005");
    EXPECT_EQ(HexOf(sent[0].params, 4 + 32, 12), "ffffffffffffffffffffffff") << "the administrator";

    ShowPage<CPage4UserDvr>();
    EXPECT_EQ(Text(IDC_UDVR_ROW_ID + 3), "clerk");
    EXPECT_TRUE(Checked(IDC_UDVR_ROW_USE + 3));
    // Checks cameras 1 to 18 so that no extra camera bit was set around the three granted ones.
    for (int camera = 1; camera <= 18; ++camera) {
        const bool granted = camera == 1 || camera == 3 || camera == 17;
        EXPECT_EQ(Grid().GetItemImage(3, CameraColumn(camera)), granted ? CHECK_TICKED : CHECK_CLEAR)
            << camera;
    }
}

TEST_F(UserDvrPage, AUserOutOfUseKeepsItsRightsGreyed)
{
    Start();
    // Taking row 1 out of use greys its ticks but keeps them, so putting it back into use restores
    // them as they were.
    Click(IDC_UDVR_ROW_USE + 1);
    EXPECT_EQ(Grid().GetItemImage(1, 1), CHECK_GREY_TICKED);
    EXPECT_EQ(Grid().GetItemImage(1, CameraColumn(5)), CHECK_GREY_TICKED);
    Click(IDC_UDVR_ROW_USE + 1);
    EXPECT_EQ(Grid().GetItemImage(1, 1), CHECK_TICKED);
    EXPECT_EQ(Grid().GetItemImage(1, CameraColumn(20)), CHECK_GREY_TICKED) << "camera 20 stays off";
}

TEST_F(UserDvrPage, ValidationRefusesEmptyAndDuplicatedIdsAndUnequalPasswords)
{
    struct Case {
        int row;
        int control;
        const char* text;
        const char* message;
    } cases[] = {
        { 5, IDC_UDVR_ROW_ID, "", "The User ID is not configured. Please enter the user's ID." },
        { 6, IDC_UDVR_ROW_ID, "guard", "The User ID is duplicated, use different user ID's." },
        { 0, IDC_UDVR_ROW_PASSWORD, "x",
            "The Administrator passwords are invalid. Please re-enter the passwords." },
        { 2, IDC_UDVR_ROW_PASSWORD, "x", "The User passwords are invalid. Please re-enter the passwords." },
    };
    Start();
    for (const Case& c : cases) {
        ShowPage<CPage4UserDvr>();
        // Rows not in use are checked too.
        SetText(c.control + c.row, c.text);
        Click(IDC_PAGE_APPLY);
        EXPECT_EQ(TakeMessages(), std::vector<std::string> { c.message }) << c.row;
        EXPECT_TRUE(Enabled(IDC_PAGE_APPLY));
    }
    // None of the four refused Applies may write anything.
    EXPECT_TRUE(Sent(0x0206).empty());
}

TEST_F(UserDvrPage, AChangedAdministratorPasswordKeepsTheSessionWorking)
{
    Start();
    SetText(IDC_UDVR_ROW_PASSWORD, "n3wpass");
    SetText(IDC_UDVR_ROW_REPASSWORD, "n3wpass");
    Click(IDC_PAGE_APPLY);
    EXPECT_EQ(Server().Store().AdminPassword(), "n3wpass");
    EXPECT_EQ(g_strDevicePassword, "n3wpass");
    ClearSent();
    ShowPage<CPage4UserDvr>();
    EXPECT_TRUE(TakeMessages().empty());
    EXPECT_EQ(Text(IDC_UDVR_ROW_ID + 1), "operator");
    for (const auto& exchange : Server().Log())
        EXPECT_TRUE(exchange.authorized) << std::hex << exchange.command;
}

TEST_F(UserDvrPage, OkAfterAFailedReadNeverWritesAnEmptyTable)
{
    sim::DeviceProfile& profile = Profile(4);
    (void)profile;
    StartDevice();
    sim::Fault lost;
    lost.closeWithoutReply = true;
    Server().SetFault(0x0205, lost);
    ShowPage<CPage4UserDvr>();
    // After the failed read the grid is left with one row and no account rows.
    EXPECT_EQ(Grid().GetRowCount(), 1);
    // No empty grid lies over the rows: beside the label of row 8 the page
    // shows what it shows beside row 1's.
    const QImage shown = page->GetWidget()->grab().toImage();
    // At a row pitch of 19 from y = 47, row 8 samples y = 208 and row 1 samples y = 75. Equal
    // pixels show that no blank grid covers the lower rows.
    EXPECT_EQ(shown.pixel(30, 47 + 19 * 8 + 9), shown.pixel(30, 47 + 19 * 1 + 9));
    SetText(IDC_UDVR_ROW_PASSWORD + 4, "x");
    // Either typing registered as a change, or the field was disabled and could not take it; the
    // test accepts both.
    EXPECT_TRUE(Enabled(IDC_PAGE_APPLY) || !Enabled(IDC_UDVR_ROW_PASSWORD + 4));
    Click(IDC_PAGE_OK);
    // OK must still not write an empty account table over the device's accounts.
    EXPECT_TRUE(Sent(0x0206).empty());
}

// Without the camera list the grid shows no camera: a password changed then
// writes every account's camera rights as the device holds them.
TEST_F(UserDvrPage, ACameraListNotReadKeepsEveryAccountsCameraRights)
{
    sim::DeviceProfile& profile = Profile(4);
    profile.analogCameras = 16;
    profile.networkCameras = 4;
    StartDevice();
    // The 0x0403 read is refused, so the page is shown without the camera list; the faults are
    // cleared right after, so the write goes through.
    Server().SetFault(0x0403, { .status = 0xF30C });
    ShowPage<CPage4UserDvr>();
    Server().ClearFaults();
    EXPECT_EQ(TakeMessages(), std::vector<std::string> { "Internal error!" });
    // The device's account record as stored before the change, used to check that the write leaves
    // it as it was.
    const sim::Bytes before = Server().Store().Stored(0x0205);
    SetText(IDC_UDVR_ROW_PASSWORD + 2, "g4te");
    SetText(IDC_UDVR_ROW_REPASSWORD + 2, "g4te");
    Click(IDC_PAGE_APPLY);
    const auto sent = Sent(0x0206);
    ASSERT_EQ(sent.size(), 1u);
    // Checks that the stored record covers all 11 records before reading them byte by byte.
    ASSERT_GE(before.size(), 4u + 44u * 11u);
    for (size_t user = 1; user < 11; ++user) {
        // Covers the 4 rights bytes and 8 mask bytes of each record. User 0 is skipped because the
        // administrator is always written with every right.
        const size_t at = 4 + user * 44 + 32;
        EXPECT_EQ(HexOf(sent[0].params, at, 12), HexOf(before, at, 12)) << "rights and cameras of " << user;
    }
    EXPECT_EQ(Field(sent[0], 4 + 2 * 44 + 16), "g4te");
}

TEST_F(UserDvrPage, LocalPasswordsFromFirmware291)
{
    Start("2.9.1");
    ASSERT_TRUE(Shown(IDC_UDVR_LOCAL_GROUP));
    EXPECT_EQ(Text(IDC_UDVR_LOCAL_ADMIN), "1357");
    EXPECT_EQ(Text(IDC_UDVR_LOCAL_USER), "2468");
    // Selection 1 is how the page shows the administrator's switch as read from this device.
    EXPECT_EQ(ComboSelection(IDC_UDVR_LOCAL_ADMIN_SWITCH), 1);
    SavePicture("page4_user_dvr_local.png");

    // Unchanged local passwords are not sent again.
    SetText(IDC_UDVR_ROW_PASSWORD + 1, "op2408");
    SetText(IDC_UDVR_ROW_REPASSWORD + 1, "op2408");
    Click(IDC_PAGE_APPLY);
    // Only the accounts are written; the local passwords were not changed.
    EXPECT_EQ(Sent(0x0206).size(), 1u);
    EXPECT_TRUE(Sent(0x0208).empty());

    // Too short a number is refused.
    SetText(IDC_UDVR_LOCAL_ADMIN, "111");
    SetText(IDC_UDVR_LOCAL_ADMIN_AGAIN, "111");
    Click(IDC_PAGE_APPLY);
    EXPECT_EQ(TakeMessages(),
        std::vector<std::string> {
            "The local admin password is invalid. Please use value from 1111 to 9999." });

    // The administrator's switch off takes the user's with it; an empty
    // field with its switch off means "none set".
    SetText(IDC_UDVR_LOCAL_ADMIN, "");
    SetText(IDC_UDVR_LOCAL_ADMIN_AGAIN, "");
    SelectCombo(IDC_UDVR_LOCAL_ADMIN_SWITCH, 0);
    // Switching the administrator's off also sets the user's switch to 0 on the page.
    EXPECT_EQ(ComboSelection(IDC_UDVR_LOCAL_USER_SWITCH), 0);
    Click(IDC_PAGE_APPLY);
    EXPECT_TRUE(TakeMessages().empty());
    auto local = Sent(0x0208);
    ASSERT_EQ(local.size(), 1u);
    // 40 bytes are sent; only the first 8 are checked.
    EXPECT_EQ(local[0].length, 40u);
    EXPECT_EQ(HexOf(local[0].params, 0, 8), "0000000009a42710");

    // A refused write keeps the change to be applied and the old values.
    sim::Fault refused;
    refused.status = 0xF309;
    Server().SetFault(0x0208, refused);
    SetText(IDC_UDVR_LOCAL_USER, "4321");
    SetText(IDC_UDVR_LOCAL_USER_AGAIN, "4321");
    Click(IDC_PAGE_APPLY);
    TakeMessages();
    EXPECT_TRUE(Enabled(IDC_PAGE_APPLY));
    // The refused write was still sent, making two 0x0208 writes.
    EXPECT_EQ(Sent(0x0208).size(), 2u);
    Server().ClearFaults();
    Click(IDC_PAGE_APPLY);
    // The values kept after the refusal are sent again on the next Apply.
    EXPECT_EQ(Sent(0x0208).size(), 3u) << "the values are sent again";
}

// What the device holds and the person did not change goes back as held:
// IDs and passwords of bytes that are no character, with bytes behind their
// end, rights bits no box shows, an account in use without an ID, cameras
// past the list. Only the person's change moves, and the administrator is
// given every right and camera, as every write of the page gives them.
struct HeldAccountsCase {
    // Labels the case in SCOPED_TRACE output.
    const char* what;
    uint32_t family;
    const char* version;
    bool dvrPage;
    // The read request whose stored record the case edits and later compares.
    uint16_t get;
    // Edits the device's stored record before the page reads it.
    void (*hold)(sim::Bytes& record);
    int control; // clicked, or typed into with `typed`
    const char* typed;
    // Turns the held record into what must be stored after Apply.
    void (*expect)(sim::Bytes& record);
};

// A 16-byte account field as the device keeps it: `bytes` scrambled.
void PutField(sim::Bytes& record, size_t at, std::initializer_list<uint8_t> bytes)
{
    uint8_t field[16] = {};
    // Bytes past those given stay zero, and the whole 16-byte field is scrambled and written.
    std::copy(bytes.begin(), bytes.end(), field);
    ScramblePassword(field);
    std::copy(std::begin(field), std::end(field), record.begin() + long(at));
}

// "op" and two bytes that are no character, then "x"; behind its end "tail".
const std::initializer_list<uint8_t> kOddText = { 'o', 'p', 0xFF, 0xC3, 'x', 0, 't', 'a', 'i', 'l' };

const HeldAccountsCase kHeldAccounts[] = {
    { "camera form", 0, nullptr, false, 0x0201,
        [](sim::Bytes& r) {
            // Every other bit of the administrator's rights byte is set; the write must set all
            // eight.
            r[0] = 0x7F; // the administrator's
            // Clicking channel 3 toggles only 0x08; the other bits, including those no box shows,
            // must come back unchanged.
            r[1] = 0x80 | 0x40 | 0x08 | 0x02; // channel 1 by its upper bit only
            r[2] = 0x80; // in use without an ID
            // Record 1 of five 32-byte pairs starts at 5 + 32.
            PutField(r, 5 + 32, kOddText);
            // User 2's ID is emptied while r[2] marks it in use.
            PutField(r, 5 + 64, {});
            PutField(r, 5 + 64 + 16, kOddText);
            // The extra-rights block starts at 165, so this is user 1's byte.
            r[165 + 1] = 0xFE; // extra rights no box shows
        },
        IDC_USER1_CH3, nullptr,
        [](sim::Bytes& r) {
            // The click on channel 3 flips only its bit. The administrator comes back with every
            // right, in both the rights byte and the extra-rights block.
            r[1] ^= 0x08;
            r[0] = 0xFF;
            r[165] = 0xFF;
        } },
    { "recorder form", 4, "1.3.40", false, 0x0203,
        [](sim::Bytes& r) {
            r[0] = 0x12;
            r[1] = 0x34;
            // Byte 2 starts user 1's two-byte rights word.
            r[2] = 0x8A; // in use, and bits no box shows
            r[3] = 0xBC;
            PutField(r, 10 + 32, kOddText);
            PutField(r, 10 + 32 + 16, kOddText);
            // Masks start at 170, and user 1's is at 178. Its first byte holds the highest
            // cameras, and 0x80 there is camera 64.
            r[170 + 8] = 0x80; // camera 64, past the cameras the device has
        },
        IDC_USER1_DIO, nullptr,
        [](sim::Bytes& r) {
            // The DIO click flips 0x10 in user 1's word. The administrator gets both rights bytes
            // and the full eight-byte mask.
            r[2] ^= 0x10;
            r[0] = r[1] = 0xFF;
            std::fill_n(r.begin() + 170, 8, uint8_t(0xFF));
        } },
    { "DVR page", 4, "1.7.22", true, 0x0205,
        [](sim::Bytes& r) {
            // Records are 44 bytes from offset 4: record 1's ID, record 3's password, and record
            // 5's empty ID.
            PutField(r, 4 + 44, kOddText);
            PutField(r, 4 + 3 * 44 + 16, kOddText);
            PutField(r, 4 + 5 * 44, {}); // no ID
        },
        IDC_UDVR_ROW_PASSWORD + 1, "fresh1",
        [](sim::Bytes& r) {
            // Only the password typed into row 1 changes, written scrambled like every field.
            PutField(r, 4 + 44 + 16, { 'f', 'r', 'e', 's', 'h', '1' });
        } },
};

TEST_F(UserPage, WhatThePersonLeftGoesBackAsTheDeviceHoldsIt)
{
    for (const HeldAccountsCase& c : kHeldAccounts) {
        SCOPED_TRACE(c.what);
        sim::DeviceProfile& profile = Profile(c.family);
        if (c.version)
            profile.version2 = c.version;
        StartDevice();
        // The record is read, edited and stored back at offset 0 before the page is shown, so the
        // page reads the edited bytes.
        sim::Bytes held = Server().Store().Stored(c.get);
        c.hold(held);
        Server().Store().Store(c.get, 0, held);
        if (c.dvrPage)
            ShowPage<CPage4UserDvr>();
        else
            ShowPage<CPage4User>();
        ShowHostForPerson();
        if (c.typed) {
            TypeAsPerson(c.control, c.typed);
            // The repeat field is found from the password field by the distance between the DVR
            // row controls; only the DVR case types.
            TypeAsPerson(c.control + (IDC_UDVR_ROW_REPASSWORD - IDC_UDVR_ROW_PASSWORD), c.typed);
        } else {
            ClickAsPerson(c.control);
        }
        ClickAsPerson(IDC_PAGE_APPLY);
        EXPECT_TRUE(TakeMessages().empty());
        sim::Bytes expected = held;
        c.expect(expected);
        EXPECT_EQ(
            HexOf(Server().Store().Stored(c.get), 0, expected.size()), HexOf(expected, 0, expected.size()));
        // Closes the page before the next case starts a new device.
        Close();
    }
}

// An administrator's password of a byte that is no character, left as
// shown, stays the device's and the session's: the next requests log in.
TEST_F(UserPage, AnAdministratorPasswordLeftAsShownKeepsTheSession)
{
    const struct {
        const char* what;
        uint32_t family;
        const char* version;
        bool dvrPage;
        int control;
    } cases[] = {
        { "camera form", 0, nullptr, false, IDC_USER1_CH3 },
        { "DVR page", 4, "1.7.22", true, IDC_UDVR_ROW_USE + 3 },
    };
    // Contains the byte 0xFF, which is not a character, so the password cannot come back from a
    // text field unchanged.
    const std::string held = "pa\xFFss";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sim::DeviceProfile& profile = Profile(c.family);
        profile.password = held;
        if (c.version)
            profile.version2 = c.version;
        StartDevice();
        auto show = [&] {
            if (c.dvrPage)
                ShowPage<CPage4UserDvr>();
            else
                ShowPage<CPage4User>();
        };
        show();
        ShowHostForPerson();
        // A change unrelated to the password, so that Apply writes the record holding it.
        ClickAsPerson(c.control);
        ClickAsPerson(IDC_PAGE_APPLY);
        EXPECT_TRUE(TakeMessages().empty());
        // The administrator password, left untouched on the page, must reach the store byte for
        // byte, and so must the session's copy.
        EXPECT_EQ(Server().Store().AdminPassword(), held);
        EXPECT_EQ(g_strDevicePassword, held);
        ClearSent();
        show();
        EXPECT_TRUE(TakeMessages().empty());
        // Requests made while showing the page again must all log in with the held password.
        for (const auto& exchange : Server().Log())
            EXPECT_TRUE(exchange.authorized) << std::hex << exchange.command;
        Close();
    }
}

// An account without an ID that the person puts into use is refused.
TEST_F(UserDvrPage, AnAccountPutIntoUseWithoutAnIdIsRefused)
{
    Profile(4).version2 = "1.7.22";
    StartDevice();
    sim::Bytes held = Server().Store().Stored(0x0205);
    // Record 5's ID is emptied on the device before the page reads it.
    PutField(held, 4 + 5 * 44, {});
    Server().Store().Store(0x0205, 0, held);
    ShowPage<CPage4UserDvr>();
    ShowHostForPerson();
    // Putting the row into use, with no ID typed, must be refused.
    ClickAsPerson(IDC_UDVR_ROW_USE + 5);
    ClickAsPerson(IDC_PAGE_APPLY);
    EXPECT_EQ(TakeMessages(),
        std::vector<std::string> { "The User ID is not configured. Please enter the user's ID." });
    EXPECT_TRUE(Sent(0x0206).empty());
    EXPECT_TRUE(Enabled(IDC_PAGE_APPLY));
}

// A user put into use loses no stream content: the access words are not
// written.
TEST_F(UserPage, StreamServerUserPutIntoUseKeepsTheAccessWords)
{
    Profile(2);
    StartDevice();
    // One content, which users 3 and 4 (bits 4 and 5), out of use, may not
    // watch.
    Server().Store().Store(0x0E03, 0, { 0, 0, 0, 1, 0xFF, 0xFF, 0xFF, 0xCF });
    view.m_nFirmwareClass = 2;
    ShowPage<CPage4User>();
    ShowHostForPerson();
    ClickAsPerson(IDC_USER_USE3);
    TypeAsPerson(IDC_USER_ID3, "clerk");
    ClickAsPerson(IDC_PAGE_APPLY);
    EXPECT_TRUE(TakeMessages().empty());
    EXPECT_EQ(Sent(0x0202).size(), 1u);
    // Putting user 3 into use writes the accounts but no access words, so the content stays closed
    // to user 3 as the device holds it.
    EXPECT_TRUE(Sent(0x0E04).empty());
}

TEST(UserPages, SheetSlotsCreateThePages)
{
    // A sheet slot and a class name must each create a page of the right class.
    std::unique_ptr<CConfigPage> user(CreateSheetPage(SLOT_User));
    EXPECT_NE(dynamic_cast<CPage4User*>(user.get()), nullptr);
    std::unique_ptr<CConfigPage> dvr(CreatePageByClassName("CPage4UserDvr"));
    EXPECT_NE(dynamic_cast<CPage4UserDvr*>(dvr.get()), nullptr);
}

} // namespace
