#pragma once
// The desktop files a run opened, as they were: a run that changes nothing leaves them as they
// were, bytes and times. Opening and closing a document writes its bookkeeping again (the
// account's header stamp and totals snapshot, the group's copy of each account's figures, record
// orders and window places, each record's stamp in the ".RSC" index); a document the run did not
// change gets its files back, and a changed one whose file came out the same gets its time back.
// Used by the engine's container.

#include "foundation/CPFileSpec.h"
#include "foundation/CPFileStream.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

class UnchangedFiles : public CPFileCloseWatcher {
public:
    // Watches the closes of the files it notes while it lives.
    UnchangedFiles();
    ~UnchangedFiles() override;
    UnchangedFiles(const UnchangedFiles&) = delete;
    UnchangedFiles& operator=(const UnchangedFiles&) = delete;

    // Notes a document's file and its ".RSC" resource file as they are now; a missing file is
    // not noted. `groupe`: the group's, which follow its accounts' changes.
    void Watch(const CPFileSpec& file, bool groupe = false);
    // The run changes (or starts to change) that account document: its files keep what is
    // written, and so do the group's.
    void Changed(const CPFileSpec& file);
    // The account document of that file closed: its files are settled now, before anything else
    // may write them (another program, or the same account in another group), and forgotten.
    // `asLeft`, when given, is asked just before they are settled (after the test's hook) and
    // its answer returned; false without it.
    bool Closed(const CPFileSpec& file, const std::function<bool()>& asLeft = {});
    // The account documents whose files are watched (not yet closed), by their own files.
    std::vector<CPFileSpec> Comptes() const;
    // Puts back each noted file of an unchanged document (never one another open holds, never one
    // that no longer holds what the run's last close of it left there, bytes and time), gives a changed one whose bytes came
    // out the same its time back, and forgets them all.
    void Restore();
    // Takes away what replaces cut short by a kill left in the folder of each of these files
    // (the group's, its accounts'), whether or not the run opens their documents.
    static void SweepLeftovers(const std::vector<CPFileSpec>& files);
    // A stream of the run lets a file go: what it leaves there is what a put-back may replace.
    void FileClosing(const CPFileSpec& spec) override;
    // Runs between a document's close and the settling of its files (a test places another
    // program's write there); empty for none.
    static void SetBeforeSettle(std::function<void()> hook) { sBeforeSettle = std::move(hook); }

private:
    struct Watched {
        std::string systemPath;
        std::string documentPath; // the document's own file, for its ".RSC" too
        CPFileSpec document;
        std::string bytes;
        std::chrono::file_clock::time_point time;
        bool groupe = false;
        bool changed = false;
        // The file as the run's last close of it left it, taken while the run still held it.
        bool closedSeen = false;
        std::string closedBytes;
        std::chrono::file_clock::time_point closedTime;
    };
    void WatchPath(const std::string& systemPath, const CPFileSpec& document, const std::string& documentPath,
                   bool groupe);
    // Settles one file: `anyChanged` whether an account of the run changed.
    static void Settle(const Watched& file, bool anyChanged);

    std::vector<Watched> mFiles;
    // An account of the run changed (the group's files then keep what is written).
    bool mAnyChanged = false;
    CPFileCloseWatcher* mPreviousWatcher = nullptr;
    static inline std::function<void()> sBeforeSettle;
};
