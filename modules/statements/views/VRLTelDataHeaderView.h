#pragma once
// The column header of the statement lines: seven columns (date, piece number, label, amount or
// expense and income, an empty 13-pixel column), kept with the list's font and size in the
// account's preferences (record 10003); a damaged record gives the default columns. It never
// sorts; its titles draw in the lines' font, at most 12 points. The piece number column grows to
// the widest number shown (a card's number in the card views), so that numbers show whole.

#include "foundation/CPListener.h"
#include "ui/views/CPListHeaderView.h"

#include <cstdint>

class VRLCompte;
class VRLCompteTel;

constexpr int16_t kTelDataColumnsRecord = 10003;
constexpr int16_t kTelDataColumnDate = 1;
constexpr int16_t kTelDataColumnNumber = 2;
constexpr int16_t kTelDataColumnLabel = 3;
constexpr int16_t kTelDataColumnMontant = 4;
constexpr int16_t kTelDataColumnDepense = 5;
constexpr int16_t kTelDataColumnRecette = 6;
constexpr int16_t kTelDataColumnEmpty = 7;

class VRLTelDataHeaderView : public CPListHeaderView, public CPListener {
public:
    VRLTelDataHeaderView(VRLCompte* compte, VRLCompteTel* module, port::gui::ViewWindow* parent,
                         const port::gui::DeviceRect& frame, uint32_t childId);
    ~VRLTelDataHeaderView() override;

    CPListWithHeaderView* GetListView() override;
    // Stores the layout in the account's record 10003 now.
    void StoreColumns() override;
    // Completes the layout, shows "Dépense" and "Recette" exactly when "Montant" is hidden, gives
    // the module the font and size, and fits the columns.
    virtual void DefineColumns();
    void ResetColumns();
    void ReadColumns(CPStream& stream) override;
    // The date column's dates.
    void GetColumnTexts(int16_t id, std::vector<Str255>& texts) override;
    void PrepareCellTextStyle(CPGraphicEnv& env) override;
    void PrepareTitleStyle(CPGraphicEnv& env, int16_t index, int16_t id, ConstPStr shownTitle, uint16_t flags,
                           bool& pressed) override;
    void TrackColumnResize(CPGraphicEnv& env, int16_t index, Point start) override;
    bool GetColumnHelpText(int16_t index, int16_t id, Str255& text) override;
    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override;

    bool IsVisibleById(int16_t id);
    void SetVisibleById(int16_t id, bool visible);
    // "Montant" swaps with "Dépense" and "Recette"; another column shows or hides alone.
    void ToggleColumnById(int16_t id);
    void FitToWidth();
    // Widens the piece number column, within its maximum, to the widest number of the shown
    // lines in the lines' font; never narrows it.
    void FitNumberColumn();

private:
    bool mLinesLoading = false;
    VRLCompte* mCompte;
    VRLCompteTel* mModule;
};
