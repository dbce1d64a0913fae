#pragma once
// The rows of a standard list drawn cell by cell under its header: operations, split lines and
// complement lines with the owner's colours, font and size, icons for notes, attachments and
// states on screen and their letters on paper. The deriving list reads its rows from its
// owner's array (GetRowCompte, GetRowRecords). Without an open group it draws with defaults
// and attaches to the group when one opens.

#include "model/account/OperationRecord.h"
#include "modules/register/OperationListCornerView.h"
#include "ui/views/CPListWithHeaderView.h"

#include <cstdint>

class VRLCompte;
class VRLStdListOwner;
struct OperationListRow;

class VRLStdListView : public CPListWithHeaderView {
public:
    VRLStdListView(VRLStdListOwner* owner, port::gui::ViewWindow* parent, const port::gui::DeviceRect& frame,
                   uint32_t childId);
    ~VRLStdListView() override;

    // The account of a row; false when the row has none.
    virtual bool GetRowCompte(int32_t row, VRLCompte*& compte) = 0;
    // The records of a row by its kind (the operation for kinds 1 and 3, with the split line for
    // kind 2) and the expanded flag of kind 1; false for a row of another kind.
    virtual bool GetRowRecords(int32_t row, uint8_t& kind, VRLCompte*& compte, OperationRecord& operation,
                               int32_t& operationNumber, SousOperationRecord& sousOperation,
                               int32_t& sousNumber, uint8_t& expanded) = 0;

    CPListHeaderView* GetHeaderView() override;
    int16_t GetCellTextSize() override;
    void BeginDraw() override;
    void DrawRow(CPGraphicEnv& env, int32_t row, const Rect& rect, bool selected) override;
    void DrawSelection(CPGraphicEnv& env, int32_t row, const Rect& rect, bool selected) override;
    void PrepareRowStyle(CPGraphicEnv& env, int32_t row) override;
    Str255& GetCellText(int32_t row, int16_t columnId, Str255& text) override;
    bool LoadCellRow(int32_t row) override { return LoadRow(row); }
    void DrawCell(CPGraphicEnv& env, int32_t row, int16_t columnId, const Rect& cell, uint16_t flags,
                  bool selected) override;
    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override;

private:
    bool LoadRow(int32_t row);
    // The row last loaded, as the shared cell texts and colours read it.
    OperationListRow CurrentRow();
    void SetRowColour(CPGraphicEnv& env);

    VRLStdListOwner* mOwner;
    int32_t mRow = 0; // the row the records below are of; 0: none
    uint8_t mKind = 0;
    VRLCompte* mCompte = nullptr;
    OperationRecord mOperation;
    SousOperationRecord mSousOperation;
    uint8_t mExpanded = 0;
    int16_t mFontId = 1;
    int16_t mTextSize = 9;
};

// The small button at the corner of a standard list: its menu shows or hides columns, sets the
// list's font and size, and restores or saves column layouts of the owner's two stores.
class VRLStdListDisplayView : public OperationListCornerView {
public:
    VRLStdListDisplayView(VRLStdListOwner* owner, port::gui::ViewWindow* parent,
                          const port::gui::DeviceRect& frame, uint32_t childId);
    ~VRLStdListDisplayView() override;

protected:
    CPListHeaderView* GetColumnsHeader() override;
    int16_t GetListFontId() override;
    int16_t GetListFontSize() override;
    CPResourceSet* GetGroupPresentations() override;
    CPResourceSet* GetComptePresentations() override;
    void ToggleColumn(int16_t id) override;
    void ChooseFont(const Str255& name) override;
    void ChooseFontSize(int16_t size) override;
    void PresentationApplied(CPListHeaderView& header, bool origin) override;

private:
    VRLStdListOwner* mOwner;
};
