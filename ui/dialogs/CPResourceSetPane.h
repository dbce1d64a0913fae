#pragma once
// The preferences pane that manages the records of one record set: the set's list (control
// 101) with the buttons Ajouter, Modifier, Dupliquer, Supprimer, Importer, Exporter, Imprimer
// (always disabled) and Trier. Every action writes the set at once; the pane saves nothing at OK.
// The account and group documents build one per record set; category and colour panes derive.

#include "foundation/Str255.h"
#include "ui/dialogs/CPPrefsPane.h"
#include "ui/views/CPPrintable.h"

#include <cstdint>
#include <vector>

class CPDataStructure;
class CPResourceSet;
class CPResourceSetPaneList;

// What the caller of the preferences dialog asks of the record-set pane it shows first.
struct CPPrefsPaneRequest {
    static constexpr uint8_t kAddRecord = 0;    // edit `name` and `data`, then add them
    static constexpr uint8_t kModifyRecord = 1; // select `recordId` and open its edit

    uint8_t kind = kAddRecord;
    int16_t recordId = 0;
    Str255 name;
    const void* data = nullptr; // the set's fixed record size
};

class CPResourceSetPane : public CPPrefsPane, public CPPrintable {
public:
    static constexpr int16_t kPaneId = 1;
    // Control ids relative to the pane's block.
    static constexpr int32_t kListId = 1;
    static constexpr int32_t kAddId = 2;
    static constexpr int32_t kModifyId = 3;
    static constexpr int32_t kDuplicateId = 4;
    static constexpr int32_t kDeleteId = 5;
    static constexpr int32_t kLineId = 6;
    static constexpr int32_t kImportId = 7;
    static constexpr int32_t kExportId = 8;
    static constexpr int32_t kPrintId = 9;
    static constexpr int32_t kSortId = 10;
    // Printed names: one line of this height each.
    static constexpr int16_t kPrintLineHeight = 14;

    // Description (may be null: no import and export) and set are not owned.
    CPResourceSetPane(CPPrefsDialog* dialog, const CPDataStructure* description, const Str255& name,
                      int32_t reference, const Str255& title, CPResourceSet* set);
    CPResourceSetPane(CPPrefsDialog* dialog, const CPDataStructure* description, int16_t nameList,
                      int16_t nameIndex, int32_t reference, int16_t titleList, int16_t titleIndex,
                      CPResourceSet* set);
    ~CPResourceSetPane() override;

    int32_t Run(int16_t idBase, const void* request) override;
    void CountPages(Rect pageRect, int16_t& across, int16_t& down, bool& acrossFirst) override;
    void DrawPrintPage(CPPrintDoc* job, CPPrintPage* page, CPGraphicEnv& env, Rect pageRect) override;

    virtual void UpdateButtonStates(CPResourceSetPaneList* list, bool selection, int16_t firstRow,
                                    bool several);
    // Always false: a button never ends the pane.
    virtual bool HandleButton(int32_t relativeId, CPResourceSetPaneList* list, bool selection,
                              int16_t firstRow, bool several);
    virtual void OnListDoubleClick(CPResourceSetPaneList* list);
    virtual bool EditRecord(Str255& name, void* data, int32_t size);
    virtual void AddNewRecord();
    virtual void AddEditedRecord(const Str255& name, const void* data);
    virtual void ModifyRow(int16_t row);
    virtual void DuplicateRow(int16_t row);
    // True when the record of the row was removed.
    virtual bool DeleteRow(int16_t row);
    virtual void SortRecords();
    virtual void ImportTextFile();
    virtual void ExportTextFile(CPResourceSetPaneList* list, int16_t firstRow);
    // Keeps the selected records for printing; prints nothing.
    virtual void SetPrintSelection(CPResourceSetPaneList* list, int16_t firstRow);
    virtual void RestoreDefaults() {}

    CPResourceSet* GetResourceSet() const { return mSet; }
    const CPDataStructure* GetDescription() const { return mDescription; }
    // The state computed for a button (relative id 2 to 10) before the last wait.
    bool GetButtonState(int32_t relativeId) const;
    // The list while the pane runs, else null.
    CPResourceSetPaneList* GetList() const { return mList; }
    // The names of the records kept by SetPrintSelection, in row order.
    const std::vector<Str255>& GetPrintNames() const { return mPrintNames; }

private:
    struct RunItems;
    bool HasFields() const;
    void ApplyButtonStates();
    void CarryOut(const CPPrefsPaneRequest& request);
    void DeleteSelectedRows(CPResourceSetPaneList* list, int16_t firstRow);
    int16_t LinesPerPage(const Rect& pageRect) const;

    CPResourceSet* mSet;
    const CPDataStructure* mDescription;
    bool mStates[8] = {};
    CPResourceSetPaneList* mList = nullptr;
    RunItems* mItems = nullptr;
    int32_t mIdBase = 0;
    std::vector<Str255> mPrintNames;
};
