// Whether a window shows the whole text of each of its controls, measured in
// each control's font against the place the control has now: labels (over
// as many lines as their height holds when they wrap), push buttons, check
// boxes and radio buttons beside their box, group box titles, every entry of
// a combo box in its field, the tabs of tab controls, the weekday headings of
// month calendars, and the fixed texts of grids and list headers.
// No shown control lies over another one's text. Child dialogs and panes
// are measured with their window.
#pragma once

#include "platform/base/Services.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DC.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/ResourceData.h"
#include "platform/ui/ResourceModule.h"
#include "platform/ui/TabCtrl.h"
#include "tests/support/ScriptedDialogRunner.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QTableView>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <vector>

// A text its control cuts: what it is, the pixels it needs and those it has;
// or, with no pixels, a text that another control overlaps.
struct CutText {
    std::string text;
    int needs = 0;
    int has = 0;
    int id = 0; // the control's
};

inline std::ostream& operator<<(std::ostream& out, const CutText& cut)
{
    if (cut.needs == 0)
        return out << cut.text; // an overlap
    return out << '"' << cut.text << "\" (" << cut.id << ") needs " << cut.needs << " px, has " << cut.has;
}

// What is measured besides the shown controls' widths: whether shown
// controls overlap.
struct TextsFitOptions {
    bool overlaps = true;
};

