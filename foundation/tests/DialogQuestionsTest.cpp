/*
 * Runs the dialog functions and the desktop string lookups against prepared answers, then reads
 * back what was recorded. Constructing a CPScriptedDialogServices makes it the current dialog
 * services, so the Ask and Show functions reach it without being handed it. Its answers are used
 * in the order they were queued, so the questions in a test must follow its script. The save-file
 * cases also need real files on disk, which the FileTestFolder fixture provides. The string and
 * filter lookups use no script at all.
 */
#include "foundation/CPDesktopShellServices.h"
#include "foundation/CPDialogServices.h"
#include "foundation/CPFileSpec.h"
#include "foundation/CPScriptedDialogServices.h"
#include "foundation/Str255.h"
#include "foundation/tests/FileTestFolder.h"

#include <gtest/gtest.h>

using Kind = CPDialogCallKind;

namespace {

std::string TextOf(ConstPStr text)
{
    return Str255(text).ToUtf8();
}

} // namespace

TEST(DialogQuestions, NumberAndPasswordAnswersAndCancels)
{
    CPScriptedDialogServices dialogs;
    // Six answers for the six questions below. ShowMessage takes none, which is why seven calls
    // are recorded with no script error.
    dialogs.AnswerLong(7).Cancel().AnswerText("secret").Cancel().AnswerYes().Cancel();
    int32_t months = 12;
    EXPECT_TRUE(AskLongById(353, 59, months));
    EXPECT_EQ(months, 7);
    EXPECT_FALSE(AskLong(Str255::FromUtf8("Combien ?"), months));
    EXPECT_EQ(months, 7); // a cancel keeps the number

    Str255 password = Str255::FromUtf8("ancien");
    EXPECT_TRUE(AskPassword(Str255::FromUtf8("Mot de passe :"), password));
    EXPECT_EQ(password.ToUtf8(), "secret");
    EXPECT_FALSE(AskPassword(Str255::FromUtf8("Mot de passe :"), password));
    EXPECT_EQ(password.GetLength(), 0); // emptied before the question, so empty after a cancel

    EXPECT_TRUE(AskConfirm(Str255::FromUtf8("Continuer ?")));
    EXPECT_FALSE(AskConfirm(Str255::FromUtf8("Continuer ?")));
    ShowMessage(Str255::FromUtf8("Terminé"));

    const auto& calls = dialogs.Calls();
    // Stops the test here on a shorter list, since the indexes below would run past its end. Calls
    // 0-1 are the numbers, 2-3 the passwords, 4-5 the confirmations and 6 the message.
    ASSERT_EQ(calls.size(), 7u);
    EXPECT_EQ(calls[0].value, 12); // the number offered
    EXPECT_EQ(calls[2].kind, Kind::kAskPassword);
    EXPECT_TRUE(calls[2].answer.empty()); // a password is never recorded
    EXPECT_EQ(calls[4].kind, Kind::kAskConfirm);
    EXPECT_EQ(calls[6].kind, Kind::kMessage);
    EXPECT_TRUE(dialogs.ScriptErrors().empty());
}

class SaveFileSpecTest : public FileTestFolder {};

TEST_F(SaveFileSpecTest, ChosenPathGivesSpecAndWhetherTheFileExists)
{
    Make("Relevé.txt");
    const std::string folder = TextOf(Folder().folder);
    CPScriptedDialogServices dialogs;
    // The folder text already ends with its separator, so a file name can be appended directly.
    dialogs.AnswerFile(folder + "Relevé.txt").AnswerFile(folder + "Nouveau").Cancel();
    const CPFileSpec start = Folder();
    CPFileSpec chosen;
    bool exists = false;
    // Of the default name "a/b:c" only "abc" is proposed, because the characters / and : are
    // dropped. The type comes from the chosen path in its own letter case: .TXT is asked for, .txt
    // comes back.
    ASSERT_TRUE(AskSaveFileSpec(Str255::FromUtf8("Exporter"), Str255::FromUtf8("a/b:c"), &start,
                                FourCharLo(".TXT"), chosen, exists));
    EXPECT_EQ(TextOf(chosen.name), "Relevé");
    EXPECT_EQ(chosen.type, FourCharLo(".txt"));
    EXPECT_EQ(TextOf(chosen.folder), folder);
    EXPECT_TRUE(exists);
    EXPECT_EQ(dialogs.Calls()[0].defaultName, "abc");

    ASSERT_TRUE(AskSaveFileSpec(Str255(), Str255(), nullptr, FourCharLo(".TXT"), chosen, exists));
    EXPECT_EQ(TextOf(chosen.name), "Nouveau");
    EXPECT_EQ(chosen.type, FourCharLo(".TXT")); // a name without extension keeps the type asked
    EXPECT_FALSE(exists);

    // The previous call left false here. Setting true makes a cancel that wrote to the flag
    // visible.
    exists = true;
    EXPECT_FALSE(AskSaveFileSpec(Str255(), Str255(), nullptr, FourCharLo(".TXT"), chosen, exists));
    EXPECT_EQ(TextOf(chosen.name), "Nouveau");
    EXPECT_TRUE(exists);
}

TEST(DesktopShellServices, DefaultListsAndFileTypes)
{
    Str255 text;
    // Entries count from 1, so 5 is May and 13 is past the end of the twelve months.
    EXPECT_TRUE(GetIndexedString(kListMonths, 5, text));
    EXPECT_EQ(text.ToUtf8(), "Mai");
    EXPECT_FALSE(GetIndexedString(kListMonths, 13, text));
    EXPECT_TRUE(GetIndexedString(kListUndefined, 1, text));
    EXPECT_EQ(text.ToUtf8(), "Non défini");
    for (const int16_t empty : {20, 24, 41, 43, 51})
        EXPECT_FALSE(GetIndexedString(empty, 1, text));
    // The operation dialogs' lists: side, states, and the undefined entries.
    EXPECT_TRUE(GetIndexedString(kListStates, 3, text));
    EXPECT_EQ(text.ToUtf8(), "poinTé");
    EXPECT_FALSE(GetIndexedString(kListStates, 4, text));
    EXPECT_FALSE(GetIndexedString(kListTwoStates, 3, text));
    EXPECT_TRUE(GetIndexedString(kListDepRec, 2, text));
    EXPECT_EQ(text.ToUtf8(), "Recette");
    // Each of these lists holds a single entry, so index 2 must fail.
    for (const int16_t undefined : {kListTvaUndefined, kListCategoryUndefined, kListAffectationUndefined}) {
        EXPECT_TRUE(GetIndexedString(undefined, 1, text));
        EXPECT_EQ(text.ToUtf8(), "Non définie");
        EXPECT_FALSE(GetIndexedString(undefined, 2, text));
    }

    EXPECT_TRUE(GetFileTypeFilterText(FourCharLo(".GDC"), text));
    EXPECT_EQ(text.ToUtf8(), "Groupe de comptes (*.GDC)");
    EXPECT_TRUE(GetFileTypeFilterText(0x2A2E0000, text));
    EXPECT_EQ(text.ToUtf8(), "Tous les fichiers (*.*)");
    EXPECT_FALSE(GetFileTypeFilterText(FourCharLo(".ZZZ"), text));
    EXPECT_EQ(text.ToUtf8(), "Tous les fichiers (*.*)"); // untouched
}
