/*
 * Leads the user through a currency rate update: options, conditions, then a page for success or
 * for failure. The download runs when the conditions page is left with Next, and its outcome, kept
 * in mFailed, decides which last page follows. Rates are gathered during the run and written to
 * the group's currencies only after it succeeds. The options live in members, so they are still
 * set when the user comes back to the first page. The command at the end opens the currency
 * preferences if the success page was left with Next.
 */
#include "app/devises/VRLUserDevisesUpdateAssistant.h"

#include "app/devises/VRLCurrencyRatesSource.h"
#include "foundation/CPDialogServices.h"
#include "foundation/CPException.h"
#include "foundation/CPFileStream.h"
#include "foundation/FourCharCode.h"
#include "model/account/AccountRecords.h"
#include "model/group/GroupPrefsPane.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/VRLUserPreferences.h"
#include "ui/dialogs/CPUserAssistantItem.h"
#include "web/PublisherScripts.h"

#include <memory>
#include <vector>

namespace {

constexpr int16_t kTextDevisesUpdateTitle = 43;
constexpr int16_t kTextOptionsTitle = 44;
constexpr int16_t kTextOptionsComment = 45;
constexpr int16_t kTextCompleteList = 46;
constexpr int16_t kTextImportAll = 47;
constexpr int16_t kTextLogExplanation = 48;
constexpr int16_t kTextWriteLog = 49;
constexpr int16_t kTextContinue = 50;
constexpr int16_t kTextLogPrompt = 51;
constexpr int16_t kTextLogName = 52;
constexpr int16_t kTextConditionsTitle = 53;
constexpr int16_t kTextConditionsComment = 54;
constexpr int16_t kTextConditions1 = 55;
constexpr int16_t kTextConditions2 = 56;
constexpr int16_t kTextConditions3 = 57;
constexpr int16_t kTextConnect = 58;
constexpr int16_t kTextScriptName = 59;
constexpr int16_t kTextDoneTitle = 60;
constexpr int16_t kTextDoneComment = 61;
constexpr int16_t kTextDone = 62;
constexpr int16_t kTextErrorTitle = 63;
constexpr int16_t kTextErrorComment = 64;
constexpr int16_t kTextRatesUnchanged = 37; // 42437 "Aucun cours n'a été modifié."
constexpr size_t kDeviseNameMax = 31;

Str255 Text(int16_t index)
{
    return Str255::FromStringTable(kDevisesUpdateList, index);
}

// Placement codes: horizontal 2 the page's width, 8 from the cursor's left edge with a width;
// vertical 10 below the cursor, 11 above the cursor's bottom.
constexpr CPAssistPlacement Place(int16_t h, int16_t hOffset, int16_t width, int16_t v, int16_t vOffset,
                                  int16_t height)
{
    return {h, hOffset, width, v, vOffset, height};
}

} // namespace

// The answer pointer may be null; otherwise it must outlive the assistant. Only the success page
// writes it, so the caller has to give it a starting value.
VRLUserDevisesUpdateAssistant::VRLUserDevisesUpdateAssistant(VRLUserPreferences& groupe, bool* answer)
    : CPUserAssistant(Text(kTextDevisesUpdateTitle), 1, 9), mGroupe(groupe), mAnswer(answer)
{
}

VRLUserDevisesUpdateAssistant::~VRLUserDevisesUpdateAssistant() = default;

std::string VRLUserDevisesUpdateAssistant::ScriptsAddress()
{
    return PublisherScriptsAddress();
}

// Each page blocks until it is left and returns the hit that ended it; a step outside 1 to 4
// quits.
int16_t VRLUserDevisesUpdateAssistant::RunStep(int16_t step)
{
    switch (step) {
    case 1:
        return RunOptionsStep();
    case 2:
        return RunConditionsStep();
    case 3:
        return RunDoneStep();
    case 4:
        return RunErrorStep();
    default:
        return kQuitId;
    }
}

// For step 2 this depends on mFailed, so it gives the right page only once the conditions page has
// run its download. Steps 3 and 4 have no successor.
bool VRLUserDevisesUpdateAssistant::GetNextStep(int16_t& step)
{
    if (step == 1) {
        step = 2;
        return true;
    }
    if (step == 2) {
        step = mFailed ? 4 : 3;
        return true;
    }
    return false;
}

// Only the conditions page can go back. Once a download has been tried, neither result page leads
// back to it.
bool VRLUserDevisesUpdateAssistant::GetPreviousStep(int16_t& step)
{
    if (step != 2)
        return false;
    step = 1;
    return true;
}

