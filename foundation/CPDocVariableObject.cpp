/*
 * Walks a document image byte by byte and overwrites each completed mark in place, so the bytes
 * around it never move. ExpandVariables carries the whole job: it picks the mark bytes from the
 * template's type, reads the file into a memory handle, has ReplaceVariables run a MarkWalker over
 * it, then hands the result to port::ReplaceFileContents. The walker holds the state of one mark
 * at a time, so its steps must come in ascending order. Values come from the caller's callback or,
 * for names starting with ¿, from a question put to the user.
 */
#include "foundation/CPDocVariableObject.h"

#include "foundation/CPDialogServices.h"
#include "foundation/CPException.h"
#include "foundation/CPFileSpec.h"
#include "foundation/CPFileStream.h"
#include "foundation/CPViewServices.h"
#include "foundation/MacWinText.h"
#include "foundation/NotStoredTexts.h"
#include "foundation/Str255.h"
#include "foundation/SystemUtilities.h"
#include "port/sys/Files.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace {

constexpr uint8_t kBlank = ' ';
constexpr uint8_t kSharp = '#';
constexpr uint8_t kQuestionStart = 0xBF; // '¿' in Windows-1252
constexpr size_t kValueMax = kPStringMax;
// A question name asks the user only when more than this share of it reads as a question.
constexpr double kQuestionShare = 0.6;

// The characters that count as question text besides ASCII letters and digits, in the stored
// Mac character set.
const std::string& QuestionCharacters()
{
    // Built once, at the first call. Its bytes go through the same WinToMacChar as the name
    // characters tested against it, so both sides are compared in one character set.
    static const std::string characters = [] {
        const Str255 windows = Str255::FromUtf8(" &é\"'(§è!çà)=/*-+$€£?,;.:<>@#");
        std::string mac;
        for (const char c : windows.View()) {
            mac.push_back(char(WinToMacChar(uint8_t(c))));
        }
        return mac;
    }();
    return characters;
}

bool IsAsciiLetterOrDigit(uint8_t c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// Blanks and accented letters are no name characters, so ordinary quoted text such as « Bonjour »
// ends the mark at its first blank and stays as written.
bool IsNameCharacter(uint8_t c)
{
    return IsAsciiLetterOrDigit(c) || c == '_' || c == '%';
}

bool IsQuestionName(const std::string& name)
{
    return !name.empty() && uint8_t(name[0]) == kQuestionStart;
}

// A question is asked only for a name that reads mostly as text, so that a mark like «¿#1?»
// in a document is left alone.
bool LooksLikeQuestion(const std::string& name)
{
    const std::string& set = QuestionCharacters();
    int count = 0;
    for (size_t k = 1; k < name.size(); ++k) {
        const uint8_t c = uint8_t(name[k]);
        if (IsAsciiLetterOrDigit(c) || CharInSet(WinToMacChar(c), set.data(), int16_t(set.size()))) {
            ++count;
        }
    }
    // The size includes the leading ¿, which the count leaves out: «¿ab» gives 2 against 1.8 and
    // is asked, «¿a» gives 1 against 1.2 and is not.
    return name.size() > 1 && count > kQuestionShare * double(name.size());
}

void AppendCut(std::string& value, std::string_view more)
{
    // The inner min keeps the unsigned subtraction from wrapping. With 3 places left, a
    // 10-character piece adds its first 3.
    value.append(more.substr(0, kValueMax - std::min(value.size(), kValueMax)));
}

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && uint8_t(text.front()) == kBlank) {
        text.remove_prefix(1);
    }
    while (!text.empty() && uint8_t(text.back()) == kBlank) {
        text.remove_suffix(1);
    }
    return text;
}

// One pass over the image; each mark is replaced at its close mark.
class MarkWalker {
public:
    MarkWalker(uint8_t* bytes, DocVariableCallback callback, void* context, uint8_t openMark,
               uint8_t closeMark)
        : mBytes(bytes), mCallback(callback), mContext(context), mOpen(openMark), mClose(closeMark)
    {
    }

