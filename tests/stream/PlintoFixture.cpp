/*
 * Supports the camera-client tests. COwnerWnd records each message the client posts and frees the
 * PTZ records it receives. For each slot frame it copies the slot, decodes the copy into a 360 x
 * 243 bottom-up picture and, when acknowledge is set, calls reqNextFrame so the camera may send
 * the next. PlintoFixture starts the simulated camera in SetUp, creates the network thread on the
 * first StartService and, in TearDown, ends the thread before destroying the camera. The owner's
 * client pointer is set only while the thread lives, and that is how OnFrame tells live frames
 * from stale ones.
 */
#include "tests/stream/PlintoFixture.h"

#include "codecs/ByteOrder.h"
#include "platform/decoder/Decompress601.h"
#include "stream/plinto/PTZCtrl.h"

#include <cstring>

using namespace plinto;

namespace plinto_test
{

namespace
{

constexpr LONG kWidth = 360, kHeight = 243;

} // namespace

BEGIN_MESSAGE_MAP(COwnerWnd, CWndBase)
ON_MESSAGE(WM_STREAM_FRAME, OnFrame)
ON_MESSAGE(WM_STREAM_ERROR, OnError)
ON_MESSAGE(WM_STREAM_ACK, OnAck)
ON_MESSAGE(WM_STREAM_VERSION, OnVersion)
ON_MESSAGE(WM_STREAM_DOUT, OnDout)
ON_MESSAGE(WM_STREAM_INSTALL_INFO, OnInstall)
ON_MESSAGE(WM_PTZ_INFO, OnPtzInfo)
ON_MESSAGE(WM_PTZ_ACK, OnPtzAck)
ON_MESSAGE(WM_PTZ_ERROR, OnPtzError)
END_MESSAGE_MAP()

COwnerWnd::COwnerWnd()
    : m_decoder(decompress601_open())
{
    // The window must exist before any thread starts, so the client's posts have a target.
    CreateMessageWindow();
}

COwnerWnd::~COwnerWnd()
{
    decompress601_close(m_decoder);
    DestroyWindow();
}

size_t COwnerWnd::Count(UINT message) const
{
    size_t n = 0;
    for (const Posted& p : posted)
        n += p.message == message ? 1 : 0;
    return n;
}

bool COwnerWnd::Has(UINT message, WPARAM wParam) const
{
    for (const Posted& p : posted) {
        if (p.message == message && p.wParam == wParam)
            return true;
    }
    return false;
}

LRESULT COwnerWnd::OnOther(UINT message, WPARAM wParam, LPARAM lParam)
{
    posted.push_back({ message, wParam, lParam });
    return 0;
}

LRESULT COwnerWnd::OnPtzInfo(WPARAM wParam, LPARAM lParam)
{
    posted.push_back({ WM_PTZ_INFO, wParam, lParam });
    // The receiver owns the lists; the test keeps what it needs before.
    auto* info = reinterpret_cast<tagPTZINFO*>(lParam);
    // A null record is only counted. The first name is read only when the first list has entries,
    // so an empty list is never indexed.
    if (info) {
        ptzInfoCounts = { info->nCount1, info->nCount2 };
        if (info->nCount1 > 0)
            ptzFirstName = info->pList1[0].szName;
        // The receiver owns the record and both arrays: array delete for the lists, scalar delete
        // for the record.
        delete[] info->pList1;
        delete[] info->pList2;
        delete info;
    }
    return 0;
}

LRESULT COwnerWnd::OnFrame(WPARAM wParam, LPARAM lParam)
{
    // A null client means the thread has ended and lParam may point into a freed slot. Such a
    // frame is dropped, not even recorded.
    if (!client)
        return 0;
    posted.push_back({ WM_STREAM_FRAME, wParam, lParam });
    // A nonzero wParam is a status with no slot, so there is nothing to decode.
    if (wParam) {
        statusFrames.push_back(wParam);
    } else {
        // As the preview does: copy the slot, decode the copy, then ask for
        // the next frame.
        auto seen = std::make_unique<SeenFrame>();
        seen->slot = reinterpret_cast<const tagONLINEFRAME*>(lParam);
        // Copied before decoding because the slot is reused once the next frame is asked for.
        std::memcpy(&seen->copy, seen->slot, sizeof seen->copy);
        int32_t info[10] = {};
        // Only the payload length is passed in info; the other entries stay zero.
        info[5] = int32_t(seen->copy.dwPayloadLength);
        // 40 is sizeof(BITMAPINFOHEADER). A positive height makes the picture bottom-up, at 24
        // bits per pixel.
        BITMAPINFOHEADER header { 40, kWidth, kHeight, 1, 24, 0, 0, 0, 0, 0, 0 };
        // 360 * 3 * 243 = 262440 bytes. Rows of 1080 bytes are already a multiple of 4, so there
        // is no padding.
        picture.assign(size_t(kWidth) * 3 * size_t(kHeight), 0);
        tagDecodeParm parm { 1, 0, 0, info, seen->copy.byPayload, &header, picture.data() };
        seen->decodeResult = decompress601_ex(m_decoder, &parm);
        if (seen->decodeResult == 0) {
            if (seen->copy.nRotated)
                RotatePicture();
            seen->pictureNumber = sim::ReadPatternNumber(
                picture.data(), kWidth, kHeight, kWidth * 3, true, seen->copy.wWidth, seen->copy.wHeight);
        }
        frames.push_back(std::move(seen));
    }
    // Acknowledged only after the copy and decode, so the slot is no longer needed when the camera
    // may refill it.
    if (acknowledge)
        client->reqNextFrame();
    return 0;
}

void COwnerWnd::RotatePicture()
{
    // 180 degrees: the pixel order of the whole picture reversed.
    const size_t pixels = picture.size() / 3;
    // 360 x 243 = 87480 pixels gives 43740 swaps. Whole 3-byte pixels are swapped, so the channel
    // order inside each pixel is kept.
    for (size_t i = 0; i < pixels / 2; ++i) {
        for (int k = 0; k < 3; ++k)
            std::swap(picture[i * 3 + size_t(k)], picture[(pixels - 1 - i) * 3 + size_t(k)]);
    }
}

bool PumpUntil(const std::function<bool()>& done, DWORD ms)
{
    return PumpMessagesUntil(done, ms);
}

void PlintoFixture::SetUp()
{
    camera = std::make_unique<sim::CameraStream>(profile);
    ASSERT_TRUE(camera->Start(address, 0));
}

void PlintoFixture::TearDown()
{
    // The thread ends before the camera is destroyed.
    EndThread();
    camera.reset();
}

CNetThread* PlintoFixture::StartThread()
{
    thread = new CNetThread;
    thread->ResumeThread();
    // m_pOnNetCtrl is read only after the ready event or a 5-second timeout.
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(thread->m_hReadyEvent, 5000));
    owner.client = thread->m_pOnNetCtrl;
    return thread;
}

