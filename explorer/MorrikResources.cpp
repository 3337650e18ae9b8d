/*
 * Gives the library its own resource module and the helpers that read it. MorrikModule registers
 * the library's dialog, string, menu, bitmap and icon tables once and returns the handle;
 * MorrikString loads strings from that handle, and the message boxes and CMorrikDialog use it, so
 * the host's resources are never consulted.
 */
#include "explorer/MorrikResources.h"

#include "platform/base/Services.h"
#include "platform/ui/ResourceModule.h"
#include "resources/morrik/MorrikTables.h"

namespace morrik
{

HINSTANCE MorrikModule()
{
    // Function-local statics: the tables are built and registered once, at the first call.
    static const ResourceTables tables {
        .moduleName = "Morrik",
        .dialogs = MorrikDialogs(),
        .strings = MorrikStrings(),
        .menus = MorrikMenus(),
        .bitmaps = MorrikBitmaps(),
        .icons = MorrikIcons(),
    };
    static HINSTANCE module = RegisterResourceModule(&tables);
    return module;
}

int MorrikMessageBox(UINT id, UINT type)
{
    // From the library's own table, whatever the host has loaded.
    return AfxMessageBox(MorrikString(id), type);
}

int MorrikMessageBox(const CWnd* over, UINT id, UINT type)
{
    return MorrikMessageBox(over, MorrikString(id).GetString(), type);
}

int MorrikMessageBox(const CWnd* over, const char* text, UINT type)
{
    return MessageBox(over ? over->GetSafeHwnd() : nullptr, text, AfxGetAppTitle().GetString(), type);
}

CString MorrikString(UINT id)
{
    char text[512] = {};
    // A string longer than the buffer is cut; the zeroed buffer gives "" when the id is absent.
    LoadString(MorrikModule(), id, text, int(sizeof text));
    return text;
}

std::string MorrikString(UINT id, const std::string& first, const std::string& second)
{
    std::string text = MorrikString(id).GetString();
    // Only the first "%1" and the first "%2" are replaced: "Cannot read %1" with "a.dat" gives
    // "Cannot read a.dat".
    if (const size_t at = text.find("%1"); at != std::string::npos)
        text.replace(at, 2, first);
    if (const size_t at = text.find("%2"); at != std::string::npos)
        text.replace(at, 2, second);
    return text;
}

CMorrikDialog::CMorrikDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : CDialog(nIDTemplate, pParentWnd)
{
}

INT_PTR CMorrikDialog::DoModal()
{
    // The library's module stays current for the whole modal loop, while the template and its
    // resources are loaded.
    CResourceScope scope(MorrikModule());
    return CDialog::DoModal();
}

void CMorrikDialog::EnableOk(bool enable)
{
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(enable);
}

} // namespace morrik
