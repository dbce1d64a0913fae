#pragma once
// A group in a test folder with account files "Courant", "Epargne" and "Livret" referenced in
// that order, accounts opened and closed in memory through the container, and helpers to fill
// and read their categories, affectations, payment modes and operations by name.

#include "foundation/CPResourceSet.h"
#include "model/account/tests/MemoryCompte.h"
#include "model/group/GroupListSets.h"
#include "model/group/tests/GroupAccountsTest.h"
#include "model/group/tests/MemoryGroupe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Records the replacement notices, which do nothing in the group itself.
class ListsGroupe : public MemoryGroupe {
public:
    using MemoryGroupe::MemoryGroupe;
    struct Replacement {
        char list; // 'C', 'A' or 'M'
        int16_t oldId;
        int16_t newId;
        bool operator==(const Replacement&) const = default;
    };
    void CategorieReplaced(int16_t oldId, int16_t newId) override { replaced.push_back({'C', oldId, newId}); }
    void AffectationReplaced(int16_t oldId, int16_t newId) override
    {
        replaced.push_back({'A', oldId, newId});
    }
    void ModeReplaced(int16_t oldId, int16_t newId) override { replaced.push_back({'M', oldId, newId}); }

    std::vector<Replacement> replaced;
};

class GroupListsFixture : public GroupAccountsTest<ListsGroupe> {
public:
    static int16_t AddAffectation(CPResourceSet& list, std::string_view name)
    {
        Affectation record;
        InitAffectation(record);
        return Add(list, name, &record, int32_t(sizeof record));
    }
    static int16_t AddMode(CPResourceSet& list, std::string_view name)
    {
        Mode record;
        InitMode(record);
        return Add(list, name, &record, int32_t(sizeof record));
    }
    static int16_t IdOf(CPResourceSet& list, std::string_view name)
    {
        return list.IdByName(Str255::FromUtf8(name));
    }
    // The names of the list, sorted.
    static std::vector<std::string> Names(CPResourceSet& list)
    {
        std::vector<std::string> names;
        for (int16_t position = 1; position <= list.Count(); ++position) {
            Str255 name;
            names.push_back(list.GetName(list.IdAt(position, true), name).ToUtf8());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    static int32_t AddOperation(VRLCompte& compte, int16_t categorie, int16_t affectation = 0,
                                int16_t mode = 0)
    {
        OperationRecord record;
        InitOperation(record);
        record.amount = -10.0;
        record.categoryId = categorie;
        record.affectationId = affectation;
        record.modeId = mode;
        int32_t position = 0;
        compte.AddOperation(record, position, false);
        return position;
    }
    static int32_t AddSplit(VRLCompte& compte, int32_t operation, int16_t categorie, int16_t affectation = 0)
    {
        OperationRecord parent;
        compte.GetOperationAt(operation, parent);
        SousOperationRecord line;
        InitSousOperationOf(line, parent);
        line.categoryId = categorie;
        line.affectationId = affectation;
        int32_t position = 0;
        compte.AddSousOperation(operation, line, position);
        return position;
    }
    static OperationRecord OperationAt(VRLCompte& compte, int32_t position)
    {
        OperationRecord record;
        compte.GetOperationAt(position, record);
        return record;
    }
    static SousOperationRecord SplitAt(VRLCompte& compte, int32_t position)
    {
        SousOperationRecord line;
        compte.GetSousOperationAt(position, line);
        return line;
    }

protected:
    void SetUp() override
    {
        GroupAccountsTest<ListsGroupe>::SetUp();
        for (const char* name : {"Courant", "Epargne", "Livret"})
            mNamed[name] = &AddCompteFile(name);
    }
    void TearDown() override
    {
        mOpen.clear();
        GroupAccountsTest<ListsGroupe>::TearDown();
    }

    // Opens the account (the group attaches it) and keeps it open until Close or the test's end;
    // `before` fills its lists first, while the group does not hear it.
    MemoryCompte& Open(const std::string& name, const std::function<void(MemoryCompte&)>& before = {})
    {
        auto& compte = mOpen[name];
        compte = std::make_unique<MemoryCompte>(*mNamed[name]);
        if (before)
            before(*compte);
        compte->Initialise(true);
        return *compte;
    }
    void Close(const std::string& name) { mOpen.erase(name); }

    std::map<std::string, MemoryCompteFiles*> mNamed;
    std::map<std::string, std::unique_ptr<MemoryCompte>> mOpen;
};
