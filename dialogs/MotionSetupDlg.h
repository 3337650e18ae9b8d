// The motion detection pane of the recorder's alarm-source page: per camera
// the sensitivity, whether video loss counts, and the area drawn in the
// motion detect dialog; "Global" sets every camera at once.
#pragma once

#include "dialogs/PagePane.h"
#include "link/AlarmSourceBlocks.h"
#include "platform/ui/Controls.h"

#include <functional>
#include <utility>

class CMotionSetupDlg : public CPagePane
{
public:
    static constexpr int kCameras = 16;

    explicit CMotionSetupDlg(CWnd* pPage);

    // "Global", then "Cam1" to "Cam<count>"; nothing for no camera.
    void FillCameras(int nCount);
    // Copies the 16 entries in and shows "Global"; a camera whose entry
    // was not read (`pRead` false) shows none and takes no edit.
    void SetMotion(const tagMotionEntry* pMotion, const bool* pRead);
    // Keeps the shown camera's controls, then copies the 16 entries out.
    void GetMotion(tagMotionEntry* pMotion);
    // How a camera whose entry was not read is read when it is chosen; true
    // with the entry when the device gave it.
    using EntryReader = std::function<bool(int camera, tagMotionEntry* pEntry)>;
    void SetEntryReader(EntryReader reader) { m_readEntry = std::move(reader); }
    // Whether the pane holds the camera's entry as the device gave it or as
    // the person set it: only such an entry may be written.
    bool HoldsEntry(int camera) const
    {
        return camera >= 0 && camera < kCameras && (m_bRead[camera] || m_bSet[camera]);
    }

    const tagMotionEntry& Entry(int camera) const { return m_Motion[camera]; }

protected:
    BOOL OnInitDialog() override;
    void OnCameraSelChange();
    void OnSensitivityChange();
    void OnVideoLossClicked();
    void OnApply();
    void OnCustomArea();
    void ShowGlobal();
    void ShowCamera(int camera);
    void EnableCameraControls(bool enable);
    void StoreCamera();

    int m_nCurrent = -1; // the shown camera, -1 for "Global"
    int m_nCameraCount = 0;
    tagMotionEntry m_Motion[kCameras] {};
    bool m_bRead[kCameras] {};
    bool m_bSet[kCameras] {}; // set as a whole by "Global"
    EntryReader m_readEntry;

    DECLARE_MESSAGE_MAP()
};
