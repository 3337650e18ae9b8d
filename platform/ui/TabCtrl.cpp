/*
 * Implements a tab control as a QWidget driven by window messages: TabCtrlWindowProc turns TCM_
 * messages into edits of a TabWidget's tab list, selection, item size and image list, and the
 * CTabCtrl methods only send those messages. Each edit ends in Changed, which reruns Layout to
 * give every tab a row and rectangle and then repaints; paintEvent, TabAt and TCM_GETITEMRECT read
 * only those rectangles, so Layout must follow any change to tabs or current. With TCS_MULTILINE
 * tabs wrap into rows with the selected row next to the display area; otherwise one row first
 * narrows its margins, then scrolls by m_first with two arrow buttons. Presses and arrow keys go
 * through UserSelects, which lets the parent refuse.
 */
#include "platform/ui/TabCtrl.h"

#include "platform/ui/GdiInternal.h"
#include "platform/ui/ImageListInternal.h"
#include "platform/ui/TabCtrlInternal.h"
#include "platform/ui/WndInternal.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cstring>

namespace
{

// Room around a tab's text (a crowded single row gives up some of it before
// it scrolls) and between its image and the text; the selected tab stands
// this much higher than the others.
constexpr int kTextMargin = 6, kMinTextMargin = 3, kImageGap = 3, kRaise = 2;
// The display area's frame below the tab rows.
constexpr int kFrame = 2;
// The single-line row's scroll arrows, at its right end.
constexpr int kArrowWidth = 16;

// Light top and left edges, dark bottom and right ones.
void DrawRaised(QPainter& p, const QRect& r, const QColor& light, const QColor& dark)
{
    p.setPen(light);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(dark);
    // Drawn after the light edges, the dark ones take the bottom-left and top-right corner pixels.
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}

// A tab row as the platform draws it: every tab visible from the first
// paint, wrapped into rows when the style asks for it (the selected tab's
// row next to the display area), else one row that scrolls by arrows when
// it is too narrow. The tabs change on a press; the parent may refuse.
class TabWidget : public QWidget
{
public:
    // rect is null for a tab scrolled off the left of a single row.
    struct Tab {
        QString text;
        int image = -1;
        LPARAM param = 0;
        int row = 0; // logical row, first tabs in row 0
        QRect rect; // where it is drawn now
    };

