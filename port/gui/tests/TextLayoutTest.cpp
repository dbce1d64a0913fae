#include "port/gui/TextLayout.h"
#include "port/gui/GuiApplication.h"
#include "port/gui/PainterContext.h"
#include "port/gui/QtPrintTarget.h"
#include "port/sys/TextEncoding.h"

#include <QFont>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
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

// A page measures a text as it lays it out: the texts a list prints (accents, the signs of
// Windows-1252, pairs a face may join, a soft hyphen, a NUL ending the text) in faces, sizes and
// styles, each measured after the others, as wide as their layouts on paper.
TEST(TextLayout, APageMeasuresEveryTextAsItsLayoutOnPaper)
{
    port::gui::EnsureApplication();
    const std::vector<std::string> texts = {"",
                                            " ",
                                            "Supermarché",
                                            "Enfants:Scolarité et activités périscolaires du mercredi",
                                            "fi fl ffi ffl ff",
                                            "1 234 567,89",
                                            "-9 876 543 210,98",
                                            "Œuvre « française » – 12 € ‰ ™ … “quotes” ‘’ •",
                                            "co\xAD"
                                            "operation",
                                            std::string("avant\0après", 12),
                                            "ÀÉÎÕÜàéîõüçÇñÑßÿ",
                                            "Tab\there",
                                            "W.A.V.E. AV To Ty"};
    std::vector<port::gui::FontSpec> fonts;
    for (const char* face : {"Arial", "DejaVu Sans", "Liberation Serif"})
        for (const int32_t height : {9, 12, 17, 40})
            for (const bool bold : {false, true}) {
                port::gui::FontSpec font;
                font.face = face;
                font.pixelHeight = height;
                font.bold = bold;
                font.italic = height == 17;
                fonts.push_back(font);
            }
    port::gui::PagePainterContext page;
    for (int round = 0; round < 2; ++round)
        for (const port::gui::FontSpec& font : fonts)
            for (const std::string& text : texts) {
                SCOPED_TRACE(font.face + " " + std::to_string(font.pixelHeight) + " " + text);
                page.SelectFont(font);
                const std::string shown = text.substr(0, std::min(text.find('\0'), text.size()));
                const QString qtext = QString::fromStdString(port::Win1252ToUtf8(shown));
                const double laidOut = LayOutText(port::gui::QtSmoothFontOf(font), qtext, false).width;
                EXPECT_EQ(page.TextWidth(text), int32_t(std::ceil(laidOut - 0.01)));
            }
}
