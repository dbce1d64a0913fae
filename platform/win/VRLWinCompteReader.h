#pragma once
// Reads another account's ".CPT" file and four sets of its ".RSC" companion without opening it
// as a document, for the register's import: both files are held exclusively while the reader
// lives (an account open anywhere refuses with 32), and nothing is ever written to them. A ".CPT"
// beside a group's ".GDC" of its name is refused before anything is opened (49029): its ".RSC"
// and journal are the group's. The walk starts at the first block after the header, so the
// blocks kept before the working area come first.

#include "model/account/VRLCompteReader.h"
#include "platform/win/CompteBlockArea.h"

#include <memory>

class CPFileStream;
class CPStreamResourceStorage;
struct CPFileSpec;
struct CompteFileHeader;

class VRLWinCompteReader : public VRLCompteReader {
public:
    explicit VRLWinCompteReader(const CPFileSpec& file);
    ~VRLWinCompteReader() override;

    FourCharCode GetCurrency() override;
    MontantSet& GetReport(MontantSet& report) override;
    MontantSet& GetOperationsSum(MontantSet& sums) override;
    // Reads the file's blocks (only whole blocks) and answers the first live operation.
    bool FirstOperation(OperationRecord& record, int32_t& position) override;
    bool NextOperation(OperationRecord& record, int32_t& position) override;
    bool FirstSousOperation(int32_t operationNumber, SousOperationRecord& record, int32_t& position) override;
    bool NextSousOperation(int32_t operationNumber, SousOperationRecord& record, int32_t& position) override;
    void VisitDeletedOperations(const std::function<void(const OperationRecord&)>& visit) override;
    CPResourceSet* GetNotesTextSet() override;
    CPResourceSet_T<Categorie>& GetCategoriesSet() override { return *mCategories; }
    CPResourceSet_T<Affectation>& GetAffectationsSet() override { return *mAffectations; }
    CPResourceSet_T<Mode>& GetModesSet() override { return *mModes; }
    CPResourceSet_T<Titre>& GetTitresSet() override { return *mTitres; }

private:
    CompteFileHeader ReadHeader();

    CompteBlockArea mBlocks;
    std::unique_ptr<CPFileStream> mCompteStream;
    std::unique_ptr<CPFileStream> mResourceStream;
    std::unique_ptr<CPStreamResourceStorage> mStorage;
    std::unique_ptr<CPResourceSet_T<Categorie>> mCategories;
    std::unique_ptr<CPResourceSet_T<Affectation>> mAffectations;
    std::unique_ptr<CPResourceSet_T<Mode>> mModes;
    std::unique_ptr<CPResourceSet_T<Titre>> mTitres;
    std::unique_ptr<CPResourceSet> mNotes; // made at the first request
};

// Reads the whole ".CPT" file from its first block after the header into `area`; a tail shorter
// than a block is left out. Shared by the reader and the copy maker.
void ReadCompteBlocks(CPFileStream& stream, CompteBlockArea& area);
// Each live operation block of a closed account's ".CPT", open in `stream` (VRLWinCompte.cpp).
void VisitStoredOperationsOf(CPFileStream& stream, const std::function<void(const OperationRecord&)>& visit);
