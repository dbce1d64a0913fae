#pragma once
// The column header of the accounts overview: the fifteen columns of its list (ids, titles,
// widths, alignment, default visibility), the user's layout and the overview's font kept in the
// group's PREF 10000, and the column titles drawn in the overview's font.

#include "foundation/CPListener.h"
#include "ui/views/CPListHeaderView.h"

#include <cstdint>

class VRLUserDizorod;

constexpr int16_t kDizorodColumnsRecordId = 10000;

// Column ids of the overview's list.
constexpr int16_t kColumnCompte = 1;
constexpr int16_t kColumnDevise = 2;
constexpr int16_t kColumnHistorique = 3;
constexpr int16_t kColumnBanque = 4;
constexpr int16_t kColumnReel = 5;
constexpr int16_t kColumnFinal = 6;
constexpr int16_t kColumnSoldes = 7;
constexpr int16_t kColumnSauvegarde = 13;
constexpr int16_t kColumnOldLayout = 14;
constexpr int16_t kColumnEcheancier = 15;
constexpr int16_t kColumnEncours = 16;

class VRLUserDizorodHeaderView : public CPListHeaderView, public CPListener {
public:
    // Reads the stored layout (a damaged one is dropped and logged), then defines the columns.
    VRLUserDizorodHeaderView(VRLUserDizorod& module, port::gui::ViewWindow* window,
                             const port::gui::DeviceRect& rect, uint32_t paneId);
    // Stores the layout in the group's PREF 10000.
    ~VRLUserDizorodHeaderView() override;

    virtual void DefineColumns();
    // Stores the layout in the group's PREF 10000 now.
    void StoreColumns() override;

    CPListWithHeaderView* GetListView() override;
    void ReadColumns(CPStream& stream) override;
    // The history column's dates and the currency column's codes.
    void GetColumnTexts(int16_t id, std::vector<Str255>& texts) override;
    void PrepareCellTextStyle(CPGraphicEnv& env) override;
    // The accounts' names print whole.
    bool KeepsColumnWhole(int16_t id) override { return id == kColumnCompte; }
    void PrepareTitleStyle(CPGraphicEnv& env, int16_t index, int16_t id, ConstPStr shownTitle, uint16_t flags,
                           bool& pressed) override;
    void TrackColumnResize(CPGraphicEnv& env, int16_t index, Point start) override;
    bool GetColumnHelpText(int16_t index, int16_t id, Str255& text) override;
    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override;

    // Fits the columns to the header's width (more than 100 pixels).
    void FitToWidth();

private:
    VRLUserDizorod& mModule;
};
