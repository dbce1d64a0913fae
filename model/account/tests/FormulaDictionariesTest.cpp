/*
 * Checks the names that formulas and texts can use: functions are evaluated to numbers, and
 * variables in «» are replaced by their text. Providers form a chain in which each one answers its
 * own names and passes the others to the next, from split line to operation to account and group.
 * A name that no link answers makes a formula fail but stays as typed in a text. The tests share
 * one operation with fixed amounts and often change it after a provider is built, which shows what
 * is read live and what is kept from construction.
 */
#include "foundation/DateFunctions.h"
#include "foundation/FormulaEvaluator.h"
#include "foundation/StoredFormatReaders.h"
#include "foundation/Str255.h"
#include "model/account/AccountRecords.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/OperationRecord.h"
#include "model/account/VRLDicoVariables.h"
#include "model/account/VRLOpAutoFunctions.h"
#include "model/account/VRLOpAutoVariables.h"
#include "model/account/VRLOperationFunctions.h"
#include "model/account/VRLOperationVariables.h"
#include "model/account/VRLSimulationFunctions.h"
#include "model/account/VRLSsOperationFunctions.h"
#include "model/account/VRLSsOperationVariables.h"
#include "model/account/tests/MemoryCompte.h"
#include "model/group/tests/MemoryGroupe.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

Str255 U(const char* text)
{
    return Str255::FromUtf8(text);
}

// A failed formula gives no value at all, which keeps it apart from a formula whose result is 0.
// The error code and its place in the text are dropped.
std::optional<double> Evaluate(const char* formula, CPFunctionsProvider& provider)
{
    double value = 0;
    int16_t error = 0, position = 0, length = 0;
    if (!stored::EvaluateFormula(U(formula).GetPtr(), &provider, value, error, position, length))
        return std::nullopt;
    return value;
}

// The variable's value in UTF-8, or nothing when the chain has none.
std::optional<std::string> ValueOf(CPVariablesProvider& provider, const char* name)
{
    Str255 value;
    if (!provider.GetValue(U(name).GetPtr(), false, value))
        return std::nullopt;
    return value.ToUtf8();
}

std::string Expand(CPVariablesProvider& provider, const char* text)
{
    Str255 expanded = U(text);
    ExpandVariables(expanded, false, provider);
    return expanded.ToUtf8();
}

class FormulaDictionariesTest : public testing::Test {
protected:
    FormulaDictionariesTest()
    {
        InitOperation(op);
        // These amounts leave 100 - 60 = 40 unassigned, the figure the complement tests start
        // from.
        op.amount = 100.0;
        op.splitSum = 60.0;
        op.splitCount = 2;
        op.month = 3;
    }

    // The record is all zeros apart from its name; the id returned is what an operation's titreId
    // must hold to refer to it.
    int16_t AddTitre(const char* name)
    {
        Titre titre{};
        const int16_t id = compte.GetTitresSet().NewUniqueId();
        Str255 recordName = U(name);
        compte.GetTitresSet().AddRecord(id, recordName, &titre, int32_t(sizeof titre), nullptr);
        return id;
    }

    MemoryGroupe groupe;
    MemoryCompteFiles files;
    MemoryCompte compte{files};
    OperationRecord op;
};

} // namespace

TEST_F(FormulaDictionariesTest, OperationFunctionsAnswerAmountsAndPassOtherNamesToTheAccount)
{
    VRLOperationFunctions functions(compte, op);
    // Two failed formulas would compare equal here as well; the 40 expected on the next line rules
    // that out.
    EXPECT_EQ(Evaluate("MontantOp()-TotalSousOp()", functions), Evaluate("Complément()", functions));
    EXPECT_EQ(Evaluate("complément()", functions), 40.0);
    EXPECT_EQ(Evaluate("NBSOUSOP()", functions), 2.0);
    // The operation is not among the account's own, having never been added, so the account
    // answers 0.
    EXPECT_EQ(Evaluate("NombreOp()", functions), 0.0);
    EXPECT_FALSE(Evaluate("MontantOp(1)", functions).has_value());
    EXPECT_FALSE(Evaluate("Montant()", functions).has_value());
}

