// Windows whose writes are outside any command on a disk that refuses them: every note window (an
// account's notes, an operation's note, a budget line's note) and the budget's cells: what is
// typed is stored or said once, and never lost.

#include "app/tests/AppFixture.h"
#include "app/tests/BudgetWindowSteps.h"

#include "app/VRLMFCCompteNotes.h"
#include "app/VRLMFCSmallNote.h"
#include "app/VRLMFCUserBudget.h"
#include "foundation/CPScriptedDialogServices.h"
#include "foundation/CPText.h"
#include "foundation/DateFunctions.h"
#include "model/account/AccountRecords.h"
#include "model/account/OperationRecord.h"
#include "model/account/SmallNoteRecords.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLSmallNoteHandler.h"
#include "model/group/GroupListSets.h"
#include "model/group/VRLContainer.h"
#include "model/group/VRLUserPreferences.h"
#include "model/group/VRLUserTotaux.h"
#include "port/gui/DeferredClose.h"
#include "port/gui/EditControl.h"
#include "port/gui/GuiApplication.h"
#include "port/gui/MainFrame.h"
#include "port/gui/MdiWindow.h"
#include "port/gui/MessageBox.h"
#include "port/gui/MultiLineEditControl.h"
#include "port/gui/ScriptedUser.h"
#include "port/gui/ViewWindow.h"
#include "port/sys/WriteFaults.h"
#include "ui/dialogs/CPTextView.h"
#include "ui/views/CPTableCellsView.h"
#include "ui/views/CPTableView.h"
#include "ui/views/CPWindow.h"

#include "port/gui/TimerSource.h"

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr uint16_t kYear = 2024;

struct OpenNote {
    port::gui::MultiLineEditControl* edit = nullptr;
    port::gui::MdiChildWindow* frame = nullptr;
};

class FullDiskWindows : public AppFixture {
public:
    using AppFixture::WindowOwners;

    void SetUp() override
    {
        AppFixture::SetUp();
        // Installed before the files open: a handle counts from its opening.
        port::SetWriteFaults(&mKnob);
        ASSERT_TRUE(Start());
        ASSERT_NE(CurrentGroupe, nullptr);
        mPoste = AddExpenseUnderBudgetLine("Courses", "Courses");
        ASSERT_NE(mPoste, 0);
        ASSERT_TRUE(mApp->CreateCompteDocument(File("Madame.CPT"), mCompte));
        OperationRecord operation;
        InitOperation(operation);
        operation.amount = -12.5;
        mCompte->AddOperation(operation, mPosition, false);
        // The window a person goes to from the note.
        ASSERT_TRUE(mApp->CreateCompteDocument(File("Monsieur.CPT"), mMonsieur));
    }
    VRLMFCUserBudget* OpenBudget() { return OpenBudgetOnFirstCell(mUser, kYear); }
    // A small note as its owner's files hold it.
    static std::string StoredSmallNote(VRLSmallNoteHandler& owner, FourCharCode kind, int32_t id, int32_t subId)
    {
        CPText text;
        VRLSmallNoteInfos infos;
        InitSmallNoteInfos(infos);
        owner.GetSmallNote(kind, id, subId, text, infos);
        return text.CharacterBytes();
    }

    // The one small note window open.
    OpenNote TheSmallNote()
    {
        std::vector<VRLMFCSmallNote*> notes = WindowOwners<VRLMFCSmallNote>();
        if (notes.size() != 1)
            return {};
        notes[0]->GetWindow()->ShowAndActivate();
        return {&notes[0]->GetTextView()->Edit(), notes[0]->GetFrame()->GetPlatformWindow()};
    }
    // The account as it is open now: a command its files refused reads it again from them.
    VRLCompte* Madame()
    {
        VRLCompte* document = nullptr;
        TheContainer->FindDocument(File("Madame.CPT"), document);
        return document;
    }
    void TearDown() override
    {
        port::SetWriteFaults(nullptr);
        AppFixture::TearDown();
    }