    TabWidget(QWidget* parent, CWnd* owner)
        : QWidget(parent)
        , m_owner(owner)
    {
        setFocusPolicy(Qt::ClickFocus);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    // Through the window procedure, current is -1 exactly when tabs is empty, and otherwise
    // indexes a tab.
    std::vector<Tab> tabs;
    int current = -1;
    HIMAGELIST images = nullptr;
    // A zero width or height means that measure comes from the text and font instead.
    QSize itemSize;

    int Rows() const { return m_rows; }
    int RowHeight() const
    {
        // With no item height, a font 13 pixels high gives 13 + 4 + 2 = 19.
        return itemSize.height() > 0 ? itemSize.height() : fontMetrics().height() + 2 * kRaise + 2;
    }
    // The tab rows' height above the display area.
    int RowsHeight() const { return tabs.empty() ? 0 : m_rows * RowHeight() + kRaise; }

    void Changed()
    {
        Layout();
        update();
    }

    // Sets the selection without notifying the parent; callers pass an index already checked
    // against tabs.
    void Select(int index)
    {
        current = index;
        // Scrolling comes before Changed so Layout places the row from the new m_first, clamping
        // it if needed.
        if (!Multiline() && current >= 0)
            ScrollTo(current);
        Changed();
        // The tab the keys select shows in the window, where the window
        // shows only a part of the control.
        if (hasFocus())
            ShowInLayout(m_owner);
    }

    int TabAt(QPoint point) const
    {
        // Pass 0 tests only the selected tab, pass 1 the rest, because the selected tab's
        // rectangle overlaps its neighbours by kRaise; a point on no tab gives -1.
        for (int pass = 0; pass < 2; ++pass) {
            // The selected tab lies over its neighbours.
            for (int i = 0; i < int(tabs.size()); ++i)
                if ((pass == 0) == (i == current) && Visible(i) && tabs[size_t(i)].rect.contains(point))
                    return i;
        }
        return -1;
    }

protected:
    void resizeEvent(QResizeEvent*) override { Layout(); }
    void changeEvent(QEvent* event) override
    {
        if (event->type() == QEvent::FontChange)
            Layout();
        QWidget::changeEvent(event);
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        const QPoint at = event->position().toPoint();
        // Arrows are checked before tabs, since tabs past the row's end still have rectangles
        // under them.
        if (Scrolls() && ArrowRect().contains(at)) {
            const bool left = at.x() < ArrowRect().center().x();
            // The left half scrolls back one tab, the right half forward one, kept within 0 and
            // LastFirst(); no notification is sent.
            m_first = std::clamp(m_first + (left ? -1 : 1), 0, LastFirst());
            Changed();
            return;
        }
        const int index = TabAt(at);
        // Pressing the already selected tab does nothing, as UserSelects returns on the same
        // index.
        if (index >= 0)
            UserSelects(index);
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        // Keys with Ctrl or Alt, and all keys on an empty control, are passed on unhandled.
        if (tabs.empty() || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            QWidget::keyPressEvent(event);
            return;
        }
        // Movement stops at the ends instead of wrapping; at an end the index equals current and
        // UserSelects does nothing.
        if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Up)
            UserSelects(std::max(current - 1, 0));
        else if (event->key() == Qt::Key_Right || event->key() == Qt::Key_Down)
            UserSelects(std::min(current + 1, int(tabs.size()) - 1));
        else
            QWidget::keyPressEvent(event);
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), ToQColor(GetSysColor(COLOR_BTNFACE)));
        const QColor light = ToQColor(GetSysColor(COLOR_3DHILIGHT));
        const QColor shadow = ToQColor(GetSysColor(COLOR_3DSHADOW));
        const QColor dark = ToQColor(GetSysColor(COLOR_3DDKSHADOW));
        // The display area's raised frame.
        const int top = RowsHeight();
        // The frame is drawn only when the control is taller than the tab rows plus the frame.
        if (height() > top + kFrame) {
            const QRect area(0, top, width(), height() - top);
            DrawRaised(p, area, light, dark);
            p.setPen(shadow);
            p.drawLine(area.bottomLeft() + QPoint(1, -1), area.bottomRight() + QPoint(-1, -1));
            // A shadow line one pixel inside the dark bottom and right edges gives the frame its
            // depth.
            p.drawLine(area.topRight() + QPoint(-1, 1), area.bottomRight() + QPoint(-1, -1));
        }
        // Clipping keeps tabs past the row's end from drawing under the arrow buttons.
        p.setClipRect(QRect(0, 0, Scrolls() ? ArrowRect().left() : width(), height()));
        for (int i = 0; i < int(tabs.size()); ++i)
            if (i != current && Visible(i))
                PaintTab(p, i, light, shadow, dark);
        // The selected tab is painted last so its larger rectangle covers its neighbours.
        if (current >= 0 && Visible(current))
            PaintTab(p, current, light, shadow, dark);
        p.setClipping(false);
        if (Scrolls())
            PaintArrows(p, light, shadow, dark);
    }

