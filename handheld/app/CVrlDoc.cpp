/*
 * Owns the data store and steers the screens: menu commands, the back list, a change of group and
 * the reload after a sync all pass through here to the view. The codes pushed here on the back
 * list are a mode plus one, 0 marking an empty place. Reload keeps what the screens hold, has the
 * application read the file again, finds the same records by id and gathers what changed into one
 * notice. Other methods turn stored records into the texts and choice lists of the entry and the
 * popup. CurrentMode, PushBack and OnNewDocument can run before the frame exists; the other
 * methods that reach the view cannot.
 */
#include "handheld/app/CVrlDoc.h"

#include "handheld/app/CMainFrame.h"
#include "handheld/app/CSaisieDlg.h"
#include "handheld/app/CSecuDlg.h"
#include "handheld/app/CVrlApp.h"
#include "handheld/app/CVrlView.h"
#include "handheld/app/PocketDialogs.h"
#include "handheld/app/PocketListScreens.h"
#include "handheld/app/PocketOperationDialogs.h"
#include "handheld/app/resources/PocketResources.h"
#include "port/device/DevicePassword.h"
#include "port/gui/DialogWindow.h"
#include "port/gui/PopupMenu.h"

#include <algorithm>
#include <ctime>
#include <iterator>

CVrlDoc::CVrlDoc(CVrlApp& app, std::unique_ptr<CDazodoDataStore> store) : mApp(app), mStore(std::move(store))
{
    // The application reaches the store through a plain pointer, which from here on names an
    // object this document owns.
    mApp.store = mStore.get();
}

CVrlDoc::~CVrlDoc()
{
    mStore->Clear();
    mStore.reset();
    // Cleared last, so that code testing the application's pointer for null does not find a
    // destroyed store.
    mApp.store = nullptr;
}

CVrlView& CVrlDoc::View()
{
    return mApp.GetFrame()->View();
}

// The application creates the document before the frame; in between there is no view to ask, and
// the balances mode stands in.
int CVrlDoc::CurrentMode()
{
    return mApp.GetFrame() ? View().Mode() : kModeSoldes;
}

// Puts a screen code at the head of the back list. A code already at the head is not added again,
// so choosing the same screen twice does not need two steps back.
void CVrlDoc::PushBack(int8_t code)
{
    if (mBack[0] == code || mBack[0] == int8_t(CurrentMode() + 1))
        return;
    // Shifts from the end so that no entry is overwritten before it is copied; the oldest one
    // drops out when the list is full.
    for (int i = kBackDepth - 1; i > 0; --i)
        mBack[size_t(i)] = mBack[size_t(i - 1)];
    mBack[0] = code;
    // The left key follows the back list even when the screen does not change.
    if (mApp.GetFrame())
        mApp.GetFrame()->SetSoftKey(CurrentMode());
}

// Takes the head off the back list and opens the screen it names. With 3 then 2 on the list, the
// list becomes 2 and mode 2 is shown. Code 1 is the entry screen, which opens on a new operation
// and not on the one it last showed.
void CVrlDoc::GoBack()
{
    const int8_t code = mBack[0];
    if (code == 0)
        return;
    // The entry is removed before the screen changes, so the soft key set at the end already
    // reflects the shorter list.
    for (int i = 0; i < kBackDepth - 1; ++i)
        mBack[size_t(i)] = mBack[size_t(i + 1)];
    mBack[kBackDepth - 1] = 0;
    if (code == 1)
        View().EditOperation(-1);
    else if (code >= 2 && code <= 9)
        View().SetMode(code - 1, false);
    else if (code == kBackListeSoldes)
        View().SetMode(mApp.registerBalanceKind != -1 ? kModeListeSoldes : kModeSoldes, false);
    // The key's state follows the list even when the screen stays.
    mApp.GetFrame()->SetSoftKey(View().Mode());
}

void CVrlDoc::SetMode(int mode)
{
    View().SetMode(mode, false);
}

void CVrlDoc::EditOperation(int index)
{
    View().EditOperation(index);
}

