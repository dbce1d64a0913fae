/*
 * Builds the menu by inserting each family at its sorted place, then translates between items and
 * font ids through the item text, keeping no table of ids.
 */
#include "ui/views/CPTextFontsMenu.h"

#include "foundation/Str255.h"
#include "port/gui/PainterContext.h"
#include "port/sys/Collation.h"
#include "ui/views/CPGraphicEnv.h"

CPTextFontsMenu::CPTextFontsMenu() : CPTextFontsMenu(port::gui::InstalledFontFamilies()) {}

CPTextFontsMenu::CPTextFontsMenu(const std::vector<std::string>& families) : CPSubMenu(kMenuId)
{
    for (const std::string& family : families)
        AddFont(Str255::FromBytes(family));
}

bool CPTextFontsMenu::AddFont(const Str255& face)
{
    // Positions count from 1. With Arial and Times present, Courier first meets a later item at 2
    // and goes in there; a face equal to an item passes it and lands behind it.
    for (int16_t position = 1; position <= CountItems(); ++position) {
        Str255 text;
        if (port::CompareText(GetItemText(position, text).View(), face.View(), false) > 0) {
            InsertItem(position, face, true, false);
            return true;
        }
    }
    AppendItem(face, true, false);
    return true;
}

void CPTextFontsMenu::CheckFont(int16_t fontId)
{
    Str255 name;
    FontNameFromId(fontId, name.GetPtr());
    CheckOnly(name);
}

int16_t CPTextFontsMenu::GetFont(int16_t position)
{
    Str255 text;
    GetItemText(position, text);
    return text.GetLength() == 0 ? 0 : FontIdFromName(text.GetPtr());
}
