/*
 * Runs one synchronisation of a pulled handheld file with the desktop's accounts and builds, in a
 * second data file, what the handheld gets back. SynchroniseDataFile loads and vets the file;
 * RunSynchro takes the withdrawn groups, then the chosen ones, and in a chosen group the
 * handheld's changes are received before the desktop's records are sent. The current SynchroRun,
 * reached through one global pointer, holds the journal, the index of the pulled entries and the
 * failures. An account that cannot be opened or written goes into the target from the pulled
 * records, and a stopped run saves nothing.
 */
#include "sync/provider/SynchroDriver.h"

#include "foundation/DateFunctions.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/PStringFunctions.h"
#include "port/sys/Files.h"
#include "port/sys/TextEncoding.h"
#include "sync/provider/CSyncSession.h"
#include "sync/provider/RecordConversions.h"
#include "sync/provider/SynchroExports.h"
#include "sync/provider/SynchroLog.h"
#include "sync/provider/SynchroRun.h"
#include "sync/provider/datafile/DazodoEntryPlaces.h"
#include "sync/provider/datafile/DazodoRenumbered.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <unordered_map>
#include <utility>

namespace {

// The sync's own files beside the working copy, as the engine names them.
constexpr std::string_view kDeviceSettingsType = ".MOB";
constexpr std::string_view kHeldNumbersType = ".HLD";

// The name of a file, from its path in the program's form.
std::string LastPathPart(std::string_view path)
{
    // Without a backslash find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is
    // taken as the name.
    return std::string(path.substr(path.find_last_of('\\') + 1));
}

// RunSynchro points it at its own local run and clears it before returning, so whatever reads it
// must cope with null.
SynchroRun* gRun = nullptr;
// An entry with none of these bits is unchanged on the handheld. The OHF_IDD bits are not among
// them, so clearing the marks leaves what the record says about its numbers.
constexpr uint32_t kChangeMarks = OHF_NEW | OHF_MODIFIED | OHF_DELETED;

// The engine's states 1, 2 and 3 become 0, 1 and 2. A value outside that range also gives 0, the
// same as state 1.
uint8_t StateToEtat(uint32_t state)
{
    return state >= 1 && state <= 3 ? uint8_t(state - 1) : 0;
}

// Bytes 1 to 3 of a record colour are the high bytes of the desktop's channels.
void SetColor(DazodoColor& color, const VRLDazodoSynchroColor& from)
{
    color.red = uint8_t(from.red >> 8);
    color.green = uint8_t(from.green >> 8);
    color.blue = uint8_t(from.blue >> 8);
}

// A value-date rule: 0 none gives no rule, 1 the operation date, 2 a day count, 3 deferred.
void SetRule(int32_t rule, int32_t date1, int32_t date2, uint8_t& regle, uint8_t& jour, uint8_t& limite)
{
    // The rule is reset first, while jour and limite are written only by the rules that use them.
    // Callers therefore pass the fields of a new record, whose values stay when the rule has no
    // day. Days are narrowed to one byte.
    regle = kRegleAucune;
    switch (rule) {
    case 1:
        regle = kRegleDateOperation;
        break;
    case 2:
        regle = kRegleJours;
        jour = uint8_t(date1);
        break;
    case 3:
        regle = kRegleDiffere;
        jour = uint8_t(date1);
        limite = uint8_t(date2);
        break;
    default:
        break;
    }
}

// Copies the group and each record that names it. A group the source does not hold copies nothing,
// not even records that carry its number. The predefined operations need their own loop, as their
// header lies inside op and the generic keep reads r.hdr.
void KeepGroupeAsPulled(const CDazodoDataFile& source, CDazodoDataFile& target, uint32_t groupe)
{
    const DazodoDataContents& d = source.Data();
    size_t index = 0;
    if (!source.FindGroupe(groupe, index))
        return;
    target.Put(d.groupes[index]);
    auto keep = [&](const auto& records) {
        for (const auto& r : records) {
            if (r.hdr.groupe_id == groupe)
                target.Put(r);
        }
    };
    keep(d.devises);
    keep(d.categories);
    keep(d.affectations);
    keep(d.chequiers);
    keep(d.modes);
    for (const DazodoPredefinie& p : d.predefinies) {
        if (p.op.hdr.groupe_id == groupe)
            target.Put(p);
    }
    keep(d.sousOperations);
    keep(d.operations);
    keep(d.comptes);
}

// FNV-1a over a record's bytes.
template <typename Record> uint64_t Digest(const Record& record)
{
    // Reads the record's raw bytes, so the digest follows any byte that changes, unused bytes of a
    // text field included. The record must have no padding or pointers, or equal records would
    // give different digests.
    uint64_t hash = 14695981039346656037ull;
    const auto* bytes = reinterpret_cast<const uint8_t*>(&record);
    for (size_t i = 0; i < sizeof(Record); ++i)
        hash = (hash ^ bytes[i]) * 1099511628211ull;
    return hash;
}

// The handheld name of a group or account of the source, else its desktop number.
std::string SourceName(const CDazodoDataFile& source, uint32_t groupe, uint32_t compte)
{
    // A compte of 0 asks for the group's name. The result is UTF-8, ready for the trace; a caller
    // that stores it in an exchange record must convert it back. A record that is absent or has no
    // name gives the signed desktop number, so file id 65535 reads "-1".
    size_t index = 0;
    const DazodoDataContents& d = source.Data();
    if (compte == 0 ? source.FindGroupe(groupe, index) : source.FindCompte(groupe, compte, index)) {
        const std::string name = DazodoText(compte == 0 ? d.groupes[index].nom : d.comptes[index].nom);
        if (!name.empty())
            return port::Win1252ToUtf8(name);
    }
    return std::to_string(ToDesktopId(compte == 0 ? groupe : compte));
}

// An item longer than this still goes out, alone in its record.
constexpr size_t kAboutLeftShown = 100;

// What a stored error is about: the group and account, by the handheld's names.
VRLDazodoSynchroErrorAbout ErrorAbout(const CDazodoDataFile& source, int32_t code, uint32_t groupe,
                                      uint32_t compte)
{
    VRLDazodoSynchroErrorAbout about;
    about.code = code;
    // Converted before it is cut: in Windows-1252 a character is one byte, so cutting at 31 cannot
    // split one, as a cut of the UTF-8 text could.
    SetPString(about.groupe, port::Utf8ToWin1252(SourceName(source, groupe, 0)).substr(0, 31));
    if (compte != 0)
        SetPString(about.compte, port::Utf8ToWin1252(SourceName(source, groupe, compte)).substr(0, 31));
    return about;
}

// A group or account skipped by the run: its journal entries wait for a run that carries them,
// the skip goes to the trace and is the device's last error.
void ReportSkipped(const CDazodoDataFile& source, uint32_t groupe, uint32_t compte,
                   int32_t cause = kSynchroReasonNone)
{
    SynchroRun* run = CurrentSynchroRun();
    if (run != nullptr)
        run->journal.Keep(groupe, compte);
    // With no cause from the caller, the one noted for this account when its opening failed is
    // looked up; a group is noted under account 0. If neither is there, the trace falls back to
    // its general wording.
    if (run != nullptr && cause == kSynchroReasonNone) {
        const auto found = run->openFailures.find({groupe, compte});
        if (found != run->openFailures.end())
            cause = found->second;
    }
    const int32_t code = compte == 0 ? kSynchroErrorGroupeSkipped : kSynchroErrorCompteSkipped;
    std::string line = compte == 0 ? "group \"" + SourceName(source, groupe, 0) + "\""
                                   : "account \"" + SourceName(source, groupe, compte) + "\" of group \"" +
                                         SourceName(source, groupe, 0) + "\"";
    SyncTrace(
        line + " skipped: it cannot be opened (" +
        (cause != kSynchroReasonNone ? SynchroFailureText(cause) : "damaged, held by the desktop or gone") +
        "); its handheld changes wait for the next sync (error " + std::to_string(code) + ")");
    // The skip is also stored for the device, with the group and, for an account, its name, so
    // that it can be told outside the trace.
    VRLDazodoSynchroErrorAbout about = ErrorAbout(source, code, groupe, compte);
    ReportSynchroError(code, &about);
}

// A handheld amount as decimal text, with its sign.
std::string FixedText(uint64_t montant, uint8_t recette, int32_t decimals)
{
    // Works on the digits, so no rounding comes in. With 2 decimals, 5 is first filled up to "005"
    // and then gets its point: "0.05". With recette 0 it becomes "-0.05"; a zero amount gets no
    // minus whichever way recette stands.
    std::string digits = std::to_string(montant);
    if (decimals > 0) {
        const size_t places = size_t(decimals);
        if (digits.size() <= places)
            digits.insert(0, places + 1 - digits.size(), '0');
        digits.insert(digits.size() - places, ".");
    }
    return (recette == 0 && montant != 0 ? "-" : "") + digits;
}

// An amount of the desktop as decimal text, with its sign.
std::string AmountText(double amount, int32_t decimals)
{
    // SignedFixedOf caps the magnitude at the largest int64_t, so the negation below cannot
    // overflow.
    const int64_t fixed = SignedFixedOf(amount, decimals);
    return FixedText(uint64_t(fixed < 0 ? -fixed : fixed), fixed < 0 ? 0 : 1, decimals);
}

const char* ChangeKind(uint32_t flags)
{
    // The order matters when several marks are set: an entry both new and deleted reads "deleted".
    // Without any mark the answer would be "changed", so callers test kChangeMarks first.
    return (flags & OHF_DELETED) ? "deleted" : (flags & OHF_NEW) ? "new" : "changed";
}

// One trace line per handheld change of the account: operations (moved ones from or into it),
// split lines and cheque books.
void TraceCompteChanges(const CDazodoDataFile& source, uint32_t groupe, uint32_t compte)
{
    // Writes to the trace only. An operation moved between two accounts is matched by either of
    // them, so it is named once under each when both are traced.
    const DazodoDataContents& d = source.Data();
    const int32_t decimals = AmountDecimals();
    for (const DazodoOperation& op : d.operations) {
        const uint32_t flags = op.hdr.flags;
        if (op.hdr.groupe_id != groupe || (op.compte_id != compte && op.compteorig_id != compte) ||
            !(flags & kChangeMarks))
            continue;
        // compteorig_id is 0 for an operation that stayed where it was; naming the present account
        // counts as not moved too.
        const bool moved = op.compteorig_id != 0 && op.compteorig_id != op.compte_id;
        SyncTrace("  not carried: operation \"" + port::Win1252ToUtf8(DazodoText(op.libelle)) + "\" " +
                  FixedText(op.montant, op.recette, decimals) + ", " + (moved ? "moved" : ChangeKind(flags)));
    }
    for (const DazodoSousOperation& line : d.sousOperations) {
        if (line.hdr.groupe_id == groupe && line.compte_id == compte && (line.hdr.flags & kChangeMarks))
            SyncTrace("  not carried: split line \"" + port::Win1252ToUtf8(DazodoText(line.libelle)) + "\" " +
                      FixedText(line.montant, line.recette, decimals) + ", " + ChangeKind(line.hdr.flags));
    }
    // For a cheque book only OHF_MODIFIED is looked at; the other two marks are not read on this
    // kind.
    for (const DazodoChequier& chequier : d.chequiers) {
        if (chequier.hdr.groupe_id == groupe && chequier.compte_id == compte &&
            (chequier.hdr.flags & OHF_MODIFIED))
            SyncTrace("  not carried: cheque book \"" + port::Win1252ToUtf8(DazodoText(chequier.nom)) +
                      "\", last number used " + std::to_string(chequier.dernier));
    }
}

// The handheld's records of a group the desktop cannot open wait, as pulled, for a run that can.
// `cause`: why the engine could not open it, read right after.
void KeepUnopenedGroupe(const CDazodoDataFile& source, CDazodoDataFile& target, int16_t groupeId,
                        int32_t cause = kSynchroReasonNone)
{
    Str255 number;
    IntegerToPString(groupeId, number.GetPtr());
    SynchroLog(1, {"Groupe", number, "Can't be opened"});
    // The records go into the target whole, marks included, so the next pull brings the same
    // changes again. Account 0 in the report stands for the group itself.
    KeepGroupeAsPulled(source, target, ToFileId(groupeId));
    ReportSkipped(source, ToFileId(groupeId), 0, cause);
}

void ReserveLike(const CDazodoDataFile& source, CDazodoDataFile& target)
{
    const DazodoDataContents& from = source.Data();
    DazodoDataContents& to = target.Data();
    // Reserves room only and copies nothing. 1000 pulled operations reserve 1000 + 250 + 16 = 1266
    // places, so a modest number of new desktop entries fits without another growth.
    const auto reserve = [](auto& records, size_t count) { records.reserve(count + count / 4 + 16); };
    reserve(to.operations, from.operations.size());
    reserve(to.sousOperations, from.sousOperations.size());
    reserve(to.categories, from.categories.size());
    reserve(to.predefinies, from.predefinies.size());
}

Str255 DeviceNameOf(const CDazodoDataFile& source)
{
    // The 25th unit stays zero and ends the text even when all 24 units of the field are used. The
    // units are put together from bytes, low byte first, so neither the field's alignment nor the
    // machine's byte order matters.
    char16_t wide[25] = {};
    for (size_t i = 0; i < 24; ++i)
        wide[i] = char16_t(source.Global().deviceName[2 * i] | source.Global().deviceName[2 * i + 1] << 8);
    char ansi[256] = {};
    WideToAnsi(wide, ansi, sizeof ansi);
    return Str255::FromBytes(ansi);
}

} // namespace

