// Where the bytes of a reply come from: a socket with its time-outs in the
// program, a buffer in tests and fuzz targets. The readers of framed replies
// take one, so that the same reading code serves both.
#pragma once

#include <cstdint>
#include <functional>

// Receives exactly `n` bytes into `data`, however they arrive; false when
// they do not all come (the peer closed, the socket failed or time ran out).
using ReplyReader = std::function<bool(uint8_t* data, uint32_t n)>;
