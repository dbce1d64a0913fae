// Styled text held in memory handles.

#include "foundation/CPText.h"
#include "foundation/Str255.h"

#include <gtest/gtest.h>

#include <string>

TEST(CPText, EmptyTextHasNoHandlesAndGivesTheEmptyString)
{
    CPText text;
    EXPECT_EQ(text.GetCharacters(), nullptr);
    EXPECT_EQ(text.GetStyles(), nullptr);
    Str255 characters = Str255::FromUtf8("reste");
    EXPECT_EQ(text.GetText(characters).GetLength(), 0);
}

TEST(CPText, TextFromAStringKeepsItsCharactersAndAnEmptyStyleHandle)
{
    CPText text(Str255::FromUtf8("Chéquiers").GetPtr());
    ASSERT_NE(text.GetCharacters(), nullptr);
    EXPECT_EQ(GetHandleSize(text.GetCharacters()), 9u);
    ASSERT_NE(text.GetStyles(), nullptr);
    EXPECT_EQ(GetHandleSize(text.GetStyles()), 0u);
    Str255 characters;
    EXPECT_EQ(text.GetText(characters).ToUtf8(), "Chéquiers");

    text.Clear();
    EXPECT_EQ(text.GetCharacters(), nullptr);
    EXPECT_EQ(text.GetStyles(), nullptr);
}

TEST(CPText, LongTextIsCutAt255Characters)
{
    const std::string long300(300, 'x');
    CPText text;
    text.SetCharacters(NewHandleFromData(long300.data(), uint32_t(long300.size())));
    Str255 characters;
    EXPECT_EQ(text.GetText(characters).GetLength(), 255);
    EXPECT_EQ(GetHandleSize(text.GetCharacters()), 300u);
}