private:
    bool Multiline() const { return (m_owner->GetStyle() & TCS_MULTILINE) != 0; }
    bool Visible(int i) const { return Multiline() || i >= m_first; }
    bool Scrolls() const { return !Multiline() && m_overflow; }
    QRect ArrowRect() const
    {
        const int h = std::min(RowHeight(), kArrowWidth);
        // Two buttons of kArrowWidth at the right end, at most a row high, ending one pixel above
        // the display area.
        return QRect(width() - 2 * kArrowWidth, RowsHeight() - h - 1, 2 * kArrowWidth, h);
    }
    // Walking back from the last tab, the smallest first index from which all later tabs still
    // fit. Example: room 200 and last widths 80, 80, 80: totals 80, 160, 240 pass 200 at the third
    // from the end, so the first shown is the second from the end. All fitting gives 0.
    int LastFirst() const
    {
        // The first shown tab may move on while the last one is cut.
        int first = 0;
        int room = width() - 2 * kArrowWidth;
        int total = 0;
        for (int i = int(tabs.size()) - 1; i >= 0; --i) {
            total += Width(i);
            if (total > room) {
                first = i + 1;
                break;
            }
        }
        // Capped at the last tab, and 0 when there are none.
        return std::min(first, std::max(int(tabs.size()) - 1, 0));
    }
    void ScrollTo(int index)
    {
        // A tab left of the shown ones becomes the first; one to the right moves the row a tab at
        // a time until m_first through index fits, or m_first reaches index or LastFirst().
        if (index < m_first)
            m_first = index;
        else
            while (m_first < index && m_first < LastFirst() && !FitsFrom(m_first, index))
                ++m_first;
    }
    bool FitsFrom(int first, int index) const
    {
        int x = 0;
        for (int i = first; i <= index; ++i)
            x += Width(i);
        return x <= width() - 2 * kArrowWidth;
    }

    int Width(int i) const
    {
        // TCS_FIXEDWIDTH applies only once an item width has been set.
        if ((m_owner->GetStyle() & TCS_FIXEDWIDTH) && itemSize.width() > 0)
            return itemSize.width();
        const Tab& tab = tabs[size_t(i)];
        // Example: margin 6, text 40 pixels wide gives 52; a 16-pixel image adds 16 + 3 for 71.
        int w = 2 * m_margin + fontMetrics().horizontalAdvance(tab.text);
        if (tab.image >= 0 && images)
            w += ImageListImage(images, tab.image).width() + kImageGap;
        return w;
    }

    void Layout()
    {
        const int h = RowHeight();
        // At least 1, so a zero-width control still lays out.
        const int room = std::max(width() - 2 * kFrame, 1);
        m_rows = 1;
        m_overflow = false;
        m_margin = kTextMargin;
        if (Multiline()) {
            // Rows filled from the left; a row of several rows is stretched
            // to the full width, as the platform's are.
            std::vector<std::vector<int>> rows(1);
            int x = 0;
            for (int i = 0; i < int(tabs.size()); ++i) {
                const int w = Width(i);
                // A tab starts a new row only when the current row already has one, so a tab wider
                // than the room sits alone on its row.
                if (x > 0 && x + w > room) {
                    rows.emplace_back();
                    x = 0;
                }
                rows.back().push_back(i);
                tabs[size_t(i)].row = int(rows.size()) - 1;
                x += w;
            }
            m_rows = int(rows.size());
            const int selectedRow
                = current >= 0 && current < int(tabs.size()) ? tabs[size_t(current)].row : 0;
            for (int r = 0; r < m_rows; ++r) {
                // The selected tab's row lies next to the display area.
                const int fromBottom = (r - selectedRow + m_rows) % m_rows;
                const int y = kRaise + (m_rows - 1 - fromBottom) * h;
                int used = 0;
                for (int i : rows[size_t(r)])
                    used += Width(i);
                // A single row is not stretched.
                const int extra = m_rows > 1 ? std::max(room - used, 0) : 0;
                int left = kFrame;
                const int n = int(rows[size_t(r)].size());
                for (int k = 0; k < n; ++k) {
                    const int i = rows[size_t(r)][size_t(k)];
                    // The extra width is shared out, the first tabs taking the remainder: extra 10
                    // over 3 tabs gives 4, 3, 3.
                    const int w = Width(i) + extra / n + (k < extra % n ? 1 : 0);
                    tabs[size_t(i)].rect = QRect(left, y, w, h);
                    left += w;
                }
            }
        } else {
            auto total = [this] {
                int sum = 0;
                for (int i = 0; i < int(tabs.size()); ++i)
                    sum += Width(i);
                return sum;
            };
            // The margin drops one pixel at a time from 6 to 3 until the row fits.
            while (m_margin > kMinTextMargin && total() > room)
                --m_margin;
            m_overflow = total() > room;
            // A row that fits shows from the first tab; otherwise m_first is kept within the
            // scrolling range.
            if (!m_overflow)
                m_first = 0;
            m_first = std::clamp(m_first, 0, LastFirst());
            int left = kFrame;
            for (int i = 0; i < int(tabs.size()); ++i) {
                tabs[size_t(i)].row = 0;
                const int w = Width(i);
                // Hidden tabs get a null rectangle, which PaintTab skips and TCM_GETITEMRECT
                // reports as 0, 0, 0, 0.
                tabs[size_t(i)].rect = i < m_first ? QRect() : QRect(left, kRaise, w, h);
                if (i >= m_first)
                    left += w;
            }
        }
        if (current >= 0 && current < int(tabs.size())) {
            // The selected tab stands out and joins the display area.
            QRect& r = tabs[size_t(current)].rect;
            if (!r.isNull())
                r.adjust(-kRaise, -kRaise, kRaise, 1);
        }
    }

    void PaintTab(QPainter& p, int i, const QColor& light, const QColor& shadow, const QColor& dark)
    {
        const Tab& tab = tabs[size_t(i)];
        const QRect r = tab.rect;
        if (r.isNull())
            return;
        p.fillRect(r, ToQColor(GetSysColor(COLOR_BTNFACE)));
        p.setPen(light);
        // Light left and top edges with a one-pixel diagonal for each rounded corner; dark and
        // shadow lines form the right edge.
        p.drawLine(r.left(), r.bottom(), r.left(), r.top() + 2);
        p.drawLine(r.left() + 2, r.top(), r.right() - 2, r.top());
        p.drawPoint(r.left() + 1, r.top() + 1);
        p.setPen(dark);
        p.drawLine(r.right(), r.top() + 2, r.right(), r.bottom());
        p.drawPoint(r.right() - 1, r.top() + 1);
        p.setPen(shadow);
        p.drawLine(r.right() - 1, r.top() + 2, r.right() - 1, r.bottom());
        QRect inner = r.adjusted(m_margin, 0, -m_margin, 0);
        if (i != current)
            inner.translate(0, 1);
        if (tab.image >= 0 && images) {
            const QImage picture = ImageListImage(images, tab.image);
            if (!picture.isNull()) {
                p.drawImage(inner.left(), inner.top() + (inner.height() - picture.height()) / 2, picture);
                inner.setLeft(inner.left() + picture.width() + kImageGap);
            }
        }
        p.setPen(ToQColor(GetSysColor(COLOR_BTNTEXT)));
        p.setFont(font());
        p.drawText(inner, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, tab.text);
        if (i == current && hasFocus()) {
            p.setPen(QPen(ToQColor(GetSysColor(COLOR_BTNTEXT)), 1, Qt::DotLine));
            // The focus rectangle marks only the selected tab, and only while the control has
            // focus.
            p.drawRect(r.adjusted(3, 3, -4, -3));
        }
    }

    void PaintArrows(QPainter& p, const QColor& light, const QColor& shadow, const QColor& dark)
    {
        const QRect arrows = ArrowRect();
        for (int k = 0; k < 2; ++k) {
            const QRect b(arrows.left() + k * kArrowWidth, arrows.top(), kArrowWidth, arrows.height());
            p.fillRect(b, ToQColor(GetSysColor(COLOR_BTNFACE)));
            DrawRaised(p, b, light, dark);
            // The left button is enabled when tabs are hidden to the left, the right one while
            // m_first is below LastFirst(); disabled arrows are drawn in the shadow colour.
            const bool enabled = k == 0 ? m_first > 0 : m_first < LastFirst();
            p.setPen(Qt::NoPen);
            p.setBrush(enabled ? ToQColor(GetSysColor(COLOR_BTNTEXT)) : shadow);
            const QPoint c = b.center();
            const QPolygon arrow = k == 0
                ? QPolygon({ c + QPoint(-2, 0), c + QPoint(1, -3), c + QPoint(1, 3) })
                : QPolygon({ c + QPoint(2, 0), c + QPoint(-1, -3), c + QPoint(-1, 3) });
            p.drawPolygon(arrow);
        }
    }

    // A change the user makes asks the parent first; a refusal keeps the
    // selected tab.
    void UserSelects(int index)
    {
        // Out of range or unchanged indexes send no notification.
        if (index == current || index < 0 || index >= int(tabs.size()))
            return;
        NMHDR hdr { m_owner->m_hWnd, UINT_PTR(m_owner->GetDlgCtrlID()), TCN_SELCHANGING };
        HWND parent = m_owner->GetParentHandle();
        // A nonzero answer to TCN_SELCHANGING is a refusal.
        if (parent && ::SendMessage(parent, WM_NOTIFY, hdr.idFrom, reinterpret_cast<LPARAM>(&hdr)))
            return;
        // Checked after the notification returns, since its handler runs before the change; with
        // no window handle left nothing is selected or sent.
        if (!m_owner->m_hWnd)
            return;
        Select(index);
        // The same header is sent again with only the code changed, after the selection and layout
        // are updated.
        hdr.code = TCN_SELCHANGE;
        if (parent)
            ::SendMessage(parent, WM_NOTIFY, hdr.idFrom, reinterpret_cast<LPARAM>(&hdr));
    }

    CWnd* m_owner;
    int m_rows = 1;
    int m_first = 0; // the first tab a scrolled single row shows
    int m_margin = kTextMargin;
    bool m_overflow = false;
};

