/*
 * Encodes discovery and address-change requests into 64-byte datagrams and sends them from a
 * CSocket, then filters and decodes what arrives. OnReceive drops datagrams that did not come from
 * the discovery port, peeks at the reply id and decodes only discovery and address-change replies.
 * Discovery records go to the owner unless their firmware is too new. Change replies are acted on
 * only while the owner reports a pending change, and a refusal is shown in a message box guarded
 * so that a second box does not open.
 */
#include "link/MsgSocket.h"

#include "codecs/ByteOrder.h"
#include "device/CurrentDevice.h"
#include "device/DeviceHelpers.h"
#include "link/ConfigCodec.h"
#include "link/DiscoverySend.h"
#include "link/HostName.h"
#include "platform/base/Services.h"
#include "resources/setup/Resource.h"

#include <cstring>
#include <memory>

namespace
{

constexpr int kReceiveBuffer = 1024;
constexpr char kAuthFailed[] = "Authorization failed.";
constexpr uint32_t kDiscoverLength = 4;
constexpr uint32_t kChangeLength = 42;

// Set while a refusal's message box is open: a box never opens inside
// another, whichever adapter's socket the next reply reaches.
bool g_bRefusalShown = false;

// The request as it goes out; its size.
uint32_t EncodeRequest(ConfigRequest& request, uint8_t (&buffer)[64])
{
    uint32_t pos = 0;
    // The position starts at 0; the encoder writes into the 64-byte buffer for the current
    // device's family and returns the size to send.
    return EncodeConfigRequest(buffer, sizeof(buffer), &pos, &request, g_CurrentDevice.dwFamily, 0);
}

uint32_t EncodeDiscovery(uint8_t (&buffer)[64])
{
    auto request = std::make_unique<ConfigRequest>();
    // Zeroed first, so every field not set below goes out as zero.
    std::memset(request.get(), 0, sizeof(ConfigRequest));
    request->command = CMD_DISCOVER;
    request->length = kDiscoverLength;
    // The magic fills the four parameter bytes that kDiscoverLength counts, copied in host byte
    // order.
    uint32_t magic = DISCOVERY_MAGIC;
    std::memcpy(request->params, &magic, sizeof(magic));
    return EncodeRequest(*request, buffer);
}

} // namespace

CMsgSocket::CMsgSocket()
    : m_addrDest()
    , m_pOwner(nullptr)
{
}

CMsgSocket::~CMsgSocket() = default;

void CMsgSocket::Init(CDiscoveryOwner* pOwner)
{
    // Keeps the destination InitDiscoverySocket gives for later requests. The owner may be null,
    // which OnReceive checks before each call.
    m_addrDest = InitDiscoverySocket(*this);
    m_pOwner = pOwner;
}

BOOL CMsgSocket::SendRequest(ConfigRequest& request, const SOCKADDR_IN& dest)
{
    uint8_t buffer[64];
    return SendDiscoveryDatagram(*this, buffer, EncodeRequest(request, buffer), dest) ? TRUE : FALSE;
}

BOOL CMsgSocket::SendDiscovery(const SOCKADDR_IN& dest)
{
    uint8_t buffer[64];
    return SendDiscoveryDatagram(*this, buffer, EncodeDiscovery(buffer), dest) ? TRUE : FALSE;
}

BOOL CMsgSocket::ReqDiscoveryMsg()
{
    return SendDiscovery(m_addrDest);
}

BOOL CMsgSocket::ReqUniQuestMsg(LPCTSTR lpszAddress)
{
    // A null address is parsed as empty text.
    return SendDiscovery(DiscoveryAddress(ParseIpAddress(lpszAddress ? lpszAddress : "")));
}

void CMsgSocket::ReqUniQuestMsgs(std::vector<SOCKADDR_IN>& targets)
{
    uint8_t buffer[64];
    SendDiscoveryDatagrams(*this, buffer, EncodeDiscovery(buffer), targets);
}

BOOL CMsgSocket::ReqChngIPAddrMsg(const BYTE* password, const BYTE* mac, DWORD dwNewAddress)
{
    auto request = std::make_unique<ConfigRequest>();
    std::memset(request.get(), 0, sizeof(ConfigRequest));
    request->command = CMD_CHANGE_NETWORK;
    request->length = kChangeLength;
    std::memcpy(request->user, CONFIG_ADMIN_USER, sizeof(CONFIG_ADMIN_USER));
    // Copies the whole password field, so password must point to at least that many bytes; mac
    // must hold 6.
    std::memcpy(request->password, password, sizeof(request->password));
    uint32_t address = dwNewAddress;
    // The new address takes the first four parameter bytes in host order, and the MAC the next
    // six.
    std::memcpy(request->params, &address, sizeof(address));
    std::memcpy(request->params + sizeof(address), mac, 6);
    return SendRequest(*request, m_addrDest);
}

void CMsgSocket::OnReceive(int nErrorCode)
{
    uint8_t buffer[kReceiveBuffer];
    // The sender as a number: no text per datagram.
    sockaddr_in from {};
    int fromLength = sizeof from;
    int got = ReceiveFrom(buffer, sizeof(buffer), reinterpret_cast<SOCKADDR*>(&from), &fromLength);
    // Only devices answer from the discovery port; anything else is not ours.
    if (got <= 0 || ntohs(from.sin_port) != DISCOVERY_PORT)
        return;
    // Converted to host order once, for the discovery record built below.
    const uint32_t sourceAddress = ntohl(from.sin_addr.s_addr);

    // Only the discovery replies concern this socket: other replies are not
    // decoded at all (some would allocate lists nobody here frees).
    WireReader peek(buffer, size_t(got));
    uint16_t id = peek.U16();
    if (id != RES_DISCOVER && id != RES_DISCOVER_EX && id != RES_CHANGE_NETWORK) {
        CSocket::OnReceive(nErrorCode);
        return;
    }
    // A datagram shorter than its layout reads its missing fields as zero.
    auto reply = std::make_unique<ConfigReply>();
    uint32_t pos = 0;
    DecodeConfigReply(buffer, size_t(got), &pos, reply.get(), nullptr);

    if (reply->command == RES_DISCOVER || reply->command == RES_DISCOVER_EX) {
        RES_DISCOVER_OVEL record;
        MakeDiscoveryRecord(*reply, sourceAddress, &record);
        if (!IsFirmwareTooNew(record.version2) && m_pOwner)
            m_pOwner->ResDiscoverProc(&record);
    } else if (reply->command == RES_CHANGE_NETWORK && m_pOwner && m_pOwner->IsIpChangePending()) {
        // Status 0 is acceptance; only the authorization failure among the other statuses is
        // reported.
        if (reply->status == 0) {
            m_pOwner->SetChangedIp();
        } else if (reply->status == STATUS_AUTH_FAILED && !g_bRefusalShown) {
            CString text;
            if (!text.LoadString(IDS_AUTH_FAILED))
                text = kAuthFailed;
            // The flag is set before the owner is told and the modal box opens, because the box
            // keeps pumping messages and another refusal could arrive while it is open.
            g_bRefusalShown = true;
            m_pOwner->IpChangeRefused();
            AfxMessageBox(text);
            g_bRefusalShown = false;
        }
    }
    // Every decoded path frees the reply's lists before the base handler runs.
    FreeConfigReplyLists(reply.get());
    CSocket::OnReceive(nErrorCode);
}
