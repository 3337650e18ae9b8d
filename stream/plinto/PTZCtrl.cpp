/*
 * A PTZ client whose hidden window, made in the constructor, receives the socket events. open_ptz
 * keeps the camera, credentials and host, then starts a notify socket tagged with a fresh number.
 * OnConnected sends the login, and OnReceived splits the incoming bytes into replies by header
 * length: a nonzero status is reported as an error, and any other reply becomes WM_PTZ_ACK. The
 * command methods write a header and big-endian fields into small buffers and pass them to Send.
 * Any failed send, and each error that EndsConnection picks, drops the socket and resets the
 * reassembler through CloseSocket.
 */
#include "stream/plinto/PTZCtrl.h"

#include "stream/MessageReassembler.h"
#include "stream/plinto/NotifySocket.h"
#include "stream/plinto/SocketIo.h"
#include "stream/plinto/StreamCodec.h"

#include "codecs/ByteOrder.h"

#include <cstring>

namespace plinto
{

namespace
{

// PTZ replies are short; the room bounds what a device may announce.
constexpr uint32_t kReplyRoom = 1024;
// The reply of the auxiliary output of the other dialect, ignored here.
constexpr WORD kIgnoredReply = 0xE890;

// Only these codes close the socket before being reported; any other refused status is reported
// and the connection stays open.
bool EndsConnection(WORD code)
{
    switch (code) {
    case 0xF301:
    case 0xF302:
    case 0xF305:
    case ERR_CONNECT_FAILED:
    case ERR_SEND_RECEIVE:
    case ERR_TIME_OUT:
        return true;
    default:
        return false;
    }
}

} // namespace

BEGIN_MESSAGE_MAP(CPTZCtrl, CWndBase)
ON_MESSAGE(WM_STREAM_SOCKET, OnSocketMsg)
END_MESSAGE_MAP()

CPTZCtrl::CPTZCtrl()
    : m_pReceive(std::make_unique<CMessageReassembler>(kReplyRoom))
{
    // The window belongs to the constructing thread, so socket events for this client are handled
    // on that thread.
    CreateMessageWindow();
}

CPTZCtrl::~CPTZCtrl()
{
    m_pSocket.reset();
    DestroyWindow();
}

void CPTZCtrl::PostNcDestroy()
{
    // The owner deletes the client; its window going away does not.
    CWndBase::PostNcDestroy();
}

int CPTZCtrl::open_ptz(int camera, char* user, char* password, char* host, int port)
{
    // Dropping the old socket first means its late reports fail the tag check in OnSocketMsg.
    CloseSocket();
    if (!host)
        return 0;
    std::memset(m_szHost, 0, sizeof m_szHost);
    std::strncpy(m_szHost, host, sizeof m_szHost - 1);
    std::memset(m_szUser, 0, sizeof m_szUser);
    std::memset(m_szPassword, 0, sizeof m_szPassword);
    if (user)
        std::memcpy(m_szUser, user, strnlen(user, sizeof m_szUser));
    if (password)
        std::memcpy(m_szPassword, password, strnlen(password, sizeof m_szPassword));
    m_nCamera = camera;
    m_nPort = port;
    // Each socket gets a new tag from m_nextTag, so reports can be matched to the socket that
    // raised them.
    m_pSocket = ConnectNotifySocket(m_hWnd, m_nextTag++, m_szHost, port, 0);
    return m_pSocket ? 1 : 0;
}

int CPTZCtrl::close_ptz()
{
    if (!m_pSocket)
        return 1;
    // The logout is a bare header with an empty body. It is sent directly, so a failed send
    // returns 0 without an error report, and the socket stays open.
    uint8_t logout[HEADER_SIZE];
    PutHeader(logout, MSG_PTZ_LOGOUT, 0, 0);
    return SendAll(m_pSocket->m_hSocket, logout, sizeof logout) ? 1 : 0;
}

int CPTZCtrl::encode_msg(uint8_t* buffer, int* pLength, req_eptz_act_move_t* pReq)
{
    // The body is camera (2), selector (2), value1 (1) and value2 (1), so six bytes. The header is
    // written last because it carries the body length. The buffer must hold HEADER_SIZE plus 6.
    uint32_t at = HEADER_SIZE;
    NetPutU16(buffer, &at, WORD(m_nCamera));
    NetPutU16(buffer, &at, pReq->wSelector);
    NetPutU8(buffer, &at, pReq->byValue1);
    NetPutU8(buffer, &at, pReq->byValue2);
    PutHeader(buffer, pReq->wOpcode, 0, at - HEADER_SIZE);
    if (pLength)
        *pLength = int(at);
    return int(at);
}

int CPTZCtrl::move(req_eptz_act_move_t* pReq)
{
    if (!pReq)
        return 0;
    pReq->wCamera = WORD(m_nCamera);
    uint8_t out[16];
    // The size is returned even when Send fails; that failure only shows up as WM_PTZ_ERROR.
    const int n = encode_msg(out, nullptr, pReq);
    Send(out, uint32_t(n));
    return n;
}

void CPTZCtrl::SendPreset(WORD action, WORD preset)
{
    uint8_t out[16];
    // The body is camera, action and preset, each 2 bytes. The callers pass action 0 to go to a
    // preset, 1 to set it and 2 to clear it.
    uint32_t at = HEADER_SIZE;
    NetPutU16(out, &at, WORD(m_nCamera));
    NetPutU16(out, &at, action);
    NetPutU16(out, &at, preset);
    PutHeader(out, MSG_PTZ_PRESET, 0, at - HEADER_SIZE);
    Send(out, at);
}

void CPTZCtrl::goto_preset(WORD preset)
{
    SendPreset(0, preset);
}

void CPTZCtrl::set_preset(int preset)
{
    SendPreset(1, WORD(preset));
}

void CPTZCtrl::clear_preset(int preset)
{
    SendPreset(2, WORD(preset));
}

void CPTZCtrl::aux_control(WORD value, BYTE on)
{
    uint8_t out[16];
    uint32_t at = HEADER_SIZE;
    NetPutU16(out, &at, WORD(m_nCamera));
    // on picks 257 (0x0101) and off picks 256 (0x0100) as the second word.
    NetPutU16(out, &at, on ? 257 : 256);
    NetPutU16(out, &at, value);
    PutHeader(out, MSG_PTZ_AUX, 0, at - HEADER_SIZE);
    Send(out, at);
}

bool CPTZCtrl::Send(const uint8_t* data, uint32_t size)
{
    // A missing socket and a short send are both reported as ERR_SEND_RECEIVE. EndsConnection
    // closes on that code, so one failed send closes the connection.
    if (m_pSocket && SendAll(m_pSocket->m_hSocket, data, size))
        return true;
    errorHandler(ERR_SEND_RECEIVE);
    return false;
}

LRESULT CPTZCtrl::OnSocketMsg(WPARAM wParam, LPARAM lParam)
{
    // Reports of a socket closed since are stale.
    if (m_pSocket && lParam == m_pSocket->Tag())
        DispatchSocketEvent(wParam,
            { [this] { OnReceived(); }, [this] { OnConnected(); }, [this] { OnClosed(); },
                [this](WORD code) { errorHandler(code); } });
    return 0;
}

void CPTZCtrl::OnConnected()
{
    m_nConnected = 1;
    // The reset keeps bytes left over from an earlier connection from being read as the start of a
    // new reply.
    m_pReceive->Reset();
    // The login body is two 16-byte digests (user, then password) and one camera byte, 33 bytes in
    // all.
    uint8_t login[HEADER_SIZE + 33];
    uint32_t at = HEADER_SIZE;
    uint8_t digest[16];
    char field[17] = {};
    std::memcpy(field, m_szUser, sizeof m_szUser);
    DigestField(field, digest);
    NetPutBytes(login, &at, digest, 16);
    std::memcpy(field, m_szPassword, sizeof m_szPassword);
    DigestField(field, digest);
    NetPutBytes(login, &at, digest, 16);
    NetPutU8(login, &at, BYTE(m_nCamera));
    PutHeader(login, MSG_PTZ_LOGIN, 0, at - HEADER_SIZE);
    Send(login, at);
}

void CPTZCtrl::OnReceived()
{
    if (!m_nConnected)
        return;
    // A read is capped at the reassembler's free room, so a flood waits in the socket rather than
    // overflowing.
    const int n = m_pSocket->Receive(m_pReceive->FreeSpace(), int(m_pReceive->FreeRoom()));
    if (n <= 0)
        return;
    m_pReceive->Added(uint32_t(n));
    // Each reply by its header's length, however the bytes arrive.
    for (;;) {
        NET_MSG_HEADER h;
        const uint8_t* body = nullptr;
        const CMessageReassembler::Result r = m_pReceive->Front(&h, &body);
        if (r == CMessageReassembler::NeedMore)
            return;
        // A reply announcing more than kReplyRoom can never fit. ERR_SEND_RECEIVE makes
        // errorHandler close the connection.
        if (r == CMessageReassembler::TooLarge) {
            errorHandler(ERR_SEND_RECEIVE);
            return;
        }
        m_pReceive->Consume();
        // word2 is the reply's status. A nonzero status is reported with the status itself as the
        // code.
        if (h.word2)
            errorHandler(h.word2);
        else if (h.msgId != kIgnoredReply)
            ::PostMessage(m_hMsgHandler, WM_PTZ_ACK, h.msgId, 0);
        // errorHandler may have closed the socket and reset the reassembler, so the loop must not
        // read further.
        if (!m_pSocket)
            return;
    }
}

void CPTZCtrl::OnClosed()
{
    // A peer close goes straight to the owner as ERR_CONNECTION_CLOSED, bypassing errorHandler.
    CloseSocket();
    ::PostMessage(m_hMsgHandler, WM_PTZ_ERROR, ERR_CONNECTION_CLOSED, 0);
}

void CPTZCtrl::errorHandler(WORD code)
{
    if (EndsConnection(code))
        CloseSocket();
    ::PostMessage(m_hMsgHandler, WM_PTZ_ERROR, code, 0);
}

void CPTZCtrl::CloseSocket()
{
    m_nConnected = 0;
    m_pSocket.reset();
    m_pReceive->Reset();
}

} // namespace plinto
