#pragma once
// The drop-down list control of a dialog, reached by its control id: entries from 0 with their
// Windows-1252 texts and item data, the current entry, the prefix search of the platform's list
// and the reporting of a choice made with the mouse. Built by the dialog's choice items for
// their lifetime.

#include <cstdint>
#include <string>
#include <string_view>

class QComboBox;
class QObject;

namespace port::gui {

class DialogWindow;

class DialogComboBox {
public:
    // While it lives, a choice the user makes in the control's list reaches the window's message
    // handler as a kSelectionChanged message on the id.
    DialogComboBox(DialogWindow* window, int32_t id);
    ~DialogComboBox();
    DialogComboBox(const DialogComboBox&) = delete;
    DialogComboBox& operator=(const DialogComboBox&) = delete;

    // False when the dialog has no drop-down control of that id; every operation then does nothing.
    bool IsValid() const { return mCombo != nullptr; }

    int32_t Count() const;
    // The new entry's index, or -1 when refused.
    int32_t Append(std::string_view text);
    // Before `index`; an index of -1 or past the end appends. Answers the new entry's index.
    int32_t Insert(int32_t index, std::string_view text);
    void Delete(int32_t index);
    void Reset();
    std::string Text(int32_t index) const;
    void SetItemData(int32_t index, int32_t value);
    int32_t ItemData(int32_t index) const;
    // -1 when no entry is current; an index outside the entries leaves none.
    int32_t Current() const;
    void SetCurrent(int32_t index);
    // The first entry, from `from` on and round to the top, whose text begins with `prefix`
    // without regard to case; -1 when none.
    int32_t FindPrefix(int32_t from, std::string_view prefix) const;
    void SetEnabled(bool enabled);
    bool IsEnabled() const;
    // One entry offered or not: the user cannot choose a disabled entry in the list.
    void SetItemEnabled(int32_t index, bool enabled);
    bool IsItemEnabled(int32_t index) const;
    // A box with an edit reports only choices made in its list: leaving the edit on a text that
    // names an entry chooses nothing, and Return adds no entry.
    void ReportListChoicesOnly();

private:
    QComboBox* mCombo = nullptr;
    // Owns the connection of the control's choice signal: deleting it disconnects.
    QObject* mContext = nullptr;
};

} // namespace port::gui
