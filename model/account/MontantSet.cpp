/*
 * Arithmetic on amounts kept apart by state, by side or by sign. The zero test of an ExtMontantSet
 * passes through its two MontantSets, so the tolerance is held in one place. The static operations
 * build a new set and leave their operands alone, while the setters and the MontantDepRec
 * additions change the object in place. Nothing is rounded, so the small residues of double sums
 * stay in the members.
 */
#include "model/account/MontantSet.h"

namespace {

constexpr double kZeroTolerance = 0.0001;

bool IsNearZero(double amount)
{
    return amount > -kZeroTolerance && amount < kZeroTolerance;
}

} // namespace

void MontantSet::Clear()
{
    Set(0.0, 0.0, 0.0);
}

void MontantSet::Set(double newPrevu, double newEngage, double newPointe)
{
    prevu = newPrevu;
    engage = newEngage;
    pointe = newPointe;
}

// Each state is tested alone: 5 in one state and -5 in another are not zero, though Total gives 0.
bool MontantSet::IsZero() const
{
    return IsNearZero(prevu) && IsNearZero(engage) && IsNearZero(pointe);
}

double MontantSet::AtState(uint8_t state) const
{
    switch (state) {
    case kStatePrevu:
        return prevu;
    case kStateEngage:
        return engage;
    case kStatePointe:
        return pointe;
    default:
        return 0.0;
    }
}

void MontantSet::SetAtState(uint8_t state, double amount)
{
    switch (state) {
    case kStatePrevu:
        prevu = amount;
        break;
    case kStateEngage:
        engage = amount;
        break;
    case kStatePointe:
        pointe = amount;
        break;
    default:
        break;
    }
}

void MontantSet::KeepStates(bool keepPrevu, bool keepEngage, bool keepPointe)
{
    if (!keepPrevu) {
        prevu = 0.0;
    }
    if (!keepEngage) {
        engage = 0.0;
    }
    if (!keepPointe) {
        pointe = 0.0;
    }
}

double MontantSet::Total() const
{
    return prevu + engage + pointe;
}

MontantSet MontantSet::Sum(const MontantSet& a, const MontantSet& b)
{
    return {a.prevu + b.prevu, a.engage + b.engage, a.pointe + b.pointe};
}

MontantSet MontantSet::Difference(const MontantSet& a, const MontantSet& b)
{
    return {a.prevu - b.prevu, a.engage - b.engage, a.pointe - b.pointe};
}

MontantSet MontantSet::Multiply(const MontantSet& a, double factor)
{
    return {a.prevu * factor, a.engage * factor, a.pointe * factor};
}

MontantSet MontantSet::Divide(const MontantSet& a, double divisor)
{
    return {a.prevu / divisor, a.engage / divisor, a.pointe / divisor};
}

void ExtMontantSet::Clear()
{
    first.Clear();
    second.Clear();
}

void ExtMontantSet::Set(const MontantSet& income, const MontantSet& expense)
{
    // The arguments come income first while the members lie expense first, so the two cross here.
    second = income;
    first = expense;
}

bool ExtMontantSet::IsZero() const
{
    return second.IsZero() && first.IsZero();
}

double ExtMontantSet::Total() const
{
    return first.Total() + second.Total();
}

MontantSet ExtMontantSet::Combined() const
{
    return MontantSet::Sum(first, second);
}

double ExtMontantSet::TotalPrevu() const
{
    return first.prevu + second.prevu;
}

double ExtMontantSet::TotalEngage() const
{
    return first.engage + second.engage;
}

double ExtMontantSet::TotalPointe() const
{
    return first.pointe + second.pointe;
}

ExtMontantSet ExtMontantSet::Sum(const ExtMontantSet& a, const ExtMontantSet& b)
{
    // Braces fill the members in declared order, expense first, unlike the arguments of Set.
    return {MontantSet::Sum(a.first, b.first), MontantSet::Sum(a.second, b.second)};
}

void MontantDepRec::Clear()
{
    credit = 0.0;
    debit = 0.0;
}

void MontantDepRec::SetFromAmount(double amount)
{
    credit = amount > 0.0 ? amount : 0.0;
    // The sign is turned so that debit holds a size: -30 gives credit 0 and debit 30.
    debit = amount < 0.0 ? -amount : 0.0;
}

void MontantDepRec::AddAmount(double amount)
{
    if (amount > 0.0) {
        credit += amount;
    } else if (amount < 0.0) {
        // The amount is negative here, so subtracting it raises the debit: -30 takes a debit of 10
        // to 40.
        debit -= amount;
    }
}

// Takes back an earlier AddAmount from the total it went to: for -30 the debit falls by 30. Adding
// the opposite amount would raise the credit instead, leaving the same net flow but a larger Sum.
void MontantDepRec::SubtractAmount(double amount)
{
    if (amount > 0.0) {
        credit -= amount;
    } else if (amount < 0.0) {
        debit += amount;
    }
}

MontantDepRec& MontantDepRec::PlusAmount(double amount)
{
    AddAmount(amount);
    return *this;
}

MontantDepRec& MontantDepRec::MinusAmount(double amount)
{
    SubtractAmount(amount);
    return *this;
}

void MontantDepRec::Add(const MontantDepRec& other)
{
    credit += other.credit;
    debit += other.debit;
}
