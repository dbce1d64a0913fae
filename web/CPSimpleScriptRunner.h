#pragma once
// Runs the line-based script language: a text is read twice (labels, then statements), every
// statement goes first to CustomStatement so that the classes built on the runner (web access,
// show views) add their own, and results reach the caller through the variables and CallBack.
// Keeps the variables and labels of all its runs, numbers each run, and opens named scripts at
// its location through ScriptSource.

#include "foundation/CPArray.h"
#include "foundation/PStringFunctions.h"
#include "foundation/ScriptLocation.h"
#include "foundation/Str255.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

class CPCommandHandler;
class CPSimpleScriptReader;
class CPStream;
class ScriptSource;

// One label: the position of the first character of its LABEL line in its run's text.
struct CPSimpleScriptLabel {
    int32_t scriptNumber;
    uint8_t name[kPStringMax + 1];
    int32_t position;
};

// One variable; the script number is that of the run that created it.
struct CPSimpleScriptVar {
    int32_t scriptNumber;
    uint8_t name[kPStringMax + 1];
    uint8_t value[kPStringMax + 1];
};

// One parameter of a CALLBACK line.
struct CPSimpleScriptCallBackParam {
    uint8_t name[kPStringMax + 1];
    uint8_t value[kPStringMax + 1];
};

// The runner's tables: typed arrays with 32-bit indexes, searched from the last entry back.
template <typename X> class CPSimpleScriptTable : public CPArray_T<X> {
public:
    // The index of the last item that `match` accepts, 0 when none.
    template <typename Match> uint32_t FindLast(Match match) const
    {
        const uint32_t count = this->GetCount();
        if (count == 0)
            return 0;
        const uint8_t* first = this->ItemAddress(1);
        for (uint32_t index = count; index > 0; --index) {
            const X* item = reinterpret_cast<const X*>(first + size_t(index - 1) * sizeof(X));
            if (match(*item))
                return index;
        }
        return 0;
    }
    // Removes every item that `match` accepts, keeping the order of the others.
    template <typename Match> void RemoveAllOf(Match match)
    {
        for (uint32_t index = 1; index <= this->GetCount();) {
            if (match(this->GetItem(index)))
                this->RemoveItemAt(index);
            else
                ++index;
        }
    }
};

// The keywords of the language and the parameter names and values of its statements.
namespace ScriptKeyword {
inline constexpr std::string_view kScript = "SCRIPT";
inline constexpr std::string_view kBeep = "BEEP";
inline constexpr std::string_view kBreak = "BREAK";
inline constexpr std::string_view kRem = "REM";
inline constexpr std::string_view kInclude = "INCLUDE";
inline constexpr std::string_view kDo = "DO";
inline constexpr std::string_view kSet = "SET";
inline constexpr std::string_view kWait = "WAIT";
inline constexpr std::string_view kAlert = "ALERT";
inline constexpr std::string_view kConfirm = "CONFIRM";
inline constexpr std::string_view kYesOrNot = "YESORNOT";
inline constexpr std::string_view kAsk = "ASK";
inline constexpr std::string_view kGoto = "GOTO";
inline constexpr std::string_view kCallBack = "CALLBACK";
inline constexpr std::string_view kLabel = "LABEL";
inline constexpr std::string_view kVers = "VERS";
inline constexpr std::string_view kVersion = "1.0";
inline constexpr std::string_view kFolder = "FOLDER";
inline constexpr std::string_view kFile = "FILE";
inline constexpr std::string_view kName = "NAME";
inline constexpr std::string_view kValue = "VALUE";
inline constexpr std::string_view kFrom = "FROM";
inline constexpr std::string_view kTo = "TO";
inline constexpr std::string_view kAs = "AS";
inline constexpr std::string_view kNumber = "NUMBER";
inline constexpr std::string_view kDate = "DATE";
inline constexpr std::string_view kTime = "TIME";
inline constexpr std::string_view kMessage = "MESSAGE";
inline constexpr std::string_view kOk = "OK";
inline constexpr std::string_view kCancel = "CANCEL";
inline constexpr std::string_view kVar = "VAR";
inline constexpr std::string_view kDefault = "DEFAULT";
} // namespace ScriptKeyword

// INCLUDE and DO nest at most this many runs deep; a deeper one ends the whole run with an error.
constexpr int32_t kMaxScriptNesting = 32;

class CPSimpleScriptRunner {
public:
    // The owner is kept for the classes built on the runner; not owned.
    CPSimpleScriptRunner(CPCommandHandler* owner, const ScriptLocation& location);
    virtual ~CPSimpleScriptRunner();
    CPSimpleScriptRunner(const CPSimpleScriptRunner&) = delete;
    CPSimpleScriptRunner& operator=(const CPSimpleScriptRunner&) = delete;

