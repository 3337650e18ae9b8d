// The frame every settings page follows: its own session with the device, the
// page's OK, Cancel and Apply buttons, reading the device on activation,
// asking before unsaved changes are left, and applying only what the page
// holds. A page supplies its reads, its checks and its group writes; the
// ways pages differ come from their entry in the policy table.
#pragma once

#include "link/ConfigSession.h"
#include "messages/WindowMessages.h"
#include "pages/ConfigPageHost.h"
#include "pages/PagePolicy.h"
#include "platform/ui/PropertySheet.h"
#include "resources/setup/Resource.h"

#include <cstring>
#include <functional>
#include <initializer_list>
#include <map>
#include <type_traits>
#include <utility>
#include <vector>

class CConfigPage : public CPropertyPage
{
public:
    CConfigPage(UINT nIDTemplate, SheetSlot slot);
    ~CConfigPage() override;

    SheetSlot Slot() const { return m_slot; }
    const PagePolicy& Policy() const { return PagePolicyFor(m_slot); }

    virtual void SetConfigView(IConfigPageHost* pView);
    // A pointer to a cooperating page or dialog of the same sheet (null when
    // its slot is empty). Pages that keep such links override it.
    virtual void SetSheetLink(SheetLinkRole role, CWnd* pTarget);
    // The schedule and recording pages keep a copy of this block.
    virtual void SetScheduleBlock(const BYTE block[16]);
    // Pages holding a child dialog delete it before the view deletes them,
    // after the frame forgot their declared panes.
    virtual void ReleaseChildDialogs();

    // Marks the page changed (or unchanged) and keeps Apply in step.
    void SetPageModified(BOOL bModified = TRUE);
    // Whether the page holds a change, by the page's own rule.
    BOOL HasChange() const;

    BOOL OnButtonApply();
    void OnButtonOK();
    void OnButtonCancel();

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;

    // What failed in the reads of a page's showing.
    struct ReadReport {
        bool tooLarge = false; // a reply announced more than its buffer holds
        bool noAnswer = false; // an exchange waited its whole time
        bool failed = false; // another failure of the connection
        CString refusal; // the device's own refusal, when it gave one
        bool Any() const { return tooLarge || noAnswer || failed || !refusal.IsEmpty(); }
    };
    // While one lives (a login, until its sheet shows), a page's read
    // failures are kept, not told: the sheet's window is not up yet.
    class CHeldReadReports
    {
    public:
        CHeldReadReports();
        ~CHeldReadReports();
        CHeldReadReports(const CHeldReadReports&) = delete;
        CHeldReadReports& operator=(const CHeldReadReports&) = delete;
        // What was kept since it began.
        const ReadReport& Held() const;
        // True while one lives.
        static bool Holding();
    };
    BOOL OnKillActive() override;

protected:
    // The page's get requests, in its order; each group's success goes to
    // MarkGroupRead. A page that marks no group has all its groups read when
    // every ReadBlock succeeded and none when one failed (a page reading by
    // other means marks its groups itself). Controls are filled from the
    // records afterwards.
    virtual void ReadSettings() = 0;
    // Records into controls (before UpdateData(FALSE)).
    virtual void ShowSettings() { }
    // Checks the controls after UpdateData(TRUE); shows the message of the
    // first invalid value and gives FALSE.
    virtual BOOL ValidateSettings() { return TRUE; }
    // Sends one group's set request (WriteBlock).
    virtual ConfigResult WriteGroup(int group) = 0;
    // After every due group was written.
    virtual void OnApplied() { }
    // How the person knows a group, in the message of an apply cut in the
    // middle ("Part N" where the page names none).
    virtual CString GroupName(int group) const;
    // The one box for the page's refused reads: the device's message and
    // what the page could not read.
    CString DescribeRefusedReads(const CString& refusal) const;
    // How the person knows one of a group's records there, by the first
    // parameter byte of its request (a camera, a port); empty where the
    // group is one record.
    virtual CString RecordName(int group, int key) const;
    // Pages with a hint window close it before OK ends the session.
    virtual void CloseHintWindow() { }
    // Child windows to stop before the session ends (live viewers).
    virtual void BeforeSessionEnd() { }

