#include "link/ConfigSession.h"

#include "codecs/ByteOrder.h"
#include "device/CurrentDevice.h"
#include "device/DeviceHelpers.h"
#include "link/AccountBlocks.h"
#include "link/CameraBlocks.h"
#include "link/ClockBlocks.h"
#include "link/ConfigCatalogue.h"
#include "link/ConfigCodec.h"
#include "link/DeviceBlocks.h"
#include "link/DiskBlocks.h"
#include "link/ExchangeAction.h"
#include "link/FtpClient.h"
#include "link/MaintenanceBlocks.h"
#include "link/NetworkBlocks.h"
#include "link/PictureBlocks.h"
#include "link/ScheduleBlocks.h"
#include "link/SecurityBlocks.h"
#include "link/StreamServerBlocks.h"
#include "link/SystemBlocks.h"
#include "platform/base/Services.h"
#include "resources/setup/Resource.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <new>
#include <string>

namespace
{

constexpr uint32_t kNormalTimeout = 180;
constexpr uint32_t kLongTimeout = 600;
constexpr int kReceiveBuffer = 524388;
constexpr size_t kAddressRoom = 24;
constexpr size_t kTransactBuffer = 10240;
constexpr size_t kLargeTransactBuffer = 16384;
constexpr size_t kStreamServerBuffer = 3072;
constexpr size_t kFixedBuffer = 1024;
constexpr size_t kStatusTextBuffer = 10240;

// Whether the registration server was asked for the current device's
// address in this login.
std::atomic<bool> g_bLookedUp { false };

struct StatusMessage {
    uint16_t status;
    UINT stringId;
};
const StatusMessage kStatusMessages[] = {
    { 0xF301, IDS_AUTH_FAILED },
    { 0xF309, IDS_INVALID_VALUE },
    { 0xF30C, IDS_INTERNAL_ERROR },
    { 0xF30E, IDS_PORT_IN_USE },
    { 0xF310, IDS_CONSOLE_SETUP_ACTIVE },
    { 0xF311, IDS_NOT_ALLOWED_REMOTELY },
    { 0xF313, IDS_VERSION_MISMATCH },
};

// The requests that have a fixed method of their own (the gets it builds,
// the sets its callers fill).
constexpr uint16_t kFixedRequests[] = { REBOOT_DEVICE.command, GET_DEVICE_INFO.command,
    SET_DESCRIPTION.command, SET_TIME_ZONE.command, GET_TIME_ZONE.command, GET_USER_LIST.command,
    SET_USER_LIST.command, GET_IP_CONFIG.command, SET_IP_CONFIG.command, GET_XDSL_ACCOUNT.command,
    SET_XDSL_ACCOUNT.command, GET_DHCP.command, SET_DHCP.command, GET_CHANNEL_CONFIG.command,
    SET_CHANNEL_CONFIG.command, GET_SECURITY.command, SET_SECURITY.command, GET_SCREEN_ADJUST.command,
    SET_SCREEN_ADJUST.command, GET_SCHEDULE.command, SET_SCHEDULE.command, GET_POST_ALARM.command,
    SET_POST_ALARM.command, GET_HDD_INFO.command, SET_HDD_CONFIG.command, FORMAT_HDD.command,
    RESET_FLASH.command, GET_SERVER_PORTS.command, SET_SERVER_PORTS.command, GET_ALT_PORT.command,
    SET_ALT_PORT.command, GET_EXT_DEVICE.command, SET_EXT_DEVICE.command, GET_STREAM_SERVER.command,
    SET_STREAM_SERVER.command, GET_DAYLIGHT_SAVING.command, SET_DAYLIGHT_SAVING.command,
    GET_AUDIO_GAIN.command, SET_AUDIO_GAIN.command, GET_CONTENT_ACCESS.command, SET_CONTENT_ACCESS.command,
    GET_STREAM_STATUS.command, SET_MAX_CONNECTIONS.command };

size_t TransactBuffer(uint16_t command)
{
    return command == GET_SYSTEM_LOG.command ? kLargeTransactBuffer : kTransactBuffer;
}

// A request with a fixed method goes through that method's buffer, any
// other through the generic exchange's.
} // namespace