TEST_F(FormulaDictionariesTest, SplitLineComplementAddsBackTheLineAsItWasAtTheStart)
{
    SousOperationRecord line{};
    line.amount = 25.0;
    VRLOperationFunctions operationFunctions(compte, op);
    VRLSsOperationFunctions functions(&operationFunctions, op, line);
    // The split sum already includes this line, so its starting amount is added back: 100 - 60 +
    // 25 = 65.
    EXPECT_EQ(Evaluate("Complément()", functions), 65.0);
    line.amount = 30.0; // the user types another amount: what is left does not move
    EXPECT_EQ(Evaluate("Complément()", functions), 65.0);
    EXPECT_EQ(Evaluate("MontantOp()", functions), 100.0);
}

TEST_F(FormulaDictionariesTest, OperationVariables)
{
    VRLOperationVariables variables(compte, op);
    EXPECT_EQ(ValueOf(variables, "MoisOp"), "Mars");
    EXPECT_EQ(ValueOf(variables, "Compte"), "Courant");
    EXPECT_EQ(ValueOf(variables, "typeop"), std::nullopt); // variables keep their case
    // The sign alone decides, and zero counts as a receipt. The provider is not rebuilt between
    // amounts, so it reads the operation at each request.
    for (const auto& [amount, kind] : {std::pair{0.0, "Recette"}, {12.5, "Recette"}, {-0.01, "Dépense"}}) {
        op.amount = amount;
        EXPECT_EQ(ValueOf(variables, "TypeOp"), kind) << amount;
    }
}

TEST_F(FormulaDictionariesTest, SecurityVariablesHaveNoValueOffASecurity)
{
    VRLOperationVariables variables(compte, op);
    for (const char* name : {"Titre", "TypeTitre", "QtéTitre"})
        EXPECT_EQ(ValueOf(variables, name), std::nullopt) << name;
    EXPECT_EQ(Expand(variables, "Achat de «Titre»"), "Achat de «Titre»");

    op.isTitre = 1;
    op.titreId = 77; // no such security
    EXPECT_EQ(ValueOf(variables, "Titre"), std::nullopt);

    op.titreId = AddTitre("Acme");
    op.quantity = 1234.5;
    // A zero amount is a purchase; only the negative one below turns it into a sale.
    op.amount = 0.0;
    EXPECT_EQ(Expand(variables, "«TypeTitre» de «QtéTitre» «Titre»"), "Achat de 1234,50 Acme");
    op.amount = -10.0;
    // The quantity follows the group's decimals and thousands setting at the time of the request:
    // 1234.5 gives "1234,50" first and then "1 234,500" from the same provider.
    groupe.SetAmountDecimals(3);
    groupe.SetUseThousandsSeparator(true);
    EXPECT_EQ(ValueOf(variables, "TypeTitre"), "Vente");
    EXPECT_EQ(ValueOf(variables, "QtéTitre"), "1 234,500");
}

TEST_F(FormulaDictionariesTest, SplitLineVariablesChainToTheOperation)
{
    SousOperationRecord line{};
    line.amount = -5.0;
    line.month = 12;
    VRLOperationVariables operationVariables(compte, op);
    VRLSsOperationVariables variables(&operationVariables, op, line);
    EXPECT_EQ(ValueOf(variables, "TypeSousOp"), "Dépense");
    EXPECT_EQ(ValueOf(variables, "MoisSousOp"), "Décembre");
    EXPECT_EQ(ValueOf(variables, "TypeOp"), "Recette");
    // The total runs along the whole chain. The group's share is asked for rather than fixed, so
    // it may grow without breaking this test, while the other levels may not.
    EXPECT_EQ(variables.Count(), 2 + 5 + 3 + groupe.CPVariablesProvider::Count());
}

