// The group's settings records: module preference records and dialog positions stored at
// closing, colours, decimals, defaults and the formulas of budget cells.

#include "foundation/CPRGBColor.h"
#include "foundation/DateFunctions.h"
#include "model/group/GroupListSets.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/VRLUserPostesSet.h"
#include "model/group/tests/MemoryGroupe.h"

#include <gtest/gtest.h>

#include <cstring>

// A group that has stored nothing must still write a full set of records on closing, each under
// its fixed id, name and size. The count of 16 equals the number of rows in the table, so together
// they also rule out a record that is not listed.
TEST(GroupSettings, ClosingStoresEveryPreferenceRecordAndPositionByName)
{
    // Dialog positions are shared by all groups in the process. Without the reset, a position left
    // by another test would be stored here.
    VRLUserPreferences::ResetDialogPositions();
    MemoryGroupe groupe;
    groupe.ReadPreferenceRecords();
    // One coordinate is changed and the other left alone, so the record read back at the end
    // should hold 120 and the unset value -1.
    groupe.GetWindowPosition3()->v = 120;
    groupe.WritePreferenceRecords();

    CPResourceSet& preferences = groupe.GetPreferencesSet();
    EXPECT_EQ(preferences.Count(), 16);
    struct Expected {
        int16_t id;
        const char* name;
        uint32_t size;
    };
    const Expected records[] = {{1014, "Identité", 384},
                                {1042, "Dizorod", 6},
                                {1003, "Soldes globaux", 6},
                                {1008, "Bilan global", 20},
                                {1036, "Affectations globales", 22},
                                {1037, "BilanCroise global", 22},
                                {1013, "Filtres globaux", 22},
                                {1016, "Trésorerie globale", 28},
                                {1017, "Portefeuille global", 20},
                                {1010, "Budget", 20},
                                {1025, "Convertisseur Euro", 26},
                                {1035, "Envoi des soldes", 1038},
                                {1040, "Backup", 10},
                                {1045, "Echeancier", 2},
                                {1041, "GrophView", 8},
                                {1043, "Livre de comptes", 10}};
    // The name is compared before the size, and the size check prints the name, so a failure tells
    // which record is meant.
    for (const Expected& record : records) {
        Str255 name;
        preferences.GetName(record.id, name);
        EXPECT_EQ(name.ToUtf8(), record.name);
        EXPECT_EQ(preferences.GetSize(record.id), record.size) << record.name;
    }
    CPResourceSet& positions = groupe.GetDialogPositionsSet();
    EXPECT_EQ(positions.Count(), 4);
    Str255 name;
    positions.GetName(kPositionSousOperations, name);
    // Stored in the Windows character set, byte for byte.
    EXPECT_EQ(name.View(), "Position Sous)op\xE9rations");
    // Cleared to zero first, so that the -1 found below must have come from the stored record.
    WindowPosition stored{};
    positions.ReadRecord(kPositionOperations, &stored, sizeof(stored));
    EXPECT_EQ(stored.v, 120);
    EXPECT_EQ(stored.h, -1);
}

// Positions are corrected when read, not when stored. {10, 5000} comes back as {44, 1014} and
// {5000, -20} as {758, -20}, so a window slightly off the left edge is left where it is. A
// position with no record stays at -1.
TEST(GroupSettings, PositionsComeBackInsideTheScreenAndOutliveTheGroup)
{
    VRLUserPreferences::ResetDialogPositions();
    {
        MemoryGroupe first;
        WindowPosition placed{10, 5000};
        // The length of 4 covers the two 16-bit coordinates, v then h. The name given here plays
        // no part in finding the record, which goes by id.
        first.GetDialogPositionsSet().StoreRecord(kPositionEnumerations, Str255::FromUtf8("x"), &placed, 4);
        WindowPosition low{5000, -20};
        first.GetDialogPositionsSet().StoreRecord(kPositionPreferences, Str255::FromUtf8("y"), &low, 4);
        first.ReadPreferenceRecords();
        const WindowPosition* one = first.GetWindowPosition1();
        EXPECT_EQ(one->v, 44);
        EXPECT_EQ(one->h, 1014);
        const WindowPosition* two = first.GetWindowPosition2();
        EXPECT_EQ(two->v, 758);
        EXPECT_EQ(two->h, -20);
        EXPECT_EQ(first.GetWindowPosition4()->v, -1);
    }
    MemoryGroupe next;
    // The second group has no stored position of its own and nothing was reset in between, so 1014
    // is the value the first group left in the shared positions.
    next.ReadPreferenceRecords();
    EXPECT_EQ(next.GetWindowPosition1()->h, 1014);
}

