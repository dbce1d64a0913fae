/*
 * Drives the program's standard dialogs as a user would and checks what they show and what they
 * give back. A test first queues the user's steps on the scripted user, then calls the function
 * that opens the dialog; that call returns once the steps have closed it. What can be seen while
 * the dialog is open is captured by Check steps into the test's locals and compared after the
 * call. The fixture puts its own dialog services in place for each test and gives the previous
 * ones back at the end. The progress window is the exception: it needs no steps and is looked at
 * directly while it stays open.
 */
#include "foundation/CPDesktopShellServices.h"
#include "foundation/CPDialDialog.h"
#include "foundation/CPDialogServices.h"
#include "foundation/CPFileSpec.h"
#include "foundation/Str255.h"
#include "port/gui/DialogWindow.h"
#include "port/gui/FileChooser.h"
#include "port/gui/GuiApplication.h"
#include "port/gui/MessageBox.h"
#include "port/gui/ScriptedUser.h"
#include "port/gui/WindowSystemInput.h"
#include "port/gui/tests/ScriptedUserFailures.h"
#include "port/sys/TextEncoding.h"
#include "port/sys/tests/TempFolderTest.h"
#include "ui/dialogs/CPChooseItemDialog.h"
#include "ui/dialogs/CPDesktopDialogServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

using port::gui::DialogWindow;
using port::gui::ScriptedUser;

namespace {

// Reads a control of the active dialog through a Str255, so it suits short texts; WholeText reads
// the long ones. With no dialog open it gives a marker text, so an expectation fails with
// something readable instead of a null dereference.
std::string FieldText(int32_t id)
{
    DialogWindow* window = DialogWindow::Active();
    return window ? Str255::FromBytes(window->GetControlText(id)).ToUtf8() : std::string("(no dialog)");
}

// A control's whole text, of any length, its line ends as "\n".
std::string WholeText(int32_t id)
{
    DialogWindow* window = DialogWindow::Active();
    if (window == nullptr)
        return "(no dialog)";
    // Converting before the line ends are shortened does no harm: "\r" and "\n" are single bytes
    // in UTF-8 and cannot be part of an accented letter.
    std::string text = port::Win1252ToUtf8(window->GetControlText(id));
    // Erasing one character at `at` removes the "\r" and leaves the "\n" in its place, so the
    // search can resume from the same index: "a\r\n\r\nb" becomes "a\n\r\nb", then "a\n\nb".
    for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at))
        text.erase(at, 1);
    return text;
}

class StandardDialogsTest : public TempFolderTest {
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        port::gui::EnsureApplication();
        mPrevious = SetDialogServices(&mServices);
    }
    void TearDown() override
    {
        // The previous services go back before the fixture is destroyed, since mServices is one of
        // its members and the installed pointer would otherwise outlive it.
        SetDialogServices(mPrevious);
        TempFolderTest::TearDown();
    }

    CPDesktopDialogServices mServices;
    CPDialogServices* mPrevious = nullptr;
    // One script serves the whole test: steps run in the order they were queued, so a step that
    // one dialog leaves behind would reach the next one.
    ScriptedUser mUser;
};

} // namespace

TEST_F(StandardDialogsTest, ErrorShowsTheComposedLine)
{
    std::string shown;
    // The text is read by a step queued ahead of Return, as the control can no longer be asked
    // once the dialog has closed.
    mUser.In(kErrorTemplate)
        .Check([&shown] { shown = FieldText(kMessageTextId); })
        .Key(port::gui::kKeyReturn);
    ShowError(-2, Str255::FromUtf8("texte"));
    EXPECT_EQ(shown, "Erreur : -2, texte");
    // The message is closed with Escape where the error was closed with Return; the call coming
    // back is what is tested here.
    mUser.In(kMessageTemplate).Key(port::gui::kKeyEscape);
    ShowMessage(Str255::FromUtf8("Fini"));
}

