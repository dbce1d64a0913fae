/*
 * Converts between a path and a spec of folder, name and four-byte type, and compares specs. The
 * two conversions are counterparts: the type keeps its dot and is packed low byte first, and the
 * folder may be stored with or without its last backslash.
 */
#include "foundation/CPFileSpec.h"

#include "foundation/Str255.h"

#include "port/sys/Collation.h"
#include "port/sys/Files.h"

#include <algorithm>
#include <string>

namespace {

constexpr uint8_t kBackslash = '\\';
constexpr int kTypeLength = 4;

void AppendCut(std::string& text, std::string_view more)
{
    const size_t room = kPStringMax - std::min<size_t>(text.size(), kPStringMax);
    text.append(more.substr(0, room));
}

} // namespace

bool MakeFileSpecFromPath(ConstPStr path, CPFileSpec& spec)
{
    const std::string_view text = PStringView(path);
    const size_t lastBackslash = text.find_last_of(char(kBackslash));
    const std::string_view folder =
        lastBackslash == std::string_view::npos ? std::string_view() : text.substr(0, lastBackslash + 1);
    std::string_view name = text.substr(folder.size());
    FourCharCode type = 0;
    // Only a dot in fourth place from the end starts a type: FACTURE.DOC gives the name FACTURE
    // and the type .DOC, while page.html keeps its whole name and gets type 0.
    if (name.size() > 3 && name[name.size() - kTypeLength] == '.') {
        const std::string_view extension = name.substr(name.size() - kTypeLength);
        for (int i = 0; i < kTypeLength; ++i)
            type |= FourCharCode(uint8_t(extension[i])) << (8 * i);
        name.remove_suffix(kTypeLength);
    }
    // Built apart first: `path` may lie inside `spec`.
    CPFileSpec result;
    SetPString(result.name, name);
    SetPString(result.folder, folder);
    result.type = type;
    spec = result;
    return true;
}

PStr FileSpecToPath(const CPFileSpec& spec, PStr path, bool withoutType)
{
    std::string text(PStringView(spec.folder));
    if (!text.empty() && text.back() != char(kBackslash) && text.size() < kPStringMax)
        text.push_back(char(kBackslash));
    AppendCut(text, PStringView(spec.name));
    // Slashes are dropped from folder and name alike, after the cut to length but before the type
    // is added.
    std::erase(text, '/');
    if (!withoutType && spec.type != 0) {
        char type[kTypeLength];
        for (int i = 0; i < kTypeLength; ++i)
            type[i] = char(spec.type >> (8 * i));
        AppendCut(text, std::string_view(type, kTypeLength));
    }
    // The text is complete before path is written, so path may lie inside spec.
    return SetPString(path, text);
}

// Nothing is cut and slashes are counted, so the result can exceed what FileSpecToPath delivers; a
// value above kPStringMax tells that the path may not fit.
size_t FileSpecPathLength(const CPFileSpec& spec)
{
    const std::string_view folder = PStringView(spec.folder);
    const bool separator = !folder.empty() && folder.back() != char(kBackslash);
    return folder.size() + (separator ? 1 : 0) + PStringView(spec.name).size() + (spec.type != 0 ? kTypeLength : 0);
}

bool FileSpecsEqual(const CPFileSpec& a, const CPFileSpec& b)
{
    return a.type == b.type && port::EqualText(PStringView(a.folder), PStringView(b.folder), false) &&
           port::EqualText(PStringView(a.name), PStringView(b.name), false);
}

bool IsSameFile(const CPFileSpec& a, const CPFileSpec& b)
{
    // Equal specs are settled without asking the file system. Types are compared as numbers, so
    // .doc and .DOC differ here and are left to the comparison of full paths.
    if (FileSpecsEqual(a, b))
        return true;
    uint8_t pathA[kPStringMax + 1], pathB[kPStringMax + 1];
    FileSpecToPath(a, pathA);
    FileSpecToPath(b, pathB);
    return port::SameFileEntry(PStringView(pathA), PStringView(pathB));
}

bool FolderSpecOf(const CPFileSpec& spec, CPFileSpec& folder)
{
    CPFileSpec copy = spec;
    // With name and type cleared, FileSpecToPath ends the path with a backslash, and the parse
    // then puts all of it into the folder. Without that backslash the last folder would be read as
    // a file name.
    copy.name[0] = 0;
    copy.type = 0;
    uint8_t path[kPStringMax + 1];
    FileSpecToPath(copy, path);
    return MakeFileSpecFromPath(path, folder);
}

Str255 TextNamingFile(int16_t list, int16_t index, const CPFileSpec& spec)
{
    CPFileSpec named = spec;
    // Clearing the folder leaves just name and type to fill the text's ^1.
    named.folder[0] = 0;
    uint8_t name[kPStringMax + 1];
    Str255 text = Str255::FromStringTable(list, index);
    ReplacePlaceholder(text.GetPtr(), 1, FileSpecToPath(named, name));
    return text;
}
