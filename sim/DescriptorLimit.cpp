/*
 * Raises the process's soft open-files limit toward `needed` without passing the hard limit, then
 * reports the limit read back from the kernel.
 */
#include "sim/DescriptorLimit.h"

#include <algorithm>

namespace sim
{

bool RaiseDescriptorLimit(rlim_t needed, rlim_t* allowed)
{
    rlimit limit {};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) {
        *allowed = RLIM_INFINITY; // unknown: let the sockets tell
        return true;
    }
    if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < needed && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max == RLIM_INFINITY ? needed : std::min(limit.rlim_max, needed);
        setrlimit(RLIMIT_NOFILE, &limit);
        // Read back rather than assumed, so a refused setrlimit reports the old limit.
        getrlimit(RLIMIT_NOFILE, &limit);
    }
    *allowed = limit.rlim_cur;
    return limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur >= needed;
}

} // namespace sim
