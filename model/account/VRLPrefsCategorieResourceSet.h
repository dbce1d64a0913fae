#pragma once
// The categories as a preferences window lists them: a live view over a categories set that lets
// every category through, in the set's order. Edits go to the categories set itself.

#include "foundation/CPSubResourceSet_T.h"
#include "model/account/AccountRecords.h"

class VRLPrefsCategorieResourceSet : public CPSubResourceSet_T<Categorie> {
public:
    explicit VRLPrefsCategorieResourceSet(CPResourceSet& categories)
        : CPSubResourceSet_T<Categorie>(categories)
    {
    }

    bool AcceptRecord(const Str255& /*name*/, const Categorie& /*record*/) override { return true; }

    // Every category is in the view, so a list built after the change still tells where a
    // written or renamed category stands: the pane hears that record's own message.
    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override
    {
        if (messageClass == kMsgClassResourceSet && sender == static_cast<CPBroadcaster*>(&GetParent()) &&
            (message == kMsgResourceWritten || message == kMsgResourceRenamed))
            GetView().EnsureBuilt();
        CPSubResourceSet_T<Categorie>::ListenToMessage(sender, messageClass, message, parameter);
    }
};
