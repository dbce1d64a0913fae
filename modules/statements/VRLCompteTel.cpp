#include "modules/statements/VRLCompteTel.h"

#include "foundation/CPFileSpec.h"
#include "foundation/CPResourceSet.h"
#include "foundation/Str255.h"
#include "model/account/AccountRecords.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/OperationRecord.h"
#include "model/account/RecordOrderings.h"
#include "model/account/VRLCompte.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/VRLUserPreferences.h"
#include "model/group/VRLUserRecordSets.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/CPListHeaderView.h"

#include <algorithm>

struct VRLCompteTel::CollectedRow {
    int32_t position;
    OperationRecord record;
};

VRLCompteTel::VRLCompteTel(VRLCompte* compte)
    : VRLCompteModule(compte, kTelKind), mCards(compte->GetModesSet()), mSeparateCards(compte->GetModesSet())
{
    compte->SetTelModule(this);
}

VRLCompteTel::~VRLCompteTel()
{
    VRLCompte* compte = GetCompte();
    if (compte->GetTelModule() == this)
        compte->SetTelModule(nullptr);
    compte->GetModesSet().RemoveListener(this);
}

VRLTelPrefs& VRLCompteTel::GetTelPrefs(VRLTelPrefs& prefs)
{
    return GetCompte()->GetTelPrefs(prefs);
}

void VRLCompteTel::SetTelPrefs(const VRLTelPrefs& prefs)
{
    GetCompte()->SetTelPrefs(prefs);
}

void VRLCompteTel::GetWindowTitle(Str255& title)
{
    title = Str255::FromStringTable(kTelTitleList, kTextTelTitle);
    Str255 name;
    GetCompte()->GetFileName(name);
    ReplacePlaceholder(title.GetPtr(), 1, name.GetPtr());
}

void VRLCompteTel::OpenModule()
{
    CPFileSpec file;
    GetCompte()->GetTelFileSpec(file);
    VRLTelPrefs prefs;
    GetTelPrefs(prefs);
    // The stored keys first, so that the rows are listed once in their order.
    mSortKey1 = prefs.sortKey1;
    mSortKey2 = prefs.sortKey2;
    mDividerPosition = prefs.divider;
    AttachToCompte();
    ClearTotals();
    RecomputeTotals();
    LoadTelFile(file);
    RebuildShownLines();

    int16_t card = prefs.cardModeId;
    if (card == 0 || !mCards.Exists(card))
        card = mCards.Count() > 0 ? mCards.IdAt(1, true) : int16_t(0);
    ShowCardPopup(false);
    SetCurrentCard(card);
    GetCompte()->GetModesSet().AddListener(this);
}

void VRLCompteTel::CloseModule()
{
    if (IsCardStatementMode())
        LeaveCardMode();
    CPFileSpec file;
    CompactStatementFile(GetCompte()->GetTelFileSpec(file));
    VRLTelPrefs prefs;
    GetTelPrefs(prefs);
    prefs.divider = mDividerPosition;
    prefs.sortKey1 = mSortKey1;
    prefs.sortKey2 = mSortKey2;
    SetTelPrefs(prefs);
}

void VRLCompteTel::SetBankBalance(int32_t date, double amount)
{
    VRLTelPrefs prefs;
    GetTelPrefs(prefs);
    prefs.balanceDate = date;
    prefs.balance = amount;
    SetTelPrefs(prefs);
    VRLModule::Broadcast(kMsgClassTel, kMsgTelBankBalance, &amount);
}

uint8_t VRLCompteTel::GetColorMode()
{
    VRLTelPrefs prefs;
    return GetTelPrefs(prefs).coloring;
}

void VRLCompteTel::SetColorMode(uint8_t mode)
{
    VRLTelPrefs prefs;
    GetTelPrefs(prefs);
    prefs.coloring = mode;
    SetTelPrefs(prefs);
    VRLModule::Broadcast(kMsgClassTel, kMsgTelColorMode, &prefs);
}

void VRLCompteTel::SetEntriesFont(int16_t fontId)
{
    mEntriesFont = fontId;
    if (mEntriesHeader != nullptr) {
        Str255 name;
        mEntriesHeader->SetFontName(FontNameFromId(fontId, name.GetPtr()));
    }
    VRLModule::Broadcast(kMsgClassTel, kMsgTelEntriesFont);
}

void VRLCompteTel::SetEntriesFontByName(ConstPStr name)
{
    mEntriesFont = FontIdFromName(name);
    if (mEntriesHeader != nullptr)
        mEntriesHeader->SetFontName(name);
    VRLModule::Broadcast(kMsgClassTel, kMsgTelEntriesFont);
}

void VRLCompteTel::SetEntriesFontSize(int16_t size)
{
    mEntriesFontSize = size;
    // The lines list takes size + 5 as its row height when it hears the message.
    if (mEntriesHeader != nullptr)
        mEntriesHeader->SetFontSize(size);
    VRLModule::Broadcast(kMsgClassTel, kMsgTelEntriesFont);
}

// Operation rows.

bool VRLCompteTel::IsOperationShown(const OperationRecord& record)
{
    VRLTelPrefs prefs;
    GetTelPrefs(prefs);
    const uint8_t state = record.state;
    if (state != kStateEngage && !(state == kStatePrevu && prefs.showPrevu != 0))
        return false;
    const int16_t mode = record.modeId;
    if (mCardMode == 0)
        return mode == 0 || !mSeparateCards.Exists(mode);
    int16_t card = 0;
    return GetCurrentCardId(card) && mode == card;
}

