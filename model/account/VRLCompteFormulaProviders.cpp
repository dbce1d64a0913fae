// The currency functions that formulas evaluated in an account see: one per currency of the
// open group, named "Dev" followed by the currency's code, or by its symbol after a number (its
// code, for a currency without a symbol, and the account's own code), converting the argument
// into the account's currency.

#include "foundation/CPFunctionsProvider.h"
#include "foundation/Str255.h"
#include "model/account/VRLCompte.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/VRLUserPreferences.h"
#include "port/sys/Collation.h"

#include <algorithm>
#include <string>

namespace {

constexpr size_t kFunctionNameMax = 31;

bool SameName(ConstPStr name, std::string_view other)
{
    return !other.empty() && port::EqualText(PStringView(name), other, false);
}

} // namespace

bool VRLCompte::CallDeviseFunction(ConstPStr name, const FormulaArguments& arguments, double& result,
                                   bool& handled)
{
    if (CurrentGroupe == nullptr)
        return false;
    VRLUserDevisesSet& devises = CurrentGroupe->GetDevisesSet();
    const int16_t count = devises.Count();
    for (int16_t position = 1; position <= count; ++position) {
        const int16_t id = devises.IdAt(position, true);
        Str255 code;
        devises.GetName(id, code);
        const std::string functionName = ("Dev" + std::string(code.View())).substr(0, kFunctionNameMax);
        bool matched = SameName(name, functionName);
        if (matched && arguments.count != 1) {
            handled = false;
            return true;
        }
        if (!matched && arguments.count == 1) {
            Devise devise;
            InitDevise(devise);
            devises.ReadRecord(id, &devise, sizeof devise);
            // The account's own code reads too, as the amount in the account's currency.
            matched = VRLUserPreferences::IsDeviseMark(PStringView(name), devise, code.View()) ||
                      (CurrentGroupe->GetDeviseCode(id) == int32_t(GetDeviseCode()) &&
                       port::EqualText(PStringView(name), code.View(), false));
        }
        if (!matched)
            continue;
        const double own = CurrentGroupe->ConvertFromReference(int32_t(GetDeviseCode()), arguments.values[0]);
        result = CurrentGroupe->ConvertToReference(CurrentGroupe->GetDeviseCode(id), own);
        handled = true;
        return true;
    }
    return false;
}
