#pragma once
// The three cash-flow curves of a set of operations and the one rule that posts an operation in
// them: bank (pointé), real (engagé or pointé), final (every state), each at the operation's
// effective date. The totals keep one set; the group's totals keep one more for each account
// whose amounts they convert, in that account's own currency.

class TresorCumul;
struct MontantSet;
struct OperationRecord;

struct TresorCurves {
    TresorCumul& bank;
    TresorCumul& real;
    TresorCumul& final;

    // Bank from the pointé amount, real from engagé and pointé, final from all three.
    void SetOpenings(const MontantSet& soldes) const;
    void Add(const OperationRecord& operation, bool batch) const;
    void Remove(const OperationRecord& operation) const;
    // The previous record (null: none) out of each curve, the new one in.
    void Move(const OperationRecord* previous, const OperationRecord* current) const;
    // Ends a batch build of all three.
    void Cumulate() const;
};
