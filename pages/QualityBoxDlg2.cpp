/*
 * Quality box on its own template: four above three, box not taken when drawn.
 */
#include "pages/QualityBoxDlg2.h"

CQualityBoxDlg2::CQualityBoxDlg2()
    : CQualityBoxDlg(IDD_QUALITY_BOX2, { .fourAboveThree = true, .takesBoxWhenDrawn = false })
{
}
