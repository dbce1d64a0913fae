/*
 * Keeps at most one waiting record per link for a transfer's creation, modification or deletion,
 * and one for its follow or deletion, in a resource set where the record name, letter plus link,
 * is the only key. A posting looks up the names its link could already have, then rewrites,
 * renames or adds a record, so repeated changes fold into one. The record's content is tab/CR text
 * whose first line holds the descriptor's columns, then two ticking fields, then the source
 * account's identity. The Append functions extend that line at its end and the Read functions
 * count fields from its start, so the ticking must be in place before the identity.
 */
#include "model/account/PendingVirementEvents.h"

#include "foundation/CPHandleStream.h"
#include "foundation/CPResourceSet.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/StoredFormatReaders.h"
#include "model/account/AccountRecords.h"
#include "model/account/OperationRecord.h"
#include "port/sys/TextEncoding.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include <string>

Str255 MakeVirementEventName(uint8_t kind, int32_t link)
{
    uint8_t digits[kPStringMax + 1];
    IntegerToPString(link, digits);
    std::string text(1, char(kind));
    text.append(PStringView(digits));
    uint8_t name[kPStringMax + 1];
    return Str255(SetPString(name, text));
}

bool ParseVirementEventName(const Str255& name, uint8_t& kind, int32_t& link)
{
    // Without this test text[1] below would be read from a name that has no first character.
    if (name.GetLength() == 0)
        return false;
    // Byte 0 is the length, so text[1] is the first character: "M-5" gives 'M', and the remaining
    // "-5" gives -5. The letter is not compared with the known kinds, which is left to the caller.
    ConstPStr text = name.GetPtr();
    kind = text[1];
    uint8_t rest[kPStringMax + 1];
    link = stored::PStringToInteger(SetPString(rest, PStringView(text).substr(1)));
    return true;
}

namespace {

// Answers 0 when no record has that name, and the callers take 0 as "none waits".
int16_t FindEvent(CPResourceSet& events, uint8_t kind, int32_t link)
{
    const Str255 name = MakeVirementEventName(kind, link);
    return events.NameExists(name) ? events.IdByName(name) : int16_t(0);
}

void Rename(CPResourceSet& events, int16_t id, uint8_t kind, int32_t link)
{
    Str255 name = MakeVirementEventName(kind, link);
    events.RenameRecord(id, name);
}

void AddEvent(CPResourceSet& events, uint8_t kind, int32_t link, const void* text, int32_t size)
{
    Str255 name = MakeVirementEventName(kind, link);
    events.AddRecord(events.NewUniqueId(), name, text, size, nullptr);
}

} // namespace

// Example with link 42: a modification posted while "A42" waits leaves "A42" with the new text. A
// deletion then renames it "D42", and another modification rewrites that record and renames it
// "M42". One record goes through all three steps under the same id.
void PostVirementEventRecord(CPResourceSet& events, uint8_t kind, int32_t link, const void* text,
                             int32_t size)
{
    const int16_t modification = FindEvent(events, kVirementEventModification, link);
    const int16_t creation = FindEvent(events, kVirementEventCreation, link);
    const int16_t deletion = FindEvent(events, kVirementEventDeletion, link);
    switch (kind) {
    case kVirementEventCreation:
    case kVirementEventModification:
        // One creation-or-modification record per link. A creation not applied yet keeps its
        // kind; a pending deletion gives way to the transfer that lives again (an undone
        // deletion): applied, either makes the counterpart when it is not there.
        if (creation != 0) {
            events.WriteRecord(creation, text, size);
        } else if (modification != 0) {
            events.WriteRecord(modification, text, size);
            if (kind == kVirementEventCreation)
                Rename(events, modification, kVirementEventCreation, link);
        } else if (deletion != 0) {
            events.WriteRecord(deletion, text, size);
            Rename(events, deletion, kind, link);
        } else {
            AddEvent(events, kind, link, text, size);
        }
        return;
    // A conversion waits beside the creation, modification or deletion of its link and neither
    // replaces nor is replaced by them. Its name says everything, so it is stored without text.
    case kVirementEventConversion:
        if (FindEvent(events, kVirementEventConversion, link) == 0)
            AddEvent(events, kind, link, nullptr, 0);
        return;
    case kTransferEventFollow: {
        // One record per link: the later change, a counterpart come back taking the place of the
        // deletion its going posted. The caller merged the fields of the follow that waits.
        const int16_t follow = FindEvent(events, kTransferEventFollow, link);
        const int16_t gone = FindEvent(events, kTransferEventDeletion, link);
        if (follow != 0) {
            events.WriteRecord(follow, text, size);
        } else if (gone != 0) {
            events.WriteRecord(gone, text, size);
            Rename(events, gone, kind, link);
        } else {
            AddEvent(events, kind, link, text, size);
        }
        return;
    }
    case kTransferEventDeletion: {
        // The deletion keeps the text of the follow it takes the place of: the counterpart an undo
        // brings back is as that follow holds it, and the follow waits again.
        const int16_t follow = FindEvent(events, kTransferEventFollow, link);
        if (follow != 0)
            Rename(events, follow, kind, link);
        else if (FindEvent(events, kTransferEventDeletion, link) == 0)
            AddEvent(events, kind, link, nullptr, 0);
        return;
    }
    // A renamed record keeps its old text, which the next creation or modification overwrites. An
    // empty record is added only when nothing of the link waits under the three letters.
    case kVirementEventDeletion:
        if (modification != 0)
            Rename(events, modification, kVirementEventDeletion, link);
        else if (creation != 0)
            Rename(events, creation, kVirementEventDeletion, link);
        else if (deletion == 0)
            AddEvent(events, kind, link, nullptr, 0);
        return;
    default:
        return;
    }
}

