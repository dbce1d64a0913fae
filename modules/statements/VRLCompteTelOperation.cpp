// The operation proposed for a statement line: its label and memo, amount, piece number, state,
// dates and card by the module's mode, then the first bank label rule whose pattern fits it.

#include "modules/statements/VRLCompteTel.h"

#include "foundation/CPResourceSet.h"
#include "foundation/DateFunctions.h"
#include "foundation/Str255.h"
#include "model/account/AccountRecords.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/MontantSet.h"
#include "model/account/OperationRecord.h"
#include "model/account/VRLCompte.h"
#include "modules/statements/formats/QIFReader.h"
#include "port/sys/Collation.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace {

constexpr uint8_t kOperationLabelMost = 99;
constexpr uint8_t kPieceMost = 7;
// Between the label and the memo of a line.
constexpr std::string_view kMemoJoin = " * ";
// Statement number of operations made pointé from statement lines.
constexpr std::string_view kStatementMark = "@";
// A date found in a label counts under a rule only when nearer the line's date than this.
constexpr int64_t kRuleDateReach = 31536000;
constexpr uint8_t kSideDebit = 0;
constexpr uint8_t kSideCredit = 1;

// Month rules of bank label rules.
constexpr int16_t kLabelMonthPrevious = -2;
constexpr int16_t kLabelMonthCurrent = -1;
constexpr int16_t kLabelMonthNext = 0;

void TelSetCut(uint8_t* target, std::string_view text, uint8_t most)
{
    SetPString(target, text.substr(0, most));
}

int32_t DateOfLabels(const InternetDataItem& line)
{
    int32_t date = 0;
    if (VRLCompteTel::FindDateInLabel(line.label, date) || VRLCompteTel::FindDateInLabel(line.memo, date))
        return date;
    return line.date.Stored();
}

// Under a rule the date found must lie within a year of the line's; a label's date that does
// not leaves the memo unread.
int32_t RuleDate(const InternetDataItem& line)
{
    int32_t date = 0;
    if (VRLCompteTel::FindDateInLabel(line.label, date) || VRLCompteTel::FindDateInLabel(line.memo, date))
        return std::llabs(DateDifference(date, line.date.Stored())) < kRuleDateReach ? date
                                                                                     : line.date.Stored();
    return line.date.Stored();
}

uint16_t ApplyMonthRule(uint16_t month, int16_t rule)
{
    if (rule == kLabelMonthCurrent)
        return month;
    if (rule == kLabelMonthPrevious)
        return month == 1 ? 12 : uint16_t(month - 1);
    if (rule == kLabelMonthNext)
        return month == 12 ? 1 : uint16_t(month + 1);
    if (rule >= 1 && rule <= 12)
        return uint16_t(rule);
    return month;
}

bool TelContains(std::string_view text, std::string_view part)
{
    if (part.size() > text.size())
        return false;
    for (size_t start = 0; start + part.size() <= text.size(); ++start)
        if (port::EqualText(text.substr(start, part.size()), part, false))
            return true;
    return false;
}

// A rule's name is its pattern: a prefix of the label (case ignored), then after the first
// backslash a text the label or the memo holds (case counting).
bool RuleFits(std::string_view name, const InternetDataItem& line)
{
    const size_t backslash = name.find('\\');
    const std::string_view prefix = name.substr(0, backslash);
    const std::string_view contained =
        backslash == std::string_view::npos ? std::string_view() : name.substr(backslash + 1);
    const std::string_view label = PStringView(line.label);
    if (label.size() < prefix.size() || !EqualWin1252NoCase(label.substr(0, prefix.size()), prefix))
        return false;
    return contained.empty() || TelContains(label, contained) ||
           TelContains(PStringView(line.memo), contained);
}

} // namespace

void VRLCompteTel::LineToOperation(const InternetDataItem& line, OperationRecord& record)
{
    VRLCompte& compte = *GetCompte();
    VRLTelPrefs prefs;
    GetTelPrefs(prefs);

    std::string label(PStringView(line.label).substr(0, kOperationLabelMost));
    if (line.memo[0] != 0)
        label = (label + std::string(kMemoJoin) + std::string(PStringView(line.memo))).substr(0, kPStringMax);
    TelSetCut(record.label, label, kOperationLabelMost);
    TelSetCut(record.noPiece, PStringView(line.number), kPieceMost);
    record.amount = line.amount;

    const bool statementMode = IsCardStatementMode();
    const bool allCards = IsAllCardsMode();
    const bool pointe = statementMode || (!IsCardMode() && prefs.enterKey != 0);
    record.state = pointe ? kStatePointe : kStateEngage;
    record.modeId = IsCardMode() ? prefs.cardModeId : int16_t(0);
    record.date = StoredDate(DateOfLabels(line));
    record.month = uint16_t(GetMonthOfDate(record.date.Stored()));
    if (pointe)
        SetPString(record.releve, kStatementMark);
    if (statementMode) {
        record.pointedDate = StoredDate(mCardStatementDate);
    } else if (allCards) {
        int32_t valueDate = line.date.Stored();
        if (!compte.ComputeValueDate(line.date.Stored(), record.modeId,
                                     line.amount > 0.0 ? kSideCredit : kSideDebit, valueDate))
            valueDate = line.date.Stored();
        record.pointedDate = StoredDate(valueDate);
    } else {
        record.pointedDate = line.date;
    }

    CPResourceSet& rules = compte.GetLibellesSet();
    const int16_t count = rules.Count();
    for (int16_t position = 1; position <= count; ++position) {
        const int16_t id = rules.IdAt(position, true);
        Str255 name;
        rules.GetName(id, name);
        if (!RuleFits(name.View(), line))
            continue;
        LibelleTelematique rule;
        rules.ReadRecord(id, &rule, int32_t(sizeof rule));
        if (rule.label[0] != 0)
            TelSetCut(record.label, PStringView(rule.label), kOperationLabelMost);
        record.amount = line.amount;
        record.modeId = rule.modeId;
        record.categoryId = rule.categoryId;
        record.affectationId = rule.affectationId;
        record.date = StoredDate(RuleDate(line));
        record.month = ApplyMonthRule(uint16_t(GetMonthOfDate(record.date.Stored())), rule.monthRule);
        return;
    }
}
