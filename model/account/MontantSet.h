#pragma once
// Amounts by operation state: MontantSet holds one amount per state (prévu, engagé, pointé),
// ExtMontantSet an expense side and an income side, MontantDepRec a credit and a debit total.
// Plain values stored as their raw bytes in records, arrays and the persisted totals.
// They lie inside packed records at any offset, so they are packed themselves (alignment 1): a
// member call or a reference to a whole set is then never misaligned. Never bind a reference to
// one of their double members: copy the value.

#include <cstdint>

// Operation state bytes, the index of a MontantSet member.
constexpr uint8_t kStatePrevu = 0;
constexpr uint8_t kStateEngage = 1;
constexpr uint8_t kStatePointe = 2;

#pragma pack(push, 1)
struct MontantSet {
    double prevu = 0.0;
    double engage = 0.0;
    double pointe = 0.0;

    void Clear();
    void ClearAll() { Clear(); }
    void Set(double newPrevu, double newEngage, double newPointe);
    // True when each amount lies strictly between -0.0001 and 0.0001 (a NaN is not zero).
    bool IsZero() const;
    // Adds at the member of the state's low byte; any state but 0, 1, 2 changes nothing.
    // Inline: loads add a line at a time.
    void AddAtState(uint8_t state, double amount)
    {
        switch (state) {
        case kStatePrevu:
            prevu += amount;
            break;
        case kStateEngage:
            engage += amount;
            break;
        case kStatePointe:
            pointe += amount;
            break;
        default:
            break;
        }
    }
    // The member of the state's low byte, and setting it; any other state reads 0 and sets nothing.
    double AtState(uint8_t state) const;
    void SetAtState(uint8_t state, double amount);
    void KeepStates(bool keepPrevu, bool keepEngage, bool keepPointe);
    double Total() const;

    static MontantSet Sum(const MontantSet& a, const MontantSet& b);
    static MontantSet Difference(const MontantSet& a, const MontantSet& b);
    static MontantSet Multiply(const MontantSet& a, double factor);
    // A zero divisor is not refused: the members become infinite or NaN.
    static MontantSet Divide(const MontantSet& a, double divisor);
};
static_assert(sizeof(MontantSet) == 24);

// The first set is the expense side, the second the income side; both keep signed amounts.
struct ExtMontantSet {
    MontantSet first;
    MontantSet second;

    void Clear();
    void ClearBoth() { Clear(); }
    // The income side comes first, as the callers give it.
    void Set(const MontantSet& income, const MontantSet& expense);
    bool IsZero() const;
    // The income side (second) when `incomeSide`, else the expense side (first).
    void AddAtState(uint8_t state, double amount, bool incomeSide)
    {
        (incomeSide ? second : first).AddAtState(state, amount);
    }
    double Total() const;
    MontantSet Combined() const;
    double TotalPrevu() const;
    double TotalEngage() const;
    double TotalPointe() const;

    static ExtMontantSet Sum(const ExtMontantSet& a, const ExtMontantSet& b);
};
static_assert(sizeof(ExtMontantSet) == 48);

// A flow of signed amounts split into a credit total and a debit total, both kept positive.
struct MontantDepRec {
    double credit = 0.0;
    double debit = 0.0;

    void Clear();
    void SetFromAmount(double amount);
    void AddAmount(double amount);
    void SubtractAmount(double amount);
    MontantDepRec& PlusAmount(double amount);
    MontantDepRec& MinusAmount(double amount);
    void Add(const MontantDepRec& other);
    // The volume moved.
    double Sum() const { return credit + debit; }
    // The net flow.
    double Difference() const { return credit - debit; }
};
#pragma pack(pop)
static_assert(sizeof(MontantDepRec) == 16);
static_assert(alignof(MontantSet) == 1 && alignof(ExtMontantSet) == 1 && alignof(MontantDepRec) == 1);
