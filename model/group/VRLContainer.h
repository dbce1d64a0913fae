#pragma once
// The application container: the one object of the program that is neither a document nor a
// window. It keeps the list of open account documents and broadcasts the 'CONT' messages;
// everything reaches it through TheContainer. The group and window parts join it later.

#include "foundation/CPBroadcaster.h"
#include "foundation/CPObjectArray.h"
#include "foundation/FourCharCode.h"

#include <cstdint>

class VRLCompte;
struct CPFileSpec;

constexpr FourCharCode kMsgClassContainer = FourCharHi("CONT");
constexpr int32_t kMsgGroupeOpened = 1;    // parameter: the new active group
constexpr int32_t kMsgGroupeClosed = 2;    // no parameter
constexpr int32_t kMsgDocumentAdded = 3;   // parameter: the account document
constexpr int32_t kMsgDocumentRemoved = 4; // parameter: the account document, still listed

class VRLContainer : public CPBroadcaster {
public:
    VRLContainer();
    // Closes every open account first; empties TheContainer when it points here.
    ~VRLContainer() override;
    VRLContainer(const VRLContainer&) = delete;
    VRLContainer& operator=(const VRLContainer&) = delete;

    // First start step: the container becomes TheContainer.
    virtual void Start();

    // Appends the document unless it is listed already, then broadcasts ('CONT', 3).
    virtual void AddDocument(VRLCompte* document);
    // Broadcasts ('CONT', 4) with the document still listed, then takes it out; both steps run
    // whether or not it was listed.
    virtual void RemoveDocument(VRLCompte* document);
    virtual int16_t CountDocuments() const;
    // Document n, counting from 1; none out of range.
    virtual VRLCompte* GetNthDocument(int16_t n) const;
    // The first listed document whose file is `file` (closing ones included); false, `document`
    // untouched, when none is.
    virtual bool FindDocument(const CPFileSpec& file, VRLCompte*& document) const;
    // Deletes the first document while any is listed; each deletion takes it out.
    virtual void CloseAllDocuments();

private:
    CPObjectArray mDocuments;
};

// The application container; none before it starts.
extern VRLContainer* TheContainer;
