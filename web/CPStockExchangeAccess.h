#pragma once
// The security scripts: the quote download ("titre_cours_script.txt") and the information
// script ("titre_infos_script.txt") run in a web access that knows the security by its codes
// (SICOVAM, SICOVAM-NLZ, ISIN, CODE, CODE-NLZ; START for the quote) and answer through the
// variables RATE and ERROR. The account's quote services use them.

#include "web/CPWebAccess.h"

class CPStream;

class CPStockExchangeAccess : public CPWebAccess {
public:
    CPStockExchangeAccess(CPCommandHandler* owner, const ScriptLocation& location);
    ~CPStockExchangeAccess() override;

    // The code variables, after the date variables: the SICOVAM code as given and without its
    // leading zeros, the ISIN code, and CODE / CODE-NLZ (the ISIN code when there is one).
    void SetCodeVariables(const Str255& sicovam, const Str255& isin);
    // The value of a variable the script left; false when it left none.
    bool FindVariable(std::string_view name, Str255& value) const;
};

// The SICOVAM code without its leading '0' characters (a code of zeros only becomes empty).
Str255 WithoutLeadingZeros(const Str255& code);

// The quote of one security: START is "FIRST" when `first`, else "ALL". True when the script
// left RATE holding a number (read from its digits, ',' and '.'; RATE wins over ERROR). False
// otherwise, with ERROR's value, the reason the run ended, or nothing in `error` (required).
bool DownloadTitreCours(const ScriptLocation& location, const Str255& scriptName, bool first,
                        const Str255& sicovam, const Str255& isin, double* rate, Str255* error,
                        CPStream* trace);

// The information script: true when it ran without leaving ERROR (even an empty one); false
// with ERROR's value or the reason the run ended in `error` (required).
bool RunTitreInfosScript(const ScriptLocation& location, const Str255& scriptName, const Str255& sicovam,
                         const Str255& isin, Str255* error, CPStream* trace);
