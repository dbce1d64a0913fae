#pragma once
// The dialog services of the desktop program: messages, alerts and errors on templates 100 to
// 102 (a message of lines too many for the screen on 103), the text, number and password questions on template 105, the yes/no and OK/cancel
// message boxes, the file choosers and the progress window on template 108, and the record
// choice on the choose-item dialogs 106 and 107. The program installs one at start-up
// (SetDialogServices).

#include "foundation/CPDialogServices.h"

#include <functional>

// Template ids of the standard dialogs.
constexpr int32_t kMessageTemplate = 100;
constexpr int32_t kAlertTemplate = 101;
constexpr int32_t kErrorTemplate = 102;
// A message of many lines: its heading above, its lines in a read-only box that scrolls.
constexpr int32_t kMessageListTemplate = 103;
constexpr int32_t kMessageListBoxId = 1001;
constexpr int32_t kAskTemplate = 105;
constexpr int32_t kProgressTemplate = 108;
// Controls of the standard dialogs.
constexpr int32_t kMessageTextId = 1000;
constexpr int32_t kAskFieldId = 1001;
constexpr int32_t kProgressBarId = 2;
// Message box answers.
constexpr int32_t kYesId = 6;
constexpr int32_t kNoId = 7;

// Texts of the standard dialogs.
constexpr int16_t kTextOk = 12;            // 26112 "OK"
constexpr int16_t kTextCancel = 13;        // 26113 "Annuler"
constexpr int16_t kTextPathRefused = 16;   // 26116
constexpr int16_t kTextReadableFiles = 26; // 26126 "Fichiers lisibles (^1)"
constexpr int16_t kApplicationTitleList = 573;
constexpr int16_t kTextApplicationTitle = 44; // 57344 "Virelle"
constexpr int16_t kYesNoTextList = 257;       // 25701 "Oui", 25702 "Non"

class CPDesktopDialogServices : public CPDialogServices {
public:
    void Message(const Str255& message) override;
    void MessageLines(const Str255& heading, std::span<const Str255> lines) override;
    void Alert(const Str255& message) override;
    void Error(const Str255& errorLine) override;
    bool AskYesNo(const Str255& question) override;
    bool AskConfirm(const Str255& question) override;
    bool AskConfirmDefaultCancel(const Str255& question) override;
    bool AskText(const Str255& prompt, Str255& answer) override;
    bool AskLong(const Str255& prompt, int32_t& value) override;
    bool AskPassword(const Str255& prompt, Str255& answer) override;
    bool AskOpenFile(const Str255& title, const Str255& startFolder, std::span<const FourCharCode> fileTypes,
                     Str255& chosenPath) override;
    bool AskSaveFile(const Str255& title, const Str255& defaultName, const Str255& startFolder,
                     FourCharCode fileType, Str255& chosenPath) override;
    bool ChooseRecord(const Str255& title, CPResourceSet& recordSet, int16_t& recordId, bool withNoneRow,
                      WindowPosition& position, bool editable) override;
    bool ChooseListRow(const Str255& title, std::span<const Str255> rows, int16_t& row,
                       WindowPosition& position) override;
    std::unique_ptr<CPProgressDisplay> OpenProgress() override;

    // Where a file chooser asked without a folder starts: the folder `source` gives (the open
    // group's, in the program's form), else the user's documents folder; never the folder the
    // program was started from.
    static void SetDefaultFolderSource(std::function<Str255()> source);
    static Str255 DefaultFolder();

private:
    bool AskOkCancel(const Str255& question, bool cancelDefault);
};