size_t ConfigExchangeBuffer(uint16_t command)
{
    if (command == GET_STREAM_SERVER.command || command == SET_STREAM_SERVER.command)
        return kStreamServerBuffer;
    if (command == GET_STREAM_STATUS.command)
        return kStatusTextBuffer;
    const bool fixed = std::ranges::find(kFixedRequests, command) != std::end(kFixedRequests);
    return fixed ? kFixedBuffer : TransactBuffer(command);
}

// One exchange: the request, where its reply goes, and how it is run.
struct CConfigSession::Plan {
    ConfigRequest* request;
    uint8_t* reply; // a record of CONFIG_RECORD_SIZE bytes; may be the request
    size_t bufferSize;
    BOOL lookupAllowed;
    bool reportTransportFailure; // "Connection failed." for any exchange that got no answer
    bool longTimeout;
};

uint32_t RegServerModelNumber()
{
    switch (g_CurrentDevice.dwFamily) {
    case DEVICE_FAMILY_STREAM_SERVER:
        return 0x0202;
    case DEVICE_FAMILY_DVR:
        return 0x0502;
    default:
        return 0x0501;
    }
}

CConfigSession::CConfigSession() = default;

CConfigSession::~CConfigSession()
{
    Close();
}

void CConfigSession::SetNormalTimeout()
{
    m_nTimeout = kNormalTimeout;
}

void CConfigSession::SetLongTimeout()
{
    m_nTimeout = kLongTimeout;
}

void CConfigSession::Close()
{
    if (m_socket) {
        ws::closesocket(m_socket);
        m_socket = 0;
    }
}

void CConfigSession::ParseStoredAddress()
{
    char text[sizeof g_CurrentDevice.szAddress + 1];
    CopyFixedText(text, sizeof text, g_CurrentDevice.szAddress, sizeof g_CurrentDevice.szAddress);
    // Missing parts read as 0.
    g_CurrentDevice.dwIpAddress = ParseDottedAddress(text);
}

void CConfigSession::ForgetLookup()
{
    g_bLookedUp = false;
}

void CConfigSession::TellLookupTimedOut(const char* host)
{
    CString text;
    text.LoadString(IDS_LOOKUP_TIMED_OUT);
    text.Replace("%1", host);
    text.Replace("%2", FormatIpAddress(g_CurrentDevice.dwIpAddress).c_str());
    AfxMessageBox(text, MB_OK);
}

uint32_t CConfigSession::ResolveDeviceAddress(BOOL lookupAllowed)
{
    if (!g_CurrentDevice.bLookup)
        return g_CurrentDevice.dwIpAddress;
    // Asked once for the login: its answer, or the stored address when it
    // gave none, serves every later exchange. A silent server costs one
    // time-out, not one for each request.
    if (lookupAllowed && !g_bLookedUp.exchange(true)) {
        char host[sizeof g_CurrentDevice.szLookupHost + 1];
        CopyFixedText(host, sizeof host, g_CurrentDevice.szLookupHost, sizeof g_CurrentDevice.szLookupHost);
        const CWaitSaid said(std::string("Asking the registration server ") + host + " where the device is.");
        // One time-out for the whole lookup, however slowly each step is
        // answered; then the stored address serves, and the person knows.
        const CDeadline whole(REGSERVER_LOOKUP_MS);
        CFtpClient ftp;
        ftp.SetDeadline(&whole);
        WSASetLastError(0);
        if (!ftp.ConnectToRegServer(host)) {
            // The person gave the lookup up: the exchange it was for too.
            if (WSAGetLastError() == WSAEINTR)
                CExchangeAction::NoteStop(CExchangeAction::GIVEN_UP);
            else if (whole.Remaining() == 0)
                TellLookupTimedOut(host);
            return g_CurrentDevice.dwIpAddress;
        }
        char name[sizeof g_CurrentDevice.szKey + 1], serial[sizeof g_CurrentDevice.szSerial + 1];
        CopyFixedText(name, sizeof name, g_CurrentDevice.szKey, sizeof g_CurrentDevice.szKey);
        CopyFixedText(serial, sizeof serial, g_CurrentDevice.szSerial, sizeof g_CurrentDevice.szSerial);
        char* found = ftp.QueryDeviceAddress(RegServerModelNumber(), name, serial, nullptr);
        if (!found && WSAGetLastError() == WSAEINTR)
            CExchangeAction::NoteStop(CExchangeAction::GIVEN_UP);
        else if (!found && whole.Remaining() == 0)
            TellLookupTimedOut(host);
        // An empty answer is no answer: the stored address stays. The
        // server's text is read once, into the number every later
        // connection uses.
        if (found && *found) {
            std::memset(g_CurrentDevice.szAddress, 0, sizeof g_CurrentDevice.szAddress);
            CopyFixedText(g_CurrentDevice.szAddress, kAddressRoom, found, std::strlen(found));
            ParseStoredAddress();
        }
        std::free(found);
        ftp.Close();
    } else if (!lookupAllowed) {
        SetCurrentAddress(g_CurrentDevice.dwIpAddress);
    }
    return g_CurrentDevice.dwIpAddress;
}

