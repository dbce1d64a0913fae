// The group's transfer text (".XMD"): the export of the whole group as one "GROUPE" block, with
// its accounts on request, the transfer file around it, and the entry points of the import.

#include "foundation/CPDialDialog.h"
#include "foundation/CPDialogServices.h"
#include "foundation/CPErrorCode.h"
#include "foundation/CPException.h"
#include "foundation/CPFileSpec.h"
#include "foundation/CPHandleStream.h"
#include "foundation/CPResourceSet.h"
#include "foundation/CPResourceStructure.h"
#include "foundation/CPText.h"
#include "foundation/MemoryHandles.h"
#include "foundation/XmdTransferText.h"
#include "model/account/TransferTextSupport.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLPosteDataStructure.h"
#include "model/account/VRLUserCompteDataStructure.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/GroupeImportState.h"
#include "model/group/GroupeTransferSets.h"
#include "model/group/VRLContainer.h"
#include "model/group/VRLUserPostesSet.h"
#include "model/group/VRLUserPreferences.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr std::string_view kCreator = "VRL3";
// The export writes this type and version in the header and the import hands the same two to
// ReadXmdTransferFile, so a change here affects both directions.
constexpr std::string_view kContentType = "GROUPE";
constexpr std::string_view kContentVersion = "2";
constexpr FourCharCode kTransferFileType = FourCharLo(".XMD");

constexpr std::string_view kTagGroupe = "GROUPE";
constexpr std::string_view kTagPostes = "PBDG";
constexpr std::string_view kTagPoste = "POSTE";
constexpr std::string_view kTagBudget = "BUDGET";
constexpr std::string_view kTagDizorod = "DIZOROD";
constexpr std::string_view kTagCompte = "COMPTE";
constexpr std::string_view kTagData = "DATA";
constexpr std::string_view kTagId = "ID";
constexpr std::string_view kTagName = "NAME";

Str255 Key(std::string_view key)
{
    return Str255::FromBytes(key);
}

// The import runs on the open group, whose folder takes the accounts.
void RequireOpenGroup(VRLUserPreferences& group)
{
    // Raises instead of returning false, so a caller can tell a wrong state of the program from a
    // refused or broken text.
    if (CurrentGroupe != &group)
        throw CPException(kCompteTextList, kTextTransferNoGroup);
}

// Copies the bytes while the handle is locked, so the result stays usable after the lock and the
// handle are gone. A null handle gives an empty string.
std::string HandleBytes(Handle handle)
{
    if (handle == nullptr)
        return {};
    HandleLock lock(handle);
    return std::string(reinterpret_cast<const char*>(lock.GetData()), size_t(GetHandleSize(handle)));
}

// Writes one group as one block. It holds the group and the stream by reference and must not
// outlive them. Each method closes the tags it opens, which keeps the nesting right whatever the
// order of the sections.
class GroupeTextWriter {
public:
    GroupeTextWriter(VRLUserPreferences& group, CPStream& stream, int16_t depth, int8_t form)
        : mGroup(group), mStream(stream), mLevel(depth), mForm(form)
    {
    }

    void Write(bool withDizorod)
    {
        WriteXmdOpenTag(mStream, mLevel, Key(kTagGroupe), mForm);
        WriteSettings();
        WritePostes();
        for (const GroupeTransferSet& set : GetGroupeTransferSets()) {
            // A group without such a set gets no block at all, which differs from a set with no
            // records, whose block is still written.
            const std::unique_ptr<CPResourceStructure> descriptor = set.makeDescriptor(mGroup);
            if (set.exported && descriptor != nullptr)
                WriteXmdResourceSet(mStream, mLevel, set.type, *descriptor, mForm);
        }
        if (withDizorod)
            WriteDizorod();
        WriteXmdCloseTag(mStream, mLevel, Key(kTagGroupe), mForm);
    }

    // The names of the accounts that could not be opened, joined by ", ".
    const std::string& LeftOut() const { return mLeftOut; }

private:
    void WriteSettings()
    {
        // The name comes from the group's file and not from the settings records, which is why
        // "NOM" is written apart from the table of keys.
        CPFileSpec file;
        mGroup.GetFileSpec(file);
        WriteXmdElement(mStream, mLevel, Key(kGroupeTransferKeyNom), Str255(file.name), mForm);
        GroupeTransferSettings settings;
        GetGroupeTransferSettings(mGroup, settings);
        for (const GroupeTransferKey& key : GetGroupeTransferKeys())
            WriteXmdElement(mStream, mLevel, Key(key.key), GroupeSettingText(settings, key), mForm);
    }

