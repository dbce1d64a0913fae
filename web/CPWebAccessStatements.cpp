// The statements of the scripted web access: page requests, markers and item searches,
// sessions and their form inputs, and the browser.

#include "foundation/CPErrorCode.h"
#include "foundation/CPException.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/StoredFormatReaders.h"
#include "port/sys/Collation.h"
#include "web/CPHtmlWebData.h"
#include "web/CPHtmlWebPage.h"
#include "web/CPHtmlWebSession.h"
#include "web/CPSimpleScriptReader.h"
#include "web/CPWebAccess.h"
#include "web/ScriptLineParameters.h"
#include "web/WebBrowserOpener.h"

namespace {

constexpr std::string_view kReturn = "RETURN";
constexpr std::string_view kSecretMask = "****";
constexpr size_t kInputNameMax = 32;

struct KindWord {
    std::string_view word;
    uint8_t kind;
};

constexpr KindWord kKindWords[] = {
    {"PAGE", HtmlItemKind::kPage},         {"FRAMESET", HtmlItemKind::kFrameSet},
    {"FRAME", HtmlItemKind::kFrame},       {"FORM", HtmlItemKind::kForm},
    {"TABLE", HtmlItemKind::kTable},       {"TABLEHEADER", HtmlItemKind::kTableHeader},
    {"TABLEROW", HtmlItemKind::kTableRow}, {"TABLEDATA", HtmlItemKind::kTableData},
    {"LINK", HtmlItemKind::kLink},         {"IMAGE", HtmlItemKind::kImage},
    {"INPUT", HtmlItemKind::kInput},       {"SELECT", HtmlItemKind::kSelect},
    {"OPTION", HtmlItemKind::kOption},
};

uint8_t SearchScope(std::string_view level)
{
    if (level == "SAME")
        return ElementSearchScope::kSame;
    if (level == "SUB")
        return ElementSearchScope::kSub;
    if (level == "ALLSUB")
        return ElementSearchScope::kAllSub;
    return ElementSearchScope::kAll;
}

uint8_t TextTest(std::string_view test)
{
    if (test == "NOTEQUAL")
        return ElementTextTest::kNotEqual;
    if (test == "BEGINSWITH")
        return ElementTextTest::kBeginsWith;
    if (test == "CONTAINS")
        return ElementTextTest::kContains;
    return ElementTextTest::kEqual;
}

bool HasValueText(uint8_t kind)
{
    return kind == HtmlItemKind::kLink || kind == HtmlItemKind::kImage || kind == HtmlItemKind::kInput ||
           kind == HtmlItemKind::kSelect || kind == HtmlItemKind::kOption;
}

bool IsMethod(const Str255& method, std::string_view wanted)
{
    return EqualHtmlName(method.View(), wanted);
}

Str255 CutName(const Str255& name)
{
    return Str255::FromBytes(name.View().substr(0, kInputNameMax));
}

// ONERROR: RETURN as written (unquoted, capitals) ends the run, kept once seen; any other
// value names a label.
struct OnError {
    bool returnFlag = false;
    Str255 label;

    bool Take(const Str255& name, const Str255& rawText, const Str255& value)
    {
        if (name.View() != "ONERROR")
            return false;
        if (rawText.View() == kReturn)
            returnFlag = true;
        else
            label = value;
        return true;
    }
};

// Keeps the reader's trace off while a statement reads its items, so that it traces them
// itself (secrets masked).
class TraceOff {
public:
    explicit TraceOff(CPSimpleScriptReader& reader) : mReader(reader), mStream(reader.GetTraceStream())
    {
        reader.SetTraceStream(nullptr);
    }
    ~TraceOff() { mReader.SetTraceStream(mStream); }
    TraceOff(const TraceOff&) = delete;
    TraceOff& operator=(const TraceOff&) = delete;

private:
    CPSimpleScriptReader& mReader;
    CPStream* mStream;
};

} // namespace

