/*
 * Maps times of day to x positions on the 24-hour axis, turns schedule rows into shaded bars, and
 * paints and hit-tests the chart on a device context. FillDayBar sets a bar's rates and shades;
 * xStart and xEnd are not set in this file. PlaceBars turns a bar's span and its channel's y into
 * the upper and lower rectangles that PaintDayChart and HitDayChart both read. PlaceBars must
 * therefore run again after a span, y or the channel's shown state changes.
 */
#include "pages/common/DayChart.h"

#include "dialogs/FrameRates.h"
#include "platform/ui/GdiObject.h"

namespace
{

constexpr int kHourWidth = 15;
// x positions of the dotted guide lines, drawn from y 60 down to the style's guideBottom.
constexpr int kGuides[] = { 161, 251, 341 };
constexpr int kChartTop = 69;
constexpr int kRelayTop = 262;
constexpr int kLegendLeft = 175;
constexpr int kLegendBox = 17;
constexpr int kLegendBoxHeight = 15;
// Boxes per legend row, for rate positions 0 to 14: each is 17 pixels wide from x 175, so the last
// spans x 413 to 430.
constexpr int kLegendBoxes = 15;

// Rounds the minutes to the nearest ten and gives that ten's offset. Example: 12 minutes rounds to
// 10 and gives 2, 28 rounds to 30 and gives 7, and 55 or more gives 15, the full hour width.
int MinuteStep(int minutes)
{
    if (minutes < 5)
        return 0;
    if (minutes < 15)
        return 2;
    if (minutes < 25)
        return 5;
    if (minutes < 35)
        return 7;
    if (minutes < 45)
        return 10;
    if (minutes < 55)
        return 12;
    return 15;
}

// Example: position 3 gives 48, and position 16 wraps back to 0.
int Shade(int rateIndex)
{
    return (16 * rateIndex) % 256;
}

} // namespace

void ChartLine(CDC* pDC, int x1, int y1, int x2, int y2)
{
    pDC->MoveTo(x1, y1);
    pDC->LineTo(x2, y2);
}

void ChartBox(CDC* pDC, const CRect& rect, COLORREF fill)
{
    CBrush brush(fill);
    CBrush* oldBrush = pDC->SelectObject(&brush);
    pDC->Rectangle(&rect);
    pDC->SelectObject(oldBrush);
}

int DayTimeX(uint32_t seconds)
{
    // Example: 10:20 is 37200 seconds, giving hour 10 and minute 20, so x = 70 + 150 + 5 = 225;
    // seconds within the minute are dropped.
    return DAY_CHART_LEFT + kHourWidth * int(seconds / 3600) + MinuteStep(int(seconds % 3600 / 60));
}

int WholeHourX(uint32_t seconds)
{
    // Same hour step as DayTimeX without the minute offset, so 10:59 gives 220, like 10:00.
    return DAY_CHART_LEFT + kHourWidth * int(seconds / 3600);
}

COLORREF NormalShade(int rateIndex)
{
    const int g = Shade(rateIndex);
    return RGB(g, g, g);
}

COLORREF EventShade(int rateIndex)
{
    const int g = Shade(rateIndex);
    return RGB(255, g, g);
}

void FillDayBar(DayBar* bar, const tagScheduleEntry& row, bool b30Frames, bool triggerLive)
{
    // Both rates are stored as positions in the day rate list for the chosen frame base. The event
    // position keeps the row's alarm rate even when the event shade below shows No Save.
    bar->normalRate = RateIndex(RATES_DAY, row.normalRate, b30Frames);
    bar->eventRate = RateIndex(RATES_DAY, row.alarmRate, b30Frames);
    bar->normalResolution = ClampResolution(row.normalResolution);
    bar->eventResolution = ClampResolution(row.alarmResolution);
    bar->normalQuality = ClampQuality(row.normalQuality);
    bar->eventQuality = ClampQuality(row.alarmQuality);
    bar->normalColor = NormalShade(bar->normalRate);
    bar->eventColor = EventShade(triggerLive ? bar->eventRate : NoSaveIndex(RATES_DAY));
}

float DayMarkerX(int64_t localTime)
{
    // Wraps into 0 to 86399 for negative times too. Example: -60 becomes -60 + 86400 = 86340,
    // which is 23:59, so x = 70 + 345 + 14.75 = 429.75.
    const int secondsOfDay = int(((localTime % 86400) + 86400) % 86400);
    // Whole hours and whole minutes: the marker moves a quarter pixel a minute.
    const int hour = secondsOfDay / 3600;
    const int minute = secondsOfDay % 3600 / 60;
    return float(DAY_CHART_LEFT) + float(kHourWidth * hour) + 0.25f * float(minute);
}

void DayChannel::PlaceBars()
{
    for (DayBar& bar : bars) {
        // An empty rectangle has right 0. HitDayChart therefore never matches a hidden channel's
        // bars, and they never end its scan.
        if (!Shown()) {
            bar.upper.SetRectEmpty();
            bar.lower.SetRectEmpty();
            continue;
        }
        // The two-pixel gap keeps the bars apart: a point on y + 11 hits neither.
        bar.upper.SetRect(bar.xStart, y, bar.xEnd, y + 10);
        bar.lower.SetRect(bar.xStart, y + 12, bar.xEnd, y + 22);
    }
}

