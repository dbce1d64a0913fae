// The account's statements, securities and notes windows over an account of the running shell:
// how each opens again, their menus and keys, the notes kept when the window closes.

#include "app/tests/AppFixture.h"

#include "app/VRLMFCCompteNotes.h"
#include "app/VRLMFCCompteReleves.h"
#include "app/VRLMFCCompteTitres.h"
#include "app/VRLMFCContainer.h"
#include "app/VRLMFCPrintPreview.h"
#include "app/VRLMFCToolBar.h"
#include "foundation/CPResourceSet.h"
#include "foundation/CPScriptedDialogServices.h"
#include "foundation/CPText.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/VRLCompte.h"
#include "model/group/VRLContainer.h"
#include "model/group/VRLUserPreferences.h"
#include "port/gui/MainFrame.h"
#include "port/gui/MultiLineEditControl.h"
#include "port/gui/PrinterSystem.h"
#include "port/gui/VirtualKeys.h"
#include "port/gui/WindowSystemInput.h"
#include "port/sys/SystemQueries.h"
#include "port/sys/WriteFaults.h"
#include "resources/MenuResources.h"
#include "ui/views/CPTableView.h"

#include <functional>
#include <string>
#include <vector>

namespace {

class AccountModuleWindows : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(Start());
        ASSERT_TRUE(mApp->CreateCompteDocument(File("Courant.CPT"), mCompte));
    }
    void TearDown() override
    {
        port::SetModifierKeyQuery({});
        AppFixture::TearDown();
    }

    VRLCompte* mCompte = nullptr;
};

} // namespace

TEST_F(AccountModuleWindows, RelevesOpensOnceAndShiftOpensAnUnrecordedWindow)
{
    ASSERT_TRUE(mCompte->ObeyCommand(kCmdReleves));
    auto* registered = static_cast<VRLMFCCompteReleves*>(mCompte->GetRelevesModule());
    ASSERT_NE(registered, nullptr);
    EXPECT_TRUE(registered->IsAttached());
    EXPECT_EQ(TheMainFrame->GetFrame().GetAccelerators(), kRelevesResource);
    EXPECT_EQ(FindAcceleratorCommand(kRelevesResource, 'D', kAccelControl), kCmdCellDetail);
    mCompte->ObeyCommand(kCmdReleves);
    EXPECT_EQ(mCompte->GetRelevesModule(), registered);

    const uint32_t modules = mCompte->CountDocListeners();
    HoldShift(true);
    mCompte->ObeyCommand(kCmdReleves);
    HoldShift(false);
    EXPECT_EQ(mCompte->GetRelevesModule(), registered);
    EXPECT_EQ(mCompte->CountDocListeners(), modules + 1);
    // The registered window's check mark follows its activation.
    bool enabled = false, checked = false;
    registered->FindCommandStatus(kCmdReleves, &enabled, &checked);
    EXPECT_FALSE(checked);
    registered->ShowWindow();
    registered->FindCommandStatus(kCmdReleves, &enabled, &checked);
    EXPECT_TRUE(enabled);
}

TEST_F(AccountModuleWindows, TitresAndNotesOpenOnceEach)
{
    HoldShift(true);
    ASSERT_TRUE(mCompte->ObeyCommand(kCmdPortefeuille));
    VRLCompteTitres* titres = mCompte->GetTitresModule();
    ASSERT_NE(titres, nullptr);
    mCompte->ObeyCommand(kCmdPortefeuille);
    EXPECT_EQ(mCompte->GetTitresModule(), titres);
    HoldShift(false);
    EXPECT_EQ(FindAcceleratorCommand(kTitresResource, 'U', kAccelControl), kCmdQuoteTitre);
    EXPECT_EQ(FindAcceleratorCommand(kTitresResource, '1', kAccelControl), kCmdShowPrevu);

    ASSERT_TRUE(mCompte->ObeyCommand(kCmdNotes));
    VRLCompteNotes* notes = mCompte->GetNotesModule();
    ASSERT_NE(notes, nullptr);
    mCompte->ObeyCommand(kCmdNotes);
    EXPECT_EQ(mCompte->GetNotesModule(), notes);
}

