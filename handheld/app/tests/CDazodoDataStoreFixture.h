/*
 * Gives each store test its own temporary directory and the records to put in a store. The static
 * builders each return one record by value, Fill appends them and selects the first group, and
 * WriteFile and ReadFile reach the data file's bytes without going through a store. SetUp must run
 * before FilePath is used, so a derived SetUp calls this one first.
 */
#pragma once
// A store holding two groups, with accounts, currencies and operations, and a temporary data file.

#include "handheld/app/CDazodoDataStore.h"
#include "port/sys/Files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

// A local day and time as the store holds it.
inline uint32_t Local(int year, int month, int day, int hour = 12, int minute = 0)
{
    // Fields not set below, the seconds among them, stay 0.
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    return CDazodoDataStore::DateOf(tm);
}

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the six X characters in place, so the pattern is a writable string that
        // then holds the directory's real path.
        std::string pattern = (std::filesystem::temp_directory_path() / "virelle-store-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        mRoot = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(mRoot); }

    std::filesystem::path FilePath() const { return mRoot / "VRLDazodoData.vrl"; }
    std::string ProgramPath() const { return port::FromSystemPath(FilePath().string()); }

    static DazodoGroupe Groupe(uint32_t id, uint32_t devise)
    {
        DazodoGroupe g;
        g.hdr.id = id;
        g.hdr.flags = kDesktopRecordFlags;
        g.devise_code = devise;
        return g;
    }
    static DazodoCompte Compte(uint32_t id, uint32_t groupe, const char* nom)
    {
        DazodoCompte c;
        c.hdr = {id, kDesktopRecordFlags, groupe, 0, {}};
        SetDazodoText(c.nom, nom);
        return c;
    }
    // The factor given at Fill is taux over base: 1.0 / 2.0 is 0.5 for kUsd, 3.0 / 1.0 is 3 for
    // kChf.
    static DazodoDevise Devise(uint32_t groupe, uint32_t code, double base, double taux)
    {
        DazodoDevise d;
        d.hdr.groupe_id = groupe;
        d.code = code;
        d.base = base;
        d.taux = taux;
        return d;
    }
    // montant is unsigned and recette carries the sign: 0 for an expense, 1 for a receipt. The
    // dates and mois are left to the caller.
    static DazodoOperation Operation(uint32_t id, uint32_t groupe, uint32_t compte, uint64_t montant,
                                     uint8_t recette)
    {
        DazodoOperation o;
        o.hdr = {id, kDesktopRecordFlags, groupe, 0, {}};
        o.compte_id = compte;
        o.montant = montant;
        o.recette = recette;
        o.etat = kEtatEngage;
        o.devise_code = kEur;
        return o;
    }

    // Two groups (ids 1 and 2); group 1 has accounts 3 and 4 and currencies EUR, USD (factor
    // 0.5), CHF (factor 3); group 2 has account 5.
    void Fill(CDazodoDataStore& store)
    {
        store.AppendRecord(Groupe(1, kEur));
        store.AppendRecord(Groupe(2, kEur));
        store.AppendRecord(Compte(3, 1, "Courant"));
        store.AppendRecord(Compte(4, 1, "Livret"));
        store.AppendRecord(Compte(5, 2, "Joint"));
        store.AppendRecord(Devise(1, kEur, 1.0, 1.0));
        store.AppendRecord(Devise(1, kUsd, 2.0, 1.0));
        store.AppendRecord(Devise(1, kChf, 1.0, 3.0));
        store.AppendRecord(Devise(2, kEur, 1.0, 1.0));
        store.Global().nextId = 1;
        store.Global().options = kOptionCountPrevu | kOptionCountEngage | kOptionCountPointe;
        // The argument is a position in the list, so 0 is the group with id 1.
        ASSERT_EQ(store.SelectGroupe(0), 0);
    }

    // The temporary stream closes at the end of the statement, so the bytes can be read back at
    // once.
    void WriteFile(const std::string& bytes) const { std::ofstream(FilePath(), std::ios::binary) << bytes; }
    std::string ReadFile() const
    {
        std::ifstream in(FilePath(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // The first letter sits in the lowest byte.
    static constexpr uint32_t kEur = 'E' | 'U' << 8 | 'R' << 16;
    static constexpr uint32_t kUsd = 'U' | 'S' << 8 | 'D' << 16;
    static constexpr uint32_t kChf = 'C' | 'H' << 8 | 'F' << 16;
    std::filesystem::path mRoot;
};
