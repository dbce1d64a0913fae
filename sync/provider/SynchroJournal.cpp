/*
 * Keeps a text log of the changes a run makes on the desktop, so that a run that stopped midway
 * can be taken up by the next. `Begin` writes an intent before the change, and `Complete` or
 * `Drop` ends it by its index. `Open` reads the lines back into `mEntries` and `mEarlier`, which
 * the lookups search, then leaves the file positioned for appending. Lines go out through
 * `Append`, whose first failure stays in `mFailure` and stops further lines until the next `Open`.
 * `Clear` works on the closed file and keeps only the intents of the accounts and groups that the
 * last run marked with `Keep`.
 */
#include "sync/provider/SynchroJournal.h"

#include "port/sys/Files.h"
#include "port/sys/TextEncoding.h"

#include <cstring>
#include <optional>
#include <set>
#include <sstream>

namespace {

// Fields are split at blanks when read back, so a label with spaces has to become one word: "A B"
// gives "x412042", and an empty label gives "x".
std::string Hex(std::string_view bytes)
{
    return "x" + port::HexText(bytes); // never empty, so that the line always has its last field
}

// Leaves `bytes` untouched when the text lacks its "x" or is not valid hex, and the caller then
// skips the line.
bool FromHex(const std::string& text, std::string& bytes)
{
    if (text.empty() || text[0] != 'x')
        return false;
    const std::optional<std::string> read = port::BytesOfHexText(std::string_view(text).substr(1));
    if (!read)
        return false;
    bytes = *read;
    return true;
}

} // namespace

bool SynchroJournal::Open(std::string_view path)
{
    // The file is held without sharing, so a handle left from an earlier `Open` has to go before
    // the same path is opened again.
    Close();
    mEntries.clear();
    mEarlier.clear();
    mPath = std::string(path);
    mFailure = 0;
    std::string contents;
    port::ReadFileContents(path, contents);
    std::istringstream lines(contents);
    std::string line;
    // A line cut by a stopped run lacks its newline or a field: it is ignored.
    while (std::getline(lines, line)) {
        // `getline` meets the end of the text only when no newline closed the line, so a whole
        // last line is still read.
        if (lines.eof())
            break;
        std::istringstream in(line);
        std::string tag;
        in >> tag;
        if (tag == "I") {
            Entry e;
            // Read as unsigned because `>>` into a `uint8_t` takes a character: the text "1" would
            // give 49.
            unsigned idd = 0, priopIdd = 0;
            std::string kind, label;
            in >> kind >> e.key.groupe >> e.key.compte >> e.key.id >> idd >> e.key.stamp >> e.key.priop >>
                priopIdd >> e.key.digest >> e.highest >> e.operation >> e.date >> e.amount >> label;
            if (!in || kind.size() != 1 || !FromHex(label, e.label))
                continue;
            // Lines of older runs end at the label: a desktop id then belongs to its own account.
            if (!(in >> e.key.home))
                e.key.home = idd != 0 ? e.key.compte : 0;
            else if (!(in >> e.number >> e.made))
                e.number = e.made = 0;
            else if (!(in >> e.mark))
                e.mark = 0; // written before adds were marked
            e.key.kind = kind[0];
            e.key.idd = uint8_t(idd);
            e.key.priopIdd = uint8_t(priopIdd);
            mEntries.push_back(e);
        } else if (tag == "O" || tag == "N" || tag == "R" || tag == "L") {
            std::pair<uint32_t, uint32_t> place;
            if (!(in >> place.first >> place.second))
                continue;
            // The worst opening wins over the file's lines. O followed by N is sound, and O alone
            // is unfinished, a run that stopped while opening the account. R outlasts later O and
            // N lines, so O, R, O, N still answers repaired, and L outlasts them all.
            EarlierOpening& earlier = mEarlier[place];
            if (tag == "L")
                earlier = EarlierOpening::kLost;
            else if (tag == "R" && earlier != EarlierOpening::kLost)
                earlier = EarlierOpening::kRepaired;
            else if (earlier != EarlierOpening::kRepaired && earlier != EarlierOpening::kLost)
                earlier = tag == "O" ? EarlierOpening::kUnfinished : EarlierOpening::kSound;
        } else if (tag == "C" || tag == "X") {
            // The index is the intent's place among the entries read so far, which is why an
            // ending can only refer to an intent above it. An index beyond them is ignored.
            size_t index = 0;
            uint32_t id = 0;
            in >> index;
            if (tag == "C")
                in >> id;
            if (!in || index >= mEntries.size())
                continue;
            if (tag == "C") {
                mEntries[index].done = true;
                mEntries[index].desktopId = id;
            } else {
                mEntries[index].dropped = true;
            }
        }
    }
    // Opened without truncation, as earlier intents must survive, and created only when there is
    // none. With no sharing, a second run cannot append to the same journal.
    port::FileHandle handle = port::kInvalidFileHandle;
    uint32_t error =
        port::OpenExistingFile(path, port::kAccessRead | port::kAccessWrite, port::kShareNone, handle);
    if (error == port::kErrorFileNotFound)
        error = port::CreateNewFile(path, port::kAccessRead | port::kAccessWrite, port::kShareNone, handle);
    if (error != port::kErrorNone) {
        mFailure = error;
        return false;
    }
    int64_t end = 0;
    error = port::GetFileSize(handle, end);
    // A cut last line is cut off, so that the next line starts on its own.
    if (error == port::kErrorNone && end > 0 && contents.size() == size_t(end) && contents.back() != '\n') {
        // The sizes were compared first, so the offset found in `contents` holds for the file too.
        // For "S\nI A" the last newline is at 1 and the file is cut to 2 bytes. Without any
        // newline, `npos + 1` wraps to 0 and the file is emptied.
        end = int64_t(contents.rfind('\n') + 1);
        int64_t position = 0;
        error = port::SeekFile(handle, end, 0, position);
        if (error == port::kErrorNone)
            error = port::SetEndOfFile(handle);
    }
    int64_t position = 0;
    if (error == port::kErrorNone)
        error = port::SeekFile(handle, 0, 2, position);
    if (error != port::kErrorNone) {
        port::CloseFile(handle);
        mFailure = error;
        return false;
    }
    // Kept only now that the file stands at its end, so `IsOpen` is false after any failure above.
    mHandle = handle;
    return true;
}