// Only fields named in mask change; a null text becomes empty, and text is read as UTF-8. index
// must be a valid tab.
void SetItem(TabWidget* tabs, int index, const TCITEM* item)
{
    TabWidget::Tab& tab = tabs->tabs[size_t(index)];
    if (item->mask & TCIF_TEXT)
        tab.text = QString::fromUtf8(item->pszText ? item->pszText : "");
    if (item->mask & TCIF_IMAGE)
        tab.image = item->iImage;
    if (item->mask & TCIF_PARAM)
        tab.param = item->lParam;
}

} // namespace

QWidget* CreateTabWidget(QWidget* parent, CWnd* wnd)
{
    return new TabWidget(parent, wnd);
}

// Answers the TCM_ messages through *result and returns true; any other message returns false and
// is left to other handling.
bool TabCtrlWindowProc(CWnd* wnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    auto* tabs = static_cast<TabWidget*>(wnd->GetWidget());
    const int count = int(tabs->tabs.size());
    // An index in wParam is valid only from 0 to count - 1, as an int.
    const bool valid = int(wParam) >= 0 && int(wParam) < count;
    auto* item = reinterpret_cast<TCITEM*>(lParam);
    switch (message) {
    case TCM_GETITEMCOUNT:
        *result = count;
        return true;
    case TCM_INSERTITEM: {
        if (!item) {
            *result = -1;
            return true;
        }
        // An index below 0 or past the end appends: with 3 tabs, 7 gives 3.
        const int at = int(wParam) < 0 || int(wParam) > count ? count : int(wParam);
        tabs->tabs.insert(tabs->tabs.begin() + at, TabWidget::Tab {});
        SetItem(tabs, at, item);
        // The first tab is selected; a tab put before the selected one
        // keeps that selection on its tab.
        if (tabs->current < 0)
            tabs->current = 0;
        else if (at <= tabs->current && count > 0)
            ++tabs->current;
        tabs->Changed();
        *result = at;
        return true;
    }
    case TCM_SETITEM:
        if (valid && item) {
            SetItem(tabs, int(wParam), item);
            tabs->Changed();
        }
        *result = valid && item;
        return true;
    case TCM_GETITEM: {
        if (!valid || !item) {
            *result = FALSE;
            return true;
        }
        const TabWidget::Tab& tab = tabs->tabs[wParam];
        if ((item->mask & TCIF_TEXT) && item->pszText && item->cchTextMax > 0) {
            const QByteArray text = tab.text.toUtf8();
            // Copies at most cchTextMax - 1 bytes and terminates: with cchTextMax 4, "Hello"
            // becomes "Hel".
            const int n = std::min<int>(int(text.size()), item->cchTextMax - 1);
            std::memcpy(item->pszText, text.constData(), size_t(n));
            item->pszText[n] = '\0';
        }
        if (item->mask & TCIF_IMAGE)
            item->iImage = tab.image;
        if (item->mask & TCIF_PARAM)
            item->lParam = tab.param;
        *result = TRUE;
        return true;
    }
    case TCM_DELETEITEM:
        if (valid) {
            tabs->tabs.erase(tabs->tabs.begin() + int(wParam));
            // Deleting a tab before the selected one, or the selected last tab, moves current down
            // one; deleting the selected tab elsewhere selects the tab that takes its place.
            if (tabs->current >= int(tabs->tabs.size()) || int(wParam) < tabs->current)
                --tabs->current;
            // An emptied control keeps -1; otherwise index 0 is selected.
            if (tabs->current < 0 && !tabs->tabs.empty())
                tabs->current = 0;
            tabs->Changed();
        }
        *result = valid;
        return true;
    case TCM_DELETEALLITEMS:
        tabs->tabs.clear();
        tabs->current = -1;
        tabs->Changed();
        *result = TRUE;
        return true;
    case TCM_GETCURSEL:
        *result = tabs->current;
        return true;
    case TCM_SETCURSEL: {
        const int old = tabs->current;
        if (valid)
            tabs->Select(int(wParam));
        *result = valid ? old : -1;
        return true;
    }
    case TCM_GETITEMRECT: {
        auto* r = reinterpret_cast<RECT*>(lParam);
        if (!valid || !r) {
            *result = FALSE;
            return true;
        }
        const QRect q = tabs->tabs[wParam].rect;
        *r = RECT { q.left(), q.top(), q.right() + 1, q.bottom() + 1 };
        *result = TRUE;
        return true;
    }
    case TCM_SETITEMSIZE: {
        const QSize old = tabs->itemSize;
        // LOWORD is the width and HIWORD the height; the old size goes back packed the same way.
        tabs->itemSize = QSize(LOWORD(uintptr_t(lParam)), HIWORD(uintptr_t(lParam)));
        tabs->Changed();
        *result = LRESULT(MAKELONG(WORD(old.width()), WORD(old.height())));
        return true;
    }
    case TCM_GETROWCOUNT:
        *result = tabs->Rows();
        return true;
    case TCM_SETIMAGELIST: {
        HIMAGELIST old = tabs->images;
        tabs->images = reinterpret_cast<HIMAGELIST>(lParam);
        tabs->Changed();
        *result = reinterpret_cast<LRESULT>(old);
        return true;
    }
    case TCM_GETIMAGELIST:
        *result = reinterpret_cast<LRESULT>(tabs->images);
        return true;
    case TCM_ADJUSTRECT: {
        // Between the window rectangle and the display area inside the
        // frame below the tab rows.
        auto* r = reinterpret_cast<RECT*>(lParam);
        const int top = tabs->RowsHeight() + kFrame;
        // wParam FALSE shrinks a window rectangle to the display area, TRUE grows a display area
        // to the window. Example: rows height 40 gives top 42, so 0, 0, 300, 200 shrinks to 2, 42,
        // 298, 198.
        const int sign = wParam ? -1 : 1;
        if (r) {
            r->left += sign * kFrame;
            r->top += sign * top;
            r->right -= sign * kFrame;
            r->bottom -= sign * kFrame;
        }
        *result = 0;
        return true;
    }
    default:
        return false;
    }
}

