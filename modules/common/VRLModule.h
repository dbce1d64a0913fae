#pragma once
// The base of every module (the object behind one module window): a printable window owner
// with the module's undo handler, its page setup kept per module kind in its document's 'PRNT'
// set, its display currency converted through the open group, its object-model node of class
// 'Modu', and the 'MODU' messages its views listen to. The platform layer makes and destroys
// the window; this base never deletes it.

#include "foundation/CPActionHandler.h"
#include "foundation/CPBroadcaster.h"
#include "foundation/CPCustomModelObject.h"
#include "foundation/CPLifeControler.h"
#include "foundation/CPListener.h"
#include "foundation/FourCharCode.h"
#include "ui/views/CPPrintableWindowOwner.h"

#include <cstdint>
#include <string>
#include <type_traits>

class VRLCompte;
class VRLPageSetupSet;
struct ReferenceConversion;

constexpr FourCharCode kMsgClassModule = FourCharHi("MODU");
constexpr int32_t kMsgModuleDevise = 1;  // parameter: the 32-bit display currency code
constexpr int32_t kMsgModuleChanged = 2; // no parameter
constexpr int32_t kModuleClass = FourCharLo("Modu");
constexpr int32_t kWindowClass = FourCharLo("wind");
constexpr FourCharCode kPropertyType = FourCharLo("Type");

// Commands every module answers.
constexpr int32_t kCmdWindowHook = 100;
constexpr int32_t kCmdImport = 500;
constexpr int32_t kCmdExport = 501;
constexpr int32_t kCmdBackup = 57611;
constexpr int32_t kCmdClear = 57632;
constexpr int32_t kCmdCopy = 57634;
constexpr int32_t kCmdCut = 57635;
constexpr int32_t kCmdPaste = 57637;

class VRLModule : public CPPrintableWindowOwner,
                  public CPLifeControler,
                  public CPCustomModelObject,
                  public CPListener,
                  public CPBroadcaster {
public:
    // The page setup of `kindId` is read from `pageSetups` (none: nothing read or stored).
    VRLModule(CPModelObject& parent, VRLPageSetupSet* pageSetups, int16_t kindId);
    // Stores the page setup, ends the broadcaster and the listener, deletes the dependants.
    ~VRLModule() override;

    int16_t GetModuleKindId() const { return mKindId; }
    CPActionHandler& GetUndoHandler() { return mUndoHandler; }

    virtual void Refresh() { ShowDefault(); }
    // Which operation states the amounts include; the base keeps nothing and broadcasts
    // ('MODU', 2).
    virtual void SetShownStates(bool prevu, bool engage, bool pointe);
    void BroadcastChanged(bool prevu, bool engage, bool pointe) { SetShownStates(prevu, engage, pointe); }
    virtual bool IsPrevuShown() { return true; }
    virtual bool IsEngageShown() { return true; }
    virtual bool IsPointeShown() { return true; }
    // Listens to the open group and its currencies (each time a new link), then ShowDefault.
    virtual void StartListening();
    virtual void AttachPrintFormatStore(VRLPageSetupSet* pageSetups, int16_t kindId);
    // Stores the page format under the kind id (when a set is attached and it is not empty);
    // `detach` forgets the set afterwards.
    virtual void SavePrintFormat(bool detach);
    // The page setup dialog ended: a format that differs from the one read or stored last is
    // stored at once, so a crash keeps it (a failed write is logged; the closing writes again).
    void PageSetupEnded() override;

    virtual FourCharCode GetDefaultDevise();
    // Keeps the code without checking it and broadcasts ('MODU', 1), even when unchanged.
    virtual void SetDevise(FourCharCode code);
    // The group's id of the display currency; 0 for none or an unknown code.
    virtual int16_t GetDeviseId();
    // The display currency, else the code of the group's currency 1.
    virtual FourCharCode GetDevise();
    virtual Str255& GetDeviseName(Str255& name);
    // Applies the display currency again (SetDevise of GetDevise); hosts refill their currency
    // list first.
    virtual void ShowDefault();
    void UpdateDevise() { ShowDefault(); }
    virtual FourCharCode GetModuleCode() = 0;

    // 100, 500, 501, 57611 and the Edition commands disabled, undo through the undo handler,
    // then the printable window owner's page setup, print, preview and close.
    bool FindCommandStatus(int32_t command, bool* enabled, bool* checked) override;
    bool ObeyCommand(int32_t command) override;

    // Object model: the window's title as name, one element of class 'wind', the property 'Type'.
    Str255& GetName(Str255& name) override;
    bool CountElements(int32_t classCode, int32_t& count) override;
    bool GetElementByIndex(int32_t classCode, int32_t index, CPModelObjectPtr& node) override;
    bool GetProperty(FourCharCode property, CPPropertyValue& value) override;

    // ('CONT', 1) listens again; 'RSRC' from the group's currencies applies the currency again.
    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override;

    // An amount in the display currency (an amount entered in the display currency keeps its
    // entered value).
    double ConvertAmount(FourCharCode currency, double amount, FourCharCode originalCurrency,
                         double originalAmount);
    double ConvertFromReference(double amount);
    // The other way: an amount typed in the display currency, in `currency` (none: the group's
    // reference currency), as it is stored; ConvertAmount shows it back as typed, to the cent.
    double AmountFromShown(FourCharCode currency, double shown);
    // Whether amounts of `currency` change when shown: the display currency, none standing for
    // the group's reference currency, is another one.
    bool ConvertsFrom(FourCharCode currency);
    // Whether amounts kept in `kept` are shown by converting each line into the group's reference
    // currency first, as the group's reports count them: `kept` is a currency other than the one
    // shown and than the reference. `lines` is then the conversion of each line.
    bool ConvertsEachLine(FourCharCode kept, ReferenceConversion& lines);
    double ConvertCompteAmount(VRLCompte& compte, double amount);
    // For a printed page's header: the name of the currency the module shows its amounts in, in
    // `name`, when it is not the one its owner keeps them in (GetDefaultDevise); null otherwise.
    ConstPStr PrintedDeviseNote(Str255& name);

protected:
    // True when `record` differs from the settings record this module handed to its account or
    // group last (always the first time), which it then becomes. A module hands its record over
    // whenever a command, a dialog or one of its lists changes it, and the owner writes what it is
    // handed at once, so a crash keeps it; settings applied again hand nothing, so a module never
    // overwrites what another window of the same record handed since.
    template <class Record> bool SettingsToHand(const Record& record)
    {
        static_assert(std::is_trivially_copyable_v<Record>);
        const std::string image(reinterpret_cast<const char*>(&record), sizeof record);
        if (image == mHandedSettings)
            return false;
        mHandedSettings = image;
        return true;
    }

private:
    int16_t mKindId = 0;
    CPActionHandler mUndoHandler;
    VRLPageSetupSet* mPageSetups = nullptr;
    // The page format's stored form as read or stored last.
    std::string mStoredPrintFormat;
    FourCharCode mDevise = 0;
    std::string mHandedSettings;
};
