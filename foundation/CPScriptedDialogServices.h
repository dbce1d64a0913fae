#pragma once
// The scripted user of tests: answers every question from a queue of answers given in advance
// and records every call (alerts, errors, questions, progress). Building one installs it in
// place of the current dialog services; destroying it puts the previous ones back.

#include "foundation/CPDialogServices.h"

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

enum class CPDialogCallKind {
    kMessage,
    kAlert,
    kError,
    kAskYesNo,
    kAskConfirm,
    kAskText,
    kAskLong,
    kAskPassword,
    kAskOpenFile,
    kAskSaveFile,
    kChooseRecord,
    kChooseListRow,
    kProgressOpen,
    kProgressShow,
    kProgressMessage,
    kProgressBar,
    kProgressClose,
};

// One recorded call; texts are UTF-8.
struct CPDialogCall {
    CPDialogCallKind kind = CPDialogCallKind::kAlert;
    std::string text;           // message, error line, question, prompt, title or progress message
    std::string proposal;       // text question: the answer offered; file: the start folder
    std::string answer;         // text question: the typed text (never a password); file: the path
    std::string defaultName;    // save file: the name proposed
    bool accepted = false;      // Yes, OK, a file or a record chosen
    bool cancelDefault = false; // OK/Cancel question: Cancel is the default button
    int32_t value = 0;          // progress bar position; record choice: the record id answered;
                                // number question: the number offered
    std::vector<FourCharCode> fileTypes;
    const CPResourceSet* recordSet = nullptr;
    bool withNoneRow = false;
    bool editable = false;
    std::vector<std::string> rows; // list row choice: the rows offered
};

class CPScriptedDialogServices : public CPDialogServices {
public:
    CPScriptedDialogServices();
    ~CPScriptedDialogServices() override;
    CPScriptedDialogServices(const CPScriptedDialogServices&) = delete;
    CPScriptedDialogServices& operator=(const CPScriptedDialogServices&) = delete;

    // The answers to the next questions, in order. Yes also answers OK; Cancel answers No,
    // cancels a text, number or file question and chooses no record. A text answers the text
    // and password questions, a file the open and save questions.
    CPScriptedDialogServices& AnswerYes();
    CPScriptedDialogServices& AnswerNo();
    CPScriptedDialogServices& Cancel();
    CPScriptedDialogServices& AnswerText(std::string_view utf8);
    CPScriptedDialogServices& AnswerFile(std::string_view windowsPathUtf8);
    CPScriptedDialogServices& AnswerRecord(int16_t recordId);
    CPScriptedDialogServices& AnswerLong(int32_t value);
    // The typed password (a text answer); the call records the prompt only, never the answer.
    CPScriptedDialogServices& AnswerPassword(std::string_view utf8);
    CPScriptedDialogServices& AnswerRow(int16_t row);

    const std::vector<CPDialogCall>& Calls() const { return mCalls; }
    std::vector<CPDialogCall> CallsOf(CPDialogCallKind kind) const;
    void ClearCalls() { mCalls.clear(); }
    std::size_t PendingAnswers() const { return mAnswers.size(); }
    // Questions that found no answer or an answer of another kind (each answered as Cancel).
    const std::vector<std::string>& ScriptErrors() const { return mScriptErrors; }

    void Message(const Str255& message) override;
    // One call: its text the heading and each line after a line end, its rows the lines.
    void MessageLines(const Str255& heading, std::span<const Str255> lines) override;
    void Alert(const Str255& message) override;
    void Error(const Str255& errorLine) override;
    bool AskYesNo(const Str255& question) override;
    bool AskConfirm(const Str255& question) override;
    bool AskConfirmDefaultCancel(const Str255& question) override;
    bool AskText(const Str255& prompt, Str255& answer) override;
    bool AskLong(const Str255& prompt, int32_t& value) override;
    bool AskPassword(const Str255& prompt, Str255& answer) override;
    bool AskSaveFile(const Str255& title, const Str255& defaultName, const Str255& startFolder,
                     FourCharCode fileType, Str255& chosenPath) override;
    bool AskOpenFile(const Str255& title, const Str255& startFolder, std::span<const FourCharCode> fileTypes,
                     Str255& chosenPath) override;
    bool ChooseRecord(const Str255& title, CPResourceSet& recordSet, int16_t& recordId, bool withNoneRow,
                      WindowPosition& position, bool editable) override;
    bool ChooseListRow(const Str255& title, std::span<const Str255> rows, int16_t& row,
                       WindowPosition& position) override;
    std::unique_ptr<CPProgressDisplay> OpenProgress() override;

    // Progress windows record through this; they must not outlive the services.
    void Record(CPDialogCall call) { mCalls.push_back(std::move(call)); }

private:
    enum class AnswerKind { kYes, kCancel, kText, kFile, kRecord, kLong, kRow };
    struct Answer {
        AnswerKind kind;
        std::string text;
        int32_t value = 0;
    };

    bool AskYesOrOk(CPDialogCallKind kind, const Str255& question, bool cancelDefault = false);
    // Takes an answer of `expected` kind into `answer` and records the call.
    bool AnswerWithText(CPDialogCall& call, AnswerKind expected, Str255& answer);

    // The next answer when it fits a question of `expected` kind; a Cancel otherwise.
    Answer TakeAnswer(AnswerKind expected, std::string_view question);
    CPScriptedDialogServices& Queue(Answer answer);

    std::deque<Answer> mAnswers;
    std::vector<CPDialogCall> mCalls;
    std::vector<std::string> mScriptErrors;
    CPDialogServices* mPrevious;
};
