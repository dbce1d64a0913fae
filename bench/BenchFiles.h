#pragma once
// The benchmarks' files in their temporary folder, named in the program's form.

#include "foundation/CPFileSpec.h"
#include "foundation/Str255.h"

#include <algorithm>
#include <string>

namespace bench {

inline CPFileSpec FileInFolder(const std::string& folder, const std::string& name)
{
    std::string path = folder + "/" + name;
    std::replace(path.begin(), path.end(), '/', '\\');
    CPFileSpec spec;
    MakeFileSpecFromPath(Str255::FromUtf8(path).GetPtr(), spec);
    return spec;
}

} // namespace bench
