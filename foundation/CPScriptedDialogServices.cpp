/*
 * Plays the user's part in dialogs from a script. Answers queued beforehand wait in one first-in,
 * first-out queue; each question takes its answer through TakeAnswer, fills in a CPDialogCall and
 * appends it to the list of calls. Messages, alerts and progress windows take no answer and are
 * only recorded, in the same list, so the list shows the order of everything that happened. A
 * question the script does not fit is cancelled and noted as a script error, so the code under
 * test still runs on.
 */
#include "foundation/CPScriptedDialogServices.h"

#include "foundation/Str255.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

// The text is converted at once, so the recorded call owns its copy and does not depend on the
// caller's string.
CPDialogCall MakeCall(CPDialogCallKind kind, const Str255& text)
{
    CPDialogCall call;
    call.kind = kind;
    call.text = text.ToUtf8();
    return call;
}

// A progress window that records what is done to it.
class CPScriptedProgressDisplay : public CPProgressDisplay {
public:
    // Opening is recorded on construction and closing on destruction, so the life of the object
    // marks the span of the window in the list of calls.
    explicit CPScriptedProgressDisplay(CPScriptedDialogServices& services) : mServices(services)
    {
        Record(CPDialogCallKind::kProgressOpen);
    }
    ~CPScriptedProgressDisplay() override { Record(CPDialogCallKind::kProgressClose); }

    void Show() override { Record(CPDialogCallKind::kProgressShow); }
    void SetMessage(const Str255& message) override
    {
        mServices.Record(MakeCall(CPDialogCallKind::kProgressMessage, message));
    }
    void SetBar(int16_t position) override
    {
        CPDialogCall call;
        call.kind = CPDialogCallKind::kProgressBar;
        call.value = position;
        mServices.Record(std::move(call));
    }

private:
    void Record(CPDialogCallKind kind)
    {
        CPDialogCall call;
        call.kind = kind;
        mServices.Record(std::move(call));
    }

    CPScriptedDialogServices& mServices;
};

} // namespace

// The services found in place are kept for the destructor to put back. Nested instances must
// therefore be destroyed in reverse order of building; otherwise the last one destroyed would
// reinstall one that is already gone.
CPScriptedDialogServices::CPScriptedDialogServices() : mPrevious(SetDialogServices(this)) {}

CPScriptedDialogServices::~CPScriptedDialogServices()
{
    SetDialogServices(mPrevious);
}

// Returning the object lets a script be chained, as in AnswerYes().AnswerText("a").Cancel(), which
// queues three answers in that order.
CPScriptedDialogServices& CPScriptedDialogServices::Queue(Answer answer)
{
    mAnswers.push_back(std::move(answer));
    return *this;
}

CPScriptedDialogServices& CPScriptedDialogServices::AnswerYes()
{
    return Queue({AnswerKind::kYes, {}});
}

// Queues the same answer as Cancel, so it also fits questions that are not yes or no.
CPScriptedDialogServices& CPScriptedDialogServices::AnswerNo()
{
    return Queue({AnswerKind::kCancel, {}});
}

CPScriptedDialogServices& CPScriptedDialogServices::Cancel()
{
    return Queue({AnswerKind::kCancel, {}});
}

CPScriptedDialogServices& CPScriptedDialogServices::AnswerText(std::string_view utf8)
{
    return Queue({AnswerKind::kText, std::string(utf8)});
}

CPScriptedDialogServices& CPScriptedDialogServices::AnswerFile(std::string_view windowsPathUtf8)
{
    return Queue({AnswerKind::kFile, std::string(windowsPathUtf8)});
}

CPScriptedDialogServices& CPScriptedDialogServices::AnswerRecord(int16_t recordId)
{
    return Queue({AnswerKind::kRecord, {}, recordId});
}

CPScriptedDialogServices& CPScriptedDialogServices::AnswerLong(int32_t value)
{
    return Queue({AnswerKind::kLong, {}, value});
}

// Queues the same kind as AnswerText, so the queue does not tell a password from a plain text.
CPScriptedDialogServices& CPScriptedDialogServices::AnswerPassword(std::string_view utf8)
{
    return Queue({AnswerKind::kText, std::string(utf8)});
}

CPScriptedDialogServices& CPScriptedDialogServices::AnswerRow(int16_t row)
{
    return Queue({AnswerKind::kRow, {}, row});
}

