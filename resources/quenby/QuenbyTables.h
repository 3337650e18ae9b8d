// The tables of the live viewer library's own resource module.
#pragma once

#include "platform/ui/ResourceData.h"

#include <span>

std::span<const StringEntry> QuenbyStrings();
