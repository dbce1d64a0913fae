// The account set-up assistant: navigation, the opening balance, the model lists and the group's
// lists, the cheque-book request, the links between modes and cheque books, and the operation
// model files.

#include "foundation/CPResourceSet.h"
#include "foundation/CPResourceStructure.h"
#include "foundation/CPScriptedDialogServices.h"
#include "model/account/AccountRecords.h"
#include "model/account/OperationRecord.h"
#include "model/account/VRLCompteOpAutosSet.h"
#include "model/account/VRLCompteTargetsSet.h"
#include "model/account/VRLOpPredDataStructure.h"
#include "model/account/VRLScriptedAccountModuleServices.h"
#include "model/account/tests/MemoryCompte.h"
#include "model/group/GroupListSets.h"
#include "model/group/tests/MemoryGroupe.h"
#include "modules/common/VRLComptePropertiesWindow.h"
#include "modules/common/VRLDizoroDetupUserAssistant.h"
#include "platform/win/tests/GroupFilesFixture.h"
#include "port/gui/DialogListBox.h"
#include "port/gui/DialogWindow.h"
#include "port/gui/GuiApplication.h"
#include "port/gui/ScriptedUser.h"
#include "port/gui/tests/ScriptedUserFailures.h"
#include "ui/dialogs/CPResourceSetPane.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The ids below are the first of each sort of control on a page; the following ones are reached by
// adding 1 or 2. Pages share these numbers, so the same id means another button once the page has
// changed.
constexpr int32_t kAssistant = CPUserAssistant::kTemplateId;
constexpr int32_t kNext = CPUserAssistant::kNextId;
constexpr int32_t kFirstButton = 140;
constexpr int32_t kFirstRadio = 160;
constexpr int32_t kFirstList = 170;

port::gui::DialogWindow& Window()
{
    return *port::gui::DialogWindow::Active();
}

std::string Text(int32_t id)
{
    return Str255::FromBytes(Window().GetControlText(id)).ToUtf8();
}

// Sorting makes the result independent of the order in which the list shows its rows. The
// comparison is by bytes, so capitals come before small letters: "Y" precedes "x".
std::vector<std::string> SortedRows(int32_t id)
{
    port::gui::DialogListBox list(&Window(), id);
    std::vector<std::string> rows;
    for (int32_t row = 0; row < list.Count(); ++row)
        rows.push_back(Str255::FromBytes(list.Text(row)).ToUtf8());
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Adds an account and a group in memory to the folder fixture it derives from. Mind the two names:
// mScript plays the clicks, while the inherited mUser holds the answers to dialogs and the record
// of those shown. Steps are queued first and run inside RunDizoroDetupAssistant.
class SetupAssistant : public GroupFilesFixture {
protected:
    void SetUp() override
    {
        port::gui::EnsureApplication();
        GroupFilesFixture::SetUp();
        // The container is started before the group and the account are created, and TearDown
        // takes them down in the opposite order.
        mContainer->Start();
        mGroupe = std::make_unique<MemoryGroupe>("EUR");
        mCompte = std::make_unique<MemoryCompte>(mFiles);
        mCompte->Initialise(false);
    }
    void TearDown() override
    {
        // The account goes first, then the group, and the base fixture's clean-up comes last. Left
        // to the destructors, both would outlive it.
        mCompte.reset();
        mGroupe.reset();
        GroupFilesFixture::TearDown();
    }
    // From the welcome page to step `step` (1 to 12).
    void GoTo(int step)
    {
        // Step 1 is the welcome page and needs no click, so reaching step n takes n - 1. The
        // titles do not count the welcome: step 5 reads "Étape 4 sur 11".
        mScript.In(kAssistant);
        for (int n = 1; n < step; ++n)
            mScript.Click(kNext);
    }
    std::string Title() const { return Text(CPUserAssistant::kTitleId); }
    // Stores a copy of the caller's structure size under a fresh id and returns that id, which
    // tests need to read the record again.
    int16_t AddRecord(CPResourceSet& set, const std::string& name, const void* data, int32_t size)
    {
        const int16_t id = set.NewUniqueId();
        Str255 recordName = Str255::FromUtf8(name);
        set.AddRecord(id, recordName, data, size, nullptr);
        return id;
    }

    port::gui::ScriptedUser mScript;
    // Held by pointer so that a test can drop the group before the run and TearDown can choose the
    // order.
    std::unique_ptr<MemoryGroupe> mGroupe;
    MemoryCompteFiles mFiles;
    std::unique_ptr<MemoryCompte> mCompte;
};

} // namespace

