#pragma once
// A table header whose data lines are the records of a record set, in the set's index order,
// optionally followed by an undefined line (records without a value, id 0). It follows the
// set's changes and tells the table, which refills its buffer and broadcasts.

#include "foundation/CPListener.h"
#include "ui/views/CPTableHeader.h"

class CPResourceSet;

class CPResourceTableHeader : public CPTableHeader, public CPListener {
public:
    CPResourceTableHeader(CPTable* table, CPResourceSet* recordSet, bool isRows);
    ~CPResourceTableHeader() override;

    CPResourceSet* GetResourceSet() const { return mRecordSet; }

    int32_t CountItems() override;
    Str255& GetLineTitle(int16_t line, Str255& title, int16_t& style, CPRGBColor& color) override;
    int16_t GetLineId(int16_t line) override;
    int16_t FindLineOfId(int16_t id) override;
    virtual bool HasUndefinedLine();
    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override;

private:
    CPResourceSet* mRecordSet;
};

// Whether an 'RSRC' message changes the records a header shows.
bool IsRecordsChangeMessage(FourCharCode messageClass, int32_t message);
