// The member records kept in the account's PREF set, and the records read and stored on demand.

#include "foundation/CPText.h"
#include "model/account/tests/MemoryCompte.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The size is that of the stored record in bytes, so a change to a record's layout shows up here.
struct ExpectedRecord {
    int16_t id;
    const char* name;
    uint32_t size;
};

// The catalogue as the account file holds it.
constexpr ExpectedRecord kCatalogue[] = {
    {900, "Banque", 642},     {901, "DefaultValues", 14}, {1014, "UserAddress", 384}, {1000, "Liste", 46},
    {1001, "Bilan", 20},      {1038, "Affectations", 22}, {1039, "Bilan croisé", 22}, {1009, "Filtres", 22},
    {1005, "Trésorerie", 28}, {1011, "Portefeuille", 20}, {1006, "Internet", 32},     {1002, "Notes", 2},
    {1044, "Echéancier", 40},
};

} // namespace

// An account that is only opened and closed must write the whole catalogue.
TEST(VRLComptePrefs, ClosedAccountGainsEveryCatalogueRecord)
{
    MemoryCompteFiles files;
    {
        MemoryCompte compte(files);
        compte.Initialise(true);
    }
    MemoryCompte reopened(files);
    // Read without initialising the reopened account, so the records found are those that the
    // first account left in the files.
    VRLComptePreferencesSet& preferences = reopened.GetPreferencesSet();
    // An exact count, so an extra record fails the test as surely as a missing one.
    EXPECT_EQ(preferences.Count(), int16_t(std::size(kCatalogue)));
    for (const ExpectedRecord& record : kCatalogue) {
        ASSERT_TRUE(preferences.Exists(record.id)) << record.id;
        Str255 name;
        EXPECT_EQ(preferences.GetName(record.id, name).ToUtf8(), record.name);
        EXPECT_EQ(preferences.GetSize(record.id), record.size) << record.id;
    }
}

// Changes are made in an inner block, so the first account is destroyed before the second one
// opens the same files.
TEST(VRLComptePrefs, RecordsChangedWhileOpenAreFoundAfterReopening)
{
    MemoryCompteFiles files;
    {
        MemoryCompte compte(files);
        compte.Initialise(true);
        VRLCompteTresorPrefs tresor;
        // The record is read before it is stored again, so its other fields keep their values.
        compte.GetTresorPrefs(tresor).int22 = 321;
        compte.SetTresorPrefs(tresor);
        VRLTelPrefs tel;
        compte.GetTelPrefs(tel).coloring = 8;
        compte.SetTelPrefs(tel);
        compte.SetLastNoteId(1042);
        VRLCompteRelevesPrefs releves{FourCharLo("USD ")};
        compte.SetRelevesPrefs(releves);
        OperationDefaults defaults;
        compte.GetDefaultValues(defaults).monthRule = 0; // stored as 0, read as the current month
        compte.SetDefaultValues(defaults);
    }
    MemoryCompte compte(files);
    compte.Initialise(true);
    VRLCompteTresorPrefs tresor;
    EXPECT_EQ(compte.GetTresorPrefs(tresor).int22, 321);
    VRLTelPrefs tel;
    EXPECT_EQ(compte.GetTelPrefs(tel).coloring, 8);
    int16_t note = 0;
    EXPECT_EQ(compte.GetLastNoteId(note), 1042);
    VRLCompteRelevesPrefs releves;
    // The currency stored above is not kept across reopening: it reads back as 0, unlike the other
    // values.
    EXPECT_EQ(+compte.GetRelevesPrefs(releves).currency, 0u);
    OperationDefaults defaults;
    // 0xFFFE is -2 in a signed 16-bit field; the cast compares the bit pattern.
    EXPECT_EQ(uint16_t(compte.GetDefaultValues(defaults).monthRule), 0xFFFE);
}

