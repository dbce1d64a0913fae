#pragma once
// The send-balances assistant (command 2025): the way of delivery, the e-mail address, the
// sending itself through the group, and the result page that sets up the automatic sending.
// Only the e-mail delivers; the address book and the calendar are shown disabled.

#include "model/group/GroupModulePrefs.h"
#include "ui/dialogs/CPUserAssistant.h"

class VRLUserPreferences;

class VRLUserSendSoldesAssistant : public CPUserAssistant {
public:
    // Works on a copy of `settings`; the group sends the balances.
    VRLUserSendSoldesAssistant(VRLUserPreferences& group, const EnvoiSoldesPrefs& settings);
    ~VRLUserSendSoldesAssistant() override;

    int16_t RunStep(int16_t step) override;
    bool GetNextStep(int16_t& step) override;
    bool GetPreviousStep(int16_t& step) override;

    const EnvoiSoldesPrefs& GetSettings() const { return mSettings; }
    bool SendFailed() const { return mSendFailed; }

private:
    int16_t RunMethodPage();
    int16_t RunSendPage();
    int16_t RunAddressPage();
    // The address stored with the settings, else the owner's e-mail of the group's coordinates.
    Str255 OfferedAddress() const;
    int16_t RunMailResultPage();
    int16_t RunAddressBookResultPage();
    int16_t RunCalendarResultPage();
    // Pages 5 and 6: their texts and the box they bind.
    int16_t RunOtherResultPage(int16_t okTitle, int16_t okComment, int16_t failedTitle, int16_t failedComment,
                               int16_t intro, int16_t box, uint8_t& automatic);
    // The page's hit loop; `beforeWait` runs before each wait (buttons that follow the typing).
    template <class Before> int32_t WaitPageHit(Before beforeWait);

    EnvoiSoldesPrefs mSettings;
    VRLUserPreferences& mGroup;
    bool mSendFailed = false;
};

// Runs the assistant on the group's settings and copies them back into `settings`, finished or
// left; with Shift held the balances go at once, no page shown, a failure said in an alert.
// Always true.
bool RunSendSoldesAssistant(VRLUserPreferences& group, EnvoiSoldesPrefs& settings);

// Command 2025 "Envoyer les soldes...": the assistant (or, with Shift, the sending at once) on
// the group's settings, stored back into the group afterwards.
void RunSendSoldesCommand(VRLUserPreferences& group);
