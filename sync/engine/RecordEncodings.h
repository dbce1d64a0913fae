#pragma once
// The conversions of the records that the account, group and device files store, between the
// engine's form (the landed layouts, as they lie in memory) and a descriptor's form. One field
// table per record type drives Encode, Decode and SwapBytes; the landed record sets know
// nothing of it and always store the default form, so the storages' reads and the sync files
// pass through DecodeRecord, which returns at once for the default.

#include "foundation/FourCharCode.h"
#include "sync/engine/PlatformEncoding.h"

#include <cstdint>
#include <vector>

struct VRLDazodoSynchroGroupeCompte;
struct VRLDazodoSynchroGroupeHeader;

// The document whose record set holds the record: their 'PREF' sets are told apart by id.
enum class StoredDocument : uint8_t { kCompte, kGroupe, kDevice };

// The bytes a conversion touches in one record or item type. Offsets from the record's start.
struct RecordForm {
    FourCharCode type = 0;
    int16_t id = 0;   // the 'PREF' id, 0 for the other types
    int32_t size = 0; // the landed size; a shorter record is refused
    std::vector<int16_t> texts, dates, swap16, swap32, swap64;
    void (*swapRule)(uint8_t* bytes) = nullptr; // swaps that depend on the record's own bytes
    const RecordForm* item = nullptr;           // the item of a header followed by an item array
};

// The form of a stored type (and of a 'PREF' id of the document), or nullptr when the record
// passes unchanged.
const RecordForm* FindRecordForm(StoredDocument document, FourCharCode type, int16_t id);
// Every record form of the account and group files (the 'PREF' ones included), for tests.
std::vector<const RecordForm*> AllRecordForms();

// The filters ('FLTR') and selections ('SEL ') store criteria lists, converted as such; in
// place only while their size stays (a text encoding that lengthens a text raises code 8).
bool IsCriteriaListType(FourCharCode type);

// One stored record converted in place. A record shorter than its type, or whose item array
// does not fill the bytes after its header exactly, raises code 8 and is left unchanged. An
// unknown 'PREF' id of an account or group passes unchanged with a beep.
void EncodeRecord(StoredDocument document, FourCharCode type, int16_t id, uint8_t* bytes, int32_t size,
                  const PlatformEncoding& encoding);
void DecodeRecord(StoredDocument document, FourCharCode type, int16_t id, uint8_t* bytes, int32_t size,
                  const PlatformEncoding& encoding);

// One record or item of a known form: texts and dates, then the swap (reverse to decode).
void EncodeForm(const RecordForm& form, uint8_t* bytes, int32_t size, const PlatformEncoding& encoding);
void DecodeForm(const RecordForm& form, uint8_t* bytes, int32_t size, const PlatformEncoding& encoding);
void SwapForm(const RecordForm& form, uint8_t* bytes, int32_t size);

// Items held outside the record sets.
extern const RecordForm kListDataItemForm;  // kind byte at 0 chooses the numbers swapped
extern const RecordForm kMontantSetForm;    // three doubles
extern const RecordForm kExtMontantSetForm; // two MontantSet

// The foundation's own records: an alias ('FILR'), a table's display settings ('CALC') and an
// item of the sortable and hierarchic record indexes.
extern const RecordForm kAliasResourceForm;
extern const RecordForm kTableDisplayInfosForm;
extern const RecordForm kHierResourceItemForm;

// The records of the device's 'CPTS': the account's texts, then its id; the header is not changed.
void Encode(VRLDazodoSynchroGroupeCompte& compte, const PlatformEncoding& encoding);
void Decode(VRLDazodoSynchroGroupeCompte& compte, const PlatformEncoding& encoding);
void SwapBytes(VRLDazodoSynchroGroupeCompte& compte);
void Encode(VRLDazodoSynchroGroupeHeader& header, const PlatformEncoding& encoding);
void Decode(VRLDazodoSynchroGroupeHeader& header, const PlatformEncoding& encoding);
void SwapBytes(VRLDazodoSynchroGroupeHeader& header);
