/*
 * Turns places in the lists of `from` into places in the lists of `to`: each step finds the record
 * that a place named before, takes its id (for a currency its code) and looks up where that record
 * stands now. The order matters. The group comes first, because the places of accounts and
 * currencies count only the records of that group. The template's account comes next, because
 * modes, categories and affectations are counted within it.
 */
#include "sync/provider/datafile/DazodoEntryPlaces.h"

#include "sync/provider/datafile/DazodoDataFile.h"

#include <vector>

namespace {

// The array index of the n-th record (from 0) that `in` takes, -1 when there are not that many.
template <typename Record, typename In> int Nth(const std::vector<Record>& records, int n, In in)
{
    // `n` goes down only on records that `in` takes, since the test stops at the first false half.
    // With n = 1 and records taken at indexes 0 and 3, index 0 brings n to 0 and index 3 is
    // returned. A negative n finds nothing.
    for (size_t i = 0; i < records.size(); ++i)
        if (in(records[i]) && n-- == 0)
            return int(i);
    return -1;
}

// The place among the records `in` takes of the one with that id, -1 when none.
template <typename Record, typename In> int PlaceOf(const std::vector<Record>& records, uint32_t id, In in)
{
    // Counts only the records taken, so the result is a place that Nth can turn back into an index
    // with the same filter.
    int n = 0;
    for (const Record& r : records) {
        if (!in(r))
            continue;
        if (r.hdr.id == id)
            return n;
        ++n;
    }
    return -1;
}

} // namespace

void CarryEntryPlaces(const DazodoDataContents& from, DazodoDataContents& to)
{
    const DazodoGlobalData& was = from.global;
    DazodoGlobalData& g = to.global;
    // With no group before, no place can be resolved, and `to` keeps what it has.
    if (from.groupes.empty())
        return;
    // A negative position becomes a huge size_t, so the one comparison also sends it to the first
    // group.
    const size_t fromGroupe = size_t(was.groupePos) < from.groupes.size() ? size_t(was.groupePos) : 0;
    const uint32_t groupe = from.groupes[fromGroupe].hdr.id;
    int groupePos = -1;
    for (size_t i = 0; i < to.groupes.size(); ++i)
        if (to.groupes[i].hdr.id == groupe)
            groupePos = int(i);
    // When the group is gone, the first one becomes current and the lookups below find no place:
    // an old place must not name a record of another group.
    const bool sameGroupe = groupePos >= 0;
    g.groupePos = int16_t(sameGroupe ? groupePos : 0);
    auto ofGroupe = [](uint32_t id) { return [id](const auto& r) { return r.hdr.groupe_id == id; }; };
    // An account of the group by its place, and back.
    auto compteId = [&](int position) {
        const int i = Nth(from.comptes, position, ofGroupe(groupe));
        return i < 0 ? 0u : from.comptes[size_t(i)].hdr.id;
    };
    auto comptePlace = [&](uint32_t id) {
        return sameGroupe ? PlaceOf(to.comptes, id, ofGroupe(groupe)) : -1;
    };
    // Currencies are matched by code, not id. One that can't be found falls back to place 0, as
    // there is no value for none here.
    auto devisePlace = [&](int position) {
        const int i = Nth(from.devises, position, ofGroupe(groupe));
        if (i < 0 || !sameGroupe)
            return 0;
        const uint32_t code = from.devises[size_t(i)].code;
        int n = 0;
        for (const DazodoDevise& d : to.devises) {
            if (d.hdr.groupe_id != groupe)
                continue;
            if (d.code == code)
                return n;
            ++n;
        }
        return 0;
    };
    // The choice is a place plus one. A choice of 3 is the account at place 2; if that account now
    // stands at place 0, 1 is stored. 0 is stored when it is gone.
    if (was.compteChoice > 0) {
        const int place = comptePlace(compteId(was.compteChoice - 1));
        g.compteChoice = int16_t(place < 0 ? 0 : place + 1);
    }
    g.devisePos = int16_t(devisePlace(was.devisePos));

    // The template: its account first, then what it names in that account.
    const SaisieEntry& typed = was.lastEntry;
    SaisieEntry& last = g.lastEntry;
    const uint32_t compte = compteId(typed.comptePos);
    const int place = comptePlace(compte);
    // An account no longer on the device is none: VRLPocket keeps a typed entry of it back.
    last.comptePos = place < 0 ? kSaisieNoCompte : int16_t(place);
    last.devisePos = int16_t(devisePlace(typed.devisePos));
    // Unlike the other places, the destination is an index into the whole account list, so it may
    // lie in another group and is matched on id and group together.
    if (typed.virement != 0 && typed.compteDestPos >= 0 &&
        size_t(typed.compteDestPos) < from.comptes.size()) {
        const DazodoCompte& destination = from.comptes[size_t(typed.compteDestPos)];
        last.compteDestPos = -1;
        for (size_t i = 0; i < to.comptes.size(); ++i)
            if (to.comptes[i].hdr.id == destination.hdr.id &&
                to.comptes[i].hdr.groupe_id == destination.hdr.groupe_id)
                last.compteDestPos = int16_t(i);
        // A transfer without its destination account can't stand, so the template stops being one.
        if (last.compteDestPos < 0)
            last.virement = 0;
    }
    // These places also count from one, with 0 for none. A modePos of 2 whose mode is now third in
    // the account becomes 3. `into` is zeroed first so that every early return leaves none.
    auto carry = [&](const auto& before, const auto& after, int16_t position, int16_t& into) {
        into = 0;
        if (position <= 0 || place < 0)
            return;
        auto ofCompte = [&](const auto& r) { return r.hdr.groupe_id == groupe && r.compte_id == compte; };
        const int i = Nth(before, position - 1, ofCompte);
        if (i < 0)
            return;
        const int n = PlaceOf(after, before[size_t(i)].hdr.id, ofCompte);
        into = int16_t(n < 0 ? 0 : n + 1);
    };
    carry(from.modes, to.modes, typed.modePos, last.modePos);
    carry(from.categories, to.categories, typed.categoriePos, last.categoriePos);
    carry(from.affectations, to.affectations, typed.affectationPos, last.affectationPos);
}
