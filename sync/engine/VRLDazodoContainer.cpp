/*
 * Opens, watches and closes the engine's group and account documents. An existing file is
 * registered with mFiles before a document is built on it, and NoteChanged tells mFiles which ones
 * the run writes to. Closing a group drops the account handles, closes the accounts, settles their
 * files through CompteClosed while the group still lives, and only then lets mFiles restore the
 * rest. An account can be opened only while CurrentGroupe is set.
 */
#include "sync/engine/VRLDazodoContainer.h"

#include "foundation/CPDialogServices.h"
#include "foundation/CPErrorCode.h"
#include "foundation/CPException.h"
#include "foundation/CPFileStream.h"
#include "foundation/FilePairFunctions.h"
#include "model/group/VRLGlobalPreferences.h"
#include "platform/win/ClosedCompteWrites.h"
#include "platform/win/VRLWinCompte.h"
#include "sync/engine/VRLDazodoEngine.h"
#include "sync/engine/VRLDazodoSynchroRecords.h"

#include <memory>

namespace {

constexpr FourCharCode kContainerGroupeFileType = FourCharLo(".GDC");
constexpr int16_t kDocumentErrorsList = 351;
constexpr int16_t kTextNoGroupeOpen = 6; // 35106

} // namespace

VRLDazodoContainer::~VRLDazodoContainer()
{
    // Handles go first, so that none still names a document the closing below deletes. Restore
    // stands after the try because it has to run even when a close fails, and no exception of a
    // close may leave a destructor.
    EngineHandles().RemoveKind(VRLDazodoHandles::Kind::kCompte);
    EngineHandles().RemoveKind(VRLDazodoHandles::Kind::kGroupe);
    try {
        CloseAllDocuments();
        ComptesClosed();
    } catch (...) {
        ReportEngineFailure();
    }
    mFiles.Restore();
}

VRLUserPreferences* VRLDazodoContainer::CreateGroupeDocument(const CPFileSpec& file, bool& isNew)
{
    CPFileStream stream(file);
    isNew = !stream.Exists();
    if (!isNew && stream.GetFileType(true) != kContainerGroupeFileType)
        throw CPException(2, kErrorTextList, kTextGeneralError);
    if (!isNew)
        mFiles.Watch(file, true);
    auto* document = new VRLDazodoUserPreferences(TheGlobalPreferences, file, *this);
    CurrentGroupe = document;
    return document;
}

void VRLDazodoContainer::CloseGroupe(VRLUserPreferences** groupe)
{
    if (groupe != nullptr && *groupe != nullptr) {
        // The order matters: CompteClosed works through CurrentGroupe, so the accounts are settled
        // before the base class closes the group, and the files are restored only after both.
        EngineHandles().RemoveKind(VRLDazodoHandles::Kind::kCompte);
        CloseAllDocuments();
        ComptesClosed();
        EngineHandles().RemoveObject(*groupe);
    }
    VRLWinContainer::CloseGroupe(groupe);
    mFiles.Restore();
}

void VRLDazodoContainer::CompteClosed(const CPFileSpec& file)
{
    VRLUserPreferences* groupe = CurrentGroupe;
    if (mFiles.Closed(file, [&] { return groupe != nullptr && ClosedCompteFilesAsLeft(*groupe, file); }))
        NoteClosedCompteFilesLeft(*groupe, file);
}

void VRLDazodoContainer::ComptesClosed()
{
    for (const CPFileSpec& file : mFiles.Comptes())
        CompteClosed(file);
}

void VRLDazodoContainer::RemoveDocument(VRLCompte* document)
{
    EngineHandles().RemoveObject(document);
    VRLWinContainer::RemoveDocument(document);
}

bool VRLDazodoContainer::CreateCompteDocument(const CPFileSpec&, VRLCompte*&)
{
    return false;
}

bool VRLDazodoContainer::CreateCompteFile(const CPFileSpec&, VRLCompte*&)
{
    return false;
}

bool VRLDazodoContainer::OpenCompte(const CPFileSpec& file, VRLCompte*& document, uint8_t option)
{
    CPFileStream stream(file);
    document = nullptr;
    if (FindDocument(file, document)) {
        document->ShowRegister();
        return false;
    }
    if (CurrentGroupe == nullptr) {
        ShowAlertById(kDocumentErrorsList, kTextNoGroupeOpen);
        return false;
    }
    // A switch a killed command left (the file removed, its copy marked beside it) is finished.
    CompletePairSwitch(file);
    // Asked only after the pair switch is finished, since that may have brought the file back.
    if (!stream.Exists() || stream.GetFileType(true) != kCompteFileType) {
        SetLastCompteOpenFailure(kSynchroReasonGone);
        return false;
    }
    mFiles.Watch(file);
    std::unique_ptr<VRLWinCompte> compte;
    try {
        compte = std::make_unique<VRLWinCompte>(this, file, option != 0);
        // What a stopped run left half written (blocks without the header that counts them) is
        // repaired as the desktop program repairs it at opening: no person is there to be asked.
        compte->RepairWithoutAsking();
        compte->Initialise(false, true);
        // A repaired file keeps its repair: it is not put back as it was.
        if (compte->Repaired())
            mFiles.Changed(file);
    } catch (...) {
        // A refused opening leaves both files as they were; a declined password shows nothing.
        try {
            // Rethrown only to sort it by type: a CPException passes on its own code, anything
            // else counts as refused. The document is then deleted while the outer handler still
            // holds the exception.
            throw;
        } catch (const CPException& failure) {
            SetLastCompteOpenFailure(failure.GetCode());
        } catch (...) {
            SetLastCompteOpenFailure(kSynchroReasonRefused);
        }
        compte.reset();
        ReportEngineFailure();
        return false;
    }
    // Ownership leaves the unique_ptr only here, past the steps that can throw.
    document = compte.release();
    return true;
}

void VRLDazodoContainer::NoteChanged(VRLCompte& document)
{
    CPFileSpec file;
    document.GetFileSpec(file);
    mFiles.Changed(file);
}

VRLCompte* VRLDazodoUserPreferences::OpenCompteFile(const CPFileSpec& file)
{
    VRLCompte* document = nullptr;
    // The result is not needed here: an account that is already open returns false and still sets
    // document, so the pointer alone tells the caller what it got.
    mContainer.OpenCompte(file, document, 0);
    return document;
}
