/*
 * Gathers the labels offered to a search into a vector kept in label order, merges equal ones,
 * then ranks that vector and hands it over. Make every offer before ranking: the binary search
 * relies on label order, and ranking breaks that order and moves the vector out.
 */
#include "modules/editdialogs/VRLLabelCompletion.h"

#include "foundation/PStringFunctions.h"
#include "port/sys/Collation.h"

#include <algorithm>

namespace {

constexpr size_t kMinimumPrefix = 3;
constexpr size_t kCompletionLabelWidth = 99;

std::string_view LabelView(const uint8_t* label)
{
    // A length byte and 99 characters fill the 100-byte label field, so longer text is cut before
    // it is compared or copied.
    return PStringView(label).substr(0, kCompletionLabelWidth);
}

} // namespace

int CompareOpLibLabels(const VRLLabelCandidate& a, const VRLLabelCandidate& b)
{
    return port::CompareText(LabelView(a.label), LabelView(b.label), false);
}

bool CompareOpLibRank(const VRLLabelCandidate& a, const VRLLabelCandidate& b)
{
    if (a.count != b.count)
        return a.count > b.count;
    return a.date.Date() > b.date.Date();
}

VRLLabelMatches::VRLLabelMatches(const Str255& prefix)
    : mPrefix(prefix.View()), mSearching(mPrefix.size() >= kMinimumPrefix)
{
}

void VRLLabelMatches::Offer(const uint8_t* label, StoredDate date, int32_t reference,
                            int32_t operationReference)
{
    if (!mSearching)
        return;
    const std::string_view text = LabelView(label);
    if (text.size() < mPrefix.size() || !port::EqualText(text.substr(0, mPrefix.size()), mPrefix, true))
        return;
    VRLLabelCandidate candidate;
    SetPString(candidate.label, text);
    candidate.date = date;
    candidate.reference = reference;
    candidate.operationReference = operationReference;
    const auto place = std::lower_bound(
        mCandidates.begin(), mCandidates.end(), candidate,
        [](const VRLLabelCandidate& a, const VRLLabelCandidate& b) { return CompareOpLibLabels(a, b) < 0; });
    if (place != mCandidates.end() && CompareOpLibLabels(*place, candidate) == 0) {
        // The first label leaves the count at 0, so three equal labels give 2.
        ++place->count;
        if (date.Date() >= place->date.Date()) {
            place->date = date;
            place->reference = reference;
            place->operationReference = operationReference;
        }
        return;
    }
    mCandidates.insert(place, candidate);
}

std::vector<VRLLabelCandidate> VRLLabelMatches::Ranked()
{
    // The sort must be stable: candidates arrive in label order, and ties in count and date keep
    // it.
    std::stable_sort(mCandidates.begin(), mCandidates.end(), CompareOpLibRank);
    return std::move(mCandidates);
}
