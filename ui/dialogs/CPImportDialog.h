#pragma once
// "Format d'importation": row i of the data list (control 4) is column i of the data text's
// current record, row i of the field list (control 6) the field it goes into, row i of the link
// list (control 10) whether it is imported (any text: linked). The three lists keep one selected
// row and one top row. The caller fills the dialog, runs it and imports through a
// CPImExDlgStructure built over it.

#include "ui/dialogs/CPDialogTextListItem.h"
#include "ui/dialogs/CPImExDialog.h"

class CPTabCrStream;
class CPImportDialog;

constexpr int16_t kImportTemplate = 961;

// The behaviour the three lists share: every selection and scroll reaches the other two.
class CPImportList : public CPDialogTextListItem {
public:
    CPImportList(CPImportDialog* dialog, int32_t controlId);

    void OnKey(uint8_t key, int16_t modifiers) override;
    void OnWheel(int32_t flags, bool vertical, int32_t lines, int32_t unused) override;
    bool EndsDialog() override;
    void AfterMouseDown(uint16_t flags, int16_t h, int16_t v) override;
    virtual void SyncLists();

protected:
    CPImportDialog* GetImport() const { return mImport; }

private:
    CPImportDialog* mImport;
};

class CPImportDataList : public CPImportList {
public:
    CPImportDataList(CPImportDialog* dialog, int32_t controlId) : CPImportList(dialog, controlId) {}
};

// The target fields; rows move by their grip, and the scroll bar scrolls the other lists.
class CPImportRubList : public CPImportList {
public:
    CPImportRubList(CPImportDialog* dialog, int32_t controlId);
    void AfterScroll(int32_t code, int32_t position, int32_t unused) override;
};

// The link marks, drawn as a double-headed arrow; a double click toggles the link.
class CPImportLinkList : public CPImportList {
public:
    CPImportLinkList(CPImportDialog* dialog, int32_t controlId) : CPImportList(dialog, controlId) {}
    void DrawRow(CPGraphicEnv& env, int16_t row, const Rect& rect, bool selected) override;
    bool DoubleClickRow(int16_t row) override;
};

class CPImportDialog : public CPImExDialog {
public:
    static constexpr int32_t kDataListId = 4;
    static constexpr int32_t kFieldListId = 6;
    static constexpr int32_t kLoadId = 7;
    static constexpr int32_t kSaveId = 8;
    static constexpr int32_t kColumnNamesId = 9;
    static constexpr int32_t kLinkListId = 10;
    static constexpr int32_t kFirstId = 11;
    static constexpr int32_t kPreviousId = 12;
    static constexpr int32_t kNextId = 13;
    static constexpr int32_t kLastId = 14;

    // Fills the data list with the fields of record `record` (from 1).
    using RecordFiller = void (*)(int16_t record, void* context);

    CPImportDialog();
    explicit CPImportDialog(const Str255& title);
    ~CPImportDialog() override;

    // Rows count from 1 here. Clearing the columns empties the link marks, the rows stay.
    void ClearColumns() override;
    int16_t GetColumnCount() override;
    bool AddColumn(int16_t index, const Str255& name, bool used) override;
    void RemoveColumn(int16_t index) override;
    Str255& GetColumn(int16_t index, Str255& name, bool& used) override;
    bool FindColumn(Str255& name, int16_t& index, bool& used) override;
    bool ReadFormatText(const char* data, int32_t length) override;

    virtual CPImportDataList* GetDataList() { return &mData; }
    virtual CPImportRubList* GetFieldList() { return &mFields; }
    virtual CPImportLinkList* GetLinkList() { return &mLinks; }
    virtual void SetFieldCount(int16_t count);
    // From the header: links the field to the data row of that name and sets the flag. Otherwise
    // places a field not yet listed in the first empty row, or appends it.
    virtual void AddField(const Str255& name, bool fromHeader);
    virtual void ClearDataRows();
    virtual int16_t GetDataRowCount();
    virtual void AddDataRow(const Str255& text);
    virtual void RemoveDataRow(int16_t index);
    virtual Str255& GetDataRow(int16_t index, Str255& text);
    // Gives the lists as many rows, then drops trailing rows empty in both data and field lists.
    virtual void EqualizeRows();
    // Sets the flag and locks the check box.
    virtual void SetColumnNamesFlag(bool columnNames);
    // True on "Importer"; the browse buttons call `filler` with the record to show.
    virtual bool Run(int16_t recordCount, void* context, RecordFiller filler);
    virtual bool RunWithStream(int16_t recordCount, CPTabCrStream* text);
    virtual void ShowRecord(int16_t record, CPTabCrStream* text);

    // Called by the link list: toggles the link of row `row` (from 0), or beeps when nothing
    // can be linked there.
    void ToggleLink(int16_t row);

private:
    CPImportDataList mData;
    CPImportRubList mFields;
    CPImportLinkList mLinks;
};