    port::WriteFaults mKnob;
    VRLCompte* mCompte = nullptr;
    VRLCompte* mMonsieur = nullptr;
    int32_t mPosition = 0;
    int16_t mPoste = 0;
};


// One note window as a person meets it: opened, typed into, left for another window or closed.
struct NoteWindow {
    const char* name;
    // Opens the window (or shows it again).
    std::function<OpenNote(FullDiskWindows&)> open;
    // Whether the window is still open.
    std::function<bool(FullDiskWindows&)> isOpen;
    // The note as the files hold it.
    std::function<std::string(FullDiskWindows&)> stored;
    // The file's name said when it refuses.
    const char* owner;
};

struct Fault {
    uint32_t error;
    long failAt;
    bool lasting;
    const char* cause;
};

enum class Leave { kSwitched, kCtrlW, kCloseBox };

} // namespace

// Every note window × a disk that refuses (full from the first or second write on, a disk error
// once, read-only, held by another program) × the window left for another one or closed by its
// keys or its close box: what was typed is stored or said once, stays in its window while it is
// not stored (a close the disk refuses leaves the window open), and is in the files as typed once
// room is back.
TEST_F(FullDiskWindows, ANoteIsStoredOrSaidOnceAndNeverLost)
{
    port::gui::ManualTimerClock clock;
    const NoteWindow windows[] = {
        {"the account's notes",
         [](FullDiskWindows& t) {
             t.Madame()->ObeyCommand(::kCmdNotes);
             auto* notes = static_cast<VRLMFCCompteNotes*>(t.Madame()->GetNotesModule());
             if (notes == nullptr)
                 return OpenNote{};
             return OpenNote{&notes->GetTextView()->Edit(), notes->GetFrame().GetPlatformWindow()};
         },
         [](FullDiskWindows& t) { return t.Madame()->GetNotesModule() != nullptr; },
         [](FullDiskWindows& t) {
             CPResourceSet& set = t.Madame()->GetNotesTextSet();
             if (set.Count() != 1)
                 return std::string("?");
             CPText text;
             Str255 name;
             t.Madame()->ReadNote(set.IdAt(1, true), name, text);
             return text.CharacterBytes();
         },
         "Madame"},
        {"an operation's note",
         [](FullDiskWindows& t) {
             if (t.TheSmallNote().edit == nullptr)
                 t.Madame()->OpenOperationSmallNote(t.mPosition);
             return t.TheSmallNote();
         },
         [](FullDiskWindows& t) { return !t.WindowOwners<VRLMFCSmallNote>().empty(); },
         [](FullDiskWindows& t) {
             return StoredSmallNote(*t.Madame(), kSmallNoteOwnerOperation, t.mPosition, 0);
         },
         "Madame"},
        {"a budget line's note",
         [](FullDiskWindows& t) {
             if (t.TheSmallNote().edit == nullptr) {
                 if (CurrentGroupe->GetBudgetModule() == nullptr)
                     t.OpenBudget();
                 else
                     static_cast<VRLMFCUserBudget*>(CurrentGroupe->GetBudgetModule())->ShowWindow();
                 TheMainFrame->GetFrame().RunCommandIfEnabled(3712);
             }
             return t.TheSmallNote();
         },
         [](FullDiskWindows& t) { return !t.WindowOwners<VRLMFCSmallNote>().empty(); },
         [](FullDiskWindows& t) {
             return StoredSmallNote(*CurrentGroupe, kSmallNoteOwnerBudget, t.mPoste, int32_t(kYear) * 128 + 1);
         },
         "Dizorod de la famille"},
    };
    const Fault faults[] = {
        {112, 1, true, "est plein"},
        {1117, 1, false, "n'a pas pu écrire"},
        {5, 1, true, "en lecture seule"},
        {32, 1, true, "ouvert par un autre programme"},
    };
    const Leave leaves[] = {Leave::kSwitched, Leave::kCtrlW, Leave::kCloseBox};
    int round = 0;
    for (const NoteWindow& window : windows)
        for (const Fault& fault : faults)
            for (const Leave leave : leaves) {
                const std::string typed = "Ligne " + std::to_string(++round);
                SCOPED_TRACE(std::string(window.name) + ", error " + std::to_string(fault.error) + " from write " +
                             std::to_string(fault.failAt) + ", " +
                             (leave == Leave::kSwitched ? "switched" : leave == Leave::kCtrlW ? "Ctrl+W" : "close box"));
                OpenNote note = window.open(*this);
                ASSERT_NE(note.edit, nullptr);
                CPScriptedDialogServices dialogs;
                mKnob.error = fault.error;
                mKnob.lasting = fault.lasting;
                mKnob.counted = 0;
                mKnob.failAt = fault.failAt;
                note.edit->SelectAll();
                for (const char character : typed)
                    note.edit->Type(std::string(1, character));
                auto leaveIt = [&] {
                    switch (leave) {
                    case Leave::kSwitched:
                        mMonsieur->GetListModule()->ShowWindow();
                        break;
                    case Leave::kCtrlW:
                        note.frame->Activate();
                        note.edit->TakeFocus();
                        TheMainFrame->GetFrame().PressKey('W', kAccelControl);
                        break;
                    case Leave::kCloseBox:
                        note.frame->PostCloseBox();
                        break;
                    }
                    port::gui::RunPostedTasks();
                    port::gui::RunDeferredCloses();
                };
                leaveIt();
                // Refused: said naming the file and why, each text once (an account whose command
                // was refused and that its files cannot give again is said not open); the text
                // still in its open window.
                std::vector<CPDialogCall> said = dialogs.CallsOf(CPDialogCallKind::kAlert);
                EXPECT_GE(said.size(), 1u);
                EXPECT_LE(said.size(), Madame() != nullptr ? 1u : 2u);
                for (size_t n = 0; n < said.size(); ++n) {
                    EXPECT_NE(said[n].text.find(window.owner), std::string::npos) << said[n].text;
                    EXPECT_NE(said[n].text.find(fault.cause), std::string::npos) << said[n].text;
                    for (size_t m = 0; m < n; ++m)
                        EXPECT_NE(said[m].text, said[n].text);
                }
                ASSERT_TRUE(window.isOpen(*this));
                note = window.open(*this);
                ASSERT_NE(note.edit, nullptr);
                EXPECT_EQ(note.edit->GetText(), typed);

                // Room again (the account opened again by the person when it was not): the next
                // leaving stores it, said no more.
                mKnob.failAt = 0;
                if (Madame() == nullptr) {
                    VRLCompte* reopened = nullptr;
                    ASSERT_TRUE(mApp->OpenCompte(File("Madame.CPT"), reopened));
                    said = dialogs.CallsOf(CPDialogCallKind::kAlert);
                    note = window.open(*this);
                }
                leaveIt();
                EXPECT_EQ(dialogs.CallsOf(CPDialogCallKind::kAlert).size(), said.size());
                EXPECT_EQ(window.isOpen(*this), leave == Leave::kSwitched);
                EXPECT_EQ(window.stored(*this), typed);
            }
}

