/*
 * Shows a whole number padded to seven characters: 1234 reads 0001234, and longer numbers stay
 * whole.
 */
#include "modules/editdialogs/VRLCompteNoChequieTextItem.h"

#include "foundation/Str255.h"

#include <string>

void VRLCompteNoChequieTextItem::SetLong(int32_t value)
{
    std::string text = std::to_string(value);
    if (text.size() < size_t(kDigits))
        text.insert(0, size_t(kDigits) - text.size(), '0');
    SetText(Str255::FromBytes(text));
}