    // Variables: one name space for all runs, names compared without case, the last added
    // first. Setting answers whether the variable existed (it then keeps its name and number).
    virtual bool SetVariable(int32_t scriptNumber, const Str255& name, const Str255& value);
    virtual bool GetVariable(const Str255& name, int32_t& scriptNumber, Str255& value) const;
    // The text with each known <name> replaced by its value (an unknown one kept as written)
    // and double quotes taken away; answers `expanded`.
    virtual Str255& ExpandText(const Str255& text, Str255& expanded) const;
    // Both passes over the stream under that script number.
    virtual void RunStream(CPStream& stream, int32_t scriptNumber);
    // Asked first for every statement: true when the line was taken; `stop` ends the run.
    virtual bool CustomStatement(int32_t scriptNumber, CPSimpleScriptReader& reader, const Str255& keyword,
                                 bool more, bool& stop);
    // The built-in statements: each reads its line's parameters and answers whether the run stops.
    virtual bool ScriptStatement(int32_t scriptNumber, CPSimpleScriptReader& reader, bool more);
    virtual bool IncludeStatement(int32_t scriptNumber, CPSimpleScriptReader& reader, bool more);
    virtual bool DoStatement(int32_t scriptNumber, CPSimpleScriptReader& reader, bool more);
    virtual bool SetStatement(int32_t scriptNumber, CPSimpleScriptReader& reader, bool more);
    virtual bool WaitStatement(int32_t scriptNumber, CPSimpleScriptReader& reader, bool more);
    virtual bool AlertStatement(int32_t scriptNumber, CPSimpleScriptReader& reader, bool more);
    virtual bool ConfirmStatement(int32_t scriptNumber, CPSimpleScriptReader& reader, bool more);
    virtual bool YesOrNotStatement(int32_t scriptNumber, CPSimpleScriptReader& reader, bool more);
    virtual bool AskStatement(int32_t scriptNumber, CPSimpleScriptReader& reader, bool more);
    virtual bool LabelStatement(int32_t scriptNumber, CPSimpleScriptReader& reader, bool more);
    virtual bool GotoStatement(int32_t scriptNumber, CPSimpleScriptReader& reader, bool more);
    virtual bool CallBackStatement(int32_t scriptNumber, CPSimpleScriptReader& reader, bool more);
    // The values of a CALLBACK line; true ends the run, which is what the base runner answers.
    virtual bool CallBack(CPArray_T<CPSimpleScriptCallBackParam>& params);
    // Removes the labels and the variables of that run; answers true.
    virtual bool ForgetScript(int32_t scriptNumber);
    // Writes the characters to the trace stream, when one is set.
    virtual void Trace(ConstPStr text);

    // Opens the script of that name at the runner's location and runs it under a new number.
    // A disk file that cannot be opened, a refused web script or an error inside the run raises.
    void RunScript(ConstPStr name);
    void RunScript(const Str255& name) { RunScript(name.GetPtr()); }
    // Runs an opened script under a new number, or under the given one (INCLUDE).
    void RunSource(ScriptSource& source);
    void IncludeSource(ScriptSource& source, int32_t scriptNumber);
    void SetTraceStream(CPStream* stream) { mTraceStream = stream; }
    CPStream* GetTraceStream() const { return mTraceStream; }

    // Labels belong to a run: setting answers whether that run's label existed.
    bool SetLabel(int32_t scriptNumber, const Str255& name, int32_t position);
    bool FindLabel(const Str255& name, int32_t scriptNumber, int32_t& position) const;

    // For the statements that jump: moves the reader to the label of that name and run when
    // there is one and answers true; an empty name or an unknown label changes nothing.
    bool FollowLabel(int32_t scriptNumber, CPSimpleScriptReader& reader, const Str255& name);

    CPCommandHandler* GetOwner() const { return mOwner; }
    const ScriptLocation& GetLocation() const { return mLocation; }
    int32_t GetScriptCounter() const { return mScriptCounter; }
    uint32_t CountLabels() const { return mLabels.GetCount(); }
    uint32_t CountVariables() const { return mVariables.GetCount(); }

protected:
    // Raises when one more nested run would pass kMaxScriptNesting.
    void CheckNesting() const;

private:
    using StatementFunction = bool (CPSimpleScriptRunner::*)(int32_t, CPSimpleScriptReader&, bool);
    struct StatementEntry {
        std::string_view keyword;
        StatementFunction statement;
    };
    static const StatementEntry kStatements[];

    void FirstPass(CPSimpleScriptReader& reader, int32_t scriptNumber);
    void SecondPass(CPSimpleScriptReader& reader, int32_t scriptNumber);
    // INCLUDE and DO: the location after the line's FOLDER items and the named script.
    bool RunNamedScriptOfLine(int32_t scriptNumber, CPSimpleScriptReader& reader, bool more,
                              std::string_view nameParameter, bool include);

    CPCommandHandler* mOwner;
    ScriptLocation mLocation;
    int32_t mScriptCounter = 0;
    int32_t mNesting = 0; // runs in progress, the outermost included
    CPStream* mTraceStream = nullptr;
    CPSimpleScriptTable<CPSimpleScriptLabel> mLabels;
    CPSimpleScriptTable<CPSimpleScriptVar> mVariables;
};
