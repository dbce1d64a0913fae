#include "ui/dialogs/CPDesktopDialogServices.h"

#include "ui/dialogs/CPChooseItemDialog.h"
#include "ui/dialogs/CPDialogTextListItem.h"

#include "foundation/CPDesktopShellServices.h"
#include "foundation/CPFileSpec.h"
#include "foundation/FileFunctions.h"
#include "foundation/PStringFunctions.h"
#include "foundation/Str255.h"
#include "port/gui/DialogWindow.h"
#include "port/gui/FileChooser.h"
#include "port/gui/MessageBox.h"
#include "port/sys/Files.h"
#include "port/sys/TextEncoding.h"
#include "ui/dialogs/CPChooseResourceSetDialog.h"
#include "ui/dialogs/CPDialog.h"
#include "ui/dialogs/CPDialogLongTextItem.h"
#include "ui/dialogs/CPDialogTextItem.h"
#include "ui/dialogs/CPProgressBarDialogItem.h"
#include "ui/dialogs/TypedNumberMessages.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int16_t kLongestAnswer = 254;

// A message box run as a dialog: any of its buttons ends it; Escape and the close box answer the
// negative or cancel button, as in a standard message box.
class MessageBoxDialog : public CPDialog {
public:
    // The button at `defaultButton` answers Return and Enter.
    MessageBoxDialog(const Str255& text, const std::vector<port::gui::MessageBoxButton>& buttons,
                     int32_t cancelId, size_t defaultButton = 0)
        : CPDialog(
              port::gui::CreateMessageBox(
                  std::string(text.View()),
                  std::string(Str255::FromStringTable(kApplicationTitleList, kTextApplicationTitle).View()),
                  buttons, defaultButton),
              buttons.at(defaultButton).id, cancelId),
          mButtons(buttons)
    {
    }

    int32_t Run()
    {
        GetWindow()->Center();
        Show();
        for (;;) {
            const int32_t hit = WaitItemHit();
            ProcessPendingMessage();
            for (const auto& button : mButtons)
                if (button.id == hit)
                    return hit;
        }
    }

private:
    std::vector<port::gui::MessageBoxButton> mButtons;
};

// The caller's loop over a standard dialog: the hit that ended it.
int32_t RunDialog(CPDialog& dialog)
{
    dialog.Show();
    for (;;) {
        const int32_t hit = dialog.WaitItemHit();
        if (dialog.IsExitHit(hit))
            return hit;
    }
}

// A text longer than its box's lines makes the box, and the window, as much taller; the controls
// under the text move down with it. A box that reaches past the window's right edge (the
// question's) is cut to the window, keeping its left margin on the right, so that the text wraps
// where it shows.
void FitMessageText(port::gui::DialogWindow& window, std::initializer_list<int32_t> below)
{
    port::gui::WindowRect text;
    if (!window.GetControlRect(kMessageTextId, text))
        return;
    int32_t width = 0, height = 0;
    window.GetClientSize(width, height);
    if (text.right > width - text.left && width - text.left > text.left) {
        text.right = width - text.left;
        window.SetControlRect(kMessageTextId, text);
    }
    const int32_t extra = window.GetControlTextHeight(kMessageTextId) - (text.bottom - text.top);
    if (extra <= 0)
        return;
    text.bottom += extra;
    window.SetControlRect(kMessageTextId, text);
    for (const int32_t id : below) {
        port::gui::WindowRect rect;
        if (!window.GetControlRect(id, rect))
            continue;
        rect.top += extra;
        rect.bottom += extra;
        window.SetControlRect(id, rect);
    }
    window.ResizeBy(0, extra);
}

void ShowMessageDialog(int32_t templateId, const std::string& text)
{
    // Esc and the close box end a message as OK does.
    CPDialog dialog(templateId, nullptr, nullptr, CPDialog::kOkId, CPDialog::kOkId);
    // A message is read before a key closes it, as a question is answered.
    dialog.GetWindow()->MarkAsQuestion();
    dialog.GetWindow()->SetControlText(kMessageTextId, text);
    FitMessageText(*dialog.GetWindow(), {CPDialog::kOkId});
    dialog.MoveTo({-1, -1});
    RunDialog(dialog);
}

