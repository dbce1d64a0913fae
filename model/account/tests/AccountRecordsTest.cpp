/*
 * Checks that the account record initialisers give the expected defaults, partly through named
 * members and partly through raw byte offsets, which pins the stored layout as well as the values.
 * Several records are first filled with a nonzero pattern, so that a zero found afterwards must
 * have been written. Tests that depend on today's date freeze the clock before initialising, and
 * the last one replaces the string table for the length of a single call.
 */
#include "model/account/AccountRecords.h"

#include "foundation/DateFunctions.h"
#include "foundation/Str255.h"
#include "model/account/tests/FrozenClock.h"
#include "port/sys/StringTable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Copying the bytes allows offsets that do not suit T's alignment, such as a double at 10. Nothing
// checks the range: offset plus the size of T must stay within the record.
template <typename T> T At(const void* record, size_t offset)
{
    T value;
    std::memcpy(&value, static_cast<const uint8_t*>(record) + offset, sizeof value);
    return value;
}

std::string Text(const uint8_t* text)
{
    return Str255(text).ToUtf8();
}

} // namespace

TEST(AccountRecords, ListRecordsStartFromTheirDefaults)
{
    Chequier chequier;
    InitChequier(chequier);
    EXPECT_EQ(chequier.firstNumber, 1000000);
    EXPECT_EQ(chequier.count, 50);
    EXPECT_EQ(At<int16_t>(&chequier, 14), 1);

    Categorie categorie;
    // Eight bytes of 0xFF read as a double are a NaN, which never equals 0.0, so the amount check
    // fails unless InitCategorie writes it.
    std::memset(static_cast<void*>(&categorie), 0xFF, sizeof categorie);
    InitCategorie(categorie);
    EXPECT_EQ(At<uint8_t>(&categorie, 0), 1);
    EXPECT_EQ(At<double>(&categorie, 10), 0.0);

    OperationAuto automatic;
    // 17 is no default, so finding it again at offset 554 shows that the argument was stored.
    InitOperationAuto(automatic, 17);
    EXPECT_EQ(automatic.periodCount, 1);
    EXPECT_EQ(automatic.periodUnit, kUnitMonths);
    for (int month = 1; month <= 12; ++month) {
        EXPECT_TRUE(automatic.IsMonthEnabled(month)) << month;
    }
    EXPECT_TRUE(automatic.IsWithinLimits());
    // The advance is off, yet its amount and unit are still preset, to 2 weeks.
    EXPECT_EQ(automatic.hasAdvance, 0);
    EXPECT_EQ(automatic.advance, 2);
    EXPECT_EQ(automatic.advanceUnit, kUnitWeeks);
    EXPECT_EQ(At<int16_t>(&automatic, 552), kMonthRuleCurrent);
    EXPECT_EQ(At<int16_t>(&automatic, 554), 17);

    OpPredefinie predefined;
    InitOpPredefinie(predefined, 9);
    EXPECT_EQ(At<int16_t>(&predefined, 532), 9);
    EXPECT_EQ(At<uint8_t>(&predefined, 524), 1);

    Devise devise;
    InitDevise(devise);
    EXPECT_EQ(devise.rate, 1.0);
    EXPECT_EQ(devise.base, 1.0);
    Conversion conversion;
    InitConversion(conversion);
    // Currency codes fill four characters, hence the trailing space.
    EXPECT_EQ(Str255::FromFourCharCode(conversion.fromCurrency).ToUtf8(), "FRF ");
    EXPECT_EQ(Str255::FromFourCharCode(conversion.toCurrency).ToUtf8(), "EUR ");

    UserCompte compte;
    InitUserCompte(compte);
    EXPECT_EQ(At<uint8_t>(&compte, 7), 1);
    EXPECT_EQ(At<uint8_t>(&compte, 354), 1);
    EXPECT_EQ(At<uint8_t>(&compte, 89), 1);
    EXPECT_TRUE(compte.amounts38.IsZero());
}

TEST(AccountRecords, VatRateAppliesUnlessItsKindExempts)
{
    TauxTVA rate;
    InitTauxTVA(rate);
    EXPECT_EQ(rate.rate, 19.6);
    EXPECT_TRUE(rate.IsApplicable());
    EXPECT_EQ(rate.EffectiveRate(), 19.6);
    for (uint8_t kind = 0; kind < 10; ++kind) {
        rate.kind = kind;
        // The exempt kinds are spelled out here rather than taken from the code under test. The
        // loop changes `kind` alone: for kind 2 the stored rate remains 19.6 while EffectiveRate
        // gives 0.0.
        const bool exempt = kind == 2 || kind == 3 || kind == 5 || kind == 6 || kind == 7;
        EXPECT_EQ(rate.IsApplicable(), !exempt) << int(kind);
        EXPECT_EQ(rate.EffectiveRate(), exempt ? 0.0 : 19.6) << int(kind);
    }
}

