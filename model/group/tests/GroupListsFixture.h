#pragma once
// A group in a test folder with account files "Courant", "Epargne" and "Livret" referenced in
// that order, accounts opened and closed in memory through the container, and helpers to fill
// and read their categories, affectations, payment modes and operations by name.

#include "foundation/CPResourceSet.h"
#include "foundation/tests/FileTestFolder.h"
#include "model/account/tests/MemoryCompte.h"
#include "model/group/GroupListSets.h"
#include "model/group/VRLContainer.h"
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

class GroupListsFixture : public FileTestFolder {
public:
    static int16_t Add(CPResourceSet& list, std::string_view name, const void* record, int32_t size)
    {
        Str255 text = Str255::FromUtf8(name);
        const int16_t id = list.NewUniqueId();
        list.AddRecord(id, text, record, size, nullptr);
        return id;
    }
    static int16_t AddCategorie(CPResourceSet& list, std::string_view name, uint8_t kind = 1)
    {
        Categorie record;
        InitCategorie(record);
        record.kind = kind;
        return Add(list, name, &record, int32_t(sizeof record));
    }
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
        FileTestFolder::SetUp();
        mContainer.Start();
        for (const char* name : {"Courant", "Epargne", "Livret"}) {
            Make(std::string("Comptes/") + name + ".CPT");
            mFiles[name] = std::make_unique<MemoryCompteFiles>(Placed(name, FourCharLo(".CPT")));
        }
        mGroupe = std::make_unique<ListsGroupe>("EUR", &Placed("Famille", FourCharLo(".GDC")));
        for (const char* name : {"Courant", "Epargne", "Livret"})
            mGroupe->AddCompteRef(mFiles[name]->spec);
    }
    void TearDown() override
    {
        mOpen.clear();
        mGroupe.reset();
        FileTestFolder::TearDown();
    }

    const CPFileSpec& Placed(std::string_view name, FourCharCode type)
    {
        mPlaced = File(name, type);
        SetPString(mPlaced.folder, Str255(mPlaced.folder).ToUtf8() + "Comptes\\");
        return mPlaced;
    }

    // Opens the account (the group attaches it) and keeps it open until Close or the test's end;
    // `before` fills its lists first, while the group does not hear it.
    MemoryCompte& Open(const std::string& name, const std::function<void(MemoryCompte&)>& before = {})
    {
        auto& compte = mOpen[name];
        compte = std::make_unique<MemoryCompte>(*mFiles[name]);
        if (before)
            before(*compte);
        compte->Initialise(true);
        return *compte;
    }
    void Close(const std::string& name) { mOpen.erase(name); }

    VRLContainer mContainer;
    CPFileSpec mPlaced;
    std::map<std::string, std::unique_ptr<MemoryCompteFiles>> mFiles;
    std::unique_ptr<ListsGroupe> mGroupe;
    std::map<std::string, std::unique_ptr<MemoryCompte>> mOpen;
};