TEST_F(StandardDialogsTest, TextQuestionKeepsTheValueOnCancel)
{
    // The same value goes through both questions: cancelling with button 2 must drop the typed
    // "Caisse" and leave "Banque", which the second question then opens with.
    Str255 value = Str255::FromUtf8("Banque");
    mUser.In(kAskTemplate).Type("Caisse").Click(2);
    EXPECT_FALSE(AskText(Str255::FromUtf8("Nom :"), value));
    EXPECT_EQ(value.ToUtf8(), "Banque");
    // The keypad's decimal key gives a comma in this field, whereas the password field below must
    // keep the point.
    mUser.In(kAskTemplate).Type("Caisse").Key(port::gui::kKeyDecimal).Click(1);
    EXPECT_TRUE(AskText(Str255::FromUtf8("Nom :"), value));
    EXPECT_EQ(value.ToUtf8(), "Caisse,"); // typed over the selected value
}

TEST_F(StandardDialogsTest, PasswordFieldIsMaskedAndKeepsTheKeypadPoint)
{
    Str255 value;
    bool masked = false;
    mUser.In(kAskTemplate)
        .Check([&masked] { masked = DialogWindow::Active()->IsPasswordMode(kAskFieldId); })
        .Type("ab")
        .Key(port::gui::kKeyDecimal)
        .Key(port::gui::kKeyReturn);
    EXPECT_TRUE(AskPassword(Str255::FromUtf8("Mot de passe :"), value));
    EXPECT_TRUE(masked);
    // A comma in place of the point would silently make it another password.
    EXPECT_EQ(value.ToUtf8(), "ab.");
}

TEST_F(StandardDialogsTest, NumberQuestionOpensSelectedAndRefusesLetters)
{
    int32_t months = 12;
    std::string shown;
    // One call to AskLong plays through three steps of dialogs: the question with "abc" refused,
    // the alert dismissed, then the same question again. The variable ends at -5, so the refused
    // text leaves no trace in it.
    mUser.In(kAskTemplate)
        .Check([&shown] { shown = FieldText(kAskFieldId); })
        .Type("abc")
        .Click(1)
        .In(kAlertTemplate)
        .Click(1)
        .In(kAskTemplate)
        .Type("-5") // over the field's text, selected again after the refusal
        .Key(port::gui::kKeyReturn);
    EXPECT_TRUE(AskLong(Str255::FromUtf8("Combien ?"), months));
    EXPECT_EQ(shown, "12");
    EXPECT_EQ(months, -5);
}

TEST_F(StandardDialogsTest, YesNoAndConfirmAnswerFalseForNoAndEscape)
{
    mUser.In(port::gui::kMessageBoxTemplateId).Click(kNoId);
    EXPECT_FALSE(AskYesNo(Str255::FromUtf8("Supprimer ?")));
    mUser.In(port::gui::kMessageBoxTemplateId).Key(port::gui::kKeyEscape);
    EXPECT_FALSE(AskConfirm(Str255::FromUtf8("Continuer ?")));
    std::string caption;
    // The caption is captured before the click, since the click closes the box.
    mUser.Check([&caption] { caption = DialogWindow::Active()->GetCaption(); }).Click(kYesId);
    EXPECT_TRUE(AskYesNo(Str255::FromUtf8("Supprimer ?")));
    EXPECT_EQ(caption, "Virelle");
}

