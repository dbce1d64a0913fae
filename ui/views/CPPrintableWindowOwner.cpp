/*
 * Routes a window's three printing commands to the page format and print handler it inherits, and
 * passes other commands on to CPWindowOwner.
 */
#include "ui/views/CPPrintableWindowOwner.h"

#include "ui/views/CPPrintPreview.h"

// CPPrintHandler is the last base in the class declaration, so the other bases are already
// constructed when it receives pointers to them.
CPPrintableWindowOwner::CPPrintableWindowOwner(int32_t ownerValue)
    : CPWindowOwner(ownerValue), CPPrintHandler(this, this)
{
}

bool CPPrintableWindowOwner::FindCommandStatus(int32_t command, bool* enabled, bool* checked)
{
    if (command == kCmdPageSetup || command == kCmdPrint || command == kCmdPrintPreview) {
        // The owner's answer and the controller's, which is the format's.
        *enabled = CanPrint() && CPPrintHandler::CanPrint();
        return true;
    }
    return CPWindowOwner::FindCommandStatus(command, enabled, checked);
}

bool CPPrintableWindowOwner::ObeyCommand(int32_t command)
{
    switch (command) {
    case kCmdPageSetup:
        DoPageSetup();
        // Runs even after a cancelled setup.
        PageSetupEnded();
        return true;
    case kCmdPrint:
        DoPrint();
        return true;
    case kCmdPrintPreview:
        DoPrintPreview();
        return true;
    default:
        return CPWindowOwner::ObeyCommand(command);
    }
}
