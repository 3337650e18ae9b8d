/*
 * Drives a blocking FTP session to the registration server. Connect opens the control socket and
 * logs in, OpenPassive opens a data socket to the port named by the PASV reply, and
 * RetrieveRecords sends a RETR whose argument is a Base64-encoded scrambled query, then reads
 * records from the data socket. Every wait is capped by its own limit and, once SetDeadline gave
 * one, by the whole deadline through StepLimit. ReplyIs keeps negative replies in m_refusal.
 * Abort, from another thread, shuts the sockets down so that the owning thread's blocked call
 * fails, and the owner then closes them; LookUpDeviceAddress and FetchAll wrap these steps into
 * one lookup or a paged download.
 */
#include "link/FtpClient.h"

#include "codecs/Base64.h"
#include "codecs/ByteOrder.h"
#include "link/Deadline.h"
#include "link/FtpReplies.h"
#include "platform/base/Services.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace
{

constexpr int kTimeoutSeconds = 30;
constexpr DWORD kTransferTimeoutMs = 30000;
constexpr int kReplyRoom = 1024;
constexpr int kCodeGreetingAny = 0;
constexpr int kCodeNeedPassword = 331;
constexpr int kCodeLoggedIn = 230;
constexpr int kCodePassive = 227;
constexpr int kCodeOpening = 150;
// FTP's negative replies: the server understood and said no.
constexpr int kFirstRefusal = 400;
constexpr int kLastRefusal = 599;

// Copies the text and its terminator into malloc memory, so callers release it with free(). A null
// text gives null, as does a failed allocation.
char* HeapCopy(const char* text)
{
    if (!text)
        return nullptr;
    size_t n = std::strlen(text) + 1;
    char* copy = static_cast<char*>(std::malloc(n));
    if (copy)
        std::memcpy(copy, text, n);
    return copy;
}

// Zero means "no socket" throughout the class, so the handle is reset after closing and a second
// close does nothing.
void CloseSocket(SOCKET& s)
{
    if (s) {
        ws::closesocket(s);
        s = 0;
    }
}

} // namespace

CFtpClient::CFtpClient() = default;

CFtpClient::~CFtpClient()
{
    Close();
}

void CFtpClient::CloseControl()
{
    CloseSocket(m_control);
}

void CFtpClient::CloseData()
{
    CloseSocket(m_data);
}

// Connect and the destructor both rely on this; nulling the pointers makes a repeated call
// harmless.
void CFtpClient::Close()
{
    CloseControl();
    CloseData();
    std::free(m_pszUser);
    std::free(m_pszPassword);
    m_pszUser = m_pszPassword = nullptr;
}

// The flag is set before the shutdowns, so a socket created after this point is caught by the
// m_bAborted checks in Connect and OpenPassive. Shutdown rather than close leaves the handles for
// the owning thread to close.
void CFtpClient::Abort()
{
    m_bAborted = true;
    // The member is read once into a local, so the test and the shutdown use one value.
    if (SOCKET control = m_control)
        ws::shutdown(control, SD_BOTH);
    if (SOCKET data = m_data)
        ws::shutdown(data, SD_BOTH);
}

// Loops because send may take fewer bytes than offered. A zero or error result gives 0, so callers
// compare the result with count.
int CFtpClient::SendAll(SOCKET s, const char* bytes, int count)
{
    if (count <= 0)
        return 0;
    int sent = 0;
    while (sent < count) {
        int n = ws::send(s, bytes + sent, count - sent, 0);
        if (n <= 0)
            return 0;
        sent += n;
    }
    return sent;
}

// For example, a 30000 ms step with 12000 ms left on the whole deadline gives 12000; without a
// deadline the step keeps its 30000.
DWORD CFtpClient::StepLimit(DWORD milliseconds) const
{
    return m_pWhole ? std::min(milliseconds, m_pWhole->Remaining()) : milliseconds;
}

int CFtpClient::RecvAll(SOCKET s, char* buffer, int count)
{
    // The whole count within one time-out, however the bytes trickle in.
    return RecvAllBefore(s, buffer, count, CDeadline(kTransferTimeoutMs));
}

