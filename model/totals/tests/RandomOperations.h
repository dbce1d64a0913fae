/*
 * Step draws one roll from the seeded engine and hands the account to one of six private changes.
 * The changes to existing data read the operations or lines afresh, pick one by a random index,
 * and write back or delete through VRLCompte at the position the walk reported. Nothing about the
 * account is kept between steps: the engine is the one lasting state. A replay therefore needs the
 * same seed, the same options and an account that starts with the same content.
 */
#pragma once
// Random changes to the operations of an account, drawn from a seeded generator so that a failing
// sequence replays the same way: operations added (some with split lines at once), modified
// (state, pointed date, date, month, amount, VAT, category, quantity, a deleted mark) and
// deleted; split lines added, modified, deleted, and marked deleted through a modification;
// transfers propagated to their open destination.

#include "foundation/DateFunctions.h"
#include "model/account/OperationRecord.h"
#include "model/account/VRLCompte.h"

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

class RandomOperations {
public:
    // What the random changes may refer to. Options are passed to each Step and not stored, so a
    // replay must pass the same values again.
    struct Options {
        std::vector<int16_t> categories; // 0 (none) is always among them
        int16_t titreId = 0;             // security operations on it; 0 for none
        int16_t targetId = 0;            // transfers to that destination; 0 for none
    };

    explicit RandomOperations(uint32_t seed) : mEngine(seed) {}

    // One change to the account; answers what it did, for a failure message.
    std::string Step(VRLCompte& compte, const Options& options)
    {
        // The bands give 20% additions, 35% modifications, 7% deletions, 15% new lines, 13%
        // changed lines and 10% deleted lines. An account with no operation gets an addition
        // whatever the roll, which also guarantees the branches below a non-empty list to pick
        // from.
        const int roll = Below(100);
        if (roll < 20 || Operations(compte).empty())
            return AddOperation(compte, options);
        if (roll < 55)
            return ModifyOperation(compte, options);
        if (roll < 62)
            return DeleteOperation(compte);
        if (roll < 77)
            return AddSplitLine(compte, options);
        if (roll < 90)
            return ModifySplitLine(compte, options);
        return DeleteSplitLine(compte);
    }

    // Gives 0 to n - 1. n must be above zero, since the remainder by zero is undefined. The
    // standard fixes the output of std::mt19937 but not that of its distributions, so this plain
    // remainder yields the same numbers with any standard library.
    int Below(int n) { return int(mEngine() % uint32_t(n)); }
    // Uses up one draw whatever the percentage, so changing a percentage shifts no later draw
    // unless the branch taken changes.
    bool Chance(int percent) { return Below(100) < percent; }

private:
    using Placed = std::pair<int32_t, OperationRecord>;
    using PlacedLine = std::pair<int32_t, SousOperationRecord>;

    // Copies each operation with its position, because the write calls need the position while the
    // choice and the edits need the record. Callers take a new list for each change instead of
    // holding on to an old one.
    static std::vector<Placed> Operations(VRLCompte& compte)
    {
        std::vector<Placed> operations;
        OperationRecord record;
        int32_t position = 0;
        for (bool more = compte.GetFirstOperation(record, position); more;
             more = compte.GetNextOperation(record, position))
            operations.emplace_back(position, record);
        return operations;
    }
    // The walk is keyed by the number of the parent operation, whereas the calls that add, modify
    // or delete a line take the parent's position. The two must not be swapped.
    static std::vector<PlacedLine> Lines(VRLCompte& compte, int32_t number)
    {
        std::vector<PlacedLine> lines;
        SousOperationRecord line;
        int32_t position = 0;
        for (bool more = compte.GetFirstSousOperation(number, line, position); more;
             more = compte.GetNextSousOperation(number, line, position))
            lines.emplace_back(position, line);
        return lines;
    }

