// The single-line edit control.
#include "platform/ui/ControlsInternal.h"

#include "platform/ui/Controls.h"
#include "platform/ui/EditInput.h"

#include <QLineEdit>
#include <QPlainTextEdit>

#include <algorithm>

namespace
{

// ES_RIGHT is tested before ES_CENTER, so a style with both flags aligns right. The text is always
// centred vertically.
Qt::Alignment EditAlignment(DWORD style)
{
    if (style & ES_RIGHT)
        return Qt::AlignRight | Qt::AlignVCenter;
    if (style & ES_CENTER)
        return Qt::AlignHCenter | Qt::AlignVCenter;
    return Qt::AlignLeft | Qt::AlignVCenter;
}

// Returns true with *result set for each message it answers. It returns false for any other
// message, which leaves that message to the caller.
bool EditProc(QLineEdit* edit, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    switch (message) {
    case WM_SETTEXT: {
        // The program's text as it is, but no more than the limit holds,
        // in whole characters: what the edit shows is what it gives back.
        EditInput::ProgramText set(edit);
        // The guard lifts the validator's checks for this call only. Fitted still cuts the text to
        // the byte limit, so a limit of 10 keeps "abcdefghij" of "abcdefghijkl".
        edit->setText(EditInput::Of(edit)->Fitted(FromText(lParam)));
        *result = TRUE;
        return true;
    }
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
        return AnswerTextQuery(edit->text(), message, wParam, lParam, result);
    // Zero asks for the largest limit, 0x7FFFFFFE bytes. Any larger request is capped there, so
    // the cast to int stays positive.
    case EM_LIMITTEXT:
        // In bytes, as the fields the text goes into.
        EditInput::Of(edit)->SetLimit(wParam == 0 ? 0x7FFFFFFE : int(std::min<WPARAM>(wParam, 0x7FFFFFFE)));
        *result = 0;
        return true;
    case EM_GETLIMITTEXT:
        *result = EditInput::Of(edit)->Limit();
        return true;
    case EM_SETSEL: {
        // A negative start drops the selection. An end of -1, or past the text, means the text's
        // end, and a start past the end is pulled back. Reversed bounds are swapped, so (5, 2) on
        // "hello" selects characters 2 to 5.
        int start = int(intptr_t(wParam));
        int end = int(lParam);
        int length = int(edit->text().size());
        if (start < 0) {
            edit->deselect();
        } else {
            if (end < 0 || end > length)
                end = length;
            start = std::min(start, length);
            if (end < start)
                std::swap(start, end);
            edit->setSelection(start, end - start);
        }
        *result = 0;
        return true;
    }
    case EM_GETSEL: {
        int start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
        int end = edit->hasSelectedText() ? int(edit->selectionEnd()) : start;
        // The out pointers receive the full positions. The packed result keeps only the low 16
        // bits of each, with the start in the low word.
        if (auto* p = reinterpret_cast<DWORD*>(wParam))
            *p = DWORD(start);
        if (auto* p = reinterpret_cast<DWORD*>(lParam))
            *p = DWORD(end);
        *result = LRESULT(MAKELONG(WORD(start), WORD(end)));
        return true;
    }
    case EM_REPLACESEL:
        // The text goes in at the caret and replaces any selection. wParam is not read, so
        // ReplaceSel's undo flag has no effect here.
        edit->insert(FromText(lParam));
        *result = 0;
        return true;
    case EM_SETPASSWORDCHAR:
        edit->setEchoMode(wParam ? QLineEdit::Password : QLineEdit::Normal);
        *result = 0;
        return true;
    case WM_CHAR:
        // A typed character: backspace deletes, any other is entered.
        if (!edit->isReadOnly()) {
            // Backspace is tested first because it lies below 0x20. Other control characters are
            // dropped, and a read-only edit takes nothing.
            if (wParam == '\b')
                edit->backspace();
            else if (wParam >= 0x20)
                edit->insert(QString(QChar(char16_t(wParam))));
        }
        *result = 0;
        return true;
    case EM_SETREADONLY:
        edit->setReadOnly(wParam != 0);
        *result = TRUE;
        return true;
    default:
        return false;
    }
}

// A multi-line edit: the text with its line breaks ("\r\n" as the program
// writes and reads them).
bool MultiLineProc(QPlainTextEdit* edit, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    // Lines are kept with "\n" and given back with "\r\n", so "a\r\nb" reads back unchanged.
    // Unknown messages fall through to the caller.
    switch (message) {
    case WM_SETTEXT:
        edit->setPlainText(FromText(lParam).replace("\r\n", "\n"));
        *result = TRUE;
        return true;
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
        return AnswerTextQuery(edit->toPlainText().replace("\n", "\r\n"), message, wParam, lParam, result);
    case EM_SETREADONLY:
        edit->setReadOnly(wParam != 0);
        *result = TRUE;
        return true;
    case EM_SETSEL:
        // Only the select-all form (0, -1) acts. Any other range leaves the selection as it was.
        if (int(intptr_t(wParam)) == 0 && int(lParam) < 0)
            edit->selectAll();
        *result = 0;
        return true;
    default:
        return false;
    }
}

} // namespace

