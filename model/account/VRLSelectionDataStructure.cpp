/*
 * Reads and writes the fields of selection masks by index, for code that knows them only through a
 * field table. Each access works on a whole VRLSelectionMask: either one read from the set for
 * that access, and written back after a change, or the pending mask held between BeginFieldChanges
 * and EndFieldChanges, which gathers several changes into one write. GetMaskField and SetMaskField
 * do the conversion: months become letters, id lists become joined names, and the other fields are
 * copied as bytes of the mask's image. Names of records bypass the mask and go to the base class.
 */
#include "model/account/VRLSelectionDataStructure.h"

#include "foundation/CPStdDateFxDateFunctions.h"
#include "foundation/MemoryHandles.h"
#include "foundation/Str255.h"
#include "foundation/TypedFormulaNumbers.h"
#include "model/account/RecordNameLists.h"
#include "model/account/VRLSelectionMaskSet.h"
#include "model/totals/VRLSelectionMask.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// These indexes follow the order of kSelectionFields, whose first entry is field 2: field 10 is
// entry 8, "dat<". Inserting or moving an entry means renumbering them.
constexpr int16_t kFieldDateLow = 10;
constexpr int16_t kFieldDateHigh = 11;
constexpr int16_t kFieldPointedDateLow = 23;
constexpr int16_t kFieldPointedDateHigh = 24;
// The three list fields must stay consecutive, because the range test from kFieldModes to
// kFieldAffectations picks them out. Their table offsets are only 4 bytes apart while their size
// of 256 is that of the text exchanged, so they must not reach the plain byte copy.
constexpr int16_t kFieldModes = 18;
constexpr int16_t kFieldCategories = 19;
constexpr int16_t kFieldAffectations = 20;
constexpr int16_t kFieldMonths = 21;
// The text's length is held in one byte, which cannot count further.
constexpr size_t kListTextMax = 255;

// Fields 2 to 30; the filter sheet (30) is described for filters only.
constexpr RecordFieldSpec kSelectionFields[] = {
    {FourCharHi("libM"), FourCharLo("shrt"), 0, 2},     {FourCharHi("libO"), FourCharLo("enum"), 2, 1},
    {FourCharHi("libl"), FourCharLo("pstr"), 8, 256},   {FourCharHi("mntM"), FourCharLo("shrt"), 264, 2},
    {FourCharHi("mntT"), FourCharLo("shrt"), 266, 2},   {FourCharHi("mnt<"), FourCharLo("num "), 272, 8},
    {FourCharHi("mnt>"), FourCharLo("num "), 280, 8},   {FourCharHi("datM"), FourCharLo("shrt"), 288, 2},
    {FourCharHi("dat<"), FourCharLo("pstr"), 296, 32},  {FourCharHi("dat>"), FourCharLo("pstr"), 336, 32},
    {FourCharHi("numM"), FourCharLo("shrt"), 370, 2},   {FourCharHi("num<"), FourCharLo("pstr"), 376, 7},
    {FourCharHi("num>"), FourCharLo("pstr"), 384, 7},   {FourCharHi("prev"), FourCharLo("bool"), 392, 1},
    {FourCharHi("enga"), FourCharLo("bool"), 393, 1},   {FourCharHi("poin"), FourCharLo("bool"), 394, 1},
    {FourCharHi("mode"), FourCharLo("pstr"), 396, 256}, {FourCharHi("cate"), FourCharLo("pstr"), 400, 256},
    {FourCharHi("affe"), FourCharLo("pstr"), 404, 256}, {FourCharHi("mois"), FourCharLo("pstr"), 408, 12},
    {FourCharHi("daPM"), FourCharLo("shrt"), 448, 2},   {FourCharHi("daP<"), FourCharLo("pstr"), 456, 32},
    {FourCharHi("daP>"), FourCharLo("pstr"), 496, 32},  {FourCharHi("relM"), FourCharLo("shrt"), 530, 2},
    {FourCharHi("rel<"), FourCharLo("pstr"), 532, 7},   {FourCharHi("rel>"), FourCharLo("pstr"), 542, 7},
    {FourCharHi("selM"), FourCharLo("shrt"), 548, 2},   {FourCharHi("ssop"), FourCharLo("bool"), 550, 1},
    {FourCharHi("fset"), FourCharLo("pstr"), 0, 256},
};
constexpr int16_t kSelectionNameList = 378;

// Writes a length byte followed by the text, without a terminator. The buffer needs one byte more
// than the text; a text of 300 bytes is cut to 255 and fills 256.
void PutText(void* value, std::string_view text)
{
    auto* out = static_cast<uint8_t*>(value);
    const size_t length = std::min(text.size(), kListTextMax);
    out[0] = uint8_t(length);
    std::memcpy(out + 1, text.data(), length);
}

// The view points into the caller's buffer and must not outlive it.
std::string_view TextIn(const void* value)
{
    const auto* in = static_cast<const uint8_t*>(value);
    return {reinterpret_cast<const char*>(in + 1), in[0]};
}

