/*
 * Keeps, for each single-line edit, one validator holding a copy of the shown text, and works out
 * from it what each change entered. That entered text is cut to one line, to digits when asked,
 * and to the byte limit. Of installs the validator on first use, and ProgramText lifts the checks
 * while the program sets text.
 */
#include "platform/ui/EditInput.h"

#include "platform/base/WholeChars.h"

#include <QLineEdit>

#include <algorithm>

namespace
{

// What a single-line edit takes of an entered text: the first line, without
// control characters, and no half of a surrogate pair.
QString OneLine(const QString& text)
{
    // "ab\r\ncd" gives "ab". C0 controls, DEL and 0x80-0x9F are skipped, a valid surrogate pair is
    // kept whole, and a lone surrogate is dropped.
    QString line;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n')
            break;
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || (c.unicode() >= 0x80 && c.unicode() < 0xA0))
            continue;
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            line += c;
            line += text[++i];
            continue;
        }
        if (c.isSurrogate())
            continue;
        line += c;
    }
    return line;
}

} // namespace

EditInput::EditInput(QLineEdit* edit)
    : QValidator(edit)
    , m_shown(edit->text())
{
    // m_shown follows every change, so validate always compares against the text before the
    // change.
    QObject::connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { m_shown = text; });
}

EditInput* EditInput::Of(QLineEdit* edit)
{
    // The validator already set on the edit is reused. A new one is parented to the edit, which
    // owns it.
    if (auto* input = dynamic_cast<EditInput*>(const_cast<QValidator*>(edit->validator())))
        return input;
    auto* input = new EditInput(edit);
    edit->setValidator(input);
    return input;
}

QValidator::State EditInput::validate(QString& input, int& pos) const
{
    if (m_programText)
        return Acceptable;
    // What the change entered: the input between the start and the end that
    // it shares with the text before, whole surrogate pairs.
    const qsizetype shorter = std::min(input.size(), m_shown.size());
    // For shown "abc" and input "abXYc", the shared head is 2 and the shared tail is 1, so the
    // entered text is "XY". Each bound steps back if it would split a surrogate pair.
    qsizetype head = 0;
    while (head < shorter && input[head] == m_shown[head])
        ++head;
    if (head > 0 && input[head - 1].isHighSurrogate())
        --head;
    qsizetype tail = 0;
    while (tail < shorter - head && input[input.size() - 1 - tail] == m_shown[m_shown.size() - 1 - tail])
        ++tail;
    if (tail > 0 && input[input.size() - tail].isLowSurrogate())
        --tail;
    const QString entered = input.mid(head, input.size() - head - tail);
    if (entered.isEmpty())
        return Acceptable; // a deletion
    QString taken = OneLine(entered);
    if (m_digitsOnly && std::any_of(taken.begin(), taken.end(), [](QChar c) { return c < u'0' || c > u'9'; }))
        return Invalid;
    // The room left is the limit less the UTF-8 bytes that stay. With a limit of 5 and "abc" kept,
    // pasting "é€" leaves 2 bytes and takes only "é".
    const qsizetype rest = (input.left(head) + input.right(tail)).toUtf8().size();
    const QByteArray bytes = taken.toUtf8();
    const size_t room = size_t(std::max<qsizetype>(0, m_limit - rest));
    taken = QString::fromUtf8(
        bytes.constData(), qsizetype(WholeCharsLength(bytes.constData(), size_t(bytes.size()), room)));
    if (taken == entered)
        return Acceptable;
    // If nothing was taken and nothing was replaced, the change is refused. Otherwise the input is
    // rewritten with what was taken, and the caret goes after it.
    if (taken.isEmpty() && head + tail == m_shown.size())
        return Invalid; // nothing of it is taken and nothing was replaced
    input = input.left(head) + taken + input.right(tail);
    pos = int(head + taken.size());
    return Acceptable;
}

QString EditInput::Fitted(const QString& text) const
{
    const QByteArray bytes = text.toUtf8();
    // With a limit of 3, "aé€" (6 bytes) becomes "aé".
    if (bytes.size() <= m_limit)
        return text;
    return QString::fromUtf8(bytes.constData(),
        qsizetype(WholeCharsLength(bytes.constData(), size_t(bytes.size()), size_t(m_limit))));
}

EditInput::ProgramText::ProgramText(QLineEdit* edit)
    : m_input(EditInput::Of(edit))
{
    m_input->m_programText = true;
}

EditInput::ProgramText::~ProgramText()
{
    m_input->m_programText = false;
}