void SynchroJournal::Close()
{
    if (mHandle >= 0) {
        port::FileHandle handle = mHandle;
        port::CloseFile(handle);
        mHandle = -1;
    }
}

// Stays true after a failed append; `mFailure` is what refuses the lines then.
bool SynchroJournal::IsOpen() const
{
    return mHandle >= 0;
}

// Searches by the key's own equality and does not look at `dropped`. The pointer leads into
// `mEntries`, so take what is needed from it before `Begin` or `Open` changes that list.
const SynchroJournal::Entry* SynchroJournal::Done(const Key& key) const
{
    for (const Entry& e : mEntries) {
        if (e.done && e.key == key)
            return &e;
    }
    return nullptr;
}

// Leaves the stamp and digest out of the comparison, so an operation changed on the handheld since
// it was added is still found. The earliest matching entry wins.
const SynchroJournal::Entry* SynchroJournal::AddedEarlier(const Key& key) const
{
    for (const Entry& e : mEntries) {
        const Key& k = e.key;
        // Two moved operations may carry the same desktop number from two accounts: the account
        // that numbered it tells them apart (a line written before it was kept holds none).
        if (e.done && !e.dropped && k.kind == key.kind && k.groupe == key.groupe && k.compte == key.compte &&
            k.id == key.id && k.idd == key.idd && k.priop == key.priop && k.priopIdd == key.priopIdd &&
            (k.home == key.home || k.home == 0))
            return &e;
    }
    return nullptr;
}

// Gives every match in journal order, oldest first, where `AddedEarlier` stops at one. The
// pointers lead into `mEntries` as well.
std::vector<const SynchroJournal::Entry*> SynchroJournal::AddsOf(const Key& key) const
{
    std::vector<const Entry*> adds;
    for (const Entry& e : mEntries)
        if (e.done && !e.dropped && e.key.kind == kAddOperation && e.key.SameOperation(key))
            adds.push_back(&e);
    return adds;
}

