/*
 * Runs the overview of a group's accounts: it lists them under headings, prints them, and opens,
 * closes, edits, adds or removes the selected ones. AttachDizorod reads the group's account set,
 * sorts it by the current Classement and fills mItems with headings, account rows and a closing
 * item; the selection methods later tell these apart by compteId and title. Changes flow back
 * through ListenToMessage, which rebuilds the rows when the set or a field used for sorting
 * changes. The choices in mPrefs are taken from the group at construction, handed over at each
 * change and written back at destruction. List positions count from 0 and items from 1, hence the
 * many position + 1.
 */
#include "app/VRLUserDizorod.h"

#include "app/VRLMFCToolBar.h"
#include "app/VRLUserDizorodHeaderView.h"
#include "app/VRLUserDizorodListView.h"
#include "foundation/CPActionHandler.h"
#include "foundation/CPDialogServices.h"
#include "foundation/CPFileSpec.h"
#include "foundation/CPFileStream.h"
#include "foundation/FileFunctions.h"
#include "foundation/SystemUtilities.h"
#include "model/account/AccountRecords.h"
#include "model/account/VRLCompte.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/VRLContainer.h"
#include "model/group/VRLUserPreferences.h"
#include "modules/handheldsetup/VRLSynchroDazodoAssistant.h"
#include "modules/register/VRLListWithHeaderCopyAction.h"
#include "modules/register/VRLListWithHeaderExportAction.h"
#include "platform/win/VRLWinUserPreferences.h"
#include "platform/window/VRLWindow.h"
#include "port/sys/Collation.h"
#include "port/sys/SystemQueries.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/CPPrintBands.h"
#include "ui/views/CPWindow.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// A string is named by its list and its index: list 426 with index 3 is the string 42603.
constexpr int16_t kHeadingsList = 426;
constexpr int16_t kTextDeviseHeading = 1;    // 42601
constexpr int16_t kTextTitulaireHeading = 2; // 42602
constexpr int16_t kTextNoTitulaire = 3;      // 42603
constexpr int16_t kTextBanqueHeading = 4;    // 42604
constexpr int16_t kTextNoBanque = 5;         // 42605
constexpr int16_t kFirstTypeHeading = 6;     // 42606 "Dizorod chèque" ... 42612
constexpr int16_t kQuestionsList = 353;
constexpr int16_t kTextAddQuestion = 10;    // 35310
constexpr int16_t kTextRemoveQuestion = 11; // 35311
constexpr FourCharCode kCompteFileType = FourCharLo(".CPT");

// Byte offsets of Pascal strings inside UserCompte, each a length byte followed by its characters.
// They must follow the record's layout: the holder at 356 takes 1 + 33 bytes and so ends where the
// bank begins, at 390.
constexpr size_t kPasswordOffset = 90;
constexpr size_t kTitulaireOffset = 356;
constexpr size_t kBanqueOffset = 390;

// The heading string of each account type (types 0 and above 8 count as 1).
constexpr int16_t kTypeHeadings[] = {
    kFirstTypeHeading,     // 1 cheque
    kFirstTypeHeading + 1, // 2 savings
    kFirstTypeHeading + 2, // 3 investment
    kFirstTypeHeading + 3, // 4 assets
    kFirstTypeHeading + 4, // 5 cash
    kFirstTypeHeading + 5, // 6 credit
    kFirstTypeHeading + 6, // 7 non-bank
    kFirstTypeHeading,     // 8 cheque
};
// Rank of each type under the type Classement: 1, 5, 2, 6, 3, 4, 7.
constexpr int kTypeRanks[] = {1, 3, 5, 6, 2, 4, 7, 1};

// Type 5 gives kTypeRanks[4] = 2, right after the cheque accounts. Type 0 and types above 8 get
// rank 1, in step with HeadingOf, which puts them under the heading of type 1; if the two
// differed, that heading could appear twice.
int TypeRank(uint8_t type)
{
    return type >= 1 && type <= 8 ? kTypeRanks[type - 1] : 1;
}

Str255 FieldPString(const UserCompte& record, size_t offset, size_t maximum)
{
    // The length byte comes from the record and is capped, so that a wrong one cannot pull in the
    // next field: a stored length of 200 in the holder's field gives 33 characters.
    const auto* field = reinterpret_cast<const uint8_t*>(&record) + offset;
    const size_t length = std::min<size_t>(field[0], maximum);
    return Str255::FromBytes({reinterpret_cast<const char*>(field + 1), length});
}

