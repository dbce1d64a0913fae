/*
 * Runs a modal dialog in which a formula is typed or assembled by inserting function calls at the
 * selection. The buttons for the two budget functions insert a call built from string tables,
 * while the functions button opens a chooser and inserts what it returns. The caller's formula is
 * written only once validation succeeds on OK, so every other way out leaves it unchanged.
 */
#include "modules/editdialogs/ApplyFormulaDialog.h"

#include "foundation/CPStandardFunctions.h"
#include "foundation/PStringFunctions.h"
#include "foundation/Str255.h"
#include "model/group/VRLUserPreferences.h"
#include "modules/editdialogs/EditDialogHelpers.h"
#include "modules/reports/VRLBudgetFunctions.h"
#include "ui/dialogs/CPDialog.h"
#include "ui/dialogs/CPDialogFormulaTextItem.h"
#include "ui/dialogs/CPDialogTextItem.h"
#include "ui/dialogs/FormulaChoosers.h"

#include <string>

namespace {

constexpr int32_t kFormulaTemplateId = 1031;
constexpr int32_t kFormula = 4;
constexpr int32_t kFunctions = 5;
constexpr int32_t kRealise = 6;
constexpr int32_t kBudgete = 7;
constexpr int16_t kMaxText = 255;
// A string's number is its list times 100 plus its index: 350 and 62 give 35062.
constexpr int16_t kNamesList = 350;
constexpr int16_t kTextRealise = 62; // 35062 "Réalisé"
constexpr int16_t kTextBudgete = 64; // 35064 "Budgété"
constexpr int16_t kParenthesesList = 442;
constexpr int16_t kTextRealiseParentheses = 13; // 44213 "()"
constexpr int16_t kTextBudgeteParentheses = 14; // 44214 "()"

// The function's name followed by its parentheses, within 255 characters.
Str255 BudgetCall(int16_t nameIndex, int16_t parenthesesIndex)
{
    // Joined in a std::string because two table strings can together exceed a Str255; the excess
    // is cut from the end, so an overlong name loses its closing parenthesis first.
    std::string text(Str255::FromStringTable(kNamesList, nameIndex).View());
    text += Str255::FromStringTable(kParenthesesList, parenthesesIndex).View();
    return Str255::FromBytes(std::string_view(text).substr(0, kPStringMax));
}

} // namespace

bool ChooseFormulaVariable(Str255& text)
{
    CPStandardFunctions standard;
    // Holds the address of standard, which therefore has to be declared first and outlive it.
    VRLBudgetFunctions budget(&standard);
    // Static, so that without a current group the reference below still has a position that lasts
    // between calls; with a group, the group's own position is used.
    static WindowPosition centred{-1, -1};
    WindowPosition& position = CurrentGroupe ? *CurrentGroupe->GetWindowPosition1() : centred;
    int16_t index = 0;
    return ChooseFunction(Str255(), budget, index, text, position, 0, 0);
}

bool ApplyFormulaDialog(Str255& formula)
{
    CPDialog dialog(kFormulaTemplateId);
    CPDialogFormulaTextItem field(&dialog, kFormula, formula, true, true, kMaxText,
                                  uint16_t(GroupAmountDecimals()));
    // The cells evaluate it with the budget's functions over the group's currencies: the text is
    // checked with them (their values, unknown here, taken as 0).
    const BudgetFunctionValues values;
    // Takes the address of values, so values must stay alive for as long as the dialog evaluates
    // the formula.
    VRLBudgetFunctions functions(CurrentGroupe, &values);
    // Without a current group the field gets no currencies.
    field.SetCurrencies(CurrentGroupe != nullptr ? &functions : nullptr);
    dialog.Show();
    for (;;) {
        const int32_t hit = dialog.WaitItemHit();
        switch (hit) {
        case CPDialog::kOkId:
            // When validation fails the loop goes on, leaving the dialog open with its text.
            if (dialog.ValidateAllItems()) {
                formula = field.GetFormula();
                return true;
            }
            break;
        case kFunctions: {
            Str255 text;
            // A cancelled chooser leaves the field and its selection as they were.
            if (ChooseFormulaVariable(text))
                field.ReplaceSelection(text);
            break;
        }
        case kRealise:
            field.ReplaceSelection(BudgetCall(kTextRealise, kTextRealiseParentheses));
            break;
        case kBudgete:
            field.ReplaceSelection(BudgetCall(kTextBudgete, kTextBudgeteParentheses));
            break;
        default:
            // Hits that neither match a case nor exit, such as one in the formula field, just wait
            // for the next.
            if (dialog.IsExitHit(hit))
                return false;
            break;
        }
    }
}
