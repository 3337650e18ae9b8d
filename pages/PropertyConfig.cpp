/*
 * A property sheet that moves each page below the current tab rows and gives each tab an icon
 * chosen by device family and recorder model. On a streaming server, the sixth tab also gets an
 * audio-and-video caption.
 */
#include "pages/PropertyConfig.h"

#include "device/CurrentDevice.h"
#include "pages/ConfigPage.h"
#include "pages/SheetAssembly.h"
#include "platform/ui/TabCtrl.h"
#include "resources/setup/Resource.h"

namespace
{

// The streaming server's screen-adjustment tab carries audio as well.
constexpr int kVideoAudioTab = 5;

} // namespace

CPropertyConfig::CPropertyConfig(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(nIDCaption, pParentWnd, iSelectPage)
{
}

CPropertyConfig::CPropertyConfig(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(pszCaption, pParentWnd, iSelectPage)
{
}

CPropertyConfig::~CPropertyConfig() = default;

void CPropertyConfig::PlaceActivePage()
{
    PlacePage(GetActivePage());
}

void CPropertyConfig::PlacePage(CPropertyPage* pPage)
{
    // Every page, not only the first, sits below the tab rows as they wrap now.
    CTabCtrl* pTab = GetTabControl();
    if (!pTab || !pPage || !pPage->GetSafeHwnd())
        return;
    // With two tab rows the page starts at 2*20+5 = 45 and is 643-45 = 598 high.
    const int top = pTab->GetRowCount() * SHEET_TAB_HEIGHT + 5;
    // Keeps the tab height at SHEET_TAB_HEIGHT, so the computed top matches the drawn rows.
    pTab->SetItemSize(CSize(10, SHEET_TAB_HEIGHT));
    pPage->MoveWindow(0, top, SHEET_PAGE_WIDTH, SHEET_HEIGHT - top);
}

BOOL CPropertyConfig::OnInitDialog()
{
    const BOOL bResult = CPropertySheet::OnInitDialog();
    // Runs after base initialisation, once the active page exists.
    PlaceActivePage();

    CTabCtrl* pTab = GetTabControl();
    if (!pTab)
        return bResult;
    // White in the bitmap is masked out. If creation fails, the tabs get no images.
    if (m_ImageList.Create(IDB_SMALL_ICONS, 16, 16, RGB(255, 255, 255)))
        pTab->SetImageList(&m_ImageList);
    const std::vector<int> icons = TabIconsFor(g_CurrentDevice.dwFamily, g_nRecorderModel);
    // Bounded by both the icon list and the tab count; surplus icons or tabs are skipped.
    for (int tab = 0; tab < int(icons.size()) && tab < pTab->GetItemCount(); ++tab) {
        TCITEM item {};
        item.mask = TCIF_IMAGE;
        item.iImage = icons[tab];
        pTab->SetItem(tab, &item);
    }
    if (g_CurrentDevice.dwFamily == DEVICE_FAMILY_STREAM_SERVER && pTab->GetItemCount() > kVideoAudioTab) {
        CString caption;
        caption.LoadString(IDS_VIDEO_AUDIO_ADJUSTMENT);
        TCITEM item {};
        item.mask = TCIF_TEXT;
        // TCITEM takes a non-const pointer. caption outlives the SetItem call.
        item.pszText = const_cast<LPSTR>(static_cast<LPCTSTR>(caption));
        pTab->SetItem(kVideoAudioTab, &item);
    }
    return bResult;
}