// The window object is looked up when the text changes: a subclassing
// object may have taken the edit over (and deleted the one it was made
// with) since.
QWidget* CreateEditWidget(const QString& text, DWORD style, QWidget* parent, CWnd*)
{
    if (style & ES_MULTILINE) {
        auto* edit = new QPlainTextEdit(QString(text).replace("\r\n", "\n"), parent);
        QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [edit] { NotifyOwner(edit, EN_CHANGE); });
        return edit;
    }
    auto* edit = new QLineEdit(text, parent);
    // The validator is made before the handler below is connected. Its own textChanged slot
    // therefore runs first, so its copy of the shown text is current when the owner hears
    // EN_CHANGE.
    EditInput::Of(edit);
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit] {
        CWnd* owner = WndOfWidget(edit);
        // The notification goes only to a window whose widget is still this edit. A window object
        // that has lost the edit hears nothing.
        if (owner && owner->GetWidget() == edit)
            NotifyParent(owner, EN_CHANGE);
    });
    return edit;
}

bool EditWindowProc(CWnd* wnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    // A multi-line widget is told apart by qobject_cast. Anything else is taken to be the
    // QLineEdit that CreateEditWidget made.
    if (auto* multi = qobject_cast<QPlainTextEdit*>(wnd->GetWidget()))
        return MultiLineProc(multi, message, wParam, lParam, result);
    return EditProc(static_cast<QLineEdit*>(wnd->GetWidget()), message, wParam, lParam, result);
}

void ApplyEditStyle(CWnd* wnd)
{
    // A multi-line edit takes only ES_READONLY from the style. The single-line edit also maps
    // ES_PASSWORD, the alignment and ES_NUMBER, and the last becomes the validator's digits-only
    // check.
    if (auto* multi = qobject_cast<QPlainTextEdit*>(wnd->GetWidget())) {
        multi->setReadOnly(wnd->GetStyle() & ES_READONLY);
        return;
    }
    auto* edit = qobject_cast<QLineEdit*>(wnd->GetWidget());
    if (!edit)
        return;
    DWORD style = wnd->GetStyle();
    edit->setEchoMode(style & ES_PASSWORD ? QLineEdit::Password : QLineEdit::Normal);
    edit->setReadOnly(style & ES_READONLY);
    edit->setAlignment(EditAlignment(style));
    EditInput::Of(edit)->SetDigitsOnly(style & ES_NUMBER);
}

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // On failure nothing else is done. Styles are applied only once the window exists.
    if (!CWnd::Create(WC_EDIT, nullptr, dwStyle, rect, pParentWnd, nID))
        return FALSE;
    ApplyControlStyle(this);
    return TRUE;
}

void CEdit::SetSel(int nStartChar, int nEndChar, BOOL)
{
    SendMessage(EM_SETSEL, WPARAM(nStartChar), LPARAM(nEndChar));
}

void CEdit::GetSel(int& nStartChar, int& nEndChar) const
{
    DWORD start = 0, end = 0;
    // SendMessage is not const, hence the cast. Both DWORDs start at zero in case the message does
    // not fill them.
    const_cast<CEdit*>(this)->SendMessage(
        EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    nStartChar = int(start);
    nEndChar = int(end);
}

void CEdit::ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo)
{
    // A null text is sent as an empty string.
    SendMessage(EM_REPLACESEL, WPARAM(bCanUndo), reinterpret_cast<LPARAM>(lpszNewText ? lpszNewText : ""));
}
