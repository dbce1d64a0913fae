/*
 * Shows messages, asks questions and opens choosers by forwarding to the installed dialog
 * services, or to headless ones that write to the standard error and decline. The free functions
 * add what the implementations then need not repeat: loading texts from the string tables, the
 * beep before alerts and errors, and the splitting of a chosen path into folder, name and type.
 * Questions that change a caller's value mostly work on a copy, written back only once the dialog
 * was accepted. The ById forms load their text and call the plain form or the services.
 */
#include "foundation/CPDialogServices.h"

#include "foundation/CPException.h"
#include "foundation/CPFileFailure.h"
#include "foundation/CPFileSpec.h"
#include "foundation/NotStoredTexts.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/Str255.h"
#include "port/sys/Beep.h"
#include "port/sys/Files.h"
#include "port/sys/TextEncoding.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

// Programs without windows: what would be shown goes to the standard error, every question is
// answered No or cancelled.
class CPHeadlessDialogServices : public CPDialogServices {
public:
    void Message(const Str255& message) override { WriteLine(message); }
    void Alert(const Str255& message) override { WriteLine(message); }
    void Error(const Str255& errorLine) override { WriteLine(errorLine); }
    bool AskYesNo(const Str255&) override { return false; }
    bool AskConfirm(const Str255&) override { return false; }
    bool AskText(const Str255&, Str255&) override { return false; }
    bool AskLong(const Str255&, int32_t&) override { return false; }
    bool AskPassword(const Str255&, Str255&) override { return false; }
    bool AskSaveFile(const Str255&, const Str255&, const Str255&, FourCharCode, Str255&) override
    {
        return false;
    }
    bool AskOpenFile(const Str255&, const Str255&, std::span<const FourCharCode>, Str255&) override
    {
        return false;
    }
    bool ChooseRecord(const Str255&, CPResourceSet&, int16_t&, bool, WindowPosition&, bool) override
    {
        return false;
    }
    bool ChooseListRow(const Str255&, std::span<const Str255>, int16_t&, WindowPosition&) override
    {
        return false;
    }
    // An object that does nothing rather than null, because CPDialDialog calls its display without
    // testing it.
    std::unique_ptr<CPProgressDisplay> OpenProgress() override { return std::make_unique<SilentProgress>(); }

private:
    class SilentProgress : public CPProgressDisplay {
    public:
        void Show() override {}
        void SetMessage(const Str255&) override {}
        void SetBar(int16_t) override {}
    };

    static void WriteLine(const Str255& text)
    {
        // The newline joins the text before the write, so that each line goes out in a single
        // call.
        const std::string line = port::Win1252ToUtf8(text.View()) + "\n";
        std::fwrite(line.data(), 1, line.size(), stderr);
    }
};

// Not owned: the installed object must outlive its installation, since the functions below reach
// it through this pointer.
CPDialogServices* sInstalled = nullptr;

CPDialogServices& HeadlessServices()
{
    static CPHeadlessDialogServices services;
    return services;
}

bool AskRecord(const Str255& title, CPResourceSet& recordSet, int16_t& recordId, bool withNoneRow,
               WindowPosition& position, bool editable)
{
    // The dialog works on a copy of the id, so a cancel cannot change the caller's. The position
    // is passed straight through instead, as the place where the dialog stood is worth keeping
    // even after a cancel.
    int16_t chosen = recordId;
    if (!GetDialogServices().ChooseRecord(title, recordSet, chosen, withNoneRow, position, editable))
        return false;
    recordId = chosen;
    return true;
}

// The folder the open-file dialog starts in: a file's folder, or the folder that a
// file spec without type names.
Str255 StartFolderOf(const CPFileSpec* start)
{
    if (start == nullptr)
        return Str255();
    if (start->type != 0)
        return Str255(start->folder);
    // One byte more than the longest text, for the length byte in front of a Pascal string.
    uint8_t path[kPStringMax + 1];
    return Str255(FileSpecToPath(*start, path));
}

