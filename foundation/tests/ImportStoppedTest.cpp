// A record-set import stopped by a kill before or after any change it asks of the ".RSC" storage:
// every record the file then holds is whole (the fields of its line, or a record that was there
// before), never a record added with its name and its fields still zero. Read back from the file
// on disk.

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

// The stream storage of the file, with a point before and after each change the set asks of it.
class CountedStorage : public CPResourceStorage {
public:
    explicit CountedStorage(CPResourceStorage& stored) : mStored(stored) {}

    uint32_t MapType(uint32_t type) override { return mStored.MapType(type); }
    void ReleaseType(uint32_t key) override { mStored.ReleaseType(key); }
    int16_t NewUniqueId(uint32_t key) override { return mStored.NewUniqueId(key); }
    bool Exists(uint32_t key, int16_t id) override { return mStored.Exists(key, id); }
    bool ExistsNamed(uint32_t key, const Str255& name) override { return mStored.ExistsNamed(key, name); }
    void Add(uint32_t key, int16_t id, const Str255& name, const void* data, uint32_t size,
             int16_t* result) override
    {
        Counted([&] { mStored.Add(key, id, name, data, size, result); });
    }
    void Remove(uint32_t key, int16_t id) override
    {
        Counted([&] { mStored.Remove(key, id); });
    }
    int16_t Count(uint32_t key) override { return mStored.Count(key); }
    uint32_t GetSize(uint32_t key, int16_t id) override { return mStored.GetSize(key, id); }
    void Read(uint32_t key, int16_t id, void* buffer, uint32_t size) override
    {
        mStored.Read(key, id, buffer, size);
    }
    Str255& GetName(uint32_t key, int16_t id, Str255& name) override
    {
        return mStored.GetName(key, id, name);
    }
    int16_t IdByName(uint32_t key, const Str255& name) override { return mStored.IdByName(key, name); }
    int16_t IdAt(uint32_t key, int16_t n) override { return mStored.IdAt(key, n); }
    void Write(uint32_t key, int16_t id, const void* data, uint32_t size) override
    {
        Counted([&] { mStored.Write(key, id, data, size); });
    }
    void SetName(uint32_t key, int16_t id, const Str255& name) override
    {
        Counted([&] { mStored.SetName(key, id, name); });
    }
    uint64_t GetChangeStamp(uint32_t key) const override { return mStored.GetChangeStamp(key); }

private:
    template <typename Change> void Counted(Change change)
    {
        StopAtPoint();
        change();
        StopAtPoint();
    }
    CPResourceStorage& mStored;
};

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
        // Windows-1252, as the import reads it.
        mText = "Nom\tLimite\tMontant\tM\xe9mo\r\n";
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
        CPStreamResourceStorage stored(file);
        CountedStorage storage(stored);
        CPResourceSet set(storage, kTestCategoryType, sizeof(TestCategory));
        TestCategoryStructure structure(set);
        use(set, structure);
    }

    void Import()
    {
        WithSet([this](CPResourceSet& set, TestCategoryStructure& structure) {
            CPHandleStream text(true, true);
            text.WriteBytes(mText.data(), int32_t(mText.size()));
            text.Seek(0, kSeekFromStart);
            CPTabCrStream tab(text, false);
            CPImExStructure format(&structure);
            set.ImportRecords(tab, structure, format, false, false);
        });
    }

    // An import from the start killed at that point; false when it ended before it.
    bool StoppedAtPoint(long point)
    {
        std::filesystem::copy_file(Disk("Start.RSC"), Disk("Sets.RSC"),
                                   std::filesystem::copy_options::overwrite_existing);
        const pid_t child = ::fork();
        EXPECT_GE(child, 0);
        if (child == 0) {
            gStopAt = point;
            gPoints = 0;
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
    // Before and after a change of each line at least.
    EXPECT_GE(point, 2 * kLines);
}

} // namespace
