// Push buttons, check boxes, radio buttons and group boxes.
#include "platform/ui/ControlsInternal.h"

#include "platform/ui/Controls.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace
{

// A check box whose click changes its state only when its style is automatic; with BS_CHECKBOX or
// BS_3STATE the click still sends BN_CLICKED, and the state stays for the owner to set with
// BM_SETCHECK.
class CheckWidget : public QCheckBox
{
public:
    using QCheckBox::QCheckBox;
    // Set from the style when the widget is made.
    bool autoCheck = true;

protected:
    // The whole rectangle takes the click, as the desktop's check boxes do:
    // pages lay them out wider than their text (Qt takes only box and text).
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
    // Qt calls this on a click before it emits clicked, so skipping it leaves the state as it was
    // while the notification still goes out.
    void nextCheckState() override
    {
        if (autoCheck)
            QCheckBox::nextCheckState();
    }
};

// A radio button whose group is its dialog group, not the Qt parent it shares with every other
// radio button of the page.
class RadioWidget : public QRadioButton
{
public:
    RadioWidget(const QString& text, QWidget* parent)
        : QRadioButton(text, parent)
    {
        // Qt's own exclusivity would clear every radio button under the same parent widget, across
        // groups; this class clears its group itself.
        setAutoExclusive(false);
    }
    bool autoCheck = true;

protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
    // An automatic radio button checks itself and clears the others of its group.
    void nextCheckState() override
    {
        // A non-automatic radio button stays as it is; the owner checks it on BN_CLICKED.
        if (!autoCheck)
            return;
        setChecked(true);
        // The window this button speaks for now (a subclassed one has another).
        CWnd* owner = WndOfWidget(this);
        // Without a parent window there is no dialog group to clear.
        CWnd* parent = owner ? owner->GetParent() : nullptr;
        if (!parent)
            return;
        // Walks the group from the button on, stopping back at the button or at null: with radio
        // buttons A, B and C, a click on B visits C and A.
        for (CWnd* w = parent->GetNextDlgGroupItem(owner); w && w != owner;
             w = parent->GetNextDlgGroupItem(w)) {
            // Only radio buttons of the group are cleared, and by message, so that a subclassed
            // window sees the change; other controls in the group are passed over.
            if (KindOf(w) == WndKind::RadioButton)
                w->SendMessage(BM_SETCHECK, BST_UNCHECKED);
        }
    }
};

// Answers the messages a button control takes; false for any other, which is left to the caller.
bool ButtonProc(QAbstractButton* button, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    switch (message) {
    case WM_SETTEXT:
        button->setText(FromText(lParam));
        *result = TRUE;
        return true;
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
        return AnswerTextQuery(button->text(), message, wParam, lParam, result);
    case BM_GETCHECK:
        // A check box reports three states; any other button reports checked only if it is
        // checkable, so a push button is always unchecked.
        if (auto* check = qobject_cast<QCheckBox*>(button))
            *result = check->checkState() == Qt::PartiallyChecked ? BST_INDETERMINATE
                : check->isChecked()                              ? BST_CHECKED
                                                                  : BST_UNCHECKED;
        else
            *result = button->isCheckable() && button->isChecked() ? BST_CHECKED : BST_UNCHECKED;
        return true;
    case BM_SETCHECK:
        // Any wParam but BST_CHECKED or BST_INDETERMINATE unchecks; a push button, not checkable,
        // is left alone.
        if (auto* check = qobject_cast<QCheckBox*>(button))
            check->setCheckState(wParam == BST_INDETERMINATE ? Qt::PartiallyChecked
                    : wParam == BST_CHECKED                  ? Qt::Checked
                                                             : Qt::Unchecked);
        else if (button->isCheckable())
            button->setChecked(wParam == BST_CHECKED);
        *result = 0;
        return true;
    // click() emits clicked, so BN_CLICKED goes out and an automatic box changes state, as for a
    // mouse click; a disabled button does nothing.
    case BM_CLICK:
        if (button->isEnabled())
            button->click();
        *result = 0;
        return true;
    // Taken with no effect and a result of 0.
    case BM_SETSTYLE:
    case BM_GETSTATE:
    case BM_SETSTATE:
        *result = 0;
        return true;
    default:
        return false;
    }
}

} // namespace

// Makes the widget of the four button kinds; null for any other kind.
QWidget* CreateButtonWidget(WndKind kind, const QString& text, DWORD style, QWidget* parent, CWnd*)
{
    switch (kind) {
    case WndKind::Button: {
        auto* button = new QPushButton(text, parent);
        // Otherwise a push button that takes the focus in a dialog becomes the one Enter presses.
        button->setAutoDefault(false);
        // clicked comes for the mouse, the keyboard and click() alike, so each sends BN_CLICKED.
        QObject::connect(
            button, &QPushButton::clicked, button, [button] { NotifyOwner(button, BN_CLICKED); });
        return button;
    }
    case WndKind::CheckBox: {
        auto* check = new CheckWidget(text, parent);
        // BS_AUTOCHECKBOX gives an automatic two-state box; BS_3STATE a three-state box the owner
        // sets.
        UINT type = style & BS_TYPEMASK;
        check->autoCheck = type == BS_AUTOCHECKBOX || type == BS_AUTO3STATE;
        check->setTristate(type == BS_3STATE || type == BS_AUTO3STATE);
        QObject::connect(check, &QCheckBox::clicked, check, [check] { NotifyOwner(check, BN_CLICKED); });
        return check;
    }
    case WndKind::RadioButton: {
        auto* radio = new RadioWidget(text, parent);
        // Only BS_AUTORADIOBUTTON checks itself on a click.
        radio->autoCheck = (style & BS_TYPEMASK) == BS_AUTORADIOBUTTON;
        QObject::connect(radio, &QRadioButton::clicked, radio, [radio] { NotifyOwner(radio, BN_CLICKED); });
        return radio;
    }
    case WndKind::GroupBox: {
        auto* group = new QGroupBox(text, parent);
        // A group box only frames its siblings; clicks pass through.
        group->setAttribute(Qt::WA_TransparentForMouseEvents);
        group->setFocusPolicy(Qt::NoFocus);
        return group;
    }
    default:
        return nullptr;
    }
}

// The static_cast holds because the widget was made by CreateButtonWidget for this kind; a group
// box answers only its text.
bool ButtonWindowProc(CWnd* wnd, WndKind kind, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    QWidget* widget = wnd->GetWidget();
    if (kind != WndKind::GroupBox)
        return ButtonProc(static_cast<QAbstractButton*>(widget), message, wParam, lParam, result);
    auto* group = static_cast<QGroupBox*>(widget);
    if (message == WM_SETTEXT) {
        group->setTitle(FromText(lParam));
        *result = TRUE;
        return true;
    }
    // Any message but the two text queries gives false here.
    return AnswerTextQuery(group->title(), message, wParam, lParam, result);
}

BOOL CButton::Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(WC_BUTTON, lpszCaption, dwStyle, rect, pParentWnd, nID);
}