SynchroRun* CurrentSynchroRun()
{
    return gRun;
}

void SetCurrentSynchroRun(SynchroRun* run)
{
    gRun = run;
}

void ReportSynchroError(int32_t code, const VRLDazodoSynchroErrorAbout* about)
{
    // Without a current run there is no device to store the error for. SynchroniseDataFile reports
    // before and after the run, and so calls StoreSynchroError itself.
    if (gRun == nullptr)
        return;
    // What it is about first: the engine adds it to a loss notice not yet shown, which it tells
    // by the stored code.
    if (about != nullptr && Synchro().VRLSynchroErrorAbout != nullptr)
        Synchro().VRLSynchroErrorAbout(gRun->platform, gRun->device.GetPtr(), about);
    StoreSynchroError(gRun->platform, gRun->device.GetPtr(), code);
}

bool CompteStorable(const SynchroRun& run, uint32_t groupe, uint32_t compte)
{
    // False once the run has stopped or a write into the account has failed. SendDizorodToDazodo
    // asks it again after each step that can write, as the answer can turn false between two
    // questions.
    return !run.Stopped() && run.unstored.count({groupe, compte}) == 0;
}

bool CompteWriteFailed(const SynchroRun& run, uint32_t groupe, uint32_t compte, int32_t& cause)
{
    // Answers only for a failure noted on this account. A stopped run alone gives false here
    // although CompteStorable is false too, and cause is then left as the caller set it.
    const auto found = run.unstored.find({groupe, compte});
    if (found == run.unstored.end())
        return false;
    cause = found->second;
    return true;
}

void StopSynchroRun(SynchroRun& run, int32_t cause, std::string_view type)
{
    // The first cause stands: later failures are often consequences of it, and the message should
    // name the file that began it. A call without a cause does nothing.
    if (run.stopCause != 0 || cause == kSynchroReasonNone)
        return;
    run.stopCause = cause;
    std::string name = LastPathPart(run.dataPath);
    // The extension is exchanged: a data path ending in "Phone.dat" with type ".MOB" gives
    // "Phone.MOB". A name without a dot just gets the type added, as rfind gives npos.
    name = name.substr(0, name.rfind('.')) + std::string(type);
    run.stopFile = name;
}

bool DeviceSettingsRead(SynchroRun& run)
{
    // Must directly follow the engine call it judges, since a further engine call could put its
    // own result in place of the failure. When there is one, it also stops the run, so a false
    // answer means that the loops have to end.
    const int32_t cause = Synchro().VRLSynchroGetLastFailure();
    if (cause == kSynchroReasonNone)
        return true;
    StopSynchroRun(run, cause, kDeviceSettingsType);
    return false;
}

bool NoteChangeFailure(SynchroRun& run, uint32_t groupe, uint32_t compte)
{
    // No failure raised: a refusal (an operation the desktop deleted meanwhile); a write-back the
    // file cannot place is refused with a word of its own.
    const int32_t cause = run.changeFailure;
    if (cause == kSynchroReasonNone || cause == kSynchroReasonNotWrittenBack)
        return false;
    // emplace keeps the first cause noted for an account, and a later failure does not replace it.
    // From here on CompteStorable is false for the account.
    run.unstored.emplace(std::make_pair(groupe, compte), cause);
    return true;
}

// Copies one account into the target when the desktop's version is not sent. Lists go as they are,
// entries according to how far the run stored them, and the account's record last. Without a
// current run each entry is copied as the source holds it.
void KeepCompteAsPulled(const CDazodoDataFile& source, CDazodoDataFile& target, uint32_t groupe,
                        uint32_t compte)
{
    const SynchroRun* run = CurrentSynchroRun();
    const DazodoDataContents& d = source.Data();
    auto keep = [&](const auto& records) {
        for (const auto& r : records) {
            if (r.hdr.groupe_id == groupe && r.compte_id == compte)
                target.Put(r);
        }
    };
    keep(d.categories);
    keep(d.affectations);
    keep(d.chequiers);
    keep(d.modes);
    for (const DazodoPredefinie& p : d.predefinies) {
        if (p.op.hdr.groupe_id == groupe && p.op.compte_id == compte)
            target.Put(p);
    }
    // An entry (an operation and its split lines) the desktop stored whole in this run goes with
    // its number and without marks, as the rebuild would give it; one it did not, or only in part,
    // goes as pulled, so that the next run knows its stored part by the journal, which waits with
    // the account, and makes the rest.
    const std::vector<DazodoOperation>& operations = run != nullptr ? run->pulledOperations : d.operations;
    const std::vector<DazodoSousOperation>& lines = run != nullptr ? run->pulledLines : d.sousOperations;
    const auto marked = [](uint32_t flags) { return (flags & kChangeMarks) != 0; };
    // Only asked when there is a run, as entryStored returns before it otherwise. A line without
    // marks counts as stored, there being nothing to write for it.
    const auto lineStored = [&](size_t l) {
        return !marked(lines[l].hdr.flags) || run->appliedLine[l] || run->restoredLine[l];
    };
    const auto entryStored = [&](size_t i) {
        if (run == nullptr)
            return false;
        // An entry the run pulled back goes as it came, even when its operation was applied.
        if (run->pulledBack.count(i))
            return false;
        // An applied or restored operation counts whatever its marks say. An unmarked one counts
        // unless it is listed in notStored. The split lines then decide: an unmarked operation
        // with one new line that was not applied makes the whole entry go as pulled.
        const bool own = run->applied[i] || run->restored[i];
        if (!own && (marked(operations[i].hdr.flags) ||
                     std::find(run->notStored.begin(), run->notStored.end(), i) != run->notStored.end()))
            return false;
        return std::all_of(run->children[i].begin(), run->children[i].end(), lineStored);
    };
    for (size_t i = 0; i < operations.size(); ++i) {
        if (operations[i].hdr.groupe_id != groupe || operations[i].compte_id != compte)
            continue;
        const bool stored = entryStored(i);
        // Both vectors are indexed alike: the source's record carries the number the run gave, the
        // pulled copy the number and marks that came in. The source's operations and lines must
        // therefore keep their order and count for the whole run.
        DazodoOperation op = stored ? d.operations[i] : operations[i];
        if (stored && marked(op.hdr.flags)) {
            // A deletion the desktop has stored is finished, so the entry is left out and
            // disappears from the handheld.
            if (op.hdr.flags & OHF_DELETED)
                continue; // its split lines went with it
            op.hdr.flags &= ~kChangeMarks;
            // The move is done as well. A remaining origin would make the operation look moved
            // again at the next sync.
            op.compteorig_id = 0;
        }
        target.Put(op);
        if (run == nullptr)
            continue;
        for (const size_t l : run->children[i]) {
            if (lines[l].compte_id != compte)
                continue; // a moved operation's line of the account it left
            DazodoSousOperation line = stored ? d.sousOperations[l] : lines[l];
            if (stored && marked(line.hdr.flags)) {
                if (line.hdr.flags & OHF_DELETED)
                    continue;
                line.hdr.flags &= ~kChangeMarks;
            }
            target.Put(line);
        }
    }
    // Split lines tied to no operation of the run, as they are.
    for (size_t l = 0; l < lines.size(); ++l) {
        // Lines of an operation in this account were dealt with above. Left are those without a
        // parent (-1) and those whose operation is now in another account; without a run no line
        // has been copied yet, so all of the account's lines pass.
        if (lines[l].hdr.groupe_id == groupe && lines[l].compte_id == compte &&
            (run == nullptr || run->parent[l] < 0 ||
             operations[size_t(run->parent[l])].compte_id != compte))
            target.Put(lines[l]);
    }
    size_t index = 0;
    if (source.FindCompte(groupe, compte, index))
        target.Put(d.comptes[index]);
}

// The numbers are Windows system error codes, mixed with the engine's own reasons in one value.
// One without a text here keeps its number, so 5 reads "error 5".
std::string SynchroFailureText(int32_t cause)
{
    switch (cause) {
    case kSynchroReasonNoNumberLeft:
        return "the account has no operation number left";
    case 112: // ERROR_DISK_FULL
        return "the disk is full";
    case 32: // ERROR_SHARING_VIOLATION
        return "its file is held by another program";
    case 1117: // ERROR_IO_DEVICE
        return "the disk answered an input/output error";
    default:
        return "error " + std::to_string(cause);
    }
}

namespace {

// The device's settings hold its last error: when they cannot be written, the trace says so.
void TellUnstoredError(const std::string& what, int32_t cause)
{
    if (cause != kSynchroReasonNone)
        SyncTrace(what + " not stored: the device's sync files could not be written (" +
                  SynchroFailureText(cause) + ")");
}

} // namespace

// Tells the two ends of an account no longer chosen. A carried one is counted in leftCarried,
// which lets SynchroniseDataFile save a target without any account. One that could not be opened
// goes into keptLeft, and its records are later copied into the target from there.
void ReportCompteLeft(const CDazodoDataFile& source, uint32_t groupe, uint32_t compte, bool carried)
{
    const std::string line = "account \"" + SourceName(source, groupe, compte) + "\" of group \"" +
                             SourceName(source, groupe, 0) + "\" is no longer synchronised";
    if (carried) {
        if (SynchroRun* run = CurrentSynchroRun())
            ++run->leftCarried;
        SyncTrace(line + ": its handheld changes were written into its file; it leaves the handheld");
        return;
    }
    if (SynchroRun* run = CurrentSynchroRun()) {
        run->journal.Keep(groupe, compte);
        run->keptLeft.emplace(groupe, compte);
    }
    SyncTrace(line + " and its file cannot be opened: its handheld changes stay on the handheld (error " +
              std::to_string(kSynchroErrorCompteLeft) + ")");
    TraceCompteChanges(source, groupe, compte);
    ReportSynchroError(kSynchroErrorCompteLeft);
}

