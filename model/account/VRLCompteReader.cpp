/*
 * Walks another account's operations and split lines, giving the names behind the ids each record
 * stores. Each public walk empties the caller's names, lets the derived reader's virtual step
 * fetch a record and, only if there was one, hands it to a naming helper that resolves its ids
 * through NameOf. No state is kept here: the caller's position carries a walk from one call to the
 * next.
 */
#include "model/account/VRLCompteReader.h"

#include "foundation/CPResourceSet_T.h"
#include "foundation/Str255.h"
#include "model/account/AccountRecords.h"

namespace {

// Id 0 means no reference and is never looked up. The name is cleared first, so an id the set
// lacks cannot leave the previous record's name behind.
void NameOf(CPResourceSet& set, int16_t id, Str255& name)
{
    name = Str255();
    if (id != 0 && set.Exists(id))
        set.GetName(id, name);
}

} // namespace

void VRLCompteReader::NameOperation(const OperationRecord& record, Str255& categorie, Str255& affectation,
                                    Str255& mode, Str255& titre)
{
    NameOf(GetCategoriesSet(), record.categoryId, categorie);
    NameOf(GetAffectationsSet(), record.affectationId, affectation);
    NameOf(GetModesSet(), record.modeId, mode);
    NameOf(GetTitresSet(), record.titreId, titre);
}

void VRLCompteReader::NameSousOperation(const SousOperationRecord& record, Str255& categorie,
                                        Str255& affectation)
{
    NameOf(GetCategoriesSet(), record.categoryId, categorie);
    NameOf(GetAffectationsSet(), record.affectationId, affectation);
}

bool VRLCompteReader::ReadFirstOperation(OperationRecord& record, Str255& categorie, Str255& affectation,
                                         Str255& mode, Str255& titre, int32_t& position)
{
    categorie = affectation = mode = titre = Str255();
    // At the end of the walk the names are already empty, so the caller never sees those of the
    // last record again.
    if (!FirstOperation(record, position))
        return false;
    NameOperation(record, categorie, affectation, mode, titre);
    return true;
}

bool VRLCompteReader::ReadNextOperation(OperationRecord& record, Str255& categorie, Str255& affectation,
                                        Str255& mode, Str255& titre, int32_t& position)
{
    categorie = affectation = mode = titre = Str255();
    if (!NextOperation(record, position))
        return false;
    NameOperation(record, categorie, affectation, mode, titre);
    return true;
}

// Walking split lines inside an operation walk takes a second position variable, since a shared
// one would lose the outer walk's place.
bool VRLCompteReader::ReadFirstSousOperation(int32_t operationNumber, SousOperationRecord& record,
                                             Str255& categorie, Str255& affectation, int32_t& position)
{
    categorie = affectation = Str255();
    if (!FirstSousOperation(operationNumber, record, position))
        return false;
    NameSousOperation(record, categorie, affectation);
    return true;
}

bool VRLCompteReader::ReadNextSousOperation(int32_t operationNumber, SousOperationRecord& record,
                                            Str255& categorie, Str255& affectation, int32_t& position)
{
    categorie = affectation = Str255();
    if (!NextSousOperation(operationNumber, record, position))
        return false;
    NameSousOperation(record, categorie, affectation);
    return true;
}