TEST_F(SetupAssistant, NavigationEndsWithFinAndKeepsChangesOnQuit)
{
    mScript.In(kAssistant).Check([] { EXPECT_FALSE(Window().IsControlEnabled(CPUserAssistant::kBackId)); });
    // Eleven clicks lead from the welcome to the twelfth and last page.
    for (int n = 1; n < 12; ++n)
        mScript.Click(kNext);
    mScript.Check([this] {
        EXPECT_EQ(Title(), "Étape 11 sur 11 : C'est fini !");
        EXPECT_EQ(Text(kNext), "Fin");
    });
    mScript.Click(CPUserAssistant::kBackId).Check([this] {
        EXPECT_EQ(Title(), "Étape 10 sur 11 : Opérations automatiques");
    });
    // The first click returns to the last page; the second presses the same button, which now
    // reads "Fin", and ends the run with true.
    mScript.Click(kNext).Click(kNext);
    EXPECT_TRUE(RunDizoroDetupAssistant(*mCompte));

    // "Mettre à zéro" stays done after "Quitter".
    MontantSet report;
    report.Set(1, 2, 3);
    mCompte->SetReport(report);
    GoTo(4);
    mScript.Click(kFirstButton).Click(CPUserAssistant::kQuitId);
    EXPECT_FALSE(RunDizoroDetupAssistant(*mCompte));
    // "Quitter" makes the run return false but undoes nothing: the button had already written the
    // zero balance to the account.
    EXPECT_TRUE(mCompte->GetReport(report).IsZero());
    const auto messages = mUser.CallsOf(CPDialogCallKind::kMessage);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Le report du compte sera nul (nouveau compte bancaire).");
}

TEST_F(SetupAssistant, DefinirMakesThePointeBalanceTheAmountAsked)
{
    MontantSet report;
    report.Set(0, 0, 100);
    mCompte->SetReport(report);
    OperationRecord operation;
    InitOperation(operation);
    // A ticked operation of 50 counts in the ticked balance. To bring that balance to the 200
    // asked, the opening amount has to become 200 - 50 = 150.
    operation.amount = 50;
    operation.state = kStatePointe;
    int32_t position = 0;
    mCompte->AddOperation(operation, position, false);

    GoTo(4);
    const int32_t define = kFirstButton + 2;
    // The first click uses up the answer "200". The second takes "12.50", is refused, asks again
    // and meets the cancel, which makes three questions for two clicks.
    mScript.Click(define).Click(define).Click(CPUserAssistant::kQuitId);
    // A refused answer says what to type and is asked again as typed; a cancel then changes nothing.
    mUser.AnswerText("200").AnswerText("12.50").Cancel();
    EXPECT_FALSE(RunDizoroDetupAssistant(*mCompte));
    EXPECT_DOUBLE_EQ(mCompte->GetReport(report).pointe, 150.0);
    const auto alerts = mUser.CallsOf(CPDialogCallKind::kAlert);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].text, "Montant incorrect ! La virgule marque les décimales ; le point et l'espace ne "
                              "séparent que les milliers. Ce champ garde au plus 2 décimale(s).");
    const auto questions = mUser.CallsOf(CPDialogCallKind::kAskText);
    ASSERT_EQ(questions.size(), 3u);
    // The third question offers the refused text again, so the user corrects it and does not start
    // over.
    EXPECT_EQ(questions[2].proposal, "12.50");
}

