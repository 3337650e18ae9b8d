// CQualityBoxBase: "Quality Box Setting", where the user draws one rectangle,
// the quality box, on a camera's live picture and picks its level 1 to 5
// under "Attenuation". The opener sets the box, the level and the camera,
// runs the dialog and reads box and level back after OK; the box is in
// device coordinates (720 columns, the lines of the full picture). Each
// opening runs its own stream thread and ends it when the window closes.
// The time tables' boxes live in the view's sheet, hence a sheet dialog; a
// box opened on its own is given nothing.
#pragma once

#include "controls/PreviewStream.h"
#include "controls/VideoPreviewWnd.h"
#include "dialogs/SheetDialog.h"

class CQualityBoxBase : public CSheetDialog
{
public:
    ~CQualityBoxBase() override;

    // The box sends no configuration command of its own.
    void SetConfigView(IConfigPageHost*, const BYTE[16], const BYTE[16]) override { }
    void SetSheetLink(SheetLinkRole, CWnd*) override { }

    int m_nChannel = 0; // the camera whose picture shows (low byte)
    RECT m_rcBox {}; // in: the box to show; out after OK: the box drawn
    int m_nQuality = -1; // radio index 0..4: level 1..5
    CVideoPreviewWnd m_wndPreview;

    bool IsStreaming() const { return m_stream.HasThread(); }

protected:
    struct Kind {
        bool fourAboveThree; // "4" stands above "3"; the levels keep their order
        bool takesBoxWhenDrawn; // else on OK only
    };
    CQualityBoxBase(UINT nIDTemplate, CWnd* pParent, Kind kind);

    virtual CString Caption() const = 0;
    // The device's dotted address for the stream; null: the current device's.
    virtual const char* StreamAddress() { return nullptr; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void PostNcDestroy() override;
    LRESULT OnStreamFrame(WPARAM wParam, LPARAM lParam);
    LRESULT OnAreaSelected(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void TakeBox();

    Kind m_kind;
    // The user drew on the preview during this opening.
    bool m_bDrawn = false;
    // What the opener set, for a cancel after drawing.
    RECT m_rcOpened {};
    int m_nOpenedQuality = -1;
    CPreviewStream m_stream;
};