TEST_F(AccountModuleWindows, NotesListTheirCommandsThenTheNotesAndKeepTheText)
{
    ASSERT_TRUE(mCompte->ObeyCommand(kCmdNotes));
    auto* notes = static_cast<VRLMFCCompteNotes*>(mCompte->GetNotesModule());
    port::gui::FrameToolBar& bar = notes->GetFrame().GetToolBar().GetBar();
    EXPECT_EQ(bar.ComboEntries(kCmdNotesSelector),
              (std::vector<std::string>{"Nouvelle note...", "Supprimer la note...", "Renommer la note...",
                                        "Note"}));
    EXPECT_EQ(bar.SelectedComboEntry(kCmdNotesSelector), 3);
    notes->GetTextView()->Edit().SetText("Rendez-vous banque");
    const int16_t id = notes->GetCurrentNote();
    notes->ObeyCommand(57602);
    EXPECT_EQ(mCompte->GetNotesModule(), nullptr);
    CPText text;
    Str255 name;
    mCompte->ReadNote(id, name, text);
    EXPECT_EQ(GetHandleSize(text.GetCharacters()), 18u);
}

TEST_F(AccountModuleWindows, EachWindowOfTheAccountPreviewsItsPages)
{
    port::gui::ScriptedPrinters printers({"Bureau"});
    struct Window {
        int32_t command;
        std::function<VRLModule*()> module;
    };
    const Window windows[] = {
        {kCmdListe, [this]() -> VRLModule* { return mCompte->GetListModule(); }},
        {kCmdReleves, [this]() -> VRLModule* { return mCompte->GetRelevesModule(); }},
        {kCmdPortefeuille, [this]() -> VRLModule* { return mCompte->GetTitresModule(); }},
        {kCmdNotes, [this]() -> VRLModule* { return mCompte->GetNotesModule(); }},
    };
    for (const Window& window : windows) {
        ASSERT_TRUE(mCompte->ObeyCommand(window.command)) << window.command;
        VRLModule* module = window.module();
        ASSERT_NE(module, nullptr) << window.command;
        bool enabled = false, checked = false;
        ASSERT_TRUE(module->FindCommandStatus(57609, &enabled, &checked) && enabled) << window.command;
        ASSERT_TRUE(module->ObeyCommand(57609)) << window.command;
        const std::vector<VRLMFCPrintPreview*> previews = WindowOwners<VRLMFCPrintPreview>();
        ASSERT_EQ(previews.size(), 1u) << window.command;
        EXPECT_GE(previews.front()->GetPageCount(), 1) << window.command;
        ASSERT_TRUE(previews.front()->ObeyCommand(57602));
        EXPECT_TRUE(WindowOwners<VRLMFCPrintPreview>().empty()) << window.command;
    }
    // A preview left open goes with its account's windows.
    ASSERT_TRUE(mCompte->GetListModule()->ObeyCommand(57609));
    mApp->CloseAllDocuments();
    EXPECT_TRUE(WindowOwners<VRLMFCPrintPreview>().empty());
}

// A note typed while the disk is full: said at once naming the account and why (once), the text
// kept in the window; its window closed while the disk still refuses says so and stays open with
// its text; once room is back, the next close and what is typed are written.
TEST_F(AccountModuleWindows, ANoteTheDiskRefusesIsSaidAtOnceAndItsCloseKeepsTheWindowOpen)
{
    port::WriteFaults knob;
    knob.error = 112;
    port::SetWriteFaults(&knob);
    VRLCompte* madame = nullptr;
    ASSERT_TRUE(mApp->CreateCompteDocument(File("Madame.CPT"), madame));
    ASSERT_TRUE(madame->ObeyCommand(kCmdNotes));
    auto* notes = static_cast<VRLMFCCompteNotes*>(madame->GetNotesModule());
    const int16_t id = notes->GetCurrentNote();
    CPScriptedDialogServices dialogs;
    knob.counted = 0;
    knob.failAt = 1;
    notes->GetTextView()->Edit().SetText("Ligne 1");
    notes->WindowDeactivated();
    notes->GetTextView()->Edit().SetText("Ligne 1\nLigne 2");
    notes->WindowDeactivated();
    std::vector<CPDialogCall> said = dialogs.CallsOf(CPDialogCallKind::kAlert);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].text.find("Madame"), std::string::npos) << said[0].text;
    EXPECT_NE(said[0].text.find("est plein"), std::string::npos) << said[0].text;
    EXPECT_EQ(notes->GetTextView()->Edit().GetText(), "Ligne 1\r\nLigne 2");
    // Its close while the disk still refuses: said, and the window stays open with its text.
    notes->ObeyCommand(57602);
    said = dialogs.CallsOf(CPDialogCallKind::kAlert);
    ASSERT_EQ(said.size(), 2u);
    EXPECT_NE(said[1].text.find("La note «\u00A0Note\u00A0» n'est pas enregistrée"), std::string::npos)
        << said[1].text;
    EXPECT_NE(said[1].text.find("est plein"), std::string::npos) << said[1].text;
    EXPECT_NE(said[1].text.find("reste ouverte"), std::string::npos) << said[1].text;
    ASSERT_EQ(madame->GetNotesModule(), notes);
    EXPECT_EQ(notes->GetTextView()->Edit().GetText(), "Ligne 1\r\nLigne 2");
    port::SetWriteFaults(nullptr);
    notes->ObeyCommand(57602);
    EXPECT_EQ(madame->GetNotesModule(), nullptr);
    {
        CPText closed;
        Str255 closedName;
        madame->ReadNote(id, closedName, closed);
        EXPECT_EQ(GetHandleSize(closed.GetCharacters()), 16u);
    }

    ASSERT_TRUE(madame->ObeyCommand(kCmdNotes));
    notes = static_cast<VRLMFCCompteNotes*>(madame->GetNotesModule());
    notes->GetTextView()->Edit().SetText("Ligne 3");
    notes->WindowDeactivated();
    CPText text;
    Str255 name;
    madame->ReadNote(id, name, text);
    EXPECT_EQ(GetHandleSize(text.GetCharacters()), 7u);
    EXPECT_EQ(dialogs.CallsOf(CPDialogCallKind::kAlert).size(), 2u);
}

