// The picture size in a video object layer header, rewritten in place: the
// encoder takes only even sizes, so a stream of an odd size is encoded at
// the even size above it and its header then announces the odd one, as a
// camera of that size writes it (the macroblocks are the same).
#pragma once

#include <cstddef>
#include <cstdint>

namespace sim
{

// Rewrites the width and height of the first video object layer header in
// the data; false when there is none or its shape is not rectangular.
bool WriteVolPictureSize(uint8_t* data, size_t size, int width, int height);

} // namespace sim
