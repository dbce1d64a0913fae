/*
 * Runs a single-choice dialog over one of the account's resource sets and hands back its answer.
 * Predefined operations, securities and predefined split lines go through ChooseFirstOfSet, which
 * takes the title from the set's own kind name. The cheque book chooser brings its own title and
 * caption and passes the caller's id on, so both routes meet in ChooseFromSet. ChooseTitre does
 * not test for an empty set; that test is in OfferTitresPane.
 */
#include "modules/editdialogs/VRLRecordChoosers.h"

#include "foundation/CPDialogServices.h"
#include "foundation/Str255.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLCompteOpAutosSet.h"
#include "modules/common/VRLCompteTitres.h"
#include "ui/dialogs/CPChooseResourceSetDialog.h"

namespace {

constexpr int16_t kChooserTextList = 353;
constexpr int16_t kTextChooseChequier = 31; // 35331 "Choisissez un chéquier :"
constexpr int16_t kTextNoTitre = 8;         // 35308 "Ce compte n'a encore aucun titre…"
constexpr int16_t kOperationTextList = 374;
constexpr int16_t kTextAtEntry = 40; // 37440 "À la saisie"
constexpr int16_t kButtonTextList = 257;
constexpr int16_t kTextCancel = 4; // 25704 "Annuler"

bool ChooseFromSet(CPResourceSet& set, const Str255& title, const Str255* caption, int16_t& id, uint8_t key,
                   int16_t modifiers, WindowPosition& position)
{
    CPChooseResourceSetDialog dialog(&title, caption, set, false, nullptr, false);
    return dialog.ChooseOne(id, key, modifiers, position);
}

bool ChooseFirstOfSet(CPResourceSet& set, int16_t& id, uint8_t key, int16_t modifiers,
                      WindowPosition& position)
{
    Str255 title;
    title.InitEmpty();
    set.GetKindName(title);
    // The former id is overwritten before the dialog runs, so a caller that needs it after a
    // cancel must keep a copy.
    id = 0;
    return ChooseFromSet(set, title, nullptr, id, key, modifiers, position);
}

} // namespace

bool ChooseOpPredefinie(VRLCompte& compte, int16_t& id, uint8_t key, int16_t modifiers,
                        WindowPosition& position)
{
    return ChooseFirstOfSet(compte.GetOpPredsSet(), id, key, modifiers, position);
}

bool ChooseTitre(VRLCompte& compte, int16_t& id, uint8_t key, int16_t modifiers, WindowPosition& position)
{
    return ChooseFirstOfSet(compte.GetTitresSet(), id, key, modifiers, position);
}

bool OfferTitresPane(VRLCompte& compte)
{
    CPResourceSet& titres = compte.GetTitresSet();
    if (titres.Count() > 0)
        return true;
    // An empty chooser would leave the person with nothing to pick and no hint of where
    // securities come from: say so, and open the account's securities pane on request.
    if (!AskYesNoById(kChooserTextList, kTextNoTitre))
        return false;
    compte.SetPropertiesPane(kTitresPropertiesPane);
    compte.ShowAccountProperties(nullptr);
    // The set is counted again because agreeing to open the pane does not mean that a security was
    // made there.
    return titres.Count() > 0;
}

bool ChooseSousOpPredefinie(VRLCompte& compte, int16_t& id, uint8_t key, int16_t modifiers,
                            WindowPosition& position)
{
    return ChooseFirstOfSet(compte.GetSsOpPredsSet(), id, key, modifiers, position);
}

bool ChooseChequier(VRLCompte& compte, bool offerEntry, int16_t& id, uint8_t key, int16_t modifiers,
                    WindowPosition& position)
{
    // A caption is passed in both cases: without the entry option it is the ordinary cancel text,
    // not a null pointer as in ChooseFirstOfSet.
    const Str255 caption = offerEntry ? Str255::FromStringTable(kOperationTextList, kTextAtEntry)
                                      : Str255::FromStringTable(kButtonTextList, kTextCancel);
    const Str255 title = Str255::FromStringTable(kChooserTextList, kTextChooseChequier);
    return ChooseFromSet(compte.GetChequiersSet(), title, &caption, id, key, modifiers, position);
}
