#pragma once
// "Format d'exportation": the fields a text export writes, in order, stand in the exported list
// (control 4), the others in the non-exported list (control 10), whose first row "(colonne vide)"
// adds an empty column each time it is used. The caller appends the record kind's field names to
// the exported list, runs the dialog and exports through a CPImExDlgStructure built over it.

#include "ui/dialogs/CPDialogTextListItem.h"
#include "ui/dialogs/CPImExDialog.h"

constexpr int16_t kExportTemplate = 960;

class CPExportDialog;

// The columns of the export; a double click takes the column out, a drag by the grip reorders.
class CPExportUsedList : public CPDialogTextListItem {
public:
    CPExportUsedList(CPExportDialog* dialog, int32_t controlId);
    bool DoubleClickRow(int16_t row) override;

private:
    CPExportDialog* mExport;
};

// The fields not exported, after "(colonne vide)"; a double click puts the row into the export.
class CPExportUnusedList : public CPDialogTextListItem {
public:
    CPExportUnusedList(CPExportDialog* dialog, int32_t controlId);
    bool DoubleClickRow(int16_t row) override;

private:
    CPExportDialog* mExport;
};

class CPExportDialog : public CPImExDialog {
public:
    static constexpr int32_t kExportedListId = 4;
    static constexpr int32_t kRemoveId = 5;
    static constexpr int32_t kRemoveAllId = 6;
    static constexpr int32_t kUseId = 7;
    static constexpr int32_t kUseAllId = 8;
    static constexpr int32_t kNotExportedListId = 10;
    static constexpr int32_t kLoadId = 11;
    static constexpr int32_t kSaveId = 12;
    static constexpr int32_t kColumnNamesId = 13;

    explicit CPExportDialog(const Str255& title);
    ~CPExportDialog() override;

    // Column i is row i - 1 of the exported list: an empty name for an empty column, always used.
    int16_t GetColumnCount() override;
    // Appends in the order of the calls; false for a named field the non-exported list lacks.
    bool AddColumn(int16_t index, const Str255& name, bool used) override;
    void RemoveColumn(int16_t index) override;
    Str255& GetColumn(int16_t index, Str255& name, bool& used) override;
    bool FindColumn(Str255& name, int16_t& index, bool& used) override;
    bool ReadFormatText(const char* data, int32_t length) override;

    virtual CPDialogTextListItem* GetNotExportedList() { return &mNotExported; }
    virtual CPDialogTextListItem* GetExportedList() { return &mExported; }
    // Row i (from 1) of the non-exported list joins the export.
    virtual void UseField(int16_t index);
    // Sets the flag and locks the check box.
    virtual void SetColumnNamesFlag(bool columnNames);
    // True on "Exporter".
    virtual bool Run();

private:
    void UpdateButtons();

    CPExportUnusedList mNotExported;
    CPExportUsedList mExported;
};
