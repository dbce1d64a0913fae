/*
 * Collects the wishes for a new group page by page and writes them straight into the caller's
 * entries and file spec. RunStep maps a step number to its page, and the page returns the id of
 * the control that ended it. GetNextStep and GetPreviousStep choose the neighbouring step and skip
 * the account pages whose entry is not ticked. The ticks are stored on the first page, so they
 * decide which pages follow.
 */
#include "modules/common/VRLUserNewDizorodAssistant.h"

#include "foundation/CPDialogServices.h"
#include "foundation/CPFileSpec.h"
#include "foundation/FourCharCode.h"
#include "ui/dialogs/CPUserAssistantItem.h"

#include <array>
#include <memory>
#include <string_view>

namespace {

constexpr int16_t kAssistantList = 423;
constexpr int16_t kTextWindowTitle = 1; // 42301
constexpr int16_t kTextWelcome = 10;
constexpr int16_t kTextWelcomeNote = 11;
constexpr int16_t kTextGroupExplained = 12;
constexpr int16_t kTextCompteExplained = 13;
constexpr int16_t kTextTickDizorod = 14;
constexpr int16_t kTextClickNext = 15;
constexpr int16_t kTextCompteName = 16;
constexpr int16_t kTextCreation = 19;
constexpr int16_t kTextCreationNote = 20;
constexpr int16_t kTextCreationLines[] = {21, 22, 23};
constexpr int16_t kTextGroupPrompt = 24;
constexpr int16_t kTextGroupName = 25;
constexpr int16_t kFontMSSansSerif = 1;
constexpr int16_t kSizeEightPoints = 9;

// Placement codes.
constexpr int16_t kSpanPage = 2;        // horizontal: from the page's left edge + offset to its right edge
constexpr int16_t kFromPageLeft = 3;    // horizontal: the page's left edge + offset, with the width
constexpr int16_t kAtPageBottom = 6;    // vertical: bottom at the page's bottom - offset
constexpr int16_t kBelowCursor = 10;    // vertical: below the cursor, which moves to the bottom
constexpr int16_t kBesidePrevious = 12; // vertical: centred on the item placed before

constexpr FourCharCode kGroupeFileType = FourCharLo(".GDC");

// What differs between the four proposed accounts: default name, page subtitle, balance label.
struct CompteWish {
    // The three fields are indices into string list 423, resolved through AssistantText when a
    // page is built.
    int16_t name;
    int16_t subtitle;
    int16_t balanceLabel;
};
// Row i describes entry i of the caller's array, so the order here must match it. The last row has
// its own balance label, 18 instead of 17, and its entry is the one the constructor marks as
// titres.
constexpr std::array<CompteWish, 4> kWishes{{{2, 3, 17}, {4, 5, 17}, {6, 7, 17}, {8, 9, 18}}};

Str255 AssistantText(int16_t index)
{
    return Str255::FromStringTable(kAssistantList, index);
}

} // namespace

void InitNewCompteEntry(NewCompteEntry& entry)
{
    entry.create = 1;
    entry.name = Str255();
    entry.titres = 0;
    entry.balance = 0.0;
}

VRLUserNewDizorodAssistant::VRLUserNewDizorodAssistant(CPFileSpec* groupFileSpec, NewCompteEntries* entries)
    : CPUserAssistant(AssistantText(kTextWindowTitle), kFontMSSansSerif, kSizeEightPoints),
      mGroupFileSpec(groupFileSpec), mEntries(entries)
{
    // The same index runs over the entries and kWishes, so there may not be more entries than
    // rows. InitNewCompteEntry clears the name, so the proposed name is set after it.
    for (size_t index = 0; index < mEntries->size(); ++index) {
        NewCompteEntry& entry = (*mEntries)[index];
        InitNewCompteEntry(entry);
        entry.name = AssistantText(kWishes[index].name);
    }
    // Comes after the loop, which resets titres to 0 in each entry.
    mEntries->back().titres = 1;
}

VRLUserNewDizorodAssistant::~VRLUserNewDizorodAssistant() = default;

