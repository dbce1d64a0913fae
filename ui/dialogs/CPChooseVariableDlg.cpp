/*
 * Fills a choice list from a variables provider: the constructor asks for each descriptor in turn,
 * has VariableText write its name, and adds the help text where there is one.
 */
#include "ui/dialogs/CPChooseVariableDlg.h"

#include "foundation/CPVariablesProvider.h"
#include "ui/dialogs/CPDialogTextListItem.h"

#include <string>

namespace {

constexpr int16_t kSeparatorList = 261;
constexpr int16_t kTextHelpSeparator = 7; // 26107 " : "

std::string PieceOf(ConstPStr text)
{
    return std::string(PStringView(text));
}

} // namespace

Str255 VariableText(const VariableDescriptor& descriptor)
{
    std::string text = PieceOf(descriptor.name);
    if (descriptor.defined) {
        // The opening mark takes priority over the closing one: a name of kPStringMax bytes grows
        // by one, gets no closing mark and then loses its last byte to the cut.
        text.insert(text.begin(), char(kVariableOpen));
        if (text.size() < kPStringMax)
            text += char(kVariableClose);
    }
    return Str255::FromBytes(text.substr(0, kPStringMax));
}

CPChooseVariableDlg::CPChooseVariableDlg(const Str255& title, CPVariablesProvider& variables)
    : CPChooseItemListDialog(&title, nullptr, true)
{
    const int16_t count = variables.Count();
    for (int16_t index = 1; index <= count; ++index) {
        VariableDescriptor descriptor{};
        variables.GetDescriptor(index, descriptor);
        std::string row(VariableText(descriptor).View());
        // The first byte of a Pascal string is its length, so a variable without help gets no
        // dangling separator.
        if (descriptor.help[0] > 0) {
            row += Str255::FromStringTable(kSeparatorList, kTextHelpSeparator).View();
            row += PieceOf(descriptor.help);
        }
        GetList()->AddTextRow(Str255::FromBytes(row.substr(0, kPStringMax)));
    }
}

CPChooseVariableDlg::~CPChooseVariableDlg() = default;
