#pragma once
// Writes a page image into a ".BMP" file in the standard device-independent bitmap format:
// file header, information header, colour table below 24 bits, rows bottom first padded to
// 4 bytes. Every byte is laid out here; the toolkit's image writers are not used.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace port::gui {
class OffscreenImage;
}

#pragma pack(push, 1)
struct BitmapFileHeader {
    uint16_t type = 0x4D42; // "BM"
    uint32_t fileSize = 0;
    uint16_t reserved1 = 0;
    uint16_t reserved2 = 0;
    uint32_t pixelOffset = 0;
};
struct BitmapInfoHeader {
    uint32_t headerSize = 40;
    int32_t width = 0;
    int32_t height = 0;
    uint16_t planes = 1;
    uint16_t bitsPerPixel = 0;
    uint32_t compression = 0;
    uint32_t imageSize = 0;
    int32_t xPixelsPerMeter = 0;
    int32_t yPixelsPerMeter = 0;
    uint32_t colorsUsed = 0;
    uint32_t colorsImportant = 0;
};
#pragma pack(pop)
static_assert(sizeof(BitmapFileHeader) == 14);
static_assert(offsetof(BitmapFileHeader, fileSize) == 2);
static_assert(offsetof(BitmapFileHeader, pixelOffset) == 10);
static_assert(sizeof(BitmapInfoHeader) == 40);
static_assert(offsetof(BitmapInfoHeader, bitsPerPixel) == 14);
static_assert(offsetof(BitmapInfoHeader, imageSize) == 20);
static_assert(offsetof(BitmapInfoHeader, colorsUsed) == 32);

// An image together with the depth it is saved at (planes x bits per pixel, 1 to 32).
struct DeviceBitmap {
    const port::gui::OffscreenImage* image = nullptr;
    uint16_t planes = 1;
    uint16_t bitsPerPixel = 32;
};

// The information header and its colour table (4 bytes an entry: blue, green, red, 0).
struct BitmapInfo {
    BitmapInfoHeader header;
    std::vector<uint8_t> colorTable;
};

// The saved depth: 1, 4, 8, 16, 24 or 32.
uint16_t BitmapDepth(uint16_t planes, uint16_t bitsPerPixel);

// Null when the bitmap has no image.
std::unique_ptr<BitmapInfo> BuildBitmapInfo(const DeviceBitmap& bitmap);

// Converts the pixels to the info's depth (filling its colour table below 16 bits) and writes
// the file anew. False on any failure; a partly written file is removed.
bool SaveBitmapFile(const char* path, BitmapInfo& info, const DeviceBitmap& bitmap);
