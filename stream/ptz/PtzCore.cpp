/*
 * Runs a PTZ connection for one camera through window messages. Open keeps the credentials and
 * starts an asynchronous connect. The window's socket reports reach OnSocketMsg: the connect path
 * sends the login and may start the keep-alive timer, and the read path gathers bytes in m_receive
 * and hands each complete reply to OnReply. Commands go out at once through Send, Command and
 * Move. Errors and acknowledgements reach the owner only as posted messages, and CloseSocket
 * resets the connected flag, the reassembly buffer and the timer together.
 */
#include "stream/ptz/PtzCore.h"

#include "codecs/Md4.h"

#include <algorithm>

namespace
{

// Message ids of this client's own traffic.
enum : uint16_t {
    kPtzLogin = 0x2010,
    kPtzLogout = 0x2011,
    kPtzKeepAlive = 0x2017,
};

// Codes this client reports through Fail.
enum : uint16_t {
    kConnectFailed = 0xF401,
    kConnectionClosed = 0xF402,
    kSendReceive = 0xF403,
    kTimeOut = 0xF405,
};

// Id of the keep-alive timer on m_window.
constexpr UINT_PTR kKeepAliveTimer = 10000;
// What one read takes at most.
constexpr uint32_t kReceiveChunk = 1024;

// Codes that close the socket before they are reported. kConnectionClosed is not among them
// because its path closes the socket itself.
bool EndsConnection(uint16_t code)
{
    switch (code) {
    case 0xF301:
    case 0xF302:
    case 0xF305:
    case kConnectFailed:
    case kSendReceive:
    case kTimeOut:
        return true;
    default:
        return false;
    }
}

void PutHeader(uint8_t* out, uint32_t* at, uint16_t id, uint32_t length)
{
    NetPutHeader(out, at, { id, 0, length });
}

} // namespace

// m_receive takes its room from m_dialect, which is already initialized because it is declared
// before m_receive.
CPtzCore::CPtzCore(CWndBase* window, const HWND& owner, PtzDialect dialect)
    : m_window(window)
    , m_owner(owner)
    , m_dialect(std::move(dialect))
    , m_socket(window)
    , m_receive(m_dialect.replyRoom)
{
}

CPtzCore::~CPtzCore()
{
    CloseSocket();
}

int CPtzCore::Open(int camera, const char* user, const char* password, const char* host, int port)
{
    // Any earlier connection, with its buffered bytes and its timer, is dropped first, even when
    // host is null.
    CloseSocket();
    if (!host)
        return 0;
    CopyFixedText(m_host, sizeof m_host, host, sizeof m_host);
    CopyFullField(m_user, sizeof m_user, user ? user : "", sizeof m_user);
    CopyFullField(m_password, sizeof m_password, password ? password : "", sizeof m_password);
    m_nCamera = camera;
    m_nPort = port;
    // Reads are chosen once connected.
    return m_socket.StartConnect(m_host, port, FD_CONNECT | FD_CLOSE) ? 1 : 0;
}

int CPtzCore::Logout()
{
    if (!HasSocket())
        return 1;
    return Send(kPtzLogout, {}) ? 1 : 0;
}

int CPtzCore::EncodeMove(uint8_t* buffer, int* length, const PtzMove& move) const
{
    uint32_t at = 0;
    // An 8-byte header plus a 6-byte body of camera, selector and two single bytes makes 14 bytes,
    // which fits the 16-byte buffer in Move.
    PutHeader(buffer, &at, move.opcode, 6);
    NetPutU16(buffer, &at, Camera());
    NetPutU16(buffer, &at, move.selector);
    NetPutU8(buffer, &at, move.first);
    NetPutU8(buffer, &at, move.second);
    if (length)
        *length = int(at);
    return int(at);
}

int CPtzCore::Move(const PtzMove& move)
{
    uint8_t out[16];
    const int n = EncodeMove(out, nullptr, move);
    // A failed send reports 0xF403, which also closes the socket.
    if (!SendNow(out, uint32_t(n)))
        Fail(kSendReceive);
    return n;
}

bool CPtzCore::Send(uint16_t id, std::initializer_list<uint16_t> words)
{
    uint8_t out[NET_MSG_HEADER_SIZE + 2 * 4];
    // At most four words fit the buffer. For example, {1, 2} gives a body length of 4, and 12
    // bytes are sent.
    if (words.size() > 4)
        return false;
    uint32_t at = 0;
    PutHeader(out, &at, id, uint32_t(2 * words.size()));
    for (uint16_t w : words)
        NetPutU16(out, &at, w);
    return SendNow(out, at);
}

