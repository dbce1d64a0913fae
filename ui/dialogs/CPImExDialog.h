#pragma once
// The common base of the text import and export dialogs: the column-names flag, the title shown
// while the dialog runs, the column operations each dialog implements, and the column-format
// file behind the "Charger" and "Enregistrer" buttons.
//
// The format file is 8-bit text with CR line ends: an optional line "Column names in first line",
// then one line per column: "Column", and for a named column TAB, the name, TAB and "Y" (used) or
// "N". Names are written and read as held, without conversion.

#include "foundation/MemoryHandles.h"
#include "foundation/Str255.h"
#include "ui/dialogs/CPDialog.h"

#include <cstdint>
#include <initializer_list>
#include <string>

struct CPFileSpec;
class CPDialogCheckBox;
class CPDialogListItem;

// The texts of the column-format file.
constexpr int16_t kImExTextList = 260;
constexpr int16_t kTextCannotLoadFormat = 1; // 26001
constexpr int16_t kTextFormatPrompt = 2;     // 26002
constexpr int16_t kTextCannotSaveFormat = 3; // 26003
constexpr int16_t kTextSaveFormatFailed = 4; // 26004
constexpr int16_t kTextDoubleClickLink = 5;  // 26005, the import dialog's link marks
constexpr int16_t kTextFormatLink = 6;       // 26006
constexpr int16_t kTextHeaderLink = 7;       // 26007
constexpr int16_t kTextEmptyColumn = 8;      // 26008 "(colonne vide)"

// The path of a chosen file, for the whole-file reads and writes of the text imports and exports.
std::string PathOf(const CPFileSpec& spec);

class CPImExDialog : public CPDialog {
public:
    static constexpr int32_t kConfirmId = 1;
    // Fields of the format text longer than this are cut; column lines beyond the last index
    // are ignored.
    static constexpr int32_t kFieldMax = 255;
    static constexpr int16_t kColumnMax = 32767;

    explicit CPImExDialog(int16_t templateId);
    CPImExDialog(int16_t templateId, const Str255& title);
    ~CPImExDialog() override = default;

    // Columns count from 1.
    virtual void ClearColumns();
    virtual int16_t GetColumnCount() = 0;
    // False stops the reading of a format.
    virtual bool AddColumn(int16_t index, const Str255& name, bool used) = 0;
    virtual void RemoveColumn(int16_t index) = 0;
    virtual Str255& GetColumn(int16_t index, Str255& name, bool& used) = 0;
    // May rewrite `name` with the text it matched.
    virtual bool FindColumn(Str255& name, int16_t& index, bool& used) = 0;

    // "Charger": asks for a format file and reads it; true on cancel, and after a failure it
    // has shown. The file is only read.
    virtual bool LoadFormat();
    // "Enregistrer": asks for a file and replaces its whole contents in one step, so a failed
    // write keeps the old file.
    virtual void SaveFormat();
    // The handle stays the caller's.
    virtual bool ReadFormatHandle(Handle format);
    virtual bool ReadFormatText(const char* data, int32_t length);
    // A new handle, owned by the caller.
    virtual Handle WriteFormatText();

    virtual bool HasColumnNames() { return mColumnNames; }
    void SetColumnNames(bool columnNames) { mColumnNames = columnNames; }
    const Str255& GetImExTitle() const { return mTitle; }
    // The caption of the confirming button.
    virtual void SetOKTitle(const Str255& caption);

protected:
    // Reads a format with the redrawing of the lists suspended, each redrawn once at the end.
    bool ReadFormatTextPaused(const char* data, int32_t length,
                              std::initializer_list<CPDialogListItem*> lists);
    // Sets the flag and disables the check box that shows it, so the user cannot change it.
    void LockColumnNames(bool columnNames, int32_t checkBoxId);
    // The hits both dialogs share: the confirming button, "Charger", "Enregistrer", and any other
    // hit, after which the check box's state becomes the flag. True when the run ends, `confirmed`
    // then telling whether by the confirming button.
    bool EndsRun(int32_t hit, int32_t loadId, int32_t saveId, const CPDialogCheckBox& columnNames,
                 bool& confirmed);

private:
    void ShowFileTitle(const Str255& name);

    bool mColumnNames = true;
    Str255 mTitle;
};