// Asks for neither `done` nor `dropped`: the intent to delete the moved operation from `compte` is
// enough.
bool SynchroJournal::MovedAwayFrom(const Key& key, uint32_t compte) const
{
    for (const Entry& e : mEntries)
        if (e.key.kind == kDeleteMovedOperation && e.key.compte == compte && e.key.SameOperation(key))
            return true;
    return false;
}

// With `reachDisk` the line is flushed before the answer, so that an intent is on disk before the
// change it announces.
bool SynchroJournal::Append(const std::string& line, bool reachDisk)
{
    if (mHandle < 0 || mFailure != 0)
        return false;
    int64_t before = 0;
    // A move of 0 from the current position only reads where the line will start, for the cut
    // below if the write fails.
    uint32_t error = port::SeekFile(mHandle, 0, 1, before);
    uint32_t done = 0;
    if (error == port::kErrorNone)
        error = port::WriteFile(mHandle, line.data(), uint32_t(line.size()), done);
    // A short write can come back without an error; it counts as a full disk, as half a line is of
    // no use.
    if (error == port::kErrorNone && done != line.size())
        error = port::kErrorDiskFull;
    if (error == port::kErrorNone && reachDisk)
        error = port::FlushFile(mHandle);
    if (error == port::kErrorNone)
        return true;
    // What reached the file of the line is taken off as far as the file lets it: a line kept
    // there alone is an intent never made, which the next run makes again.
    mFailure = error;
    int64_t position = 0;
    if (port::SeekFile(mHandle, before, 0, position) == port::kErrorNone)
        port::SetEndOfFile(mHandle);
    return false;
}

// Call it before the desktop change. The index it answers is for `Complete` or `Drop`; -1 means
// that nothing was recorded, and both ignore it.
int SynchroJournal::Begin(const Entry& entry)
{
    if (mHandle < 0)
        return -1;
    std::ostringstream line;
    // The order of the fields is the one `Open` reads. The fields after the label are optional
    // there, so a new one belongs at the end, where older lines simply lack it.
    line << "I " << entry.key.kind << ' ' << entry.key.groupe << ' ' << entry.key.compte << ' '
         << entry.key.id << ' ' << unsigned(entry.key.idd) << ' ' << entry.key.stamp << ' ' << entry.key.priop
         << ' ' << unsigned(entry.key.priopIdd) << ' ' << entry.key.digest << ' ' << entry.highest << ' '
         << entry.operation << ' ' << entry.date << ' ' << entry.amount << ' ' << Hex(entry.label) << ' '
         << entry.key.home << ' ' << entry.number << ' ' << entry.made << ' ' << entry.mark << '\n';
    if (!Append(line.str()))
        return -1;
    // The caller's entry may be a copy of a finished one; the new intent starts with neither
    // ending.
    Entry stored = entry;
    stored.done = false;
    stored.dropped = false;
    mEntries.push_back(stored);
    return int(mEntries.size() - 1);
}

// The third intent, made as desktop id 57, gives "C 2 57". If that line is missing from the file,
// the next `Open` leaves the intent in `Pending`.
void SynchroJournal::Complete(int index, uint32_t desktopId)
{
    if (index < 0 || size_t(index) >= mEntries.size())
        return;
    // Made on the desktop even when its line could not be written: the run knows it so.
    Append("C " + std::to_string(index) + ' ' + std::to_string(desktopId) + '\n');
    mEntries[size_t(index)].done = true;
    mEntries[size_t(index)].desktopId = desktopId;
}

// Ends an intent without a desktop id, so `Pending`, `AddedEarlier` and `AddsOf` pass over it.
void SynchroJournal::Drop(int index)
{
    if (index < 0 || size_t(index) >= mEntries.size())
        return;
    Append("X " + std::to_string(index) + '\n');
    mEntries[size_t(index)].dropped = true;
}

// Answers indexes, not pointers, so that each can go straight to `Complete` or `Drop`. Just after
// `Open` these are the intents of a run that stopped between `Begin` and their ending.
std::vector<int> SynchroJournal::Pending() const
{
    std::vector<int> pending;
    for (size_t i = 0; i < mEntries.size(); ++i) {
        if (!mEntries[i].done && !mEntries[i].dropped)
            pending.push_back(int(i));
    }
    return pending;
}

// `Open` ignores this line; it serves `Clear`, which forgets at each "S" the skips of earlier
// runs.
void SynchroJournal::StartRun()
{
    Append("S\n");
}

