#pragma once
// What a statement line is, whatever file, identifier or record brought it: its day, its amount
// as a number and its label as a person reads it (case and runs of blanks aside). The import
// records hold it in one fixed form, so that no display setting of the group changes what a line
// is. The import's matching (VRLCompteTelImport.cpp) knows lines by it alone.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TelLineIdentity {
public:
    TelLineIdentity(int32_t date, double amount, std::string_view label);
    // The content of an import record ("L" amount "|" label) of that day, in every form a version
    // wrote it (the amount as the group showed it then, the label as the bank wrote it); none when
    // it does not read.
    static std::optional<TelLineIdentity> FromRecord(int32_t day, std::string_view content);

    // "L" amount "|" label as the records keep it: the amount with a decimal comma, two decimals
    // or the more it needs and no blank between its digits; the label with its blanks made plain.
    std::string RecordContent() const;
    // A small identity of the line, never 0, kept by the operation it is taken into: what the
    // account holds of the statement's lines whatever copy of the statement file is put back.
    uint32_t Mark() const;
    // The mark of the line of that day, amount and label, without making its identity.
    static uint32_t MarkOf(int32_t date, double amount, std::string_view label);
    int32_t Day() const { return mDay; }
    double Amount() const { return mAmount; }
    const std::string& Label() const { return mLabel; }
    // The same entry of the bank's, its amount aside: a correction keeps its day and label.
    bool SameEntry(const TelLineIdentity& other) const;
    bool SameAmount(const TelLineIdentity& other) const { return mUnits == other.mUnits; }
    bool SameLabel(const TelLineIdentity& other) const { return mReadAs == other.mReadAs; }

    bool operator==(const TelLineIdentity& other) const;
    bool operator<(const TelLineIdentity& other) const;

private:
    int32_t mDay = 0;   // the midnight of the line's day
    int64_t mUnits = 0; // the amount in ten-thousandths
    double mAmount = 0.0;
    std::string mLabel;  // blanks made plain
    std::string mReadAs; // the label in capitals
};

// A label with blanks at its ends dropped and each run of blanks inside one blank, as two files of
// one line both give it.
std::string PlainLabel(std::string_view label);

// The fields of a record of the statement file (its line end aside), split at its tabs.
std::vector<std::string_view> RecordFields(std::string_view line);

// The midnight of the date's day: the day a line is of, whatever the time a file gave it.
int32_t TelLineDay(int32_t date);

// Two amounts the same to the ten-thousandth, as the statement compares them.
bool SameTelAmount(double a, double b);

// An amount as the statement file writes it: the group's decimals and thousands separator, with
// more decimals when those would drop a part of it (12.34 stays "12,34" where the group shows
// none).
std::string TelAmountText(double amount);
