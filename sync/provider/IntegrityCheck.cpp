// The integrity check of a merged data file: one log line for each record whose ids are not all
// desktop ids, or are 0. It only reports.

#include "sync/provider/CDazodoDataFile.h"
#include "sync/provider/SynchroLog.h"

#include <string>
#include <vector>

namespace {

// One rule: the condition that must hold, and the message when it does not.
template <typename Record> struct Rule {
    // A plain function pointer, so a rule can be one of the templates below or a lambda that
    // captures nothing. Naming a template such as Idd without arguments is enough, as the Record
    // type of the rule picks its instance. The message spells the condition that failed, not the
    // one wanted.
    bool (*holds)(const Record&);
    const char* message;
};

// Tests each record against the rules in the order given and stops at the first that fails, so a
// record gives at most one error line and the order decides which. An operation without OHF_IDD
// and with id 0 logs only the flag message. An empty list logs its title alone.
template <typename Record>
void CheckKind(const char* title, const std::vector<Record>& records,
               std::initializer_list<Rule<Record>> rules)
{
    SynchroLog(2, {title});
    for (const Record& stored : records) {
        const Record record = stored; // a local copy, as each record is tested aside
        for (const Rule<Record>& rule : rules) {
            if (!rule.holds(record)) {
                SynchroLog(0, {"Error", rule.message});
                break;
            }
        }
    }
}

// The masked value converts to bool, so it is true when the bit is set, wherever the bit stands.
template <typename R> bool Idd(const R& r)
{
    return r.hdr.flags & OHF_IDD;
}
// Apart from Idd because a record can carry the flag and still have the number 0.
template <typename R> bool Id(const R& r)
{
    return r.hdr.id != 0;
}
// The same flag test for the record's reference to its group, which has a bit of its own.
template <typename R> bool IddGroupe(const R& r)
{
    return r.hdr.flags & OHF_IDD_GROUPE;
}
template <typename R> bool Groupe(const R& r)
{
    return r.hdr.groupe_id != 0;
}
template <typename R> bool IddCompte(const R& r)
{
    return r.hdr.flags & OHF_IDD_COMPTE;
}
// compte_id stands outside the header, so this compiles only for record types that have that
// member; the kinds without one leave the rule out.
template <typename R> bool Compte(const R& r)
{
    return r.compte_id != 0;
}

// A predefined operation's header is its op's.
struct PredView {
    // Lifts hdr and compte_id out of p.op to the top level, where the rule templates look for
    // them, and copies them, so a view does not depend on the record afterwards.
    explicit PredView(const DazodoPredefinie& p)
        : hdr(p.op.hdr), compte_id(p.op.compte_id), comptedest_id(p.comptedest_id)
    {
    }
    header hdr;
    uint32_t compte_id;
    uint32_t comptedest_id;
};

} // namespace

