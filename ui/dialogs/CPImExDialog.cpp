/*
 * Turns a column layout into text and back through the column methods that subclasses implement,
 * so one reader and one writer serve differently built dialogs. LoadFormat and SaveFormat add the
 * choice of a file and the display of errors, while ReadFormatHandle takes the text from memory.
 * The column-names flag and the title are the state kept here. EndsRun is meant for the end of a
 * subclass's event loop, after it has handled its own buttons.
 */
#include "ui/dialogs/CPImExDialog.h"

#include "foundation/CPDialogServices.h"
#include "foundation/CPException.h"
#include "foundation/CPFileSpec.h"
#include "foundation/FourCharCode.h"
#include "foundation/NotStoredTexts.h"
#include "port/sys/Files.h"
#include "ui/dialogs/CPDialogCheckBox.h"
#include "ui/dialogs/CPDialogControlItem.h"
#include "ui/dialogs/CPDialogListItem.h"

#include <string>
#include <string_view>

namespace {

constexpr FourCharCode kFormatFileType = FourCharLo(".TXT");
constexpr std::string_view kColumnNamesLine = "Column names in first line";
constexpr std::string_view kColumnLine = "Column";
constexpr char kTab = '\t';
constexpr char kReturn = '\r';
constexpr int32_t kOwnerValue = 1;
constexpr int32_t kFontSize = 12;

// One field of a format line: the bytes up to the next TAB or CR or the end, cut to what a name
// holds; the position stops on the delimiter.
std::string_view ReadField(const char* data, int32_t length, int32_t& position)
{
    const int32_t start = position;
    while (position < length && data[position] != kTab && data[position] != kReturn)
        ++position;
    const int32_t count = position - start;
    // Just the returned view is cut: for a field of 300 bytes it holds 255, but the position has
    // moved 300, so the rest is not taken for the next field.
    return {data + start, size_t(count < CPImExDialog::kFieldMax ? count : CPImExDialog::kFieldMax)};
}

void StepOver(const char* data, int32_t length, int32_t& position, char delimiter)
{
    // Another delimiter is left in place, which is how short lines work: after a bare "Column"
    // both TAB steps stay on the CR, name and mark come out empty, and the CR step ends the line.
    if (position < length && data[position] == delimiter)
        ++position;
}

} // namespace

std::string PathOf(const CPFileSpec& spec)
{
    uint8_t path[kPStringMax + 1];
    FileSpecToPath(spec, path);
    return std::string(PStringView(path));
}

CPImExDialog::CPImExDialog(int16_t templateId)
    : CPDialog(templateId, nullptr, nullptr, kOkId, kCancelId, kOwnerValue, 0, kFontSize)
{
    if (HasWindow())
        mTitle = GetTitle();
}

CPImExDialog::CPImExDialog(int16_t templateId, const Str255& title)
    : CPDialog(templateId, nullptr, &title, kOkId, kCancelId, kOwnerValue, 0, kFontSize), mTitle(title)
{
}

void CPImExDialog::ClearColumns()
{
    // This ends only if RemoveColumn lowers GetColumnCount. A subclass where it does not must
    // replace this method, as the import dialog does.
    while (GetColumnCount() > 0)
        RemoveColumn(1);
}

bool CPImExDialog::LoadFormat()
{
    CPFileSpec spec;
    if (!AskOpenFileSpecForType(Str255(), nullptr, &kFormatFileType, 1, spec))
        return true;
    try {
        std::string data;
        // A read error is thrown so that it reaches the same handler as the exceptions of the
        // reading.
        if (const uint32_t error = port::ReadFileContents(PathOf(spec), data))
            throw CPException(int32_t(error));
        const bool result = ReadFormatText(data.data(), int32_t(data.size()));
        ShowFileTitle(Str255(spec.name));
        return result;
    } catch (const CPException& exception) {
        // An exception with code 0 ends the loading without a message.
        if (exception.GetCode() != 0)
            ShowErrorById(exception.GetCode(), kImExTextList, kTextCannotLoadFormat);
    } catch (...) {
        ShowAlertById(kImExTextList, kTextCannotLoadFormat);
    }
    return true;
}

void CPImExDialog::SaveFormat()
{
    CPFileSpec spec;
    bool exists = false;
    if (!AskSaveFileSpec(Str255::FromStringTable(kImExTextList, kTextFormatPrompt), Str255(), nullptr,
                         kFormatFileType, spec, exists))
        return;
    try {
        CPStackHandle text(WriteFormatText());
        // The view below points into the handle's block, so the lock must last until the write is
        // done. Declared after the owner of the handle, it is released before the handle is.
        const HandleLock lock(text.GetHandle());
        const std::string_view data(reinterpret_cast<const char*>(lock.GetData()),
                                    GetHandleSize(text.GetHandle()));
        // Written aside and renamed into place: a refused write leaves an earlier format whole,
        // and is said naming the file and why.
        if (const uint32_t error = port::ReplaceFileContents(PathOf(spec), data)) {
            ShowAlert(FileNotWrittenText(spec, int32_t(error)));
            return;
        }
        ShowFileTitle(Str255(spec.name));
    } catch (const CPException& exception) {
        if (exception.GetCode() != 0)
            ShowErrorById(exception.GetCode(), kImExTextList, kTextCannotSaveFormat);
    } catch (...) {
        ShowAlertById(kImExTextList, kTextSaveFormatFailed);
    }
}

