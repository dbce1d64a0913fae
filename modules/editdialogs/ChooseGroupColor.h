#pragma once
// The colour of a record from the open group's colour table: the chooser, and the "Couleur :"
// box with its sample that the edit dialogs of categories, budget lines, modes and affectations
// share. A colour id above 0 is a colour; 0 (the table's first entry, "Uni") and below none.

#include "foundation/CPRGBColor.h"
#include "foundation/Str255.h"
#include "foundation/SystemUtilities.h"
#include "ui/dialogs/CPDialogCheckBox.h"
#include "ui/dialogs/CPDialogStaticTextItem.h"

#include <cstdint>
#include <functional>

// Lists the 32 colours of the open group (row n holds id n - 1) titled "Nom de la couleur ?",
// opened on the row of `colorId` (the first row for an id the table lacks). True with the chosen
// id, its colour and its name; false with the three untouched. `position` receives where the
// chooser was left, chosen or not. False without an open group.
bool ChooseGroupColor(int16_t& colorId, CPRGBColor& color, Str255& name, uint8_t& key, int16_t& modifiers,
                      WindowPosition& position);

// The box and the sample: the box shows whether the working id is a colour (the dialog calls
// `UpdateBox` before each wait); a hit on the unchecked box or on the sample opens the chooser,
// a hit on the checked box removes the colour.
class VRLDialogColorChoice {
public:
    // A null position centres the chooser.
    VRLDialogColorChoice(CPDialog* dialog, int32_t boxId, int32_t sampleId, int16_t colorId,
                         WindowPosition* position);

    void UpdateBox();
    bool IsColorHit(int32_t hit) const { return hit == mBoxId || hit == mSampleId; }
    void Hit(int32_t hit);
    int16_t GetColorId() const { return mColorId; }

private:
    CPDialogCheckBox mBox;
    CPDialogStaticTextItem mSample;
    int32_t mBoxId;
    int32_t mSampleId;
    int16_t mColorId;
    CPRGBColor mColor;
    Str255 mName;
    uint8_t mKey = 0;
    int16_t mModifiers = 0;
    WindowPosition* mPosition;
};

// The loop of a dialog whose only hits of its own are its colour's: after a valid OK, `accept`
// writes the values back and the answer is true; the cancel item answers false.
bool RunColorDialog(CPDialog& dialog, VRLDialogColorChoice& color, const std::function<void()>& accept);