// A note typed after another write of its account was refused and said in the same words (the
// disk filled before the window opened, as a person meets it): the note's own refusal is said
// too, once, so what is typed is never taken for stored; stored once room is back.
TEST_F(FullDiskWindows, ANoteTypedAfterAnotherRefusalOfItsOwnerIsSaidToo)
{
    port::gui::ManualTimerClock clock;
    CPScriptedDialogServices dialogs;
    mKnob.error = 112;
    mKnob.lasting = true;
    mKnob.counted = 0;
    mKnob.failAt = 1;
    VRLOwnerAddress address;
    address.lines[0][0] = 6;
    std::memcpy(&address.lines[0][1], "Martin", 6);
    Madame()->SetOwnerAddress(address);
    ASSERT_EQ(dialogs.CallsOf(CPDialogCallKind::kAlert).size(), 1u);
    // Its first note, refused at the window's opening, is shown empty all the same.
    Madame()->ObeyCommand(::kCmdNotes);
    auto* notes = static_cast<VRLMFCCompteNotes*>(Madame()->GetNotesModule());
    ASSERT_NE(notes, nullptr);
    const OpenNote note{&notes->GetTextView()->Edit(), notes->GetFrame().GetPlatformWindow()};
    const size_t before = dialogs.CallsOf(CPDialogCallKind::kAlert).size();
    const std::string typed = "Ligne 1 de la note";
    for (int round = 0; round < 2; ++round) {
        for (const char character : typed)
            note.edit->Type(std::string(1, character));
        note.edit->Type(" ");
        mMonsieur->GetListModule()->ShowWindow();
        port::gui::RunPostedTasks();
        note.frame->Activate();
        note.edit->TakeFocus();
    }
    const std::vector<CPDialogCall> said = dialogs.CallsOf(CPDialogCallKind::kAlert);
    ASSERT_EQ(said.size(), before + 1) << "the note's refusal said once, however often it is refused";
    EXPECT_NE(said.back().text.find("Madame"), std::string::npos) << said.back().text;
    EXPECT_NE(said.back().text.find("est plein"), std::string::npos) << said.back().text;

    // Room again: the next leaving stores it, said no more.
    mKnob.failAt = 0;
    mMonsieur->GetListModule()->ShowWindow();
    port::gui::RunPostedTasks();
    EXPECT_EQ(dialogs.CallsOf(CPDialogCallKind::kAlert).size(), said.size());
    CPResourceSet& set = Madame()->GetNotesTextSet();
    ASSERT_EQ(set.Count(), 1);
    CPText text;
    Str255 name;
    Madame()->ReadNote(set.IdAt(1, true), name, text);
    EXPECT_EQ(text.CharacterBytes(), note.edit->GetText());
    EXPECT_EQ(name.View(), "Note");
}

