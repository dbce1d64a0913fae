/*
 * Converts whole stored records between the engine's form and another platform's, guided by tables
 * that give the offsets of texts, dates and numbers for each record type. EncodeRecord and
 * DecodeRecord find the form for a document, type and id, check the record's size and item count,
 * and only then change bytes in place. Encoding converts texts and dates before it swaps bytes,
 * and decoding swaps first, because both conversions need numbers in the engine's order. Criteria
 * lists take a separate path through ConvertCriteriaList. The tables are built once and then only
 * read, so pointers to their forms stay valid.
 */
#include "sync/engine/RecordEncodings.h"

#include "foundation/CPErrorCode.h"
#include "foundation/SystemUtilities.h"
#include "sync/engine/CriteriaEncodings.h"
#include "sync/engine/VRLDazodoSynchroRecords.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <utility>

namespace {

constexpr FourCharCode kPrefType = FourCharLo("PREF");
// The largest Pascal text: one length byte and 255 characters.
constexpr int kTextRoom = 256;

void Swap16(uint8_t* bytes, int offset)
{
    SwapBytesAt(bytes + offset, 2);
}

// Payment mode: the rule bytes at 11 (debit) and 17 (credit) say which of the 16-bit fields
// at 12, 14, 18 and 20 hold numbers; single bytes, so they read the same in either order.
void SwapModeRules(uint8_t* bytes)
{
    // Rule 1 turns the first field of the pair, rule 2 turns both, and any other value leaves the
    // pair as stored.
    const uint8_t debit = bytes[11];
    if (debit == 1 || debit == 2)
        Swap16(bytes, 12);
    if (debit == 2)
        Swap16(bytes, 14);
    const uint8_t credit = bytes[17];
    if (credit == 1 || credit == 2)
        Swap16(bytes, 18);
    if (credit == 2)
        Swap16(bytes, 20);
}

void SwapListDataItem(uint8_t* bytes)
{
    // The kind is a single byte that no swap moves, so the rule can be read in either byte order
    // and undoes itself when run twice. Kinds 1 to 4 have a 32-bit number at 2, kinds 2 and 3 a
    // second one at 6; for other kinds nothing is turned.
    const uint8_t kind = bytes[0];
    if (kind >= 1 && kind <= 4)
        SwapBytesAt(bytes + 2, 4);
    if (kind == 2 || kind == 3)
        SwapBytesAt(bytes + 6, 4);
}

std::vector<int16_t> Steps(int16_t first, int16_t step, int count)
{
    // Steps(0, 32, 11) gives 0, 32, 64 and so on up to 320.
    std::vector<int16_t> offsets;
    for (int i = 0; i < count; ++i)
        offsets.push_back(int16_t(first + step * i));
    return offsets;
}

// The account's list of texts (904): a count at 514, then that many texts from 516, room for five.
constexpr int kTextListCount = 514;
// Five texts of 256 bytes from 516 end at 1796, where the next fixed text of this record begins.
constexpr int kTextListFirst = 516;
constexpr int kTextListRoom = 5;

int16_t TextListCount(const uint8_t* bytes)
{
    int16_t count = 0;
    std::memcpy(&count, bytes + kTextListCount, sizeof count);
    // The count comes from the record, so it is forced into the list's room: -3 becomes 0 and 9
    // becomes 5, and no text past the fifth is touched. It is read in the engine's byte order, so
    // it must be taken before the swap when encoding and after it when decoding.
    return int16_t(std::clamp<int>(count, 0, kTextListRoom));
}

// The array reference of five accepts only four-character literals with their closing zero, which
// is why a shorter type is padded, as in "TVA ".
RecordForm Form(const char (&type)[5], int16_t id, int32_t size)
{
    RecordForm form;
    form.type = FourCharLo(type);
    form.id = id;
    form.size = size;
    return form;
}

// Builders that read like the tables.
struct FormBuilder {
    // Each setter replaces its whole list and returns the builder, so calls chain, but a second
    // call of the same setter discards the first. A date has to stand in both Dates and S32: the
    // first list shifts its epoch, the second turns its bytes. With Dates alone it would keep the
    // engine's byte order in a swapped record.
    RecordForm form;
    FormBuilder(const char (&type)[5], int32_t size, int16_t id = 0) : form(Form(type, id, size)) {}
    FormBuilder& Texts(std::vector<int16_t> v) { return form.texts = std::move(v), *this; }
    FormBuilder& Dates(std::vector<int16_t> v) { return form.dates = std::move(v), *this; }
    FormBuilder& S16(std::vector<int16_t> v) { return form.swap16 = std::move(v), *this; }
    FormBuilder& S32(std::vector<int16_t> v) { return form.swap32 = std::move(v), *this; }
    FormBuilder& S64(std::vector<int16_t> v) { return form.swap64 = std::move(v), *this; }
    FormBuilder& Rule(void (*rule)(uint8_t*)) { return form.swapRule = rule, *this; }
    // Only the pointer is kept, so the item form must outlive every table that uses it; the ones
    // used here are constants at namespace scope.
    FormBuilder& Items(const RecordForm* item) { return form.item = item, *this; }
    operator RecordForm() const { return form; }
};

FormBuilder Pref(int16_t id, int32_t size)
{
    return FormBuilder("PREF", size, id);
}

// Offsets in an item form count from the start of the item, not of the record.
const RecordForm kBudgetItemForm = FormBuilder("PBDG", 16).S16({0, 2}).S64({8});
const RecordForm kPosteExtraItemForm = FormBuilder("PBDX", 84).Texts({20}).S16({0, 2, 4, 6}).S32({8, 12, 16});
const RecordForm kEcheancierItemForm =
    FormBuilder("CEVT", 66).Texts({12}).Dates({8}).S16({2, 56}).S32({4, 8, 58, 62}).S64({46});
// The alias's texts end at the four-character codes that follow them; the int16 at 526 is its
// only number. The table's settings are fifteen int16 values and two flag bytes.
const RecordForm kAliasForm = FormBuilder("FILR", 528).Texts({0, 260}).S16({526});
const RecordForm kTableDisplayForm = FormBuilder("CALC", 32).S16(Steps(0, 2, 15));
// Serves both as the item of the device's CPTS record and, alone, for a single account structure
// in the functions at the end.
const RecordForm kSynchroCompteForm = FormBuilder("CPTS", 520).Texts({2, 258}).S16({0});

// The records of the account's and group's record sets, one conversion for both documents.
const std::vector<RecordForm>& SetForms()
{
    // Built on the first call and never changed after it, which matters because lookups hand out
    // pointers into the vector. Forms here keep id 0, the id that FindRecordForm passes for these
    // types.
    static const std::vector<RecordForm> forms = {
        FormBuilder("CATE", 38).Texts({20}).S16({18}).S64({10}),
        FormBuilder("AFFE", 10).S16({8}).S64({0}),
        FormBuilder("CHQS", 16).Texts({0}).S16({12, 14}).S32({8}),
        FormBuilder("DEST", 2).S16({0}),
        FormBuilder("MODE", 98).Texts({24, 50, 82}).Dates({46}).S16({2, 6, 8}).S32({46}).Rule(SwapModeRules),
        // The landed record is 568 bytes: nothing of the 570-byte form lies past it.
        FormBuilder("AUTO", 568)
            .Texts({32, 290})
            .Dates({0, 16})
            .S16({4, 6, 22, 24, 28, 546, 548, 550, 552, 554, 556, 560, 562, 564, 566})
            .S32({0, 10, 16}),
        FormBuilder("GNRT", 266).Texts({10}).Dates({2}).S16({8}).S32({2}),
        FormBuilder("PDEF", 542)
            .Texts({0, 258})
            .Dates({520})
            .S16({516, 526, 528, 530, 532, 534, 536, 538, 540})
            .S32({520}),
        FormBuilder("SPDF", 534).Texts({0, 258}).S16({514, 518, 520, 524, 528, 532}),
        FormBuilder("SIMU", 546)
            .Texts({30, 288})
            .Dates({4, 20})
            .S16({2, 8, 10, 26, 28, 544})
            .S32({4, 14, 20}),
        FormBuilder("TITR", 70).Texts({0, 56}).Dates({52}).S32({52}).S64({12, 20, 28, 36, 44}),
        FormBuilder("LIBM", 272).Texts({0}).S16({256, 258, 260, 264, 266, 268, 270}),
        FormBuilder("TVA ", 30).Texts({14}).S64({0}),
        FormBuilder("PLEM", 54).S32({22}).S64({2, 12, 28, 36, 46}),
        FormBuilder("NotI", 12).S16({0, 2, 4, 6}).S32({8}),
        // The landed record is 442 bytes: the date at 442 of the 446-byte form is not there.
        FormBuilder("CPTE", 442)
            .Texts({90, 356, 390})
            .Dates({0, 442})
            .S16({4, 86})
            .S32({0, 442})
            .S64({346, 14, 22, 30, 38, 46, 54, 62, 70, 78}),
        // Only the symbol: the name at 16 stays as stored.
        FormBuilder("DEVI", 54).Texts({48}).S64({0, 8}),
        FormBuilder("PBDG", 22).S16({0}).S32({2, 6, 10, 14, 18}).Items(&kBudgetItemForm),
        FormBuilder("PBDX", 20).S32({0, 4, 8, 12, 16}).Items(&kPosteExtraItemForm),
        FormBuilder("CEVT", 40).Dates({4}).S32(Steps(0, 4, 10)).Items(&kEcheancierItemForm),
        FormBuilder("COLO", 12).S32({0, 4, 8}),
        FormBuilder("DPOS", 4).S16({0, 2}),
        kAliasForm,
        kTableDisplayForm,
    };
    return forms;
}

// Period settings shared by account and group records of like content.
RecordForm Period20(int16_t id)
{
    return Pref(id, 20).Dates({12, 16}).S16({10}).S32({12, 16});
}
RecordForm Period22(int16_t id, bool last16)
{
    // Without last16 the final two bytes of the record are left as stored.
    return Pref(id, 22)
        .Dates({12, 16})
        .S16(last16 ? std::vector<int16_t>{10, 20} : std::vector<int16_t>{10})
        .S32({12, 16});
}
RecordForm Period28(int16_t id)
{
    return Pref(id, 28).Dates({12, 16, 24}).S16({8, 10, 22}).S32({12, 16, 24});
}
RecordForm Address(int16_t id)
{
    // The first ten texts have 32 bytes each, up to the next offset; the eleventh, at 320, runs to
    // the end at 384 and so has 64.
    return Pref(id, 384).Texts(Steps(0, 32, 11));
}

// The one preference whose number of texts depends on its content; ConvertTexts recognises it by
// this id.
constexpr int16_t kPrefTextList = 904;

const std::vector<RecordForm>& ComptePrefForms()
{
    // A form without fields, such as 1019 or 1078, still has a purpose: the record is known, so
    // FormToConvert does not beep for it. The texts of 900 get their rooms from their neighbours,
    // for instance 52 bytes for the one at 0 and 6 for the one at 52.
    static const std::vector<RecordForm> forms = {
        Pref(900, 642).Texts(
            {0, 52, 58, 64, 76, 80, 152, 162, 194, 336, 378, 410, 432, 474, 506, 528, 570, 602, 624, 636}),
        Pref(901, 14).S16({2, 4, 6, 8, 10, 12}),
        Pref(kPrefTextList, 2310).Texts({2, 258, 1796, 2054}).S16({kTextListCount}),
        Pref(905, 270).Texts({10}).Dates({6}).S32({2, 6}),
        Pref(1000, 46).Texts({26, 32}).Dates({22}).S16({10, 14, 16}).S32({22}),
        Period20(1001),
        Pref(1002, 2).S16({0}),
        Period28(1005),
        Pref(1006, 32).Dates({8}).S16({16, 24, 26}).S32({8, 18}).S64({0}),
        Period22(1009, true),
        Period20(1011),
        Address(1014),
        Pref(1019, 0),
        Period22(1038, false),
        Period22(1039, false),
        Pref(1044, 40).S64({2, 12, 22, 32}),
        Pref(1078, 8),
    };
    return forms;
}

const std::vector<RecordForm>& GroupePrefForms()
{
    // Only 1014 stands in both preference tables. Any other id looked up for the wrong document
    // finds no form, and the record then stays as it is.
    static const std::vector<RecordForm> forms = {
        Pref(1003, 6).S16({4}),
        Period20(1008),
        Period20(1010),
        Period22(1013, true),
        Address(1014),
        Period28(1016),
        Period20(1017),
        // The currency codes keep their order; only the doubles behind them turn.
        Pref(1025, 26).S64({4, 16}),
        Pref(1035, 1038).Texts({2, 258, 522, 780}).Dates({516}).S16({520}).S32({516}),
        Period22(1036, false),
        Period22(1037, false),
        Pref(1040, 10).Dates({2}).S32({2, 6}),
        // The report graph record holds nothing to convert.
        Pref(1041, 8),
        Pref(1042, 6),
        Pref(1043, 10).Dates({0, 4}).S32({0, 4}),
        Pref(1045, 2),
        Pref(1077, 4).S32({0}),
    };
    return forms;
}

const std::vector<RecordForm>& DeviceForms()
{
    // The CPTS header has eight bytes and no fields to convert; the work lies in its items.
    static const std::vector<RecordForm> forms = {
        FormBuilder("CPTS", 8).Items(&kSynchroCompteForm),
        kAliasForm,
    };
    return forms;
}

bool SilentPref(StoredDocument document, int16_t id)
{
    // Preferences in these ranges have no form and are passed over without a beep. The ranges
    // differ by document: 10003 is silent for an account but not for a group.
    if (document == StoredDocument::kCompte)
        return (id >= 10000 && id <= 10004) || (id >= 10023 && id <= 10032);
    return id == 10000 || id == 10001 || (id >= 10005 && id <= 10029);
}

const RecordForm* FindIn(const std::vector<RecordForm>& forms, FourCharCode type, int16_t id)
{
    // The result points into the table itself, or is null when no form matches both type and id.
    for (const RecordForm& form : forms)
        if (form.type == type && form.id == id)
            return &form;
    return nullptr;
}

// The bytes a text at `offset` may use: up to the next field of the form or the record's end.
int TextRoom(const RecordForm& form, int offset, int32_t size)
{
    // In MODE the text at 24 stops at the date at 46, which leaves 22 bytes, and the last text, at
    // 82, has the 16 up to the end at 98. Fields turned only by a swap rule are in no list and set
    // no limit; those of MODE lie before its first text.
    int end = std::min<int>(size, offset + kTextRoom);
    for (const std::vector<int16_t>* list :
         {&form.texts, &form.dates, &form.swap16, &form.swap32, &form.swap64})
        for (int16_t other : *list)
            if (other > offset)
                end = std::min<int>(end, other);
    return end - offset;
}

void ConvertTexts(const RecordForm& form, uint8_t* bytes, int32_t size, const PlatformEncoding& encoding,
                  bool encode)
{
    if (encoding.textEncoding == kTextWindows)
        return;
    auto convert = [&](int offset, int room) {
        if (encode)
            EncodeTextField(bytes + offset, room, encoding);
        else
            DecodeTextField(bytes + offset, room, encoding);
    };
    for (int16_t offset : form.texts)
        if (offset < size)
            convert(offset, TextRoom(form, offset, size));
    // These texts are not in the form's list because their number varies. The size test ensures
    // that all five places exist before the count is read.
    if (form.type == kPrefType && form.id == kPrefTextList && size >= form.size) {
        const int count = TextListCount(bytes);
        for (int i = 0; i < count; ++i)
            convert(kTextListFirst + kTextRoom * i, kTextRoom);
    }
}

void ConvertDates(const RecordForm& form, uint8_t* bytes, int32_t size, const PlatformEncoding& encoding,
                  bool encode)
{
    for (int16_t offset : form.dates) {
        // A date that does not lie wholly inside the record is skipped: the account's date at 442
        // is left out of a 442-byte record but converted in one of 446 bytes.
        if (offset + 4 > size)
            continue;
        if (encode)
            EncodeDateField(bytes + offset, encoding);
        else
            DecodeDateField(bytes + offset, encoding);
    }
}

// The item array after a header: its count width, and its count in the given byte order.
struct ItemBlock {
    int32_t offset = 0;
    // A width of 0 means that the record ends with its header and stores no count at all.
    int width = 0;
    int32_t count = 0;
};

ItemBlock ReadItemBlock(const RecordForm& form, const uint8_t* bytes, int32_t size, bool swapped)
{
    ItemBlock block;
    block.offset = form.size;
    // Callers have already made sure that the size is not below the form's, so this cannot be
    // negative.
    const int32_t rest = size - form.size;
    if (rest == 0)
        return block;
    const int32_t itemSize = form.item->size;
    // The width of the count is not stored but follows from the size. A PBDG record of 72 bytes
    // leaves 50 after its header of 22; 50 % 16 is 2, so the count is an int16. A remainder of 0
    // is taken as a full item's width, which the next test refuses for the item sizes used here.
    block.width = rest % itemSize == 0 ? itemSize : rest % itemSize;
    if (block.width != 2 && block.width != 4)
        ThrowErrorCode(kErrBadCountedBlock);
    uint8_t count[4] = {};
    std::memcpy(count, bytes + form.size, size_t(block.width));
    // Only the local copy is turned; the count in the record is turned later by EncodeChecked or
    // DecodeChecked.
    if (swapped)
        SwapBytesAt(count, block.width);
    if (block.width == 2) {
        int16_t value = 0;
        std::memcpy(&value, count, 2);
        block.count = value;
    } else {
        std::memcpy(&block.count, count, 4);
    }
    // The items must fill the rest exactly: in the example a count of 3 gives 3 * 16 + 2 = 50. The
    // product is taken in 64 bits, since a damaged 32-bit count could overflow an int32 and match
    // by chance.
    if (block.count < 0 || int64_t(block.count) * itemSize + block.width != rest)
        ThrowErrorCode(kErrBadCountedBlock);
    return block;
}

// Runs before any byte is changed, so a record refused here is still as it came.
void CheckRecord(const RecordForm& form, const uint8_t* bytes, int32_t size, bool swapped)
{
    if (size < form.size)
        ThrowErrorCode(kErrBadCountedBlock);
    if (form.item)
        ReadItemBlock(form, bytes, size, swapped);
}

void SwapFields(const RecordForm& form, uint8_t* bytes, int32_t size)
{
    for (int16_t offset : form.swap16)
        if (offset + 2 <= size)
            SwapBytesAt(bytes + offset, 2);
    for (int16_t offset : form.swap32)
        if (offset + 4 <= size)
            SwapBytesAt(bytes + offset, 4);
    for (int16_t offset : form.swap64)
        if (offset + 8 <= size)
            SwapBytesAt(bytes + offset, 8);
    // A rule reads and swaps at fixed offsets without testing them, so it needs the complete form.
    if (form.swapRule && size >= form.size)
        form.swapRule(bytes);
}

void EncodeChecked(const RecordForm& form, uint8_t* bytes, int32_t size, const PlatformEncoding& encoding)
{
    const bool swap = PlatformEncoding::NeedsSwap(encoding);
    // Taken first, while the count is still in the engine's order; the loop below then works from
    // this copy.
    const ItemBlock block = form.item ? ReadItemBlock(form, bytes, size, false) : ItemBlock{};
    // With items, the header's fields end where the count begins, so no header text can take room
    // from the item array. Without items, bytes beyond the form's size still belong to the record.
    const int32_t headerSize = form.item ? form.size : size;
    ConvertTexts(form, bytes, headerSize, encoding, true);
    ConvertDates(form, bytes, headerSize, encoding, true);
    if (swap)
        SwapFields(form, bytes, headerSize);
    // Item 1 of a PBDG record starts at 22 + 2 + 16 = 40. The recursion stops after one level, as
    // no item form has items of its own.
    for (int32_t i = 0; i < block.count; ++i)
        EncodeChecked(*form.item, bytes + block.offset + block.width + i * form.item->size, form.item->size,
                      encoding);
    if (swap && block.width != 0)
        SwapBytesAt(bytes + block.offset, block.width);
}

void DecodeChecked(const RecordForm& form, uint8_t* bytes, int32_t size, const PlatformEncoding& encoding)
{
    const bool swap = PlatformEncoding::NeedsSwap(encoding);
    // The count is still in the stored order at this point, so it is read with the swap flag.
    const ItemBlock block = form.item ? ReadItemBlock(form, bytes, size, swap) : ItemBlock{};
    const int32_t headerSize = form.item ? form.size : size;
    // Must come before the dates and texts: the epoch shift calculates with the number, and the
    // text list of preference 904 reads its count from a field turned here.
    if (swap)
        SwapFields(form, bytes, headerSize);
    ConvertDates(form, bytes, headerSize, encoding, false);
    ConvertTexts(form, bytes, headerSize, encoding, false);
    if (swap && block.width != 0)
        SwapBytesAt(bytes + block.offset, block.width);
    for (int32_t i = 0; i < block.count; ++i)
        DecodeChecked(*form.item, bytes + block.offset + block.width + i * form.item->size, form.item->size,
                      encoding);
}

} // namespace