    // From October 2023 to March 2025: months and years are crossed both ways.
    int32_t Date() { return MakeDate(1, 10, 2023) + int32_t(Below(547)) * 86400; }
    // Mostly the month of the date, else one within the five before and the six after it.
    uint16_t MonthFor(int32_t date)
    {
        const int month = GetMonthOfDate(date);
        if (Chance(75))
            return uint16_t(month);
        // The draw shifts the month by -5 to +6, and the added 12 keeps the left side of the
        // remainder positive. For January with a draw of 0, (1 - 1 + 0 - 5 + 12) % 12 + 1 gives 8,
        // August of the year before; a draw of 11 gives 7, July. A draw of 5 leaves the month as
        // it was.
        return uint16_t((month - 1 + Below(12) - 5 + 12) % 12 + 1);
    }
    double Amount()
    {
        // Whole cents from -300.00 to 299.99. Zero is replaced by one cent, so each amount drawn
        // here has a sign and changes a balance.
        const int cents = Below(60000) - 30000;
        return (cents == 0 ? 1 : cents) / 100.0;
    }
    // One amount in four carries a VAT of 20%, rounded to the cent and with the sign of the
    // amount: 12.34 * 20 is 246.8, rounded to 247, hence 2.47.
    double VatOf(double amount) { return Chance(25) ? std::round(amount * 20.0) / 100.0 : 0.0; }
    int16_t Category(const Options& options)
    {
        // One value more than the list holds, so that 0 stands for no category. With two
        // categories, a draw of 0 gives none, 1 the first and 2 the second; an empty list gives
        // none each time.
        const int pick = Below(int(options.categories.size()) + 1);
        return pick == 0 ? 0 : options.categories[size_t(pick - 1)];
    }
    // Writes the pointed date together with the state, so leaving the pointed state clears a date
    // set earlier. A pointed operation gets a date in half of the cases, from 0 to 19 days after
    // its own, which leaves pointed operations without a date to be covered too.
    void SetState(OperationRecord& record, uint8_t state)
    {
        record.state = state;
        record.pointedDate = StoredDate(
            state == kStatePointe && Chance(50) ? AddDays(record.date.Stored(), int32_t(Below(20))) : 0);
    }

    std::string AddOperation(VRLCompte& compte, const Options& options)
    {
        OperationRecord record;
        InitOperationForCompte(record, compte, false);
        record.date = StoredDate(Date());
        record.month = MonthFor(record.date.Stored());
        record.amount = Amount();
        record.tvaAmount = VatOf(record.amount);
        record.categoryId = Category(options);
        SetState(record, uint8_t(Below(3)));
        // An operation is a security purchase or a transfer, not both: the transfer is drawn only
        // when the first test fails. With both ids set, that makes 10% purchases and 25% of the
        // rest, 22.5%, transfers.
        if (options.titreId != 0 && Chance(10)) {
            // Purchases only: a sale that sells a position out clears its balance on the way,
            // which depends on the order the sales come in.
            record.isTitre = 1;
            record.titreId = options.titreId;
            record.quantity = 1 + Below(50);
            record.amount = std::fabs(record.amount);
        } else if (options.targetId != 0 && Chance(25)) {
            record.targetId = options.targetId;
        }
        int32_t position = 0;
        // The operation must be in the account before its lines, since they are attached through
        // the position this call fills in.
        compte.AddOperation(record, position, false);
        const int lines = Chance(40) ? 1 + Below(2) : 0;
        for (int n = 0; n < lines; ++n)
            AddSplitLineTo(compte, position, record, options);
        // AddSplitLineTo takes the parent as const, so whatever the account changed in the stored
        // operation while lines were added is not in the local copy. Without this new read, the
        // ModifyOperation below could write an outdated record over it.
        compte.GetOperationAt(position, record);
        // A true answer leads to the record being written back, so that what the propagation put
        // in it reaches the account.
        if (record.targetId != 0 && compte.PropagateVirement(record, true, false, false, true))
            compte.ModifyOperation(position, record);
        return "add " + std::to_string(record.header.number) + " with " + std::to_string(lines) + " lines";
    }

    // Applies one to three edits to a copy of an operation, then writes it once. The same kind of
    // edit may come up twice; the last value wins, and the message lists the edits in the order
    // drawn.
    std::string ModifyOperation(VRLCompte& compte, const Options& options)
    {
        const std::vector<Placed> operations = Operations(compte);
        auto [position, record] = operations[size_t(Below(int(operations.size())))];
        std::string done = "modify " + std::to_string(record.header.number) + ":";
        const int changes = 1 + Below(3);
        for (int n = 0; n < changes; ++n) {
            switch (Below(7)) {
            case 0:
                // Adds 1 or 2 modulo 3, so the state is sure to differ from the present one: from
                // 2, the draws lead to 0 or 1.
                SetState(record, uint8_t((record.state + 1 + Below(2)) % 3));
                done += " state";
                break;
            case 1:
                record.date = StoredDate(Date());
                // One date change in five keeps the former month, so the date and the month can
                // drift apart further than MonthFor allows.
                if (Chance(80))
                    record.month = MonthFor(record.date.Stored());
                done += " date";
                break;
            case 2:
                record.month = MonthFor(record.date.Stored());
                done += " month";
                break;
            case 3:
                // A security operation keeps a positive amount, so that a modification cannot turn
                // the purchase into the sale that AddOperation avoids.
                record.amount = record.isTitre != 0 ? std::fabs(Amount()) : Amount();
                record.tvaAmount = VatOf(record.amount);
                done += " amount";
                break;
            case 4:
                record.categoryId = Category(options);
                done += " category";
                break;
            case 5:
                if (record.isTitre != 0)
                    record.quantity = 1 + Below(50);
                done += " quantity";
                break;
            default:
                // Transfers are not given the mark, and other operations get it one time in five
                // when this case comes up. The loop goes on afterwards, so a marked record can
                // still receive other edits before it is written.
                if (record.targetId == 0 && Chance(20)) {
                    record.header.flag = kBlockDeleted;
                    done += " deleted mark";
                }
                break;
            }
        }
        // Here the write comes before the propagation, the reverse of AddOperation, and only a
        // transfer that already has a link is propagated.
        compte.ModifyOperation(position, record);
        if (record.targetId != 0 && record.transferLink != 0)
            compte.PropagateVirement(record, true, false, false, true);
        return done;
    }