// `prefix` then `name`, the name cut so that the whole stays within 255 characters.
Str255 Prefixed(const Str255& prefix, const Str255& name)
{
    // With a prefix of 12 characters, 243 remain for the name, and a name of 250 loses its last 7.
    const size_t room = size_t(255 - prefix.GetLength());
    std::string text(prefix.View());
    text.append(name.View().substr(0, std::min(room, size_t(name.GetLength()))));
    return Str255::FromBytes(text);
}

int CompareNames(const Str255& a, const Str255& b)
{
    const int order = port::CompareText(a.View(), b.View(), false);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

} // namespace

uint8_t GetDizorodClassement(const DizorodPrefs& prefs)
{
    const FlagPairB flags = prefs.flags;
    return flags.flag;
}

void SetDizorodClassement(DizorodPrefs& prefs, uint8_t classement)
{
    // Classement and currency share one flag pair. It is read whole, changed and written back, so
    // that the other half survives.
    FlagPairB flags = prefs.flags;
    flags.flag = classement;
    prefs.flags = flags;
}

int32_t GetDizorodDevise(const DizorodPrefs& prefs)
{
    const FlagPairB flags = prefs.flags;
    return flags.value;
}

void SetDizorodDevise(DizorodPrefs& prefs, int32_t code)
{
    FlagPairB flags = prefs.flags;
    flags.value = code;
    prefs.flags = flags;
}

uint8_t CompteRefType(const UserCompte& record)
{
    return record.byte355;
}

Str255 CompteRefTitulaire(const UserCompte& record)
{
    return FieldPString(record, kTitulaireOffset, 33);
}

Str255 CompteRefBanque(const UserCompte& record)
{
    return FieldPString(record, kBanqueOffset, 50);
}

Str255 CompteRefStoredPassword(const UserCompte& record)
{
    // Gives the bytes just as the record holds them. The maximum of 255 cuts nothing, being the
    // largest value a length byte can have.
    return FieldPString(record, kPasswordOffset, 255);
}

VRLUserDizorod::VRLUserDizorod(VRLUserPreferences* groupe)
    : VRLUserModule(groupe, kCompteKindDizorod, kDizorodPageSetupId)
{
    // The group must outlive the module: its settings are copied here and written back by the
    // destructor, which still calls the group.
    groupe->GetDizorodPrefs(mPrefs);
    groupe->SetModuleSlot(GroupeModuleSlot::kDizorod, this);
}

VRLUserDizorod::~VRLUserDizorod()
{
    VRLUserPreferences* groupe = GetGroupe();
    groupe->SetDizorodPrefs(mPrefs);
    // The slot is emptied only while it still names this module, so that another one registered
    // meanwhile keeps its place.
    if (groupe->GetModuleSlot(GroupeModuleSlot::kDizorod) == this)
        groupe->SetModuleSlot(GroupeModuleSlot::kDizorod, nullptr);
}

Str255 VRLUserDizorod::GetGroupeName()
{
    CPFileSpec file;
    GetGroupe()->GetFileSpec(file);
    return Str255(file.name);
}

// Stacks the header, the column titles and the list down to the footer's top, one pixel in from
// each side. With a header ending at 60 and titles 17 high, the columns run from 60 to 77 and the
// list starts at 76, sharing one row of pixels with the titles. Without a header view the columns
// have no height.
VRLUserDizorod::PrintLayout VRLUserDizorod::GetPrintLayout(const Rect& pageRect)
{
    PrintLayout layout;
    GetPrintHeaderRect(pageRect, layout.header);
    GetPrintFooterRect(pageRect, layout.footer);
    const int16_t left = int16_t(pageRect.left + 1);
    const int16_t right = int16_t(pageRect.right - 1);
    const int16_t columnsHeight = headerView != nullptr ? headerView->GetPrintHeight() : 0;
    layout.columns = Rect{layout.header.bottom, left, int16_t(layout.header.bottom + columnsHeight), right};
    layout.list = Rect{int16_t(layout.columns.bottom - 1), left, layout.footer.top, right};
    return layout;
}

void VRLUserDizorod::CountPages(Rect pageRect, int16_t& across, int16_t& down, bool& acrossFirst)
{
    across = 1;
    down = 1;
    if (listView != nullptr)
        listView->CountPages(GetPrintLayout(pageRect).list, across, down, acrossFirst);
    // The list's own count across is overridden: only its number of pages down is kept, and the
    // job is one page wide.
    across = 1;
    acrossFirst = false;
}

uint32_t VRLUserDizorod::GetPrintedState()
{
    return listView != nullptr ? listView->GetPrintedState() : 0;
}

