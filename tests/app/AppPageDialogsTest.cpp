// Every dialog that a page's buttons open, in the running program with real
// modal loops, for every recorder class: opened by a click on the button,
// it closes by Escape, by its Cancel button and by its OK button, each seen
// gone right after the press (or, for OK, refused with a message box over
// it), and the program takes input again afterwards (no modal window, no
// grab left).
#include "AppPersonFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include <string>
#include <vector>

namespace
{

enum class CloseBy { Escape, Cancel, Ok };

const char* NameOf(CloseBy how)
{
    return how == CloseBy::Escape ? "Escape" : how == CloseBy::Cancel ? "Cancel" : "OK";
}

// The dialogs whose OK can be pressed only after an edit (the port dialog
// has nothing to send before): closed by Escape instead of OK.
bool OkWaitsForAnEdit(const std::string& caption)
{
    return caption == "Normal";
}

class AppPageDialogsTest : public AppPersonTest, public ::testing::WithParamInterface<int>
{
protected:
    // The shown, enabled push buttons of the active page and its panes but
    // the page's own OK, Cancel and Apply.
    std::vector<QPushButton*> PageButtons()
    {
        std::vector<QPushButton*> buttons;
        QWidget* page = Sheet()->GetActivePage()->GetWidget();
        for (QPushButton* b : page->findChildren<QPushButton*>()) {
            const QString text = b->text().remove('&');
            if (b->isVisibleTo(page) && b->isEnabled() && text != "OK" && text != "Cancel" && text != "Apply")
                buttons.push_back(b);
        }
        return buttons;
    }

    // Clicks the tab; a page that asks whether to apply its changes is
    // told no (Cancel drops them).
    void LeaveFor(int tab)
    {
        bool done = false;
        const CRect rect = TabRect(tab);
        person::Then({
            [&] { person::Click(Tabs(), rect.CenterPoint()); },
            [] {
                if (person::ModalOpen())
                    person::Key(Qt::Key_Escape);
            },
            [&] { done = true; },
        });
        EXPECT_TRUE(WaitFor([&] { return done; }, 30000));
    }

    // What became of a window a page's button opened.
    struct Opened {
        std::string caption; // "" when the click opened none
        bool box = false; // a message box
        bool missing = false; // no enabled button of the closing's text: closed by Escape instead
        bool closed = false; // gone right after the closing input, before any other
        std::string refusal; // the box that came over it instead
        bool stuck = false; // the watchdog had to close it
    };

    // Clicks the button and closes what it opened as `how` says: a message
    // box that asks to go ahead is never answered yes (Escape), and a dialog
    // without an OK or Cancel button to press (the port dialog's OK waits
    // for an edit) is closed by Escape and says so. What a refusal leaves
    // open is closed by Escape afterwards.
    Opened OpenAndClose(QPushButton* button, CloseBy how, const person::ModalWatchdog& watchdog)
    {
        Opened opened;
        QPointer<QWidget> window;
        size_t stuck = 0;
        bool done = false;
        auto escapeLeftovers = [] {
            if (person::ModalOpen())
                person::Key(Qt::Key_Escape);
        };
        person::Then({
            [button] { person::ClickWidget(button); },
            [&] {
                opened.caption = person::ModalCaption();
                window = QApplication::activeModalWidget();
                if (!window)
                    return;
                stuck = watchdog.Closed().size();
                opened.box = qobject_cast<QMessageBox*>(window.data()) != nullptr;
                if (how == CloseBy::Escape || opened.box)
                    person::Key(Qt::Key_Escape);
                else if (!person::PressButton(NameOf(how))) {
                    opened.missing = true;
                    person::Key(Qt::Key_Escape);
                }
            },
            // What the closing did, before anything else is pressed.
            person::WhenChanged([&] {
                if (!window && opened.caption.empty())
                    return;
                opened.stuck = watchdog.Closed().size() != stuck;
                opened.closed = (window.isNull() || !window->isVisible()) && !opened.stuck;
                if (!opened.closed)
                    opened.refusal = person::BoxText();
                escapeLeftovers();
            }),
            escapeLeftovers,
            [&] { done = true; },
        });
        EXPECT_TRUE(WaitFor([&] { return done; }, 60000));
        return opened;
    }
};

TEST_P(AppPageDialogsTest, EveryDialogOfEveryPageClosesAndLeavesTheProgramTakingInput)
{
    person::RealModalLoops realLoops;
    LoginToRecorder(GetParam());
    ASSERT_NE(Tabs(), nullptr);
    person::ModalWatchdog watchdog(8);
    int opened = 0;
    for (int tab = 0; tab < Tabs()->GetItemCount(); ++tab) {
        LeaveFor(tab);
        ASSERT_EQ(ActivePage(), tab) << "the program takes a click on a tab";
        const std::string page = static_cast<LPCTSTR>(Sheet()->GetActivePage()->m_strCaption);
        for (QPushButton* button : PageButtons()) {
            const std::string name = button->text().toStdString();
            for (CloseBy how : { CloseBy::Escape, CloseBy::Cancel, CloseBy::Ok }) {
                const Opened window = OpenAndClose(button, how, watchdog);
                const std::string what = page + ": \"" + name + "\" opened \"" + window.caption + "\"";
                EXPECT_FALSE(window.stuck) << what << ", which took no " << NameOf(how);
                if (window.missing) {
                    EXPECT_TRUE(how == CloseBy::Ok && OkWaitsForAnEdit(window.caption))
                        << what << ", which has no " << NameOf(how) << " to press";
                } else if (!window.caption.empty() && !window.stuck) {
                    // Only OK may be refused, and only with a message.
                    EXPECT_TRUE(window.closed || (how == CloseBy::Ok && !window.refusal.empty()))
                        << what << ": " << NameOf(how) << " did not close it"
                        << (window.refusal.empty() ? "" : ", but said: " + window.refusal);
                }
                if (!window.refusal.empty())
                    RecordProperty(what + " refused " + NameOf(how), window.refusal);
                EXPECT_FALSE(person::ModalOpen()) << page << ": " << name;
                EXPECT_EQ(QWidget::mouseGrabber(), nullptr) << page << ": " << name << " left a grab";
                if (window.caption.empty())
                    break; // the button opens no window
                ++opened;
            }
            if (HasFatalFailure() || ActivePage() != tab)
                break;
        }
    }
    EXPECT_GT(opened, 0) << "some page opens a dialog";
}

INSTANTIATE_TEST_SUITE_P(RecorderClasses, AppPageDialogsTest, ::testing::Values(0, 1, 2, 3, 4));

} // namespace
