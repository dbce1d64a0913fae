#include "foundation/FilePairFunctions.h"

#include "foundation/CPErrorCode.h"
#include "foundation/CPFileStream.h"
#include "foundation/FileFunctions.h"
#include "foundation/Str255.h"
#include "port/sys/Files.h"

#include <string>

namespace {

constexpr char kTemporarySuffix[] = "~copie~";

std::string PathOf(const CPFileSpec& spec)
{
    return std::string(Str255::FromFileSpec(spec).View());
}

bool Exists(const CPFileSpec& file)
{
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

void Check(uint32_t error)
{
    if (error != port::kErrorNone)
        ThrowErrorCode(int32_t(error));
}

// Each temporary file still there replaces its final one; the mark goes last.
void MoveMarkedPair(const CPFileSpec& target)
{
    const CPFileSpec temporary = PairTemporarySpec(target);
    for (FourCharCode type : {target.type, kPairCompanionType}) {
        const CPFileSpec from = PairFileOfType(temporary, type);
        if (!Exists(from))
            continue;
        const CPFileSpec to = PairFileOfType(target, type);
        CPFileStream::AtWritePoint();
        if (Exists(to)) {
            Check(port::DeleteFile(PathOf(to)));
            // The final file is missing until the move: whoever finds it so finishes the switch.
            CPFileStream::AtWritePoint();
        }
        Check(port::MoveFile(PathOf(from), PathOf(to)));
    }
    CPFileStream::AtWritePoint();
    Check(port::DeleteFile(PathOf(MarkSpec(target))));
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
    name = name.substr(0, kPStringMax - (sizeof kTemporarySuffix - 1)) + kTemporarySuffix;
    SetPString(spec.name, name);
    return spec;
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

void SwitchPairIntoPlace(const CPFileSpec& target)
{
    port::FileHandle handle = port::kInvalidFileHandle;
    const CPFileSpec mark = MarkSpec(target);
    CPFileStream::AtWritePoint();
    if (Exists(mark))
        Check(port::DeleteFile(PathOf(mark)));
    Check(port::CreateNewFile(PathOf(mark), port::kAccessWrite, port::kShareNone, handle));
    Check(port::FlushFile(handle));
    Check(port::CloseFile(handle));
    MoveMarkedPair(target);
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
        if (Exists(target) || !Exists(source) || !Exists(companion))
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