// Runs the given action before each wait, hence also after each hit that does not leave the page,
// such as a click in a check box. It is not run again after the hit that ends the page.
template <class Before> int32_t VRLUserDevisesUpdateAssistant::WaitPageHit(Before beforeWait)
{
    for (;;) {
        beforeWait();
        const int32_t hit = WaitItemHit();
        if (hit == kBackId || IsExitHit(hit))
            return hit;
    }
}

int16_t VRLUserDevisesUpdateAssistant::RunOptionsStep()
{
    GetTitleItem().SetText(Text(kTextOptionsTitle));
    GetExplanationItem().SetText(Text(kTextOptionsComment));
    CPUserAssistStaticText complete(this, Place(2, 0, 0, 10, 10, 15), Text(kTextCompleteList));
    // By the placement codes, the box stands 10 from the cursor's left edge with a width of 300, 5
    // below the cursor and 20 high.
    CPUserAssistCheckBox importAll(this, Place(8, 10, 300, 10, 5, 20), Text(kTextImportAll), mImportAll);
    CPUserAssistStaticText explanation(this, Place(2, 0, 0, 10, 10, 30), Text(kTextLogExplanation));
    CPUserAssistCheckBox writeLog(this, Place(8, 10, 300, 10, 5, 20), Text(kTextWriteLog), mWriteLog);
    CPUserAssistStaticText hint(this, Place(2, 0, 0, 11, 5, 15), Text(kTextContinue));
    const int32_t hit = WaitPageHit([&] {
        // A difference between the box and mWriteLog means the user has just clicked it. On the
        // first pass they agree, as the box was created from the member, so no file is asked for
        // on entering the page.
        if (writeLog.IsChecked() == mWriteLog)
            return;
        bool chosen = false;
        if (writeLog.IsChecked()) {
            bool exists = false;
            chosen = AskSaveFileSpec(Text(kTextLogPrompt), Text(kTextLogName), nullptr, FourCharLo(".TXT"),
                                     mLogFile, exists);
        }
        // Ticking the box counts only if a file was chosen: when the file dialog is cancelled, the
        // box is unticked again. Unticking it asks nothing.
        mWriteLog = chosen;
        writeLog.SetChecked(mWriteLog);
    });
    // Read before the page's items are destroyed on return, and for Back as well as Next, so the
    // choice is not lost.
    mImportAll = importAll.IsChecked();
    return int16_t(hit);
}

int16_t VRLUserDevisesUpdateAssistant::RunConditionsStep()
{
    GetTitleItem().SetText(Text(kTextConditionsTitle));
    GetExplanationItem().SetText(Text(kTextConditionsComment));
    CPUserAssistStaticText personal(this, Place(2, 0, 0, 10, 5, 30), Text(kTextConditions1));
    CPUserAssistStaticText homePage(this, Place(2, 0, 0, 10, 5, 30), Text(kTextConditions2));
    CPUserAssistStaticText provider(this, Place(2, 0, 0, 10, 5, 30), Text(kTextConditions3));
    CPUserAssistStaticText hint(this, Place(2, 0, 0, 11, 0, 15), Text(kTextConnect));
    const int32_t hit = WaitPageHit([] {});
    // Runs while this page's items still exist, and before GetNextStep is asked which page
    // follows. Back or quitting downloads nothing.
    if (hit == kNextId)
        Download();
    return int16_t(hit);
}

// Sets mFailed and mErrorText for the pages that follow, and changes the currencies only on
// success. The log pointer stays null when no log was asked for, and the file object is released
// when the function returns.
void VRLUserDevisesUpdateAssistant::Download()
{
    // The log file is replaced before the download; its failures are not the download's. The
    // file keeps the extension the user chose (the type is the extension here).
    std::unique_ptr<CPFileStream> log;
    if (mWriteLog) {
        log = std::make_unique<CPFileStream>(mLogFile);
        log->Create(FourCharLo("    "), mLogFile.type, true);
        log->Open(kPermissionReadWrite);
    }
    Str255 reference;
    mGroupe.GetDevisesSet().GetName(kReferenceDeviseId, reference);
    // The rates are kept aside while the script runs and stored once it has ended well: a run
    // stopped, failed or ended on the script's error keeps none, so no currency is left half
    // updated.
    struct Delivered {
        // Holds copies, because the strings passed to the callback are references that need not
        // outlast the call.
        Str255 code;
        Str255 name;
        int32_t date;
        double rate;
    };
    std::vector<Delivered> delivered;
    // Captures a local vector by reference, so a source must not keep this callback for use after
    // the download has returned.
    const VRLCurrencyRateCallback store = [&delivered](const Str255& code, const Str255& name, int32_t date,
                                                       double rate) {
        delivered.push_back({code, name, date, rate});
    };
    // Cleared first because the test after the run treats a non-empty text as a failure; a
    // leftover message would turn a good run into a failed one.
    mErrorText = Str255();
    bool ended = false;
    try {
        ended = GetCurrencyRatesSource().DownloadCurrencyRates(ScriptsAddress(), Text(kTextScriptName),
                                                               reference, store, mErrorText, log.get());
    } catch (const CPException& failure) {
        // A source that raises is a failed download: its text is shown on the last page.
        mErrorText = Str255(failure.GetMessage());
        ended = false;
    } catch (...) {
        mErrorText = Str255::FromStringTable(kErrorTextList, kTextGeneralError);
        ended = false;
    }
    // An error the script reported ends the update as a failure does: its text is shown.
    mFailed = !ended || mErrorText.GetLength() > 0;
    if (mFailed)
        return;
    // Rates are stored in the order they came, so a code delivered twice ends with the later rate.
    for (const Delivered& rate : delivered)
        StoreRate(rate.code, rate.name, rate.date, rate.rate);
}

