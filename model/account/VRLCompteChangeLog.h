#pragma once
// The changes of an account that a caller wants undoable: each one changes the account at once
// and remembers how to take it back. The register's actions implement it; model code that makes
// such changes for them (predefined split lines...) takes this interface.

#include <cstdint>

struct OperationRecord;
struct SousOperationRecord;
struct RemiseSettings;

class VRLCompteChangeLog {
public:
    virtual ~VRLCompteChangeLog() = default;

    virtual void AddOperation(OperationRecord* record, int32_t& position) = 0;
    virtual void ModifyOperation(int32_t position, OperationRecord* record) = 0;
    virtual void DeleteOperation(int32_t position) = 0;
    virtual void AddSousOperation(int32_t operationPosition, SousOperationRecord* record, int32_t& position,
                                  bool parentInAction) = 0;
    virtual void ModifySousOperation(int32_t operationPosition, SousOperationRecord* record, int32_t position,
                                     bool parentInAction) = 0;
    virtual void DeleteSousOperation(int32_t operationPosition, int32_t position, bool parentInAction) = 0;
    virtual void ChangeRemiseSettings(const RemiseSettings* settings) = 0;
};
