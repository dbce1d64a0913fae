/*
 * Runs the identity page: a table ties each dialog field to a line of a VRLOwnerAddress, and small
 * helpers read and write those lines as length-prefixed text within fixed limits. The subclass
 * constructors load mAddress from the group or the account. Run builds the text items, hides what
 * the page does not show and hands its callbacks to RunHeldValuesPane. Typed text reaches mAddress
 * only through the takeValues callback, so that must have run before SaveChanges writes mAddress
 * back to its owner.
 */
#include "modules/common/VRLIdentityPane.h"

#include "foundation/Str255.h"
#include "model/account/VRLCompte.h"
#include "model/group/VRLUserPreferences.h"
#include "modules/common/VRLHeldValuesPane.h"
#include "ui/dialogs/CPDialogGroupItem.h"
#include "ui/dialogs/CPDialogTextItem.h"
#include "ui/dialogs/CPPrefsDialog.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

namespace {

constexpr int32_t kCopyFromGroupe = 24;
constexpr int32_t kCopyToGroupe = 25;
constexpr int16_t kLineMax = 31;
constexpr int16_t kEmailMax = 62;
constexpr int16_t kPrefsNamesList = 372;
constexpr int16_t kPrefsTitlesList = 373;
constexpr int16_t kAccountNamesList = 370;
constexpr int16_t kAccountTitlesList = 371;

// The eleven fields, relative to the pane's first id, and their line of the identity.
struct IdentityField {
    int32_t control;
    int line; // -1: the e-mail
};
constexpr IdentityField kFields[] = {{3, 1},  {5, 2},  {7, 0},  {9, 3},  {11, 4}, {13, 5},
                                     {15, 6}, {17, 7}, {19, 8}, {21, 9}, {23, -1}};
constexpr int32_t kNomField = 3;
constexpr int32_t kPrenomField = 5;
constexpr int32_t kSocieteLabel = 6;
constexpr int32_t kSocieteField = 7;

int16_t LineMax(int line)
{
    return line < 0 ? kEmailMax : kLineMax;
}

// A field is a length byte followed by its characters. A negative line selects the e-mail, so
// callers must size their access with LineMax of the same line.
uint8_t* LineOf(VRLOwnerAddress& address, int line)
{
    return line < 0 ? address.email : address.lines[line];
}

Str255 ReadLine(const VRLOwnerAddress& address, int line)
{
    // The const_cast only lets LineOf serve reading too; nothing is written through the pointer.
    // The length byte is capped: a stored 200 in an ordinary line reads 31 characters.
    const uint8_t* text = LineOf(const_cast<VRLOwnerAddress&>(address), line);
    return Str255::FromBytes(
        {reinterpret_cast<const char*>(text + 1), std::min<size_t>(text[0], size_t(LineMax(line)))});
}

void WriteLine(VRLOwnerAddress& address, int line, const Str255& text)
{
    uint8_t* field = LineOf(address, line);
    const size_t room = line < 0 ? sizeof(address.email) : sizeof(address.lines[0]);
    const size_t length = std::min<size_t>(text.GetLength(), size_t(LineMax(line)));
    // Clearing the whole field first leaves no tail of the former text: "Lyon" over "Marseille"
    // gives length 4, four letters, then zeros. Longer text is cut at 31 characters, 62 for the
    // e-mail.
    std::memset(field, 0, room);
    field[0] = uint8_t(length);
    std::memcpy(field + 1, text.View().data(), length);
}

} // namespace

VRLIdentityPane::VRLIdentityPane(CPPrefsDialog* dialog, bool groupCopy, int16_t nameList, int16_t nameIndex,
                                 int16_t titleList, int16_t titleIndex)
    : CPPrefsPane(dialog, nameList, nameIndex, kPaneId, 930, titleList, titleIndex), mGroupCopy(groupCopy)
{
}