// All reads share one deadline, so the count must arrive whole before it. A would-block error
// retries; any other error or a closed peer gives 0.
int CFtpClient::RecvAllBefore(SOCKET s, char* buffer, int count, const CDeadline& deadline)
{
    if (count <= 0)
        return 0;
    int got = 0;
    while (got < count) {
        int n = RecvBefore(s, buffer + got, count - got, deadline);
        if (n == SOCKET_ERROR && WSAGetLastError() == WSAEWOULDBLOCK)
            continue;
        if (n <= 0)
            return 0;
        got += n;
    }
    return got;
}

// Negative seconds count as zero, which ConnectBefore fails at once as a time-out.
bool CFtpClient::ConnectWithTimeout(SOCKET s, const sockaddr_in& address, int seconds)
{
    return ConnectBefore(s, address, DWORD(std::max(seconds, 0)) * 1000);
}

bool CFtpClient::ConnectBefore(SOCKET s, const sockaddr_in& address, DWORD milliseconds)
{
    // A spent deadline fails before any connect is tried, with the same error a timed-out wait
    // leaves.
    if (milliseconds == 0) {
        WSASetLastError(WSAETIMEDOUT);
        return false;
    }
    unsigned long on = 1, off = 0;
    // Non-blocking only for the connect, so that select can bound its wait; blocking mode is
    // restored once the connect has succeeded.
    ws::ioctlsocket(s, FIONBIO, &on);
    if (ws::connect(s, reinterpret_cast<const sockaddr*>(&address), sizeof address) == SOCKET_ERROR) {
        int error = WSAGetLastError();
        if (error != WSAEWOULDBLOCK && error != WSAEINPROGRESS)
            return false;
        ws::SelectResult ready;
        // Waits for readable, writable or failed; a time-out (0) or an error fails the connect.
        if (ws::select(s, true, true, true, int(milliseconds), &ready) <= 0)
            return false;
        if (ready.failed || (!ready.readable && !ready.writable))
            return false;
        int soError = 0, len = sizeof soError;
        // A socket can report ready although the connect failed; SO_ERROR tells which.
        if (ws::getsockopt(s, SOL_SOCKET, SO_ERROR, &soError, &len) == 0 && soError != 0)
            return false;
    }
    ws::ioctlsocket(s, FIONBIO, &off);
    // From here on, each send and receive on the blocking socket times out after the transfer
    // time-out.
    DWORD timeout = kTransferTimeoutMs;
    return ws::setsockopt(s, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout) == 0
        && ws::setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout) == 0;
}

bool CFtpClient::Connect(const char* host, int port, const char* user, const char* password)
{
    // Releases any earlier sockets and login copies before they are replaced.
    Close();
    m_refusal.clear();
    m_controlAddress = {};
    m_controlAddress.sin_family = AF_INET;
    m_controlAddress.sin_port = htons(static_cast<uint16_t>(port));
    m_controlAddress.sin_addr.s_addr = inet_addr(host ? host : "");
    m_pszUser = HeapCopy(user ? user : "");
    m_pszPassword = HeapCopy(password ? password : "");

    char reply[kReplyRoom];
    m_control = ws::socket(AF_INET, SOCK_STREAM, 0);
    if (m_control == INVALID_SOCKET) {
        m_control = 0;
        return false;
    }
    // Checked after the socket exists, so that an Abort either sees the
    // socket or is seen here.
    if (m_bAborted) {
        CloseControl();
        return false;
    }
    // A greeting that says no is kept: a server that says it and hangs up
    // fails the login with its reason.
    bool ok = ConnectBefore(m_control, m_controlAddress, StepLimit(kTimeoutSeconds * 1000))
        && ReplyIs(kCodeGreetingAny, reply, sizeof reply) != kCodeGreetingAny;
    // Any greeting code other than 0 passed, because the wanted code is 0 and ReadReply gives 0
    // only on failure. A 4xx or 5xx greeting is still kept as the refusal, and it stays so if the
    // USER step then gets no reply.
    if (ok) {
        std::string command = std::string("USER ") + m_pszUser + "\r\n";
        ok = SendCommand(command.c_str())
            && ReplyIs(kCodeNeedPassword, reply, sizeof reply) == kCodeNeedPassword;
    }
    if (ok) {
        std::string command = std::string("PASS ") + m_pszPassword + "\r\n";
        ok = SendCommand(command.c_str()) && ReplyIs(kCodeLoggedIn, reply, sizeof reply) == kCodeLoggedIn;
    }
    // Success clears any refusal a step kept. Failure closes only the control socket; the login
    // copies stay until the next Close.
    if (ok)
        m_refusal.clear();
    else
        CloseControl();
    return ok;
}