// Entries are numbered from 1 here: entry 1 is element 0 of the array.
bool VRLUserNewDizorodAssistant::IsTicked(int16_t entry) const
{
    return (*mEntries)[size_t(entry - 1)].create != 0;
}

int16_t VRLUserNewDizorodAssistant::RunStep(int16_t step)
{
    if (step == kChooseStep)
        return RunChooseDizorodStep();
    // Steps 2 to 5 become entries 1 to 4.
    if (step >= kFirstCompteStep && step < kCreationStep)
        return RunDizoroDtep(int16_t(step - 1));
    if (step == kCreationStep)
        return RunCreationStep();
    // The end step shows no page and answers as if Next had been pressed.
    if (step == kEndStep)
        return kNextId;
    return kQuitId;
}

bool VRLUserNewDizorodAssistant::GetNextStep(int16_t& step)
{
    if (step < kChooseStep || step >= kEndStep)
        return false;
    // With entries 1 and 4 ticked, step 2 first gives 3; entries 2 and 3 are not ticked, so next
    // moves on to 5, the page of entry 4. From step 5 it gives 6, and the loop does not run
    // because the creation page has no entry.
    int16_t next = int16_t(step + 1);
    // The account pages of entries not ticked are passed over.
    while (next < kCreationStep && !IsTicked(int16_t(next - 1)))
        ++next;
    // The caller's step is written only on success; a refused step keeps its value.
    step = next;
    return true;
}

bool VRLUserNewDizorodAssistant::GetPreviousStep(int16_t& step)
{
    if (step <= kChooseStep || step >= kEndStep)
        return false;
    // The same skipping in reverse. With only entry 1 ticked, step 6 passes over 5, 4 and 3 and
    // stops at 2. The choice page, step 1, stops the loop before IsTicked could be asked for entry
    // 0.
    int16_t previous = int16_t(step - 1);
    while (previous > kChooseStep && !IsTicked(int16_t(previous - 1)))
        --previous;
    step = previous;
    return true;
}

int16_t VRLUserNewDizorodAssistant::RunChooseDizorodStep()
{
    GetTitleItem().SetText(AssistantText(kTextWelcome));
    GetExplanationItem().SetText(AssistantText(kTextWelcomeNote));
    CPUserAssistStaticText group(this, {kSpanPage, 0, 0, kBelowCursor, 0, 15},
                                 AssistantText(kTextGroupExplained));
    CPUserAssistStaticText compte(this, {kSpanPage, 0, 0, kBelowCursor, 0, 15},
                                  AssistantText(kTextCompteExplained));
    CPUserAssistStaticText tick(this, {kSpanPage, 0, 0, kBelowCursor, 10, 15},
                                AssistantText(kTextTickDizorod));
    // The boxes live in this array until the method returns, because the ticks are read from them
    // after the loop.
    std::array<std::unique_ptr<CPUserAssistCheckBox>, 4> boxes;
    // Each box starts from the stored tick, so coming back to this page shows the earlier choice.
    // The first box has a gap of 5 above it, the others 2.
    for (size_t index = 0; index < boxes.size(); ++index)
        boxes[index] = std::make_unique<CPUserAssistCheckBox>(
            this, CPAssistPlacement{kSpanPage, 10, 0, kBelowCursor, int16_t(index == 0 ? 5 : 2), 15},
            AssistantText(kWishes[index].name), (*mEntries)[index].create != 0);
    CPUserAssistStaticText next(this, {kSpanPage, 0, 0, kAtPageBottom, 0, 15}, AssistantText(kTextClickNext));

    int32_t hit = 0;
    for (;;) {
        // Counted afresh before each wait, so Next follows the boxes: unticking the last one
        // disables it, ticking one enables it again.
        bool anyTicked = false;
        for (const auto& box : boxes)
            anyTicked = anyTicked || box->IsChecked();
        EnableControl(kNextId, anyTicked);
        hit = WaitItemHit();
        // Return reaches "Suite" even while it is disabled: it does nothing then.
        if (hit == kNextId && !anyTicked)
            continue;
        if (hit == kBackId || IsExitHit(hit))
            break;
    }
    // Only Next stores the ticks. Leaving any other way keeps those of the last Next, or the
    // initial ones.
    if (hit == kNextId)
        for (size_t index = 0; index < boxes.size(); ++index)
            (*mEntries)[index].create = boxes[index]->IsChecked() ? 1 : 0;
    return int16_t(hit);
}