// Draws the current mode again from the store without touching the back list, as needed when the
// records under the screen have changed.
void CVrlDoc::ShowCurrentScreen()
{
    const int mode = View().Mode();
    switch (mode) {
    case 0:
        View().Show0();
        break;
    case 1:
        View().Show1();
        break;
    case 2:
        View().Show2();
        break;
    case 3:
        View().Show3();
        break;
    case 4:
        View().Show4();
        break;
    case 5:
        View().Show5();
        break;
    case 6:
        View().Show6();
        break;
    case 7:
        View().Show7();
        break;
    case 8:
        View().Show8();
        break;
    case kModeListeSoldes:
        // The register opened from a balance too: its rows name operations by their place in
        // the store, and a reload gives the records in the file's order.
        View().Show9();
        break;
    default:
        break;
    }
    mApp.GetFrame()->SetSoftKey(mode);
}

// Changes the group, then leaves the screens whose content belongs to the former one: an existing
// operation being edited, the analysis detail and the search results. A new entry stays open.
void CVrlDoc::SelectGroup(int position)
{
    mStore->SelectGroupe(position);
    const int mode = View().Mode();
    if (mode == kModeSaisie && View().EditingExisting())
        View().SetMode(kModeSoldes, false); // the open operation is abandoned unchanged
    else if (mode == kModeBilanDetail || mode == kModeResultats || mode == kModeResultatDetail)
        GoBack();
    ShowCurrentScreen();
}

// Brings the group selection back in line with the loaded file. With 3 groups a stored position of
// 3 is out of range and becomes 0; LoadData has already refused a file without groups, so position
// 0 exists.
void CVrlDoc::AfterReload()
{
    DazodoGlobalData& g = mStore->Global();
    const int limit = std::min<int>(int(mStore->Data().groupes.size()), pocket::kMaxGroupItems);
    if (g.groupePos >= limit)
        g.groupePos = 0;
    mStore->SelectGroupe(g.groupePos);
    // Group names or their number may differ now; the next UpdateMenu rebuilds the items.
    mGroupMenuBuilt = false;
}

// Reads the data file again while the screens stay open. Everything to be found again has to be
// taken before LoadData, because positions in the old records mean nothing in the new ones.
void CVrlDoc::Reload()
{
    // What the screens show typed and the records they name, by their ids: the file read again
    // holds the records in its own order, with the desktop's changes.
    View().KeepTypedEntry();
    // Taken after KeepTypedEntry, so that the kept copy includes what was just typed.
    const KeptEntry kept = mStore->KeepEntry();
    // The lists' order is the person's choice of this run, which the start's default would reset.
    const int16_t order = mStore->Global().registerDateMode;
    auto& detail = static_cast<CAnalyse2Dlg&>(View().Screen(kModeBilanDetail));
    const CAnalyse2Dlg::ShownCategory shown = detail.KeepShown();
    // LoadData has already told the person and posted the end of the program, so nothing is
    // restored.
    if (!mApp.LoadData())
        return;
    mStore->Global().registerDateMode = order;
    AfterReload();
    // The analysis detail shows its category found again, or goes back to the analysis that
    // offers the categories there are.
    if (!detail.FindShownAgain(shown) && View().Mode() == kModeBilanDetail)
        GoBack();
    // The reload cleared the search criteria: the results go back to the screen that asks them
    // rather than list every operation under the title of a search.
    for (int n = 0;
         n < kBackDepth && (View().Mode() == kModeResultats || View().Mode() == kModeResultatDetail); ++n)
        GoBack();
    // The back list may hold only result screens or run out before another screen is reached; the
    // criteria screen is then opened directly.
    if (View().Mode() == kModeResultats || View().Mode() == kModeResultatDetail)
        View().SetMode(kModeCriteres, false);
    ReloadNews news;
    if (!mStore->RestoreEntry(kept) && View().Mode() == kModeSaisie) {
        // The operation is no longer there: the screen closes on it, having written nothing, and a
        // question about it goes with it (answered "Non").
        news.operationGone = true;
        // A question still open would wait for an answer about an operation that no longer exists.
        // Sending it the command of its No button ends it the way a tap would, so its caller takes
        // the ordinary No path.
        if (mQuestion != nullptr) {
            port::gui::DialogMessage no;
            no.kind = port::gui::DialogMessageKind::kCommand;
            no.controlId = pocket::kHitNo;
            mQuestion->Hide();
            mQuestion->Dispatch(no);
        }
        // While locked, the entry screen is kept, with a new operation, rather than showing the
        // balances.
        if (mApp.unlocked)
            View().SetMode(kModeSoldes, false);
        else
            View().EditOperation(-1);
    }
    ShowCurrentScreen();
    // Conflicts matter only if the existing operation is still open; after the branch above the
    // screen has moved on and they are not reported.
    if (View().Mode() == kModeSaisie && View().EditingExisting())
        news.conflicts = mStore->ReloadConflicts();
    news.gone = mStore->ReloadGone();
    Tell(news);
}