uint8_t HtmlElementKind(std::string_view target)
{
    for (const KindWord& entry : kKindWords) {
        if (entry.word == target)
            return entry.kind;
    }
    return HtmlItemKind::kUndefined;
}

bool CPWebAccess::DoDownload(int32_t level, CPSimpleScriptReader& reader, bool more)
{
    Str255 method, url, sessionName, pageName;
    OnError onError;
    const bool atEnd =
        ReadLineParameters(reader, more, [&](const Str255& name, const Str255& raw, const Str255& value) {
            if (name.View() == "METHOD")
                method = value;
            else if (name.View() == "URL")
                url = value;
            else if (name.View() == "SESSION")
                sessionName = value;
            else if (name.View() == "PAGE")
                pageName = value;
            else
                onError.Take(name, raw, value);
        });

    int32_t found = 0;
    std::shared_ptr<CPHtmlWebSession> session;
    if (sessionName.GetLength() == 0 || !FindSession(sessionName, found, session))
        session = std::make_shared<CPHtmlWebSession>();
    std::shared_ptr<CPHtmlWebPage> page;
    if (pageName.GetLength() == 0 || !FindPage(pageName, found, page))
        page = std::make_shared<CPHtmlWebPage>();
    session->SetCookieJar(&GetCookieJar());
    session->SetCookieStore(mCookieStore.get());

    bool done = true;
    try {
        if (method.GetLength() == 0 || IsMethod(method, "GET"))
            done = url.GetLength() > 0 ? session->GetPage(url, *page) : session->GetSessionPage(*page);
        else if (IsMethod(method, "POST"))
            done = url.GetLength() > 0 ? session->PostPage(url, *page) : session->PostSessionPage(*page);
    } catch (const CPException& failure) {
        // The person's stop of the request ends the run, as a cancel does.
        if (failure.GetCode() == kExceptionSilent)
            throw;
        done = false;
    } catch (const CPErrorCode&) {
        done = false;
    }

    CPStream* trace = GetTraceStream();
    if (trace != nullptr) {
        Str255 address, text;
        session->ResolveURL(address);
        TraceText(std::string("\rURL: ").append(address.View()));
        TraceText(std::string("\rHEADER: ").append(session->GetRequestHeadersText(address, text).View()));
        TraceText(std::string("\rBODY: ").append(session->GetFormDataText(text).View()));
    }
    if (!done) {
        // The page was emptied: no item of an earlier answer stays searchable.
        page->Parse();
        return Failed(level, reader, onError.returnFlag, onError.label, atEnd);
    }
    if (trace != nullptr) {
        TraceText("\rPROPERTIES:\r");
        page->WriteProperties(*trace);
        TraceText("\rCONTENT:\r");
        page->WriteContent(*trace);
    }
    page->Parse();
    if (trace != nullptr) {
        TraceText("\rITEMS:\r");
        page->WriteItems(*trace);
    }
    if (pageName.GetLength() > 0)
        StorePage(level, pageName, page);
    if (sessionName.GetLength() > 0)
        StoreSession(level, sessionName, session);
    return atEnd;
}