// Copies of forms defined above. Constants of one file are initialised in order of definition, so
// these lines must stay below their originals or they would copy empty forms.
const RecordForm kAliasResourceForm = kAliasForm;
const RecordForm kTableDisplayInfosForm = kTableDisplayForm;
const RecordForm kHierResourceItemForm = FormBuilder("HIER", 8).S16({0, 2}).S32({4});
// Has no field lists at all, because the kind byte of each item decides which numbers exist.
const RecordForm kListDataItemForm = FormBuilder("LDAT", 10).Rule(SwapListDataItem);
const RecordForm kMontantSetForm = FormBuilder("MONT", 24).S64({0, 8, 16});
const RecordForm kExtMontantSetForm = FormBuilder("XMON", 48).S64(Steps(0, 8, 6));

const RecordForm* FindRecordForm(StoredDocument document, FourCharCode type, int16_t id)
{
    if (document == StoredDocument::kDevice)
        return FindIn(DeviceForms(), type, 0);
    // The id counts only for PREF; for other types the caller's value is ignored and 0 is looked
    // up.
    if (type != kPrefType)
        return FindIn(SetForms(), type, 0);
    return FindIn(document == StoredDocument::kCompte ? ComptePrefForms() : GroupePrefForms(), type, id);
}

bool IsCriteriaListType(FourCharCode type)
{
    return type == FourCharLo("FLTR") || type == FourCharLo("SEL ");
}

