/*
 * Runs the page setup dialog on local copies of the format's settings and printer name, and hands
 * them to the format only when OK is hit and something differs. Papers are addressed by 1-based
 * positions in the list of known sizes, while the combo box counts from 0. Margins are tenths of a
 * millimetre, turned into field text and back by two helpers. The page chosen in the printer
 * dialog goes into the controls, which OK then reads.
 */
#include "ui/views/PageSetupDialog.h"

#include "foundation/Str255.h"
#include "port/gui/DialogComboBox.h"
#include "port/gui/PrintDialog.h"
#include "port/gui/PrintTarget.h"
#include "ui/dialogs/CPDialog.h"
#include "ui/dialogs/CPDialogRadioButton.h"
#include "ui/dialogs/CPDialogTextItem.h"
#include "ui/views/CPPrintFormat.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

const std::vector<port::gui::PaperSize>& PaperChoices()
{
    return port::gui::KnownPaperSizes();
}

// A margin as its field shows it: millimetres with one decimal at most; empty for none asked.
Str255 MarginText(int16_t tenths)
{
    if (tenths <= 0)
        return Str255();
    // 125 tenths become "12,5"; 120 become "12", without a decimal.
    std::string text = std::to_string(tenths / 10);
    if (tenths % 10 != 0)
        text += "," + std::to_string(tenths % 10);
    return Str255::FromBytes(text);
}

// A margin field's millimetres in tenths: 0 for an empty field or one that holds no number of
// millimetres from 0 to 999,9.
int16_t MarginOfText(const Str255& text)
{
    // A comma counts as the decimal point: "12,5" is parsed as 12.5 and gives 125.
    std::string typed(text.View());
    for (char& c : typed)
        if (c == ',')
            c = '.';
    char* end = nullptr;
    const double millimetres = std::strtod(typed.c_str(), &end);
    // strtod leaves end at the start when it finds no number. Text after a number is ignored, so
    // "12 mm" gives 120.
    if (typed.empty() || end == typed.c_str() || millimetres < 0 || millimetres >= 1000)
        return 0;
    return int16_t(std::lround(millimetres * 10));
}

} // namespace

int16_t PageSetupPaperCount()
{
    return int16_t(PaperChoices().size());
}

// Positions count from 1; one outside the list gives kPaperA4, so callers need no check of their
// own.
int16_t PageSetupPaperId(int16_t position)
{
    const auto& choices = PaperChoices();
    return position >= 1 && position <= int16_t(choices.size()) ? choices[size_t(position - 1)].id : kPaperA4;
}

PageSetupDialog::PageSetupDialog(CPPrintFormat& format, bool withOptions)
    : mFormat(format), mWithOptions(withOptions)
{
}