namespace {

// The set-up's alert holds about a hundred characters of a list: a longer one goes into further
// records of the same account, each its own alert. `always`: one record even for no item.
void StoreListedAbouts(const VRLDazodoSynchroErrorAbout& base, int32_t reason,
                       const std::vector<std::string>& items, bool always)
{
    if (items.empty() && !always)
        return;
    // Starts with one empty chunk, so an empty list with `always` set still stores one record,
    // with nothing in its list.
    std::vector<std::string> chunks(1);
    for (const std::string& one : items) {
        // The 2 is for ", ". A chunk of 60 characters and an item of 45 make 107, above 100, so
        // the item opens a new chunk. An empty chunk is never closed, so an item longer than the
        // limit cannot cause an endless row of empty ones.
        if (!chunks.back().empty() && chunks.back().size() + one.size() + 2 > kAboutLeftShown)
            chunks.emplace_back();
        chunks.back() += (chunks.back().empty() ? "" : ", ") + one;
    }
    for (const std::string& chunk : chunks) {
        VRLDazodoSynchroErrorAbout about = base;
        about.reason = reason;
        // One byte of the field is the Pascal string's length, so the text may take one less than
        // its size.
        SetPString(about.left, chunk.substr(0, sizeof about.left - 1));
        ReportSynchroError(base.code, &about);
    }
}

void TellRepairNotice(const SynchroRun::RepairNotice& notice)
{
    const int32_t decimals = AmountDecimals();
    for (const VRLDazodoSynchroCounterpart& left : notice.left) {
        const std::string what = "operation \"" + port::Win1252ToUtf8(std::string(PStringView(left.label))) +
                                 "\" " + AmountText(left.amount, decimals) + " of account \"" +
                                 port::Win1252ToUtf8(std::string(PStringView(left.compteName))) + "\"";
        if (left.kind == kSynchroTransferWithoutCounterpart)
            SyncTrace("  transfer left without its counterpart: " + what + " names a counterpart in \"" +
                      notice.name + "\" that was lost; mend it there");
        else
            SyncTrace("  counterpart left without its transfer: " + what + " holds a link no transfer of \"" +
                      notice.name + "\" holds any more; mend it there");
    }
    std::vector<std::string> alone;
    // These are Windows-1252 bytes, the opening and closing French quotes with a non-breaking
    // space inside each. The stored records take that code page, while the trace lines above are
    // converted to UTF-8.
    for (const VRLDazodoSynchroCounterpart& left : notice.left)
        alone.push_back("\xAB\xA0" + std::string(PStringView(left.label)) + "\xA0\xBB (" +
                        std::string(PStringView(left.compteName)) + ")");
    // Stored even when no counterpart is left alone, since the repair itself has to be told. The
    // refused entries below get a record only if there are any.
    StoreListedAbouts(notice.about, kSynchroReasonNone, alone, true);
    std::vector<std::string> refused;
    for (const std::string& label : notice.notWrittenBack)
        refused.push_back("\xAB\xA0" + label + "\xA0\xBB");
    StoreListedAbouts(notice.about, kSynchroReasonNotWrittenBack, refused, false);
}

} // namespace

// Names in the trace, and in the records stored for the device, what the desktop did not take from
// this account. Does nothing without a run, as the lists of entries not stored belong to it.
void ReportNotStored(const CDazodoDataFile& source, uint32_t groupe, uint32_t compte, int32_t cause)
{
    SynchroRun* run = CurrentSynchroRun();
    if (run == nullptr)
        return;
    // Its journal waits with it: a change the file took before the failure is found there, never
    // made twice.
    run->journal.Keep(groupe, compte);
    SyncTrace("account \"" + SourceName(source, groupe, compte) + "\" of group \"" +
              SourceName(source, groupe, 0) + "\": the desktop could not store every handheld entry (" +
              SynchroFailureText(cause) +
              "); what it did not store stays on the handheld for the next sync (error " +
              std::to_string(kSynchroErrorNotStored) + ")");
    const DazodoDataContents& d = source.Data();
    const int32_t decimals = AmountDecimals();
    std::vector<std::string> named;
    // The alert names a label once, however many entries share it, and an operation and its split
    // line with one label count as one. The trace above it still has a line for each.
    const auto listed = [&](const std::string& label) {
        const std::string item = "\xAB\xA0" + label + "\xA0\xBB";
        if (std::find(named.begin(), named.end(), item) == named.end())
            named.push_back(item);
    };
    // The indexes point into the source's operations. A moved operation is reported for the
    // account it left as well as for the one it went to, as either may be the one that failed.
    for (const size_t index : run->notStored) {
        const DazodoOperation& op = d.operations[index];
        if (op.hdr.groupe_id != groupe || (op.compte_id != compte && op.compteorig_id != compte))
            continue;
        const uint32_t flags = op.hdr.flags;
        SyncTrace("  not stored: operation \"" + port::Win1252ToUtf8(DazodoText(op.libelle)) + "\" " +
                  FixedText(op.montant, op.recette, decimals) + ", " +
                  ((flags & kChangeMarks) ? ChangeKind(flags) : "written back"));
        listed(DazodoText(op.libelle));
    }
    for (const size_t index : run->notStoredLines) {
        const DazodoSousOperation& line = d.sousOperations[index];
        if (line.hdr.groupe_id != groupe || line.compte_id != compte)
            continue;
        SyncTrace("  not stored: split line \"" + port::Win1252ToUtf8(DazodoText(line.libelle)) + "\" " +
                  FixedText(line.montant, line.recette, decimals) + ", " +
                  ((line.hdr.flags & kChangeMarks) ? ChangeKind(line.hdr.flags) : "written back"));
        listed(DazodoText(line.libelle));
    }
    VRLDazodoSynchroErrorAbout about = ErrorAbout(source, kSynchroErrorNotStored, groupe, compte);
    StoreListedAbouts(about, cause, named, true);
}

void TellPostedChanges()
{
    SynchroRun* run = CurrentSynchroRun();
    // Called without a buffer, the engine gives only the number of changes. postedTold is how many
    // were told before: with 3 told and 5 there now, the loop tells entries 3 and 4, counted from
    // 0. This relies on the engine adding new changes at the end of its list.
    const int count = Synchro().VRLSynchroGetPostedChanges(nullptr, 0);
    if (run == nullptr || count <= int(run->postedTold))
        return;
    std::vector<VRLDazodoSynchroCounterpart> posted(static_cast<size_t>(count));
    Synchro().VRLSynchroGetPostedChanges(posted.data(), count);
    for (size_t i = run->postedTold; i < posted.size(); ++i) {
        if (posted[i].kind == kSynchroMovePassedOutside) {
            SyncTrace("  transfer \"" + port::Win1252ToUtf8(std::string(PStringView(posted[i].label))) + "\" " +
                      AmountText(posted[i].amount, AmountDecimals()) +
                      " moved: its new place is the transfer to account \"" +
                      port::Win1252ToUtf8(std::string(PStringView(posted[i].compteName))) +
                      "\", which is not in the group, under the same link: its counterpart there stays its own");
            continue;
        }
        if (posted[i].kind == kSynchroCounterpartOutsideKeptPlain) {
            SyncTrace("  counterpart \"" + port::Win1252ToUtf8(std::string(PStringView(posted[i].label))) +
                      "\" " + AmountText(posted[i].amount, AmountDecimals()) + " of account \"" +
                      port::Win1252ToUtf8(std::string(PStringView(posted[i].compteName))) +
                      "\", which is not in the group, is kept as a plain operation, its transfer gone alone: "
                      "the sync wrote it into that account's file");
            continue;
        }
        // Three kinds share the wording about an account outside the group and differ only in its
        // end. A kind not caught by a branch here or around it falls through to the last message,
        // as a posted deletion or change.
        if (posted[i].kind == kSynchroTransferOutsideFollowed ||
            posted[i].kind == kSynchroTransferOutsideDeleted ||
            posted[i].kind == kSynchroTransferOutsideKeptPlain) {
            const int32_t kind = posted[i].kind;
            SyncTrace(
                "  transfer \"" + port::Win1252ToUtf8(std::string(PStringView(posted[i].label))) + "\" " +
                AmountText(posted[i].amount, AmountDecimals()) + " of account \"" +
                port::Win1252ToUtf8(std::string(PStringView(posted[i].compteName))) +
                "\", which is not in the group, " +
                (kind == kSynchroTransferOutsideFollowed
                     ? "follows its counterpart's change: the sync wrote it into that account's file, so "
                       "the pair is whole when the account comes back"
                 : kind == kSynchroTransferOutsideDeleted
                     ? "was deleted with its counterpart: the sync wrote it into that account's file"
                     : "is kept as a plain operation, its counterpart gone alone: the sync wrote it into "
                       "that account's file"));
            continue;
        }
        if (posted[i].kind == kSynchroPostedCarriedOut) {
            SyncTrace("  the change of transfer \"" + port::Win1252ToUtf8(std::string(PStringView(posted[i].label))) +
                      "\" posted to account \"" +
                      port::Win1252ToUtf8(std::string(PStringView(posted[i].compteName))) +
                      "\" was made there first (now " + AmountText(posted[i].amount, AmountDecimals()) +
                      "): the handheld's change of its counterpart goes over it");
            continue;
        }
        SyncTrace(std::string("  the ") + (posted[i].kind == kSynchroDeletionPosted ? "deletion" : "change") +
                  " of transfer \"" + port::Win1252ToUtf8(std::string(PStringView(posted[i].label))) + "\" " +
                  AmountText(posted[i].amount, AmountDecimals()) + " was posted to account \"" +
                  port::Win1252ToUtf8(std::string(PStringView(posted[i].compteName))) +
                  "\", which is not in the group: Virelle makes it there when that account is next opened");
    }
    // Moved forward only after the whole list is told, so the next call begins behind it.
    run->postedTold = posted.size();
}

// The entry to change is gone from the desktop's account. When the handheld's own deletions
// explain that, a trace line is enough; otherwise an error is stored as well, because something
// the person typed has no effect.
void ReportChangeNotMade(const CDazodoDataFile& source, uint32_t groupe, uint32_t compte, size_t index,
                         bool ownDeletions)
{
    const DazodoOperation& op = source.Data().operations[index];
    const std::string label = DazodoText(op.libelle);
    const std::string line =
        "account \"" + SourceName(source, groupe, compte) + "\" of group \"" + SourceName(source, groupe, 0) +
        "\": not made: the handheld's change of operation \"" + port::Win1252ToUtf8(label) + "\" " +
        FixedText(op.montant, op.recette, AmountDecimals()) + ": the account no longer holds it";
    if (ownDeletions) {
        SyncTrace(line + " (deleted there, or with its transfer's other half this handheld deleted)");
        return;
    }
    SyncTrace(line +
              " (deleted there, or moved into another account by another handheld's sync); it can be "
              "typed again where the entry now is (error " +
              std::to_string(kSynchroErrorChangeNotMade) + ")");
    VRLDazodoSynchroErrorAbout about = ErrorAbout(source, kSynchroErrorChangeNotMade, groupe, compte);
    StoreListedAbouts(about, kSynchroReasonNone, {"\xAB\xA0" + label + "\xA0\xBB"}, true);
}

