#pragma once
// The quote services of tests: each security is answered from a table by its name (a quote, or
// a failure with a text); every call is recorded. Building one installs it; destroying it puts
// the previous services back.

#include "model/account/VRLQuoteServices.h"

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

    bool RetrieveQuote(VRLCompte& account, const Str255& name, const Titre& titre, double& quote,
                       Str255& error) override;
    bool ShowInfos(VRLCompte& account, const Str255& name, const Titre& titre) override;

private:
    std::map<std::string, Answer> mAnswers;
    std::vector<std::string> mQuoteCalls;
    std::vector<std::string> mInfoCalls;
    VRLQuoteServices* mPrevious;
};
