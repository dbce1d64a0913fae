/*
 * Decodes the bytes of an image file into an owned picture with its pixels and natural size, and
 * later draws that picture at a requested pixel size. Loading is a chain of checks that each end
 * in a null result, so a returned picture has been fully decoded. Rendering only reads the picture
 * and leaves its pixels in the target the caller passes in.
 */
#include "port/gui/PictureBytes.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>

namespace port::gui {

namespace {

constexpr int64_t kHimetricPerInch = 2540;
constexpr int64_t kDefaultDotsPerInch = 96;

// A metre holds 100000 hundredths of a millimetre, so 300 pixels at 11811 dots per metre give
// 2540, one inch. Without a resolution, 96 pixels give the same 2540. The product is taken in 64
// bits because it can exceed 32 bits before the division brings it down.
int32_t Himetric(int32_t pixels, int32_t dotsPerMetre)
{
    if (dotsPerMetre > 0)
        return int32_t(int64_t(pixels) * 100000 / dotsPerMetre);
    return int32_t(int64_t(pixels) * kHimetricPerInch / kDefaultDotsPerInch);
}

} // namespace

std::unique_ptr<BytesPicture> LoadPictureFromBytes(const uint8_t* bytes, size_t size)
{
    if (bytes == nullptr || size == 0 || size > size_t(INT32_MAX))
        return nullptr;
    // The array only refers to the caller's bytes without copying them, so they must stay valid
    // until the read below is done.
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes), qsizetype(size));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The size is checked before the pixels are decoded, so a huge header costs nothing.
    const QSize declared = reader.size();
    if (declared.isValid() && int64_t(declared.width()) * declared.height() > OffscreenImage::kMaxPixels)
        return nullptr;
    QImage decoded;
    if (!reader.read(&decoded) || decoded.isNull())
        return nullptr;
    // A reader may not know the size before decoding, in which case the first check was skipped;
    // this one covers the decoded result.
    if (int64_t(decoded.width()) * decoded.height() > OffscreenImage::kMaxPixels)
        return nullptr;
    auto picture = std::make_unique<BytesPicture>();
    if (!picture->image.Create(decoded.width(), decoded.height()))
        return nullptr;
    // Transparent parts stay transparent: the picture is drawn over what lies below it.
    *picture->image.Native() = decoded.convertToFormat(
        decoded.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    picture->himetricWidth = Himetric(decoded.width(), decoded.dotsPerMeterX());
    picture->himetricHeight = Himetric(decoded.height(), decoded.dotsPerMeterY());
    return picture;
}

bool RenderBytesPicture(const BytesPicture& picture, int32_t width, int32_t height, OffscreenImage& target)
{
    if (picture.image.IsNull() || !target.Create(width, height))
        return false;
    // At the natural size the pixels are copied without resampling. Otherwise both sides are
    // forced to the requested size, even when that distorts the picture.
    if (width == picture.image.Width() && height == picture.image.Height())
        *target.Native() = picture.image.Native()->copy();
    else
        *target.Native() = picture.image.Native()->scaled(width, height, Qt::IgnoreAspectRatio,
                                                          Qt::SmoothTransformation);
    return true;
}

} // namespace port::gui
