/*
 * Runs a two-step assistant in which only the first step shows a page: a title, an introduction
 * and a column of notes read from a string table. The second step has no display and just records
 * that the user got past the page. The caller gets true only if the run succeeded and that mark
 * was set.
 */
#include "modules/common/VRLHistoriqueAssistant.h"

#include "ui/dialogs/CPUserAssistantItem.h"

#include <memory>
#include <vector>

namespace {

constexpr int16_t kHistoriqueTextsList = 432;
constexpr int16_t kHistoriqueTextWindowTitle = 1; // 43201
constexpr int16_t kHistoriqueTextPageTitle = 2;
constexpr int16_t kHistoriqueTextIntroduction = 3;
// The notes must stay consecutive in the table, since the page adds 0 to 3 to this index.
constexpr int16_t kTextFirstNote = 4; // 43204 to 43207, one under the other
constexpr int16_t kNoteCount = 4;
constexpr int16_t kHistoriqueFontMSSansSerif = 1;
constexpr int16_t kHistoriqueSizeEightPoints = 9;
constexpr int16_t kHistoriqueSpanPage = 2;
constexpr int16_t kHistoriqueBelowCursor = 10;

} // namespace

VRLHistoriqueAssistant::VRLHistoriqueAssistant()
    : CPUserAssistant(Str255::FromStringTable(kHistoriqueTextsList, kHistoriqueTextWindowTitle),
                      kHistoriqueFontMSSansSerif, kHistoriqueSizeEightPoints)
{
}

VRLHistoriqueAssistant::~VRLHistoriqueAssistant() = default;

int16_t VRLHistoriqueAssistant::RunStep(int16_t step)
{
    switch (step) {
    case 1:
        return RunInfoPage();
    case 2:
        return RunFinishStep();
    default:
        return kQuitId;
    }
}

bool VRLHistoriqueAssistant::GetNextStep(int16_t& step)
{
    if (step != 1)
        return false;
    step = 2;
    return true;
}

bool VRLHistoriqueAssistant::GetPreviousStep(int16_t& step)
{
    if (step != 2)
        return false;
    step = 1;
    return true;
}

int16_t VRLHistoriqueAssistant::RunInfoPage()
{
    GetTitleItem().SetText(Str255::FromStringTable(kHistoriqueTextsList, kHistoriqueTextPageTitle));
    GetExplanationItem().SetText(Str255::FromStringTable(kHistoriqueTextsList, kHistoriqueTextIntroduction));
    std::vector<std::unique_ptr<CPUserAssistStaticText>> notes;
    for (int16_t n = 0; n < kNoteCount; ++n) {
        // The first note gets a taller box, 45 against 30 for the others.
        const int16_t height = n == 0 ? 45 : 30;
        notes.push_back(std::make_unique<CPUserAssistStaticText>(
            this, CPAssistPlacement{kHistoriqueSpanPage, 0, 0, kHistoriqueBelowCursor, 5, height},
            Str255::FromStringTable(kHistoriqueTextsList, int16_t(kTextFirstNote + n))));
    }
    int32_t hit = 0;
    // Back is tested apart from the exit hits, so it also ends the page.
    do {
        hit = WaitItemHit();
    } while (hit != kBackId && !IsExitHit(hit));
    // Emptied by hand from the back because the vector's destructor does not promise this order.
    while (!notes.empty())
        notes.pop_back(); // the pools take their controls back in the reverse order
    return int16_t(hit);
}

int16_t VRLHistoriqueAssistant::RunFinishStep()
{
    // Set only here, so quitting on the first page leaves the assistant not done.
    mDone = true;
    return kNextId;
}

bool RunHistoriqueAssistant()
{
    VRLHistoriqueAssistant assistant;
    return assistant.Run() && assistant.IsDone();
}
