/*
 * Binds a module to a group's life, its listeners, its accounts and its commands. The constructor
 * attaches the module to the group, and Start then adds the listeners, announces the change and
 * offers the accounts already open. After that, ListenToMessage turns the group's attach and
 * detach messages into CompteOpened and CompteClosed, for accounts of the module's kind. Menu
 * commands go down a chain that stops at the first taker: the state commands here, the module
 * base, the group, then the container.
 */
#include "modules/common/VRLUserModule.h"

#include "model/account/VRLCompte.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/VRLContainer.h"
#include "model/group/VRLUserPreferences.h"
#include "model/group/VRLUserRecordSets.h"
#include "modules/common/VRLCompteModule.h"

namespace {

// Null when the group has no record sets, so the module base then receives a null page setup set.
VRLPageSetupSet* PageSetupsOf(VRLUserPreferences* groupe)
{
    VRLUserRecordSets* sets = groupe->GetRecordSets();
    return sets != nullptr ? sets->pageSetups.get() : nullptr;
}

} // namespace

// The bases are built from the groupe parameter because mGroupe is not set yet at that point. The
// group is dereferenced in this list, so it must not be null.
VRLUserModule::VRLUserModule(VRLUserPreferences* groupe, uint8_t kind, int16_t pageSetupId)
    : VRLModule(*groupe, PageSetupsOf(groupe), pageSetupId), CPLifeDependant(groupe), mGroupe(groupe),
      mDizorod(&groupe->GetDizorodSet()), mKind(kind)
{
    groupe->AttachObject(this);
}

VRLUserModule::~VRLUserModule()
{
    mGroupe->DetachObject(this);
}

void VRLUserModule::Start()
{
    Refresh();
    // The container may be absent, so it is tested for null wherever this class uses it.
    if (TheContainer != nullptr)
        TheContainer->AddListener(this, false);
    mGroupe->AddListener(this, false);
    mGroupe->GetDevisesSet().AddListener(this, false);
    mDizorod->AddListener(this, false);
    // Sent before AttachDizorod, so listeners hear of the changed module before its accounts are
    // added.
    BroadcastChanged();
    AttachDizorod();
}

void VRLUserModule::BroadcastChanged()
{
    Broadcast(kMsgClassUserModule, kMsgUserModuleChanged, nullptr);
}

void VRLUserModule::AttachDizorod()
{
    const int32_t count = CountDizorod();
    // n counts only the accounts of this kind, while position is the account's place as the group
    // answers it. With three accounts of the kind the loop asks for 1, 2 and 3, and a reference
    // that is not found is passed over without ending the loop.
    for (int16_t n = 1; n <= count; ++n) {
        int16_t position = 0;
        if (!GetNthCompte(n, position))
            continue;
        VRLCompte* document = nullptr;
        if (mGroupe->FindOpenCompteDocument(position, document, false) && document != nullptr &&
            !document->IsClosed())
            AddCompte(document);
    }
    // Sent once after the loop, even when no account was open.
    Broadcast(kMsgClassUserModule, kMsgUserModuleAttached, nullptr);
}

int32_t VRLUserModule::CountDizorod()
{
    return mGroupe->CountDizorodOfKind(mKind);
}

bool VRLUserModule::GetNthCompte(int16_t n, int16_t& position)
{
    return mGroupe->FindNthCompteOfKind(n, mKind, position);
}

bool VRLUserModule::FindInGroupe(int32_t& position)
{
    return mGroupe->FindObject(this, position);
}

void VRLUserModule::StartListening()
{
    // mDizorod points into the group's own set, so it has to change together with mGroupe. With no
    // current group, the one already held stays.
    if (CurrentGroupe != nullptr) {
        mGroupe = CurrentGroupe;
        mDizorod = &CurrentGroupe->GetDizorodSet();
        mDizorod->AddListener(this, false);
    }
    VRLModule::StartListening();
}

