#include "sync/provider/datafile/DazodoData.h"

#include "port/sys/TextEncoding.h"

#include <cstring>

std::string DazodoTextGet(const uint8_t* field, size_t units)
{
    std::u16string text;
    for (size_t i = 0; i < units; ++i) {
        const char16_t unit = char16_t(field[2 * i] | field[2 * i + 1] << 8);
        if (unit == 0)
            break;
        text += unit;
    }
    return port::Utf16ToWin1252(text);
}

void DazodoTextSet(uint8_t* field, size_t units, std::string_view win1252, bool terminated)
{
    std::memset(field, 0, units * 2);
    const std::u16string text = port::Win1252ToUtf16(win1252);
    const size_t room = terminated ? units - 1 : units;
    for (size_t i = 0; i < text.size() && i < room; ++i) {
        field[2 * i] = uint8_t(text[i] & 0xFF);
        field[2 * i + 1] = uint8_t(text[i] >> 8);
    }
}

DazodoOperationIdentity IdentityOf(const DazodoOperation& operation)
{
    DazodoOperationIdentity identity;
    identity.groupe = operation.hdr.groupe_id;
    identity.id = operation.hdr.id;
    identity.desktop = (operation.hdr.flags & OHF_IDD) != 0;
    if (identity.desktop)
        identity.compte = IsMoved(operation) ? operation.compteorig_id : operation.compte_id;
    return identity;
}

void TieLineToDesktop(DazodoSousOperation& line, uint32_t number, uint32_t compte)
{
    line.priop_id = number;
    line.hdr.flags |= OHF_IDD_PRIOP;
    line.compteorig_id = line.compte_id == compte ? 0 : compte;
}

DazodoOperationIdentity OperationOfLine(const DazodoSousOperation& line)
{
    DazodoOperationIdentity identity;
    identity.groupe = line.hdr.groupe_id;
    identity.id = line.priop_id;
    identity.desktop = (line.hdr.flags & OHF_IDD_PRIOP) != 0;
    if (identity.desktop)
        identity.compte = line.compteorig_id != 0 ? line.compteorig_id : line.compte_id;
    return identity;
}
