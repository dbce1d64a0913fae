#include "app/mail/VRLUserSendSoldesAssistant.h"

#include "foundation/CPDialogServices.h"
#include "foundation/DateFunctions.h"
#include "foundation/PStringFunctions.h"
#include "foundation/SystemUtilities.h"
#include "model/account/AccountRecords.h"
#include "model/group/VRLUserPreferences.h"
#include "port/mail/CPMailSender.h"
#include "ui/dialogs/CPUserAssistantItem.h"

#include <memory>

namespace {

constexpr int16_t kSoldesTextsList = 428;
constexpr int16_t kTextSendSoldesTitle = 1;
constexpr int16_t kTextMethodTitle = 2;
constexpr int16_t kTextMethodComment = 3;
constexpr int16_t kTextMethodQuestion = 4;
constexpr int16_t kTextMethodEmail = 5;
constexpr int16_t kTextMethodAddressBook = 6;
constexpr int16_t kTextMethodCalendar = 7;
constexpr int16_t kTextContinue = 8;
constexpr int16_t kTextAddressBookDone = 9;
constexpr int16_t kTextAddressBookDoneComment = 10;
constexpr int16_t kTextAddressBookIntro = 11;
constexpr int16_t kTextAddressBookBox = 12;
constexpr int16_t kTextAddressBookFailed = 13;
constexpr int16_t kTextAddressBookFailedComment = 14;
constexpr int16_t kTextCalendarDone = 15;
constexpr int16_t kTextCalendarDoneComment = 16;
constexpr int16_t kTextCalendarIntro = 17;
constexpr int16_t kTextCalendarBox = 18;
constexpr int16_t kTextCalendarFailed = 19;
constexpr int16_t kTextCalendarFailedComment = 20;
constexpr int16_t kTextAddressTitle = 21;
constexpr int16_t kTextAddressComment = 22;
constexpr int16_t kTextAddressLabel = 23;
constexpr int16_t kTextSendContinue = 25;
constexpr int16_t kTextMailSent = 26;
constexpr int16_t kTextMailComment = 27;
constexpr int16_t kTextAutomaticBox = 28;
constexpr int16_t kTextNextDate = 29;
constexpr int16_t kTextThenEvery = 30;
constexpr int16_t kTextDays = 31;
constexpr int16_t kTextMailFailed = 32;
constexpr int16_t kTextShiftHint = 34;

constexpr uint8_t kMethodEmail = 1;
constexpr uint8_t kMethodAddressBook = 2;
constexpr uint8_t kMethodCalendar = 3;
constexpr int16_t kFontMSSansSerif = 1;
constexpr int16_t kSizeEightPoints = 9;

// Placement codes: horizontal 2 the page's width, 3 from its left edge with a width, 14 right of
// the previous item; vertical 10 below the cursor, 6 at the page's bottom, 12 centred on the
// previous item.
constexpr CPAssistPlacement Place(int16_t h, int16_t hOffset, int16_t width, int16_t v, int16_t vOffset,
                                  int16_t height)
{
    return {h, hOffset, width, v, vOffset, height};
}

Str255 Text(int16_t index)
{
    return Str255::FromStringTable(kSoldesTextsList, index);
}

} // namespace

VRLUserSendSoldesAssistant::VRLUserSendSoldesAssistant(VRLUserPreferences& group,
                                                       const EnvoiSoldesPrefs& settings)
    : CPUserAssistant(Text(kTextSendSoldesTitle), kFontMSSansSerif, kSizeEightPoints), mSettings(settings),
      mGroup(group)
{
}

VRLUserSendSoldesAssistant::~VRLUserSendSoldesAssistant() = default;

int16_t VRLUserSendSoldesAssistant::RunStep(int16_t step)
{
    switch (step) {
    case 1:
        return RunMethodPage();
    case 2:
        return RunSendPage();
    case 3:
        return RunAddressPage();
    case 4:
        return RunMailResultPage();
    case 5:
        return RunAddressBookResultPage();
    case 6:
        return RunCalendarResultPage();
    default:
        return kQuitId;
    }
}