bool VRLUserDevisesUpdateAssistant::StoreRateCallback(void* context, const Str255& code, const Str255& name,
                                                      int32_t date, double rate)
{
    return static_cast<VRLUserDevisesUpdateAssistant*>(context)->StoreRate(code, name, date, rate);
}

// Updates the currency whose record name is the code, or adds it when all currencies are to be
// imported; otherwise an unknown code is ignored, as is an empty one. The date delivered with the
// rate is not stored.
bool VRLUserDevisesUpdateAssistant::StoreRate(const Str255& code, const Str255& name, int32_t, double rate)
{
    if (code.GetLength() == 0)
        return false;
    VRLUserDevisesSet& devises = mGroupe.GetDevisesSet();
    if (devises.NameExists(code)) {
        const int16_t id = devises.IdByName(code);
        Devise devise;
        // The record is read before it is changed, so that writing it back alters the rate and the
        // base and keeps its other fields.
        devises.ReadRecord(id, devise);
        devise.rate = rate;
        devise.base = 1.0;
        devises.WriteRecord(id, devise);
    } else if (mImportAll) {
        Devise devise;
        InitDevise(devise);
        // The readable name goes inside the record, cut to 31 characters, so a name of 40 loses
        // its last 9. The code becomes the record's own name, which is what the next update
        // searches by.
        SetPString(devise.name, name.View().substr(0, kDeviseNameMax));
        devise.rate = rate;
        devise.base = 1.0;
        Str255 recordName = code;
        devises.AddRecord(devises.NewUniqueId(), recordName, devise, nullptr);
    }
    return false;
}

int16_t VRLUserDevisesUpdateAssistant::RunDoneStep()
{
    GetTitleItem().SetText(Text(kTextDoneTitle));
    GetExplanationItem().SetText(Text(kTextDoneComment));
    CPUserAssistStaticText done(this, Place(2, 0, 0, 10, 5, 30), Text(kTextDone));
    const int32_t hit = WaitPageHit([] {});
    // Any way of leaving the page other than Next gives false, and the preferences then stay
    // closed.
    if (mAnswer != nullptr)
        *mAnswer = hit == kNextId;
    return int16_t(hit);
}

// Shows the failure's text and says that no rate was changed, which holds because Download returns
// before storing anything when it fails.
int16_t VRLUserDevisesUpdateAssistant::RunErrorStep()
{
    GetTitleItem().SetText(Text(kTextErrorTitle));
    GetExplanationItem().SetText(Text(kTextErrorComment));
    CPUserAssistStaticText failure(this, Place(2, 0, 0, 10, 5, 30), mErrorText);
    CPUserAssistStaticText unchanged(this, Place(2, 0, 0, 10, 5, 15), Text(kTextRatesUnchanged));
    return int16_t(WaitPageHit([] {}));
}

void RunDevisesUpdateCommand(VRLUserPreferences& groupe)
{
    bool answer = false;
    bool finished = false;
    {
        // The inner block destroys the assistant before the preferences dialog opens.
        VRLUserDevisesUpdateAssistant assistant(groupe, &answer);
        finished = assistant.Run();
    }
    // Both are needed: after a failed download the answer keeps its initial false, even if the
    // assistant ran to its end.
    if (finished && answer) {
        groupe.SetPreferencesPane(GroupPrefsPane::kDevises);
        groupe.RunPreferencesDialog(0);
    }
}
