// The arithmetic of a zoom or focus lever, for every lever that drives a
// PTZ move (the viewer's bars, the preview's levers): the level 0 (top) to
// 127 (bottom) that a mouse position or a thumb position stands for. The
// thumb is a band 18 pixels high.
#pragma once

#include <cmath>

namespace ferrock
{

constexpr int kThumbHeight = 18;

// The level of a press or release at y in a bar `height` pixels high.
inline int LevelFromY(int y, int height)
{
    if (height <= 0)
        return 0;
    int at = y < 0 ? 0 : y;
    if (at + kThumbHeight > height)
        at = height - 1;
    return int(std::lround(127.0 / height * at));
}

// Places a thumb whose top is wanted at *top within the bar and gives the
// level it shows.
inline int PlaceThumb(int* top, int height)
{
    if (*top < 0) {
        *top = 0;
        return 0;
    }
    if (*top + kThumbHeight > height) {
        *top = height - kThumbHeight;
        return 127;
    }
    const int centre = *top + kThumbHeight / 2;
    return height > 0 ? int(std::lround(127.0 / height * centre)) : 0;
}

// The thumb's top for a repaint. While the thumb is held it stays where the
// mouse last put it: a repaint takes the level of the thumb it draws, and
// the repeats send that level, so a repaint of the middle would turn a held
// zoom into a stop. Otherwise the thumb rests in the middle.
inline int PaintedThumbTop(bool pressed, int heldTop, int height)
{
    return pressed ? heldTop : height / 2 - kThumbHeight / 2;
}

} // namespace ferrock
