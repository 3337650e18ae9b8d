// The client's connection: login, the receive thread and its end.
#include "viewer/tessaly/KelmothClient.h"

#include "link/Deadline.h"
#include "messages/WindowMessages.h"
#include "platform/msg/Sync.h"
#include "platform/msg/WinThread.h"
#include "platform/msg/WndBase.h"
#include "platform/ui/WindowBlit.h"
#include "viewer/tessaly/KelmothWire.h"
#include "viewer/tessaly/LoginToken.h"
#include "viewer/tessaly/MediaFrame.h"
#include "viewer/tessaly/Mpeg4Decoder.h"
#include "viewer/tessaly/VideoRenderer.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace tessaly
{

namespace
{

// How long the non-blocking connect waits for the socket to become ready.
constexpr int kConnectWaitMs = 5000;
// The send and receive time-outs set on the socket once it is connected.
constexpr DWORD kTransferTimeoutMs = 10000;
// The whole login, both requests and both replies: a server that trickles
// its replies a byte at a time would otherwise hold the caller for as long
// as each byte comes within the receive time-out.
constexpr DWORD kLoginLimitMs = 20000;

DWORD ReceiveThread(LPVOID client)
{
    return static_cast<CKelmothClient*>(client)->Run();
}

void ReportClosed()
{
    std::fputs("network connection is closed\n", stdout);
}

} // namespace

CKelmothClient::CKelmothClient(HWND hVideoWnd, HWND hNotifyWnd)
    : m_hNotifyWnd(hNotifyWnd ? hNotifyWnd : hVideoWnd)
    , m_hVideoWnd(hVideoWnd)
{
    // The event is auto-reset and starts unsignalled. Run waits on it at its end, so the thread
    // returns only after Stop or the destructor signals.
    AfxSocketInit();
    m_hStopEvent = CreateEvent(nullptr, FALSE, FALSE, nullptr);
}

CKelmothClient::~CKelmothClient()
{
    // The stop flag first, then the socket: the receive thread then ends
    // at once, whatever call it is in, and reports nothing.
    m_bStop = 1;
    Disconnect();
    if (m_hThread) {
        SetEvent(m_hStopEvent);
        WaitForSingleObject(m_hThread, INFINITE);
        CloseHandle(m_hThread);
        m_hThread = nullptr;
    }
    CloseHandle(m_hStopEvent);
    // The decoder and renderer are freed only after the thread is joined, because the thread uses
    // them.
    m_pDecoder.reset();
    delete m_pRenderer;
}

int CKelmothClient::Play(char* address, char* name, char* password, unsigned short port)
{
    m_serverAddress = sockaddr_in {};
    m_serverAddress.sin_family = AF_INET;
    // With no address, inet_addr is given an empty string.
    m_serverAddress.sin_addr.s_addr = inet_addr(address ? address : "");
    m_serverAddress.sin_port = htons(port);
    // A name longer than the field is cut to it, terminator included.
    std::memset(m_szStreamName, 0, sizeof m_szStreamName);
    if (name)
        std::strncpy(m_szStreamName, name, sizeof m_szStreamName - 1);

    if (!Connect())
        return KELMOTH_FAILURE;
    // The deadline starts after the connection and covers both requests and both replies.
    const CDeadline deadline(kLoginLimitMs);
    // The first request goes out before the challenge is known.
    if (!SendLogin()) {
        Disconnect();
        return KELMOTH_FAILURE;
    }
    if (ReadReply(deadline) == KELMOTH_FAILURE) {
        Disconnect();
        return KELMOTH_FAILURE;
    }
    // The challenge comes from the first reply, and the token is built from the challenge and the
    // password.
    ReadChallenge(m_reply, m_szChallenge);
    const std::string token = MakeLoginToken(m_szChallenge, password ? password : "");
    std::memset(m_szToken, 0, sizeof m_szToken);
    // The token has to fit with its terminator: the 64-byte field takes at most 63 characters.
    if (token.size() >= sizeof m_szToken) {
        Disconnect();
        return KELMOTH_FAILURE;
    }
    std::memcpy(m_szToken, token.data(), token.size());
    if (!SendLogin()) {
        Disconnect();
        return KELMOTH_FAILURE;
    }
    const int status = ReadReply(deadline);
    // A status other than accepted is returned unchanged, so the caller sees the server's refusal.
    if (status != KELMOTH_ACCEPTED) {
        Disconnect();
        return status;
    }

    // The thread reads these, so they are reset before it starts. m_bStop is cleared so that its
    // loop runs.
    m_nFramesProcessed = 0;
    m_nKeyFramesUnplayed = 0;
    m_bUnplayable = 0;
    m_bResync = 1;
    m_bStop = 0;
    delete m_pRenderer;
    // The renderer is replaced before the thread starts, so the thread never sees the previous
    // one.
    m_pRenderer = new CVideoRenderer;
    m_hThread = CreateThread(nullptr, 0, ReceiveThread, this, 0, nullptr);
    if (!m_hThread) {
        Disconnect();
        return KELMOTH_FAILURE;
    }
    return 0;
}

int CKelmothClient::Stop()
{
    // The flag before the socket, so that the receive thread takes the
    // closed socket for the stop it is and posts no failure.
    m_bStop = 1;
    // Closing the socket makes the thread's select or recv fail. The event then lets the thread
    // return so it can be joined.
    const int result = Disconnect();
    if (m_hThread) {
        SetEvent(m_hStopEvent);
        WaitForSingleObject(m_hThread, INFINITE);
        CloseHandle(m_hThread);
        m_hThread = nullptr;
    }
    m_pDecoder.reset();
    m_bDecoderReady = 0;
    delete m_pRenderer;
    m_pRenderer = nullptr;
    const uint32_t black = 0;
    // BlitToWindow is handed a single black 32-bit pixel.
    BlitToWindow(m_hVideoWnd, &black, 1, 1, 4);
    return result;
}

int CKelmothClient::UpdateBounds()
{
    if (m_pRenderer)
        m_pRenderer->Refresh();
    return 1;
}

int CKelmothClient::Connect()
{
    const SOCKET s = ws::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (s == INVALID_SOCKET)
        return 0;
    m_socket = s;
    unsigned long nonBlocking = 1;
    // The connect is non-blocking so that its wait is bounded by kConnectWaitMs rather than by the
    // system.
    ws::ioctlsocket(s, FIONBIO, &nonBlocking);
    if (ws::connect(s, reinterpret_cast<const sockaddr*>(&m_serverAddress), sizeof m_serverAddress)
        == SOCKET_ERROR) {
        const int error = WSAGetLastError();
        // Any error other than a connection still in progress fails at once.
        if (error != WSAEWOULDBLOCK && error != WSAEINPROGRESS) {
            Disconnect();
            return 0;
        }
        ws::SelectResult ready;
        // The socket is watched for reading, writing and errors. A time-out or an error from
        // select closes it.
        if (ws::select(s, true, true, true, kConnectWaitMs, &ready) <= 0) {
            Disconnect();
            return 0;
        }
        // A refused connection reports failure (or only readability): it
        // fails here rather than at the first send.
        int pending = 0;
        int length = sizeof pending;
        if (ready.failed || (ready.readable && !ready.writable)
            || ws::getsockopt(s, SOL_SOCKET, SO_ERROR, &pending, &length) == SOCKET_ERROR || pending) {
            Disconnect();
            return 0;
        }
    }
    unsigned long blocking = 0;
    // Back in blocking mode, the ten-second time-outs bound every later send and receive.
    ws::ioctlsocket(s, FIONBIO, &blocking);
    const DWORD timeout = kTransferTimeoutMs;
    if (ws::setsockopt(s, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout) == SOCKET_ERROR
        || ws::setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout) == SOCKET_ERROR) {
        Disconnect();
        return 0;
    }
    m_bConnected = 1;
    return 1;
}

