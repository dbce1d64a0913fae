#pragma once
// What the statement keeps of a line taken into the account: the line as the import records know
// it (its day, amount and label) and the operation it became or was ticked against (its number,
// the moment the account made it, its amount). The import asks the account for that operation
// when a file gives the line again: a line whose operation the account no longer holds (the
// account put back from a copy made before, the operation deleted) is a line to take again. Kept
// by the compaction as every record it does not know, read by no other reader:
// "DREP", day, "L" amount "|" label, number, moment, amount.

#include "modules/statements/TelLineIdentity.h"
#include "modules/statements/TelTakenOperation.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct OperationRecord;

// The operation of the account as a taken line names it.
TelTakenOperation TakenOperationOf(const OperationRecord& operation);

class TelTakenRecord {
public:
    TelTakenRecord(const TelLineIdentity& line, const TelTakenOperation& operation)
        : mLine(line), mOperation(operation)
    {
    }
    // A line of the statement's text (its line end aside); none when it is no such record or does
    // not read.
    static std::optional<TelTakenRecord> Read(std::string_view line);
    // Whether the line starts as such a record does, read or not.
    static bool Starts(std::string_view line);
    // Where the first line of `text` at or after `from` that starts as such a record starts; npos
    // for none.
    static size_t FindIn(std::string_view text, size_t from);

    // The record's line in the statement, its line end included.
    std::string Text() const;
    const TelLineIdentity& Line() const { return mLine; }
    int32_t Number() const { return mOperation.number; }
    // The same operation taken into, of a line the bank now gives otherwise.
    TelTakenRecord WithLine(const TelLineIdentity& line) const { return TelTakenRecord(line, mOperation); }
    // Whether the account's operation of the record's number is the one the line was taken into:
    // made at the moment the record names, or, made again since under its number (an undo's redo,
    // the copy of a working history date), of the same amount. An operation made after the
    // account was put back, that took the number again, is another.
    bool IsOperation(const OperationRecord& operation) const;
    // Whether that sum is the amount of the operation the line was taken into.
    bool HoldsAmount(double sum) const;

private:
    TelLineIdentity mLine;
    TelTakenOperation mOperation;
};
