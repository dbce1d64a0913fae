/*
 * Reads and writes single fields of a set's records by field index, guided by a table of field
 * specs. The record argument only supplies an id: the stored record is loaded whole into a byte
 * buffer, the field is taken from it or patched into it, and a write stores the buffer back. Plain
 * fields are copied as bytes, while the special kinds are turned into names, letters or numbers
 * and back by a matching pair of switches. The name is not in the buffer and goes through the base
 * class.
 */
#include "model/account/VRLRecordSetDataStructure.h"

#include "foundation/CPErrorCode.h"
#include "foundation/CPResourceSet.h"
#include "foundation/Str255.h"
#include "foundation/TypedFormulaNumbers.h"
#include "model/account/RecordNameLists.h"
#include "model/group/VRLUserPreferences.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The longest text a Pascal string can hold, since its length is a single byte.
constexpr size_t kListTextMax = 255;
// The amount formula of automatic and predefined operations, their split lines and simulations.
constexpr FourCharCode kFormulaFieldCode = FourCharHi("mont");
constexpr int16_t kEditTextList = 259;
constexpr int16_t kTextRequired = 1; // 25901 "Cette zone de texte est obligatoire."
constexpr int16_t kAtEntryList = 374; // 37405 "À la saisie"
constexpr int16_t kAtEntryIndex = 5;
constexpr int16_t kFirstNumberBefore = 6; // the first cheque number, before the stored offset

// Copied with memcpy because the offset need not be aligned; the caller must leave two bytes in
// the buffer from there.
int16_t StoredId(const std::vector<uint8_t>& bytes, int16_t offset)
{
    int16_t id = 0;
    std::memcpy(&id, bytes.data() + offset, sizeof id);
    return id;
}

// The value must have room for the length byte and up to 255 characters; a longer text is cut and
// no terminator is written.
void PutName(void* value, std::string_view name)
{
    auto* out = static_cast<uint8_t*>(value);
    const size_t length = std::min(name.size(), kListTextMax);
    out[0] = uint8_t(length);
    std::memcpy(out + 1, name.data(), length);
}

Str255 NameOf(const void* value)
{
    const auto* in = static_cast<const uint8_t*>(value);
    return Str255::FromBytes({reinterpret_cast<const char*>(in + 1), in[0]});
}

// Empty for id 0 and for an id no longer in the set, so a stale reference reads as no reference.
Str255 NameIn(CPResourceSet& set, int16_t id)
{
    Str255 name;
    if (id != 0 && set.Exists(id))
        set.GetName(id, name);
    return name;
}

// The ids of a list record: an int16 count and the ids; empty for 0, a missing or damaged record.
std::vector<int16_t> ReadIdList(CPResourceSet& set, int16_t id)
{
    std::vector<int16_t> ids;
    if (id == 0 || !set.Exists(id))
        return ids;
    const uint32_t size = set.GetSize(id);
    if (size < 2)
        return ids;
    std::vector<uint8_t> bytes(size);
    set.ReadRecord(id, bytes.data(), int32_t(size));
    int16_t count = 0;
    std::memcpy(&count, bytes.data(), 2);
    // The count is checked against the real size before copying: 3 ids need 8 bytes, so a 7-byte
    // record gives an empty list, not a partial one. Extra bytes at the end are ignored.
    if (count <= 0 || size_t(count) * 2 + 2 > size)
        return ids;
    ids.resize(size_t(count));
    std::memcpy(ids.data(), bytes.data() + 2, size_t(count) * 2);
    return ids;
}

} // namespace

// The spec table and the other sets are kept by pointer and must outlive this object. The order of
// the other sets matters, because the specs refer to them by position.
VRLRecordSetDataStructure::VRLRecordSetDataStructure(CPResourceSet& set, const RecordFieldSpec* fields,
                                                     int16_t fieldCount, int16_t nameList, int32_t recordSize,
                                                     std::initializer_list<CPResourceSet*> otherSets)
    : CPResourceStructure(fieldCount, set), mFields(fields), mSets(otherSets), mNameList(nameList),
      mRecordSize(recordSize)
{
}

// Relies on the record passed in beginning with its int16 id.
int16_t VRLRecordSetDataStructure::IdOf(const void* record)
{
    int16_t id = 0;
    std::memcpy(&id, record, sizeof id);
    return id;
}

// The table starts at field 2, as the name has no entry: index 2 is mFields[0]. Null stands for
// the name, an index out of range and an entry coded as unknown, so callers must test it.
const RecordFieldSpec* VRLRecordSetDataStructure::SpecOf(int16_t index) const
{
    if (index <= kNameFieldIndex || index > GetFieldCount())
        return nullptr;
    const RecordFieldSpec& spec = mFields[index - 2];
    return spec.code == kFieldUnknown ? nullptr : &spec;
}