void ReportCompteRepaired(const CDazodoDataFile& source, uint32_t groupe, uint32_t compte,
                          const CompteRepairReport& report)
{
    const std::string name = SourceName(source, groupe, compte);
    std::string line = "account \"" + name + "\" of group \"" + SourceName(source, groupe, 0) + "\" ";
    // The first sentence says who repaired the account. A repair made in this run brings its
    // figures; after that a sync that did not finish is named only when the desktop is not known
    // to have repaired it, and the last case claims no repair in this run, only that entries are
    // missing.
    if (const VRLDazodoSynchroRepair* repair = report.repair) {
        line += "was damaged and has been repaired without asking, as the desktop program repairs it when "
                "it is answered Yes (its header counted " +
                std::to_string(repair->headerCount) + " operations, its blocks hold " +
                std::to_string(repair->blockCount);
        // Each part of the damage is mentioned only when its count is above 0, so a repair with
        // none of them reads as the two operation counts alone.
        if (repair->historyBytes > 0)
            line += "; the file was cut inside the part before its working history date, which lost " +
                    std::to_string(repair->historyBytes) + " bytes of blocks";
        if (repair->cutBytes > 0)
            line += "; a block cut short, " + std::to_string(repair->cutBytes) + " bytes, was dropped";
        if (repair->mendedBlocks > 0)
            line += "; " + std::to_string(repair->mendedBlocks) + " blocks were mended";
        line += ")";
    } else if (report.earlierRun && !report.desktopRepair) {
        line += "was repaired by a sync that did not finish";
    } else if (report.desktopRepair) {
        line += "was repaired by the desktop program (answered Yes to \"Le compte est endommagé, le "
                "réparer ?\"), which found entries gone";
    } else {
        line += "no longer holds entries the handheld held, and no block of its file holds them, not even "
                "as deleted: they were lost with a part of the file (repaired since, by the desktop program "
                "at its opening for instance), not deleted";
    }
    SyncTrace(line);
    const DazodoDataContents& d = source.Data();
    const int32_t decimals = AmountDecimals();
    for (const size_t index : report.operations) {
        const DazodoOperation& op = d.operations[index];
        std::string written = "  written back from the handheld: operation \"" +
                              port::Win1252ToUtf8(DazodoText(op.libelle)) + "\" " +
                              FixedText(op.montant, op.recette, decimals);
        // An operation can have been joined to its other half while it was written back. The
        // search goes through the whole short list, and the flag tells which side of the transfer
        // this operation is.
        for (const CompteRepairReport::Relinked& relinked : report.relinked)
            if (relinked.index == index)
                written += (relinked.counterpart ? ", the counterpart of a transfer from \""
                                                 : ", a transfer to \"") +
                           port::Win1252ToUtf8(relinked.other) + "\" again";
        SyncTrace(written);
    }
    for (const size_t index : report.lines) {
        const DazodoSousOperation& sousOperation = d.sousOperations[index];
        SyncTrace("  written back from the handheld: split line \"" +
                  port::Win1252ToUtf8(DazodoText(sousOperation.libelle)) + "\" " +
                  FixedText(sousOperation.montant, sousOperation.recette, decimals));
    }
    for (const size_t index : report.refused) {
        const DazodoOperation& op = d.operations[index];
        SyncTrace(
            "  not written back: operation \"" + port::Win1252ToUtf8(DazodoText(op.libelle)) + "\" " +
            FixedText(op.montant, op.recette, decimals) +
            ": the file lost entries again before the part cut earlier came back, and cannot tell whether "
            "its opening balances still count it; check the balance and enter it again if it is missing");
        // refusedLines covers all refused operations together, so parent picks the lines of this
        // one. It is compared as int64_t because -1 marks a line without an operation.
        for (const size_t line : report.refusedLines)
            if (CurrentSynchroRun() != nullptr && CurrentSynchroRun()->parent[line] == int64_t(index))
                SyncTrace(
                    "  not written back: split line \"" +
                    port::Win1252ToUtf8(DazodoText(d.sousOperations[line].libelle)) + "\" " +
                    FixedText(d.sousOperations[line].montant, d.sousOperations[line].recette, decimals) +
                    ", with its operation");
    }
    // With nothing written back, lost or refused, the repair stays in the trace: no error is
    // stored and no notice is made.
    const bool told =
        !report.operations.empty() || !report.lines.empty() || report.lost || !report.refused.empty();
    if (!told) {
        // A run stopped while it wrote the account leaves blocks its header does not count yet:
        // the repair counts them, and nothing was lost.
        SyncTrace("  nothing was lost: its blocks hold every entry");
        return;
    }
    const auto counted = [](size_t count, const char* what) {
        return std::to_string(count) + " " + what + (count == 1 ? "" : "s");
    };
    SyncTrace("  " + counted(report.operations.size(), "operation") + " and " +
              counted(report.lines.size(), "split line") +
              " the handheld held were written back into it; entries made on the desktop in the "
              "part the damage took cannot come back (error " +
              std::to_string(kSynchroErrorCompteRepaired) + ")");
    // The notice carries copies of the names and labels, so it can still be told after the account
    // is closed and others have been worked on.
    SynchroRun::RepairNotice notice;
    notice.groupe = groupe;
    notice.compte = compte;
    notice.name = name;
    notice.about = ErrorAbout(source, kSynchroErrorCompteRepaired, groupe, compte);
    notice.left = report.left;
    for (const size_t index : report.refused)
        notice.notWrittenBack.push_back(DazodoText(d.operations[index].libelle));
    // In a run the notice waits for the end of its group: opening another account may still join a
    // transfer that looks alone now. Without a run there is nothing to wait for, so it is told at
    // once.
    if (SynchroRun* run = CurrentSynchroRun()) {
        run->repairNotices.push_back(std::move(notice));
        return;
    }
    TellRepairNotice(notice);
}

void TellRepairNotices(int32_t groupeHandle, uint32_t groupe)
{
    SynchroRun* run = CurrentSynchroRun();
    if (run == nullptr)
        return;
    const SynchroExports& e = Synchro();
    std::vector<SynchroRun::RepairNotice> notices;
    // Takes this group's notices out of the run before telling them, so each is told once and
    // those of other groups stay for their own pass.
    std::erase_if(run->repairNotices, [&](SynchroRun::RepairNotice& notice) {
        if (notice.groupe != groupe)
            return false;
        notices.push_back(std::move(notice));
        return true;
    });
    for (SynchroRun::RepairNotice& notice : notices) {
        // What is still alone once the run's other repairs took their links back.
        VRLDazodoSynchroCompte record;
        int compteHandle = 0;
        // Each account is opened again to ask which halves are still alone. A notice without any,
        // or whose account does not open, is told as it was recorded.
        if (!notice.left.empty() && e.VRLSynchroOpenCompte(ToDesktopId(groupe), groupeHandle,
                                                           ToDesktopId(notice.compte), &record, &compteHandle)) {
            // With 3 halves recorded there are 19 places. If the engine counts 25, the vector
            // grows to 25 and the question is put once more; a second answer that is larger still
            // is cut to the places there are.
            std::vector<VRLDazodoSynchroCounterpart> now(notice.left.size() + 16);
            int count = e.VRLSynchroMendVirements(groupeHandle, compteHandle, nullptr, nullptr, nullptr, 0,
                                                  now.data(), int(now.size()));
            if (count > int(now.size())) {
                now.resize(size_t(count));
                count = e.VRLSynchroMendVirements(groupeHandle, compteHandle, nullptr, nullptr, nullptr, 0,
                                                  now.data(), int(now.size()));
            }
            e.VRLSynchroCloseCompte(groupeHandle, compteHandle);
            // A negative count is no answer, and the recorded list is then kept rather than taken
            // for mended.
            if (count >= 0) {
                now.resize(size_t(std::min(count, int(now.size()))));
                // A half stays in the notice only if the new answer names the same kind, account
                // and number. Halves that appear only in the new answer are not added.
                std::erase_if(notice.left, [&](const VRLDazodoSynchroCounterpart& left) {
                    return std::none_of(now.begin(), now.end(), [&](const VRLDazodoSynchroCounterpart& n) {
                        return n.kind == left.kind && n.compteId == left.compteId && n.number == left.number;
                    });
                });
            }
        }
        TellRepairNotice(notice);
    }
}

// Counts for the life of the process and is never reset. SynchroniseDataFile compares it before
// and after a run to see whether the run has already stored a reason of its own.
int& SynchroErrorsStored()
{
    static int count = 0;
    return count;
}

int32_t& SynchroStoredLastError()
{
    static int32_t code = kSynchroErrorNone;
    return code;
}

void StoreSynchroError(uint16_t platform, const uint8_t* device, int32_t code)
{
    if (Synchro().VRLSynchroError == nullptr)
        return;
    // Clearing the last error also comes through here and is not counted as an error.
    if (code != kSynchroErrorNone)
        ++SynchroErrorsStored();
    Synchro().VRLSynchroError(platform, device, code);
    // The failure is asked for straight after the write it belongs to, before another engine call
    // can replace it.
    if (Synchro().VRLSynchroGetLastFailure != nullptr)
        TellUnstoredError(code == kSynchroErrorNone ? "the last error's clearing"
                                                    : "last error " + std::to_string(code),
                          Synchro().VRLSynchroGetLastFailure());
    SynchroStoredLastError() = code;
}

// Takes down the source as it was pulled and ties split lines to their operations. It has to run
// before the first change is received, as the run then writes new numbers into the source's own
// records; ids, digests and copies taken later would no longer tell what the handheld sent.
void IndexSynchroSource(SynchroRun& run, const CDazodoDataFile& source)
{
    const DazodoDataContents& d = source.Data();
    const size_t n = d.operations.size();
    run.originalIds.resize(n);
    run.originalIdd.resize(n);
    run.operationDigest.resize(n);
    run.added.assign(n, 0);
    run.restored.assign(n, 0);
    run.applied.assign(n, 0);
    run.pulledOperations = d.operations;
    run.pulledLines = d.sousOperations;
    run.children.assign(n, {});
    // Each operation by what it is (DazodoOperationIdentity): a moved one's split lines name the
    // account its desktop number belongs to, never a number the destination holds too.
    struct IdentityHash {
        // Only spreads the keys: whether two identities are equal is decided by the type's own
        // comparison, so a collision costs time and nothing else.
        size_t operator()(const DazodoOperationIdentity& k) const
        {
            return std::hash<uint64_t>()((uint64_t(k.id) << 1 | (k.desktop ? 1 : 0)) * 1000003u ^
                                         uint64_t(k.compte) << 40 ^ uint64_t(k.groupe) << 20);
        }
    };
    std::unordered_map<DazodoOperationIdentity, size_t, IdentityHash> byIdentity;
    // A file VRLPocket wrote before its lines kept their operation's account: a line moved along
    // with its operation names the destination; it is that operation's where the destination
    // holds no operation of the number.
    std::unordered_map<DazodoOperationIdentity, size_t, IdentityHash> movedInto;
    for (size_t i = 0; i < n; ++i) {
        const DazodoOperation& op = d.operations[i];
        run.originalIds[i] = op.hdr.id;
        run.originalIdd[i] = (op.hdr.flags & OHF_IDD) ? 1 : 0;
        run.operationDigest[i] = Digest(op);
        // emplace keeps the first of two operations with the same identity, and split lines are
        // tied to that one.
        byIdentity.emplace(IdentityOf(op), i);
        if (IsMoved(op) && run.originalIdd[i])
            movedInto.emplace(DazodoOperationIdentity{op.hdr.groupe_id, op.compte_id, op.hdr.id, true}, i);
        // Local copies, because emplace takes its arguments by reference and the fields of a
        // packed record must not be bound to one. The casts further down serve the same end.
        const uint32_t groupe = op.hdr.groupe_id, compte = op.compte_id;
        // A moved operation changes two accounts: the one it is in now and the one it left, where
        // it has to be taken out.
        if (op.hdr.flags & kChangeMarks) {
            run.changed.emplace(groupe, compte);
            if (IsMoved(op))
                run.changed.emplace(groupe, uint32_t(op.compteorig_id));
        }
    }
    for (const DazodoChequier& chequier : d.chequiers) {
        if (chequier.hdr.flags & OHF_MODIFIED)
            run.changed.emplace(uint32_t(chequier.hdr.groupe_id), uint32_t(chequier.compte_id));
    }
    run.parent.assign(d.sousOperations.size(), -1);
    run.restoredLine.assign(d.sousOperations.size(), 0);
    run.appliedLine.assign(d.sousOperations.size(), 0);
    run.lineDigest.resize(d.sousOperations.size());
    for (size_t i = 0; i < d.sousOperations.size(); ++i) {
        const DazodoSousOperation& line = d.sousOperations[i];
        run.lineDigest[i] = Digest(line);
        if (line.hdr.flags & kChangeMarks)
            run.changed.emplace(uint32_t(line.hdr.groupe_id), uint32_t(line.compte_id));
        // Take operation 12, moved from account 3 to 5, with a line that names account 5 and no
        // origin. If account 5 holds its own 12, the line belongs to that one; if not, movedInto
        // leads to the moved operation. A line that does name an origin is never matched in this
        // second way.
        const DazodoOperationIdentity owner = OperationOfLine(line);
        auto found = byIdentity.find(owner);
        if (found == byIdentity.end() && line.compteorig_id == 0) {
            found = movedInto.find(owner);
            if (found == movedInto.end())
                continue;
        } else if (found == byIdentity.end()) {
            continue;
        }
        // Both directions are filled together. A line that finds no owner keeps parent -1 and
        // stands in no children list, and the copying functions treat it by itself.
        run.parent[i] = int64_t(found->second);
        run.children[found->second].push_back(i);
    }
}

