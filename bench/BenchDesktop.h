#pragma once
// The desktop the register's and the statements' benchmarks run their commands in: the Qt
// application, a started container, an open group in memory with two amount decimals, and dialogs
// that answer without a person. Made in that order and taken down in the reverse order.

#include "foundation/CPScriptedDialogServices.h"
#include "model/group/VRLContainer.h"
#include "model/group/tests/MemoryGroupe.h"
#include "port/gui/GuiApplication.h"

#include <memory>

namespace bench {

class BenchDesktop {
public:
    BenchDesktop()
    {
        port::gui::EnsureApplication();
        mContainer = std::make_unique<VRLContainer>();
        mContainer->Start();
        mGroupe = std::make_unique<MemoryGroupe>();
        mGroupe->SetAmountDecimals(2);
        mDialogs = std::make_unique<CPScriptedDialogServices>();
    }
    BenchDesktop(const BenchDesktop&) = delete;
    BenchDesktop& operator=(const BenchDesktop&) = delete;

private:
    std::unique_ptr<VRLContainer> mContainer;
    std::unique_ptr<MemoryGroupe> mGroupe;
    std::unique_ptr<CPScriptedDialogServices> mDialogs;
};

} // namespace bench
