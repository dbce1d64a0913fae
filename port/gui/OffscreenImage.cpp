/*
 * Keeps at most one QImage and gives access to its pixels, treating "no image" as an ordinary
 * state that its methods accept. The Create methods build on CreateUnfilled, which drops the old
 * image, checks the size and chooses where the pixels live. Each then sets its own starting
 * content, so a failed call leaves the object empty rather than with its former image.
 */
#include "port/gui/OffscreenImage.h"

#include "port/gui/GuiApplication.h"
#include "port/sys/LargeMemory.h"

#include <QImage>

#include <cstdlib>
#include <cwchar>

namespace port::gui {

OffscreenImage::OffscreenImage() = default;

OffscreenImage::OffscreenImage(int32_t width, int32_t height)
{
    // The result is not reported here; IsNull tells whether the image was made.
    Create(width, height);
}

OffscreenImage::~OffscreenImage() = default;

bool OffscreenImage::Create(int32_t width, int32_t height)
{
    if (!CreateUnfilled(width, height))
        return false;
    // White, as QImage::fill leaves a 32-bit image without alpha, set many pixels a store.
    static_assert(sizeof(wchar_t) == sizeof(uint32_t));
    // A single run covers the image because rows of four-byte pixels have no padding between them.
    std::wmemset(reinterpret_cast<wchar_t*>(mImage->bits()), static_cast<wchar_t>(0xFFFFFFFFu),
                 size_t(mImage->sizeInBytes()) / sizeof(uint32_t));
    return true;
}

bool OffscreenImage::CreateUnfilled(int32_t width, int32_t height)
{
    // The old pixels go before the new ones are requested, so the two images need not fit in
    // memory together.
    mImage.reset();
    // Widening to 64 bits before multiplying keeps a huge size from overflowing past the check.
    // 4096 by 4096 is exactly kMaxPixels and is accepted.
    if (width <= 0 || height <= 0 || int64_t(width) * height > kMaxPixels)
        return false;
    EnsureApplication();
    // A window-sized image is written whole at once: its pixels go to huge pages, and back to
    // them when it goes (the next window's image takes them, already mapped).
    const size_t bytes = size_t(width) * size_t(height) * 4;
    std::unique_ptr<QImage> image;
    if (bytes >= port::kLargeMemoryThreshold) {
        void* pixels = port::AllocateLargeMemory(bytes);
        if (pixels == nullptr)
            return false;
        // QImage does not own a buffer handed to it, so the cleanup function returns the memory
        // when the last QImage sharing it goes.
        image = std::make_unique<QImage>(
            static_cast<uchar*>(pixels), width, height, qsizetype(width) * 4, QImage::Format_RGB32,
            [](void* data) { port::ReleaseLargeMemory(data); }, pixels);
    } else {
        image = std::make_unique<QImage>(width, height, QImage::Format_RGB32);
    }
    if (image->isNull())
        return false;
    mImage = std::move(image);
    return true;
}

bool OffscreenImage::CreateTransparent(int32_t width, int32_t height)
{
    if (!Create(width, height))
        return false;
    *mImage = mImage->convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Needs the alpha format set just above; in RGB32 there is no transparency to store.
    mImage->fill(Qt::transparent);
    return true;
}

void OffscreenImage::Release()
{
    mImage.reset();
}

bool OffscreenImage::IsNull() const
{
    return !mImage;
}

int32_t OffscreenImage::Width() const
{
    return mImage ? mImage->width() : 0;
}

int32_t OffscreenImage::Height() const
{
    return mImage ? mImage->height() : 0;
}

uint32_t OffscreenImage::Pixel(int32_t x, int32_t y) const
{
    // Outside the image the answer is 0, the same as for a black pixel; a caller that must tell
    // them apart checks the size first.
    if (!mImage || x < 0 || y < 0 || x >= mImage->width() || y >= mImage->height())
        return 0;
    return reinterpret_cast<const uint32_t*>(mImage->constScanLine(y))[x] & 0xFFFFFFu;
}

void OffscreenImage::SetPixel(int32_t x, int32_t y, uint32_t rgb)
{
    if (!mImage || x < 0 || y < 0 || x >= mImage->width() || y >= mImage->height())
        return;
    // The top byte is set to opaque, so on an image made by CreateTransparent the pixel covers
    // what lies beneath.
    reinterpret_cast<uint32_t*>(mImage->scanLine(y))[x] = 0xFF000000u | rgb;
}

void OffscreenImage::Fill(uint32_t rgb)
{
    if (mImage)
        mImage->fill(0xFF000000u | rgb);
}

bool OffscreenImage::SameAs(const OffscreenImage& other) const
{
    if (!mImage || !other.mImage)
        return !mImage && !other.mImage;
    // Qt compares format as well as size and pixels, so an image from CreateTransparent does not
    // equal one from Create.
    return *mImage == *other.mImage;
}

} // namespace port::gui
