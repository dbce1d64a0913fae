// The import routines of the downloaded-statement module, one a format: each reads its file
// whole through the format's reader and collects the lines, the balance and the cards for
// WriteStatementItems. A reader's refusal passes to the dispatch with nothing collected kept.

#include "foundation/BankingUtilities.h"
#include "foundation/CPCSVStream.h"
#include "foundation/CPDialogServices.h"
#include "foundation/CPException.h"
#include "foundation/CPTabCrStream.h"
#include "foundation/DateFunctions.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/SystemUtilities.h"
#include "model/account/AccountRecords.h"
#include "model/account/VRLCompte.h"
#include "model/group/VRLUserPreferences.h"
#include "modules/editdialogs/EditDialogHelpers.h"
#include "modules/statements/TelLineIdentity.h"
#include "modules/statements/VRLCompteTel.h"
#include "modules/statements/VRLStatementImport.h"
#include "modules/statements/formats/OFXReader.h"
#include "modules/statements/formats/QIFReader.h"
#include "modules/statements/formats/StatementAccountNumbers.h"
#include "modules/statements/formats/StatementFieldFunctions.h"
#include "modules/statements/formats/TelColumnReader.h"
#include "modules/statements/formats/TelCompteReader.h"
#include "modules/statements/formats/TelRecordReader.h"
#include "modules/statements/formats/TelSoldeReader.h"
#include "modules/statements/formats/TelTagReader.h"

#include <algorithm>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int16_t kTextNoSignOn = 81; // 35381 "Ce fichier OFX n'a pas de bloc d'identification…"
constexpr int16_t kImportTextList = 351;
constexpr int16_t kTextChooseAccount = 24;   // 35124 "… plusieurs comptes. Lequel est celui de « ^1 » ?"
constexpr int16_t kTextNoAccountChosen = 25; // 35125 "… plusieurs comptes (^1) et aucun n'a été choisi…"
constexpr int16_t kTextOtherAccount =
    26; // 35126 "Ce relevé est celui du compte n° ^1, et « ^2 » a le n° ^3…"
constexpr int16_t kTextOtherKnownAccount =
    42; // 35142 "Ce relevé est celui du compte n° ^1 ; ceux de « ^2 » viennent du n° ^3…"
constexpr int16_t kTextOtherKnownAccountByNumber =
    45; // 35145 "… Si c'est bien le sien, indiquez son n° de compte ^4 dans…"
constexpr int16_t kTextOtherAccountByNumber = 46;  // 35146 "… indiquez-y son n° de compte ^4…"
constexpr int16_t kTextOtherAccountUntypable = 47; // 35147 "… que la case « N° » ne peut pas tenir…"
constexpr size_t kLabelMax = 64;
constexpr size_t kPieceMax = 7;
constexpr size_t kCardNumberMax = 20;

void SetCut(uint8_t* target, std::string_view text, size_t capacity)
{
    SetPString(target, text.substr(0, std::min(text.size(), capacity)));
}

// The first 64 characters of the first text, a blank when it holds 1 to 63 (and, with
// `blankOnlyBeforeSecond`, only when a second text follows), then the second as far as it fits.
std::string JoinLabel(std::string_view first, std::string_view second, bool blankOnlyBeforeSecond)
{
    std::string label(first.substr(0, std::min(first.size(), kLabelMax)));
    if (!label.empty() && label.size() < kLabelMax && (!blankOnlyBeforeSecond || !second.empty()))
        label += ' ';
    label += second.substr(0, std::min(second.size(), kLabelMax - label.size()));
    return label;
}

