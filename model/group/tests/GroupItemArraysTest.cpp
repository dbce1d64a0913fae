// The group's records that carry their item arrays: budget lines with their monthly amounts.

#include "foundation/CPArray.h"
#include "model/account/tests/MessageRecorder.h"
#include "model/group/VRLUserPostesSet.h"
#include "model/group/tests/MemoryGroupe.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// The tests store budget lines in the group's own set and read them back, both through the calls
// that handle header and items together and as raw bytes laid out by hand.
class GroupItemArrays : public ::testing::Test {
protected:
    // Months run from January 2020 without a gap, so an item's position can be told from its date:
    // n = 12 gives month 1 of 2021.
    static CPArray_T<BudgetItem> Amounts(int count)
    {
        CPArray_T<BudgetItem> items;
        for (int n = 0; n < count; ++n) {
            BudgetItem item{};
            item.month = uint16_t(n % 12 + 1);
            item.year = uint16_t(2020 + n / 12);
            items.AppendItem(item);
        }
        return items;
    }
    int16_t Add(const char* name, int amounts)
    {
        Str255 recordName = Str255::FromUtf8(name);
        const int16_t id = Postes().NewUniqueId();
        Postes().AddRecordWithItems(id, recordName, Poste{}, Amounts(amounts), nullptr);
        return id;
    }
    VRLUserPostesSet& Postes() { return mGroupe.GetPostesSet(); }
    // Stores raw bytes under a new budget line named `name`.
    int16_t AddRaw(const char* name, const std::vector<uint8_t>& bytes)
    {
        Str255 recordName = Str255::FromUtf8(name);
        const int16_t id = Postes().NewUniqueId();
        // Naming the base class bypasses the handling of items, so the bytes are stored exactly as
        // given, whatever their layout.
        Postes().CPResourceSet::AddRecord(id, recordName, bytes.data(), int32_t(bytes.size()), nullptr);
        return id;
    }

    MemoryGroupe mGroupe;
};

} // namespace

TEST_F(GroupItemArrays, StoredSizeFollowsTheItems)
{
    const struct {
        int amounts;
        // An empty line takes 24 bytes, the header and a two-byte count, and each amount adds 16:
        // 24 + 100 × 16 = 1624.
        uint32_t bytes;
    } cases[] = {{0, 24}, {1, 40}, {100, 1624}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amounts);
        // The three lines are added under one name, so everything after this goes by id.
        const int16_t id = Add("Ligne", c.amounts);
        EXPECT_EQ(Postes().GetSize(id), c.bytes);
        Poste header;
        // Declared inside the loop because reading appends; an array shared between cases would
        // add up their counts.
        CPArray_T<BudgetItem> items;
        Postes().ReadRecordWithItems(id, header, items);
        ASSERT_EQ(items.GetCount(), uint32_t(c.amounts));
        if (c.amounts > 0) {
            // GetItem counts from 1, so the count itself is the last item's position. For 100
            // amounts its year is 2020 + 99 / 12 = 2028. With no amounts there is no last item to
            // read.
            EXPECT_EQ(items.GetItem(uint32_t(c.amounts)).year, 2020 + (c.amounts - 1) / 12);
        }
    }
}

TEST_F(GroupItemArrays, ReadingAppendsToTheCallersArray)
{
    const int16_t id = Add("Maison", 3);
    Poste header;
    // Starts with two items to show that they survive: 2 + 3 = 5, then 8 after the second read. A
    // caller who wants only the stored items must pass an empty array.
    CPArray_T<BudgetItem> items = Amounts(2);
    Postes().ReadRecordWithItems(id, header, items);
    EXPECT_EQ(items.GetCount(), 5u);
    Postes().ReadRecordWithItems(id, header, items);
    EXPECT_EQ(items.GetCount(), 8u);
}