// Gives copies in the order recorded, which stay valid after ClearCalls or further calls.
std::vector<CPDialogCall> CPScriptedDialogServices::CallsOf(CPDialogCallKind kind) const
{
    std::vector<CPDialogCall> calls;
    std::copy_if(mCalls.begin(), mCalls.end(), std::back_inserter(calls),
                 [kind](const CPDialogCall& call) { return call.kind == kind; });
    return calls;
}

// Removes the front answer even when it does not fit. With a text and then a Yes queued, a yes/no
// question uses up the text, notes an error and is cancelled; the Yes is left for the next
// question.
CPScriptedDialogServices::Answer CPScriptedDialogServices::TakeAnswer(AnswerKind expected,
                                                                      std::string_view question)
{
    if (mAnswers.empty()) {
        mScriptErrors.push_back("no answer left for: " + std::string(question));
        return {AnswerKind::kCancel, {}};
    }
    Answer answer = std::move(mAnswers.front());
    mAnswers.pop_front();
    // A queued Cancel fits every question and so leaves no script error.
    if (answer.kind != expected && answer.kind != AnswerKind::kCancel) {
        mScriptErrors.push_back("answer of another kind for: " + std::string(question));
        return {AnswerKind::kCancel, {}};
    }
    return answer;
}

void CPScriptedDialogServices::Message(const Str255& message)
{
    Record(MakeCall(CPDialogCallKind::kMessage, message));
}

void CPScriptedDialogServices::MessageLines(const Str255& heading, std::span<const Str255> lines)
{
    // Heading "Total" with lines "A" and "B" is recorded as the text "Total\nA\nB" and the rows
    // "A" and "B".
    CPDialogCall call = MakeCall(CPDialogCallKind::kMessage, heading);
    for (const Str255& line : lines) {
        call.rows.push_back(line.ToUtf8());
        call.text += "\n" + call.rows.back();
    }
    Record(std::move(call));
}

void CPScriptedDialogServices::Alert(const Str255& message)
{
    Record(MakeCall(CPDialogCallKind::kAlert, message));
}

void CPScriptedDialogServices::Error(const Str255& errorLine)
{
    Record(MakeCall(CPDialogCallKind::kError, errorLine));
}

// The default button is only recorded; it has no influence on the answer taken.
bool CPScriptedDialogServices::AskYesOrOk(CPDialogCallKind kind, const Str255& question, bool cancelDefault)
{
    CPDialogCall call = MakeCall(kind, question);
    call.cancelDefault = cancelDefault;
    call.accepted = TakeAnswer(AnswerKind::kYes, call.text).kind == AnswerKind::kYes;
    // Passed as a copy, since the call is still read for the return value.
    Record(call);
    return call.accepted;
}

bool CPScriptedDialogServices::AskYesNo(const Str255& question)
{
    return AskYesOrOk(CPDialogCallKind::kAskYesNo, question);
}

bool CPScriptedDialogServices::AskConfirm(const Str255& question)
{
    return AskYesOrOk(CPDialogCallKind::kAskConfirm, question);
}

bool CPScriptedDialogServices::AskConfirmDefaultCancel(const Str255& question)
{
    return AskYesOrOk(CPDialogCallKind::kAskConfirm, question, true);
}

bool CPScriptedDialogServices::AskLong(const Str255& prompt, int32_t& value)
{
    CPDialogCall call = MakeCall(CPDialogCallKind::kAskLong, prompt);
    // The number offered is noted before the answer can replace it: offered 5 and answered 8, the
    // call keeps 5 while the caller gets 8. On a cancel the caller's number is left alone.
    call.value = value;
    const Answer scripted = TakeAnswer(AnswerKind::kLong, call.text);
    call.accepted = scripted.kind == AnswerKind::kLong;
    if (call.accepted)
        value = scripted.value;
    Record(call);
    return call.accepted;
}

bool CPScriptedDialogServices::AskPassword(const Str255& prompt, Str255& answer)
{
    // The typed password is never recorded.
    CPDialogCall call = MakeCall(CPDialogCallKind::kAskPassword, prompt);
    // Does not go through AnswerWithText, which would copy the answer into the recorded call.
    const Answer scripted = TakeAnswer(AnswerKind::kText, call.text);
    call.accepted = scripted.kind == AnswerKind::kText;
    if (call.accepted)
        answer = Str255::FromUtf8(scripted.text);
    Record(call);
    return call.accepted;
}