// Adds the news of one reload to what has not yet been read, each item once, and shows it in a
// single notice. ShowNotice runs while mNotice is set, so a reload arriving meanwhile comes back
// in here, rewrites the open notice and returns; the outer call clears mNews once the notice is
// closed.
void CVrlDoc::Tell(const ReloadNews& news)
{
    mNews.operationGone = mNews.operationGone || news.operationGone;
    for (const EntryField field : news.conflicts)
        if (std::find(mNews.conflicts.begin(), mNews.conflicts.end(), field) == mNews.conflicts.end())
            mNews.conflicts.push_back(field);
    // Merged reloads may add fields in any order; sorting lists them in the order of EntryField.
    std::sort(mNews.conflicts.begin(), mNews.conflicts.end());
    for (const GoneChoice& gone : news.gone)
        if (std::find(mNews.gone.begin(), mNews.gone.end(), gone) == mNews.gone.end())
            mNews.gone.push_back(gone);
    const std::string text = NewsText();
    if (text.empty())
        return;
    if (mNotice != nullptr) {
        // The person has not answered the notice of an earlier reload: it says this one's news too.
        if (mNotice->GetControlText(pocket::kNoticeTextId) != text)
            pocket::RetellNotice(*mNotice, text);
        return;
    }
    pocket::ShowNotice(text, mNotice);
    mNews = {};
}

// The open question is held in mQuestion, which lets Reload answer it when its operation
// disappears.
bool CVrlDoc::AskAboutEntry(int32_t stringId)
{
    return pocket::AskYesNo(stringId, mQuestion);
}

// A vanished operation takes the place of its conflicts, since there is nothing left to compare.
// Retired choices are told in either case, after a blank line when both parts are present.
std::string CVrlDoc::NewsText() const
{
    std::vector<std::string> parts;
    if (mNews.operationGone)
        parts.push_back(pocket::PocketString(pocket::kStrOperationPartie));
    else if (!mNews.conflicts.empty())
        parts.push_back(ConflictText(mNews.conflicts));
    if (!mNews.gone.empty())
        parts.push_back(GoneText(mNews.gone));
    std::string text;
    for (const std::string& part : parts)
        text += (text.empty() ? "" : "\n\n") + part;
    return text;
}

namespace {

// A field by the name the entry screen and the operation's dialogs give it, in the order of
// EntryField: a string of the table, else the screen's own caption.
std::string FieldName(EntryField field)
{
    using namespace pocket;
    struct Name {
        int32_t id;
        const char* caption;
    };
    // Indexed directly by EntryField, so the rows must follow the order of that enumeration. An id
    // of 0 goes with a caption written here in Windows-1252.
    static const Name names[] = {
        {kStrCompte, nullptr},
        {kStrLibelle, nullptr},
        {kStrDate, nullptr},
        {0, "Virement"},
        {0, "D\xE9pense/Recette"},
        {kStrMontant, nullptr},
        {0, "Devise"},
        {kStrMode, nullptr},
        {kStrNumero, nullptr},
        {0, "Etat"},
        {kStrCategorie, nullptr},
        {0, "Mois"},
        {kStrAffectation, nullptr},
        {kStrPointage, nullptr},
    };
    // Catches a field added without its row, but not two rows exchanged.
    static_assert(std::size(names) == kFieldValeur + 1);
    const Name& n = names[field];
    return n.caption != nullptr ? std::string(n.caption) : PocketString(n.id);
}

// Puts the list in place of the first "^1" of a string. The string must contain that mark: without
// it, find gives npos and replace throws.
std::string WithList(int32_t stringId, const std::string& list)
{
    std::string text = pocket::PocketString(stringId);
    text.replace(text.find("^1"), 2, list);
    return text;
}

} // namespace