void CConfigSession::ResolveDeviceAddress(char address[24], BOOL lookupAllowed)
{
    const std::string dotted = FormatIpAddress(ResolveDeviceAddress(lookupAllowed));
    CopyFixedText(address, kAddressRoom, dotted.c_str(), dotted.size());
}

BOOL CConfigSession::Connect(uint32_t address, uint32_t port)
{
    // No device answers at 0.0.0.0 (it would reach this machine) or at the
    // broadcast address.
    if (address == 0 || address == 0xFFFFFFFFu)
        return FALSE;
    m_socket = ws::socket(AF_INET, SOCK_STREAM, 0);
    if (m_socket == INVALID_SOCKET) {
        m_socket = 0;
        return FALSE;
    }
    // Left unbound: the connection gives the socket any local address and a
    // port of its own, as a bind to address 0 and port 0 would.
    int size = kReceiveBuffer;
    if (ws::setsockopt(m_socket, SOL_SOCKET, SO_RCVBUF, &size, sizeof size) == SOCKET_ERROR)
        return FALSE;
    DWORD timeout = m_nTimeout * 1000;
    ws::setsockopt(m_socket, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    ws::setsockopt(m_socket, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    sockaddr_in remote {};
    remote.sin_family = AF_INET;
    remote.sin_addr.s_addr = htonl(address);
    remote.sin_port = htons(static_cast<uint16_t>(port));
    // The connection is not waited for here: the request's send waits for
    // it (bounded by the send time-out, ended by a close as any wait), and a
    // near device has usually taken it before then. The socket stays
    // blocking for the exchange.
    unsigned long nonBlocking = 1;
    ws::ioctlsocket(m_socket, FIONBIO, &nonBlocking);
    const bool started = ws::connect(m_socket, reinterpret_cast<sockaddr*>(&remote), sizeof remote) == 0
        || WSAGetLastError() == WSAEWOULDBLOCK;
    nonBlocking = 0;
    ws::ioctlsocket(m_socket, FIONBIO, &nonBlocking);
    return started;
}

int CConfigSession::Send(const uint8_t* buf, int length)
{
    int sent = ws::send(m_socket, reinterpret_cast<const char*>(buf), length, 0);
    return sent == length ? 1 : -1;
}

int CConfigSession::ReceiveReply(uint8_t* buf, int headerSize, size_t capacity)
{
    // The deadline bounds the whole reply, however it trickles in. Every
    // receive takes what has come, up to the buffer's end: the whole reply,
    // usually, with its header. Bytes past the reply's length are never
    // part of it.
    uint32_t got = 0;
    m_bReplyTooLarge = false;
    const ReplyReader read = [&](uint8_t* data, uint32_t n) {
        const uint32_t end = uint32_t(data - buf) + n;
        if (got >= end)
            return true;
        const int r = RecvAtLeastBefore(m_socket, buf + got, end - got, uint32_t(capacity) - got, m_deadline);
        got += r > 0 ? uint32_t(r) : 0;
        return r > 0;
    };
    if (ReadConfigReply(read, buf, size_t(headerSize), capacity))
        return 1;
    // The whole header came and announces more than the buffer holds.
    m_bReplyTooLarge = got >= uint32_t(headerSize) && uint32_t(headerSize) >= NET_MSG_HEADER_SIZE
        && ConfigReplySize(buf) > capacity;
    return -1;
}

BOOL CConfigSession::CheckStatus(uint32_t status)
{
    uint16_t code = static_cast<uint16_t>(status);
    if (code == 0)
        return TRUE;
    for (const StatusMessage& m : kStatusMessages) {
        if (m.status == code) {
            m_strMessage.LoadString(m.stringId);
            if (!m_bQuietStatus)
                AfxMessageBox(m_strMessage, MB_OK);
            break;
        }
    }
    return FALSE;
}

ConfigResult CConfigSession::Run(const Plan& ex)
{
    std::unique_ptr<uint8_t[]> buffer(new (std::nothrow) uint8_t[ex.bufferSize]);
    if (!buffer)
        return CONFIG_NO_CONNECTION;
    std::memset(buffer.get(), 0, ex.bufferSize);
    const uint16_t command = ex.request->command;
    Close();
    m_bReplyTooLarge = false;
    // An exchange of this action got no answer, or the person gave it (or
    // its lookup) up: the device is not asked again before the action ends.
    uint32_t address = 0;
    if (CExchangeAction::Stopped() == CExchangeAction::GOES_ON)
        address = ResolveDeviceAddress(ex.lookupAllowed);
    if (CExchangeAction::Stopped() != CExchangeAction::GOES_ON) {
        ++m_nUntoldFailures;
        return CONFIG_NO_CONNECTION;
    }
    char said[96];
    std::snprintf(said, sizeof said, "Waiting for the device at %s to answer (request %04X).",
        FormatIpAddress(address).c_str(), unsigned(command));
    const CWaitSaid waitSaid(said);
    WSASetLastError(0);
    if (ex.longTimeout)
        SetLongTimeout();
    else
        SetNormalTimeout();
    // The time-out bounds the whole exchange, not each receive alone.
    m_deadline = CDeadline(m_nTimeout * 1000);
    BOOL ok = Connect(address, g_CurrentDevice.dwConfigPort);
    uint32_t pos = 0;
    uint32_t n = ok ? EncodeConfigRequest(buffer.get(), ex.bufferSize, &pos, ex.request,
                     g_CurrentDevice.dwFamily, g_nDeviceRevision)
                    : 0;
    ok = ok && n && Send(buffer.get(), static_cast<int>(n)) == 1
        && ReceiveReply(buffer.get(), NET_MSG_HEADER_SIZE, ex.bufferSize) == 1;
    // A reply to another request is no answer: none of it is decoded, since
    // the caller would read its fields (and list pointers) by its own layout.
    if (!ok || !IsReplyTo(command, buffer.get(), ex.bufferSize)) {
        // Waited its whole time, or given up: the action asks no more. A
        // refused connection or a reply too large for its buffer ends this
        // exchange alone.
        const int error = WSAGetLastError();
        if (m_bReplyTooLarge)
            ++m_nTooLargeReplies;
        CExchangeAction::Stop stop = CExchangeAction::GOES_ON;
        if (!ok && error == WSAEINTR)
            stop = CExchangeAction::GIVEN_UP;
        else if (!ok && !m_bReplyTooLarge && (error == WSAETIMEDOUT || m_deadline.Remaining() == 0))
            stop = CExchangeAction::NO_ANSWER;
        CExchangeAction::NoteStop(stop);
        Close();
        SetNormalTimeout();
        // The person who gave the wait up is told nothing of it.
        if (ex.reportTransportFailure && stop != CExchangeAction::GIVEN_UP) {
            m_strMessage.LoadString(IDS_CONNECTION_FAILED);
            AfxMessageBox(m_strMessage, MB_OK);
        } else {
            ++m_nUntoldFailures;
        }
        return CONFIG_NO_CONNECTION;
    }
    // The decoder sees what arrived: the header and the low half of its length.
    const uint32_t replySize = ConfigReplySize(buffer.get());
    pos = 0;
    bool intoRequest = ex.reply == reinterpret_cast<uint8_t*>(ex.request);
    if (intoRequest) {
        DecodeConfigReply(buffer.get(), replySize, &pos, ex.request, &g_nDeviceRevision);
    } else {
        ConfigReply* reply = reinterpret_cast<ConfigReply*>(ex.reply);
        // The record's lists of its last answer go before the new one fills it.
        FreeConfigReplyLists(reply);
        DecodeConfigReply(buffer.get(), replySize, &pos, reply, &g_nDeviceRevision);
    }
    Close();
    SetNormalTimeout();
    uint16_t status;
    std::memcpy(&status, ex.reply + 2, sizeof status);
    if (CheckStatus(status))
        return CONFIG_DONE;
    // Lists of a failed reply would have no owner (set replies carry none).
    if (!intoRequest)
        FreeConfigReplyLists(reinterpret_cast<ConfigReply*>(ex.reply));
    return CONFIG_REFUSED;
}

BOOL CConfigSession::Transact(ConfigRequest* request, ConfigReply* reply, BOOL lookupAllowed)
{
    const Plan plan { request, reinterpret_cast<uint8_t*>(reply), TransactBuffer(request->command),
        lookupAllowed, false, false };
    return Run(plan) == CONFIG_DONE;
}

ConfigResult CConfigSession::Exchange(uint16_t command, uint32_t length, const void* params, size_t paramSize,
    ConfigReply* reply, BOOL lookupAllowed)
{
    // Not zeroed here: PrepareConfigRequest clears the whole record.
    auto request = std::make_unique_for_overwrite<ConfigRequest>();
    if (paramSize > sizeof request->params)
        return CONFIG_NO_CONNECTION;
    PrepareConfigRequest(request.get(), command, length, g_strDevicePassword.c_str());
    if (paramSize)
        std::memcpy(request->params, params, paramSize);
    // The reboot and format requests take no record: a scratch one holds the reply.
    std::unique_ptr<ConfigReply> scratch;
    if (!reply) {
        scratch = std::make_unique<ConfigReply>();
        reply = scratch.get();
    }
    const Plan plan { request.get(), reinterpret_cast<uint8_t*>(reply), ConfigExchangeBuffer(command),
        lookupAllowed, command == GET_DEVICE_INFO.command, command == FORMAT_HDD.command };
    if (!m_gate)
        return Run(plan);
    // What the request says, as it travels, but for the password.
    auto blank = std::make_unique_for_overwrite<ConfigRequest>();
    PrepareConfigRequest(blank.get(), command, length, "");
    if (paramSize)
        std::memcpy(blank->params, params, paramSize);
    RequestSeen seen { command, paramSize ? int(static_cast<const uint8_t*>(params)[0]) : -1, {} };
    seen.bytes.resize(ConfigExchangeBuffer(command));
    uint32_t pos = 0;
    seen.bytes.resize(EncodeConfigRequest(seen.bytes.data(), seen.bytes.size(), &pos, blank.get(),
        g_CurrentDevice.dwFamily, g_nDeviceRevision));
    return m_gate(seen, [&] { return Run(plan); });
}

template <class Params, class Fields>
BOOL CConfigSession::Get(const ConfigBlock<Params, Fields>& block, const Params& params, ConfigReply* reply)
{
    constexpr bool hasParams = !std::is_same_v<Params, CFG_NONE>;
    return Exchange(block.command, block.LengthOf(params), hasParams ? &params : nullptr,
               hasParams ? sizeof params : 0, reply, TRUE)
        == CONFIG_DONE;
}

BOOL CConfigSession::Set(ConfigRequest* record, size_t bufferSize)
{
    return Run({ record, reinterpret_cast<uint8_t*>(record), bufferSize, TRUE, false, false }) == CONFIG_DONE;
}

BOOL CConfigSession::GetDeviceInfo(ConfigReply* reply)
{
    return Get(GET_DEVICE_INFO, {}, reply);
}
BOOL CConfigSession::Reboot()
{
    return Get(REBOOT_DEVICE, {}, nullptr);
}
BOOL CConfigSession::GetTimeZone(ConfigReply* reply)
{
    return Get(GET_TIME_ZONE, {}, reply);
}
BOOL CConfigSession::GetUserList(ConfigReply* reply)
{
    return Get(GET_USER_LIST, {}, reply);
}
BOOL CConfigSession::GetIpConfig(ConfigReply* reply)
{
    return Get(GET_IP_CONFIG, {}, reply);
}
BOOL CConfigSession::GetXdslAccount(ConfigReply* reply)
{
    return Get(GET_XDSL_ACCOUNT, {}, reply);
}
BOOL CConfigSession::GetDhcp(ConfigReply* reply)
{
    return Get(GET_DHCP, {}, reply);
}
BOOL CConfigSession::GetChannelConfig(ConfigReply* reply)
{
    return Get(GET_CHANNEL_CONFIG, {}, reply);
}
BOOL CConfigSession::GetSecurity(ConfigReply* reply)
{
    return Get(GET_SECURITY, {}, reply);
}
BOOL CConfigSession::GetScreenAdjust(uint8_t source, ConfigReply* reply)
{
    return Get(GET_SCREEN_ADJUST, { source }, reply);
}
BOOL CConfigSession::GetSchedule(uint32_t slot, ConfigReply* reply)
{
    return Get(GET_SCHEDULE, { slot }, reply);
}
BOOL CConfigSession::GetSchedule0703(ConfigReply* reply)
{
    return Get(GET_POST_ALARM, {}, reply);
}
BOOL CConfigSession::GetHddInfo(ConfigReply* reply)
{
    return Get(GET_HDD_INFO, {}, reply);
}
BOOL CConfigSession::FormatHdd()
{
    return Get(FORMAT_HDD, {}, nullptr);
}
BOOL CConfigSession::ResetFlash(ConfigReply* reply)
{
    return Get(RESET_FLASH, {}, reply);
}
BOOL CConfigSession::GetServerPorts(ConfigReply* reply)
{
    return Get(GET_SERVER_PORTS, {}, reply);
}
BOOL CConfigSession::GetAltPort(ConfigReply* reply)
{
    return Get(GET_ALT_PORT, {}, reply);
}
BOOL CConfigSession::Get0B01(ConfigReply* reply)
{
    return Get(GET_EXT_DEVICE, {}, reply);
}
BOOL CConfigSession::GetStreamServer(ConfigReply* reply)
{
    return Get(GET_STREAM_SERVER, {}, reply);
}
BOOL CConfigSession::GetDaylightSaving(ConfigReply* reply)
{
    return Get(GET_DAYLIGHT_SAVING, {}, reply);
}
// The length counts four parameter bytes: the source and three zero bytes.
BOOL CConfigSession::GetAudioGain(uint8_t source, ConfigReply* reply)
{
    return Get(GET_AUDIO_GAIN, { source, {} }, reply);
}
BOOL CConfigSession::Get0E03(ConfigReply* reply)
{
    return Get(GET_CONTENT_ACCESS, {}, reply);
}
BOOL CConfigSession::GetStreamStatus(ConfigReply* reply)
{
    return Get(GET_STREAM_STATUS, { 0 }, reply);
}

BOOL CConfigSession::Send0106(ConfigRequest* record)
{
    return Set(record);
}
BOOL CConfigSession::SetTimeZone(ConfigRequest* record)
{
    return Set(record);
}
BOOL CConfigSession::Send0202(ConfigRequest* record)
{
    return Set(record);
}
BOOL CConfigSession::SetIpConfig(ConfigRequest* record)
{
    return Set(record);
}
BOOL CConfigSession::SetXdslAccount(ConfigRequest* record)
{
    return Set(record);
}
BOOL CConfigSession::SetDhcp(ConfigRequest* record)
{
    return Set(record);
}
BOOL CConfigSession::SetChannelConfig(ConfigRequest* record)
{
    return Set(record);
}
BOOL CConfigSession::SetSecurity(ConfigRequest* record)
{
    return Set(record);
}
BOOL CConfigSession::SetScreenAdjust(ConfigRequest* record)
{
    return Set(record);
}
BOOL CConfigSession::SetSchedule(ConfigRequest* record)
{
    // The caller's record keeps what it sent.
    auto scratch = std::make_unique<ConfigReply>();
    return Run({ record, reinterpret_cast<uint8_t*>(scratch.get()), kFixedBuffer, TRUE, false, false })
        == CONFIG_DONE;
}
BOOL CConfigSession::Send0704(ConfigRequest* record)
{
    return Set(record);
}
BOOL CConfigSession::SetHddConfig(ConfigRequest* record)
{
    return Set(record);
}
BOOL CConfigSession::SetServerPorts(ConfigRequest* record)
{
    return Set(record);
}
BOOL CConfigSession::SetAltPort(ConfigRequest* record)
{
    return Set(record);
}
BOOL CConfigSession::GetChannelInfo(ConfigRequest* record)
{
    return Set(record);
}
BOOL CConfigSession::SetStreamServer(ConfigRequest* record)
{
    return Set(record, kStreamServerBuffer);
}
BOOL CConfigSession::SetDaylightSaving(ConfigRequest* record)
{
    return Set(record);
}
BOOL CConfigSession::SetAudioGain(ConfigRequest* record)
{
    return Set(record);
}
BOOL CConfigSession::Send0E04(ConfigRequest* record)
{
    return Set(record);
}
BOOL CConfigSession::Send0E06(ConfigRequest* record)
{
    return Set(record);
}