tagReqServiceParm PlintoFixture::Request(BYTE channel, const char* password) const
{
    tagReqServiceParm p {};
    // 0 marks the owner as a window, whose handle goes in hOwner.
    p.nOwnerIsThread = 0;
    p.hOwner = reinterpret_cast<DWORD_PTR>(owner.m_hWnd);
    CopyFullField(p.szIpAddr, sizeof p.szIpAddr, address, std::strlen(address));
    CopyFullField(p.szUserName, sizeof p.szUserName, "admin", 5);
    CopyFullField(p.szPassword, sizeof p.szPassword, password, std::strlen(password));
    p.byChannel = channel;
    p.byParm1 = 2;
    p.byParm2 = 2;
    // These reach the camera as 0x0F, 0, 0, 0 in the start request, as the stream test checks.
    p.dwParm3 = 0x0F000000;
    p.dwParm4 = 0x0F000000;
    return p;
}

int PlintoFixture::StartService(BYTE channel, const char* password)
{
    // The thread is created on first use, so repeated starts reuse it.
    if (!thread)
        StartThread();
    return Client()->startService(Request(channel, password), camera->Port());
}

bool PlintoFixture::WaitFrames(size_t n, DWORD ms)
{
    return PumpUntil([&] { return owner.frames.size() >= n; }, ms);
}

void PlintoFixture::EndThread()
{
    if (!thread)
        return;
    // Cleared first, so frames still queued when the thread ends are ignored by OnFrame.
    owner.client = nullptr;
    EXPECT_TRUE(CNetThread::EndThread(thread, 10000));
    thread = nullptr;
    // Messages the client posted before it ended are of no further use.
    PumpWaitingMessages();
}

std::vector<sim::StreamEvent> PlintoFixture::Received(uint16_t id) const
{
    std::vector<sim::StreamEvent> out;
    for (const sim::StreamEvent& e : camera->Log()) {
        // Frames sent by the camera are skipped; only the client's requests with this id are kept.
        if (!e.frame && e.id == id)
            out.push_back(e);
    }
    return out;
}

} // namespace plinto_test