Str255& VRLRecordSetDataStructure::GetFieldName(int16_t index, Str255& name) const
{
    name.InitEmpty();
    if (index >= 1 && index <= GetFieldCount())
        name.InitFromStringTable(mNameList, index);
    return name;
}

// A field without a spec is reported as unknown with offset and size 0, so the outputs are set in
// every case.
void VRLRecordSetDataStructure::GetFieldInfo(int16_t index, FourCharCode& code, FourCharCode& type,
                                             int16_t& offset, int16_t& size) const
{
    if (index == kNameFieldIndex) {
        CPResourceStructure::GetFieldInfo(index, code, type, offset, size);
        return;
    }
    const RecordFieldSpec* spec = SpecOf(index);
    code = spec != nullptr ? spec->code : kFieldUnknown;
    type = spec != nullptr ? spec->type : kFieldUnknown;
    offset = spec != nullptr ? spec->offset : 0;
    size = spec != nullptr ? spec->size : 0;
}

std::vector<uint8_t> VRLRecordSetDataStructure::ReadWholeRecord(int16_t id) const
{
    CPResourceSet& set = GetResourceSet();
    // InitRecord may fill the set's own block size, which can exceed mRecordSize, so the buffer
    // takes the larger. The minimum of 1 keeps it non-empty for records that are only a name.
    const int32_t room = std::max({mRecordSize, set.GetRecordBlockSize(), int32_t(1)});
    std::vector<uint8_t> bytes(size_t(room), 0);
    // Initialised before reading, so bytes the read does not fill hold the set's defaults.
    set.InitRecord(id, bytes.data());
    set.ReadRecord(id, bytes.data(), mRecordSize);
    return bytes;
}

// Writes mRecordSize bytes even when the buffer is larger; the extra room is never stored.
void VRLRecordSetDataStructure::WriteWholeRecord(int16_t id, const std::vector<uint8_t>& bytes) const
{
    GetResourceSet().WriteRecord(id, bytes.data(), mRecordSize);
}

// The value is left untouched for an unknown field or a negative offset. The caller's buffer must
// suit the kind: spec size bytes for a plain field, a Pascal string for the name-like kinds, four
// bytes for a rule or next number.
void VRLRecordSetDataStructure::GetFieldValue(const void* record, int16_t index, void* value) const
{
    if (index == kNameFieldIndex) {
        CPResourceStructure::GetFieldValue(record, index, value);
        return;
    }
    const RecordFieldSpec* spec = SpecOf(index);
    if (spec == nullptr || spec->offset < 0)
        return;
    const std::vector<uint8_t> bytes = ReadWholeRecord(IdOf(record));
    // This value is not in the record: the current group finds it by the record's own name.
    // Without a group, or without a match, the text is empty.
    if (spec->kind == RecordFieldKind::kPoste) {
        Str255 poste;
        Str255 category;
        GetResourceSet().GetName(IdOf(record), category);
        if (CurrentGroupe == nullptr || !CurrentGroupe->GetCategoriePoste(category, poste))
            poste.InitEmpty();
        PutName(value, poste.View());
    } else if (spec->kind == RecordFieldKind::kPlain)
        std::memcpy(value, bytes.data() + spec->offset, size_t(spec->size));
    else
        GetSpecialValue(*spec, bytes, value);
}

void VRLRecordSetDataStructure::GetSpecialValue(const RecordFieldSpec& spec,
                                                const std::vector<uint8_t>& bytes, void* value) const
{
    switch (spec.kind) {
    case RecordFieldKind::kReference:
        PutName(value, NameIn(*mSets[spec.set], StoredId(bytes, spec.offset)).View());
        break;
    // Bit 0 is month 1 and the text always has twelve letters: a mask of 5 gives ONONNNNNNNNN.
    case RecordFieldKind::kMonthFilter: {
        uint32_t mask = 0;
        std::memcpy(&mask, bytes.data() + spec.offset, sizeof mask);
        std::string letters;
        for (int month = 1; month <= 12; ++month)
            letters += (mask & (1u << (month - 1))) != 0 ? 'O' : 'N';
        PutName(value, letters);
        break;
    }
    // The field holds the id of a list record in one set, and the listed ids belong to the set
    // right after it in mSets, so the two must be passed next to each other.
    case RecordFieldKind::kIdList: {
        const std::vector<int16_t> ids = ReadIdList(*mSets[spec.set], StoredId(bytes, spec.offset));
        PutName(value, JoinRecordNames(*mSets[spec.set + 1], ids));
        break;
    }
    // The record's first byte is the at-entry flag and wins over the stored id, which is looked up
    // only when the flag is 0.
    case RecordFieldKind::kModeCheque: {
        Str255 text;
        if (bytes[0] != 0)
            text.InitFromStringTable(kAtEntryList, kAtEntryIndex);
        else if (!mSets.empty())
            text = NameIn(*mSets[spec.set], StoredId(bytes, spec.offset));
        PutName(value, text.View());
        break;
    }
    // Two bytes become one number: the byte before the offset says whether there is a rule, and
    // the byte at the offset counts from 0. A flag of 1 with a stored 2 gives 3; a flag of 0 gives
    // 0 whatever follows.
    case RecordFieldKind::kRule: {
        const uint8_t rule =
            bytes[size_t(spec.offset - 1)] == 0 ? 0 : uint8_t(bytes[size_t(spec.offset)] + 1);
        // All four bytes are cleared first, as only the first one is then set.
        std::memset(value, 0, 4);
        std::memcpy(value, &rule, 1);
        break;
    }
    // The record keeps a distance from the first number, not the next number itself: first 1000
    // and stored 25 give 1025.
    case RecordFieldKind::kNextNumber: {
        int32_t first = 0;
        std::memcpy(&first, bytes.data() + spec.offset - kFirstNumberBefore, sizeof first);
        const int32_t next = first + StoredId(bytes, spec.offset);
        std::memcpy(value, &next, sizeof next);
        break;
    }
    // GetFieldValue handles these two kinds before coming here.
    case RecordFieldKind::kPoste:
    case RecordFieldKind::kPlain:
        break;
    }
}

