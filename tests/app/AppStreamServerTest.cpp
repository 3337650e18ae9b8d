// The streaming server's page in the running program, used as a person uses
// it: the content editor's question whether a new resolution goes to every
// content, answered No, keeps the resolution the list showed, and what
// Apply writes carries it.
#include "AppPersonFixture.h"

#include "pages/Page11StreamServer.h"

#include <QAbstractItemView>
#include <QComboBox>

#include <string>
#include <vector>

namespace
{

constexpr size_t kContentSize = 240, kResolutionAt = 152, kResolutionSize = 12;

class AppStreamServerTest : public AppPersonTest
{
protected:
    // A server of the firmware that asks before a resolution goes to every
    // content.
    void ShapeDevice(sim::DeviceProfile& profile) override { profile.version2 = "1.1.0"; }

    // The resolutions of the contents of a 0x0D04 write.
    static std::vector<std::string> WrittenResolutions(const sim::Bytes& params)
    {
        std::vector<std::string> resolutions;
        for (size_t at = 4 + kResolutionAt; at + kResolutionSize <= params.size(); at += kContentSize) {
            const char* text = reinterpret_cast<const char*>(params.data() + at);
            resolutions.emplace_back(text, strnlen(text, kResolutionSize));
        }
        return resolutions;
    }
};

TEST_F(AppStreamServerTest, NoToTheResolutionQuestionKeepsTheResolutionShownBefore)
{
    LoginToDevice(2);
    CConfigPage* page = OpenPage(SLOT_StreamServer);
    ASSERT_NE(page, nullptr);

    std::string before, kept;
    m_dialogs.script = [&](CDialog* editor) {
        TypeInto(editor, IDC_CONTENT_NAME, "gate");
        auto* resolution = qobject_cast<QComboBox*>(editor->GetDlgItem(IDC_CONTENT_RESOLUTION)->GetWidget());
        ASSERT_NE(resolution, nullptr);
        before = resolution->currentText().toStdString();
        ASSERT_FALSE(before.empty());
        person::ClickWidget(resolution);
        QAbstractItemView* list = resolution->view();
        ASSERT_TRUE(list && list->isVisible());
        const QModelIndex other
            = list->model()->index((resolution->currentIndex() + 1) % resolution->count(), 0);
        person::ClickWidget(list->viewport(), list->visualRect(other).center());
        PumpWaitingMessages();
        kept = resolution->currentText().toStdString();
        EXPECT_EQ(kept, before) << "No keeps the resolution shown before";
        ClickControl(editor, IDOK);
    };
    m_boxes.Clear();
    m_boxes.Answer(IDNO);
    ClickControl(page, IDC_CONTENT_ADD);
    m_dialogs.script = nullptr;
    const std::vector<std::string> boxes = BoxTexts();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.front(), "The resolution is applied to other contents. Continue?");

    Server(m_recorder).ClearLog();
    ClickControl(page, IDC_PAGE_APPLY);
    std::vector<sim::Exchange> writes;
    for (const sim::Exchange& e : Server(m_recorder).Log())
        if (e.command == 0x0D04)
            writes.push_back(e);
    ASSERT_EQ(writes.size(), 1u);
    const std::vector<std::string> resolutions = WrittenResolutions(writes[0].params);
    ASSERT_EQ(resolutions.size(), 3u) << "the two contents and the new one";
    for (const std::string& written : resolutions)
        EXPECT_EQ(written, before);
}

} // namespace
