/*
 * Puts choice boxes or a caption over a grid's header and turns a choice into a setting. Init
 * binds the control to one grid and creates the children its header type needs; Layout later moves
 * them back over their columns and rebuilds the caption. HeaderChoice writes the chosen index into
 * the store's global data and then calls the refill callback, so the screen is filled from the new
 * value.
 */
#include "handheld/app/CComboHeaderCtrl.h"

#include "handheld/app/CDazodoDataStore.h"
#include "handheld/app/CGridCtrl.h"
#include "handheld/app/resources/PocketResources.h"

namespace {

constexpr int32_t kDropBottom = 150; // the extent of a dropped list

// The order is part of the data, since HeaderChoice stores the index. The literal is split after
// \xE9 because the following "e" is a hex digit and would be read into the escape.
const std::vector<std::string> kSoldeKinds = {"Banque",
                                              "R\xE9"
                                              "el",
                                              "Final", "Encours"};
const std::vector<std::string> kDateKinds = {"Date", "Pointage"};
const std::vector<std::string> kAnalyseKinds = {"Tous", "D\xE9penses", "Recettes", "Epargne"};
constexpr const char* kEllipsis = "...";

bool EndsWithEllipsis(const std::string& text)
{
    return text.size() >= 3 && text.compare(text.size() - 3, 3, kEllipsis) == 0;
}

// Takes two characters of text off a string, keeping (or adding) its closing "...". Answers
// false when nothing is left to take.
bool Shorten(std::string& text)
{
    // The dots are taken off before cutting, so they do not pile up: "Courses" becomes "Cours...",
    // "Cou...", "C...", "..." and then the answer is false.
    std::string body = EndsWithEllipsis(text) ? text.substr(0, text.size() - 3) : text;
    if (body.empty())
        return false;
    body.erase(body.size() >= 2 ? body.size() - 2 : 0);
    text = body + kEllipsis;
    return true;
}

} // namespace

CComboHeaderCtrl::CComboHeaderCtrl(CDazodoDataStore& store, int32_t dpiX, std::function<void()> refill)
    : mStore(store), mDpiX(dpiX), mRefill(std::move(refill))
{
}

port::gui::DeviceRect CComboHeaderCtrl::BoxOver(int32_t column, bool moveRight) const
{
    port::gui::DeviceRect r = mList->HeaderItemRect(column);
    r.left -= 1;
    r.top -= 1;
    if (moveRight)
        r.right += 1;
    r.bottom = std::min(r.bottom, kDropBottom);
    return r;
}

bool CComboHeaderCtrl::Init(CGridCtrl& grid, int headerType)
{
    // Until this is set the header type is 0, for which Layout and HeaderChoice do nothing, so the
    // null list is not touched. The grid must outlive this control, which keeps a bare pointer to
    // its list.
    mList = &grid.List();
    mHeaderType = headerType;
    grid.SetHeaderHandler(this);
    // One unit in screen pixels, rounded: 1 at 96 dpi, 2 at 192 dpi.
    const int32_t one = (mDpiX + 48) / 96;
    switch (headerType) {
    case kHeaderSoldes:
        mList->AddHeaderChoice(kHeaderBox1, BoxOver(1, false), kSoldeKinds);
        mList->AddHeaderChoice(kHeaderBox2, BoxOver(2, true), kSoldeKinds);
        break;
    case kHeaderListe:
    case kHeaderResultats: {
        const port::gui::DeviceRect first = mList->HeaderItemRect(0);
        const port::gui::DeviceRect second = mList->HeaderItemRect(1);
        // A single box spans the first two columns, from the left of one to the right of the
        // other.
        mList->AddHeaderChoice(kHeaderBox1,
                               {first.left - one, second.top - one, second.right, mList->HeaderHeight()},
                               kDateKinds);
        break;
    }
    case kHeaderBilan:
        mList->AddHeaderChoice(kHeaderBox1, BoxOver(0, false), kAnalyseKinds);
        break;
    case kHeaderBilanDetail:
    case kHeaderResultatDetail:
        // Both captions start over the first column alone; Layout widens them over the columns
        // they cover.
        mList->AddHeaderCaption(kHeaderCaptionShown, mList->HeaderItemRect(0), true);
        mList->AddHeaderCaption(kHeaderCaption, mList->HeaderItemRect(0), false);
        break;
    default:
        break;
    }
    return true;
}

