#pragma once
// The list item whose rows are single lines of text, drawn cut with an ellipsis, optionally
// behind a check box: with type-ahead search on the rows' texts (or their 1-based numbers), one
// row drawn bold and a number of leading rows underlined. The list of most dialogs; subclasses
// replace DrawRow, GetRowText or DoubleClickRow to show their own data.

#include "ui/dialogs/CPDialogListItem.h"

#include <string_view>

class Str255;

class CPDialogTextListItem : public CPDialogListItem {
public:
    static constexpr int16_t kRowHeight = 13;
    static constexpr uint8_t kMaxTypeAhead = 31;

    CPDialogTextListItem(CPDialog* dialog, int32_t controlId, int32_t unused1 = 1, int32_t unused2 = 9,
                         int32_t unused3 = 0, int32_t unused4 = 0, int32_t unused5 = 0, int32_t unused6 = 0);

    void OnKey(uint8_t key, int16_t modifiers) override;
    void MoveRow(int16_t from, int16_t to) override;
    void DrawRow(CPGraphicEnv& env, int16_t row, const Rect& rect, bool selected) override;

    virtual void SetBoldRow(int16_t row) { mBoldRow = row; }
    virtual void SetUnderlinedRows(int16_t count) { mUnderlinedRows = count; }
    virtual void TypeKey(uint8_t key, int16_t modifiers);
    virtual int16_t AddTextRow(const Str255& text);
    virtual int16_t InsertTextRow(const Str255& text, int16_t row);
    virtual const Str255& SetRowText(int16_t row, const Str255& text);
    virtual Str255& GetRowText(int16_t row, Str255& text) const;
    virtual bool FindRowByText(const Str255& text, int16_t& row, bool whole) const;
    // The row whose whole text is the name, ignoring case. Unlike the type-ahead search, a name
    // made of digits never stands for a row number: formats and callers name rows by text.
    bool FindRowByName(const Str255& name, int16_t& row) const;
    virtual void SetRowStyle(CPGraphicEnv& env, int16_t row);

    int16_t GetBoldRow() const { return mBoldRow; }

private:
    bool FindMatchingRow(std::string_view sought, int16_t& row, bool whole) const;

    int16_t mBoldRow = -1;
    int16_t mUnderlinedRows = 0;
    uint8_t mTypeAhead[kMaxTypeAhead + 1] = {};
    int32_t mLastKeyTicks = 0;
    bool mTyped = false;
};
