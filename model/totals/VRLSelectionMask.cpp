/*
 * Manages the lifetime of a selection mask, whose fixed record is cleared and copied as raw bytes
 * while its six lists are owned handles that have to be duplicated, handed over or freed one by
 * one. Copying, moving and resetting share the same pattern: release the lists held, rewrite the
 * record, then set the handles. The encode and decode methods pass the account's sets on to the
 * criteria builder and reader.
 */
#include "model/totals/VRLSelectionMask.h"

#include "model/account/AccountResourceSets.h"
#include "model/account/VRLCompte.h"
#include "model/totals/MaskCriteriaReading.h"
#include "model/totals/SelectionCriteria.h"

#include <cstring>
#include <iterator>
#include <utility>

namespace {

Handle DuplicateList(Handle list)
{
    return list != nullptr ? DuplicateHandle(list) : nullptr;
}

} // namespace

// The handles are null before the body runs because Init starts by freeing them; uninitialised
// pointers would be handed to DisposeHandle.
VRLSelectionMask::VRLSelectionMask()
    : modes(nullptr), categories(nullptr), affectations(nullptr), vatRates(nullptr), thirdParties(nullptr),
      projects(nullptr)
{
    Init();
}

// Delegating to the default constructor gives CopyFrom a mask whose handles are null and can be
// freed.
VRLSelectionMask::VRLSelectionMask(const VRLSelectionMask& other) : VRLSelectionMask()
{
    CopyFrom(other);
}

VRLSelectionMask& VRLSelectionMask::operator=(const VRLSelectionMask& other)
{
    return Assign(other);
}

VRLSelectionMask::VRLSelectionMask(VRLSelectionMask&& other) noexcept : VRLSelectionMask()
{
    *this = std::move(other);
}

VRLSelectionMask& VRLSelectionMask::operator=(VRLSelectionMask&& other) noexcept
{
    if (this == &other)
        return *this;
    FreeHandles();
    // The byte copy stops at kRecordSize, just before the handles. They are exchanged separately,
    // so the source keeps its field values but owns no list, and no list has two owners.
    std::memcpy(ImageBytes(), other.ImageBytes(), kRecordSize);
    Handle* mine[] = {&modes, &categories, &affectations, &vatRates, &thirdParties, &projects};
    Handle* theirs[] = {&other.modes,    &other.categories,   &other.affectations,
                        &other.vatRates, &other.thirdParties, &other.projects};
    for (size_t i = 0; i < std::size(mine); ++i)
        *mine[i] = std::exchange(*theirs[i], nullptr);
    return *this;
}

VRLSelectionMask::~VRLSelectionMask()
{
    FreeHandles();
}

void VRLSelectionMask::Init()
{
    FreeHandles();
    // Clears the image only. The two limits of each range, the texts and the slots stay at zero;
    // the fields set below are those that start otherwise.
    std::memset(ImageBytes(), 0, kRecordSize);
    labelMode = kInitialLabelMode;
    labelConnector = 1;
    amountMode = kModeAll;
    amountKind = kKindAny;
    dateMode = kModeAll;
    pieceMode = kModeAll;
    planned = 1;
    committed = 1;
    ticked = 1;
    std::memset(months, 1, sizeof months);
    vatAmountMode = kModeAll;
    vatAmountKind = kKindAny;
    pointedDateMode = kModeAll;
    statementMode = kModeAll;
    searchMode = kSearchInAccount;
    splitLines = 1;
}

void VRLSelectionMask::CopyFrom(const VRLSelectionMask& source)
{
    if (this == &source)
        return;
    // Duplicated first, each owned until the end: a failed duplicate leaves this mask as it was.
    CPStackHandle copies[] = {
        CPStackHandle(DuplicateList(source.modes)),        CPStackHandle(DuplicateList(source.categories)),
        CPStackHandle(DuplicateList(source.affectations)), CPStackHandle(DuplicateList(source.vatRates)),
        CPStackHandle(DuplicateList(source.thirdParties)), CPStackHandle(DuplicateList(source.projects))};
    FreeHandles();
    // From here on nothing is duplicated any more: the copies already exist and Release only hands
    // them over.
    std::memcpy(ImageBytes(), source.ImageBytes(), kRecordSize);
    modes = copies[0].Release();
    categories = copies[1].Release();
    affectations = copies[2].Release();
    vatRates = copies[3].Release();
    thirdParties = copies[4].Release();
    projects = copies[5].Release();
}

VRLSelectionMask& VRLSelectionMask::Assign(const VRLSelectionMask& source)
{
    CopyFrom(source);
    return *this;
}

void VRLSelectionMask::FreeHandles()
{
    for (Handle* list : {&modes, &categories, &affectations, &vatRates, &thirdParties, &projects}) {
        if (*list != nullptr)
            DisposeHandle(*list);
        *list = nullptr;
    }
}

void VRLSelectionMask::EncodeWithDizoroDets(Handle& criteria, VRLCompte& account) const
{
    BuildMaskCriteria(*this, criteria, &account.GetCategoriesSet(), &account.GetAffectationsSet(),
                      &account.GetModesSet());
}

bool VRLSelectionMask::DecodeWithDizoroDets(Handle criteria, VRLCompte& account)
{
    return ReadMaskCriteria(criteria, *this, &account.GetCategoriesSet(), &account.GetAffectationsSet(),
                            &account.GetModesSet());
}
