// What a single-line edit takes of what a person types, pastes or drops, as
// the platform's edit takes it: a pasted text up to its first line break and
// without control characters, digits only under ES_NUMBER, and no more than
// the edit's limit. The limit counts bytes of the text as the program keeps
// it (UTF-8), the unit in which the program sizes the fields the text goes
// into, and what does not fit is dropped in whole characters. A text the
// program sets keeps its characters, cut to the limit too.
#pragma once

#include <QString>
#include <QValidator>

class QLineEdit;

class EditInput : public QValidator
{
public:
    // The edit's own, made the first time it is asked for.
    static EditInput* Of(QLineEdit* edit);

    void SetLimit(int bytes) { m_limit = bytes; }
    int Limit() const { return m_limit; }
    void SetDigitsOnly(bool digitsOnly) { m_digitsOnly = digitsOnly; }
    bool DigitsOnly() const { return m_digitsOnly; }

    State validate(QString& input, int& pos) const override;
    // As much of `text` as the limit holds, in whole characters.
    QString Fitted(const QString& text) const;

    // While it lives, the program sets the edit's text: no character of it
    // is refused.
    class ProgramText
    {
    public:
        explicit ProgramText(QLineEdit* edit);
        ~ProgramText();
        ProgramText(const ProgramText&) = delete;
        ProgramText& operator=(const ProgramText&) = delete;

    private:
        EditInput* m_input;
    };

private:
    explicit EditInput(QLineEdit* edit);

    QString m_shown; // the text before the change that is being checked
    int m_limit = 32767; // the platform's edit takes this many unless told otherwise
    bool m_digitsOnly = false;
    bool m_programText = false;
};
