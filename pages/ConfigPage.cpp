/*
 * Shared base of the device configuration pages. It reads the device's settings into numbered
 * groups when the page becomes active, and shows every unread group's controls emptied and
 * disabled. It tracks edits per group and, on Apply, writes the groups that are due. OnSetActive
 * fixes the order of a visit: undo the last visit's disabling, read, show, empty what was not
 * read, clear the modified state, disable the unread, learn the held records. On pages that gate
 * records, the session's m_gate passes every request of a group write through PassGate. A request
 * whose bytes match what the page read is skipped, and a lost connection is reported as the
 * records taken, the record cut off and what stays unwritten.
 */
#include "pages/ConfigPage.h"

#include "link/ExchangeAction.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/DateTimeCtrl.h"
#include "platform/ui/IpAddressCtrl.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/ResourceModule.h"
#include "resources/setup/Resource.h"

#include <algorithm>
#include <cstring>

namespace
{

// Where every page puts its three buttons, 70 x 25 pixels each.
constexpr int kButtonTop = 495;
constexpr int kButtonWidth = 70;
constexpr int kButtonHeight = 25;
// Left edges of OK, Cancel and Apply, 75 pixels apart: a 70-pixel button and a 5-pixel gap. These
// ids are also never emptied as unread.
constexpr struct {
    int id;
    int x;
} kButtons[] = { { IDC_PAGE_OK, 305 }, { IDC_PAGE_CANCEL, 380 }, { IDC_PAGE_APPLY, 455 } };

} // namespace

BEGIN_MESSAGE_MAP(CConfigPage, CPropertyPage)
ON_BN_CLICKED(IDC_PAGE_APPLY, OnButtonApply)
ON_BN_CLICKED(IDC_PAGE_OK, OnButtonOK)
ON_BN_CLICKED(IDC_PAGE_CANCEL, OnButtonCancel)
ON_MESSAGE(WM_PAGE_CANCEL, OnPageCancel)
ON_MESSAGE(WM_PAGE_MODIFIED, OnPageModified)
END_MESSAGE_MAP()

CConfigPage::CConfigPage(UINT nIDTemplate, SheetSlot slot)
    : CPropertyPage(nIDTemplate)
    , m_slot(slot)
    , m_groupRead(1, FALSE)
    , m_groupChanged(1, FALSE)
{
}

CConfigPage::~CConfigPage()
{
    // Frees the reply lists gathered in m_Reply.
    FreeConfigReplyLists(&m_Reply);
}

void CConfigPage::SetConfigView(IConfigPageHost* pView)
{
    m_pConfigView = pView;
}

void CConfigPage::SetSheetLink(SheetLinkRole, CWnd*) { }

void CConfigPage::SetScheduleBlock(const BYTE*) { }

void CConfigPage::ReleaseChildDialogs()
{
    // Pass-over is ended while the panes are still listed, because EndPanesPassOver walks those
    // lists.
    EndPanesPassOver();
    m_groupPanes.clear();
    m_disabledPanes.clear();
    m_shownPanes.clear();
    m_disabledShownPanes.clear();
}

void CConfigPage::DeclareGroups(int count)
{
    // At least one group even for a count of zero or less; every flag starts false.
    m_groupRead.assign(std::max(count, 1), FALSE);
    m_groupChanged.assign(std::max(count, 1), FALSE);
}

void CConfigPage::MarkGroupRead(int group, BOOL bRead)
{
    // Set even for a group out of range. It stops OnSetActive from setting every group to the
    // overall read result.
    m_bReadsMarked = true;
    if (group >= 0 && group < int(m_groupRead.size()))
        m_groupRead[group] = bRead;
}

BOOL CConfigPage::IsGroupRead(int group) const
{
    // A group out of range counts as not read.
    return group >= 0 && group < int(m_groupRead.size()) && m_groupRead[group];
}

void CConfigPage::DeclareGroupControls(int group, std::initializer_list<int> ids)
{
    for (int id : ids)
        DeclareGroupControl(group, id);
}

void CConfigPage::DeclareGroupControl(int group, int id)
{
    // Ids for a group outside DeclareGroups' count are dropped. The per-group lists grow to that
    // count on first use, so DeclareGroups must come first.
    if (group < 0 || group >= int(m_groupRead.size()))
        return;
    if (m_groupControls.size() < m_groupRead.size())
        m_groupControls.resize(m_groupRead.size());
    m_groupControls[group].push_back(id);
}

void CConfigPage::DeclareMadeControls(std::initializer_list<int> ids)
{
    m_madeControls.insert(m_madeControls.end(), ids.begin(), ids.end());
}

void CConfigPage::DeclareActionControls(std::initializer_list<int> ids)
{
    m_actionControls.insert(m_actionControls.end(), ids.begin(), ids.end());
}