// The question dialog: its field 1001 opened on the value, selected; the keypad's decimal key
// types a comma unless the field is masked.
class AskDialog : public CPDialog {
public:
    AskDialog(const Str255& prompt, bool masked) : CPDialog(kAskTemplate), mMasked(masked)
    {
        GetWindow()->SetControlText(kMessageTextId, std::string(prompt.View()));
        FitMessageText(*GetWindow(), {kAskFieldId, CPDialog::kOkId, CPDialog::kCancelId});
        GetWindow()->SetPasswordMode(kAskFieldId, masked);
        // The field's id lies above the ids the table counts by itself.
        SetItemTableSize(int16_t(kAskFieldId));
        MoveTo({-1, -1});
    }

    CPMessageAnswer PreTranslateMessage(const CPDialogMessage& message) override
    {
        if (mMasked && message.kind == CPDialogMessageKind::kKeyDown && message.key == port::gui::kKeyDecimal)
            return CPMessageAnswer::kProcessed;
        return CPDialog::PreTranslateMessage(message);
    }

    bool Run() { return RunDialog(*this) == kOkId; }

private:
    bool mMasked;
};

// The field of the number question: OK is refused until it holds a whole number.
class WholeNumberItem : public CPDialogTextItem {
public:
    WholeNumberItem(CPDialog* dialog, int32_t value)
        : CPDialogTextItem(dialog, kAskFieldId, Str255::FromBytes(std::to_string(value)), true,
                           kLongestAnswer)
    {
    }

    bool Validate(Str255& message) override
    {
        Str255 text;
        GetText(text);
        // The question wants a number: the empty text (0 in a field) is refused.
        if (text.View().find_first_not_of(' ') != std::string_view::npos &&
            CPDialogLongTextItem::ReadWholeNumber(text.View()))
            return true;
        message.InitFromStringTable(kEditTextList, kTextWholeNumber);
        AppendTypedNumberHint(message, ReadTypedAmount(text.View(), 0).refusal, kWholeNumber);
        return false;
    }

    int32_t GetValue() const
    {
        Str255 text;
        GetText(text);
        return CPDialogLongTextItem::ReadWholeNumber(text.View()).value_or(0);
    }

private:
    static constexpr int16_t kTextWholeNumber = 14; // 25914 "Veuillez saisir un nombre entier."
};

bool AskInField(const Str255& prompt, Str255& answer, bool masked)
{
    AskDialog dialog(prompt, masked);
    CPDialogTextItem field(&dialog, kAskFieldId, answer, true, kLongestAnswer);
    if (!dialog.Run())
        return false;
    field.GetText(answer);
    return true;
}

std::string FileTypeExtension(FourCharCode type)
{
    std::string extension;
    for (int shift = 8; shift < 32; shift += 8)
        if (const char c = char((type >> shift) & 0xFF); c != 0)
            extension += c;
    return extension;
}

std::optional<port::gui::FileFilter> FilterOf(FourCharCode type)
{
    Str255 description;
    if (!GetFileTypeFilterText(type, description))
        return std::nullopt;
    const std::string pattern = type == kAllFilesType ? "*.*" : "*." + FileTypeExtension(type);
    return port::gui::FileFilter{description.ToUtf8(), pattern};
}

std::function<Str255()>& DefaultFolderSource()
{
    static std::function<Str255()> source;
    return source;
}

std::string SystemFolder(const Str255& folder)
{
    const Str255 start = folder.GetLength() != 0 ? folder : CPDesktopDialogServices::DefaultFolder();
    return start.GetLength() == 0 ? std::string() : port::ToSystemPath(start.View());
}

// A chooser of several kinds starts on all of them at once ("*.XMD *.QIF ...").
std::optional<port::gui::FileFilter> ReadableFilesFilter(const std::vector<port::gui::FileFilter>& filters)
{
    std::string patterns, shown;
    for (const port::gui::FileFilter& filter : filters) {
        if (filter.pattern == "*.*")
            continue;
        patterns += (patterns.empty() ? "" : " ") + filter.pattern;
        shown += (shown.empty() ? "" : ", ") + filter.pattern;
    }
    if (patterns.find(' ') == std::string::npos)
        return std::nullopt;
    Str255 description = Str255::FromStringTable(kDialogTextList, kTextReadableFiles);
    ReplacePlaceholder(description.GetPtr(), 1, Str255::FromBytes(port::Utf8ToWin1252(shown)).GetPtr());
    return port::gui::FileFilter{description.ToUtf8(), patterns};
}

