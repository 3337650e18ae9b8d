/*
 * Drives a DVR playback session over the shared connection base with the playback dialect. Every
 * request method builds a request and hands it to QueueLoggedIn. Because the methods return
 * nothing, a request made while disconnected or logged out is silently dropped. UnmarshallMsg
 * turns each reply into a message for the owner window. Replies with structured data allocate an
 * object and post it with PostOwnerOwning and a matching Release deleter, so the object travels
 * with the message.
 */
#include "stream/ferrock/DVrPBNetCtrl.h"

#include "messages/WindowMessages.h"
#include "stream/ferrock/OneShot.h"

#include <cstring>
#include <memory>

namespace ferrock
{

namespace
{

enum : uint16_t {
    kRepLogin = 0x4101,
    kRepVersion = 0x4105,
    kRepHdd = 0x410C,
    kRepContents = 0x410D,
    kRepLog = 0x410E,
    kRepPlay = 0x4110,
    kRepRegion = 0x4111,
    kRepRights = 0x4114,
};

// These statuses are answers rather than failures. They get their own owner messages instead of
// ErrorHandler.
constexpr uint16_t kStatusNoLog = 0xF312;
constexpr uint16_t kStatusOutsideRange = 0xF313;

const CDvrNetCtrlBase::Dialect kPlaybackDialect
    = { kPbLogin, kPbLogout, kPbKeepAlive, FrameDialect::Playback, 65536, 0, kErrSendReceive };

// The deleter must name the same type the pointer was created as, since it is posted as a bare
// LPARAM.
template <class T> void Release(WPARAM, LPARAM l)
{
    delete reinterpret_cast<T*>(l);
}

} // namespace

CDVrPBNetCtrl::CDVrPBNetCtrl(const tagMsgHandlerInfo& owner)
    : CDvrNetCtrlBase(owner, kPlaybackDialect)
{
}

CDVrPBNetCtrl::~CDVrPBNetCtrl()
{
    Logout();
    EndConnection();
}

void CDVrPBNetCtrl::QueueLoggedIn(std::unique_ptr<DvrRequest> request)
{
    // When the check fails, the request is freed here as the unique_ptr goes out of scope.
    if (IsConnected() && IsLoggedIn())
        Queue(std::move(request));
}

void CDVrPBNetCtrl::QueueRange(uint16_t wId, long from, long to)
{
    auto request = MakeRequest(wId);
    // The times travel as unsigned words, so a negative long wraps; for example, -1 becomes
    // 0xFFFFFFFF.
    request->dwValue[0] = static_cast<uint32_t>(from);
    request->dwValue[1] = static_cast<uint32_t>(to);
    QueueLoggedIn(std::move(request));
}

void CDVrPBNetCtrl::ReqVersion()
{
    QueueLoggedIn(MakeRequest(kPbVersion));
}

void CDVrPBNetCtrl::ReqHddStatus()
{
    QueueLoggedIn(MakeRequest(kPbHddStatus));
}

void CDVrPBNetCtrl::ReqContentList()
{
    QueueLoggedIn(MakeRequest(kPbContentList));
}

void CDVrPBNetCtrl::ReqLog(long from, long to)
{
    QueueRange(kPbLog, from, to);
}

void CDVrPBNetCtrl::DelFilesTime(long from, long to)
{
    QueueRange(kPbDelFiles, from, to);
}

void CDVrPBNetCtrl::ReqRegionSize(long from, long to)
{
    QueueRange(kPbRegionSize, from, to);
}

void CDVrPBNetCtrl::ReqGetFuncPerms()
{
    QueueLoggedIn(MakeRequest(kPbFuncPerms));
}

void CDVrPBNetCtrl::PBPlayCtrl(const tagPBCtrlParm* pParm)
{
    if (!pParm)
        return;
    auto request = MakeRequest(kPbPlayCtrl);
    std::memcpy(request->dwCtrl, pParm->dwCtrl, sizeof request->dwCtrl);
    // The data travels padded with 0xFF to a whole number of words.
    const uint32_t length = pParm->pData ? pParm->dwDataLength : 0;
    // Length 5 gives 8 bytes: five copied and three of 0xFF. A null pData or a length of 0 leaves
    // the data empty.
    request->data.assign((size_t(length) + 3) / 4 * 4, 0xFF);
    if (length)
        std::memcpy(request->data.data(), pParm->pData, length);
    QueueLoggedIn(std::move(request));
}

std::vector<uint8_t> CDVrPBNetCtrl::Marshal(const DvrRequest& request) const
{
    return MarshalPlaybackRequest(request);
}

void CDVrPBNetCtrl::Acknowledge(const NET_MSG_HEADER& header)
{
    // Replies with no data of their own end here: a nonzero status goes to ErrorHandler, otherwise
    // WM_DVR_ACK names the reply id.
    if (header.word2)
        ErrorHandler(header.word2);
    else
        PostOwner(WM_DVR_ACK, header.msgId, 0);
}

void CDVrPBNetCtrl::UnmarshallMsg(const NET_MSG_HEADER& header, const uint8_t* body)
{
    const uint16_t status = header.word2;
    WireReader in(body, header.length);
    switch (header.msgId) {
    case kRepLogin: {
        if (status) {
            // A failed login posts the status with lParam -1 instead of calling ErrorHandler. A
            // successful one posts the zone and daylight words.
            PostOwner(WM_PB_LOGIN, status, -1);
            return;
        }
        m_bLoggedIn = true;
        const uint16_t zone = in.U16();
        const uint16_t daylight = in.U16();
        PostOwner(WM_PB_LOGIN, zone, daylight);
        return;
    }
    case kRepVersion: {
        if (status) {
            PostOwner(WM_PB_VERSION, status, 0);
            return;
        }
        auto* version = new tagPBVersion();
        in.Bytes(version->text1, sizeof version->text1);
        in.Bytes(version->text2, sizeof version->text2);
        // Ownership of version passes with the message, and Release frees it.
        PostOwnerOwning(WM_PB_VERSION, 0, reinterpret_cast<LPARAM>(version), Release<tagPBVersion>);
        return;
    }
    case kRepHdd: {
        if (status) {
            PostOwner(WM_PB_DISK, status, 0);
            return;
        }
        auto* disk = new tagPBDiskStatus();
        // The reply's words fill only these slots, in this order. Slots 3 and 5 keep the new
        // object's initial values.
        for (int word : { 0, 1, 2, 4, 6, 7 })
            disk->dwValue[word] = in.U32();
        PostOwnerOwning(WM_PB_DISK, 0, reinterpret_cast<LPARAM>(disk), Release<tagPBDiskStatus>);
        return;
    }
    case kRepContents: {
        // Held in a unique_ptr so that a failed parse frees it. release() hands it over only once
        // it is posted.
        auto list = std::make_unique<tagContentList>();
        if (status || !ReadContentList(body, header.length, list.get())) {
            // A body that fails to parse under a zero status is reported as kErrSendReceive.
            PostOwner(WM_PB_CONTENTS, status ? status : kErrSendReceive, 0);
            return;
        }
        PostOwnerOwning(WM_PB_CONTENTS, 0, reinterpret_cast<LPARAM>(list.release()), Release<tagContentList>);
        return;
    }
    case kRepLog:
        // A missing log is posted as WM_STREAM_ERROR with kRepLog as lParam, not treated as a
        // failure.
        if (status == kStatusNoLog)
            PostOwner(WM_STREAM_ERROR, kStatusNoLog, kRepLog);
        else
            Acknowledge(header);
        return;
    case kRepPlay:
        if (status == kStatusOutsideRange) {
            const uint32_t first = in.U32();
            const uint32_t second = in.U32();
            // The body's second word goes in wParam and the first in lParam; region replies use
            // the same order.
            PostOwner(WM_PB_RANGE, second, LPARAM(first));
        } else {
            Acknowledge(header);
        }
        return;
    case kRepRegion: {
        if (status) {
            PostOwner(WM_PB_REGION, status, 0);
            return;
        }
        const uint32_t first = in.U32();
        const uint32_t second = in.U32();
        PostOwner(WM_PB_REGION, second, LPARAM(first));
        return;
    }
    case kRepRights:
        // A failed rights reply is dropped without any message.
        if (!status)
            PostOwner(WM_PB_RIGHTS, 0, in.U16());
        return;
    // These replies carry nothing but their status.
    case 0x4106:
    case 0x4108:
    case 0x4109:
        Acknowledge(header);
        return;
    case kFrameMessage:
        HandleFrames(header, body);
        return;
    default:
        // An unknown reply counts as an error only when its status says so.
        if (status)
            ErrorHandler(status);
        return;
    }
}

} // namespace ferrock
