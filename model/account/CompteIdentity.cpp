/*
 * Draws account identities and reads or writes them in the header of an account's .CPT file.
 * Reading and stamping both pass through ReadCompteFileHeader, so a file whose header does not
 * check out is never stamped.
 */
#include "model/account/CompteIdentity.h"

#include "foundation/CPFileSpec.h"
#include "foundation/CPFileStream.h"
#include "foundation/FilePairFunctions.h"
#include "foundation/FourCharCode.h"
#include "port/sys/Draws.h"

#include <cstddef>

CompteIdentity NewCompteIdentity()
{
    CompteIdentity identity;
    do {
        // Each draw fills eight bytes, lowest first, so the identity's size must be a multiple of
        // eight. A result equal to "none" is drawn again, since that value stands for no identity.
        for (size_t n = 0; n < sizeof identity.bytes; n += sizeof(uint64_t)) {
            const uint64_t drawn = port::DrawNumber();
            for (size_t k = 0; k < sizeof(uint64_t); ++k)
                identity.bytes[n + k] = uint8_t(drawn >> (8 * k));
        }
    } while (identity.IsNone());
    return identity;
}

namespace {

constexpr FourCharCode kCompteFileType = FourCharLo(".CPT");

} // namespace

// On success the stream is left open under the given permission, which the stamping relies on for
// its write.
bool ReadCompteFileHeader(CPFileStream& stream, uint8_t permission, CompteFileHeader& header)
{
    if (!stream.Exists())
        return false;
    stream.Open(permission);
    InitCompteHeader(header);
    int32_t count = int32_t(sizeof header);
    stream.Read(&header, count);
    // Read puts the number of bytes it got in count, so a file shorter than the header is refused
    // here.
    return count == int32_t(sizeof header) && header.header.magic == kStoredRecordMagic &&
           header.header.kind == kBlockKindCompteHeader && header.versionGuard == 0;
}

CompteIdentity ReadCompteFileIdentity(const CPFileSpec& file)
{
    try {
        CPFileStream stream(PairFileOfType(file, kCompteFileType));
        CompteFileHeader header;
        if (ReadCompteFileHeader(stream, kPermissionRead, header))
            return header.identity;
    } catch (...) {
        // A file that cannot be read carries no identity the program can see.
    }
    return {};
}

bool WriteCompteFileIdentity(const CPFileSpec& file, const CompteIdentity& identity)
{
    try {
        return StampCompteFileIdentity(file, identity);
    } catch (...) {
        return false;
    }
}

// Lets stream errors through to the caller; WriteCompteFileIdentity turns them into false.
bool StampCompteFileIdentity(const CPFileSpec& file, const CompteIdentity& identity)
{
    CPFileStream stream(PairFileOfType(file, kCompteFileType));
    CompteFileHeader header;
    if (!ReadCompteFileHeader(stream, kPermissionReadWrite, header))
        return false;
    // The read left the position after the header; seeking back to the field rewrites the
    // identity's bytes alone.
    stream.Seek(int32_t(offsetof(CompteFileHeader, identity)), kSeekFromStart);
    int32_t count = int32_t(sizeof identity);
    stream.WriteBytes(&identity, count);
    stream.Close();
    return true;
}
