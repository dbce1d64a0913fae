/*
 * Paints two fixed bitmaps in code and puts them into label controls of a dialog, selected by a
 * numeric id. The size lookup is the gate: an id it does not know never reaches the painting.
 * Lookup and painters share the same size constants, so a size can be asked for without painting
 * and still agrees with the picture shown.
 */
#include "port/gui/PictureControl.h"

#include "port/gui/DialogWindow.h"

#include <QFont>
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
    // A new pixmap has undefined content, so this fill must cover all of it before the translucent
    // bands are drawn on top.
    painter.fillRect(pixmap.rect(), fall);
    painter.setPen(QPen(QColor(255, 255, 255, 70), 6));
    // The bands start at y 40, 85, 130 and 175 and rise by 30 pixels from left to right. Their
    // ends lie 10 pixels outside the pixmap, so the line caps do not show.
    for (int32_t band = 0; band < 4; ++band) {
        const int32_t y = 40 + band * 45;
        painter.drawLine(-10, y + 30, kAssistantWidth + 10, y);
    }
    return pixmap;
}

constexpr int32_t kAboutWidth = 567;
constexpr int32_t kAboutHeight = 315;

// The about picture: the assistants' blue fall across a white page, the program's name on it,
// and a light band where the version line is written (around 260, 245).
QPixmap AboutPicture()
{
    QPixmap pixmap(kAboutWidth, kAboutHeight);
    QPainter painter(&pixmap);
    painter.fillRect(pixmap.rect(), Qt::white);
    QLinearGradient fall(0, 0, 0, kAboutHeight);
    fall.setColorAt(0, QColor(0x1F, 0x4E, 0x8C));
    fall.setColorAt(1, QColor(0xE8, 0xF0, 0xFA));
    painter.fillRect(QRect(0, 0, 180, kAboutHeight), fall);
    painter.setPen(QPen(QColor(255, 255, 255, 70), 8));
    // Five bands, from y 40 to y 260, run 10 pixels past the 180 pixel wide fall. The excess is
    // white on the white page and so cannot be seen.
    for (int32_t band = 0; band < 5; ++band) {
        const int32_t y = 40 + band * 55;
        painter.drawLine(-10, y + 40, 190, y);
    }
    painter.setPen(QColor(0x1F, 0x4E, 0x8C));
    QFont title(QStringLiteral("Liberation Sans"));
    title.setPixelSize(46);
    title.setBold(true);
    painter.setFont(title);
    painter.drawText(QRect(200, 70, 350, 60), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Virelle"));
    QFont subtitle(QStringLiteral("Liberation Sans"));
    subtitle.setPixelSize(18);
    painter.setFont(subtitle);
    painter.setPen(QColor(0x40, 0x40, 0x40));
    painter.drawText(QRect(202, 130, 350, 30), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Comptes personnels"));
    // The band covers x 200 to 539 and y 228 to 253; moving it means moving the version text that
    // is written over it.
    painter.fillRect(QRect(200, 228, 340, 26), QColor(0xE8, 0xF0, 0xFA));
    return pixmap;
}

// Its ids must match those of GetProgramBitmapSize. An id known only there would pass the check in
// ShowProgramPicture and set a null pixmap while still answering true.
QPixmap ProgramPicture(int32_t bitmapId)
{
    switch (bitmapId) {
    case kAssistantBitmapId:
        return AssistantPicture();
    case kAboutBitmapId:
        return AboutPicture();
    default:
        return QPixmap();
    }
}

} // namespace

bool GetProgramBitmapSize(int32_t bitmapId, int32_t& width, int32_t& height)
{
    switch (bitmapId) {
    case kAssistantBitmapId:
        width = kAssistantWidth;
        height = kAssistantHeight;
        return true;
    case kAboutBitmapId:
        width = kAboutWidth;
        height = kAboutHeight;
        return true;
    default:
        return false;
    }
}

bool ShowProgramPicture(DialogWindow& window, int32_t controlId, int32_t bitmapId)
{
    // The cast gives null both for a null widget and for a widget that is not a label, so one test
    // below covers both.
    auto* label = dynamic_cast<QLabel*>(window.GetControlWidget(controlId));
    int32_t width = 0;
    int32_t height = 0;
    if (!label || !GetProgramBitmapSize(bitmapId, width, height))
        return false;
    const QPixmap picture = ProgramPicture(bitmapId);
    label->setPixmap(picture);
    // Setting a pixmap does not change the geometry of the label, so it is resized here to show
    // the whole picture.
    label->resize(picture.size());
    return true;
}

bool HasPicture(const DialogWindow& window, int32_t controlId)
{
    const auto* label = dynamic_cast<const QLabel*>(window.GetControlWidget(controlId));
    // A label that shows text, or nothing, has a null pixmap and counts as having no picture.
    return label && !label->pixmap().isNull();
}

} // namespace port::gui
