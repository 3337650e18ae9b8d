// The viewer-client stream's shape as a person writes it on devsim's
// command line: a comma-separated list such as "closed-gop,gov,size=360x243".
#pragma once

#include "sim/KelmothServer.h"

#include <string>

namespace sim
{

// The words, as devsim --help lists them.
extern const char* const kViewerStreamHelp;

// Sets the options the text names; false with a message naming what is wrong.
bool ParseViewerStreamOption(const std::string& text, KelmothStreamOptions* stream, std::string* error);

} // namespace sim
