/*
 * A property page that adjusts each video source's picture values and audio gain with sliders
 * while it previews the chosen source's video. ReadSettings loads the ports, the enabled sources
 * and each source's values into m_screen, and ShowSettings picks a source on activation and sets
 * the sliders. Each slider move is stored and sent at once as a trial that the device does not
 * keep. WriteGroup sends the records and the gain and keeps them. Cancelling or leaving without
 * applying restores the kept values by applying them again.
 */
#include "pages/common/ScreenAdjustPage.h"

#include "controls/ControlPlacement.h"
#include "link/CameraBlocks.h"
#include "platform/ui/Controls.h"

namespace
{

// The sliders and the byte each one moves.
struct Slider {
    int id;
    // The value's index among the source's values, as m_screen's Store and Value and
    // CScreenAdjust's slider conversions take it.
    int byte;
};
constexpr Slider kSliders[] = {
    { IDC_SCRAD_BRIGHTNESS, SCREEN_BRIGHTNESS },
    { IDC_SCRAD_CONTRAST, SCREEN_CONTRAST },
    { IDC_SCRAD_HUE, SCREEN_HUE },
    { IDC_SCRAD_SATURATION, SCREEN_SATURATION },
    { IDC_SCRAD_OFFSET, SCREEN_OFFSET },
    { IDC_SCRAD_GAIN, SCREEN_GAIN },
    { IDC_SCRAD_AUDIO, SCREEN_AUDIO },
};
// These are the first six entries of kSliders, so loops up to this count leave out the audio
// slider, which must stay last.
constexpr int kPictureSliders = 6; // all but the audio gain

// The source buttons CH1 to CH4 have consecutive ids.
int SourceButton(int slot)
{
    // Slot 0 gives IDC_SCRAD_CH1 and slot 3 gives IDC_SCRAD_CH4.
    return IDC_SCRAD_CH1 + slot;
}

const Slider* SliderOf(UINT id)
{
    // This is a linear search; an id with no slider gives nullptr, and OnSliderDraw then leaves
    // that control to default drawing.
    for (const Slider& s : kSliders)
        if (UINT(s.id) == id)
            return &s;
    return nullptr;
}

} // namespace

// The custom-draw range runs from the brightness id to the audio id; any id inside it that belongs
// to no slider is filtered out by SliderOf.
BEGIN_MESSAGE_MAP(CScreenAdjustPage, CConfigPage)
ON_BN_CLICKED(IDC_PAGE_CANCEL, OnButtonCancel)
ON_BN_CLICKED(IDC_SCRAD_DEFAULT, OnButtonDefault)
ON_CONTROL_RANGE(BN_CLICKED, IDC_SCRAD_CH1, IDC_SCRAD_CH4, OnButtonSource)
ON_NOTIFY_RANGE(NM_CUSTOMDRAW, IDC_SCRAD_BRIGHTNESS, IDC_SCRAD_AUDIO, OnSliderDraw)
END_MESSAGE_MAP()

CScreenAdjustPage::CScreenAdjustPage(UINT nIDTemplate, SheetSlot slot, const ScreenAdjustPolicy& policy)
    : CConfigPage(nIDTemplate, slot)
    , m_screen(policy)
{
}

CScreenAdjustPage::~CScreenAdjustPage() = default;

BOOL CScreenAdjustPage::OnInitDialog()
{
    CConfigPage::OnInitDialog();
    // A fresh page is not restoring, and no source is picked until ShowSettings selects one.
    m_bRestoring = false;
    m_screen.ForgetPick();
    for (const Slider& s : kSliders) {
        if (auto* slider = static_cast<CSliderCtrl*>(GetDlgItem(s.id))) {
            // Gain runs from 0 to 255; the other values, the audio included, run from -128 to 127,
            // so position 0 is their middle.
            if (s.byte == SCREEN_GAIN)
                slider->SetRange(0, 255);
            else
                slider->SetRange(-128, 127);
        }
    }
    CString caption;
    caption.LoadString(IDS_SCRAD_DEFAULT);
    SetDlgItemText(IDC_SCRAD_DEFAULT, caption);
    return TRUE;
}

