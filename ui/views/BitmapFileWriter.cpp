/*
 * Turns an off-screen image into the bytes of a bitmap file. BuildBitmapInfo fixes the depth, the
 * sizes and a zeroed colour table. SaveBitmapFile then takes that info with the same image, has
 * ConvertPixels fill the table and the rows, and serialises the headers only afterwards because
 * they carry the table. An info whose dimensions or table size do not fit is refused before the
 * output file is opened.
 */
#include "ui/views/BitmapFileWriter.h"

#include "port/gui/OffscreenImage.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;

// Depth 4 gives 16 entries and depth 8 gives 256; 24 and 32 give 0, which leaves the table empty.
uint32_t ColorsUsed(uint16_t depth)
{
    return depth < 24 ? (1u << depth) : 0u;
}

uint32_t RowBytes(int32_t width, uint16_t depth)
{
    // Rounds the row's bits up to a multiple of 32 before dividing: 5 pixels at 24 bits are 120
    // bits, rounded to 128, so 16 bytes.
    return ((uint32_t(width) * depth + 31) & ~31u) / 8;
}

struct Rgb {
    uint8_t r, g, b;
};

Rgb Split(uint32_t rgb)
{
    return {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb)};
}

// The palette of the indexed depths: black and white; the 16 standard colours; a 6 x 6 x 6
// colour cube followed by a ramp of 40 greys.
std::vector<Rgb> MakePalette(uint16_t depth)
{
    std::vector<Rgb> palette;
    if (depth == 1) {
        palette = {{0, 0, 0}, {255, 255, 255}};
    } else if (depth == 4) {
        palette = {{0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
                   {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
                   {128, 128, 128}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
                   {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
    } else {
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 6; ++g)
                for (int b = 0; b < 6; ++b)
                    palette.push_back({uint8_t(r * 51), uint8_t(g * 51), uint8_t(b * 51)});
        // The cube fills indexes 0 to 215, so 40 greys complete the 256 entries; they run from 3
        // (i = 0) to 255 (i = 39).
        for (int i = 0; i < 40; ++i) {
            const auto grey = uint8_t(3 + i * 252 / 39);
            palette.push_back({grey, grey, grey});
        }
    }
    return palette;
}

// Searches by squared distance in RGB. The comparison is strict, so the lowest index wins a tie:
// at depth 8 white is found at 215, the cube's last entry, and not at 255, the last grey.
uint8_t NearestIndex(const std::vector<Rgb>& palette, Rgb c)
{
    size_t best = 0;
    int bestDistance = INT32_MAX;
    for (size_t i = 0; i < palette.size(); ++i) {
        const int dr = int(palette[i].r) - c.r, dg = int(palette[i].g) - c.g, db = int(palette[i].b) - c.b;
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return uint8_t(best);
}

// The rows bottom first at the given depth.
std::vector<uint8_t> ConvertPixels(const port::gui::OffscreenImage& image, uint16_t depth,
                                   std::vector<uint8_t>& colorTable)
{
    const int32_t width = image.Width();
    const int32_t height = image.Height();
    const uint32_t rowBytes = RowBytes(width, depth);
    // The zero fill matters: row padding and the fourth byte of 32-bit pixels are never written,
    // and the packed depths OR their indexes into these bytes.
    std::vector<uint8_t> pixels(size_t(rowBytes) * height, 0);
    std::vector<Rgb> palette;
    if (depth <= 8) {
        palette = MakePalette(depth);
        for (size_t i = 0; i < palette.size(); ++i) {
            // Written in place without resizing, so the caller must supply 4 bytes for each
            // palette entry, as BuildBitmapInfo does.
            colorTable[i * 4] = palette[i].b;
            colorTable[i * 4 + 1] = palette[i].g;
            colorTable[i * 4 + 2] = palette[i].r;
            colorTable[i * 4 + 3] = 0;
        }
    }
    // No masked 24-bit colour can equal this value, so the first pixel always searches the
    // palette; later runs of one colour reuse the index.
    uint32_t lastRgb = 0xFFFFFFFF;
    uint8_t lastIndex = 0;
    for (int32_t y = 0; y < height; ++y) {
        // Image row 0 lands in the last stored row, height - 1.
        uint8_t* row = pixels.data() + size_t(height - 1 - y) * rowBytes;
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t rgb = image.Pixel(x, y) & 0xFFFFFF;
            const Rgb c = Split(rgb);
            switch (depth) {
            case 32:
                row[x * 4] = c.b;
                row[x * 4 + 1] = c.g;
                row[x * 4 + 2] = c.r;
                break;
            case 24:
                row[x * 3] = c.b;
                row[x * 3 + 1] = c.g;
                row[x * 3 + 2] = c.r;
                break;
            case 16: {
                // Keeps the top 5 bits of each channel, red highest: (255, 128, 0) becomes 31, 16,
                // 0, which is 0x7E00, stored as 00 7E.
                const uint16_t value = uint16_t(((c.r >> 3) << 10) | ((c.g >> 3) << 5) | (c.b >> 3));
                row[x * 2] = uint8_t(value);
                row[x * 2 + 1] = uint8_t(value >> 8);
                break;
            }
            default: {
                if (rgb != lastRgb) {
                    lastRgb = rgb;
                    lastIndex = NearestIndex(palette, c);
                }
                const int perByte = 8 / depth;
                // The leftmost pixel takes the highest bits. At depth 1, x = 10 goes to byte 1
                // with shift 5; at depth 4, even x is shifted by 4 and odd x by 0.
                const int shift = (perByte - 1 - x % perByte) * depth;
                row[x / perByte] |= uint8_t(lastIndex << shift);
                break;
            }
            }
        }
    }
    return pixels;
}

// Stores the low byte first whatever the host's byte order and advances the caller's pointer, so
// the sequence of calls is the file layout.
void Put16(uint8_t*& out, uint16_t value)
{
    out[0] = uint8_t(value);
    out[1] = uint8_t(value >> 8);
    out += 2;
}

void Put32(uint8_t*& out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out[i] = uint8_t(value >> (8 * i));
    out += 4;
}

std::vector<uint8_t> Headers(const BitmapFileHeader& file, const BitmapInfo& info)
{
    std::vector<uint8_t> bytes(kFileHeaderSize + kInfoHeaderSize + info.colorTable.size());
    uint8_t* out = bytes.data();
    Put16(out, file.type);
    Put32(out, file.fileSize);
    Put16(out, file.reserved1);
    Put16(out, file.reserved2);
    Put32(out, file.pixelOffset);
    const BitmapInfoHeader& h = info.header;
    Put32(out, h.headerSize);
    Put32(out, uint32_t(h.width));
    Put32(out, uint32_t(h.height));
    Put16(out, h.planes);
    Put16(out, h.bitsPerPixel);
    Put32(out, h.compression);
    Put32(out, h.imageSize);
    Put32(out, uint32_t(h.xPixelsPerMeter));
    Put32(out, uint32_t(h.yPixelsPerMeter));
    Put32(out, h.colorsUsed);
    Put32(out, h.colorsImportant);
    if (!info.colorTable.empty())
        std::memcpy(out, info.colorTable.data(), info.colorTable.size());
    return bytes;
}

} // namespace

// Rounds the product up to the next supported depth: 2 bits become 4, 3 planes of 8 become 24, and
// anything above 24 becomes 32.
uint16_t BitmapDepth(uint16_t planes, uint16_t bitsPerPixel)
{
    const uint32_t bits = uint32_t(planes) * bitsPerPixel;
    if (bits == 1)
        return 1;
    if (bits <= 4)
        return 4;
    if (bits <= 8)
        return 8;
    if (bits <= 16)
        return 16;
    if (bits <= 24)
        return 24;
    return 32;
}

std::unique_ptr<BitmapInfo> BuildBitmapInfo(const DeviceBitmap& bitmap)
{
    if (bitmap.image == nullptr || bitmap.image->IsNull())
        return nullptr;
    auto info = std::make_unique<BitmapInfo>();
    const uint16_t depth = BitmapDepth(bitmap.planes, bitmap.bitsPerPixel);
    BitmapInfoHeader& h = info->header;
    h.width = bitmap.image->Width();
    h.height = bitmap.image->Height();
    h.planes = bitmap.planes;
    h.bitsPerPixel = depth;
    // Must agree with the buffer ConvertPixels builds, since SaveBitmapFile compares the two; 5 x
    // 2 pixels at 24 bits give 32 bytes.
    h.imageSize = RowBytes(h.width, depth) * uint32_t(h.height);
    h.colorsUsed = ColorsUsed(depth);
    info->colorTable.assign(size_t(h.colorsUsed) * 4, 0);
    return info;
}

bool SaveBitmapFile(const char* path, BitmapInfo& info, const DeviceBitmap& bitmap)
{
    if (path == nullptr || bitmap.image == nullptr || bitmap.image->IsNull())
        return false;
    const BitmapInfoHeader& h = info.header;
    if (h.width != bitmap.image->Width() || h.height != bitmap.image->Height() ||
        info.colorTable.size() != size_t(h.colorsUsed) * 4)
        return false;
    // Has to precede Headers, which copies the colour table filled here into the output; the
    // caller's info is changed as well.
    std::vector<uint8_t> pixels = ConvertPixels(*bitmap.image, h.bitsPerPixel, info.colorTable);
    if (pixels.size() != h.imageSize)
        return false;

    BitmapFileHeader file;
    // At depth 4 the pixels start at 14 + 40 + 64 = 118.
    file.pixelOffset = kFileHeaderSize + kInfoHeaderSize + 4 * h.colorsUsed;
    file.fileSize = file.pixelOffset + h.imageSize;
    const std::vector<uint8_t> headers = Headers(file, info);

    std::FILE* out = std::fopen(path, "wb");
    if (out == nullptr)
        return false;
    bool written = std::fwrite(headers.data(), 1, headers.size(), out) == headers.size() &&
                   std::fwrite(pixels.data(), 1, pixels.size(), out) == pixels.size();
    // Closing flushes buffered data and can fail, so its result counts too. It is evaluated first
    // so that the file is closed even after a failed write.
    written = (std::fclose(out) == 0) && written;
    if (!written)
        std::remove(path);
    return written;
}
