/*
 * Lets the user pick a colour of the open group and keeps a box and a sample in step with that
 * pick. ChooseGroupColor runs the list, VRLDialogColorChoice holds the working id between hits,
 * and RunColorDialog drives both until OK or cancel. The working id reaches a record only if the
 * caller's accept step reads it.
 */
#include "modules/editdialogs/ChooseGroupColor.h"

#include "model/group/VRLUserColorsSet.h"
#include "model/group/VRLUserPreferences.h"
#include "ui/dialogs/CPChooseResourceSetDialog.h"
#include "ui/dialogs/CPDialog.h"

#include <memory>

namespace {

constexpr int16_t kChooserTextList = 353;
constexpr int16_t kTextColorName = 2; // 35302 "Nom de la couleur ?"

WindowPosition sCentred{-1, -1};

} // namespace

bool ChooseGroupColor(int16_t& colorId, CPRGBColor& color, Str255& name, uint8_t& key, int16_t& modifiers,
                      WindowPosition& position)
{
    if (CurrentGroupe == nullptr)
        return false;
    VRLUserColorsSet* colors = CurrentGroupe->GetColorsSet();
    // Declared ahead of the chooser dialog, so a set made here is destroyed after the dialog that
    // was given a reference to it.
    std::unique_ptr<VRLUserColorsSet> own;
    if (colors == nullptr) {
        // A group without its own set lends its table to a set made for this choice.
        own = std::make_unique<VRLUserColorsSet>(CurrentGroupe->GetSettings().colors);
        colors = own.get();
    }
    const Str255 title = Str255::FromStringTable(kChooserTextList, kTextColorName);
    CPChooseResourceSetDialog dialog(&title, nullptr, *colors, false, nullptr, false);
    // The chooser works on a copy, which keeps the caller's id intact on cancel.
    int16_t chosen = colorId;
    if (!dialog.ChooseOne(chosen, key, modifiers, position))
        return false;
    colorId = chosen;
    CurrentGroupe->GetColor(chosen, color, &name);
    return true;
}

VRLDialogColorChoice::VRLDialogColorChoice(CPDialog* dialog, int32_t boxId, int32_t sampleId, int16_t colorId,
                                           WindowPosition* position)
    : mBox(dialog, boxId, colorId > 0), mSample(dialog, sampleId, true), mBoxId(boxId), mSampleId(sampleId),
      mColorId(colorId), mPosition(position != nullptr ? position : &sCentred)
{
    if (mColorId > 0 && CurrentGroupe != nullptr) {
        // An id beyond the table gets nothing from the group: the sample stays empty.
        mName.InitEmpty();
        CurrentGroupe->GetColor(mColorId, mColor, &mName);
        mSample.SetColor(mColor);
        mSample.SetText(mName);
    }
}

void VRLDialogColorChoice::UpdateBox()
{
    // The tick is derived from the id alone: 5 ticks the box, 0 and -1 clear it. Choosing the
    // table's entry 0 thus leaves the box off.
    mBox.SetChecked(mColorId > 0);
}

void VRLDialogColorChoice::Hit(int32_t hit)
{
    // The box still shows the state set before the wait, so a tick here means that a colour was in
    // force when the user clicked.
    if (hit == mBoxId && mBox.IsChecked()) {
        mColorId = 0;
        mSample.SetText(Str255());
        return;
    }
    if (ChooseGroupColor(mColorId, mColor, mName, mKey, mModifiers, *mPosition)) {
        mSample.SetColor(mColor);
        mSample.SetText(mName);
    }
}

bool RunColorDialog(CPDialog& dialog, VRLDialogColorChoice& color, const std::function<void()>& accept)
{
    for (;;) {
        color.UpdateBox();
        const int32_t hit = dialog.WaitItemHit();
        if (hit == CPDialog::kOkId) {
            if (!dialog.ValidateAllItems())
                continue;
            accept();
            return true;
        }
        // Colour hits are kept away from IsExitHit; the box gets its new state from UpdateBox at
        // the top of the next pass.
        if (color.IsColorHit(hit)) {
            color.Hit(hit);
            continue;
        }
        if (dialog.IsExitHit(hit))
            return false;
    }
}
