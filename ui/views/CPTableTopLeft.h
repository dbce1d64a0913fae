#pragma once
// The corner object of a table, where its two headers meet; the corner view shows it.

#include "foundation/CPBroadcaster.h"

class CPTable;

class CPTableTopLeft : public CPBroadcaster {
public:
    explicit CPTableTopLeft(CPTable* table) : mTable(table) {}
    ~CPTableTopLeft() override;

    virtual CPTable* GetTable() const { return mTable; }

private:
    CPTable* mTable;
};
