// Every record and list-action dialog, cancelled after edits (Annuler or Esc), answers false
// and leaves what it was given, the register's record included, byte for byte.

#include "foundation/DateFunctions.h"
#include "foundation/PStringFunctions.h"
#include "model/account/AccountRecords.h"
#include "model/account/VRLEditDialogServices.h"
#include "modules/editdialogs/AskApplyToFields.h"
#include "modules/editdialogs/AskVirementOptions.h"
#include "modules/editdialogs/EditChequierDialog.h"
#include "modules/editdialogs/EditContactDialog.h"
#include "modules/editdialogs/EditTitreDialog.h"
#include "modules/editdialogs/RunGrouperDialog.h"
#include "modules/editdialogs/RunPointerDialog.h"
#include "modules/editdialogs/RunReglerDialog.h"
#include "modules/editdialogs/RunRemiserDialog.h"
#include "modules/editdialogs/tests/ListActionDialogFixture.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace editdialogtest;

namespace {

// Copies the raw bytes of a value, with an explicit length so that zero bytes do not end the
// string. It suits plain records only: for a type that owns memory it would compare pointers, not
// contents.
template <typename T> std::string Bytes(const T& value)
{
    return std::string(reinterpret_cast<const char*>(&value), sizeof value);
}

// One dialog: its template, the controls edited before the cancel, and its run over the
// values the test keeps (their bytes before and after are compared).
struct CancelCase {
    // Used only to label a failure.
    const char* name;
    int32_t templateId;
    // Pairs of control id and text, put in place before any of the hits below.
    std::vector<std::pair<int32_t, const char*>> edits;
    // Controls clicked in this order after the edits and before the dialog is left.
    std::vector<int32_t> hits;
};

} // namespace

TEST_F(ListActionDialogTest, CancelledDialogsChangeNothing)
{
    Mode cheque;
    // The cheque book is added first because the payment mode refers to it by id.
    cheque.chequierId = AddChequier(3, "", 1000000, 10);
    AddMode(1, "Chèque", cheque);
    Seed("Relevé", -5.0, MakeDate(10, 3, 2026), kStatePointe);

    Str255 name = P("Nom");
    Chequier chequier;
    BankContact contact;
    // Several values start away from their defaults, so that a dialog resetting a record would be
    // caught as well as one storing an edit.
    SetPString(contact.name, "Durand");
    Titre titre;
    titre.buyPrice = 1.5;
    VRLVirementOptions virement;
    ApplyOptions apply;
    InitApplyOptions(apply);
    // Shared by the reglement and pointage runs, so a write by either of them shows up in the
    // comparison.
    VRLCompteListPrefs params;
    params.rememberDate = 1;
    params.rememberedDate = MakeDate(1, 3, 2026);
    VRLReglementValues reglement;
    reglement.count = 1;
    reglement.amount = -10.0;
    reglement.mode = 1;
    VRLPointageValues pointage{MakeDate(2, 3, 2026), -10.0, 1, 7.0};
    VRLRemiseValues remise;
    SetPString(remise.label, "Remise");
    VRLGroupingValues grouping;
    SetPString(grouping.label, "Groupement");
    Chequier book;
    // A copy of the cheque book as the account stores it, which lets the comparison cover the
    // register's side too.
    mCompte.GetChequiersSet().ReadRecord(3, &book, sizeof book);

    // Captures by reference, so each call describes the values as they are at that moment.
    // Anything a new dialog is given has to be added here, or its changes go unnoticed.
    const auto state = [&] {
        return name.ToUtf8() + Bytes(chequier) + Bytes(contact) + Bytes(titre) + Bytes(virement) +
               Bytes(apply) + Bytes(params) + Bytes(reglement) + Bytes(pointage) + Bytes(remise) +
               Bytes(grouping) + Bytes(book);
    };
    const std::string before = state();

    struct Run {
        CancelCase c;
        std::function<bool()> run;
    };
    // The lambdas work on the variables above, not on copies. Nothing runs until the loop calls
    // them.
    const Run runs[] = {
        {{"chequier", 1020, {{4, "Autre"}, {12, "XY"}}, {}},
         [&] { return EditChequierDialog(name, chequier); }},
        {{"contact", 1013, {{4, "Martin"}, {6, "Directeur"}}, {}},
         [&] { return EditContactDialog(contact); }},
        {{"titre", 1018, {{4, "X"}, {16, "9"}}, {}},
         [&] { return EditTitreDialog(mCompte, name, titre, kTitreFocusName); }},
        {{"virement", 1035, {}, {4}}, [&] { return AskVirementOptions(virement); }},
        {{"apply", 1011, {{8, "99"}}, {3, 9, 12}}, [&] { return AskApplyToFields(mCompte, apply); }},
        {{"reglement", 1005, {{10, "1000009"}, {13, "3"}}, {5, 12}},
         [&] { return RunReglerDialog(mCompte, params, reglement); }},
        {{"pointage", 1014, {{6, "R1"}, {9, "4"}}, {11, 12}},
         [&] { return RunPointerDialog(params, pointage); }},
        {{"remise", 1030, {{4, "77"}, {9, "L"}}, {7, 17}}, [&] { return RunRemiserDialog(mCompte, remise); }},
        {{"grouping", 1026, {{4, "G"}, {6, "01/01/26"}}, {}},
         [&] { return RunGrouperDialog(mCompte, grouping); }},
    };
    // Nine dialogs, each left by both routes, make 18 runs over the same values. They are never
    // reset between runs, so a leak also fails the runs after it.
    for (bool escape : {false, true}) {
        for (const Run& r : runs) {
            // The step runs later, inside r.run(), and holds r by reference; that works because
            // the run happens within the same iteration.
            mUser.In(r.c.templateId).Check([&] {
                for (const auto& [id, text] : r.c.edits)
                    SetControl(id, text);
            });
            for (int32_t hit : r.c.hits)
                mUser.Hit(hit);
            if (escape)
                mUser.Key(port::gui::kKeyEscape);
            else
                mUser.Hit(CPDialog::kCancelId);
            EXPECT_FALSE(r.run()) << r.c.name;
            // Read again after the run, because the earlier copy in book would not show a change
            // made to the stored record.
            mCompte.GetChequiersSet().ReadRecord(3, &book, sizeof book);
            EXPECT_EQ(state(), before) << r.c.name << (escape ? " (Esc)" : " (Annuler)");
        }
    }
    // Leaving an edited dialog must not ask for confirmation; a question in any of the runs would
    // be recorded here.
    EXPECT_TRUE(Said(CPDialogCallKind::kAskYesNo).empty());
}
