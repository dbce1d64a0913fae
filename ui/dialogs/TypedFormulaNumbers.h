#pragma once
// The typed formula fields' rule lives in the foundation, where the imports read it too.

#include "foundation/TypedFormulaNumbers.h"
