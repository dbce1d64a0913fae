#pragma once
// The quote services of tests: each security is answered from a table by its name (a quote, or
// a failure with a text); every call is recorded with its first-request flag, and a given trace
// stream receives one trace line per call. Building one installs it; destroying it puts the
// previous services back.

#include "model/account/VRLQuoteServices.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class VRLScriptedQuoteServices : public VRLQuoteServices {
public:
    struct Answer {
        bool ok = true;
        double quote = 0.0;
        std::string errorUtf8; // the script's error text on a failure
    };

    VRLScriptedQuoteServices();
    ~VRLScriptedQuoteServices() override;
    VRLScriptedQuoteServices(const VRLScriptedQuoteServices&) = delete;
    VRLScriptedQuoteServices& operator=(const VRLScriptedQuoteServices&) = delete;

    // A security without an answer fails with an empty text.
    void SetAnswer(const std::string& nameUtf8, Answer answer) { mAnswers[nameUtf8] = std::move(answer); }
    const std::vector<std::string>& QuoteCalls() const { return mQuoteCalls; }
    const std::vector<std::string>& InfoCalls() const { return mInfoCalls; }
    // The first-request flag of each quote call, in order.
    const std::vector<bool>& FirstFlags() const { return mFirstFlags; }
    // How many calls (quote or information) were given a trace stream.
    int32_t TracedCalls() const { return mTracedCalls; }

    bool RetrieveQuote(VRLCompte& account, const Str255& name, const Titre& titre, bool first, double& quote,
                       Str255& error, CPStream* trace) override;
    bool ShowInfos(VRLCompte& account, const Str255& name, const Titre& titre, Str255& error,
                   CPStream* trace) override;

private:
    void TraceCall(CPStream* trace, const std::string& name);

    std::map<std::string, Answer> mAnswers;
    std::vector<std::string> mQuoteCalls;
    std::vector<std::string> mInfoCalls;
    std::vector<bool> mFirstFlags;
    int32_t mTracedCalls = 0;
    VRLQuoteServices* mPrevious;
};