    // Pages with several separately written groups declare them once.
    void DeclareGroups(int count);
    // A group not read is never written: nothing the device did not give
    // can go back to it.
    void MarkGroupRead(int group, BOOL bRead);
    // The controls that show and edit one group; while the group is not
    // read they stay disabled. While no group is read, so are all controls
    // of the page's template but the page buttons, and the controls the
    // page makes itself, which it declares as made (unless the page shows
    // one group at a time and marked its groups: it read their list).
    // A static declared here shows a value of the group (a size, a status):
    // it is emptied too, where the template's captions keep their text.
    void DeclareGroupControls(int group, std::initializer_list<int> ids);
    void DeclareGroupControl(int group, int id);
    // A pane (a child dialog) that shows and edits one group, as a whole;
    // `texts` are its statics that show a value of the group.
    void DeclareGroupPane(int group, CWnd* pPane, std::initializer_list<int> texts = {});
    void DeclareMadeControls(std::initializer_list<int> ids);
    // Buttons that act on the device without showing anything read (a
    // reboot, a format) stay live when nothing could be read.
    void DeclareActionControls(std::initializer_list<int> ids);
    // Pages that show one group at a time in the same controls (a camera
    // picked from a list) declare those controls, and tell which group they
    // show whenever it changes: a group not read shows nothing of the
    // device's there (its controls emptied and disabled) and the page fills
    // nothing; ShowsGroup gives whether it was read. -1 is none of the groups
    // (a page's own entry, as "Global").
    void DeclareShownGroupControls(std::initializer_list<int> ids);
    // A pane that shows the selected group as a whole; `texts` as for
    // DeclareGroupPane.
    void DeclareShownGroupPane(CWnd* pPane, std::initializer_list<int> texts = {});
    BOOL ShowsGroup(int group);
    BOOL IsGroupRead(int group) const;
    // An edit of a group not read changes nothing: nothing of it is written.
    void MarkGroupChanged(int group);
    BOOL IsGroupChanged(int group) const;
    // Pages that write every group they hold on each apply.
    void SetWriteAllGroups(BOOL bWriteAll) { m_bWriteAllGroups = bWriteAll; }
    // The page's one way to its device: a typed block through the page's
    // session. A read sends the block's parameters (none for a plain get)
    // and on success copies the reply's fields into *pFields; a failed read
    // leaves the record as it was. Lists a reply carries live until the
    // page's next request.
    template <class Params, class Fields>
    BOOL ReadBlock(const ConfigBlock<Params, Fields>& block, Fields* pFields,
        const std::type_identity_t<Params>& params = {})
    {
        const bool read = m_ConfigSession.Request(block, params, pFields, m_Reply) == CONFIG_DONE;
        if (!read)
            ++m_nReadsFailed;
        return read;
    }
    // How one part of a record is put onto what the device holds when the
    // record is written over a newer read: a text or a number goes whole,
    // a mask bit by bit. Bytes no part covers go one by one.
    struct MergePart {
        size_t offset;
        size_t size;
        bool bits;
    };
    // A record that carries more than the person may have changed (a table
    // of accounts, the times of four relays): when the person changed it,
    // it is read again just before the write, and only what the person
    // changed since the page read it is put onto what the device holds now.
    template <class Fields>
    ConfigResult WriteMergedBlock(const ConfigGet<Fields>& get, const ConfigSet<Fields>& set,
        const Fields& fields, const std::vector<MergePart>& parts = {})
    {
        static_assert(std::is_trivially_copyable_v<Fields>);
        Fields fresh {};
        return WriteMerged(
            set.command, &fields, &fresh, sizeof fields, parts,
            [&] { return m_ConfigSession.Request(get, {}, &fresh, m_Reply); },
            [&](const void* merged) {
                Fields out;
                std::memcpy(&out, merged, sizeof out);
                return WriteBlock(set, out);
            });
    }
    // A write tells a refusal (its message already shown) from no answer;
    // a set whose reply carries fields copies them into *pFields.
    template <class Params, class Fields>
    ConfigResult WriteBlock(const ConfigBlock<Params, Fields>& block,
        const std::type_identity_t<Params>& params, std::type_identity_t<Fields>* pFields = nullptr)
    {
        return m_ConfigSession.Request(block, params, pFields, m_Reply);
    }

    // Values not read are neither shown nor taken back, nor checked: a
    // page's exchange passes over them.
    void DoDataExchange(CDataExchange* pDX) override;

    LRESULT OnPageCancel(WPARAM wParam, LPARAM lParam);
    LRESULT OnPageModified(WPARAM wParam, LPARAM lParam);

    CConfigSession m_ConfigSession;
    ConfigReply m_Reply {};
    IConfigPageHost* m_pConfigView = nullptr;
    BOOL m_bModified = FALSE;