bool HasHandheldChanges(const SynchroRun& run, uint32_t groupe, uint32_t compte)
{
    if (run.changed.count({groupe, compte}))
        return true;
    // An account without marks can still have work waiting: journal entries that an earlier run
    // left pending count as changes too.
    for (const int index : run.journal.Pending()) {
        const SynchroJournal::Key& key = run.journal.At(index).key;
        if (key.groupe == groupe && key.compte == compte)
            return true;
    }
    return false;
}

// Gives an empty path when the engine offers no data path. The suffix is added to the full name,
// "Phone.dat.journal", and must stay the one RunSynchro opens, or the wrong journal would be
// cleared.
std::string SynchroJournalPath(uint16_t platform, std::string_view deviceName)
{
    if (Synchro().VRLSynchroGetDataPath == nullptr)
        return {};
    const Str255 device = Str255::FromBytes(deviceName);
    uint8_t path[256] = {};
    if (!Synchro().VRLSynchroGetDataPath(platform, device.GetPtr(), path))
        return {};
    return std::string(PStringView(path)) + ".journal";
}

void ClearSynchroJournal(uint16_t platform, std::string_view deviceName)
{
    const std::string path = SynchroJournalPath(platform, deviceName);
    if (!path.empty())
        if (const uint32_t error = SynchroJournal::Clear(path))
            // The handheld holds the pushed file: the entries left describe changes it no longer
            // marks, which no later run makes again.
            SyncTrace("the journal could not be cleared (" + SynchroFailureText(int32_t(error)) + ")");
    // Done whether or not the journal could be cleared, since it concerns the numbers of a file
    // the handheld already holds.
    KeepPushedHandheldNumbers(platform, deviceName);
}

// Returns how many withdrawn accounts were carried, not whether the run succeeded; 0 is also the
// answer when the engine's functions are incomplete. A run that could not go on is told through
// stop alone, so the caller has to look there before it uses the target.
int RunSynchro(uint16_t platform, CDazodoDataFile& source, CDazodoDataFile& target, SynchroStop* stop)
{
    if (!SynchroExportsComplete())
        return 0;
    const SynchroExports& e = Synchro();
    SynchroRun run;
    run.platform = platform;
    run.device = DeviceNameOf(source);
    // Before anything of the engine is called, so that the index holds the file as pulled.
    IndexSynchroSource(run, source);
    SetCurrentSynchroRun(&run);
    VRLDazodoSynchroPrefs prefs;
    VRLDazodoSynchroData data;
    e.VRLSynchroInitLog(platform, run.device.GetPtr(), &SynchroLogHandle());
    uint8_t path[256] = {};
    if (!e.VRLSynchroGetDataPath(platform, run.device.GetPtr(), path))
        path[0] = 0;
    SynchroLog(0, {"DataPath", path});
    run.dataPath = std::string(PStringView(path));
    // Without its journal a run must change nothing: a stop would leave changes nobody knows of.
    if (path[0] != 0 && !run.journal.Open(run.dataPath + ".journal"))
        SynchroLog(0, {"Journal", "Can't be opened"});
    run.journal.StartRun();
    // The rebuilt file is usually about the size of the pulled one: its arrays grow once.
    ReserveLike(source, target);
    target.PutRecord(kTagGlobalData, &source.Global());
    SynchroLog(0, {"Synchro", "Start"});
    if (!run.Stopped() && e.VRLSynchroInit(platform, run.device.GetPtr(), &prefs, &data)) {
        SynchroLog(0, {"Synchro", "Inited"});
        SynchroStoredLastError() = prefs.lastError;
        const int n = e.VRLSynchroGetNbOfGroupes();
        DeviceSettingsRead(run);
        // Groups the handheld holds that the device no longer synchronises come first, so that a
        // group set up again under a new id is rebuilt with what they carried. A group the
        // settings could not be read for is never taken for one.
        std::set<uint32_t> listed;
        for (int i = 1; i <= n && !run.Stopped(); ++i) {
            short groupeId = 0;
            // The number can be set although the call fails, for a group that is listed but whose
            // file is gone. Such a group still counts as listed and is not treated as withdrawn.
            // If the settings were the cause, the run stops and the loop with it.
            if (!e.VRLSynchroGetNthGroupe(i, &groupeId, nullptr))
                DeviceSettingsRead(run);
            if (groupeId != 0)
                listed.insert(ToFileId(groupeId));
        }
        std::vector<uint32_t> withdrawn;
        for (const DazodoGroupe& groupe : source.Data().groupes) {
            const uint32_t id = groupe.hdr.id;
            // A group present twice in the file is taken once, in the order of the file.
            if (!listed.count(id) && std::find(withdrawn.begin(), withdrawn.end(), id) == withdrawn.end())
                withdrawn.push_back(id);
        }
        for (const uint32_t id : withdrawn)
            if (!run.Stopped())
                SynchroniseWithdrawnGroupe(source, target, id);
        for (int i = 1; i <= n && !run.Stopped(); ++i) {
            short groupeId = 0;
            uint32_t fromDate = 0;
            if (e.VRLSynchroGetNthGroupe(i, &groupeId, &fromDate))
                SynchroniseGroupe(source, target, groupeId, fromDate);
            else if (DeviceSettingsRead(run) && groupeId != 0)
                KeepUnopenedGroupe(source, target, groupeId); // listed, its file gone
        }
        if (!run.Stopped()) {
            // A notice whose group pass did not end: told as it was found.
            for (const SynchroRun::RepairNotice& notice : run.repairNotices)
                TellRepairNotice(notice);
            run.repairNotices.clear();
            // The places are carried over before the check and before the numbers are kept, so
            // both see the target in the state it will be saved in.
            CarryEntryPlaces(source.Data(), target.Data());
            target.CheckData();
            // The record must cover the file the device will hold, or the device keeps its own.
            if (!KeepHandheldNumbers(run, source, target))
                StopSynchroRun(run, Synchro().VRLSynchroGetLastFailure(), kHeldNumbersType);
        }
        // Reached for a stopped run too: once the engine has been initialised it has to be closed,
        // whatever happened in between.
        e.VRLSynchroClose(prefs, data);
        SynchroLog(0, {"Synchro", "Closed"});
    }
    SynchroLog(0, {"Synchro", "End"});
    e.VRLSynchroCloseLog(SynchroLogHandle());
    SynchroLogHandle() = 0;
    run.journal.Close();
    SetCurrentSynchroRun(nullptr);
    if (stop != nullptr && run.Stopped()) {
        // A cause noted by StopSynchroRun goes first, with its file. Otherwise the journal itself
        // stopped the run, and its failure and name are given.
        stop->cause = run.stopCause != 0 ? run.stopCause : int32_t(run.journal.Failure());
        stop->file = run.stopCause != 0 ? run.stopFile : LastPathPart(run.journal.Path());
    }
    return run.leftCarried;
}

namespace {

// Beside the saved working copy, the desktop numbers the run gave the handheld's entries, tied to
// its bytes, for the push to give VRLPocket with it. Without it VRLPocket finds them by what they
// look like: the run goes on.
void KeepRenumberedBeside(std::string_view path, const DazodoRenumbered& renumbered)
{
    const std::string beside = DazodoRenumberedPath(path);
    std::string bytes;
    uint32_t error = port::ReadFileContents(path, bytes);
    // The saved file is read back because the list is tied to its exact bytes. If either step
    // fails, the list beside it is removed below, so that one from an earlier run cannot stand
    // next to the new file.
    if (error == port::kErrorNone)
        error = port::ReplaceFileContents(beside, DazodoRenumberedText(renumbered, bytes));
    if (error != port::kErrorNone) {
        port::DeleteFile(beside);
        SyncTrace("the handheld entries' desktop numbers were not kept beside the data file (" +
                  SynchroFailureText(int32_t(error)) + ")");
    }
}

} // namespace

// True means that the merged file replaced the working copy and may be pushed. With false nothing
// was saved here, and the handheld should keep its file.
bool SynchroniseDataFile(uint16_t platform, std::string_view deviceName, std::string_view path)
{
    if (!SynchroExportsComplete())
        return false;
    const SynchroExports& e = Synchro();
    CDazodoDataFile source;
    source.InitGlobalData();
    source.SetPath(path);
    const int loaded = source.Load();
    int32_t refused = kSynchroErrorNone;
    const char* reason = "";
    if (loaded == kDazodoLoadMissing) {
        refused = kSynchroErrorDataFileUnreadable;
        reason = "Header missing or short";
    } else if (loaded == kDazodoLoadVersion) {
        refused = kSynchroErrorDataFileVersion;
        reason = "Unknown version";
    } else if (!source.LoadedWhole()) {
        // Tested last: the header was read and its version is known, yet part of the contents did
        // not load. Merging such a file would take the missing entries for absent ones.
        refused = kSynchroErrorDataFileDamaged;
        reason = "Not whole";
    }
    const Str255 device = Str255::FromBytes(deviceName);
    if (refused != kSynchroErrorNone) {
        // The log is opened just for this line, as RunSynchro, which opens its own, is not
        // reached.
        e.VRLSynchroInitLog(platform, device.GetPtr(), &SynchroLogHandle());
        SynchroLog(0, {"Data File", reason, "Refused"});
        e.VRLSynchroCloseLog(SynchroLogHandle());
        SynchroLogHandle() = 0;
        SyncTrace(std::string("data file refused: ") + reason + " (error " + std::to_string(refused) + ")");
        StoreSynchroError(platform, device.GetPtr(), refused);
        return false;
    }
    // A loaded file always carries the current device name.
    const std::u16string wide = port::Win1252ToUtf16(deviceName);
    // Cleared first, so a shorter name leaves no rest of the old one. A name longer than 24 units
    // is cut.
    std::memset(source.Global().deviceName, 0, sizeof source.Global().deviceName);
    for (size_t i = 0; i < wide.size() && i < 24; ++i) {
        source.Global().deviceName[2 * i] = uint8_t(wide[i] & 0xFF);
        source.Global().deviceName[2 * i + 1] = uint8_t(wide[i] >> 8);
    }
    CDazodoDataFile target;
    const int errorsBefore = SynchroErrorsStored();
    SynchroStop stop;
    // The run writes the desktop numbers it gives into the source's records in place.
    const std::vector<DazodoOperation> pulled = source.Data().operations;
    const std::vector<DazodoSousOperation> pulledLines = source.Data().sousOperations;
    const int leftCarried = RunSynchro(platform, source, target, &stop);
    if (stop.cause != kSynchroReasonNone) {
        // Nothing is saved nor pushed: the device keeps its file, marks included, and the next
        // sync finishes by the journal what this one made.
        SyncTrace(
            "the run stopped: the sync's file \"" + port::Win1252ToUtf8(stop.file) +
            "\" could not be read or written (" + SynchroFailureText(stop.cause) +
            "); nothing was given to the handheld, which keeps what it holds for the next sync (error " +
            std::to_string(kSynchroErrorSyncFile) + ")");
        VRLDazodoSynchroErrorAbout about;
        about.code = kSynchroErrorSyncFile;
        about.reason = stop.cause;
        SetPString(about.left, std::string_view(stop.file).substr(0, sizeof about.left - 1));
        // The run is over and gRun is null, so ReportSynchroError would do nothing; the same two
        // steps are made here, the details before the code.
        if (Synchro().VRLSynchroErrorAbout != nullptr) {
            Synchro().VRLSynchroErrorAbout(platform, device.GetPtr(), &about);
            TellUnstoredError("what it is about", Synchro().VRLSynchroGetLastFailure());
        }
        StoreSynchroError(platform, device.GetPtr(), kSynchroErrorSyncFile);
        return false;
    }
    // A merged file without any account would leave VRLPocket nothing to show: the device keeps
    // the file it has (none on a first run), and the person is told why unless a skip said it.
    if (target.Data().comptes.empty()) {
        // If the count moved, a skip during the run already told why no account is there, and a
        // general message would cover it as the device's last error.
        if (SynchroErrorsStored() == errorsBefore) {
            SyncTrace(
                "nothing to synchronise: no group of accounts or no account chosen for the device (error " +
                std::to_string(kSynchroErrorNothingToSync) + ")");
            StoreSynchroError(platform, device.GetPtr(), kSynchroErrorNothingToSync);
        }
        if (leftCarried == 0) {
            SyncTrace("the device's data file is left as it was");
            return false;
        }
        // The file it has would keep the entries just written as not yet sent, to be written
        // again at the next sync.
        SyncTrace("the device's data file is given without the accounts that left: their handheld "
                  "changes are in their files");
    }
    target.SetPath(path);
    // The rebuilt file replaces the working copy whole, also when no record went into it.
    target.MarkChanged();
    if (!target.Save()) {
        // The merged file is not on disk: nothing may be pushed from the working copy.
        SyncTrace("merged file not saved (" + SynchroFailureText(int32_t(target.SaveError())) + ") (error " +
                  std::to_string(kSynchroErrorWorkingCopy) + ")");
        StoreSynchroError(platform, device.GetPtr(), kSynchroErrorWorkingCopy);
        return false;
    }
    // Compares the copies made before the run with the source's records after it: where the
    // numbers differ, the run gave a desktop number.
    KeepRenumberedBeside(
        path, CollectRenumbered(pulled, source.Data().operations, pulledLines, source.Data().sousOperations));
    return true;
}

