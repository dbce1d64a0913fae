#pragma once
// The register's column header: the 29 columns of the grid with their titles, widths and
// flags, kept in the account's preference record 10000 between openings; a click sorts by the
// column (Shift: as second key), a held click offers the title menu (sort keys, hiding, the
// converted column's currency), and the converted column follows the display currency.

#include "foundation/CPListener.h"
#include "modules/register/OperationListHeaderView.h"

#include <cstdint>
#include <vector>

class VRLCompte;
class VRLCompteList;

constexpr int16_t kListColumnsRecord = 10000;

// Column identifiers of the register.
constexpr int16_t kColumnDepense = 21;
constexpr int16_t kColumnRecette = 22;
constexpr int16_t kColumnMontant = 20;
constexpr int16_t kColumnConverted = 19;
constexpr int16_t kColumnState = 23;

// The sort key of a column; false for a column without one.
bool GetColumnSortKey(int16_t columnId, uint8_t& key);
// Whether the menus of the register never offer the column (always hidden).
bool IsNeverShownColumn(int16_t columnId);

class VRLListHeaderView : public OperationListHeaderView, public CPListener {
public:
    VRLListHeaderView(VRLCompte* compte, VRLCompteList* module, port::gui::ViewWindow* parent,
                      const port::gui::DeviceRect& frame, uint32_t childId);
    ~VRLListHeaderView() override;

    CPListWithHeaderView* GetListView() override;
    // Defines the 29 columns, then the rules of visibility, the currency title and the font.
    virtual void InitColumns();
    void ReadColumns(CPStream& stream) override;
    void PrepareCellTextStyle(CPGraphicEnv& env) override;
    void PrepareTitleStyle(CPGraphicEnv& env, int16_t index, int16_t id, ConstPStr shownTitle, uint16_t flags,
                           bool& pressed) override;
    void DrawColumnTitle(CPGraphicEnv& env, int16_t index, int16_t id, ConstPStr title, uint16_t flags,
                         const Rect& rect) override;
    bool ColumnTitleClicked(CPGraphicEnv& env, int16_t index, Point where) override;
    bool ColumnTitleHeld(CPGraphicEnv& env, int16_t index, Point where) override;
    bool GetColumnHelpText(int16_t index, int16_t id, Str255& text) override;
    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override;

    // Stores the columns in the account's record 10000 now.
    void StoreColumns() override;
    // The dates and months; while the columns are fitted to a size above the default, the
    // widest amounts of the account's operations in the amount columns too.
    void GetColumnTexts(int16_t id, std::vector<Str255>& texts) override;
    void FrameResized(int16_t width, int16_t height) override;

private:
    void FollowDevise();
    // The columns fitted to the cells' font and size (FitColumnsToTexts), the amount columns to
    // the account's amounts when the size is above the default.
    void FitColumns();

    bool mFittingAmounts = false;
    // The amount columns' minimums without and with their widest amounts (FitColumns).
    struct AmountMinimum {
        int16_t id, plain, whole;
    };
    std::vector<AmountMinimum> mAmountMinimums;

    VRLCompte* mCompte;
    VRLCompteList* mModule;
};
