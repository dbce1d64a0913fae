/*
 * Edits the print options of a register list on a copy of its preferences. DoCompteListPageSetup
 * reads the copy and runs the page setup, whose options dialog writes to that same copy through a
 * pointer. The options' OK therefore changes only the copy; a single SetPrintOptions call carries
 * it to the list once the page setup itself is accepted.
 */
#include "modules/editdialogs/VRLCompteListPageSetupDialog.h"

#include "foundation/Str255.h"
#include "model/account/VRLCompte.h"
#include "ui/views/CPPrintFormat.h"

#include <algorithm>
#include <string>

namespace {

constexpr int16_t kPageSetupTemplateId = 1027;
constexpr int16_t kSortKeyNames = 398; // 39801 + key
constexpr uint32_t kPageSetupMargins = 2;

constexpr uint8_t kBreakKinds[] = {4, 5, 6, 10, 20, 21, 22};

} // namespace

bool IsCompteListBreakKind(uint8_t sortKey)
{
    return std::find(std::begin(kBreakKinds), std::end(kBreakKinds), sortKey) != std::end(kBreakKinds);
}

VRLCompteListPrefs VRLCompteListPrefsOptions::GetListParams()
{
    VRLCompteListPrefs prefs;
    return mCompte.GetListPrefs(prefs);
}

void VRLCompteListPrefsOptions::SetPrintOptions(uint8_t newPageOnKey1, uint8_t newPageOnKey2,
                                                int16_t option14, int16_t option16, uint8_t totalsFirstPage)
{
    // The stored preferences are read first because the whole record is written back: fields that
    // are not passed here, such as the sort keys, keep their values.
    VRLCompteListPrefs prefs = GetListParams();
    prefs.pageBreakOnPrimary = newPageOnKey1;
    prefs.pageBreakOnSecondary = newPageOnKey2;
    prefs.printFontId = option14;
    prefs.printFontSize = option16;
    prefs.printTotalsFirstPage = totalsFirstPage;
    mCompte.SetListPrefs(prefs);
}

VRLCompteListPageSetupDialog::VRLCompteListPageSetupDialog(CPPrintFormat* format, VRLCompteListPrefs* prefs)
    : CPPageSetupDialog(format, kPageSetupTemplateId, nullptr), mPrefs(prefs),
      mTotals(this, GetItemNumber(1)), mKey1(this, GetItemNumber(2)), mKey2(this, GetItemNumber(3))
{
    // "Annuler", Esc and the close box leave the record as it was; Return is OK.
    SetDefaultItem(kOkId);
    SetCancelItem(kCancelId);
    mTotals.SetChecked(prefs->printTotalsFirstPage != 0);
    ShowKey(mKey1, prefs->primarySortKey, prefs->pageBreakOnPrimary);
    ShowKey(mKey2, prefs->secondarySortKey, prefs->pageBreakOnSecondary);
}

// A disabled box still shows its flag, which OK writes back as shown.
void VRLCompteListPageSetupDialog::ShowKey(CPDialogCheckBox& box, uint8_t sortKey, uint8_t flag)
{
    box.SetChecked(flag != 0);
    box.SetEnabled(IsCompteListBreakKind(sortKey));
    std::string caption(box.GetTitle().View());
    // Table entries count from 1 and sort keys from 0, so key 4 takes entry 5.
    const Str255 name = Str255::FromStringTable(kSortKeyNames, int16_t(sortKey + 1));
    // The key's name is cut to the room left in a Pascal string. The inner minimum keeps the
    // unsigned subtraction from wrapping when the caption is already full; the name then adds
    // nothing.
    caption += name.View().substr(0, kPStringMax - std::min<size_t>(caption.size(), kPStringMax));
    box.SetTitle(Str255::FromBytes(caption));
}

bool VRLCompteListPageSetupDialog::Accept(int32_t hit)
{
    // The boxes are read before the base's exit check, which ends the dialog's window.
    const uint8_t totals = mTotals.IsChecked() ? 1 : 0;
    const uint8_t key1 = mKey1.IsChecked() ? 1 : 0;
    const uint8_t key2 = mKey2.IsChecked() ? 1 : 0;
    CPPageSetupDialog::Accept(hit);
    mPrefs->printTotalsFirstPage = totals;
    mPrefs->pageBreakOnPrimary = key1;
    mPrefs->pageBreakOnSecondary = key2;
    return true;
}

bool DoCompteListPageSetup(VRLCompteListPrintOptions& list, CPPrintFormat& format)
{
    VRLCompteListPrefs copy = list.GetListParams();
    bool accepted = false;
    {
        CPPageSetupDialog_T<VRLCompteListPageSetupDialog, VRLCompteListPrefs> dialog(format, copy,
                                                                                     kPageSetupMargins);
        accepted = dialog.Run();
    }
    if (!accepted)
        return false;
    // The font id and size go back as they were read, since the options dialog writes only the
    // three flags. The dialog object is already destroyed when the list receives the values.
    list.SetPrintOptions(copy.pageBreakOnPrimary, copy.pageBreakOnSecondary, copy.printFontId, copy.printFontSize, copy.printTotalsFirstPage);
    return true;
}