bool CPImExDialog::ReadFormatHandle(Handle format)
{
    // The parser works on a raw pointer into the block, so the lock is held for the whole reading.
    const HandleLock lock(format);
    return ReadFormatText(reinterpret_cast<const char*>(lock.GetData()), int32_t(GetHandleSize(format)));
}

bool CPImExDialog::ReadFormatText(const char* data, int32_t length)
{
    // The flag starts off, so a format without the column-names line turns it off.
    mColumnNames = false;
    ClearColumns();

    int32_t position = 0;
    int32_t columns = 0;
    // Each turn advances by at least one byte, since the position is on a field byte, a TAB or a
    // CR, so the loop ends on any input. Lines with an unknown keyword are skipped.
    while (position < length) {
        const std::string_view keyword = ReadField(data, length, position);
        StepOver(data, length, position, kTab);
        const std::string_view name = ReadField(data, length, position);
        StepOver(data, length, position, kTab);
        const std::string_view mark = ReadField(data, length, position);
        StepOver(data, length, position, kReturn);

        if (keyword == kColumnNamesLine) {
            mColumnNames = true;
        } else if (keyword == kColumnLine && columns < kColumnMax) {
            ++columns;
            // Any mark that does not begin with "n" or "N" means used; a missing mark means
            // unused.
            const bool used = !mark.empty() && mark[0] != 'n' && mark[0] != 'N';
            // When AddColumn refuses, the columns read so far stay as they are and the rest of the
            // text is ignored.
            if (!AddColumn(int16_t(columns), Str255::FromBytes(name), used))
                return false;
        }
    }
    return true;
}

Handle CPImExDialog::WriteFormatText()
{
    std::string text;
    if (mColumnNames) {
        text += kColumnNamesLine;
        text += kReturn;
    }
    const int16_t count = GetColumnCount();
    for (int16_t index = 1; index <= count; ++index) {
        text += kColumnLine;
        Str255 name;
        bool used = false;
        GetColumn(index, name, used);
        // A used column Nom becomes Column, TAB, Nom, TAB, Y. An unnamed column is written without
        // a mark, so it reads back as unused.
        if (name.GetLength() > 0) {
            text += kTab;
            text += name.View();
            text += kTab;
            text += used ? 'Y' : 'N';
        }
        text += kReturn;
    }
    // The stack owner frees the handle if appending throws; Release then passes it to the caller.
    CPStackHandle handle(NewHandle());
    AppendToHandle(handle.GetHandle(), text.data(), uint32_t(text.size()));
    return handle.Release();
}

void CPImExDialog::SetOKTitle(const Str255& caption)
{
    CPDialogControlItem confirm(this, kConfirmId);
    confirm.SetTitle(caption);
}

void CPImExDialog::ShowFileTitle(const Str255& name)
{
    // The name is kept even without a window, because the Run methods set the window title from
    // mTitle.
    mTitle = name;
    if (HasWindow())
        SetTitle(name);
}

bool CPImExDialog::ReadFormatTextPaused(const char* data, int32_t length,
                                        std::initializer_list<CPDialogListItem*> lists)
{
    // The destructor resumes the lists on a normal return and on an exception alike, so a failed
    // reading does not leave them without redrawing.
    struct Resume {
        std::initializer_list<CPDialogListItem*> lists;
        ~Resume()
        {
            for (CPDialogListItem* list : lists) {
                list->EndUpdate();
                list->Invalidate();
            }
        }
    };
    for (CPDialogListItem* list : lists)
        list->BeginUpdate();
    const Resume resume{lists};
    // The qualified name bypasses the virtual call. A plain ReadFormatText would enter the
    // subclass's override, which calls this method again without end.
    return CPImExDialog::ReadFormatText(data, length);
}

void CPImExDialog::LockColumnNames(bool columnNames, int32_t checkBoxId)
{
    mColumnNames = columnNames;
    if (HasWindow())
        EnableControl(checkBoxId, false);
}

bool CPImExDialog::EndsRun(int32_t hit, int32_t loadId, int32_t saveId, const CPDialogCheckBox& columnNames,
                           bool& confirmed)
{
    confirmed = false;
    if (hit == kConfirmId) {
        // A failed validation returns false, and the dialog goes on running.
        confirmed = ValidateAllItems();
        return confirmed;
    }
    if (hit == loadId) {
        // This returns before the check box is read: the format may just have changed the flag
        // while the box still shows the old state, and copying the box would undo the load.
        LoadFormat();
        return false;
    }
    if (hit == saveId) {
        SaveFormat();
        return false;
    }
    const bool ends = IsExitHit(hit);
    // The flag is taken over even when the hit ends the run.
    mColumnNames = columnNames.IsChecked();
    return ends;
}