namespace {

// The letters 'F' and 'E' are left out on purpose of scope: a transfer and a counterpart can share
// a link, and removing the counterpart's events must leave the transfer's in place.
constexpr uint8_t kVirementEventKinds[] = {kVirementEventCreation, kVirementEventModification,
                                           kVirementEventConversion, kVirementEventDeletion};

} // namespace

bool HasVirementEventRecords(CPResourceSet& events, int32_t link)
{
    for (const uint8_t kind : kVirementEventKinds)
        if (FindEvent(events, kind, link) != 0)
            return true;
    return false;
}

void RemoveVirementEventRecords(CPResourceSet& events, int32_t link, uint8_t kind)
{
    // Passing 'F' or 'E' as the kind removes nothing here, since the loop runs over the
    // counterpart's letters; RemoveTransferEventRecords handles those two.
    for (const uint8_t each : kVirementEventKinds) {
        if (kind != 0 && each != kind)
            continue;
        if (const int16_t id = FindEvent(events, each, link); id != 0)
            events.RemoveRecordById(id);
    }
}

bool HasTransferEventRecords(CPResourceSet& events, int32_t link)
{
    return FindEvent(events, kTransferEventFollow, link) != 0 ||
           FindEvent(events, kTransferEventDeletion, link) != 0;
}

void RemoveTransferEventRecords(CPResourceSet& events, int32_t link)
{
    for (const uint8_t kind : {kTransferEventFollow, kTransferEventDeletion})
        if (const int16_t id = FindEvent(events, kind, link); id != 0)
            events.RemoveRecordById(id);
}

bool HoldsTransferEvents(CPResourceSet& events)
{
    const int16_t count = events.Count();
    // Positions start at 1. The first letter of the name decides, and the link is not parsed.
    for (int16_t position = 1; position <= count; ++position) {
        Str255 name;
        events.GetName(events.IdAt(position, true), name);
        if (name.GetLength() > 0 &&
            (name.GetPtr()[1] == kTransferEventDeletion || name.GetPtr()[1] == kTransferEventFollow))
            return true;
    }
    return false;
}

void MeetWaitingEventsOfChain(CPResourceSet& events, int32_t link, int16_t columns, const Str255& taken)
{
    if (const int16_t gone = FindEvent(events, kTransferEventDeletion, link); gone != 0) {
        events.RemoveRecordById(gone);
        return;
    }
    const int16_t follow = FindEvent(events, kTransferEventFollow, link);
    if (follow == 0)
        return;
    // Example: with "LDA" waiting and "D" taken, "LA" is left. A follow that has no text names no
    // field, so nothing is left of it and it is removed below.
    const Str255 waiting = WaitingFollowedFields(events, link, columns);
    std::string left;
    for (const char field : waiting.View())
        if (taken.View().find(field) == std::string_view::npos)
            left += field;
    if (left.empty()) {
        events.RemoveRecordById(follow);
        return;
    }
    Handle data = nullptr;
    CPHandleStream text(true, true);
    // The handle is disposed of here only on a failed read; once SetHandle has passed it to the
    // stream, this function no longer disposes of it. On failure the follow stays as it was.
    if (!events.ReadRecordToHandle(follow, data)) {
        if (data != nullptr)
            DisposeHandle(data);
        return;
    }
    text.SetHandle(data, true);
    // The fields stand in line 1's first field after the descriptor's columns.
    std::string bytes = EventTextBytes(text);
    // A text without a CR is one line, so its end is the end of the bytes.
    const size_t end = std::min(bytes.find('\r'), bytes.size());
    size_t at = 0;
    // Skips one TAB per column. With 2 columns and "a", "b", "LDA" separated by TABs, the position
    // goes 0, 2, 4 and stops on the 'L'. A TAB found beyond the line's end belongs to a later
    // line, which the test below treats as a missing field.
    for (int16_t column = 0; column < columns && at != std::string::npos && at < end; ++column) {
        at = bytes.find('\t', at);
        if (at != std::string::npos)
            ++at;
    }
    // The follow was written without a field list, which means every field. The reduced list has
    // to be added now, with an empty second field, or the follow would still take what the later
    // change gave.
    if (at == std::string::npos || at >= end) {
        AppendCounterpartTicking(text, Str255::FromBytes(left), Str255());
        bytes = EventTextBytes(text);
    } else {
        // Only this one field is replaced, so the second ticking field and any identity behind it
        // keep their places.
        const size_t stop = std::min(bytes.find('\t', at), end);
        bytes.replace(at, stop - at, left);
    }
    events.WriteRecord(follow, bytes.data(), int32_t(bytes.size()));
}