// Lists each retired choice by its field, with the record's name in French quotes if there is one.
// A currency named USD and a month without a name give Devise with USD in quotes, a comma, then
// Mois.
std::string CVrlDoc::GoneText(const std::vector<GoneChoice>& gone)
{
    std::string list;
    for (const GoneChoice& g : gone)
        list += (list.empty() ? "" : ", ") + FieldName(g.field) +
                (g.name.empty() ? std::string() : " \xAB\xA0" + g.name + "\xA0\xBB"); // the name held to its quotes
    return WithList(pocket::kStrRetireDeLAppareil, list);
}

std::string CVrlDoc::ConflictText(const std::vector<EntryField>& fields)
{
    std::string list;
    for (const EntryField field : fields)
        list += (list.empty() ? "" : ", ") + FieldName(field);
    return WithList(pocket::kStrModifieeSurLePC, list);
}

bool CVrlDoc::SaveData()
{
    return mApp.SaveData();
}

void CVrlDoc::OnNewDocument()
{
    if (mApp.GetFrame())
        ShowCurrentScreen();
}

// The screen being left is pushed before the mode changes; afterwards CurrentMode would give the
// new one.
void CVrlDoc::PushAndSetMode(int mode)
{
    PushBack(int8_t(CurrentMode() + 1));
    View().SetMode(mode, false);
}

void CVrlDoc::OnCommand(int32_t command)
{
    using namespace pocket;
    // Group items carry their position in the command: kCmdGroupeFirst + 2 selects the group at
    // position 2.
    if (command >= kCmdGroupeFirst && command < kCmdGroupeFirst + kMaxGroupItems) {
        SelectGroup(command - kCmdGroupeFirst);
        return;
    }
    switch (command) {
    case kCmdSoldes:
        PushAndSetMode(kModeSoldes);
        break;
    case kCmdListe:
        PushBack(int8_t(CurrentMode() + 1));
        // Chosen from the menu, the register is not tied to a balance. GoBack reads this same
        // value to choose between the balance's list and the balances screen.
        mApp.registerBalanceKind = -1;
        View().SetMode(kModeListe, false);
        break;
    case kCmdSaisie:
        PushBack(int8_t(CurrentMode() + 1));
        View().EditOperation(-1);
        break;
    case kCmdBilan:
        PushAndSetMode(kModeBilan);
        break;
    case kCmdObjectifs:
        PushAndSetMode(kModeObjectifs);
        break;
    case kCmdRechercher:
        PushAndSetMode(kModeCriteres);
        break;
    case kCmdMotDePasse:
        if (!port::device::DeviceHasPassword())
            ShowNotice(kStrNoDevicePassword);
        else
            CSecuDlg(mApp).DoModal();
        break;
    case kCmdAbout:
        mApp.OnAbout();
        break;
    case kCmdNewDocument:
        OnNewDocument();
        break;
    // The left key validates on the entry screen and goes back on the others, so the entry is not
    // left through it without OnValider.
    case kCmdLeftKey:
        if (View().Mode() != kModeSaisie)
            GoBack();
        else
            static_cast<CSaisieDlg&>(View().Screen(kModeSaisie)).OnValider();
        break;
    case kCmdObjectifExpress:
        CObjectifexpressDlg(mApp).DoModal();
        break;
    case kCmdEcheances:
        // Due operations are offered only once unlocked; a right password also leaves the program
        // unlocked afterwards.
        if (!mApp.unlocked) {
            mApp.unlocked = mApp.AskPassword();
            if (!mApp.unlocked)
                break;
        }
        // The check runs once a day; clearing the stored day lets it run again on request.
        mStore->Global().echeanceDay = 0;
        if (!mApp.CheckDueOperations())
            ShowNotice(kStrNoDueOperation);
        // Drawn again whatever the answers were, since the dialogs may have changed the operations
        // shown.
        View().ShowScreen(true);
        break;
    default:
        break;
    }
}