// A stopped process leaves what it wrote: the openings of every account need not wait for the
// disk, only a repair does (the write-back depends on it).
void SynchroJournal::Opening(uint32_t groupe, uint32_t compte)
{
    Append("O " + std::to_string(groupe) + ' ' + std::to_string(compte) + '\n', false);
}

// Closes the "O" line of the same account. A loss outranks a repair when both are given.
void SynchroJournal::Opened(uint32_t groupe, uint32_t compte, bool repaired, bool lost)
{
    const char* tag = lost ? "L " : repaired ? "R " : "N ";
    Append(tag + std::to_string(groupe) + ' ' + std::to_string(compte) + '\n', repaired);
}

// Tells only what `Open` read: openings written during the current run do not show here. An
// account without any line counts as sound.
SynchroJournal::EarlierOpening SynchroJournal::Earlier(uint32_t groupe, uint32_t compte) const
{
    const auto found = mEarlier.find({groupe, compte});
    return found != mEarlier.end() ? found->second : EarlierOpening::kSound;
}

// A `compte` of 0 stands for the whole group when `Clear` reads the line.
void SynchroJournal::Keep(uint32_t groupe, uint32_t compte)
{
    Append("K " + std::to_string(groupe) + ' ' + std::to_string(compte) + '\n');
}

// Call it after `Close`, as `Open` holds the file unshared. Opening lines are not carried over, so
// `Earlier` starts afresh after it.
uint32_t SynchroJournal::Clear(std::string_view path)
{
    std::string contents;
    if (port::ReadFileContents(path, contents) != port::kErrorNone)
        return Delete(path);
    // Each intent's line and its completion or drop, by intent; the skips of the last run.
    std::vector<std::string> intents;
    std::vector<std::pair<uint32_t, uint32_t>> places;
    std::vector<std::string> endings;
    std::set<std::pair<uint32_t, uint32_t>> kept;
    std::istringstream lines(contents);
    std::string line;
    while (std::getline(lines, line)) {
        if (lines.eof())
            break; // a cut last line
        std::istringstream in(line);
        std::string tag;
        in >> tag;
        if (tag == "S") {
            kept.clear();
        } else if (tag == "K") {
            uint32_t groupe = 0, compte = 0;
            if (in >> groupe >> compte)
                kept.emplace(groupe, compte);
        } else if (tag == "I") {
            std::string kind;
            uint32_t groupe = 0, compte = 0;
            in >> kind >> groupe >> compte;
            intents.push_back(line);
            places.emplace_back(groupe, compte);
            endings.emplace_back();
        } else if (tag == "C" || tag == "X") {
            size_t index = 0;
            if ((in >> index) && index < intents.size()) {
                std::string rest; // the desktop id of a completion
                std::getline(in, rest);
                // The index is left out because it changes when other intents go. A newline parts
                // the tag from the rest, as it cannot occur inside a line.
                endings[index] = tag + '\n' + rest;
            }
        }
    }
    if (kept.empty())
        return Delete(path);
    std::string out;
    size_t index = 0;
    for (size_t i = 0; i < intents.size(); ++i) {
        const auto [groupe, compte] = places[i];
        if (!kept.count({groupe, compte}) && !kept.count({groupe, 0u}))
            continue;
        out += intents[i] + '\n';
        if (!endings[i].empty()) {
            // Endings are numbered anew by the intents written so far: if only the third intent is
            // kept, its "C 2 57" becomes "C 0 57".
            const size_t cut = endings[i].find('\n');
            out +=
                endings[i].substr(0, cut) + ' ' + std::to_string(index) + endings[i].substr(cut + 1) + '\n';
        }
        ++index;
    }
    // With nothing to keep, or when the rewrite fails, the whole journal goes, the kept intents
    // included.
    if (out.empty() || port::ReplaceFileContents(path, out) != port::kErrorNone)
        return Delete(path);
    return port::kErrorNone;
}

// A journal that does not exist is already deleted, so that counts as success.
uint32_t SynchroJournal::Delete(std::string_view path)
{
    const uint32_t error = port::DeleteFile(path);
    return error == port::kErrorFileNotFound ? port::kErrorNone : error;
}
