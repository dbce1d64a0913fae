#pragma once
// Texts on several lines: a text's words on the lines a width needs, as measured in the
// environment's font.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct CPGraphicEnv;

// A text's words on as many lines as they need within `room` pixels; one line when it fits. A
// word wider than the room stands alone on its line, or, with `breakWords`, goes on over the
// lines it needs, broken between its letters.
std::vector<std::string> WrapTextAtWords(CPGraphicEnv& env, std::string_view text, int16_t room,
                                         bool breakWords);
