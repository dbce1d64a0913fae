#pragma once
// The library's own variables: Date, Mois, Année and the question «¿prompt», whose value the
// user types. The application's settings object derives from it, at the end of every chain.

#include "foundation/CPVariablesProvider.h"

constexpr int16_t kVariableTextList = 264; // descriptors of the library's variables
constexpr uint8_t kQuestionMark = 0xBF;    // ¿ that begins a question variable

class CPStandardVariables : public CPVariablesProvider {
public:
    CPStandardVariables();

    // Answers for its own variables only: it does not pass other names on.
    bool GetValue(ConstPStr name, bool ask, Str255& value) override;
};