namespace {

// The notes of the account as its files hold them: name and text of each, in the list's order.
std::vector<std::string> NotesOnDisk(VRLCompte& compte)
{
    std::vector<std::string> notes;
    CPResourceSet& set = compte.GetNotesTextSet();
    for (int16_t position = 1; position <= set.Count(); ++position) {
        Str255 name, text;
        CPText note;
        compte.ReadNote(set.IdAt(position, true), name, note);
        notes.push_back(name.ToUtf8() + "|" + note.GetText(text).ToUtf8());
    }
    return notes;
}

} // namespace

// Ctrl+J, then typing at once: the keys go into the note, and after "Nouvelle note..." into the
// new one, without a click. What the files hold after a kill is what was typed.
TEST_F(AccountModuleWindows, TheNotesWindowTakesTheKeysAtOnceAndAfterANewNote)
{
    ASSERT_TRUE(port::gui::PressKeyAtKeyboard('J', kAccelControl));
    auto* notes = static_cast<VRLMFCCompteNotes*>(mCompte->GetNotesModule());
    ASSERT_NE(notes, nullptr);
    ASSERT_TRUE(port::gui::TypeAtKeyboard("Rendez vous banque"));
    ASSERT_TRUE(port::gui::PressKeyAtKeyboard(port::gui::kKeyReturn));
    ASSERT_TRUE(port::gui::TypeAtKeyboard("mardi 10 h"));
    EXPECT_EQ(notes->GetTextView()->Edit().GetText(), "Rendez vous banque\r\nmardi 10 h");

    // "Nouvelle note..." chosen in the window's list (which takes the focus, as a click there
    // does), the new note's name answered.
    port::gui::FrameToolBar& bar = notes->GetFrame().GetToolBar().GetBar();
    CPScriptedDialogServices dialogs;
    dialogs.AnswerText("Banque");
    bar.ChooseComboEntry(kCmdNotesSelector, 0);
    ASSERT_TRUE(port::gui::TypeAtKeyboard("Appeler lundi"));
    ASSERT_TRUE(port::gui::PressKeyAtKeyboard('W', kAccelControl));
    ASSERT_EQ(mCompte->GetNotesModule(), nullptr);

    StopAsKilled();
    ASSERT_TRUE(Start());
    VRLCompte* reopened = nullptr;
    if (!TheContainer->FindDocument(File("Courant.CPT"), reopened)) {
        ASSERT_TRUE(static_cast<VRLMFCContainer*>(TheContainer)->OpenDocumentFile(File("Courant.CPT")));
        ASSERT_TRUE(TheContainer->FindDocument(File("Courant.CPT"), reopened));
    }
    EXPECT_EQ(NotesOnDisk(*reopened),
              (std::vector<std::string>{"Note|Rendez vous banque\r\nmardi 10 h", "Banque|Appeler lundi"}));
}