    void WritePostes()
    {
        VRLUserPostesSet& postes = mGroup.GetPostesSet();
        const VRLPosteDataStructure fields(postes);
        Str255 nameTag;
        Str255 colorTag;
        // The tags for name and color come from the descriptor's fields 1 and 2, so they follow
        // the field names it defines. They are the same for each line and are fetched once, before
        // the loop.
        fields.GetFieldName(1, nameTag);
        fields.GetFieldName(2, colorTag);
        const int16_t count = postes.Count();
        WriteXmdOpenTagWithCount(mStream, mLevel, Key(kTagPostes), count, mForm);
        // Positions in the set and cells in the array both count from 1, so both loops include
        // their upper bound.
        for (int16_t position = 1; position <= count; ++position) {
            const int16_t id = postes.IdAt(position, true);
            Poste poste;
            CPArray_T<BudgetItem> cells;
            postes.ReadRecordWithItems(id, poste, cells);
            Str255 name;
            postes.GetName(id, name);
            WriteXmdOpenTag(mStream, mLevel, Key(kTagPoste), mForm);
            WriteXmdIntElement(mStream, mLevel, Key(kTagId), id, mForm);
            WriteXmdOpenTag(mStream, mLevel, Key(kTagData), mForm);
            WriteXmdElement(mStream, mLevel, nameTag, name, mForm);
            WriteXmdIntElement(mStream, mLevel, colorTag, poste.color, mForm);
            WriteXmdCloseTag(mStream, mLevel, Key(kTagData), mForm);
            WriteXmdOpenTagWithCount(mStream, mLevel, Key(kTagBudget), int32_t(cells.GetCount()), mForm);
            for (uint32_t index = 1; index <= cells.GetCount(); ++index)
                WriteCell(id, cells.GetItem(index));
            WriteXmdCloseTag(mStream, mLevel, Key(kTagBudget), mForm);
            WriteXmdCloseTag(mStream, mLevel, Key(kTagPoste), mForm);
        }
        WriteXmdCloseTag(mStream, mLevel, Key(kTagPostes), mForm);
    }

    void WriteCell(int16_t posteId, const BudgetItem& cell)
    {
        WriteXmdOpenTag(mStream, mLevel, Key(kTagData), mForm);
        WriteXmdIntElement(mStream, mLevel, Key("MOIS"), cell.month, mForm);
        WriteXmdIntElement(mStream, mLevel, Key("ANNEE"), cell.year, mForm);
        WriteXmdNumberElement(mStream, mLevel, Key("MONTANT"), cell.amount, mGroup.GetAmountDecimals(),
                              mForm);
        CPText note;
        VRLSmallNoteInfos placement;
        InitSmallNoteInfos(placement);
        std::string bytes;
        // The note is found by owner, budget line and one number made of year and month: March
        // 2024 gives 2024 × 128 + 3 = 259075. Months stay below 128, so two different months never
        // share a key. The import must build the same number to attach the note to its cell.
        if (mGroup.GetSmallNote(kSmallNoteOwnerBudget, posteId, int32_t(cell.year) * 128 + cell.month, note,
                                placement))
            bytes = HandleBytes(note.GetCharacters());
        // Called for a cell without a note too, then with no bytes.
        WriteXmdNoteBlock(mStream, mLevel, bytes, mForm);
        WriteXmdCloseTag(mStream, mLevel, Key(kTagData), mForm);
    }

    // An account to write: its reference's id and its document, owned here when the export
    // opened it.
    struct Reached {
        int16_t id = 0;
        VRLCompte* document = nullptr;
        // Empty when the account was open before the export; `document` then belongs to others,
        // and resetting this member closes nothing.
        std::unique_ptr<VRLCompte> opened;
    };

    // The accounts are reached first, so that "COUNT" tells the blocks written: an account that
    // cannot be found or opened has none, and the text still reads back. Those the export opened
    // are closed as soon as they are written.
    void WriteDizorod()
    {
        std::vector<Reached> reached;
        const int16_t count = mGroup.GetCompteCount();
        for (int16_t position = 1; position <= count; ++position) {
            Reached account;
            // An account that fails after being opened is closed here as well, when `account` goes
            // out of scope at the end of the pass.
            if (Reach(position, account))
                reached.push_back(std::move(account));
            else
                NoteLeftOut(position);
        }
        // With five accounts of which one cannot be reached, the count is 4 and four blocks
        // follow.
        WriteXmdOpenTagWithCount(mStream, mLevel, Key(kTagDizorod), int32_t(reached.size()), mForm);
        for (Reached& account : reached) {
            WriteCompte(account);
            // The first loop leaves all newly opened accounts open together; releasing each one
            // here shortens that time.
            account.opened.reset();
        }
        WriteXmdCloseTag(mStream, mLevel, Key(kTagDizorod), mForm);
    }