// A note window closed with what owns it (the account, the budget window): the close cannot wait,
// so its text is tried once more; refused again it is said not kept (49056) naming the note, the
// file and why; a disk that failed once takes it at that last try.
TEST_F(FullDiskWindows, ANoteClosedWithItsOwnerIsTriedAgainOrSaid)
{
    port::gui::ManualTimerClock clock;
    struct Row {
        const char* name;
        bool budget;
        uint32_t error;
        bool lasting;
    };
    const Row rows[] = {
        {"the account's notes, disk full", false, 112, true},
        {"the account's notes, one disk error", false, 1117, false},
        {"a budget line's note, disk full", true, 112, true},
        {"a budget line's note, one disk error", true, 1117, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        OpenNote note;
        if (row.budget) {
            OpenBudget();
            ASSERT_TRUE(TheMainFrame->GetFrame().RunCommandIfEnabled(3712));
            note = TheSmallNote();
        } else {
            ASSERT_TRUE(Madame()->ObeyCommand(::kCmdNotes));
            auto* notes = static_cast<VRLMFCCompteNotes*>(Madame()->GetNotesModule());
            note = {&notes->GetTextView()->Edit(), notes->GetFrame().GetPlatformWindow()};
        }
        ASSERT_NE(note.edit, nullptr);
        CPScriptedDialogServices dialogs;
        mKnob.error = row.error;
        mKnob.lasting = row.lasting;
        mKnob.counted = 0;
        mKnob.failAt = 1;
        note.edit->SelectAll();
        for (const char character : std::string(row.name).substr(0, 12))
            note.edit->Type(std::string(1, character));
        mMonsieur->GetListModule()->ShowWindow();
        ASSERT_EQ(dialogs.CallsOf(CPDialogCallKind::kAlert).size(), 1u);
        if (row.budget)
            ASSERT_TRUE(static_cast<VRLMFCUserBudget*>(CurrentGroupe->GetBudgetModule())->ObeyCommand(57602));
        else
            ASSERT_TRUE(Madame()->GetListModule()->ObeyCommand(57602));
        port::gui::RunPostedTasks();
        port::gui::RunDeferredCloses();
        EXPECT_TRUE(WindowOwners<VRLMFCSmallNote>().empty());
        const std::vector<CPDialogCall> said = dialogs.CallsOf(CPDialogCallKind::kAlert);
        mKnob.failAt = 0;
        std::string stored;
        if (row.budget) {
            stored = StoredSmallNote(*CurrentGroupe, kSmallNoteOwnerBudget, mPoste, int32_t(kYear) * 128 + 1);
        } else {
            VRLCompte* reopened = nullptr;
            ASSERT_TRUE(mApp->OpenCompte(File("Madame.CPT"), reopened));
            CPResourceSet& set = reopened->GetNotesTextSet();
            ASSERT_EQ(set.Count(), 1);
            CPText text;
            Str255 name;
            reopened->ReadNote(set.IdAt(1, true), name, text);
            stored = text.CharacterBytes();
        }
        if (!row.lasting) {
            EXPECT_EQ(said.size(), 1u);
            EXPECT_EQ(stored, std::string(row.name).substr(0, 12));
            continue;
        }
        // (The account's own close says its refused settings too.)
        std::vector<std::string> notKept;
        for (const CPDialogCall& call : said)
            if (call.text.find("n'est pas enregistrée à la fermeture") != std::string::npos)
                notKept.push_back(call.text);
        ASSERT_EQ(notKept.size(), 1u);
        EXPECT_NE(notKept[0].find(row.budget ? "Courses" : "«\u00A0Note\u00A0»"), std::string::npos) << notKept[0];
        EXPECT_NE(notKept[0].find(row.budget ? "Dizorod de la famille" : "Madame"), std::string::npos) << notKept[0];
        EXPECT_NE(notKept[0].find("est plein"), std::string::npos) << notKept[0];
        EXPECT_NE(stored, std::string(row.name).substr(0, 12));
    }
}

// Groupe > Budget, the line "Courses": ten months typed into the grid's field with Return, the
// disk full from the fifth on. Each amount is stored, or refused with one text for the burst
// naming the group and "plein"; a refused cell shows what the file holds and the group's ".RSC"
// keeps its length; once room is back, typing them again stores them.
TEST_F(FullDiskWindows, BudgetCellsTypedOnAFullDisk)
{
    VRLMFCUserBudget* budget = OpenBudget();
    ASSERT_NE(budget, nullptr);
    const std::filesystem::path rsc = Disk("data/virelle/Exemples/Dizorod de la famille.RSC");
    ASSERT_TRUE(std::filesystem::exists(rsc));
    port::gui::ViewWindow& cells = budget->GetTableView()->GetCellsView()->GetViewWindow();
    port::gui::EditControl& field = *budget->GetEntryField()->GetControl();
    auto enter = [&](const std::string& text) {
        field.TakeFocus();
        field.SelectAll();
        for (const char character : text)
            field.Type(uint8_t(character));
        TheMainFrame->GetFrame().PressKey(port::gui::kKeyReturn, 0);
    };
    auto budgeted = [&](uint16_t month) { return CurrentGroupe->GetTotaux().GetBudgetAmount(mPoste, month, kYear); };
    // The next month's cell, as a person moves there.
    auto next = [&] {
        cells.TakeFocus();
        cells.SendKey(port::gui::kKeyRight);
    };
    CPScriptedDialogServices dialogs;
    for (uint16_t month = 1; month <= 10; ++month) {
        SCOPED_TRACE("month " + std::to_string(month));
        if (month == 5) {
            mKnob.error = 112;
            mKnob.lasting = true;
            mKnob.counted = 0;
            mKnob.failAt = 1;
        }
        const uintmax_t length = std::filesystem::file_size(rsc);
        enter(std::to_string(month * 10));
        if (month < 5) {
            EXPECT_DOUBLE_EQ(budgeted(month), month * 10.0);
        } else {
            EXPECT_DOUBLE_EQ(budgeted(month), 0.0);
            EXPECT_EQ(std::filesystem::file_size(rsc), length);
        }
        next();
    }
    std::vector<CPDialogCall> said = dialogs.CallsOf(CPDialogCallKind::kAlert);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].text.find("Dizorod de la famille"), std::string::npos) << said[0].text;
    EXPECT_NE(said[0].text.find("plein"), std::string::npos) << said[0].text;

    // Room again: the refused months typed again are stored, nothing more said.
    mKnob.failAt = 0;
    for (uint16_t month = 10; month >= 5; --month) {
        cells.TakeFocus();
        cells.SendKey(port::gui::kKeyLeft);
    }
    for (uint16_t month = 5; month <= 10; ++month) {
        EXPECT_EQ(field.GetText(), "") << month;
        enter(std::to_string(month * 10));
        next();
    }
    for (uint16_t month = 1; month <= 10; ++month)
        EXPECT_DOUBLE_EQ(budgeted(month), month * 10.0) << month;
    EXPECT_EQ(dialogs.CallsOf(CPDialogCallKind::kAlert).size(), 1u);
}