bool CPScriptedDialogServices::AskSaveFile(const Str255& title, const Str255& defaultName,
                                           const Str255& startFolder, FourCharCode fileType,
                                           Str255& chosenPath)
{
    CPDialogCall call = MakeCall(CPDialogCallKind::kAskSaveFile, title);
    call.proposal = startFolder.ToUtf8();
    call.defaultName = defaultName.ToUtf8();
    // The single type goes into the same list that open questions fill, so both kinds of call are
    // examined alike.
    call.fileTypes.push_back(fileType);
    return AnswerWithText(call, AnswerKind::kFile, chosenPath);
}

// The shared end of the text and file questions; the caller fills in the rest of the call first,
// because it is recorded here. On a cancel, the caller's string keeps its content and the recorded
// answer stays empty.
bool CPScriptedDialogServices::AnswerWithText(CPDialogCall& call, AnswerKind expected, Str255& answer)
{
    const Answer scripted = TakeAnswer(expected, call.text);
    call.accepted = scripted.kind == expected;
    if (call.accepted) {
        answer = Str255::FromUtf8(scripted.text);
        // Converted back from the string handed to the caller, so the record shows what the caller
        // received rather than what was queued.
        call.answer = answer.ToUtf8();
    }
    Record(call);
    return call.accepted;
}

bool CPScriptedDialogServices::AskText(const Str255& prompt, Str255& answer)
{
    CPDialogCall call = MakeCall(CPDialogCallKind::kAskText, prompt);
    // The same string brings the proposal and receives the answer, so it must be copied before
    // AnswerWithText overwrites it.
    call.proposal = answer.ToUtf8();
    return AnswerWithText(call, AnswerKind::kText, answer);
}

bool CPScriptedDialogServices::AskOpenFile(const Str255& title, const Str255& startFolder,
                                           std::span<const FourCharCode> fileTypes, Str255& chosenPath)
{
    CPDialogCall call = MakeCall(CPDialogCallKind::kAskOpenFile, title);
    call.proposal = startFolder.ToUtf8();
    call.fileTypes.assign(fileTypes.begin(), fileTypes.end());
    return AnswerWithText(call, AnswerKind::kFile, chosenPath);
}

bool CPScriptedDialogServices::ChooseRecord(const Str255& title, CPResourceSet& recordSet, int16_t& recordId,
                                            bool withNoneRow, WindowPosition&, bool editable)
{
    CPDialogCall call = MakeCall(CPDialogCallKind::kChooseRecord, title);
    // Only the address is kept: it may be compared at any time but followed only while the set
    // lives.
    call.recordSet = &recordSet;
    call.withNoneRow = withNoneRow;
    call.editable = editable;
    const Answer scripted = TakeAnswer(AnswerKind::kRecord, call.text);
    call.accepted = scripted.kind == AnswerKind::kRecord;
    // The queued id is passed on without being looked up in the set.
    if (call.accepted)
        recordId = int16_t(scripted.value);
    // Noted after the answer, unlike in AskLong: with 4 preselected and 7 answered the call holds
    // 7, and on a cancel it holds 4.
    call.value = recordId;
    Record(call);
    return call.accepted;
}

bool CPScriptedDialogServices::ChooseListRow(const Str255& title, std::span<const Str255> rows, int16_t& row,
                                             WindowPosition&)
{
    CPDialogCall call = MakeCall(CPDialogCallKind::kChooseListRow, title);
    for (const Str255& text : rows)
        call.rows.push_back(text.ToUtf8());
    const Answer scripted = TakeAnswer(AnswerKind::kRow, call.text);
    call.accepted = scripted.kind == AnswerKind::kRow;
    // The queued row is handed over as it stands, with no comparison against the number of rows
    // offered.
    if (call.accepted)
        row = int16_t(scripted.value);
    call.value = row;
    Record(call);
    return call.accepted;
}

// The window's opening is already recorded when this returns, and its closing follows when the
// caller lets go of the pointer.
std::unique_ptr<CPProgressDisplay> CPScriptedDialogServices::OpenProgress()
{
    return std::make_unique<CPScriptedProgressDisplay>(*this);
}