// Splits a chosen path: the folder up to its last '\', the name up to the last dot, and the type
// made of the dot and the extension as typed, cut to four characters and padded with zeros. A
// file chosen to be opened keeps an extension of another length than three in its name, with no
// type, so that the file spec still names the chosen file ("releve.mt940").
void SplitChosenPath(const Str255& path, CPFileSpec& chosen, FourCharCode typeWithoutExtension = 0,
                     bool existing = false)
{
    const std::string_view text = path.View();
    const size_t separator = text.rfind('\\');
    // The folder keeps its final '\': for "C:\Comptes\mai.CPT" the name starts at 11. Without any
    // '\' the folder is empty and the whole text is the name.
    const size_t nameStart = separator == std::string_view::npos ? 0 : separator + 1;
    const std::string_view fileName = text.substr(nameStart);
    // Searched in the file name only, so a dot in a folder's name is never taken for the start of
    // an extension.
    const size_t dot = fileName.rfind('.');

    SetPString(chosen.folder, text.substr(0, nameStart));
    chosen.type = 0;
    // The length counts the dot: ".CPT" makes 4 and is split off below, while ".mt940" makes 6 and
    // stays in the name.
    if (existing && dot != std::string_view::npos && fileName.size() - dot != 4) {
        SetPString(chosen.name, fileName);
        return;
    }
    // Without a dot the position is npos, and substr then takes the whole name.
    SetPString(chosen.name, fileName.substr(0, dot));
    if (dot == std::string_view::npos) {
        chosen.type = typeWithoutExtension;
        return;
    }
    const std::string_view extension = fileName.substr(dot, 4);
    // The first character goes into the lowest byte: ".QIF" (2E 51 49 46) becomes 0x4649512E. The
    // cast to uint8_t matters for accented characters: a negative char would be sign-extended and
    // set all the bytes above its own.
    for (size_t i = 0; i < extension.size(); ++i)
        chosen.type |= FourCharCode(uint8_t(extension[i])) << (8 * i);
}

} // namespace

CPDialogServices* SetDialogServices(CPDialogServices* services)
{
    CPDialogServices* previous = sInstalled;
    sInstalled = services;
    return previous;
}

CPDialogServices& GetDialogServices()
{
    // Looked up on each call, so a change of services applies from the next message or question.
    return sInstalled ? *sInstalled : HeadlessServices();
}

void ShowMessage(const Str255& message)
{
    GetDialogServices().Message(message);
}

void ShowMessageById(int16_t list, int16_t index)
{
    ShowMessage(Str255::FromStringTable(list, index));
}

void CPDialogServices::MessageLines(const Str255& heading, std::span<const Str255> lines)
{
    // The fallback for services that do not override this: each line goes through the virtual
    // Message, one call per line.
    Message(heading);
    for (const Str255& line : lines)
        Message(line);
}

void ShowMessageLines(const Str255& heading, std::span<const Str255> lines)
{
    GetDialogServices().MessageLines(heading, lines);
}

void ShowAlert(const Str255& message)
{
    // The beep is sounded here, so implementations of Alert must not add their own.
    port::Beep();
    GetDialogServices().Alert(message);
}

void ShowAlertById(int16_t list, int16_t index)
{
    ShowAlert(Str255::FromStringTable(list, index));
}

void ShowError(int32_t code, const Str255& message)
{
    Str255 line;
    uint8_t piece[kPStringMax + 1];
    // Positions count from 1, so one past the current length means the end of the line. The text
    // is copied into the line at once, which lets the same piece buffer serve for each part.
    const auto append = [&line](ConstPStr text) {
        InsertPString(line.GetPtr(), int16_t(line.GetLength() + 1), text);
    };
    append(GetStringTableText(piece, kErrorLineTextList, kTextErrorLinePrefix));
    append(IntegerToPString(code, piece));
    append(GetStringTableText(piece, kErrorLineTextList, kTextErrorLineSeparator));
    // With code 5 and message "Disque plein", the line now reads "Erreur : 5, Disque plein".
    append(message.GetPtr());

    port::Beep();
    GetDialogServices().Error(line);
}

