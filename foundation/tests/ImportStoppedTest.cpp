// A record-set import stopped by a kill at any write to its ".RSC" file, the storage's own writes
// included, and imported into the set itself or through a view of it as the preference panes do:
// every record the file then holds is whole (the fields of its line, or a record that was there
// before), never a record added with its name and its fields still zero. Read back from the file
// on disk.

#include "CategorySetFixture.h"
#include "foundation/CPErrorCode.h"
#include "foundation/CPException.h"
#include "foundation/CPFileStream.h"
#include "foundation/CPImExStructure.h"
#include "foundation/CPSubResourceSet_T.h"
#include "foundation/CPTabCrStream.h"
#include "foundation/tests/FileTestFolder.h"
#include "foundation/tests/KilledAtWrite.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

namespace {

constexpr FourCharCode kRscType = FourCharLo(".RSC");
constexpr int kLines = 24;

// Every record of the set's storage, as the preference panes list a record set: all of them.
class AllCategories : public CPSubResourceSet_T<TestCategory> {
public:
    using CPSubResourceSet_T::CPSubResourceSet_T;
    bool AcceptRecord(const Str255&, const TestCategory&) override { return true; }
};

struct Expected {
    int32_t limit;
    double amount;
    std::string memo;
};

class ImportStopped : public FileTestFolder, public ::testing::WithParamInterface<bool> {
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
        CPStreamResourceStorage storage(file);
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
            if (!GetParam()) {
                set.ImportRecords(tab, structure, format, false, false);
                return;
            }
            AllCategories view(set);
            view.ImportRecords(tab, structure, format, false, false);
        });
    }

    // An import from the start killed at that write; false when it ended before it.
    bool StoppedAtPoint(long point)
    {
        std::filesystem::copy_file(Disk("Start.RSC"), Disk("Sets.RSC"),
                                   std::filesystem::copy_options::overwrite_existing);
        return killed_at_write::StoppedAtWrite(point, [this] { Import(); });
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
            if (finished) {
                EXPECT_TRUE(missing.empty()) << what << ": " << missing.size() << " lines not imported";
            }
        });
    }

    std::string mText;
    std::map<std::string, Expected> mExpected;
};

TEST_P(ImportStopped, AKillAtAnyWriteLeavesEveryRecordWholeOrAbsent)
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
    // A write of each line at least.
    EXPECT_GE(point, kLines);
}

INSTANTIATE_TEST_SUITE_P(IntoTheSetOrThroughAView, ImportStopped, ::testing::Bool());

} // namespace