void VRLCompteTel::GetListOperation(int32_t row, OperationRecord& record)
{
    const VRLStdListData data = mRows.GetItem(uint32_t(row));
    GetCompte()->GetOperationAt(data.operationNumber, record);
}

void VRLCompteTel::InsertRow(int32_t position, const OperationRecord& record)
{
    VRLStdListData row;
    row.kind = kStdRowOperation;
    row.compte = GetCompte();
    row.operationNumber = position;
    StdListSortCriteria criteria{mSortKey1, mSortKey2};
    int32_t index = 0;
    mRows.InsertSorted(row, &criteria, &CompareStdListRows, &index);
    MatchRowInserted(index, record.amount);
}

void VRLCompteTel::RemoveRow(int32_t position)
{
    VRLStdListData row;
    row.kind = kStdRowOperation;
    row.compte = GetCompte();
    row.operationNumber = position;
    int32_t index = 0;
    if (!mRows.FindItem(&row, 0, &SameStdListRow, &index))
        return;
    mRows.RemoveItemAt(uint32_t(index));
    MatchRowRemoved(index);
}

void VRLCompteTel::OperationAdded(int32_t position, const OperationRecord* record)
{
    VRLCompteModule::OperationAdded(position, record);
    if (!IsOperationShown(*record))
        return;
    if (mCollecting != nullptr)
        mCollecting->push_back({position, *record});
    else
        InsertRow(position, *record);
}

void VRLCompteTel::OperationDeleted(int32_t position, const OperationRecord* record)
{
    VRLCompteModule::OperationDeleted(position, record);
    RemoveRow(position);
}

void VRLCompteTel::OperationModified(int32_t position, const OperationRecord* previous,
                                     const OperationRecord* current)
{
    VRLCompteModule::OperationModified(position, previous, current);
    RemoveRow(position);
    if (IsOperationShown(*current))
        InsertRow(position, *current);
}

void VRLCompteTel::ClearTotals()
{
    mRows.RemoveAll();
    mMatchIndex.clear();
    mMatchIndexValid = true;
    VRLCompteModule::ClearTotals();
}

void VRLCompteTel::RecomputeTotals()
{
    CPStackArrayLoad load(mRows);
    // The walk gathers the rows with their records; one sort in memory then orders them, where
    // inserting each row would read two operations at every comparison.
    std::vector<CollectedRow> collected;
    mCollecting = &collected;
    try {
        VRLCompteModule::RecomputeTotals();
    } catch (...) {
        mCollecting = nullptr;
        throw;
    }
    mCollecting = nullptr;
    VRLCompte& compte = *GetCompte();
    const uint8_t keys[] = {mSortKey1, mSortKey2, kSortDate};
    std::sort(collected.begin(), collected.end(), [&](const CollectedRow& a, const CollectedRow& b) {
        for (const uint8_t key : keys) {
            const int32_t order = CompareOperations(compte, a.record, compte, b.record, key);
            if (order != 0)
                return order < 0;
        }
        return a.position < b.position;
    });
    if (mRows.GetCount() == 0) {
        for (const CollectedRow& row : collected) {
            VRLStdListData data;
            data.kind = kStdRowOperation;
            data.compte = &compte;
            data.operationNumber = row.position;
            mRows.AppendItem(data);
        }
        mMatchIndex.clear();
        for (const CollectedRow& row : collected)
            mMatchIndex.push_back({row.record.amount, int32_t(mMatchIndex.size()) + 1});
        std::sort(mMatchIndex.begin(), mMatchIndex.end(),
                  [](const MatchEntry& a, const MatchEntry& b) { return a.amount < b.amount; });
        mMatchIndexValid = true;
        return;
    }
    // Rows already listed: each gathered one goes to its sorted place.
    for (const CollectedRow& row : collected)
        InsertRow(row.position, row.record);
}

void VRLCompteTel::RefreshOperationRows()
{
    ClearTotals();
    RecomputeTotals();
}

void VRLCompteTel::GetSortCriteria(uint8_t& primary, uint8_t& secondary)
{
    primary = mSortKey1;
    secondary = mSortKey2;
}

void VRLCompteTel::SortRows()
{
    StdListSortCriteria criteria{mSortKey1, mSortKey2};
    mRows.Sort(&criteria, &CompareStdListRows);
    mMatchIndexValid = false;
}

void VRLCompteTel::SetSortCriteria(uint8_t primary, uint8_t secondary)
{
    mSortKey1 = primary;
    mSortKey2 = secondary;
    SortRows();
    VRLStdListOwner::SetSortCriteria(primary, secondary);
}

CPResourceSet* VRLCompteTel::GetGroupPresentations()
{
    VRLUserRecordSets* sets = CurrentGroupe != nullptr ? CurrentGroupe->GetRecordSets() : nullptr;
    return sets != nullptr ? sets->listColumns.get() : nullptr;
}

CPResourceSet* VRLCompteTel::GetComptePresentations()
{
    return &GetCompte()->GetListColumnsSet();
}

Str255& VRLCompteTel::GetDeviseName(Str255& name)
{
    return VRLCompteModule::GetDeviseName(name);
}

void VRLCompteTel::ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                                   void* parameter)
{
    if (sender == &GetCompte()->GetModesSet() && messageClass == kMsgClassResourceSet &&
        message != kMsgResourceBeginUpdate && message != kMsgResourceRequest8)
        UpdateCardPopup();
    VRLCompteModule::ListenToMessage(sender, messageClass, message, parameter);
}
