// The services that need widgets, as a program uses them: message boxes,
// modal dialogs and popup menus on Qt. Tests install their own instead.
#include "platform/ui/Dialog.h"

#include "platform/msg/TerminationSignals.h"
#include "platform/ui/FontFaces.h"
#include "platform/ui/MenuInternal.h"
#include "platform/ui/WndInternal.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSpacerItem>

#include <algorithm>
#include <utility>

namespace
{

// A box, menu or file chooser runs its own loop on the stack of whoever
// opened it, as a child of the opener's window. That window may go while
// the loop runs (the display went, and the program's end deletes its
// windows), and it takes its children with it: so each is made on the
// heap, and deleted here only when it is still there.
template <class Widget> class HeldWidget
{
public:
    template <class... Args>
    explicit HeldWidget(Args&&... args)
        : m_widget(new Widget(std::forward<Args>(args)...))
    {
    }
    HeldWidget(const HeldWidget&) = delete;
    HeldWidget& operator=(const HeldWidget&) = delete;
    ~HeldWidget() { delete m_widget.data(); }

    Widget* operator->() const { return m_widget.data(); }
    Widget* get() const { return m_widget.data(); }
    explicit operator bool() const { return !m_widget.isNull(); }

private:
    QPointer<Widget> m_widget;
};

class WidgetModalRunner : public IModalDialogRunner
{
public:
    void RunModalLoop(CWnd* dialog) override
    {
        CDialog::RunModalLoopUntilEnded(dynamic_cast<CDialog*>(dialog));
    }
};

const char* ButtonText(int answer)
{
    switch (answer) {
    case IDOK:
        return "OK";
    case IDCANCEL:
        return "Cancel";
    case IDABORT:
        return "&Abort";
    case IDRETRY:
        return "&Retry";
    case IDIGNORE:
        return "&Ignore";
    case IDYES:
        return "&Yes";
    case IDNO:
        return "&No";
    default:
        return "";
    }
}

// A box is as wide as its title needs in a title bar, beside the bar's icon
// and buttons: a narrow box with a short text cut the program's name in its
// title. Title bars use a larger, bold face than the box's text.
void KeepTitleWhole(QMessageBox& box)
{
    constexpr int kTitlePixels = 15;
    constexpr int kIconAndButtons = 120;
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    QFont title = PinnedDefaultFont();
    title.setPixelSize(kTitlePixels);
    title.setBold(true);
    const int width = QFontMetrics(title).horizontalAdvance(box.windowTitle()) + kIconAndButtons;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0,
        1, grid->columnCount());
}

class WidgetMessageBoxPresenter : public IMessageBoxPresenter
{
public:
    int Show(HWND owner, const CString& text, const CString& caption, UINT type) override
    {
        // A box without an owner belongs to the window that is active, as the
        // platform gives it one: it shows over it and hands the keyboard back.
        CWnd* parent = CWnd::FromHandle(owner);
        HeldWidget<QMessageBox> held(parent ? parent->GetWidget() : QApplication::activeWindow());
        QMessageBox& box = *held.get();
        box.setWindowTitle(QString::fromUtf8(caption.GetString()));
        box.setText(QString::fromUtf8(text.GetString()));
        switch (type & MB_ICONMASK) {
        case MB_ICONERROR:
            box.setIcon(QMessageBox::Critical);
            break;
        case MB_ICONQUESTION:
            box.setIcon(QMessageBox::Question);
            break;
        case MB_ICONWARNING:
            box.setIcon(QMessageBox::Warning);
            break;
        case MB_ICONINFORMATION:
            box.setIcon(QMessageBox::Information);
            break;
        default:
            break;
        }
        std::vector<int> answers = MessageBoxButtons(type);
        int defaultAnswer = MessageBoxDefaultAnswer(type);
        QAbstractButton* escape = nullptr;
        std::vector<std::pair<QAbstractButton*, int>> buttons;
        for (int answer : answers) {
            QPushButton* b = box.addButton(QString::fromUtf8(ButtonText(answer)), QMessageBox::ActionRole);
            buttons.emplace_back(b, answer);
            if (answer == defaultAnswer)
                box.setDefaultButton(b);
            if (answer == IDCANCEL || (answers.size() == 1 && answer == IDOK) || (answer == IDNO && !escape))
                escape = b;
        }
        if (escape)
            box.setEscapeButton(escape);
        // A dialog frame: no minimise or maximise, and a close button only
        // where a Cancel answer closes the box.
        const bool closes
            = answers.size() == 1 || std::find(answers.begin(), answers.end(), IDCANCEL) != answers.end();
        box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
            | (closes ? Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint : Qt::WindowFlags()));
        KeepTitleWhole(box);
        AskTitleButtons(&box);
        ReleaseInputGrabs();
        // Once the program is to quit no box waits for a person: it closes
        // as by Escape (the loop of one open now is ended by the quit).
        if (!QuitRequested())
            box.exec();
        if (held) {
            // The window the box belongs to takes the keyboard back, as the
            // owner of a closed box does, however the box was opened.
            if (QWidget* below = box.parentWidget(); below && !QApplication::activeWindow())
                below->window()->activateWindow();
            for (auto& [b, answer] : buttons) {
                if (box.clickedButton() == b)
                    return answer;
            }
        }
        // Closed without a button: the escape answer, as the platform gives.
        for (auto& [b, answer] : buttons) {
            if (b == escape)
                return answer;
        }
        return answers.empty() ? 0 : answers.front();
    }
};

