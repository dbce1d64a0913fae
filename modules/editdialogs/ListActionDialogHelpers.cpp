/*
 * Gives the record and list-action dialogs their common ground: group settings with fallbacks when
 * no group is open, bounded title and Pascal buffer handling, and a standard hit loop. The title
 * functions read the dialog's current title and add to it, so successive calls accumulate.
 */
#include "modules/editdialogs/ListActionDialogHelpers.h"

#include "foundation/PStringFunctions.h"
#include "model/account/VRLCompte.h"
#include "model/group/VRLUserPreferences.h"
#include "modules/editdialogs/EditDialogHelpers.h"
#include "ui/dialogs/CPDialog.h"
#include "ui/dialogs/CPDialogTextItem.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

namespace {

constexpr int16_t kTitleTextList = 442;
constexpr int16_t kTextOpenBracket = 17; // 44217 " ("

WindowPosition& Centred()
{
    static WindowPosition centred{-1, -1};
    // Reset on each call, because a dialog may have written its closing position through the
    // reference. Callers share this one object, so a later call also resets a reference obtained
    // earlier.
    centred = {-1, -1};
    return centred;
}

} // namespace

WindowPosition& ListActionPosition()
{
    return CurrentGroupe != nullptr ? *CurrentGroupe->GetWindowPosition3() : Centred();
}

WindowPosition* ChooserPosition()
{
    return CurrentGroupe != nullptr ? CurrentGroupe->GetWindowPosition1() : &Centred();
}

bool GroupThousands()
{
    return CurrentGroupe != nullptr && CurrentGroupe->GetUseThousandsSeparator();
}

int16_t GroupQuantityDecimals()
{
    return CurrentGroupe != nullptr ? CurrentGroupe->GetQuantityDecimals() : 2;
}

double OnSideOf(double sum, double typed)
{
    const double magnitude = std::fabs(typed);
    // Typed 20 against a sum of -50 gives -20, and so does a sum of 0. Returning early for zero
    // avoids a negative zero.
    if (magnitude == 0.0)
        return 0.0;
    return sum > 0.0 ? magnitude : -magnitude;
}

void AppendToTitle(Str255& title, const Str255& part)
{
    const std::string_view text = part.View();
    // A title of 250 characters takes only the first 5 of a 10-character part. The length is at
    // most 255, so the subtraction cannot wrap.
    const size_t room = 255u - title.GetLength();
    std::string joined(title.View());
    joined += text.substr(0, std::min(room, text.size()));
    title = Str255::FromBytes(joined);
}

void AppendAmountToTitle(CPDialog& dialog, double amount)
{
    Str255 title = dialog.GetTitle();
    AppendToTitle(title, Str255::FromStringTable(kTitleTextList, kTextOpenBracket));
    AppendToTitle(title, FormatGroupAmount(amount));
    if (title.GetLength() < 255)
        AppendToTitle(title, Str255::FromBytes(")"));
    dialog.SetTitle(title);
}

void AppendShownDeviseToTitle(CPDialog& dialog, VRLCompte& account)
{
    AppendDeviseToTitle(dialog, int32_t(account.GetShownDevise()));
}

void AppendDeviseToTitle(CPDialog& dialog, int32_t devise)
{
    if (CurrentGroupe == nullptr)
        return;
    Str255 name;
    CurrentGroupe->GetDeviseNameOfCode(devise, name.GetPtr());
    // A code without a name leaves the title as it was, rather than adding empty brackets.
    if (name.GetLength() == 0)
        return;
    Str255 title = dialog.GetTitle();
    AppendToTitle(title, Str255::FromStringTable(kTitleTextList, kTextOpenBracket));
    AppendToTitle(title, name);
    if (title.GetLength() < 255)
        AppendToTitle(title, Str255::FromBytes(")"));
    dialog.SetTitle(title);
}

Str255 PStringOf(const uint8_t* buffer, int capacity)
{
    // The length byte is not relied on: with a capacity of 13, a length byte of 200 is read as 12,
    // so the read stays inside the buffer.
    const int length = std::min<int>(buffer[0], capacity - 1);
    return Str255::FromBytes(std::string_view(reinterpret_cast<const char*>(buffer + 1), size_t(length)));
}

void StoreText(const CPDialogTextItem& item, uint8_t* buffer, int capacity)
{
    Str255 text;
    item.GetText(text);
    const std::string_view view = text.View();
    // One byte is kept for the length. `capacity` must be at least 1, since 0 would turn into a
    // huge limit here.
    SetPString(buffer, view.substr(0, std::min<size_t>(view.size(), size_t(capacity - 1))));
}

StoredDialogPosition::~StoredDialogPosition()
{
    // Without a window there is no position to read, and the remembered one stays. Declare this
    // object after its dialog, so that it is destroyed while the dialog still exists.
    if (mDialog.HasWindow())
        mPosition = mDialog.GetPosition();
}

bool RunHitLoop(CPDialog& dialog, const std::function<void()>& confirm,
                const std::function<void()>& beforeWait)
{
    for (;;) {
        // Calling an empty std::function throws, hence the test. The step also runs again after a
        // failed validation.
        if (beforeWait)
            beforeWait();
        const int32_t hit = dialog.WaitItemHit();
        if (hit == CPDialog::kOkId) {
            if (!dialog.ValidateAllItems())
                continue;
            confirm();
            return true;
        }
        if (dialog.IsExitHit(hit))
            return false;
    }
}