// Updates the ticks from the current mode and group, and rebuilds the group items only after a
// reload has marked them out of date.
void CVrlDoc::UpdateMenu(port::gui::PopupMenu& menu, port::gui::PopupMenu& groups)
{
    using namespace pocket;
    const int mode = View().Mode();
    const int n = std::min<int>(int(mStore->Data().groupes.size()), kMaxGroupItems);
    if (!mGroupMenuBuilt) {
        for (int p = 0; p < n; ++p) {
            if (p < groups.Count())
                groups.Remove(p);
            groups.Insert(p, {DazodoText(mStore->Data().groupes[size_t(p)].nom), kCmdGroupeFirst + p});
        }
        // Removes surplus items from the end so that the remaining positions stay valid: with 5
        // items and 3 groups, 4 goes first, then 3.
        for (int p = groups.Count() - 1; p >= n; --p)
            groups.Remove(p);
        mGroupMenuBuilt = true;
    }
    for (int p = 0; p < groups.Count(); ++p)
        groups.At(p).checked = p == mStore->Global().groupePos;

    for (int i = 0; i < menu.Count(); ++i) {
        port::gui::PopupMenu::Item& item = menu.At(i);
        switch (item.command) {
        case kCmdSoldes:
            // Sub-screens tick the item they were reached from: the list of a balance counts as
            // the balances, and both result screens count as the search.
            item.checked = mode == kModeSoldes || mode == kModeListeSoldes;
            break;
        case kCmdListe:
            item.checked = mode == kModeListe;
            break;
        case kCmdSaisie:
            item.checked = mode == kModeSaisie;
            break;
        case kCmdBilan:
            item.checked = mode == kModeBilan;
            break;
        case kCmdObjectifs:
            item.checked = mode == kModeObjectifs;
            break;
        case kCmdRechercher:
            item.checked = mode == kModeCriteres || mode == kModeResultats || mode == kModeResultatDetail;
            break;
        case kCmdObjectifExpress:
            item.checked = (mStore->Global().options & kOptionObjectifExpress) != 0;
            break;
        default:
            break;
        }
    }
}

// Collects the distinct labels already used in the entry's account and the current group, in store
// order. Each keeps the position of the first record bearing it: labels A, B, A at 0, 1, 2 give A
// with 0 and B with 1. The position refers to the split lines or to the operations depending on
// splitLines, so a reader of mLabels must use the same choice.
int CVrlDoc::FillLabelList(ChoiceList& box, bool splitLines)
{
    mLabels.clear();
    box.entries.clear();
    const uint32_t groupe = mStore->CurrentGroupe().hdr.id;
    const uint32_t compte = mStore->EntryCompteId();
    auto keep = [&](const auto& records) {
        for (size_t i = 0; i < records.size(); ++i) {
            const auto& r = records[i];
            if ((r.hdr.flags & OHF_DELETED) || r.hdr.groupe_id != groupe || r.compte_id != compte)
                continue;
            const std::string libelle = DazodoText(r.libelle);
            if (libelle.empty())
                continue;
            bool known = false;
            for (const LabelItem& item : mLabels)
                known = known || item.libelle == libelle;
            if (!known)
                mLabels.push_back({int32_t(i), libelle});
        }
    };
    if (splitLines)
        keep(mStore->Data().sousOperations);
    else
        keep(mStore->Data().operations);
    for (const LabelItem& item : mLabels)
        box.entries.push_back({item.libelle, item.index});
    return int(mLabels.size());
}

