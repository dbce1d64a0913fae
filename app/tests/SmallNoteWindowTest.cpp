// The small note windows of an account's operations.

#include "app/tests/AppFixture.h"

#include "app/VRLMFCSmallNote.h"
#include "foundation/CPScriptedDialogServices.h"
#include "model/group/VRLShowView.h"
#include "foundation/CPResourceSet.h"
#include "foundation/CPText.h"
#include "foundation/Rect.h"
#include "model/account/AccountRecords.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/OperationRecord.h"
#include "model/account/SmallNoteRecords.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLSmallNoteHandler.h"
#include "port/gui/MdiWindow.h"
#include "port/gui/TimerSource.h"
#include "port/gui/WindowSystemInput.h"
#include "port/sys/WriteFaults.h"
#include "port/gui/MultiLineEditControl.h"
#include "ui/dialogs/CPTextView.h"
#include "ui/dialogs/TypingSaveTimer.h"
#include "ui/views/CPWindow.h"

#include <string>
#include <vector>

class SmallNoteWindow : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(Start());
        // The notes are placed freely: without the graphic environment's margins.
        if (TheShowView != nullptr)
            TheShowView->Hide();
        ASSERT_TRUE(mApp->CreateCompteDocument(File("Courant.CPT"), compte));
        OperationRecord record;
        InitOperation(record);
        record.amount = -12.5;
        compte->AddOperation(record, position, false);
    }

    VRLMFCSmallNote* OpenNote()
    {
        const int16_t before = mApp->CountWindows();
        compte->OpenOperationSmallNote(position);
        EXPECT_EQ(mApp->CountWindows(), before + 1);
        return Notes().empty() ? nullptr : Notes().back();
    }
    std::vector<VRLMFCSmallNote*> Notes() { return WindowOwners<VRLMFCSmallNote>(); }
    // The stored note of the operation: its text and bounds (top, left, bottom, right).
    bool Stored(VRLCompte& document, std::string& text, Rect& bounds)
    {
        CPText note;
        VRLSmallNoteInfos infos;
        InitSmallNoteInfos(infos);
        if (!document.GetSmallNote(kSmallNoteOwnerOperation, position, 0, note, infos))
            return false;
        Str255 characters;
        note.GetText(characters);
        text = std::string(characters.View());
        bounds = GetSmallNoteBounds(infos);
        return true;
    }
    static port::gui::DeviceRect Normal(VRLMFCSmallNote& note)
    {
        WindowPlacement placement;
        note.GetFrame()->GetPlacement(placement);
        return placement.normal;
    }

    VRLCompte* compte = nullptr;
    int32_t position = 0;
};

TEST_F(SmallNoteWindow, ANewNoteOpensCentredAtTheMinimumWidthInAReadableFont)
{
    VRLMFCSmallNote* note = OpenNote();
    ASSERT_NE(note, nullptr);
    const port::gui::DeviceRect normal = Normal(*note);
    EXPECT_EQ(normal.Width(), 450);
    EXPECT_EQ(normal.Height(), 201);
    port::gui::MdiFrame& frame = *GetModuleWindowFrame();
    EXPECT_EQ(normal.left, (frame.ClientWidth() - 450) / 2);
    EXPECT_EQ(normal.top, (frame.ClientHeight() - 201) / 2);
    EXPECT_EQ(note->GetTextView()->Edit().GetFontPixelHeight(), kSmallNoteFontPixels);
    EXPECT_TRUE(note->GetFrame()->GetPlatformWindow()->StaysOnTop());

    // Asked again, the same window stays as it is.
    compte->OpenOperationSmallNote(position);
    EXPECT_EQ(Notes().size(), 1u);
}