// One chosen group from opening to closing. The handheld's changes go into the desktop's accounts
// first, and only then are the accounts walked for the target, so the new entries come back with
// the rest. A group that does not open is kept as pulled.
void SynchroniseGroupe(CDazodoDataFile& source, CDazodoDataFile& target, int16_t groupeId, uint32_t fromDate)
{
    const SynchroExports& e = Synchro();
    VRLDazodoSynchroGroupe groupe;
    int groupeHandle = 0;
    const uint32_t groupeRecordId = ToFileId(groupeId);
    if (!e.VRLSynchroOpenGroupe(groupeId, &groupe, &groupeHandle)) {
        KeepUnopenedGroupe(source, target, groupeId, e.VRLSynchroGetLastFailure());
        return;
    }
    SynchroLog(1, {"Groupe", groupe.name, "Start"});
    DazodoGroupe record = CDazodoDataFile::NewRecord<DazodoGroupe>();
    size_t index = 0;
    // An existing record is taken over and only the fields below are renewed, so what the desktop
    // does not supply keeps the handheld's value. A new one starts with its id alone.
    if (source.FindGroupe(groupeRecordId, index)) {
        SynchroLog(2, {"Existe déjà dans mobile"});
        record = source.Data().groupes[index];
    } else {
        SynchroLog(2, {"Créé dans mobile"});
        record.hdr.id = groupeRecordId;
    }
    record.devise_code = groupe.referenceDevise;
    record.decimales = int8_t(groupe.option);
    SetColor(record.couleur_pointe, groupe.colors[0]);
    SetColor(record.couleur_engage, groupe.colors[1]);
    SetColor(record.couleur_prevu, groupe.colors[2]);
    SetColor(record.couleur_negatif, groupe.colors[3]);
    SetColor(record.couleur_positif, groupe.colors[4]);
    PStringToWide(groupe.name, record.nom, 31);
    target.Put(record);
    // Has to come before any amount of this group is received or sent, as the conversions read
    // this shared count. With the count of the previous group, 12.5 could be written as 1250 where
    // 13 is meant.
    SetAmountDecimals(record.decimales);
    ReceiveFromDazodo(source, target, record.hdr.id, groupeHandle);
    // A stopped run gives the handheld nothing: what it made is finished by the next one.
    const SynchroRun* run = CurrentSynchroRun();
    if (run == nullptr || !run->Stopped()) {
        SendDizorodToDazodo(source, target, record.hdr.id, groupeHandle, fromDate);
        TellRepairNotices(groupeHandle, record.hdr.id);
    }
    e.VRLSynchroCloseGroupe(groupeHandle);
    SynchroLog(2, {"Closed"});
    SynchroLog(1, {"Groupe", groupe.name, "End"});
}

// A group the device no longer synchronises normally just stays out of the target. It is opened
// only if something typed on the handheld still waits for it, and its records go into the target
// only for accounts that could not take those changes.
void SynchroniseWithdrawnGroupe(CDazodoDataFile& source, CDazodoDataFile& target, uint32_t groupeRecordId)
{
    const SynchroExports& e = Synchro();
    SynchroRun* run = CurrentSynchroRun();
    std::vector<uint32_t> comptes;
    for (const DazodoCompte& compte : source.Data().comptes) {
        const uint32_t id = compte.hdr.id;
        if (compte.hdr.groupe_id == groupeRecordId &&
            std::find(comptes.begin(), comptes.end(), id) == comptes.end())
            comptes.push_back(id);
    }
    // Without a run there is neither index nor journal to ask, and the group counts as unchanged.
    const bool changed = run != nullptr && std::any_of(comptes.begin(), comptes.end(), [&](uint32_t compte) {
                             return HasHandheldChanges(*run, groupeRecordId, compte);
                         });
    const std::string line =
        "group \"" + SourceName(source, groupeRecordId, 0) + "\" is no longer synchronised";
    if (!changed) {
        SyncTrace(line + ": nothing typed for it waits on the handheld; it leaves the handheld");
        return;
    }
    VRLDazodoSynchroGroupe groupe;
    int groupeHandle = 0;
    if (!e.VRLSynchroOpenGroupe(ToDesktopId(groupeRecordId), &groupe, &groupeHandle)) {
        KeepGroupeAsPulled(source, target, groupeRecordId);
        // Account 0 keeps the journal entries under the group itself, as ReportSkipped does for a
        // group.
        if (run != nullptr)
            run->journal.Keep(groupeRecordId, 0);
        SyncTrace(line + " and its file cannot be opened: its handheld changes stay on the handheld (error " +
                  std::to_string(kSynchroErrorGroupeLeft) + ")");
        for (const uint32_t compte : comptes)
            TraceCompteChanges(source, groupeRecordId, compte);
        ReportSynchroError(kSynchroErrorGroupeLeft);
        return;
    }
    SynchroLog(1, {"Groupe", groupe.name, "Start"});
    SynchroLog(2, {"Plus synchronisé"});
    // Taken from the desktop's group, as no record of this group goes into the target here; the
    // amounts received next depend on it.
    SetAmountDecimals(int32_t(int8_t(groupe.option)));
    ReceiveFromWithdrawnGroupe(source, target, groupeRecordId, groupeHandle);
    TellRepairNotices(groupeHandle, groupeRecordId);
    e.VRLSynchroCloseGroupe(groupeHandle);
    SynchroLog(2, {"Closed"});
    SynchroLog(1, {"Groupe", groupe.name, "End"});
    // Accounts whose file could not be opened wait on the handheld under their group.
    std::vector<uint32_t> kept;
    if (run != nullptr) {
        // keptLeft is filled by ReportCompteLeft while the group is received, and it may hold
        // accounts of other groups, so it is filtered.
        for (const auto& [g, compte] : run->keptLeft)
            if (g == groupeRecordId)
                kept.push_back(compte);
    }
    if (kept.empty()) {
        SyncTrace(line + ": the handheld changes of its accounts were written into their files; it leaves "
                         "the handheld");
        return;
    }
    // The kept accounts need their group around them: its record, its currencies and its own
    // categories. Categories of an account are left to KeepCompteAsPulled, which would otherwise
    // put them in a second time.
    size_t index = 0;
    if (source.FindGroupe(groupeRecordId, index))
        target.Put(source.Data().groupes[index]);
    for (const DazodoDevise& devise : source.Data().devises)
        if (devise.hdr.groupe_id == groupeRecordId)
            target.Put(devise);
    for (const DazodoCategorie& categorie : source.Data().categories)
        if (categorie.hdr.groupe_id == groupeRecordId && categorie.compte_id == 0)
            target.Put(categorie);
    for (const uint32_t compte : kept)
        KeepCompteAsPulled(source, target, groupeRecordId, compte);
}

namespace {

// What the run stored in `compte` and could not finish, as pulled with its split lines.
void KeepPulledBack(const SynchroRun& run, CDazodoDataFile& target, uint32_t groupe, uint32_t compte)
{
    // Follows the sending of an account and adds what the desktop's walk cannot give. A line goes
    // only if it names this account, so a line of the account a moved operation left stays out.
    for (const size_t i : run.pulledBack) {
        const DazodoOperation& op = run.pulledOperations[i];
        if (op.hdr.groupe_id != groupe || op.compte_id != compte)
            continue;
        target.Put(op);
        for (const size_t l : run.children[i])
            if (run.pulledLines[l].compte_id == compte)
                target.Put(run.pulledLines[l]);
    }
}

} // namespace

// Fills the target with the group's lists and accounts in two passes: the first opens every chosen
// account or settles why it is kept, the second writes them in the same order. What an opening
// writes into another account is therefore already there when that account is walked.
void SendDizorodToDazodo(CDazodoDataFile& source, CDazodoDataFile& target, uint32_t groupeRecordId,
                         int32_t groupeHandle, uint32_t fromDate)
{
    const SynchroExports& e = Synchro();
    const int16_t groupeId = ToDesktopId(groupeRecordId);
    SynchroLog(2, {"Desktop to Dazodo", "Start"});
    SendDevises(target, groupeRecordId, groupeHandle);
    SendGroupeCategories(target, groupeRecordId, groupeHandle);
    const int n = e.VRLSynchroGetNbOfDizorod(groupeId, groupeHandle);
    SynchroRun* stoppable = CurrentSynchroRun();
    const auto settingsRead = [&] { return stoppable == nullptr || DeviceSettingsRead(*stoppable); };
    const SynchroRun* run = CurrentSynchroRun();
    // An account, in the order the device's choice gives them: opened (its handle), or kept on the
    // handheld as pulled.
    struct Chosen {
        uint32_t compteRecordId = 0;
        DazodoCompte record;
        VRLDazodoSynchroCompte compte;
        int compteHandle = 0; // 0: kept as pulled
        // Set for every account whose handle is 0 and run in the second pass, which calls it
        // without a test. A new way to leave the handle at 0 has to set it too.
        std::function<void()> keep;
    };
    std::vector<Chosen> chosen;
    const auto unstored = [&](uint32_t compteRecordId) {
        return run != nullptr && !CompteStorable(*run, groupeRecordId, compteRecordId);
    };
    // A write the desktop did not take: the handheld keeps the account as the run left it.
    const auto keepUnstored = [&](uint32_t compteRecordId) {
        // The number is captured by value, as the turn of the loop that made it is over when this
        // runs. The rest is held by reference to the variables of this function, which outlive
        // both passes.
        return [&, compteRecordId] {
            KeepCompteAsPulled(source, target, groupeRecordId, compteRecordId);
            int32_t cause = kSynchroReasonNone;
            if (CompteWriteFailed(*run, groupeRecordId, compteRecordId, cause))
                ReportNotStored(source, groupeRecordId, compteRecordId, cause);
        };
    };
    const auto keepSkipped = [&](uint32_t compteRecordId) {
        return [&, compteRecordId] {
            KeepCompteAsPulled(source, target, groupeRecordId, compteRecordId);
            ReportSkipped(source, groupeRecordId, compteRecordId);
        };
    };
    // Every account is opened before any is walked: an opening may write back what a damage took
    // and join it to its other half in another account, and each account is given to the handheld
    // as the run leaves it, its transfers' links included.
    for (int i = settingsRead() ? 1 : n + 1; i <= n; ++i) {
        short compteId = 0;
        if (!e.VRLSynchroGetNthCompte(groupeId, groupeHandle, i, &compteId)) {
            if (!settingsRead())
                break;
            // An account the engine cannot give although the settings were read is passed over,
            // and the next one is tried.
            continue;
        }
        Chosen each;
        each.compteRecordId = ToFileId(compteId);
        const uint32_t compteRecordId = each.compteRecordId;
        each.record = CDazodoDataFile::NewRecord<DazodoCompte>();
        size_t index = 0;
        if (source.FindCompte(groupeRecordId, compteRecordId, index)) {
            each.record = source.Data().comptes[index];
        } else {
            each.record.hdr.id = compteRecordId;
            each.record.hdr.groupe_id = groupeRecordId;
        }
        // Asked before the opening, since an account with a failed write must not be touched
        // again. It is asked once more after a failed opening, because that opening may itself
        // have tried to write.
        if (unstored(compteRecordId)) {
            each.keep = keepUnstored(compteRecordId);
        } else if (run != nullptr && run->receiveSkipped.count({groupeRecordId, compteRecordId})) {
            // Its receive could not open it: its handheld changes wait, whatever this opening finds.
            each.keep = keepSkipped(compteRecordId);
        } else if (!OpenSynchroCompte(source, groupeRecordId, groupeHandle, compteRecordId, each.compte,
                                      each.compteHandle)) {
            each.compteHandle = 0;
            Str255 number;
            IntegerToPString(compteId, number.GetPtr());
            SynchroLog(3, {"Compte", number, "Can't be opened"});
            if (unstored(compteRecordId))
                each.keep = keepUnstored(compteRecordId);
            else
                each.keep = keepSkipped(compteRecordId);
        }
        chosen.push_back(std::move(each));
    }
    std::vector<SentPairHalf> halves;
    for (Chosen& each : chosen) {
        const uint32_t compteRecordId = each.compteRecordId;
        // Its opening in the run wrote back what a damage took, or another account's opening wrote
        // into it, and a write failed there.
        if (each.compteHandle != 0 && unstored(compteRecordId)) {
            e.VRLSynchroCloseCompte(groupeHandle, each.compteHandle);
            each.compteHandle = 0;
            each.keep = keepUnstored(compteRecordId);
        }
        if (each.compteHandle == 0) {
            each.keep();
            continue;
        }
        DazodoCompte& record = each.record;
        VRLDazodoSynchroCompte& compte = each.compte;
        record.devise_code = compte.devise;
        PStringToWide(compte.name, record.nom, 31);
        // Must come before the balances are worked out: the walk adds the amounts of operations
        // older than the window to the report fields of compte.
        SendOperations(source, target, groupeRecordId, groupeHandle, compteRecordId, each.compteHandle, compte,
                       fromDate, halves);
        e.VRLSynchroCloseCompte(groupeHandle, each.compteHandle);
        if (run != nullptr)
            KeepPulledBack(*run, target, groupeRecordId, compteRecordId);
        const int32_t decimals = AmountDecimals();
        // The balances add up step by step. With 100 in reportPointe, -20 in reportEngage and 5 in
        // reportPrevu at 2 decimals, they are 10000, 8000 and 8500. The sum is made in doubles and
        // rounded once, so roundings do not pile up.
        record.solde_pointe = SignedFixedOf(compte.reportPointe, decimals);
        record.solde_reel = SignedFixedOf(compte.reportEngage + compte.reportPointe, decimals);
        record.solde_final =
            SignedFixedOf(compte.reportEngage + compte.reportPointe + compte.reportPrevu, decimals);
        target.Put(record);
    }
    // Accounts no longer chosen whose handheld changes could not be written wait on the handheld.
    if (run != nullptr) {
        for (const auto& [groupe, compte] : run->keptLeft) {
            if (groupe == groupeRecordId)
                KeepCompteAsPulled(source, target, groupe, compte);
        }
    }
    // Last, because the two halves of a transfer lie in different accounts and each must already
    // be in the target to be given the other's number.
    LinkSentPairs(target, halves);
    SynchroLog(2, {"Desktop to Dazodo", "End"});
}