bool CPWebAccess::DoSetMarker(int32_t level, CPSimpleScriptReader& reader, bool more)
{
    Str255 marker, pageName, action, target, levelWord, var, test, name, value, get;
    int32_t index = 1;
    OnError onError;
    const bool atEnd =
        ReadLineParameters(reader, more, [&](const Str255& key, const Str255& raw, const Str255& text) {
            const std::string_view k = key.View();
            if (k == "MARKER")
                marker = text;
            else if (k == "PAGE")
                pageName = text;
            else if (k == "ACTION")
                action = text;
            else if (k == "TARGET")
                target = text;
            else if (k == "INDEX")
                index = stored::PStringToInteger(text.GetPtr());
            else if (k == "LEVEL")
                levelWord = text;
            else if (k == "VAR")
                var = text;
            else if (k == "TEST")
                test = text;
            else if (k == "NAME")
                name = text;
            else if (k == "VALUE")
                value = text;
            else if (k == "GET")
                get = text;
            else
                onError.Take(key, raw, text);
        });

    int32_t pageLevel = 0;
    std::shared_ptr<CPHtmlWebPage> page;
    if (pageName.GetLength() == 0 || !FindPage(pageName, pageLevel, page))
        return atEnd;
    if (action.View() == "SET") {
        int32_t varLevel = 0;
        Str255 saved;
        if (marker.GetLength() > 0 && GetVariable(marker, varLevel, saved))
            page->SetMarker(stored::PStringToInteger(saved.GetPtr()));
        return atEnd;
    }
    if (action.View() != "FINDNEXT")
        return atEnd;

    const uint8_t kind = HtmlElementKind(target.View());
    const uint8_t scope = SearchScope(levelWord.View());
    const uint8_t textTest = TextTest(test.View());
    bool found = false;
    if (name.GetLength() > 0)
        found = page->FindMatchingItem(kind, textTest, name.View(), true, scope);
    else if (value.GetLength() > 0)
        found = page->FindMatchingItem(kind, textTest, value.View(), false, scope);
    else if (index > 0)
        found = page->FindNthItem(kind, index, scope);
    if (!found)
        return Failed(level, reader, onError.returnFlag, onError.label, atEnd);

    const uint32_t at = uint32_t(page->GetMarker());
    uint8_t number[kPStringMax + 1];
    TraceText(
        std::string("\rRESULT: Marker=").append(PStringView(IntegerToPString(page->GetMarker(), number))));
    if (var.GetLength() == 0)
        return atEnd;
    HtmlText text;
    if (get.View() != "TEXT" && HasValueText(kind)) {
        CPHtmlParserItem item;
        page->GetItem(at, item);
        item.GetValue(text);
        SetVariable(level, var, Str255(text));
    } else if (page->HasContent()) {
        GetHtmlItemText(*page, at, text);
        SetVariable(level, var, Str255(text));
    }
    return atEnd;
}

bool CPWebAccess::DoGetMarker(int32_t level, CPSimpleScriptReader& reader, bool more)
{
    Str255 pageName, marker;
    const bool atEnd =
        ReadLineParameters(reader, more, [&](const Str255& key, const Str255&, const Str255& text) {
            if (key.View() == "PAGE")
                pageName = text;
            else if (key.View() == "MARKER")
                marker = text;
        });
    int32_t pageLevel = 0;
    std::shared_ptr<CPHtmlWebPage> page;
    if (pageName.GetLength() == 0 || marker.GetLength() == 0 || !FindPage(pageName, pageLevel, page))
        return atEnd;
    uint8_t number[kPStringMax + 1];
    SetVariable(level, marker, Str255(IntegerToPString(page->GetMarker(), number)));
    return atEnd;
}

bool CPWebAccess::DoNewSession(int32_t level, CPSimpleScriptReader& reader, bool more)
{
    Str255 name, pageName;
    const bool atEnd =
        ReadLineParameters(reader, more, [&](const Str255& key, const Str255&, const Str255& text) {
            if (key.View() == "NAME")
                name = text;
            else if (key.View() == "PAGE")
                pageName = text;
        });
    int32_t pageLevel = 0;
    std::shared_ptr<CPHtmlWebPage> page;
    std::shared_ptr<CPHtmlWebSession> session;
    if (pageName.GetLength() > 0 && FindPage(pageName, pageLevel, page)) {
        const int32_t marker = page->GetMarker();
        if (marker >= 1 && uint32_t(marker) <= page->GetItemCount())
            session = std::make_shared<CPHtmlWebSession>(*page, uint32_t(marker));
    }
    if (!session)
        session = std::make_shared<CPHtmlWebSession>();
    if (name.GetLength() > 0)
        StoreSession(level, name, session);
    return atEnd;
}