void CScreenAdjustPage::PlaceSliders(bool serverRows)
{
    // Server rows sit 60 pixels higher: the labels are at 285, 315 and 345 instead of 345, 375 and
    // 405, and the scale is at 265 instead of 325.
    const int labelRows[] = { serverRows ? 285 : 345, serverRows ? 315 : 375, serverRows ? 345 : 405 };
    const int scaleRow = serverRows ? 265 : 325;
    struct Column {
        int labels[3];
        int sliders[3];
        int labelX, labelWidth, sliderX;
    } columns[] = {
        { { IDC_SCRAD_BRIGHTNESS_LABEL, IDC_SCRAD_CONTRAST_LABEL, IDC_SCRAD_HUE_LABEL },
            { IDC_SCRAD_BRIGHTNESS, IDC_SCRAD_CONTRAST, IDC_SCRAD_HUE }, 55, 80, 140 },
        { { IDC_SCRAD_SATURATION_LABEL, IDC_SCRAD_OFFSET_LABEL, IDC_SCRAD_GAIN_LABEL },
            { IDC_SCRAD_SATURATION, IDC_SCRAD_OFFSET, IDC_SCRAD_GAIN }, 270, 120, 395 },
    };
    for (const Column& c : columns) {
        for (int row = 0; row < 3; ++row) {
            if (CWnd* label = GetDlgItem(c.labels[row]))
                label->MoveWindow(c.labelX, labelRows[row], c.labelWidth, 25);
            if (CWnd* slider = GetDlgItem(c.sliders[row]))
                slider->MoveWindow(c.sliderX, labelRows[row] - 5, 100, 20);
        }
    }
    PlaceControls(this,
        { { IDC_SCRAD_SCALE_LEFT, 140, scaleRow, 110, 15 },
            { IDC_SCRAD_SCALE_RIGHT, 395, scaleRow, 110, 15 } });
}

void CScreenAdjustPage::CheckSourceButton(int slot, BOOL bCheck)
{
    // Slots below 0 or past the CH4 button send nothing.
    if (slot >= 0 && SourceButton(slot) <= IDC_SCRAD_CH4)
        SendDlgItemMessage(SourceButton(slot), BM_SETCHECK, bCheck ? BST_CHECKED : BST_UNCHECKED);
}

void CScreenAdjustPage::ReadSettings()
{
    CFG_PORT_PAIR ports;
    if (ReadBlock(GET_SERVER_PORTS, &ports))
        TakePorts(ports);
    // A failed read keeps the sources of the last activation.
    CFG_CHANNEL_CONFIG channels;
    // read becomes false if the channel read fails or any source's read fails, so MarkGroupRead
    // reports group 0 as not read.
    bool read = ReadBlock(GET_CHANNEL_CONFIG, &channels);
    if (read)
        m_screen.TakeEnabled(channels);
    // A source whose values could not be read leaves nothing to adjust: a
    // slider would send the others' values as the page guessed them.
    for (int source = 0; source < m_screen.Policy().sources; ++source) {
        // A disabled source is not read and keeps what m_screen already holds.
        if (!m_screen.IsEnabled(source))
            continue;
        CFG_SCREEN_ADJUST values;
        if (ReadBlock(GET_SCREEN_ADJUST, &values, { uint8_t(source) }))
            m_screen.Load(source, values);
        else
            read = false;
    }
    MarkGroupRead(0, read);
}

void CScreenAdjustPage::ShowSourceButtons()
{
    // A button is enabled only when its slot maps to a source, and checked only for the slot
    // m_screen has picked.
    for (int slot = 0; slot < m_screen.Policy().buttons; ++slot) {
        if (CWnd* button = GetDlgItem(SourceButton(slot)))
            button->EnableWindow(m_screen.SlotSource(slot) != SCREEN_NONE);
        CheckSourceButton(slot, slot == m_screen.Button());
    }
}

