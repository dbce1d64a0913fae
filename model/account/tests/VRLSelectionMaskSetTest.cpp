/*
 * Checks sets that hold a selection mask in memory but store it as a list of another size.
 * `LabelMaskSet` supplies the two conversions: adding or writing a record goes through `Encode`,
 * and reading goes through `Decode`, whose refusal becomes an exception. The tests use it on a set
 * sorted by itself and on one whose order is kept in a separate resource set.
 */
#include "model/account/VRLSelectionMaskSet.h"
#include "foundation/CPException.h"
#include "foundation/CPHandleStream.h"
#include "foundation/CPStreamResourceStorage.h"
#include "foundation/Str255.h"
#include "foundation/tests/ErrorCapture.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/RecordSetTexts.h"
#include "model/totals/VRLSelectionMask.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Stores the label and the amount bounds only (a list of 272 bytes); a stored list of any other
// size does not validate.
constexpr uint32_t kListSize = 256 + 16;

// The base is a parameter so that filters and selections share the same conversion; the
// constructors come from the base unchanged.
template <typename Base> class LabelMaskSet : public Base {
public:
    using Base::Base;

protected:
    void Encode(const VRLSelectionMask& mask, Handle& criteria) override
    {
        std::vector<uint8_t> bytes(kListSize);
        std::memcpy(bytes.data(), mask.label, 256);
        // Takes 16 bytes from `amountLow` onwards, so both amount bounds must stay next to each
        // other in the mask. `Decode` relies on the same layout.
        std::memcpy(bytes.data() + 256, &mask.amountLow, 16);
        criteria = NewHandleFromData(bytes.data(), kListSize);
    }
    bool Decode(Handle criteria, VRLSelectionMask& mask) override
    {
        // The size is checked before the mask is touched, so a refused list changes nothing in it.
        if (GetHandleSize(criteria) != kListSize) {
            return false;
        }
        // The lock must last as long as `bytes` is in use.
        HandleLock lock(criteria);
        const auto* bytes = static_cast<const uint8_t*>(lock.GetData());
        std::memcpy(mask.label, bytes, 256);
        std::memcpy(&mask.amountLow, bytes + 256, 16);
        return true;
    }
};

using Filters = LabelMaskSet<VRLSortedMaskSet>;
using Selections = LabelMaskSet<VRLSortableMaskSet>;

VRLSelectionMask Mask(const char* label, double low)
{
    VRLSelectionMask mask;
    const Str255 text = Str255::FromUtf8(label);
    // Copies the length byte and the characters, hence the + 1; the rest of the label keeps its
    // default.
    std::memcpy(mask.label, text.GetPtr(), text.GetLength() + 1u);
    mask.amountLow = low;
    return mask;
}

class MaskSets : public ::testing::Test {
protected:
    CPHandleStream mFile{true, true};
    CPStreamResourceStorage mStorage{mFile};
    // Needed by the selections only; filters are built without it.
    CPResourceSet mOrders{mStorage, kResIndexesType, kVariableRecordSize};
};

TEST_F(MaskSets, AMaskReadsBackEqualWhileItsStoredSizeDiffers)
{
    Filters filters(mStorage, kFiltersType, kTextFilters, kTextNewFilter);
    Str255 name = Str255::FromUtf8("Gros achats");
    filters.AddRecord(3, name, Mask("Carrefour", -100.0), nullptr);
    // Callers size their buffers with this value, so it is the size of a mask. The base class,
    // called explicitly, reports the 256 + 16 = 272 bytes really stored.
    EXPECT_EQ(filters.GetSize(3), sizeof(VRLSelectionMask));
    EXPECT_EQ(filters.CPResourceSet::GetSize(3), kListSize);
    EXPECT_EQ(filters.GetRecordSize(), VRLSelectionMask::kRecordSize);

    VRLSelectionMask read;
    filters.ReadRecord(3, read);
    EXPECT_EQ(Str255(read.label).ToUtf8(), "Carrefour");
    EXPECT_DOUBLE_EQ(read.amountLow, -100.0);

    // Untyped callers hand a buffer of GetSize bytes holding a mask.
    VRLSelectionMask written = Mask("Auchan", -5.0);
    // The qualified name selects the untyped overload. The conversion must still take place, as
    // the read back shows.
    filters.CPResourceSet::WriteRecord(3, &written, sizeof written);
    VRLSelectionMask untyped;
    filters.CPResourceSet::ReadRecord(3, &untyped, sizeof untyped);
    EXPECT_EQ(Str255(untyped.label).ToUtf8(), "Auchan");
    EXPECT_EQ(filters.GetRecordSize(), VRLSelectionMask::kRecordSize);
}

TEST_F(MaskSets, ADamagedListRaisesAndLeavesTheCallersMask)
{
    Filters filters(mStorage, kFiltersType, kTextFilters, kTextNewFilter);
    Str255 name = Str255::FromUtf8("Abîmé");
    filters.AddRecord(4, name, Mask("x", 1.0), nullptr);
    // Ten bytes instead of 272, so `Decode` refuses them.
    const uint8_t damaged[10] = {};
    mStorage.Write(filters.GetStorageType(), 4, damaged, sizeof damaged);

    VRLSelectionMask caller = Mask("mien", 2.0);
    EXPECT_EQ(ExceptionCodeOf([&] { filters.ReadRecord(4, caller); }), kExceptionMessage);
    // The mask is handed over only after a successful decode.
    EXPECT_EQ(Str255(caller.label).ToUtf8(), "mien");
    EXPECT_EQ(filters.GetRecordSize(), VRLSelectionMask::kRecordSize);
    // Without an editor nothing is created or changed.
    int16_t id = 0;
    EXPECT_FALSE(filters.CreateRecord(id, name, nullptr));
    EXPECT_EQ(filters.Count(), 1);
}

TEST_F(MaskSets, SelectionsSortByNameWithoutDecodingAndDuplicateWholeMasks)
{
    Selections selections(mStorage, kSelectionsType, mOrders, kOrderSelections, kTextSelections,
                          kTextNewSelection);
    Str255 b = Str255::FromUtf8("Été");
    Str255 a = Str255::FromUtf8("avril");
    selections.AddRecord(1, b, Mask("b", 1.0), nullptr);
    selections.AddRecord(2, a, Mask("a", 2.0), nullptr);
    const uint8_t damaged[3] = {};
    // Damages record 1 after it was added: a sort that decoded the masks would raise here.
    mStorage.Write(selections.GetStorageType(), 1, damaged, sizeof damaged);
    selections.Sort();
    // "avril" comes before "Été", so the order ignores both the capital and the accent.
    EXPECT_EQ(selections.IdAt(1, true), 2);
    EXPECT_EQ(selections.IdAt(2, true), 1);

    Str255 copyName = Str255::FromUtf8("avril");
    int16_t copy = 0;
    // The requested name is already taken, so `copyName` comes back as "avril 1". The mask is
    // copied whole, with its label "a".
    ASSERT_TRUE(selections.DuplicateRecord(2, copyName, false, copy, nullptr));
    VRLSelectionMask read;
    selections.ReadRecord(copy, read);
    EXPECT_EQ(Str255(read.label).ToUtf8(), "a");
    EXPECT_EQ(copyName.ToUtf8(), "avril 1");
}

} // namespace
