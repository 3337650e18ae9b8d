// A zoom or focus lever as a person sees it beside the live picture: the
// white face in its frame, the grooved channel and the thumb resting in the
// middle, read from the screen rather than from what the lever drew, so
// that a lever whose window shows nothing of its drawing fails.
#pragma once

#include "platform/ui/Wnd.h"
#include "tests/support/PersonInput.h"
#include "tests/support/SuitePaths.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QString>

inline void ExpectLeverOnScreen(CWnd* lever, const char* name)
{
    ASSERT_NE(lever, nullptr) << name;
    ASSERT_TRUE(lever->IsWindowVisible()) << name;
    const QImage shown = person::Screen(lever).convertToFormat(QImage::Format_RGB32);
    shown.save(QString::fromStdString(suite::BuildDir() + "/lever_screen_%1.png").arg(name));
    CRect client;
    lever->GetClientRect(&client);
    ASSERT_EQ(shown.size(), QSize(client.Width(), client.Height())) << name;
    const int h = shown.height();
    const QRgb face = qRgb(255, 255, 255), channel = qRgb(0xE1, 0xE6, 0xE6), thumb = qRgb(0xB4, 0xBE, 0xDC);
    EXPECT_EQ(shown.pixel(2, h / 4), face) << name << ": the face beside the channel";
    EXPECT_EQ(shown.pixel(10, h / 4), channel) << name << ": the channel above the thumb";
    EXPECT_EQ(shown.pixel(10, h * 3 / 4), channel) << name << ": the channel below the thumb";
    // The resting thumb spans the 18 rows around the middle, and only them.
    int thumbRows = 0;
    int black = 0;
    for (int y = 0; y < h; ++y) {
        bool thumbRow = false;
        for (int x = 0; x < shown.width(); ++x) {
            thumbRow = thumbRow || shown.pixel(x, y) == thumb;
            black += shown.pixel(x, y) == qRgb(0, 0, 0);
        }
        if (thumbRow) {
            ++thumbRows;
            EXPECT_TRUE(y >= h / 2 - 9 && y < h / 2 + 9) << name << ": thumb colour at row " << y;
        }
    }
    EXPECT_GE(thumbRows, 14) << name << ": the thumb shows";
    // Black is the frame and the marks only, never the whole face.
    EXPECT_LT(black, shown.width() * h / 5) << name << ": " << black << " black pixels";
}
