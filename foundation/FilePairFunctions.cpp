#include "foundation/FilePairFunctions.h"

#include "foundation/CPDialogServices.h"
#include "foundation/CPErrorCode.h"
#include "foundation/CPException.h"
#include "foundation/CPFileFailure.h"
#include "foundation/CPFileStream.h"
#include "foundation/FileFunctions.h"
#include "foundation/NotStoredTexts.h"
#include "foundation/Str255.h"
#include "port/sys/Collation.h"
#include "port/sys/Files.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

constexpr char kTemporarySuffix[] = "~copie~";
// The documents that keep a pair, and the files each keeps beside its main file under its name.
constexpr FourCharCode kPairMainTypes[] = {FourCharLo(".CPT"), FourCharLo(".GDC")};
constexpr FourCharCode kPairSideTypes[] = {kPairCompanionType, FourCharLo(".CPJ")};
constexpr int16_t kPairErrorsList = 490;
constexpr int16_t kTextForeignPairFile = 28; // 49028 "« ^2 » n'est pas écrit : le fichier « ^1 »…"
constexpr int16_t kTextForeignPairRead = 29; // 49029 "« ^2 » n'est pas lu : le fichier « ^1 »…"

constexpr int16_t kTextPathTooLong = 71; // 49071 "Le chemin du fichier « ^1 » est trop long…"

// A path too long to be held whole is refused naming the file, never cut into another file's name
// (the two files of a pair would be one).
std::string PathOf(const CPFileSpec& spec)
{
    if (FileSpecPathLength(spec) > size_t(kPStringMax))
        throw CPException(TextNamingFile(kPairErrorsList, kTextPathTooLong, spec).GetPtr());
    return std::string(Str255::FromFileSpec(spec).View());
}

bool Exists(const CPFileSpec& file)
{
    // A path too long to be held names no file.
    if (FileSpecPathLength(file) > size_t(kPStringMax))
        return false;
    uint32_t attributes = port::kInvalidAttributes;
    return port::GetFileAttributes(PathOf(file), attributes) == port::kErrorNone;
}

// The mark of a complete temporary pair: its main type with '~' as last character, so that the
// copies of a group and of an account of the same name keep marks of their own.
CPFileSpec MarkSpec(const CPFileSpec& target)
{
    CPFileSpec mark = PairTemporarySpec(target);
    mark.type = (target.type & 0x00FFFFFFu) | (FourCharCode('~') << 24);
    return mark;
}

// 49028 (or 49029 for a read), naming the target and the file beside it that is not its own,
// without their folder.
Str255 ForeignPairFileText(const CPFileSpec& target, const CPFileSpec& foreign, PairUse use = PairUse::kWrite)
{
    Str255 message = TextNamingFile(
        kPairErrorsList, use == PairUse::kRead ? kTextForeignPairRead : kTextForeignPairFile, foreign);
    CPFileSpec named = target;
    named.folder[0] = 0;
    uint8_t name[kPStringMax + 1];
    ReplacePlaceholder(message.GetPtr(), 2, FileSpecToPath(named, name));
    return message;
}

void Check(uint32_t error)
{
    if (error != port::kErrorNone)
        ThrowErrorCode(int32_t(error));
}

// Each temporary file still there replaces its final one in one step, the exact name only, and
// through a link the file it leads to (the link stays); the mark goes last.
void MoveMarkedPair(const CPFileSpec& target)
{
    const CPFileSpec temporary = PairTemporarySpec(target);
    for (FourCharCode type : {target.type, kPairCompanionType}) {
        const CPFileSpec from = PairFileOfType(temporary, type);
        if (!Exists(from))
            continue;
        CPFileStream::AtWritePoint();
        Check(port::ReplaceFile(PathOf(from), PathOf(PairFileOfType(target, type))));
    }
    CPFileStream::AtWritePoint();
    Check(port::DeleteFile(PathOf(MarkSpec(target))));
}

// A file of the pair missing under its exact name while another letter case of it is there: that
// file is another document's, never replaced or deleted for this one.
bool FindOtherCasePairFile(const CPFileSpec& target, CPFileSpec& other)
{
    for (FourCharCode type : {target.type, kPairCompanionType, FourCharLo(".CPJ")}) {
        const std::string found = port::FindOtherCaseEntry(PathOf(PairFileOfType(target, type)));
        if (found.empty())
            continue;
        MakeFileSpecFromPath(Str255::FromBytes(found).GetPtr(), other);
        return true;
    }
    return false;
}

} // namespace

CPFileSpec PairFileOfType(const CPFileSpec& file, FourCharCode type)
{
    CPFileSpec spec = file;
    spec.type = type;
    return spec;
}

