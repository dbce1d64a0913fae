#pragma once
// The currency-rate update assistant (command 2021): options (add the currencies the group
// lacks, write a connection log), the conditions of use, then the download of the rate script
// through the installed rates source; the rates delivered are written into the group's
// currencies once the run has ended well, none of them after a stop, a failure or the script's
// own error. The last page says the update is done, or shows the failure's text.

#include "foundation/CPFileSpec.h"
#include "foundation/Str255.h"
#include "ui/dialogs/CPUserAssistant.h"

#include <cstdint>
#include <string>

class VRLUserPreferences;

constexpr int32_t kCmdDevisesUpdate = 2021;
constexpr int16_t kDevisesUpdateList = 424;

class VRLUserDevisesUpdateAssistant : public CPUserAssistant {
public:
    // `answer` is the caller's: true only after "Fin" on the done page.
    VRLUserDevisesUpdateAssistant(VRLUserPreferences& groupe, bool* answer);
    ~VRLUserDevisesUpdateAssistant() override;

    int16_t RunStep(int16_t step) override;
    bool GetNextStep(int16_t& step) override;
    bool GetPreviousStep(int16_t& step) override;

    // One delivered rate: an existing currency of the code takes the rate with base 1; a code
    // the group lacks is added only when all currencies are imported; an empty code changes
    // nothing. Always false.
    bool StoreRate(const Str255& code, const Str255& name, int32_t date, double rate);
    static bool StoreRateCallback(void* context, const Str255& code, const Str255& name, int32_t date,
                                  double rate);

    bool IsImportingAll() const { return mImportAll; }
    bool IsWritingLog() const { return mWriteLog; }
    bool HasFailed() const { return mFailed; }
    const Str255& GetErrorText() const { return mErrorText; }
    // The publisher's scripts folder (the profile's "ScriptsAddress" when set).
    static std::string ScriptsAddress();

private:
    int16_t RunOptionsStep();
    int16_t RunConditionsStep();
    int16_t RunDoneStep();
    int16_t RunErrorStep();
    void Download();
    template <class Before> int32_t WaitPageHit(Before beforeWait);

    VRLUserPreferences& mGroupe;
    bool mImportAll = false;
    bool mWriteLog = false;
    CPFileSpec mLogFile;
    bool* mAnswer;
    bool mFailed = false;
    Str255 mErrorText;
};

// The body of command 2021: the assistant, then the currencies pane of the group's preferences
// when it ended with "Fin" on the done page.
void RunDevisesUpdateCommand(VRLUserPreferences& groupe);