    std::string DeleteOperation(VRLCompte& compte)
    {
        const std::vector<Placed> operations = Operations(compte);
        const auto [position, record] = operations[size_t(Below(int(operations.size())))];
        // The transfer's other side is dealt with while the operation is still in the account.
        if (record.targetId != 0)
            compte.PropagateVirementDelete(record, false);
        compte.DeleteOperation(position);
        return "delete " + std::to_string(record.header.number);
    }

    void AddSplitLineTo(VRLCompte& compte, int32_t position, const OperationRecord& parent,
                        const Options& options)
    {
        SousOperationRecord line;
        InitSousOperationOf(line, parent);
        // Four lines in five take the parent's sign and at most a third of 300.00; the others may
        // go against it. Nothing makes the lines add up to the parent's amount.
        line.amount = Chance(80) ? std::copysign(std::fabs(Amount()) / 3.0, parent.amount) : Amount();
        // The division by three leaves fractions of a cent: 250.00 becomes 83.333... and is stored
        // as 83.33. A draw of 0.01 rounds to 0.00, so a line, unlike an operation, can be zero.
        line.amount = std::round(line.amount * 100.0) / 100.0;
        line.tvaAmount = VatOf(line.amount);
        line.categoryId = Category(options);
        // Drawn around the parent's date and not its month, so a line and its parent may count in
        // different months.
        line.month = MonthFor(parent.date.Stored());
        int32_t linePosition = 0;
        compte.AddSousOperation(position, line, linePosition);
    }

    std::string AddSplitLine(VRLCompte& compte, const Options& options)
    {
        const std::vector<Placed> operations = Operations(compte);
        const auto [position, record] = operations[size_t(Below(int(operations.size())))];
        AddSplitLineTo(compte, position, record, options);
        return "add a line to " + std::to_string(record.header.number);
    }

    // An operation that has split lines, with them; false when none has.
    bool PickLines(VRLCompte& compte, Placed& operation, std::vector<PlacedLine>& lines)
    {
        std::vector<Placed> withLines;
        for (const Placed& placed : Operations(compte))
            if (placed.second.splitCount > 0)
                withLines.push_back(placed);
        if (withLines.empty())
            return false;
        operation = withLines[size_t(Below(int(withLines.size())))];
        lines = Lines(compte, operation.second.header.number);
        // The list can be empty even though splitCount is above zero, so callers must test the
        // answer before indexing. On false, operation may already have been overwritten.
        return !lines.empty();
    }

    std::string ModifySplitLine(VRLCompte& compte, const Options& options)
    {
        Placed operation;
        std::vector<PlacedLine> lines;
        // With no line to modify, the step adds one instead, which needs at least one operation;
        // Step has checked that. DeleteSplitLine, by contrast, leaves the account unchanged in
        // that case.
        if (!PickLines(compte, operation, lines))
            return AddSplitLine(compte, options);
        auto [linePosition, line] = lines[size_t(Below(int(lines.size())))];
        std::string done = "modify a line of " + std::to_string(operation.second.header.number) + ":";
        switch (Below(5)) {
        case 0:
            line.amount = Amount();
            line.tvaAmount = VatOf(line.amount);
            done += " amount";
            break;
        case 1:
            line.categoryId = Category(options);
            done += " category";
            break;
        case 2:
            line.month = MonthFor(operation.second.date.Stored());
            done += " month";
            break;
        case 3:
            line.header.flag = kBlockDeleted;
            done += " deleted mark";
            break;
        default:
            line.amount = Amount();
            line.categoryId = Category(options);
            line.month = MonthFor(operation.second.date.Stored());
            done += " amount, category and month";
            break;
        }
        compte.ModifySousOperation(operation.first, line, linePosition);
        return done;
    }

    std::string DeleteSplitLine(VRLCompte& compte)
    {
        Placed operation;
        std::vector<PlacedLine> lines;
        if (!PickLines(compte, operation, lines))
            return "no line to delete";
        const PlacedLine& line = lines[size_t(Below(int(lines.size())))];
        compte.DeleteSousOperation(operation.first, line.first);
        return "delete a line of " + std::to_string(operation.second.header.number);
    }

    // Every draw advances this engine, so adding, removing or reordering a single draw changes all
    // that follows for a given seed.
    std::mt19937 mEngine;
};