void VRLUserDizorod::DrawPrintPage(CPPrintDoc* job, CPPrintPage* page, CPGraphicEnv& env, Rect pageRect)
{
    const PrintLayout layout = GetPrintLayout(pageRect);
    // The group's name serves when there is no window; otherwise the window's title replaces it.
    Str255 title = GetGroupeName();
    if (CPWindow* window = GetWindow())
        window->GetTitle(title);
    DrawPrintHeader(env, layout.header, title.GetPtr(), nullptr);
    DrawPrintFooter(job, page, env, layout.footer);
    if (headerView != nullptr)
        headerView->PrintPage(job, page, env, layout.columns);
    if (listView != nullptr)
        listView->PrintPage(job, page, env, layout.list);
}

void VRLUserDizorod::Open()
{
    Start();
    if (CPWindow* window = GetWindow()) {
        window->SetTitle(GetGroupeName());
        // The position is restored before Show, so that the window does not appear in one place
        // and then jump to another.
        if (auto* frame = dynamic_cast<VRLWindow*>(window))
            frame->RestorePosition();
        window->Show();
    }
    // From here on the set's messages reach ListenToMessage, which keeps the rows in step with it.
    GetGroupe()->GetDizorodSet().AddListener(this, false);
}

void VRLUserDizorod::ClearItems()
{
    mItems.RemoveAll();
}

// AttachDizorod appends to mItems without emptying it, so the rows must be cleared first or they
// would be listed twice.
void VRLUserDizorod::Rebuild()
{
    ClearItems();
    AttachDizorod();
}

// The text is both what the heading shows and the key by which AttachDizorod groups rows. A
// Classement with no case of its own gives the group's name for every account, hence one single
// heading.
Str255 VRLUserDizorod::HeadingOf(const UserCompte& record)
{
    switch (GetClassement()) {
    case kClassementType: {
        uint8_t type = CompteRefType(record);
        if (type == 0 || type > 8)
            type = 1;
        return Str255::FromStringTable(kHeadingsList, kTypeHeadings[type - 1]);
    }
    case kClassementDevise: {
        Str255 name;
        // Id 0 in the record means that no currency was set, and the name of kReferenceDeviseId is
        // shown for it.
        const int16_t id = record.int86 == 0 ? kReferenceDeviseId : record.int86;
        GetGroupe()->GetDeviseName(id, name.GetPtr());
        return Prefixed(Str255::FromStringTable(kHeadingsList, kTextDeviseHeading), name);
    }
    case kClassementTitulaire: {
        const Str255 name = CompteRefTitulaire(record);
        if (name.GetLength() == 0)
            return Str255::FromStringTable(kHeadingsList, kTextNoTitulaire);
        return Prefixed(Str255::FromStringTable(kHeadingsList, kTextTitulaireHeading), name);
    }
    case kClassementBanque: {
        const Str255 name = CompteRefBanque(record);
        if (name.GetLength() == 0)
            return Str255::FromStringTable(kHeadingsList, kTextNoBanque);
        return Prefixed(Str255::FromStringTable(kHeadingsList, kTextBanqueHeading), name);
    }
    default:
        return GetGroupeName();
    }
}

// Negative when a comes first, positive when b does. Both records are read from the set at each
// comparison, and they are initialised beforehand so that an account with no record still compares
// with definite values.
int32_t VRLUserDizorod::CompareItems(const VRLUserDizorodItem& a, const VRLUserDizorodItem& b)
{
    VRLUserDizorodSet& set = GetGroupe()->GetDizorodSet();
    UserCompte ra;
    UserCompte rb;
    InitUserCompte(ra);
    InitUserCompte(rb);
    set.ReadRecordIfExists(a.compteId, &ra, sizeof(ra));
    set.ReadRecordIfExists(b.compteId, &rb, sizeof(rb));
    int32_t order = 0;
    switch (GetClassement()) {
    case kClassementType:
        order = TypeRank(CompteRefType(ra)) - TypeRank(CompteRefType(rb));
        break;
    case kClassementDevise:
        if (ra.int86 == 0 || rb.int86 == 0) {
            // Accounts without a currency go last: only a at 0 gives 1, only b at 0 gives -1, both
            // at 0 give a tie. Other currencies follow their order in the group's currency set,
            // not their ids.
            order = ra.int86 == 0 ? (rb.int86 == 0 ? 0 : 1) : -1;
        } else if (ra.int86 != rb.int86) {
            VRLUserDevisesSet& devises = GetGroupe()->GetDevisesSet();
            order = devises.PositionOf(ra.int86) - devises.PositionOf(rb.int86);
        }
        break;
    case kClassementTitulaire:
    case kClassementBanque: {
        const bool holder = GetClassement() == kClassementTitulaire;
        const Str255 na = holder ? CompteRefTitulaire(ra) : CompteRefBanque(ra);
        const Str255 nb = holder ? CompteRefTitulaire(rb) : CompteRefBanque(rb);
        // An empty holder or bank goes last in the same way, so that the rows under the "no name"
        // heading stay together at the end.
        if (na.GetLength() == 0 || nb.GetLength() == 0)
            order = na.GetLength() == 0 ? (nb.GetLength() == 0 ? 0 : 1) : -1;
        else
            order = CompareNames(na, nb);
        break;
    }
    default:
        break;
    }
    if (order != 0)
        return order;
    // Ties fall back on the order of the account set: positions 5 and 2 give 3, so a comes after
    // b. With no special Classement this is the whole order.
    return set.PositionOf(a.compteId) - set.PositionOf(b.compteId);
}

