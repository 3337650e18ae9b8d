// The PTZ client of both stream libraries: its own connection to the device,
// the login for one camera, the commands, the replies and the errors that
// reach the owner window as WM_PTZ_ACK and WM_PTZ_ERROR. Each library's
// CPTZCtrl is the hidden window that hands it the socket's reports (and the
// keep-alive timer where its dialect has one) and adds its dialect's
// commands. Lives on the window's thread.
#pragma once

#include "stream/MessageReassembler.h"
#include "stream/NotifySocket.h"

#include <functional>
#include <initializer_list>

// What the two dialects do differently.
struct PtzDialect {
    // The keep-alive sent every period once logged in; 0: none.
    UINT keepAliveMs = 0;
    // The largest reply taken, header included.
    uint32_t replyRoom = 1024;
    // A reply that is neither acknowledged nor refused; -1: none.
    int ignoredReply = -1;
    // Takes a reply of the dialect's own before its status is looked at;
    // true when it took it.
    std::function<bool(const NET_MSG_HEADER& header, const uint8_t* body)> takeReply;
};

// A move as the caller's request gives it.
struct PtzMove {
    uint16_t opcode, selector;
    uint8_t first, second;
};
template <class Request> PtzMove MoveOf(const Request& r)
{
    return { r.wOpcode, r.wSelector, r.byValue1, r.byValue2 };
}

class CPtzCore
{
public:
    // Reports go to `owner` as it is when they are made.
    CPtzCore(CWndBase* window, const HWND& owner, PtzDialect dialect);
    ~CPtzCore();

    // Keeps the arguments and starts connecting; the login goes out once
    // connected. 1 when under way, 0 when it failed at once.
    int Open(int camera, const char* user, const char* password, const char* host, int port);
    // The logout; 1 when it went out whole or there is no socket, which
    // stays open either way.
    int Logout();
    // The move for the client's camera into buffer; its size (14).
    int EncodeMove(uint8_t* buffer, int* length, const PtzMove& move) const;
    // Sends the move; its size whatever the send did.
    int Move(const PtzMove& move);
    // Sends {id, 0, 2 x words} at once; false without a socket or after a
    // short send.
    bool Send(uint16_t id, std::initializer_list<uint16_t> words);
    // The same, a failed send reported as 0xF403.
    void Command(uint16_t id, std::initializer_list<uint16_t> words);
    // Reports the code to the owner; a code that ends the connection closes
    // the socket first.
    void Fail(uint16_t code);

    void OnSocketMsg(WPARAM wParam, LPARAM lParam);
    void OnTimer(UINT_PTR nIDEvent);

    bool HasSocket() const { return m_socket.IsOpen(); }
    bool IsConnected() const { return m_bConnected; }
    uint16_t Camera() const { return static_cast<uint16_t>(m_nCamera); }

private:
    void OnConnected();
    void OnReceived();
    void OnReply(const NET_MSG_HEADER& header, const uint8_t* body);
    bool SendNow(const uint8_t* bytes, uint32_t n);
    void CloseSocket();

    CWndBase* m_window;
    const HWND& m_owner;
    PtzDialect m_dialect;
    CNotifySocket m_socket;
    CMessageReassembler m_receive;
    bool m_bConnected = false;
    char m_host[32] = {};
    char m_user[16] = {};
    char m_password[16] = {};
    int m_nCamera = 0;
    int m_nPort = 0;
};
