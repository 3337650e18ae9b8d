/*
 * Records the caption of each modal window, then either ends the dialog with OK or lets the test's
 * script drive it.
 */
#include "tests/support/RecordingDialogRunner.h"

void RecordingDialogRunner::RunModalLoop(CWnd* dialog)
{
    CString caption;
    dialog->GetWindowText(caption);
    captions.push_back(caption);
    auto* box = dynamic_cast<CDialog*>(dialog);
    // A window that is not a CDialog is only recorded.
    if (!box)
        return;
    if (!script) {
        box->EndDialog(IDOK);
        return;
    }
    script(box);
    if (!box->IsModalEnded())
        box->EndDialog(IDCANCEL);
}
