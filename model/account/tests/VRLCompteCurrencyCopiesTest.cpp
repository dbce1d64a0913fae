// Records copied into an account from another one: amounts converted into the receiving
// account's currency, the origin currency noted, the fields the copy does not own left alone.

#include "foundation/PStringFunctions.h"
#include "model/account/VRLCompteCopyMaker.h"
#include "model/account/tests/MemoryCompte.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/tests/MemoryGroupe.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Each three-letter code is padded with a space to fill the four characters of a FourCharCode.
constexpr FourCharCode kEuro = FourCharLo("EUR ");
constexpr FourCharCode kDollar = FourCharLo("USD ");
constexpr FourCharCode kFranc = FourCharLo("CHF ");

// Fixture around a group whose reference currency is the euro. A rate is the worth of one unit in
// that reference, so 100 USD at 0.8 are 80 EUR. The account is never handed the group, only its
// files. Its currency is not set here, and the tests then treat it as a euro account until they
// call SetDeviseCode.
class CurrencyCopies : public ::testing::Test {
protected:
    CurrencyCopies()
    {
        mGroupe.AddDevise(2, "USD");
        SetRate(2, 0.8);
        mGroupe.AddDevise(3, "CHF");
        SetRate(3, 0.9);
        mCompte.Initialise(false);
        InitOperation(mSource);
        CopyPString(mSource.label, Str255::FromUtf8("Virement reçu").GetPtr());
        // Whole days in seconds, two days apart, so that the operation's date and its ticked date
        // can be told apart in a copy.
        mSource.date = StoredDate(86400 * 1000);
        mSource.pointedDate = StoredDate(86400 * 1002);
        mSource.amount = 0.1 + 0.2; // not a round double: a same-currency copy must keep its bits
        mSource.tvaAmount = 0.05;
        // Ticked, and below marked as a security operation: two values that a copy must not take
        // over, which the first test checks.
        mSource.state = kStatePointe;
        mSource.categoryId = 3;
        mSource.modeId = 2;
        mSource.month = 7;
        mSource.isTitre = 1;
    }
    void SetRate(int16_t id, double rate)
    {
        // The whole record is written back over the one AddDevise made, so InitDevise has to fill
        // the other fields before the rate is set.
        Devise devise;
        InitDevise(devise);
        devise.rate = rate;
        mGroupe.GetDevisesSet().WriteRecord(id, &devise, sizeof devise);
    }

    MemoryGroupe mGroupe{"EUR"};
    MemoryCompteFiles mFiles;
    MemoryCompte mCompte{mFiles};
    OperationRecord mSource;
};

// The receiving record is filled beforehand with two sorts of values: its own number, piece number
// and counterpart number, which must survive the copy, and an origin currency and amount, which
// must be wiped.
TEST_F(CurrencyCopies, SameCurrencyKeepsTheAmountsBitForBit)
{
    OperationRecord copy;
    InitOperation(copy);
    copy.header.number = 41;
    CopyPString(copy.noPiece, Str255::FromUtf8("1234567").GetPtr());
    copy.counterpartNumber = 77;
    copy.transferLink = 0;
    // A leftover origin: with source and account both in euros the copy has none, so these two
    // must come back as 0 and 0.0.
    copy.entryCurrency = kDollar;
    copy.entryAmount = 9.0;
    mCompte.CopyOperationFrom(mSource, copy, kEuro);

    // Compared as bytes because EXPECT_DOUBLE_EQ accepts a few units in the last place: 0.1 + 0.2
    // is one such unit away from 0.3, so a copy rounded to the cent would pass it.
    EXPECT_EQ(std::memcmp(&copy.amount, &mSource.amount, sizeof(double)), 0);
    EXPECT_EQ(std::memcmp(&copy.tvaAmount, &mSource.tvaAmount, sizeof(double)), 0);
    EXPECT_EQ(copy.entryCurrency, 0u);
    EXPECT_EQ(+copy.entryAmount, 0.0);
    // The copy falls back from ticked to engaged, yet it keeps the ticked date of its source.
    EXPECT_EQ(copy.state, kStateEngage);
    EXPECT_EQ(copy.pointedDate, mSource.pointedDate);
    EXPECT_EQ(copy.isTitre, 0);
    EXPECT_EQ(PStringView(copy.label), PStringView(mSource.label));
    EXPECT_EQ(+copy.header.number, 41);
    EXPECT_EQ(PStringView(copy.noPiece), "1234567");
    EXPECT_EQ(copy.counterpartNumber, 77);
}