TEST_F(SetupAssistant, CategoriesFromAModelListOrTheGroup)
{
    // The first line of a list holds the titles and each further one a category, with carriage
    // returns as line ends.
    Make("Modèles/Catégories/Standard.txt", "Nom\rLoyer\rSalaire\r");
    Make("Modèles/Catégories/Famille.TXT", "Nom\rEcole\r");
    Make("Modèles/Catégories/notes.doc", "x");
    Make("Modèles/Catégories/sub/Autre.txt", "x");
    GoTo(5);
    mScript.Check([this] {
        EXPECT_EQ(Title(), "Étape 4 sur 11 : Catégories");
        // The extension counts in either case and is not shown. The .doc file and the one in the
        // subfolder are left out.
        EXPECT_EQ(SortedRows(kFirstList), (std::vector<std::string>{"Famille", "Standard"}));
        // Nothing is selected yet, so there is nothing to import.
        EXPECT_FALSE(Window().IsControlEnabled(kFirstButton + 1));
    });
    // The page lists the folder again on each visit: one list left, then row 0.
    mScript.Check([this] { std::filesystem::remove(Disk("Modèles/Catégories/Famille.TXT")); });
    // Leaving the page and coming back reads the folder again. "Standard" is then alone, so row 0
    // is certain.
    mScript.Click(CPUserAssistant::kBackId).Click(kNext).ClickRow(kFirstList, 0).Click(kFirstButton + 1);
    // A list without its titles line is refused (25808) and no success message follows.
    mScript.Check([this] {
        // Runs in the middle of the script, after the first import: the only list left is now an
        // empty file.
        std::filesystem::remove_all(Disk("Modèles/Catégories"));
        Make("Modèles/Catégories/Vide.txt", "");
    });
    mScript.Click(CPUserAssistant::kBackId).Click(kNext).ClickRow(kFirstList, 0).Click(kFirstButton + 1);
    // The group's categories.
    CPResourceSet& groupe = mGroupe->GetCategoriesSet();
    // This part runs at once, while the clicks are still waiting, so the group has its category
    // before the assistant opens.
    Categorie categorie;
    InitCategorie(categorie);
    // An id the account's imported records do not take (a shared id is rewritten by the copy).
    Str255 voyages = Str255::FromUtf8("Voyages");
    groupe.AddRecord(500, voyages, &categorie, sizeof categorie, nullptr);
    // The second radio button switches the source from the model lists to the group; the import
    // button stays the same.
    mScript.Click(kFirstRadio + 1).Click(kFirstButton + 1).Click(CPUserAssistant::kQuitId);
    EXPECT_FALSE(RunDizoroDetupAssistant(*mCompte));

    CPResourceSet& categories = mCompte->GetCategoriesSet();
    EXPECT_TRUE(categories.NameExists(Str255::FromUtf8("Loyer")));
    EXPECT_TRUE(categories.NameExists(Str255::FromUtf8("Salaire")));
    // Its file was deleted before anything was imported.
    EXPECT_FALSE(categories.NameExists(Str255::FromUtf8("Ecole")));
    EXPECT_TRUE(categories.NameExists(Str255::FromUtf8("Voyages")));
    // Keeps messages and alerts together in the order shown, so that the refusal must fall between
    // the two successes.
    std::vector<std::string> texts;
    for (const auto& call : mUser.Calls())
        if (call.kind == CPDialogCallKind::kMessage || call.kind == CPDialogCallKind::kAlert)
            texts.push_back(call.text);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0], "Les catégories sélectionnées ont été importées.");
    EXPECT_NE(texts[1].find("Vous devez obligatoirement importer la rubrique"), std::string::npos);
    EXPECT_EQ(texts[2], "Les catégories du groupe ont été ajoutées.");
}

TEST_F(SetupAssistant, GroupButtonsNeedAGroup)
{
    // Dropped before the run, so the assistant opens with no group at all.
    mGroupe.reset();
    GoTo(6);
    mScript.Check([] {
        EXPECT_FALSE(Window().IsControlEnabled(kFirstRadio + 1));
        EXPECT_FALSE(Window().IsControlEnabled(kFirstButton));
    });
    // The disabled button is clicked all the same: the click must do nothing and let the script go
    // on to "Quitter".
    mScript.Click(kFirstButton).Click(CPUserAssistant::kQuitId);
    EXPECT_FALSE(RunDizoroDetupAssistant(*mCompte));
}

