// The DVR tree of the Setup that a start-up benchmark program runs, once its
// application object has started; the process ends (status 1) without one.
#pragma once

#include "app/CamSelView.h"
#include "app/MainFrame.h"
#include "devtree/MySuperGrid.h"
#include "platform/ui/WinApp.h"

#include <cstdio>
#include <unistd.h>

inline CMySuperGrid* StartedDvrTree()
{
    auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    CMySuperGrid* tree = frame ? frame->m_pCamSelView->GetTree(FAMILY_DVR) : nullptr;
    if (!tree || !tree->GetWidget()) {
        std::puts("failed");
        _exit(1);
    }
    return tree;
}
