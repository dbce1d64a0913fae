/*
 * Shows fixed lines of text on one of two pages and reports how the user left it. RunStep picks
 * the page's table, RunPage lays it out and waits for a hit, and the two step methods keep the
 * step between 1 and 2.
 */
#include "app/VRLAboutAssistant.h"

#include "ui/dialogs/CPUserAssistantItem.h"

#include <iterator>
#include <memory>
#include <vector>

namespace {

constexpr int16_t kAboutList = 422;
constexpr int16_t kTextAboutTitle = 13; // 42213 "Remerciements"
constexpr int16_t kFontMSSansSerif = 1;
constexpr int16_t kSizeEightPoints = 9;
constexpr int16_t kStyleBold = 1;
constexpr int16_t kLineHeight = 15;
constexpr int16_t kSpanPage = 2;     // from the page's left edge to its right edge
constexpr int16_t kBelowCursor = 10; // below the layout position, which moves to the bottom

} // namespace

VRLAboutAssistant::VRLAboutAssistant()
    : CPUserAssistant(Str255::FromStringTable(kAboutList, kTextAboutTitle), kFontMSSansSerif, kSizeEightPoints)
{
}

VRLAboutAssistant::~VRLAboutAssistant() = default;

int16_t VRLAboutAssistant::RunStep(int16_t step)
{
    // Each entry gives a text's index in the list, the gap before it and whether it is bold. For
    // example, {23, 8, true} leaves 8 more above text 23, and a negative gap starts the line
    // higher than the layout position.
    static constexpr Line kThanks[] = {
        {16, -27, true}, {17, 0, false}, {18, 0, false}, {19, 0, false}, {20, 0, false}, {21, 0, false},
        {22, 0, false},  {23, 8, true},  {24, 0, false}, {25, 0, false}, {26, 8, true},
    };
    static constexpr Line kTesters[] = {
        {35, -10, false}, {36, 0, false}, {37, 0, false}, {41, 10, true}, {42, 0, true},
    };
    switch (step) {
    case 1:
        return RunPage(14, 15, kThanks, int(std::size(kThanks)));
    case 2:
        return RunPage(27, 28, kTesters, int(std::size(kTesters)));
    default:
        // A step outside 1 and 2 shows no page and ends as a quit.
        return kQuitId;
    }
}

bool VRLAboutAssistant::GetNextStep(int16_t& step)
{
    // On false the step is left as it was: 1 becomes 2, but 2 stays 2.
    if (step >= 2)
        return false;
    ++step;
    return true;
}

bool VRLAboutAssistant::GetPreviousStep(int16_t& step)
{
    if (step <= 1)
        return false;
    --step;
    return true;
}

int16_t VRLAboutAssistant::RunPage(int16_t titleText, int16_t headingText, const Line* lines, int count)
{
    SetTitle(Str255::FromStringTable(kAboutList, titleText));
    GetTitleItem().SetText(Str255::FromStringTable(kAboutList, headingText));
    GetExplanationItem().SetText(Str255());
    std::vector<std::unique_ptr<CPUserAssistStaticText>> items;
    // Creation order is the order down the page, since each placement starts from where the
    // previous one left the layout position. Item i belongs to lines[i].
    for (int index = 0; index < count; ++index)
        items.push_back(std::make_unique<CPUserAssistStaticText>(
            this, CPAssistPlacement{kSpanPage, 0, 0, kBelowCursor, lines[index].gap, kLineHeight}));
    for (int index = 0; index < count; ++index) {
        if (lines[index].bold)
            items[size_t(index)]->SetFont(kFontMSSansSerif, kSizeEightPoints, kStyleBold);
        items[size_t(index)]->SetText(Str255::FromStringTable(kAboutList, lines[index].text));
    }
    int32_t hit = 0;
    // Other hits leave the page up.
    do {
        hit = WaitItemHit();
    } while (hit != kBackId && !IsExitHit(hit));
    // Items go last to first, an order the vector's own destructor does not promise.
    while (!items.empty())
        items.pop_back();
    return int16_t(hit);
}
