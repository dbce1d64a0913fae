/*
 * Turns the account's first/next calls into a single repeated call, with two flags telling which
 * one is due. The split lines depend on the operation read last.
 */
#include "model/account/OperationReader.h"

#include "model/account/VRLCompte.h"

#include <memory>

const OperationRecord* VRLCompteOperationReader::NextOperation()
{
    const bool found = mStarted ? mCompte.GetNextOperation(mOperation, mPosition)
                                : mCompte.GetFirstOperation(mOperation, mPosition);
    mStarted = true;
    // The next request for a line must start at the first line of the new operation.
    mLineStarted = false;
    return found ? &mOperation : nullptr;
}

const SousOperationRecord* VRLCompteOperationReader::NextSousOperation()
{
    const int32_t number = mOperation.header.number;
    const bool found = mLineStarted ? mCompte.GetNextSousOperation(number, mLine, mLinePosition)
                                    : mCompte.GetFirstSousOperation(number, mLine, mLinePosition);
    mLineStarted = true;
    return found ? &mLine : nullptr;
}

std::unique_ptr<VRLOperationReader> VRLCompte::ReadOperations()
{
    // The reader keeps a reference to this account and must not outlive it.
    return std::make_unique<VRLCompteOperationReader>(*this);
}
