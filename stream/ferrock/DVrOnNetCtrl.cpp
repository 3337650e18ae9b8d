/*
 * Drives a live DVR session over the shared connection base with the live dialect. It queues
 * requests and decodes replies into messages posted to the owner window. Login is a chain. The
 * login reply stores the timezone and, if m_bVersionRequest is set, queues a version request. A
 * version reply from a newer DVR queues an extended request. Whichever step ends the chain posts
 * WM_DVR_ACK with kRepLogin. The public request methods only queue, and their results arrive later
 * through UnmarshallMsg.
 */
#include "stream/ferrock/DVrOnNetCtrl.h"

#include "messages/WindowMessages.h"

#include <cstdio>
#include <cstring>

namespace ferrock
{

namespace
{

enum : uint16_t {
    kRepLogin = 0x2116,
    kRepVersion = 0x2101,
    kRepExtended = 0x211A,
    kRepTimezone = 0x2119,
    kRepRelay = 0x2108,
    kRepValue = 0x2109,
    kRepIgnored = 0x2105,
    kRepAck2107 = 0x2107,
    kRepAddService = 0x2113,
    kRepModifyService = 0x2114,
};

const CDvrNetCtrlBase::Dialect kLiveDialect
    = { kReqLogin, kReqLogout, kReqKeepAlive, FrameDialect::Live, 4096, 65536, kErrConnectionClosed };

} // namespace

// Missing parts stay 0, so "1.8" parses as 1.8.0 and counts as newer because minor exceeds 7.
// "2.3.22" is newer and "2.3.21" is not. Any major of 3 or more is newer, and text that does not
// start with a number is not.
bool IsNewerDvrVersion(const char* versionText)
{
    int major = 0, minor = 0, patch = 0;
    if (!versionText || std::sscanf(versionText, "%d.%d.%d", &major, &minor, &patch) < 1)
        return false;
    if (major >= 3)
        return true;
    if (major == 2)
        return minor > 3 || (minor == 3 && patch >= 22);
    if (major == 1)
        return minor > 7 || (minor == 7 && patch >= 22);
    return false;
}

CDVrOnNetCtrl::CDVrOnNetCtrl(const tagMsgHandlerInfo& owner)
    : CDvrNetCtrlBase(owner, kLiveDialect)
{
}

CDVrOnNetCtrl::~CDVrOnNetCtrl()
{
    // Logout runs before EndConnection, while the connection is still up.
    Logout();
    EndConnection();
}

BOOL CDVrOnNetCtrl::QueueService(uint16_t wId, const tagReqServiceParm* pParm)
{
    // TRUE only means the request was queued. The DVR's answer comes back as an ack or an
    // ErrorHandler call in UnmarshallMsg.
    if (!IsConnected() || !IsLoggedIn() || !pParm)
        return FALSE;
    auto request = MakeRequest(wId);
    SetServiceMsg(*request, wId, *pParm);
    Queue(std::move(request));
    return TRUE;
}

BOOL CDVrOnNetCtrl::AddService(const tagReqServiceParm* pParm)
{
    return QueueService(kReqAddService, pParm);
}

BOOL CDVrOnNetCtrl::ModifyService(const tagReqServiceParm* pParm)
{
    return QueueService(kReqModifyService, pParm);
}

BOOL CDVrOnNetCtrl::DeleteService(const tagReqServiceParm* pParm)
{
    return QueueService(kReqDeleteService, pParm);
}

BOOL CDVrOnNetCtrl::ReqNextFrame()
{
    // Unlike the service and timezone calls, this needs a connection but no login.
    if (!IsConnected())
        return FALSE;
    auto request = MakeRequest(kReqFrameAck);
    request->dwValue[0] = kFrameAckedMessage;
    Queue(std::move(request));
    return TRUE;
}

BOOL CDVrOnNetCtrl::RelayService(uint32_t dwValue)
{
    if (!IsConnected())
        return FALSE;
    auto request = MakeRequest(kReqRelay);
    request->dwValue[0] = dwValue;
    Queue(std::move(request));
    return TRUE;
}

BOOL CDVrOnNetCtrl::SendAudioFrame(const tagETCFRAME* pFrame)
{
    if (!IsConnected() || !pFrame)
        return FALSE;
    auto request = MakeRequest(kReqAudioOut);
    request->dwFrameWord[0] = pFrame->dwValue0;
    request->dwFrameWord[1] = pFrame->dwValue1;
    // Frame data longer than kEtcDataRoom is cut to that many bytes; the rest of dwLength is
    // ignored.
    request->data.assign(pFrame->data, pFrame->data + std::min(pFrame->dwLength, kEtcDataRoom));
    Queue(std::move(request));
    return TRUE;
}

BOOL CDVrOnNetCtrl::GetTimezone()
{
    if (!IsConnected() || !IsLoggedIn())
        return FALSE;
    Queue(MakeRequest(kReqTimezone));
    return TRUE;
}

std::vector<uint8_t> CDVrOnNetCtrl::Marshal(const DvrRequest& request) const
{
    return MarshalLiveRequest(request);
}

void CDVrOnNetCtrl::OnVersionReply(const uint8_t* body, uint32_t length)
{
    WireReader in(body, length);
    char first[33], second[33];
    // The first text is read only to move past it; only the second text picks the path.
    in.Text(first, sizeof first, 32);
    in.Text(second, sizeof second, 32);
    // For a newer DVR the login ack is held back until the extended reply arrives.
    if (IsNewerDvrVersion(second)) {
        m_bNewerServer = true;
        Queue(MakeRequest(kReqExtended));
        return;
    }
    m_bNewerServer = false;
    PostOwner(WM_DVR_ACK, kRepLogin, 0);
}

void CDVrOnNetCtrl::UnmarshallMsg(const NET_MSG_HEADER& header, const uint8_t* body)
{
    // A nonzero word2 marks the reply as failed and is handed to ErrorHandler in most cases.
    const uint16_t status = header.word2;
    WireReader in(body, header.length);
    switch (header.msgId) {
    case kRepLogin:
        if (status) {
            ErrorHandler(status);
            return;
        }
        m_bLoggedIn = true;
        m_wTimezone = in.U16();
        // Only the low byte of the second word is kept.
        m_byTimezone = static_cast<uint8_t>(in.U16() & 0xFF);
        // With version checking on, the login ack waits for the version exchange instead of being
        // posted here.
        if (m_bVersionRequest)
            Queue(MakeRequest(kReqVersion));
        else
            PostOwner(WM_DVR_ACK, kRepLogin, 0);
        return;
    case kRepVersion:
        if (status)
            ErrorHandler(status);
        else
            OnVersionReply(body, header.length);
        return;
    case kRepExtended:
        if (status) {
            ErrorHandler(status);
            return;
        }
        // Only bit 0x2000 of the first word is kept.
        m_bExtended = (in.U16() & 0x2000) != 0;
        PostOwner(WM_DVR_ACK, kRepLogin, 0);
        return;
    case kRepTimezone:
        if (status) {
            ErrorHandler(status);
            return;
        }
        m_wTimezone = in.U16();
        m_byTimezone = in.U8();
        PostOwner(WM_DVR_ACK, kRepTimezone, 0);
        return;
    case kRepRelay: {
        const uint32_t value = in.U32();
        // A failed relay reply still posts an ack, with lParam -1 in place of the value, rather
        // than calling ErrorHandler.
        PostOwner(WM_DVR_ACK, kRepRelay, status ? LPARAM(-1) : LPARAM(value));
        return;
    }
    case kRepValue:
        // The value is posted whatever the status says.
        PostOwner(WM_DVR_VALUE, 0, LPARAM(in.U32()));
        return;
    case kRepIgnored:
        return;
    // These three replies share one handling: an ack carrying the reply id as wParam, or
    // ErrorHandler on failure.
    case kRepAck2107:
    case kRepAddService:
    case kRepModifyService:
        if (status)
            ErrorHandler(status);
        else
            PostOwner(WM_DVR_ACK, header.msgId, 0);
        return;
    case kFrameMessage:
        // Frame messages go to the base, which handles them per the frame dialect.
        HandleFrames(header, body);
        return;
    default:
        // A reply the client does not know is an error only when the DVR
        // says so.
        if (status)
            ErrorHandler(status);
        return;
    }
}

} // namespace ferrock
