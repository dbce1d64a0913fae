// The group's formula functions: one conversion per currency of the group, from an amount of that
// currency into the reference unit, named "Dev" followed by the currency's code; a number written
// with a currency's symbol or its code behind it reaches the same conversion as a one-argument
// call.

#include "foundation/CPFunctionsProvider.h"
#include "foundation/PStringFunctions.h"
#include "foundation/Str255.h"
#include "model/account/VRLOperationFunctions.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/VRLUserPreferences.h"
#include "port/sys/Collation.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace {

constexpr int16_t kDeviseFunctionText = 1; // 36701 "Dev|val|^1 vers unité locale"
constexpr std::string_view kNamePlaceholder = "^1";

// A stored Pascal field, never read past its bytes whatever its length byte says.
template <size_t kSize> std::string_view FieldView(const uint8_t (&field)[kSize])
{
    return PStringView(field).substr(0, kSize - 1);
}

// Names match under the locale's comparison, letter case counting.
bool SameName(ConstPStr name, std::string_view other)
{
    return !other.empty() && port::EqualText(PStringView(name), other, false);
}

Devise ReadDeviseAt(CPResourceSet& devises, int16_t position, Str255* code = nullptr)
{
    Devise devise;
    InitDevise(devise);
    const int16_t id = devises.IdAt(position, true);
    devises.ReadRecord(id, &devise, sizeof devise);
    if (code != nullptr)
        devises.GetName(id, *code);
    return devise;
}

// The value of one unit of the currency in the reference unit: a rate quoted for `base` units is
// divided by it (a base of 0 counts as 1). Not rounded: formulas keep every digit.
double UnitRate(const Devise& devise)
{
    return devise.base != 0.0 ? devise.rate / devise.base : devise.rate;
}

} // namespace

int16_t VRLUserPreferences::CountFunctions()
{
    const int16_t own = GetDevisesSet().Count();
    CPFunctionsProvider* next = CPFunctionsProvider::GetNext();
    return int16_t(own + (next != nullptr ? next->Count() : 0));
}

void VRLUserPreferences::GetFunctionDescriptor(int16_t index, FormulaDescriptor& descriptor)
{
    VRLUserDevisesSet& devises = GetDevisesSet();
    const int16_t own = devises.Count();
    if (index < 1 || index > own) {
        CPFunctionsProvider* next = CPFunctionsProvider::GetNext();
        if (index > own && next != nullptr)
            next->GetDescriptor(int16_t(index - own), descriptor);
        else
            descriptor.name[0] = descriptor.arguments[0] = descriptor.help[0] = 0;
        return;
    }
    Str255 code;
    const Devise devise = ReadDeviseAt(devises, index, &code);
    uint8_t text[kPStringMax + 1];
    GetStringTableText(text, kFormulaFunctionsList, kDeviseFunctionText);
    SplitFunctionDescriptor(text, descriptor);

    std::string name(PStringView(descriptor.name));
    name += code.View().substr(0, kDescriptorPartMax - std::min<size_t>(name.size(), kDescriptorPartMax));
    SetPString(descriptor.name, name);

    std::string help(PStringView(descriptor.help));
    const size_t placeholder = help.find(kNamePlaceholder);
    if (placeholder == std::string::npos)
        return;
    help.replace(placeholder, kNamePlaceholder.size(), FieldView(devise.name));
    SetPString(descriptor.help, std::string_view(help).substr(0, kDescriptorPartMax));
}

bool VRLUserPreferences::Call(ConstPStr name, const FormulaArguments& arguments, double& result,
                              bool& handled)
{
    VRLUserDevisesSet& devises = GetDevisesSet();
    const int16_t own = devises.Count();
    for (int16_t position = 1; position <= own; ++position) {
        FormulaDescriptor descriptor;
        GetFunctionDescriptor(position, descriptor);
        const bool byName = SameName(name, PStringView(descriptor.name));
        if (byName && arguments.count != 1) {
            handled = false;
            return true;
        }
        if (!byName && arguments.count != 1)
            continue;
        Str255 code;
        const Devise devise = ReadDeviseAt(devises, position, &code);
        // A currency's code reads as that currency, as its symbol does.
        const bool byCode = port::EqualText(PStringView(name), code.View(), false);
        if (!byName && !byCode && !IsDeviseMark(PStringView(name), devise, code.View()))
            continue;
        result = arguments.values[0] * UnitRate(devise);
        handled = true;
        return true;
    }
    return CPFunctionsProvider::Call(name, arguments, result, handled);
}