void VRLUserModule::StopListeningToGroupe()
{
    if (TheContainer != nullptr)
        TheContainer->RemoveListener(this);
    mGroupe->GetDevisesSet().RemoveListener(this);
    mDizorod->RemoveListener(this);
}

void VRLUserModule::ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                                    void* parameter)
{
    if (messageClass == kMsgClassGroupe && sender == mGroupe) {
        // The listeners are dropped while the group and its sets can still be reached, and the
        // message is not passed on to the module base.
        if (message == kMsgGroupeClosing) {
            StopListeningToGroupe();
            return;
        }
        // The cast is made before the message is known. The pointer is followed only for the
        // attach and detach messages, and only when it is not null.
        auto* document = static_cast<VRLCompte*>(parameter);
        if ((message == kMsgGroupeCompteAttached || message == kMsgGroupeCompteDetached) &&
            document != nullptr && mGroupe->IsCompteDocumentOfKind(*document, mKind)) {
            if (message == kMsgGroupeCompteAttached)
                CompteOpened(document);
            else
                CompteClosed(document);
        }
    }
    // Account messages reach the base as well, after the module's own reaction to them.
    VRLModule::ListenToMessage(sender, messageClass, message, parameter);
}

bool VRLUserModule::FindOwnCommandStatus(int32_t command, bool* enabled, bool* checked)
{
    // Callers may pass null for either answer they do not need. The true it returns means that the
    // command is known here, not that it is enabled.
    auto answer = [&](bool on, bool mark) {
        if (enabled != nullptr)
            *enabled = on;
        if (checked != nullptr)
            *checked = mark;
        return true;
    };
    switch (command) {
    case kCmdShowPrevu:
        return answer(true, IsPrevuShown());
    case kCmdShowEngage:
        return answer(true, IsEngageShown());
    case kCmdShowPointe:
        return answer(true, IsPointeShown());
    case kCmdShowAll:
        // Enabled as long as one state is hidden: with the first two shown and the third hidden,
        // the inner test is false and the command is on.
        return answer(!(IsPrevuShown() && IsEngageShown() && IsPointeShown()), false);
    default:
        return false;
    }
}

bool VRLUserModule::ObeyOwnCommand(int32_t command)
{
    switch (command) {
    case kCmdShowPrevu:
        // Each toggle inverts its own state and passes the other two as they are. From shown,
        // hidden, shown, kCmdShowEngage gives true, true, true.
        SetShownStates(!IsPrevuShown(), IsEngageShown(), IsPointeShown());
        return true;
    case kCmdShowEngage:
        SetShownStates(IsPrevuShown(), !IsEngageShown(), IsPointeShown());
        return true;
    case kCmdShowPointe:
        SetShownStates(IsPrevuShown(), IsEngageShown(), !IsPointeShown());
        return true;
    case kCmdShowAll:
        SetShownStates(true, true, true);
        return true;
    default:
        return false;
    }
}

bool VRLUserModule::FindCommandStatus(int32_t command, bool* enabled, bool* checked)
{
    if (FindOwnCommandStatus(command, enabled, checked))
        return true;
    // The backup is the group's: the module base would answer it disabled.
    if (command != kCmdBackup && VRLModule::FindCommandStatus(command, enabled, checked))
        return true;
    if (mGroupe->FindCommandStatus(command, enabled, checked))
        return true;
    return TheContainer != nullptr && TheContainer->FindCommandStatus(command, enabled, checked);
}

bool VRLUserModule::ObeyCommand(int32_t command)
{
    // The same order as FindCommandStatus, with the same exception for the backup, so the object
    // that answered a command's status is also asked first to carry it out. Keep the two methods
    // in step.
    if (ObeyOwnCommand(command))
        return true;
    if (command != kCmdBackup && VRLModule::ObeyCommand(command))
        return true;
    if (mGroupe->ObeyCommand(command))
        return true;
    return TheContainer != nullptr && TheContainer->ObeyCommand(command);
}