// An operation's note whose store the account refused, the account not read again from its files
// (the disk still full): the window stays with its text; its close is refused and said (49065);
// the account opened again takes it; a program ending first says it is not kept (49066).
TEST_F(FullDiskWindows, ANoteWhoseAccountIsNotReadAgainWaitsForIt)
{
    port::gui::ManualTimerClock clock;
    for (const bool reopened : {true, false}) {
        SCOPED_TRACE(reopened ? "the account opened again" : "the program ends first");
        if (Madame() == nullptr) {
            VRLCompte* madame = nullptr;
            ASSERT_TRUE(mApp->OpenCompte(File("Madame.CPT"), madame));
        }
        Madame()->OpenOperationSmallNote(mPosition);
        OpenNote note = TheSmallNote();
        ASSERT_NE(note.edit, nullptr);
        CPScriptedDialogServices dialogs;
        mKnob.error = 112;
        mKnob.lasting = true;
        mKnob.counted = 0;
        mKnob.failAt = 1;
        const std::string typed = reopened ? "Rembourser" : "Appeler";
        note.edit->SelectAll();
        for (const char character : typed)
            note.edit->Type(std::string(1, character));
        mMonsieur->GetListModule()->ShowWindow();
        port::gui::RunPostedTasks();
        ASSERT_EQ(Madame(), nullptr);
        note = TheSmallNote();
        ASSERT_NE(note.edit, nullptr);
        const size_t before = dialogs.CallsOf(CPDialogCallKind::kAlert).size();
        note.frame->PostCloseBox();
        port::gui::RunPostedTasks();
        port::gui::RunDeferredCloses();
        std::vector<CPDialogCall> said = dialogs.CallsOf(CPDialogCallKind::kAlert);
        ASSERT_EQ(said.size(), before + 1);
        EXPECT_NE(said.back().text.find("n'a pas pu être relu"), std::string::npos) << said.back().text;
        EXPECT_NE(said.back().text.find("Madame"), std::string::npos) << said.back().text;
        note = TheSmallNote();
        ASSERT_NE(note.edit, nullptr);
        EXPECT_EQ(note.edit->GetText(), typed);
        mKnob.failAt = 0;
        if (!reopened) {
            Stop();
            said = dialogs.CallsOf(CPDialogCallKind::kAlert);
            ASSERT_EQ(said.size(), before + 2);
            EXPECT_NE(said.back().text.find("n'est pas gardée"), std::string::npos) << said.back().text;
            EXPECT_NE(said.back().text.find("Madame"), std::string::npos) << said.back().text;
            break;
        }
        VRLCompte* madame = nullptr;
        ASSERT_TRUE(mApp->OpenCompte(File("Madame.CPT"), madame));
        note = TheSmallNote();
        ASSERT_NE(note.edit, nullptr);
        note.frame->PostCloseBox();
        port::gui::RunPostedTasks();
        port::gui::RunDeferredCloses();
        EXPECT_TRUE(WindowOwners<VRLMFCSmallNote>().empty());
        EXPECT_EQ(StoredSmallNote(*Madame(), kSmallNoteOwnerOperation, mPosition, 0), typed);
        EXPECT_EQ(dialogs.CallsOf(CPDialogCallKind::kAlert).size(), said.size());
    }
}