// The chosen path in the program's form; a path that does not fit a Pascal string or holds
// characters Windows-1252 lacks is refused with an alert, never cut or altered.
bool TakeChosenPath(const std::optional<std::string>& systemPath, Str255& chosenPath)
{
    if (!systemPath)
        return false;
    std::string programPath;
    const bool representable = port::ProgramPathOf(*systemPath, programPath);
    if (!representable || programPath.size() > size_t(kPStringMax)) {
        ShowAlertById(kDialogTextList, kTextPathRefused);
        return false;
    }
    chosenPath = Str255::FromBytes(programPath);
    return true;
}

// The progress window of the foundation's CPDialDialog on template 108.
class DialogProgressDisplay : public CPProgressDisplay {
public:
    DialogProgressDisplay()
        : mDialog(kProgressTemplate, nullptr, nullptr, 0, 0), mBar(&mDialog, kProgressBarId)
    {
        mDialog.MoveTo({-1, -1});
    }

    void Show() override
    {
        mDialog.Show();
        mDialog.Update();
    }
    void SetMessage(const Str255& message) override
    {
        mDialog.GetWindow()->SetControlText(kMessageTextId, std::string(message.View()));
    }
    void SetBar(int16_t position) override
    {
        mBar.SetValue(position);
        if (mDialog.GetWindow()->IsVisible())
            mDialog.Update();
    }

private:
    CPDialog mDialog;
    CPProgressBarDialogItem mBar;
};

} // namespace

void CPDesktopDialogServices::Message(const Str255& message)
{
    ShowMessageDialog(kMessageTemplate, std::string(message.View()));
}

void CPDesktopDialogServices::MessageLines(const Str255& heading, std::span<const Str255> lines)
{
    // The lines under their heading, a blank line between them: one message to read whole, as
    // long as it is no taller than the box of the longer form, where the lines scroll under
    // the heading and OK stays on the screen.
    std::string body;
    for (const Str255& line : lines)
        body += (body.empty() ? "" : "\n\n") + std::string(line.View());
    const std::string whole = std::string(heading.View()) + (body.empty() ? "" : "\n\n" + body);
    CPDialog list(kMessageListTemplate, nullptr, nullptr, CPDialog::kOkId, CPDialog::kOkId);
    port::gui::DialogWindow& window = *list.GetWindow();
    window.MarkAsQuestion();
    port::gui::WindowRect text;
    port::gui::WindowRect box;
    window.GetControlRect(kMessageTextId, text);
    window.GetControlRect(kMessageListBoxId, box);
    // The whole text measured at the width of a message.
    window.SetControlText(kMessageTextId, whole);
    if (window.GetControlTextHeight(kMessageTextId) <= box.bottom - text.top) {
        ShowMessageDialog(kMessageTemplate, whole);
        return;
    }
    window.SetControlText(kMessageTextId, std::string(heading.View()));
    window.SetControlText(kMessageListBoxId, body);
    FitMessageText(window, {kMessageListBoxId, CPDialog::kOkId});
    list.MoveTo({-1, -1});
    RunDialog(list);
}

void CPDesktopDialogServices::Alert(const Str255& message)
{
    ShowMessageDialog(kAlertTemplate, std::string(message.View()));
}

void CPDesktopDialogServices::Error(const Str255& errorLine)
{
    ShowMessageDialog(kErrorTemplate, std::string(errorLine.View()));
}

bool CPDesktopDialogServices::AskYesNo(const Str255& question)
{
    MessageBoxDialog box(question,
                         {{kYesId, std::string(Str255::FromStringTable(kYesNoTextList, 1).View())},
                          {kNoId, std::string(Str255::FromStringTable(kYesNoTextList, 2).View())}},
                         kNoId);
    return box.Run() == kYesId;
}

bool CPDesktopDialogServices::AskConfirm(const Str255& question)
{
    return AskOkCancel(question, false);
}

bool CPDesktopDialogServices::AskConfirmDefaultCancel(const Str255& question)
{
    return AskOkCancel(question, true);
}

bool CPDesktopDialogServices::AskOkCancel(const Str255& question, bool cancelDefault)
{
    MessageBoxDialog box(
        question,
        {{CPDialog::kOkId, std::string(Str255::FromStringTable(kDialogTextList, kTextOk).View())},
         {CPDialog::kCancelId, std::string(Str255::FromStringTable(kDialogTextList, kTextCancel).View())}},
        CPDialog::kCancelId, cancelDefault ? 1 : 0);
    return box.Run() == CPDialog::kOkId;
}

