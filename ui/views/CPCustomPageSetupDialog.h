#pragma once
// The page setup of a format with an options button (control 1000 of template 980) that
// opens the module's own printing options: subclasses implement DoOptions.

#include "ui/views/PageSetupDialog.h"

class CPCustomPageSetupDialog : public PageSetupDialog {
public:
    // The flags and the parent window of the platform's dialog are taken and not used.
    explicit CPCustomPageSetupDialog(CPPrintFormat& format, uint32_t flags = 0, void* parent = nullptr);

    virtual void DoOptions() = 0;

protected:
    void OnOptions() override { DoOptions(); }
};
