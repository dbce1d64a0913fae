#include "app/VRLMFCCompte.h"

#include "foundation/SystemUtilities.h"
#include "model/group/VRLUserPreferences.h"
#include "ui/views/CPWindowOwner.h"

void OpenModuleOfKind(CPWindowOwner* recorded, bool multipleKind,
                      const std::function<void(bool first)>& build)
{
    const bool shift = (GetModifierKeys() & kModifierShift) != 0;
    if (recorded != nullptr && !(multipleKind && shift)) {
        recorded->ShowWindow();
        return;
    }
    build(recorded == nullptr);
}

VRLMFCCompte::VRLMFCCompte(const CPFileSpec& file) : VRLWinCompte(CurrentGroupe, file, false) {}

// The storage layer deletes the modules (and stores their windows' places) before it frees
// the record sets they write to.
VRLMFCCompte::~VRLMFCCompte() = default;
