#pragma once
// Reads the operations of an account file that is not open as a document, giving with each
// record the names of the category, affectation, payment mode and security it refers to, looked
// up in that account's own sets, so that an import matches them by name. The storage layer
// reads the file (VRLWinCompteReader).

#include "foundation/FourCharCode.h"
#include "model/account/MontantSet.h"
#include "model/account/OperationRecord.h"

#include <cstdint>
#include <functional>

class CPResourceSet;
class Str255;
struct Categorie;
struct Affectation;
struct Mode;
struct Titre;
template <typename X> class CPResourceSet_T;

class VRLCompteReader {
public:
    virtual ~VRLCompteReader() = default;

    // The other account's header: currency (0 none), opening balances, live operations' sums.
    virtual FourCharCode GetCurrency() = 0;
    virtual MontantSet& GetReport(MontantSet& report) = 0;
    virtual MontantSet& GetOperationsSum(MontantSet& sums) = 0;
    // Live operations in file order; the position is kept by the caller between calls.
    virtual bool FirstOperation(OperationRecord& record, int32_t& position) = 0;
    virtual bool NextOperation(OperationRecord& record, int32_t& position) = 0;
    // Live split lines of one operation number, after FirstOperation has read the file.
    virtual bool FirstSousOperation(int32_t operationNumber, SousOperationRecord& record,
                                    int32_t& position) = 0;
    virtual bool NextSousOperation(int32_t operationNumber, SousOperationRecord& record,
                                   int32_t& position) = 0;
    // The operations the file holds deleted (their blocks kept, flagged deleted or freed), in file order,
    // after FirstOperation has read the file; a reader of no such file has none.
    virtual void VisitDeletedOperations(const std::function<void(const OperationRecord&)>&) {}
    // The notes of the notes window the file keeps (by id, name and text); none for a reader of no
    // such file.
    virtual CPResourceSet* GetNotesTextSet() { return nullptr; }
    virtual CPResourceSet_T<Categorie>& GetCategoriesSet() = 0;
    virtual CPResourceSet_T<Affectation>& GetAffectationsSet() = 0;
    virtual CPResourceSet_T<Mode>& GetModesSet() = 0;
    virtual CPResourceSet_T<Titre>& GetTitresSet() = 0;

    // The walks with names: each name is emptied first, and stays empty when its set has no
    // record of the id.
    bool ReadFirstOperation(OperationRecord& record, Str255& categorie, Str255& affectation, Str255& mode,
                            Str255& titre, int32_t& position);
    bool ReadNextOperation(OperationRecord& record, Str255& categorie, Str255& affectation, Str255& mode,
                           Str255& titre, int32_t& position);
    bool ReadFirstSousOperation(int32_t operationNumber, SousOperationRecord& record, Str255& categorie,
                                Str255& affectation, int32_t& position);
    bool ReadNextSousOperation(int32_t operationNumber, SousOperationRecord& record, Str255& categorie,
                               Str255& affectation, int32_t& position);

private:
    void NameOperation(const OperationRecord& record, Str255& categorie, Str255& affectation, Str255& mode,
                       Str255& titre);
    void NameSousOperation(const SousOperationRecord& record, Str255& categorie, Str255& affectation);
};
