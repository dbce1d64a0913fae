/*
 * Fills a chooser, runs it and turns the chosen row into the text a formula receives. Both entry
 * points pass through ChooseRow, which goes from list rows, counted from 0, to provider indexes,
 * counted from 1, so that 0 can mean a cancelled choice. The outputs are assigned only after that
 * test, so a cancel leaves the caller's index and text as they were. A function has two forms, one
 * for the list and one for the formula, both built by FunctionText.
 */
#include "ui/dialogs/FormulaChoosers.h"

#include "foundation/CPFunctionsProvider.h"
#include "foundation/CPVariablesProvider.h"
#include "ui/dialogs/CPChooseVariableDlg.h"
#include "ui/dialogs/CPDialogTextListItem.h"

#include <string>

namespace {

constexpr int16_t kChooserTextList = 261;
constexpr int16_t kTextRowOpen = 8;    // 26108 "("
constexpr int16_t kTextRowClose = 9;   // 26109 ") : "
constexpr int16_t kTextCallOpen = 10;  // 26110 "("
constexpr int16_t kTextCallClose = 11; // 26111 ")"
constexpr int16_t kNoRow = -1;

// The name, an opening text, the arguments and a closing text, then `tail`, within 255 bytes.
Str255 FunctionText(const FormulaDescriptor& descriptor, int16_t open, int16_t close, ConstPStr tail)
{
    std::string text(PStringView(descriptor.name));
    text += Str255::FromStringTable(kChooserTextList, open).View();
    text += PStringView(descriptor.arguments);
    text += Str255::FromStringTable(kChooserTextList, close).View();
    if (tail)
        text += PStringView(tail);
    // The cut takes bytes off the end, so an overlong row loses its help text first.
    return Str255::FromBytes(text.substr(0, kPStringMax));
}

// The chosen row + 1, or 0 when the chooser was cancelled.
int16_t ChooseRow(CPChooseItemDialog& dialog, WindowPosition& position, uint8_t key, int16_t modifiers)
{
    // Stays negative if the dialog ends normally without writing a row, which then counts as a
    // cancel.
    int16_t row = kNoRow;
    if (!dialog.ChooseOne(row, key, modifiers, position) || row < 0)
        return 0;
    return int16_t(row + 1);
}

} // namespace

bool ChooseVariable(const Str255& title, CPVariablesProvider& variables, int16_t& index, Str255& text,
                    WindowPosition& position, uint8_t key, int16_t modifiers)
{
    CPChooseVariableDlg dialog(title, variables);
    const int16_t chosen = ChooseRow(dialog, position, key, modifiers);
    if (chosen == 0)
        return false;
    VariableDescriptor descriptor{};
    variables.GetDescriptor(chosen, descriptor);
    index = chosen;
    text = VariableText(descriptor);
    return true;
}

bool ChooseFunction(const Str255& title, CPFunctionsProvider& functions, int16_t& index, Str255& text,
                    WindowPosition& position, uint8_t key, int16_t modifiers)
{
    // An empty title keeps the template's caption.
    CPChooseItemListDialog dialog(title.GetLength() > 0 ? &title : nullptr, nullptr);
    const int16_t count = functions.Count();
    for (int16_t i = 1; i <= count; ++i) {
        FormulaDescriptor descriptor{};
        functions.GetDescriptor(i, descriptor);
        // Rows follow the provider's order with none skipped: row 0 is function 1. Sorting or
        // filtering here would make the row + 1 name another function.
        dialog.GetList()->AddTextRow(FunctionText(descriptor, kTextRowOpen, kTextRowClose, descriptor.help));
    }
    const int16_t chosen = ChooseRow(dialog, position, key, modifiers);
    if (chosen == 0)
        return false;
    FormulaDescriptor descriptor{};
    functions.GetDescriptor(chosen, descriptor);
    index = chosen;
    // The inserted form leaves out the help: a row "F(x) : help" gives "F(x)".
    text = FunctionText(descriptor, kTextCallOpen, kTextCallClose, nullptr);
    return true;
}
