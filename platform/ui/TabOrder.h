// Tab and Shift+Tab as a dialog takes them: the focus goes round the
// WS_TABSTOP controls of the top-level window in the order of their windows
// (a template's order) as far as that follows the order a person reads them
// in (a window made or moved out of that order takes its reading place),
// through the windows that only hold controls (panes, pages, views, a
// splitter) as if they were one dialog; a control that asks for Tab
// (WM_GETDLGCODE) gets it as a key instead.
#pragma once

#include "platform/ui/Wnd.h"

// The tab stop after `from` (before it with `previous`) among the windows
// inside `root`, going round; from the start (or the end) when `from` lies
// outside `root`. Null when `root` holds no tab stop.
CWnd* NextTabStop(const CWnd* root, const CWnd* from, bool previous);

// Gives `control` the focus as Tab does: an edit's text selected, so that
// what is typed replaces it; the control shows the focus mark.
void FocusTabStop(CWnd* control, bool previous);

// The focus moves from `from` to the next (or previous) tab stop of its
// top-level window; false when there is none to go to.
bool MoveFocusByTab(CWnd* from, bool previous);

// Tab (or Shift+Tab) pressed while `focus` has the keyboard: WM_KEYDOWN to
// the window when it asks for Tab, else the focus moves on.
void DialogTabKey(CWnd* focus, bool previous);