void CConfigPage::DeclareGroupPane(int group, CWnd* pPane, std::initializer_list<int> texts)
{
    // The texts are ids of the pane's statics that show values, so EmptyControl may blank them;
    // null panes are ignored.
    if (pPane)
        m_groupPanes.push_back({ group, pPane, texts });
}

void CConfigPage::DeclareShownGroupControls(std::initializer_list<int> ids)
{
    m_shownControls.insert(m_shownControls.end(), ids.begin(), ids.end());
}

void CConfigPage::DeclareShownGroupPane(CWnd* pPane, std::initializer_list<int> texts)
{
    // Group -1: shown panes follow whatever group ShowsGroup is given, not a fixed one.
    if (pPane)
        m_shownPanes.push_back({ -1, pPane, texts });
}

namespace
{

// Empties control `id` of `owner` made from `pTemplate`, as a value not read;
// a static only when it shows a value (`text`), not when it is a caption.
void EmptyControl(CWnd* owner, const DialogTemplate* pTemplate, int id, bool text)
{
    CWnd* control = owner->GetDlgItem(id);
    if (!control)
        return;
    // An address field the page made itself.
    if (auto* address = dynamic_cast<CIPAddressCtrl*>(control)) {
        address->ClearAddress();
        return;
    }
    // Anything but a page-made address field is judged by its template class; without a template
    // it is left as it is.
    if (!pTemplate)
        return;
    // The first template entry with this id and a class decides; entries without a class are
    // passed by.
    for (const DialogControl& c : pTemplate->controls) {
        if (c.id != id || !c.className)
            continue;
        // The button type matters only for buttons: push buttons and group boxes keep their state,
        // any other button is unchecked.
        const uint32_t type = c.style & BS_TYPEMASK;
        if (std::strcmp(c.className, WC_EDIT) == 0 || (text && std::strcmp(c.className, WC_STATIC) == 0))
            control->SetWindowText("");
        else if (std::strcmp(c.className, WC_COMBOBOX) == 0)
            control->SendMessage(CB_SETCURSEL, WPARAM(-1));
        else if (std::strcmp(c.className, WC_IPADDRESS) == 0)
            control->SendMessage(IPM_CLEARADDRESS);
        else if (std::strcmp(c.className, DATETIMEPICK_CLASS) == 0)
            control->SendMessage(DTM_SETSYSTEMTIME, GDT_NONE);
        else if (std::strcmp(c.className, MONTHCAL_CLASS) == 0)
            control->SendMessage(MCM_SETCURSEL);
        else if (std::strcmp(c.className, TRACKBAR_CLASS) == 0)
            control->SendMessage(TBM_SETNOPOS);
        else if (std::strcmp(c.className, WC_LISTVIEW) == 0) {
            // A list view is emptied only through the CListCtrl wrapper.
            if (auto* rows = dynamic_cast<CListCtrl*>(control))
                rows->DeleteAllItems();
        } else if (std::strcmp(c.className, WC_BUTTON) == 0 && type != BS_PUSHBUTTON
            && type != BS_DEFPUSHBUTTON && type != BS_GROUPBOX)
            control->SendMessage(BM_SETCHECK, BST_UNCHECKED);
        return;
    }
}

} // namespace

void CConfigPage::ShowNotRead(int id)
{
    // Statics are blanked only when declared as group or shown controls; any other static is taken
    // as a caption and kept.
    EmptyControl(this, FindTemplate(), id, IsDeclaredControl(id));
}

bool CConfigPage::IsDeclaredControl(int id) const
{
    // Searches the shown controls and every group's list; ids of other panes are not seen here.
    const auto holds
        = [id](const std::vector<int>& ids) { return std::find(ids.begin(), ids.end(), id) != ids.end(); };
    return holds(m_shownControls) || std::any_of(m_groupControls.begin(), m_groupControls.end(), holds);
}

void CConfigPage::ShowPaneNotRead(const GroupPane& declared)
{
    CWnd* pane = declared.pane;
    auto* dialog = dynamic_cast<CDialog*>(pane);
    // The pane's template is found by its m_nIDHelp. A pane that is no CDialog, or has no window
    // yet, is left untouched.
    const DialogTemplate* pTemplate
        = dialog ? FindDialogResource(AfxGetResourceHandle(), dialog->m_nIDHelp) : nullptr;
    if (!pTemplate || !pane->GetSafeHwnd())
        return;
    std::vector<int> ids;
    for (const DialogControl& c : pTemplate->controls) {
        if (c.id == IDC_STATIC)
            continue;
        const auto& texts = declared.texts;
        // Every control of the pane except IDC_STATIC is emptied and then handed to PassOverIn, so
        // the pane's exchange leaves it out.
        EmptyControl(pane, pTemplate, c.id, std::find(texts.begin(), texts.end(), c.id) != texts.end());
        ids.push_back(c.id);
    }
    CDataExchange::PassOverIn(pane, std::move(ids));
}

