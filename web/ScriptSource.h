#pragma once
// One script text opened for reading from a location and a name: a file of a folder on disk, a
// signed script fetched from the web, or an entry of a files pack, behind one stream. Built on
// the stack for one run or read and destroyed with it.

#include "foundation/CPFileStream.h"
#include "foundation/CPHandleStream.h"
#include "foundation/PStringFunctions.h"
#include "foundation/Str255.h"

#include <cstdint>
#include <string>
#include <string_view>

class CPFilesPack;
class ScriptLocation;

class ScriptSource {
public:
    // A disk file that is missing, cannot be opened or whose name is not one plain name raises
    // with the system's message; a web script that is refused raises (code 1). A failed fetch
    // or a missing pack entry gives an empty text.
    ScriptSource(const ScriptLocation& location, ConstPStr name);
    ~ScriptSource();
    ScriptSource(const ScriptSource&) = delete;
    ScriptSource& operator=(const ScriptSource&) = delete;

    // The text, from position 0; none for a location of no kind.
    CPStream* GetStream();
    // A web script whose fetch failed: what the session told the user (Windows-1252), else empty.
    const std::string& GetFailureText() const { return mFailureText; }

    // A name taken from a script joins a folder on disk only as one plain name: not empty, not
    // "." or "..", without '\' or '/'.
    static bool IsPlainFileName(std::string_view name);
    // What opening a file that is not there raises.
    [[noreturn]] static void ThrowNoSuchFile();

private:
    void OpenDiskFile(ConstPStr name);
    void OpenWebScript();
    void OpenPackEntry(const ScriptLocation& location, ConstPStr name);

    uint8_t mKind;
    CPFileStream mFileStream;
    CPFilesPack* mPack = nullptr;
    int16_t mPackItem = 0;
    Str255 mUrl;
    CPHandleStream mHandleStream;
    std::string mFailureText;
};
