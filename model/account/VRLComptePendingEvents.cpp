// The text a transfer leaves in a closed destination as a pending event: the transfer and its
// live split lines in the operation descriptor's columns, amounts in the group's reference
// currency with the counterpart's sign, so that the destination converts them into its own.

#include "foundation/CPHandleStream.h"
#include "foundation/CPImExStructure.h"
#include "foundation/CPResourceSet.h"
#include "foundation/CPStream.h"
#include "foundation/MemoryHandles.h"
#include "model/account/CounterpartMemory.h"
#include "model/account/PendingVirementEvents.h"
#include "model/account/VRLColumnList.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLOpDataStructure.h"
#include "model/group/VRLUserPreferences.h"

#include <string>
#include <vector>

namespace {

double ToReference(FourCharCode devise, double amount)
{
    return CurrentGroupe != nullptr ? CurrentGroupe->ConvertToReference(int32_t(devise), amount) : amount;
}

} // namespace

bool VRLCompte::WriteVirementEvent(const OperationRecord& operation, bool negate, CPStream& stream)
{
    const FourCharCode devise = GetDeviseCode();
    OperationRecord working = operation;
    const VRLOpDataStructure description(*this);
    const CPImExStructure layout(&description);
    const VRLColumnList columns = ColumnsOfLayout(layout);
    VirementEventTextStream writer(stream);
    SousOperationRecord line;
    InitSousOperationOf(line, operation);

    if (negate)
        working.entryAmount = -working.entryAmount;
    working.amount = ToReference(devise, negate ? -operation.amount : operation.amount);
    stream.Seek(0, kSeekFromStart);
    const bool withSplitLines = WriteOperationColumns(working, columns, writer);
    int32_t position = 0;
    for (bool more = withSplitLines && GetFirstSousOperation(operation.header.number, line, position); more;
         more = GetNextSousOperation(operation.header.number, line, position)) {
        if (negate)
            line.entryAmount = -line.entryAmount;
        line.amount = ToReference(devise, negate ? -line.amount : line.amount);
        WriteSousOperationColumns(line, columns, writer);
    }
    // A stream used before keeps no older text after this one.
    stream.SetLength(stream.GetPos());
    return true;
}

void VRLCompte::RecordVirementEvent(CPResourceSet& events, uint8_t kind, const OperationRecord& operation,
                                    bool negate, const Str255* followed)
{
    const bool withText =
        kind == kVirementEventCreation || kind == kVirementEventModification || kind == kTransferEventFollow;
    CPHandleStream text(true, true);
    if (withText && !WriteVirementEvent(operation, negate, text))
        return;
    // The counterpart this change brings back is kept only while the program runs: its ticking
    // travels with the text, so that it comes back ticked after a new start too.
    OperationRecord kept;
    if (withText && followed != nullptr) {
        // A second change of the counterpart before its transfer's account opens: the follow
        // that waits takes this one's fields as well, the text holding the counterpart as it is now.
        Str255 fields = *followed;
        if (kind == kTransferEventFollow) {
            const VRLOpDataStructure description(*this);
            const CPImExStructure layout(&description);
            fields = MergedFollowedFields(
                fields, WaitingFollowedFields(events, operation.transferLink, layout.GetColumnCount()));
        }
        AppendCounterpartTicking(text, fields, Str255());
    } else if (withText && FindKeptCounterpartOf(*this, operation, kept)) {
        const VRLOpDataStructure description(*this);
        Str255 state;
        Str255 bankDate;
        description.GetFieldText(&kept, kOpFieldStatut, state);
        description.GetFieldText(&kept, kOpFieldDatePointe, bankDate);
        AppendCounterpartTicking(text, state, bankDate);
    }
    if (kind == kVirementEventCreation || kind == kVirementEventModification) {
        const CompteIdentity source = GetIdentity();
        if (!source.IsNone()) {
            const VRLOpDataStructure description(*this);
            const CPImExStructure layout(&description);
            AppendPostedSource(text, layout.GetColumnCount(), source);
        }
    }
    const int32_t size = withText ? text.GetLength() : 0;
    HandleLock lock(text.GetHandle());
    const void* data = size > 0 ? lock.GetData() : nullptr;
    PostVirementEventRecord(events, kind, operation.transferLink, data, size);
}

namespace {

// The tab-separated fields of the first line of `bytes`, and what follows that line.
std::vector<std::string> FirstLineFields(const std::string& bytes, std::string& rest)
{
    const size_t end = bytes.find('\r');
    const std::string line = bytes.substr(0, end);
    rest = end == std::string::npos ? std::string() : bytes.substr(end);
    std::vector<std::string> fields;
    size_t at = 0;
    for (;;) {
        const size_t tab = line.find('\t', at);
        fields.push_back(line.substr(at, tab == std::string::npos ? std::string::npos : tab - at));
        if (tab == std::string::npos)
            return fields;
        at = tab + 1;
    }
}

} // namespace

void MeetWaitingChangeOfTransfer(VRLCompte& compte, const OperationRecord& before,
                                 const OperationRecord& after)
{
    const int32_t link = before.counterpartNumber;
    const Str255 fields = FollowedFieldsText(before, after);
    if (link == 0 || fields.GetLength() == 0)
        return;
    CPResourceSet& events = compte.GetEventsSet();
    const auto takes = [&](uint8_t field) {
        return fields.View().find(char(field)) != std::string_view::npos;
    };
    // The descriptor's columns of line 1 that hold what the counterpart's change changed.
    constexpr size_t kDateColumn = 0, kLabelColumn = 2, kAmountColumn = kOpFieldMontant - 1;
    std::vector<size_t> columns;
    if (takes(kFollowedDate))
        columns.push_back(kDateColumn);
    if (takes(kFollowedLabel))
        columns.push_back(kLabelColumn);
    // The amount travels with its origin amount and origin currency, the two columns after it.
    if (takes(kFollowedAmount))
        for (size_t column = kAmountColumn; column <= kAmountColumn + 2; ++column)
            columns.push_back(column);
    for (const uint8_t kind : {kVirementEventModification, kVirementEventCreation}) {
        const Str255 name = MakeVirementEventName(kind, link);
        if (!events.NameExists(name))
            continue;
        Handle data = nullptr;
        CPHandleStream waiting(true, true);
        if (events.ReadRecordToHandle(events.IdByName(name), data))
            waiting.SetHandle(data, true);
        else if (data != nullptr)
            DisposeHandle(data);
        std::string rest;
        std::vector<std::string> held = FirstLineFields(EventTextBytes(waiting), rest);
        // The counterpart as it is now, in the event's form: its amount in the reference currency,
        // with its own sign (the counterpart's).
        OperationRecord now = after;
        now.amount = ToReference(compte.GetDeviseCode(), after.amount);
        const VRLOpDataStructure description(compte);
        const CPImExStructure layout(&description);
        CPHandleStream written(true, true);
        VirementEventTextStream writer(written);
        compte.WriteOperationColumns(now, ColumnsOfLayout(layout), writer);
        std::string ignored;
        const std::vector<std::string> wanted = FirstLineFields(EventTextBytes(written), ignored);
        for (const size_t column : columns)
            if (column < held.size() && column < wanted.size())
                held[column] = wanted[column];
        std::string text;
        for (size_t n = 0; n < held.size(); ++n)
            text += (n == 0 ? "" : "\t") + held[n];
        text += rest;
        PostVirementEventRecord(events, kind, link, text.data(), int32_t(text.size()));
    }
}