BOOL CTabCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // WS_CHILD is always added to the style.
    return CreateEx(0, "SysTabControl32", nullptr, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

int CTabCtrl::GetItemCount() const
{
    // const_cast is needed because SendMessage is not const.
    return int(const_cast<CTabCtrl*>(this)->SendMessage(TCM_GETITEMCOUNT));
}

LONG CTabCtrl::InsertItem(int nItem, LPCTSTR lpszItem)
{
    // Zeroed so only the text field is set, with the mask naming only text.
    TCITEM item {};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<LPSTR>(lpszItem);
    return InsertItem(nItem, &item);
}

LONG CTabCtrl::InsertItem(int nItem, TCITEM* pTabCtrlItem)
{
    return LONG(SendMessage(TCM_INSERTITEM, WPARAM(nItem), reinterpret_cast<LPARAM>(pTabCtrlItem)));
}

BOOL CTabCtrl::DeleteItem(int nItem)
{
    return BOOL(SendMessage(TCM_DELETEITEM, WPARAM(nItem)));
}
BOOL CTabCtrl::DeleteAllItems()
{
    return BOOL(SendMessage(TCM_DELETEALLITEMS));
}

BOOL CTabCtrl::GetItem(int nItem, TCITEM* pTabCtrlItem) const
{
    return BOOL(const_cast<CTabCtrl*>(this)->SendMessage(
        TCM_GETITEM, WPARAM(nItem), reinterpret_cast<LPARAM>(pTabCtrlItem)));
}

BOOL CTabCtrl::SetItem(int nItem, TCITEM* pTabCtrlItem)
{
    return BOOL(SendMessage(TCM_SETITEM, WPARAM(nItem), reinterpret_cast<LPARAM>(pTabCtrlItem)));
}

int CTabCtrl::GetCurSel() const
{
    return int(const_cast<CTabCtrl*>(this)->SendMessage(TCM_GETCURSEL));
}
int CTabCtrl::SetCurSel(int nItem)
{
    return int(SendMessage(TCM_SETCURSEL, WPARAM(nItem)));
}

BOOL CTabCtrl::GetItemRect(int nItem, LPRECT lpRect) const
{
    return BOOL(const_cast<CTabCtrl*>(this)->SendMessage(
        TCM_GETITEMRECT, WPARAM(nItem), reinterpret_cast<LPARAM>(lpRect)));
}

CSize CTabCtrl::SetItemSize(CSize size)
{
    // The size travels as two 16-bit words and comes back the same way.
    auto old = uintptr_t(SendMessage(TCM_SETITEMSIZE, 0, MAKELPARAM(WORD(size.cx), WORD(size.cy))));
    return CSize(LOWORD(old), HIWORD(old));
}

int CTabCtrl::GetRowCount() const
{
    return int(const_cast<CTabCtrl*>(this)->SendMessage(TCM_GETROWCOUNT));
}

HIMAGELIST CTabCtrl::SetImageList(CImageList* pImageList)
{
    // A null image list sends a null handle, which removes the tab images.
    return reinterpret_cast<HIMAGELIST>(SendMessage(
        TCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(pImageList ? pImageList->GetSafeHandle() : nullptr)));
}

HIMAGELIST CTabCtrl::GetImageList() const
{
    return reinterpret_cast<HIMAGELIST>(const_cast<CTabCtrl*>(this)->SendMessage(TCM_GETIMAGELIST));
}

void CTabCtrl::AdjustRect(BOOL bLarger, LPRECT lpRect)
{
    SendMessage(TCM_ADJUSTRECT, WPARAM(bLarger), reinterpret_cast<LPARAM>(lpRect));
}