bool VRLUserSendSoldesAssistant::GetNextStep(int16_t& step)
{
    const uint8_t method = mSettings.byte0;
    int16_t next = 0;
    if (step == 1)
        next = method == kMethodEmail                                        ? 3
               : (method == kMethodAddressBook || method == kMethodCalendar) ? 2
                                                                             : 0;
    else if (step == 2)
        next = method == kMethodEmail         ? 4
               : method == kMethodAddressBook ? 5
               : method == kMethodCalendar    ? 6
                                              : 0;
    else if (step == 3)
        next = 2;
    if (next == 0)
        return false;
    step = next;
    return true;
}

bool VRLUserSendSoldesAssistant::GetPreviousStep(int16_t& step)
{
    const int16_t previous = step == 3 ? 1 : step == 4 ? 3 : (step == 5 || step == 6) ? 1 : 0;
    if (previous == 0)
        return false;
    step = previous;
    return true;
}

template <class Before> int32_t VRLUserSendSoldesAssistant::WaitPageHit(Before beforeWait)
{
    for (;;) {
        beforeWait();
        const int32_t hit = WaitItemHit();
        if (hit == kBackId || IsExitHit(hit))
            return hit;
    }
}

int16_t VRLUserSendSoldesAssistant::RunMethodPage()
{
    GetTitleItem().SetText(Text(kTextMethodTitle));
    GetExplanationItem().SetText(Text(kTextMethodComment));
    const uint8_t method = mSettings.byte0;
    CPUserAssistStaticText question(this, Place(2, 0, 0, 10, 5, 25), Text(kTextMethodQuestion));
    CPUserAssistRadioBtn email(this, Place(2, 0, 0, 10, 10, 15), Text(kTextMethodEmail), 1, 3,
                               method == kMethodEmail);
    CPUserAssistRadioBtn addressBook(this, Place(2, 0, 0, 10, 8, 15), Text(kTextMethodAddressBook), 2, 3,
                                     method == kMethodAddressBook);
    CPUserAssistRadioBtn calendar(this, Place(2, 0, 0, 10, 8, 15), Text(kTextMethodCalendar), 3, 3,
                                  method == kMethodCalendar);
    CPUserAssistStaticText hint(this, Place(2, 0, 0, 6, 0, 15), Text(kTextContinue));
    EnableControl(addressBook.GetAssistControlId(), false);
    EnableControl(calendar.GetAssistControlId(), false);
    const int32_t hit = WaitPageHit([] {});
    if (hit == kNextId) {
        if (email.IsSelected())
            mSettings.byte0 = kMethodEmail;
        else if (addressBook.IsSelected())
            mSettings.byte0 = kMethodAddressBook;
        else if (calendar.IsSelected())
            mSettings.byte0 = kMethodCalendar;
    }
    return int16_t(hit);
}

int16_t VRLUserSendSoldesAssistant::RunSendPage()
{
    mSendFailed = !mGroup.SendSoldes(mSettings);
    return kNextId;
}

Str255 VRLUserSendSoldesAssistant::OfferedAddress() const
{
    if (PStringLength(mSettings.text2) > 0)
        return Str255(mSettings.text2);
    // None chosen yet: the e-mail address of the group's owner, as its coordinates keep it.
    VRLOwnerAddress owner;
    mGroup.GetAdresse(owner);
    return Str255::FromBytes(PStringView(owner.email).substr(0, sizeof owner.email - 1));
}

int16_t VRLUserSendSoldesAssistant::RunAddressPage()
{
    GetTitleItem().SetText(Text(kTextAddressTitle));
    GetExplanationItem().SetText(Text(kTextAddressComment));
    CPUserAssistStaticText label(this, Place(3, 5, 100, 10, 25, 15), Text(kTextAddressLabel));
    CPUserAssistEditText address(this, Place(14, 10, 180, 12, -1, 19), OfferedAddress(), true);
    CPUserAssistStaticText hint(this, Place(2, 0, 0, 6, 0, 15), Text(kTextSendContinue));
    // An address the mail program could misread is refused here already.
    const int32_t hit = WaitPageHit([&] {
        Str255 typed;
        address.GetText(typed);
        EnableControl(kNextId, typed.GetLength() > 0 && CPMailSender::IsSafeArgument(typed));
    });
    if (hit == kNextId) {
        Str255 typed;
        address.GetText(typed);
        CopyPString(mSettings.text2, typed.GetPtr());
    }
    return int16_t(hit);
}

