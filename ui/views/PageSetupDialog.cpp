#include "ui/views/PageSetupDialog.h"

#include "foundation/Str255.h"
#include "port/gui/PrintDialog.h"
#include "port/gui/PrintTarget.h"
#include "ui/dialogs/CPDialog.h"
#include "ui/dialogs/CPDialogPopUpItem.h"
#include "ui/dialogs/CPDialogRadioButton.h"
#include "ui/dialogs/CPDialogTextItem.h"
#include "ui/views/CPPrintFormat.h"

namespace {

const std::vector<port::gui::PaperSize>& PaperChoices()
{
    return port::gui::KnownPaperSizes();
}

} // namespace

int16_t PageSetupPaperCount()
{
    return int16_t(PaperChoices().size());
}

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
    port::gui::PrintSettings settings = mFormat.GetSettings();
    std::string printer = mFormat.GetPrinterName();

    CPDialog dialog(kPageSetupTemplate);
    mDialog = &dialog;
    struct Reset {
        CPDialog*& dialog;
        ~Reset() { dialog = nullptr; }
    } reset{mDialog};

    CPDialogPopUpItem paper(&dialog, kPageSetupPaper, 0, 0);
    int16_t selected = 0;
    const int16_t current = port::gui::CanonicalPaperId(settings.paper);
    for (int16_t position = 1; position <= PageSetupPaperCount(); ++position) {
        const Str255 name = Str255::FromUtf8(PaperChoices()[size_t(position - 1)].name);
        paper.AppendItem(&name);
        if (selected == 0 && PageSetupPaperId(position) == current)
            selected = position;
    }
    paper.SetSelection(selected > 0 ? selected : 1);
    CPDialogPopUpItem source(&dialog, kPageSetupSource, 0, 0);
    const Str255 automatic = Str255::FromStringTable(kPageSetupTextList, kTextAutomaticSource);
    source.AppendItem(&automatic);
    source.SetSelection(1);
    CPDialogRadioButton portrait(&dialog, kPageSetupPortrait, kPageSetupPortrait, kPageSetupLandscape,
                                 !settings.landscape);
    CPDialogRadioButton landscape(&dialog, kPageSetupLandscape, kPageSetupPortrait, kPageSetupLandscape,
                                  settings.landscape);
    if (!mWithOptions)
        dialog.HideItem(kPageSetupOptions);
    dialog.Show();

    for (;;) {
        const int32_t hit = dialog.WaitItemHit();
        if (hit == CPDialog::kOkId) {
            settings.paper = PageSetupPaperId(paper.GetSelection());
            settings.paperLength = settings.paperWidth = 0;
            settings.landscape = landscape.IsSelected();
            mFormat.ApplySettings(settings, printer);
            return true;
        }
        if (hit == CPDialog::kCancelId)
            return false;
        if (hit == kPageSetupPrinter) {
            port::gui::PrintDialogRequest request;
            request.printer = printer;
            if (auto answer = port::gui::RunPrintDialog(request); answer && !answer->printer.empty())
                printer = answer->printer;
        } else if (hit == kPageSetupOptions && mWithOptions) {
            OnOptions();
        }
    }
}
