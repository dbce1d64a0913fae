#include "foundation/NotStoredTexts.h"

#include "foundation/CPFileSpec.h"
#include "foundation/PStringFunctions.h"
#include "port/sys/Files.h"

#include <string>

namespace {

constexpr int16_t kNotStoredList = 490;
constexpr int16_t kTextCommandNotStored = 21;  // 49021 "La commande n'a pas été enregistrée : ^1…"
constexpr int16_t kTextDiskFull = 22;          // 49022 "le disque du compte « ^1 » est plein"
constexpr int16_t kTextFileHeld = 23;          // 49023 "le compte « ^1 » est ouvert par un autre programme"
constexpr int16_t kTextDiskError = 24;         // 49024 "… a répondu par l'erreur ^2"
constexpr int16_t kTextCommandLeftStored = 25; // 49025 "La commande est enregistrée… : ^1…"

} // namespace

Str255 NotStoredText(const CPFileSpec& file, int32_t code, bool stored)
{
    const int16_t reason = uint32_t(code) == port::kErrorDiskFull           ? kTextDiskFull
                           : uint32_t(code) == port::kErrorSharingViolation ? kTextFileHeld
                                                                            : kTextDiskError;
    Str255 why = Str255::FromStringTable(kNotStoredList, reason);
    ReplacePlaceholder(why.GetPtr(), 1, file.name);
    const Str255 number = Str255::FromUtf8(std::to_string(code));
    ReplacePlaceholder(why.GetPtr(), 2, number.GetPtr());
    Str255 message =
        Str255::FromStringTable(kNotStoredList, stored ? kTextCommandLeftStored : kTextCommandNotStored);
    ReplacePlaceholder(message.GetPtr(), 1, why.GetPtr());
    return message;
}
