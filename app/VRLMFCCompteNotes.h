#pragma once
// The notes window of an account: a module frame of kind 1002 with menu, keys and toolbar 148,
// whose toolbar list (in place of button 3505) holds the three note commands and then the
// account's notes, and the text of the current note filling its client area.

#include "app/VRLMFCComboControl.h"
#include "app/VRLMFCReportViews.h"
#include "modules/common/VRLCompteNotes.h"
#include "modules/common/VRLNotesView.h"

#include <memory>

constexpr int16_t kNotesResource = 148;
// The selector's command entries (indexed list 2700).
constexpr int16_t kNotesCommandsList = 2700;

class VRLMFCCompteNotesWindow : public VRLMFCAccountModuleWindow {
public:
    VRLMFCCompteNotesWindow(VRLModule& module, CPResourceSet_T<WindowPlacementRecord>* positions,
                            std::function<void()> resized)
        : VRLMFCAccountModuleWindow(module, positions, kNotesKind, kNotesResource, "VRLCOMPTE_NOTES",
                                    std::move(resized))
    {
    }
};

// The notes list of the toolbar.
class VRLMFCNotesComboBox : public VRLMFCComboControl {
public:
    VRLMFCNotesComboBox(port::gui::FrameToolBar& bar, VRLCompte& account);

    // Empties the list and adds the command entries.
    void FillCommands();
    // The command entries, then the notes' names in the notes' order.
    void FillNotes();

private:
    port::gui::FrameToolBar& mBar;
    VRLCompte& mAccount;
};

class VRLMFCNotesView : public VRLNotesView {
public:
    using VRLNotesView::VRLNotesView;
};

class VRLMFCCompteNotes : public VRLCompteNotes {
public:
    explicit VRLMFCCompteNotes(VRLCompte* compte);
    // Saves the note shown before the window goes.
    ~VRLMFCCompteNotes() override;

    VRLListMenuControl* GetNotesSelector() override;
    void UpdateNotesSelector() override;
    bool FindCommandStatus(int32_t command, bool* enabled, bool* checked) override;
    bool ObeyCommand(int32_t command) override;
    CPPrintPreview* CreatePrintPreview(CPPrintable* printable, CPPrintFormat* format) override;
    void LayoutViews();
    VRLMFCCompteNotesWindow& GetFrame() { return *mFrame; }
    VRLMFCNotesComboBox* GetNotesComboBox() { return mCombo.get(); }

private:
    std::unique_ptr<VRLMFCCompteNotesWindow> mFrame;
    std::unique_ptr<VRLMFCNotesComboBox> mCombo;
    std::unique_ptr<VRLMFCNotesView> mView;
};