// Works in two passes: sort the accounts into rows, then copy them to mItems with a heading before
// each run of equal titles. By type, accounts A (type 1), B (type 5) and C (type 1) give six
// items: heading, A, C, heading, B and the closing item.
void VRLUserDizorod::AttachDizorod()
{
    VRLUserDizorodSet& set = GetGroupe()->GetDizorodSet();
    std::vector<VRLUserDizorodItem> rows;
    const int16_t count = set.Count();
    for (int16_t position = 1; position <= count; ++position) {
        VRLUserDizorodItem item;
        item.compteId = set.IdAt(position, true);
        UserCompte record;
        InitUserCompte(record);
        set.ReadRecordIfExists(item.compteId, &record, sizeof(record));
        const Str255 title = HeadingOf(record);
        // The length byte is copied along with the characters: a title of 12 takes 13 bytes.
        std::memcpy(item.title, title.GetPtr(), size_t(title.GetLength()) + 1);
        // After the rows that compare equal: the sorted insertion of the item array.
        const auto at =
            std::upper_bound(rows.begin(), rows.end(), item,
                             [this](const VRLUserDizorodItem& key, const VRLUserDizorodItem& row) {
                                 return CompareItems(key, row) < 0;
                             });
        rows.insert(at, item);
    }
    const CPStackArrayLoad load(mItems);
    Str255 previous;
    for (const VRLUserDizorodItem& row : rows) {
        const Str255 title(row.title);
        // Titles are compared with the same call as CompareNames, so names that sort as equal
        // share one heading, spelled as in the first row. This works only because the rows are
        // already sorted.
        if (port::CompareText(title.View(), previous.View(), false) != 0) {
            VRLUserDizorodItem heading = row;
            // An id of 0 marks the item as a heading; account commands test for it before using a
            // row.
            heading.compteId = 0;
            mItems.AppendItem(heading);
            previous = title;
        }
        mItems.AppendItem(row);
    }
    // The closing item has neither id nor title. SelectedCompteIds reads its selection as a choice
    // of all the accounts.
    mItems.AppendItem(VRLUserDizorodItem{});
    VRLUserModule::AttachDizorod();
}

void VRLUserDizorod::AddCompte(VRLCompte* compte)
{
    compte->AddListener(this, true);
}

void VRLUserDizorod::CompteOpened(VRLCompte* compte)
{
    compte->AddListener(this, false);
}

void VRLUserDizorod::CompteClosed(VRLCompte* compte)
{
    compte->RemoveListener(this);
}

void VRLUserDizorod::HandPrefs()
{
    // The group writes what it is handed at once: a crash keeps the choice. Refused, the group's
    // record went back to what the file holds, and so does the overview's.
    if (!SettingsToHand(mPrefs))
        return;
    GetGroupe()->SetDizorodPrefs(mPrefs);
    GetGroupe()->GetDizorodPrefs(mPrefs);
}

// The settings are handed over before the rebuild, because a refusal restores the former
// Classement in mPrefs and the rows must follow the value that was kept.
void VRLUserDizorod::SetClassement(uint8_t classement)
{
    SetDizorodClassement(mPrefs, classement);
    HandPrefs();
    Rebuild();
}

// The module keeps the font as an id while the header view takes a name, so the id is converted
// here, and SetFontName converts the other way. The list learns of the change only through the
// broadcast, since it is not called directly.
void VRLUserDizorod::SetFontId(int16_t id)
{
    mFontId = id;
    if (headerView != nullptr) {
        Str255 name;
        FontNameFromId(id, name.GetPtr());
        headerView->SetFontName(name.GetPtr());
    }
    Broadcast(kMsgClassDizorod, kMsgDizorodFontChanged, nullptr);
}

