/*
 * Prepares the state that an account import works on and turns the text's amounts into numbers.
 * The constructor passes the stream to the token reader and clears several staged groups before
 * the handlers fill them. The text's currency depends on what has been staged so far, while
 * reading an amount uses no state.
 */
#include "model/account/CompteImportState.h"

#include "foundation/CPStream.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/XmdTransferText.h"
#include "model/group/VRLUserPreferences.h"

#include <charconv>
#include <string>

CompteImportState::CompteImportState(VRLCompte& account, CPStream& text, int8_t textForm)
    : XmdTokenReader(text, textForm), compte(account)
{
    report.Clear();
    ClearAddressLines(owner);
    InitBankInfo(bank);
    InitRemiseSettings(remise);
    // The thresholds the text does not name come back off: the export writes only those on.
    for (EcheancierAlert* alert : {&echeancier.operationPositive, &echeancier.operationNegative,
                                   &echeancier.balancePositive, &echeancier.balanceNegative})
        alert->enabled = 0;
}

FourCharCode CompteImportState::TextDevise() const
{
    return devise != 0 ? devise : FourCharCode(CurrentGroupe->GetReferenceDeviseCode());
}

// "1 234,56-" collects the digits 123456 with two decimals, is parsed as 123456e-2 and returns
// -1234.56.
double ReadTransferAmount(const Str255& text)
{
    std::string digits;
    int decimals = 0;
    bool markSeen = false;
    bool negative = false;
    for (const char c : text.View()) {
        if (c >= '0' && c <= '9') {
            digits += c;
            if (markSeen)
                ++decimals;
        } else if (c == '.' || c == ',') {
            markSeen = true;
        } else if (c == '-') {
            negative = true;
        } else if (c != ' ' && c != '+') {
            break;
        }
    }
    if (digits.empty())
        return 0.0;
    // The digits scaled by a decimal exponent read exactly, to the nearest double.
    digits += "e-" + std::to_string(decimals);
    double value = 0.0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The zero test keeps "-0" from returning a negative zero.
    return negative && value != 0.0 ? -value : value;
}