int CKelmothClient::Disconnect()
{
    // Exchanging with 0 closes the socket only once, even when Stop and the destructor both call
    // this.
    const SOCKET s = m_socket.exchange(0);
    if (s)
        ws::closesocket(s);
    m_bConnected = 0;
    return 1;
}

int CKelmothClient::SendLogin()
{
    uint8_t request[KELMOTH_LOGIN_SIZE];
    BuildLoginRequest(request, m_szToken, m_szStreamName);
    const char* at = reinterpret_cast<const char*>(request);
    int left = int(sizeof request);
    // send may take only part of the request, so the loop continues until every byte has gone. A
    // result of 0 or an error fails.
    while (left > 0) {
        const int sent = ws::send(m_socket, at, left, 0);
        if (sent <= 0)
            return 0;
        at += sent;
        left -= sent;
    }
    return 1;
}

bool CKelmothClient::RecvAll(SOCKET s, uint8_t* buffer, uint32_t n, const CDeadline* deadline)
{
    uint32_t got = 0;
    while (got < n) {
        // Each recv is capped at 0x10000000 bytes so the int count stays positive. For example,
        // 0x30000000 bytes arrive in three chunks.
        const uint32_t chunk = n - got > 0x10000000u ? 0x10000000u : n - got;
        char* at = reinterpret_cast<char*>(buffer + got);
        const int r = deadline ? RecvBefore(s, at, int(chunk), *deadline) : ws::recv(s, at, int(chunk), 0);
        // A result of 0 means the peer closed the connection. WSAEWOULDBLOCK is retried, and other
        // errors fail.
        if (r == 0)
            return false;
        if (r == SOCKET_ERROR) {
            if (WSAGetLastError() == WSAEWOULDBLOCK)
                continue;
            return false;
        }
        got += uint32_t(r);
    }
    return true;
}