std::vector<const RecordForm*> AllRecordForms()
{
    std::vector<const RecordForm*> all;
    // The device's forms are not included, and the address form 1014 comes up twice, once from
    // each preference table.
    for (const std::vector<RecordForm>* forms : {&SetForms(), &ComptePrefForms(), &GroupePrefForms()})
        for (const RecordForm& form : *forms)
            all.push_back(&form);
    return all;
}

namespace {

void ConvertCriteriaRecord(uint8_t* bytes, int32_t size, const PlatformEncoding& encoding,
                           EncodingDirection direction)
{
    // The list converter works on a vector whose length may change, while the record has to keep
    // its size. The copy lets a result of another length be refused before the record is written.
    std::vector<uint8_t> list(bytes, bytes + size);
    ConvertCriteriaList(list, encoding, direction);
    if (list.size() != size_t(size))
        ThrowErrorCode(kErrBadCountedBlock);
    std::memcpy(bytes, list.data(), list.size());
}

const RecordForm* FormToConvert(StoredDocument document, FourCharCode type, int16_t id)
{
    const RecordForm* form = FindRecordForm(document, type, id);
    // Beeps only for an account or group preference that has no form and is not in the silent
    // ranges. Other unknown types return null without a sound, and the caller then leaves the
    // record unconverted.
    if (!form && type == kPrefType && document != StoredDocument::kDevice && !SilentPref(document, id))
        Beep();
    return form;
}

} // namespace

