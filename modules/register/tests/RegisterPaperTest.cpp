// The register's paper: a long register with the long labels, categories' paths and modes a
// household keeps prints on no more pages than the version before printed it.

#include "model/account/AccountRecords.h"
#include "modules/register/OperationListCells.h"
#include "modules/register/VRLCompteListPrint.h"
#include "modules/register/tests/RegisterFixture.h"
#include "port/gui/PrinterSystem.h"

#include <array>
#include <iterator>
#include <map>
#include <random>
#include <string>

namespace registertest {
namespace {

// A4 in points, 595 by 842. The taller side stands third in the portrait rectangle, and the
// landscape one swaps the last two values.
constexpr Rect kA4Portrait{0, 0, 842, 595};
constexpr Rect kA4Landscape{0, 0, 595, 842};

using CategoryPaths = std::array<std::pair<const char*, const char*>, 10>;
using ModeNames = std::array<const char*, 4>;

// A household's categories (paths under their parent) and modes, the first mode on most rows.
struct Household {
    // Ends the generated test's name, so it must be unique among the households and hold only
    // letters, digits or underscores.
    const char* name;
    // Each pair is a parent and its child; a null child stands for the parent itself, used
    // directly by operations.
    CategoryPaths categories;
    // The position matters: the entry at index 0 is the one AddHouseholdOperations gives to most
    // rows.
    ModeNames modes;
};

// The test parameter is an index into this array, and each case's previousPages follows the same
// order, so reordering the households means reordering those figures too.
const Household kHouseholds[] = {
    {"ShortModes",
     {{
         {"Alimentation", nullptr},
         {"Alimentation", "Supermarché"},
         {"Enfants", nullptr},
         {"Enfants", "Scolarité et activités périscolaires du mercredi"},
         {"Logement", "Loyer"},
         {"Logement", "Électricité et gaz"},
         {"Loisirs", nullptr},
         {"Santé", "Pharmacie"},
         {"Revenus", "Salaire"},
         {"Transports", "Carburant"},
     }},
     {"Carte bancaire", "Chèque", "Prélèvement", "Virement"}},
    // A long mode on most rows beside long paths: kept whole, it would take the categories' room.
    {"LongModes",
     {{
         {"Alimentation", "Supermarché"},
         {"Transport", "Carburant et péage"},
         {"Logement", "Assurance habitation multirisque"},
         {"Logement", "Électricité et gaz"},
         {"Loisirs", "Sorties restaurant et cinéma"},
         {"Impôts", "Taxe d'habitation"},
         {"Santé", "Médecin généraliste"},
         {"Revenus", "Salaire"},
         {"Enfants", "Cantine scolaire"},
         {"Alimentation", "Boulangerie"},
     }},
     {"Carte bancaire à débit différé", "Chèque", "Prélèvement automatique", "Virement permanent"}},
};

// Runs once per household; the parameter is an index into kHouseholds, not the household itself.
class RegisterPaper : public RegisterTest, public testing::WithParamInterface<size_t> {
protected:
    // `count` operations spread over a year, each with one of the household's labels, categories
    // and modes, drawn from a fixed seed.
    void AddHouseholdOperations(int32_t count, const Household& household)
    {
        static const char* const kLabels[] = {"Supermarché Carrefour Market",
                                              "Boulangerie du centre",
                                              "Loyer appartement rue des Lilas",
                                              "Salaire société Dupont et fils",
                                              "Station service Total autoroute A6",
                                              "Pharmacie de la gare",
                                              "Cinéma",
                                              "EDF électricité facture bimestrielle",
                                              "Restaurant Le Petit Zinc",
                                              "Remboursement sécurité sociale"};
        CPResourceSet& categories = mCompte.GetCategoriesSet();
        std::vector<int16_t> categoryIds;
        std::map<std::string, int16_t> parents;
        for (const auto& [parent, child] : household.categories) {
            // A parent seen for the first time is inserted with id 0, which marks it as not yet
            // created. Because this is a reference, the id assigned below lands in the map, and
            // later pairs with the same parent text reuse it instead of adding a second record.
            int16_t& parentId = parents[parent];
            if (parentId == 0) {
                Str255 parentName = Str255::FromUtf8(parent);
                parentId = categories.NewUniqueId();
                mCompte.GetCategoriesSet().AddRecord(parentId, parentName, Categorie{}, nullptr);
            }
            if (child == nullptr) {
                // Only paths listed with a null child make the parent itself available to
                // operations. "Logement" is created as a parent but never drawn, since each of its
                // pairs has a child.
                categoryIds.push_back(parentId);
                continue;
            }
            Categorie record;
            InitCategorie(record);
            Str255 childName = Str255::FromUtf8(child);
            const int16_t id = categories.NewUniqueId();
            categories.AddRecordUnder(parentId, id, childName, &record, int32_t(sizeof record), nullptr);
            categoryIds.push_back(id);
        }
        std::vector<int16_t> modeIds;
        for (const char* mode : household.modes) {
            Mode record;
            InitMode(record);
            Str255 name = Str255::FromUtf8(mode);
            // Ids run from 1 in the order of the names, so modeIds[0] is 1 and belongs to the
            // household's first mode.
            const auto id = int16_t(modeIds.size() + 1);
            mCompte.GetModesSet().AddRecord(id, name, record, nullptr);
            modeIds.push_back(id);
        }
        // The page limits below belong to this data: another seed, or one more draw per operation,
        // shifts the rows that follow and can change the page counts.
        std::mt19937 random(20261229);
        for (int32_t n = 0; n < count; ++n) {
            const auto month = uint16_t(1 + n % 12);
            // The draw is made signed before the subtraction, which would otherwise wrap instead
            // of going negative. Amounts run from -3500.00 to 1499.99, about seven in ten of them
            // expenses: a draw of 100000 gives -2500.00.
            const int32_t number = Add(double(int32_t(random() % 500000) - 350000) / 100.0,
                                       MakeDate(uint16_t(1 + n % 28), month, 2025),
                                       kLabels[random() % std::size(kLabels)], 1, month);
            // This is a copy, so the category and mode reach the account only through
            // ModifyOperation.
            OperationRecord record = Read(number);
            record.categoryId = categoryIds[random() % categoryIds.size()];
            // Most are paid by card, as a bank's download lists them.
            record.modeId = random() % 10 < 7 ? modeIds[0] : modeIds[random() % modeIds.size()];
            mCompte.ModifyOperation(number, record);
        }
    }

