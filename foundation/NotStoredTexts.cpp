#include "foundation/NotStoredTexts.h"

#include "foundation/CPFileSpec.h"
#include "foundation/CPFileStream.h"
#include "foundation/CPNamedCommand.h"
#include "foundation/FourCharCode.h"
#include "foundation/PStringFunctions.h"
#include "port/sys/Files.h"

#include <string>

namespace {

constexpr int16_t kNotStoredList = 490;
constexpr int16_t kTextCommandNotStored = 21;       // 49021 "La commande n'a pas été enregistrée : ^1…"
constexpr int16_t kTextDiskFull = 22;               // 49022 "le disque du compte « ^1 » est plein"
constexpr int16_t kTextFileHeld = 23;               // 49023 "le compte « ^1 » est ouvert par un autre programme"
constexpr int16_t kTextDiskError = 24;              // 49024 "… a répondu par l'erreur ^2"
constexpr int16_t kTextCommandLeftStored = 25;      // 49025 "La commande est enregistrée… : ^1…"
constexpr int16_t kTextNamedCommandNotStored = 31;  // 49031 "La commande « ^2 » n'a pas été enregistrée : ^1…"
constexpr int16_t kTextNamedCommandLeftStored = 32; // 49032 "La commande « ^2 » est enregistrée… : ^1…"
// 49034 to 49036: 49022 to 49024 for the group's file ("le disque du groupe de comptes « ^1 »…").
constexpr int16_t kGroupeCauseOffset = 12;
constexpr FourCharCode kGroupeFileType = FourCharLo(".GDC");

} // namespace

Str255 NotStoredText(const Str255& why, bool stored)
{
    const Str255 command = CPNamedCommand::Current();
    const bool named = command.GetLength() > 0;
    Str255 message = Str255::FromStringTable(
        kNotStoredList, stored ? (named ? kTextNamedCommandLeftStored : kTextCommandLeftStored)
                               : (named ? kTextNamedCommandNotStored : kTextCommandNotStored));
    ReplacePlaceholder(message.GetPtr(), 1, why.GetPtr());
    if (named)
        ReplacePlaceholder(message.GetPtr(), 2, command.GetPtr());
    return message;
}

Str255 NotStoredText(const CPFileSpec& file, int32_t code, bool stored)
{
    const int16_t reason = uint32_t(code) == port::kErrorDiskFull           ? kTextDiskFull
                           : uint32_t(code) == port::kErrorSharingViolation ? kTextFileHeld
                                                                            : kTextDiskError;
    const bool groupe = CPFileStream(file).GetFileType(true) == kGroupeFileType;
    Str255 why = Str255::FromStringTable(kNotStoredList, int16_t(groupe ? reason + kGroupeCauseOffset : reason));
    ReplacePlaceholder(why.GetPtr(), 1, file.name);
    const Str255 number = Str255::FromUtf8(std::to_string(code));
    ReplacePlaceholder(why.GetPtr(), 2, number.GetPtr());
    return NotStoredText(why, stored);
}
