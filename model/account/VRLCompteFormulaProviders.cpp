// The currency functions that formulas evaluated in an account see: one per currency of the
// open group, named "Dev" followed by the currency's code, or by its symbol or its code after a
// number, converting the argument into the account's currency (an amount in the account's own
// currency stays as it is).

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
            // A currency's code reads as that currency, as its symbol does.
            matched = VRLUserPreferences::IsDeviseMark(PStringView(name), devise, code.View()) ||
                      port::EqualText(PStringView(name), code.View(), false);
        }
        if (!matched)
            continue;
        const int32_t from = CurrentGroupe->GetDeviseCode(id);
        // An amount in the account's own currency is the amount itself, whatever the rate.
        if (from == int32_t(GetDeviseCode())) {
            result = arguments.values[0];
        } else {
            const double own =
                CurrentGroupe->ConvertFromReference(int32_t(GetDeviseCode()), arguments.values[0]);
            result = CurrentGroupe->ConvertToReference(from, own);
        }
        handled = true;
        return true;
    }
    return false;
}