void CScreenAdjustPage::ShowSettings()
{
    m_screen.SelectOnActivation();
    ShowSourceButtons();
    m_bVideoStarted = false;
    // With no source, the picture sliders go to 0, the preview is cleared and no video is started.
    if (m_screen.Source() == SCREEN_NONE) {
        for (int i = 0; i < kPictureSliders; ++i)
            SendDlgItemMessage(kSliders[i].id, TBM_SETPOS, TRUE, 0);
        m_wndPreview.ClearScreen();
    } else {
        m_bVideoStarted = true;
        // A pick that fails validation shows status 2 in the preview and neither starts video nor
        // sets the sliders.
        if (!m_screen.ValidateSelection()) {
            m_wndPreview.ShowStatus(2);
        } else {
            // m_nStreamingSource records which source's video runs, so that ShowSource restarts it
            // only when the pick changes.
            m_nStreamingSource = m_screen.Source();
            StartSourceVideo(m_screen.Source());
            SetSliders();
        }
    }
    m_screen.ClearAudio();
    AfterActivation();
}

void CScreenAdjustPage::SetSliders()
{
    // Only the picture sliders are set from the source; the audio slider keeps its position.
    for (int i = 0; i < kPictureSliders; ++i) {
        const Slider& s = kSliders[i];
        SendDlgItemMessage(
            s.id, TBM_SETPOS, TRUE, CScreenAdjust::SliderPosition(s.byte, m_screen.Value(s.byte)));
    }
}

void CScreenAdjustPage::SaveSliders()
{
    CheckSourceButton(m_screen.Button(), FALSE);
    // With no source selected there is nothing to write to.
    for (const Slider& s : kSliders) {
        // Every slider that exists, the audio one included, is stored; a missing control is
        // skipped.
        if (GetDlgItem(s.id))
            m_screen.Store(
                s.byte, CScreenAdjust::SliderByte(s.byte, int(SendDlgItemMessage(s.id, TBM_GETPOS))));
    }
    UpdateData(TRUE);
}

void CScreenAdjustPage::ShowSource()
{
    SetSliders();
    // Video is switched only if it was started on activation and the new pick differs; the sliders
    // are set in any case.
    if (m_bVideoStarted && m_nStreamingSource != m_screen.Source()) {
        StopSourceVideo();
        m_nStreamingSource = m_screen.Source();
        StartSourceVideo(m_screen.Source());
    }
}

void CScreenAdjustPage::OnButtonSource(UINT id)
{
    CWaitCursor wait;
    // The sliders are saved before Pick, so that their positions go to the source that was shown
    // rather than to the new one.
    SaveSliders();
    // IDs CH1 to CH4 give slots 0 to 3.
    const int slot = int(id) - IDC_SCRAD_CH1;
    m_screen.Pick(slot);
    CheckSourceButton(slot, TRUE);
    ShowSource();
    UpdateData(FALSE);
}

void CScreenAdjustPage::MarkModified()
{
    SetPageModified(TRUE);
}

void CScreenAdjustPage::SendPictureTrial()
{
    // The device shows the values at once without keeping them; a trial
    // that does not arrive is not worth a message on every move.
    if (m_screen.Button() != SCREEN_NONE && m_screen.Source() != SCREEN_NONE)
        WriteBlock(SET_SCREEN_ADJUST, m_screen.Record(m_screen.Source(), true));
}