    bool Reach(int16_t position, Reached& account)
    {
        bool wasOpen = mGroup.FindOpenCompteDocument(position, account.document, false);
        // OpenForExport may set `wasOpen` back to true, so the flag must be tested again before
        // ownership is taken.
        if (!wasOpen)
            account.document = OpenForExport(position, wasOpen);
        // Ownership is taken before the id is looked up, so a failed lookup on the next line still
        // closes the document.
        if (account.document != nullptr && !wasOpen)
            account.opened.reset(account.document);
        return account.document != nullptr && mGroup.GetNthCompteId(position, account.id);
    }

    void WriteCompte(const Reached& account)
    {
        VRLUserDizorodSet& references = mGroup.GetDizorodSet();
        int16_t id = account.id;
        Str255 name;
        references.GetName(id, name);
        const VRLUserCompteDataStructure fields(references);
        WriteXmdOpenTag(mStream, mLevel, Key(kTagCompte), mForm);
        WriteXmdIntElement(mStream, mLevel, Key(kTagId), id, mForm);
        WriteXmdElement(mStream, mLevel, Key(kTagName), name, mForm);
        WriteXmdData(mStream, mLevel, &id, fields, mForm);
        // The account writes its own content into the same stream, between the reference data and
        // the closing tag, so it ends up nested in this block.
        account.document->ExportToText(mStream, mLevel, uint8_t(mForm));
        WriteXmdCloseTag(mStream, mLevel, Key(kTagCompte), mForm);
    }

    // The account's document, the user asked where a moved file is; none when it cannot be
    // found or opened. `wasOpen` tells a document that was open already under another path.
    VRLCompte* OpenForExport(int16_t position, bool& wasOpen)
    {
        // Records which documents are open before OpenCompte is called. If the returned one is
        // among them, the export must not own it, or it would close a document still in use
        // elsewhere. Without a container the set stays empty and the document counts as newly
        // opened.
        std::set<VRLCompte*> open;
        for (int16_t n = 1; TheContainer != nullptr && n <= TheContainer->CountDocuments(); ++n)
            open.insert(TheContainer->GetNthDocument(n));
        try {
            VRLCompte* document = mGroup.OpenCompte(position);
            wasOpen = open.contains(document);
            return document;
        } catch (const CPException&) {
            // One account that fails with either of these two exception types is left out and the
            // export goes on; other exceptions pass through.
            return nullptr;
        } catch (const CPErrorCode&) {
            return nullptr;
        }
    }

    void NoteLeftOut(int16_t position)
    {
        CPResourceSet& references = mGroup.GetDizorodSet();
        Str255 name;
        // The name is looked up from the position, because the account's id may never have been
        // set when Reach failed.
        references.GetName(references.IdAt(position, true), name);
        if (!mLeftOut.empty())
            mLeftOut += ", ";
        mLeftOut += name.View();
    }

    VRLUserPreferences& mGroup;
    CPStream& mStream;
    int16_t mLevel;
    int8_t mForm;
    // Filled only while WriteDizorod runs, so LeftOut has a meaning only after Write, and stays
    // empty when the accounts were not asked for.
    std::string mLeftOut;
};

} // namespace

int16_t GroupeImportProgress(int32_t position, int32_t length)
{
    // Avoids a division by zero on an empty stream.
    if (length <= 0)
        return 0;
    // At position 30,000,000 the product is 3,000,000,000, more than 32 signed bits hold; with a
    // length of 40,000,000 the result is 75.
    return int16_t(int64_t(position) * 100 / length);
}

void VRLUserPreferences::ExportToText(CPStream& stream, int16_t depth, uint8_t form, bool withDizorod)
{
    XmdBufferedWriter buffered(stream);
    GroupeTextWriter writer(*this, buffered, depth, int8_t(form));
    writer.Write(withDizorod);
    // Sends what is still buffered to the caller's stream before the message is shown.
    buffered.Flush();
    if (writer.LeftOut().empty())
        return;
    // Accounts left out are reported but are not a failure: the text is complete without them, and
    // ExportTransferFile still returns true.
    Str255 message = Str255::FromStringTable(kGroupeTransferErrorsList, kTextGroupeDizorodLeftOut);
    ReplacePlaceholder(message.GetPtr(), 1, Str255::FromBytes(writer.LeftOut()).GetPtr());
    ShowAlert(message);
}

