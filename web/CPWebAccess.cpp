#include "web/CPWebAccess.h"

#include "foundation/NumberDateTexts.h"
#include "port/net/HttpClient.h"
#include "port/sys/Collation.h"
#include "web/CPHtmlWebPage.h"
#include "web/CPHtmlWebSession.h"

#include <ctime>

namespace {

using Statement = bool (CPWebAccess::*)(int32_t, CPSimpleScriptReader&, bool);

struct WebStatement {
    std::string_view keyword;
    Statement statement;
};

constexpr WebStatement kWebStatements[] = {
    {"DOWNLOAD", &CPWebAccess::DoDownload},   {"SETMARKER", &CPWebAccess::DoSetMarker},
    {"GETMARKER", &CPWebAccess::DoGetMarker}, {"NEWSESSION", &CPWebAccess::DoNewSession},
    {"SETINPUT", &CPWebAccess::DoSetInput},   {"GETINPUT", &CPWebAccess::DoGetInput},
    {"BROWSER", &CPWebAccess::DoBrowser},
};

bool SameName(const Str255& a, const Str255& b)
{
    return port::EqualText(a.View(), b.View(), true);
}

template <typename Entry> size_t FindLastByName(const std::vector<Entry>& entries, const Str255& name)
{
    for (size_t i = entries.size(); i > 0; --i) {
        if (SameName(entries[i - 1].name, name))
            return i;
    }
    return 0;
}

template <typename Entry> void Release(std::vector<Entry>& entries, int32_t level)
{
    std::erase_if(entries, [level](const Entry& entry) { return level == 0 || entry.level == level; });
}

} // namespace

CPWebAccess::CPWebAccess(CPCommandHandler* owner, const ScriptLocation& location)
    : CPSimpleScriptRunner(owner, location), mCookieStore(std::make_unique<port::HttpCookieStore>())
{
}

CPWebAccess::~CPWebAccess()
{
    ReleasePages(0);
    ReleaseSessions(0);
}

bool CPWebAccess::CustomStatement(int32_t scriptNumber, CPSimpleScriptReader& reader, const Str255& keyword,
                                  bool more, bool& stop)
{
    for (const WebStatement& entry : kWebStatements) {
        if (keyword.View() == entry.keyword) {
            stop = (this->*entry.statement)(scriptNumber, reader, more);
            return true;
        }
    }
    return false;
}

bool CPWebAccess::CallBack(CPArray_T<CPSimpleScriptCallBackParam>&)
{
    return false;
}

bool CPWebAccess::ForgetScript(int32_t scriptNumber)
{
    ReleasePages(scriptNumber);
    ReleaseSessions(scriptNumber);
    return CPSimpleScriptRunner::ForgetScript(scriptNumber);
}

void CPWebAccess::SetDateVariables()
{
    DateFields today;
    today.SetToday();
    uint8_t text[kPStringMax + 1];
    DateToPString(today.ToDate(), text);
    SetVariable(0, Str255::FromBytes("_DATE"), Str255(text));
    SetVariable(0, Str255::FromBytes("_JOUR"), Str255(IntegerToPString(today.day, text)));
    SetVariable(0, Str255::FromBytes("_MOIS"), Str255(IntegerToPString(today.month, text)));
    SetVariable(0, Str255::FromBytes("_ANNEE"), Str255(IntegerToPString(today.year, text)));
}

bool CPWebAccess::FindSession(const Str255& name, int32_t& level,
                              std::shared_ptr<CPHtmlWebSession>& session) const
{
    const size_t found = FindLastByName(mSessions, name);
    if (found == 0)
        return false;
    level = mSessions[found - 1].level;
    session = mSessions[found - 1].session;
    return true;
}

bool CPWebAccess::StoreSession(int32_t level, const Str255& name, std::shared_ptr<CPHtmlWebSession> session)
{
    for (size_t i = mSessions.size(); i > 0; --i) {
        WebAccessSession& entry = mSessions[i - 1];
        if (entry.level == level && SameName(entry.name, name)) {
            entry.session = std::move(session);
            return true;
        }
    }
    mSessions.push_back({level, name, std::move(session)});
    return false;
}

void CPWebAccess::ReleaseSessions(int32_t level)
{
    Release(mSessions, level);
}

bool CPWebAccess::FindPage(const Str255& name, int32_t& level, std::shared_ptr<CPHtmlWebPage>& page) const
{
    const size_t found = FindLastByName(mPages, name);
    if (found == 0)
        return false;
    level = mPages[found - 1].level;
    page = mPages[found - 1].page;
    return true;
}

bool CPWebAccess::StorePage(int32_t level, const Str255& name, std::shared_ptr<CPHtmlWebPage> page)
{
    const size_t found = FindLastByName(mPages, name);
    if (found != 0) {
        mPages[found - 1].page = std::move(page);
        return true;
    }
    mPages.push_back({level, name, std::move(page)});
    return false;
}

void CPWebAccess::ReleasePages(int32_t level)
{
    Release(mPages, level);
}

bool CPWebAccess::Failed(int32_t level, CPSimpleScriptReader& reader, bool returnFlag, const Str255& label,
                         bool atEnd)
{
    if (returnFlag)
        return ForgetScript(level);
    FollowLabel(level, reader, label);
    return atEnd;
}

void CPWebAccess::TraceText(std::string_view text)
{
    Trace(Str255::FromBytes(text).GetPtr());
}
