// The program's one look: its style, colours and fonts, whatever the desktop.
#pragma once

// Tells Qt not to take the desktop's colours, fonts and style settings; must
// run before the application object is made.
void KeepOwnLookBeforeApplication();
// Makes the program's style, palette and pinned font the application's (once,
// when an application exists).
void PinApplicationLook();