TEST_F(CurrencyCopies, OriginCurrencyOfTheCopy)
{
    struct Case {
        // Printed with a failed check, to tell which row of the table it came from.
        const char* what;
        // The currency of the source's amounts, given to the copy as an argument, since the
        // operation record itself only holds its origin currency.
        FourCharCode sourceDevise;
        uint32_t sourceEntry;
        // 0 stands for no origin currency. The origin is what remains foreign to the receiving
        // euro account: a USD amount that came from CHF keeps CHF and 5.0, one that came from EUR
        // notes nothing, and one without origin notes its own USD and 0.3.
        uint32_t expectedEntry;
        double expectedEntryAmount;
    };
    // The source: 0.3 in its currency, an origin amount of 5.0 when it has an origin currency.
    const Case cases[] = {
        {"other currency, no origin", kDollar, 0, kDollar, 0.1 + 0.2},
        {"origin in the receiving currency", kDollar, kEuro, 0, 0.0},
        {"origin in a third currency", kDollar, kFranc, kFranc, 5.0},
        {"no currency, no origin", 0, 0, 0, 0.0},
    };
    for (const Case& c : cases) {
        OperationRecord source = mSource;
        source.entryCurrency = c.sourceEntry;
        source.entryAmount = c.sourceEntry != 0 ? 5.0 : 0.0;
        OperationRecord copy;
        InitOperation(copy);
        // The receiving account stays in euros for each row. A source currency of 0 counts as no
        // foreign currency, so the last row notes no origin.
        mCompte.CopyOperationFrom(source, copy, c.sourceDevise);
        EXPECT_EQ(copy.entryCurrency, c.expectedEntry) << c.what;
        EXPECT_DOUBLE_EQ(copy.entryAmount, c.expectedEntryAmount) << c.what;
    }
}

TEST_F(CurrencyCopies, AmountsConvertThroughTheReferenceCurrency)
{
    mSource.amount = -100.0;
    mSource.tvaAmount = -16.39;
    OperationRecord copy;
    InitOperation(copy);
    // Must come before the copy, which converts into the currency the account has at that moment.
    mCompte.SetDeviseCode(kFranc);
    mCompte.CopyOperationFrom(mSource, copy, kDollar);
    // 100 USD = 80.00 EUR = 88.89 CHF; 16.39 USD = 13.11 EUR = 14.57 CHF.
    EXPECT_DOUBLE_EQ(copy.amount, -88.89);
    // The result is rounded to the cent: 16.39 × 0.8 = 13.112 and 13.112 / 0.9 = 14.569, hence
    // 14.57. Rounding the euros to 13.11 first gives 14.567 and the same cents.
    EXPECT_DOUBLE_EQ(copy.tvaAmount, -14.57);
    EXPECT_EQ(copy.entryCurrency, kDollar);
    // The origin amount is the source's own figure, before any conversion.
    EXPECT_DOUBLE_EQ(copy.entryAmount, -100.0);
}

// Unlike an operation, a split line notes the currency and amount it came from even when that
// currency is the account's own. Both directions of the copy are covered, from an operation and
// from another split line.
TEST_F(CurrencyCopies, SplitLinesAlwaysNoteTheirOrigin)
{
    SousOperationRecord line;
    InitSousOperation(line);
    line.header.number = 3;
    mCompte.CopyOperationToSousOperation(mSource, line, kEuro);
    EXPECT_EQ(line.entryCurrency, kEuro);
    EXPECT_DOUBLE_EQ(line.entryAmount, mSource.amount);
    // The line keeps its own number, as a copied operation does, while the month comes from the
    // source.
    EXPECT_EQ(+line.header.number, 3);
    EXPECT_EQ(line.month, 7);

    SousOperationRecord from;
    InitSousOperation(from);
    // Fills the length byte as well, which the next line then sets to 120.
    std::memset(from.label, 'x', sizeof from.label);
    from.label[0] = 120; // longer than a label holds: cut to 99
    from.amount = 10.0;
    mCompte.SetDeviseCode(kDollar);
    // The same line receives a second copy, so its label, amount and origin from the first one
    // have to be replaced. 10 EUR / 0.8 = 12.5 USD.
    mCompte.CopySousOperationFrom(from, line, kEuro);
    EXPECT_EQ(line.label[0], 99);
    EXPECT_DOUBLE_EQ(line.amount, 12.5);
    EXPECT_EQ(line.entryCurrency, kEuro);
    EXPECT_DOUBLE_EQ(line.entryAmount, 10.0);
}

} // namespace