// A list handle holds an int16 count followed by that many int16 ids. A null or too short handle,
// a count of zero or less, or a count larger than the block can hold gives an empty vector.
std::vector<int16_t> IdsOf(Handle list)
{
    std::vector<int16_t> ids;
    if (list == nullptr || GetHandleSize(list) < 2)
        return ids;
    const uint8_t* bytes = LockHandle(list);
    int16_t count = 0;
    std::memcpy(&count, bytes, 2);
    // Three ids need 3 x 2 + 2 = 8 bytes; a smaller block with that count is not read past its
    // end.
    if (count > 0 && size_t(count) * 2 + 2 <= GetHandleSize(list)) {
        ids.resize(size_t(count));
        std::memcpy(ids.data(), bytes + 2, size_t(count) * 2);
    }
    UnlockHandle(list);
    return ids;
}

// An index other than modes or categories falls through to the affectations, so callers first
// check that it is a list field. The reference lets SetMaskField replace the handle inside the
// mask.
Handle& ListOf(VRLSelectionMask& mask, int16_t index)
{
    return index == kFieldModes        ? mask.modes
           : index == kFieldCategories ? mask.categories
                                       : mask.affectations;
}

} // namespace

VRLSelectionDataStructure::VRLSelectionDataStructure(VRLSelectionMaskSet& set, CPResourceSet& categories,
                                                     CPResourceSet& affectations, CPResourceSet& modes)
    : VRLSelectionDataStructure(kSelectionFieldCount, set, categories, affectations, modes)
{
}

// The field count is a parameter so that a derived description can expose more of the table. The
// set goes to the base class and is also kept as mMasks, for its typed mask operations.
VRLSelectionDataStructure::VRLSelectionDataStructure(int16_t fieldCount, VRLSelectionMaskSet& set,
                                                     CPResourceSet& categories, CPResourceSet& affectations,
                                                     CPResourceSet& modes)
    : VRLRecordSetDataStructure(set, kSelectionFields, fieldCount, kSelectionNameList, VRLSelectionMask::kRecordSize),
      mMasks(set), mCategories(categories), mAffectations(affectations), mModes(modes)
{
}

void VRLSelectionDataStructure::GetFieldValue(const void* record, int16_t index, void* value) const
{
    if (index == kNameFieldIndex) {
        CPResourceStructure::GetFieldValue(record, index, value);
        return;
    }
    // An index that is not described leaves the value buffer untouched.
    if (SpecOf(index) == nullptr)
        return;
    // The pending mask comes first, so that a read during a series of changes sees those not yet
    // written.
    if (const VRLSelectionMask* pending = PendingMaskOf(IdOf(record))) {
        GetMaskField(*pending, index, value);
        return;
    }
    VRLSelectionMask mask;
    mMasks.ReadRecord(IdOf(record), mask);
    GetMaskField(mask, index, value);
}

void VRLSelectionDataStructure::SetFieldValue(void* record, int16_t index, const void* value) const
{
    const int16_t id = IdOf(record);
    // Inside a series the change stays in memory and nothing is written to the set. A name is not
    // part of the mask, so EndFieldChanges with keep false does not take it back.
    if (VRLSelectionMask* pending = PendingMaskOf(id)) {
        if (index == kNameFieldIndex)
            CPResourceStructure::SetFieldValue(record, index, value);
        else if (SpecOf(index) != nullptr)
            SetMaskField(*pending, index, value);
        return;
    }
    // One field cannot be stored alone: the whole mask is read, changed and written back, which
    // preserves the other fields.
    VRLSelectionMask mask;
    mMasks.ReadRecord(id, mask);
    if (index == kNameFieldIndex)
        CPResourceStructure::SetFieldValue(record, index, value);
    else if (SpecOf(index) != nullptr)
        SetMaskField(mask, index, value);
    else
        return;
    mMasks.WriteRecord(id, mask);
}

bool VRLSelectionDataStructure::CheckImportedText(int16_t index, Str255& text, Str255& message) const
{
    if (index != kFieldDateLow && index != kFieldDateHigh && index != kFieldPointedDateLow &&
        index != kFieldPointedDateHigh)
        return VRLRecordSetDataStructure::CheckImportedText(index, text, message);
    // One instance, built on first use, serves all descriptions. A date bound is checked as a
    // typed expression that may use these functions, not merely as text.
    static CPStdDateFxDateFunctions dateFunctions;
    return CheckTypedDateBound(text.GetPtr(), &dateFunctions, message);
}

void VRLSelectionDataStructure::BeginFieldChanges(void* record) const
{
    // An earlier series that was never ended is dropped unwritten. The new one is installed only
    // after its record has been read, so a read that raises leaves no series open.
    mPending.reset();
    PendingMask pending;
    pending.id = IdOf(record);
    mMasks.ReadRecord(pending.id, pending.mask);
    mPending = std::move(pending);
}

