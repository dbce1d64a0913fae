#pragma once
// The search shared by the label fields of the operation and split-line dialogs: labels that
// begin with the typed text (case ignored, accents counting), equal labels merged, the most used
// first and, among equals, the most recent.

#include "foundation/CPDate.h"
#include "foundation/Str255.h"

#include <cstdint>
#include <vector>

// One candidate: a label (cut to 99 characters), the latest date seen for it, how many further
// labels equal it, and the position of the record that gave that date (of a split line: the
// split line's and its operation's).
struct VRLLabelCandidate {
    uint8_t label[100] = {};
    StoredDate date;
    int32_t count = 0;
    int32_t reference = 0;
    int32_t operationReference = 0;
};

// Candidates kept in label order while a search walks the records.
class VRLLabelMatches {
public:
    // A search for labels beginning with `prefix`; none below 3 characters.
    explicit VRLLabelMatches(const Str255& prefix);

    bool Searching() const { return mSearching; }
    // Merges the label when it begins with the prefix; a later or equal date takes the reference.
    void Offer(const uint8_t* label, StoredDate date, int32_t reference, int32_t operationReference = 0);
    // The candidates, most used first, then most recent; equal ones keep label order.
    std::vector<VRLLabelCandidate> Ranked();

private:
    std::string mPrefix;
    bool mSearching;
    std::vector<VRLLabelCandidate> mCandidates;
};

// Label order of candidates: case and accents count.
int CompareOpLibLabels(const VRLLabelCandidate& a, const VRLLabelCandidate& b);
// Rank order: the higher count first, then the later date.
bool CompareOpLibRank(const VRLLabelCandidate& a, const VRLLabelCandidate& b);
