// The request of the configuration catalogue that a fuzz input's first byte
// picks.
#pragma once

#include "link/ConfigCatalogue.h"

#include <cstdint>

inline uint16_t PickedRequest(uint8_t byte)
{
    size_t count = 0;
    const ConfigCommand* commands = ConfigCommands(&count);
    return commands[byte % count].command;
}
