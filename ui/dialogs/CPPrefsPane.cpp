/*
 * Holds a pane's identity, registers it with its dialog and waits for hits until the dialog says
 * one ends the pane.
 */
#include "ui/dialogs/CPPrefsPane.h"

#include "ui/dialogs/CPPrefsDialog.h"

namespace {

Str255 PaneName(const Str255& name)
{
    Str255 cut;
    cut.InitFromPStringMax(name, CPPrefsPane::kNameMax);
    return cut;
}

} // namespace

CPPrefsPane::CPPrefsPane(CPPrefsDialog* dialog, const Str255& name, int16_t paneId, int32_t reference,
                         const Str255& title)
    : mDialog(dialog), mPaneId(paneId), mReference(reference), mName(PaneName(name)), mTitle(title)
{
    // Comes after every member is set, since AddPane reads the name and the pane id at once.
    mDialog->AddPane(this);
}

CPPrefsPane::CPPrefsPane(CPPrefsDialog* dialog, int16_t nameList, int16_t nameIndex, int16_t paneId,
                         int32_t reference, int16_t titleList, int16_t titleIndex)
    : CPPrefsPane(dialog, Str255::FromStringTable(nameList, nameIndex), paneId, reference,
                  Str255::FromStringTable(titleList, titleIndex))
{
}

// This default ignores both arguments; the hit it returns tells RunPane whether to switch, save or
// stop.
int32_t CPPrefsPane::Run(int16_t, const void*)
{
    for (;;) {
        const int32_t hit = mDialog->WaitItemHit();
        if (mDialog->IsExitHit(hit))
            return hit;
    }
}
