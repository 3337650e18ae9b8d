// Every input control of every page of every recorder class, in the running
// program, given input as a person gives it: an edit box is clicked, its
// text selected with Home and Shift+End and a value typed; the address field
// gets an address typed into its first field; a drop-down list is opened by
// a click and an entry picked by a click, by the arrow keys in the open
// list and by the Down key on the closed list; an up-down control's arrow
// is clicked, and its buddy edit stepped with the Up or Down key; a
// date-time picker's first field is clicked and a year, or an hour and its
// minutes, typed over it, or stepped with the Up key; a month calendar's
// day is clicked and the next one picked with the Right key; a slider is
// clicked and moved with a key. The control shows what was typed or
// picked, and the page notices: its Apply button becomes enabled. The page
// is then left with Cancel in its leave question, so that nothing is
// written.
#include "AppPersonFixture.h"

#include "platform/ui/SpinButtonCtrl.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>
#include <QValidator>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

namespace
{

// The four number fields of an address field, or none for any other widget.
std::vector<QLineEdit*> AddressFields(QWidget* widget)
{
    std::vector<QLineEdit*> fields;
    if (!qobject_cast<QFrame*>(widget))
        return fields;
    for (QLineEdit* field : widget->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly))
        if (field->maxLength() == 3)
            fields.push_back(field);
    if (fields.size() != 4)
        fields.clear();
    return fields;
}

// Whether the widget is a part of a control that is met as a whole: a combo
// box's edit, a picker's edit, a number of an address field.
bool PartOfControl(QWidget* widget, QWidget* page)
{
    for (QWidget* up = widget->parentWidget(); up && up != page; up = up->parentWidget())
        if (qobject_cast<QComboBox*>(up) || qobject_cast<QAbstractSpinBox*>(up)
            || qobject_cast<QCalendarWidget*>(up) || !AddressFields(up).empty())
            return true;
    return false;
}

// What the control shows: its text, its picked entry, its position.
std::string Shown(QWidget* widget)
{
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        return edit->text().toStdString();
    if (auto* multi = qobject_cast<QPlainTextEdit*>(widget))
        return multi->toPlainText().toStdString();
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        return combo->currentText().toStdString();
    if (auto* picker = qobject_cast<QDateTimeEdit*>(widget))
        return picker->text().toStdString();
    if (auto* calendar = qobject_cast<QCalendarWidget*>(widget))
        return calendar->selectedDate().toString(Qt::ISODate).toStdString();
    if (auto* slider = qobject_cast<QSlider*>(widget))
        return std::to_string(slider->value());
    if (const std::vector<QLineEdit*> fields = AddressFields(widget); !fields.empty())
        return (
            fields[0]->text() + '.' + fields[1]->text() + '.' + fields[2]->text() + '.' + fields[3]->text())
            .toStdString();
    return {};
}

// A value the edit takes in place of `now`: a number one off in its last
// digit where it holds a number or takes digits only, else a short name;
// within the edit's length limit.
QString ValueFor(QLineEdit* edit)
{
    const QString now = edit->text();
    bool number = false;
    now.toLongLong(&number);
    int at = 0;
    QString name = QStringLiteral("Cam7");
    const bool takesName
        = edit->validator() == nullptr || edit->validator()->validate(name, at) == QValidator::Acceptable;
    if ((number && !now.startsWith('-')) || !takesName) {
        if (now.isEmpty() || !number)
            return QStringLiteral("1");
        QString value = now;
        const int last = value.back().digitValue();
        value.back() = QChar('0' + (last > 0 ? last - 1 : last + 1));
        return value;
    }
    if (edit->maxLength() < name.size())
        name = name.right(edit->maxLength());
    return name == now ? QStringLiteral("Cam8").right(name.size()) : name;
}

void ClickAt(QWidget* widget, QPoint at)
{
    person::ClickWidget(widget, at);
}

// Whether the control lies in a pane with an Apply button of its own: the
// pane hands its choices to the page when that button is pressed, so the
// page's Apply waits for it.
bool InPaneWithOwnApply(QWidget* control, QWidget* page)
{
    for (QWidget* pane = control->parentWidget(); pane && pane != page; pane = pane->parentWidget())
        for (QPushButton* button : pane->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly))
            if (button->isVisibleTo(page) && button->text().remove('&') == QLatin1String("Apply"))
                return true;
    return false;
}

// The control kinds a page holds, how each is found and how a person gives
// it input. `give` gives the input and says what the control should show
// afterwards ("" when it should only show something else than before).
struct ControlKind {
    const char* name;
    std::function<bool(QWidget*)> is;
    std::function<std::string(QWidget*)> give;
};

