/*
 * Turns record ids into one comma-joined text and back, the record set supplying names one way and
 * ids the other. Ids and pieces the set does not know are dropped silently.
 */
#include "model/account/RecordNameLists.h"

#include "foundation/CPResourceSet.h"
#include "foundation/PStringFunctions.h"
#include "foundation/Str255.h"

std::string JoinRecordNames(CPResourceSet& names, std::span<const int16_t> ids)
{
    std::string text;
    for (const int16_t id : ids) {
        if (id == 0 || !names.Exists(id))
            continue;
        Str255 name;
        names.GetName(id, name);
        const size_t length = text.size() + (text.empty() ? 0 : 1) + name.GetLength();
        // The first name that would overflow ends the list, even if a later, shorter one would
        // fit.
        if (length > size_t(kPStringMax))
            break;
        if (!text.empty())
            text += ',';
        text += name.View();
    }
    return text;
}

std::vector<int16_t> SplitRecordNames(CPResourceSet& names, std::string_view text)
{
    std::vector<size_t> commas;
    for (size_t at = text.find(','); at != std::string_view::npos; at = text.find(',', at + 1))
        commas.push_back(at);
    // The end of the text closes the last piece as a comma would.
    commas.push_back(text.size());

    std::vector<int16_t> ids;
    size_t start = 0;
    size_t first = 0; // the first comma after `start`
    while (first < commas.size()) {
        bool found = false;
        // Longest run first: with records "A" and "A,B", the text "A,B,C" fails whole, then gives
        // "A,B" and goes on at "C".
        for (size_t last = commas.size(); last-- > first;) {
            const Str255 candidate = Str255::FromBytes(text.substr(start, commas[last] - start));
            if (candidate.GetLength() > 0 && commas[last] - start <= size_t(kPStringMax) &&
                names.NameExists(candidate)) {
                ids.push_back(names.IdByName(candidate));
                start = commas[last] + 1;
                first = last + 1;
                found = true;
                break;
            }
        }
        if (!found) {
            // Only one piece is dropped, so a name may still start at the next one.
            start = commas[first] + 1;
            ++first;
        }
    }
    return ids;
}