TEST_F(SetupAssistant, PropertiesPanesAndTheChequierRequest)
{
    VRLScriptedAccountModuleServices services;
    std::vector<std::pair<int16_t, int16_t>> shown; // pane, request kind or -1
    services.properties = [&](VRLCompte& compte, const CPPrefsPaneRequest* request) {
        // Notes the pane and the request's record id, or -1 when the window is opened without a
        // request.
        shown.emplace_back(compte.GetPropertiesPane(), request == nullptr ? -1 : request->recordId);
        if (request != nullptr && request->kind == CPPrefsPaneRequest::kAddRecord) {
            EXPECT_EQ(request->name.ToUtf8(), "Chéquier");
            // The request carries its data untyped. The cast holds because an added record on this
            // path is a cheque book.
            const auto* chequier = static_cast<const Chequier*>(request->data);
            EXPECT_EQ(chequier->firstNumber, 1000000);
            EXPECT_EQ(chequier->count, 50);
        }
    };
    // From step 2 the script presses a button on steps 2, 3 and 4, then goes on three pages and
    // presses one on step 7. That gives the four openings expected below, in this order.
    GoTo(2);
    mScript.Click(kFirstButton).Click(kNext).Click(kFirstButton).Click(kNext).Click(kFirstButton + 1);
    mScript.Click(kNext).Click(kNext).Click(kNext).Click(kFirstButton).Click(CPUserAssistant::kQuitId);
    RunDizoroDetupAssistant(*mCompte);
    using Shown = std::vector<std::pair<int16_t, int16_t>>;
    EXPECT_EQ(shown, (Shown{{1, -1},
                            {2, kCompteParamsRequestPlain},
                            {2, kCompteParamsRequestReport},
                            {int16_t(VRLComptePane::kChequiers), 0}}));
}

TEST_F(SetupAssistant, LinksModesAndChequiers)
{
    CPResourceSet& modes = mCompte->GetModesSet();
    CPResourceSet& chequiers = mCompte->GetChequiersSet();
    Mode mode;
    InitMode(mode);
    // All three modes start by asking for the cheque book at entry, so that making the link has
    // something to change.
    mode.chequierAtEntry = 1;
    AddRecord(modes, "Carte", &mode, sizeof mode);
    // Its id is kept, as is the book's below, because the records are read again through them.
    const int16_t cheque = AddRecord(modes, "CHÈQUE", &mode, sizeof mode);
    AddRecord(modes, "Chèques remis", &mode, sizeof mode);
    Chequier chequier;
    InitChequier(chequier);
    AddRecord(chequiers, "Ancien", &chequier, sizeof chequier);
    const int16_t book = AddRecord(chequiers, "Chéquier", &chequier, sizeof chequier);

    GoTo(9);
    mScript.Check([] {
        port::gui::DialogListBox modesList(&Window(), kFirstList);
        port::gui::DialogListBox booksList(&Window(), kFirstList + 1);
        // The page selects a likely pair by itself: the mode "CHÈQUE" and not the longer "Chèques
        // remis", and the book "Chéquier" and not "Ancien".
        EXPECT_TRUE(modesList.IsSelected(1));
        EXPECT_FALSE(modesList.IsSelected(2));
        EXPECT_TRUE(booksList.IsSelected(1));
        EXPECT_TRUE(Window().IsControlEnabled(kFirstButton));
    });
    // The record is read while the window is still open, so the button must write at once. A
    // linked mode names its book and no longer asks for one.
    mScript.Click(kFirstButton).Check([&] {
        Mode stored;
        modes.ReadRecord(cheque, &stored, sizeof stored);
        EXPECT_EQ(stored.chequierAtEntry, 0);
        EXPECT_EQ(stored.chequierId, book);
    });
    // The second button undoes the link: the mode asks at entry again and its book id goes back to
    // 0.
    mScript.Click(kFirstButton + 1).Check([&] {
        Mode stored;
        modes.ReadRecord(cheque, &stored, sizeof stored);
        EXPECT_EQ(stored.chequierAtEntry, 1);
        EXPECT_EQ(stored.chequierId, 0);
    });
    mScript.Click(CPUserAssistant::kQuitId);
    RunDizoroDetupAssistant(*mCompte);
    const auto messages = mUser.CallsOf(CPDialogCallKind::kMessage);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].text, "Le lien entre le mode CHÈQUE et le chéquier Chéquier est établi.");
    EXPECT_EQ(messages[1].text, "Le chéquier à utiliser pour le mode CHÈQUE sera demandé lors de la saisie.");
}

