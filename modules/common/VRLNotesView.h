#pragma once
// The text view of the notes window: the note shown, editable. It records itself in its notes
// module while it lives; commands it does not take go to the module.

#include "ui/dialogs/CPTextView.h"

class VRLCompte;
class VRLCompteNotes;

class VRLNotesView : public CPTextView {
public:
    VRLNotesView(VRLCompte& account, VRLCompteNotes& module, port::gui::ViewWindow* parent, const Rect& rect,
                 int32_t controlId);
    ~VRLNotesView() override;

    VRLCompte& GetCompte() const { return mAccount; }
    // Tells the module, which saves the note once typing pauses.
    bool OnTextChanged() override;

private:
    VRLCompte& mAccount;
    VRLCompteNotes& mModule;
};
