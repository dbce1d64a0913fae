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

    // The plain message, the alert (a message alone) and the error dialog (the composed error
    // line). For the last two the caller has already sounded the beep.
    virtual void Message(const Str255& message) = 0;
    virtual void Alert(const Str255& message) = 0;
    virtual void Error(const Str255& errorLine) = 0;
    // One message of a heading and its lines, each line a paragraph of its own, however many
    // there are. Services that show no window write them one after the other.
    virtual void MessageLines(const Str255& heading, std::span<const Str255> lines);

    // True for Yes, and for OK.
    virtual bool AskYesNo(const Str255& question) = 0;
    virtual bool AskConfirm(const Str255& question) = 0;
    // The OK/Cancel question whose default button is Cancel: Return and Enter answer Cancel.
    virtual bool AskConfirmDefaultCancel(const Str255& question) { return AskConfirm(question); }
    // True on OK with the typed text in `answer`; false on cancel, `answer` untouched.
    virtual bool AskText(const Str255& prompt, Str255& answer) = 0;
    // True on OK with the typed whole number in `value`; false on cancel, `value` untouched.
    virtual bool AskLong(const Str255& prompt, int32_t& value) = 0;
    // The password question: the field starts empty and shows each typed character as '*'.
    // True on OK with the typed text in `answer`; false on cancel. Never logs the answer.
    virtual bool AskPassword(const Str255& prompt, Str255& answer) = 0;

    // The open-file dialog with one filter per type (none when `fileTypes` is empty); the chosen
    // file and its folder must exist. Paths are in the program's form ('\' between folders).
    // True with the full path of the chosen file; false on cancel, `chosenPath` untouched.
    virtual bool AskOpenFile(const Str255& title, const Str255& startFolder,
                             std::span<const FourCharCode> fileTypes, Str255& chosenPath) = 0;

    // The save-file dialog proposing `defaultName`, with the filter of `fileType` (whose
    // extension a name typed without one receives); only the folder must exist and replacing a
    // file is asked first. True with the full path in the program's form.
    virtual bool AskSaveFile(const Str255& title, const Str255& defaultName, const Str255& startFolder,
                             FourCharCode fileType, Str255& chosenPath) = 0;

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

// The message, without a sound.
void ShowMessage(const Str255& message);
void ShowMessageById(int16_t list, int16_t index);
// The heading and its lines in one message.
void ShowMessageLines(const Str255& heading, std::span<const Str255> lines);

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

// The OK/Cancel question: true for OK.
bool AskConfirm(const Str255& question);
bool AskConfirmById(int16_t list, int16_t index);
// The same with Cancel as the default button: for a question whose OK changes what the person
// entered (an operation's amount), so that a Return pressed on the way answers Cancel.
bool AskConfirmDefaultCancelById(int16_t list, int16_t index);

// The whole-number question opened on `value`: true on OK with the typed value; false on
// cancel, `value` unchanged.
bool AskLong(const Str255& prompt, int32_t& value);
bool AskLongById(int16_t list, int16_t index, int32_t& value);

// The password question: `answer` is emptied first, so a cancel leaves it empty; true on OK
// with the typed text.
bool AskPassword(const Str255& prompt, Str255& answer);
bool AskPasswordById(int16_t list, int16_t index, Str255& answer);

// True on OK, the answer then holding the typed text; false on cancel, the answer unchanged.
// The PStr form takes a buffer of 256 bytes.
bool AskText(const Str255& prompt, Str255& answer);
bool AskText(const Str255& prompt, PStr answer);
bool AskTextById(int16_t list, int16_t index, Str255& answer);
// The date a person answered a question with: one whole date (PStringToWholeDate). Any other
// answer ("14/127/26", a word, "-") gets the date alert (25809) and false; no answer (empty or
// blanks) is false without a word, as a cancel.
bool ReadAnsweredDate(const Str255& answer, int32_t& date);

// The open-file dialog titled `prompt` (may be empty), opened in the folder of `start` (or
// none), listing the `typeCount` file types (no filter for a count of 0 or less). On a choice
// `chosen` receives the folder up to its last '\', the name without its extension and the type
// (the dot and the three-character extension as typed; 0 without extension; an extension of
// another length stays in the name, type 0, so that the file chosen is the one opened): true.
// On cancel `chosen` is untouched: false.
bool AskOpenFileSpecForType(const Str255& prompt, const CPFileSpec* start, const FourCharCode* fileTypes,
                            int16_t typeCount, CPFileSpec& chosen);

bool AskOpenFileSpec(const Str255& prompt, const CPFileSpec* start, const FourCharCode* fileTypes,
                     int16_t typeCount, CPFileSpec& chosen);

// The save-file dialog for a file of `fileType`, proposing `defaultName` without its '/' and ':'
// characters. On a choice `chosen` names the file (a name typed without extension keeps
// `fileType`) and `exists` tells whether a file of that path is there: true. On cancel both are
// untouched: false.
bool AskSaveFileSpec(const Str255& prompt, const Str255& defaultName, const CPFileSpec* start,
                     FourCharCode fileType, CPFileSpec& chosen, bool& exists);

// The record choice over a set, plain or with the buttons that edit the set's records.
bool ChooseResourceSetRecord(const Str255& title, CPResourceSet& recordSet, int16_t& recordId,
                             bool withNoneRow, WindowPosition& position);
bool ChooseEditableResourceSetRecord(const Str255& title, CPResourceSet& recordSet, int16_t& recordId,
                                     bool withNoneRow, WindowPosition& position);

// One row of `rows` chosen by the user, counted from 0; `row` unchanged on cancel.
bool ChooseListRow(const Str255& title, std::span<const Str255> rows, int16_t& row, WindowPosition& position);