int16_t VRLUserNewDizorodAssistant::RunDizoroDtep(int16_t entryNumber)
{
    const CompteWish& wish = kWishes[size_t(entryNumber - 1)];
    NewCompteEntry& entry = (*mEntries)[size_t(entryNumber - 1)];
    GetTitleItem().SetText(AssistantText(wish.name));
    GetExplanationItem().SetText(AssistantText(wish.subtitle));
    // Label and field share a row: the label starts at 10 and is 80 wide, so the field starts at
    // 90. On the balance row 10 plus 180 gives 190. Both fields end at 310, so a changed width has
    // to be balanced in its neighbour.
    CPUserAssistStaticText nameLabel(this, {kFromPageLeft, 10, 80, kBelowCursor, 10, 15},
                                     AssistantText(kTextCompteName));
    // Must be built right after its label, since kBesidePrevious centres it on the item placed
    // just before.
    CPUserAssistEditText name(this, {kFromPageLeft, 90, 220, kBesidePrevious, -1, 19}, entry.name, true);
    CPUserAssistStaticText balanceLabel(this, {kFromPageLeft, 10, 180, kBelowCursor, 10, 15},
                                        AssistantText(wish.balanceLabel));
    // The field shows the balance typed before, so going back and on keeps it.
    CPUserAssistNumEditText balance(this, {kFromPageLeft, 190, 120, kBesidePrevious, -1, 19}, entry.balance,
                                    2, false, false);

    int32_t hit = 0;
    for (;;) {
        hit = WaitItemHit();
        if (hit != kBackId && !IsExitHit(hit))
            continue;
        // Going on or back takes the balance as typed: a text that is no amount of two
        // decimals is refused with the field's message and the step stays.
        if (hit == kQuitId || ValidateAllItems())
            break;
    }
    name.GetText(entry.name);
    // A name left empty (or blank) would make a hidden ".CPT" file: the proposed name comes back.
    const std::string_view typed = entry.name.View();
    // An empty text and one of spaces alone both give npos. Spaces around other characters are
    // kept as typed.
    if (typed.find_first_not_of(' ') == std::string_view::npos)
        entry.name = AssistantText(wish.name);
    entry.balance = balance.GetNum();
    return int16_t(hit);
}

int16_t VRLUserNewDizorodAssistant::RunCreationStep()
{
    GetTitleItem().SetText(AssistantText(kTextCreation));
    GetExplanationItem().SetText(AssistantText(kTextCreationNote));
    std::array<std::unique_ptr<CPUserAssistStaticText>, 3> lines;
    for (size_t index = 0; index < lines.size(); ++index)
        lines[index] = std::make_unique<CPUserAssistStaticText>(
            this, CPAssistPlacement{kSpanPage, 0, 0, kBelowCursor, 0, 30},
            AssistantText(kTextCreationLines[index]));

    int32_t hit = 0;
    for (;;) {
        hit = WaitItemHit();
        // Next asks for the group's file before the page can end, and the answer goes directly
        // into the caller's file spec. If the dialog gives no file, hit becomes 0.
        if (hit == kNextId) {
            bool exists = false;
            if (!AskSaveFileSpec(AssistantText(kTextGroupPrompt), AssistantText(kTextGroupName), nullptr,
                                 kGroupeFileType, *mGroupFileSpec, exists))
                hit = 0;
        }
        // A hit of 0 keeps the page open, so the user can press Next again or go back.
        if (hit != 0 && (hit == kBackId || IsExitHit(hit)))
            break;
    }
    return int16_t(hit);
}

// The assistant works on the caller's own objects through their addresses. The entries may
// therefore be changed even when the answer is false, and should be read only after true.
bool RunNewDizorodAssistant(CPFileSpec& groupFileSpec, NewCompteEntries& entries)
{
    VRLUserNewDizorodAssistant assistant(&groupFileSpec, &entries);
    return assistant.Run();
}
