/*
 * Builds an account over in-memory files and a statement module on top of it, then lets tests
 * drive both through short helpers. Text made by the line helpers is written to the statement file
 * on disk, loaded by the module, and read back as items or as the file's text. The helpers share
 * one account and one module, so operations and modes added by a test stay for its later loads. A
 * test that overrides the set-up must call this one first.
 */
#pragma once
// An account in a temporary folder, in an open group, with its downloaded-statement module and
// helpers that write its ".TEL", add operations and payment modes, and make statement lines.

#include "foundation/DateFunctions.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/Str255.h"
#include "foundation/tests/FileTestFolder.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/MontantSet.h"
#include "model/account/OperationRecord.h"
#include "model/account/VRLCartesResourceSet.h"
#include "model/account/tests/MemoryCompte.h"
#include "model/group/VRLContainer.h"
#include "model/group/tests/MemoryGroupe.h"
#include "modules/statements/VRLCompteTel.h"
#include "port/sys/Clock.h"

#include <memory>
#include <string>

class TelFixture : public FileTestFolder {
protected:
    // The bank files of the tests are of December 2026: the machine's today is after them.
    static constexpr int64_t kAfterTheFiles = 1798747200; // 31 December 2026, 20:00
    // Builds from the bottom up: the account keeps to the files, and the module is given a bare
    // pointer to the account.
    void SetUp() override
    {
        FileTestFolder::SetUp();
        container.Start();
        groupe.SetAmountDecimals(2);
        groupe.SetUseThousandsSeparator(true);
        files = std::make_unique<MemoryCompteFiles>(File("Courant", FourCharLo(".CPT")));
        compte = std::make_unique<MemoryCompte>(*files);
        compte->Initialise(true);
        module = std::make_unique<VRLCompteTel>(compte.get());
    }
    // Clears the frozen clock first, since it is global and would reach the next test, then
    // releases each object before the one it was built on.
    void TearDown() override
    {
        port::SetFrozenLocalTime(std::nullopt);
        module.reset();
        compte.reset();
        files.reset();
        FileTestFolder::TearDown();
    }

    CPFileSpec TelSpec()
    {
        CPFileSpec spec;
        return compte->GetTelFileSpec(spec);
    }
    // The name must match the account's "Courant" above, or the text written here is not what
    // TelSpec() leads the module to load.
    void WriteTel(const std::string& text) { Make("Courant.TEL", text); }
    std::string TelText() const { return Contents("Courant.TEL"); }
    void Load() { module->LoadTelFile(TelSpec()); }
    void LoadText(const std::string& text)
    {
        WriteTel(text);
        Load();
    }
    void Compact() { module->CompactStatementFile(TelSpec()); }

    // "dd/mm/yy" of a day, as the file writes dates.
    static std::string DateText(int32_t date)
    {
        Str255 text;
        DateToPString(date, text.GetPtr());
        return std::string(text.View());
    }
    static int32_t Day(uint16_t day, uint16_t month, uint16_t year = 2026)
    {
        return MakeDate(day, month, year);
    }
    // Empty fields keep their tabs, so the columns stay in place. Values go in as given: the date
    // and amount must already be in the file's form, and a tab in a label would shift what
    // follows.
    static std::string Oper(const std::string& date, const std::string& label, const std::string& amount,
                            const std::string& number = "", const std::string& memo = "")
    {
        return "OPER\t" + date + "\t" + label + "\t" + amount + "\t" + number + "\t" + memo + "\r\n";
    }
    static std::string Card(const std::string& date, const std::string& label, const std::string& amount,
                            const std::string& number, const std::string& memo = "")
    {
        return "ECCB\t" + date + "\t" + label + "\t" + amount + "\t" + number + "\t" + memo + "\r\n";
    }

    // Indexes start at 1. The item is a copy: to change a line, set it back into GetLines().
    InternetDataItem Line(uint32_t index) { return module->GetLines().GetItem(index); }
    InternetDataItem Shown(uint32_t position) { return module->GetShownLines().GetItem(position); }
    static std::string Text(const uint8_t* pascal) { return std::string(PStringView(pascal)); }

    // A date of 0 stands for 1 March 2026. The result is the operation's position in the account,
    // not its record number.
    int32_t AddOperation(double amount, uint8_t state, int32_t date = 0, int16_t mode = 0,
                         const char* piece = "", const char* label = "")
    {
        OperationRecord record;
        InitOperationForCompte(record, *compte, false);
        record.amount = amount;
        record.state = state;
        record.date = StoredDate(date == 0 ? Day(1, 3) : date);
        record.modeId = mode;
        SetPString(record.noPiece, piece);
        SetPString(record.label, label);
        int32_t position = 0;
        compte->AddOperation(record, position, false);
        return position;
    }
    // Returns the new mode's id, to be passed as `mode` to AddOperation.
    int16_t AddCard(const char* name, const char* number, bool separate = false,
                    uint8_t type = kModeTypeCarteCredit)
    {
        Mode mode{};
        mode.type = type;
        mode.separateStatement = separate ? 1 : 0;
        SetPString(mode.cardNumber, number);
        auto& modes = compte->GetModesSet();
        const int16_t id = modes.NewUniqueId();
        Str255 text = Str255::FromUtf8(name);
        modes.AddRecord(id, text, mode, nullptr);
        return id;
    }

    // Declaration order matters: members are destroyed in reverse, so the container and group
    // outlive the account and module.
    VRLContainer container;
    MemoryGroupe groupe;
    std::unique_ptr<MemoryCompteFiles> files;
    std::unique_ptr<MemoryCompte> compte;
    std::unique_ptr<VRLCompteTel> module;
};
