// Every dialog template of the program shows the whole text of each of its
// controls in the font the dialogs use.
#include "tests/pages/SetupTestResources.h"
#include "tests/support/GridTextsFit.h"

#include "platform/ui/ResourceModule.h"
#include "resources/setup/Resource.h"
#include "resources/setup/SetupResources.h"

namespace
{

TEST(DialogTexts, EveryTemplateShowsItsWholeTexts)
{
    UseSetupResources();
    for (const DialogTemplate& t : SetupDialogs())
        ExpectDialogTextsFit<CDialog>({ t.id });
}

} // namespace
