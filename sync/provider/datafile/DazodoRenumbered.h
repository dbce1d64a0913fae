#pragma once
// The desktop numbers a sync gave the operations and split lines made on the handheld, and those
// of the ones moved there into another account. The data file it pushes keeps nothing of the
// numbers they had, so the sync leaves this record in a
// small file beside it ("<data file>.ids"), tied to the data file's bytes: VRLPocket's reload
// reads it to find what a screen held under its handheld number. A record of other bytes (the
// data file written since) is none.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct DazodoOperation;
struct DazodoSousOperation;

struct DazodoRenumbered {
    enum Kind : char { kOperation = 'O', kLine = 'L' };
    struct Number {
        char kind = kOperation;
        uint32_t groupe = 0;
        uint32_t compte = 0;   // the account the handheld held it in
        uint32_t handheld = 0; // the number it had there
        uint32_t idd = 0;      // and its origin bit (OHF_IDD: a desktop number)
        uint32_t desktop = 0;  // the desktop's now
    };
    std::vector<Number> numbers;
    // The desktop number given to what the handheld held under that number and bit, 0 when none
    // was.
    uint32_t DesktopOf(Kind kind, uint32_t groupe, uint32_t compte, uint32_t handheld, uint32_t idd) const;
};

inline constexpr std::string_view kDazodoRenumberedSuffix = ".ids";
std::string DazodoRenumberedPath(std::string_view dataFile);

// From a run's records as pulled and as it left them (the same records in the same order): each
// one that now holds a desktop number other than the number it was pulled under.
DazodoRenumbered CollectRenumbered(const std::vector<DazodoOperation>& pulled,
                                   const std::vector<DazodoOperation>& now,
                                   const std::vector<DazodoSousOperation>& pulledLines,
                                   const std::vector<DazodoSousOperation>& nowLines);

// The record's file for the data file of those bytes (written whole by the caller).
std::string DazodoRenumberedText(const DazodoRenumbered& renumbered, std::string_view dataBytes);
// The record read from its file's text; false when it is damaged or belongs to other data bytes.
bool ReadDazodoRenumbered(std::string_view text, std::string_view dataBytes, DazodoRenumbered& renumbered);