void CConfigPage::EndPanesPassOver()
{
    // An empty id list given to PassOverIn ends the pass-over for each declared pane.
    for (const auto* panes : { &m_groupPanes, &m_shownPanes })
        for (const GroupPane& declared : *panes)
            CDataExchange::PassOverIn(declared.pane, {});
}

BOOL CConfigPage::ShowsGroup(int group)
{
    // First undoes the previous call: only the controls and panes that call disabled are enabled
    // again.
    for (int id : m_disabledShown) {
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(TRUE);
    }
    m_disabledShown.clear();
    for (CWnd* pane : m_disabledShownPanes)
        pane->EnableWindow(TRUE);
    m_disabledShownPanes.clear();
    for (const GroupPane& declared : m_shownPanes)
        CDataExchange::PassOverIn(declared.pane, {});
    // Group -1, or a read group, only undoes and returns TRUE.
    m_bShownNotRead = group >= 0 && !IsGroupRead(group);
    if (!m_bShownNotRead)
        return TRUE;
    for (int id : m_shownControls) {
        ShowNotRead(id);
        CWnd* control = GetDlgItem(id);
        // Only controls that were enabled are disabled and recorded, so undoing restores the
        // earlier state exactly.
        if (control && control->IsWindowEnabled()) {
            control->EnableWindow(FALSE);
            m_disabledShown.push_back(id);
        }
    }
    for (const GroupPane& declared : m_shownPanes) {
        ShowPaneNotRead(declared);
        if (declared.pane->GetSafeHwnd() && declared.pane->IsWindowEnabled()) {
            declared.pane->EnableWindow(FALSE);
            m_disabledShownPanes.push_back(declared.pane);
        }
    }
    return FALSE;
}

void CConfigPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    // A copy, so m_notRead keeps only the unread groups' ids. The shown controls join while the
    // group on show is unread.
    std::vector<int> passed = m_notRead;
    if (m_bShownNotRead)
        passed.insert(passed.end(), m_shownControls.begin(), m_shownControls.end());
    pDX->PassOver(std::move(passed));
}

void CConfigPage::RestoreUnreadControls()
{
    // Group -1 undoes the last ShowsGroup without showing anything unread.
    ShowsGroup(-1);
    m_notRead.clear();
    // Only what DisableUnread and EnableReadGroups disabled is enabled again.
    for (int id : m_disabledUnread) {
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(TRUE);
    }
    m_disabledUnread.clear();
    for (CWnd* pane : m_disabledPanes)
        pane->EnableWindow(TRUE);
    m_disabledPanes.clear();
    EndPanesPassOver();
}

void CConfigPage::DisableUnread(int id)
{
    CWnd* control = GetDlgItem(id);
    // Controls already disabled are not recorded, so the restore does not enable them.
    if (control && control->IsWindowEnabled()) {
        control->EnableWindow(FALSE);
        m_disabledUnread.push_back(id);
    }
}

bool CConfigPage::IsPageButtonOrAction(int id) const
{
    // These are never emptied even when nothing was read, so the page can still be left or acted
    // on.
    return id == IDC_STATIC
        || std::any_of(std::begin(kButtons), std::end(kButtons), [&](const auto& b) { return b.id == id; })
        || std::find(m_actionControls.begin(), m_actionControls.end(), id) != m_actionControls.end();
}

void CConfigPage::ShowUnreadAsNotRead()
{
    m_notRead.clear();
    // The controls of every group not read.
    for (size_t group = 0; group < m_groupControls.size(); ++group) {
        if (!IsGroupRead(int(group)))
            m_notRead.insert(m_notRead.end(), m_groupControls[group].begin(), m_groupControls[group].end());
    }
    // Nothing of the device's to show or edit: only the page buttons work.
    // A page that shows one group at a time and marked its groups read its
    // list of them: the list stays live, each group's controls follow it.
    const bool listRead = !m_shownControls.empty() && m_bReadsMarked;
    // Example: a page of three groups with none read and no shown controls empties its whole
    // template apart from the page buttons and action controls. Controls made outside the template
    // count too.
    if (!listRead && std::find(m_groupRead.begin(), m_groupRead.end(), TRUE) == m_groupRead.end()) {
        m_notRead.insert(m_notRead.end(), m_madeControls.begin(), m_madeControls.end());
        if (const DialogTemplate* pTemplate = FindTemplate()) {
            for (const DialogControl& control : pTemplate->controls) {
                if (!IsPageButtonOrAction(control.id))
                    m_notRead.push_back(control.id);
            }
        }
    }
    for (int id : m_notRead)
        ShowNotRead(id);
    // Panes are emptied only for unread groups; shown panes are left to ShowsGroup.
    for (const GroupPane& declared : m_groupPanes) {
        if (!IsGroupRead(declared.group))
            ShowPaneNotRead(declared);
    }
}