void VRLUserDizorod::SetFontName(ConstPStr name)
{
    mFontId = FontIdFromName(name);
    if (headerView != nullptr)
        headerView->SetFontName(name);
    Broadcast(kMsgClassDizorod, kMsgDizorodFontChanged, nullptr);
}

void VRLUserDizorod::SetFontSize(int16_t size)
{
    mFontSize = size;
    if (headerView != nullptr)
        headerView->SetFontSize(size);
    Broadcast(kMsgClassDizorod, kMsgDizorodFontChanged, nullptr);
}

void VRLUserDizorod::SetDevise(FourCharCode code)
{
    SetDizorodDevise(mPrefs, int32_t(code));
    HandPrefs();
    // Read again because HandPrefs may have put the former currency back. The calls below must
    // work with the code that was kept, not the one asked for.
    code = FourCharCode(GetDizorodDevise(mPrefs));
    ForgetCompteRefs();
    VRLModule::SetDevise(code);
    ShowDevise(int32_t(code));
}

// True as soon as one account row is selected. Headings and the closing item have id 0 and do not
// count, and positions past the last item are ignored.
bool VRLUserDizorod::HasSelectedCompte()
{
    if (listView == nullptr)
        return false;
    for (const int32_t position : SelectedPositions())
        if (position + 1 <= CountItems() && GetItem(position + 1).compteId != 0)
            return true;
    return false;
}

bool VRLUserDizorod::IsOneAccountRowSelected()
{
    if (listView == nullptr)
        return false;
    const std::vector<int32_t> selected = SelectedPositions();
    return selected.size() == 1 && selected[0] + 1 <= CountItems() && GetItem(selected[0] + 1).compteId != 0;
}

std::vector<int32_t> VRLUserDizorod::SelectedPositions()
{
    std::vector<int32_t> positions;
    if (listView != nullptr)
        listView->CollectSelection(positions);
    return positions;
}

// Gives only the account rows selected themselves. Unlike SelectedCompteIds it does not extend a
// heading to its accounts, so editing or showing folders never spreads to a whole run.
std::vector<int16_t> VRLUserDizorod::SelectedAccountIds()
{
    std::vector<int16_t> ids;
    for (const int32_t position : SelectedPositions())
        if (position + 1 <= CountItems() && GetItem(position + 1).compteId != 0)
            ids.push_back(GetItem(position + 1).compteId);
    return ids;
}

// Turns the selection into account ids, each once. An account row gives itself, a heading the
// accounts down to the next item without an id, and the closing item the whole list. The skipping
// and the early exits count on positions in ascending order.
std::vector<int16_t> VRLUserDizorod::SelectedCompteIds()
{
    std::vector<int16_t> ids;
    // Drops id 0 as well as duplicates, which lets the walk over the whole list pass headings in
    // without a test.
    auto add = [&ids](int16_t id) {
        if (id != 0 && std::find(ids.begin(), ids.end(), id) == ids.end())
            ids.push_back(id);
    };
    if (listView == nullptr)
        return ids;
    const int32_t count = CountItems();
    const std::vector<int32_t> selected = SelectedPositions();
    int32_t resumeAfter = 0;
    for (const int16_t position : selected) {
        const int32_t index = position + 1;
        if (index <= resumeAfter)
            continue;
        if (index > count)
            break;
        const VRLUserDizorodItem item = GetItem(index);
        if (item.compteId != 0) {
            add(item.compteId);
        } else if (item.title[0] == 0) {
            for (int32_t n = 1; n <= count; ++n)
                add(GetItem(n).compteId);
            break;
        } else {
            // With heading, A, C, heading, B: selecting the first heading and A starts at item 1,
            // adds items 2 and 3 and stops at 4. resumeAfter becomes 3, so A at item 2 is skipped.
            int32_t n = index + 1;
            for (; n <= count && GetItem(n).compteId != 0; ++n)
                add(GetItem(n).compteId);
            // The walk resumes after the heading's run.
            resumeAfter = n - 1;
        }
    }
    return ids;
}

void VRLUserDizorod::OpenSelectedDizorod()
{
    VRLUserPreferences* groupe = GetGroupe();
    // The ids are collected before any file is opened, and each position is looked up just before
    // its use. Changes to the list on the way therefore do not shift the remaining accounts.
    for (const int16_t id : SelectedCompteIds()) {
        int16_t position = 0;
        if (!groupe->GetCompteRefPosition(id, position))
            continue;
        CPFileSpec file;
        if (groupe->GetCompteRef(position, file, true))
            groupe->OpenCompteFile(file);
    }
}

