#pragma once
// The benchmarks' files in their temporary folder, named in the program's form.

#include "foundation/CPFileSpec.h"
#include "foundation/Str255.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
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

// A new folder "/tmp/<prefix>-XXXXXX", removed with all it holds at the end.
class BenchFolder {
public:
    explicit BenchFolder(const std::string& prefix)
    {
        std::string pattern = "/tmp/" + prefix + "-XXXXXX";
        mPath = mkdtemp(pattern.data());
    }
    ~BenchFolder() { std::filesystem::remove_all(mPath); }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    const std::string& Path() const { return mPath; }
    CPFileSpec Spec(const std::string& name) const { return FileInFolder(mPath, name); }

private:
    std::string mPath;
};

} // namespace bench
