#pragma once
// The new-accounts assistant of tests: answers with a group file and the entries to make, or
// as a user leaving it; installed while it lives.

#include "foundation/CPFileSpec.h"
#include "model/group/VRLNewDizorodService.h"

#include <optional>
#include <string>
#include <vector>

class ScriptedNewDizorod : public VRLNewDizorodService {
public:
    struct Account {
        std::string name;
        double balance = 0.0;
    };

    ScriptedNewDizorod() { SetNewDizorodService(this); }
    ~ScriptedNewDizorod() override { SetNewDizorodService(nullptr); }

    // The user leaves the assistant.
    void Quit() { mGroupFile.reset(); }
    // The user goes through it: the group file and, by entry (1 to 4), the accounts to make;
    // an entry without a name is not ticked. Entry 4 is the securities account.
    void Answer(const CPFileSpec& groupFile, std::vector<std::optional<Account>> accounts)
    {
        mGroupFile = groupFile;
        mAccounts = std::move(accounts);
    }

    bool AskNewDizorod(CPFileSpec& groupFile, NewCompteEntries& entries) override
    {
        ++mRuns;
        if (!mGroupFile)
            return false;
        groupFile = *mGroupFile;
        for (size_t n = 0; n < entries.size(); ++n) {
            NewCompteEntry& entry = entries[n];
            entry.titres = n == 3 ? 1 : 0;
            const bool wanted = n < mAccounts.size() && mAccounts[n].has_value();
            entry.create = wanted ? 1 : 0;
            if (wanted) {
                entry.name = Str255::FromUtf8(mAccounts[n]->name);
                entry.balance = mAccounts[n]->balance;
            }
        }
        return true;
    }

    int Runs() const { return mRuns; }

private:
    std::optional<CPFileSpec> mGroupFile;
    std::vector<std::optional<Account>> mAccounts;
    int mRuns = 0;
};
