// The month calendar and the date-time picker on Qt's calendar and
// date-time edit. Both keep plain wall-clock fields: the edit counts in UTC
// so that no local daylight-saving gap can refuse a value.
#include "platform/ui/ControlsInternal.h"

#include "platform/ui/DataExchange.h"
#include "platform/ui/DateTimeCtrl.h"

#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyle>
#include <QTableView>
#include <QTextCharFormat>

#include <algorithm>

namespace
{

QDate DateOf(const SYSTEMTIME& st)
{
    return QDate(st.wYear, st.wMonth, st.wDay);
}

void Fill(SYSTEMTIME* st, const QDate& date, const QTime& time)
{
    *st = SYSTEMTIME {};
    st->wYear = WORD(date.year());
    st->wMonth = WORD(date.month());
    st->wDay = WORD(date.day());
    st->wDayOfWeek = WORD(date.dayOfWeek() % 7);
    st->wHour = WORD(time.hour());
    st->wMinute = WORD(time.minute());
    st->wSecond = WORD(time.second());
}

// Changes the program makes send no notification.
template <class Widget> class Quietable : public Widget
{
public:
    using Widget::Widget;
    int quiet = 0;
};

// The month calendar names the weekdays as whole as its columns hold them:
// "Mon" where that fits, else "M" (Qt cut "Mon" to "M…").
class CalendarWidget : public Quietable<QCalendarWidget>
{
public:
    explicit CalendarWidget(QWidget* parent)
        : Quietable<QCalendarWidget>(parent)
    {
        if ((m_days = findChild<QTableView*>()))
            m_days->viewport()->installEventFilter(this);
    }

    bool HoldsDay() const { return !m_none; }
    // Without a day none is marked; the next day set is marked again.
    void HoldDay(bool holds)
    {
        const bool was = !m_none;
        m_none = !holds;
        if (holds == was || !m_days || !m_days->selectionModel())
            return;
        // The calendar keeps its day: setting that same day again selects
        // nothing anew, so its mark is put back here.
        if (holds)
            m_days->selectionModel()->select(m_days->currentIndex(), QItemSelectionModel::ClearAndSelect);
        else
            m_days->selectionModel()->clearSelection();
    }

protected:
    // A disabled calendar shows its weekends as greyed as its other days:
    // their red would look live.
    void changeEvent(QEvent* event) override
    {
        if (event->type() == QEvent::EnabledChange || event->type() == QEvent::PaletteChange) {
            QTextCharFormat weekend;
            weekend.setForeground(
                isEnabled() ? QBrush(Qt::red) : palette().brush(QPalette::Disabled, QPalette::Text));
            setWeekdayTextFormat(Qt::Saturday, weekend);
            setWeekdayTextFormat(Qt::Sunday, weekend);
        }
        Quietable<QCalendarWidget>::changeEvent(event);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (m_days && watched == m_days->viewport()
            && (event->type() == QEvent::Resize || event->type() == QEvent::FontChange))
            FitDayNames();
        return Quietable<QCalendarWidget>::eventFilter(watched, event);
    }

private:
    void FitDayNames()
    {
        // A cell keeps its focus frame's margin and a pixel on each side.
        const int margins
            = 2 * (m_days->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_days) + 1);
        const QFontMetrics metrics(m_days->font());
        int widest = 0;
        for (int day = 1; day <= 7; ++day)
            widest = std::max(widest, metrics.horizontalAdvance(locale().dayName(day, QLocale::ShortFormat)));
        const auto format = widest + margins <= m_days->viewport()->width() / 7
            ? QCalendarWidget::ShortDayNames
            : QCalendarWidget::SingleLetterDayNames;
        if (horizontalHeaderFormat() != format)
            setHorizontalHeaderFormat(format);
    }

    QTableView* m_days = nullptr;
    bool m_none = false;
};

// The picker selects the field a click lands in, as the platform's picker
// does, so that the digits a person types next replace the field's number
// (Qt's edit only puts the cursor there, and a digit typed into a full
// field was refused).
class PickerWidget : public Quietable<QDateTimeEdit>
{
public:
    explicit PickerWidget(QWidget* parent)
        : Quietable<QDateTimeEdit>(parent)
    {
        lineEdit()->installEventFilter(this);
    }

    bool HoldsTime() const { return !m_none; }
    // Without a time the edit shows no text; the held value is no one's.
    void HoldTime(bool holds)
    {
        m_none = !holds;
        ++quiet;
        setDateTime(dateTime());
        lineEdit()->setText(textFromDateTime(dateTime()));
        --quiet;
    }

protected:
    QString textFromDateTime(const QDateTime& value) const override
    {
        return m_none ? QString() : Quietable<QDateTimeEdit>::textFromDateTime(value);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease
            && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            setSelectedSection(currentSection());
        return Quietable<QDateTimeEdit>::eventFilter(watched, event);
    }

private:
    bool m_none = false;
};

} // namespace