void CPtzCore::Command(uint16_t id, std::initializer_list<uint16_t> words)
{
    if (!Send(id, words))
        Fail(kSendReceive);
}

bool CPtzCore::SendNow(const uint8_t* bytes, uint32_t n)
{
    // A partial send counts as a failure, and nothing is retried.
    return HasSocket() && m_socket.Send(bytes, int(n)) == int(n);
}

void CPtzCore::OnSocketMsg(WPARAM wParam, LPARAM lParam)
{
    // Reports of a socket closed since are stale.
    if (m_socket.Reports(wParam))
        DispatchSocketEvent(lParam,
            { [this] { OnReceived(); }, [this] { OnConnected(); },
                [this] {
                    // The socket is closed here because Fail does not close it for
                    // kConnectionClosed.
                    CloseSocket();
                    Fail(kConnectionClosed);
                },
                [this](WORD code) { Fail(code); } });
}

void CPtzCore::OnConnected()
{
    m_bConnected = true;
    // Reads are selected only once connected; if that fails, no login goes out.
    if (!m_socket.AsyncSelect(FD_READ | FD_CLOSE))
        return;
    uint8_t login[NET_MSG_HEADER_SIZE + 33];
    uint32_t at = 0;
    // The 33-byte body is the MD4 digests of the full 16-byte user and password fields, then the
    // camera number cut to its low byte.
    PutHeader(login, &at, kPtzLogin, 33);
    MD4Digest(reinterpret_cast<const uint8_t*>(m_user), sizeof m_user, login + at);
    at += 16;
    MD4Digest(reinterpret_cast<const uint8_t*>(m_password), sizeof m_password, login + at);
    at += 16;
    NetPutU8(login, &at, static_cast<uint8_t>(m_nCamera));
    // The keep-alive timer starts only after the login went out whole.
    if (!SendNow(login, at))
        Fail(kSendReceive);
    else if (m_dialect.keepAliveMs)
        m_window->SetTimer(kKeepAliveTimer, m_dialect.keepAliveMs);
}

void CPtzCore::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kKeepAliveTimer)
        return;
    // The timer stops itself once the connection is gone or a keep-alive send fails, and no error
    // is reported from here.
    if (!m_bConnected || !Send(kPtzKeepAlive, {}))
        m_window->KillTimer(kKeepAliveTimer);
}

void CPtzCore::OnReceived()
{
    if (!m_bConnected)
        return;
    // Each read takes at most 1024 bytes and never more than the reassembler's free room.
    const int room = int(std::min(kReceiveChunk, m_receive.FreeRoom()));
    const int n = m_socket.Receive(m_receive.FreeSpace(), room);
    if (n <= 0)
        return;
    m_receive.Added(uint32_t(n));
    // Each reply by its header's length, however the bytes arrive.
    for (;;) {
        NET_MSG_HEADER h;
        const uint8_t* body = nullptr;
        const CMessageReassembler::Result r = m_receive.Front(&h, &body);
        if (r == CMessageReassembler::NeedMore)
            return;
        if (r == CMessageReassembler::TooLarge) {
            // A reply larger than replyRoom fails the connection, which closes the socket and
            // resets the buffer.
            Fail(kSendReceive);
            return;
        }
        m_receive.Consume();
        OnReply(h, body);
        // A reply that ended the connection voids what follows it.
        if (!HasSocket())
            return;
    }
}

void CPtzCore::OnReply(const NET_MSG_HEADER& header, const uint8_t* body)
{
    // The dialect's hook sees the reply before its status is examined.
    if (m_dialect.takeReply && m_dialect.takeReply(header, body))
        return;
    // A nonzero status goes to Fail as the error code. The default ignoredReply of -1 never equals
    // a 16-bit id, so every other reply is then acknowledged with its id as wParam.
    if (header.word2)
        Fail(header.word2);
    else if (int(header.msgId) != m_dialect.ignoredReply)
        ::PostMessage(m_owner, WM_PTZ_ACK, header.msgId, 0);
}

void CPtzCore::Fail(uint16_t code)
{
    if (EndsConnection(code))
        CloseSocket();
    ::PostMessage(m_owner, WM_PTZ_ERROR, code, 0);
}

void CPtzCore::CloseSocket()
{
    m_socket.Close();
    m_bConnected = false;
    m_receive.Reset();
    // KillTimer is skipped when the dialect has no keep-alive or the window has no handle.
    if (m_dialect.keepAliveMs && m_window->GetSafeHwnd())
        m_window->KillTimer(kKeepAliveTimer);
}