void CConfigPage::EnableReadGroups()
{
    // Disables each unread control and each enabled pane of an unread group, recording them for
    // RestoreUnreadControls.
    for (int id : m_notRead)
        DisableUnread(id);
    for (const auto& [group, pane, texts] : m_groupPanes) {
        if (!IsGroupRead(group) && pane->GetSafeHwnd() && pane->IsWindowEnabled()) {
            pane->EnableWindow(FALSE);
            m_disabledPanes.push_back(pane);
        }
    }
}

void CConfigPage::MarkGroupChanged(int group)
{
    // m_groupRead and m_groupChanged must have the same length; DeclareGroups keeps them so.
    if (group >= 0 && group < int(m_groupChanged.size())) {
        // An edit in a group that was not read is not tracked; the page stays as it was.
        if (!m_groupRead[group])
            return;
        m_groupChanged[group] = TRUE;
    }
    // A group out of range, such as -1, marks the page modified without marking a group.
    m_bModified = TRUE;
    SetModified(TRUE);
    EnableApply(TRUE);
}

BOOL CConfigPage::IsGroupChanged(int group) const
{
    return group >= 0 && group < int(m_groupChanged.size()) && m_groupChanged[group];
}

BOOL CConfigPage::IsGroupDue(int group, bool bUnchangedToo) const
{
    // A group that was not read holds nothing of the device's.
    if (!m_groupRead[group])
        return FALSE;
    // Due when edited, when the page writes all groups, or when the caller asks for unchanged
    // groups too.
    return m_groupChanged[group] || m_bWriteAllGroups || bUnchangedToo;
}

void CConfigPage::SetPageModified(BOOL bModified)
{
    m_bModified = bModified;
    // A one-group page's group follows the flag. With more groups, only clearing resets them;
    // setting leaves each group's own mark.
    if (m_groupChanged.size() == 1)
        m_groupChanged[0] = bModified;
    else if (!bModified)
        std::fill(m_groupChanged.begin(), m_groupChanged.end(), FALSE);
    SetModified(bModified);
    EnableApply(bModified);
}

BOOL CConfigPage::HasChange() const
{
    // The page's policy picks the measure: Apply being lit, any group marked, or the page's own
    // flag.
    switch (Policy().tracking) {
    case PagePolicy::TRACK_APPLY_BUTTON: {
        CWnd* pApply = GetDlgItem(IDC_PAGE_APPLY);
        return pApply && pApply->IsWindowEnabled();
    }
    case PagePolicy::TRACK_GROUPS:
        return std::find(m_groupChanged.begin(), m_groupChanged.end(), TRUE) != m_groupChanged.end();
    case PagePolicy::TRACK_MODIFIED_FLAG:
        break;
    }
    return m_bModified;
}

void CConfigPage::EnableApply(BOOL bEnable)
{
    if (CWnd* pApply = GetDlgItem(IDC_PAGE_APPLY))
        pApply->EnableWindow(bEnable);
}

BOOL CConfigPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    // Every page's three buttons are moved to the same place, whatever its template holds.
    for (const auto& b : kButtons) {
        if (CWnd* pButton = GetDlgItem(b.id))
            pButton->MoveWindow(b.x, kButtonTop, kButtonWidth, kButtonHeight);
    }
    return TRUE;
}

namespace
{

// The reports a login holds while its sheet is made (its thread's alone).
int g_nReportHolds = 0;
// The merged report while any hold exists; reset only by the outermost hold.
CConfigPage::ReadReport g_heldReport;

} // namespace

CConfigPage::CHeldReadReports::CHeldReadReports()
{
    // Only the first of nested holds clears the report, so the inner ones add to it.
    if (g_nReportHolds++ == 0)
        g_heldReport = {};
}

CConfigPage::CHeldReadReports::~CHeldReadReports()
{
    --g_nReportHolds;
}

const CConfigPage::ReadReport& CConfigPage::CHeldReadReports::Held() const
{
    return g_heldReport;
}

bool CConfigPage::CHeldReadReports::Holding()
{
    return g_nReportHolds > 0;
}

void CConfigPage::TellReadReport(const ReadReport& report)
{
    if (g_nReportHolds > 0) {
        // While held, each flag stays set once any report set it, and only the first refusal text
        // is kept.
        g_heldReport.tooLarge = g_heldReport.tooLarge || report.tooLarge;
        g_heldReport.noAnswer = g_heldReport.noAnswer || report.noAnswer;
        g_heldReport.failed = g_heldReport.failed || report.failed;
        if (g_heldReport.refusal.IsEmpty())
            g_heldReport.refusal = report.refusal;
        return;
    }
    if (!report.refusal.IsEmpty())
        AfxMessageBox(report.refusal, MB_OK);
    if (report.tooLarge || report.noAnswer || report.failed)
        AfxMessageBox(IDS_CONNECTION_FAILED);
}

