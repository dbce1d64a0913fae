#include "port/gui/TextLayout.h"
#include "port/gui/GuiApplication.h"

#include <QFont>
#include <QString>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using port::gui::LayOutText;

// Kept layouts are told apart by font, pixel mode and text, whichever was asked last.
TEST(TextLayout, KeptLayoutsFollowTheFontTheModeAndTheText)
{
    port::gui::EnsureApplication();
    QFont small("Sans Serif");
    small.setPixelSize(9);
    QFont large = small;
    large.setPixelSize(18);
    QFont bold = small;
    bold.setBold(true);
    const std::vector<QFont> fonts{small, large, bold};
    const QString texts[] = {"1 234,56", "1 234,5", "Virement", ""};
    // The first answers, each asked once in a fresh order.
    std::vector<double> first;
    for (const QFont& font : fonts)
        for (bool whole : {true, false})
            for (const QString& text : texts)
                first.push_back(LayOutText(font, text, whole).width);
    // Asked again in turns (each right after another font, mode or text), and with a font made
    // anew with the same settings: the same answers.
    for (int round = 0; round < 2; ++round) {
        size_t at = 0;
        for (const QFont& kept : fonts) {
            const QFont font = round == 0 ? kept : QFont(kept.family(), -1);
            QFont same = font;
            if (round == 1) {
                same.setPixelSize(kept.pixelSize());
                same.setBold(kept.bold());
            }
            for (bool whole : {true, false})
                for (const QString& text : texts) {
                    EXPECT_EQ(LayOutText(same, text, whole).width, first[at]) << at;
                    EXPECT_EQ(LayOutText(same, text, whole).width, first[at]) << at;
                    ++at;
                }
        }
    }
    // Fonts from 0 (small), 8 (large), 16 (bold); per font: whole texts 0..3, paper texts 4..7.
    EXPECT_GT(first[8], first[0]);
    EXPECT_GT(first[0], first[1]);
    EXPECT_EQ(first[3], 0.0);
    EXPECT_EQ(first[0], std::round(first[0]));
}