bool PageSetupDialog::Run()
{
    // A working copy: leaving by Cancel drops it and the printer name below without touching the
    // format.
    port::gui::PrintSettings settings = mFormat.GetSettings();
    std::string printer = mFormat.GetPrinterName();

    CPDialog dialog(kPageSetupTemplate);
    mDialog = &dialog;
    // Clears mDialog on every way out of Run. Declared after the dialog, it is destroyed before
    // it, so GetDialog never returns a dialog already gone.
    struct Reset {
        CPDialog*& dialog;
        ~Reset() { dialog = nullptr; }
    } reset{mDialog};

    // The choice lists are read straight from their controls when the dialog ends.
    port::gui::DialogComboBox paper(dialog.GetWindow(), kPageSetupPaper);
    // A 1-based position, 0 while no entry matches. The first match is kept, and without one the
    // first entry of the list is shown.
    int32_t selected = 0;
    const int16_t current = port::gui::CanonicalPaperId(settings.paper);
    for (int16_t position = 1; position <= PageSetupPaperCount(); ++position) {
        paper.Append(Str255::FromUtf8(PaperChoices()[size_t(position - 1)].name).View());
        if (selected == 0 && PageSetupPaperId(position) == current)
            selected = position;
    }
    paper.SetCurrent(selected > 0 ? selected - 1 : 0);
    port::gui::DialogComboBox source(dialog.GetWindow(), kPageSetupSource);
    source.Append(Str255::FromStringTable(kPageSetupTextList, kTextAutomaticSource).View());
    source.SetCurrent(0);
    // Both buttons name the same first and last item of their group and start with opposite
    // states.
    CPDialogRadioButton portrait(&dialog, kPageSetupPortrait, kPageSetupPortrait, kPageSetupLandscape,
                                 !settings.landscape);
    CPDialogRadioButton landscape(&dialog, kPageSetupLandscape, kPageSetupPortrait, kPageSetupLandscape,
                                  settings.landscape);
    // The margins asked, as the format keeps them (the printer keeps its border where wider).
    CPDialogTextItem marginLeft(&dialog, kPageSetupMarginLeft, MarginText(settings.marginLeft), false);
    CPDialogTextItem marginRight(&dialog, kPageSetupMarginRight, MarginText(settings.marginRight), false);
    CPDialogTextItem marginTop(&dialog, kPageSetupMarginTop, MarginText(settings.marginTop), false);
    CPDialogTextItem marginBottom(&dialog, kPageSetupMarginBottom, MarginText(settings.marginBottom), false);
    if (!mWithOptions)
        dialog.HideItem(kPageSetupOptions);
    dialog.Show();

    for (;;) {
        const int32_t hit = dialog.WaitItemHit();
        // Every hit goes through the exit check: the items take their choices there.
        const bool exits = dialog.IsExitHit(hit);
        if (hit == CPDialog::kOkId && exits) {
            // Kept for the comparison below, since the next lines overwrite settings.
            const port::gui::PrintSettings before = settings;
            // Current counts from 0 and PageSetupPaperId from 1, hence the 1 added here and taken
            // off wherever SetCurrent is called.
            settings.paper = PageSetupPaperId(int16_t(paper.Current() + 1));
            settings.landscape = landscape.IsSelected();
            const auto margin = [](const CPDialogTextItem& item) {
                Str255 text;
                item.GetText(text);
                return MarginOfText(text);
            };
            settings.marginLeft = margin(marginLeft);
            settings.marginRight = margin(marginRight);
            settings.marginTop = margin(marginTop);
            settings.marginBottom = margin(marginBottom);
            // OK with nothing changed leaves the format as it was: nothing to store.
            const bool changed =
                settings.paper != port::gui::CanonicalPaperId(before.paper) ||
                settings.landscape != before.landscape || settings.marginLeft != before.marginLeft ||
                settings.marginRight != before.marginRight || settings.marginTop != before.marginTop ||
                settings.marginBottom != before.marginBottom || printer != mFormat.GetPrinterName();
            if (changed) {
                // Cleared on any change, even if only a margin or the printer differs.
                settings.paperLength = settings.paperWidth = 0;
                mFormat.ApplySettings(settings, printer);
            }
            // True means OK was hit, also when nothing changed.
            return true;
        }
        if (hit == CPDialog::kCancelId && exits)
            return false;
        if (hit == kPageSetupPrinter) {
            // The request carries the orientation and paper shown now, which settings itself takes
            // over only on OK.
            port::gui::PrintDialogRequest request;
            request.printer = printer;
            request.page = settings;
            request.page.landscape = landscape.IsSelected();
            request.page.paper = PageSetupPaperId(int16_t(paper.Current() + 1));
            std::optional<port::gui::PrintDialogAnswer> answer = port::gui::RunPrintDialog(request);
            // No answer or an empty printer name keeps the earlier printer and page, and the
            // dialog stays open.
            if (!answer || answer->printer.empty())
                continue;
            // Held locally until OK, where it also counts as a change if it differs from the
            // format's printer.
            printer = answer->printer;
            // The page chosen in the printer's properties shows here, and is kept on OK.
            if (answer->landscape) {
                landscape.SetSelected(*answer->landscape);
                portrait.SetSelected(!*answer->landscape);
            }
            // A paper of 0 or less skips the loop, and one missing from the list leaves the
            // selection alone. Ids are compared in canonical form, as when the list was filled.
            for (int16_t position = 1; answer->paper > 0 && position <= PageSetupPaperCount(); ++position)
                if (PageSetupPaperId(position) == port::gui::CanonicalPaperId(answer->paper))
                    paper.SetCurrent(position - 1);
            if (const auto& margins = answer->margins) {
                // The answer's margins come in the order left, top, right, bottom, in tenths as
                // MarginText expects them.
                marginLeft.SetText(MarginText((*margins)[0]));
                marginTop.SetText(MarginText((*margins)[1]));
                marginRight.SetText(MarginText((*margins)[2]));
                marginBottom.SetText(MarginText((*margins)[3]));
            }
        } else if (hit == kPageSetupOptions && mWithOptions) {
            OnOptions();
        }
    }
}