std::string TypeInto(QWidget* widget)
{
    auto* edit = static_cast<QLineEdit*>(widget);
    const QString value = ValueFor(edit);
    ClickAt(edit, edit->rect().center());
    person::Key(Qt::Key_Home);
    person::Key(Qt::Key_End, Qt::ShiftModifier);
    person::Type(value.toUtf8().constData());
    return value.toStdString();
}

std::string TypeAddress(QWidget* widget)
{
    const std::vector<QLineEdit*> fields = AddressFields(widget);
    ClickAt(fields[0], fields[0]->rect().center());
    person::Key(Qt::Key_Home);
    person::Key(Qt::Key_End, Qt::ShiftModifier);
    const char* address = Shown(widget) == "10.1.2.3" ? "10.1.2.4" : "10.1.2.3";
    person::Type(address);
    return address;
}

// The entry after the shown one (the first after the last).
int NextEntry(QComboBox* combo)
{
    return (combo->currentIndex() + 1) % combo->count();
}

std::string PickByClick(QWidget* widget)
{
    auto* combo = static_cast<QComboBox*>(widget);
    const int next = NextEntry(combo);
    ClickAt(combo, combo->rect().center());
    QAbstractItemView* list = combo->view();
    if (!list || !list->isVisible())
        return "(the list did not open)";
    const QModelIndex entry = list->model()->index(next, combo->modelColumn(), list->rootIndex());
    list->scrollTo(entry);
    ClickAt(list->viewport(), list->visualRect(entry).center());
    return combo->itemText(next).toStdString();
}

std::string PickByKeys(QWidget* widget)
{
    auto* combo = static_cast<QComboBox*>(widget);
    const int next = NextEntry(combo);
    ClickAt(combo, combo->rect().center());
    if (!combo->view() || !combo->view()->isVisible())
        return "(the list did not open)";
    if (next == 0) {
        person::Key(Qt::Key_Home);
    } else {
        person::Key(Qt::Key_Down);
    }
    person::Key(Qt::Key_Return);
    return combo->itemText(next).toStdString();
}

// The list opened by a click and closed by Escape, the next entry picked
// with the Down key on the closed list (the first with Home).
std::string PickClosedByKeys(QWidget* widget)
{
    auto* combo = static_cast<QComboBox*>(widget);
    const int next = NextEntry(combo);
    ClickAt(combo, combo->rect().center());
    person::Key(Qt::Key_Escape);
    if (combo->view() && combo->view()->isVisible())
        return "(the list did not close)";
    person::Key(next == 0 ? Qt::Key_Home : Qt::Key_Down);
    return combo->itemText(next).toStdString();
}

std::string StepPicker(QWidget* widget)
{
    ClickAt(widget, QPoint(6, widget->height() / 2));
    person::Key(Qt::Key_Up);
    return {};
}

// The picker's first field clicked and digits typed over it, as a person
// types a year, or an hour and its minutes (a full field moves on to the
// next); the other fields stay.
std::string TypeIntoPicker(QWidget* widget)
{
    auto* picker = static_cast<QDateTimeEdit*>(widget);
    const QString now = picker->text();
    const bool year = picker->displayFormat().startsWith(QLatin1String("yyyy"));
    QString shown = year ? QStringLiteral("2001") : QStringLiteral("12:45");
    if (now.startsWith(shown))
        shown = year ? QStringLiteral("2002") : QStringLiteral("11:45");
    ClickAt(widget, QPoint(6, widget->height() / 2));
    person::Type(QString(shown).remove(':').toUtf8().constData());
    return (shown + now.mid(shown.size())).toStdString();
}

// A day of the month calendar clicked, then the next one picked with the
// Right key.
std::string PickDay(QWidget* widget)
{
    auto* calendar = static_cast<QCalendarWidget*>(widget);
    QWidget* days = calendar->findChild<QAbstractItemView*>();
    if (!days)
        return "(no days shown)";
    ClickAt(days, QPoint(days->width() / 2, days->height() / 2));
    const QDate clicked = calendar->selectedDate();
    person::Key(Qt::Key_Right);
    return clicked.addDays(1).toString(Qt::ISODate).toStdString();
}

std::string MoveSlider(QWidget* widget)
{
    auto* slider = static_cast<QSlider*>(widget);
    const bool up = slider->value() < slider->maximum();
    ClickAt(slider, slider->rect().center());
    person::Key(up ? Qt::Key_End : Qt::Key_Home);
    return std::to_string(up ? slider->maximum() : slider->minimum());
}

