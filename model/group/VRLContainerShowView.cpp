// The container's opening of the graphic environment's page.

#include "foundation/CPFileSpec.h"
#include "foundation/CPFilesPack.h"
#include "foundation/FileFunctions.h"
#include "foundation/Str255.h"
#include "model/group/VRLContainer.h"
#include "model/group/VRLShowView.h"

#include <cstdio>

namespace {

constexpr uint32_t kScriptPackBudget = 512;

} // namespace

void VRLContainer::ShowGraphicEnvironment()
{
    if (TheShowView != nullptr) {
        TheShowView->Show();
        return;
    }
    VRLShowViewMaker* maker = GetShowViewMaker();
    CPFileSpec folder;
    if (maker == nullptr || !GetEnvGraphFolder(folder))
        return;
    CPFileSpec guide;
    GetUserGuideFile(guide);
    CPFileSpec script;
    std::unique_ptr<VRLShowView> page;
    bool fromPack = false;
    try {
        if (MakeFileSpecInFolder(folder, Str255::FromUtf8("Script.SVS").GetPtr(), script, 0)) {
            page = maker->MakeFromFolder(folder, guide);
        } else if (MakeFileSpecInFolder(folder, Str255::FromUtf8("Script.SVP").GetPtr(), script, 0)) {
            if (!mScriptPack)
                mScriptPack = std::make_unique<CPFilesPack>(script, kScriptPackBudget);
            fromPack = true;
            page = maker->MakeFromPack(*mScriptPack, guide);
        }
        if (!page)
            return;
        TheShowView = page.get();
        if (page->OpenWindow()) {
            mShowView = std::move(page);
            return;
        }
    } catch (...) {
        // A damaged script or pack leaves the program without the environment, as a failed start.
        std::fprintf(stderr, "Virelle: the graphic environment could not start\n");
    }
    // A failed start: the page goes with its window, view and timer, and a pack it came from.
    TheShowView = nullptr;
    page.reset();
    if (fromPack)
        mScriptPack.reset();
}

void VRLContainer::CloseGraphicEnvironment()
{
    if (TheShowView == mShowView.get())
        TheShowView = nullptr;
    mShowView.reset();
}
