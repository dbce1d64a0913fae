#pragma once
// The refusal of a typed number lives in the foundation, where the imports read it too.

#include "foundation/TypedNumberHint.h"
