#pragma once
// The library's standard formula functions (ABS, MIN, MAX, ENT, ANNEE, MOIS, JOUR, TVA, HT).
// The application's settings object derives from it, so it stands at the end of every chain.

#include "foundation/CPFunctionsProvider.h"

constexpr int16_t kFunctionTextList = 263; // descriptors of the library's functions

class CPStandardFunctions : public CPFunctionsProvider {
public:
    explicit CPStandardFunctions(CPFunctionsProvider* next = nullptr);

    void GetDescriptor(int16_t index, FormulaDescriptor& descriptor) override;
    bool Call(ConstPStr name, const FormulaArguments& arguments, double& result, bool& handled) override;
};