TEST_F(FormulaDictionariesTest, AutomaticOperationVariablesFromTheNextDate)
{
    struct Case {
        int32_t next;
        int16_t done;
        const char* name;
        const char* value;
    };
    const int32_t jan10 = MakeDate(10, 1, 2024); // a Wednesday
    // Names differing only in the case of their first letter are separate variables: the small
    // letter gives the short form (24, 1, 10), the capital the long one (2024, Janvier, Mercredi).
    // The months before and after wrap round the year, and 31 March and 1 April mark the edge
    // between two quarters.
    const Case cases[] = {
        {jan10, 0, "dateAuto", "10/01/24"},
        {jan10, 0, "DateAuto", "10/01/2024"},
        {jan10, 0, "annéeAuto", "24"},
        {jan10, 0, "AnnéeAuto", "2024"},
        {jan10, 0, "moisAuto", "1"},
        {jan10, 0, "MoisAuto", "Janvier"},
        {jan10, 0, "MoisAuto-", "Décembre"},
        {MakeDate(5, 12, 2024), 0, "MoisAuto+", "Janvier"},
        {MakeDate(31, 3, 2024), 0, "TrimAuto", "1er"},
        {MakeDate(1, 4, 2024), 0, "TrimAuto", "2ème"},
        {MakeDate(1, 12, 2024), 0, "TrimAuto", "4ème"},
        {jan10, 0, "jourAuto", "10"},
        {jan10, 0, "JourAuto", "Mercredi"},
        {jan10, 0, "NièmeAuto", "1er"},
        {jan10, 4, "NièmeAuto", "5ème"},
    };
    for (const Case& c : cases) {
        OperationAuto automatic{};
        automatic.next = StoredDate(c.next);
        // The rank is that of the operation about to be made, one more than those done: 0 gives
        // "1er" and 4 gives "5ème".
        automatic.doneCount = c.done;
        VRLOpAutoVariables variables(compte, nullptr, automatic);
        EXPECT_EQ(ValueOf(variables, c.name), c.value) << c.name;
    }
    OperationAuto automatic{};
    automatic.next = StoredDate(jan10);
    VRLOpAutoVariables alone(compte, nullptr, automatic);
    EXPECT_EQ(ValueOf(alone, "dateauto"), std::nullopt);
}

TEST_F(FormulaDictionariesTest, GenerationChainAnswersRankAndCount)
{
    OperationAuto automatic{};
    automatic.next = StoredDate(MakeDate(1, 2, 2024));
    VRLOperationVariables operationVariables(compte, op);
    VRLOpAutoVariables variables(compte, &operationVariables, automatic);
    VRLOpAutoFunctions functions(compte, nullptr, automatic);
    EXPECT_EQ(Expand(variables, "«NièmeAuto» «MoisOp» «Compte»"), "1er Mars Courant");
    // The function returns the plain count of those done, here 0, whereas the variable of similar
    // name shows the next rank, "1er".
    EXPECT_EQ(Evaluate("Nième()", functions), 0.0);
    EXPECT_EQ(Evaluate("NombreOp()+1", functions), 1.0);
    // No operation provider follows in this chain, so the operation's amount is unknown, while the
    // account's NombreOp() is still answered.
    EXPECT_FALSE(Evaluate("MontantOp()", functions).has_value());

    Simulation simulation{};
    simulation.doneCount = 7;
    VRLSimulationFunctions simulationFunctions(compte, nullptr, simulation);
    EXPECT_EQ(Evaluate("NIÈME()*2", simulationFunctions), 14.0);
}

TEST_F(FormulaDictionariesTest, DictionaryWordsAreListedButHaveNoValue)
{
    const std::string longWord(40, 'x');
    for (const std::string& word : {std::string("Loyer"), longWord}) {
        Str255 name = Str255::FromUtf8(word);
        const int16_t id = compte.GetDicoSet().NewUniqueId();
        compte.GetDicoSet().AddRecord(id, name, nullptr, 0, nullptr);
    }
    VRLDicoVariables variables(compte, &compte);
    const int16_t nextCount = compte.CPVariablesProvider::Count();
    EXPECT_EQ(variables.Count(), 2 + nextCount);

    std::vector<std::string> names;
    // Descriptor indexes start at 1. The two words come first and index 3 already belongs to the
    // next provider, whose first name is "Banque".
    for (int16_t index = 1; index <= 3; ++index) {
        VariableDescriptor descriptor{};
        variables.GetDescriptor(index, descriptor);
        names.emplace_back(PStringView(descriptor.name));
        if (index <= 2) {
            EXPECT_FALSE(descriptor.defined);
            EXPECT_EQ(descriptor.help[0], 0);
        }
    }
    // A descriptor holds 31 characters of a name, so the 40-letter word is listed cut short.
    EXPECT_EQ(names, (std::vector<std::string>{"Loyer", std::string(31, 'x'), "Banque"}));
    EXPECT_EQ(Expand(variables, "«Loyer» de «Compte»"), "«Loyer» de Courant");
}