// The reverse of GetSpecialValue. It patches the buffer, which the caller must then write; only
// the id list is stored at once, in its own set.
void VRLRecordSetDataStructure::SetSpecialValue(const RecordFieldSpec& spec, int16_t id,
                                                std::vector<uint8_t>& bytes, const void* value) const
{
    const Str255 text = NameOf(value);
    switch (spec.kind) {
    case RecordFieldKind::kReference: {
        CPResourceSet& set = *mSets[spec.set];
        // An empty or unknown name stores 0, which clears the reference without an error.
        const int16_t target = text.GetLength() > 0 && set.NameExists(text) ? set.IdByName(text) : 0;
        std::memcpy(bytes.data() + spec.offset, &target, sizeof target);
        break;
    }
    case RecordFieldKind::kMonthFilter: {
        // Starts from the stored mask so that bits above the twelve months survive.
        uint32_t mask = 0;
        std::memcpy(&mask, bytes.data() + spec.offset, sizeof mask);
        const std::string_view letters = text.View();
        for (size_t month = 1; month <= 12; ++month) {
            // Anything but N switches a month on, and months past the end of the text go off: NO
            // leaves only month 2 on.
            const bool on = letters.size() >= month && letters[month - 1] != 'N';
            mask = on ? mask | (1u << (month - 1)) : mask & ~(1u << (month - 1));
        }
        std::memcpy(bytes.data() + spec.offset, &mask, sizeof mask);
        break;
    }
    case RecordFieldKind::kIdList: {
        // Slot 0 is reserved for the count, filled in once the names are resolved. Ids 14 and 9
        // are stored as 2, 14, 9, the layout ReadIdList expects.
        std::vector<int16_t> list{0};
        for (const int16_t listed : SplitRecordNames(*mSets[spec.set + 1], text.View()))
            list.push_back(listed);
        list[0] = int16_t(list.size() - 1);
        Str255 ownName;
        GetResourceSet().GetName(id, ownName);
        mSets[spec.set]->StoreRecord(StoredId(bytes, spec.offset), ownName, list.data(),
                                     int32_t(list.size() * sizeof(int16_t)));
        break;
    }
    case RecordFieldKind::kModeCheque: {
        // The flag and the id are both reset first, so at most one of them is set afterwards; an
        // empty or unknown text leaves neither.
        bytes[0] = 0;
        int16_t chequier = 0;
        if (text.GetLength() > 0) {
            const Str255 atEntry = Str255::FromStringTable(kAtEntryList, kAtEntryIndex);
            if (text == atEntry)
                bytes[0] = 1;
            else if (!mSets.empty() && mSets[spec.set]->NameExists(text))
                chequier = mSets[spec.set]->IdByName(text);
        }
        std::memcpy(bytes.data() + spec.offset, &chequier, sizeof chequier);
        break;
    }
    // Undoes the reading shift: 3 is stored as flag 1 and byte 2, and 0 clears both bytes.
    case RecordFieldKind::kRule: {
        const uint8_t rule = *static_cast<const uint8_t*>(value);
        bytes[size_t(spec.offset - 1)] = rule != 0 ? 1 : 0;
        bytes[size_t(spec.offset)] = rule != 0 ? uint8_t(rule - 1) : 0;
        break;
    }
    case RecordFieldKind::kNextNumber: {
        int32_t first = 0, next = 0;
        std::memcpy(&first, bytes.data() + spec.offset - kFirstNumberBefore, sizeof first);
        std::memcpy(&next, value, sizeof next);
        // Subtracted in 64 bits so that distant numbers cannot overflow before the range test.
        // With first 1000, 1025 stores 25, while 40000 gives 39000, above the int16 limit of
        // 32767.
        const int64_t offset = int64_t(next) - first;
        // A next number the record cannot hold is refused rather than cut.
        if (offset < INT16_MIN || offset > INT16_MAX)
            ThrowErrorCode(kErrBadFieldText);
        const auto stored = int16_t(offset);
        std::memcpy(bytes.data() + spec.offset, &stored, sizeof stored);
        break;
    }
    case RecordFieldKind::kPoste:
    case RecordFieldKind::kPlain:
        break;
    }
}