// The account test of every format: a bank account number in the account's details must name
// the file's (or the block's) account.
class AccountTest {
public:
    explicit AccountTest(VRLCompte& compte)
    {
        BankInfo info;
        compte.GetBankInfo(info);
        CopyPString(mNumber, info.accountNumber);
    }
    // The account the person chose, when the details name none.
    void Choose(const Str255& number)
    {
        if (number.GetLength() > 0)
            CopyPString(mNumber, number.GetPtr());
    }
    // The account the account's earlier files were of, when the details name none: a file of
    // another is refused naming it.
    void Remember(std::string_view number)
    {
        if (mNumber[0] == 0 && !TrimStatementBlanks(number).empty()) {
            SetPString(mNumber, number.substr(0, std::min<size_t>(number.size(), kPStringMax)));
            mRemembered = true;
        }
    }
    bool NamesAccount() const { return mNumber[0] != 0; }
    bool Accepts(ConstPStr number) const
    {
        return mNumber[0] == 0 || SameStatementAccount(PStringView(number), PStringView(mNumber));
    }
    bool Accepts(const Str255& number) const { return Accepts(number.GetPtr()); }
    // A file of another account than the details name is refused, naming both numbers and where the
    // account's is kept: never read as a statement with nothing new.
    void Require(VRLCompte& compte, const Str255& number) const
    {
        if (!Accepts(number))
            RefuseOtherAccount(compte, number);
    }
    // Both numbers whole, and an advice the person can follow: the number to type is one the
    // case « N° » holds (the number part of a RIB or an IBAN); a number it cannot hold is said so.
    [[noreturn]] void RefuseOtherAccount(VRLCompte& compte, const Str255& number) const
    {
        const std::string theirs(TrimStatementBlanks(number.View()));
        const std::string ours(TrimStatementBlanks(PStringView(mNumber)));
        const std::string toType = StatementAccountNumberToType(theirs);
        int16_t text = mRemembered ? kTextOtherKnownAccount : kTextOtherAccount;
        if (toType.empty())
            text = kTextOtherAccountUntypable;
        else if (toType != theirs)
            text = mRemembered ? kTextOtherKnownAccountByNumber : kTextOtherAccountByNumber;
        Str255 name;
        compte.GetName(name);
        std::string message(Str255::FromStringTable(kImportTextList, text).View());
        const std::string_view values[] = {theirs, name.View(), ours, toType};
        for (size_t i = 0; i < std::size(values); ++i) {
            const std::string mark = "^" + std::to_string(i + 1);
            for (size_t at = message.find(mark); at != std::string::npos;
                 at = message.find(mark, at + values[i].size()))
                message.replace(at, mark.size(), values[i]);
        }
        if (message.size() <= kPStringMax)
            throw CPException(Str255::FromBytes(message).GetPtr());
        // Longer than one alert's line: said in its sentences, each whole.
        std::vector<Str255> sentences;
        while (!message.empty()) {
            size_t cut = message.size();
            if (cut > kPStringMax) {
                cut = message.rfind(". ", kPStringMax - 1);
                cut = cut == std::string::npos ? kPStringMax : cut + 1;
            }
            sentences.push_back(Str255::FromBytes(message.substr(0, cut)));
            message.erase(0, std::min(message.size(), cut + (cut < message.size() && message[cut] == ' ')));
        }
        ShowMessageLines(sentences.front(), std::span<const Str255>(sentences).subspan(1));
        throw CPException(kExceptionSilent);
    }

private:
    uint8_t mNumber[kPStringMax + 1] = {};
    bool mRemembered = false;
};

// The accounts of a text, each once (numbers compared as the account test compares them), and
// the rows the person chooses them by: the number, then what the file tells of the account.
struct AccountRows {
    std::vector<Str255> ids;
    std::vector<Str255> rows;

    void Note(const Str255& id, std::initializer_list<std::string_view> about)
    {
        if (std::any_of(ids.begin(), ids.end(),
                        [&](const Str255& listed) { return SameStatementAccount(listed.View(), id.View()); }))
            return;
        ids.push_back(id);
        std::string row(TrimStatementBlanks(id.View()));
        for (const std::string_view part : about) {
            if (!TrimStatementBlanks(part).empty())
                row += "   " + std::string(TrimStatementBlanks(part));
        }
        rows.push_back(Str255::FromBytes(row));
    }
};

// An amount of another currency in the account's: to the reference, then to the account's
// currency, each step rounded to the group's decimals.
double ToAccountCurrency(double amount, FourCharCode currency, FourCharCode accountCurrency)
{
    if (currency == 0 || currency == accountCurrency || CurrentGroupe == nullptr)
        return amount;
    const double reference = CurrentGroupe->ConvertToReference(int32_t(currency), amount);
    return CurrentGroupe->ConvertFromReference(int32_t(accountCurrency), reference);
}