    void ShowColumn(int16_t shown)
    {
        CPListHeaderView& header = *mModule->headerView;
        // Columns are numbered from 1, and a column's position is not its id: the id is matched,
        // then the position is used to show it. If no column has the id, nothing changes.
        for (int16_t index = 1; index <= header.CountColumns(); ++index) {
            int16_t id = 0;
            bool visible = false;
            Str255 title;
            header.GetColumnTitleInfo(index, id, visible, title.GetPtr());
            if (id == shown && !visible)
                header.SetColumnVisible(index, true);
        }
    }

    // Returns the down count alone; the figures in previousPages are compared with that number.
    int16_t Count(const Rect& page)
    {
        int16_t across = 0, down = 0;
        bool acrossFirst = true;
        mModule->CountPages(page, across, down, acrossFirst);
        return down;
    }
};

TEST_P(RegisterPaper, ALongRegisterPrintsOnNoMorePagesThanTheVersionBefore)
{
    const size_t household = GetParam();
    port::gui::ScriptedPrinters printers{{port::gui::kPdfWriterName}};
    AddHouseholdOperations(3000, kHouseholds[household]);
    OpenWithGrid();
    // ShowColumn and Count both work through mModule, so they come after the register is opened.
    ShowColumn(kColSolde);
    struct Case {
        const char* name;
        Rect page;
        int16_t size;
        // Indexed by household, in the order of kHouseholds. A household added there without a
        // figure here gets 0, and any printed page then fails the check.
        std::array<int16_t, std::size(kHouseholds)> previousPages; // what the version before printed
    };
    const Case cases[] = {
        {"portrait 9", kA4Portrait, 9, {118, 130}},    {"portrait 12", kA4Portrait, 12, {317, 341}},
        {"portrait 14", kA4Portrait, 14, {322, 357}},  {"landscape 9", kA4Landscape, 9, {98, 98}},
        {"landscape 12", kA4Landscape, 12, {174, 236}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The size stays set on the module between cases, so each case sets its own before
        // counting.
        mModule->SetListFontSize(c.size);
        const int16_t pages = Count(c.page);
        // An upper limit, so fewer pages also pass: LongModes in portrait at size 12 may take up
        // to 341. A failure does not stop the loop, and the remaining cases are still measured.
        EXPECT_LE(pages, c.previousPages[household]);
    }
}

// The range excludes its end, so two households give parameters 0 and 1, and a new entry in
// kHouseholds is picked up without a change here.
INSTANTIATE_TEST_SUITE_P(Households, RegisterPaper, testing::Range<size_t>(0, std::size(kHouseholds)),
                         [](const testing::TestParamInfo<size_t>& info) {
                             return std::string(kHouseholds[info.param].name);
                         });

} // namespace
} // namespace registertest
