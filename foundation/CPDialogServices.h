#pragma once
// What the foundation asks of the dialog framework: messages, questions, the open-file dialog,
// the record choice and the progress window. The dialog framework installs its implementation
// at start-up; programs without windows keep the headless one, tests a scripted one.

#include "foundation/FourCharCode.h"
#include "foundation/PStringFunctions.h"

#include <cstdint>
#include <memory>
#include <span>

class CPException;
class CPResourceSet;
class Str255;
struct CPFileSpec;
struct WindowPosition;

// The strings of the error line.
constexpr int16_t kErrorLineTextList = 261;
constexpr int16_t kTextErrorLinePrefix = 3;    // 26103 "Erreur : "
constexpr int16_t kTextErrorLineSeparator = 4; // 26104 ", "

// The progress window as the dialog framework shows it: created hidden, closed when destroyed.
class CPProgressDisplay {
public:
    virtual ~CPProgressDisplay() = default;

    // Shows the window and paints it at once.
    virtual void Show() = 0;
    virtual void SetMessage(const Str255& message) = 0;
    // Moves the bar (0 to 100); a shown window is painted again at once.
    virtual void SetBar(int16_t position) = 0;
};

class CPDialogServices {
public:
    virtual ~CPDialogServices() = default;

    // The alert (a message alone) and the error dialog (the composed error line). The caller
    // has already sounded the beep.
    virtual void Alert(const Str255& message) = 0;
    virtual void Error(const Str255& errorLine) = 0;

    // True for Yes.
    virtual bool AskYesNo(const Str255& question) = 0;
    // True on OK with the typed text in `answer`; false on cancel, `answer` untouched.
    virtual bool AskText(const Str255& prompt, Str255& answer) = 0;
    // The password question: the field starts empty and shows each typed character as '*'.
    // True on OK with the typed text in `answer`; false on cancel. Never logs the answer.
    virtual bool AskPassword(const Str255& prompt, Str255& answer) = 0;

    // The open-file dialog with one filter per type (none when `fileTypes` is empty); the chosen
    // file and its folder must exist. Paths are in the program's form ('\' between folders).
    // True with the full path of the chosen file; false on cancel, `chosenPath` untouched.
    virtual bool AskOpenFile(const Str255& title, const Str255& startFolder,
                             std::span<const FourCharCode> fileTypes, Str255& chosenPath) = 0;

    // The record-choice dialog over `recordSet`, opened on `recordId` at `position` (-1, -1
    // centres it); with `editable` it adds, modifies, duplicates and deletes records through the
    // set. True with the chosen id in `recordId`; `position` receives where the dialog was.
    virtual bool ChooseRecord(const Str255& title, CPResourceSet& recordSet, int16_t& recordId,
                              bool withNoneRow, WindowPosition& position, bool editable) = 0;

    // The choice of one row of a plain list (rows in the given order, counted from 0), opened on
    // `row` (none selected when out of range) at `position` (-1, -1 centres it); OK is enabled
    // only while a row is selected, a double click chooses too. True with the chosen row in
    // `row`; `position` receives where the dialog was in both cases.
    virtual bool ChooseListRow(const Str255& title, std::span<const Str255> rows, int16_t& row,
                               WindowPosition& position) = 0;

    // A new progress window, hidden, its bar at 0.
    virtual std::unique_ptr<CPProgressDisplay> OpenProgress() = 0;
};

// The installed services are not owned; installing none restores the headless default, which
// writes alerts and errors to the standard error, answers No to every question, cancels every
// dialog and shows no progress. Answers the services installed before.
CPDialogServices* SetDialogServices(CPDialogServices* services);
CPDialogServices& GetDialogServices();

// A beep, then the alert with the message.
void ShowAlert(const Str255& message);
void ShowAlertById(int16_t list, int16_t index);

// A beep, then the error dialog with one line of at most 255 characters: "Erreur : ", the code,
// ", " and the message, each piece cut to what still fits.
void ShowError(int32_t code, const Str255& message);
void ShowErrorById(int32_t code, int16_t list, int16_t index);

// How every command handler shows a caught exception: code 0 nothing (already shown), code 1
// the message alone as an alert, any other code the error line.
void ReportException(const CPException& exception);

bool AskYesNo(const Str255& question);
bool AskYesNoById(int16_t list, int16_t index);

// True on OK, the answer then holding the typed text; false on cancel, the answer unchanged.
// The PStr form takes a buffer of 256 bytes.
bool AskText(const Str255& prompt, Str255& answer);
bool AskText(const Str255& prompt, PStr answer);
bool AskTextById(int16_t list, int16_t index, Str255& answer);

// True on OK, the answer then holding the typed password; false on cancel, the answer emptied.
bool AskPassword(const Str255& prompt, Str255& answer);
bool AskPasswordById(int16_t list, int16_t index, Str255& answer);

// The open-file dialog titled `prompt` (may be empty), opened in the folder of `start` (or
// none), listing the `typeCount` file types (no filter for a count of 0 or less). On a choice
// `chosen` receives the folder up to its last '\', the name without its extension and the type
// (the dot and the extension as typed, cut to four characters; 0 without extension): true.
// On cancel `chosen` is untouched: false.
bool AskOpenFileSpecForType(const Str255& prompt, const CPFileSpec* start, const FourCharCode* fileTypes,
                            int16_t typeCount, CPFileSpec& chosen);

// The record choice over a set, plain or with the buttons that edit the set's records.
bool ChooseResourceSetRecord(const Str255& title, CPResourceSet& recordSet, int16_t& recordId,
                             bool withNoneRow, WindowPosition& position);
bool ChooseEditableResourceSetRecord(const Str255& title, CPResourceSet& recordSet, int16_t& recordId,
                                     bool withNoneRow, WindowPosition& position);

// One row of `rows` chosen by the user, counted from 0; `row` unchanged on cancel.
bool ChooseListRow(const Str255& title, std::span<const Str255> rows, int16_t& row, WindowPosition& position);
