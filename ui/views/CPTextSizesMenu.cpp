/*
 * Finds and reads sizes through the item text alone: CheckSize formats the number to check its
 * item, GetSize parses the text back.
 */
#include "ui/views/CPTextSizesMenu.h"

#include "foundation/Str255.h"
#include "ui/views/CPGraphicEnv.h"

void CPTextSizesMenu::CheckSize(int16_t size)
{
    Str255 text;
    FontSizeToText(size, text.GetPtr());
    CheckOnly(text);
}

int16_t CPTextSizesMenu::GetSize(int16_t position)
{
    Str255 text;
    GetItemText(position, text);
    return text.GetLength() == 0 ? kDefaultSize : int16_t(FontSizeFromText(text.GetPtr()));
}