// Offers the amounts already used with this label, smallest first and each once, followed by eight
// fixed amounts. The returned count includes those eight, even when one repeats an amount found in
// the records.
int CVrlDoc::FillAmountList(ChoiceList& box, const std::string& label, bool splitLines) const
{
    box.entries.clear();
    const uint32_t groupe = mStore->CurrentGroupe().hdr.id;
    const uint32_t compte = mStore->EntryCompteId();
    const int decimals = mStore->CurrentGroupe().decimales;
    int used = 0;
    auto add = [&](const auto& records) {
        for (const auto& r : records) {
            if ((r.hdr.flags & OHF_DELETED) || r.hdr.groupe_id != groupe || r.compte_id != compte ||
                DazodoText(r.libelle) != label)
                continue;
            // Duplicates are compared as formatted text, so two amounts that read the same make
            // one entry.
            const int64_t magnitude = int64_t(r.montant);
            std::string text;
            mStore->AmountToText(text, magnitude, decimals);
            bool known = false;
            size_t before = box.entries.size();
            for (size_t e = 0; e < box.entries.size(); ++e) {
                known = known || box.entries[e].text == text;
                int64_t value = 0;
                mStore->TextToAmount(box.entries[e].text, value, decimals);
                // Remembers the first entry larger than the new amount; while none is found,
                // before stays at the end. Adding 10 to 5 and 20 gives position 1, between them.
                if (before == box.entries.size() && value > magnitude)
                    before = e;
            }
            if (known)
                continue;
            box.entries.insert(box.entries.begin() + std::ptrdiff_t(before), {text, -1});
            ++used;
        }
    };
    if (splitLines)
        add(mStore->Data().sousOperations);
    else
        add(mStore->Data().operations);
    for (const char* fixed : {"10", "20", "40", "50", "60", "80", "100", "200"})
        box.entries.push_back({fixed, -1});
    return used + 8;
}

// Fills the texts of the popup in pairs: 2k is the left text of line k and 2k + 1 the right one.
// An index outside the operations gives eight empty texts, and an account that is not found leaves
// its text empty.
std::array<std::string, 8> CVrlDoc::DescribeOperation(int index) const
{
    std::array<std::string, 8> texts;
    const DazodoDataContents& d = mStore->Data();
    if (index < 0 || size_t(index) >= d.operations.size())
        return texts;
    const DazodoOperation& op = d.operations[size_t(index)];
    const uint32_t flags = op.hdr.flags;
    const int compte = mStore->FindById(kKindCompte, op.compte_id, flags & OHF_IDD_COMPTE, 0);
    if (compte >= 0)
        texts[0] = DazodoText(d.comptes[size_t(compte)].nom);
    auto formatDate = [&](uint32_t date) {
        const std::tm local = CDazodoDataStore::LocalOf(date);
        char buffer[32];
        std::strftime(buffer, sizeof(buffer), pocket::PocketString(pocket::kStrDateFormat).c_str(), &local);
        return std::string(buffer);
    };
    texts[1] = formatDate(op.date);
    texts[2] = DazodoText(op.libelle);
    // The chosen currency is stored as a position among the currencies; it is turned into a record
    // index and then a code, in which SignedAmount expresses the operation.
    const uint32_t display =
        mStore->GetCurrencyCode(mStore->IndexOfNth(kKindDevise, mStore->Global().devisePos));
    mStore->AmountToText(texts[3], mStore->SignedAmount(op, display), mStore->CurrentGroupe().decimales);
    const int mode = mStore->FindById(kKindMode, op.mode_id, flags & OHF_IDD_MODE, op.compte_id);
    texts[4] =
        mode >= 0 ? DazodoText(d.modes[size_t(mode)].nom) : pocket::PocketString(pocket::kStrNonDefini);
    if (const std::string numero = DazodoText(op.numero); !numero.empty())
        texts[4] += " " + numero;
    // The date appears a second time, beside the mode and number.
    texts[5] = texts[1];
    const int cat =
        mStore->FindById(kKindCategorie, op.categorie_id, flags & OHF_IDD_CATEGORIE, op.compte_id);
    const int aff =
        mStore->FindById(kKindAffectation, op.affectation_id, flags & OHF_IDD_AFFECTATION, op.compte_id);
    texts[6] = (cat >= 0 ? DazodoText(d.categories[size_t(cat)].nom)
                         : pocket::PocketString(pocket::kStrNonDefinie)) +
               "/" +
               (aff >= 0 ? DazodoText(d.affectations[size_t(aff)].nom)
                         : pocket::PocketString(pocket::kStrNonDefinie));
    // Months count from 1, so 3 reads the string at kStrMonthFirst + 2. A value outside 1 to 12
    // would reach an unrelated string and leaves the text empty.
    if (op.mois >= 1 && op.mois <= 12)
        texts[7] = pocket::PocketString(pocket::kStrMonthFirst + op.mois - 1);
    return texts;
}