bool CFtpClient::ConnectToRegServer(const char* host)
{
    return Connect(host, REGSERVER_FTP_PORT, REGSERVER_FTP_USER, REGSERVER_FTP_PASSWORD);
}

bool CFtpClient::SendCommand(const char* text)
{
    int n = static_cast<int>(std::strlen(text));
    // Past the whole deadline no step is begun.
    if (m_pWhole && m_pWhole->Remaining() == 0) {
        WSASetLastError(WSAETIMEDOUT);
        return false;
    }
    // A closed control socket or empty text fails without sending.
    return m_control && n > 0 && SendAll(m_control, text, n) == n;
}

// Example: wanting 331 and reading 530 keeps that line, without its trailing CR LF, as the
// refusal; reading 230 or 0 keeps nothing.
int CFtpClient::ReplyIs(int wanted, char* buffer, int size)
{
    const int code = ReadReply(buffer, size);
    if (code != wanted && code >= kFirstRefusal && code <= kLastRefusal) {
        m_refusal = buffer;
        while (!m_refusal.empty() && (m_refusal.back() == '\n' || m_refusal.back() == '\r'))
            m_refusal.pop_back();
    }
    return code;
}

int CFtpClient::ReadReply(char* buffer, int size)
{
    if (!m_control)
        return 0;
    // The whole reply within the transfer time-out, however it trickles in.
    const CDeadline deadline(StepLimit(kTransferTimeoutMs));
    // Each read hands ReadFtpReply bytes from the control socket, bounded by the one deadline set
    // above.
    const ReplyReader read
        = [&](uint8_t* data, uint32_t n) { return RecvExactlyBefore(m_control, data, n, deadline); };
    return ReadFtpReply(read, buffer, size, m_pfnObserver, m_pObserverData);
}

bool CFtpClient::OpenPassive()
{
    CloseData();
    char reply[kReplyRoom];
    // A failed PASV closes the control connection too, so the session must log in again.
    if (!SendCommand("PASV\r\n") || ReplyIs(kCodePassive, reply, sizeof reply) != kCodePassive) {
        CloseControl();
        return false;
    }
    // A reply that names no port leaves no data connection, as one that
    // cannot be connected does.
    uint16_t port = 0;
    if (!ReadPassivePort(reply, &port))
        return true;
    // The data address is the control address with only the port replaced.
    m_dataAddress = m_controlAddress;
    m_dataAddress.sin_port = htons(port);
    m_data = ws::socket(AF_INET, SOCK_STREAM, 0);
    if (m_data == INVALID_SOCKET) {
        m_data = 0;
        return false;
    }
    if (m_bAborted) {
        CloseData();
        return false;
    }
    // A failed data connect still gives true, with m_data zero; RetrieveRecords checks m_data
    // after the 150 reply.
    if (!ConnectBefore(m_data, m_dataAddress, StepLimit(kTimeoutSeconds * 1000)))
        CloseData();
    return true;
}

int CFtpClient::RetrieveRecords(uint32_t protocol, const RegServerRecord& query, uint32_t start,
    uint32_t count, RegServerRecord* records, uint32_t* total)
{
    uint8_t message[REGSERVER_HEADER_SIZE + REGSERVER_QUERY_BODY_SIZE];
    REGSERVER_MSG_HEADER header {};
    header.marker1 = header.marker2 = -1;
    // The protocol goes in the upper 16 bits; for example, protocol 2 gives 0x00020000.
    header.protocol = protocol << 16;
    header.kind = REGSERVER_KIND_QUERY;
    header.bodyLength = REGSERVER_QUERY_BODY_SIZE;
    header.start = start;
    header.count = count;
    header.flags = EncodeDirQueryBody(message + REGSERVER_HEADER_SIZE, query);
    // The one key, taken from the current clock time, goes both to the header encoding and to the
    // body scrambling.
    uint8_t key = MakeScrambleKey(Service<IClock>().Now());
    EncodeDirHeader(message, header, key);
    ScrambleBytes(message + REGSERVER_HEADER_SIZE, REGSERVER_QUERY_BODY_SIZE, key);

    char text[1024];
    // One byte is held back for the terminator written below; a result of 0 or less fails the
    // retrieve.
    int n = Base64Encode(message, sizeof message, text, sizeof text - 1);
    if (n <= 0)
        return -1;
    text[n] = '\0';
    std::string command = std::string("RETR ") + text + "\r\n";

    // The passive connection is opened before RETR is sent, so it exists when the server answers
    // 150.
    if (!OpenPassive())
        return -1;
    char reply[kReplyRoom];
    if (!SendCommand(command.c_str()))
        return -1;
    // A 150 reply without a data connection (PASV named no port, or its connect failed) fails
    // here.
    if (ReplyIs(kCodeOpening, reply, sizeof reply) != kCodeOpening || !m_data) {
        CloseData();
        return -1;
    }
    // Each read gets a fresh transfer time-out, cut by the whole deadline. Without SetDeadline, a
    // long download is bounded per read and not in total.
    const ReplyReader read = [&](uint8_t* data, uint32_t n) {
        const CDeadline deadline(StepLimit(kTransferTimeoutMs));
        return RecvAllBefore(m_data, reinterpret_cast<char*>(data), int(n), deadline) == int(n);
    };
    const int stored = ReadRetrievedRecords(read, count, m_bRefuseSurplus, records, total);
    // Closed first: the server ends the transfer of what is left unread.
    CloseData();
    if (stored < 0)
        return -1;
    // Reads the transfer's closing reply so that the control connection stays in step for the next
    // command; its code is not checked.
    ReadReply(reply, sizeof reply);
    return stored;
}

