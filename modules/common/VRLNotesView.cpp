/*
 * Keeps the module's pointer to this view in step with the view's life; the destructor still calls
 * the module, so the module must outlive the view.
 */
#include "modules/common/VRLNotesView.h"

#include "modules/common/VRLCompteNotes.h"

VRLNotesView::VRLNotesView(VRLCompte& account, VRLCompteNotes& module, port::gui::ViewWindow* parent,
                           const Rect& rect, int32_t controlId)
    : CPTextView(&module, parent, rect, controlId), mAccount(account), mModule(module)
{
    mModule.SetTextView(this);
}

VRLNotesView::~VRLNotesView()
{
    mModule.SetTextView(nullptr);
}

bool VRLNotesView::OnTextChanged()
{
    mModule.NoteTextChanged();
    return false;
}