namespace {

// A copy into another currency divides every amount formula of the automatic, predefined and
// simulated records by the rate, but an empty one (an amount that is not there) stays empty.
TEST_F(CurrencyCopies, AConversionLeavesAnEmptyAmountEmpty)
{
    // Going from euros to dollars divides by 0.8, written with a decimal comma and five decimals.
    // The parentheses make the division apply to the whole formula: without them a sum such as
    // 100+20 would have only its last term divided.
    const struct {
        const char* formula;
        const char* copied;
    } cases[] = {{"", ""}, {"45", "(45)/0,80000"}, {"1200/12", "(1200/12)/0,80000"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formula);
        // New files and accounts for each row, so that id 1 is free again and nothing remains from
        // the row before.
        MemoryCompteFiles sourceFiles, copyFiles;
        MemoryCompte source{sourceFiles}, copy{copyFiles};
        source.Initialise(false);
        copy.Initialise(false);
        OpPredefinie predefined;
        InitOpPredefinie(predefined, 0);
        SetPString(predefined.amountFormula, c.formula);
        predefined.hasAmount = 0; // the amount is defined: its formula is converted
        SousOpPredefinie line;
        InitSousOpPredefinie(line);
        SetPString(line.amountFormula, c.formula);
        // As for the predefined operation, 0 here means that the amount is defined.
        line.hasAmount = 0;
        OperationAuto automatic;
        InitOperationAuto(automatic, 0);
        SetPString(automatic.amountFormula, c.formula);
        Simulation simulation;
        InitSimulation(simulation);
        SetPString(simulation.amountFormula, c.formula);
        Str255 name = Str255::FromUtf8("Courses");
        source.GetOpPredsSet().AddRecord(1, name, &predefined, int32_t(sizeof predefined), nullptr);
        source.GetSsOpPredsSet().AddRecord(1, name, &line, int32_t(sizeof line), nullptr);
        source.GetOpAutosSet().AddRecord(1, name, &automatic, int32_t(sizeof automatic), nullptr);
        source.GetSimulationsSet().AddRecord(1, name, &simulation, int32_t(sizeof simulation), nullptr);
        // Copies the whole euro account into the other one, with the dollar as the currency to
        // convert into.
        VRLCompteCopyMaker(source, nullptr).Run(copy, kDollar);
        // The records are read back into the variables that still hold the source formulas. A
        // record left unconverted therefore shows up as a mismatch in the rows with a formula.
        copy.GetOpPredsSet().ReadRecord(1, &predefined, int32_t(sizeof predefined));
        copy.GetSsOpPredsSet().ReadRecord(1, &line, int32_t(sizeof line));
        copy.GetOpAutosSet().ReadRecord(1, &automatic, int32_t(sizeof automatic));
        copy.GetSimulationsSet().ReadRecord(1, &simulation, int32_t(sizeof simulation));
        for (const uint8_t* formula : {predefined.amountFormula, line.amountFormula, automatic.amountFormula,
                                       simulation.amountFormula})
            EXPECT_EQ(std::string(PStringView(formula)), c.copied);
    }
}

// A security's prices keep their digits through a conversion; its balance is money, to the cent.
TEST_F(CurrencyCopies, AConversionKeepsTheDigitsOfASecuritysPrices)
{
    MemoryCompteFiles sourceFiles, copyFiles;
    MemoryCompte source{sourceFiles}, copy{copyFiles};
    source.Initialise(false);
    copy.Initialise(false);
    Titre titre;
    // 114.3361 / 0.8 = 142.920125, which has more decimals than a cent amount can hold.
    titre.buyPrice = 114.3361;
    titre.sellPrice = 114.3361;
    titre.initialAverage = 100.0001;
    titre.initialBalance = 1000.0;
    Str255 name = Str255::FromUtf8("ACME");
    source.GetTitresSet().AddRecord(1, name, &titre, int32_t(sizeof titre), nullptr);
    VRLCompteCopyMaker(source, nullptr).Run(copy, kDollar);
    copy.GetTitresSet().ReadRecord(1, &titre, int32_t(sizeof titre));
    // The tolerance is far finer than a cent: a price rounded to 142.92 would be off by 0.000125
    // and fail. The same gap separates 125.000125 from 125.00.
    EXPECT_NEAR(+titre.buyPrice, 142.920125, 1e-9);
    EXPECT_NEAR(+titre.sellPrice, 142.920125, 1e-9);
    EXPECT_NEAR(+titre.initialAverage, 125.000125, 1e-9);
    EXPECT_DOUBLE_EQ(+titre.initialBalance, 1250.0);
}

} // namespace