bool GroupKnows(FourCharCode currency)
{
    return currency != 0 && CurrentGroupe != nullptr &&
           CurrentGroupe->GetDevisePosition(int32_t(currency)) != 0;
}

// A line of a format's operations, as an operation line or, in card mode, a card line of the
// current card.
VRLImportLine MakeLine(VRLCompteTel& tel, bool card, int32_t date, std::string_view label, double amount,
                       std::string_view piece)
{
    VRLImportLine line;
    line.kind = card ? kTelLineCard : kTelLineOperation;
    line.date = date;
    line.amount = amount;
    SetCut(line.label, label, kLabelMax);
    if (card) {
        uint8_t number[kPStringMax + 1] = {};
        if (tel.GetCurrentCardNumber(number))
            SetCut(line.number, PStringView(number), kCardNumberMax);
    } else {
        SetCut(line.number, piece, kPieceMax);
    }
    return line;
}

} // namespace

Str255 VRLCompteTel::QifAccountOfCompte(CPTabCrStream& source)
{
    Str255 names[2];
    GetCompte()->GetName(names[0]);
    BankInfo info;
    GetCompte()->GetBankInfo(info);
    names[1] = Str255(info.accountNumber);
    return ChooseQifAccount(source, names, names[0]);
}

void VRLCompteTel::ImportQIFStatement(CPTabCrStream& source, uint8_t layout, bool monthFirst,
                                      const Str255& account, VRLStatementImport& import)
{
    source.Seek(0, kSeekFromStart);
    QIFReader reader(source, layout, monthFirst, &import.amounts);
    // A text of several accounts gives one of them, never all as one statement.
    reader.KeepAccount(account);
    try {
        ReadQIFStatement(source, reader, import);
    } catch (const StatementValueError&) {
        throw; // an amount, named with its line by the reader
    } catch (const CPException&) {
        // A date that does not read is named with its line.
        if (reader.GetFailedDateStart() >= 0)
            throw StatementValueError(StatementValueError::Kind::kDate, reader.GetFailedDateText().View(),
                                      reader.GetFailedDateStart());
        throw;
    }
}

void VRLCompteTel::ReadQIFStatement(CPTabCrStream& source, QIFReader& reader, VRLStatementImport& import)
{
    const AccountTest test(*GetCompte());
    const bool card = IsCardMode();
    if (card)
        import.cardsToMark.emplace_back();
    import.askBalance = true;
    QIFAccountInfo account;
    bool accountRead = false;
    Str255 otherAccount;
    bool movements = true;
    uint8_t kind = 0;
    while (reader.PeekLineKind(kind)) {
        if (kind == kQIFLineHeader) {
            Str255 value;
            const uint8_t code = reader.ReadHeaderLine(value);
            if (code == kQIFHeaderType)
                movements = IsQifMovementSection(value.View());
            if (code == kQIFHeaderAccount) {
                accountRead = reader.ReadAccountInfo(account);
                if (account.hasBalance && reader.InKeptAccount() &&
                    (reader.KeepsOneAccount() || test.Accepts(account.name))) {
                    import.balanceFound = true;
                    import.balance = account.balance;
                    import.balanceAsOf = account.balanceDate;
                }
            }
            continue;
        }
        if (kind == kQIFLineOption) {
            Str255 text;
            reader.SkipOptionLine(text);
            continue;
        }
        if (!movements) {
            // Records of a section without movements are passed over up to the next header.
            reader.SkipLine();
            continue;
        }
        QIFTransaction transaction;
        bool splitFollows = false;
        bool opening = false;
        if (!reader.ReadTransaction(transaction, splitFollows, opening))
            break;
        while (splitFollows) {
            QIFSplit split;
            if (!reader.ReadSplit(split, splitFollows))
                break;
        }
        // The account kept of a text of several is this account, whatever its number.
        if (opening)
            continue;
        if (accountRead && !reader.KeepsOneAccount() && !test.Accepts(account.name)) {
            if (otherAccount.GetLength() == 0)
                otherAccount = account.name;
            continue;
        }
        std::string label = JoinLabel(transaction.payee.View(), transaction.memo.View(), false);
        // No blank is left at the end, as the register's QIF import leaves none.
        while (!label.empty() && label.back() == ' ')
            label.pop_back();
        import.lines.push_back(
            MakeLine(*this, card, transaction.date, label, transaction.amount, transaction.number.View()));
    }
    // Lines of another account's only: said, never read as a statement with nothing new.
    if (import.lines.empty() && otherAccount.GetLength() > 0)
        test.RefuseOtherAccount(*GetCompte(), otherAccount);
}