BOOL CConfigPage::OnSetActive()
{
    {
        CWaitCursor wait;
        // The page's reads are one action: after one that got no answer
        // the rest are not made, and show as not read.
        const CExchangeAction action;
        // Apply stays dark while reading; SetPageModified later decides it.
        EnableApply(FALSE);
        // Undoes the last visit's disabling so the read and ShowSettings reach every control.
        RestoreUnreadControls();
        // Every group counts as unread until ReadSettings marks it.
        std::fill(m_groupRead.begin(), m_groupRead.end(), FALSE);
        m_bReadsMarked = false;
        m_nReadsFailed = 0;
        // Counted before the reads, so only this visit's new failures are reported.
        const unsigned untold = m_ConfigSession.UntoldFailures();
        const unsigned tooLarge = m_ConfigSession.TooLargeReplies();
        // The device's refusals of the page's reads are told once, after
        // them all, not one box per read.
        m_ConfigSession.m_bQuietStatus = true;
        m_ConfigSession.m_strMessage.Empty();
        ReadSettings();
        m_ConfigSession.m_bQuietStatus = false;
        const CString refusal = m_ConfigSession.m_strMessage;
        // A page that marked no group: every group read when no read failed, otherwise none.
        if (!m_bReadsMarked)
            std::fill(m_groupRead.begin(), m_groupRead.end(), m_nReadsFailed == 0);
        ShowSettings();
        UpdateData(FALSE);
        // Emptying a control may report an edit: the page is unchanged after.
        ShowUnreadAsNotRead();
        SetPageModified(FALSE);
        EnableReadGroups();
        // Learned after the controls hold the read values, so the held records match what an
        // unchanged write would send.
        LearnHeldRecords();
        ReadReport report;
        // A connection failure is told through the flags below, not repeated as a refusal.
        if (!refusal.IsEmpty() && refusal != LoadText(IDS_CONNECTION_FAILED))
            report.refusal = DescribeRefusedReads(refusal);
        // What the page shows of a read that got no answer is not the
        // device's: the person is told, once for the page's reads, unless
        // the person gave the wait up.
        if (m_ConfigSession.UntoldFailures() != untold
            && CExchangeAction::Stopped() != CExchangeAction::GIVEN_UP) {
            // A new too-large reply, an action stopped for no answer, or otherwise a plain
            // failure; exactly one is set.
            report.tooLarge = m_ConfigSession.TooLargeReplies() != tooLarge;
            report.noAnswer = CExchangeAction::Stopped() == CExchangeAction::NO_ANSWER;
            report.failed = !report.tooLarge && !report.noAnswer;
        }
        // Merged into the held report instead when a CHeldReadReports is alive.
        TellReadReport(report);
    }
    // Reached after the inner scope, so the wait cursor and the exchange action have ended.
    return CPropertyPage::OnSetActive();
}

CConfigPage::ApplyOutcome CConfigPage::RunApply(bool bUnchangedToo)
{
    CWaitCursor wait;
    // Nothing read and nothing edited leaves nothing to write.
    const bool anyRead = std::find(m_groupRead.begin(), m_groupRead.end(), TRUE) != m_groupRead.end();
    // With bUnchangedToo, a page with at least one read group writes even when nothing changed.
    if (!HasChange() && !(bUnchangedToo && anyRead)) {
        SetModified(FALSE);
        return APPLY_NOTHING;
    }
    // The checks come first: a refused value leaves the page changed, so
    // Apply stays enabled and leaving the page asks again.
    if (!UpdateData(TRUE) || !ValidateSettings())
        return APPLY_INVALID;

    // Cleared before writing; a lost connection or a refusal sets it again.
    m_bModified = FALSE;
    SetModified(FALSE);
    EnableApply(FALSE);
    const CExchangeAction action;
    bool refused = false;
    std::vector<int> due;
    for (int group = 0; group < int(m_groupChanged.size()); ++group) {
        if (IsGroupDue(group, bUnchangedToo))
            due.push_back(group);
    }
    // Pages that gate records write only what differs from what was read.
    const GateMode gate = GatesRecords() ? GATE_WRITE : GATE_OFF;
    // Per-apply state that PassGate and the survey fill.
    m_takenRecords.clear();
    m_surveyed.clear();
    m_bCut = false;
    for (auto at = due.begin(); at != due.end(); ++at) {
        const int group = *at;
        const ConfigResult result = RunGroupWrite(group, gate);
        if (result == CONFIG_NO_CONNECTION) {
            // Keep the change for another try; what the device took before
            // is not written again.
            m_groupChanged[group] = TRUE;
            m_bModified = TRUE;
            SetModified(TRUE);
            EnableApply(TRUE);
            // The record the send failed on, or the whole group when the failure came outside a
            // gated record.
            Record cut = m_bCut ? m_cutRecord : WholeGroup(group);
            cut.group = group;
            std::vector<Record> unwritten;
            if (gate == GATE_WRITE) {
                // What of the rest differs from what the page read, without
                // sending anything.
                for (auto rest = at; rest != due.end(); ++rest)
                    RunGroupWrite(*rest, GATE_SURVEY);
                // Example: if the cut group's differing records are A, the cut B and C, only C
                // counts as unwritten, with every record of the later groups. A already written
                // matches its held copy and is not surveyed.
                bool past = !m_bCut;
                for (const Record& record : m_surveyed) {
                    const bool isCut
                        = record.group == group && record.command == cut.command && record.key == cut.key;
                    if (record.group != group || (past && !isCut))
                        unwritten.push_back(record);
                    past = past || (isCut && record.ordinal == cut.ordinal);
                }
            } else {
                // Without the gate, each later group counts as unwritten as a whole.
                for (auto rest = at + 1; rest != due.end(); ++rest)
                    unwritten.push_back(WholeGroup(*rest));
            }
            // With nothing taken, the plain connection-failed box; otherwise what went, where it
            // stopped and what was left.
            if (m_takenRecords.empty())
                AfxMessageBox(IDS_CONNECTION_FAILED);
            else
                AfxMessageBox(DescribeCutApply(m_takenRecords, cut, unwritten));
            return APPLY_NO_CONNECTION;
        }
        // A refusal was shown by the session. The device kept its value, so
        // the person's change stays held: Apply stays lit and leaving asks.
        if (result == CONFIG_REFUSED) {
            refused = true;
            continue;
        }
        m_groupChanged[group] = FALSE;
        // Gated writes add their taken records in PassGate; ungated ones count the whole group.
        if (gate == GATE_OFF)
            m_takenRecords.push_back(WholeGroup(group));
    }
    if (refused) {
        m_bModified = TRUE;
        SetModified(TRUE);
        EnableApply(TRUE);
    }
    // Runs even when some groups were refused.
    OnApplied();
    return refused ? APPLY_REFUSED : APPLY_DONE;
}

