#pragma once
// The benchmarks' account files: one file filled once per run and opened again as often as
// asked, or a group of open accounts copied from one, each in its temporary folder.

#include "bench/BenchFiles.h"
#include "foundation/CPFileSpec.h"
#include "foundation/DateFunctions.h"
#include "model/account/CompteIdentity.h"
#include "model/account/OperationRecord.h"
#include "model/group/VRLContainer.h"
#include "model/group/tests/MemoryGroupe.h"
#include "platform/win/VRLWinCompte.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace bench {

// The account in `spec` opened as the program opens it.
inline std::unique_ptr<VRLWinCompte> OpenBenchCompte(const CPFileSpec& spec, bool noSnapshot = false,
                                                     bool useSavedTotals = true)
{
    auto compte = std::make_unique<VRLWinCompte>(nullptr, spec, noSnapshot);
    compte->Initialise(false, useSavedTotals);
    return compte;
}

// The operation `i` of `count` spread evenly over the three years from 1 January 2022.
inline OperationRecord ThreeYearsOperation(int i, int count)
{
    OperationRecord record;
    InitOperation(record);
    record.date = StoredDate(MakeDate(1, 1, 2022) + int32_t(int64_t(i) * (3 * 365 * 86400LL) / count));
    record.month = uint16_t(GetMonthOfDate(record.date.Stored()));
    return record;
}

// `count` operations spread over three years (ThreeYearsOperation), income and expenses of 10 to
// 106 in turn, each state in turn, one in ten with two split lines of a quarter of its amount.
inline void FillThreeYearsWithSplitLines(VRLWinCompte& compte, int count)
{
    for (int i = 0; i < count; ++i) {
        OperationRecord record = ThreeYearsOperation(i, count);
        record.amount = (i % 3 == 0 ? 1.0 : -1.0) * (10.0 + i % 97);
        record.state = uint8_t(i % 3);
        int32_t position = 0;
        compte.AddOperation(record, position, false);
        if (i % 10 != 0)
            continue;
        for (int line = 0; line < 2; ++line) {
            SousOperationRecord sous;
            InitSousOperationOf(sous, record);
            sous.amount = record.amount / 4;
            sous.month = record.month;
            int32_t sousPosition = 0;
            compte.AddSousOperation(position, sous, sousPosition);
        }
    }
}

// The account file "Courant.CPT" in a folder "/tmp/<prefix>-XXXXXX", filled once by `fill`.
class BenchAccountFile {
public:
    BenchAccountFile(const std::string& prefix, const std::function<void(VRLWinCompte&)>& fill)
        : mFolder(prefix), mSpec(mFolder.Spec("Courant.CPT"))
    {
        fill(*Open());
    }

    std::unique_ptr<VRLWinCompte> Open(bool useSavedTotals = true) const
    {
        return OpenBenchCompte(mSpec, false, useSavedTotals);
    }
    std::string Path() const { return mFolder.Path() + "/Courant.CPT"; }

private:
    BenchFolder mFolder;
    CPFileSpec mSpec;
};

// The group "Famille.GDC" with its container and its account files "Compte1.CPT" to
// "CompteN.CPT" in a folder "/tmp/<prefix>-XXXXXX", as the program holds them. The group is
// made but not opened: the benchmark opens it after setting what must come first.
class BenchGroupAccounts {
public:
    explicit BenchGroupAccounts(const std::string& prefix) : mFolder(prefix)
    {
        mContainer.Start();
        const CPFileSpec groupFile = Spec("Famille.GDC");
        mGroupe = std::make_unique<MemoryGroupe>("EUR", &groupFile);
    }
    ~BenchGroupAccounts()
    {
        // As when the program quits: each closing account spares the group a rebuild.
        mContainer.SetQuitting();
        mComptes.clear();
        mGroupe.reset();
    }
    BenchGroupAccounts(const BenchGroupAccounts&) = delete;
    BenchGroupAccounts& operator=(const BenchGroupAccounts&) = delete;

    // "Compte1.CPT" filled by `fill`, copied to the others up to `count`, each copy an account of
    // its own (the group refuses a copy that keeps the first one's identity); each then added to
    // the group (`added` told its position there) and opened.
    void AddComptes(int count, const std::function<void(VRLWinCompte&)>& fill,
                    const std::function<void(int16_t)>& added = {})
    {
        fill(*OpenBenchCompte(Spec("Compte1.CPT")));
        for (int n = 2; n <= count; ++n) {
            const std::string name = "Compte" + std::to_string(n);
            for (const char* extension : {".CPT", ".RSC"})
                std::filesystem::copy_file(mFolder.Path() + "/Compte1" + extension,
                                           mFolder.Path() + "/" + name + extension);
            WriteCompteFileIdentity(Spec(name + ".CPT"), NewCompteIdentity());
        }
        for (int n = 1; n <= count; ++n) {
            const CPFileSpec file = Spec("Compte" + std::to_string(n) + ".CPT");
            const int16_t position = mGroupe->AddCompteRef(file);
            if (added)
                added(position);
            mComptes.push_back(OpenBenchCompte(file, true));
        }
    }

    // Every operation of the accounts read once: the walk the benchmarks measure against.
    double WalkOperations()
    {
        double sum = 0.0;
        for (const std::unique_ptr<VRLWinCompte>& compte : mComptes) {
            OperationRecord record;
            int32_t position = 0;
            for (bool more = compte->GetFirstOperation(record, position); more;
                 more = compte->GetNextOperation(record, position))
                sum += record.amount;
        }
        return sum;
    }

    // An empty account "<name>.CPT" added to the group and opened.
    VRLWinCompte& AddEmptyCompte(const std::string& name)
    {
        const CPFileSpec file = Spec(name + ".CPT");
        OpenBenchCompte(file).reset();
        mGroupe->AddCompteRef(file);
        mComptes.push_back(OpenBenchCompte(file, true));
        return *mComptes.back();
    }

    MemoryGroupe& Groupe() { return *mGroupe; }
    VRLWinCompte& Compte(int n) { return *mComptes[size_t(n)]; }
    std::vector<std::unique_ptr<VRLWinCompte>>& Comptes() { return mComptes; }
    CPFileSpec Spec(const std::string& name) const { return mFolder.Spec(name); }
    std::string Path(const std::string& name) const { return mFolder.Path() + "/" + name; }

private:
    BenchFolder mFolder;
    VRLContainer mContainer;
    std::unique_ptr<MemoryGroupe> mGroupe;
    std::vector<std::unique_ptr<VRLWinCompte>> mComptes;
};

} // namespace bench
