// Every dialog that a page's buttons open, in the running program with real
// modal loops, for every recorder class: opened by a click on the button,
// it closes by Escape, by its Cancel button and by its OK button, and the
// program takes input again afterwards (no modal window, no grab left).
#include "AppPersonFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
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

    // Clicks the button, closes what it opened as `how` says (a message box
    // that asks to go ahead is never answered yes: Escape) and gives the
    // caption of the window it opened ("" when none).
    std::string OpenAndClose(QPushButton* button, CloseBy how)
    {
        std::string caption;
        bool done = false;
        auto escapeLeftovers = [] {
            if (person::ModalOpen())
                person::Key(Qt::Key_Escape);
        };
        person::Then({
            [button] { person::ClickWidget(button); },
            [&] {
                caption = person::ModalCaption();
                if (caption.empty())
                    return;
                const bool box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr;
                if (how == CloseBy::Escape || box)
                    person::Key(Qt::Key_Escape);
                else if (!person::PressButton(how == CloseBy::Ok ? "OK" : "Cancel"))
                    person::Key(Qt::Key_Escape);
            },
            escapeLeftovers,
            escapeLeftovers,
            [&] { done = true; },
        });
        EXPECT_TRUE(WaitFor([&] { return done; }, 30000));
        return caption;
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
                const size_t stuck = watchdog.Closed().size();
                const std::string caption = OpenAndClose(button, how);
                EXPECT_EQ(watchdog.Closed().size(), stuck) << page << ": \"" << name << "\" opened \""
                                                           << caption << "\", which took no " << NameOf(how);
                EXPECT_FALSE(person::ModalOpen()) << page << ": " << name;
                EXPECT_EQ(QWidget::mouseGrabber(), nullptr) << page << ": " << name << " left a grab";
                if (caption.empty())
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