TEST_F(SetupAssistant, OperationModelFilesAreVisibleTextFiles)
{
    VRLCompte& c = *mCompte;
    // Built just to obtain the title of the name column, so that the files written below have the
    // titles line the import looks for.
    const VRLOpPredDataStructure description(c.GetOpPredsSet(), c.GetPredSsOpsSet(), c.GetSsOpPredsSet(),
                                             c.GetCategoriesSet(), c.GetAffectationsSet(), c.GetModesSet(),
                                             c.GetTargetsSet());
    Str255 nameField;
    description.GetFieldName(kNameFieldIndex, nameField);
    for (const char* name : {"x.txt", "Y.TXT", ".z.txt", "w.text"})
        Make(std::string("Modèles/Opérations prédéfinies/") + name, nameField.ToUtf8() + "\rLoyer\r");
    // Makes a folder whose name ends like a text file; it must not be listed.
    Make("Modèles/Opérations prédéfinies/d.txt/inside", "x");
    GoTo(10);
    mScript.Check([this] {
        EXPECT_EQ(Title(), "Étape 9 sur 11 : Opérations prédéfinies");
        // ".z.txt" is left out as a hidden file and "w.text" for its extension.
        EXPECT_EQ(SortedRows(kFirstList), (std::vector<std::string>{"Y", "x"}));
        EXPECT_FALSE(Window().IsControlEnabled(kFirstButton));
    });
    // Imported twice, the list adds no second record of a name.
    mScript.Check([this] { std::filesystem::remove(Disk("Modèles/Opérations prédéfinies/Y.TXT")); });
    // With "Y" removed and the page read again, row 0 is "x".
    mScript.Click(CPUserAssistant::kBackId).Click(kNext).ClickRow(kFirstList, 0);
    mScript.Click(kFirstButton).Click(kFirstButton).Click(CPUserAssistant::kQuitId);
    RunDizoroDetupAssistant(*mCompte);
    EXPECT_EQ(mCompte->GetOpPredsSet().Count(), 1);
    // The second import adds nothing, yet it reports its end like the first.
    EXPECT_EQ(mUser.CallsOf(CPDialogCallKind::kMessage).size(), 2u);
}

// Every page shows its texts whole, its items above the navigation buttons.
TEST_F(SetupAssistant, EveryPageShowsItsTextsWhole)
{
    std::vector<std::string> clipped;
    std::vector<std::string> belowButtons;
    // Run once on each page. It gathers the faults with the page's title and does not stop at the
    // first, so one run lists them all.
    auto look = [&] {
        port::gui::DialogWindow& window = Window();
        const std::string title = Text(CPUserAssistant::kTitleId);
        for (const int32_t id : window.ClippedTextControls())
            clipped.push_back(title + ": " + Text(id));
        port::gui::WindowRect buttons;
        window.GetControlRect(CPUserAssistant::kQuitId, buttons);
        for (int32_t id = CPUserAssistant::kFirstPageControl; id <= CPUserAssistant::kLastPageControl; ++id) {
            port::gui::WindowRect item;
            // The order of the tests matters: the rectangle is filled by the second one and read
            // by the third.
            if (window.IsControlVisible(id) && window.GetControlRect(id, item) && item.bottom > buttons.top)
                belowButtons.push_back(title + ": " + std::to_string(id));
        }
    };
    // The welcome page is looked at before any click, and the loop adds the eleven others.
    mScript.In(kAssistant).Check(look);
    for (int n = 1; n < 12; ++n)
        mScript.Click(kNext).Check(look);
    mScript.Click(CPUserAssistant::kQuitId);
    RunDizoroDetupAssistant(*mCompte);

    // Comparing with an empty list makes a failure print the pages and texts concerned.
    EXPECT_EQ(clipped, std::vector<std::string>{});
    EXPECT_EQ(belowButtons, std::vector<std::string>{});
}
