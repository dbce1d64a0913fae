#pragma once
// The selection criteria of filters, saved selections, the register's search and the detail
// filters. In memory it is a fixed 560-byte record (the image the record descriptors read) followed
// by its six owned id lists; it is stored and matched as its criteria list (SelectionCriteria.h).

#include "foundation/MemoryHandles.h"

#include <cstddef>
#include <cstdint>

class VRLCompte;
class VRLUserPreferences;

#pragma pack(push, 1)
struct alignas(8) VRLSelectionMask {
    // Size of the record image that the FLTR and 'SEL ' sets and the descriptors work with.
    static constexpr int32_t kRecordSize = 560;

    // Limit modes of the amount, VAT-amount, date, pointed-date, piece and statement fields.
    static constexpr int16_t kModeAll = 1;
    static constexpr int16_t kModeEqual = 2;
    static constexpr int16_t kModeDifferent = 3;
    static constexpr int16_t kModeBetween = 4;
    static constexpr int16_t kModeNotBetween = 5;
    static constexpr int16_t kModeAtLeast = 6; // texts: begins with
    static constexpr int16_t kModeAtMost = 7;  // texts: ends with

    // Amount kinds.
    static constexpr int16_t kKindAny = 1;
    static constexpr int16_t kKindExpense = 2;
    static constexpr int16_t kKindIncome = 3;

    // Search modes: how the caller applies the result.
    static constexpr int16_t kSearchInAccount = 1;
    static constexpr int16_t kSearchInList = 2;
    static constexpr int16_t kSearchAddToList = 3;
    static constexpr int16_t kSearchRemoveFromList = 4;

    static constexpr int16_t kInitialLabelMode = 4;

    // Field names: texts 37801-37829 for the fields the descriptor reaches, 37830 "Taux de TVA"
    // to 37836 "Affaires" for the VAT fields, third parties and projects.
    static constexpr int16_t kFieldNameList = 378;
    static constexpr int16_t kFirstUndescribedFieldName = 30;

    // --- The 560-byte image; Pascal strings keep their length byte first ---
    int16_t labelMode;      // 'libM' carried, never a criterion
    uint8_t labelConnector; // 'libO' 0: every alternative must be contained; else one is enough
    uint8_t reserved3[5];
    uint8_t label[256]; // 'libl' alternatives separated by kLabelSeparator
    int16_t amountMode; // 'mntM'
    int16_t amountKind; // 'mntT'
    uint8_t reserved268[4];
    double amountLow;  // 'mnt<' signed, negative for expenses
    double amountHigh; // 'mnt>'
    int16_t dateMode;  // 'datM'
    uint8_t reserved290[6];
    uint8_t dateLow[32]; // 'dat<' a date text or a date formula
    uint8_t reserved328[8];
    uint8_t dateHigh[32]; // 'dat>'
    uint8_t reserved368[2];
    int16_t pieceMode; // 'numM'
    uint8_t reserved372[4];
    uint8_t pieceLow[8];  // 'num<'
    uint8_t pieceHigh[8]; // 'num>'
    uint8_t planned;      // 'prev'
    uint8_t committed;    // 'enga'
    uint8_t ticked;       // 'poin'
    uint8_t reserved395;
    int32_t modesSlot;        // 'mode' always 0: the list is `modes`
    int32_t categoriesSlot;   // 'cate' always 0: the list is `categories`
    int32_t affectationsSlot; // 'affe' always 0: the list is `affectations`
    uint8_t months[12];       // 'mois' January first
    int32_t vatRatesSlot;     // always 0: the list is `vatRates`
    int16_t vatAmountMode;
    int16_t vatAmountKind;
    uint8_t reserved428[4];
    double vatAmountLow;
    double vatAmountHigh;
    int16_t pointedDateMode; // 'daPM'
    uint8_t reserved450[6];
    uint8_t pointedDateLow[32]; // 'daP<'
    uint8_t reserved488[8];
    uint8_t pointedDateHigh[32]; // 'daP>'
    uint8_t reserved528[2];
    int16_t statementMode;   // 'relM'
    uint8_t statementLow[6]; // 'rel<'
    uint8_t reserved538[4];
    uint8_t statementHigh[6]; // 'rel>'
    int16_t searchMode;       // 'selM' carried, never a criterion
    uint8_t splitLines;       // 'ssop' search the split lines too
    uint8_t reserved551;
    int32_t thirdPartiesSlot; // always 0: the list is `thirdParties`
    int32_t projectsSlot;     // always 0: the list is `projects`

