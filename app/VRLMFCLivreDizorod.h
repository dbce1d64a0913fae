#pragma once
// The ledger book of the desktop program: its print preview ("<group> (Livre de comptes)"),
// which owns the book and closes with the group, and command 2150 of the group: the assistant,
// the page setup, then the preview.

#include "app/VRLMFCPrintPreview.h"
#include "modules/reports/ledger/VRLLivreDizorod.h"

#include <memory>

class VRLMFCLivreDizorodPreview;

class VRLMFCLivreDizorod : public VRLLivreDizorod {
public:
    using VRLLivreDizorod::VRLLivreDizorod;

    // A preview window of the book, a dependant of the group.
    CPPrintPreview* CreatePrintPreview(CPPrintable* printable, CPPrintFormat* format) override;
    VRLMFCLivreDizorodPreview* GetPreview() const { return mPreview; }

private:
    VRLMFCLivreDizorodPreview* mPreview = nullptr;
};

class VRLMFCLivreDizorodPreview : public VRLMFCPrintPreview {
public:
    using VRLMFCPrintPreview::VRLMFCPrintPreview;
    ~VRLMFCLivreDizorodPreview() override;

    // The preview owns the book it shows from now on.
    void AdoptBook(std::unique_ptr<VRLLivreDizorod> book) { mBook = std::move(book); }

private:
    std::unique_ptr<VRLLivreDizorod> mBook;
};

// The page format of the ledger book: one object for the whole run of the program, which each
// run of the command loads from the group's page-setup set.
CPPrintFormat& GetLivreDizorodPageFormat();
// The book's page setup on `format`: the group's stored one shown, stored back at once when OK
// changes it; false when cancelled.
bool RunLivreDizorodPageSetup(VRLUserPreferences& groupe, CPPrintFormat& format);

// Command 2150: the assistant on the group's kept parameters (false ends it), the parameters
// kept, the page setup (cancel ends it), then the preview of a new book (answered; none when
// the command ended before).
VRLMFCLivreDizorodPreview* RunLivreDizorodCommand(VRLUserPreferences& groupe);