    // Bytes are written only at a close mark and never beyond it, so inserted values are not
    // scanned again, and a mark still open at the end of the image stays untouched.
    void Step(size_t i)
    {
        const uint8_t b = mBytes[i];
        // An open mark inside a mark starts afresh: of «A«B» only «B» is replaced.
        if (b == mOpen) {
            StartMark(i);
            return;
        }
        if (!mInMark) {
            return;
        }
        // «» and «#» name nothing and stay as they are. At the end of «A#» the name is empty too,
        // but mNamed lets that mark be replaced.
        if (b == mClose && mName.empty() && !mNamed) {
            mInMark = false;
            return;
        }
        // A # ends a name just as the close mark does, so «A#B» joins two values. The lookup must
        // come before InMark, which works on the finished mValue.
        if ((b == kSharp || b == mClose) && !mName.empty() && !EndName()) {
            return;
        }
        InMark(i, b);
    }

private:
    void StartMark(size_t i)
    {
        mInMark = true;
        mStart = i;
        mNamed = mRightAligned = mZeroSeen = false;
        mName.clear();
        mValue.clear();
    }

    // Looks the name up (or asks its question) and adds what it gives to the value; false when
    // the mark turns out to be no variable mark.
    bool EndName()
    {
        if (IsQuestionName(mName)) {
            if (!LooksLikeQuestion(mName)) {
                mInMark = false;
                return false;
            }
            Str255 answer;
            if (AskText(Str255::FromBytes(std::string_view(mName).substr(1)), answer)) {
                AppendCut(mValue, answer.View());
            }
        } else {
            Str255 value;
            // A name the callback rejects adds nothing, yet the mark still counts as named; with
            // no other value it ends up as blanks.
            if (mCallback != nullptr && mCallback(Str255::FromBytes(mName), value, mContext)) {
                AppendCut(mValue, value.View());
            }
        }
        mNamed = true;
        mName.clear();
        return true;
    }

    void InMark(size_t i, uint8_t b)
    {
        // A zero is taken as the high byte of a character stored in two bytes, low byte first. It
        // is remembered so that a # right after the open mark is recognised at mStart + 2 as well
        // as at mStart + 1.
        if (b == 0) {
            mZeroSeen = true;
        } else if (b == mClose) {
            ReplaceRegion(i);
            mInMark = false;
        } else if (b == kSharp) {
            if (i == mStart + 1 || (mZeroSeen && i == mStart + 2)) {
                mRightAligned = true;
            } else if (mValue.size() >= kValueMax) {
                // No room is left for the separator: the mark is given up and keeps its text.
                mInMark = false;
            } else if (!mValue.empty()) {
                // The blank separates two values. When the first one is empty none is added, so no
                // gap is left in front.
                mValue.push_back(char(kBlank));
            }
        } else if (IsNameCharacter(b) || (b == kQuestionStart && mName.empty()) || IsQuestionName(mName)) {
            // Once ¿ stands first, bytes outside the name characters join the name too, so a
            // question may hold blanks and punctuation.
            if (mName.size() >= kValueMax) {
                mInMark = false;
            } else {
                mName.push_back(char(b));
            }
        } else {
            mInMark = false;
        }
    }

    // Blanks over k characters from p; zero bytes are stepped over, never written.
    void BlankFill(size_t& p, size_t end, size_t k)
    {
        // k counts characters, not bytes: over a two-byte character the blank replaces the low
        // byte and the zero is stepped over.
        for (; k > 0 && p <= end; --k) {
            if (mBytes[p] != 0) {
                mBytes[p++] = kBlank;
            }
            if (p <= end && mBytes[p] == 0) {
                ++p;
            }
        }
    }

    // The length counts nonzero bytes, both marks included, which gives characters for one-byte
    // and two-byte text alike. «NOM» has 5, so the value Li becomes Li and three blanks; «#NOM»
    // has 6 and becomes four blanks and Li. A longer value loses its end.
    void ReplaceRegion(size_t end)
    {
        const size_t length =
            size_t(std::count_if(mBytes + mStart, mBytes + end + 1, [](uint8_t c) { return c != 0; }));
        const std::string_view value = Trimmed(mValue).substr(0, length);
        size_t p = mStart;
        if (mRightAligned) {
            BlankFill(p, end, length - value.size());
        }
        for (const char c : value) {
            if (p > end) {
                break;
            }
            // A zero after p shows a two-byte character, so both its bytes are written. The test
            // on end comes first so that neither the look ahead nor the write leaves the region.
            if (p < end && mBytes[p + 1] == 0) {
                uint8_t low = 0;
                uint8_t high = 0;
                WinCharToUnicode(uint8_t(c), low, high);
                mBytes[p] = low;
                mBytes[p + 1] = high;
                p += 2;
            } else {
                mBytes[p++] = uint8_t(c);
            }
        }
        if (!mRightAligned) {
            BlankFill(p, end, length - value.size());
        }
    }