// An account is closed by deleting its document. The pointer must not be used afterwards; accounts
// that are not open are passed over.
void VRLUserDizorod::CloseSelectedDizorod()
{
    VRLUserPreferences* groupe = GetGroupe();
    for (const int16_t id : SelectedCompteIds()) {
        int16_t position = 0;
        VRLCompte* document = nullptr;
        if (groupe->GetCompteRefPosition(id, position) &&
            groupe->FindOpenCompteDocument(position, document, false))
            delete document;
    }
}

void VRLUserDizorod::EditSelectedCompteRefs()
{
    VRLUserPreferences* groupe = GetGroupe();
    VRLUserDizorodSet& set = groupe->GetDizorodSet();
    for (const int16_t id : SelectedAccountIds()) {
        int16_t at = 0;
        if (!groupe->GetCompteRefPosition(id, at))
            continue;
        Str255 name;
        set.GetName(id, name);
        UserCompte record;
        InitUserCompte(record);
        set.ReadRecord(id, &record, sizeof(record));
        // When EditRecord answers false the record is not stored, and the loop goes on to the next
        // account.
        if (!set.EditRecord(name, record))
            continue;
        // Through the group: a module ticked or unticked reaches its open windows at once.
        groupe->StoreEditedCompteRef(at, record);
        VRLCompte* document = nullptr;
        // An account already open is brought in line with the stored reference; a closed one needs
        // nothing here.
        if (groupe->FindOpenCompteDocument(at, document, false))
            groupe->MergeCompteLists(*document);
    }
}

void VRLUserDizorod::RemoveSelectedCompteRefs(bool silent)
{
    if (!silent && !AskConfirmById(kQuestionsList, kTextRemoveQuestion))
        return;
    if (listView == nullptr)
        return;
    // Each removal rebuilds the rows: the selection is copied first.
    std::vector<VRLUserDizorodItem> selected;
    for (const int32_t position : SelectedPositions())
        if (position + 1 <= CountItems())
            selected.push_back(GetItem(position + 1));
    VRLUserPreferences* groupe = GetGroupe();
    for (const VRLUserDizorodItem& item : selected) {
        // Positions are looked up again at each turn because a removal can move the accounts that
        // follow. Headings and the closing item are in the copy too, and their id of 0 leaves them
        // out.
        int16_t at = 0;
        if (item.compteId != 0 && groupe->GetCompteRefPosition(item.compteId, at))
            groupe->RemoveCompteRef(at);
    }
}

void VRLUserDizorod::ShowSelectedDizorodFolders()
{
    VRLUserPreferences* groupe = GetGroupe();
    for (const int16_t id : SelectedAccountIds()) {
        int16_t at = 0;
        CPFileSpec file;
        if (groupe->GetCompteRefPosition(id, at) && groupe->GetCompteRef(at, file, true))
            ShowFolderInExplorer(file);
    }
}

void VRLUserDizorod::AddDizorod()
{
    if (!AskConfirmById(kQuestionsList, kTextAddQuestion))
        return;
    VRLUserPreferences* groupe = GetGroupe();
    // The question is asked once, then files are taken one after another until the file dialog is
    // cancelled. Both outcomes, listed already or newly added, select the account's row.
    for (;;) {
        CPFileSpec file;
        const FourCharCode types[] = {kCompteFileType};
        if (!AskOpenFileSpecForType(Str255(), nullptr, types, 1, file))
            return;
        // An account the group lists already is not added twice: its row is shown, with a word.
        int16_t listed = 0;
        if (groupe->FindCompteRefOfFile(file, listed)) {
            SelectCompteRow(listed);
            VRLUserPreferences::ShowCompteListedAlert(file);
            continue;
        }
        SelectCompteRow(groupe->AddCompteRef(file));
    }
}

// Takes a position in the group, not in the list: headings and sorting make the two differ. The
// position becomes an id, the id is sought among the items, and item n is selected as list
// position n - 1.
void VRLUserDizorod::SelectCompteRow(int16_t position)
{
    VRLUserPreferences* groupe = GetGroupe();
    int16_t id = 0;
    if (listView == nullptr || !groupe->GetNthCompteId(position, id))
        return;
    for (int32_t n = 1; n <= CountItems(); ++n)
        if (GetItem(n).compteId == id)
            listView->SelectOnly(int16_t(n - 1));
}

void VRLUserDizorod::RefreshCompteRefOf(VRLCompte& document)
{
    int16_t position = 0;
    if (GetGroupe()->FindCompteRefPosition(document, position))
        GetGroupe()->RefreshCompteRef(document, position);
}

// Compares addresses first and calls the document only once it is found in the container, so a
// remembered pointer to a deleted document is not followed.
bool IsOpenCompteDocument(const VRLCompte* document)
{
    if (TheContainer == nullptr)
        return false;
    const int16_t count = TheContainer->CountDocuments();
    for (int16_t n = 1; n <= count; ++n)
        if (TheContainer->GetNthDocument(n) == document)
            return !document->IsClosed();
    return false;
}