void AddItems(QMenu* menu, HMENU source)
{
    for (const MenuData::Item& item : MenuOf(source)->items) {
        if (item.flags & MF_SEPARATOR) {
            menu->addSeparator();
            continue;
        }
        QString text = QString::fromUtf8(item.text.c_str());
        if (item.popup) {
            QMenu* sub = menu->addMenu(text);
            sub->setEnabled(!(item.flags & (MF_GRAYED | MF_DISABLED)));
            AddItems(sub, item.popup);
            continue;
        }
        QAction* action = menu->addAction(text.replace('\t', ' '));
        action->setData(item.id);
        action->setEnabled(!(item.flags & (MF_GRAYED | MF_DISABLED)));
        action->setCheckable(item.flags & MF_CHECKED);
        action->setChecked(item.flags & MF_CHECKED);
    }
}

class WidgetPopupMenuChooser : public IPopupMenuChooser
{
public:
    UINT Choose(HMENU menu, UINT, int x, int y, HWND owner) override
    {
        if (!MenuOf(menu))
            return 0;
        CWnd* parent = CWnd::FromHandle(owner);
        HeldWidget<QMenu> popup(parent ? parent->GetWidget() : nullptr);
        AddItems(popup.get(), menu);
        QAction* chosen = QuitRequested() ? nullptr : popup->exec(QPoint(x, y));
        // A menu that went with its window chose nothing.
        return popup && chosen ? chosen->data().toUInt() : 0;
    }
};

// "Name (*.a;*.b)|*.a;*.b||" as Qt writes it: "Name (*.a *.b)", one a line.
QString QtFilter(const CString& filter)
{
    const QStringList parts = QString::fromUtf8(filter.GetString()).split('|');
    QStringList names;
    for (int i = 0; i + 1 < parts.size(); i += 2)
        if (!parts[i].isEmpty())
            names << QString(parts[i]).replace(';', ' ');
    return names.join(";;");
}

class WidgetFileChooser : public IFileChooser
{
public:
    bool ChooseOpen(HWND owner, const CString& filter, CString& path) override
    {
        if (QuitRequested())
            return false;
        CWnd* parent = CWnd::FromHandle(owner);
        HeldWidget<QFileDialog> chooser(
            parent ? parent->GetWidget() : nullptr, QString(), QString(), QtFilter(filter));
        chooser->setFileMode(QFileDialog::ExistingFile);
        if (chooser->exec() != QDialog::Accepted || !chooser)
            return false;
        const QStringList chosen = chooser->selectedFiles();
        if (chosen.isEmpty() || chosen.front().isEmpty())
            return false;
        path = chosen.front().toUtf8().constData();
        return true;
    }
};

} // namespace

void InstallWidgetServices()
{
    static WidgetModalRunner runner;
    static WidgetMessageBoxPresenter boxes;
    static WidgetPopupMenuChooser menus;
    static WidgetFileChooser files;
    InstallService<IModalDialogRunner>(&runner);
    InstallService<IMessageBoxPresenter>(&boxes);
    InstallService<IPopupMenuChooser>(&menus);
    InstallService<IFileChooser>(&files);
    InstallScreenColormap();
}
