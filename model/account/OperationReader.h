#pragma once
// A reader of an account's operations in walk order, each followed on request by its split
// lines: what GetFirstOperation/GetNextOperation and GetFirstSousOperation/GetNextSousOperation
// give, in the same order. A store that holds its records in memory reads them in place,
// without a lookup per operation; the plain reader goes through the account's walks.

#include "model/account/OperationRecord.h"

#include <cstdint>

class VRLOperationReader {
public:
    virtual ~VRLOperationReader() = default;
    // The next live operation, nullptr at the end. Valid until the next read; the account must
    // not change while it is read.
    virtual const OperationRecord* NextOperation() = 0;
    // The next live split line of the operation read last, nullptr after its last one.
    virtual const SousOperationRecord* NextSousOperation() = 0;
    // The walk positions of the operation and of the split line read last, as the account's walks
    // answer them; meaningless before the first and after the last.
    virtual int32_t OperationPosition() const = 0;
    virtual int32_t SousOperationPosition() const = 0;
};

// Through the account's own walks, records copied.
class VRLCompteOperationReader : public VRLOperationReader {
public:
    explicit VRLCompteOperationReader(VRLCompte& account) : mCompte(account) {}
    const OperationRecord* NextOperation() override;
    const SousOperationRecord* NextSousOperation() override;
    int32_t OperationPosition() const override { return mPosition; }
    int32_t SousOperationPosition() const override { return mLinePosition; }

private:
    VRLCompte& mCompte;
    OperationRecord mOperation;
    SousOperationRecord mLine;
    int32_t mPosition = 0;
    int32_t mLinePosition = 0;
    bool mStarted = false;
    bool mLineStarted = false;
};
