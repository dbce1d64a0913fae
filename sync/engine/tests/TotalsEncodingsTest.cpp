// The account totals snapshot as the desktop writes it, and the filter and totals items in it,
// through a descriptor's form and back.

#include "sync/engine/TotalsEncodings.h"
#include "foundation/CPErrorCode.h"
#include "foundation/CPHandleStream.h"
#include "model/account/VRLCompteTotaux.h"
#include "model/totals/FiltresArray.h"
#include "sync/engine/tests/SyncEngineFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

namespace totalsencodingstest {

namespace {

using Bytes = std::vector<uint8_t>;

// With this encoding numbers change their byte order while flags and byte lists stay as they are.
// A default PlatformEncoding changes nothing, as the first test checks.
const PlatformEncoding kSwapOnly{2, 2, 2};

// Seeks to the start first because a stream that was just written stands at its end, so a plain
// read would miss the data.
Bytes StreamBytes(CPHandleStream& stream)
{
    const int32_t length = stream.GetLength();
    Bytes bytes(size_t(length), 0);
    stream.Seek(0, 0);
    int32_t count = length;
    stream.Read(bytes.data(), count);
    return bytes;
}

// Answers 0 when the conversion succeeds, otherwise the code carried by the CPErrorCode. The
// conversion works on the caller's buffer, so a test can go on to look at what a refused call left
// there.
int32_t CodeOf(Bytes& bytes, EncodingDirection direction)
{
    try {
        ConvertTotalsSnapshot(bytes, kSwapOnly, direction);
    } catch (const CPErrorCode& error) {
        return error.code;
    }
    return 0;
}

Bytes Reversed(Bytes bytes)
{
    std::reverse(bytes.begin(), bytes.end());
    return bytes;
}

// The storage layer's snapshot operations, reached from a test.
class SnapshotCompte : public VRLWinCompte {
public:
    using VRLWinCompte::LoadTotalsSnapshot;
    using VRLWinCompte::SaveTotalsSnapshot;
    using VRLWinCompte::VRLWinCompte;
};

class TotalsEncodings : public SyncEngineFixture {
protected:
    // The snapshot that the desktop's totals of a new account write.
    Bytes LandedSnapshot()
    {
        Bytes snapshot;
        // The bytes have to be copied inside the fill function: MakeGroupe deletes the account
        // documents, and their totals with them, before it returns.
        MakeGroupe("Famille", {{"Courant"}},
                   [&snapshot](VRLUserPreferences&, std::vector<VRLWinCompte*>& comptes) {
                       CPHandleStream stream(true, true);
                       comptes[0]->GetTotaux()->WriteTo(stream);
                       snapshot = StreamBytes(stream);
                   });
        return snapshot;
    }
};

} // namespace

TEST_F(TotalsEncodings, LandedSnapshotComesBackWithItsVersionAndMarkers)
{
    // Three conversions share one buffer: the default encoding must leave it alone, then the swap
    // is applied and undone. The size check guards against a snapshot too small to prove anything.
    const Bytes snapshot = LandedSnapshot();
    ASSERT_GT(snapshot.size(), 100u);
    Bytes bytes = snapshot;
    ConvertTotalsSnapshot(bytes, PlatformEncoding{}, EncodingDirection::kEncode);
    EXPECT_EQ(bytes, snapshot);

    ConvertTotalsSnapshot(bytes, kSwapOnly, EncodingDirection::kEncode);
    // The version is the first four-byte number. The desktop stores 2 as 02 00 00 00, so the
    // swapped form begins 00 00 00 02.
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 4), (Bytes{0, 0, 0, 2}));
    // The end marker, turned like any number.
    EXPECT_EQ(Bytes(bytes.end() - 4, bytes.end()), Reversed(Bytes(snapshot.end() - 4, snapshot.end())));
    EXPECT_EQ(bytes.size(), snapshot.size());
    ConvertTotalsSnapshot(bytes, kSwapOnly, EncodingDirection::kDecode);
    EXPECT_EQ(bytes, snapshot);
}

TEST_F(TotalsEncodings, OtherVersionsAndDamageAreRefused)
{
    const Bytes snapshot = LandedSnapshot();
    Bytes version3 = snapshot;
    // The low byte comes first, so changing byte 0 alone turns version 2 into version 3. That
    // answers code 5, while damage further on answers 8.
    version3[0] = 3;
    EXPECT_EQ(CodeOf(version3, EncodingDirection::kEncode), 5);
    Bytes marker = snapshot;
    // Flipping one bit changes the byte whatever value it holds. The position is 48 bytes past the
    // four-byte version, at offset 52.
    marker[4 + 48] ^= 1;
    EXPECT_EQ(CodeOf(marker, EncodingDirection::kEncode), 8);
    // The refused conversion must hand this byte back unswapped and unrepaired.
    EXPECT_EQ(marker[4 + 48], snapshot[4 + 48] ^ 1);
    // Dropping two bytes leaves only half of the four-byte end marker, so the data runs out inside
    // the last number.
    Bytes cut(snapshot.begin(), snapshot.end() - 2);
    EXPECT_EQ(CodeOf(cut, EncodingDirection::kEncode), 8);
    EXPECT_EQ(cut.size(), snapshot.size() - 2);
}

