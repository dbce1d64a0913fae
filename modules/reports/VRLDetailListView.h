#pragma once
// The list of a detail window: one row per line of the detail module, each row computed from
// its line and the account's records when it is drawn or written as text, coloured by state or
// by sign. Its menu and double clicks give the module's commands; dragged rows leave as text.

#include "model/account/MontantSet.h"
#include "model/account/OperationRecord.h"
#include "modules/reports/VRLDetail.h"
#include "ui/views/CPListWithHeaderView.h"

#include <cstdint>
#include <vector>

class VRLDetailListView : public CPListWithHeaderView {
public:
    VRLDetailListView(VRLDetail& module, port::gui::ViewWindow* parent, const port::gui::DeviceRect& frame,
                      uint32_t childId);
    ~VRLDetailListView() override;

    // The row's line and records, into the row cache (row from 1).
    virtual void LoadRow(int32_t row);
    // The row loaded for its cell texts outside a drawing (the printed columns' fit).
    bool LoadCellRow(int32_t row) override;
    // What PrepareDraw reads once per drawing: the filter, currency, decimals, font.
    void PrepareDraw();
    double GetRowAmount() const { return mAmount; }
    bool IsRowCredit() const { return mCredit; }

    CPListHeaderView* GetHeaderView() override;
    int16_t GetCellTextSize() override;
    void SelectionChanged() override;
    void DrawRow(CPGraphicEnv& env, int32_t row, const Rect& rect, bool selected) override;
    void PrepareRowStyle(CPGraphicEnv& env, int32_t row) override;
    Str255& GetCellText(int32_t row, int16_t columnId, Str255& text) override;
    // On paper the note, enclosure and state columns stay blank.
    Str255& GetPrintCellText(int32_t row, int16_t columnId, Str255& text) override;
    void DrawCell(CPGraphicEnv& env, int32_t row, int16_t columnId, const Rect& cell, uint16_t flags,
                  bool selected) override;
    void WriteRowText(int32_t row, CPFormattedStream& stream) override;
    void ClickCell(int32_t position, int16_t columnId, Point where, bool doubleClick, int32_t flags) override;
    void RightClickRow(int32_t position, Point where) override;
    bool HandleKeyDown(uint8_t key, int32_t modifiers) override;
    // The selected rows as one text item, one CR-ended line a row; no 'Self' flavour: rows
    // dropped here are refused.
    void AddSelectionDragData(DragReference drag, int16_t item,
                              const std::vector<int32_t>& positions) override;
    bool AcceptsDrag(DragReference, int32_t) override { return false; }
    bool GetTextAt(Point where, Str255& text, Rect& area) override;
    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override;

private:
    bool IsOpeningRow() const;
    Str255 NameIn(CPResourceSet& set, int16_t id) const;
    Str255 Amount(double value) const;
    double RunningBalance(int32_t row);
    // Drops what the running balance knew of the rows from `row` on (1: everything).
    void ForgetBalancesFrom(int32_t row);

    VRLDetail& mModule;
    VRLCompte* mCachedCompte = nullptr;
    DetailItem mItem;
    OperationRecord mOperation;
    SousOperationRecord mSousOperation;
    MontantSet mBalances;
    bool mCredit = false;
    double mAmount = 0.0;
    double mOriginAmount = 0.0;
    FourCharCode mOriginDevise = 0;
    FourCharCode mAmountDevise = 0;
    FourCharCode mCompteDevise = 0;
    int16_t mDecimals = 2;
    bool mThousands = false;
    int16_t mFontId = 1;
    int16_t mFontSize = 9;
    // The running balance of the last row asked, continued to the next rows drawn; and the
    // balance at every kBalanceMarkStep-th row up to some row (the sums from row 1, as the
    // plain walk adds them), so that a far page starts from the nearest mark.
    int32_t mBalanceRow = 0;
    double mBalance = 0.0;
    std::vector<double> mBalanceMarks;
    // While a cell is drawn: its text, already made.
    const Str255* mDrawnText = nullptr;
    int16_t mDrawnColumn = 0;
};
