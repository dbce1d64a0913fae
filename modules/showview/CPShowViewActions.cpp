/*
 * Stores ACTION lines as text and carries them out later. DoAction splits a line into trigger
 * settings and remaining entries, and AddAction files both in mActions. A script's DO, an event or
 * a due time then leads to ExecuteAction, which parses the text afresh and performs its entries in
 * a fixed order. A running action may add or erase records, so FireEvent and Tick copy a record
 * before running it and walk the list by index, not by iterator.
 */
#include "modules/showview/CPShowView.h"

#include "foundation/DateFunctions.h"
#include "foundation/FileFunctions.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/StoredFormatReaders.h"
#include "modules/showview/ShowViewShell.h"
#include "web/ScriptLineParameters.h"
#include "web/WebBrowserOpener.h"

#include <exception>

namespace {

// What an action's text asks for, read entry by entry; a later entry of a name wins.
struct ActionRequest {
    ScriptLocation location;
    Str255 type, varName, value, clear, refresh, script, open, next, draw, helpKeyword;
    bool hasClear = false, hasRefresh = false, hasScript = false, hasOpen = false, hasNext = false,
         hasDraw = false;
    int32_t command = 0;
    int32_t help = 0;
    int32_t helpId = 0;
};

// The help requests of an action: the program has no help file reader.
bool ShowHelpRequest()
{
    return false;
}

// Splits the text at tabs and each entry at its first equals sign, then drops one pair of
// surrounding quotes. From VALUE="a=b" the name is VALUE and the value a=b. The tab that ends a
// stored text leaves nothing behind it, which ends the loop.
void ReadRequest(const Str255& text, ActionRequest& request)
{
    std::string_view rest = text.View();
    while (!rest.empty()) {
        const size_t tab = rest.find('\t');
        const std::string_view entry = rest.substr(0, tab);
        rest = tab == std::string_view::npos ? std::string_view() : rest.substr(tab + 1);
        const size_t equals = entry.find('=');
        if (equals == std::string_view::npos)
            continue;
        const std::string_view name = entry.substr(0, equals);
        std::string_view raw = entry.substr(equals + 1);
        if (raw.size() >= 2 && raw.front() == '"' && raw.back() == '"')
            raw = raw.substr(1, raw.size() - 2);
        const Str255 value = Str255::FromBytes(raw);
        if (name == "TYPE")
            request.type = value;
        else if (name == "VARNAME")
            request.varName = value;
        else if (name == "VALUE" || name == "URL")
            request.value = value;
        else if (name == "CLEAR")
            request.clear = value, request.hasClear = true;
        else if (name == "REFRESH")
            request.refresh = value, request.hasRefresh = true;
        else if (name == "SCRIPT")
            request.script = value, request.hasScript = true;
        else if (name == "FOLDER")
            request.location = ScriptLocation(request.location, value.GetPtr());
        else if (name == "OPEN")
            request.open = value, request.hasOpen = true;
        else if (name == "ACTION")
            request.next = value, request.hasNext = true;
        else if (name == "CMD")
            request.command = stored::PStringToInteger(value.GetPtr());
        else if (name == "DRAW")
            request.draw = value, request.hasDraw = true;
        else if (name == "HELP")
            request.help = stored::PStringToInteger(value.GetPtr());
        else if (name == "HELP_ID")
            request.helpId = stored::PStringToInteger(value.GetPtr());
        else if (name == "HELP_KEYWORD")
            request.helpKeyword = value;
    }
}

} // namespace

// NAME, VAR, EVENT, AUTO and TIME are settings; other named entries are appended to the text for
// ReadRequest. With an empty record name nothing is stored, though VAR is still set.
bool CPShowView::DoAction(int32_t scriptNumber, CPSimpleScriptReader& reader, bool more)
{
    Str255 name, variable, text, autoMode;
    bool hasVariable = false;
    int32_t event = 0;
    int32_t time = 0;
    const bool atEnd = ReadLineParameters(reader, more, [&](const Str255& key, const Str255& raw,
                                                            const Str255& value) {
        const std::string_view k = key.View();
        if (k == "NAME")
            name = value;
        else if (k == "VAR")
            variable = value, hasVariable = true;
        else if (k == "EVENT")
            event = stored::PStringToInteger(value.GetPtr());
        else if (k == "AUTO") {
            if (raw.View() == "WAIT" || raw.View() == "REPEAT")
                autoMode = raw;
        } else if (k == "TIME")
            time = stored::PStringToInteger(value.GetPtr());
        else if (!k.empty())
            AppendShowViewEntry(text, k, value.View());
    });
    const Str255 stored = ShowViewRecordName(name);
    if (hasVariable)
        SetVariable(scriptNumber, variable, stored);
    const int32_t now = GetCurrentDateTime();
    int32_t nextTime = 0;
    int32_t interval = time;
    // With TIME=30 at clock 1000, WAIT gives due time 1030 and interval 0, so the action runs
    // once; REPEAT gives 1000 and 30, so it is due at once and again at 1030. Otherwise the due
    // time stays 0, which Tick passes over.
    if (autoMode.View() == "WAIT") {
        nextTime = now + time;
        interval = 0;
    } else if (autoMode.View() == "REPEAT" && time > 0) {
        nextTime = now;
    }
    if (stored.GetLength() > 0)
        AddAction(scriptNumber, stored, text, event, nextTime, interval);
    return atEnd;
}

