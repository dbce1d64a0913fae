#pragma once
// The example group's "Compte chèque Monsieur" with a year of ordinary operations in the
// example categories, one of them of twelve digits, and what a printed text (pdftotext) shows of
// figures: the printed lists' and report tables' tests start from it.

#include "app/tests/AppFixture.h"

#include "foundation/CPResourceSet.h"
#include "foundation/DateFunctions.h"
#include "foundation/PStringFunctions.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/OperationRecord.h"
#include "model/account/VRLCompte.h"
#include "model/group/VRLUserPreferences.h"

#include <cstdint>
#include <functional>
#include <iterator>
#include <random>
#include <string>

// Whether a text is a figure: digits with a sign, blanks (group separators), a decimal comma.
inline bool IsFigureCell(const std::string& text)
{
    return text.find_first_of("0123456789") != std::string::npos &&
           text.find_first_not_of("0123456789 -+,.") == std::string::npos;
}

// Occurrences of `word` in a printed text that stand alone (a blank or a line's or page's end on
// both sides): a figure or a date printed whole, not cut and not run into a neighbour; with
// `wordStart` only the blank before is asked for.
inline int CountAlone(const std::string& text, const std::string& word, bool wordStart = false)
{
    auto blank = [&text](size_t at) { return text[at] == ' ' || text[at] == '\n' || text[at] == '\f'; };
    int count = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
        if ((at == 0 || blank(at - 1)) &&
            (wordStart || at + word.size() == text.size() || blank(at + word.size())))
            ++count;
    return count;
}

// A category of expenses added under "Alimentation" of that set (an account's or the group's);
// its id.
inline int16_t AddUnderFood(CPResourceSet& categories, const char* name)
{
    const int16_t food = categories.IdByName(Str255::FromUtf8("Alimentation"));
    EXPECT_NE(food, 0);
    Categorie record;
    InitCategorie(record);
    record.kind = 1;
    Str255 text = Str255::FromUtf8(name);
    const int16_t id = categories.NewUniqueId();
    categories.AddRecordUnder(food, id, text, &record, int32_t(sizeof record), nullptr);
    return id;
}

class ExampleGroupOperations : public AppFixture {
protected:
    static constexpr double kHugeAmount = -9876543210.98;

    // The program started with group separators, "Compte chèque Monsieur" open with its
    // register, and `count` ordinary operations over the months of `year` after one of
    // kHugeAmount, each handed to `added` once added.
    void StartWithOperations(int32_t count, uint16_t year,
                             const std::function<void(const OperationRecord&)>& added = {})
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
        ASSERT_TRUE(Start());
        CurrentGroupe->SetUseThousandsSeparator(true);
        mCompte = OpenOrShowExampleCompte("Compte chèque Monsieur");
        ASSERT_NE(mCompte, nullptr);
        CPResourceSet& categories = mCompte->GetCategoriesSet();
        ASSERT_GT(categories.Count(), 5);
        std::mt19937 random(20261216);
        for (int32_t n = 0; n <= count; ++n) {
            OperationRecord record;
            InitOperationForCompte(record, *mCompte, false);
            record.amount = n == 0 ? kHugeAmount : double(int32_t(random() % 500000) - 350000) / 100.0;
            record.month = uint16_t(1 + n % 12);
            record.date = StoredDate(MakeDate(uint16_t(1 + n % 28), record.month, year));
            record.state = 1;
            record.categoryId = categories.IdAt(int16_t(1 + random() % uint32_t(categories.Count())), true);
            CopyPString(record.label, Str255::FromUtf8(kLabels[random() % std::size(kLabels)]).GetPtr());
            int32_t position = 0;
            mCompte->AddOperation(record, position, false);
            if (added)
                added(record);
        }
    }

    VRLCompte* mCompte = nullptr;
};