TEST(FiltresEncodings, ListBytesAndFlagsStayNumbersTurn)
{
    FiltresArray filtres;
    FiltreItem withTotals;
    // Two different bytes make the turn visible: the id is stored as 02 01 and comes out as 01 02.
    // An id such as 0x0101 would pass even without a swap.
    withTotals.filterId = 0x0102;
    withTotals.pending = true;
    withTotals.criteria = NewHandleFromData(reinterpret_cast<const uint8_t*>("\x01\x02\x03"), 3);
    withTotals.totals = new CPArray_T<FiltreTotalItem>();
    FiltreTotalItem cell{};
    withTotals.totals->AppendItem(cell);
    filtres.InsertFiltre(withTotals);
    FiltreItem bare;
    bare.filterId = 7;
    // Inserted last but written first, since the array keeps its items by filter id and 7 is below
    // 0x0102 (258). The offsets below depend on this order.
    filtres.InsertFiltre(bare);
    CPHandleStream stream(true, true);
    filtres.WriteTo(stream);
    const Bytes landed = StreamBytes(stream);

    // The bare item: id, two flags, a byte count 0, the byte 0 for no totals.
    const Bytes bareForm = {7, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_TRUE(std::search(landed.begin(), landed.end(), bareForm.begin(), bareForm.end()) != landed.end());

    Bytes bytes = landed;
    ConvertFiltresStream(bytes, kSwapOnly, EncodingDirection::kEncode);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 4), (Bytes{0, 0, 0, 2}));
    // The item with totals comes second (filter-id order): id turned, flags and list as they were.
    const size_t item = 4 + bareForm.size();
    EXPECT_EQ(Bytes(bytes.begin() + item, bytes.begin() + item + 4), (Bytes{0x01, 0x02, 1, 0}));
    EXPECT_EQ(Bytes(bytes.begin() + item + 4, bytes.begin() + item + 8), (Bytes{0, 0, 0, 3}));
    EXPECT_EQ(Bytes(bytes.begin() + item + 8, bytes.begin() + item + 11), (Bytes{1, 2, 3}));
    // Here the byte is 1 because totals follow; in the bare item the same byte is 0 and ends the
    // item.
    EXPECT_EQ(bytes[item + 11], 1);
    EXPECT_EQ(Bytes(bytes.begin() + item + 12, bytes.begin() + item + 20), (Bytes{0, 0, 0, 1, 0, 0, 0, 52}));
    ConvertFiltresStream(bytes, kSwapOnly, EncodingDirection::kDecode);
    EXPECT_EQ(bytes, landed);
}

TEST(TotalItemEncodings, TitreItemSwappedTwiceIsUnchanged)
{
    // Multiples of 3 taken modulo 256 repeat only after 256 bytes, so the bytes inside one field
    // all differ and a missing or misplaced swap shows.
    Bytes item(434);
    for (size_t i = 0; i < item.size(); ++i)
        item[i] = uint8_t(i * 3);
    Bytes bytes = item;
    EncodeForm(kTitreTotalItemForm, bytes.data(), 434, kSwapOnly);
    // The three checks sample the layout: a two-byte number at 0 (byte 0 takes byte 1), an
    // eight-byte one at 2 (byte 2 takes byte 9) and an eight-byte one at 426 that ends the item
    // exactly at 434.
    EXPECT_EQ(bytes[0], item[1]);
    EXPECT_EQ(bytes[2], item[9]);
    EXPECT_EQ(bytes[426], item[433]);
    // No direction is passed, because swapping is its own inverse: the second call must restore
    // the item.
    EncodeForm(kTitreTotalItemForm, bytes.data(), 434, kSwapOnly);
    EXPECT_EQ(bytes, item);
}

TEST_F(TotalsEncodings, LandedStorageSkipsOrMissesTheSnapshot)
{
    MakeGroupe("Famille", {{"Courant"}});
    WithDesktop("Famille", [this](DesktopSession&, VRLUserPreferences& groupe) {
        // The unique_ptr deletes the document at the end of the lambda, while the group it points
        // to is still open.
        auto compte = std::make_unique<SnapshotCompte>(&groupe, Compte("Courant"), true);
        compte->Initialise(false, true);
        // The block read at opening is released: nothing is left to load.
        EXPECT_FALSE(compte->LoadTotalsSnapshot());
        const size_t before = Contents("Courant.CPT").size();
        ASSERT_GT(before, 0u);
        // Only the file's length is compared, so the test shows that saving adds no block, not
        // that every byte is the same.
        compte->SaveTotalsSnapshot();
        EXPECT_EQ(Contents("Courant.CPT").size(), before);
    });
}

}  // namespace totalsencodingstest