char* CFtpClient::QueryDeviceAddress(uint32_t protocol, const char* mac, const char* key32, const char* key16)
{
    // Keys that are not given stay zero from the value-initialization.
    RegServerRecord query {};
    if (mac)
        CopyFixedText(query.szMac, sizeof query.szMac, mac, sizeof query.szMac);
    if (key32)
        CopyFixedText(query.szKey32, sizeof query.szKey32, key32, sizeof query.szKey32);
    if (key16)
        CopyFixedText(query.szKey16, sizeof query.szKey16, key16, sizeof query.szKey16);
    RegServerRecord found;
    uint32_t total = 0;
    // Asks for one record from the start; a failure or an empty answer gives null.
    if (RetrieveRecords(protocol, query, 0, 1, &found, &total) < 1)
        return nullptr;
    char address[sizeof found.szAddress + 1];
    CopyFixedText(address, sizeof address, found.szAddress, sizeof found.szAddress);
    return HeapCopy(address);
}

char* CFtpClient::LookUpDeviceAddress(
    const char* host, uint32_t protocol, const char* mac, const char* key32, const char* key16)
{
    // One deadline covers login, query and answer. It is set before connecting, so every step is
    // cut to what remains.
    const CDeadline whole(REGSERVER_LOOKUP_MS);
    CFtpClient ftp;
    ftp.SetDeadline(&whole);
    if (!ftp.ConnectToRegServer(host))
        return nullptr;
    char* found = ftp.QueryDeviceAddress(protocol, mac, key32, key16);
    ftp.Close();
    // An empty answer is no answer.
    if (found && !*found) {
        std::free(found);
        found = nullptr;
    }
    return found;
}

int CFtpClient::FetchAll(const char* host, uint32_t protocol, const RegServerRecord& query, uint32_t pageSize,
    RecordTaker take, void* user, const std::atomic<int>* keepGoing, bool* failed)
{
    if (failed)
        *failed = false;
    // A page size of zero ends at once, before connecting, with nothing taken.
    if (pageSize == 0)
        return 0;
    if (!ConnectToRegServer(host)) {
        if (failed)
            *failed = true;
        return 0;
    }
    auto records = std::make_unique<RegServerRecord[]>(pageSize);
    uint32_t start = 0;
    int taken = 0;
    // Example: with pageSize 1000 the asks are 1000, 1000, 1000, 1000, then 96, which reaches the
    // 4096 cap.
    while ((!keepGoing || *keepGoing) && start < REGSERVER_MOST_RECORDS) {
        uint32_t total = 0;
        const uint32_t ask = std::min(pageSize, REGSERVER_MOST_RECORDS - start);
        int n = RetrieveRecords(protocol, query, start, ask, records.get(), &total);
        if (n < 0 && failed)
            *failed = !keepGoing || *keepGoing; // not when the caller stopped it
        if (n <= 0)
            return taken;
        for (int i = 0; i < n; ++i) {
            if (!take(user, records[i]))
                return taken;
            ++taken;
        }
        start += uint32_t(n);
        // A server that delivers more than its total does not hold the caller.
        if (start >= total)
            return taken;
    }
    return taken;
}
