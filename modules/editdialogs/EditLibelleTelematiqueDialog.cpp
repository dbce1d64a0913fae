/*
 * Splits a rule's name at its first backslash into two text fields, lets the user edit them with
 * the label, month and resource choices, and joins them again on OK. The joined name is checked
 * against the account's rules before anything is written, so a refused or cancelled dialog leaves
 * name and record alone. The lower rows are hidden and the window shortened before it is shown,
 * yet the hidden tva choice is still bound and read back.
 */
#include "modules/editdialogs/EditLibelleTelematiqueDialog.h"

#include "foundation/CPDesktopShellServices.h"
#include "foundation/CPDialogServices.h"
#include "foundation/Str255.h"
#include "model/account/AccountRecords.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/VRLCompte.h"
#include "model/group/VRLUserPreferences.h"
#include "modules/editdialogs/EditDialogHelpers.h"
#include "modules/editdialogs/VRLOpAutoMonthComboItem.h"
#include "ui/dialogs/CPDialog.h"
#include "ui/dialogs/CPDialogLineItem.h"
#include "ui/dialogs/CPDialogTextItem.h"
#include "ui/dialogs/CPResourceSetComboItem.h"

#include <cmath>
#include <string>

namespace {

constexpr int32_t kTemplateId = 1025;
constexpr int32_t kStart = 4;
constexpr int32_t kWord = 6;
constexpr int32_t kSeparator = 7;
constexpr int32_t kLabel = 9;
constexpr int32_t kMode = 11;
constexpr int32_t kMonth = 14;
constexpr int32_t kCategory = 17;
constexpr int32_t kAffectation = 20;
constexpr int32_t kFirstHidden = 22;
constexpr int32_t kRowBelow = 26;
constexpr int32_t kTva = 29;
constexpr int32_t kLastHidden = 30;
// What the record storage keeps of a name, and the label field of the record.
constexpr size_t kNameMax = 99;
constexpr int16_t kLabelMax = 99;
constexpr char kJoin = '\\';
constexpr int16_t kLibelleErrorTextList = 351;
constexpr int16_t kTextNameTaken = 40; // 35140

// The start, a backslash and the word, within what a record name keeps: the word gives way first.
Str255 JoinName(const Str255& start, const Str255& word)
{
    std::string name(start.View().substr(0, kNameMax));
    // The backslash goes in while there is room for it. A start of 60 characters leaves 38 for the
    // word; one of 98 leaves none, and one of 99 loses the backslash too.
    if (name.size() < kNameMax)
        name += kJoin;
    name += word.View().substr(0, kNameMax - name.size());
    return Str255::FromBytes(name);
}

} // namespace

bool EditLibelleTelematiqueDialog(VRLCompte& account, Str255& name, LibelleTelematique& record)
{
    WindowPosition* position = GroupWindowPosition1();
    const std::string_view whole = name.View();
    // The first backslash divides the name, so further ones stay in the word: A\B\C gives A and
    // B\C. Without one, join is npos, the whole name becomes the start and the word is empty.
    const size_t join = whole.find(kJoin);
    const Str255 start = Str255::FromBytes(whole.substr(0, join));
    const Str255 word =
        Str255::FromBytes(join == std::string_view::npos ? std::string_view() : whole.substr(join + 1));

    CPDialog dialog(kTemplateId);
    CPDialogTextItem startItem(&dialog, kStart, start, true, true, CPDialogTextItem::kMaxLength);
    CPDialogTextItem wordItem(&dialog, kWord, word, false, CPDialogTextItem::kMaxLength);
    CPDialogLineItem separator(&dialog, kSeparator, true);
    CPDialogTextItem label(&dialog, kLabel, FieldText(record.label, kLabelMax), false, kLabelMax);
    CPResourceSetComboItem mode(&dialog, kMode, kMode + 1, kListUndefined, &account.GetModesSet(),
                                record.modeId, true, true, true, true, position);
    VRLCompteTelLibMonthItem month(&dialog, kMonth, record.monthRule, position);
    CPResourceSetComboItem category(&dialog, kCategory, kCategory + 1, kListCategoryUndefined,
                                    &account.GetCategoriesSet(), record.categoryId, true, true, true, true,
                                    position);
    CPResourceSetComboItem affectation(&dialog, kAffectation, kAffectation + 1, kListAffectationUndefined,
                                       &account.GetAffectationsSet(), record.affectationId, true, true, true,
                                       true, position);
    // Hidden below with its row, but bound so that OK has a selection to write to tvaId.
    CPResourceSetComboItem tva(&dialog, kTva, kTva + 1, kListTvaUndefined, &account.GetTauxTVASet(),
                               record.tvaId, true, true, true, true, position);

    int16_t dh = 0;
    int16_t dv = 0;
    dialog.GetItemOffset(kAffectation, kRowBelow, dh, dv);
    dialog.ShowItems(kFirstHidden, kLastHidden, false);
    // The buttons and the window's height give up one and a half times the distance between the
    // two rows. The product is cut towards zero: 25 gives -37.
    const auto rise = int16_t(std::trunc(dv * -1.5));
    dialog.MoveItemsBy(CPDialog::kOkId, CPDialog::kCancelId, 0, rise);
    dialog.ResizeBy(0, rise);
    dialog.Show();

    CPResourceSet& rules = account.GetLibellesSet();
    const auto bearerOf = [&rules](const Str255& text) -> int16_t {
        return rules.NameExists(text) ? rules.IdByName(text) : 0;
    };
    // Looked up before name can change: the id of the rule being edited, or 0 if its name is not
    // in the set.
    const int16_t owner = bearerOf(name);
    for (;;) {
        const int32_t hit = dialog.WaitItemHit();
        if (hit == CPDialog::kOkId) {
            if (!dialog.ValidateAllItems())
                continue;
            const Str255 joined = JoinName(ItemText(startItem), ItemText(wordItem));
            // Two rules of one name would be told apart by a number added to the word.
            const int16_t bearer = bearerOf(joined);
            // The rule may keep its own name: with owner 5, a joined name borne by 5 or by no rule
            // passes and one borne by 8 is refused. With owner 0, a name already in the set is
            // refused.
            if (bearer != 0 && bearer != owner) {
                ShowAlertById(kLibelleErrorTextList, kTextNameTaken);
                startItem.SelectAll();
                continue;
            }
            name = joined;
            SetFieldText(record.label, ItemText(label), kLabelMax);
            record.modeId = mode.GetSelectedRecord();
            // With no month selected the stored month rule stays as it was.
            if (!month.IsNoneSelected())
                record.monthRule = month.GetMonth();
            record.categoryId = category.GetSelectedRecord();
            record.affectationId = affectation.GetSelectedRecord();
            record.tvaId = tva.GetSelectedRecord();
            return true;
        }
        if (dialog.IsExitHit(hit))
            return false;
    }
}