// A stored record may be shorter than the structure. Its bytes overwrite the start, and the fields
// beyond keep their defaults.
TEST(VRLComptePrefs, ShorterStoredRecordFillsOnlyItsHead)
{
    MemoryCompteFiles files;
    {
        // A record written by an older version: the first six bytes only.
        CPStreamResourceStorage storage(files.resourceStream);
        // Writes the record straight to the resource stream. The block ends first, so that the
        // account finds it already there when it initialises.
        VRLComptePreferencesSet preferences(storage);
        // 0x55 comes first because numbers are stored low byte first, so it reads back as the
        // value 0x55.
        const uint8_t head[] = {0x55, 0, 0, 0, 0, 0};
        Str255 name = Str255::FromUtf8("Liste");
        preferences.AddRecord(kPrefListe, name, head, sizeof(head), nullptr);
    }
    MemoryCompte compte(files);
    compte.Initialise(true);
    VRLCompteListPrefs list;
    compte.GetListPrefs(list);
    EXPECT_EQ(list.devise, 0x55u);
    EXPECT_EQ(list.primarySortKey, 0);
    // These last three values are not zero, so they can only be defaults: filling the missing tail
    // with zeros would fail here.
    EXPECT_EQ(list.colorMode, 2);
    EXPECT_EQ(list.autoCompleteLabel, 1);
    EXPECT_EQ(list.remise.group, 1);
}

// The account is never initialised here, as these records are read from and written to the
// preferences set at each call.
TEST(VRLComptePrefs, OnDemandRecordsDefaultAndAreStoredAtOnce)
{
    MemoryCompteFiles files;
    MemoryCompte compte(files);
    VRLInternetSettings internet;
    InitWebAccessSettings(internet);
    compte.GetInternetSettings(internet);
    // What a caller gets when no record is stored yet: format 0 and an address holding just the
    // scheme.
    EXPECT_EQ(internet.format, 0);
    EXPECT_EQ(PStringView(internet.address), "http://");

    SetPString(internet.address, "https://banque.example");
    compte.SetInternetSettings(internet);
    VRLSynchroDazodoState state;
    ClearSevenBytes(state);
    state.marks[0] = 1;
    compte.SetSynchroDazodoState(state);

    VRLInternetSettings again;
    // The structure is reset before reading, so the address checked below can only come from the
    // stored record.
    InitWebAccessSettings(again);
    EXPECT_EQ(PStringView(compte.GetInternetSettings(again).address), "https://banque.example");
    VRLSynchroDazodoState read;
    ClearSevenBytes(read);
    EXPECT_EQ(compte.GetSynchroDazodoState(read).marks[0], 1);
    Str255 name;
    // The setter creates the record under this fixed name if it is not there yet.
    EXPECT_EQ(compte.GetPreferencesSet().GetName(kPrefSynchroDazodo, name).ToUtf8(), "SynchroDazodo");
    EXPECT_EQ(compte.GetPreferencesSet().GetSize(kPrefInternetSettings), 2310u);
}

// The specification is split in three: the account's own name, the folder with its closing
// backslash, and the extension, kept in the type and not in the name.
TEST(VRLComptePrefs, TelFileLiesBesideTheAccountFile)
{
    MemoryCompteFiles files;
    MemoryCompte compte(files);
    CPFileSpec tel;
    compte.GetTelFileSpec(tel);
    EXPECT_EQ(PStringView(tel.name), "Courant");
    EXPECT_EQ(PStringView(tel.folder), "\\Comptes\\");
    EXPECT_EQ(tel.type, FourCharLo(".TEL"));
}

// The name and the text are treated differently when the note does not exist: the caller's name is
// left alone, but the text it passed in is emptied.
TEST(VRLComptePrefs, AMissingNoteReadsEmptyAndKeepsTheName)
{
    MemoryCompteFiles files;
    MemoryCompte compte(files);
    Str255 name = Str255::FromUtf8("garde");
    CPText text(Str255::FromUtf8("texte").GetPtr());
    compte.ReadNote(1000, name, text);
    EXPECT_EQ(name.ToUtf8(), "garde");
    Str255 characters;
    EXPECT_EQ(text.GetText(characters).ToUtf8(), "");
}