namespace texts_fit
{

// The window object a widget stands for; the layer keeps it on the widget.
inline CWnd* WndOf(const QWidget* widget)
{
    const QVariant owner = widget->property("platformWnd");
    return owner.isValid() ? reinterpret_cast<CWnd*>(owner.value<quintptr>()) : nullptr;
}

inline int Advance(const QFont& font, const QString& text)
{
    return QFontMetrics(font).horizontalAdvance(text);
}

inline void Note(std::vector<CutText>& cut, const QString& text, int needs, int has)
{
    if (needs > has)
        cut.push_back({ QString(text).replace(u'\n', QStringLiteral("\\n")).toStdString(), needs, has });
}

inline void MeasureLabel(const QLabel* label, std::vector<CutText>& cut)
{
    if (label->text().isEmpty() || !label->pixmap().isNull())
        return;
    const QRect room = label->contentsRect();
    const QFontMetrics metrics(label->font());
    if (!label->wordWrap()) {
        Note(cut, label->text(), metrics.horizontalAdvance(label->text()), room.width());
        return;
    }
    // A wrapping label may take more lines, as many as its height holds;
    // a word wider than the label is cut all the same.
    const QRect needs = metrics.boundingRect(
        QRect(0, 0, room.width(), 100000), int(label->alignment()) | Qt::TextWordWrap, label->text());
    if (needs.height() > room.height())
        Note(cut, label->text(), metrics.horizontalAdvance(label->text()), room.width());
    else
        Note(cut, label->text(), needs.width(), room.width());
}

// A check box or radio button: its box and the gap before the text take the
// rest of its width.
inline void MeasureCheck(
    const QAbstractButton* button, QStyle::SubElement contents, std::vector<CutText>& cut)
{
    if (button->text().isEmpty())
        return;
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QRect room = button->style()->subElementRect(contents, &option, button);
    const int box = button->width() - room.width();
    // A text of several lines shows each line beside the box, one under the
    // other.
    const QFontMetrics metrics(button->font());
    const QStringList lines = button->text().split(u'\n');
    int widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    Note(cut, button->text(), box + widest, button->width());
    // Its lines stand one under the other; a pixel of a line's leading may
    // be lost.
    const int high = int(lines.size()) * metrics.height() - 1;
    if (high > button->height())
        Note(cut, button->text() + QStringLiteral(" (height)"), high, button->height());
}

// A group box's title starts a little in from its left edge; it keeps as
// much frame before the right edge.
inline void MeasureGroup(const QGroupBox* group, std::vector<CutText>& cut)
{
    if (group->title().isEmpty())
        return;
    QStyleOptionGroupBox option;
    option.initFrom(group);
    option.text = group->title();
    option.textAlignment = group->alignment();
    option.lineWidth = 1;
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    const QRect title
        = group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
    Note(cut, group->title(), 2 * title.left() + Advance(group->font(), group->title()), group->width());
}

// Every entry of a combo box, as its field shows it when chosen.
inline void MeasureCombo(const QComboBox* combo, std::vector<CutText>& cut)
{
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    option.frame = combo->hasFrame();
    const QRect field
        = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
    // The field keeps a pixel each side of its text. A name longer than the
    // combo box could grow to the right edge of its window (a time zone's, a
    // daylight-saving rule's) has room in no layout: its field shows its
    // start and its list the whole.
    const int rest = combo->width() - field.width() + 2;
    const int most = combo->parentWidget()->width() - combo->x() - 10;
    for (int i = 0; i < combo->count(); ++i) {
        const int needs = rest + Advance(combo->font(), combo->itemText(i));
        if (needs <= most)
            Note(cut, combo->itemText(i), needs, combo->width());
    }
}

inline int CellTextWidth(CDC& dc, const CString& text)
{
    return dc.GetTextExtent(text).cx;
}

// Controls that a program's own test measures besides these (its grids):
// true when it measured the window.
inline bool (*measureMore)(CWnd* wnd, std::vector<CutText>& cut) = nullptr;

// The column headings of a report list, inside the header's margins.
inline void MeasureListHeader(CListCtrl* list, std::vector<CutText>& cut)
{
    if (!(list->GetStyle() & LVS_REPORT) || (list->GetStyle() & LVS_NOCOLUMNHEADER))
        return;
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    if (CFont* font = list->GetFont())
        dc.SelectObject(font);
    for (int col = 0; col < list->GetColumnCount(); ++col) {
        char text[256] = {};
        LVCOLUMN column {};
        column.mask = LVCF_TEXT;
        column.pszText = text;
        column.cchTextMax = sizeof text;
        if (!list->GetColumn(col, &column) || !*text || list->GetColumnWidth(col) <= 0)
            continue;
        Note(cut, QString::fromUtf8(text), 2 * 6 + CellTextWidth(dc, text), list->GetColumnWidth(col));
    }
}

// The weekday headings of a month calendar, each in its column less the
// margins of a cell.
inline void MeasureCalendar(QCalendarWidget* calendar, std::vector<CutText>& cut)
{
    // Laid out as it is shown (a window not shown yet has not taken the
    // sizes it was given).
    calendar->grab();
    const auto* view = calendar->findChild<QTableView*>();
    if (!view || !view->model())
        return;
    const int margins = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
    for (int column = 0; column < view->model()->columnCount(); ++column) {
        const QString day = view->model()->index(0, column).data().toString();
        Note(cut, day, Advance(view->font(), day) + margins, view->columnWidth(column));
    }
}

// Each tab of a tab control where the control shows it: inside the control,
// and as wide as its image, its whole text and the few pixels the control
// keeps beside the text when the row is crowded. A tab scrolled out of a
// single row, or lying past the control's edge, shows none of its text.
inline void MeasureTabItems(CTabCtrl* tab, std::vector<CutText>& cut)
{
    constexpr int kMargin = 3, kImage = 16 + 3; // the tab icons are 16 pixels wide
    const QFont font = tab->GetWidget()->font();
    const int width = tab->GetWidget()->width();
    for (int i = 0; i < tab->GetItemCount(); ++i) {
        char text[256] = {};
        TCITEM item {};
        item.mask = TCIF_TEXT | TCIF_IMAGE;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        RECT rect {};
        if (!tab->GetItem(i, &item) || !*text || !tab->GetItemRect(i, &rect))
            continue;
        const int image = item.iImage >= 0 && tab->GetImageList() ? kImage : 0;
        const int has = rect.right > rect.left ? std::min<int>(rect.right, width) - rect.left : 0;
        Note(cut, QString::fromUtf8(text), 2 * kMargin + image + Advance(font, QString::fromUtf8(text)), has);
    }
}

// The part of a shown control that a person sees: the text of a label, a
// push button, a check box or a radio button with its box, the title band of
// a group box (its frame only surrounds others), the whole of any other
// control.
struct Occupied {
    QString text;
    QRect rect;
    bool hasText = false;
};

inline QRect TextPart(const QWidget* widget, int textWidth, Qt::Alignment alignment, int lead = 0)
{
    const QRect place = widget->geometry();
    const int width = std::min(place.width(), lead + textWidth);
    const int left = alignment & Qt::AlignRight ? place.right() + 1 - width
        : alignment & Qt::AlignHCenter          ? place.left() + (place.width() - width) / 2
                                                : place.left();
    return QRect(left, place.top(), width, place.height());
}

inline bool OccupiedBy(const QWidget* widget, Occupied* seen)
{
    if (auto* group = qobject_cast<const QGroupBox*>(widget)) {
        if (group->title().isEmpty())
            return false;
        const QFontMetrics metrics(group->font());
        const QRect place = group->geometry();
        *seen = { group->title(),
            QRect(place.left() + 8, place.top(), metrics.horizontalAdvance(group->title()), metrics.height()),
            true };
        return true;
    }
    if (auto* label = qobject_cast<const QLabel*>(widget)) {
        // A frame or an empty place surrounds others or lies under them.
        if (label->text().isEmpty() && label->pixmap().isNull())
            return false;
        if (label->text().isEmpty()) {
            *seen = { QString(), label->geometry(), false };
            return true;
        }
        // The lines the text takes, from the top.
        const QFontMetrics metrics(label->font());
        const QRect lines = metrics.boundingRect(QRect(0, 0, label->width(), 100000),
            int(label->alignment()) | (label->wordWrap() ? int(Qt::TextWordWrap) : 0), label->text());
        QRect part = TextPart(label, lines.width(), label->alignment());
        part.setHeight(std::min(part.height(), lines.height()));
        *seen = { label->text(), part, true };
        return true;
    }
    if (auto* check = qobject_cast<const QAbstractButton*>(widget);
        check && !qobject_cast<const QPushButton*>(widget)) {
        QStyleOptionButton option;
        option.initFrom(check);
        option.text = check->text();
        const QRect room = check->style()->subElementRect(qobject_cast<const QRadioButton*>(check)
                ? QStyle::SE_RadioButtonContents
                : QStyle::SE_CheckBoxContents,
            &option, check);
        const int box = check->width() - room.width();
        *seen = { check->text(),
            TextPart(check, check->text().isEmpty() ? 0 : Advance(check->font(), check->text()),
                Qt::AlignLeft, box),
            !check->text().isEmpty() };
        return true;
    }
    // A push button's text stands in its middle; its frame may lie under a
    // neighbour.
    auto* button = qobject_cast<const QPushButton*>(widget);
    if (button && !button->text().isEmpty()) {
        const QFontMetrics metrics(button->font());
        const QRect place = button->geometry();
        const int width = std::min(place.width(), metrics.horizontalAdvance(button->text()));
        const int height = std::min(place.height(), metrics.height());
        *seen = { button->text(),
            QRect(place.left() + (place.width() - width) / 2, place.top() + (place.height() - height) / 2,
                width, height),
            true };
        return true;
    }
    *seen = { QString(), widget->geometry(), false };
    return true;
}

// Two shown controls of one parent that overlap where one shows text.
inline void FindOverlaps(const std::vector<Occupied>& seen, std::vector<CutText>& cut)
{
    for (size_t i = 0; i < seen.size(); ++i)
        for (size_t j = i + 1; j < seen.size(); ++j) {
            if (!(seen[i].hasText || seen[j].hasText) || !seen[i].rect.intersects(seen[j].rect))
                continue;
            const QString& text = seen[i].hasText ? seen[i].text : seen[j].text;
            const QString& other = seen[i].hasText ? seen[j].text : seen[i].text;
            QString both = text + QStringLiteral(" overlaps ")
                + (other.isEmpty() ? QStringLiteral("a control") : other);
            cut.push_back({ both.replace(u'\n', QStringLiteral("\\n")).toStdString(), 0, 0 });
        }
}

inline void Measure(
    const QWidget* root, const QWidget* parent, const TextsFitOptions& options, std::vector<CutText>& cut)
{
    std::vector<Occupied> seen;
    for (QObject* object : parent->children()) {
        auto* widget = qobject_cast<QWidget*>(object);
        if (!widget || widget->isWindow() || !widget->isVisibleTo(root))
            continue;
        CWnd* wnd = WndOf(widget);
        if (!wnd || WndOf(widget->parentWidget()) == wnd) {
            // A part of a control, not a control.
            continue;
        }
        // A tab control's pane holds the controls of its tabs.
        Occupied part;
        if (!dynamic_cast<CTabCtrl*>(wnd) && OccupiedBy(widget, &part))
            seen.push_back(part);
        const size_t before = cut.size();
        const auto identify = [&] {
            for (size_t i = before; i < cut.size(); ++i)
                cut[i].id = wnd->GetDlgCtrlID();
        };
        if (measureMore && measureMore(wnd, cut)) {
            identify();
            continue;
        }
        if (auto* list = dynamic_cast<CListCtrl*>(wnd))
            MeasureListHeader(list, cut);
        else if (auto* tab = dynamic_cast<CTabCtrl*>(wnd)) {
            MeasureTabItems(tab, cut);
            Measure(root, widget, options, cut);
        } else if (auto* group = qobject_cast<QGroupBox*>(widget))
            MeasureGroup(group, cut);
        else if (auto* check = qobject_cast<QCheckBox*>(widget))
            MeasureCheck(check, QStyle::SE_CheckBoxContents, cut);
        else if (auto* radio = qobject_cast<QRadioButton*>(widget))
            MeasureCheck(radio, QStyle::SE_RadioButtonContents, cut);
        else if (auto* button = qobject_cast<QPushButton*>(widget)) {
            // A push button keeps a few pixels of frame on each side.
            if (!button->text().isEmpty())
                Note(cut, button->text(), 8 + Advance(button->font(), button->text()), button->width());
        } else if (auto* label = qobject_cast<QLabel*>(widget))
            MeasureLabel(label, cut);
        else if (auto* combo = qobject_cast<QComboBox*>(widget))
            MeasureCombo(combo, cut);
        else if (auto* calendar = qobject_cast<QCalendarWidget*>(widget))
            MeasureCalendar(calendar, cut);
        else
            Measure(root, widget, options, cut); // a pane or child dialog
        if (!widget->children().isEmpty() && !qobject_cast<QComboBox*>(widget)
            && !qobject_cast<QCalendarWidget*>(widget))
            continue; // a pane's own controls carry their ids
        identify();
    }
    if (options.overlaps)
        FindOverlaps(seen, cut);
}

} // namespace texts_fit