void WithdrawTransferDeletion(CPResourceSet& events, int32_t link)
{
    const int16_t gone = FindEvent(events, kTransferEventDeletion, link);
    if (gone == 0)
        return;
    // Size tells the two deletions apart: one that took the place of a follow still holds that
    // follow's text, while one posted alone was added with 0 bytes.
    if (events.GetSize(gone) > 0)
        Rename(events, gone, kTransferEventFollow, link);
    else
        events.RemoveRecordById(gone);
}

Str255 WaitingFollowedFields(CPResourceSet& events, int32_t link, int16_t columns)
{
    int16_t id = FindEvent(events, kTransferEventFollow, link);
    // A deletion is looked at second because it may hold the text of the follow it replaced; a
    // bare one has size 0 and gives an empty answer.
    if (id == 0)
        id = FindEvent(events, kTransferEventDeletion, link);
    if (id == 0 || events.GetSize(id) == 0)
        return Str255();
    Handle data = nullptr;
    CPHandleStream text(true, true);
    if (!events.ReadRecordToHandle(id, data)) {
        if (data != nullptr)
            DisposeHandle(data);
        return Str255();
    }
    text.SetHandle(data, true);
    Str255 fields;
    Str255 unused;
    // A follow written without its fields takes every field.
    if (!ReadCounterpartTicking(text, columns, fields, unused))
        return Str255::FromBytes(std::string{char(kFollowedLabel), char(kFollowedDate), char(kFollowedAmount)});
    return fields;
}

Str255 MergedFollowedFields(const Str255& first, const Str255& second)
{
    std::string fields;
    // Testing letter by letter, instead of joining the two lists, keeps a letter from appearing
    // twice: "DA" and "LD" give "LDA".
    for (const uint8_t field : {kFollowedLabel, kFollowedDate, kFollowedAmount})
        if (first.View().find(char(field)) != std::string_view::npos ||
            second.View().find(char(field)) != std::string_view::npos)
            fields += char(field);
    return Str255::FromBytes(fields);
}

void VirementEventTextStream::WriteField(ConstPStr text, bool endOfLine)
{
    uint8_t field[kPStringMax + 1];
    CopyPString(field, text);
    // Characters are swapped one for one in a copy, so the length byte stays right and the
    // caller's string is not changed.
    for (int i = 1; i <= field[0]; ++i) {
        if (field[i] == '\t' || field[i] == '\r' || field[i] == '\n')
            field[i] = ' ';
    }
    CPTabCrStream::WriteField(field, endOfLine);
}

std::string EventTextBytes(CPStream& stream)
{
    std::string bytes(size_t(stream.GetLength()), '\0');
    int32_t count = int32_t(bytes.size());
    if (count > 0)
        stream.ReadAt(0, bytes.data(), count);
    bytes.resize(size_t(count));
    return bytes;
}

void AppendCounterpartTicking(CPStream& text, const Str255& state, const Str255& bankDate)
{
    // The two fields go through the event writer first, so that a TAB or CR in them cannot shift
    // the columns, and the writer supplies the CR that ends the line.
    CPHandleStream fields(true, true);
    VirementEventTextStream writer(fields);
    writer.WriteField(state.GetPtr(), false);
    writer.WriteField(bankDate.GetPtr(), true);
    std::string bytes = EventTextBytes(text);
    // Only the first CR matters: "a", "b" and a CR become "a", "b", state, date and a CR, and
    // lines after it follow unchanged. A text without a CR gets the fields, and a line end, at its
    // end.
    const size_t end = bytes.find('\r');
    // After the last field of line 1, in place of its end: the two fields end the line.
    bytes.replace(end == std::string::npos ? bytes.size() : end, end == std::string::npos ? 0 : 1,
                  "\t" + EventTextBytes(fields));
    text.Seek(0, kSeekFromStart);
    text.WriteBytes(bytes.data(), int32_t(bytes.size()));
    text.SetLength(int32_t(bytes.size()));
}

