#pragma once
// Pictures decoded from the bytes of an image file (PNG, JPEG, BMP, GIF: what the toolkit
// reads): the show views load their pictures this way. The natural size is in hundredths of a
// millimetre, from the file's dots per metre, else at 96 dots per inch.

#include "port/gui/OffscreenImage.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace port::gui {

struct BytesPicture {
    OffscreenImage image;       // the decoded pixels, 0xRRGGBB
    int32_t himetricWidth = 0;  // natural width in 1/100 mm
    int32_t himetricHeight = 0; // natural height in 1/100 mm
};

// None for empty or damaged bytes and for pictures of more than OffscreenImage::kMaxPixels.
std::unique_ptr<BytesPicture> LoadPictureFromBytes(const uint8_t* bytes, size_t size);

// The picture scaled to width x height pixels into `target`; false when that size is empty or
// too large.
bool RenderBytesPicture(const BytesPicture& picture, int32_t width, int32_t height, OffscreenImage& target);

} // namespace port::gui