int CKelmothClient::ReadReply(const CDeadline& deadline)
{
    const SOCKET s = m_socket;
    bool closed = false;
    const int status = ReadLoginReply(
        [&](uint8_t* data, uint32_t n) { return RecvAll(s, data, n, &deadline); }, m_reply, &closed);
    if (closed)
        ReportClosed();
    return status;
}

void CKelmothClient::StreamFailed()
{
    // A socket that Stop closed is no failure of the stream.
    if (!m_bStop)
        PostMessage(m_hNotifyWnd, WM_STREAM_FAILED, 0, 0);
}

unsigned long CKelmothClient::Run()
{
    std::vector<uint8_t> buffer(8192);
    int delivered = 0;
    while (!m_bStop) {
        const SOCKET s = m_socket;
        ws::SelectResult ready;
        // The thread polls only for readability, so the stop flag is checked again between polls.
        if (ws::select(s, true, false, false, 1, &ready) == SOCKET_ERROR) {
            const int error = WSAGetLastError();
            if (error == WSAEINPROGRESS || error == WSAEWOULDBLOCK)
                continue;
            StreamFailed();
            break;
        }
        if (!ready.readable)
            continue;
        KelmothHeader h;
        // The whole message is read with the blocking receive and its time-out. A close, a
        // time-out or a malformed message ends the thread, and StreamFailed posts nothing if Stop
        // set the flag.
        if (!ReadStreamMessage([&](uint8_t* data, uint32_t n) { return RecvAll(s, data, n); }, buffer, &h)) {
            StreamFailed();
            break;
        }
        // Empty messages and those that are not media are skipped, and so are frames that fail to
        // parse.
        if (h.length == 0 || h.type != KELMOTH_MEDIA)
            continue;
        MediaFrameFields fields;
        if (!ParseMediaFrame(buffer.data(), h.length, &fields))
            continue;
        // Until a first frame has gone through, B frames have no reference.
        if (delivered == 0 && fields.frameType == KELMOTH_FRAME_BIDIRECTIONAL)
            continue;
        ++delivered;
        // The flag is checked again before decoding, since Stop may have come while the message
        // was being read.
        if (m_bStop)
            break;
        CMediaFrame* frame = NewMediaFrame(fields.video, fields.videoSize,
            double(fields.seconds) + double(fields.fraction) * 1e-7, fields.frameType);
        if (frame)
            OnRecvFrame(frame);
        // The decode path sets m_bUnplayable. The thread then reports the failure and stops
        // receiving.
        if (m_bUnplayable) {
            StreamFailed();
            break;
        }
    }
    // The buffer's memory is released before the thread waits for the stop event.
    std::vector<uint8_t>().swap(buffer);
    WaitForSingleObject(m_hStopEvent, INFINITE);
    return 1;
}

} // namespace tessaly
