/*
 * Builds, writes and reads back the list of records whose number changed in a sync.
 * CollectRenumbered compares the records before and after, DazodoRenumberedText writes the result
 * under a heading and a tie to the data bytes, and ReadDazodoRenumbered accepts that text only
 * when both match and the closing line is reached. DesktopOf then answers lookups on the list.
 * Writer and reader share the heading, the tie and the field order, so a change to one needs the
 * same change in the other.
 */
#include "sync/provider/datafile/DazodoRenumbered.h"

#include "sync/provider/datafile/DazodoData.h"

#include <cinttypes>
#include <cstdio>
#include <sstream>

namespace {

constexpr const char* kHeading = "VRLDazodoRenumbered 1";

// What ties the record to the data file: its size and a 64-bit FNV-1a of its bytes.
std::string Tie(std::string_view bytes)
{
    uint64_t hash = 14695981039346656037ull;
    // The cast matters: where char is signed, a byte of 0x80 or more would be sign-extended and
    // alter the upper bits of the hash as well.
    for (const char c : bytes) {
        hash ^= uint8_t(c);
        hash *= 1099511628211ull;
    }
    // Room for the longest case: 20 digits of a 64-bit size, a space, 16 hex digits and the
    // terminator make 38.
    char text[48];
    std::snprintf(text, sizeof text, "%zu %016" PRIx64, bytes.size(), hash);
    return text;
}

template <typename Record>
void Collect(char kind, const std::vector<Record>& pulled, const std::vector<Record>& now,
             DazodoRenumbered& into)
{
    // Records are paired by index, so lists of different lengths can't be compared and add
    // nothing.
    if (pulled.size() != now.size())
        return;
    // Number 9 without the bit that becomes 33 with it is kept; 12 with the bit before and after
    // is not. The bit counts on its own, so a record given a desktop number equal to its old one
    // is kept too. Group and account are the ones from before, as lookups ask by what the handheld
    // held.
    for (size_t i = 0; i < pulled.size(); ++i)
        if ((now[i].hdr.flags & OHF_IDD) &&
            (!(pulled[i].hdr.flags & OHF_IDD) || pulled[i].hdr.id != now[i].hdr.id))
            into.numbers.push_back({kind, pulled[i].hdr.groupe_id, pulled[i].compte_id, pulled[i].hdr.id,
                                    pulled[i].hdr.flags & OHF_IDD, now[i].hdr.id});
}

} // namespace

uint32_t DazodoRenumbered::DesktopOf(Kind kind, uint32_t groupe, uint32_t compte, uint32_t handheld,
                                     uint32_t idd) const
{
    for (const Number& n : numbers)
        if (n.kind == kind && n.groupe == groupe && n.compte == compte && n.handheld == handheld &&
            n.idd == idd)
            return n.desktop;
    return 0;
}

std::string DazodoRenumberedPath(std::string_view dataFile)
{
    return std::string(dataFile) + std::string(kDazodoRenumberedSuffix);
}

DazodoRenumbered CollectRenumbered(const std::vector<DazodoOperation>& pulled,
                                   const std::vector<DazodoOperation>& now,
                                   const std::vector<DazodoSousOperation>& pulledLines,
                                   const std::vector<DazodoSousOperation>& nowLines)
{
    DazodoRenumbered renumbered;
    Collect(DazodoRenumbered::kOperation, pulled, now, renumbered);
    Collect(DazodoRenumbered::kLine, pulledLines, nowLines, renumbered);
    return renumbered;
}

std::string DazodoRenumberedText(const DazodoRenumbered& renumbered, std::string_view dataBytes)
{
    std::string text = std::string(kHeading) + '\n' + Tie(dataBytes) + '\n';
    for (const DazodoRenumbered::Number& n : renumbered.numbers)
        text += std::string(1, n.kind) + ' ' + std::to_string(n.groupe) + ' ' + std::to_string(n.compte) +
                ' ' + std::to_string(n.handheld) + ' ' + std::to_string(n.idd) + ' ' +
                std::to_string(n.desktop) + '\n';
    return text + "end\n";
}

bool ReadDazodoRenumbered(std::string_view text, std::string_view dataBytes, DazodoRenumbered& renumbered)
{
    // Cleared before any check, so a refusal never leaves the caller with an older list.
    renumbered = DazodoRenumbered{};
    std::istringstream in{std::string(text)};
    std::string line;
    if (!std::getline(in, line) || line != kHeading || !std::getline(in, line) || line != Tie(dataBytes))
        return false;
    // Filled apart and handed over only at "end", so a text that breaks off halfway gives no
    // partial list.
    DazodoRenumbered read;
    while (std::getline(in, line)) {
        if (line == "end") {
            renumbered = std::move(read);
            return true;
        }
        std::istringstream fields(line);
        DazodoRenumbered::Number n;
        if (!(fields >> n.kind >> n.groupe >> n.compte >> n.handheld >> n.idd >> n.desktop) ||
            (n.kind != DazodoRenumbered::kOperation && n.kind != DazodoRenumbered::kLine))
            return false;
        read.numbers.push_back(n);
    }
    return false; // cut short
}