CString CConfigPage::GroupName(int group) const
{
    CString name;
    // Groups are named from 1: group 0 shows number 1.
    name.Format(LoadText(IDS_APPLY_PART).GetString(), group + 1);
    return name;
}

CString CConfigPage::DescribeRefusedReads(const CString& refusal) const
{
    // A page of one group is known by its tab; the others by their groups.
    CString names;
    for (int group = 0; group < int(m_groupRead.size()); ++group) {
        if (m_groupRead[group])
            continue;
        // A one-group page with a caption is named by it.
        const CString name
            = m_groupRead.size() == 1 && !m_strCaption.IsEmpty() ? m_strCaption : GroupName(group);
        // A group the device has not is never read, and not named.
        if (name.IsEmpty())
            continue;
        if (!names.IsEmpty())
            names += ", ";
        names += name;
    }
    // With no group to name, the refusal alone.
    if (names.IsEmpty())
        return refusal;
    CString text;
    text.Format(LoadText(IDS_READS_REFUSED), LPCTSTR(refusal), LPCTSTR(names));
    return text;
}

CString CConfigPage::RecordName(int, int) const
{
    // No record names by default, so NameRecords gives only group names.
    return {};
}

CString CConfigPage::NameRecords(const std::vector<Record>& records) const
{
    CString text;
    // A group's records must be adjacent to form one entry; a group that returns later is named
    // again.
    for (size_t i = 0; i < records.size();) {
        const int group = records[i].group;
        if (!text.IsEmpty())
            text += "; ";
        text += GroupName(group);
        // The group's records that have names, consecutive ones as a run.
        CString runs;
        for (; i < records.size() && records[i].group == group;) {
            const CString first = RecordName(group, records[i].key);
            size_t last = i;
            // Named records with consecutive keys form a run. Keys 3, 4, 5 and 7 give
            // "name3-name5, name7". An unnamed record never starts a run and is skipped.
            while (last + 1 < records.size() && records[last + 1].group == group
                && records[last + 1].key == records[last].key + 1 && !first.IsEmpty())
                ++last;
            if (!first.IsEmpty()) {
                runs += runs.IsEmpty() ? " " : ", ";
                runs += first;
                if (last != i)
                    runs += "-" + RecordName(group, records[last].key);
            }
            i = last + 1;
        }
        text += runs;
    }
    return text;
}

CString CConfigPage::DescribeCutApply(
    const std::vector<Record>& taken, const Record& cut, const std::vector<Record>& unwritten) const
{
    CString text;
    // The opening text says whether the person gave the wait up or the device stopped answering.
    text.Format(LoadText(CExchangeAction::Stopped() == CExchangeAction::GIVEN_UP ? IDS_APPLY_CUT_GIVEN_UP
                                                                                 : IDS_APPLY_CUT_NO_ANSWER)
                    .GetString(),
        NameRecords(taken).GetString(), NameRecords({ cut }).GetString());
    if (!unwritten.empty()) {
        CString rest;
        rest.Format(LoadText(IDS_APPLY_CUT_NOT_WRITTEN).GetString(), NameRecords(unwritten).GetString());
        text += rest;
    }
    // The closing text is always added.
    text += LoadText(IDS_APPLY_CUT_AGAIN);
    return text;
}