void LinkSentPairs(CDazodoDataFile& target, const std::vector<SentPairHalf>& halves)
{
    // A transfer is found by the account its destination names and its link, a counterpart by its
    // account and link. A key two halves of one kind share tells no pair: both stay plain.
    using Key = std::pair<uint32_t, uint32_t>;
    // SIZE_MAX cannot be an index into halves, so it can mark a key met more than once without a
    // second container.
    constexpr size_t kShared = SIZE_MAX;
    std::map<Key, size_t> transfers;
    std::map<Key, size_t> counterparts;
    for (size_t i = 0; i < halves.size(); ++i) {
        const SentPairHalf& half = halves[i];
        if (half.link == 0)
            continue;
        // A transfer in account 3 to account 7 with link 42 gets the key {7, 42}; the counterpart
        // in account 7 with link 42 gets the same, and so they meet. A link of 0 is none, and a
        // transfer without a destination, or to its own account, cannot have another half here.
        if (half.flag == kSynchroCounterpart) {
            const auto [at, first] = counterparts.emplace(Key{half.compte, half.link}, i);
            if (!first)
                at->second = kShared;
        } else if (half.flag == kSynchroTransfer && half.destination != 0 &&
                   ToFileId(half.destination) != half.compte) {
            const auto [at, first] = transfers.emplace(Key{ToFileId(half.destination), half.link}, i);
            if (!first)
                at->second = kShared;
        }
    }
    std::vector<DazodoOperation>& operations = target.Data().operations;
    for (const auto& [key, t] : transfers) {
        const auto c = counterparts.find(key);
        if (t == kShared || c == counterparts.end() || c->second == kShared)
            continue;
        // The index of a half points into the target's operations, so none may be removed or
        // reordered between SendOperations and this call.
        DazodoOperation& transfer = operations[halves[t].index];
        DazodoOperation& counterpart = operations[halves[c->second].index];
        // Runs twice, once for each direction, so each half gets the other's number and account.
        // The two flags say that these are desktop numbers.
        for (auto [half, other] : {std::pair{&transfer, &counterpart}, std::pair{&counterpart, &transfer}}) {
            half->opliee_id = other->hdr.id;
            half->compteopliee_id = other->compte_id;
            half->hdr.flags |= OHF_IDD_OPLIEE | OHF_IDD_COMPTEOPLIEE;
        }
    }
}

void SendDevises(CDazodoDataFile& target, uint32_t groupeRecordId, int32_t groupeHandle)
{
    const SynchroExports& e = Synchro();
    const int n = e.VRLSynchroGetNbOfDevises(groupeHandle);
    Str255 count;
    IntegerToPString(n, count.GetPtr());
    SynchroLog(3, {Str255::FromUtf8("Devises " + std::string(PStringView(count.GetPtr())))});
    for (int i = 1; i <= n; ++i) {
        VRLDazodoSynchroDevise devise;
        if (!e.VRLSynchroGetNthDevise(groupeHandle, i, &devise))
            continue;
        DazodoDevise record = CDazodoDataFile::NewRecord<DazodoDevise>();
        record.hdr.id = ToFileId(devise.id);
        record.hdr.groupe_id = groupeRecordId;
        PStringToWide(devise.name, record.nom, 32);
        record.code = devise.code;
        // Base and rate are written only for a currency that is not the reference one, whose
        // record keeps the values of a new record. Only the low byte of the flag is read.
        if ((devise.referenceFlag & 0xFF) == 0) {
            record.base = devise.base;
            record.taux = devise.rate;
        }
        target.Put(record);
    }
}

namespace {

// Shared by both category lists: compteRecordId is 0 for a category of the group and the account's
// number otherwise.
DazodoCategorie CategorieRecord(const VRLDazodoSynchroCategorie& categorie, uint32_t groupeRecordId,
                                uint32_t compteRecordId)
{
    DazodoCategorie record = CDazodoDataFile::NewRecord<DazodoCategorie>();
    record.hdr.id = ToFileId(categorie.id);
    record.hdr.groupe_id = groupeRecordId;
    record.compte_id = compteRecordId;
    PStringToWide(categorie.name, record.nom, 31);
    record.objectif = FixedMagnitudeOf(categorie.objective, AmountDecimals());
    // Kinds 2 and 3 become types 1 and 2, the others 0. Kind 0 and kind 1 thus share type 0, and
    // sans_type, set for kind 0 alone, tells them apart.
    record.type = categorie.kind == 2 ? 1 : categorie.kind == 3 ? 2 : 0;
    record.sans_type = categorie.kind == 0 ? 1 : 0;
    return record;
}

// Walks one list of the engine from 1 to its count, skipping an item it cannot give.
template <typename Item, typename Nth, typename Make>
void SendList(CDazodoDataFile& target, int count, Nth nth, Make make)
{
    for (int i = 1; i <= count; ++i) {
        // A new item for each turn, so that a field the engine leaves alone does not carry over
        // from the item before.
        Item item;
        if (nth(i, &item))
            target.Put(make(item));
    }
}

} // namespace

void SendGroupeCategories(CDazodoDataFile& target, uint32_t groupeRecordId, int32_t groupeHandle)
{
    const SynchroExports& e = Synchro();
    SynchroLog(4, {"Catégories"});
    SendList<VRLDazodoSynchroCategorie>(
        target, e.VRLSynchroGetNbOfGroupeCategories(groupeHandle),
        [&](int i, VRLDazodoSynchroCategorie* item) {
            return e.VRLSynchroGetNthGroupeCategorie(groupeHandle, i, item);
        },
        [&](const VRLDazodoSynchroCategorie& item) { return CategorieRecord(item, groupeRecordId, 0); });
}

void SendCompteCategories(CDazodoDataFile& target, uint32_t groupeRecordId, int32_t groupeHandle,
                          uint32_t compteRecordId, int32_t compteHandle)
{
    const SynchroExports& e = Synchro();
    SynchroLog(4, {"Catégories"});
    SendList<VRLDazodoSynchroCategorie>(
        target, e.VRLSynchroGetNbOfCompteCategories(groupeHandle, compteHandle),
        [&](int i, VRLDazodoSynchroCategorie* item) {
            return e.VRLSynchroGetNthCompteCategorie(groupeHandle, compteHandle, i, item);
        },
        [&](const VRLDazodoSynchroCategorie& item) {
            return CategorieRecord(item, groupeRecordId, compteRecordId);
        });
}

void SendCompteAffectations(CDazodoDataFile& target, uint32_t groupeRecordId, int32_t groupeHandle,
                            uint32_t compteRecordId, int32_t compteHandle)
{
    const SynchroExports& e = Synchro();
    SynchroLog(4, {"Affectations"});
    SendList<VRLDazodoSynchroAffectation>(
        target, e.VRLSynchroGetNbOfCompteAffectations(groupeHandle, compteHandle),
        [&](int i, VRLDazodoSynchroAffectation* item) {
            return e.VRLSynchroGetNthCompteAffectation(groupeHandle, compteHandle, i, item);
        },
        [&](const VRLDazodoSynchroAffectation& item) {
            DazodoAffectation record = CDazodoDataFile::NewRecord<DazodoAffectation>();
            record.hdr.id = ToFileId(item.id);
            record.hdr.groupe_id = groupeRecordId;
            record.compte_id = compteRecordId;
            PStringToWide(item.name, record.nom, 31);
            return record;
        });
}

void SendCompteChequiers(CDazodoDataFile& target, uint32_t groupeRecordId, int32_t groupeHandle,
                         uint32_t compteRecordId, int32_t compteHandle)
{
    const SynchroExports& e = Synchro();
    SynchroLog(4, {"Chéquiers"});
    SendList<VRLDazodoSynchroChequier>(
        target, e.VRLSynchroGetNbOfCompteChequiers(groupeHandle, compteHandle),
        [&](int i, VRLDazodoSynchroChequier* item) {
            return e.VRLSynchroGetNthCompteChequier(groupeHandle, compteHandle, i, item);
        },
        [&](const VRLDazodoSynchroChequier& item) {
            DazodoChequier record = CDazodoDataFile::NewRecord<DazodoChequier>();
            record.hdr.id = ToFileId(item.id);
            record.hdr.groupe_id = groupeRecordId;
            record.compte_id = compteRecordId;
            PStringToWide(item.name, record.nom, 31);
            PStringToWide(item.prefix, record.prefixe, 31);
            record.premier = item.firstNumber;
            record.nombre = uint32_t(item.count);
            // firstNumber 1001 with next 5 gives 1005. With next 0 it gives 1000, one before the
            // first cheque.
            record.dernier = item.firstNumber + uint32_t(item.next) - 1;
            return record;
        });
}

