#pragma once
// The file chooser of the desktop: open an existing file or name one to save, with type
// filters. Paths are UTF-8 in the system's form. While a ScriptedUser is installed it answers.

#include <optional>
#include <string>
#include <vector>

namespace port::gui {

struct FileFilter {
    std::string description; // UTF-8
    std::string pattern;     // "*.GDC", "*.*"
};

struct FileChooserRequest {
    bool save = false;
    std::string title;       // UTF-8
    std::string startFolder; // the system's form; empty for the current folder
    std::vector<FileFilter> filters;
    std::string defaultName;   // save: the name proposed
    std::string defaultSuffix; // save: appended to a name typed without extension ("TXT")
};

// Patterns match without regard to case. The open chooser needs an existing file; the save
// chooser an existing folder, and asks before an existing file is replaced. The chosen path,
// or nullopt when the user cancelled.
std::optional<std::string> RunFileChooser(const FileChooserRequest& request);

// A name typed without extension gets the default suffix, as the save chooser gives it.
std::string WithDefaultSuffix(const std::string& path, const std::string& suffix);

} // namespace port::gui