// The notifications go to the window the widget speaks for when they come:
// a dialog that subclasses the control has replaced (and deleted) the
// window object it was made with.
QWidget* CreateMonthCalWidget(QWidget* parent, CWnd*)
{
    auto* calendar = new CalendarWidget(parent);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    QObject::connect(calendar, &QCalendarWidget::selectionChanged, calendar, [calendar] {
        if (calendar->quiet)
            return;
        NMHDR hdr {};
        NotifyOwner(calendar, MCN_SELCHANGE, &hdr);
    });
    return calendar;
}

bool MonthCalWindowProc(CWnd* wnd, UINT message, WPARAM, LPARAM lParam, LRESULT* result)
{
    auto* calendar = static_cast<CalendarWidget*>(wnd->GetWidget());
    auto* st = reinterpret_cast<SYSTEMTIME*>(lParam);
    switch (message) {
    case MCM_GETCURSEL:
        if (st && calendar->HoldsDay())
            Fill(st, calendar->selectedDate(), QTime(0, 0));
        *result = st != nullptr && calendar->HoldsDay();
        return true;
    case MCM_SETCURSEL: {
        if (!st) {
            ++calendar->quiet;
            calendar->HoldDay(false);
            --calendar->quiet;
            *result = TRUE;
            return true;
        }
        if (!DateOf(*st).isValid()) {
            *result = FALSE;
            return true;
        }
        ++calendar->quiet;
        calendar->HoldDay(true);
        calendar->setSelectedDate(DateOf(*st));
        --calendar->quiet;
        *result = TRUE;
        return true;
    }
    default:
        return false;
    }
}

QWidget* CreateDateTimePickWidget(DWORD style, QWidget* parent, CWnd*)
{
    auto* picker = new PickerWidget(parent);
    picker->setTimeSpec(Qt::UTC);
    picker->setDateTime(QDateTime(QDate(2000, 1, 1), QTime(0, 0), Qt::UTC));
    picker->setDisplayFormat((style & DTS_TIMEFORMAT) == DTS_TIMEFORMAT ? "HH:mm:ss" : "yyyy-MM-dd");
    QObject::connect(picker, &QDateTimeEdit::dateTimeChanged, picker, [picker] {
        if (picker->quiet)
            return;
        NMDATETIMECHANGE change {};
        change.dwFlags = GDT_VALID;
        const QDateTime value = picker->dateTime();
        Fill(&change.st, value.date(), value.time());
        NotifyOwner(picker, DTN_DATETIMECHANGE, &change.nmhdr);
    });
    return picker;
}

bool DateTimePickWindowProc(CWnd* wnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    auto* picker = static_cast<PickerWidget*>(wnd->GetWidget());
    switch (message) {
    case DTM_GETSYSTEMTIME: {
        auto* st = reinterpret_cast<SYSTEMTIME*>(lParam);
        const QDateTime value = picker->dateTime();
        if (!picker->HoldsTime()) {
            *result = GDT_NONE;
            return true;
        }
        if (st)
            Fill(st, value.date(), value.time());
        *result = st ? GDT_VALID : GDT_ERROR;
        return true;
    }
    case DTM_SETSYSTEMTIME: {
        auto* st = reinterpret_cast<const SYSTEMTIME*>(lParam);
        if (wParam == GDT_NONE) {
            picker->HoldTime(false);
            *result = TRUE;
            return true;
        }
        const QTime time = st ? QTime(st->wHour, st->wMinute, st->wSecond) : QTime();
        if (wParam != GDT_VALID || !st || !DateOf(*st).isValid() || !time.isValid()) {
            *result = FALSE;
            return true;
        }
        ++picker->quiet;
        picker->setDateTime(QDateTime(DateOf(*st), time, Qt::UTC));
        --picker->quiet;
        if (!picker->HoldsTime())
            picker->HoldTime(true);
        *result = TRUE;
        return true;
    }
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
        // The text is the time as the picker shows it.
        return AnswerTextQuery(picker->text(), message, wParam, lParam, result);
    case DTM_SETFORMAT:
        picker->setDisplayFormat(FromText(lParam));
        *result = TRUE;
        return true;
    default:
        return false;
    }
}

BOOL CDateTimeCtrl::SetTime(const CTime* pTimeNew)
{
    SYSTEMTIME st {};
    if (!pTimeNew || !pTimeNew->GetAsSystemTime(st))
        return FALSE;
    return SetTime(&st);
}

DWORD CDateTimeCtrl::GetTime(CTime& timeDest) const
{
    SYSTEMTIME st {};
    const DWORD result = GetTime(&st);
    if (result == GDT_VALID)
        timeDest = CTime(st);
    return result;
}

void DDX_DateTimeCtrl(CDataExchange* pDX, int nIDC, CTime& value)
{
    HWND hWnd = pDX->PrepareCtrl(nIDC);
    if (!hWnd)
        return;
    SYSTEMTIME st {};
    if (pDX->m_bSaveAndValidate) {
        if (::SendMessage(hWnd, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st)) == LRESULT(GDT_VALID))
            value = CTime(st);
    } else if (value.GetAsSystemTime(st)) {
        ::SendMessage(hWnd, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
    }
}