TEST_F(SmallNoteWindow, MovedEditedAndClosedTheNoteKeepsItsTextAndBounds)
{
    VRLMFCSmallNote* note = OpenNote();
    ASSERT_NE(note, nullptr);
    note->GetTextView()->Edit().SetText("Rappeler la banque");
    note->GetFrame()->MoveWindowTo(30, 40, 500, 220);
    ASSERT_TRUE(note->ObeyCommand(57602));
    EXPECT_TRUE(Notes().empty());
    std::string text;
    Rect bounds;
    ASSERT_TRUE(Stored(*compte, text, bounds));
    EXPECT_EQ(text, "Rappeler la banque");
    EXPECT_EQ(bounds.top, 40);
    EXPECT_EQ(bounds.left, 30);
    EXPECT_EQ(bounds.bottom, 260);
    EXPECT_EQ(bounds.right, 530);

    // Opened again where it was left, with its text.
    note = OpenNote();
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(Normal(*note).left, 30);
    EXPECT_EQ(Normal(*note).top, 40);
    CPText shown;
    note->GetTextView()->ReadFromEdit(shown);
    Str255 characters;
    EXPECT_EQ(std::string(shown.GetText(characters).View()), "Rappeler la banque");
}

TEST_F(SmallNoteWindow, ClosingTheAccountWithTheNoteOpenKeepsWhatWasTyped)
{
    VRLMFCSmallNote* note = OpenNote();
    ASSERT_NE(note, nullptr);
    note->GetTextView()->Edit().SetText(Str255::FromUtf8("Chèque à encaisser").View());
    note->GetFrame()->MoveWindowTo(60, 70, 460, 180);
    CPFileSpec file;
    compte->GetFileSpec(file);
    delete compte;
    EXPECT_TRUE(Notes().empty());

    VRLCompte* reopened = nullptr;
    ASSERT_TRUE(mApp->OpenCompte(file, reopened));
    std::string text;
    Rect bounds;
    ASSERT_TRUE(Stored(*reopened, text, bounds));
    EXPECT_EQ(text, Str255::FromUtf8("Chèque à encaisser").View());
    EXPECT_EQ(bounds.left, 60);
    EXPECT_EQ(bounds.top, 70);
}

TEST_F(SmallNoteWindow, APlacementRecordOfAnotherSizeReadsAsTheDefaultNote)
{
    VRLMFCSmallNote* note = OpenNote();
    ASSERT_NE(note, nullptr);
    note->GetTextView()->Edit().SetText("Note");
    ASSERT_TRUE(note->ObeyCommand(57602));
    // The note's placement record cut to 4 bytes: -1, -1, 200, 120 and shown.
    CPResourceSet& placements = compte->GetSmallNotesInfosSet();
    ASSERT_EQ(placements.Count(), 1);
    const int16_t id = placements.IdAt(1, true);
    Str255 name;
    placements.GetName(id, name);
    placements.RemoveRecord(id, placements.PositionOf(id));
    const int16_t cut[2] = {5, 6};
    placements.CPResourceSet::AddRecord(id, name, cut, int32_t(sizeof cut), nullptr);
    ASSERT_EQ(placements.GetSize(id), sizeof cut);
    CPText text;
    VRLSmallNoteInfos infos;
    infos.left = infos.top = infos.width = infos.height = 5;
    infos.visible = 0;
    ASSERT_TRUE(compte->GetSmallNote(kSmallNoteOwnerOperation, position, 0, text, infos));
    const Rect bounds = GetSmallNoteBounds(infos);
    EXPECT_EQ(bounds.top, -1);
    EXPECT_EQ(bounds.left, -1);
    EXPECT_EQ(bounds.bottom, 200);
    EXPECT_EQ(bounds.right, 120);
    EXPECT_EQ(infos.visible, 1);
}

// A crash while the note is open keeps what was typed: the text reaches the account once typing
// pauses, a few seconds on while it goes on without a pause, and when the window loses the focus.
TEST_F(SmallNoteWindow, TypedTextReachesTheAccountWhileTheNoteStaysOpen)
{
    port::gui::ManualTimerClock clock;
    VRLMFCSmallNote* note = OpenNote();
    ASSERT_NE(note, nullptr);
    std::string text;
    Rect bounds;
    std::string typed;
    for (int key = 0; key < 40; ++key) {
        const char character[2] = {char('a' + key % 26), 0};
        note->GetTextView()->Edit().Type(character);
        typed += character;
        clock.Advance(kTypingSavePause / 4);
        if (!Stored(*compte, text, bounds))
            text.clear();
        ASSERT_EQ(typed.compare(0, text.size(), text), 0);
        ASSERT_GE(int32_t(text.size()), int32_t(typed.size()) - kTypingSaveLongest / (kTypingSavePause / 4));
    }
    clock.Advance(kTypingSavePause);
    ASSERT_TRUE(Stored(*compte, text, bounds));
    EXPECT_EQ(text, typed);

    note->GetTextView()->Edit().Type("!");
    note->GetFrame()->Deactivated();
    ASSERT_TRUE(Stored(*compte, text, bounds));
    EXPECT_EQ(text, typed + "!");
    ASSERT_EQ(Notes().size(), 1u);
}

