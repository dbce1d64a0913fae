#pragma once
// An image in memory that views draw into and copy from: the retained image of a view window,
// the off-screen image of a view, or a test's canvas. 32 bits per pixel, 0xRRGGBB.

#include <cstdint>
#include <memory>

class QImage;

namespace port::gui {

class OffscreenImage {
public:
    // Images larger than this are refused; callers then draw directly.
    static constexpr int64_t kMaxPixels = 16 * 1024 * 1024;

    OffscreenImage();
    OffscreenImage(int32_t width, int32_t height);
    ~OffscreenImage();
    OffscreenImage(const OffscreenImage&) = delete;
    OffscreenImage& operator=(const OffscreenImage&) = delete;

    // Makes an image of that size filled with white; false (and no image) when the size is
    // empty, beyond kMaxPixels or the memory cannot be had.
    bool Create(int32_t width, int32_t height);
    // The same size checks, the pixels left unset: for a caller that writes every one of them.
    bool CreateUnfilled(int32_t width, int32_t height);
    // The same, with an alpha channel and fully transparent: what is drawn into it covers only
    // the pixels it touches when the image is painted over something else.
    bool CreateTransparent(int32_t width, int32_t height);
    void Release();
    bool IsNull() const;
    int32_t Width() const;
    int32_t Height() const;

    uint32_t Pixel(int32_t x, int32_t y) const;
    void SetPixel(int32_t x, int32_t y, uint32_t rgb);
    void Fill(uint32_t rgb);
    bool SameAs(const OffscreenImage& other) const;

    QImage* Native() { return mImage.get(); }
    const QImage* Native() const { return mImage.get(); }

private:
    std::unique_ptr<QImage> mImage;
};

} // namespace port::gui
