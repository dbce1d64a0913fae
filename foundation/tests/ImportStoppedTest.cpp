// A record-set import stopped by a kill at any write of the ".RSC" file: every record the file
// then holds is whole (the fields of its line, or a record that was there before), never a record
// added with its name and its fields still zero. Read back from the file on disk.

#include "CategorySetFixture.h"
#include "foundation/CPErrorCode.h"
#include "foundation/CPException.h"
#include "foundation/CPFileStream.h"
#include "foundation/CPImExStructure.h"
#include "foundation/CPTabCrStream.h"
#include "foundation/tests/FileTestFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <map>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr FourCharCode kRscType = FourCharLo(".RSC");
constexpr int kLines = 24;

long gStopAt = 0;
long gPoints = 0;

void StopAtPoint()
{
    if (++gPoints == gStopAt)
        std::raise(SIGKILL);
}

struct Expected {
    int32_t limit;
    double amount;
    std::string memo;
};

class ImportStopped : public FileTestFolder {
protected:
    void SetUp() override
    {
        FileTestFolder::SetUp();
        // Records there before the import, which it leaves alone.
        WithSet([](CPResourceSet& set, TestCategoryStructure&) {
            for (int n = 0; n < 3; ++n) {
                Str255 name = Str255::FromUtf8("Avant " + std::to_string(n));
                const TestCategory record{7 + n, 1.25 * n, {}};
                set.AddRecord(set.NewUniqueId(), name, &record, sizeof record, nullptr);
            }
        });
        for (int n = 0; n < 3; ++n)
            mExpected["Avant " + std::to_string(n)] = {7 + n, 1.25 * n, ""};
        mText = "Nom\tLimite\tMontant\tMémo\r\n";
        for (int n = 0; n < kLines; ++n) {
            const std::string name = "Devise " + std::to_string(n);
            mText += name + "\t" + std::to_string(100 + n) + "\t" + std::to_string(n) + ",5\tnote " +
                     std::to_string(n) + "\r\n";
            mExpected[name] = {100 + n, n + 0.5, "note " + std::to_string(n)};
        }
        std::filesystem::copy_file(Disk("Sets.RSC"), Disk("Start.RSC"));
    }

    template <typename Use> void WithSet(Use use)
    {
        CPFileStream file(File("Sets", kRscType));
        if (!file.Exists())
            file.Create(0, kRscType, false);
        file.Open(kPermissionReadWrite);
        CPStreamResourceStorage storage(file);
        CPResourceSet set(storage, kTestCategoryType, sizeof(TestCategory));
        TestCategoryStructure structure(set);
        use(set, structure);
    }

    void Import()
    {
        WithSet([this](CPResourceSet& set, TestCategoryStructure& structure) {
            const Str255 bytes = Str255::FromUtf8(mText);
            CPHandleStream text(true, true);
            text.WriteBytes(bytes.View().data(), bytes.GetLength());
            text.Seek(0, kSeekFromStart);
            CPTabCrStream tab(text, false);
            CPImExStructure format(&structure);
            set.ImportRecords(tab, structure, format, false, false);
        });
    }

    // An import from the start killed at that write point; false when it ended before it.
    bool StoppedAtPoint(long point)
    {
        std::filesystem::copy_file(Disk("Start.RSC"), Disk("Sets.RSC"),
                                   std::filesystem::copy_options::overwrite_existing);
        const pid_t child = ::fork();
        EXPECT_GE(child, 0);
        if (child == 0) {
            gStopAt = point;
            CPFileStream::SetWritePointHook(&StopAtPoint);
            Import();
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        if (!WIFSIGNALED(status)) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
            return false;
        }
        EXPECT_EQ(WTERMSIG(status), SIGKILL);
        return true;
    }

    // Every record of the file is one of the expected ones, whole.
    void Check(const std::string& what, bool finished)
    {
        WithSet([&](CPResourceSet& set, TestCategoryStructure&) {
            std::map<std::string, Expected> missing = mExpected;
            for (int16_t position = 1; position <= set.Count(); ++position) {
                const int16_t id = set.IdAt(position, false);
                Str255 name;
                set.GetName(id, name);
                const auto expected = mExpected.find(name.ToUtf8());
                ASSERT_NE(expected, mExpected.end()) << what << ": " << name.ToUtf8();
                TestCategory record{};
                set.ReadRecord(id, &record, sizeof record);
                EXPECT_EQ(+record.limit, expected->second.limit) << what << ": " << expected->first;
                EXPECT_EQ(+record.amount, expected->second.amount) << what << ": " << expected->first;
                EXPECT_EQ(Str255(record.memo).ToUtf8(), expected->second.memo)
                    << what << ": " << expected->first;
                missing.erase(expected->first);
            }
            for (int n = 0; n < 3; ++n)
                EXPECT_EQ(missing.count("Avant " + std::to_string(n)), 0u) << what;
            if (finished)
                EXPECT_TRUE(missing.empty()) << what << ": " << missing.size() << " lines not imported";
        });
    }

    std::string mText;
    std::map<std::string, Expected> mExpected;
};

TEST_F(ImportStopped, AKillAtAnyWriteLeavesEveryRecordWholeOrAbsent)
{
    long point = 1;
    for (; StoppedAtPoint(point); ++point) {
        try {
            Check("point " + std::to_string(point), false);
        } catch (const CPException& e) {
            ADD_FAILURE() << "point " << point << " " << e.GetCode() << " " << e.MessageView();
        } catch (const CPErrorCode& e) {
            ADD_FAILURE() << "point " << point << " code " << e.code;
        }
    }
    Check("uninterrupted", true);
    // A data block and an index entry a line at least.
    EXPECT_GE(point, 2 * kLines);
}

} // namespace
