/*
 * Builds the wire bytes of DVR requests for the live and playback clients. A Writer reserves the
 * message header, appends body fields in network byte order and then patches the body length into
 * the header. Each Marshal function picks the body fields by request id and returns an empty
 * vector for an id it does not handle.
 */
#include "stream/ferrock/DvrRequest.h"

#include "codecs/ByteOrder.h"
#include "codecs/Md4.h"

#include <cstring>

namespace ferrock
{

namespace
{

// One message in progress: Finish moves the bytes out, so each Writer serves a single message.
class Writer
{
public:
    explicit Writer(uint16_t wId)
    {
        UseNetByteOrder();
        // The header is reserved zeroed and completed in Finish once the body length is known; the
        // id goes at offset 0.
        m_bytes.resize(NET_MSG_HEADER_SIZE);
        uint32_t o = 0;
        NetPutU16(m_bytes.data(), &o, wId);
    }
    void U8(uint8_t v) { Put(&v, 1); }
    void U16(uint16_t v)
    {
        uint8_t b[2];
        uint32_t o = 0;
        NetPutU16(b, &o, v);
        Put(b, 2);
    }
    void U32(uint32_t v)
    {
        uint8_t b[4];
        uint32_t o = 0;
        NetPutU32(b, &o, v);
        Put(b, 4);
    }
    void Put(const void* p, size_t n)
    {
        const size_t at = m_bytes.size();
        m_bytes.resize(at + n);
        if (n)
            std::memcpy(m_bytes.data() + at, p, n);
    }
    // Hashes all 16 bytes, zero padding included, and appends the 16-byte digest; a field filled
    // with 16 characters is hashed with no terminator.
    void Digest(const char (&field)[16])
    {
        char copy[16] = {};
        std::memcpy(copy, field, sizeof copy);
        uint8_t digest[16];
        MD4Digest(reinterpret_cast<const uint8_t*>(copy), sizeof copy, digest);
        Put(digest, sizeof digest);
    }
    void CredentialPair(const UserInfoParm& c)
    {
        Digest(c.user);
        Digest(c.password);
    }
    std::vector<uint8_t> Finish()
    {
        // Offset 2 gets a zero word and offset 4 the body length: a login, whose body is two
        // 16-byte digests, gets 32.
        uint32_t o = 2;
        NetPutU16(m_bytes.data(), &o, 0);
        NetPutU32(m_bytes.data(), &o, static_cast<uint32_t>(m_bytes.size() - NET_MSG_HEADER_SIZE));
        return std::move(m_bytes);
    }

private:
    std::vector<uint8_t> m_bytes;
};

// The current user and password go as digests, then the new password field as it stands, unhashed.
void PasswordChange(Writer& w, const DvrRequest& r)
{
    w.CredentialPair(r.credentials);
    w.Put(r.newPassword, sizeof r.newPassword);
}

} // namespace

// The function-local static makes InitNetByteOrder run once, on the first call, even when several
// threads call together.
void UseNetByteOrder()
{
    static const bool done = [] {
        InitNetByteOrder();
        return true;
    }();
    (void)done;
}

// Past the copied text the field is all zeros; null text leaves it empty, and text of 16 or more
// characters fills all 16 bytes with no terminator.
void CopyCredentialField(char (&field)[16], const char* text)
{
    std::memset(field, 0, sizeof field);
    if (!text)
        return;
    for (size_t i = 0; i < sizeof field && text[i]; ++i)
        field[i] = text[i];
}

// In mode 0 each slot gets a parameter length of 12, and its block is copied only when a pointer
// is given; a null entry array or a zero count leaves the list empty.
void SetServiceMsg(DvrRequest& request, uint16_t wId, const tagReqServiceParm& parm)
{
    request.wId = wId;
    request.dwMode = parm.dwMode;
    request.services.clear();
    for (uint32_t i = 0; parm.pEntries && i < parm.dwCount; ++i) {
        ServiceSlot slot;
        slot.wService = parm.pEntries[i].wService;
        if (parm.dwMode == 0) {
            slot.wParmLength = 12;
            if (parm.pEntries[i].pParm)
                slot.parm = *parm.pEntries[i].pParm;
        }
        request.services.push_back(slot);
    }
}

std::vector<uint8_t> MarshalLiveRequest(const DvrRequest& r)
{
    Writer w(r.wId);
    switch (r.wId) {
    case kReqVersion:
    case kReqContentList:
    case kReqLogin:
    case kReqChannelNames:
        w.CredentialPair(r.credentials);
        break;
    case kReqLogout:
    case 0x2009:
    case kReqKeepAlive:
    case kReqTimezone:
    case kReqExtended:
        break;
    case kReqChangePassword:
        PasswordChange(w, r);
        break;
    case kReqRelay:
        w.U32(r.dwValue[0]);
        break;
    case kReqAddService:
    case kReqModifyService:
    case kReqDeleteService:
        // A count word, then per slot the service, its length and, in mode 0, the 12-byte block as
        // four bytes and two words: two slots in mode 0 make 4 + 2 × 16 = 36 body bytes.
        w.U32(static_cast<uint32_t>(r.services.size()));
        for (const ServiceSlot& s : r.services) {
            w.U16(s.wService);
            w.U16(s.wParmLength);
            if (r.dwMode == 0) {
                w.U8(s.parm.by0);
                w.U8(s.parm.by1);
                w.U8(s.parm.by2);
                w.U8(s.parm.by3);
                w.U32(s.parm.dw0);
                w.U32(s.parm.dw1);
            }
        }
        break;
    case kReqAudioOut:
        w.U16(0x10FF);
        w.U16(1);
        w.U32(0);
        w.U16(0x10FF);
        w.U8(0);
        w.U8(0);
        w.U32(r.dwFrameWord[0]);
        w.U32(r.dwFrameWord[1]);
        w.U32(static_cast<uint32_t>(r.data.size()));
        w.Put(r.data.data(), r.data.size());
        break;
    case kReqFrameAck:
        // Only the low 16 bits of the first value are sent.
        w.U16(static_cast<uint16_t>(r.dwValue[0]));
        break;
    default:
        return {};
    }
    return w.Finish();
}

std::vector<uint8_t> MarshalPlaybackRequest(const DvrRequest& r)
{
    Writer w(r.wId);
    switch (r.wId) {
    case kPbLogin:
        w.CredentialPair(r.credentials);
        break;
    case kPbVersion:
    case kPbLogout:
    case kPbHddStatus:
    case kPbContentList:
    case kPbKeepAlive:
    case kPbFuncPerms:
        break;
    case kPbChangePassword:
        PasswordChange(w, r);
        break;
    case kPbDelFiles:
    case kPbLog:
    case kPbRegionSize:
        w.U32(r.dwValue[0]);
        w.U32(r.dwValue[1]);
        break;
    case kPbPlayCtrl:
        // Every control word in order, then the data length and the data.
        for (uint32_t v : r.dwCtrl)
            w.U32(v);
        w.U32(static_cast<uint32_t>(r.data.size()));
        w.Put(r.data.data(), r.data.size());
        break;
    default:
        return {};
    }
    return w.Finish();
}

} // namespace ferrock
