#pragma once
// The simulation panes under an account's cash-flow chart: the column header (its columns and
// font kept in the account's 'PREF' record 10004), the corner box with the column menu, the list
// of the module's simulation items (a double click on "S" switches an item, elsewhere edits its
// record) and the bottom bar whose "Préférences" box opens the account's properties.

#include "foundation/CPListener.h"
#include "ui/views/CPListHeaderView.h"
#include "ui/views/CPListWithHeaderView.h"
#include "ui/views/CPPlacardView.h"

#include <cstdint>

class VRLCompte;
class VRLCompteTresor;
struct TresorSimuDataItem;

constexpr int16_t kTresorSimuColumnsRecordId = 10004;
constexpr int16_t kSimuColumnEnabled = 1;
constexpr int16_t kSimuColumnType = 2;
constexpr int16_t kSimuColumnLabel = 3;
constexpr int16_t kSimuColumnFrom = 4;
constexpr int16_t kSimuColumnUntil = 5;
constexpr int16_t kSimuColumnEvery = 6;
constexpr int16_t kSimuColumnAmount = 7;

// The text of a period: "2 trimestres", "mois", "3 " (an unknown unit adds no word).
Str255& TresorPeriodText(int16_t count, uint8_t unit, Str255& text);
// The text of one cell of an item (a category's amount with the group's decimals).
Str255& TresorSimuCellText(VRLCompteTresor& module, const TresorSimuDataItem& item, int16_t columnId,
                           Str255& text);

class VRLTresorSimuHeaderView : public CPListHeaderView {
public:
    VRLTresorSimuHeaderView(VRLCompte& compte, VRLCompteTresor& module, port::gui::ViewWindow* parent,
                            const port::gui::DeviceRect& rect, uint32_t paneId);
    ~VRLTresorSimuHeaderView() override;

    virtual void BuildDefaultColumns();
    CPListWithHeaderView* GetListView() override;
    void ReadColumns(CPStream& stream) override;
    void TrackColumnResize(CPGraphicEnv& env, int16_t index, Point start) override;
    // The kinds' names, the dates and "aujourd'hui".
    void GetColumnTexts(int16_t id, std::vector<Str255>& texts) override;
    void StoreColumns() override;
    // The columns fitted to the header's width.
    void FitToWidth();

private:
    VRLCompte& mCompte;
    VRLCompteTresor& mModule;
};

class VRLTresorSimuDisplayView : public CPPlacardView {
public:
    VRLTresorSimuDisplayView(VRLCompte& compte, VRLCompteTresor& module, port::gui::ViewWindow* parent,
                             const port::gui::DeviceRect& rect, uint32_t paneId);
    ~VRLTresorSimuDisplayView() override;
    void Draw(CPGraphicEnv& env, Rect frame, Rect update) override;
    bool Click(CPGraphicEnv& env, Point where, int16_t kind, int16_t count, int32_t modifiers) override;

private:
    VRLCompteTresor& mModule;
};

class VRLTresorSimuListView : public CPListWithHeaderView {
public:
    VRLTresorSimuListView(VRLCompte& compte, VRLCompteTresor& module, port::gui::ViewWindow* parent,
                          const port::gui::DeviceRect& rect, uint32_t paneId);
    ~VRLTresorSimuListView() override;

    CPListHeaderView* GetHeaderView() override;
    int16_t GetRowHeight() override;
    void PrepareRowStyle(CPGraphicEnv& env, int32_t row) override;
    void DrawRow(CPGraphicEnv& env, int32_t row, const Rect& rect, bool selected) override;
    Str255& GetCellText(int32_t row, int16_t columnId, Str255& text) override;
    void ClickCell(int32_t position, int16_t columnId, Point where, bool doubleClick, int32_t flags) override;
    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override;

private:
    VRLCompte& mCompte;
    VRLCompteTresor& mModule;
};

class VRLTresorSimuBottomView : public CPPlacardView, public CPListener {
public:
    VRLTresorSimuBottomView(VRLCompte& compte, VRLCompteTresor& module, port::gui::ViewWindow* parent,
                            const port::gui::DeviceRect& rect, uint32_t paneId);
    ~VRLTresorSimuBottomView() override;
    void Draw(CPGraphicEnv& env, Rect frame, Rect update) override;
    bool Click(CPGraphicEnv& env, Point where, int16_t kind, int16_t count, int32_t modifiers) override;
    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override;

private:
    VRLCompte& mCompte;
    VRLCompteTresor& mModule;
};
