/*
 * Checks the table that PagePolicyFor gives each sheet slot: which pages answer the cancel and
 * modified messages, which take the schedule block, and how a page tracks edits, what its OK does
 * and whether it asks on leaving. The first two tests walk every page slot and require a flag to
 * be set exactly when the slot is in the listed set. The last test names the slots whose policy
 * differs and checks the plain values through SLOT_Security.
 */
#include "pages/PagePolicy.h"

#include <gtest/gtest.h>

#include <set>

namespace
{

TEST(PagePolicy, PageMessagesAreAnsweredOnlyByTheirPages)
{
    // The two sets are independent: SLOT_DioDVR and SLOT_DeviceDVR are in both, so both flags must
    // be true for them.
    const std::set<SheetSlot> cancel = { SLOT_CamInfo, SLOT_System, SLOT_Network, SLOT_User, SLOT_ChannelDVR,
        SLOT_ScheduleZone, SLOT_ScheduleDVR, SLOT_Security, SLOT_HddDVR, SLOT_DeviceDVR, SLOT_DioDVR };
    const std::set<SheetSlot> modified
        = { SLOT_DioDVR, SLOT_SystemSorvakDvr, SLOT_NetworkSorvakDvr, SLOT_DVRInput, SLOT_DeviceDVR };
    // Slots from SLOT_FIRST_DIALOG on are dialogs rather than pages, so the loop stops there; any
    // page slot in neither set must have both flags false.
    for (int s = 0; s < SLOT_FIRST_DIALOG; ++s) {
        const SheetSlot slot = static_cast<SheetSlot>(s);
        SCOPED_TRACE(SlotClassName(slot));
        EXPECT_EQ(PagePolicyFor(slot).handlesPageCancel, cancel.count(slot) == 1);
        EXPECT_EQ(PagePolicyFor(slot).handlesPageModified, modified.count(slot) == 1);
    }
}

TEST(PagePolicy, TheScheduleBlockGoesToTheScheduleAndRecordingPagesOnly)
{
    const std::set<SheetSlot> takers = { SLOT_Schedule, SLOT_Schedule2, SLOT_ScheduleDVR, SLOT_NormalRec,
        SLOT_AlarmRec, SLOT_ScheduleDvrSorvak, SLOT_ScheduleFeldra };
    for (int s = 0; s < SLOT_FIRST_DIALOG; ++s) {
        const SheetSlot slot = static_cast<SheetSlot>(s);
        EXPECT_EQ(PagePolicyFor(slot).takesScheduleBlock, takers.count(slot) == 1) << SlotClassName(slot);
    }
}

TEST(PagePolicy, VariationsOfTrackingOkAndLeaving)
{
    for (SheetSlot s : { SLOT_UserDvr, SLOT_HddDvrSorvak, SLOT_Event, SLOT_Log, SLOT_Profiles })
        EXPECT_EQ(PagePolicyFor(s).tracking, PagePolicy::TRACK_APPLY_BUTTON) << SlotClassName(s);
    for (SheetSlot s : { SLOT_ChannelDVR, SLOT_ScheduleDVR })
        EXPECT_EQ(PagePolicyFor(s).tracking, PagePolicy::TRACK_GROUPS) << SlotClassName(s);
    // Of the slots checked here, SLOT_Schedule2 is the only one expected not to ask on leaving.
    EXPECT_FALSE(PagePolicyFor(SLOT_Schedule2).askOnLeave);
    // The camera system and three-channel pages ask like every other page:
    // their edits are not dropped unasked.
    for (SheetSlot s : { SLOT_System2, SLOT_Channel2 })
        EXPECT_TRUE(PagePolicyFor(s).askOnLeave) << SlotClassName(s);
    EXPECT_EQ(PagePolicyFor(SLOT_Schedule).ok, PagePolicy::OK_CLOSE_HINT_AND_APPLY);
    EXPECT_EQ(PagePolicyFor(SLOT_Schedule2).ok, PagePolicy::OK_CLOSE_HINT_AND_APPLY);
    EXPECT_EQ(PagePolicyFor(SLOT_ScheduleFeldra).ok, PagePolicy::OK_CLOSE_HINT_AND_APPLY);
    // These pages send on OK even without an edit.
    for (SheetSlot s : { SLOT_UserDvr, SLOT_Miscell, SLOT_DeviceDVR, SLOT_DioDVR, SLOT_DoutVelgar,
             SLOT_DVRInput, SLOT_Ptz, SLOT_Event, SLOT_ScheduleZone, SLOT_Profiles, SLOT_ScheduleDvrSorvak })
        EXPECT_EQ(PagePolicyFor(s).ok, PagePolicy::OK_APPLY_ALWAYS) << SlotClassName(s);
    // This page tracks through the Apply button, so "changed" here means Apply is enabled.
    EXPECT_EQ(PagePolicyFor(SLOT_HddDvrSorvak).ok, PagePolicy::OK_APPLY_WHEN_CHANGED) << "Apply enabled";
    EXPECT_FALSE(PagePolicyFor(SLOT_StreamServer).okEndsAfterFailedApply);

    // Everything else follows the plain frame.
    const PagePolicy& plain = PagePolicyFor(SLOT_Security);
    EXPECT_EQ(plain.tracking, PagePolicy::TRACK_MODIFIED_FLAG);
    EXPECT_EQ(plain.ok, PagePolicy::OK_APPLY_WHEN_CHANGED);
    EXPECT_TRUE(plain.askOnLeave);
    EXPECT_FALSE(plain.okEndsAfterFailedApply);
}

} // namespace
