#pragma once
// The column layout that the user chose in an import or export dialog, for the record sets' text
// import and export code. The dialog is not owned and must outlive the layout.

#include "foundation/CPImExStructure.h"

class CPImExDialog;

class CPImExDlgStructure : public CPImExStructure {
public:
    explicit CPImExDlgStructure(CPImExDialog* dialog) : mDialog(dialog) {}

    bool HasColumnNames() const override;
    int16_t GetColumnCount() const override;
    Str255& GetColumn(int16_t index, Str255& name, bool& used) const override;
    bool FindColumn(Str255& name, int16_t& index, bool& used) const override;

private:
    CPImExDialog* mDialog;
};
