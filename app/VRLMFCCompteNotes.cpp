/*
 * Runs the notes window of an account: a toolbar list for choosing a command or a note, and a text
 * view that fills the client area. The constructor places the frame, creates the view at the
 * restored size, starts the module and only then shows the window and focuses the text. Whenever
 * the module updates its selector, the list is rebuilt from the command entries and the account's
 * notes. Destruction saves a changed note while the view still exists, then releases the view, the
 * list and the frame.
 */
#include "app/VRLMFCCompteNotes.h"

#include "app/VRLMFCPrintPreview.h"

#include "app/VRLMFCToolBar.h"
#include "foundation/CPDesktopShellServices.h"
#include "foundation/CPResourceSet.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/VRLCompte.h"
#include "model/group/VRLContainer.h"

#include <string>
#include <vector>

namespace {

constexpr int32_t kCompteNotesDefaultWidth = 560;
constexpr int32_t kCompteNotesDefaultHeight = 380;
constexpr int32_t kTextViewId = 1;

Rect NotesClientRect(port::gui::ViewWindow& content)
{
    return Rect{0, 0, int16_t(content.ClientHeight()), int16_t(content.ClientWidth())};
}

std::vector<std::string> CommandEntries()
{
    std::vector<std::string> entries;
    Str255 text;
    // Indexes start at 1 and the loop ends at the first one that has no string, so the resource
    // alone sets the number of entries.
    for (int16_t index = 1; GetIndexedString(kNotesCommandsList, index, text); ++index)
        entries.emplace_back(text.View());
    return entries;
}

} // namespace

VRLMFCNotesComboBox::VRLMFCNotesComboBox(port::gui::FrameToolBar& bar, VRLCompte& account)
    : VRLMFCComboControl(bar, kCmdNotesSelector), mBar(bar), mAccount(account)
{
    FillCommands();
}

void VRLMFCNotesComboBox::FillCommands()
{
    mBar.SetComboEntries(kCmdNotesSelector, CommandEntries());
}

void VRLMFCNotesComboBox::FillNotes()
{
    // The commands always lead, so note positions are shifted by their count: after three
    // commands, note 1 is the fourth entry.
    std::vector<std::string> entries = CommandEntries();
    Str255 text;
    CPResourceSet& notes = mAccount.GetNotesTextSet();
    const int16_t count = notes.Count();
    for (int16_t position = 1; position <= count; ++position)
        entries.emplace_back(notes.GetNameAt(position, text).View());
    mBar.SetComboEntries(kCmdNotesSelector, entries);
}

VRLMFCCompteNotes::VRLMFCCompteNotes(VRLCompte* compte) : VRLCompteNotes(compte)
{
    // The resize callback can fire before the text view exists; LayoutViews then does nothing.
    mFrame = std::make_unique<VRLMFCCompteNotesWindow>(*this, &compte->GetWindowPositionsSet(),
                                                       [this] { LayoutViews(); });
    SetWindow(mFrame.get());
    port::gui::FrameToolBar& bar = mFrame->GetToolBar().GetBar();
    // When the toolbar cannot place the list, mCombo stays null and the window works without it,
    // so users of mCombo must allow for null.
    if (mFrame->GetToolBar().PlaceComboBox(kCmdNotesSelector))
        mCombo = std::make_unique<VRLMFCNotesComboBox>(bar, *compte);
    mFrame->MoveWindowTo(0, 0, kCompteNotesDefaultWidth, kCompteNotesDefaultHeight);
    mFrame->RestorePosition();
    port::gui::ViewWindow& content = mFrame->GetContent();
    // Created after RestorePosition so that its first rectangle already matches the restored
    // client area.
    mView = std::make_unique<VRLMFCNotesView>(*compte, *this, &content, NotesClientRect(content), kTextViewId);
    Start();
    LayoutViews();
    mFrame->ShowAndActivate();
    FocusText();
    UpdateMainTitle();
}

VRLMFCCompteNotes::~VRLMFCCompteNotes()
{
    // A close that cannot wait (the account closing): a note that cannot be written is said,
    // naming it and why; the window still goes.
    try {
        // Needs the view and its text, so it precedes the resets below. No exception may leave a
        // destructor, which would end the program, hence the catch of everything.
        if (NoteChanged())
            SaveCurrentNote();
    } catch (...) {
        SayNoteNotKept();
    }
    mView.reset();
    mCombo.reset();
    if (mFrame) {
        // The module must drop its pointer to the frame before the frame is freed.
        SetWindow(nullptr);
        mFrame.reset();
    }
    UpdateMainTitle();
}

VRLListMenuControl* VRLMFCCompteNotes::GetNotesSelector()
{
    return mCombo.get();
}

void VRLMFCCompteNotes::UpdateNotesSelector()
{
    // Refilled before the base runs, so the base works on the current names.
    if (mCombo)
        mCombo->FillNotes();
    VRLCompteNotes::UpdateNotesSelector();
}

bool VRLMFCCompteNotes::FindCommandStatus(int32_t command, bool* enabled, bool* checked)
{
    return VRLCompteNotes::FindCommandStatus(command, enabled, checked) ||
           ContainerCommandStatus(command, enabled, checked);
}

bool VRLMFCCompteNotes::ObeyCommand(int32_t command)
{
    // The container gets the command only when the notes module has not handled it.
    return VRLCompteNotes::ObeyCommand(command) || ContainerObeyCommand(command);
}

void VRLMFCCompteNotes::LayoutViews()
{
    if (mFrame && mView)
        mView->SetFrame(NotesClientRect(mFrame->GetContent()), true);
}

CPPrintPreview* VRLMFCCompteNotes::CreatePrintPreview(CPPrintable* printable, CPPrintFormat* format)
{
    return CreateModulePrintPreview(*this, printable, format, &GetCompte()->GetWindowPositionsSet());
}