void EncodeRecord(StoredDocument document, FourCharCode type, int16_t id, uint8_t* bytes, int32_t size,
                  const PlatformEncoding& encoding)
{
    // With the engine's own encoding the record is not even checked, so a wrong size raises no
    // error on this path.
    if (!PlatformEncoding::NeedsConversion(encoding))
        return;
    if (document != StoredDocument::kDevice && IsCriteriaListType(type))
        return ConvertCriteriaRecord(bytes, size, encoding, EncodingDirection::kEncode);
    if (const RecordForm* form = FormToConvert(document, type, id))
        EncodeForm(*form, bytes, size, encoding);
}

void DecodeRecord(StoredDocument document, FourCharCode type, int16_t id, uint8_t* bytes, int32_t size,
                  const PlatformEncoding& encoding)
{
    if (!PlatformEncoding::NeedsConversion(encoding))
        return;
    if (document != StoredDocument::kDevice && IsCriteriaListType(type))
        return ConvertCriteriaRecord(bytes, size, encoding, EncodingDirection::kDecode);
    if (const RecordForm* form = FormToConvert(document, type, id))
        DecodeForm(*form, bytes, size, encoding);
}

void EncodeForm(const RecordForm& form, uint8_t* bytes, int32_t size, const PlatformEncoding& encoding)
{
    // There is no early return for the engine's own encoding here, so the size and item count are
    // checked whatever the descriptor.
    CheckRecord(form, bytes, size, false);
    EncodeChecked(form, bytes, size, encoding);
}

