/*
 * Words the refusal in two layers: a cause naming the file, then the sentence that takes this
 * cause in place of its ^1. FirstWrittenBehind finds the stream to report, and the public
 * constructor asks that stream again how it stands.
 */
#include "foundation/CPFileChangedBehind.h"

#include "foundation/CPFileSpec.h"
#include "foundation/CPFileStream.h"
#include "foundation/PStringFunctions.h"

namespace {

constexpr int16_t kBehindTextsList = 490;
constexpr int16_t kTextBehindChangeNotStored = 60; // 49060 "La modification n'a pas été enregistrée : ^1."
constexpr int16_t kTextBehindCut = 43; // 49043 "le fichier « ^1 » a été raccourci par un autre programme"
constexpr int16_t kTextBehindRewritten = 79; // 49079 "le fichier « ^1 » a été récrit ou daté sur place …"

Str255 BehindCause(const CPFileSpec& file, bool cut)
{
    // Any standing other than kCut is worded as rewritten, so build the exception only for a file
    // known to be changed.
    return TextNamingFile(kBehindTextsList, cut ? kTextBehindCut : kTextBehindRewritten, file);
}

Str255 BehindChangeText(const Str255& cause)
{
    Str255 message = Str255::FromStringTable(kBehindTextsList, kTextBehindChangeNotStored);
    ReplacePlaceholder(message.GetPtr(), 1, cause.GetPtr());
    return message;
}

} // namespace

CPFileChangedBehind::CPFileChangedBehind(CPFileStream& file)
    : CPFileChangedBehind([&file] {
          CPFileSpec spec;
          file.GetSpec(spec);
          return BehindCause(spec, file.WrittenBehind() == CPFileStanding::kCut);
      }())
{
}

// The full message is a temporary; this works because CPException copies the text before the
// temporary dies.
CPFileChangedBehind::CPFileChangedBehind(const Str255& cause)
    : CPException(BehindChangeText(cause).GetPtr()), mCause(cause)
{
}

CPFileStream* FirstWrittenBehind(std::initializer_list<CPFileStream*> files)
{
    for (CPFileStream* file : files)
        if (file != nullptr && file->WrittenBehind() != CPFileStanding::kInPlace)
            return file;
    return nullptr;
}
