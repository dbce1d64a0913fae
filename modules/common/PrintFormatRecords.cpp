/*
 * Turns a page format into bytes and back through a memory handle. These functions own the handles
 * they obtain and dispose of them before returning.
 */
#include "modules/common/PrintFormatRecords.h"

#include "foundation/MemoryHandles.h"
#include "foundation/NotStoredTexts.h"
#include "foundation/Str255.h"
#include "model/account/AccountResourceSets.h"
#include "ui/views/CPPrintFormat.h"

std::string PrintFormatImage(const CPPrintFormat& format)
{
    Handle stored = format.WriteToHandle();
    std::string image;
    if (stored != nullptr) {
        // A null or empty handle gives an empty string.
        if (const int32_t size = GetHandleSize(stored); size > 0) {
            HandleLock lock(stored);
            image.assign(reinterpret_cast<const char*>(lock.GetData()), size_t(size));
        }
        // The lock's scope has closed by now, so the handle is released only after it is unlocked.
        DisposeHandle(stored);
    }
    return image;
}

void ReadPrintFormatRecord(VRLPageSetupSet& set, int16_t id, CPPrintFormat& format)
{
    Handle stored = nullptr;
    // The handle is used and disposed of only when the read succeeded.
    if (set.Exists(id) && set.ReadRecordToHandle(id, stored)) {
        format.ReadFromHandle(stored);
        DisposeHandle(stored);
    }
}

bool StorePrintFormatRecord(VRLPageSetupSet& set, int16_t id, const CPPrintFormat& format)
{
    Handle stored = format.WriteToHandle();
    // Stays true when the format yields no bytes: nothing is written, and that does not count as a
    // refusal.
    bool done = true;
    if (stored != nullptr && GetHandleSize(stored) > 0) {
        const HandleLock lock(stored);
        done = StoreOutsideCommand(set, OutsideStore::kSettings, [&] {
            set.StoreRecordOrRaise(id, Str255(), lock.GetData(), int32_t(GetHandleSize(stored)));
        });
    }
    DisposeHandle(stored);
    return done;
}
