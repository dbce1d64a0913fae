/*
 * Checks what the dialog and view functions show, record and give back when other services stand
 * behind them. Messages, questions and file choices go to whichever dialog services were installed
 * last, and destroying a scripted one puts the previous one back. Each scripted object keeps its
 * own queue of answers and list of calls, so a test reads only its own traffic. Beeps are watched
 * separately through a global hook. View services are swapped by hand and must be put back by the
 * test.
 */
#include "foundation/CPDialogServices.h"
#include "foundation/CPException.h"
#include "foundation/CPFileSpec.h"
#include "foundation/CPScriptedDialogServices.h"
#include "foundation/CPViewServices.h"
#include "foundation/Str255.h"
#include "port/sys/Beep.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Kind = CPDialogCallKind;

// Counts the warning beeps for the life of a test.
class BeepCounter {
public:
    BeepCounter()
    {
        // The hook holds a pointer to this counter, so it must not stay installed after the
        // counter is gone.
        port::SetBeepHook([this] { ++mBeeps; });
    }
    // Installs an empty hook rather than the one found at construction. Counters must therefore
    // not be nested: the inner one would stop the outer one from counting.
    ~BeepCounter() { port::SetBeepHook({}); }
    int Count() const { return mBeeps; }

private:
    int mBeeps = 0;
};

// The exception decides the form of the message. One built with a code is shown as an error with
// its number, as in "Erreur : 3, ...", and a negative code keeps its sign. One built from a text
// alone becomes an alert without a number. A silent one shows nothing and does not beep.
TEST(DialogServices, ReportExceptionShowsByCode)
{
    struct Case {
        CPException exception;
        bool shown;
        Kind kind;
        const char* text;
    };
    const Case cases[] = {
        {CPException(3, kErrorTextList, kTextMemoryError), true, Kind::kError,
         "Erreur : 3, Une erreur de mémoire est intervenue !"},
        {CPException(-2, kErrorTextList, kTextGeneralError), true, Kind::kError,
         "Erreur : -2, Une erreur est intervenue !"},
        {CPException(kErrorTextList, kTextDateError), true, Kind::kAlert, "Date incorrecte !"},
        {CPException(kExceptionSilent), false, Kind::kAlert, ""},
    };
    for (const Case& c : cases) {
        // Both objects are made anew for each case, so the calls and beeps counted belong to that
        // case alone.
        CPScriptedDialogServices dialogs;
        BeepCounter beeps;
        ReportException(c.exception);
        ASSERT_EQ(dialogs.Calls().size(), c.shown ? 1u : 0u) << c.text;
        EXPECT_EQ(beeps.Count(), c.shown ? 1 : 0) << c.text;
        if (c.shown) {
            EXPECT_EQ(dialogs.Calls()[0].kind, c.kind) << c.text;
            EXPECT_EQ(dialogs.Calls()[0].text, c.text);
        }
    }
}

TEST(DialogServices, ErrorLineIsCutAt255Characters)
{
    CPScriptedDialogServices dialogs;
    // The prefix takes 17 characters, so the whole line would be 267 long. A Str255 holds 255,
    // which leaves room for 238 of the 250 letters; the number and its prefix survive and the end
    // of the text is lost.
    ShowError(123456, Str255::FromBytes(std::string(250, 'x')));
    ShowErrorById(7, kErrorTextList, kTextAmountError);

    const std::string prefix = "Erreur : 123456, ";
    ASSERT_EQ(dialogs.Calls().size(), 2u);
    EXPECT_EQ(dialogs.Calls()[0].text, prefix + std::string(255 - prefix.size(), 'x'));
    EXPECT_EQ(dialogs.Calls()[1].text, "Erreur : 7, Montant incorrect !");
}

