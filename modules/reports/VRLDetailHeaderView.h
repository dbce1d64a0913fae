#pragma once
// The column header of a detail list: the thirty columns the list knows, which of them show
// (from the detail's filter and its currencies), sorting by a click on a title, the column menu
// of a held title, and the list's font and size kept with the columns.

#include "foundation/CPListener.h"
#include "ui/views/CPListHeaderView.h"

#include <cstdint>

class VRLDetail;

// Column ids of the detail list.
constexpr int16_t kDetailColumnSplit = 1;
constexpr int16_t kDetailColumnDate = 2;
constexpr int16_t kDetailColumnDateP = 3;
constexpr int16_t kDetailColumnNote = 4;
constexpr int16_t kDetailColumnEnclosure = 5;
constexpr int16_t kDetailColumnPiece = 6;
constexpr int16_t kDetailColumnLibelle = 7;
constexpr int16_t kDetailColumnCategorie = 8;
constexpr int16_t kDetailColumnMode = 9;
constexpr int16_t kDetailColumnMois = 10;
constexpr int16_t kDetailColumnReleve = 14;
constexpr int16_t kDetailColumnVirement = 15;
constexpr int16_t kDetailColumnCreated = 16;
constexpr int16_t kDetailColumnModified = 17;
constexpr int16_t kDetailColumnQuantity = 18;
constexpr int16_t kDetailColumnConverted = 19;
constexpr int16_t kDetailColumnMontant = 20;
constexpr int16_t kDetailColumnDepense = 21;
constexpr int16_t kDetailColumnRecette = 22;
constexpr int16_t kDetailColumnState = 23;
constexpr int16_t kDetailColumnTitre = 26;
constexpr int16_t kDetailColumnSolde = 27;
constexpr int16_t kDetailColumnCompte = 28;
constexpr int16_t kDetailColumnAffectation = 30;

// The date an opening row shows.
constexpr const char* kOpeningDateText = "--/--/--";

// The sort key of a column; false for the columns that do not sort (1, 27, 29) and unknown ids.
bool GetDetailColumnSortKey(int16_t columnId, uint8_t& key);
// The columns the detail never shows and its display menu never lists.
bool IsDetailHiddenColumn(int16_t columnId);

class VRLDetailHeaderView : public CPListHeaderView, public CPListener {
public:
    VRLDetailHeaderView(VRLDetail& module, port::gui::ViewWindow* parent, const port::gui::DeviceRect& frame,
                        uint32_t childId);
    ~VRLDetailHeaderView() override;

    CPListWithHeaderView* GetListView() override;
    // Completes and rules the layout read or built, then gives the module its font and size.
    virtual void DefineColumns();
    // Empties the columns and builds the default layout.
    void ResetColumns();
    void ReadColumns(CPStream& stream) override;
    // The register's dates and month names, and the opening rows' "--/--/--".
    void GetColumnTexts(int16_t id, std::vector<Str255>& texts) override;
    void PrepareCellTextStyle(CPGraphicEnv& env) override;
    void PrepareTitleStyle(CPGraphicEnv& env, int16_t index, int16_t id, ConstPStr shownTitle, uint16_t flags,
                           bool& pressed) override;
    void DrawColumnTitle(CPGraphicEnv& env, int16_t index, int16_t id, ConstPStr title, uint16_t flags,
                         const Rect& rect) override;
    bool ColumnTitleClicked(CPGraphicEnv& env, int16_t index, Point where) override;
    bool ColumnTitleHeld(CPGraphicEnv& env, int16_t index, Point where) override;
    void TrackColumnResize(CPGraphicEnv& env, int16_t index, Point start) override;
    bool GetColumnHelpText(int16_t index, int16_t id, Str255& text) override;
    // Read in place, without copying the column's title: the list reads every column's layout
    // for every row it draws.
    void GetColumnLayout(int16_t index, int16_t& id, bool& visible, int16_t& width, uint16_t& flags) override;
    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override;

    void SetVisibleById(int16_t id, bool visible);
    bool IsVisibleById(int16_t id);
    // "Montant" swaps with "Dépense" and "Recette"; any other column shows or hides alone.
    void ToggleColumnById(int16_t id);
    void FitToWidth();

private:
    void FollowDevise();
    VRLDetail& mModule;
};
