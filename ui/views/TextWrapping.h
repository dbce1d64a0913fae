#pragma once
// Texts on several lines: a text's words on the lines a width needs, as measured in the
// environment's font.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct CPGraphicEnv;

// The words of a text, in order: a word ends at a space, which goes, or after a ':', which stays
// with it (a category's path breaks between its parts). `visit(word, spaced)` for each, told
// whether a space stands before it.
template <typename Visit> void ForEachWord(std::string_view text, Visit visit)
{
    bool spaced = false;
    for (size_t at = 0; at < text.size();) {
        if (text[at] == ' ') {
            spaced = true;
            ++at;
            continue;
        }
        size_t end = at;
        while (end < text.size() && text[end] != ' ' && text[end] != ':')
            ++end;
        if (end < text.size() && text[end] == ':')
            ++end;
        visit(text.substr(at, end - at), spaced);
        spaced = false;
        at = end;
    }
}

// A text's words on as many lines as they need within `room` pixels; one line when it fits. A
// word wider than the room stands alone on its line; one wider than `breakPast` too (a printed
// cell's whole room, a little more than its lines'), goes on over the lines it needs, broken
// between its letters at the room. 0 breaks no word.
std::vector<std::string> WrapTextAtWords(CPGraphicEnv& env, std::string_view text, int16_t room,
                                         int16_t breakPast);