// Every question answers as a standard message box does: Return and Space press the button the
// focus is on (the default one at first), Escape and the close box answer the negative or cancel
// button, and each button's mnemonic presses it with Alt; a letter alone answers nothing.
TEST_F(StandardDialogsTest, QuestionsAnswerTheKeysOfAStandardMessageBox)
{
    using port::gui::kKeyReturn;
    using port::gui::kKeySpace;
    using port::gui::kKeyTab;
    using port::gui::kMessageAlt;
    enum class Question { kYesNo, kOkCancel, kOkCancelDefaultCancel };
    // Calls the fixture's services directly and turns each enumerator into one of the three kinds
    // of question, so a single table of keys can be played on all of them.
    const auto ask = [this](Question question) {
        const Str255 text = Str255::FromUtf8("Poster un événement de création de \"Loyer\" ?");
        switch (question) {
        case Question::kYesNo:
            return mServices.AskYesNo(text);
        case Question::kOkCancel:
            return mServices.AskConfirm(text);
        case Question::kOkCancelDefaultCancel:
            return mServices.AskConfirmDefaultCancel(text);
        }
        // Reached by no enumerator; it gives the lambda a value on the path after the switch.
        return false;
    };
    using Keys = std::function<void(ScriptedUser&)>;
    const Keys returnKey = [](ScriptedUser& user) { user.Key(kKeyReturn); };
    const Keys tabReturn = [](ScriptedUser& user) { user.Key(kKeyTab).Key(kKeyReturn); };
    const Keys space = [](ScriptedUser& user) { user.Key(kKeySpace); };
    const Keys tabSpace = [](ScriptedUser& user) { user.Key(kKeyTab).Key(kKeySpace); };
    const Keys escape = [](ScriptedUser& user) { user.Key(port::gui::kKeyEscape); };
    const Keys closeBox = [](ScriptedUser& user) { user.CloseBox(); };
    // Return follows the letter, so the answer must be the one Return gives alone: "n" then Return
    // answers yes on the Yes/No question, where Alt+N answers no.
    const auto letter = [](const char* typed) {
        return Keys([typed](ScriptedUser& user) { user.Type(typed).Key(kKeyReturn); });
    };
    const auto alt = [](char key) {
        // The character itself is the key code, hence the capitals in the table: the virtual-key
        // code of a letter is the ASCII code of its capital.
        return Keys([key](ScriptedUser& user) { user.Key(uint16_t(key), kMessageAlt); });
    };
    const auto tabThenLetter = [](const char* typed) {
        // Tab moves the focus to the other button and the letter must not move it back, so Return
        // answers as in the "Tab, Return" case.
        return Keys([typed](ScriptedUser& user) { user.Key(kKeyTab).Type(typed).Key(kKeyReturn); });
    };
    // Typed for what was on screen before the question (the next label): held by the window
    // system until the program looks, which is once the question shows.
    const auto typedBefore = [](const char* typed) {
        return Keys([typed](ScriptedUser& user) {
            // Runs while the script is being composed, before ask() opens the question. The empty
            // Check after it is a step that presses nothing ahead of Return.
            port::gui::QueueTypedAtKeyboard(typed);
            user.Check([] {}).Key(kKeyReturn);
        });
    };
    // The answer of each question, -1 where the key names none of its buttons.
    struct Case {
        // Names the case in the failure trace; the keys themselves are sent by `play`.
        const char* keys;
        Keys play;
        int yesNo;       // « Oui » [Non]
        int okCancel;    // « OK » [Annuler]
        int cancelFirst; // OK « Annuler »
    };
    // 1 stands for the affirmative button and 0 for the other. Keys that act on the focus give
    // opposite answers when Annuler is the default: Return gives 1, 1, 0 and Tab then Return 0, 0,
    // 1. Alt+O names its button whatever the focus, hence 1 in each column.
    const Case cases[] = {
        {"Return", returnKey, 1, 1, 0},
        {"Tab, Return", tabReturn, 0, 0, 1},
        {"Space", space, 1, 1, 0},
        {"Tab, Space", tabSpace, 0, 0, 1},
        {"Escape", escape, 0, 0, 0},
        {"the close box", closeBox, 0, 0, 0},
        {"o, then Return", letter("o"), 1, 1, 0},
        {"n, then Return", letter("n"), 1, 1, 0},
        {"a, then Return", letter("a"), 1, 1, 0},
        {"Tab, o, then Return", tabThenLetter("o"), 0, 0, 1},
        {"Alt+O", alt('O'), 1, 1, 1},
        {"Alt+N", alt('N'), 0, -1, -1},
        {"Alt+A", alt('A'), -1, 0, 0},
        {"\"Navigo\" typed before it showed, then Return", typedBefore("Navigo"), 1, 1, 0},
        {"\"Auchan\" typed before it showed, then Return", typedBefore("Auchan"), 1, 1, 0},
        {"\"Oui\" typed before it showed, then Return", typedBefore("Oui"), 1, 1, 0},
    };
    for (const Case& c : cases) {
        for (const Question question :
             {Question::kYesNo, Question::kOkCancel, Question::kOkCancelDefaultCancel}) {
            const int expected = question == Question::kYesNo      ? c.yesNo
                                 : question == Question::kOkCancel ? c.okCancel
                                                                   : c.cancelFirst;
            // Skipped before anything is queued: a key that names no button would leave the
            // question open with no step to close it.
            if (expected < 0)
                continue;
            SCOPED_TRACE(std::string(c.keys) + ", question " + std::to_string(int(question)));
            // The template is named first, then `play` appends its keys to the same script, so
            // they are meant for the question about to open.
            mUser.In(port::gui::kMessageBoxTemplateId);
            c.play(mUser);
            EXPECT_EQ(ask(question), expected == 1);
            // Catches a letter that answers by itself. If "o" closed the Yes/No question, the
            // answer would still be the expected 1, but the Return after it would remain pending
            // and spill into the next case.
            EXPECT_EQ(mUser.PendingSteps(), 0u);
        }
    }
}

