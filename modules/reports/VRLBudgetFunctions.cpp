#include "modules/reports/VRLBudgetFunctions.h"

namespace {

constexpr int16_t kFunctionsList = 367;
constexpr int16_t kFirstFunction = 11; // 36711 "Réalisé||Montant réalisé"
constexpr int16_t kLastFunction = 12;  // 36712 "Budgété||Montant budgété"

} // namespace

VRLBudgetFunctions::VRLBudgetFunctions(CPFunctionsProvider* next)
    : CPFunctionsProvider(next, kFunctionsList, kFirstFunction, kLastFunction)
{
}
