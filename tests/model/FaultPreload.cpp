// Loaded into a program of the model test with LD_PRELOAD: while the file
// that MODEL_FAIL_READS names exists, reads fail as when memory runs short
// or the disk fails, through the file fault hook of the program's own file
// layer. What fails is what the file holds: "accounts", the one pass over
// the saved accounts a save makes (its zstd reader); otherwise every read
// of the DVR tree file.
#include "platform/base/FileIo.h"
#include "treefile/ZstdFrame.h"

#include <cstdlib>
#include <fstream>
#include <string>

namespace
{

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

struct ArmFromEnvironment {
    ArmFromEnvironment()
    {
        // Read once, before the program starts a thread.
        const char* trigger = std::getenv("MODEL_FAIL_READS"); // NOLINT(concurrency-mt-unsafe)
        if (!trigger || !*trigger)
            return;
        SetFileFaultHook([armed = std::string(trigger)](FileOp op, const std::string& path) {
            const bool accounts = path == kZstdFrameReadName;
            if (op != FileOp::Read || !(accounts || EndsWith(path, "/qarn.info")))
                return false;
            std::ifstream in(armed);
            if (!in)
                return false;
            std::string kind;
            std::getline(in, kind);
            return accounts == (kind == "accounts");
        });
    }
};
const ArmFromEnvironment g_arm;

} // namespace
