// The chain of the account import: one row per key or block of the "COMPTE" block, in the
// fixed order of the reading loop, and the handlers of the settings keys.

#include "foundation/CPDialogServices.h"
#include "foundation/CPException.h"
#include "foundation/PStringFunctions.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/StoredFormatReaders.h"
#include "model/account/CompteImportState.h"
#include "model/account/CompteTransferKeys.h"
#include "model/account/VRLCompte.h"
#include "model/group/VRLUserPreferences.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

namespace {

// The flag keys and the password key are all compared with this one spelling.
constexpr std::string_view kYes = "YES";
// The longest password the account keeps.
constexpr uint8_t kPasswordMax = 254;
// The default state of new operations: prévu, engagé or pointé.
constexpr int8_t kLastState = 2;
// Stands for engagé, counting prévu as 0 and pointé as 2.
constexpr uint8_t kDefaultState = 1;

// The comparison is exact, letter case included: "yes", "1" or an empty value all read as off.
bool IsYes(const CompteImportState& state)
{
    return state.value.View() == kYes;
}

// AskImportPassword reads this copy when its own key is met, so its prompt shows whatever name has
// been staged by then.
ImportOutcome StageName(CompteImportState& state, int)
{
    state.name = state.value;
    return ImportOutcome::kGoOn;
}

ImportOutcome StageType(CompteImportState& state, int)
{
    // Only one byte is kept, and a type of 0 is taken by ApplyStagedSettings as none read.
    state.compteType = uint8_t(stored::PStringToInteger(state.value.GetPtr()));
    return ImportOutcome::kGoOn;
}

// An empty or blank currency names none: the account then takes the group's reference one.
ImportOutcome StageDevise(CompteImportState& state, int)
{
    const std::string_view text = state.value.View();
    // all_of answers true for an empty range, so an empty value and one of blanks both give 0.
    const bool blank = std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
    state.devise = blank ? 0 : state.value.ToFourCharCode();
    // Amounts of a currency the group does not know would come in unconverted: the text is
    // refused before anything of the account changes, naming it.
    if (state.keepsAccount && state.devise != 0 && state.devise != state.compte.GetDeviseCode() &&
        CurrentGroupe->FindDeviseId(int32_t(state.devise)) == 0) {
        // Only an account that keeps its settings gets here, and only when the two currencies
        // differ. An account that takes the text whole takes its currency too and needs no
        // conversion.
        Str255 message = Str255::FromStringTable(kCompteMessageList, kTextTransferUnknownDevise);
        uint8_t code[kPStringMax + 1];
        VRLUserPreferences::DeviseCodeToPString(int32_t(state.devise), code);
        ReplacePlaceholder(message.GetPtr(), 1, code);
        // The throw leaves the reading loop with a message to show, where kFailed would carry no
        // reason.
        throw CPException(message.GetPtr());
    }
    return ImportOutcome::kGoOn;
}

// The index comes from the row: 0 for REPORT_PREVU, 1 for REPORT_ENGAGE, 2 for REPORT_POINTE. A
// value of "1 500,25" is staged as 1500.25.
ImportOutcome StageReport(CompteImportState& state, int index)
{
    state.report.SetAtState(uint8_t(index), ReadTransferAmount(state.value));
    return ImportOutcome::kGoOn;
}

// The value into its field, cut to the field's capacity.
ImportOutcome StageText(CompteImportState& state, int index)
{
    // The rows pass 0 to 31 as positions in this table, so a field inserted in the middle of it
    // shifts the meaning of each later row's argument.
    const TransferTextField& field = GetTransferTextFields()[size_t(index)];
    uint8_t* target = TransferTextFieldIn(field, state.owner, state.bank, state.remise);
    // The width counts the length byte. For a field of width 32, a value of 40 characters is cut
    // to 31, which with its length byte fills the field exactly.
    const uint8_t length = std::min<uint8_t>(state.value.GetLength(), uint8_t(field.width - 1));
    // The field is a Pascal string: the length goes in the first byte and the characters follow,
    // without a terminator.
    target[0] = length;
    std::memcpy(target + 1, state.value.GetPtr() + 1, length);
    return ImportOutcome::kGoOn;
}

// The helper gives a reference to the flag, so the assignment changes the staged settings
// directly. A value other than "YES" clears the flag rather than leaving it as it was.
ImportOutcome StageRemiseFlag(CompteImportState& state, int index)
{
    TransferRemiseFlag(state.remise, index) = IsYes(state) ? 1 : 0;
    return ImportOutcome::kGoOn;
}

// The row's argument picks the field, and one setter serves the eight default keys. The check on
// the state follows each of them, not just the key that carries the state.
ImportOutcome StageDefault(CompteImportState& state, int index)
{
    const TransferDefaultField& field = GetTransferDefaultFields()[size_t(index)];
    SetTransferDefault(state.defaults, field, stored::PStringToInteger(state.value.GetPtr()));
    // A state outside prévu, engagé and pointé would leave every new operation out of the
    // balances.
    const int8_t defaultState = int8_t(state.defaults.state);
    // States 0, 1 and 2 pass unchanged, while 3 or -1 becomes 1.
    if (defaultState < 0 || defaultState > kLastState)
        state.defaults.state = kDefaultState;
    return ImportOutcome::kGoOn;
}

ImportOutcome StageThreshold(CompteImportState& state, int index)
{
    EcheancierAlert& alert = TransferThreshold(state.echeancier, index);
    // Naming a threshold is what turns it on, since the constructor has turned the four off. An
    // amount of 0 therefore still gives an enabled alert.
    alert.enabled = 1;
    alert.amount = ReadTransferAmount(state.value);
    return ImportOutcome::kGoOn;
}

// A plain enum, because its values travel through the int argument of a row and come back as the
// cases of SetOption.
enum Option { kOptionTVA, kOptionTitres, kOptionGenererAuto };

// The option reaches the account as soon as its key is read, ahead of the staged settings, so its
// rows are marked as not staged.
ImportOutcome SetOption(CompteImportState& state, int option)
{
    // The key is passed over, not refused, so the same text can still be read into an account that
    // holds operations.
    if (state.keepsAccount)
        return ImportOutcome::kGoOn;
    const bool on = IsYes(state);
    switch (option) {
    case kOptionTVA:
        state.compte.SetSaisieTVA(on);
        break;
    case kOptionTitres:
        state.compte.SetCompteTitres(on);
        break;
    case kOptionGenererAuto:
        state.compte.SetGenererAuto(on);
        break;
    }
    return ImportOutcome::kGoOn;
}

// Text 37701 with its first "^1" replaced by the name, cut so that the prompt keeps at most
// 255 characters.
Str255 PasswordPrompt(const Str255& name)
{
    const std::string prompt(Str255::FromStringTable(kPasswordTextList, kTextPasswordPrompt).View());
    const size_t at = prompt.find("^1");
    // Without a placeholder there is nowhere to put the name, and the text is shown as it stands.
    if (at == std::string::npos)
        return Str255::FromBytes(prompt);
    // The two characters of "^1" go away, so they do not count. A prompt text of 57 characters
    // leaves 255 - 55 = 200 for the name. The subtraction cannot go below zero, since the text
    // itself comes from a string of at most 255.
    const size_t room = size_t(kPStringMax) - (prompt.size() - 2);
    std::string text = prompt.substr(0, at);
    text.append(name.View().substr(0, room));
    // When "^1" ends the text, at + 2 equals its size and substr gives an empty tail.
    text.append(prompt.substr(at + 2));
    return Str255::FromBytes(text);
}

// The text never holds the password: "YES" asks the user for a new one at once.
ImportOutcome AskImportPassword(CompteImportState& state, int)
{
    // Without "YES", or for an account that keeps its own password, nothing is asked and the
    // import goes on.
    if (!IsYes(state) || state.keepsAccount)
        return ImportOutcome::kGoOn;
    Str255 answer;
    // A refused or empty answer sets no password and does not stop the import.
    if (AskPassword(PasswordPrompt(state.name), answer) && answer.GetLength() > 0) {
        Str255 password = Str255::FromBytes(answer.View().substr(0, kPasswordMax));
        state.compte.SetPassword(true, password);
        // The copy is cleared only after SetPassword has had it, over its whole 256 bytes: the
        // length byte and 255 characters.
        std::memset(password.GetPtr(), 0, kPStringMax + 1);
    }
    // Cleared on each path past the question, since a refused answer may still have left
    // characters in the buffer.
    std::memset(answer.GetPtr(), 0, kPStringMax + 1);
    return ImportOutcome::kGoOn;
}

// The closing tag of "COMPTE": the staged settings reach the account in their fixed order.
ImportOutcome ApplyStagedSettings(CompteImportState& state, int)
{
    // Both returns answer kCompleted: the closing tag ends the import even when the staged
    // settings are left unused.
    if (state.keepsAccount)
        return ImportOutcome::kCompleted;
    VRLCompte& compte = state.compte;
    // A staged 0 means that no usable type was read, so the account becomes a cheque account.
    compte.SetCompteType(state.compteType != 0 ? state.compteType : kCompteTypeCheque);
    // This is the same fallback as TextDevise, so the account gets the currency in which the
    // text's amounts are understood.
    compte.SetDeviseCode(state.devise != 0 ? state.devise
                                           : FourCharCode(CurrentGroupe->GetReferenceDeviseCode()));
    compte.SetReport(state.report);
    compte.SetOwnerAddress(state.owner);
    compte.SetBankInfo(state.bank);
    compte.SetDefaultValues(state.defaults);
    compte.SetRemiseSettings(state.remise);
    compte.SetEcheancierPrefs(state.echeancier);
    return ImportOutcome::kCompleted;
}

using Kind = ImportTokenKind;

// Builds the row of a key. The staged flag has no default, so each row has to say whether its
// handler touches the account before the closing tag.
constexpr CompteImportRow Key(std::string_view name, ImportOutcome (*handler)(CompteImportState&, int),
                              bool staged, int argument = 0)
{
    return {Kind::kKey, name, handler, staged, argument};
}

// Blocks are never staged: their handlers write records, notes and operations into the account as
// they read them. The argument stays 0 for handlers that ignore it.
constexpr CompteImportRow Block(std::string_view name, ImportOutcome (*handler)(CompteImportState&, int),
                                int argument = 0)
{
    return {Kind::kOpening, name, handler, false, argument};
}

// The sets' blocks name the row of the export's set table they read.
constexpr int kSetTier = 0, kSetCate = 1, kSetAffe = 2, kSetDest = 3, kSetChqs = 4, kSetMode = 5,
              kSetSpdf = 6, kSetAuto = 7, kSetPdef = 8, kSetTitr = 9, kSetLibm = 10, kSetSimu = 11,
              kSetSel = 12, kSetFlts = 13, kSetFltr = 14;

// The size must follow the rows: a row too many does not compile, and one too few leaves an empty
// last row with a null handler. A set is chosen by its argument and not by its place, as FLTS (13)
// standing before SEL (12) shows. The blank in "SEL " belongs to the name that is matched.
constexpr std::array<CompteImportRow, 76> kChain = {
    Key(kTransferKeyNom, StageName, true),
    Key(kTransferKeyType, StageType, true),
    Key(kTransferKeyDevise, StageDevise, true),
    Key("REPORT_PREVU", StageReport, true, 0),
    Key("REPORT_ENGAGE", StageReport, true, 1),
    Key("REPORT_POINTE", StageReport, true, 2),
    Key("ADRESSE_SOCIETE", StageText, true, 0),
    Key("ADRESSE_NOM", StageText, true, 1),
    Key("ADRESSE_PRENOM", StageText, true, 2),
    Key("ADRESSE_ADRESSE1", StageText, true, 3),
    Key("ADRESSE_ADRESSE2", StageText, true, 4),
    Key("ADRESSE_CP", StageText, true, 5),
    Key("ADRESSE_VILLE", StageText, true, 6),
    Key("ADRESSE_PAYS", StageText, true, 7),
    Key("ADRESSE_TEL", StageText, true, 8),
    Key("ADRESSE_FAX", StageText, true, 9),
    Key("ADRESSE_EMAIL", StageText, true, 10),
    Key("BANQUE_NOM", StageText, true, 11),
    Key("BANQUE_BIC", StageText, true, 12),
    Key("BANQUE_NOCOMPTE_IBAN", StageText, true, 13),
    Key("BANQUE_NOCOMPTE_ETAB", StageText, true, 14),
    Key("BANQUE_NOCOMPTE_GUICHET", StageText, true, 15),
    Key("BANQUE_NOCOMPTE_NO", StageText, true, 16),
    Key("BANQUE_NOCOMPTE_CLE", StageText, true, 17),
    Key("BANQUE_ADDRESSE", StageText, true, 18),
    Key("BANQUE_CP", StageText, true, 19),
    Key("BANQUE_VILLE", StageText, true, 20),
    Key("BANQUE_HORAIRES", StageText, true, 21),
    Key("BANQUE_CONTACT1_FONCTION", StageText, true, 22),
    Key("BANQUE_CONTACT1_NOM", StageText, true, 23),
    Key("BANQUE_CONTACT1_TEL", StageText, true, 24),
    Key("BANQUE_CONTACT2_FONCTION", StageText, true, 25),
    Key("BANQUE_CONTACT2_NOM", StageText, true, 26),
    Key("BANQUE_CONTACT2_TEL", StageText, true, 27),
    Key("BANQUE_CONTACT3_FONCTION", StageText, true, 28),
    Key("BANQUE_CONTACT3_NOM", StageText, true, 29),
    Key("BANQUE_CONTACT3_TEL", StageText, true, 30),
    Key("REMISE_NO", StageText, true, 31),
    Key("REMISE_GROUPER", StageRemiseFlag, true, 0),
    Key("REMISE_COPIERNOREMISE", StageRemiseFlag, true, 1),
    Key("REMISE_COPIERNOPIECE", StageRemiseFlag, true, 2),
    Key("REMISE_EDITER", StageRemiseFlag, true, 3),
    Key("VALEURSPARDEFAUT_DEBCRED", StageDefault, true, 0),
    Key("VALEURSPARDEFAUT_STATUT", StageDefault, true, 1),
    Key("VALEURSPARDEFAUT_MODE", StageDefault, true, 2),
    Key("VALEURSPARDEFAUT_CATEGORIE", StageDefault, true, 3),
    Key("VALEURSPARDEFAUT_AFFECTATION", StageDefault, true, 4),
    Key("VALEURSPARDEFAUT_MOIS", StageDefault, true, 5),
    Key("VALEURSPARDEFAUT_TVADEP", StageDefault, true, 6),
    Key("VALEURSPARDEFAUT_TVAREC", StageDefault, true, 7),
    Key("ECHEANCIER_SEUILOPPOS", StageThreshold, true, 0),
    Key("ECHEANCIER_SEUILOPNEG", StageThreshold, true, 1),
    Key("ECHEANCIER_SEUILSOLDEPOS", StageThreshold, true, 2),
    Key("ECHEANCIER_SEUILSOLDENEG", StageThreshold, true, 3),
    Key(kTransferKeyTVA, SetOption, false, kOptionTVA),
    Key(kTransferKeyTitres, SetOption, false, kOptionTitres),
    Key(kTransferKeyGenererAuto, SetOption, false, kOptionGenererAuto),
    Key(kTransferKeyPassword, AskImportPassword, false),
    Block("TIER", ImportRecordSetBlock, kSetTier),
    Block("CATE", ImportRecordSetBlock, kSetCate),
    Block("AFFE", ImportRecordSetBlock, kSetAffe),
    Block("DEST", ImportRecordSetBlock, kSetDest),
    Block("CHQS", ImportRecordSetBlock, kSetChqs),
    Block("MODE", ImportRecordSetBlock, kSetMode),
    Block("SPDF", ImportRecordSetBlock, kSetSpdf),
    Block("AUTO", ImportRecordSetBlock, kSetAuto),
    Block("PDEF", ImportRecordSetBlock, kSetPdef),
    Block("TITR", ImportRecordSetBlock, kSetTitr),
    Block("LIBM", ImportRecordSetBlock, kSetLibm),
    Block("FLTS", ImportRecordSetBlock, kSetFlts),
    Block("FLTR", ImportRecordSetBlock, kSetFltr),
    Block("SEL ", ImportRecordSetBlock, kSetSel),
    Block("SIMU", ImportRecordSetBlock, kSetSimu),
    Block("NOTES", ImportNotesBlock),
    Block("OPERATIONS", ImportOperationsBlock),
    CompteImportRow{Kind::kClosing, "COMPTE", ApplyStagedSettings, false, 0},
};

} // namespace

// The span points into a constant table that lives as long as the program, so callers may keep it.
std::span<const CompteImportRow> GetCompteImportChain()
{
    return kChain;
}