Str255 VRLCompteTel::TaggedAccountOfCompte(CPTabCrStream& source, const StatementAmountReader& amounts)
{
    if (AccountTest(*GetCompte()).NamesAccount())
        return {};
    AccountRows accounts;
    // Read as the survey reads: nothing but what is no number refuses, and the reading proper
    // names that.
    StatementAmountReader survey = amounts;
    survey.BeginSurvey();
    try {
        TelTagReader reader(source, survey);
        TelTagHeader header;
        TelTagCompte compte;
        bool end = false;
        if (reader.ReadHeader(header)) {
            while (reader.ReadCompte(compte, end)) {
                if (!end)
                    reader.SkipCompte();
                if (compte.kind == kTelTagKindCurrent || compte.kind == kTelTagKindDeposit)
                    accounts.Note(compte.accountNumber, {compte.label.View()});
            }
        }
    } catch (const CPException&) {
        // A damaged text: the reading proper refuses it naming its line.
    }
    source.Seek(0, kSeekFromStart);
    return ChooseStatementAccount(accounts.ids, accounts.rows);
}

Str255 VRLCompteTel::ChooseStatementAccount(const std::vector<Str255>& ids, const std::vector<Str255>& rows)
{
    if (ids.size() < 2)
        return {};
    Str255 name;
    GetCompte()->GetName(name);
    Str255 title = Str255::FromStringTable(kImportTextList, kTextChooseAccount);
    ReplacePlaceholder(title.GetPtr(), 1, name.GetPtr());
    const auto listed = [&](size_t room) {
        std::string text;
        for (const Str255& id : ids) {
            const std::string next = (text.empty() ? "" : ", ") + std::string(TrimStatementBlanks(id.View()));
            if (text.size() + next.size() > room)
                break;
            text += next;
        }
        return text;
    };
    return ids[ChooseFileAccount(title, rows,
                                 Str255::FromStringTable(kImportTextList, kTextNoAccountChosen), listed)];
}