CPFileSpec PairTemporarySpec(const CPFileSpec& target)
{
    CPFileSpec spec = target;
    std::string name(PStringView(target.name));
    // The temporary name is cut so that its whole path holds in 255 characters as the target's
    // does: a target of 249 to 255 characters is written through it like any other.
    const size_t suffix = sizeof kTemporarySuffix - 1;
    const size_t others = FileSpecPathLength(target) - name.size();
    const size_t most = size_t(kPStringMax);
    const size_t room = most > others + suffix ? most - others - suffix : 0;
    name = name.substr(0, std::min(room, most - suffix)) + kTemporarySuffix;
    SetPString(spec.name, name);
    return spec;
}

bool FindForeignPairFile(const CPFileSpec& target, CPFileSpec& foreign)
{
    // The files beside are the target's own when its main file is there and no other document's.
    // Names are found without regard to case, so is the target's own type ("x.cpt").
    const FourCharCode ownType = CPFileStream(target).GetFileType(true);
    bool other = false;
    for (FourCharCode type : kPairMainTypes)
        if (type != ownType && Exists(PairFileOfType(target, type))) {
            foreign = PairFileOfType(target, type);
            other = true;
        }
    if (!other && Exists(target))
        return false;
    for (FourCharCode type : kPairSideTypes)
        if (Exists(PairFileOfType(target, type))) {
            foreign = PairFileOfType(target, type);
            return true;
        }
    return other;
}

namespace {

// A file a write of the pair would take though it is not the target's: another document's beside
// it, or a file of another letter case that the write would leave beside a new one of the exact
// name. A read takes a file found in other letters as the one named.
bool FindPairFileNotToWrite(const CPFileSpec& target, CPFileSpec& foreign)
{
    return FindOtherCasePairFile(target, foreign) || FindForeignPairFile(target, foreign);
}

} // namespace

void RequirePairOwnFiles(const CPFileSpec& target, PairUse use)
{
    CPFileSpec foreign;
    if (use == PairUse::kWrite ? FindPairFileNotToWrite(target, foreign) : FindForeignPairFile(target, foreign))
        throw CPException(ForeignPairFileText(target, foreign, use).GetPtr());
}

bool RefuseForeignPairFile(const CPFileSpec& target)
{
    CPFileSpec foreign;
    if (!FindPairFileNotToWrite(target, foreign))
        return false;
    ShowAlert(ForeignPairFileText(target, foreign));
    return true;
}

bool IsFileHeld(const CPFileSpec& file)
{
    port::FileHandle handle = port::kInvalidFileHandle;
    const uint32_t error = port::OpenExistingFile(PathOf(file), port::kAccessRead, port::kShareNone, handle);
    port::CloseFile(handle);
    return error == port::kErrorSharingViolation;
}

void RequirePairFree(const CPFileSpec& target)
{
    for (FourCharCode type : {target.type, kPairCompanionType})
        if (IsFileHeld(PairFileOfType(target, type)))
            ThrowErrorCode(int32_t(port::kErrorSharingViolation));
}

void CompletePairSwitch(const CPFileSpec& target)
{
    try {
        const CPFileSpec temporary = PairTemporarySpec(target);
        const CPFileSpec mark = MarkSpec(target);
        if (IsFileHeld(PairFileOfType(temporary, target.type)) ||
            IsFileHeld(PairFileOfType(temporary, kPairCompanionType)))
            return; // a copy is being written
        if (Exists(mark)) {
            if (!IsFileHeld(PairFileOfType(target, target.type)) &&
                !IsFileHeld(PairFileOfType(target, kPairCompanionType)))
                MoveMarkedPair(target);
            return;
        }
        DiscardTemporaryPair(target);
        // A copy written through the temporary name, stopped in its turn, leaves one more level.
        const CPFileSpec nested = PairTemporarySpec(temporary);
        if (!IsFileHeld(PairFileOfType(nested, target.type)) &&
            !IsFileHeld(PairFileOfType(nested, kPairCompanionType)))
            DiscardTemporaryPair(temporary);
    } catch (...) {
    }
}

void DropLeftTemporaryPairs(const CPFileSpec& folder)
{
    try {
        std::string path(PStringView(folder.folder));
        if (path.size() > 1 && path.back() == '\\')
            path.pop_back();
        std::vector<port::FolderEntry> entries;
        if (port::ListFolder(path, entries) != port::kErrorNone)
            return;
        const std::string nested = std::string(kTemporarySuffix) + kTemporarySuffix;
        for (const port::FolderEntry& entry : entries) {
            const std::string_view name = entry.name;
            const size_t dot = name.rfind('.');
            if (dot == std::string_view::npos || dot < nested.size() ||
                name.substr(dot - nested.size(), nested.size()) != nested)
                continue;
            // The pair's files and the mark of its switch.
            static constexpr std::pair<std::string_view, FourCharCode> kTypes[] = {
                {".CPT", kPairMainTypes[0]}, {".GDC", kPairMainTypes[1]}, {".RSC", kPairCompanionType},
                {".CP~", FourCharLo(".CP~")}, {".GD~", FourCharLo(".GD~")}};
            for (const auto& [extension, type] : kTypes) {
                if (!port::EqualText(name.substr(dot), extension, true))
                    continue;
                CPFileSpec file = folder;
                SetPString(file.name, name.substr(0, dot));
                file.type = type;
                if (!IsFileHeld(file))
                    port::DeleteFile(path + "\\" + std::string(name));
            }
        }
    } catch (...) {
    }
}

