/*
 * Implements the fixture's helpers. SetUp builds a loopback server with a fixed challenge, 2 ms
 * frames and 50 ms keepalives, plus a 176 x 144 video window and a notify window counting
 * WM_STREAM_FAILED. Tests set server->stream and server->faults before StartServer, then call
 * NewClient and Play. PumpUntil runs this thread's message loop so the client's posted blits and
 * failure notices arrive. ShownIndex decodes the frame number drawn as blocks along row 8, and
 * MeanDifference compares pixels with a freshly drawn pattern converted with the client's colour
 * arithmetic.
 */
#include "KelmothFixture.h"

#include "platform/msg/WndBase.h"
#include "tests/support/SuitePaths.h"
#include "viewer/tessaly/ColourConvert.h"

#include <QString>

#include <cstdlib>

BEGIN_MESSAGE_MAP(CNotifyWnd, CWnd)
ON_MESSAGE(WM_STREAM_FAILED, OnStreamFailed)
END_MESSAGE_MAP()

void CRecordingClient::DisplayFrame(
    unsigned char* y, unsigned char* u, unsigned char* v, int yStride, int uvStride)
{
    // Decodes the frame number from the Y plane, most significant bit first, then hands the frame
    // on to the client's own drawing.
    int index = 0;
    for (int bit = 0; bit < sim::kPatternCodeBits; ++bit)
        index = index * 2 + (y[8 * yStride + bit * sim::kPatternCodeBlock + 8] > 128 ? 1 : 0);
    shown.push_back(index);
    CKelmothClient::DisplayFrame(y, u, v, yStride, uvStride);
}

void KelmothFixture::SetUp()
{
    profile = sim::MakeProfile(2);
    profile.password = "secret";
    profile.address = 0x7F000001;
    server = std::make_unique<sim::KelmothServer>(profile);
    server->challenge = "5d41402abc4b2a76b9719d911017c592";
    server->stream.frameIntervalMs = 2;
    server->stream.keepaliveMs = 50;
    MakeWindow(&video, 176, 144);
    ASSERT_TRUE(notify.CreateMessageWindow());
}

void KelmothFixture::TearDown()
{
    server->Stop();
    // Guarded because a test may already have destroyed the video window.
    if (video.m_hWnd)
        video.DestroyWindow();
    if (notify.m_hWnd)
        notify.DestroyWindow();
}

void KelmothFixture::StartServer()
{
    // Port 0 here; Play uses server->Port() unless a test passes its own port.
    ASSERT_TRUE(server->Start("127.0.0.1", 0));
}

void KelmothFixture::MakeWindow(CWnd* wnd, int width, int height)
{
    ASSERT_TRUE(
        wnd->CreateEx(0, nullptr, "video", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr, nullptr));
}

std::unique_ptr<tessaly::CKelmothClient> KelmothFixture::NewClient()
{
    return std::make_unique<tessaly::CKelmothClient>(video.m_hWnd, notify.m_hWnd);
}

int KelmothFixture::Play(
    tessaly::CKelmothClient* client, const char* password, const char* name, uint16_t port)
{
    // Local copies give the client's Play writable char buffers.
    char address[] = "127.0.0.1";
    std::string pass(password), content(name);
    return client->Play(address, content.data(), pass.data(), port ? port : server->Port());
}

bool KelmothFixture::PumpUntil(const std::function<bool()>& done, int ms)
{
    return PumpMessagesUntil(done, DWORD(ms));
}

bool KelmothFixture::WaitProcessed(tessaly::CKelmothClient* client, int frames)
{
    return PumpUntil([&] { return client->FramesProcessed() >= frames; });
}

int KelmothFixture::ShownIndex(const QImage& image, QPoint origin)
{
    int index = 0;
    for (int bit = 0; bit < sim::kPatternCodeBits; ++bit) {
        const QPoint at = origin + QPoint(bit * sim::kPatternCodeBlock + sim::kPatternCodeBlock / 2, 8);
        // A picture too small for the code row gives -1 instead of reading outside it.
        if (!image.valid(at))
            return -1;
        index = index * 2 + (qGreen(image.pixel(at)) > 128 ? 1 : 0);
    }
    return index;
}

double KelmothFixture::MeanDifference(
    const QImage& image, QPoint origin, int index, int width, int height, QRect part)
{
    sim::YuvPicture source;
    source.width = width;
    source.height = height;
    sim::DrawTestPattern(index, &source);
    if (part.isNull())
        part = QRect(0, 0, width, height);
    double sum = 0;
    for (int y = part.top(); y <= part.bottom(); ++y) {
        for (int x = part.left(); x <= part.right(); ++x) {
            // Chroma is subsampled 2 x 2: with width 176 a chroma row holds 88 samples, so pixel
            // (5, 3) uses chroma index 1 * 88 + 2 = 90.
            const size_t c = size_t(y / 2) * size_t((width + 1) / 2) + size_t(x / 2);
            const tessaly::Rgb want
                = tessaly::YCbCrToRgb(source.y[size_t(y) * width + x], source.cb[c], source.cr[c]);
            const QRgb got = image.pixel(origin + QPoint(x, y));
            sum += std::abs(qRed(got) - want.r) + std::abs(qGreen(got) - want.g)
                + std::abs(qBlue(got) - want.b);
        }
    }
    // Averaged over three channels and every pixel, so the tests' 4.0 means about four levels per
    // channel.
    return sum / (3.0 * part.width() * part.height());
}

void KelmothFixture::Keep(const QImage& image, const char* name)
{
    image.save(QString::fromStdString(suite::BuildDir() + "/") + name);
}
