#include "port/gui/PictureControl.h"

#include "port/gui/DialogWindow.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>

namespace port::gui {

namespace {

constexpr int32_t kAssistantWidth = 150;
constexpr int32_t kAssistantHeight = 230;

// The assistants' picture: a plain blue-to-white fall with a few light bands.
QPixmap AssistantPicture()
{
    QPixmap pixmap(kAssistantWidth, kAssistantHeight);
    QPainter painter(&pixmap);
    QLinearGradient fall(0, 0, 0, kAssistantHeight);
    fall.setColorAt(0, QColor(0x1F, 0x4E, 0x8C));
    fall.setColorAt(1, QColor(0xE8, 0xF0, 0xFA));
    painter.fillRect(pixmap.rect(), fall);
    painter.setPen(QPen(QColor(255, 255, 255, 70), 6));
    for (int32_t band = 0; band < 4; ++band) {
        const int32_t y = 40 + band * 45;
        painter.drawLine(-10, y + 30, kAssistantWidth + 10, y);
    }
    return pixmap;
}

} // namespace

bool GetProgramBitmapSize(int32_t bitmapId, int32_t& width, int32_t& height)
{
    if (bitmapId != kAssistantBitmapId)
        return false;
    width = kAssistantWidth;
    height = kAssistantHeight;
    return true;
}

bool ShowProgramPicture(DialogWindow& window, int32_t controlId, int32_t bitmapId)
{
    auto* label = dynamic_cast<QLabel*>(window.GetControlWidget(controlId));
    if (!label || bitmapId != kAssistantBitmapId)
        return false;
    const QPixmap picture = AssistantPicture();
    label->setPixmap(picture);
    label->resize(picture.size());
    return true;
}

bool HasPicture(const DialogWindow& window, int32_t controlId)
{
    const auto* label = dynamic_cast<const QLabel*>(window.GetControlWidget(controlId));
    return label && !label->pixmap().isNull();
}

} // namespace port::gui