ConfigResult CConfigPage::RunGroupWrite(int group, GateMode mode)
{
    // Without the gate the page's write goes straight out.
    if (mode == GATE_OFF)
        return WriteGroup(group);
    if (m_held.size() < m_groupRead.size())
        m_held.resize(m_groupRead.size());
    // Learning replaces what the group held before.
    if (mode == GATE_LEARN)
        m_held[group].clear();
    m_gateMode = mode;
    m_gateGroup = group;
    // Ordinals count within one group's write.
    m_passRecords.clear();
    // The gate stays installed only while WriteGroup runs, so other requests of the session go out
    // unfiltered.
    m_ConfigSession.m_gate = [this](const CConfigSession::RequestSeen& seen,
                                 const std::function<ConfigResult()>& send) { return PassGate(seen, send); };
    const ConfigResult result = WriteGroup(group);
    m_ConfigSession.m_gate = nullptr;
    m_gateMode = GATE_OFF;
    m_gateGroup = -1;
    return result;
}

ConfigResult CConfigPage::PassGate(
    const CConfigSession::RequestSeen& seen, const std::function<ConfigResult()>& send)
{
    // Pass mode, used by WriteMerged's fresh read, or no group: the request goes out as it is.
    if (m_gateMode == GATE_PASS || m_gateGroup < 0)
        return send();
    // A record is known by its request code, its first parameter byte and
    // how many of the same the group sent before it.
    Record record { m_gateGroup, 0, seen.command, seen.key, seen.bytes };
    // Example: the third request of a group with the same code and first byte gets ordinal 2.
    record.ordinal = int(std::count_if(m_passRecords.begin(), m_passRecords.end(),
        [&](const Record& r) { return r.command == record.command && r.key == record.key; }));
    m_passRecords.push_back(record);
    std::vector<Record>& held = m_held[m_gateGroup];
    const auto was = std::find_if(held.begin(), held.end(), [&](const Record& r) {
        return r.command == record.command && r.key == record.key && r.ordinal == record.ordinal;
    });
    // The same only when every byte matches the held copy.
    const bool same = was != held.end() && was->bytes == record.bytes;
    // The learning and the survey send nothing, and move nothing of the
    // page's as a write the device took would.
    switch (m_gateMode) {
    case GATE_LEARN:
        held.push_back(record);
        return CONFIG_REFUSED;
    case GATE_SURVEY:
        if (!same)
            m_surveyed.push_back(record);
        return CONFIG_REFUSED;
    default:
        break;
    }
    // What the device holds as the page read it is not written again.
    if (same)
        return CONFIG_DONE;
    const ConfigResult result = send();
    if (result == CONFIG_DONE) {
        // A record the device took becomes the held copy, so a later apply compares against it.
        if (was != held.end())
            *was = record;
        else
            held.push_back(record);
        m_takenRecords.push_back(record);
    } else if (result == CONFIG_NO_CONNECTION) {
        // Kept for RunApply's report of where the write stopped.
        m_cutRecord = record;
        m_bCut = true;
    }
    return result;
}

void CConfigPage::LearnHeldRecords()
{
    m_held.assign(m_groupRead.size(), {});
    m_mergeBase.clear();
    // Pages that do not gate keep no held records.
    if (!GatesRecords())
        return;
    for (int group = 0; group < int(m_groupRead.size()); ++group) {
        // Only read groups are learned; the others are never due.
        if (m_groupRead[group])
            RunGroupWrite(group, GATE_LEARN);
    }
}

