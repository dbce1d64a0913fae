#include "model/group/VRLContainer.h"

#include "model/account/VRLCompte.h"

VRLContainer* TheContainer = nullptr;

VRLContainer::VRLContainer() = default;

VRLContainer::~VRLContainer()
{
    try {
        CloseAllDocuments();
    } catch (...) {
        // A destructor lets nothing out; every account closes itself as it goes.
    }
    if (TheContainer == this)
        TheContainer = nullptr;
}

void VRLContainer::Start()
{
    TheContainer = this;
}

void VRLContainer::AddDocument(VRLCompte* document)
{
    if (document == nullptr || !mDocuments.AddObjectOnce(document))
        return;
    Broadcast(kMsgClassContainer, kMsgDocumentAdded, document);
}

void VRLContainer::RemoveDocument(VRLCompte* document)
{
    // The document leaves the list even when a listener fails: it is about to be deleted.
    try {
        Broadcast(kMsgClassContainer, kMsgDocumentRemoved, document);
    } catch (...) {
        mDocuments.RemoveObject(document);
        throw;
    }
    mDocuments.RemoveObject(document);
}

int16_t VRLContainer::CountDocuments() const
{
    return int16_t(mDocuments.GetCount());
}

VRLCompte* VRLContainer::GetNthDocument(int16_t n) const
{
    if (n < 1 || n > CountDocuments())
        return nullptr;
    return static_cast<VRLCompte*>(mDocuments.GetObjectAt(uint32_t(n)));
}

bool VRLContainer::FindDocument(const CPFileSpec& file, VRLCompte*& document) const
{
    for (int16_t n = 1; n <= CountDocuments(); ++n) {
        VRLCompte* candidate = GetNthDocument(n);
        if (candidate != nullptr && candidate->IsFile(file)) {
            document = candidate;
            return true;
        }
    }
    return false;
}

void VRLContainer::CloseAllDocuments()
{
    while (CountDocuments() > 0) {
        VRLCompte* first = GetNthDocument(1);
        delete first;
        // A document that failed to leave the list must not be deleted twice.
        mDocuments.RemoveObject(first);
    }
}
