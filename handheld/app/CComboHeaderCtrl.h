#pragma once
// The header of a grid with choice boxes or a caption over its columns, by header type: the
// balance kinds of the balances screen (1), the date kind of the register and the search
// results (2, 7), the category kind of the analysis (3), and the caption of the detail
// screens (4, 8). A choice is written into the global data and the screen is refilled.

#include "port/gui/ReportList.h"

#include <cstdint>
#include <functional>
#include <string>

class CDazodoDataStore;
class CGridCtrl;

constexpr int32_t kHeaderBox1 = 2000;
constexpr int32_t kHeaderBox2 = 2001;
constexpr int32_t kHeaderCaption = 2010;
constexpr int32_t kHeaderCaptionShown = 2011;

constexpr int kHeaderSoldes = 1;
constexpr int kHeaderListe = 2;
constexpr int kHeaderBilan = 3;
constexpr int kHeaderBilanDetail = 4;
constexpr int kHeaderResultats = 7;
constexpr int kHeaderResultatDetail = 8;

class CComboHeaderCtrl : public port::gui::ReportListHandler {
public:
    // `refill` refills the current screen through the view after a choice.
    CComboHeaderCtrl(CDazodoDataStore& store, int32_t dpiX, std::function<void()> refill);

    bool Init(CGridCtrl& grid, int headerType);
    // Puts the children over their columns again; for the captions, builds the caption text
    // from the two strings, shortening them in place to fit.
    void Layout(std::string& first, std::string& second);
    int HeaderType() const { return mHeaderType; }

    void HeaderChoice(int32_t boxId, int32_t index) override;

private:
    port::gui::DeviceRect BoxOver(int32_t column, bool moveRight) const;
    std::string FitCaption(std::string& first, std::string& second) const;

    CDazodoDataStore& mStore;
    int32_t mDpiX;
    std::function<void()> mRefill;
    port::gui::ReportList* mList = nullptr;
    int mHeaderType = 0;
};