ConfigResult CConfigPage::WriteMerged(uint16_t command, const void* person, void* fresh, size_t size,
    const std::vector<MergePart>& parts, const std::function<ConfigResult()>& read,
    const std::function<ConfigResult(const void*)>& write)
{
    const auto* mine = static_cast<const uint8_t*>(person);
    const std::pair<int, uint16_t> key { m_gateGroup, command };
    // Learning stores the person's bytes as the base, and the write then reaches PassGate, which
    // learns it too.
    if (m_gateMode == GATE_LEARN) {
        m_mergeBase[key].assign(mine, mine + size);
        return write(person);
    }
    const auto base = m_mergeBase.find(key);
    // No base of this size, or not a gated write: the person's bytes are written whole.
    if (m_gateMode != GATE_WRITE || base == m_mergeBase.end() || base->second.size() != size)
        return write(person);
    const uint8_t* was = base->second.data();
    // Nothing of it changed since the page read it: nothing to write.
    if (std::memcmp(was, mine, size) == 0)
        return CONFIG_DONE;
    // The fresh read must reach the device, so the gate passes it and then returns to writing.
    m_gateMode = GATE_PASS;
    const ConfigResult got = read();
    m_gateMode = GATE_WRITE;
    if (got != CONFIG_DONE) {
        if (got == CONFIG_NO_CONNECTION) {
            // Key -1: the cut is the merged record, not one parameter.
            m_cutRecord = { m_gateGroup, 0, command, -1, {} };
            m_bCut = true;
        }
        return got;
    }
    // The bytes in fresh after the read are taken as the device's current values and are merged
    // into.
    auto* out = static_cast<uint8_t*>(fresh);
    std::vector<bool> covered(size, false);
    for (const MergePart& part : parts) {
        // A part that does not fit in size is skipped, and its bytes are merged one by one below.
        if (part.offset > size || part.size > size - part.offset)
            continue;
        std::fill(covered.begin() + long(part.offset), covered.begin() + long(part.offset + part.size), true);
        if (part.bits) {
            for (size_t i = part.offset; i < part.offset + part.size; ++i) {
                const uint8_t changed = uint8_t(mine[i] ^ was[i]);
                // Only the bits the person changed are taken: was 0x0F, mine 0x0E, fresh 0xF1
                // gives changed 0x01 and out 0xF0.
                out[i] = uint8_t((out[i] & ~changed) | (mine[i] & changed));
            }
        } else if (std::memcmp(mine + part.offset, was + part.offset, part.size) != 0) {
            std::memcpy(out + part.offset, mine + part.offset, part.size);
        }
    }
    // Bytes outside every part: each one the person changed overrides the device's.
    for (size_t i = 0; i < size; ++i) {
        if (!covered[i] && mine[i] != was[i])
            out[i] = mine[i];
    }
    const ConfigResult result = write(out);
    if (result == CONFIG_DONE)
        base->second.assign(mine, mine + size);
    return result;
}

BOOL CConfigPage::OnButtonApply()
{
    // A refusal was told and its change is still held; a person who said to
    // apply on leaving may leave, and the change is dropped then.
    const ApplyOutcome outcome = RunApply();
    // TRUE for a write done or refused; OnKillActive keeps the page for any other outcome.
    return outcome == APPLY_DONE || outcome == APPLY_REFUSED;
}

void CConfigPage::OnButtonOK()
{
    ApplyOutcome outcome = APPLY_NOTHING;
    // The page's policy decides whether OK writes at all and whether unchanged groups go too.
    switch (Policy().ok) {
    case PagePolicy::OK_NO_APPLY:
        CloseHintWindow();
        break;
    case PagePolicy::OK_CLOSE_HINT_AND_APPLY:
        CloseHintWindow();
        outcome = RunApply();
        break;
    case PagePolicy::OK_APPLY_ALWAYS:
        outcome = RunApply(true);
        break;
    case PagePolicy::OK_APPLY_WHEN_CHANGED:
        if (HasChange())
            outcome = RunApply();
        break;
    }
    // Ending now would throw away what the user was just told to fix.
    if (outcome == APPLY_INVALID)
        return;
    // Nor is a change that never reached the device ended over, unless the
    // page's policy says so. A refusal the device gave was told: OK ends.
    if (outcome == APPLY_NO_CONNECTION && !Policy().okEndsAfterFailedApply)
        return;
    EndSession(true);
}

void CConfigPage::OnButtonCancel()
{
    // Cleared first, so nothing asks about the dropped change.
    SetPageModified(FALSE);
    EndSession(false);
}

void CConfigPage::EndSession(bool ok)
{
    // Runs even when no view is set.
    BeforeSessionEnd();
    if (!m_pConfigView)
        return;
    // The view deletes this page: nothing of it may be touched afterwards.
    if (ok)
        m_pConfigView->OnConfigOK();
    else
        m_pConfigView->OnConfigCancel();
}

BOOL CConfigPage::OnKillActive()
{
    // The session closes before the question, so an Apply here works on the session again.
    m_ConfigSession.Close();
    if (Policy().askOnLeave && HasChange()) {
        // A declined question drops the change; an Apply that is refused or fails keeps the page.
        if (AfxMessageBox(IDS_CONFIRM_CONFIGURATION, MB_OKCANCEL) == IDOK && !OnButtonApply())
            return FALSE;
    }
    // A declined change is dropped; the next activation reads the device.
    SetPageModified(FALSE);
    return CPropertyPage::OnKillActive();
}

LRESULT CConfigPage::OnPageCancel(WPARAM, LPARAM)
{
    // Handled only when the page's policy says so; the result is always 0.
    if (Policy().handlesPageCancel)
        OnButtonCancel();
    return 0;
}

LRESULT CConfigPage::OnPageModified(WPARAM, LPARAM)
{
    // The page counts as modified, and Apply lights, only when the policy handles it.
    if (Policy().handlesPageModified)
        SetPageModified(TRUE);
    return 0;
}