void SendCompteModes(CDazodoDataFile& target, uint32_t groupeRecordId, int32_t groupeHandle,
                     uint32_t compteRecordId, int32_t compteHandle)
{
    const SynchroExports& e = Synchro();
    SynchroLog(4, {"Modes"});
    SendList<VRLDazodoSynchroMode>(
        target, e.VRLSynchroGetNbOfCompteModes(groupeHandle, compteHandle),
        [&](int i, VRLDazodoSynchroMode* item) {
            return e.VRLSynchroGetNthCompteMode(groupeHandle, compteHandle, i, item);
        },
        [&](const VRLDazodoSynchroMode& item) {
            DazodoMode record = CDazodoDataFile::NewRecord<DazodoMode>();
            record.hdr.id = ToFileId(item.id);
            record.hdr.groupe_id = groupeRecordId;
            record.compte_id = compteRecordId;
            PStringToWide(item.name, record.nom, 31);
            // Kinds 2 to 6 become types 1 to 5; a value outside that range gives 0.
            record.type = item.kind >= 2 && item.kind <= 6 ? uint8_t(item.kind - 1) : 0;
            SetRule(item.debitRule, item.debitDate1, item.debitDate2, record.regle_debit, record.jour_debit,
                    record.limite_debit);
            SetRule(item.creditRule, item.creditDate1, item.creditDate2, record.regle_credit,
                    record.jour_credit, record.limite_credit);
            record.chequier_id = ToFileId(item.chequierId);
            // The exchange record delivers this account in the field named reserved.
            record.comptedest_id = ToFileId(item.reserved);
            return record;
        });
}

void SendComptePredefinies(CDazodoDataFile& target, uint32_t groupeRecordId, int32_t groupeHandle,
                           uint32_t compteRecordId, int32_t compteHandle)
{
    const SynchroExports& e = Synchro();
    SynchroLog(4, {"Prédéfinies"});
    SendList<VRLDazodoSynchroPredefinie>(
        target, e.VRLSynchroGetNbOfComptePredefinies(groupeHandle, compteHandle),
        [&](int i, VRLDazodoSynchroPredefinie* item) {
            return e.VRLSynchroGetNthComptePredefinie(groupeHandle, compteHandle, i, item);
        },
        [&](const VRLDazodoSynchroPredefinie& item) {
            DazodoPredefinie record = CDazodoDataFile::NewRecord<DazodoPredefinie>();
            // The parts a predefined operation shares with a real one lie in op, its own name and
            // destination in the outer record, which is why the number goes into op.hdr.
            DazodoOperation& op = record.op;
            op.hdr.id = ToFileId(item.id);
            op.hdr.groupe_id = groupeRecordId;
            op.compte_id = compteRecordId;
            PStringToWide(item.name, record.nom, 31);
            PStringToWide(item.label, op.libelle, 99);
            op.montant = FixedMagnitudeOf(item.amount, AmountDecimals());
            op.devise_code = item.devise;
            // The amount is stored as a magnitude, so its direction has to come from here. It is
            // read from the low byte of a flag, not from the sign as in OperationToRecord.
            op.recette = (item.expenseFlag & 0xFF) == 0 ? 1 : 0;
            op.mois = uint8_t(item.month);
            op.etat = StateToEtat(item.state);
            op.categorie_id = ToFileId(item.categoryId);
            op.affectation_id = ToFileId(item.affectationId);
            op.mode_id = ToFileId(item.modeId);
            // No destination is given, and 0 is the value CheckData accepts without the flag.
            record.comptedest_id = 0;
            return record;
        });
}

CPDate HistoryWindowStart(uint32_t fromDate)
{
    // 0: the group's settings could not be read, and every operation is sent.
    return fromDate == 0 ? CPDate::FromSeconds(kFirstDateSeconds) : FromFileDate(fromDate).Date();
}

namespace {

// The operations of an account that stay on the desktop, older than the handheld's window (their
// amounts in its opening balances): counted as the walk meets them, said once for the account.
struct KeptOnDesktop {
    int count = 0;
    CPDate oldest;
    void Count(StoredDate date)
    {
        // The first date is taken without a comparison, as oldest holds nothing meaningful until
        // then.
        if (count++ == 0 || date.Date() < oldest)
            oldest = date.Date();
    }
    void Tell(const VRLDazodoSynchroCompte& compte, CPDate windowStart) const
    {
        if (count == 0)
            return;
        // Two buffers, because both date texts are in use within the one expression below.
        uint8_t from[kPStringMax + 1], first[kPStringMax + 1];
        SyncTrace("  account \"" + port::Win1252ToUtf8(std::string(PStringView(compte.name))) + "\": " +
                  std::to_string(count) + (count == 1 ? " operation" : " operations") +
                  " older than the handheld's window (from " +
                  std::string(PStringView(DateToLocaleText(windowStart.Stored(), from))) +
                  (count == 1 ? ") stays" : ") stay") +
                  " on the desktop, in the handheld's opening balances; the oldest is of " +
                  std::string(PStringView(DateToLocaleText(oldest.Stored(), first))));
    }
};

} // namespace

// Fills what the exchange record holds and leaves the other fields alone, among them the number of
// split lines and the links to another operation. The caller therefore passes a new record and
// completes it.
void OperationToRecord(uint32_t groupeRecordId, uint32_t compteRecordId,
                       const VRLDazodoSynchroOperation& operation, DazodoOperation& record)
{
    record.hdr.id = operation.number;
    record.hdr.groupe_id = groupeRecordId;
    record.compte_id = compteRecordId;
    PStringToWide(operation.label, record.libelle, 99);
    record.montant = FixedMagnitudeOf(operation.amount, AmountDecimals());
    // The stored amount has lost its sign, so this must be taken from the original value. An
    // amount of 0 counts as a receipt.
    record.recette = operation.amount < 0 ? 0 : 1;
    record.devise_code = operation.devise;
    record.date = ToFileDate(operation.date);
    // An operation without a pointed date takes its own date as value date, so the field is filled
    // either way.
    record.date_valeur = ToFileDate(operation.pointedDate != 0 ? operation.pointedDate : operation.date);
    record.mois = uint8_t(operation.month);
    record.etat = StateToEtat(operation.state);
    PStringToWide(operation.noPiece, record.numero, 11);
    record.categorie_id = ToFileId(operation.categoryId);
    record.affectation_id = ToFileId(operation.affectationId);
    record.mode_id = ToFileId(operation.modeId);
}

void SousOperationToRecord(uint32_t groupeRecordId, uint32_t compteRecordId, uint32_t operationId,
                           const VRLDazodoSynchroSousOp& sousOperation, DazodoSousOperation& record)
{
    record.hdr.id = sousOperation.number;
    record.hdr.groupe_id = groupeRecordId;
    record.compte_id = compteRecordId;
    // This number ties the line to its operation in the file, so it must equal the id given to the
    // operation's record.
    record.priop_id = operationId;
    PStringToWide(sousOperation.label, record.libelle, 100);
    record.montant = FixedMagnitudeOf(sousOperation.amount, AmountDecimals());
    record.recette = sousOperation.amount < 0 ? 0 : 1;
    record.devise_code = sousOperation.devise;
    record.mois = uint8_t(sousOperation.month);
    record.categorie_id = ToFileId(sousOperation.categoryId);
    record.affectation_id = ToFileId(sousOperation.affectationId);
    record.mode_id = 0;
}

// Sends one opened account: its lists first, then its operations with their split lines. Besides
// the target it changes two things the caller reads afterwards: the report amounts in compte,
// raised by what lies before the window, and halves, which gains the operations that belong to a
// transfer.
void SendOperations(CDazodoDataFile& source, CDazodoDataFile& target, uint32_t groupeRecordId,
                    int32_t groupeHandle, uint32_t compteRecordId, int32_t compteHandle,
                    VRLDazodoSynchroCompte& compte, uint32_t fromDate, std::vector<SentPairHalf>& halves)
{
    (void)source;
    const SynchroExports& e = Synchro();
    const SynchroRun* run = CurrentSynchroRun();
    VRLDazodoSynchroOperation operation;
    SynchroLog(3, {"Compte", compte.name, "Start"});
    SendCompteCategories(target, groupeRecordId, groupeHandle, compteRecordId, compteHandle);
    SendCompteAffectations(target, groupeRecordId, groupeHandle, compteRecordId, compteHandle);
    SendCompteChequiers(target, groupeRecordId, groupeHandle, compteRecordId, compteHandle);
    SendCompteModes(target, groupeRecordId, groupeHandle, compteRecordId, compteHandle);
    SendComptePredefinies(target, groupeRecordId, groupeHandle, compteRecordId, compteHandle);
    SynchroLog(4, {"Opérations"});
    const CPDate windowStart = HistoryWindowStart(fromDate);
    KeptOnDesktop kept;
    int cursor = 0;
    for (bool more = e.VRLSynchroGetFirstOperation(groupeHandle, compteHandle, &operation, &cursor); more;
         more = e.VRLSynchroGetNextOperation(groupeHandle, compteHandle, &operation, &cursor)) {
        // Before the history window, in the opening balances: the window's order compares the
        // dates (one of 1950-1969 is earlier than any later one), never their raw values.
        if (operation.latestDate.Date() < windowStart) {
            kept.Count(operation.date);
            // The amount of an operation that is not sent moves into the opening sum of its state,
            // so the handheld's balance still includes it. A state other than these three adds to
            // no sum.
            switch (operation.state) {
            case kSynchroStatePrevu:
                compte.reportPrevu += operation.amount;
                break;
            case kSynchroStateEngage:
                compte.reportEngage += operation.amount;
                break;
            case kSynchroStatePointe:
                compte.reportPointe += operation.amount;
                break;
            default:
                break;
            }
            continue;
        }
        // An operation listed here is left out together with its split lines. What the run pulled
        // back for the account is added after this walk by KeepPulledBack.
        if (run != nullptr && run->heldBack.count({compteRecordId, uint32_t(operation.number)})) {
            operation = VRLDazodoSynchroOperation{};
            continue;
        }
        DazodoOperation record = CDazodoDataFile::NewRecord<DazodoOperation>();
        OperationToRecord(groupeRecordId, compteRecordId, operation, record);
        VRLDazodoSynchroSousOp line;
        int lineCursor = 0;
        uint16_t counter = 0;
        for (bool lines = e.VRLSynchroGetFirstSousOperation(groupeHandle, compteHandle, cursor, operation,
                                                            &line, &lineCursor);
             lines; lines = e.VRLSynchroGetNextSousOperation(groupeHandle, compteHandle, cursor, operation,
                                                             &line, &lineCursor)) {
            // The handheld adds its lines up against the operation's amount: they go as the
            // account holds them, in its currency, not in the currency they were entered in.
            VRLDazodoSynchroSousOp inCompte;
            // If the engine cannot give the line in the account's currency, it goes as it was
            // entered. Only amount and currency are replaced; label, category and the rest stay
            // those of the line.
            if (e.VRLSynchroGetSousOperationInCompte(groupeHandle, compteHandle, cursor, lineCursor,
                                                     &inCompte)) {
                line.amount = inCompte.amount;
                line.devise = inCompte.devise;
            }
            DazodoSousOperation lineRecord = CDazodoDataFile::NewRecord<DazodoSousOperation>();
            SousOperationToRecord(groupeRecordId, compteRecordId, operation.number, line, lineRecord);
            // Numbers the lines of one operation from 1 in the order of the walk, while nbsousop
            // counts the same lines in the operation's record. That record is put only after the
            // loop, when the count is final.
            lineRecord.numero_sousop = ++counter;
            target.Put(lineRecord);
            ++record.nbsousop;
            line = VRLDazodoSynchroSousOp{};
        }
        target.Put(record);
        // Must stay directly behind the Put above: the index is that of the last operation, which
        // is right only while Put appends and nothing is put in between.
        if (operation.transferFlag != kSynchroPlain)
            halves.push_back({target.Data().operations.size() - 1, compteRecordId, operation.transferFlag,
                              operation.transferOperation, operation.transferCompte});
        // Cleared so that no field of this operation shows through in the next one.
        operation = VRLDazodoSynchroOperation{};
    }
    // Said once, after the walk, when the count and the oldest date are final.
    kept.Tell(compte, windowStart);
    SynchroLog(3, {"Compte", compte.name, "End"});
}