// An up-down control's arrow: up, or down at the top of its range (no
// change after up).
QToolButton* Arrow(QWidget* widget, const char* which)
{
    for (QToolButton* arrow : widget->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
        if (arrow->objectName() == QLatin1String(which))
            return arrow;
    return nullptr;
}

// The style of the window a control's widget speaks for.
DWORD StyleOf(QWidget* widget)
{
    const QVariant owner = widget->property("platformWnd");
    return owner.isValid() ? reinterpret_cast<CWnd*>(owner.value<quintptr>())->GetStyle() : 0;
}

bool IsUpDown(QWidget* widget)
{
    return Arrow(widget, "up") && Arrow(widget, "down");
}

const ControlKind kKinds[] = {
    { "edit box",
        [](QWidget* w) {
            auto* edit = qobject_cast<QLineEdit*>(w);
            return edit && !edit->isReadOnly();
        },
        TypeInto },
    { "address field", [](QWidget* w) { return !AddressFields(w).empty(); }, TypeAddress },
    { "drop-down list (click)",
        [](QWidget* w) {
            auto* combo = qobject_cast<QComboBox*>(w);
            return combo && !combo->isEditable() && combo->count() > 1;
        },
        PickByClick },
    { "drop-down list (keys)",
        [](QWidget* w) {
            auto* combo = qobject_cast<QComboBox*>(w);
            return combo && !combo->isEditable() && combo->count() > 1;
        },
        PickByKeys },
    { "drop-down list (closed, keys)",
        [](QWidget* w) {
            auto* combo = qobject_cast<QComboBox*>(w);
            return combo && !combo->isEditable() && combo->count() > 1;
        },
        PickClosedByKeys },
    { "date-time picker (typed)", [](QWidget* w) { return qobject_cast<QDateTimeEdit*>(w) != nullptr; },
        TypeIntoPicker },
    { "date-time picker (Up key)", [](QWidget* w) { return qobject_cast<QDateTimeEdit*>(w) != nullptr; },
        StepPicker },
    { "month calendar", [](QWidget* w) { return qobject_cast<QCalendarWidget*>(w) != nullptr; }, PickDay },
    { "slider", [](QWidget* w) { return qobject_cast<QSlider*>(w) != nullptr; }, MoveSlider },
};

class AppPageInputTest : public AppPersonTest, public ::testing::WithParamInterface<int>
{
protected:
    CConfigPage* Page() const { return static_cast<CConfigPage*>(Sheet()->GetActivePage()); }

    // The page's shown, enabled input controls of kind `kind`, in the order
    // Qt holds them (the same on every visit of the page).
    std::vector<QWidget*> Controls(const ControlKind& kind) const
    {
        std::vector<QWidget*> controls;
        QWidget* page = Page()->GetWidget();
        for (QWidget* widget : page->findChildren<QWidget*>())
            if (widget->isVisibleTo(page) && widget->isEnabled() && !PartOfControl(widget, page)
                && kind.is(widget))
                controls.push_back(widget);
        return controls;
    }

    std::vector<QWidget*> UpDowns() const
    {
        std::vector<QWidget*> controls;
        QWidget* page = Page()->GetWidget();
        for (QWidget* widget : page->findChildren<QWidget*>())
            if (widget->isVisibleTo(page) && widget->isEnabled() && IsUpDown(widget))
                controls.push_back(widget);
        return controls;
    }

    // The texts of the page's edits, to see which one an up-down control
    // changed.
    std::vector<std::string> EditTexts() const
    {
        std::vector<std::string> texts;
        for (QLineEdit* edit : Page()->GetWidget()->findChildren<QLineEdit*>())
            texts.push_back(edit->text().toStdString());
        return texts;
    }

    bool ApplyEnabled() const
    {
        CWnd* apply = Page()->GetDlgItem(IDC_PAGE_APPLY);
        return apply && apply->IsWindowVisible() && apply->IsWindowEnabled();
    }

    // Leaves the page for the next tab and comes back, with Cancel for the
    // leave question: the page drops the change and reads the device anew.
    void LeaveAndReturn(int tab)
    {
        m_boxes.Clear();
        for (int i = 0; i < 4; ++i)
            m_boxes.Answer(IDCANCEL);
        ClickTab((tab + 1) % Tabs()->GetItemCount());
        ClickTab(tab);
        m_boxes.Clear();
    }

    // The controls where input went wrong, and the boxes that input showed.
    std::vector<std::string> m_faults;
    std::vector<std::string> m_boxTexts;
};

TEST_P(AppPageInputTest, EveryInputControlOfEveryPageTakesTypedAndPickedInput)
{
    LoginToRecorder(GetParam());
    ASSERT_NE(Tabs(), nullptr);
    int tried = 0;
    for (int tab = 0; tab < Tabs()->GetItemCount(); ++tab) {
        ClickTab(tab);
        ASSERT_EQ(ActivePage(), tab) << "the program takes a click on a tab";
        const std::string page = static_cast<LPCTSTR>(Page()->m_strCaption);
        auto check = [&](const std::string& what, QWidget* control, bool appliedBefore,
                         const std::string& expected, const std::string& before, const std::string& shown) {
            ++tried;
            if (!expected.empty() ? shown != expected : shown == before)
                m_faults.push_back(page + ": " + what + " shows \"" + shown + "\" after input for \""
                    + (expected.empty() ? "a change of " + before : expected) + "\"");
            else if (!appliedBefore && !ApplyEnabled() && !InPaneWithOwnApply(control, Page()->GetWidget()))
                m_faults.push_back(page + ": " + what + " took \"" + shown + "\" but Apply stays disabled");
        };
        for (const ControlKind& kind : kKinds) {
            const size_t count = Controls(kind).size();
            for (size_t i = 0; i < count; ++i) {
                const std::vector<QWidget*> controls = Controls(kind);
                if (i >= controls.size())
                    break;
                QWidget* control = controls[i];
                const bool appliedBefore = ApplyEnabled();
                const std::string before = Shown(control);
                m_boxes.Clear();
                for (int n = 0; n < 4; ++n)
                    m_boxes.Answer(IDCANCEL);
                const std::string expected = kind.give(control);
                PumpWaitingMessages();
                for (const std::string& text : BoxTexts())
                    m_boxTexts.push_back(page + ": " + kind.name + ": " + text);
                check(std::string(kind.name) + " " + std::to_string(i + 1), control, appliedBefore, expected,
                    before, Shown(control));
                LeaveAndReturn(tab);
                ASSERT_EQ(ActivePage(), tab);
            }
        }
        // An up-down control's arrow steps the number its buddy edit shows;
        // with UDS_ARROWKEYS the Up and Down keys in the buddy step it too.
        const size_t upDowns = UpDowns().size();
        for (size_t i = 0; i < upDowns; ++i) {
            std::vector<QWidget*> controls = UpDowns();
            if (i >= controls.size())
                break;
            const std::string what = "up-down control " + std::to_string(i + 1);
            bool appliedBefore = ApplyEnabled();
            const std::vector<std::string> before = EditTexts();
            for (const char* which : { "up", "down" }) {
                ClickAt(Arrow(controls[i], which), Arrow(controls[i], which)->rect().center());
                PumpWaitingMessages();
                if (EditTexts() != before)
                    break;
            }
            const std::vector<std::string> after = EditTexts();
            check(what, controls[i], appliedBefore, {}, "its buddy's number",
                after != before ? "a new number" : "its buddy's number");
            LeaveAndReturn(tab);
            size_t buddy = 0;
            while (buddy < before.size() && buddy < after.size() && before[buddy] == after[buddy])
                ++buddy;
            controls = UpDowns();
            const QList<QLineEdit*> edits = Page()->GetWidget()->findChildren<QLineEdit*>();
            if (buddy >= size_t(edits.size()) || i >= controls.size()
                || !(StyleOf(controls[i]) & UDS_ARROWKEYS))
                continue;
            QLineEdit* edit = edits[qsizetype(buddy)];
            appliedBefore = ApplyEnabled();
            const std::string number = edit->text().toStdString();
            ClickAt(edit, edit->rect().center());
            for (Qt::Key key : { Qt::Key_Up, Qt::Key_Down }) {
                person::Key(key);
                PumpWaitingMessages();
                if (edit->text().toStdString() != number)
                    break;
            }
            check(what + "'s buddy (arrow keys)", controls[i], appliedBefore, {}, number,
                edit->text().toStdString());
            LeaveAndReturn(tab);
        }
    }
    EXPECT_GT(tried, 0);
    for (const std::string& fault : m_faults)
        ADD_FAILURE() << fault;
    for (const std::string& text : m_boxTexts)
        ADD_FAILURE() << "a box showed while a control took input: " << text;
}

INSTANTIATE_TEST_SUITE_P(RecorderClasses, AppPageInputTest, ::testing::Values(0, 1, 2, 3, 4));

} // namespace