void PaintDayChart(CDC* pDC, const DayChartStyle& style, const DayChannel* channels, int count, int markerX)
{
    CPen black(PS_SOLID, 1, RGB(0, 0, 0));
    CPen frame(PS_SOLID, 2, RGB(0, 0, 0));
    CPen guide(PS_DOT, 1, RGB(216, 176, 103));
    CPen white(PS_SOLID, 1, RGB(255, 255, 255));
    CPen startLine(PS_SOLID, 1, RGB(0, 0, 50));
    CPen marker(PS_DASH, 2, RGB(0, 50, 100));
    CPen* oldPen = pDC->SelectObject(&frame);
    // The null brush leaves the frame and the hidden-channel outlines unfilled.
    CGdiObject* oldBrush = pDC->SelectStockObject(NULL_BRUSH);

    pDC->Rectangle(DAY_CHART_LEFT, kChartTop, DAY_CHART_RIGHT + 1, style.outlineBottom);
    pDC->SelectObject(&guide);
    for (int x : kGuides)
        ChartLine(pDC, x, 60, x, style.guideBottom);

    pDC->SelectObject(&black);
    for (int c = 0; c < count; ++c) {
        const DayChannel& channel = channels[c];
        // A channel not shown gets two empty outlines across the whole axis in place of its bars.
        if (!channel.Shown()) {
            pDC->SelectStockObject(NULL_BRUSH);
            pDC->Rectangle(DAY_CHART_LEFT, channel.y, DAY_CHART_RIGHT, channel.y + 10);
            pDC->Rectangle(DAY_CHART_LEFT, channel.y + 12, DAY_CHART_RIGHT, channel.y + 22);
            continue;
        }
        for (const DayBar& bar : channel.bars) {
            ChartBox(pDC, bar.upper, bar.normalColor);
            ChartBox(pDC, bar.lower, bar.eventColor);
            // The start of each row stands out.
            pDC->SelectObject(&white);
            // The white line overdraws the left outline of the upper box and the dark one that of
            // the lower box. Black is selected again for the next ChartBox.
            ChartLine(pDC, bar.xStart, channel.y, bar.xStart, channel.y + 10);
            pDC->SelectObject(&startLine);
            ChartLine(pDC, bar.xStart, channel.y + 12, bar.xStart, channel.y + 22);
            pDC->SelectObject(&black);
        }
    }
    // Relay boxes are light red when any trigger word is set and white otherwise.
    if (style.relay) {
        for (int p = 0; p < SCHEDULE_ROW_COUNT; ++p) {
            const CRect rect(style.relay->xStart[p], kRelayTop, style.relay->xEnd[p], kRelayTop + 10);
            ChartBox(pDC, rect, style.relay->active[p] ? RGB(255, 150, 150) : RGB(255, 255, 255));
            pDC->SelectObject(&startLine);
            ChartLine(pDC, style.relay->xStart[p], kRelayTop, style.relay->xStart[p], kRelayTop + 10);
            pDC->SelectObject(&black);
        }
    }
    // The 0:00 and 24:00 borders are drawn after the bars, so they lie over the bars' outlines.
    ChartLine(pDC, DAY_CHART_LEFT, kChartTop, DAY_CHART_LEFT, style.borderBottom);
    ChartLine(pDC, DAY_CHART_RIGHT, kChartTop, DAY_CHART_RIGHT, style.borderBottom);

    // A clock not read draws no marker.
    if (markerX >= 0) {
        pDC->SelectObject(&marker);
        pDC->SelectStockObject(NULL_BRUSH);
        // A one-pixel-wide rectangle in the two-pixel dashed pen, starting at y 54, above the
        // guides' start at 60.
        pDC->Rectangle(markerX, 54, markerX + 1, style.guideBottom);
    }

    if (style.legend) {
        for (int i = 0; i < kLegendBoxes; ++i) {
            const int x = kLegendLeft + kLegendBox * i;
            // Column i shows position i's normal shade and, legendGap lower, its event shade, from
            // the same formulas the bars use.
            pDC->FillSolidRect(x, style.legendTop, kLegendBox, kLegendBoxHeight, NormalShade(i));
            pDC->FillSolidRect(
                x, style.legendTop + style.legendGap, kLegendBox, kLegendBoxHeight, EventShade(i));
        }
        CPen tick(PS_SOLID, 1, RGB(128, 128, 128));
        pDC->SelectObject(&tick);
        // The ticks sit at the centres of the first and last boxes (175 + 8 and 413 + 8). They run
        // from 5 pixels inside each box to 5 pixels below it.
        for (int x : { 183, 421 }) {
            for (int top : { style.legendTop + 5, style.legendTop + 5 + style.legendGap })
                ChartLine(pDC, x, top, x, top + 15);
        }
    }
    pDC->SelectObject(oldPen);
    pDC->SelectObject(static_cast<CBrush*>(oldBrush));
}

bool HitDayChart(const DayChannel* channels, int count, CPoint point, DayHit* hit)
{
    // Left and top edges count, the right edge does not and the bottom edge does. For a channel at
    // y 100, a point at y 110 hits the upper bar, y 111 hits nothing and y 112 hits the lower bar.
    auto inside = [&point](const CRect& r) {
        return r.left <= point.x && point.x < r.right && r.top <= point.y && point.y <= r.bottom;
    };
    for (int c = 0; c < count; ++c) {
        for (int r = 0; r < SCHEDULE_ROW_COUNT; ++r) {
            const DayBar& bar = channels[c].bars[r];
            if (inside(bar.upper) || inside(bar.lower)) {
                *hit = { c, r, inside(bar.upper) };
                return true;
            }
            // Tested after the hit test, so the row that reaches 24:00 can still be hit itself.
            if (bar.upper.right >= DAY_CHART_RIGHT)
                break;
        }
    }
    // When nothing is hit, *hit is left as it was.
    return false;
}
