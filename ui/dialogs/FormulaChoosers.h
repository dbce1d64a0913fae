#pragma once
// The choice of a formula variable or function by name. The index (from 1 in the provider chain)
// and the text to insert are written only when the user chooses; the key and modifiers were typed
// before the chooser opened (0 for none) and go to the list's type-ahead; the position (-1, -1
// centres) receives where the chooser was when it closed.

#include "foundation/Str255.h"
#include "foundation/SystemUtilities.h"

#include <cstdint>

class CPFunctionsProvider;
class CPVariablesProvider;

// The text is the variable's name, in « » for string-table variables.
bool ChooseVariable(const Str255& title, CPVariablesProvider& variables, int16_t& index, Str255& text,
                    WindowPosition& position, uint8_t key, int16_t modifiers);
// The text is the call form: name, "(", arguments, ")". An empty title keeps "Enumération".
bool ChooseFunction(const Str255& title, CPFunctionsProvider& functions, int16_t& index, Str255& text,
                    WindowPosition& position, uint8_t key, int16_t modifiers);