void CScreenAdjustPage::OnSliderDraw(UINT id, NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* draw = reinterpret_cast<NMCUSTOMDRAW*>(pNMHDR);
    *pResult = CDRF_DODEFAULT;
    const Slider* slider = SliderOf(id);
    if (!slider)
        return;
    // Asking for item notifications at prepaint is what brings the thumb's CDDS_ITEMPREPAINT
    // stage, where the position is read.
    if (draw->dwDrawStage == CDDS_PREPAINT) {
        *pResult = CDRF_NOTIFYITEMDRAW;
        return;
    }
    if (draw->dwDrawStage != CDDS_ITEMPREPAINT || draw->dwItemSpec != TBCD_THUMB)
        return;
    const int position = int(SendDlgItemMessage(int(id), TBM_GETPOS));
    // Every move the user sees is sent, the first after an activation too.
    if (!m_screen.Store(slider->byte, CScreenAdjust::SliderByte(slider->byte, position)))
        return;
    // The audio byte is sent as its own gain block, padded with three zero bytes, and only when
    // the policy has audio; any other byte sends the picture trial.
    if (slider->byte == SCREEN_AUDIO) {
        if (m_screen.Policy().audio)
            WriteBlock(SET_AUDIO_GAIN, CFG_AUDIO_GAIN { m_screen.Value(SCREEN_AUDIO), { 0, 0, 0 } });
    } else {
        SendPictureTrial();
    }
    MarkModified();
}

void CScreenAdjustPage::OnButtonDefault()
{
    // With no source selected there is nothing to set.
    if (!m_screen.Default())
        return;
    SetSliders();
    // The audio gain reaches its byte through the slider's own handler.
    if (m_screen.Policy().audio)
        SendDlgItemMessage(IDC_SCRAD_AUDIO, TBM_SETPOS, TRUE, 0);
    SendPictureTrial();
    MarkModified();
    UpdateData(FALSE);
}

ConfigResult CScreenAdjustPage::WriteGroup(int)
{
    // During RestoreKept the sliders still show the unapplied values; saving them would overwrite
    // the restored ones.
    if (!m_bRestoring)
        SaveSliders();
    // SaveSliders unchecks the picked button, so it is checked again here.
    CheckSourceButton(m_screen.Button(), TRUE);
    for (const CFG_SCREEN_ADJUST& record : m_screen.ApplyRecords()) {
        // Nothing more is sent to a device that does not answer.
        if (WriteBlock(SET_SCREEN_ADJUST, record) == CONFIG_NO_CONNECTION)
            return CONFIG_NO_CONNECTION;
    }
    if (m_screen.Policy().audio && m_screen.Source() != SCREEN_NONE) {
        const CFG_AUDIO_GAIN gain { m_screen.Value(SCREEN_AUDIO), { 0, 0, 0 } };
        if (WriteBlock(SET_AUDIO_GAIN, gain) == CONFIG_NO_CONNECTION)
            return CONFIG_NO_CONNECTION;
    }
    // What was applied is what a later cancel goes back to.
    m_screen.Keep();
    return CONFIG_DONE;
}

void CScreenAdjustPage::RestoreKept()
{
    // With no modification there is nothing to undo on the device.
    if (!m_bModified)
        return;
    m_screen.Restore();
    // m_bRestoring makes WriteGroup skip SaveSliders, so the restored values, not the sliders, are
    // applied.
    m_bRestoring = true;
    OnButtonApply();
    m_bRestoring = false;
}

void CScreenAdjustPage::OnButtonCancel()
{
    StopSourceVideo();
    RestoreKept();
    CConfigPage::OnButtonCancel();
}

void CScreenAdjustPage::BeforeSessionEnd()
{
    BeforeLeaving();
    StopSourceVideo();
}

BOOL CScreenAdjustPage::OnKillActive()
{
    BeforeLeaving();
    m_ConfigSession.Close();
    if (m_bModified) {
        if (AfxMessageBox(IDS_CONFIRM_CONFIGURATION, MB_OKCANCEL) == IDOK) {
            // A failed apply returns FALSE, and the page stays active.
            if (!OnButtonApply())
                return FALSE;
        } else {
            RestoreKept();
        }
    }
    // m_bVideoStarted is cleared only when a source was picked; ShowSettings sets it again on the
    // next activation.
    if (m_screen.Source() != SCREEN_NONE)
        m_bVideoStarted = false;
    StopSourceVideo();
    m_wndPreview.ShowStatus(0);
    SetPageModified(FALSE);
    // Not CConfigPage's: this page asked and restored above, and its
    // question would come a second time.
    return CPropertyPage::OnKillActive(); // NOLINT(bugprone-parent-virtual-call)
}
