// A popup-menu chooser that records the commands a popup offered (those
// neither greyed nor disabled), with the texts its entries read, and
// chooses one of them.
#pragma once

#include "platform/ui/Menu.h"

#include <string>
#include <vector>

class RecordingMenuChooser : public IPopupMenuChooser
{
public:
    UINT Choose(HMENU menu, UINT, int, int, HWND) override
    {
        ++shown;
        CMenu popup;
        popup.Attach(menu);
        enabled.clear();
        offered.clear();
        texts.clear();
        for (int i = 0; i < popup.GetMenuItemCount(); ++i) {
            const UINT id = popup.GetMenuItemID(i);
            offered.push_back(id);
            CString text;
            popup.GetMenuString(id, text, MF_BYCOMMAND);
            texts.emplace_back(text.GetString());
            if (!(popup.GetMenuState(id, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED)))
                enabled.push_back(id);
        }
        popup.Detach();
        return choice;
    }
    int shown = 0;
    std::vector<UINT> offered; // every item of the last popup
    std::vector<UINT> enabled;
    std::vector<std::string> texts; // of every item, as the popup reads
    UINT choice = 0;
};
