#pragma once
// The scripted web access: a script runner with the statements DOWNLOAD, SETMARKER, GETMARKER,
// NEWSESSION, SETINPUT, GETINPUT and BROWSER. It keeps the sessions and pages that scripts
// name, per script number, and one cookie store that all its sessions share (in memory only).
// The rate and quote downloads build on it.

#include "foundation/CPArray.h"
#include "foundation/Str255.h"
#include "web/CPSimpleScriptRunner.h"
#include "web/HtmlItemRecords.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class CPHtmlWebPage;
class CPHtmlWebSession;
namespace port {
class HttpCookieStore;
}

// One stored session; one session may stand in two entries (stored again from another script),
// hence shared.
struct WebAccessSession {
    int32_t level = 0;
    Str255 name;
    std::shared_ptr<CPHtmlWebSession> session;
};

struct WebAccessPage {
    int32_t level = 0;
    Str255 name;
    std::shared_ptr<CPHtmlWebPage> page;
};

// The kind of item a TARGET word names (9 for any other word: no item has it).
uint8_t HtmlElementKind(std::string_view target);

class CPWebAccess : public CPSimpleScriptRunner {
public:
    CPWebAccess(CPCommandHandler* owner, const ScriptLocation& location);
    ~CPWebAccess() override;

    bool CustomStatement(int32_t scriptNumber, CPSimpleScriptReader& reader, const Str255& keyword, bool more,
                         bool& stop) override;
    // CALLBACK lines go on with the script.
    bool CallBack(CPArray_T<CPSimpleScriptCallBackParam>& params) override;
    // Releases the pages and sessions of that run (all for 0), then its labels and variables.
    bool ForgetScript(int32_t scriptNumber) override;
    // _DATE (DD/MM/YY), _JOUR, _MOIS and _ANNEE of today, at number 0.
    virtual void SetDateVariables();

    bool FindSession(const Str255& name, int32_t& level, std::shared_ptr<CPHtmlWebSession>& session) const;
    bool StoreSession(int32_t level, const Str255& name, std::shared_ptr<CPHtmlWebSession> session);
    void ReleaseSessions(int32_t level);
    bool FindPage(const Str255& name, int32_t& level, std::shared_ptr<CPHtmlWebPage>& page) const;
    bool StorePage(int32_t level, const Str255& name, std::shared_ptr<CPHtmlWebPage> page);
    void ReleasePages(int32_t level);

    bool DoDownload(int32_t level, CPSimpleScriptReader& reader, bool more);
    bool DoSetMarker(int32_t level, CPSimpleScriptReader& reader, bool more);
    bool DoGetMarker(int32_t level, CPSimpleScriptReader& reader, bool more);
    bool DoNewSession(int32_t level, CPSimpleScriptReader& reader, bool more);
    bool DoSetInput(int32_t level, CPSimpleScriptReader& reader, bool more);
    bool DoGetInput(int32_t level, CPSimpleScriptReader& reader, bool more);
    bool DoBrowser(int32_t level, CPSimpleScriptReader& reader, bool more);

    uint32_t CountSessions() const { return uint32_t(mSessions.size()); }
    uint32_t CountPages() const { return uint32_t(mPages.size()); }
    CPArray_T<CPHtmlCookie>& GetCookieJar() { return mCookies; }

private:
    // A statement that failed: ONERROR=RETURN ends the run and releases its number, a label is
    // followed; answers whether the run stops.
    bool Failed(int32_t level, CPSimpleScriptReader& reader, bool returnFlag, const Str255& label,
                bool atEnd);
    void TraceText(std::string_view text);

    std::vector<WebAccessSession> mSessions;
    std::vector<WebAccessPage> mPages;
    CPArray_T<CPHtmlCookie> mCookies;
    std::unique_ptr<port::HttpCookieStore> mCookieStore;
};