bool CompleteMarkedPairSwitch(const CPFileSpec& target)
{
    if (!Exists(MarkSpec(target)))
        return false;
    CompletePairSwitch(target);
    return Exists(target);
}

bool PairSwitchPending(const CPFileSpec& target)
{
    return Exists(MarkSpec(target));
}

void SwitchPairIntoPlace(const CPFileSpec& target)
{
    port::FileHandle handle = port::kInvalidFileHandle;
    const CPFileSpec mark = MarkSpec(target);
    CPFileSpec other;
    if (FindOtherCasePairFile(target, other)) {
        DiscardTemporaryPair(target);
        throw CPException(ForeignPairFileText(target, other).GetPtr());
    }
    // The pair's new files take the owner, group and mode of those they replace before either is put
    // in place: a folder shared by several people keeps reaching the account, or nothing is changed.
    const CPFileSpec temporary = PairTemporarySpec(target);
    for (FourCharCode type : {target.type, kPairCompanionType}) {
        const CPFileSpec from = PairFileOfType(temporary, type);
        const CPFileSpec to = PairFileOfType(target, type);
        const uint32_t kept = Exists(from) ? port::TakeOwnerAndMode(PathOf(from), PathOf(to)) : port::kErrorNone;
        if (kept != port::kErrorNone) {
            DiscardTemporaryPair(target);
            NoteFileFailure(int32_t(kept), to);
            throw CPFileFailure(int32_t(kept), to);
        }
    }
    try {
        CPFileStream::AtWritePoint();
        if (Exists(mark))
            Check(port::DeleteFile(PathOf(mark)));
        Check(port::CreateNewFile(PathOf(mark), port::kAccessWrite, port::kShareNone, handle));
        Check(port::FlushFile(handle));
        Check(port::CloseFile(handle));
    } catch (...) {
        // Not marked whole: the switch is not made, and no copy is left to be taken for the pair.
        port::CloseFile(handle);
        DiscardTemporaryPair(target);
        throw;
    }
    try {
        MoveMarkedPair(target);
    } catch (...) {
        // Marked, the switch is the pair's: a failure that has passed is tried once more; one that
        // lasts leaves it to the pair's next opener.
        CompletePairSwitch(target);
        if (PairSwitchPending(target))
            throw;
    }
}

void DiscardTemporaryPair(const CPFileSpec& target)
{
    const CPFileSpec temporary = PairTemporarySpec(target);
    for (const CPFileSpec& file : {PairFileOfType(temporary, kPairCompanionType),
                                   PairFileOfType(temporary, target.type), MarkSpec(target)})
        if (Exists(file))
            port::DeleteFile(PathOf(file));
}

void WritePairInPlace(const CPFileSpec& target, const std::function<void(const CPFileSpec& temporary)>& write)
{
    RequirePairOwnFiles(target);
    CompletePairSwitch(target);
    RequirePairFree(target);
    DiscardTemporaryPair(target);
    try {
        write(PairTemporarySpec(target));
    } catch (...) {
        DiscardTemporaryPair(target);
        throw;
    }
    // Once marked, a switch stopped half way is finished by the pair's next writer or opener, never
    // taken apart.
    SwitchPairIntoPlace(target);
}

bool CopyFilePair(const CPFileSpec& source, const CPFileSpec& folder, ConstPStr newName)
{
    try {
        CPFileSpec target;
        MakeFileSpecInFolder(folder, newName, target, source.type);
        CompletePairSwitch(target);
        const CPFileSpec companion = PairFileOfType(source, kPairCompanionType);
        CPFileSpec foreign;
        if (Exists(target) || FindPairFileNotToWrite(target, foreign) || !Exists(source) || !Exists(companion))
            return false;
        const CPFileSpec temporary = PairTemporarySpec(target);
        DiscardTemporaryPair(target);
        if (port::CopyFile(PathOf(source), PathOf(temporary), true) != port::kErrorNone ||
            port::CopyFile(PathOf(companion), PathOf(PairFileOfType(temporary, kPairCompanionType)), true) !=
                port::kErrorNone) {
            DiscardTemporaryPair(target);
            return false;
        }
        SwitchPairIntoPlace(target);
        return true;
    } catch (...) {
        return false;
    }
}