void VRLSelectionDataStructure::EndFieldChanges(void* record, bool keep) const
{
    // Ending a series that was not begun, or giving another record than the one begun, does
    // nothing and leaves any open series in place.
    if (!mPending || mPending->id != IdOf(record))
        return;
    PendingMask pending = std::move(*mPending);
    // The series is closed before the write, so if the write raises, later reads go to the set
    // again and not to a mask that was never stored.
    mPending.reset();
    if (keep)
        mMasks.WriteRecord(pending.id, pending.mask);
}

// Only the record whose series is open matches; other records are still read from and written to
// the set directly. The pointer is valid until the series ends or another begins.
VRLSelectionMask* VRLSelectionDataStructure::PendingMaskOf(int16_t id) const
{
    return mPending && mPending->id == id ? &mPending->mask : nullptr;
}

// The month letters are already text, so the value is shown as it is. The buffer is sized for a
// name because GetFieldValue writes a length byte and the letters.
Str255& VRLSelectionDataStructure::GetFieldText(const void* record, int16_t index, Str255& text) const
{
    if (index != kFieldMonths)
        return VRLRecordSetDataStructure::GetFieldText(record, index, text);
    FieldBuffer value(kNameFieldSize);
    GetFieldValue(record, index, value.Data());
    text = Str255::FromBytes(TextIn(value.Data()));
    return text;
}

// The text is returned as typed, not as stored: after "ON", the mask holds twelve months but the
// caller still has two letters.
Str255& VRLSelectionDataStructure::SetFieldFromText(void* record, int16_t index, Str255& text) const
{
    if (index != kFieldMonths)
        return VRLRecordSetDataStructure::SetFieldFromText(record, index, text);
    FieldBuffer value(kNameFieldSize);
    PutText(value.Data(), text.View());
    SetFieldValue(record, index, value.Data());
    return text;
}

// The caller has checked that the index is described, since the description is dereferenced
// without a test.
void VRLSelectionDataStructure::GetMaskField(const VRLSelectionMask& mask, int16_t index, void* value) const
{
    const RecordFieldSpec& spec = *SpecOf(index);
    if (index == kFieldMonths) {
        std::string letters;
        // A mask with only January and March set gives "ONONNNNNNNNN".
        for (const uint8_t month : mask.months)
            letters += month != 0 ? 'O' : 'N';
        PutText(value, letters);
    } else if (index >= kFieldModes && index <= kFieldAffectations) {
        CPResourceSet& names = index == kFieldModes        ? mModes
                               : index == kFieldCategories ? mCategories
                                                           : mAffectations;
        // The const_cast is there only because ListOf returns a changeable reference; the list is
        // copied and not altered. Joined names longer than 255 bytes are cut by PutText, possibly
        // in the middle of a name.
        const std::vector<int16_t> ids = IdsOf(ListOf(const_cast<VRLSelectionMask&>(mask), index));
        PutText(value, JoinRecordNames(names, ids));
    } else {
        std::memcpy(value, mask.ImageBytes() + spec.offset, size_t(spec.size));
    }
}

void VRLSelectionDataStructure::SetMaskField(VRLSelectionMask& mask, int16_t index, const void* value) const
{
    const RecordFieldSpec& spec = *SpecOf(index);
    if (index == kFieldMonths) {
        const std::string_view letters = TextIn(value);
        // Any character but a capital N selects its month, and a missing one clears it: "ONX" sets
        // January and March and clears the other ten.
        for (size_t month = 1; month <= 12; ++month)
            mask.months[month - 1] = letters.size() >= month && letters[month - 1] != 'N' ? 1 : 0;
    } else if (index >= kFieldModes && index <= kFieldAffectations) {
        CPResourceSet& names = index == kFieldModes        ? mModes
                               : index == kFieldCategories ? mCategories
                                                           : mAffectations;
        // The first slot is reserved for the count, so a size of 1 below means that no id was
        // found.
        std::vector<int16_t> list{0};
        for (const int16_t listed : SplitRecordNames(names, TextIn(value)))
            list.push_back(listed);
        // A text that names nothing keeps the list.
        if (list.size() == 1)
            return;
        // Ids 4 and 9 give the list 2, 4, 9, stored in 6 bytes, the layout IdsOf reads.
        list[0] = int16_t(list.size() - 1);
        Handle& held = ListOf(mask, index);
        // The mask owns its list, so the old block is released before the new handle takes its
        // place; without this each change would leak one.
        DisposeHandle(held);
        held = NewHandleFromData(list.data(), uint32_t(list.size() * sizeof(int16_t)));
    } else {
        // The full size in the table is copied whatever the text's length, so the caller's buffer
        // must hold that many bytes: 32 for a date bound, even a short one.
        std::memcpy(mask.ImageBytes() + spec.offset, value, size_t(spec.size));
    }
}
