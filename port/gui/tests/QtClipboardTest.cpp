#include "port/gui/QtClipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include <gtest/gtest.h>

TEST(QtClipboard, TextGoesThroughInWindows1252)
{
    port::gui::QtClipboard clipboard;
    const std::string text = "D\xE9penses\t12,50\r\n";
    ASSERT_TRUE(clipboard.PutText(text));
    std::string read;
    ASSERT_TRUE(clipboard.GetText(read));
    EXPECT_EQ(read, text);
}

// Another program's text groups digits with blanks Windows-1252 lacks: each comes as the no-break
// space, never as a '?' that no amount reads.
TEST(QtClipboard, GroupBlanksOfAnotherProgramComeAsTheNoBreakSpace)
{
    port::gui::QtClipboard clipboard;
    ASSERT_TRUE(clipboard.PutText("x"));
    QGuiApplication::clipboard()->setText(
        QString::fromUtf8("1\u202F150,00\t2\u2009000\t3\u2007000\t4\u00A0000"));
    std::string read;
    ASSERT_TRUE(clipboard.GetText(read));
    EXPECT_EQ(read, "1\xA0"
                    "150,00\t2\xA0"
                    "000\t3\xA0"
                    "000\t4\xA0"
                    "000");
}