void VRLCompteTel::ImportOFXStatement(CPTabCrStream& source, VRLStatementImport& import)
{
    OFXReader reader(source, import.amounts);
    // Without the bank's sign-on the file is not a statement the bank sent: refused, not empty.
    if (!reader.ReadHeader())
        throw CPException(kExceptionMessage, kStatementTextList, kTextNoSignOn);
    AccountTest test(*GetCompte());
    test.Remember(import.knownAccount);
    const bool cardMode = IsCardMode();
    // In card mode a bank statement gives the card's lines only when it is the card's: its account
    // a card's number, or, in a file that holds no card statement, an account the account is not
    // known by. The account's own statement, and the bank statement beside a card statement, are
    // the account's.
    bool holdsCardStatement = false;
    if (cardMode) {
        OFXReader scan(source, import.amounts);
        uint8_t setKind = kOFXKindNone;
        if (scan.ReadHeader())
            while (!holdsCardStatement && scan.NextMessageSet(setKind))
                holdsCardStatement = setKind == kOFXKindCard;
        reader.ReadHeader();
    }
    import.askBalance = true;
    import.servedOn = reader.GetServedMoment();
    // The bank statements the test accepts, by account in the order met: a text of several
    // accounts (only when the details name none) gives the one the person chooses, never every
    // account's lines as one statement.
    struct BankAccount {
        Str255 id;
        std::string type;
        std::string currency;
        std::vector<VRLImportLine> lines;
        bool balanceFound = false;
        double balance = 0.0;
        int32_t balanceAsOf = 0;
        int32_t windowStart = 0;
        int32_t windowEnd = 0;
    };
    std::vector<BankAccount> accounts;
    // The first bank statement of another account, named when the file brings nothing else.
    Str255 otherAccount;
    uint8_t kind = 0;
    while (reader.NextMessageSet(kind)) {
        OFXAccountInfo account;
        while (reader.ReadAccount(kind, account)) {
            const bool cardsNumber = kind != kOFXKindCard && cardMode &&
                                     FindCardByNumber(account.accountId.GetPtr(), nullptr, nullptr);
            const bool cardStatement =
                kind == kOFXKindCard ||
                (cardMode && (cardsNumber || (!holdsCardStatement &&
                                              !(test.NamesAccount() && test.Accepts(account.accountId)))));
            // A card's statement is never compared with the account's number nor kept as it.
            if (!cardStatement && !test.Accepts(account.accountId)) {
                if (otherAccount.GetLength() == 0)
                    otherAccount = account.accountId;
                reader.EndStatement(kind);
                continue;
            }
            const std::string currency(TrimStatementBlanks(account.currency.View()));
            BankAccount* bank = nullptr;
            // The card's number: the statement's account, or the current card's for a bank
            // statement of an account no card has.
            const bool currentCard = cardStatement && kind != kOFXKindCard && !cardsNumber;
            if (cardStatement) {
                if (import.currency.empty())
                    import.currency = currency;
                if (currentCard)
                    import.cardsToMark.emplace_back();
                else
                    import.cardsToMark.emplace_back(account.accountId.View().substr(0, kCardNumberMax));
            } else {
                const auto known =
                    std::find_if(accounts.begin(), accounts.end(), [&](const BankAccount& listed) {
                        return SameStatementAccount(listed.id.View(), account.accountId.View());
                    });
                bank = known != accounts.end() ? &*known : &accounts.emplace_back();
                if (bank->id.GetLength() == 0) {
                    bank->id = account.accountId;
                    bank->type = std::string(TrimStatementBlanks(account.accountType.View()));
                    bank->currency = currency;
                }
                // The days the account's statements cover, all of them.
                if (account.windowStart != 0 && account.windowEnd != 0 &&
                    CompareDates(account.windowStart, account.windowEnd) <= 0) {
                    if (bank->windowStart == 0 || CompareDates(account.windowStart, bank->windowStart) < 0)
                        bank->windowStart = account.windowStart;
                    if (bank->windowEnd == 0 || CompareDates(account.windowEnd, bank->windowEnd) > 0)
                        bank->windowEnd = account.windowEnd;
                }
            }
            OFXTransaction transaction;
            while (reader.ReadTransaction(transaction)) {
                const std::string label = JoinLabel(transaction.name.View(), transaction.memo.View(), true);
                VRLImportLine line =
                    MakeLine(*this, cardStatement, transaction.date, label, transaction.amount, "");
                if (cardStatement && !currentCard)
                    SetCut(line.number, account.accountId.View(), kCardNumberMax);
                else if (!cardStatement)
                    SetCut(line.number, transaction.checkNumber.View(), kCardNumberMax);
                line.bankId = std::string(transaction.fitId.View());
                (bank != nullptr ? bank->lines : import.lines).push_back(line);
            }
            double balance = 0.0;
            int32_t asOf = 0;
            if (bank != nullptr && reader.ReadLedgerBalance(balance, &asOf)) {
                bank->balanceFound = true;
                bank->balance = balance;
                bank->balanceAsOf = asOf;
            }
            reader.EndStatement(kind);
        }
    }
    if (accounts.empty()) {
        if (import.lines.empty() && otherAccount.GetLength() > 0)
            test.RefuseOtherAccount(*GetCompte(), otherAccount);
        return;
    }
    size_t kept = 0;
    if (accounts.size() > 1) {
        const auto decimals = uint16_t(GroupAmountDecimals());
        const bool grouped = CurrentGroupe != nullptr && CurrentGroupe->GetUseThousandsSeparator();
        AccountRows rows;
        for (const BankAccount& bank : accounts) {
            std::string balanceText;
            if (bank.balanceFound) {
                uint8_t text[kPStringMax + 1];
                balanceText = PStringView(NumberToPString(bank.balance, text, decimals, grouped));
            }
            rows.Note(bank.id, {bank.type, balanceText});
        }
        const Str255 chosen = ChooseStatementAccount(rows.ids, rows.rows);
        while (kept + 1 < accounts.size() && !SameStatementAccount(accounts[kept].id.View(), chosen.View()))
            ++kept;
        import.chosenAccount = std::string(chosen.View());
    }
    BankAccount& bank = accounts[kept];
    import.accountId = std::string(TrimStatementBlanks(bank.id.View()));
    import.lines.insert(import.lines.end(), bank.lines.begin(), bank.lines.end());
    // A file is as new as the moment it was served, whatever day a line is dated ahead; a serving
    // day before every line it lists is a clock the bank got wrong: no day of the file.
    if (import.servedOn != 0 && !bank.lines.empty() &&
        std::all_of(bank.lines.begin(), bank.lines.end(), [&](const VRLImportLine& line) {
            return line.date != 0 && CompareDates(line.date, import.servedOn) > 0;
        }))
        import.servedOn = 0;
    // A serving day given alone, of a file written that day where the person loads it from (its
    // download): the file was served by the moment it was written, and is ordered by it against
    // the other downloads of that day, whatever order they are loaded in.
    if (import.servedOn != 0 && import.servedOn == TelLineDay(import.servedOn) && import.downloaded != 0 &&
        SameDay(import.downloaded, import.servedOn) &&
        CompareDateTimes(import.downloaded, GetCurrentDateTime()) <= 0)
        import.servedOn = import.downloaded;
    // A moment served after the machine's today is a clock the bank got wrong: believed, it would
    // make every real later file older until that day; read as the moment of loading, it would make
    // a file served before and loaded after older. The file is then of the day of its latest line
    // (today at the latest), a day alone that no moment of it is ordered against, and it is said.
    if (const int32_t now = GetCurrentDateTime();
        import.servedOn != 0 && CompareDates(import.servedOn, now) > 0) {
        import.servedAhead = import.servedOn;
        int32_t latest = 0;
        for (const VRLImportLine& line : bank.lines)
            if (line.date != 0 && (latest == 0 || CompareDates(line.date, latest) > 0))
                latest = line.date;
        import.servedOn = TelLineDay(latest != 0 && CompareDates(latest, now) < 0 ? latest : now);
    }
    if (!bank.currency.empty())
        import.currency = bank.currency;
    import.windowStart = bank.windowStart;
    import.windowEnd = bank.windowEnd;
    // A card's statement's ledger balance is the card's encours, which its lines give, never the
    // account's balance: only the account's statement gives it.
    if (bank.balanceFound) {
        import.balanceFound = true;
        import.balance = bank.balance;
        // A balance is the bank's as of its own day (DTASOF), never later than the file was served:
        // an older month's balance served the same day is of its month.
        import.balanceAsOf = bank.balanceAsOf;
        if (import.servedOn != 0 &&
            (import.balanceAsOf == 0 || CompareDates(import.balanceAsOf, import.servedOn) > 0))
            import.balanceAsOf = TelLineDay(import.servedOn);
    }
}

