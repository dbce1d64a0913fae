#pragma once
// A table header whose data lines are the children of one parent record in a hierarchical
// record set (0: the top level), named and coloured by a second set, optionally followed by an
// undefined line. It follows both sets and tells the table when their records change.

#include "foundation/CPListener.h"
#include "ui/views/CPTableHeader.h"

class CPResourceSet;

class CPSubResourceTableHeader : public CPTableHeader, public CPListener {
public:
    CPSubResourceTableHeader(CPTable* table, CPResourceSet* parentSet, CPResourceSet* namesSet, bool isRows);
    ~CPSubResourceTableHeader() override;

    int32_t CountItems() override;
    Str255& GetLineTitle(int16_t line, Str255& title, int16_t& style, CPRGBColor& color) override;
    int16_t GetLineId(int16_t line) override;
    int16_t FindLineOfId(int16_t id) override;
    // Only stores the id: the owner tells the table when the lines must be shown anew.
    virtual void SetParentId(int16_t id);
    virtual int16_t GetParentId() const;
    virtual bool HasUndefinedLine();
    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override;

private:
    int16_t CountChildren();

    CPResourceSet* mParentSet;
    CPResourceSet* mNamesSet;
    int16_t mParentId = 0;
};
