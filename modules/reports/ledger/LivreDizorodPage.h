#pragma once
// One page of the ledger book, laid out from the state its first line starts in: without a
// drawing environment it only places the lines (the page count), with one it draws them. Both
// follow the same rules, so the pages counted are the pages drawn:
// - a level-1 group always begins a page;
// - a line goes on the page only with its headings and, when it ends a group, with the totals
//   that follow it; otherwise it opens the next page (a page takes at least one line).

#include "foundation/Rect.h"
#include "modules/reports/ledger/VRLLivreDizorod.h"

#include <cstdint>

class Str255;
struct CPGraphicEnv;

class LivreDizorodPage {
public:
    LivreDizorodPage(VRLLivreDizorod& book, CPGraphicEnv* env, Rect pageRect);

    void SetStart(const LivreDizorodPageStart& start) { mState = start; }
    // Places (and draws) the page's lines; answers where the next page starts.
    LivreDizorodPageStart Run();
    // The page header (owner or group name, period, today) and the footer "- n -".
    void DrawHeaderAndFooter(int16_t pageNumber);

    int16_t GetBodyTop() const { return mBodyTop; }
    int16_t GetBodyBottom() const { return mBodyBottom; }

private:
    // The room a line takes with its headings and the totals that end its groups.
    int32_t NeededHeight(bool level1Heading, bool level2Heading, bool endsLevel2, bool endsLevel1,
                         bool last) const;
    int16_t DrawLevel1Heading(int16_t y, const VRLLivreDizorodItem& item);
    int16_t DrawLevel2Heading(int16_t y, const VRLLivreDizorodItem& item);
    int16_t DrawLine(int16_t y, const VRLLivreDizorodItem& item);
    int16_t DrawLevel2Total(int16_t y);
    int16_t DrawLevel1Total(int16_t y, const VRLLivreDizorodItem& item);
    int16_t DrawGrandTotal(int16_t y);
    void DrawGroupFrame(int16_t top, int16_t bottom);
    void DrawBoxText(int16_t y, const Str255& text, double amount);
    void AmountText(double amount, Str255& text);
    double Round(double value) const;

    VRLLivreDizorod& mBook;
    CPGraphicEnv* mEnv;
    Rect mPage;
    int16_t mBodyTop;
    int16_t mBodyBottom;
    int16_t mDecimals;
    bool mGrouping;
    LivreDizorodPageStart mState;
};
