// The hour and minute of a time picker that shows a time of day: the date
// it stands on is a fixed one, only the clock travels.
#pragma once

#include "platform/ui/DateTimeCtrl.h"

// What the picker shows for a held time: a value a clock cannot show shows
// as 0.
inline SYSTEMTIME PickerClockShown(BYTE hour, BYTE minute)
{
    SYSTEMTIME time {};
    time.wYear = 2003;
    time.wMonth = 1;
    time.wDay = 1;
    time.wHour = hour < 24 ? hour : 0;
    time.wMinute = minute < 60 ? minute : 0;
    return time;
}

inline void ShowPickerClock(CWnd* pParent, int id, BYTE hour, BYTE minute)
{
    auto* picker = static_cast<CDateTimeCtrl*>(pParent->GetDlgItem(id));
    if (!picker)
        return;
    // A value a clock cannot show would leave the picker as it was.
    SYSTEMTIME time = PickerClockShown(hour, minute);
    picker->SetTime(&time);
}

// Takes the picker's clock into the held hour and minute.
inline void TakePickerClock(CWnd* pParent, int id, BYTE* pHour, BYTE* pMinute)
{
    auto* picker = static_cast<CDateTimeCtrl*>(pParent->GetDlgItem(id));
    SYSTEMTIME time {};
    if (!picker || picker->GetTime(&time) != GDT_VALID)
        return;
    // A picker still showing what it showed for the held time keeps that
    // time as held, one a clock cannot show included.
    const SYSTEMTIME shown = PickerClockShown(*pHour, *pMinute);
    if (time.wHour == shown.wHour && time.wMinute == shown.wMinute)
        return;
    *pHour = BYTE(time.wHour);
    *pMinute = BYTE(time.wMinute);
}