    uint8_t* mBytes;
    DocVariableCallback mCallback;
    void* mContext;
    uint8_t mOpen;
    uint8_t mClose;
    bool mInMark = false;
    size_t mStart = 0;
    bool mNamed = false;
    bool mRightAligned = false;
    bool mZeroSeen = false;
    std::string mName;
    std::string mValue;
};

std::string DocumentPathOf(const CPFileSpec& spec)
{
    uint8_t path[kPStringMax + 1];
    FileSpecToPath(spec, path);
    return std::string(PStringView(path));
}


void ReadWhole(CPFileStream& stream, Handle image)
{
    HandleLock lock(image);
    int32_t count = int32_t(GetHandleSize(image));
    stream.Seek(0, kSeekFromStart);
    const int32_t expected = count;
    stream.Read(lock.GetData(), count);
    // Read hands back the number of bytes it got in count. A short read throws, so a partly filled
    // image is never expanded.
    if (count != expected) {
        throw CPException(int32_t(port::kErrorGeneralFailure), kErrorTextList, kTextGeneralError);
    }
}

} // namespace

CPDocVariableObject::CPDocVariableObject(CPModelObject& container, int32_t classCode, const Str255& name)
    : CPTempModelObject(container, classCode), mName(name)
{
}

Str255& CPDocVariableObject::GetName(Str255& name)
{
    name = mName;
    return name;
}

bool CPDocVariableObject::GetProperty(FourCharCode, CPPropertyValue&)
{
    return true;
}

void CPDocVariableObject::ReplaceVariables(Handle image, DocVariableCallback callback, void* context,
                                           uint8_t openMark, uint8_t closeMark)
{
    if (image == nullptr) {
        return;
    }
    // The walker keeps the raw pointer for the whole pass, callbacks and questions included, so
    // the lock must last as long as the loop.
    HandleLock lock(image);
    const size_t length = GetHandleSize(image);
    MarkWalker walker(lock.GetData(), callback, context, openMark, closeMark);
    for (size_t i = 0; i < length; ++i) {
        walker.Step(i);
    }
}

bool CPDocVariableObject::ExpandVariables(const CPFileSpec& documentTemplate, const CPFileSpec& output,
                                          DocVariableCallback callback, void* context)
{
    try {
        CPFileStream source(documentTemplate);
        const FourCharCode type = source.GetFileType(true);
        const bool windowsMarks = type == kFileTypeWordDocument || type == kFileTypeSpreadsheet;
        CPFileSpec target = output;
        // The output takes the template's type before the comparison. Otherwise an output given
        // with another type could pass the check and then be written over the template.
        target.type = type;
        if (IsSameFile(documentTemplate, target)) {
            ShowAlertById(kErrorTextList, kTextOutputIsTemplate);
            return false;
        }

        source.Open(kPermissionRead);
        // A negative length would turn into a huge unsigned size, so it is taken as 0.
        CPStackHandle image(uint32_t(std::max<int32_t>(source.GetLength(), 0)));
        ReadWhole(source, image.GetHandle());
        source.Close();
        {
            // The inner scope ends the wait cursor before the alert for a refused write can
            // appear.
            CPWaitCursor wait;
            ReplaceVariables(image.GetHandle(), callback, context, windowsMarks ? kWinOpenMark : kMacOpenMark,
                             windowsMarks ? kWinCloseMark : kMacCloseMark);
        }
        HandleLock lock(image.GetHandle());
        const std::string_view bytes(reinterpret_cast<const char*>(lock.GetData()),
                                     GetHandleSize(image.GetHandle()));
        // Written whole or not at all: a refusal names the document and why.
        if (const uint32_t error = port::ReplaceFileContents(DocumentPathOf(target), bytes)) {
            ShowAlert(FileNotWrittenText(target, int32_t(error)));
            return false;
        }
        return true;
    } catch (const CPException& exception) {
        if (exception.GetCode() != kExceptionSilent) {
            ShowErrorById(exception.GetCode(), kErrorTextList, kTextGeneralError);
        }
    } catch (...) {
        // Codes raised by ThrowErrorCode are no CPException and end here, as do standard
        // exceptions such as std::bad_alloc.
        ShowAlertById(kErrorTextList, kTextGeneralError);
    }
    return false;
}
