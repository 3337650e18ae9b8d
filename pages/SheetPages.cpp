/*
 * CSheetPages owns one property sheet, one page per created page slot and one dialog per created
 * dialog slot, all built from AssembleSheet. Create gives each object the host, adds pages to the
 * sheet in the assembled order, creates the sheet window and only then sets the cross pointers.
 * Delete tears all of it down and nulls each pointer, so it can run again or from the destructor.
 * Retire hands the whole set to a new owner and hides it.
 */
#include "pages/SheetPages.h"

#include "dialogs/SheetDialog.h"
#include "pages/ConfigPage.h"
#include "pages/Page1CamInfo.h"
#include "pages/PagePolicy.h"
#include "pages/PropertyConfig.h"
#include "pages/SheetFactory.h"

#include <algorithm>
#include <iterator>

CSheetPages::~CSheetPages()
{
    Delete();
}

// Dialog slots and out-of-range values give null.
CConfigPage* CSheetPages::Page(SheetSlot slot) const
{
    return slot >= 0 && slot < SLOT_FIRST_DIALOG ? m_pPages[slot] : nullptr;
}

void CSheetPages::Create(const SheetInputs& inputs, CWnd* pParent, IConfigPageHost* pHost,
    const BYTE password[16], CAMERA_INFO* pCameraInfo)
{
    // A repeated Create first frees the previous set.
    Delete();
    const SheetAssembly sheet = AssembleSheet(inputs);

    m_pSheet = new CPropertyConfig("Configuration", pParent, 0);
    for (int s = 0; s < SLOT_COUNT; ++s) {
        if (!sheet.created[s])
            continue;
        const SheetSlot slot = static_cast<SheetSlot>(s);
        if (IsDialogSlot(slot))
            m_pDialogs[s - SLOT_FIRST_DIALOG] = CreateSheetDialog(slot);
        else
            m_pPages[s] = CreateSheetPage(slot);
    }
    if (auto* pInfo = static_cast<CPage1CamInfo*>(m_pPages[SLOT_CamInfo]))
        pInfo->SetCameraInfo(pCameraInfo);

    const BYTE scheduleBlock[16] = {};
    for (int s = 0; s < SLOT_FIRST_DIALOG; ++s) {
        if (s == SLOT_Security || !m_pPages[s])
            continue;
        m_pPages[s]->SetConfigView(pHost);
        if (m_pPages[s]->Policy().takesScheduleBlock)
            m_pPages[s]->SetScheduleBlock(scheduleBlock);
    }
    for (CSheetDialog* pDialog : m_pDialogs) {
        if (pDialog)
            pDialog->SetConfigView(pHost, scheduleBlock, password);
    }
    // The security page is given the host last.
    if (m_pPages[SLOT_Security])
        m_pPages[SLOT_Security]->SetConfigView(pHost);

    // Only slots in sheet.order become tabs. A created object left out of it stays owned here but
    // is shown nowhere.
    for (SheetSlot slot : sheet.order) {
        if (m_pPages[slot])
            m_pSheet->AddPage(m_pPages[slot]);
    }
    m_pSheet->Create(pParent, WS_CHILD | WS_DLGFRAME | WS_TABSTOP, 0);

    auto object = [this](SheetSlot slot) -> CWnd* {
        if (IsDialogSlot(slot))
            return m_pDialogs[slot - SLOT_FIRST_DIALOG];
        return m_pPages[slot];
    };
    // Links are set after the sheet window exists. A target slot with no object passes null
    // through object().
    for (const SheetLink& link : sheet.links) {
        if (IsDialogSlot(link.from)) {
            if (CSheetDialog* pDialog = m_pDialogs[link.from - SLOT_FIRST_DIALOG])
                pDialog->SetSheetLink(link.role, object(link.to));
        } else if (m_pPages[link.from]) {
            m_pPages[link.from]->SetSheetLink(link.role, object(link.to));
        }
    }
}

// Pages release their child dialogs before any window is destroyed. Each pointer is nulled after
// deletion, so a second call finds nothing to free.
void CSheetPages::Delete()
{
    for (CConfigPage* pPage : m_pPages) {
        if (pPage)
            pPage->ReleaseChildDialogs();
    }
    // The sheet's window goes first so that no page window outlives its object.
    if (m_pSheet && m_pSheet->GetSafeHwnd())
        m_pSheet->DestroyWindow();
    for (CConfigPage*& pPage : m_pPages) {
        delete pPage;
        pPage = nullptr;
    }
    for (CSheetDialog*& pDialog : m_pDialogs) {
        if (pDialog && pDialog->GetSafeHwnd())
            pDialog->DestroyWindow();
        delete pDialog;
        pDialog = nullptr;
    }
    delete m_pSheet;
    m_pSheet = nullptr;
}

// Swaps this instance's pointers with those of a freshly made one. The sheet is hidden, not
// destroyed, so its windows live on until the returned object's destructor runs Delete.
std::unique_ptr<CSheetPages> CSheetPages::Retire()
{
    auto retired = std::make_unique<CSheetPages>();
    std::swap(retired->m_pSheet, m_pSheet);
    std::swap_ranges(std::begin(m_pPages), std::end(m_pPages), std::begin(retired->m_pPages));
    std::swap_ranges(std::begin(m_pDialogs), std::end(m_pDialogs), std::begin(retired->m_pDialogs));
    if (retired->m_pSheet && retired->m_pSheet->GetSafeHwnd())
        retired->m_pSheet->ShowWindow(SW_HIDE);
    return retired;
}
