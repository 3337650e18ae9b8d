/*
 * Builds a PagePolicy for each sheet slot from independent switches; a slot a switch does not name
 * keeps that field's default. The table is built once, on the first call to PagePolicyFor, and an
 * out-of-range slot gets a default-constructed policy.
 */
#include "pages/PagePolicy.h"

namespace
{

PagePolicy MakePolicy(SheetSlot slot)
{
    // The switches run in order, and writesChangedRecords reads ok, which the first switch has
    // already set. SLOT_DeviceDVR, for example, ends up with OK_APPLY_ALWAYS, changed-record
    // writes, page cancel and page modified.
    PagePolicy p;
    switch (slot) {
    case SLOT_UserDvr:
    case SLOT_Event:
    case SLOT_Profiles:
        p.tracking = PagePolicy::TRACK_APPLY_BUTTON;
        p.ok = PagePolicy::OK_APPLY_ALWAYS;
        break;
    case SLOT_Log:
    case SLOT_HddDvrSorvak:
        p.tracking = PagePolicy::TRACK_APPLY_BUTTON;
        break;
    // OK goes through every group these pages hold, and sends what changed.
    case SLOT_Miscell:
    case SLOT_DeviceDVR:
    case SLOT_DioDVR:
    case SLOT_DoutVelgar:
    case SLOT_DVRInput:
    case SLOT_Ptz:
    case SLOT_ScheduleZone:
    case SLOT_ScheduleDvrSorvak:
        p.ok = PagePolicy::OK_APPLY_ALWAYS;
        break;
    case SLOT_ChannelDVR:
    case SLOT_ScheduleDVR:
        p.tracking = PagePolicy::TRACK_GROUPS;
        break;
    // OK keeps the user's plan: the schedule pages apply a held change too.
    case SLOT_Schedule2:
        p.askOnLeave = false;
        p.ok = PagePolicy::OK_CLOSE_HINT_AND_APPLY;
        break;
    case SLOT_Schedule:
    case SLOT_ScheduleFeldra:
        p.ok = PagePolicy::OK_CLOSE_HINT_AND_APPLY;
        break;
    case SLOT_StreamServer:
        p.okEndsAfterFailedApply = false;
        break;
    default:
        break;
    }
    switch (slot) {
    case SLOT_CamInfo:
    case SLOT_System:
    case SLOT_Network:
    case SLOT_User:
    case SLOT_ChannelDVR:
    case SLOT_ScheduleZone:
    case SLOT_ScheduleDVR:
    case SLOT_Security:
    case SLOT_HddDVR:
    case SLOT_DeviceDVR:
    case SLOT_DioDVR:
        p.handlesPageCancel = true;
        break;
    default:
        break;
    }
    // Another program may change what the page read: a write sends only
    // the records the person changed.
    p.writesChangedRecords = p.ok == PagePolicy::OK_APPLY_ALWAYS;
    p.handlesPageModified = slot == SLOT_DioDVR || slot == SLOT_SystemSorvakDvr
        || slot == SLOT_NetworkSorvakDvr || slot == SLOT_DVRInput || slot == SLOT_DeviceDVR;
    switch (slot) {
    case SLOT_Schedule:
    case SLOT_Schedule2:
    case SLOT_ScheduleDVR:
    case SLOT_NormalRec:
    case SLOT_AlarmRec:
    case SLOT_ScheduleDvrSorvak:
    case SLOT_ScheduleFeldra:
        p.takesScheduleBlock = true;
        break;
    default:
        break;
    }
    return p;
}

struct PolicyTable {
    PagePolicy entries[SLOT_COUNT];
    PolicyTable()
    {
        // Every slot from 0 to SLOT_COUNT-1 gets an entry.
        for (int s = 0; s < SLOT_COUNT; ++s)
            entries[s] = MakePolicy(static_cast<SheetSlot>(s));
    }
};

} // namespace

const PagePolicy& PagePolicyFor(SheetSlot slot)
{
    // Function-local statics are built on first use.
    static const PolicyTable table;
    static const PagePolicy plain;
    return slot >= 0 && slot < SLOT_COUNT ? table.entries[slot] : plain;
}
