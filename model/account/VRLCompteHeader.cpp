/*
 * Keeps an account file's header in memory and stores changes to it as one full block through the
 * writer given at construction. Load replaces the image only once the version guard is accepted,
 * and Write stamps the image before handing it over. The methods for the previous year's account
 * combine that image with an alias record in the resource storage: the header holds the alias id
 * and a linked flag, and the flag decides whether the id counts. They change the header through
 * Apply, so a failed write brings the former image back.
 */
#include "model/account/VRLCompteHeader.h"

#include "foundation/CPException.h"
#include "foundation/CPFileSpec.h"
#include "foundation/DateFunctions.h"
#include "foundation/FileAliases.h"
#include "foundation/Str255.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr FourCharCode kCompteFileType = FourCharLo(".CPT");

} // namespace

VRLCompteHeader::VRLCompteHeader(Writer writer) : mWriter(std::move(writer))
{
    InitCompteHeader(mImage);
}

void VRLCompteHeader::Load(std::string_view bytes)
{
    // Reading into a copy leaves the current image whole when the version is refused. Starting
    // from that image gives the fields beyond a short file their values.
    CompteFileHeader read = mImage;
    std::memcpy(&read, bytes.data(), std::min(bytes.size(), sizeof(read)));
    if (read.versionGuard != 0)
        throw CPException(kCompteErrorsTextList, kTextCompteVersionRefused);
    mImage = read;
}

void VRLCompteHeader::Write()
{
    mImage.header.kind = kBlockKindCompteHeader;
    mImage.header.flag = kBlockLive;
    mImage.header.modified = GetCurrentDateTime();
    mImage.writtenVersion = kCompteHeaderVersion;

    // The image fills the front of the block and the rest is written as zeros, so CompteFileHeader
    // must not outgrow kCompteHeaderBlockSize.
    uint8_t block[kCompteHeaderBlockSize] = {};
    std::memcpy(block, &mImage, sizeof(mImage));
    mWriter(block, kCompteHeaderBlockSize);
}

uint8_t VRLCompteHeader::GetCompteType() const
{
    return mImage.compteType == 0 ? uint8_t(1) : mImage.compteType;
}

bool VRLCompteHeader::LocatePreviousYearAccount(CPResourceStorage& storage, const CPFileSpec& ownFile,
                                                CPFileSpec& previous)
{
    const int16_t aliasId = mImage.previousYearAliasId;
    if (mImage.previousYearLinked != 0 && FileAliasExists(storage, aliasId)) {
        const Str255 prompt = Str255::FromStringTable(kCompteQuestionsTextList, kTextLocatePreviousYear);
        CPFileSpec resolved;
        if (ResolveFileAlias(storage, aliasId, true, &prompt, &kCompteFileType, 1, &ownFile, resolved)) {
            // `previous` is assigned only on success; on a false answer the caller's value is
            // unchanged.
            previous = resolved;
            return true;
        }
    }
    // The alias record stays in the storage; only the link is forgotten. Nothing is written when
    // there was none, and a forget the disk refuses is tried again at the next look: looking at
    // the link never stops the window that looks.
    if (mImage.previousYearLinked != 0) {
        try {
            Apply([](CompteFileHeader& image) { image.previousYearLinked = 0; });
        } catch (...) {
        }
    }
    return false;
}

void VRLCompteHeader::SetPreviousYearLink(bool link, const CPFileSpec& target, CPResourceStorage& storage,
                                          const CPFileSpec& ownFile)
{
    const bool linked = mImage.previousYearLinked != 0;
    const int16_t aliasId = mImage.previousYearAliasId;
    if (!link) {
        if (linked && FileAliasExists(storage, aliasId))
            RemoveFileAlias(storage, aliasId);
        // The write happens even when there was no link to remove, which also renews the
        // modification time.
        Apply([linked](CompteFileHeader& image) {
            if (linked)
                image.previousYearLinked = 0;
        });
        return;
    }
    if (linked && FileAliasExists(storage, aliasId) &&
        ReplaceFileAliasTarget(storage, aliasId, &ownFile, target)) {
        // The alias keeps its id, so no field changes here; the empty change only stamps and
        // writes the header.
        Apply([](CompteFileHeader&) {});
        return;
    }
    int16_t newId = 0;
    const bool added = AddFileAlias(&ownFile, target, storage, newId);
    Apply([added, newId](CompteFileHeader& image) {
        if (added)
            image.previousYearAliasId = newId;
        // When no alias could be added the account ends up unlinked, and the former alias id stays
        // in the header unused.
        image.previousYearLinked = added ? 1 : 0;
    });
}