bool CPDesktopDialogServices::AskText(const Str255& prompt, Str255& answer)
{
    return AskInField(prompt, answer, false);
}

bool CPDesktopDialogServices::AskPassword(const Str255& prompt, Str255& answer)
{
    return AskInField(prompt, answer, true);
}

bool CPDesktopDialogServices::AskLong(const Str255& prompt, int32_t& value)
{
    AskDialog dialog(prompt, false);
    WholeNumberItem field(&dialog, value);
    if (!dialog.Run())
        return false;
    value = field.GetValue();
    return true;
}

bool CPDesktopDialogServices::AskOpenFile(const Str255& title, const Str255& startFolder,
                                          std::span<const FourCharCode> fileTypes, Str255& chosenPath)
{
    port::gui::FileChooserRequest request;
    request.title = title.ToUtf8();
    request.startFolder = SystemFolder(startFolder);
    for (const FourCharCode type : fileTypes)
        if (auto filter = FilterOf(type))
            request.filters.push_back(*filter);
    if (auto readable = ReadableFilesFilter(request.filters))
        request.filters.insert(request.filters.begin(), *readable);
    return TakeChosenPath(port::gui::RunFileChooser(request), chosenPath);
}

bool CPDesktopDialogServices::AskSaveFile(const Str255& title, const Str255& defaultName,
                                          const Str255& startFolder, FourCharCode fileType,
                                          Str255& chosenPath)
{
    port::gui::FileChooserRequest request;
    request.save = true;
    request.title = title.ToUtf8();
    request.startFolder = SystemFolder(startFolder);
    request.defaultName = defaultName.ToUtf8();
    request.defaultSuffix = FileTypeExtension(fileType);
    Str255 description;
    if (GetFileTypeFilterText(fileType, description))
        request.filters.push_back(
            {description.ToUtf8(),
             "*" + port::Win1252ToUtf8(std::string(Str255::FromFourCharCode(fileType).View()))});
    return TakeChosenPath(port::gui::RunFileChooser(request), chosenPath);
}

bool CPDesktopDialogServices::ChooseRecord(const Str255& title, CPResourceSet& recordSet, int16_t& recordId,
                                           bool withNoneRow, WindowPosition& position, bool editable)
{
    CPChooseResourceSetDialog dialog(&title, nullptr, recordSet, withNoneRow, nullptr, editable);
    return dialog.ChooseOne(recordId, position);
}

bool CPDesktopDialogServices::ChooseListRow(const Str255& title, std::span<const Str255> rows, int16_t& row,
                                            WindowPosition& position)
{
    // The title is the question the rows answer: shown whole above the list, wrapped, the list
    // and buttons moved down under it, never only in the title bar where it is cut. The title bar
    // names the program, as every question's does.
    const Str255 caption = Str255::FromStringTable(kApplicationTitleList, kTextApplicationTitle);
    CPChooseItemListDialog dialog(kChooseQuestionItemTemplate, &caption, nullptr);
    if (dialog.HasWindow()) {
        dialog.GetWindow()->SetControlText(kMessageTextId, std::string(title.View()));
        FitMessageText(*dialog.GetWindow(),
                       {CPChooseItemDialog::kListId, CPDialog::kOkId, CPDialog::kCancelId});
    }
    for (const Str255& text : rows)
        dialog.GetList()->AddTextRow(text);
    return dialog.ChooseOne(row, position);
}

std::unique_ptr<CPProgressDisplay> CPDesktopDialogServices::OpenProgress()
{
    return std::make_unique<DialogProgressDisplay>();
}

void CPDesktopDialogServices::SetDefaultFolderSource(std::function<Str255()> source)
{
    DefaultFolderSource() = std::move(source);
}

Str255 CPDesktopDialogServices::DefaultFolder()
{
    if (DefaultFolderSource())
        if (Str255 folder = DefaultFolderSource()(); folder.GetLength() != 0)
            return folder;
    CPFileSpec documents;
    Str255 path;
    if (GetDocumentsFolder(documents))
        FileSpecToPath(documents, path.GetPtr());
    return path;
}