TEST_F(StandardDialogsTest, OpenChooserFiltersAndSplitsTheChosenPath)
{
    Make("Relevé.qif");
    const std::string folder = mRoot.string() + "/";
    mUser.ChooseFile(folder + "Relevé.qif");
    // Three types are passed but two filters are expected: ".ZZZ" adds none, while ".GDC" gets its
    // description and the all-files type becomes "*.*".
    const FourCharCode types[] = {FourCharLo(".GDC"), kAllFilesType, FourCharLo(".ZZZ")};
    CPFileSpec chosen;
    ASSERT_TRUE(AskOpenFileSpec(Str255(), nullptr, types, 3, chosen));
    const auto& filters = mUser.LastFileRequest().filters;
    // Stops the test here if the count is wrong, as the lines below index both filters.
    ASSERT_EQ(filters.size(), 2u);
    EXPECT_EQ(filters[0].description, "Groupe de comptes (*.GDC)");
    EXPECT_EQ(filters[0].pattern, "*.GDC");
    EXPECT_EQ(filters[1].pattern, "*.*");
    // The path comes back in three parts: the name without its extension, the type with its dot
    // and its case as on disk, and the folder with its closing separator.
    EXPECT_EQ(Str255(chosen.name).ToUtf8(), "Relevé");
    EXPECT_EQ(chosen.type, FourCharLo(".qif"));
    std::string expectedFolder = folder;
    // The folder is stored with backslashes, so the expected one is converted: "/a/b/" becomes
    // "\a\b\".
    std::replace(expectedFolder.begin(), expectedFolder.end(), '/', '\\');
    EXPECT_EQ(Str255(chosen.folder).ToUtf8(), expectedFolder);
}

TEST_F(StandardDialogsTest, SaveChooserAppendsTheTypeToABareName)
{
    // The chosen path has no extension, so the type in the result must come from the ".TXT" passed
    // to the call.
    mUser.ChooseFile(mRoot.string() + "/Export");
    CPFileSpec chosen;
    // Starts as true so that the false expected below can only have been written by the call.
    bool exists = true;
    ASSERT_TRUE(
        AskSaveFileSpec(Str255(), Str255::FromUtf8("Export"), nullptr, FourCharLo(".TXT"), chosen, exists));
    EXPECT_EQ(Str255(chosen.name).ToUtf8(), "Export");
    EXPECT_EQ(chosen.type, FourCharLo(".TXT"));
    EXPECT_FALSE(exists);
    EXPECT_EQ(mUser.LastFileRequest().defaultSuffix, "TXT");
}

TEST_F(StandardDialogsTest, ChosenPathsThatDoNotFitAreRefusedWithAnAlert)
{
    const CPFileSpec original{};
    // The first name is too long to be kept, at 260 letters before its extension; the second is
    // short but holds a character that Windows-1252 does not have.
    for (const std::string& path : {mRoot.string() + "/" + std::string(260, 'a') + ".txt",
                                    mRoot.string() + "/\xE2\x84\x96.txt" /* numero sign */}) {
        mUser.ChooseFile(path).In(kAlertTemplate).Click(1);
        // Each path starts from a zeroed spec, so a type still at 0 afterwards shows that the
        // refused path did not fill it.
        CPFileSpec chosen = original;
        const FourCharCode type = kAllFilesType;
        EXPECT_FALSE(AskOpenFileSpec(Str255(), nullptr, &type, 1, chosen));
        EXPECT_EQ(chosen.type, 0u);
    }
}

TEST_F(StandardDialogsTest, ProgressWindowShowsAtOnceWithoutDelay)
{
    // Nothing is scripted because the constructor returns with the window open. The window is
    // examined while `progress` is still alive.
    CPDialDialog progress(Str255::FromUtf8("Traitement en cours..."), 0, 0);
    DialogWindow* window = DialogWindow::Active();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetTemplateId(), kProgressTemplate);
    EXPECT_TRUE(window->IsVisible());
    EXPECT_EQ(FieldText(kMessageTextId), "Traitement en cours...");
    progress.SetRange(34, 66);
    progress.SetProgress(50);
    EXPECT_EQ(window->GetProgressValue(kProgressBarId), 50);
}

