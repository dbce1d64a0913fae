#pragma once
// The currency-rate download: the publisher's "devises.txt" runs in a web access and reports
// each rate it found on a CALLBACK line (ACTION=DEVISE), or an error (ACTION=ERREUR); every
// rate reaches the caller's rate routine during the run. The group's rate assistant uses it.

#include "web/CPWebAccess.h"

#include <cstdint>

class CPStream;

// One rate: the caller's data, the 3-letter code, the name as the script gave it, the rate's
// date (0 when none) and the rate. The texts live only during the call; the answer is unused.
using DeviseCoursProc = bool (*)(void* userData, const Str255& code, const Str255& name, int32_t date,
                                 double rate);

class CPDevisesAccess : public CPWebAccess {
public:
    // `error` may be null: an error the script reports is then shown in an error dialog.
    CPDevisesAccess(CPCommandHandler* owner, const ScriptLocation& location, DeviseCoursProc proc,
                    void* userData, Str255* error);
    ~CPDevisesAccess() override;

    // ACTION=DEVISE reports a rate and goes on; ACTION=ERREUR keeps the script's message and
    // stops; any other action stops.
    bool CallBack(CPArray_T<CPSimpleScriptCallBackParam>& params) override;

    // Whether the script reported an error (ACTION=ERREUR).
    bool HasScriptError() const { return mScriptError; }

    // The callback's value cleaning: only '/', ',', '.', the blank, digits and ASCII letters
    // stay; blanks at both ends go.
    static Str255 CleanValue(const Str255& value);

private:
    void ReportRate(const Str255& code, const Str255& name, const Str255& rateText, const Str255& dateText);

    DeviseCoursProc mProc;
    void* mUserData;
    Str255* mError;
    bool mScriptError = false;
};

// Runs `scriptName` of the location with DEVISE_REF = `reference` and today's date variables;
// the trace goes to `trace` when given (it stays the caller's). True when the script ran to its
// end or stopped; false with the reason in `error` (required) when the script brought no text,
// was refused, failed, was cancelled or reported an error. Rates reported before stay reported.
bool DownloadDevisesCours(const ScriptLocation& location, const Str255& scriptName, const Str255& reference,
                          DeviseCoursProc proc, void* userData, Str255* error, CPStream* trace);
