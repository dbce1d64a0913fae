/*
 * Runs a download script that reports currency rates and passes each usable one to the caller's
 * procedure. DownloadDevisesCours prepares the access object and starts the script; each callback
 * line then arrives in CallBack, which cleans its values and sorts them by action. Rate lines go
 * on to ReportRate, which checks them and calls the procedure; error lines mark the whole download
 * as failed. The caller's procedure, user data and error string are kept as bare pointers and must
 * live until the run ends.
 */
#include "web/CPDevisesAccess.h"

#include "foundation/CPDialogServices.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/StoredFormatReaders.h"
#include "port/sys/Collation.h"
#include "web/WebDownloadRun.h"

#include <string>

namespace {

constexpr std::string_view kActionName = "ACTION";
constexpr std::string_view kCodeName = "CODE";
constexpr std::string_view kDeviseName = "DEVISE";
constexpr std::string_view kCoursName = "COURS";
constexpr std::string_view kDateName = "DATE";
constexpr std::string_view kErreurName = "ERREUR";
constexpr std::string_view kMessageName = "MESSAGE";
constexpr std::string_view kRateAction = "DEVISE";
constexpr std::string_view kErrorAction = "ERREUR";
constexpr size_t kCodeLength = 3;

// The values of one CALLBACK line, each read from empty.
struct DeviseLine {
    Str255 action, code, devise, cours, date, message, erreur;
};

// The line's fields by parameter name, in the order names are compared.
struct DeviseField {
    std::string_view name;
    // A pointer to member, so that one loop can fill whichever field matches the name.
    Str255 DeviseLine::*field;
};
constexpr DeviseField kDeviseFields[] = {
    {kActionName, &DeviseLine::action},   {kCodeName, &DeviseLine::code}, {kDeviseName, &DeviseLine::devise},
    {kCoursName, &DeviseLine::cours},     {kDateName, &DeviseLine::date}, {kErreurName, &DeviseLine::erreur},
    {kMessageName, &DeviseLine::message},
};

// Tests plain ASCII ranges, independent of the locale; accented letters and other signs are
// dropped.
bool IsKept(unsigned char c)
{
    return c == '/' || c == ',' || c == '.' || c == ' ' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') ||
           (c >= 'A' && c <= 'Z');
}

} // namespace

CPDevisesAccess::CPDevisesAccess(CPCommandHandler* owner, const ScriptLocation& location,
                                 DeviseCoursProc proc, void* userData, Str255* error)
    : CPWebAccess(owner, location), mProc(proc), mUserData(userData), mError(error)
{
}

CPDevisesAccess::~CPDevisesAccess() = default;

// Unwanted characters go first and outer spaces second, so spaces they uncover are trimmed too: "*
// USD *" becomes " USD ", then "USD".
Str255 CPDevisesAccess::CleanValue(const Str255& value)
{
    std::string kept;
    for (const char c : value.View())
        if (IsKept(static_cast<unsigned char>(c)))
            kept.push_back(c);
    const size_t first = kept.find_first_not_of(' ');
    // Nothing but spaces, or nothing at all, was kept; substr would throw on this position.
    if (first == std::string::npos)
        return Str255();
    const size_t last = kept.find_last_not_of(' ');
    return Str255::FromBytes(std::string_view(kept).substr(first, last - first + 1));
}

bool CPDevisesAccess::CallBack(CPArray_T<CPSimpleScriptCallBackParam>& params)
{
    // Fresh for each callback, so a parameter missing from this line stays empty instead of
    // keeping the previous line's value.
    DeviseLine line;
    for (uint32_t i = 1; i <= params.GetCount(); ++i) {
        const CPSimpleScriptCallBackParam param = params.GetItem(i);
        const std::string_view name = PStringView(param.name);
        for (const DeviseField& field : kDeviseFields) {
            if (port::EqualText(name, field.name, true)) {
                // Parameters with unknown names are skipped, and a name given twice keeps its last
                // value.
                line.*field.field = CleanValue(Str255(param.value));
                break;
            }
        }
    }
    if (line.action.View() == kErrorAction) {
        mScriptError = true;
        // A caller who passed an error string gets the message there and no dialog; otherwise it
        // is shown at once with its number.
        if (mError != nullptr)
            *mError = line.message;
        else
            ShowError(int16_t(stored::PStringToInteger(line.erreur.GetPtr())), line.message);
        return true;
    }
    if (line.action.View() != kRateAction)
        return true;
    // The result is false for every rate line, even one that ReportRate discards.
    ReportRate(line.code, line.devise, line.cours, line.date);
    return false;
}

// A line with a code not three characters long, an empty rate, or a date or rate that cannot be
// read is passed over silently, so one bad line does not stop the others. The test for a positive
// rate is written as a negation so that a NaN is refused as well.
void CPDevisesAccess::ReportRate(const Str255& code, const Str255& name, const Str255& rateText,
                                 const Str255& dateText)
{
    if (code.GetLength() != kCodeLength || rateText.GetLength() == 0)
        return;
    int32_t date = 0;
    if (!stored::PStringToDate(dateText.GetPtr(), date))
        return;
    double rate = 0.0;
    if (!stored::PStringToNumber(rateText.GetPtr(), rate))
        return;
    // A rate of 0 (or below) is no rate: it would make every amount in that currency worthless.
    if (!(rate > 0.0))
        return;
    if (mProc != nullptr)
        mProc(mUserData, code, name, date, rate);
}

bool DownloadDevisesCours(const ScriptLocation& location, const Str255& scriptName, const Str255& reference,
                          DeviseCoursProc proc, void* userData, Str255* error, CPStream* trace)
{
    // Kept apart from the caller's string so that a message stored by CallBack is overwritten only
    // when the run itself fails.
    Str255 failure;
    CPDevisesAccess access(nullptr, location, proc, userData, error);
    if (trace != nullptr)
        access.SetTraceStream(trace);
    // The date variables and the reference currency must be set before the script runs, as it may
    // read them.
    access.SetDateVariables();
    access.SetVariable(0, Str255::FromUtf8("DEVISE_REF"), reference);
    const bool ran = RunDownloadScript(access, scriptName, failure);
    if (!ran && error != nullptr)
        *error = failure;
    // A script can run to its end and still have reported an error; that counts as failure, and
    // the error string then holds the script's own message.
    return ran && !access.HasScriptError();
}
