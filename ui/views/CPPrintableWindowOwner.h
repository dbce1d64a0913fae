#pragma once
// The window owner that can be printed: its own printable part, page format and print
// controller, and the three printing commands of a window's menu (page setup, print, print
// preview). Every module derives from it and overrides the printable part.

#include "ui/views/CPPrintFormat.h"
#include "ui/views/CPPrintHandler.h"
#include "ui/views/CPPrintable.h"
#include "ui/views/CPWindowOwner.h"

class CPPrintableWindowOwner : public CPWindowOwner,
                               public CPPrintable,
                               public CPPrintFormat,
                               public CPPrintHandler {
public:
    explicit CPPrintableWindowOwner(int32_t ownerValue = 0);
    ~CPPrintableWindowOwner() override = default;

    bool FindCommandStatus(int32_t command, bool* enabled, bool* checked) override;
    bool ObeyCommand(int32_t command) override;

    virtual bool CanPrint() override { return true; }
    virtual void DoPageSetup() { CPPrintFormat::DoPageSetup(); }
    // The page setup command ended (confirmed or not); an owner that keeps its format stores it
    // here when it changed.
    virtual void PageSetupEnded() {}
    using CPPrintHandler::DoPrint;
    virtual void DoPrint() { CPPrintHandler::DoPrint(true); }
    virtual void DoPrintPreview() override { CPPrintHandler::DoPrintPreview(); }
};