void VRLCompteTel::ImportTaggedBankFile(CPTabCrStream& source, const Str255& account,
                                        VRLStatementImport& import)
{
    TelTagReader reader(source, import.amounts);
    TelTagHeader header;
    if (!reader.ReadHeader(header))
        return;
    AccountTest test(*GetCompte());
    test.Choose(account);
    import.chosenAccount = std::string(account.View());
    const FourCharCode accountCurrency = GetCompte()->GetDeviseCode();
    TelTagCompte compte;
    bool end = false;
    bool accepted = false;
    Str255 otherAccount;
    while (reader.ReadCompte(compte, end)) {
        const bool known = compte.kind == kTelTagKindCurrent || compte.kind == kTelTagKindDeposit ||
                           compte.kind == kTelTagKindCard;
        if (!known || !test.Accepts(compte.accountNumber)) {
            if (known && otherAccount.GetLength() == 0)
                otherAccount = compte.accountNumber;
            if (!end)
                reader.SkipCompte();
            continue;
        }
        accepted = true;
        const bool card = compte.kind == kTelTagKindCard;
        if (card)
            import.cardsToMark.emplace_back(compte.cardNumber.View());
        double balance = compte.openingBalance;
        TelTagOperation operation;
        while (!end && reader.ReadOperation(operation, end)) {
            double amount = operation.amount;
            FourCharCode currency = compte.currency;
            if (GroupKnows(operation.currency) && compte.currency != accountCurrency) {
                amount = operation.ownAmount;
                currency = operation.currency;
            }
            if (GroupKnows(currency))
                amount = ToAccountCurrency(amount, currency, accountCurrency);
            balance += amount;
            VRLImportLine line = MakeLine(*this, false, operation.date, operation.label.View(), amount, "");
            if (card) {
                line.kind = kTelLineCard;
                SetCut(line.number, compte.cardNumber.View(), kCardNumberMax);
            }
            import.lines.push_back(line);
        }
        if (!card) {
            import.balanceFound = true;
            import.balance = balance;
        }
    }
    if (!accepted && otherAccount.GetLength() > 0)
        test.RefuseOtherAccount(*GetCompte(), otherAccount);
}