bool ReadCounterpartTicking(CPStream& text, int16_t columns, Str255& state, Str255& bankDate)
{
    CPTabCrStream reader(text, true);
    text.Seek(0, kSeekFromStart);
    bool endOfStream = false;
    // Both fields must be there, even if empty, because a line with the descriptor's columns alone
    // is a valid text that carries no ticking.
    if (reader.CountLines(true) < 1 || !reader.GoToLine(1) ||
        reader.CountFields(true, endOfStream) < columns + 2)
        return false;
    bool endOfLine = false;
    for (int16_t column = 1; column <= columns; ++column) {
        Str255 passed;
        reader.ReadField(passed.GetPtr(), endOfLine);
    }
    reader.ReadField(state.GetPtr(), endOfLine);
    // By now the state has been filled in, so callers may use the two results only when the answer
    // is true.
    if (endOfLine)
        return false;
    reader.ReadField(bankDate.GetPtr(), endOfLine);
    return true;
}

// Must come after any ticking: AppendCounterpartTicking adds at the end of the line, so fields
// added later would stand behind the identity and be read as neither.
void AppendPostedSource(CPStream& text, int16_t columns, const CompteIdentity& source)
{
    int16_t fields = 0;
    {
        CPTabCrStream reader(text, true);
        text.Seek(0, kSeekFromStart);
        bool endOfStream = false;
        if (reader.CountLines(true) < 1 || !reader.GoToLine(1))
            return;
        fields = reader.CountFields(true, endOfStream);
    }
    // The ticking's two fields come first, empty when none travels.
    if (fields < columns + 2)
        AppendCounterpartTicking(text, Str255(), Str255());
    // Hexadecimal digits contain no TAB or CR, so this field can be spliced in without going
    // through the event writer.
    const std::string hex = port::HexText(
        std::string_view(reinterpret_cast<const char*>(source.bytes), sizeof source.bytes), true);
    std::string bytes = EventTextBytes(text);
    const size_t end = bytes.find('\r');
    bytes.replace(end == std::string::npos ? bytes.size() : end, end == std::string::npos ? 0 : 1,
                  "\t" + hex + "\r");
    text.Seek(0, kSeekFromStart);
    text.WriteBytes(bytes.data(), int32_t(bytes.size()));
    text.SetLength(int32_t(bytes.size()));
}

bool ReadPostedSource(CPStream& text, int16_t columns, CompteIdentity& source)
{
    // Cleared first, so that a text without a usable identity does not leave the caller's earlier
    // value in place.
    source = {};
    CPTabCrStream reader(text, true);
    text.Seek(0, kSeekFromStart);
    bool endOfStream = false;
    if (reader.CountLines(true) < 1 || !reader.GoToLine(1) ||
        reader.CountFields(true, endOfStream) < columns + 3)
        return false;
    bool endOfLine = false;
    for (int16_t column = 1; column <= columns + 2; ++column) {
        Str255 passed;
        reader.ReadField(passed.GetPtr(), endOfLine);
    }
    Str255 field;
    reader.ReadField(field.GetPtr(), endOfLine);
    const std::optional<std::string> bytes = port::BytesOfHexText(field.View());
    // The size must match exactly before the copy below, which takes a fixed number of bytes.
    if (!bytes || bytes->size() != sizeof source.bytes)
        return false;
    CompteIdentity read;
    std::memcpy(read.bytes, bytes->data(), sizeof read.bytes);
    source = read;
    // A well-formed field that holds the "none" identity also answers false.
    return !source.IsNone();
}

Str255 FollowedFieldsText(const OperationRecord& before, const OperationRecord& after)
{
    std::string fields;
    // Compares the length byte and the characters it counts, 5 bytes for "Rent", so leftovers
    // behind the text make no difference. Labels of different lengths already differ in the first
    // byte.
    if (std::memcmp(before.label, after.label, size_t(after.label[0]) + 1) != 0)
        fields += char(kFollowedLabel);
    if (before.date != after.date)
        fields += char(kFollowedDate);
    // The entry currency and entry amount count as the amount: a change in either gives 'A' even
    // when the account amount stays the same.
    if (before.amount != after.amount || before.entryCurrency != after.entryCurrency ||
        before.entryAmount != after.entryAmount)
        fields += char(kFollowedAmount);
    return Str255::FromBytes(fields);
}
