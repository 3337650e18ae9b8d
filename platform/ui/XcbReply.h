// A reply of the X server, freed as xcb asks; for the layer's own code.
#pragma once

#include <cstdlib>
#include <memory>

struct FreeXcbReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <class T> using XcbReply = std::unique_ptr<T, FreeXcbReply>;