    DECLARE_MESSAGE_MAP()

private:
    enum ApplyOutcome { APPLY_NOTHING, APPLY_DONE, APPLY_REFUSED, APPLY_INVALID, APPLY_NO_CONNECTION };
    // One request of a group's write, as the page would send it.
    struct Record {
        int group = -1;
        int ordinal = 0; // its place among the group's requests
        uint16_t command = 0;
        int key = -1; // its first parameter byte
        std::vector<uint8_t> bytes;
    };
    // A group named as a whole, not by its records.
    static Record WholeGroup(int group)
    {
        Record record;
        record.group = group;
        return record;
    }
    // What the gate before the session does with the page's requests:
    // nothing (it is off), learn what the page holds as read, send only
    // those that differ from it, or list those that differ without sending.
    enum GateMode { GATE_OFF, GATE_LEARN, GATE_WRITE, GATE_SURVEY, GATE_PASS };
    ConfigResult PassGate(const CConfigSession::RequestSeen& seen, const std::function<ConfigResult()>& send);
    // Runs the writes of `group` with the gate in `mode`.
    ConfigResult RunGroupWrite(int group, GateMode mode);
    // Learns the records of every group read, as the page shows them now.
    void LearnHeldRecords();
    ConfigResult WriteMerged(uint16_t command, const void* person, void* fresh, size_t size,
        const std::vector<MergePart>& parts, const std::function<ConfigResult()>& read,
        const std::function<ConfigResult(const void*)>& write);
    bool GatesRecords() const { return Policy().writesChangedRecords; }
    // With `bUnchangedToo` every group that was read is written even when
    // the page holds no change.
    ApplyOutcome RunApply(bool bUnchangedToo = false);
    BOOL IsGroupDue(int group, bool bUnchangedToo) const;
    // What the device took of an apply whose write of `cut` got no answer,
    // and what was not written after it (records of a group, or whole
    // groups with key -1).
    CString DescribeCutApply(
        const std::vector<Record>& taken, const Record& cut, const std::vector<Record>& unwritten) const;
    // Names records as the page names them, a group's in runs ("Motion
    // Cam1-Cam3"), groups apart by "; ".
    CString NameRecords(const std::vector<Record>& records) const;
    void EnableApply(BOOL bEnable);
    // The declared controls of each group not read (and the whole
    // template's while nothing is read) are emptied, then disabled;
    // RestoreUnreadControls enables again those it disabled, before the
    // next read.
    void ShowUnreadAsNotRead();
    // Tells the failures of the page's reads, or keeps them for the login.
    static void TellReadReport(const ReadReport& report);
    void EnableReadGroups();
    void RestoreUnreadControls();
    void DisableUnread(int id);
    bool IsPageButtonOrAction(int id) const;
    // Empties a control of the template, as a value not read.
    void ShowNotRead(int id);
    bool IsDeclaredControl(int id) const;
    struct GroupPane {
        int group;
        CWnd* pane;
        std::vector<int> texts;
    };
    // A pane of a group not read shows no value in any control and its
    // exchange and checks pass over them all.
    static void ShowPaneNotRead(const GroupPane& pane);
    void EndPanesPassOver();
    void EndSession(bool ok);

    SheetSlot m_slot;
    BOOL m_bWriteAllGroups = FALSE;
    std::vector<BOOL> m_groupRead;
    std::vector<BOOL> m_groupChanged;
    std::vector<std::vector<int>> m_groupControls;
    std::vector<int> m_madeControls;
    std::vector<int> m_shownControls;
    std::vector<int> m_disabledShown;
    bool m_bShownNotRead = false; // the shown group was not read
    std::vector<int> m_notRead; // controls of the groups not read
    std::vector<int> m_actionControls;
    std::vector<GroupPane> m_groupPanes;
    std::vector<GroupPane> m_shownPanes;
    std::vector<CWnd*> m_disabledShownPanes;
    std::vector<int> m_disabledUnread;
    std::vector<CWnd*> m_disabledPanes;
    GateMode m_gateMode = GATE_OFF;
    int m_gateGroup = -1;
    std::vector<std::vector<Record>> m_held; // each group's records as read
    std::map<std::pair<int, uint16_t>, std::vector<uint8_t>> m_mergeBase; // merged records as read
    std::vector<Record> m_passRecords; // of the group's write in progress
    std::vector<Record> m_takenRecords; // of the apply in progress
    std::vector<Record> m_surveyed; // changed records found in a survey
    Record m_cutRecord;
    bool m_bCut = false;
    unsigned m_nReadsFailed = 0;
    bool m_bReadsMarked = false;
};
