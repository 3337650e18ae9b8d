// CKelmothClient: the viewer client of the streaming-server family. Play
// logs in with a challenge and a digest token, then a receive thread takes
// media frames off the connection, decodes their MPEG-4 video and draws each
// picture into the video window; a connection that breaks after login, and
// a stream the client cannot play, are reported to the notify window with
// WM_STREAM_FAILED. Callers reach it through its constructor and its
// virtual operations, which begin with the deleting destructor, Play and
// Stop, in that order.
#pragma once

#include "platform/msg/WinSock.h"
#include "tessalyExport.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class CDeadline;

namespace tessaly
{

struct CMediaFrame;
class CMpeg4Decoder;
class CVideoRenderer;

class TESSALY_EXPORT CKelmothClient
{
public:
    CKelmothClient(HWND hVideoWnd, HWND hNotifyWnd);
    // Copying a client would share its socket, thread and buffers.
    CKelmothClient(const CKelmothClient&) = delete;
    CKelmothClient& operator=(const CKelmothClient&) = delete;

    virtual ~CKelmothClient();
    // 0 = playing; 1024 = no connection, a failed send or a connection
    // broken during login; any other value = the server's refusal.
    virtual int Play(char* address, char* name, char* password, unsigned short port);
    // Ends playing and paints the video window black; gives 1.
    virtual int Stop();
    // Redraws the last picture at the window's current size; gives 1.
    virtual int UpdateBounds();

    // The body of the receive thread.
    unsigned long Run();

    // What the receive thread has done, for the page and for tests.
    int FramesProcessed() const { return m_nFramesProcessed; }
    bool IsDecoderReady() const { return m_bDecoderReady != 0; }
    int PictureWidth() const { return m_nWidth; }
    int PictureHeight() const { return m_nHeight; }

protected:
    virtual int Disconnect();
    virtual int Connect();
    virtual void DisplayFrame(
        unsigned char* y, unsigned char* u, unsigned char* v, int yStride, int uvStride);
    virtual void OnRecvFrame(CMediaFrame* frame);

private:
    int SendLogin();
    // The login's replies end at the deadline of the whole login.
    int ReadReply(const CDeadline& deadline);
    // Receives n bytes; with a deadline, fails once it has passed.
    bool RecvAll(SOCKET s, uint8_t* buffer, uint32_t n, const CDeadline* deadline = nullptr);
    void StreamFailed();
    // Sets the decoder up from a key frame's stream headers.
    bool SetUpDecoder(const uint8_t* data, size_t size);
    // True when a key frame's stream headers differ from those set up last.
    bool NewStreamHeaders(const uint8_t* data, size_t size) const;
    // False when the frame is dropped (no decoder, or a VOP that broke).
    bool DecodeFrame(const CMediaFrame& frame);
    bool DecodeVop(const uint8_t* vop, size_t size);
    void ShowPicture(const struct DecodedPicture* picture);

    std::atomic<int> m_bDecoderReady { 0 };
    std::atomic<SOCKET> m_socket { 0 };
    HWND m_hNotifyWnd;
    HWND m_hVideoWnd;
    HANDLE m_hStopEvent = nullptr;
    std::atomic<int> m_bStop { 0 };
    std::atomic<int> m_bConnected { 0 };
    HANDLE m_hThread = nullptr;
    sockaddr_in m_serverAddress {};
    char m_szStreamName[128] = {};
    int m_bHeldBack = 0;
    int m_bHeldBackShowable = 0;
    // The decoder gives each reference as it is decoded (a layer without
    // B-VOPs): none is held back. -1 until its first reference told it.
    int m_bLowDelay = -1;
    std::unique_ptr<CMpeg4Decoder> m_pDecoder;
    std::vector<uint8_t> m_streamHeaders; // of the last set-up
    std::atomic<int> m_nFramesProcessed { 0 };
    CVideoRenderer* m_pRenderer = nullptr;
    std::atomic<int> m_nWidth { 0 };
    std::atomic<int> m_nHeight { 0 };
    char m_szToken[64] = {};
    char m_szChallenge[33] = {};
    // After a broken VOP the next one is decoded afresh; each client keeps
    // its own, so one stream's break does not touch another's.
    int m_bResync = 1;
    // References decoded since the last fresh start (up to two): a B-VOP
    // before the second may refer to one the decoder never had.
    int m_nReferences = 0;
    // Key frames that came before the stream played; a stream that cannot
    // play is reported and no longer received.
    int m_nKeyFramesUnplayed = 0;
    int m_bUnplayable = 0;
    uint8_t m_reply[8 + 1024] = {};
};

} // namespace tessaly