int32_t VRLIdentityPane::Run(int16_t b, const void*)
{
    CPPrefsDialog* dialog = GetDialog();
    std::array<std::unique_ptr<CPDialogTextItem>, std::size(kFields)> items;
    // items[n] stays paired with kFields[n]. The code below also relies on the table's order:
    // items[0] is the surname, items[1] the first name.
    for (size_t n = 0; n < std::size(kFields); ++n) {
        const IdentityField& field = kFields[n];
        items[n] =
            std::make_unique<CPDialogTextItem>(dialog, b + field.control, ReadLine(mAddress, field.line),
                                               field.control == kNomField, LineMax(field.line));
    }
    CPDialogGroupBoxItem box(dialog, b + 1, b + 2, b + 25);

    // The company row is never shown: the rows below it take its place.
    const int16_t distance =
        int16_t(dialog->GetItemBounds(b + kSocieteField).top - dialog->GetItemBounds(b + kNomField).top);
    // With the surname's top at 40 and the company's at 64, the distance is 24: the items from the
    // company label on, copy buttons included, go up 24 and item b + 1 loses 24 in height.
    if (distance != 0) {
        dialog->MoveItemsBy(b + kSocieteLabel, b + 25, 0, int16_t(-distance));
        dialog->ResizeItemBy(b + 1, 0, int16_t(-distance));
    }
    // Though hidden, the company keeps its item in the array, so show fills it and take writes its
    // text back instead of dropping the line.
    dialog->HideItem(b + kSocieteLabel);
    dialog->HideItem(b + kSocieteField);
    if (!mGroupCopy) {
        dialog->HideItem(b + kCopyFromGroupe);
        dialog->HideItem(b + kCopyToGroupe);
    }
    items[0]->SelectAll();

    auto show = [&](const VRLOwnerAddress& address) {
        for (size_t n = 0; n < std::size(kFields); ++n)
            items[n]->SetText(ReadLine(address, kFields[n].line));
    };
    auto take = [&](VRLOwnerAddress& address) {
        for (size_t n = 0; n < std::size(kFields); ++n) {
            Str255 text;
            items[n]->GetText(text);
            WriteLine(address, kFields[n].line, text);
        }
    };
    auto focusPrenom = [&] { items[1]->SelectAll(); };

    VRLHeldValuesActions actions;
    for (const IdentityField& field : kFields)
        if (field.control != kSocieteField)
            actions.settingHits.push_back(b + field.control);
    actions.showDefaults = [&] {
        show(VRLOwnerAddress{});
        focusPrenom();
    };
    actions.showHeld = [&] {
        // Virtual: the account page answers mStart here, which takeValues never touches; the base
        // answers mAddress, the values taken last.
        show(GetRevertAddress());
        focusPrenom();
    };
    actions.takeValues = [&] { take(mAddress); };
    // True means the hit was dealt with here. Without group copying or an open group, the copy
    // buttons do nothing.
    actions.otherHit = [&](int32_t hit) {
        if (!mGroupCopy || CurrentGroupe == nullptr)
            return false;
        if (hit == b + kCopyFromGroupe) {
            VRLOwnerAddress groupe;
            // Only the fields change; mAddress keeps its values until takeValues runs, hence the
            // explicit SetModified.
            show(CurrentGroupe->GetAdresse(groupe));
            SetModified(true);
            focusPrenom();
            return true;
        }
        if (hit == b + kCopyToGroupe) {
            // Sends what the fields show now, even if not yet taken into mAddress. The group gets
            // it at once, without waiting for SaveChanges.
            VRLOwnerAddress shown = mAddress;
            take(shown);
            CurrentGroupe->SetAdresse(shown);
            return true;
        }
        return false;
    };
    // The callbacks hold references to this function's locals, so they must not be called once Run
    // has returned.
    return RunHeldValuesPane(*this, actions);
}

VRLUserIdentityPane::VRLUserIdentityPane(CPPrefsDialog* dialog, VRLUserPreferences& groupe)
    : VRLIdentityPane(dialog, false, kPrefsNamesList, 1, kPrefsTitlesList, 1), mGroupe(groupe)
{
    mGroupe.GetAdresse(mAddress);
}

void VRLUserIdentityPane::SaveChanges()
{
    mGroupe.SetAdresse(mAddress);
}

VRLCompteIdentityPane::VRLCompteIdentityPane(CPPrefsDialog* dialog, VRLCompte& compte)
    : VRLIdentityPane(dialog, true, kAccountNamesList, 1, kAccountTitlesList, 1), mCompte(compte)
{
    mCompte.GetOwnerAddress(mAddress);
    // Copied after the read and not changed again, so it still holds the starting identity once
    // mAddress has taken edits.
    mStart = mAddress;
}

void VRLCompteIdentityPane::SaveChanges()
{
    mCompte.SetOwnerAddress(mAddress);
}
