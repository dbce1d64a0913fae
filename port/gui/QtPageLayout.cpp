#include "port/gui/QtPageLayout.h"

#include <QMarginsF>
#include <QPageSize>
#include <QSizeF>

namespace port::gui {

namespace {

QPageSize PageSizeOfSettings(const PrintSettings& settings)
{
    // Lengths given with the paper override its code, as the platform's device modes do.
    if (settings.paperLength > 0 && settings.paperWidth > 0)
        return QPageSize(QSizeF(settings.paperWidth / 10.0, settings.paperLength / 10.0),
                         QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    const QPageSize::PageSizeId id = QPageSize::id(settings.paper);
    return QPageSize(id == QPageSize::Custom ? QPageSize::A4 : id);
}

} // namespace

QPageLayout PageLayoutOfSettings(const PrintSettings& settings)
{
    return QPageLayout(PageSizeOfSettings(settings),
                       settings.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0));
}

const std::vector<PaperSize>& KnownPaperSizes()
{
    static const std::vector<PaperSize> sizes = [] {
        std::vector<PaperSize> list;
        for (int id = 1; id <= 118; ++id) {
            const QPageSize::PageSizeId size = QPageSize::id(id);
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
    return size == QPageSize::Custom ? 0 : int16_t(QPageSize::windowsId(size));
}

} // namespace port::gui