// Answers from mCompteRefs when it can, else asks the group and remembers the result. "Not found"
// is remembered too, as position 0, and so is an account without an open document. Such answers
// hold until ForgetCompteRefs is called.
bool VRLUserDizorod::FindCompteRef(int16_t compteId, int16_t& position, VRLCompte*& document)
{
    document = nullptr;
    for (const CompteRefEntry& entry : mCompteRefs) {
        if (entry.id != compteId)
            continue;
        position = entry.position;
        document = entry.document;
        // A remembered account must still be one of the container's open documents.
        if (document != nullptr && !IsOpenCompteDocument(document))
            break;
        return position != 0;
    }
    VRLUserPreferences* groupe = GetGroupe();
    position = 0;
    document = nullptr;
    if (groupe != nullptr && groupe->GetCompteRefPosition(compteId, position))
        groupe->FindOpenCompteDocument(position, document, false);
    // The old entry for this id goes first, so that an id has one entry at most and the search
    // above cannot stop at an outdated one.
    std::erase_if(mCompteRefs, [compteId](const CompteRefEntry& entry) { return entry.id == compteId; });
    mCompteRefs.push_back({compteId, position, document});
    return position != 0;
}

void VRLUserDizorod::ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                                     void* parameter)
{
    // Any message may mean that an account was opened, closed or moved, so remembered positions
    // and documents are dropped before anything below can use them.
    ForgetCompteRefs();
    VRLUserPreferences* groupe = GetGroupe();
    // While the group is closing, changes in its set no longer rebuild the rows.
    if (messageClass == kMsgClassResourceSet && sender == &groupe->GetDizorodSet() && !groupe->IsClosing()) {
        if (message == kMsgResourceAdded || message == kMsgResourceRenamed ||
            message == kMsgResourceRemoved || message == kMsgResourceMoved || message == kMsgResourceSorted)
            Rebuild();
        // A reference rewritten with no word to the list (its damaged-file mark) is drawn again.
        if (message == kMsgResourceWritten && listView != nullptr)
            listView->RefreshNow();
    } else if (messageClass == kMsgClassCompte) {
        auto* document = dynamic_cast<VRLCompte*>(sender);
        static constexpr struct {
            int32_t message;
            uint8_t classement;
        } kRefreshes[] = {{kMsgCompteDeviseChanged, kClassementDevise},
                          {kMsgCompteBankInfoChanged, kClassementBanque},
                          {kMsgCompteOwnerChanged, kClassementTitulaire},
                          {kMsgCompteTypeChanged, kClassementType}};
        for (const auto& refresh : kRefreshes) {
            if (document == nullptr || message != refresh.message)
                continue;
            // The reference is refreshed before the rebuild, which reads the set and not the open
            // document. A new holder while the list is sorted by bank updates the reference but
            // leaves the rows alone.
            RefreshCompteRefOf(*document);
            if (GetClassement() == refresh.classement)
                Rebuild();
        }
    }
    VRLUserModule::ListenToMessage(sender, messageClass, message, parameter);
}

void VRLUserDizorod::ImportGroupe()
{
    VRLUserPreferences* groupe = GetGroupe();
    const FourCharCode types[] = {FourCharLo(".XMD")};
    CPFileSpec chosen;
    if (groupe == nullptr || !AskOpenFileSpec(Str255(), nullptr, types, 1, chosen))
        return;
    // Another program's file or a QIF is said to be no group transfer file, and left as it is.
    if (CPFileStream(chosen).GetFileType(true) != types[0]) {
        ShowAlert(TextNamingFile(kGroupeFileErrorsList, kTextNotAGroupeTransfer, chosen));
        return;
    }
    const bool imported = groupe->ImportTransferFile(chosen);
    ShowMessageById(kGroupeTransferList, imported ? kTextGroupeImportDone : kTextGroupeImportFailed);
}

void VRLUserDizorod::ExportGroupe()
{
    VRLUserPreferences* groupe = GetGroupe();
    if (groupe == nullptr)
        return;
    // The answer to the question is passed on as the export's argument: "no" still exports, it
    // does not cancel.
    if (groupe->ExportTransferFile(AskYesNoById(kGroupeTransferList, kTextGroupeExportWithDizorod)))
        ShowMessageById(kGroupeTransferList, kTextGroupeExportDone);
}

// The window is only hidden, and false is returned: the module stays alive with its rows and
// listeners.
bool VRLUserDizorod::Close()
{
    if (CPWindow* window = GetWindow())
        window->Hide();
    return false;
}