void ShowErrorById(int32_t code, int16_t list, int16_t index)
{
    ShowError(code, Str255::FromStringTable(list, index));
}

void ReportException(const CPException& exception)
{
    // A write the system refused, which no caller worded: said naming the file and why.
    if (const auto* failure = dynamic_cast<const CPFileFailure*>(&exception)) {
        // Handled before the switch, so that the code of a file failure is never taken for one of
        // the reserved values below.
        ShowAlert(NotDoneText(failure->File(), failure->GetCode()));
        return;
    }
    switch (exception.GetCode()) {
    case kExceptionSilent:
        return;
    case kExceptionMessage:
        ShowAlert(exception.GetMessage());
        return;
    default:
        ShowError(exception.GetCode(), exception.GetMessage());
    }
}

bool AskYesNo(const Str255& question)
{
    return GetDialogServices().AskYesNo(question);
}

bool AskYesNoById(int16_t list, int16_t index)
{
    return AskYesNo(Str255::FromStringTable(list, index));
}

bool AskConfirm(const Str255& question)
{
    return GetDialogServices().AskConfirm(question);
}

bool AskConfirmById(int16_t list, int16_t index)
{
    return AskConfirm(Str255::FromStringTable(list, index));
}

bool AskConfirmDefaultCancelById(int16_t list, int16_t index)
{
    // Services that do not override this question fall back on the ordinary AskConfirm, where the
    // default button may differ.
    return GetDialogServices().AskConfirmDefaultCancel(Str255::FromStringTable(list, index));
}

bool AskLong(const Str255& prompt, int32_t& value)
{
    // The copy carries the current value in as the proposal and keeps the caller's variable
    // unchanged on a cancel.
    int32_t typed = value;
    if (!GetDialogServices().AskLong(prompt, typed))
        return false;
    value = typed;
    return true;
}

bool AskLongById(int16_t list, int16_t index, int32_t& value)
{
    return AskLong(Str255::FromStringTable(list, index), value);
}

bool AskPassword(const Str255& prompt, Str255& answer)
{
    // Emptied before the dialog opens, so an earlier password cannot be mistaken for a new answer
    // after a cancel. The typed text goes to a separate string for the same reason.
    answer.InitEmpty();
    Str255 typed;
    if (!GetDialogServices().AskPassword(prompt, typed))
        return false;
    answer = typed;
    return true;
}

bool AskPasswordById(int16_t list, int16_t index, Str255& answer)
{
    return AskPassword(Str255::FromStringTable(list, index), answer);
}

bool ReadAnsweredDate(const Str255& answer, int32_t& date)
{
    constexpr int16_t kErrorTextList = 258;
    // The five-digit number in such notes is the list followed by the two-digit index: list 258,
    // index 9.
    constexpr int16_t kTextBadDate = 9; // 25809 "Date incorrecte !"
    // No answer asks for nothing: nothing changes, without a word.
    if (answer.View().find_first_not_of(' ') == std::string_view::npos)
        return false;
    int32_t read = 0;
    // Stored 0 means "no date" in the records, so an answer that reads as 0 is refused like a
    // malformed one. The result goes to a local first: the caller's date changes only when the
    // answer is accepted.
    if (!PStringToWholeDate(answer.GetPtr(), read) || read == 0) {
        ShowAlertById(kErrorTextList, kTextBadDate);
        return false;
    }
    date = read;
    return true;
}

bool AskText(const Str255& prompt, Str255& answer)
{
    // Whatever the dialog does with its copy, a cancel leaves the caller's answer as it was.
    Str255 typed = answer;
    if (!GetDialogServices().AskText(prompt, typed))
        return false;
    answer = typed;
    return true;
}

