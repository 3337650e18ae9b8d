// The static control: text, frames and the clicks SS_NOTIFY reports.
#include "platform/ui/ControlsInternal.h"

#include "platform/ui/Controls.h"
#include "platform/ui/IconInternal.h"
#include "platform/ui/ResourceModule.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>

#include <utility>

namespace
{

class StaticWidget : public QLabel
{
public:
    StaticWidget(const QString& text, QWidget* parent, CWnd* owner)
        : QLabel(text, parent)
        , m_owner(owner)
    {
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        // Only the latest press counts: a right press after a left one clears the flag, so the
        // later left release reports no click.
        m_pressed = event->button() == Qt::LeftButton;
        QLabel::mousePressEvent(event);
    }
    // A click is reported once the press is over, as a button does.
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // The flag is tested only for a left release, and std::exchange clears it in the same
        // test, so one press yields at most one click; a release dragged outside rect() yields
        // none.
        const bool clicked = event->button() == Qt::LeftButton && std::exchange(m_pressed, false)
            && rect().contains(event->position().toPoint());
        QLabel::mouseReleaseEvent(event);
        // m_owner is dereferenced on every release and double click, so it must stay valid for the
        // widget's life.
        if (clicked && (m_owner->GetStyle() & SS_NOTIFY))
            NotifyParent(m_owner, STN_CLICKED);
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        if (m_owner->GetStyle() & SS_NOTIFY)
            NotifyParent(m_owner, STN_DBLCLK);
        QLabel::mouseDoubleClickEvent(event);
    }

private:
    CWnd* m_owner;
    bool m_pressed = false;
};

// Only the type bits decide: SS_CENTER and SS_RIGHT get their own alignment; every other type,
// frames included, is left aligned; all are top aligned.
Qt::Alignment StaticAlignment(DWORD style)
{
    switch (style & SS_TYPEMASK) {
    case SS_CENTER:
        return Qt::AlignHCenter | Qt::AlignTop;
    case SS_RIGHT:
        return Qt::AlignRight | Qt::AlignTop;
    default:
        return Qt::AlignLeft | Qt::AlignTop;
    }
}

// An icon static shows the icon its text names ("#128") from the resource
// module at the icon's own size, whatever its rectangle says.
void ShowNamedIcon(QLabel* label, const QString& name)
{
    bool numeric = false;
    // "#128" gives id 128 with numeric true; a name with no '#' or with non-digits after it leaves
    // numeric false, so LoadIcon is never called and the label stays blank.
    const uint id = name.startsWith(u'#') ? name.mid(1).toUInt(&numeric) : 0;
    HICON icon = numeric ? LoadIcon(AfxGetResourceHandle(), id) : nullptr;
    if (!icon)
        return;
    label->setPixmap(QPixmap::fromImage(icon->large));
    label->setFixedSize(icon->large.size());
}

} // namespace

QWidget* CreateStaticWidget(const QString& text, DWORD style, QWidget* parent, CWnd* wnd)
{
    const bool icon = (style & SS_TYPEMASK) == SS_ICON;
    // An icon static gets no text, so its name never shows as a caption.
    auto* label = new StaticWidget(icon ? QString() : text, parent, wnd);
    if (icon)
        ShowNamedIcon(label, text);
    // Plain text keeps markup characters such as '<' from being read as rich text.
    label->setTextFormat(Qt::PlainText);
    // Relies on the text types having the lowest SS_TYPEMASK values; frame and icon types do not
    // wrap.
    label->setWordWrap((style & SS_TYPEMASK) <= SS_RIGHT);
    return label;
}

bool StaticWindowProc(CWnd* wnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    auto* label = static_cast<QLabel*>(wnd->GetWidget());
    if (message == WM_SETTEXT) {
        // Replaces the label text; any other message goes to AnswerTextQuery, whose answer this
        // returns.
        label->setText(FromText(lParam));
        *result = TRUE;
        return true;
    }
    return AnswerTextQuery(label->text(), message, wParam, lParam, result);
}

void ApplyStaticStyle(CWnd* wnd)
{
    auto* label = qobject_cast<QLabel*>(wnd->GetWidget());
    // A widget that is not a QLabel is left as it is.
    if (!label)
        return;
    DWORD style = wnd->GetStyle();
    // A static that does not notify is no target: clicks on its text or
    // frame reach what lies under it.
    label->setAttribute(Qt::WA_TransparentForMouseEvents, !(style & SS_NOTIFY));
    label->setAlignment(StaticAlignment(style));
    DWORD type = style & SS_TYPEMASK;
    // A black frame wins over an etched one, and both over the SS_SUNKEN bit; anything else has no
    // frame.
    label->setFrameStyle(type == SS_BLACKFRAME ? QFrame::Box | QFrame::Plain
            : type == SS_ETCHEDFRAME           ? QFrame::Box | QFrame::Sunken
            : (style & SS_SUNKEN)              ? QFrame::Panel | QFrame::Sunken
                                               : QFrame::NoFrame);
}

BOOL CStatic::Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    if (!CWnd::Create(WC_STATIC, lpszText, dwStyle, rect, pParentWnd, nID))
        return FALSE;
    // Styling runs only after the window exists, since it reads the created widget.
    ApplyControlStyle(this);
    return TRUE;
}
