// Thousands of simulated devices hold a socket or more each, past the
// open-files limit a desktop session starts with (1,024 on Debian).
#pragma once

#include <sys/resource.h>

namespace sim
{

// Raises this process's soft limit of open files to `needed`, as far as its
// hard limit allows; *allowed is the limit then in force. False when that
// is fewer than needed.
bool RaiseDescriptorLimit(rlim_t needed, rlim_t* allowed);

} // namespace sim