bool CPWebAccess::DoSetInput(int32_t level, CPSimpleScriptReader& reader, bool more)
{
    struct Item {
        Str255 name, raw, value;
    };
    std::vector<Item> items;
    Str255 sessionName, name, value, from;
    int32_t x = 0;
    int32_t y = 0;
    bool atEnd = false;
    {
        const TraceOff quiet(reader);
        atEnd =
            ReadLineParameters(reader, more, [&](const Str255& key, const Str255& raw, const Str255& text) {
                items.push_back({key, raw, text});
                const std::string_view k = key.View();
                if (k == "SESSION")
                    sessionName = text;
                else if (k == "NAME")
                    name = CutName(text);
                else if (EqualHtmlName(k, "VALUE"))
                    value = text;
                else if (EqualHtmlName(k, "FROM"))
                    from = text;
                else if (EqualHtmlName(k, "X"))
                    x = stored::PStringToInteger(text.GetPtr());
                else if (EqualHtmlName(k, "Y"))
                    y = stored::PStringToInteger(text.GetPtr());
            });
    }
    int32_t found = 0;
    std::shared_ptr<CPHtmlWebSession> session;
    const bool known = sessionName.GetLength() > 0 && FindSession(sessionName, found, session);

    bool secret = false;
    if (known && name.GetLength() > 0) {
        const CPArray_T<CPHtmlInputItem>& inputs = session->GetInputs();
        for (uint32_t i = 1; i <= inputs.GetCount() && !secret; ++i) {
            const CPHtmlInputItem entry = inputs.GetItem(i);
            if (port::EqualText(HtmlTextView(entry.name), name.View(), true))
                secret = entry.type == HtmlInputType::kPassword;
        }
    }
    if (GetTraceStream() != nullptr) {
        for (const Item& item : items) {
            if (item.name.GetLength() == 0)
                continue;
            const bool mask = secret && EqualHtmlName(item.name.View(), "VALUE");
            std::string line(", ");
            line.append(item.name.View()).append("=").append(mask ? kSecretMask : item.raw.View());
            line.append(" [").append(mask ? kSecretMask : item.value.View()).append("]");
            TraceText(line);
        }
    }
    if (!known)
        return atEnd;
    std::shared_ptr<CPHtmlWebSession> source;
    if (from.GetLength() > 0 && FindSession(from, found, source)) {
        // A copy first: a session copied into itself gets its entries once more.
        const CPArray_T<CPHtmlInputItem> copied = source->GetInputs();
        for (uint32_t i = 1; i <= copied.GetCount(); ++i)
            session->GetInputs().AppendItem(copied.GetItem(i));
    } else if (name.GetLength() > 0) {
        session->SetInput(name, value);
    } else if (x > 0 || y > 0) {
        session->SetClickPosition(x, y);
    }
    return atEnd;
}

bool CPWebAccess::DoGetInput(int32_t level, CPSimpleScriptReader& reader, bool more)
{
    Str255 sessionName, name, var;
    const bool atEnd =
        ReadLineParameters(reader, more, [&](const Str255& key, const Str255&, const Str255& text) {
            if (key.View() == "SESSION")
                sessionName = text;
            else if (key.View() == "NAME")
                name = CutName(text);
            else if (EqualHtmlName(key.View(), "VAR"))
                var = text;
        });
    int32_t found = 0;
    std::shared_ptr<CPHtmlWebSession> session;
    if (name.GetLength() == 0 || sessionName.GetLength() == 0 || !FindSession(sessionName, found, session))
        return atEnd;
    Str255 value;
    session->GetInput(name, value);
    if (var.GetLength() > 0)
        SetVariable(level, var, value);
    return atEnd;
}

bool CPWebAccess::DoBrowser(int32_t, CPSimpleScriptReader& reader, bool more)
{
    Str255 url;
    const bool atEnd = ReadLineParameter(reader, more, "URL", url);
    if (url.GetLength() > 0)
        OpenURLInBrowser(url.View());
    return atEnd;
}