TEST(DialogServices, ScriptedUserAnswersQuestionsInOrder)
{
    CPScriptedDialogServices dialogs;
    dialogs.AnswerYes().AnswerNo().AnswerText("Épargne").Cancel();

    EXPECT_TRUE(AskYesNo(Str255::FromUtf8("Remplacer ?")));
    // The question text is looked up by list and index, as the recorded text of call 1 shows
    // further down.
    EXPECT_FALSE(AskYesNoById(kErrorTextList, kTextGeneralError));

    Str255 answer = Str255::FromUtf8("Courant");
    EXPECT_TRUE(AskText(Str255::FromUtf8("Nom :"), answer));
    EXPECT_EQ(answer.ToUtf8(), "Épargne");

    const Str255 proposal = Str255::FromUtf8("Proposé");
    // Same question through a raw Pascal string: one length byte and up to 255 characters, hence
    // 256 bytes. A cancel must leave the proposal in the buffer as it was.
    uint8_t buffer[256];
    CopyPString(buffer, proposal.GetPtr());
    EXPECT_FALSE(AskText(Str255::FromUtf8("Nom :"), buffer));
    EXPECT_EQ(PStringView(buffer), proposal.View());

    // Nothing pending and no script error together mean that each answer met a question of its own
    // kind.
    EXPECT_EQ(dialogs.PendingAnswers(), 0u);
    EXPECT_TRUE(dialogs.ScriptErrors().empty());
    const auto& calls = dialogs.Calls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].text, "Remplacer ?");
    EXPECT_TRUE(calls[0].accepted);
    EXPECT_EQ(calls[1].text, "Une erreur est intervenue !");
    EXPECT_FALSE(calls[1].accepted);
    EXPECT_EQ(calls[2].kind, Kind::kAskText);
    EXPECT_EQ(calls[2].proposal, "Courant");
    EXPECT_EQ(calls[2].answer, "Épargne");
    EXPECT_FALSE(calls[3].accepted);
}

TEST(DialogServices, UnscriptedOrMismatchedQuestionIsCancelledAndReported)
{
    CPScriptedDialogServices dialogs;
    dialogs.AnswerText("oui");
    Str255 answer = Str255::FromUtf8("avant");
    // The mismatched answer is used up, not kept for later. Had "oui" stayed in the queue, the
    // text question that follows would have accepted it.
    EXPECT_FALSE(AskYesNo(Str255::FromUtf8("Question ?")));   // a text answer to a Yes/No question
    EXPECT_FALSE(AskText(Str255::FromUtf8("Nom :"), answer)); // nothing left
    EXPECT_EQ(answer.ToUtf8(), "avant");
    EXPECT_EQ(dialogs.ScriptErrors().size(), 2u);
}