// Answers true when an existing record was overwritten, false when one was added.
bool CPShowView::AddAction(int32_t scriptNumber, const Str255& name, const Str255& text, int32_t event,
                           int32_t nextTime, int32_t interval)
{
    // The earliest due time only moves down here. Replacing an action may leave it too early; Tick
    // then finds nothing due and works it out again.
    if (nextTime > 0 && (mNextDueTime == 0 || mNextDueTime > nextTime))
        mNextDueTime = nextTime;
    if (const size_t index = FindLastShowViewRecord(mActions, name, &scriptNumber)) {
        ShowViewAction& action = mActions[index - 1];
        action.text = text;
        action.event = event;
        action.nextTime = nextTime;
        action.interval = interval;
        return true;
    }
    mActions.push_back({scriptNumber, ShowViewRecordName(name), text, event, nextTime, interval});
    return false;
}

bool CPShowView::FindAction(const Str255& name, int32_t& scriptNumber, Str255& text) const
{
    const size_t index = FindLastShowViewRecord(mActions, name);
    if (index == 0)
        return false;
    scriptNumber = mActions[index - 1].scriptNumber;
    text = mActions[index - 1].text;
    return true;
}

void CPShowView::ExecuteAction(int32_t scriptNumber, const Str255& text)
{
    ExecuteActionChained(scriptNumber, text, 1);
}

// The whole text is copied into the request before anything runs, so the entries carried out after
// RETURN still take effect although ForgetScript has erased the script's records.
void CPShowView::ExecuteActionChained(int32_t scriptNumber, const Str255& text, int32_t depth)
{
    ActionRequest request;
    request.location = GetLocation();
    ReadRequest(text, request);
    // Done first because the refreshes below depend on it: REFRESH=ALL can paint alongside
    // DRAW=TRUE, but not alongside DRAW=FALSE.
    if (request.hasDraw)
        mDrawingEnabled = request.draw.View() == "TRUE";
    const std::string_view type = request.type.View();
    if (type == "SET") {
        if (request.varName.GetLength() > 0)
            SetVariable(scriptNumber, request.varName, request.value);
    } else if (type == "WEB") {
        if (request.value.GetLength() > 0)
            OpenURLInBrowser(request.value.View());
    } else if (type == "MAIL") {
        if (request.value.GetLength() > 0)
            OpenMailInClient(request.value.View());
    } else if (type == "RETURN") {
        if (request.command != 0) {
            SendCommand(request.command);
            // Sent before the script is forgotten, and zeroed so that the general step below does
            // not send it twice.
            request.command = 0;
        }
        ForgetScript(scriptNumber);
    }
    if (request.hasClear)
        RefreshNamed(request.clear);
    if (request.command != 0)
        SendCommand(request.command);
    if (request.hasScript)
        RunScriptAt(request.location, request.script);
    if (request.hasRefresh)
        RefreshNamed(request.refresh);
    if (request.hasOpen)
        OpenShowViewFile(GetLocation(), request.location, request.open);
    if (request.help > 0 || request.helpId > 0 || request.helpKeyword.GetLength() > 0)
        ShowHelpRequest();
    // The depth starts at 1, so two actions naming each other stop after 32 runs in all. A next
    // action whose script RETURN has just forgotten is no longer found.
    if (request.hasNext && depth < kMaxShowViewActionChain) {
        int32_t nextNumber = 0;
        Str255 nextText;
        if (FindAction(request.next, nextNumber, nextText))
            ExecuteActionChained(nextNumber, nextText, depth + 1);
    }
}

// A deferred event waits in a single slot until Tick, so a second one replaces the first. An
// immediate one runs inside this call.
void CPShowView::PostEvent(int32_t event, bool deferred)
{
    if (deferred)
        mPendingEvent = event;
    else
        FireEvent(event);
}

void CPShowView::FireEvent(int32_t event)
{
    // Zero stands for no event; without this test it would match the actions stored without an
    // EVENT.
    if (event == 0)
        return;
    for (size_t i = mActions.size(); i > 0; --i) {
        // An action may shrink the list. If the fifth of five drops three records, the rounds for
        // 4 and 3 are skipped and the search goes on at 2.
        if (i > mActions.size())
            continue;
        const ShowViewAction action = mActions[i - 1];
        if (action.event == event)
            ExecuteAction(action.scriptNumber, action.text);
    }
}

// A pending event takes the whole step, and timed actions wait for the next call. An event
// deferred by the running action lands in the emptied slot and is fired next time.
void CPShowView::Tick()
{
    if (mPendingEvent != 0) {
        // Cleared first: an event whose action fails is not fired again at every tick.
        const int32_t event = mPendingEvent;
        mPendingEvent = 0;
        FireEvent(event);
        return;
    }
    const int32_t now = GetCurrentDateTime();
    if (mNextDueTime <= 0 || now < mNextDueTime)
        return;
    mNextDueTime = 0;
    // Each due action runs even when one before it fails; the first failure is raised at the end,
    // once every due time is known again, so the next step runs.
    std::exception_ptr failure;
    for (size_t i = 1; i <= mActions.size(); ++i) {
        ShowViewAction& record = mActions[i - 1];
        if (record.nextTime <= 0 || record.nextTime > now)
            continue;
        // Rescheduled before it runs, since the action may erase or move the record. Take a due
        // time of 1000 and interval 30: at clock 1005 the next is 1030; at 1100 that has passed
        // too, so it becomes 1130 and the missed runs are dropped.
        record.nextTime = record.interval != 0 ? record.nextTime + record.interval : 0;
        // A repeated action left behind by a jump of the clock catches up at the next step.
        if (record.interval != 0 && record.nextTime <= now)
            record.nextTime = now + record.interval;
        const ShowViewAction action = record;
        try {
            ExecuteAction(action.scriptNumber, action.text);
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
    }
    for (const ShowViewAction& action : mActions) {
        if (action.nextTime > 0 && (mNextDueTime == 0 || mNextDueTime > action.nextTime))
            mNextDueTime = action.nextTime;
    }
    if (failure)
        std::rethrow_exception(failure);
}