TEST_F(StandardDialogsTest, ListRowChoiceGivesTheChosenRowOrKeepsItOnCancel)
{
    const Str255 rows[] = {Str255::FromUtf8("Contact 1 :"), Str255::FromUtf8("Contact 2 :"),
                           Str255::FromUtf8("Contact 3 :")};
    int16_t row = 0;
    WindowPosition where{-1, -1};
    // Rows count from 0: clicking row 2 picks "Contact 3 :".
    mUser.In(kChooseQuestionItemTemplate).ClickRow(CPChooseItemDialog::kListId, 2).Click(1);
    EXPECT_TRUE(ChooseListRow(Str255::FromUtf8("Contacts"), rows, row, where));
    EXPECT_EQ(row, 2);

    // The row still holds 2 from the first choice, so Escape is checked against a value other than
    // the initial 0.
    mUser.In(kChooseQuestionItemTemplate).Key(port::gui::kKeyEscape);
    EXPECT_FALSE(ChooseListRow(Str255::FromUtf8("Contacts"), rows, row, where));
    EXPECT_EQ(row, 2);
}

// A message or question longer than two lines shows whole: its text, then the window and the
// controls under it, grow by the lines it needs.
TEST_F(StandardDialogsTest, LongMessagesAndQuestionsShowWhole)
{
    const Str255 text = Str255::FromUtf8(
        "Aucun modèle n'a été trouvé dans le dossier \"/un/dossier/assez/long/pour/la/démonstration/Modèles/"
        "RIBs\". Placez-y un document modèle, puis recommencez, ou choisissez un autre dossier.");
    // What one dialog looked like while open. The starting values matter: controlsBelowText is
    // narrowed control by control and so starts true, while textInsideWindow starts false and
    // fails the test if the look was not taken.
    struct Shown {
        std::vector<int32_t> clipped;
        bool controlsBelowText = true;
        bool textInsideWindow = false;
    };
    // The ids are copied: an initializer list's elements die with the call that made it.
    auto look = [](Shown& shown, std::initializer_list<int32_t> ids) {
        // The returned step writes into the caller's Shown through a reference, so that Shown must
        // live until the dialog has closed.
        return [&shown, below = std::vector<int32_t>(ids)] {
            const DialogWindow& window = *DialogWindow::Active();
            shown.clipped = window.ClippedTextControls();
            port::gui::WindowRect message;
            window.GetControlRect(kMessageTextId, message);
            int32_t width = 0, height = 0;
            window.GetClientSize(width, height);
            // Checks the width alone; the height follows from the controls, which must start under
            // the text and end within the window.
            shown.textInsideWindow = message.left >= 0 && message.right <= width;
            for (const int32_t id : below) {
                port::gui::WindowRect rect;
                window.GetControlRect(id, rect);
                // Once a control fails, the flag stays false whatever the next ones give. The test
                // on the bottom edge fails if the controls moved down but the window did not grow
                // with them.
                shown.controlsBelowText =
                    shown.controlsBelowText && rect.top >= message.bottom && rect.bottom <= height;
            }
        };
    };
    Shown alert, question;
    mUser.In(kAlertTemplate).Check(look(alert, {1})).Click(1);
    ShowAlert(text);
    int32_t answer = 0;
    mUser.In(kAskTemplate).Check(look(question, {kAskFieldId, 1, 2})).Click(2);
    // The answer is ignored: the question is cancelled with button 2 and serves just for its
    // layout.
    AskLong(text, answer);
    // A prompt a little longer than the window's width (the question's text box reaches past the
    // window's right edge) wraps inside the window.
    Shown prompt;
    Str255 shortName = Str255::FromUtf8("chèque Madame");
    mUser.In(kAskTemplate).Check(look(prompt, {kAskFieldId, 1, 2})).Click(2);
    AskText(
        Str255::FromUtf8("Veuillez indiquer le nom court, affiché sur le PDA, pour Compte chèque Madame :"),
        shortName);

    // The question a list of rows answers shows whole in the window, above the list.
    Shown choice;
    std::string asked;
    std::string caption;
    const Str255 accounts[] = {Str255::FromUtf8("Compte Paris"), Str255::FromUtf8("Compte Londres")};
    const Str255 which =
        Str255::FromUtf8("Ce fichier QIF contient les opérations de plusieurs comptes. Lequel "
                         "importer dans «\u00A0Compte chèque Monsieur\u00A0» ?");
    int16_t row = -1;
    WindowPosition where{-1, -1};
    mUser.In(kChooseQuestionItemTemplate)
        .Check(look(choice, {CPChooseItemDialog::kListId, 1, 2}))
        .Check([&asked] { asked = FieldText(kMessageTextId); })
        .Check([&caption] { caption = port::gui::DialogWindow::Active()->GetCaption(); })
        .Key(port::gui::kKeyEscape);
    EXPECT_FALSE(ChooseListRow(which, accounts, row, where));
    EXPECT_EQ(asked, which.ToUtf8());
    // Titled as the program's other questions are, not by the program's file name.
    EXPECT_EQ(caption, "Virelle");

    // The four looks are judged together here, once every dialog has closed.
    for (const Shown* shown : {&alert, &question, &prompt, &choice}) {
        EXPECT_EQ(shown->clipped, std::vector<int32_t>{});
        EXPECT_TRUE(shown->controlsBelowText);
        EXPECT_TRUE(shown->textInsideWindow);
    }
}