void VRLCompteTel::ImportBalanceLineFile(CPTabCrStream& source, VRLStatementImport& import)
{
    TelSoldeReader reader(source, import.amounts);
    TelSoldeHeader header;
    if (!reader.ReadHeader(header))
        return;
    AccountTest(*GetCompte()).Require(*GetCompte(), header.accountId);
    const FourCharCode accountCurrency = GetCompte()->GetDeviseCode();
    const bool card = IsCardMode();
    if (card)
        import.cardsToMark.emplace_back();
    TelSoldeLine line;
    while (reader.ReadLine(line)) {
        const double amount = ToAccountCurrency(line.amount, line.currency, accountCurrency);
        import.lines.push_back(MakeLine(*this, card, line.date, line.label.View(), amount, ""));
    }
    import.balanceFound = true;
    import.balance = header.balance;
    import.balanceAsOf = header.balanceDate;
}

void VRLCompteTel::ImportAccountListFile(CPFormattedStream& source, VRLStatementImport& import)
{
    TelCompteReader reader(source, import.amounts);
    TelCompteHeader header;
    if (!reader.ReadHeader(header))
        return;
    AccountTest(*GetCompte()).Require(*GetCompte(), header.accountId);
    const bool card = header.cardStatement;
    if (card)
        import.cardsToMark.emplace_back();
    TelCompteLine line;
    while (reader.ReadLine(line)) {
        // A card list gives the outstanding as positive amounts: they are the account's debits.
        const double amount = card ? -line.amount : line.amount;
        import.lines.push_back(MakeLine(*this, card, line.date, line.label.View(), amount, ""));
    }
    if (!card) {
        import.balanceFound = true;
        import.balance = header.balance;
        import.balanceAsOf = header.balanceDate;
    }
}

void VRLCompteTel::ImportDebitCreditCsv(CPCSVStream& source, VRLStatementImport& import)
{
    TelColumnReader reader(source, import.amounts);
    TelColumnHeader header;
    if (!reader.ReadHeader(header))
        return;
    AccountTest(*GetCompte()).Require(*GetCompte(), header.accountId);
    const bool card = IsCardMode();
    if (card)
        import.cardsToMark.emplace_back();
    TelColumnLine line;
    while (reader.ReadLine(line))
        import.lines.push_back(MakeLine(*this, card, line.date, line.label.View(), line.amount, ""));
    import.balanceFound = true;
    import.balance = header.balance;
    import.balanceAsOf = header.balanceDate;
}

void VRLCompteTel::ImportRecordCodeCsv(CPCSVStream& source, VRLStatementImport& import)
{
    TelRecordReader reader(source, import.amounts);
    TelRecordHeader header;
    // The first field named the format: a header that does not read is damage.
    if (!reader.ReadHeader(header))
        ThrowStatementImportError();
    AccountTest(*GetCompte()).Require(*GetCompte(), header.accountId);
    const bool card = IsCardMode();
    if (card)
        import.cardsToMark.emplace_back();
    TelRecordLine line;
    while (reader.ReadLine(line))
        import.lines.push_back(
            MakeLine(*this, card, line.date, line.label.View(), line.amount, line.number.View()));
    import.balanceFound = true;
    import.balance = header.balance;
    import.balanceAsOf = header.balanceDate;
}
