// CPoint, CSize and CRect: the value classes over POINT, SIZE and RECT.
// Rectangles are half-open: right and bottom lie outside.
#pragma once

#include "platform/base/Types.h"

#include <algorithm>

// A width and height pair over SIZE; the default is 0 by 0, and the arithmetic works on each field
// separately, so (3,4) + (1,-2) gives (4,2).
class CSize : public SIZE
{
public:
    CSize()
        : SIZE { 0, 0 }
    {
    }
    CSize(int x, int y)
        : SIZE { x, y }
    {
    }
    CSize(SIZE s)
        : SIZE(s)
    {
    }
    bool operator==(const SIZE& o) const { return cx == o.cx && cy == o.cy; }
    bool operator!=(const SIZE& o) const { return !(*this == o); }
    CSize operator+(SIZE o) const { return CSize(cx + o.cx, cy + o.cy); }
    CSize operator-(SIZE o) const { return CSize(cx - o.cx, cy - o.cy); }
};

class CPoint : public POINT
{
public:
    CPoint()
        : POINT { 0, 0 }
    {
    }
    CPoint(int x0, int y0)
        : POINT { x0, y0 }
    {
    }
    CPoint(POINT p)
        : POINT(p)
    {
    }
    // From a mouse message's lParam: signed 16-bit x and y.
    explicit CPoint(LPARAM l)
        : POINT { GET_X_LPARAM(l), GET_Y_LPARAM(l) }
    {
    }
    void Offset(int dx, int dy)
    {
        x += dx;
        y += dy;
    }
    bool operator==(const POINT& o) const { return x == o.x && y == o.y; }
    bool operator!=(const POINT& o) const { return !(*this == o); }
    CPoint& operator+=(SIZE s)
    {
        x += s.cx;
        y += s.cy;
        return *this;
    }
    CPoint& operator-=(SIZE s)
    {
        x -= s.cx;
        y -= s.cy;
        return *this;
    }
    CPoint operator+(SIZE s) const { return CPoint(x + s.cx, y + s.cy); }
    CPoint operator-(SIZE s) const { return CPoint(x - s.cx, y - s.cy); }
    // A point minus a point gives the size between them: (5,7) - (2,3) is CSize(3,4).
    CSize operator-(POINT p) const { return CSize(x - p.x, y - p.y); }
};

// A rectangle over RECT whose right and bottom edges lie outside it, so its width is right - left
// with no +1.
class CRect : public RECT
{
public:
    CRect()
        : RECT { 0, 0, 0, 0 }
    {
    }
    CRect(int l, int t, int r, int b)
        : RECT { l, t, r, b }
    {
    }
    CRect(const RECT& r)
        : RECT(r)
    {
    }
    // The corner and the size give the far edges: p = (10,20) and s = (30,40) make {10,20,40,60}.
    CRect(POINT p, SIZE s)
        : RECT { p.x, p.y, p.x + s.cx, p.y + s.cy }
    {
    }
    CRect(POINT tl, POINT br)
        : RECT { tl.x, tl.y, br.x, br.y }
    {
    }

    // Negative when left lies past right; NormalizeRect first gives a width that is not negative.
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return CSize(Width(), Height()); }
    CPoint TopLeft() const { return CPoint(left, top); }
    CPoint BottomRight() const { return CPoint(right, bottom); }
    // Integer division truncates toward zero: {0,0,5,5} gives (2,2), and {-5,-5,0,0} gives
    // (-2,-2).
    CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }
    // A zero or negative width or height counts as empty, so {0,0,5,0} is empty.
    bool IsRectEmpty() const { return right <= left || bottom <= top; }
    // Only all four zero: {3,3,3,3} is empty but not null.
    bool IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    // Half-open: {0,0,10,10} holds (0,0) and (9,9) but not (10,5).
    bool PtInRect(POINT p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }

    void SetRect(int l, int t, int r, int b) { *this = CRect(l, t, r, b); }
    void SetRectEmpty() { SetRect(0, 0, 0, 0); }
    void CopyRect(LPCRECT r) { *this = CRect(*r); }
    bool EqualRect(LPCRECT r) const { return *this == *r; }
    void OffsetRect(int dx, int dy)
    {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
    }
    void OffsetRect(POINT p) { OffsetRect(p.x, p.y); }
    void OffsetRect(SIZE s) { OffsetRect(s.cx, s.cy); }
    // Each side moves out by the amount given, so the width grows by 2*dx: {10,10,20,20} with
    // (2,3) becomes {8,7,22,23}.
    void InflateRect(int dx, int dy)
    {
        left -= dx;
        right += dx;
        top -= dy;
        bottom += dy;
    }
    void InflateRect(int l, int t, int r, int b)
    {
        left -= l;
        top -= t;
        right += r;
        bottom += b;
    }
    // Inflating by the negated amounts moves each side inward.
    void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
    void DeflateRect(int l, int t, int r, int b) { InflateRect(-l, -t, -r, -b); }
    // Swaps each reversed pair, so {10,0,2,5} becomes {2,0,10,5}.
    void NormalizeRect()
    {
        if (left > right)
            std::swap(left, right);
        if (top > bottom)
            std::swap(top, bottom);
    }
    // False (and an empty rectangle) when the two do not overlap.
    bool IntersectRect(LPCRECT a, LPCRECT b)
    {
        // The overlap is the larger left and top with the smaller right and bottom: {0,0,10,10}
        // and {5,5,20,20} give {5,5,10,10}, while {0,0,5,5} and {5,0,10,5} only touch, give a
        // width of 0 and return false.
        CRect r(std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
            std::min(a->bottom, b->bottom));
        if (r.IsRectEmpty()) {
            SetRectEmpty();
            return false;
        }
        *this = r;
        return true;
    }
    // An empty input is skipped so that its coordinates do not stretch the result: {0,0,0,0} with
    // {10,10,20,20} gives {10,10,20,20}, not {0,0,20,20}. It returns false only when both inputs
    // are empty.
    bool UnionRect(LPCRECT a, LPCRECT b)
    {
        CRect ra(*a), rb(*b);
        if (ra.IsRectEmpty())
            *this = rb;
        else if (rb.IsRectEmpty())
            *this = ra;
        else
            *this = CRect(std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
                std::max(a->bottom, b->bottom));
        return !IsRectEmpty();
    }

    bool operator==(const RECT& o) const
    {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
    // Two CRects match this one exactly, so C++20's reversed candidate
    // (the right one's operator taking the left) is not an equal choice.
    bool operator==(const CRect& o) const { return *this == static_cast<const RECT&>(o); }
    bool operator!=(const RECT& o) const { return !(*this == o); }
    // These conversions let a CRect go where a RECT pointer is taken, as in r.IntersectRect(a, b)
    // with CRect arguments.
    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }
};