    // --- Owned id lists (int16 count, then the int16 ids; none is an empty list) ---
    Handle modes;
    Handle categories;
    Handle affectations;
    Handle vatRates;     // carried, never a criterion
    Handle thirdParties; // carried, never a criterion
    Handle projects;     // carried, never a criterion

    // A fresh mask: every mode 1, kinds 1, the three states and twelve months wanted, no lists.
    VRLSelectionMask();
    VRLSelectionMask(const VRLSelectionMask& other);
    VRLSelectionMask& operator=(const VRLSelectionMask& other);
    VRLSelectionMask(VRLSelectionMask&& other) noexcept;
    VRLSelectionMask& operator=(VRLSelectionMask&& other) noexcept;
    ~VRLSelectionMask();

    // Back to the initial values; the lists held are freed first.
    void Init();
    // A deep copy of every field; each list is duplicated.
    void CopyFrom(const VRLSelectionMask& source);
    VRLSelectionMask& Assign(const VRLSelectionMask& source);
    // Frees every list held and leaves none.
    void FreeHandles();

    // The criteria list built against the account's categories, affectations and modes (a new
    // handle for the caller), and the mask read back from one: false, the mask unchanged, for a
    // list that does not validate.
    void EncodeWithDizoroDets(Handle& criteria, VRLCompte& account) const;
    bool DecodeWithDizoroDets(Handle criteria, VRLCompte& account);
    // The same against the group's categories, affectations and modes (CPException code 2 for a
    // group not open).
    void EncodeWithGroupeSets(Handle& criteria, VRLUserPreferences& group) const;
    bool DecodeWithGroupeSets(Handle criteria, VRLUserPreferences& group);

    // The record image, for the descriptors that read fields at their offsets.
    uint8_t* ImageBytes() { return reinterpret_cast<uint8_t*>(this); }
    const uint8_t* ImageBytes() const { return reinterpret_cast<const uint8_t*>(this); }
};
#pragma pack(pop)

// Separator of the label alternatives: '¬' in Windows-1252.
constexpr uint8_t kLabelSeparator = 0xAC;

static_assert(offsetof(VRLSelectionMask, labelMode) == 0);
static_assert(offsetof(VRLSelectionMask, labelConnector) == 2);
static_assert(offsetof(VRLSelectionMask, label) == 8);
static_assert(offsetof(VRLSelectionMask, amountMode) == 264);
static_assert(offsetof(VRLSelectionMask, amountKind) == 266);
static_assert(offsetof(VRLSelectionMask, amountLow) == 272);
static_assert(offsetof(VRLSelectionMask, amountHigh) == 280);
static_assert(offsetof(VRLSelectionMask, dateMode) == 288);
static_assert(offsetof(VRLSelectionMask, dateLow) == 296);
static_assert(offsetof(VRLSelectionMask, dateHigh) == 336);
static_assert(offsetof(VRLSelectionMask, pieceMode) == 370);
static_assert(offsetof(VRLSelectionMask, pieceLow) == 376);
static_assert(offsetof(VRLSelectionMask, pieceHigh) == 384);
static_assert(offsetof(VRLSelectionMask, planned) == 392);
static_assert(offsetof(VRLSelectionMask, committed) == 393);
static_assert(offsetof(VRLSelectionMask, ticked) == 394);
static_assert(offsetof(VRLSelectionMask, modesSlot) == 396);
static_assert(offsetof(VRLSelectionMask, categoriesSlot) == 400);
static_assert(offsetof(VRLSelectionMask, affectationsSlot) == 404);
static_assert(offsetof(VRLSelectionMask, months) == 408);
static_assert(offsetof(VRLSelectionMask, pointedDateMode) == 448);
static_assert(offsetof(VRLSelectionMask, pointedDateLow) == 456);
static_assert(offsetof(VRLSelectionMask, pointedDateHigh) == 496);
static_assert(offsetof(VRLSelectionMask, statementMode) == 530);
static_assert(offsetof(VRLSelectionMask, statementLow) == 532);
static_assert(offsetof(VRLSelectionMask, statementHigh) == 542);
static_assert(offsetof(VRLSelectionMask, searchMode) == 548);
static_assert(offsetof(VRLSelectionMask, splitLines) == 550);
static_assert(offsetof(VRLSelectionMask, projectsSlot) + sizeof(int32_t) == VRLSelectionMask::kRecordSize);
static_assert(offsetof(VRLSelectionMask, modes) == VRLSelectionMask::kRecordSize);
// The lists lie after the image, aligned in every mask whatever holds it.
static_assert(sizeof(VRLSelectionMask) == VRLSelectionMask::kRecordSize + 6 * sizeof(Handle));
static_assert(alignof(VRLSelectionMask) == alignof(Handle));