// Changes one field by reading, patching and rewriting the whole record, so the other fields keep
// their stored values. An unknown field or a negative offset returns before anything is written.
void VRLRecordSetDataStructure::SetFieldValue(void* record, int16_t index, const void* value) const
{
    const int16_t id = IdOf(record);
    // Records that are only a name are renamed, never rewritten.
    if (mRecordSize == 0) {
        if (index == kNameFieldIndex)
            CPResourceStructure::SetFieldValue(record, index, value);
        return;
    }
    // Loaded before the name branch because a rename also ends in the write below, which puts
    // these same bytes back.
    std::vector<uint8_t> bytes = ReadWholeRecord(id);
    if (index == kNameFieldIndex) {
        CPResourceStructure::SetFieldValue(record, index, value);
    } else {
        const RecordFieldSpec* spec = SpecOf(index);
        if (spec == nullptr || spec->offset < 0)
            return;
        // The change goes to the current group, under the record's name; the buffer stays as read
        // and is still written back.
        if (spec->kind == RecordFieldKind::kPoste) {
            Str255 category;
            GetResourceSet().GetName(id, category);
            if (CurrentGroupe != nullptr)
                CurrentGroupe->SetCategoriePoste(category, NameOf(value), true);
        } else if (spec->kind == RecordFieldKind::kPlain)
            std::memcpy(bytes.data() + spec->offset, value, size_t(spec->size));
        else
            SetSpecialValue(*spec, id, bytes, value);
    }
    WriteWholeRecord(id, bytes);
}

// A field without a spec gives an empty text and never reaches the base class.
Str255& VRLRecordSetDataStructure::GetFieldText(const void* record, int16_t index, Str255& text) const
{
    if (index != kNameFieldIndex && SpecOf(index) == nullptr) {
        text.InitEmpty();
        return text;
    }
    return CPResourceStructure::GetFieldText(record, index, text);
}

// Only a plain Pascal-string amount formula is checked; every other field passes unchanged. On
// failure the message is set and the text stays as typed; on success the text is replaced by the
// form to keep.
bool VRLRecordSetDataStructure::CheckImportedText(int16_t index, Str255& text, Str255& message) const
{
    const RecordFieldSpec* spec = SpecOf(index);
    if (spec == nullptr || spec->code != kFormulaFieldCode || spec->type != kFieldTypePString ||
        spec->kind != RecordFieldKind::kPlain)
        return true;
    if (mFormulaRequired && TrimBlanks(text.View()).empty()) {
        message = Str255::FromStringTable(kEditTextList, kTextRequired);
        return false;
    }
    // Two decimals are assumed when no group is current.
    const auto decimals = uint16_t(CurrentGroupe != nullptr ? CurrentGroupe->GetAmountDecimals() : 2);
    const TypedFormulaFault fault = FindTypedFormulaFault(text.GetPtr(), decimals, mFormulaFunctions);
    if (fault.IsFound()) {
        message = TypedFormulaFaultMessage(fault, decimals);
        return false;
    }
    text = KeptFormulaText(text.GetPtr(), decimals);
    return true;
}

// For a field without a spec the text comes back as given and nothing is written.
Str255& VRLRecordSetDataStructure::SetFieldFromText(void* record, int16_t index, Str255& text) const
{
    if (index != kNameFieldIndex && SpecOf(index) == nullptr)
        return text;
    return CPResourceStructure::SetFieldFromText(record, index, text);
}

bool VRLRecordSetDataStructure::GetWholeFieldBounds(int16_t index, int64_t& low, int64_t& high) const
{
    if (!CPResourceStructure::GetWholeFieldBounds(index, low, high))
        return false;
    // The spec's own limits replace the base's only when low does not exceed high; a spec with low
    // above high therefore keeps the base's bounds.
    if (const RecordFieldSpec* spec = SpecOf(index); spec != nullptr && spec->low <= spec->high) {
        low = spec->low;
        high = spec->high;
    }
    return true;
}