TEST_F(GroupItemArrays, HeaderAloneAndLongCountsReadBack)
{
    Poste poste{};
    poste.color = 7;
    // The record ends right after the header, without even a count, and must read as a line with
    // no amounts.
    std::vector<uint8_t> bare(sizeof(Poste));
    std::memcpy(bare.data(), &poste, sizeof(Poste));
    const int16_t bareId = AddRaw("Nue", bare);

    // Four count bytes in place of two.
    std::vector<uint8_t> wide = bare;
    const int32_t count = 2;
    // What follows the header is 4 + 2 × 16 = 36 bytes, where a two-byte count would give 34.
    wide.insert(wide.end(), reinterpret_cast<const uint8_t*>(&count),
                reinterpret_cast<const uint8_t*>(&count) + 4);
    CPArray_T<BudgetItem> two = Amounts(2);
    for (uint32_t n = 1; n <= 2; ++n) {
        const BudgetItem item = two.GetItem(n);
        const auto* bytes = reinterpret_cast<const uint8_t*>(&item);
        wide.insert(wide.end(), bytes, bytes + sizeof(BudgetItem));
    }
    const int16_t wideId = AddRaw("Large", wide);

    Poste header;
    CPArray_T<BudgetItem> items;
    Postes().ReadRecordWithItems(bareId, header, items);
    EXPECT_EQ(header.color, 7);
    EXPECT_EQ(items.GetCount(), 0u);
    Postes().ReadRecordWithItems(wideId, header, items);
    // The array is reused, and the total is exact only because the bare record added nothing to
    // it.
    ASSERT_EQ(items.GetCount(), 2u);
    // The second item's month also proves that the items were read from the right offset: taken
    // two bytes off, the fields would not line up.
    EXPECT_EQ(items.GetItem(2).month, 2);
}

TEST_F(GroupItemArrays, StoringAddsRewritesAndRenames)
{
    // Created before the first Add so that the adding message is heard as well.
    MessageRecorder messages(Postes());
    const int16_t id = Add("Maison", 1);
    EXPECT_EQ(messages.NumbersOf(kMsgClassResourceSet), std::vector<int32_t>{kMsgResourceAdded});

    // The rows run in order on the same record. "MAISON" differs from the stored "Maison" only in
    // letter case, so the old spelling stays and no renaming is announced; "Logement" is a real
    // change and is announced after the write.
    const struct {
        const char* name;
        std::vector<int32_t> heard;
        const char* stored;
    } cases[] = {
        {"MAISON", {kMsgResourceWritten}, "Maison"},
        {"Logement", {kMsgResourceWritten, kMsgResourceRenamed}, "Logement"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.Clear();
        // The id already exists, so its content is replaced and not added to: one amount becomes
        // four, for 24 + 4 × 16 = 88 bytes.
        EXPECT_TRUE(Postes().StoreRecordWithItems(id, Str255::FromUtf8(c.name), Poste{}, Amounts(4)));
        EXPECT_EQ(messages.NumbersOf(kMsgClassResourceSet), c.heard);
        Str255 name;
        EXPECT_EQ(Postes().GetName(id, name).ToUtf8(), c.stored);
        EXPECT_EQ(Postes().GetSize(id), 24u + 4 * sizeof(BudgetItem));
    }

    // A new id with a clashing name is numbered.
    messages.Clear();
    // No record has this id yet, so storing adds one. "Logement" is by now the name of the first
    // line, hence the clash.
    const int16_t other = Postes().NewUniqueId();
    EXPECT_TRUE(Postes().StoreRecordWithItems(other, Str255::FromUtf8("Logement"), Poste{}, Amounts(0)));
    EXPECT_EQ(messages.NumbersOf(kMsgClassResourceSet), std::vector<int32_t>{kMsgResourceAdded});
    Str255 name;
    EXPECT_EQ(Postes().GetName(other, name).ToUtf8(), "Logement 1");

    messages.Clear();
    Postes().RemoveRecordById(id);
    EXPECT_EQ(messages.NumbersOf(kMsgClassResourceSet), std::vector<int32_t>{kMsgResourceRemoved});
    EXPECT_FALSE(Postes().Exists(id));
}