TEST(AccountRecords, CompteHeaderIsKindOneVersionNine)
{
    const int32_t now = MakeDate(2, 5, 2025);
    // Must precede InitCompteHeader, since the header takes the current date, expected at offset
    // 6.
    FrozenClock clock(now);
    CompteFileHeader header;
    std::memset(static_cast<void*>(&header), 0xCD, sizeof header);
    InitCompteHeader(header);
    EXPECT_EQ(At<uint32_t>(&header, 0), kStoredRecordMagic);
    EXPECT_EQ(At<uint8_t>(&header, 4), kBlockKindCompteHeader);
    EXPECT_EQ(At<int32_t>(&header, 6), now);
    EXPECT_EQ(At<int32_t>(&header, 14), 0);
    EXPECT_EQ(At<uint8_t>(&header, 18), 0);
    EXPECT_EQ(At<uint8_t>(&header, 19), 9);
    EXPECT_EQ(At<uint8_t>(&header, 20), 9);
    EXPECT_EQ(At<uint16_t>(&header, 22), 1);
    EXPECT_EQ(At<uint8_t>(&header, 24), 0);
    EXPECT_EQ(At<double>(&header, 280), 0.0);
    EXPECT_EQ(At<double>(&header, 336), 0.0);
    EXPECT_EQ(At<uint8_t>(&header, 348), 1);
    EXPECT_EQ(At<uint8_t>(&header, 349), 0);
    EXPECT_EQ(At<uint8_t>(&header, 366), 0);
    EXPECT_EQ(At<uint8_t>(&header, 377), 0);
}

TEST(AccountRecords, TextInitialisersSetLengthBytesOnly)
{
    BankInfo info;
    std::memset(static_cast<void*>(&info), 'x', sizeof info);
    InitBankInfo(info);
    // These are the length bytes of the texts. Zeroing them empties the texts without touching
    // their characters.
    for (size_t offset : {0, 52, 58, 64, 76, 80, 152, 162, 194, 296, 316, 336, 378, 410, 624, 636}) {
        EXPECT_EQ(At<uint8_t>(&info, offset), 0) << offset;
    }
    // Bytes 1 and 51, between the length bytes at 0 and 52, keep the filler: an initialised record
    // is therefore not all zeros, and comparing two byte by byte could find false differences.
    EXPECT_EQ(At<uint8_t>(&info, 1), 'x');
    EXPECT_EQ(At<uint8_t>(&info, 51), 'x');

    VRLOwnerAddress address;
    std::memset(static_cast<void*>(&address), 'y', sizeof address);
    EXPECT_FALSE(IsOwnerAddressEmpty(address));
    ClearAddressLines(address);
    EXPECT_TRUE(IsOwnerAddressEmpty(address));
    // Old characters remain while the address already counts as empty, so emptiness rests on the
    // lengths; a length of 1 in `email` is enough to end it.
    EXPECT_EQ(At<uint8_t>(&address, 33), 'y');
    address.email[0] = 1;
    EXPECT_FALSE(IsOwnerAddressEmpty(address));
}

TEST(AccountRecords, SettingsRecordsTakeTheirDefaults)
{
    EcheancierAlerts alerts;
    InitEcheancierAlerts(alerts);
    const double amounts[] = {20.0, 20.0, 1500.0, 0.0};
    // Each alert takes 10 bytes, a flag and then an amount 2 bytes further on: the third has its
    // flag at 20 and 1500.0 at 22. The fourth is flagged too, although its amount is 0.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(At<uint8_t>(&alerts, 10 * i), 1);
        EXPECT_EQ(At<double>(&alerts, 10 * i + 2), amounts[i]);
    }

    VRLInternetSettings web;
    InitWebAccessSettings(web);
    EXPECT_EQ(Text(web.address), "http://");
    EXPECT_EQ(At<int16_t>(&web, 514), 5);
    EXPECT_EQ(At<uint8_t>(&web, 2052), 1);

    VRLCompteListPrefs list;
    InitCompteParams(list);
    EXPECT_EQ(At<int16_t>(&list, 10), 5);
    EXPECT_EQ(At<uint8_t>(&list, 40), 1); // the deposit's "group" flag at 32 + 8
    EXPECT_EQ(At<uint8_t>(&list, 45), 1);

    VRLTelPrefs tel;
    InitTelLine(tel);
    EXPECT_EQ(At<uint8_t>(&tel, 12), 1);
    EXPECT_EQ(At<uint8_t>(&tel, 22), 1);
    EXPECT_EQ(At<uint8_t>(&tel, 30), 2);

    VRLSmallNoteInfos note;
    InitSmallNoteInfos(note);
    EXPECT_EQ(note.left, -1);
    EXPECT_EQ(note.height, 120);
}