// Indexes run from 0 to 31, while the generated names count from 1: index 31 is "Couleur 32".
TEST(GroupSettings, ColoursByIndex)
{
    MemoryGroupe groupe;
    Str255 name;
    CPRGBColor color;
    groupe.GetColor(1, color, &name);
    EXPECT_EQ(name.ToUtf8(), "Dépense");
    EXPECT_EQ(color.red, 0x9999u);
    groupe.GetColor(31, color, &name);
    EXPECT_EQ(name.ToUtf8(), "Couleur 32");
    // Just past either end of the range, both output arguments must keep what the caller put in
    // them.
    for (int16_t outside : {int16_t(32), int16_t(-1)}) {
        CPRGBColor mine{1, 2, 3};
        Str255 untouched = Str255::FromUtf8("mine");
        groupe.GetColor(outside, mine, &untouched);
        EXPECT_EQ(mine, (CPRGBColor{1, 2, 3}));
        EXPECT_EQ(untouched.ToUtf8(), "mine");
    }
}

// The limits are applied by the getters, so values out of range may sit in the record, as they
// would after loading a file. 9 and 300 read as 4, and -3 reads as 0. The default of 5 for
// quantities shows that their upper limit is not the 4 used for the other two.
TEST(GroupSettings, DecimalsFromAFileReadWithinTheirBounds)
{
    MemoryGroupe groupe;
    EXPECT_EQ(groupe.GetAmountDecimals(), 2);
    EXPECT_EQ(groupe.GetQuantityDecimals(), 5);
    EXPECT_EQ(groupe.GetCoursDecimals(), 0);
    GroupSettingsRecord& settings = groupe.GetSettings();
    settings.amountDecimals = 9;
    settings.quantityDecimals = -3;
    settings.priceDecimals = 300;
    EXPECT_EQ(groupe.GetAmountDecimals(), 4);
    EXPECT_EQ(groupe.GetQuantityDecimals(), 0);
    EXPECT_EQ(groupe.GetCoursDecimals(), 4);
}

TEST(GroupSettings, ModuleRecordDefaults)
{
    MemoryGroupe groupe;
    // The defaults follow the current date, so the expected values are worked out from the same
    // year rather than written as constants.
    const uint16_t year = uint16_t(GetCurrentYear());
    BilanPrefs bilan;
    groupe.GetBilanPrefs(3, bilan);
    EXPECT_EQ(bilan.periodStart, MakeDate(1, 1, year));
    // The period ends on 1 December, the first day of its last month, not on the 31st.
    EXPECT_EQ(bilan.periodEnd, MakeDate(1, 12, year));
    EXPECT_EQ(bilan.columns, 1);
    TresorPrefs tresor;
    groupe.GetTresorPrefs(tresor);
    EXPECT_EQ(tresor.periodEnd, MakeDate(1, 1, uint16_t(year + 1)));
    LivreDizorodPrefs livre;
    groupe.GetLivreDizorodPrefs(livre);
    // The unary plus hands EXPECT_EQ a plain value instead of a reference to the record's field.
    // The default period is the whole of the previous year.
    EXPECT_EQ(+livre.start, MakeDate(1, 1, uint16_t(year - 1)));
    EXPECT_EQ(+livre.end, MakeDate(31, 12, uint16_t(year - 1)));
    EuroConverterPrefs converter;
    groupe.GetEuroConverterPrefs(converter);
    EXPECT_EQ(converter.fromCurrency, FourCharLo("FRF "));
    EXPECT_EQ(converter.toCurrency, FourCharLo("EUR "));
    EXPECT_EQ(groupe.GetBilanModule(4), nullptr);
}

