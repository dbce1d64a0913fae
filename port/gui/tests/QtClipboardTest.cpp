#include "port/gui/QtClipboard.h"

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