// Changes nothing and returns nothing: RunSynchro calls it on the finished target just before it
// is kept, and a failed rule leaves only a log line. Each kind gets the rules for the references
// it holds, from its own id outwards to group, account and parent.
void CDazodoDataFile::CheckData() const
{
    const DazodoDataContents& d = mData;
    SynchroLog(1, {"Check Data"});
    // A group is tested for its flag alone; no rule looks at its number.
    CheckKind<DazodoGroupe>("Check Groupes", d.groupes, {{Idd, "(groupe.header.flags & OHF_IDD) == 0"}});
    CheckKind<DazodoCompte>("Check Dizorod", d.comptes,
                            {{Idd, "(compte.header.flags & OHF_IDD) == 0"},
                             {Id, "compte.header.id == 0"},
                             {IddGroupe, "(compte.header.flags & OHF_IDD) == 0"},
                             {Groupe, "compte.header.groupe_id == 0"}});
    CheckKind<DazodoDevise>("Check Devises", d.devises,
                            {{Idd, "(devise.header.flags & OHF_IDD) == 0"},
                             {Id, "devise.header.id == 0"},
                             {IddGroupe, "(devise.header.flags & OHF_IDD_GROUPE) == 0"},
                             {Groupe, "devise.header.groupe_id == 0"}});
    // The last rule reads the flag only, not opliee_id, so it applies to a plain operation as well
    // as to one half of a transfer.
    CheckKind<DazodoOperation>(
        "Check Opérations", d.operations,
        {{Idd, "(operation.header.flags & OHF_IDD) == 0"},
         {Id, "operation.header.id == 0"},
         {IddGroupe, "(operation.header.flags & OHF_IDD_GROUPE) == 0"},
         {Groupe, "operation.header.groupe_id == 0"},
         {IddCompte, "(operation.header.flags & OHF_IDD_COMPTE) == 0"},
         {Compte, "operation.compte_id == 0"},
         {[](const DazodoOperation& r) -> bool { return r.hdr.flags & OHF_IDD_OPLIEE; },
          "(operation.header.flags & OHF_IDD_OPLIEE) == 0"}});
    // A split line also names the operation it belongs to, so both the flag and the number of
    // priop_id are tested.
    CheckKind<DazodoSousOperation>(
        "Check Sous-Opérations", d.sousOperations,
        {{Idd, "(sousOperation.header.flags & OHF_IDD) == 0"},
         {Id, "sousOperation.header.id == 0"},
         {IddGroupe, "(sousOperation.header.flags & OHF_IDD_GROUPE) == 0"},
         {Groupe, "sousOperation.header.groupe_id == 0"},
         {IddCompte, "(sousOperation.header.flags & OHF_IDD_COMPTE) == 0"},
         {Compte, "sousOperation.compte_id == 0"},
         {[](const DazodoSousOperation& r) -> bool { return r.hdr.flags & OHF_IDD_PRIOP; },
          "(sousOperation.header.flags & OHF_IDD_PRIOP) == 0"},
         {[](const DazodoSousOperation& r) { return r.priop_id != 0; }, "sousOperation.priop_id == 0"}});
    // There is no rule for compte_id == 0 here: that is how a category of the group itself is
    // stored (SendGroupeCategories). Its flag is still asked for.
    CheckKind<DazodoCategorie>("Check Catégories", d.categories,
                               {{Idd, "(categorie.header.flags & OHF_IDD) == 0"},
                                {Id, "categorie.header.id == 0"},
                                {IddGroupe, "(categorie.header.flags & OHF_IDD_GROUPE) == 0"},
                                {Groupe, "categorie.header.groupe_id == 0"},
                                {IddCompte, "(categorie.header.flags & OHF_IDD_COMPTE) == 0"}});
    CheckKind<DazodoAffectation>("Check Affectations", d.affectations,
                                 {{Idd, "(affectation.header.flags & OHF_IDD) == 0"},
                                  {Id, "affectation.header.id == 0"},
                                  {IddGroupe, "(affectation.header.flags & OHF_IDD_GROUPE) == 0"},
                                  {Groupe, "affectation.header.groupe_id == 0"},
                                  {IddCompte, "(affectation.header.flags & OHF_IDD_COMPTE) == 0"},
                                  {Compte, "affectation.compte_id == 0"}});
    CheckKind<DazodoMode>("Check Modes", d.modes,
                          {{Idd, "(mode.header.flags & OHF_IDD) == 0"},
                           {Id, "mode.header.id == 0"},
                           {IddGroupe, "(mode.header.flags & OHF_IDD_GROUPE) == 0"},
                           {Groupe, "mode.header.groupe_id == 0"},
                           {IddCompte, "(mode.header.flags & OHF_IDD_COMPTE) == 0"},
                           {Compte, "mode.compte_id == 0"}});
    // The views are built first because CheckKind takes a vector of the type its rules read.
    std::vector<PredView> predefinies;
    for (const DazodoPredefinie& p : d.predefinies)
        predefinies.emplace_back(p);
    // A comptedest_id of 0 names no account and passes without its flag; 5 passes only when
    // OHF_IDD_COMPTEDEST is set.
    CheckKind<PredView>(
        "Check Prédéfinies", predefinies,
        {{Idd, "(predefinie.op.header.flags & OHF_IDD) == 0"},
         {Id, "predefinie.op.header.id == 0"},
         {IddGroupe, "(predefinie.op.header.flags & OHF_IDD_GROUPE) == 0"},
         {Groupe, "predefinie.op.header.groupe_id == 0"},
         {IddCompte, "(predefinie.op.header.flags & OHF_IDD_COMPTE) == 0"},
         {Compte, "predefinie.op.compte_id == 0"},
         {[](const PredView& r) { return r.comptedest_id == 0 || (r.hdr.flags & OHF_IDD_COMPTEDEST); },
          "(predefinie.comptedest_id & OHF_IDD_COMPTEDEST) == 0"}});
    CheckKind<DazodoChequier>("Check Chéquiers", d.chequiers,
                              {{Idd, "(chequier.header.flags & OHF_IDD) == 0"},
                               {Id, "chequier.header.id == 0"},
                               {IddGroupe, "(chequier.header.flags & OHF_IDD_GROUPE) == 0"},
                               {Groupe, "chequier.header.groupe_id == 0"},
                               {IddCompte, "(chequier.header.flags & OHF_IDD_COMPTE) == 0"},
                               {Compte, "chequier.compte_id == 0"}});
}
