#include "platform/ui/IpAddressCtrl.h"

#include "platform/ui/ControlsInternal.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include <algorithm>
#include <array>

namespace
{

class IpAddressWidget : public QFrame
{
public:
    explicit IpAddressWidget(QWidget* parent)
        : QFrame(parent)
    {
        setFrameShape(QFrame::StyledPanel);
        setAutoFillBackground(true);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(2, 0, 2, 0);
        row->setSpacing(0);
        for (int i = 0; i < 4; ++i) {
            auto* field = new QLineEdit(this);
            field->setFrame(false);
            field->setAlignment(Qt::AlignCenter);
            field->setMaxLength(3);
            field->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,3}"), field));
            QObject::connect(field, &QLineEdit::textEdited, field, [this, i] {
                Edited(i);
                // A field's third digit moves on to the next field.
                if (fields[size_t(i)]->text().size() == 3 && fields[size_t(i)]->cursorPosition() == 3)
                    MoveOn(i);
            });
            field->installEventFilter(this);
            row->addWidget(field, 1);
            if (i < 3)
                row->addWidget(new QLabel(QStringLiteral("."), this));
            fields[size_t(i)] = field;
        }
        // The control given the focus types into its first field.
        setFocusProxy(fields[0]);
    }

    std::array<QLineEdit*, 4> fields {};
    std::array<int, 4> low { 0, 0, 0, 0 };
    std::array<int, 4> high { 255, 255, 255, 255 };

    bool Filled(int i) const { return !fields[size_t(i)]->text().isEmpty(); }
    int Value(int i) const { return Filled(i) ? fields[size_t(i)]->text().toInt() : 0; }

    void SetField(int i, const QString& text)
    {
        ++m_quiet;
        fields[size_t(i)]->setText(text);
        --m_quiet;
    }

    QString Text() const
    {
        QStringList parts;
        for (const QLineEdit* field : fields)
            parts << field->text();
        return parts.join('.');
    }

    // A field the value read from it: a number above the field's range
    // reads as its top, never as its low byte.
    int Clamped(int i) const { return std::min(Value(i), high[size_t(i)]); }

    // The field keeps what was typed, a number above its range too, so that
    // the program's check of the typed address can refuse it with its
    // range instead of taking another number; the parent hears of the
    // change.
    void Edited(int i)
    {
        if (m_quiet)
            return;
        // The window this control speaks for now: a subclassed control has
        // another window object than the one it was made with.
        NMIPADDRESS notice { {}, i, Filled(i) ? Value(i) : -1 };
        NotifyOwner(this, IPN_FIELDCHANGED, &notice.hdr);
    }

protected:
    // A dot or a space after the digits typed into a field moves on to the
    // next one. In a field still empty, or whose number is selected (as it
    // is when a third digit has just moved on to it), it does nothing, so
    // that an address typed whole with its dots fills the four fields.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QFrame::eventFilter(watched, event);
        const QString text = static_cast<QKeyEvent*>(event)->text();
        if (text != QLatin1String(".") && text != QLatin1String(" "))
            return QFrame::eventFilter(watched, event);
        for (int i = 0; i < 4; ++i) {
            const QLineEdit* field = fields[size_t(i)];
            if (watched == field && Filled(i) && !field->hasSelectedText() && field->cursorPosition() > 0)
                MoveOn(i);
        }
        return true;
    }

private:
    // The focus goes to the field after field i, with its number selected
    // so that what is typed next replaces it.
    void MoveOn(int i)
    {
        if (i >= 3)
            return;
        QLineEdit* next = fields[size_t(i) + 1];
        next->setFocus(Qt::TabFocusReason);
        next->selectAll();
    }

    int m_quiet = 0;
};

IpAddressWidget* Widget(CWnd* wnd)
{
    return static_cast<IpAddressWidget*>(wnd->GetWidget());
}

} // namespace

QWidget* CreateIpAddressWidget(QWidget* parent, CWnd*)
{
    return new IpAddressWidget(parent);
}

bool IpAddressWindowProc(CWnd* wnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    IpAddressWidget* ip = Widget(wnd);
    switch (message) {
    case IPM_CLEARADDRESS:
        for (int i = 0; i < 4; ++i)
            ip->SetField(i, QString());
        *result = 0;
        return true;
    case IPM_SETADDRESS:
        for (int i = 0; i < 4; ++i)
            ip->SetField(i, QString::number((DWORD(lParam) >> (24 - 8 * i)) & 0xFF));
        *result = TRUE;
        return true;
    case IPM_GETADDRESS: {
        DWORD address = 0;
        int filled = 0;
        for (int i = 0; i < 4; ++i) {
            address = (address << 8) | DWORD(ip->Clamped(i));
            filled += ip->Filled(i) ? 1 : 0;
        }
        if (auto* out = reinterpret_cast<DWORD*>(lParam))
            *out = address;
        *result = filled;
        return true;
    }
    case IPM_SETRANGE: {
        const int field = int(wParam);
        *result = field >= 0 && field < 4;
        if (*result) {
            ip->low[size_t(field)] = int(lParam & 0xFF);
            ip->high[size_t(field)] = int((lParam >> 8) & 0xFF);
        }
        return true;
    }
    case IPM_SETFOCUS:
        // The field's number selected, so that what is typed replaces it.
        if (int(wParam) >= 0 && int(wParam) < 4) {
            ip->fields[wParam]->setFocus();
            ip->fields[wParam]->selectAll();
        }
        *result = 0;
        return true;
    case IPM_ISBLANK: {
        bool blank = true;
        for (int i = 0; i < 4; ++i)
            blank = blank && !ip->Filled(i);
        *result = blank;
        return true;
    }
    case WM_SETTEXT: {
        // The dotted form, as if typed; a missing or empty part leaves its
        // field blank.
        const QStringList parts = FromText(lParam).split('.');
        for (int i = 0; i < 4; ++i) {
            const QString text = i < parts.size() ? parts[i].trimmed().left(3) : QString();
            if (text == ip->fields[size_t(i)]->text())
                continue;
            ip->SetField(i, text);
            ip->Edited(i);
        }
        *result = TRUE;
        return true;
    }
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
        return AnswerTextQuery(ip->Text(), message, wParam, lParam, result);
    default:
        return false;
    }
}

BOOL CIPAddressCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateEx(0, WC_IPADDRESS, nullptr, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}