int16_t VRLUserSendSoldesAssistant::RunMailResultPage()
{
    GetTitleItem().SetText(Text(mSendFailed ? kTextMailFailed : kTextMailSent));
    GetExplanationItem().SetText(Text(kTextMailComment));
    const int32_t date = mSettings.int516 != 0 ? mSettings.int516 : AddDays(GetCurrentDateTime(), 1);
    CPUserAssistCheckBox automatic(this, Place(2, 0, 0, 10, 30, 15), Text(kTextAutomaticBox),
                                   mSettings.byte514 != 0);
    CPUserAssistStaticText nextLabel(this, Place(3, 0, 95, 10, 15, 15), Text(kTextNextDate));
    CPUserAssistDateEditText nextDate(this, Place(14, 5, 55, 12, -1, 19), date, false, false);
    CPUserAssistStaticText everyLabel(this, Place(14, 10, 70, 12, 1, 13), Text(kTextThenEvery));
    CPUserAssistLongEditText interval(this, Place(14, 0, 20, 12, -1, 19), mSettings.int520, false);
    CPUserAssistStaticText daysLabel(this, Place(14, 10, 40, 12, 1, 13), Text(kTextDays));
    CPUserAssistStaticText hint(this, Place(2, 0, 0, 6, 0, 40), Text(kTextShiftHint));
    const int32_t hit = WaitPageHit([] {});
    if (hit == kNextId) {
        mSettings.byte514 = automatic.IsChecked() ? 1 : 0;
        mSettings.int516 = nextDate.GetDate();
        mSettings.int520 = int16_t(interval.GetLong());
    }
    return int16_t(hit);
}

int16_t VRLUserSendSoldesAssistant::RunOtherResultPage(int16_t okTitle, int16_t okComment,
                                                       int16_t failedTitle, int16_t failedComment,
                                                       int16_t intro, int16_t box, uint8_t& automatic)
{
    GetTitleItem().SetText(Text(mSendFailed ? failedTitle : okTitle));
    GetExplanationItem().SetText(Text(mSendFailed ? failedComment : okComment));
    CPUserAssistStaticText introText(this, Place(2, 0, 0, 10, 15, 12), Text(intro));
    CPUserAssistCheckBox check(this, Place(2, 0, 0, 10, 30, 15), Text(box), automatic != 0);
    CPUserAssistStaticText hint(this, Place(2, 0, 0, 6, 0, 40), Text(kTextShiftHint));
    const int32_t hit = WaitPageHit([] {});
    if (hit == kNextId)
        automatic = check.IsChecked() ? 1 : 0;
    return int16_t(hit);
}

int16_t VRLUserSendSoldesAssistant::RunAddressBookResultPage()
{
    return RunOtherResultPage(kTextAddressBookDone, kTextAddressBookDoneComment, kTextAddressBookFailed,
                              kTextAddressBookFailedComment, kTextAddressBookIntro, kTextAddressBookBox,
                              mSettings.byte778);
}

int16_t VRLUserSendSoldesAssistant::RunCalendarResultPage()
{
    return RunOtherResultPage(kTextCalendarDone, kTextCalendarDoneComment, kTextCalendarFailed,
                              kTextCalendarFailedComment, kTextCalendarIntro, kTextCalendarBox,
                              mSettings.byte1036);
}

bool RunSendSoldesAssistant(VRLUserPreferences& group, EnvoiSoldesPrefs& settings)
{
    if ((GetModifierKeys() & kModifierShift) != 0) {
        if (!group.SendSoldes(settings))
            ShowAlert(Text(kTextMailFailed));
        return true;
    }
    VRLUserSendSoldesAssistant assistant(group, settings);
    assistant.Run();
    settings = assistant.GetSettings();
    return true;
}

void RunSendSoldesCommand(VRLUserPreferences& group)
{
    EnvoiSoldesPrefs settings;
    group.GetEnvoiSoldesPrefs(settings);
    if (RunSendSoldesAssistant(group, settings))
        group.SetEnvoiSoldesPrefs(settings);
}
