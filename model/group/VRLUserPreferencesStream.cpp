// What the group hears from the container and its open accounts, and the short stream form of
// three of its settings (amount decimals, thousands separator, first dialog position).

#include "foundation/CPDialogServices.h"
#include "foundation/CPErrorCode.h"
#include "foundation/CPStream.h"
#include "model/account/VRLCompte.h"
#include "model/group/VRLContainer.h"
#include "model/group/VRLUserPreferences.h"

#include <algorithm>
#include <cstring>

namespace {

// Two further list changes an account announces; the group merges its lists on them too.
constexpr int32_t kMsgCompteListsChanged23 = 23;
constexpr int32_t kMsgCompteListsChanged24 = 24;

constexpr int32_t kRefreshMessages[] = {kMsgCompteBankInfoChanged, kMsgCompteOwnerChanged,
                                        kMsgCompteTypeChanged, kMsgCompteTitresChanged};
constexpr int32_t kMergeMessages[] = {kMsgCategorieAdded, kMsgAffectationAdded,     kMsgModeAdded,
                                      kMsgTauxTVAAdded,   kMsgCompteListsChanged23, kMsgCompteListsChanged24};

template <size_t N> bool IsOneOf(const int32_t (&messages)[N], int32_t message)
{
    return std::find(std::begin(messages), std::end(messages), message) != std::end(messages);
}

// The stream form: int32 version, int16 amount decimals, byte separator, two int16.
constexpr int32_t kSettingsStreamVersion = 1;
constexpr int32_t kSettingsBodySize = 2 + 1 + sizeof(WindowPosition);
static_assert(kSettingsBodySize == 7);

constexpr int16_t kGroupeMessagesList = 351;
constexpr int16_t kTextGroupeReadError = 4; // 35104 "Problème de lecture du groupe de comptes !"

} // namespace

void VRLUserPreferences::ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                                         void* parameter)
{
    if (messageClass == kMsgClassCompte) {
        const bool refresh = IsOneOf(kRefreshMessages, message);
        if (!refresh && !IsOneOf(kMergeMessages, message))
            return;
        auto* document = dynamic_cast<VRLCompte*>(sender);
        int16_t position = 0;
        if (document == nullptr || !FindCompteRefPosition(*document, position))
            return;
        if (refresh)
            RefreshCompteRef(*document, position);
        else
            MergeCompteLists(*document);
        return;
    }
    if (sender != TheContainer || messageClass != kMsgClassContainer)
        return;
    if (message == kMsgDocumentAdded)
        AttachCompteDocument(static_cast<VRLCompte*>(parameter));
    else if (message == kMsgDocumentRemoved)
        DetachCompteDocument(static_cast<VRLCompte*>(parameter));
}

void VRLUserPreferences::WriteTo(CPStream& stream) const
{
    stream.WriteLong(kSettingsStreamVersion);
    stream.WriteShort(GetAmountDecimals());
    stream.WriteByte(uint8_t(GetUseThousandsSeparator() ? 1 : 0));
    stream.WriteShort(sDialogPositions[0].v);
    stream.WriteShort(sDialogPositions[0].h);
}

void VRLUserPreferences::ReadFrom(CPStream& stream)
{
    try {
        int32_t version = 0;
        int32_t count = sizeof(version);
        stream.Read(&version, count);
        if (count != int32_t(sizeof(version)))
            ThrowErrorCode(kErrBadCountedBlock);
        if (uint32_t(version) > uint32_t(kSettingsStreamVersion))
            ThrowErrorCode(kErrStreamVersion);

        // The whole body is read before anything changes: a short stream changes nothing.
        uint8_t body[kSettingsBodySize];
        count = kSettingsBodySize;
        stream.Read(body, count);
        if (count != kSettingsBodySize)
            ThrowErrorCode(kErrBadCountedBlock);
        int16_t decimals = 0;
        WindowPosition position{};
        std::memcpy(&decimals, body, sizeof(decimals));
        std::memcpy(&position.v, body + 3, sizeof(position.v));
        std::memcpy(&position.h, body + 5, sizeof(position.h));

        SetAmountDecimals(decimals);
        SetUseThousandsSeparator(body[2] != 0);
        sDialogPositions[0] = position;
    } catch (const CPErrorCode& error) {
        ShowErrorById(error.code, kGroupeMessagesList, kTextGroupeReadError);
    }
}
