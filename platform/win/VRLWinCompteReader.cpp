#include "platform/win/VRLWinCompteReader.h"

#include "foundation/CPException.h"
#include "foundation/CPFileStream.h"
#include "foundation/CPResourceSet_T.h"
#include "foundation/CPStreamResourceStorage.h"
#include "foundation/FilePairFunctions.h"
#include "model/account/AccountRecords.h"
#include "model/account/AccountResourceSets.h"
#include "platform/win/CompteCommandJournal.h"
#include "platform/win/VRLWinCompte.h"

#include <cstring>
#include <vector>

void ReadCompteBlocks(CPFileStream& stream, CompteBlockArea& area)
{
    const int32_t length = stream.GetLength();
    const int32_t blocks =
        length > kCompteHeaderBlockSize ? (length - kCompteHeaderBlockSize) / kStoredBlockSize : 0;
    CompteAreaBytes bytes(size_t(blocks) * kStoredBlockSize);
    if (!bytes.empty()) {
        stream.Seek(kCompteHeaderBlockSize, kSeekFromStart);
        int32_t count = int32_t(bytes.size());
        stream.Read(bytes.data(), count);
        bytes.resize(size_t(count / kStoredBlockSize) * kStoredBlockSize);
    }
    area.Reset(kCompteHeaderBlockSize, std::move(bytes));
}

namespace {

// A pair that cannot be written (a read-only disk or folder) and holds nothing to settle: no
// command journal and no switch left half way.
bool ReadableAsItStands(const CPFileSpec& file)
{
    return CPFileStream(file).IsReadOnly() && CPFileStream(PairFileOfType(file, kPairCompanionType)).IsReadOnly() &&
           !CPFileStream(PairFileOfType(file, FourCharLo(".CPJ"))).Exists() && !PairSwitchPending(file);
}

} // namespace

VRLWinCompteReader::VRLWinCompteReader(const CPFileSpec& file)
{
    // Members already built are released by their owners if a later step fails. A ".RSC" that is
    // another document's (a group of the same name) is never read as this account's, nor its
    // journal settled into these files. A command a kill stopped is settled here as at the
    // account's own opening.
    RequirePairOwnFiles(file, PairUse::kRead);
    try {
        OpenCompteFilesSettled(file, mCompteStream, mResourceStream);
    } catch (const CPException&) {
        // On a read-only place nothing can be settled: a pair with nothing to settle is read as it
        // stands; one with a command to settle is refused, naming the file and why.
        if (!ReadableAsItStands(file))
            throw;
        mCompteStream = std::make_unique<CPFileStream>(file);
        mResourceStream = std::make_unique<CPFileStream>(PairFileOfType(file, kPairCompanionType));
        mCompteStream->Open(kPermissionRead);
        mResourceStream->Open(kPermissionRead);
    }
    mStorage = std::make_unique<CPStreamResourceStorage>(*mResourceStream, CPResourceOpening::kExisting);
    mCategories = std::make_unique<CPResourceSet_T<Categorie>>(*mStorage);
    mAffectations = std::make_unique<CPResourceSet_T<Affectation>>(*mStorage);
    mModes = std::make_unique<CPResourceSet_T<Mode>>(*mStorage);
    mTitres = std::make_unique<CPResourceSet_T<Titre>>(*mStorage);
}

VRLWinCompteReader::~VRLWinCompteReader()
{
    mCategories.reset();
    mAffectations.reset();
    mModes.reset();
    mTitres.reset();
    mNotes.reset();
    mStorage.reset();
    mResourceStream.reset();
    mCompteStream.reset();
}

CompteFileHeader VRLWinCompteReader::ReadHeader()
{
    CompteFileHeader header;
    InitCompteHeader(header);
    mCompteStream->Seek(0, kSeekFromStart);
    int32_t count = int32_t(sizeof header);
    mCompteStream->Read(&header, count);
    return header;
}

FourCharCode VRLWinCompteReader::GetCurrency()
{
    return ReadHeader().deviseCode;
}

MontantSet& VRLWinCompteReader::GetReport(MontantSet& report)
{
    report = ReadHeader().report;
    return report;
}

MontantSet& VRLWinCompteReader::GetOperationsSum(MontantSet& sums)
{
    sums = ReadHeader().sommes;
    return sums;
}

bool VRLWinCompteReader::FirstOperation(OperationRecord& record, int32_t& position)
{
    ReadCompteBlocks(*mCompteStream, mBlocks);
    return mBlocks.FirstOperation(record, position);
}

bool VRLWinCompteReader::NextOperation(OperationRecord& record, int32_t& position)
{
    return mBlocks.NextOperation(record, position);
}

CPResourceSet* VRLWinCompteReader::GetNotesTextSet()
{
    if (!mNotes)
        mNotes = std::make_unique<VRLCompteNotesTextSet>(*mStorage);
    return mNotes.get();
}

void VRLWinCompteReader::VisitDeletedOperations(const std::function<void(const OperationRecord&)>& visit)
{
    for (int32_t at = 0; at + kStoredBlockSize <= mBlocks.GetSize(); at += kStoredBlockSize) {
        OperationRecord record;
        std::memcpy(&record, mBlocks.GetData() + at, sizeof record);
        if (record.header.kind == kBlockKindOperation && record.header.flag != kBlockLive &&
            record.header.number != 0)
            visit(record);
    }
}

bool VRLWinCompteReader::FirstSousOperation(int32_t operationNumber, SousOperationRecord& record,
                                            int32_t& position)
{
    return mBlocks.FirstSousOperation(operationNumber, record, position);
}

bool VRLWinCompteReader::NextSousOperation(int32_t operationNumber, SousOperationRecord& record,
                                           int32_t& position)
{
    return mBlocks.NextSousOperation(operationNumber, record, position);
}
