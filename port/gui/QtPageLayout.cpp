/*
 * Translates print settings into Qt's page sizes and layouts, and paper ids into the sizes Qt
 * knows. PageLayoutOfSettings combines the paper, the orientation, the margins asked and the
 * printer's border, which BorderOfPrinter reads from a device beforehand.
 */
#include "port/gui/QtPageLayout.h"

#include <QMarginsF>
#include <QPageSize>
#include <QPrinter>
#include <QSizeF>

#include <algorithm>

namespace port::gui {

QPageSize PageSizeOfSettings(const PrintSettings& settings)
{
    // Lengths given with the paper override its code, as the platform's device modes do.
    if (settings.paperLength > 0 && settings.paperWidth > 0)
        return QPageSize(QSizeF(settings.paperWidth / 10.0, settings.paperLength / 10.0),
                         QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    // An id Qt does not know comes back as Custom and falls back to A4, so a layout always has a
    // real sheet.
    const QPageSize::PageSizeId id = QPageSize::id(settings.paper);
    return QPageSize(id == QPageSize::Custom ? QPageSize::A4 : id);
}

QPageLayout PageLayoutOfSettings(const PrintSettings& settings, const PrinterBorder& border)
{
    // An inch is 254 tenths of a millimetre and 72 points. A margin of 100 gives 28.35 points and
    // beats a border of 12; a margin of 0 gives the border's 12.
    constexpr double kPointsPerTenthMm = 72.0 / 254.0;
    const auto margin = [](int16_t asked, double least) {
        return std::max(asked * kPointsPerTenthMm, least);
    };
    const QMarginsF minimum(border.left, border.top, border.right, border.bottom);
    const QMarginsF margins(margin(settings.marginLeft, border.left), margin(settings.marginTop, border.top),
                            margin(settings.marginRight, border.right),
                            margin(settings.marginBottom, border.bottom));
    QPageLayout layout(PageSizeOfSettings(settings),
                       settings.landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(),
                       QPageLayout::Point, minimum);
    // Margins that leave no page are cut back to the border.
    if (!layout.setMargins(margins))
        layout.setMargins(minimum);
    return layout;
}

PrinterBorder BorderOfPrinter(QPrinter& device, const PrintSettings& settings)
{
    // The printer states its border for a paper in an orientation once both are set.
    device.setPageOrientation(settings.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    // This alters the caller's device; a full layout must be set after this call, not before.
    device.setPageSize(PageSizeOfSettings(settings));
    QPageLayout layout = device.pageLayout();
    // Converts the copy, so the border comes out in points whatever unit the device uses.
    layout.setUnits(QPageLayout::Point);
    const QMarginsF minimum = layout.minimumMargins();
    return {minimum.left(), minimum.top(), minimum.right(), minimum.bottom()};
}

const std::vector<PaperSize>& KnownPaperSizes()
{
    static const std::vector<PaperSize> sizes = [] {
        std::vector<PaperSize> list;
        for (int id = 1; id <= 118; ++id) {
            const QPageSize::PageSizeId size = QPageSize::id(id);
            // Several ids can stand for one size; only the id that Qt maps back to itself is
            // listed, so no size appears twice.
            if (size == QPageSize::Custom || QPageSize::windowsId(size) != id)
                continue;
            list.push_back({int16_t(id), QPageSize::name(size).toStdString()});
        }
        return list;
    }();
    return sizes;
}

int16_t CanonicalPaperId(int16_t paper)
{
    const QPageSize::PageSizeId size = QPageSize::id(paper);
    // Unlike PageSizeOfSettings, an unknown paper gives 0 here rather than A4. An alias gives the
    // id under which KnownPaperSizes lists its size.
    return size == QPageSize::Custom ? 0 : int16_t(QPageSize::windowsId(size));
}

} // namespace port::gui