TEST(DialogServices, ScriptedServicesRestoreThePreviousOnesAndHeadlessAnswersNo)
{
    {
        CPScriptedDialogServices outer;
        {
            // Installed over the outer one. Each object puts back what it found, so they must be
            // destroyed in the reverse order of their construction, which nested scopes guarantee.
            CPScriptedDialogServices inner;
            ShowAlert(Str255::FromUtf8("intérieur"));
            EXPECT_EQ(&GetDialogServices(), &inner);
        }
        EXPECT_EQ(&GetDialogServices(), &outer);
        EXPECT_TRUE(outer.Calls().empty());
    }

    // Both scripted objects are gone, so the default services answer: an alert goes to the error
    // stream as one line. The capture is closed before the questions, so nothing they might print
    // enters the comparison.
    testing::internal::CaptureStderr();
    ShowAlert(Str255::FromUtf8("Échéance dépassée"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Échéance dépassée\n");
    Str255 answer = Str255::FromUtf8("inchangé");
    EXPECT_FALSE(AskYesNo(Str255::FromUtf8("?")));
    EXPECT_FALSE(AskText(Str255::FromUtf8("?"), answer));
    EXPECT_EQ(answer.ToUtf8(), "inchangé");
}

TEST(DialogServices, ChosenFileIsSplitIntoFolderNameAndType)
{
    struct Case {
        const char* path;
        const char* folder;
        const char* name;
        FourCharCode type;
    };
    // Only a dot followed by exactly three characters becomes the type, with its letter case kept.
    // Otherwise the type is 0 and the name stays whole. A dot in a folder, as in \d.x\NOTES, is
    // not taken for an extension.
    const Case cases[] = {
        {"\\home\\a\\Comptes\\Épargne.CPT", "\\home\\a\\Comptes\\", "Épargne", FourCharLo(".CPT")},
        {"\\d\\releve.qif", "\\d\\", "releve", FourCharLo(".qif")},
        {"\\d.x\\NOTES", "\\d.x\\", "NOTES", 0},
        // Another length of extension stays in the name: the file is still the one chosen.
        {"\\d\\PAGE.HTML", "\\d\\", "PAGE.HTML", 0},
        {"\\d\\releve.mt940", "\\d\\", "releve.mt940", 0},
        {"\\d\\A.JS", "\\d\\", "A.JS", 0},
    };
    // The offered types do not restrict the result: releve.qif is accepted although .qif is not
    // among them.
    const FourCharCode types[] = {FourCharLo(".GDC"), FourCharLo(".CPT")};
    for (const Case& c : cases) {
        CPScriptedDialogServices dialogs;
        dialogs.AnswerFile(c.path);
        CPFileSpec chosen;
        ASSERT_TRUE(AskOpenFileSpecForType(Str255(), nullptr, types, 2, chosen));
        EXPECT_EQ(Str255(chosen.folder).ToUtf8(), c.folder) << c.path;
        EXPECT_EQ(Str255(chosen.name).ToUtf8(), c.name) << c.path;
        EXPECT_EQ(chosen.type, c.type) << c.path;
        EXPECT_EQ(dialogs.Calls().at(0).fileTypes, std::vector<FourCharCode>(types, types + 2));
    }
}

TEST(DialogServices, OpenFileStartsInTheFolderAndCancelLeavesTheFileSpecUntouched)
{
    CPScriptedDialogServices dialogs;
    dialogs.Cancel().Cancel();
    const FourCharCode type = FourCharLo(".CPT");

    CPFileSpec document;
    MakeFileSpecFromPath(Str255::FromUtf8("\\home\\a\\COMPTE.CPT").GetPtr(), document);
    // Starts as a copy of a real file spec, so a cancel that cleared or changed it would show.
    CPFileSpec chosen = document;
    const Str255 prompt = Str255::FromUtf8("Où est le compte ?");
    // With a count of -1 no type is recorded for the question, even though a type pointer is
    // passed.
    EXPECT_FALSE(AskOpenFileSpecForType(prompt, &document, &type, -1, chosen));
    EXPECT_EQ(Str255(chosen.name).ToUtf8(), "COMPTE");
    EXPECT_EQ(chosen.type, type);

    CPFileSpec folder;
    MakeFileSpecFromPath(Str255::FromUtf8("\\home\\a").GetPtr(), folder);
    EXPECT_FALSE(AskOpenFileSpecForType(Str255(), &folder, &type, 1, chosen));

    const auto& calls = dialogs.Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].text, "Où est le compte ?");
    // A start spec naming a file proposes only the folder of that file. The second one, made from
    // a path without extension, is proposed whole as \home\a.
    EXPECT_EQ(calls[0].proposal, "\\home\\a\\");
    EXPECT_TRUE(calls[0].fileTypes.empty());
    EXPECT_EQ(calls[1].proposal, "\\home\\a");
}

TEST(ViewServices, CursorAndScreenBoundsGoThroughInstalledServices)
{
    Rect bounds;
    // Rect lists top, left, bottom, right, so the height comes before the width: a screen of 1280
    // by 800 reads back as {0, 0, 800, 1280}.
    EXPECT_EQ(GetScreenBounds(bounds), (Rect{0, 0, 768, 1024}));

    CPHeadlessViewServices screen;
    screen.SetScreenSize(1280, 800);
    CPViewServices* previous = SetViewServices(&screen);
    EXPECT_EQ(GetScreenBounds(bounds), (Rect{0, 0, 800, 1280}));
    SetCursorById(kCursorWait);
    EXPECT_EQ(screen.GetCursorId(), kCursorWait);
    // The installed services are a local object, so the previous ones must be back before it goes
    // out of scope.
    SetViewServices(previous);
}

} // namespace