// A note moved by its title bar and resized by its corner, with nothing typed afterwards: its
// bounds reach the account once the window is put down, the note still open.
TEST_F(SmallNoteWindow, AMovedNoteReachesTheAccountWhileItStaysOpen)
{
    port::gui::ManualTimerClock clock;
    VRLMFCSmallNote* note = OpenNote();
    ASSERT_NE(note, nullptr);
    note->GetTextView()->Edit().Type("x");
    clock.Advance(kTypingSavePause);
    std::string text;
    Rect bounds;
    ASSERT_TRUE(Stored(*compte, text, bounds));
    const port::gui::DeviceRect opened = Normal(*note);
    ASSERT_EQ(bounds, (Rect{int16_t(opened.top), int16_t(opened.left), int16_t(opened.bottom),
                            int16_t(opened.right)}));

    note->GetFrame()->GetPlatformWindow()->DragTitleBar(40, 30);
    note->GetFrame()->GetPlatformWindow()->DragLowerRightCorner(50, 20);
    clock.Advance(port::gui::kPlacementSettleDelay);
    const port::gui::DeviceRect moved = Normal(*note);
    ASSERT_EQ(moved.left, opened.left + 40);
    ASSERT_EQ(moved.Width(), opened.Width() + 50);
    ASSERT_TRUE(Stored(*compte, text, bounds));
    EXPECT_EQ(text, "x");
    EXPECT_EQ(bounds,
              (Rect{int16_t(moved.top), int16_t(moved.left), int16_t(moved.bottom), int16_t(moved.right)}));
    ASSERT_EQ(Notes().size(), 1u);
}

// A note the disk refuses while it stays open: said at once naming the account and why (once for
// two refusals: an account whose command was refused takes no write until it is read again), the
// text kept in the window.
TEST_F(SmallNoteWindow, ANoteTheDiskRefusesIsSaidAtOnceAndKeptInItsWindow)
{
    port::gui::ManualTimerClock clock;
    VRLMFCSmallNote* note = OpenNote();
    ASSERT_NE(note, nullptr);
    CPScriptedDialogServices dialogs;
    port::WriteFaults knob;
    knob.error = 112;
    knob.failAt = 1;
    port::SetWriteFaults(&knob);
    note->GetTextView()->Edit().Type("Rembourser");
    clock.Advance(kTypingSavePause);
    note->GetTextView()->Edit().Type(" Paul");
    note->GetFrame()->Deactivated();
    port::SetWriteFaults(nullptr);
    std::vector<CPDialogCall> said = dialogs.CallsOf(CPDialogCallKind::kAlert);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].text.find("Courant"), std::string::npos) << said[0].text;
    EXPECT_NE(said[0].text.find("est plein"), std::string::npos) << said[0].text;
    EXPECT_EQ(note->GetTextView()->Edit().GetText(), "Rembourser Paul");
    ASSERT_EQ(Notes().size(), 1u);
}

// A note's window is one text: the keys go into it as soon as it opens, without a click.
TEST_F(SmallNoteWindow, TheKeysGoIntoTheNoteAsSoonAsItOpens)
{
    VRLMFCSmallNote* note = OpenNote();
    ASSERT_NE(note, nullptr);
    ASSERT_TRUE(port::gui::TypeAtKeyboard("Rembourser Paul"));
    EXPECT_EQ(note->GetTextView()->Edit().GetText(), "Rembourser Paul");
}
