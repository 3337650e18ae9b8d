// The DVR viewer's picture path beside the camera preview's, in one run, on
// the same 360 x 243 picture: a frame handed over as the stream client hands
// it, decoded, scaled and painted. The viewer is 266 x 180, as on the
// settings pages; the preview is as large (preview:266, the size it has on
// the PTZ page) or at the picture's own size (preview:360, the size of the
// camera page, where it only copies). The two take turns in every
// iteration; "ratio" is the viewer's median time per frame over the
// preview's ("floor_ms"), "cpu_ratio" the same in CPU time of the thread,
// which a busy machine does not inflate.
#include "FloorCompare.h"

#include "controls/VideoPreviewWnd.h"
#include "link/WindowMessages.h"
#include "platform/decoder/FrameEncoder.h"
#include "sim/CameraPicture.h"
#include "stream/ferrock/FerrockTypes.h"
#include "tests/pages/SetupTestResources.h"
#include "viewer/quenby/BriselViewer.h"
#include "viewer/quenby/PictureScale.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

namespace
{

constexpr int kViewerWidth = 266, kViewerHeight = 180;

// A 525-line camera picture of kind 2 (360 x 243), in the decoder's format.
std::vector<uint8_t> Payload(uint32_t number)
{
    sim::CameraPictureSettings settings;
    settings.kind = 2;
    settings.pal = false;
    return frame601::EncodeSmallest(
        sim::CameraPattern(settings, number), frame601::Flags(settings.kind, settings.pal));
}

struct Windows {
    CWnd parent;
    CVideoPreviewWnd preview;
    quenby::CBriselViewer viewer;
    explicit Windows(bool previewShrinks)
    {
        parent.CreateEx(0, nullptr, "page", WS_POPUP | WS_VISIBLE, 0, 0, 600, 400, nullptr, nullptr);
        preview.CreateEx(0, "VIEWER", nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 360, 243), &parent, 1300);
        if (previewShrinks)
            preview.MoveWindow(0, 0, kViewerWidth, kViewerHeight);
        viewer.Init(parent.GetSafeHwnd());
        viewer.MoveWindow(300, 0, kViewerWidth, kViewerHeight);
    }
    ~Windows()
    {
        preview.DestroyWindow();
        parent.DestroyWindow();
    }
};

void BM_ViewerAgainstPreview(benchmark::State& state)
{
    const std::vector<uint8_t> payload = Payload(7);
    Windows windows(state.range(0) == kViewerWidth);
    // The preview's slot, as Plinto's client fills it.
    auto slot = std::make_unique<plinto::tagONLINEFRAME>();
    slot->byKind = 2;
    slot->nNtsc = 1;
    slot->dwPayloadLength = DWORD(payload.size());
    std::memcpy(slot->byPayload, payload.data(), payload.size());
    auto copy = std::make_unique<plinto::tagONLINEFRAME>();
    auto preview = [&] {
        windows.preview.ShowStreamFrame(0, reinterpret_cast<LPARAM>(slot.get()), *copy, false);
        PumpWaitingMessages();
    };
    // The viewer's frame, as Ferrock's client allocates it; the viewer frees it.
    auto viewer = [&] {
        auto* frame = new ferrock::tagVIDEOFRAME {};
        frame->dwLength = uint32_t(payload.size());
        frame->byResolution = 2;
        frame->bNtsc = 1;
        std::memcpy(frame->payload, payload.data(), payload.size());
        windows.viewer.SendMessage(WM_STREAM_FRAME, ferrock::kFrameVideo, reinterpret_cast<LPARAM>(frame));
        PumpWaitingMessages();
    };
    bench_tree::AgainstFloor(state, 0, preview, viewer);
    state.counters["payload_bytes"] = double(payload.size());
}
BENCHMARK(BM_ViewerAgainstPreview)
    ->ArgName("preview")
    ->Arg(kViewerWidth)
    ->Arg(360)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->MinTime(1.0);

// The stretch alone: a decoded 360 x 243 picture onto the viewer's client.
void BM_ShrinkPicture(benchmark::State& state)
{
    const size_t stride = (360 * 3 + 3) & ~3;
    std::vector<uint8_t> picture(stride * 243);
    for (size_t i = 0; i < picture.size(); ++i)
        picture[i] = uint8_t(i * 7);
    quenby::PictureScale scale;
    std::vector<uint32_t> out;
    for (auto _ : state) {
        scale.Scale(picture.data(), 360, 243, kViewerWidth, kViewerHeight, out);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_ShrinkPicture)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    UseSetupResources();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