void DecodeForm(const RecordForm& form, uint8_t* bytes, int32_t size, const PlatformEncoding& encoding)
{
    // The count has to be read in the stored order: an int16 count of 3 from the other byte order
    // would be taken as 768 and fail the size test.
    CheckRecord(form, bytes, size, PlatformEncoding::NeedsSwap(encoding));
    DecodeChecked(form, bytes, size, encoding);
}

// Turns numbers only and leaves texts and dates unconverted. For a form with items it covers just
// the header, not the count or the items. A second call restores the record.
void SwapForm(const RecordForm& form, uint8_t* bytes, int32_t size)
{
    if (size < form.size)
        ThrowErrorCode(kErrBadCountedBlock);
    SwapFields(form, bytes, form.item ? form.size : size);
}

void Encode(VRLDazodoSynchroGroupeCompte& compte, const PlatformEncoding& encoding)
{
    // The structure is treated as raw bytes, so its memory layout must match the form: a 16-bit
    // number at 0 and texts at 2 and 258. A structure smaller than the form's 520 bytes is refused
    // by the size check.
    EncodeForm(kSynchroCompteForm, reinterpret_cast<uint8_t*>(&compte), sizeof compte, encoding);
}

void Decode(VRLDazodoSynchroGroupeCompte& compte, const PlatformEncoding& encoding)
{
    DecodeForm(kSynchroCompteForm, reinterpret_cast<uint8_t*>(&compte), sizeof compte, encoding);
}

void SwapBytes(VRLDazodoSynchroGroupeCompte& compte)
{
    SwapForm(kSynchroCompteForm, reinterpret_cast<uint8_t*>(&compte), sizeof compte);
}

// The header goes through unchanged in both directions, whatever the encoding.
void Encode(VRLDazodoSynchroGroupeHeader&, const PlatformEncoding&) {}
void Decode(VRLDazodoSynchroGroupeHeader&, const PlatformEncoding&) {}
void SwapBytes(VRLDazodoSynchroGroupeHeader&) {}