TEST(GroupSettings, BudgetFormulasKeptSortedPerLine)
{
    MemoryGroupe groupe;
    Str255 name = Str255::FromUtf8("Loisirs");
    Poste poste;
    // The budget line must exist first, because its formula record takes over its name, as checked
    // below.
    groupe.GetPostesSet().AddRecord(7, name, poste, nullptr);

    groupe.SetPosteExtraItem(7, 1, 2025, MakePosteExtraItem(1, 2025, Str255::FromUtf8("10+2")));
    CPResourceSet& extras = groupe.GetPostesExtraSet();
    // A 20-byte header, a 2-byte count and one item of 84 bytes: 20 + 2 + 84 = 106.
    EXPECT_EQ(extras.GetSize(7), 106u);
    Str255 recordName;
    extras.GetName(7, recordName);
    EXPECT_EQ(recordName.ToUtf8(), "Loisirs");

    groupe.SetPosteExtraItem(7, 3, 2024, MakePosteExtraItem(3, 2024, Str255::FromUtf8("3*4")));
    groupe.SetPosteExtraItem(7, 12, 2024, MakePosteExtraItem(12, 2024, Str255::FromUtf8("(1)")));
    // The month and year match an item already there, so its formula is replaced. Four calls thus
    // leave three items, and the record measures 20 + 2 + 3 * 84 = 274 bytes.
    groupe.SetPosteExtraItem(7, 3, 2024, MakePosteExtraItem(3, 2024, Str255::FromUtf8("5/5")));
    EXPECT_EQ(extras.GetSize(7), 20u + 2u + 3u * 84u);

    PosteExtra header;
    CPArray_T<PosteExtraItem> items;
    groupe.GetPostesExtraSet().ReadRecordWithItems(7, header, items);
    // Items count from 1 and are ordered by year, then month: 3/2024, 12/2024, 1/2025. The item
    // entered first has therefore moved to the end. The assertion stops the test before an item
    // that isn't there could be read.
    ASSERT_EQ(items.GetCount(), 3u);
    EXPECT_EQ(PosteExtraItemMonth(items.GetItem(1)), 3);
    EXPECT_EQ(PosteExtraItemFormula(items.GetItem(1)).ToUtf8(), "5/5");
    EXPECT_EQ(PosteExtraItemMonth(items.GetItem(2)), 12);
    EXPECT_EQ(PosteExtraItemYear(items.GetItem(3)), 2025);

    PosteExtraItem found = MakePosteExtraItem(0, 0, Str255());
    EXPECT_TRUE(groupe.GetPosteExtraItem(7, 12, 2024, found));
    EXPECT_EQ(PosteExtraItemFormula(found).ToUtf8(), "(1)");
    // The missing cells fall before the first item, between two items and after the last one, the
    // three places where a search in a sorted list can come out empty.
    for (auto [month, year] : {std::pair{2, 2024}, std::pair{6, 2024}, std::pair{2, 2025}})
        EXPECT_FALSE(groupe.GetPosteExtraItem(7, int16_t(month), int16_t(year), found));
    EXPECT_FALSE(groupe.GetPosteExtraItem(8, 1, 2025, found));
}

// Closing may be announced from more than one place, so the second call has to stay silent.
TEST(GroupSettings, ClosingNoticeOnce)
{
    MemoryGroupe groupe;
    int notices = 0;
    struct Counter : CPListener {
        int* count;
        void ListenToMessage(CPBroadcaster*, FourCharCode messageClass, int32_t message, void*) override
        {
            if (messageClass == kMsgClassGroupe && message == kMsgGroupeClosing)
                ++*count;
        }
    } counter;
    counter.count = &notices;
    groupe.AddListener(&counter);
    groupe.NotifyClosing();
    groupe.NotifyClosing();
    EXPECT_EQ(notices, 1);
    // The listener is a local declared after the group and is destroyed before it, so it is taken
    // off while both still exist.
    groupe.RemoveListener(&counter);
}

TEST(GroupSettings, AttachedModulesAndTheHandheldChoice)
{
    MemoryGroupe groupe;
    int first = 0;
    int second = 0;
    EXPECT_TRUE(groupe.AttachObject(&first));
    EXPECT_TRUE(groupe.AttachObject(&second));
    // An object is attached at most once; the second attempt is refused and leaves the list as it
    // was.
    EXPECT_FALSE(groupe.AttachObject(&second));
    int32_t index = 0;
    ASSERT_TRUE(groupe.FindObject(&second, index));
    EXPECT_EQ(index, 2);
    EXPECT_TRUE(groupe.DetachObject(&first));
    EXPECT_FALSE(groupe.DetachObject(&first));
    ASSERT_TRUE(groupe.FindObject(&second, index));
    // Indexes count from 1 and close up after a removal: with the first object gone, the second
    // moves from 2 to 1. An index kept across a detach is therefore out of date.
    EXPECT_EQ(index, 1);

    int32_t choice = 7;
    // With no record stored, the value passed in comes back as the answer. Once a choice is
    // stored, in 4 bytes, it takes precedence.
    EXPECT_EQ(groupe.GetSynchroDazodoPrefs(choice), 7);
    groupe.SetSynchroDazodoPrefs(3);
    EXPECT_EQ(groupe.GetPreferencesSet().GetSize(kPrefGroupeSynchroDazodo), 4u);
    EXPECT_EQ(groupe.GetSynchroDazodoPrefs(choice), 3);
}
