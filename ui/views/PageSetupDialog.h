#pragma once
// The page setup of a format on dialog template 980: the paper sizes Qt knows, the source
// ("Automatique"), the orientation, the margins in millimetres (kept in the format: the page
// keeps them, or the printer's border where wider) and the printer choice. It
// plays the platform's page-setup dialog: the options button 1000 is hidden unless a subclass
// asks for it and answers OnOptions.

#include <cstdint>
#include <string>

class CPDialog;
class CPPrintFormat;

constexpr int32_t kPageSetupTemplate = 980;
constexpr int32_t kPageSetupOptions = 1000;
constexpr int32_t kPageSetupPrinter = 1026;
constexpr int32_t kPageSetupPortrait = 1056;
constexpr int32_t kPageSetupLandscape = 1057;
constexpr int32_t kPageSetupPaper = 1137;
constexpr int32_t kPageSetupSource = 1138;
constexpr int32_t kPageSetupMarginLeft = 1155;
constexpr int32_t kPageSetupMarginTop = 1156;
constexpr int32_t kPageSetupMarginRight = 1157;
constexpr int32_t kPageSetupMarginBottom = 1158;
constexpr int16_t kPageSetupTextList = 274;
constexpr int16_t kTextAutomaticSource = 18; // 27418 "Automatique"

class PageSetupDialog {
public:
    PageSetupDialog(CPPrintFormat& format, bool withOptions);
    virtual ~PageSetupDialog() = default;
    PageSetupDialog(const PageSetupDialog&) = delete;
    PageSetupDialog& operator=(const PageSetupDialog&) = delete;

    // Runs the dialog modally; on OK the format takes the choices: true.
    virtual bool Run();
    // The open dialog while Run runs (null otherwise).
    CPDialog* GetDialog() const { return mDialog; }

protected:
    // The options button; nothing here.
    virtual void OnOptions() {}

private:
    CPPrintFormat& mFormat;
    bool mWithOptions;
    CPDialog* mDialog = nullptr;
};

// The paper ids of the platform in the order the dialog lists them (Qt's known sizes).
int16_t PageSetupPaperCount();
int16_t PageSetupPaperId(int16_t position);
