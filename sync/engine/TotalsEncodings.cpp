/*
 * Converts the stored totals: the filters' totals stream and the snapshot that holds it among its
 * other sections. Both walk the stream with a StreamTranscoder in the fixed order of the sections.
 * The snapshot has a marker between sections, checked as it is passed, so a section read with the
 * wrong length is caught at the next marker and the caller's stream stays as it was.
 */
#include "sync/engine/TotalsEncodings.h"

#include "foundation/CPErrorCode.h"
#include "sync/engine/StreamTranscoder.h"

namespace {

constexpr int32_t kSnapshotBadVersion = 5;
constexpr uint32_t kSnapshotMarkers[7] = {0xA5C25F2B, 0x5C9B8D2A, 0x1F596A2F, 0x6A8FA5A3,
                                          0x5E76D3A6, 0x4E194F33, 0x61E8B28C};
constexpr uint32_t kSnapshotEndMarker = 0xA3AB671F;
constexpr int kTresorHeadSize = 17; // two doubles and a byte, never converted
constexpr int kExtMontantDoubles = 6;

// Builds a packed layout: the 2-byte keys come first, then the doubles with no padding. For 54
// bytes, 3 keys and 6 doubles, the keys are at 0, 2 and 4 and the doubles at 6, 14 and so on to
// 46, which ends at 54.
RecordForm TotalItem(int32_t size, int keys, int doubles)
{
    RecordForm form;
    form.size = size;
    for (int i = 0; i < keys; ++i)
        form.swap16.push_back(int16_t(2 * i));
    for (int i = 0; i < doubles; ++i)
        form.swap64.push_back(int16_t(2 * keys + 8 * i));
    return form;
}

// The value is compared in the engine's order, so one set of constants serves both directions.
void Marker(StreamTranscoder& t, uint32_t expected)
{
    if (uint32_t(t.Int32()) != expected)
        ThrowErrorCode(kErrBadCountedBlock);
}

// Does not call Finish, because the snapshot goes on reading after it.
void FiltresStream(StreamTranscoder& t)
{
    const int32_t count = t.Int32();
    if (count < 0)
        ThrowErrorCode(kErrBadCountedBlock);
    for (int32_t i = 0; i < count; ++i) {
        t.Int16();
        t.Bytes(2);
        const int32_t listSize = t.Int32();
        if (listSize < 0)
            ThrowErrorCode(kErrBadCountedBlock);
        // The list's bytes are carried unchanged; only the size before them is converted.
        t.Bytes(listSize);
        // The byte tells whether an array of totals follows; when it is 0 the next filter starts
        // at once.
        if (t.Byte() != 0)
            t.ArrayStream(&kFiltreTotalItemForm);
    }
}

} // namespace

// Each size must equal 2 bytes per key plus 8 per double: here 3 * 2 + 6 * 8 = 54.
const RecordForm kCatTotalItemForm = TotalItem(54, 3, kExtMontantDoubles);
const RecordForm kFiltreTotalItemForm = TotalItem(52, 2, kExtMontantDoubles);
// The key, then two blocks of nine amount sets.
const RecordForm kTitreTotalItemForm = TotalItem(434, 1, 2 * 9 * 3);

void ConvertFiltresStream(std::vector<uint8_t>& stream, const PlatformEncoding& encoding,
                          EncodingDirection direction)
{
    if (!PlatformEncoding::NeedsConversion(encoding))
        return;
    StreamTranscoder t(stream, encoding, direction);
    FiltresStream(t);
    t.Finish();
}

void ConvertTotalsSnapshot(std::vector<uint8_t>& stream, const PlatformEncoding& encoding,
                           EncodingDirection direction)
{
    if (!PlatformEncoding::NeedsConversion(encoding))
        return;
    StreamTranscoder t(stream, encoding, direction);
    if (t.Int32() != kSnapshotVersion)
        ThrowErrorCode(kSnapshotBadVersion);
    for (int i = 0; i < kExtMontantDoubles; ++i)
        t.Number(8);
    Marker(t, kSnapshotMarkers[0]);
    t.ArrayStream(&kListDataItemForm);
    Marker(t, kSnapshotMarkers[1]);
    t.ArrayStream(&kCatTotalItemForm);
    Marker(t, kSnapshotMarkers[2]);
    FiltresStream(t);
    for (int i = 0; i < 3; ++i) {
        Marker(t, kSnapshotMarkers[3 + i]);
        t.Bytes(kTresorHeadSize);
        // Without a form, the count and item size are converted but the items are copied as they
        // are.
        t.ArrayStream(nullptr);
    }
    Marker(t, kSnapshotMarkers[6]);
    // A single total stands here without a count, ahead of the two dates and the array of the same
    // form.
    t.Record(kTitreTotalItemForm, kTitreTotalItemForm.size);
    t.Date();
    t.Date();
    t.ArrayStream(&kTitreTotalItemForm);
    Marker(t, kSnapshotEndMarker);
    t.Finish();
}
