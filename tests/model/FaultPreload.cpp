// Loaded into a program of the model test with LD_PRELOAD: while the file
// that MODEL_FAIL_READS names exists, every read of the DVR tree file
// fails, as when memory runs short or the disk fails, through the file
// fault hook of the program's own file layer.
#include "platform/base/FileIo.h"

#include <cstdlib>
#include <string>
#include <sys/stat.h>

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
            struct stat st;
            return op == FileOp::Read && EndsWith(path, "/qarn.info") && ::stat(armed.c_str(), &st) == 0;
        });
    }
};
const ArmFromEnvironment g_arm;

} // namespace