bool AskText(const Str255& prompt, PStr answer)
{
    Str255 typed(answer);
    if (!AskText(prompt, typed))
        return false;
    // Copied back only after OK. The accepted text may be longer than the one proposed, hence the
    // need for a full-size buffer whatever the answer held before.
    CopyPString(answer, typed.GetPtr());
    return true;
}

bool AskTextById(int16_t list, int16_t index, Str255& answer)
{
    return AskText(Str255::FromStringTable(list, index), answer);
}

bool AskOpenFileSpecForType(const Str255& prompt, const CPFileSpec* start, const FourCharCode* fileTypes,
                            int16_t typeCount, CPFileSpec& chosen)
{
    // A negative count is raised to 0 before it becomes an unsigned size, where -1 would turn into
    // a huge length. A null list counts as empty, whatever the count says.
    const std::span<const FourCharCode> types(fileTypes, fileTypes ? std::max<int16_t>(typeCount, 0) : 0);
    Str255 path;
    if (!GetDialogServices().AskOpenFile(prompt, StartFolderOf(start), types, path))
        return false;
    // The last argument marks the file as existing, which keeps an extension of unusual length
    // within the name.
    SplitChosenPath(path, chosen, 0, true);
    return true;
}

bool AskOpenFileSpec(const Str255& prompt, const CPFileSpec* start, const FourCharCode* fileTypes,
                     int16_t typeCount, CPFileSpec& chosen)
{
    return AskOpenFileSpecForType(prompt, start, fileTypes, typeCount, chosen);
}

bool AskSaveFileSpec(const Str255& prompt, const Str255& defaultName, const CPFileSpec* start,
                     FourCharCode fileType, CPFileSpec& chosen, bool& exists)
{
    std::string name(defaultName.View());
    // Neither character can stand in a Windows file name: "Mai 05/24" is proposed as "Mai 0524".
    std::erase(name, '/');
    std::erase(name, ':');
    Str255 path;
    if (!GetDialogServices().AskSaveFile(prompt, Str255::FromBytes(name), StartFolderOf(start), fileType,
                                         path))
        return false;
    // The requested type is passed on for a name that comes back without an extension: "mai" saved
    // as ".CSV" gets that type.
    SplitChosenPath(path, chosen, fileType);
    uint32_t attributes = 0;
    uint8_t fullPath[kPStringMax + 1];
    // The path is rebuilt from the split parts, so the test concerns the file that the caller will
    // name, including a type added above. Only the success of the query counts: the attributes are
    // not used, and any error reads as absent.
    exists = port::GetFileAttributes(PStringView(FileSpecToPath(chosen, fullPath)), attributes) ==
             port::kErrorNone;
    return true;
}

bool ChooseResourceSetRecord(const Str255& title, CPResourceSet& recordSet, int16_t& recordId,
                             bool withNoneRow, WindowPosition& position)
{
    return AskRecord(title, recordSet, recordId, withNoneRow, position, false);
}

bool ChooseEditableResourceSetRecord(const Str255& title, CPResourceSet& recordSet, int16_t& recordId,
                                     bool withNoneRow, WindowPosition& position)
{
    return AskRecord(title, recordSet, recordId, withNoneRow, position, true);
}

bool ChooseListRow(const Str255& title, std::span<const Str255> rows, int16_t& row, WindowPosition& position)
{
    int16_t chosen = row;
    if (!GetDialogServices().ChooseListRow(title, rows, chosen, position))
        return false;
    // An accepted dialog must still give a usable index, so anything else is treated as a cancel:
    // with three rows, 0 to 2 pass, while -1 and 3 return false. The negative case is tested
    // before the conversion to size_t.
    if (chosen < 0 || size_t(chosen) >= rows.size())
        return false;
    row = chosen;
    return true;
}
