// What a DVR sends on the one-shot connection that asks for its channel
// names: the login reply, with bit 0 of the first byte set the version
// (and the extended reply of newer firmware), then the channel names, read
// reply by reply as the exchanges read them. Whatever is taken fits its
// record: the version texts their fields, the names their count.
#include "fuzz/ReplyFeed.h"
#include "fuzz/TouchBytes.h"
#include "platform/base/Services.h"
#include "stream/ferrock/OneShot.h"

#include <cstdlib>
#include <memory>

namespace
{

// The channel-count box answers at once.
class CAnswerBoxes : public IMessageBoxPresenter
{
public:
    int Show(HWND, const CString&, const CString&, UINT) override { return IDOK; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static CAnswerBoxes boxes;
    static ScopedService<IMessageBoxPresenter> presenter(&boxes);
    if (size < 1)
        return 0;
    const int withVersion = data[0] & 1;
    CReplyFeed feed(data + 1, size - 1);
    const ReplyReader read = feed.Reader();
    auto info = std::make_unique<ferrock::tagDVrInfo>();
    ferrock::AskChannelNames(
        [&read](uint16_t, ferrock::tagOneShotReply* reply) {
            const int got = ferrock::ReadOneShotReply(read, reply);
            if (got == 0 && reply->body.size() != reply->header.length)
                std::abort();
            return got;
        },
        info.get(), withVersion);
    if (info->nChannelCount < 0 || info->nChannelCount > ferrock::kMaxChannelNames)
        std::abort();
    Touch(info->channelNames, sizeof info->channelNames[0] * size_t(info->nChannelCount));
    Touch(info->version1, sizeof info->version1);
    Touch(info->version2, sizeof info->version2);
    return 0;
}