// The texts that the controls of `window` cut.
inline std::vector<CutText> CutTexts(CWnd* window, const TextsFitOptions& options = {})
{
    std::vector<CutText> cut;
    if (window && window->GetWidget())
        texts_fit::Measure(window->GetWidget(), window->GetWidget(), options, cut);
    return cut;
}

inline void ExpectTextsFit(CWnd* window, const std::string& where, const TextsFitOptions& options = {})
{
    for (const CutText& cut : CutTexts(window, options))
        ADD_FAILURE() << where << ": " << cut;
}

// Opens each template as a `Dialog` run modally and checks its texts. A bare
// CDialog shows the template as it stands, without the code that places
// and hides its controls: overlaps of the controls such code rearranges say
// nothing, so they are looked for only in `Dialog`s of their own.
template <class Dialog> void ExpectDialogTextsFit(std::initializer_list<UINT> ids)
{
    for (UINT id : ids) {
        ScriptedDialogRunner runner([&](CDialog* dlg) {
            ExpectTextsFit(
                dlg, "dialog " + std::to_string(id), { .overlaps = !std::is_same_v<Dialog, CDialog> });
            dlg->EndDialog(IDCANCEL);
        });
        ScopedService<IModalDialogRunner> use(&runner);
        Dialog dlg(id);
        dlg.DoModal();
        EXPECT_EQ(runner.runs, 1) << id;
    }
}
