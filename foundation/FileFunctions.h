#pragma once
// The file and folder operations named by CPFileSpec: existence, listing, copy, exchange,
// creation, deletion, the desktop shell and the program's and user's folders. They answer
// false on failure and raise nothing, except CreateFolderOfSpec.

#include "foundation/CPFileSpec.h"

#include <cstdint>
#include <string_view>

class Str255;

// The file a path of the system names as the person handed it (on the command line, from the file
// manager, dropped on a window): false, with `refusal` the text that says so naming it (49080),
// when the program's form cannot name that very file (a character Windows-1252 lacks, a spelling
// another entry of its folder shares, a path longer than 255 characters): never another file.
bool FileSpecOfHandedPath(std::string_view systemPath, CPFileSpec& spec, Str255& refusal);
// The file of that name and type inside the folder (either folder form); true when it exists.
bool MakeFileSpecInFolder(const CPFileSpec& folder, ConstPStr name, CPFileSpec& spec, FourCharCode type);
// The entry of that name inside the folder, with the folder spec's type; true when it exists.
bool MakeSubfolderSpec(const CPFileSpec& folder, ConstPStr name, CPFileSpec& spec);
// True for an existing entry that is neither hidden nor a system file, never for "." or "..".
bool FileSpecExists(const CPFileSpec& spec);
// The n-th entry (from 1) of the folder, "." and ".." included; `isFolder` may be null.
bool FindNthFileInFolder(const CPFileSpec& folder, int16_t n, CPFileSpec& spec, bool* isFolder = nullptr);
// Copies the file into the folder under the new name; false when the target exists.
bool CopyFileToFolder(const CPFileSpec& source, const CPFileSpec& folder, ConstPStr newName);
// Exchanges two files by three renames through a ".SWP" (or ".TMP") file. On failure every
// rename already done is undone, so both files keep their names.
bool ExchangeFiles(const CPFileSpec& a, const CPFileSpec& b);
// Creates the folder named by the CPFileSpec without its type; raises the system's error number as a
// CPErrorCode when that fails (an existing folder included).
void CreateFolderOfSpec(const CPFileSpec& spec, CPFileSpec& folder);
// The sub-folder of that name, created when missing; true when it exists or was created.
bool CreateFolderSpec(const CPFileSpec& parent, ConstPStr name, CPFileSpec& spec);
bool DeleteFileSpec(const CPFileSpec& spec);
// Removes the folder named by the CPFileSpec without its type when it holds nothing.
bool DeleteEmptyFolderSpec(const CPFileSpec& folder);
// Deletes the folder with everything inside it; true when it is gone (or was never there).
bool DeleteFolderSpec(const CPFileSpec& folder);
// Renames the file or folder `from` to `to`, never over an existing entry; the system's error
// number, 0 when done.
uint32_t RenameFileSpec(const CPFileSpec& from, const CPFileSpec& to);
// Hands the file to the desktop's application for it.
bool OpenWithShell(const CPFileSpec& spec);
// Shows the folder in the file manager; for a file, the folder that holds it.
bool ShowFolderInExplorer(const CPFileSpec& spec);

bool GetApplicationFileSpec(CPFileSpec& spec);
bool GetDocumentsFolder(CPFileSpec& spec);
bool GetDesktopFolder(CPFileSpec& spec);
bool GetAppDataFolder(CPFileSpec& spec);
