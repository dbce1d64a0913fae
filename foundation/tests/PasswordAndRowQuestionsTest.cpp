// The password question and the choice of one row of a list, headless and scripted.

#include "foundation/CPDialogServices.h"
#include "foundation/CPScriptedDialogServices.h"
#include "foundation/Str255.h"
#include "foundation/SystemUtilities.h"

#include <gtest/gtest.h>

#include <array>

TEST(PasswordQuestion, HeadlessCancelsAndEmptiesTheAnswer)
{
    // Starts with a text so that the length of 0 afterwards proves that cancelling emptied it.
    Str255 answer = Str255::FromUtf8("avant");
    EXPECT_FALSE(AskPassword(Str255::FromUtf8("Mot de passe :"), answer));
    EXPECT_EQ(answer.GetLength(), 0);
}

TEST(PasswordQuestion, ScriptedAnswerIsTypedButNeverRecorded)
{
    CPScriptedDialogServices dialogs;
    // Answers are used up in the order they are queued: "Secret" serves the first question and the
    // cancel serves the second.
    dialogs.AnswerPassword("Secret").Cancel();
    Str255 answer;
    ASSERT_TRUE(AskPassword(Str255::FromUtf8("Mot de passe :"), answer));
    EXPECT_EQ(answer.ToUtf8(), "Secret");
    EXPECT_FALSE(AskPasswordById(377, 2, answer));
    EXPECT_EQ(answer.GetLength(), 0);

    const auto calls = dialogs.CallsOf(CPDialogCallKind::kAskPassword);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_TRUE(calls[0].accepted);
    // The call is logged as accepted while its answer stays empty, which keeps the password out of
    // the record.
    EXPECT_TRUE(calls[0].answer.empty());
    EXPECT_TRUE(calls[0].proposal.empty());
}

TEST(ListRowChoice, ChosenRowIsGivenOnlyWhenItExists)
{
    CPScriptedDialogServices dialogs;
    const std::array<Str255, 2> rows = {Str255::FromUtf8("Un"), Str255::FromUtf8("Deux")};
    WindowPosition position{-1, -1};
    int16_t row = 0;
    // Row 5 does not exist in a list of two, so that answer is refused just like the cancel after
    // it, and row keeps the 1 from the first choice.
    dialogs.AnswerRow(1).AnswerRow(5).Cancel();
    ASSERT_TRUE(ChooseListRow(Str255::FromUtf8("Choix"), rows, row, position));
    EXPECT_EQ(row, 1);
    EXPECT_FALSE(ChooseListRow(Str255::FromUtf8("Choix"), rows, row, position));
    EXPECT_FALSE(ChooseListRow(Str255::FromUtf8("Choix"), rows, row, position));
    EXPECT_EQ(row, 1);
    const auto calls = dialogs.CallsOf(CPDialogCallKind::kChooseListRow);
    // Refused and cancelled questions are recorded too.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].rows, (std::vector<std::string>{"Un", "Deux"}));
}