// A message of a heading and its lines: whole in one message while it is short; too long for the
// screen, its lines scroll in a read-only box under the heading and OK stays inside the window.
TEST_F(StandardDialogsTest, AMessageOfManyLinesKeepsItsOkInsideTheWindow)
{
    const Str255 heading = Str255::FromUtf8("La banque a changé 2 écriture(s) dans son relevé du 20/12/26 :");
    const Str255 line = Str255::FromUtf8(
        "La banque ne donne plus l'écriture du 13/12/26 «\u00A0CB HOTEL MERCURE LYON\u00A0» (-200,00) dans son "
        "relevé du 20/12/26 : elle est retirée des écritures à reprendre.");
    const std::vector<Str255> two(2, line);
    std::string shown;
    mUser.In(kMessageTemplate).Check([&shown] { shown = WholeText(kMessageTextId); }).Key(port::gui::kKeyReturn);
    ShowMessageLines(heading, two);
    // A blank line separates the heading from the first line and each line from the next, which
    // WholeText gives as "\n\n".
    EXPECT_EQ(shown, heading.ToUtf8() + "\n\n" + line.ToUtf8() + "\n\n" + line.ToUtf8());

    // Both counts are too many for the plain message, so each must open the template with the
    // scrolling box.
    for (const size_t count : {12u, 40u}) {
        SCOPED_TRACE(count);
        const std::vector<Str255> many(count, line);
        std::string title;
        std::string box;
        bool okInside = false;
        bool boxBelowHeading = false;
        int32_t height = 0;
        mUser.In(kMessageListTemplate)
            .Check([&] {
                const DialogWindow& window = *DialogWindow::Active();
                title = WholeText(kMessageTextId);
                box = WholeText(kMessageListBoxId);
                int32_t width = 0;
                window.GetClientSize(width, height);
                port::gui::WindowRect text, list, ok;
                window.GetControlRect(kMessageTextId, text);
                window.GetControlRect(kMessageListBoxId, list);
                window.GetControlRect(1, ok);
                boxBelowHeading = list.top >= text.bottom;
                okInside = ok.top >= list.bottom && ok.bottom <= height;
            })
            .Key(port::gui::kKeyReturn);
        ShowMessageLines(heading, many);
        // The heading stands alone in its own control here, where the short message above holds
        // heading and lines in one text.
        EXPECT_EQ(title, heading.ToUtf8());
        std::string lines;
        // The separator goes before each line but the first, so the expected text has none at its
        // end.
        for (size_t i = 0; i < count; ++i)
            lines += (i == 0 ? "" : "\n\n") + line.ToUtf8();
        EXPECT_EQ(box, lines);
        EXPECT_TRUE(boxBelowHeading);
        EXPECT_TRUE(okInside);
        // The same height whatever the number of lines: they scroll.
        static int32_t first = 0;
        // `first` is static and keeps its value from one turn to the next: the turn of 12 lines
        // stores its height, 0 meaning none stored yet, and the turn of 40 is compared with it.
        if (first == 0)
            first = height;
        EXPECT_EQ(height, first);
    }
}
