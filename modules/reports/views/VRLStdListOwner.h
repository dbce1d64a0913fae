#pragma once
// The owner of a standard list: a ready-made list of an account's operations that a module
// embeds (header, list view and column menu button hang on it). The module derives from it,
// keeps its rows in a CPBroadcastArray_T<VRLStdListData> sorted by CompareStdListRows and
// finds a row again with SameStdListRow; the owner keeps the list's font and text size.

#include "foundation/CPBroadcaster.h"
#include "foundation/FourCharCode.h"
#include "foundation/PStringFunctions.h"

#include <cstdint>

class CPListHeaderView;
class CPResourceSet;
class Str255;
class VRLCompte;
class VRLStdListDisplayView;
class VRLStdListView;

// Messages of the owner, no parameter: the header and the list view redraw on both.
constexpr FourCharCode kMsgClassStdList = FourCharHi("STDL");
constexpr int32_t kMsgStdListSortChanged = 1; // the rows are already re-sorted
constexpr int32_t kMsgStdListFontChanged = 2; // font or text size

enum StdListRowKind : uint8_t {
    kStdRowOperation = 1,
    kStdRowSousOperation = 2,
    kStdRowComplement = 3, // the part of an operation's amount its split lines leave
};

// Rows are coloured by operation state unless the owner says otherwise.
constexpr uint8_t kStdListColorByState = 2;
constexpr int16_t kStdListDefaultFontId = 1;
constexpr int16_t kStdListDefaultTextSize = 9;

// One row. The operation number is the operation's position in its account, for a split line
// its parent's; the split-line number is a split line's position.
struct VRLStdListData {
    uint8_t kind = 0;
    VRLCompte* compte = nullptr; // not owned
    int32_t operationNumber = 0;
    int32_t sousOperationNumber = 0;
    uint8_t expanded = 0; // kind 1: its split lines are shown under it
};

// The two sort keys of a list (OperationSortKey codes), primary first: the context of
// CompareStdListRows.
struct StdListSortCriteria {
    uint8_t primary = 0;
    uint8_t secondary = 0;
};
static_assert(sizeof(StdListSortCriteria) == 2);

// The row order of a standard list; `position` is not read, `criteria` points at a
// StdListSortCriteria. Unknown kinds sort by kind; rows of one record number by kind; others by
// their operations under the primary key, the secondary key, the date, then the operation number.
int32_t CompareStdListRows(const VRLStdListData* a, const VRLStdListData* b, int32_t position,
                           void* criteria);
// The match function of FindItem: `key` points at a VRLStdListData; same kind, same account
// document and the same operation (kinds 1, 3) or split line (kind 2).
bool SameStdListRow(void* key, const VRLStdListData* item, int32_t position, intptr_t extra);

class VRLStdListOwner : public CPBroadcaster {
public:
    VRLStdListOwner() = default;
    ~VRLStdListOwner() override = default;

    // How the list view colours rows.
    virtual uint8_t GetColorMode() { return kStdListColorByState; }
    virtual void GetSortCriteria(uint8_t& primary, uint8_t& secondary) = 0;
    // A deriving owner stores the criteria and re-sorts its rows before calling this, which
    // tells the views.
    virtual void SetSortCriteria(uint8_t primary, uint8_t secondary);
    // The stores of saved column layouts: the open group's and the account's.
    virtual CPResourceSet* GetGroupPresentations() = 0;
    virtual CPResourceSet* GetComptePresentations() = 0;
    // The name of the currency amounts are shown in (the module's own, for a module owner).
    virtual Str255& GetDeviseName(Str255& name) = 0;

    // The font and size setters write into the header, which must be there; they tell the views.
    void SetFontId(int16_t fontId);
    void SetFontName(ConstPStr name);
    int16_t GetFontId() const { return mFontId; }
    void SetTextSize(int16_t size);
    int16_t GetTextSize() const { return mTextSize; }

    // Each view records itself here when built and clears its field when destroyed; the owner
    // owns none of them.
    void SetHeaderView(CPListHeaderView* header) { mHeaderView = header; }
    CPListHeaderView* GetHeaderView() const { return mHeaderView; }
    void SetDisplayView(VRLStdListDisplayView* button) { mDisplayView = button; }
    VRLStdListDisplayView* GetDisplayView() const { return mDisplayView; }
    void SetListView(VRLStdListView* list) { mListView = list; }
    VRLStdListView* GetListView() const { return mListView; }

private:
    CPListHeaderView* mHeaderView = nullptr;
    VRLStdListDisplayView* mDisplayView = nullptr;
    VRLStdListView* mListView = nullptr;
    int16_t mFontId = kStdListDefaultFontId;
    int16_t mTextSize = kStdListDefaultTextSize;
};
