/*
 * Runs the list record dialogs, changes their controls, and leaves them by the cancel button or by
 * Escape to prove that neither the name nor a single byte of the record changes. Each case pairs a
 * dialog template and the controls to hit with a function that opens the dialog through the edit
 * services. The steps are queued on mUser first and played when that function runs. A last loop
 * checks that the desktop services offer the kinds of record it lists.
 */
#include "foundation/CPArray.h"
#include "modules/editdialogs/tests/ListDialogFixture.h"

#include <functional>

using namespace listdialogtest;

namespace {

// The record of a case, filled so that every byte counts, and its answer to the dialog.
template <typename R> bool LeftAsItWas(R record, const std::function<bool(Str255&, R&)>& run)
{
    // The record comes in by value, so a run works on its own copy and the caller's record can
    // serve the next run. This second copy is the reference for the comparison.
    const R before = record;
    Str255 name = P("Nom\\Mot");
    // The dialog runs first, as the leftmost operand; name and bytes are looked at only after it
    // has reported a cancel. The byte comparison also covers fields the dialog does not show.
    return !run(name, record) && name.ToUtf8() == "Nom\\Mot" && SameBytes(record, before);
}

// Fills the record with bytes that differ from their neighbours: 1, 8, 15 and so on, wrapping at
// 256, so byte 37 is 4. A field that is reset or shifted then shows up, which zeros could hide. R
// must be a plain record that may be written byte by byte.
template <typename R> R Patterned()
{
    R record;
    auto* bytes = reinterpret_cast<uint8_t*>(&record);
    for (size_t i = 0; i < sizeof record; ++i)
        bytes[i] = uint8_t(i * 7 + 1);
    return record;
}

} // namespace

TEST_F(ListDialogTest, AnnulerOrEscapeLeavesNameAndRecordAsTheyWere)
{
    VRLEditDialogServices& services = GetEditDialogServices();
    struct Case {
        const char* what;
        int32_t templateId;
        std::vector<int32_t> hits;
        std::function<bool()> run;
    };
    Categorie categorie;
    categorie.color = 3;
    Poste poste;
    poste.color = 3;
    Affectation affectation;
    affectation.color = 3;
    Mode mode = Patterned<Mode>();
    // Color and type are set again after the fill, so the dialog gets small, chosen numbers here
    // instead of pattern bytes.
    mode.color = 3;
    mode.type = 0;
    int16_t posteId = 0;
    CPArray_T<int16_t> lines;
    const Case cases[] = {
        {"catégorie",
         1004,
         {15},
         [&] {
             // The record type is spelled out because the compiler cannot deduce it from a lambda
             // passed as std::function.
             return LeftAsItWas<Categorie>(categorie, [&](Str255& name, Categorie& record) {
                 return services.EditCategorie(name, record, false, nullptr, posteId, VRLEditDialogFormat{});
             });
         }},
        {"poste",
         1028,
         {5},
         [&] {
             return LeftAsItWas<Poste>(poste, [&](Str255& name, Poste& record) {
                 return services.EditPoste(name, record, nullptr);
             });
         }},
        {"devise",
         1024,
         {},
         [&] {
             return LeftAsItWas<Devise>(Devise{}, [&](Str255& name, Devise& record) {
                 return services.EditDevise(name, record, false);
             });
         }},
        {"mode",
         1021,
         {38, 7, 14},
         [&] {
             return LeftAsItWas<Mode>(mode, [&](Str255& name, Mode& record) {
                 return services.EditMode(mCompte, name, record, VRLEditDialogFormat{});
             });
         }},
        {"affectation",
         1045,
         {7},
         [&] {
             return LeftAsItWas<Affectation>(affectation, [&](Str255& name, Affectation& record) {
                 return services.EditAffectation(name, record, VRLEditDialogFormat{});
             });
         }},
        {"libellé bancaire",
         1025,
         {},
         [&] {
             return LeftAsItWas<LibelleTelematique>(
                 Patterned<LibelleTelematique>(), [&](Str255& name, LibelleTelematique& record) {
                     return services.EditLibelleTelematique(mCompte, name, record);
                 });
         }},
        {"sous-opération prédéfinie",
         1017,
         {9, 16, 20, 24},
         [&] {
             return LeftAsItWas<SousOpPredefinie>(
                 Patterned<SousOpPredefinie>(), [&](Str255& name, SousOpPredefinie& record) {
                     return services.EditSousOpPredefinie(mCompte, name, record);
                 });
         }},
        {"opération prédéfinie",
         1016,
         {9, 17, 37},
         [&] {
             return LeftAsItWas<OpPredefinie>(
                 Patterned<OpPredefinie>(), [&](Str255& name, OpPredefinie& record) {
                     return services.EditOpPredefinie(mCompte, name, record, lines);
                 });
         }},
    };
    for (const Case& c : cases) {
        // Every case runs twice, since the cancel button and the Escape key are separate ways out.
        for (const bool escape : {false, true}) {
            mUser.In(c.templateId).Check([] {
                ActiveWindow().SetControlText(4, "Autre");
                // Not every template has a control 6, so it is tested for before its text is set.
                if (ActiveWindow().HasControl(6))
                    ActiveWindow().SetControlText(6, "12");
            });
            // Hits are queued behind the text changes and ahead of the closing step; queued after
            // it, they would find the dialog already gone.
            for (const int32_t hit : c.hits)
                mUser.In(c.templateId).Hit(hit);
            if (escape)
                mUser.In(c.templateId).Key(port::gui::kKeyEscape);
            else
                mUser.In(c.templateId).Hit(kCancel);
            // The queued steps are played here. The message names the case and the way out, as all
            // the runs share this one expectation.
            EXPECT_TRUE(c.run()) << c.what << (escape ? " (Esc)" : "");
        }
    }
    for (const VRLEditDialogKind kind :
         {VRLEditDialogKind::kCategorie, VRLEditDialogKind::kPoste, VRLEditDialogKind::kDevise,
          VRLEditDialogKind::kUserCompte, VRLEditDialogKind::kMode, VRLEditDialogKind::kAffectation,
          VRLEditDialogKind::kLibelleTelematique, VRLEditDialogKind::kOpPredefinie,
          VRLEditDialogKind::kSousOpPredefinie})
        EXPECT_TRUE(mDesktop.Offers(kind)) << int(kind);
}
