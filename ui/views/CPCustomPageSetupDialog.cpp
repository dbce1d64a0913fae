/*
 * Passes only the format on to PageSetupDialog, with true as its second argument.
 */
#include "ui/views/CPCustomPageSetupDialog.h"

CPCustomPageSetupDialog::CPCustomPageSetupDialog(CPPrintFormat& format, uint32_t, void*)
    : PageSetupDialog(format, true)
{
}