bool VRLUserDizorod::FindCommandStatus(int32_t command, bool* enabled, bool* checked)
{
    // Returning true means the command was answered here. Callers may pass null for either result
    // they do not need.
    auto answer = [&](bool on) {
        if (enabled != nullptr)
            *enabled = on;
        return true;
    };
    switch (command) {
    case kCmdImport:
        return answer(GetGroupe() != nullptr);
    case kCmdExport:
        // Shift: the group's transfer file; else the list's rows.
        return answer(GetGroupe() != nullptr && (port::GetModifierKeyState().shift || listView != nullptr));
    case kCmdSyncAssistant:
        return answer(GetGroupe() != nullptr);
    case kCmdAddDizorod:
        return answer(true);
    // These need exactly one account row, whereas kCmdClear below accepts several. Open and close
    // take any selection, since a heading stands for its accounts.
    case kCmdEditCompteRefs:
    case kCmdShowDizorodFolders:
        return answer(IsOneAccountRowSelected());
    case kCmdOpenSelectedDizorod:
    case kCmdCloseSelectedDizorod:
    case kCmdCopy:
        return answer(listView != nullptr && listView->HasSelection());
    case kCmdShowDizorodList:
        if (checked != nullptr)
            *checked = true;
        return answer(true);
    case kCmdClear:
        return answer(HasSelectedCompte());
    case kCmdDevisesList:
    case kCmdSelectAll:
        return answer(true);
    case kCmdSave:
    case kCmdSaveAs:
        // Both are marked disabled first, then the base class is asked and may change that answer.
        answer(false);
        break;
    default:
        // The commands run in the order of the Classement values: kCmdClassementFirst + 2 stands
        // for Classement 2. ObeyCommand makes the same subtraction, so the check mark and the
        // choice agree.
        if (command >= kCmdClassementFirst && command <= kCmdClassementLast) {
            if (checked != nullptr)
                *checked = GetClassement() == command - kCmdClassementFirst;
            return answer(true);
        }
        break;
    }
    return VRLUserModule::FindCommandStatus(command, enabled, checked);
}

bool VRLUserDizorod::ObeyCommand(int32_t command)
{
    switch (command) {
    case kCmdImport:
        ImportGroupe();
        return true;
    case kCmdExport:
        // Shift is read again when the command runs and picks between two exports, the group's
        // transfer file or the rows of the list.
        if (port::GetModifierKeyState().shift)
            ExportGroupe();
        else if (listView != nullptr)
            GetUndoHandler().PostAction(
                std::make_unique<VRLListWithHeaderExportAction>(*listView, GetGroupeName()));
        return true;
    case kCmdSyncAssistant:
        if (GetGroupe() != nullptr)
            RunSynchroDazodoAssistant(*GetGroupe());
        return true;
    case kCmdAddDizorod:
        AddDizorod();
        return true;
    case kCmdEditCompteRefs:
        EditSelectedCompteRefs();
        return true;
    case kCmdShowDizorodFolders:
        ShowSelectedDizorodFolders();
        return true;
    case kCmdOpenSelectedDizorod:
        OpenSelectedDizorod();
        return true;
    case kCmdCloseSelectedDizorod:
        CloseSelectedDizorod();
        return true;
    case kCmdClear:
        RemoveSelectedCompteRefs(false);
        return true;
    case kCmdCopy:
        if (listView != nullptr)
            GetUndoHandler().PostAction(std::make_unique<VRLListWithHeaderCopyAction>(*listView));
        return true;
    case kCmdDevisesList:
        SetDevise(FourCharCode(GetChosenDevise()));
        return true;
    case kCmdSelectAll:
        if (listView != nullptr)
            listView->SelectAll(true);
        return true;
    // Left to the base class, like the commands unknown here.
    case kCmdShowDizorodList:
        break;
    default:
        if (command >= kCmdClassementFirst && command <= kCmdClassementLast) {
            SetClassement(uint8_t(command - kCmdClassementFirst));
            return true;
        }
        break;
    }
    return VRLUserModule::ObeyCommand(command);
}

// Codes 3 and 13 open the selection and 8 asks for its removal, which under kCmdClear still puts
// its question first. For other keys false tells the caller that nothing was done.
bool VRLUserDizorod::HandleKeyPress(uint8_t key, int16_t /*modifiers*/)
{
    switch (key) {
    case 3:
    case 13:
        ProcessCommand(kCmdOpenSelectedDizorod);
        return true;
    case 8:
        ProcessCommand(kCmdClear);
        return true;
    default:
        return false;
    }
}
