/*
 * Lets account tests open a real account, build the records they put into it, and inspect or alter
 * its files as raw bytes. A test can open an account, change it, destroy it to close it, then read
 * the files back or overwrite them before opening it again. Overwriting replaces the whole file,
 * so a partial change starts from the bytes read.
 */
#pragma once
// Account files in a temporary folder of the test, over an in-memory group ("EUR").

#include "foundation/CPErrorCode.h"
#include "foundation/CPException.h"
#include "foundation/CPFileSpec.h"
#include "foundation/tests/FileTestFolder.h"
#include "model/account/OperationRecord.h"
#include "model/group/tests/MemoryGroupe.h"
#include "platform/win/VRLWinCompte.h"

#include <cstring>
#include <fstream>
#include <memory>
#include <string>

class WinCompteFiles : public FileTestFolder {
protected:
    CPFileSpec Compte(std::string_view name = "Compte") const { return File(name, kCompteFileType); }
    // The caller owns the account, and letting the pointer go closes it. If Initialise throws, the
    // pointer releases the account on the way out.
    std::unique_ptr<VRLWinCompte> Open(std::string_view name = "Compte", bool useSavedTotals = true,
                                       bool noSnapshot = false)
    {
        auto compte = std::make_unique<VRLWinCompte>(nullptr, Compte(name), noSnapshot);
        compte->Initialise(false, useSavedTotals);
        return compte;
    }
    std::string Bytes(std::string_view name = "Compte", std::string_view type = ".CPT") const
    {
        return Contents(std::string(name) + std::string(type));
    }
    void Overwrite(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(Disk(name), std::ios::binary | std::ios::trunc) << bytes;
    }
    // Copies the bytes because a field may lie at an offset not aligned for its type. The whole
    // value must lie within the string.
    template <typename T> static T At(const std::string& bytes, size_t offset)
    {
        T value{};
        std::memcpy(&value, bytes.data() + offset, sizeof value);
        return value;
    }
    // Writes over existing bytes and never lengthens the string.
    template <typename T> static void Put(std::string& bytes, size_t offset, T value)
    {
        std::memcpy(bytes.data() + offset, &value, sizeof value);
    }
    // An operation of `amount` at a state, dated `date`.
    static OperationRecord Operation(double amount, uint8_t state = 1, int32_t date = 0)
    {
        // Fields not set here keep the record's defaults. The month is one of them: it is not
        // derived from the date, so a test that needs it sets it.
        OperationRecord record;
        record.amount = amount;
        record.state = state;
        record.date = StoredDate(date);
        return record;
    }
    static SousOperationRecord Line(double amount)
    {
        SousOperationRecord line;
        line.amount = amount;
        return line;
    }
    // The code of what `action` raises: a CPException's, a plain code, or -1 for nothing.
    template <typename Action> static int32_t CodeOf(Action action)
    {
        // Any other type of exception passes through to the test.
        try {
            action();
        } catch (const CPException& error) {
            return error.GetCode();
        } catch (const CPErrorCode& error) {
            return error.code;
        }
        return -1;
    }

    MemoryGroupe mGroupe{"EUR"};
};