void CComboHeaderCtrl::Layout(std::string& first, std::string& second)
{
    switch (mHeaderType) {
    case kHeaderSoldes:
        mList->MoveHeaderChild(kHeaderBox1, BoxOver(1, false));
        mList->MoveHeaderChild(kHeaderBox2, BoxOver(2, true));
        break;
    case kHeaderBilan:
        mList->MoveHeaderChild(kHeaderBox1, BoxOver(0, false));
        break;
    case kHeaderBilanDetail:
    case kHeaderResultatDetail: {
        const int32_t left = mList->HeaderItemRect(0).left;
        // The caption ends at the fifth column or at the last one there is: 7 columns give index
        // 4, 3 give 2, and none gives 0.
        const int32_t right = mList->HeaderItemRect(std::min(4, std::max(0, mList->ColumnCount() - 1))).right;
        mList->MoveHeaderChild(kHeaderCaption, {left, 0, right, mList->HeaderHeight()});
        mList->MoveHeaderChild(kHeaderCaptionShown, {left, 1, right, mList->HeaderHeight()});
        // The caption is fitted after the move, because FitCaption measures against the child's
        // current rectangle.
        mList->SetHeaderCaption(kHeaderCaptionShown, FitCaption(first, second));
        break;
    }
    default:
        break;
    }
}

std::string CComboHeaderCtrl::FitCaption(std::string& first, std::string& second) const
{
    const port::gui::DeviceRect rect = mList->HeaderChildRect(kHeaderCaptionShown);
    const int32_t width = rect.Width();
    auto fits = [&](const std::string& text) {
        return mList->HeaderTextWidth(kHeaderCaptionShown, text) <= width;
    };
    std::string text;
    if (!first.empty() && !second.empty()) {
        text = first + ", " + second;
        while (!fits(text)) {
            // The reference makes the cut land in the caller's string. The wider one loses two
            // characters per round, the first on a tie, so both shrink towards a like width.
            std::string& wider = mList->HeaderTextWidth(kHeaderCaptionShown, first) >=
                                         mList->HeaderTextWidth(kHeaderCaptionShown, second)
                                     ? first
                                     : second;
            // The wider string is down to its dots; the loop at the end then cuts the joined text,
            // leaving both strings as they are.
            if (!Shorten(wider))
                break;
            text = first + ", " + second;
        }
    } else if (!first.empty() || !second.empty()) {
        text = first.empty() ? second : first;
    } else {
        text = pocket::PocketString(pocket::kStrDetail);
    }
    // Ends at "..." at the latest, even where that is still too wide.
    while (!fits(text) && Shorten(text)) {
    }
    return text;
}

void CComboHeaderCtrl::HeaderChoice(int32_t boxId, int32_t index)
{
    // A choice of what the screen shows: written without marking the file changed.
    DazodoGlobalData& g = mStore.Global();
    switch (mHeaderType) {
    case kHeaderSoldes:
        if (boxId == kHeaderBox1)
            g.soldeColumn1 = int16_t(index);
        else
            g.soldeColumn2 = int16_t(index);
        break;
    case kHeaderListe:
    case kHeaderResultats:
        // Index 0 gives useDateValeur 0 and registerDateMode 1; index 1 gives 1 and 2. The two
        // fields have to move together.
        g.useDateValeur = int16_t(index);
        g.registerDateMode = int16_t(index == 0 ? 1 : 2);
        break;
    case kHeaderBilan:
        g.analyseKind = int16_t(index);
        break;
    default:
        return;
    }
    if (mRefill)
        mRefill();
}
