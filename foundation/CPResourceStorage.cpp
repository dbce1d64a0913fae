/*
 * Supplies the base storage, whose operations hold nothing, and the scope object that brackets a
 * run of changes on any storage. CPResourceChangeRun calls BeginChangeRun when built and then
 * exactly one closing call: from End, or from its destructor when End was not reached. Storages
 * that hold records override the virtual operations and can draw their change stamps from one
 * counter shared by the process.
 */
#include "foundation/CPResourceStorage.h"

#include "foundation/Str255.h"

#include <atomic>
#include <cstdio>
#include <utility>

uint32_t CPResourceStorage::MapType(uint32_t)
{
    return 0;
}

void CPResourceStorage::ReleaseType(uint32_t) {}

int16_t CPResourceStorage::NewUniqueId(uint32_t)
{
    return 0;
}

bool CPResourceStorage::Exists(uint32_t, int16_t)
{
    return false;
}

bool CPResourceStorage::ExistsNamed(uint32_t, const Str255&)
{
    return false;
}

void CPResourceStorage::Add(uint32_t, int16_t, const Str255&, const void*, uint32_t, int16_t*) {}

void CPResourceStorage::Remove(uint32_t, int16_t) {}

int16_t CPResourceStorage::Count(uint32_t)
{
    return 0;
}

uint32_t CPResourceStorage::GetSize(uint32_t, int16_t)
{
    return 0;
}

void CPResourceStorage::Read(uint32_t, int16_t, void*, uint32_t) {}

void CPResourceStorage::BeginReadAhead(uint32_t, const int16_t*, int32_t) {}

void CPResourceStorage::EndReadAhead() {}

void CPResourceStorage::BeginChangeRun() {}

void CPResourceStorage::EndChangeRun() {}

// When BeginChangeRun raises, no destructor runs for this object, so a run that never began is not
// ended.
CPResourceChangeRun::CPResourceChangeRun(CPResourceStorage& storage, bool whole)
    : mStorage(&storage), mWhole(whole)
{
    mStorage->BeginChangeRun();
}

CPResourceChangeRun::~CPResourceChangeRun()
{
    if (mStorage == nullptr)
        return;
    // A destructor must not let an exception out: during the unwinding of another error that would
    // terminate the program.
    try {
        if (mWhole)
            mStorage->DropChangeRun();
        else
            mStorage->EndChangeRun();
    } catch (...) {
        std::fprintf(stderr, "CPResourceChangeRun: the run's changes could not be written or taken back\n");
    }
}

void CPResourceChangeRun::End()
{
    // The pointer is cleared before the call, so that if EndChangeRun raises, the destructor finds
    // null and does not close the run twice.
    CPResourceStorage* const storage = std::exchange(mStorage, nullptr);
    if (storage != nullptr)
        storage->EndChangeRun();
}

void CPResourceStorage::DropChangeRun()
{
    EndChangeRun();
}

Str255& CPResourceStorage::GetName(uint32_t, int16_t, Str255& name)
{
    name.InitEmpty();
    return name;
}

int16_t CPResourceStorage::IdByName(uint32_t, const Str255&)
{
    return 0;
}

int16_t CPResourceStorage::IdAt(uint32_t, int16_t)
{
    return 0;
}

void CPResourceStorage::Write(uint32_t, int16_t, const void*, uint32_t) {}

void CPResourceStorage::SetName(uint32_t, int16_t, const Str255&) {}

uint64_t CPResourceStorage::GetChangeStamp(uint32_t) const
{
    return 0;
}

uint64_t CPResourceStorage::NewChangeStamp()
{
    // The increment comes before the return, so the first stamp is 1 and 0 keeps its meaning of no
    // promise.
    static std::atomic<uint64_t> last{0};
    return ++last;
}
