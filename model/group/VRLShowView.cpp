/*
 * Prepares what the graphic page needs before its script runs: a layout chosen from the screen
 * width, then positions and tile counts computed from that layout's constants and handed over as
 * text variables. It also holds the page pointer and the installed maker, both empty at first. The
 * calculations touch no shared state, so they can be called without a page.
 */
#include "model/group/VRLShowView.h"

#include <algorithm>

VRLShowView* TheShowView = nullptr;

namespace {

VRLShowViewMaker* sMaker = nullptr;

// The two layouts' constants.
struct LayoutConstants {
    int32_t topBandStart;
    int32_t topBandTile;
    int32_t topRightPiece;
    int32_t leftBandStart;
    int32_t leftBottomOffset;
    int32_t leftBandTile;
    int32_t contentWidthTerm;
    int32_t contentTopTerm;
    int32_t listFrameH;
    int32_t listFrameV;
    int32_t listItemsH;
    int32_t listItemsV;
};

// Values are matched to the fields by position, so reordering LayoutConstants means reordering
// both rows.
constexpr LayoutConstants k1024{814, 60, 150, 120, 519, 54, 130, 130, 20, 130, 30, 140};
constexpr LayoutConstants k800{611, 45, 113, 90, 465, 41, 150, 90, 14, 98, 19, 108};

// The smallest whole number not below a / b (b > 0), negative values included.
int32_t CeilDiv(int32_t a, int32_t b)
{
    const int32_t quotient = a / b;
    // Integer division already rounds negative quotients up towards zero (-7 / 2 gives -3), so
    // only a positive remainder adds one.
    return (a % b != 0 && a > 0) ? quotient + 1 : quotient;
}

} // namespace

void SetShowViewMaker(VRLShowViewMaker* maker)
{
    sMaker = maker;
}

VRLShowViewMaker* GetShowViewMaker()
{
    return sMaker;
}

std::optional<ShowViewLayout> ChooseShowViewLayout(int32_t width)
{
    // The wider limit is tested first; 1023 falls through to the 800x600 layout.
    if (width >= 1024)
        return ShowViewLayout::k1024x768;
    if (width >= 800)
        return ShowViewLayout::k800x600;
    return std::nullopt;
}

const char* ShowViewLayoutName(ShowViewLayout layout)
{
    return layout == ShowViewLayout::k1024x768 ? "1024x768" : "800x600";
}

std::vector<ShowViewVariable> ShowViewScriptVariables(ShowViewLayout layout, int32_t width, int32_t height,
                                                      const std::string& style)
{
    const LayoutConstants& c = layout == ShowViewLayout::k1024x768 ? k1024 : k800;
    // Tiles cover the gap between the band's start and the right piece, the last one possibly
    // overlapping. For width 1280: 1280 - 814 - 150 = 316, and 316 / 60 rounds up to 6.
    const int32_t topTiles = std::max(1, CeilDiv(width - c.topBandStart - c.topRightPiece, c.topBandTile));
    // Height 768 leaves 768 - 519 - 120 = 129, so 3 tiles of 54 plus 2, giving 5; the count is at
    // least 3.
    const int32_t leftTiles =
        std::max(1, CeilDiv(height - c.leftBottomOffset - c.leftBandStart, c.leftBandTile)) + 2;
    const int32_t contentLeft = (width + c.contentWidthTerm - 610) / 2;
    const int32_t top = (height + c.contentTopTerm - 480) / 2;
    // Keeps the content at least 10 below the top term. In the small layout, height 600 gives 105,
    // which stands, while height 480 gives 45 and is raised to 100.
    const int32_t contentTop = top > c.contentTopTerm + 10 ? top : c.contentTopTerm + 10;
    auto number = [](int32_t value) { return std::to_string(value); };
    return {
        {"SCREEN_SIZE", ShowViewLayoutName(layout)},
        {"PLATEFORME", "Win"},
        {"CMD_NEW", "57600"},
        {"CMD_OPEN", "57601"},
        {"CMD_CLOSE", "57602"},
        {"CMD_SAVE", "57603"},
        {"CMD_PAGESETUP", "57605"},
        {"CMD_PRINT", "57607"},
        {"CMD_QUIT", "57665"},
        {"FRAME_TM_POS", number(c.topBandStart)},
        {"FRAME_TM_NBR", number(topTiles)},
        {"FRAME_TR_POS", number(width - c.topRightPiece)},
        {"FRAME_LM_POS", number(c.leftBandStart)},
        {"FRAME_LB_POS", number(c.leftBandStart + c.leftBottomOffset)},
        {"FRAME_LB_NBR", number(leftTiles)},
        {"LIST_FRAME_H", number(c.listFrameH)},
        {"LIST_FRAME_V", number(c.listFrameV)},
        {"LIST_ITEMS_H", number(c.listItemsH)},
        {"LIST_ITEMS_V", number(c.listItemsV)},
        {"CONTENT_LEFT", number(contentLeft)},
        {"CONTENT_TOP", number(contentTop)},
        {"STYLE", style},
    };
}

std::string ChooseShowViewStyle(const std::string& stored,
                                const std::function<bool(const std::string&)>& exists)
{
    // An empty std::function would throw when called, so it is tested first and counts as not
    // found.
    if (!stored.empty() && exists && exists(stored))
        return stored;
    return "Indigo";
}
