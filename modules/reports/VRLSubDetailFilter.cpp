/*
 * Builds a detail out of lines already held by another detail. Load walks the parent's items, asks
 * AcceptsItem about them with their amounts, and copies the accepted ones into the sub-detail.
 * Names, title and account currency come from the parent, followed by the criteria that narrow it.
 * The parent is held by reference, so it has to be alive whenever these methods run.
 */
#include "modules/reports/VRLSubDetailFilter.h"

#include "foundation/PStringFunctions.h"
#include "modules/reports/VRLDetail.h"

namespace {

Str255 CriteriaTail(const Str255& criteria)
{
    Str255 tail = Str255::FromStringTable(kDetailTitlesList, kTextDetailCriteria);
    ReplacePlaceholder(tail.GetPtr(), 1, criteria.GetPtr());
    return tail;
}

} // namespace

// A state the parent left out can't come back: with parent states 6 and requested states 3, 3 & 6
// leaves 2.
VRLSubDetailFilter::VRLSubDetailFilter(VRLDetail& parentDetail, int16_t states, uint8_t sign, uint8_t parts)
    : VRLDetailFilter(parentDetail.GetFilter()->IsSeparateTva(),
                      parentDetail.GetFilter()->IsShowSousOperations(),
                      int16_t(states & parentDetail.GetFilter()->GetStates()), sign, parts),
      mParentDetail(parentDetail)
{
    mKind = kDetailKindSousDetail;
    parentDetail.AddListener(this);
}

VRLSubDetailFilter::~VRLSubDetailFilter() = default;

void VRLSubDetailFilter::ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                                         void*)
{
    if (sender == static_cast<CPBroadcaster*>(&mParentDetail) && messageClass == kMsgClassDetail &&
        message == kMsgDetailNamesChanged && detail != nullptr)
        detail->NamesChanged();
}

Str255& VRLSubDetailFilter::GetSourceName(Str255& text)
{
    return mParentDetail.GetSourceName(text);
}

Str255& VRLSubDetailFilter::GetKindName(Str255& text)
{
    mParentDetail.GetKindName(text);
    Str255 criteria;
    if (GetCriteriaText(criteria).GetLength() > 0)
        AppendDetailText(text, CriteriaTail(criteria).View());
    return text;
}

// A criterion is named where it differs from the parent's and limits something: states 7, sign 2
// and parts 2 mean no limit. With mStates 5 under a parent showing 7, bits 0 and 2 add two words.
// An empty result tells GetKindName and GetTitle to add no tail.
Str255& VRLSubDetailFilter::GetCriteriaText(Str255& text)
{
    text = Str255();
    const VRLDetailFilter& parent = *mParentDetail.GetFilter();
    if (mStates != parent.GetStates() && mStates != 7)
        for (int16_t bit = 0; bit < 3; ++bit)
            if ((mStates & (1 << bit)) != 0)
                AppendDetailWord(
                    text, Str255::FromStringTable(kDetailStateWordsList, int16_t(kTextWordPrevu + bit)));
    if (mSign != parent.GetSign() && mSign != 2)
        AppendDetailWord(text, Str255::FromStringTable(kDetailStateWordsList,
                                                       mSign == 0 ? kTextWordDepense : kTextWordRecette));
    if (mParts != parent.GetParts() && mParts != 2)
        AppendDetailWord(
            text, Str255::FromStringTable(kDetailStateWordsList, mParts == 0 ? kTextWordHT : kTextWordTVA));
    return text;
}

Str255& VRLSubDetailFilter::GetTitle(Str255& text)
{
    mParentDetail.GetTitle(text);
    Str255 criteria;
    if (GetCriteriaText(criteria).GetLength() > 0)
        AppendDetailText(text, CriteriaTail(criteria).View());
    return text;
}

void VRLSubDetailFilter::Load()
{
    if (detail == nullptr)
        return;
    // Parent items are numbered from 1, so the loop includes count.
    const int32_t count = mParentDetail.CountItems();
    CPStackArrayLoad load(GetDetailItems());
    for (int32_t i = 1; i <= count; ++i) {
        DetailItem item;
        mParentDetail.GetItem(i, item);
        double amount = 0.0;
        bool income = false, tva = false;
        mParentDetail.GetItemAmount(item, amount, income, tva);
        if (AcceptsItem(item.kind, item.state, amount))
            detail->AddItem(item.kind, item.compte, item.opNumber, item.sousOpNumber, item.date, amount,
                            item.state, tva, false);
    }
}

int32_t VRLSubDetailFilter::GetCompteDevise(VRLCompte& compte)
{
    return mParentDetail.GetCompteDevise(compte);
}

// Zero amounts are dropped whatever the sign asked for. Sign 1 keeps positive amounts and sign 0
// negative ones, so -20 fails with sign 1 and passes this test with 0 or 2.
bool VRLSubDetailFilter::AcceptsItem(uint8_t kind, uint8_t state, double amount)
{
    if (!AcceptsState(state))
        return false;
    if (amount == 0.0 || (amount < 0.0 && mSign == 1) || (amount > 0.0 && mSign == 0))
        return false;
    const bool tva = kind == kOperationTva || kind == kSousOperationTva;
    return mParts == 2 || (mParts == 1) == tva;
}