TEST(AccountRecords, PeriodsRunOverTheCurrentOrPreviousYear)
{
    // A moment 4000 past the start of 17 August: the exact bounds expected below show that neither
    // the day nor the offset carries over, just the year.
    FrozenClock clock(MakeDate(17, 8, 2024) + 4000);
    VRLCompteBilanPrefs bilan;
    InitModulePeriodPrefs(bilan);
    EXPECT_EQ(bilan.periodStart, MakeDate(1, 1, 2024));
    // The ends differ between records: this one stops at the first day of December, the `tresor`
    // one at 1 January of the next year, and the previous-year period at 31 December.
    EXPECT_EQ(bilan.periodEnd, MakeDate(1, 12, 2024));
    EXPECT_EQ(bilan.columns, 1);

    VRLCompteTitresPrefs titres;
    InitModulePeriodPrefsC(titres);
    EXPECT_EQ(titres.byte7, 0);
    EXPECT_EQ(titres.columns, 0);

    VRLCompteFiltresPrefs filtres;
    InitModulePeriodPrefsB(filtres);
    EXPECT_EQ(filtres.filterSheetId, 0);
    EXPECT_EQ(filtres.period.byte7, 1);

    VRLCompteTresorPrefs tresor;
    InitModulePeriodPrefsD(tresor);
    EXPECT_EQ(tresor.periodStart, MakeDate(1, 1, 2024));
    EXPECT_EQ(tresor.periodEnd, MakeDate(1, 1, 2025));
    EXPECT_EQ(tresor.int22, 200);

    PeriodRecord previous;
    InitPreviousYearPeriod(previous);
    // The unary plus hands EXPECT_EQ a copy of the value instead of a reference to the member
    // inside the record.
    EXPECT_EQ(+previous.start, MakeDate(1, 1, 2023));
    EXPECT_EQ(+previous.end, MakeDate(31, 12, 2023));
}

TEST(AccountRecords, ColorTableNamesAndColoursItsEntries)
{
    GroupSettingsRecord settings;
    InitColorTable(settings);
    EXPECT_EQ(settings.amountDecimals, 2);
    EXPECT_EQ(Text(settings.colors[0].name), "Uni");
    EXPECT_EQ(Text(settings.colors[1].name), "Dépense");
    EXPECT_EQ(settings.colors[1].red, 0x9999u);
    EXPECT_EQ(settings.colors[1].blue, 0u);
    EXPECT_EQ(+settings.colors[4].green, 0x5555u);
    EXPECT_EQ(Text(settings.colors[10].name), "Période N-2");
    // From the twelfth entry on, names are numbered by position from 1, so index 11 gives 12 and
    // index 31 gives 32.
    EXPECT_EQ(Text(settings.colors[11].name), "Couleur 12");
    EXPECT_EQ(Text(settings.colors[31].name), "Couleur 32");
    EXPECT_EQ(settings.colors[31].red, 0u);
    // The seven bytes at offset 1096 are compared as one block, so a shift of any of them fails
    // the test.
    const uint8_t trailer[] = {1, 1, 5, 0, 0, 0, 1};
    EXPECT_EQ(std::memcmp(reinterpret_cast<const uint8_t*>(&settings) + 1096, trailer, sizeof trailer), 0);
}

TEST(AccountRecords, ColorNamesAreCutToTwentyCharacters)
{
    // Stands in for the string table: number 37602 names entry 1, and 37612 is the pattern for the
    // numbered entries. Any other number finds no string.
    port::SetStringTableSource([](uint32_t number) -> std::optional<std::string> {
        if (number == 37602) {
            return std::string("D\xE9penses exceptionnelles"); // Windows-1252
        }
        if (number == 37612) {
            // The literal is split because a hex escape takes every hex digit that follows, and
            // the next letter, e, is one.
            return std::string("Couleur personnalis\xE9"
                               "e ^1");
        }
        return std::nullopt;
    });
    GroupSettingsRecord settings;
    InitColorTable(settings);
    // Removed before the checks, so that a failure cannot leave this source in place for later
    // tests.
    port::SetStringTableSource({});
    // The cut counts single-byte characters: "Dépenses " takes 9, leaving 11 for "exceptionne".
    // The accent counts as one, though it takes two bytes in UTF-8. In the numbered pattern the
    // cut falls before the placeholder, so the number is lost.
    EXPECT_EQ(Text(settings.colors[1].name), "Dépenses exceptionne");
    EXPECT_EQ(Text(settings.colors[20].name), "Couleur personnalisé");
    EXPECT_EQ(settings.colors[1].unused, 0);
}