bool VRLUserPreferences::ExportTransferFile(bool withDizorod)
{
    CPFileSpec file;
    GetFileSpec(file);
    CPFileSpec chosen;
    bool exists = false;
    // Without a chosen file the export ends here, before any text is made.
    if (!AskSaveFileSpec(Str255(), Str255(file.name), nullptr, kTransferFileType, chosen, exists))
        return false;
    // The whole text is made first and replaces the chosen file only when complete.
    CPHandleStream text{true, true};
    // Header, group and end must be written in this order; the group is written at depth 1, inside
    // what the header begins.
    WriteXmdHeader(text, Key(kCreator), Key(kContentType), Key(kContentVersion), kXmdFormWin);
    ExportToText(text, 1, uint8_t(kXmdFormWin), withDizorod);
    WriteXmdEnd(text, kXmdFormWin);
    ReplaceXmdFile(chosen, text);
    return true;
}

bool VRLUserPreferences::ImportTransferFile(const CPFileSpec& file)
{
    RequireOpenGroup(*this);
    CPHandleStream stream{true, true};
    int8_t form = kXmdFormWin;
    // A refused file ends the import here, before anything in the group has changed.
    if (!ReadXmdTransferFile(file, stream, kContentType, kContentVersion, kGroupeTransferList,
                             kTextGroupeTransferRefused, form))
        return false;
    if (!ImportFromText(stream, uint8_t(form)))
        return false;
    // Asked only after the whole text has been imported, so a false result here comes with a group
    // that is already updated.
    return IsXmdSourceAccepted(stream, form);
}

bool VRLUserPreferences::ImportFromText(CPStream& stream, uint8_t form)
{
    // Checked again because this method can also be entered directly, with a stream that did not
    // come from ImportTransferFile.
    RequireOpenGroup(*this);
    CPDialDialog progress(kCompteTextList, kTextTransferImportProgress, 0, 0);
    GroupeImportState state(*this, stream, int8_t(form));
    if (stream.GetLength() <= 0)
        return false;
    // The first token must open the group's block. Until this test has passed, no currency or
    // setting is touched.
    if (!state.ReadToken() || !state.IsOpening(kTagGroupe))
        return false;
    // A currency named "FRF" goes once the text is a group's: the euro stands in its place. The
    // reference currency stays whatever its name.
    CPResourceSet& devises = GetDevisesSet();
    // The name to look for is the second entry of the string list, so that list and this index
    // must stay in step.
    const Str255 franc = Str255::FromStringTable(kDeviseCodesList, 2);
    if (devises.NameExists(franc)) {
        const int16_t id = devises.IdByName(franc);
        if (id != kReferenceDeviseId)
            devises.RemoveRecordById(id);
    }

    const std::span<const GroupeImportRow> table = GetGroupeImportTable();
    for (;;) {
        // Tested before the next read because a handler may have reached the end of the stream
        // itself. That is a normal end and the settings are applied, while a token that cannot be
        // read makes the import fail.
        if (state.atEnd)
            break;
        if (!state.ReadToken())
            return false;
        progress.SetProgress(GroupeImportProgress(stream.GetPos(), stream.GetLength()));
        const auto row = std::find_if(table.begin(), table.end(), [&state](const GroupeImportRow& candidate) {
            return state.Matches(candidate.kind, candidate.name);
        });
        // A token no row knows is passed over, so an unfamiliar element does not stop the import;
        // its inner tokens go through the same search.
        if (row == table.end())
            continue;
        const ImportOutcome outcome = row->handler(state, row->argument);
        // Leaves without applying the staged settings. What earlier handlers stored in the group
        // is not undone here.
        if (outcome == ImportOutcome::kFailed)
            return false;
        // Ends the loop at the group's closing tag, so anything after it is not read here. Any
        // other outcome goes on with the next token.
        if (outcome == ImportOutcome::kCompleted)
            break;
    }
    // Reached from the closing tag or from the end of the stream, never after a failure, so the
    // group gets all four records together or keeps its own.
    SetGroupeTransferSettings(*this, state.settings);
    return true;
}
