// PNG files in and out of memory. Writing is deterministic: the same
// picture always gives the same bytes (fixed compression and filters, no
// time stamp or other varying chunk). Pictures of at most 256 colours are
// written with a palette, the rest as 8-bit RGBA.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Canvas.h"

namespace assetgen {

std::vector<uint8_t> encodePng(const Canvas& picture);

// Decodes any PNG into RGBA. On failure returns false and says why in `error`.
bool decodePng(const std::vector<uint8_t>& bytes, Canvas& out, std::string& error);

// Reads just the width and height from a PNG's header; false if it is not one.
bool pngSize(const std::vector<uint8_t>& bytes, int& width, int& height);

}  // namespace assetgen
