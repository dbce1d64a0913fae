/*
 * Checks the reading of pack files, which hold a folder tree in one file: a header, the data
 * blocks, then a table with one fixed-size record per item. BuildPack writes such files byte by
 * byte, so the tests can also damage a chosen field and see whether the pack is refused or opens
 * empty. Items are numbered from 1 in table order, 0 stands for the top, and the tree follows from
 * each item's level. The later tests cover memory use, the files on disk that mirror items, and
 * script locations that give folders and packs the same interface.
 */
#include "foundation/CPException.h"
#include "foundation/CPFilesPack.h"
#include "foundation/FileFunctions.h"
#include "foundation/ScriptLocation.h"
#include "foundation/Str255.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Size of one table record. BuildPack fills the fields up to byte 272 and leaves the rest zero.
constexpr int32_t kRecordSize = 284;

struct PackEntry {
    std::string name;
    uint8_t kind; // kFilesPackFolder or 0
    // Depth in the tree, 1 at the top. An item belongs to the nearest folder before it that is one
    // level higher, so the order of the entries matters.
    int16_t level;
    std::string type; // four characters for a file
    std::string data;
};

// Writes as many bytes as the type of the argument has, so the casts at the calls set the field's
// width: int16_t(2) fills 2 bytes, int32_t(200) fills 4. The string must already reach that far.
// memcpy is used because the offsets need not be aligned.
template <typename T> void Put(std::string& bytes, size_t offset, T value)
{
    std::memcpy(bytes.data() + offset, &value, sizeof value);
}

// The bytes of a pack: header, data blocks, then the item table.
std::string BuildPack(const std::vector<PackEntry>& entries, uint32_t version = kFilesPackVersion)
{
    // Room for the version and the table's offset; the latter is known only after the data are
    // appended.
    std::string bytes(8, '\0');
    std::vector<uint32_t> offsets;
    for (const PackEntry& e : entries) {
        offsets.push_back(uint32_t(bytes.size()));
        bytes += e.data;
    }
    Put(bytes, 0, version);
    // The table starts right after the data. For the fixture entries: 8 header bytes + 7 of
    // BMPDATA + 9 of the script = 24.
    Put(bytes, 4, uint32_t(bytes.size()));
    const size_t table = bytes.size();
    // The 8 bytes before the records hold the item count and the record size. The fixture pack
    // ends at 24 + 8 + 4 * 284 = 1168 bytes.
    bytes.resize(table + 8 + entries.size() * kRecordSize, '\0');
    Put(bytes, table, int32_t(entries.size()));
    Put(bytes, table + 4, kRecordSize);
    for (size_t i = 0; i < entries.size(); ++i) {
        const PackEntry& e = entries[i];
        const size_t record = table + 8 + i * kRecordSize;
        // Names are Pascal strings: a length byte, then the characters, in a field of 256 bytes,
        // so a name has at most 255.
        bytes[record] = char(e.name.size());
        std::memcpy(bytes.data() + record + 1, e.name.data(), e.name.size());
        bytes[record + 256] = char(e.kind);
        Put(bytes, record + 258, e.level);
        // A folder has no type; its four bytes stay zero.
        if (!e.type.empty())
            std::memcpy(bytes.data() + record + 260, e.type.data(), 4);
        Put(bytes, record + 264, offsets[i]);
        Put(bytes, record + 268, uint32_t(e.data.size()));
    }
    return bytes;
}

// Takes the item's number, counted from 1. With the fixture table at 24, item 1 is at 32 and item
// 3 at 32 + 2 * 284 = 600. The 4 bytes before item 1 are the record size and the 4 before those
// the count, which the damage cases below use. The table's offset is read from the pack, so it
// must still be intact.
size_t RecordOffset(const std::string& pack, int index)
{
    uint32_t table = 0;
    std::memcpy(&table, pack.data() + 4, 4);
    return table + 8 + size_t(index - 1) * kRecordSize;
}

// The files of the fixture pack in tests/data: IMAGES\LOGO.BMP, SCRIPT.TXT and an empty SONS.
const std::vector<PackEntry> kFixtureEntries = {
    {"IMAGES", kFilesPackFolder, 1, "", ""},
    {"LOGO", 0, 2, ".BMP", "BMPDATA"},
    {"SCRIPT", 0, 1, ".TXT", "scene 1\r\n"},
    {"SONS", kFilesPackFolder, 1, "", ""},
};

CPFileSpec SpecOfPath(const fs::path& path)
{
    std::string programPath = path.string();
    for (char& c : programPath)
        c = c == '/' ? '\\' : c;
    CPFileSpec spec;
    MakeFileSpecFromPath(Str255::FromUtf8(programPath).GetPtr(), spec);
    return spec;
}

// The path of a spec, a doubled '\\' read as one as the file system does.
std::string PathOf(const CPFileSpec& spec)
{
    uint8_t path[kPStringMax + 1];
    std::string text(PStringView(FileSpecToPath(spec, path)));
    // Searches from the start after each removal, so longer runs of '\' also shrink to one.
    for (size_t at; (at = text.find("\\\\")) != std::string::npos;)
        text.erase(at, 1);
    return text;
}

Str255 Name(const char* text)
{
    return Str255::FromUtf8(text);
}

std::string HandleText(Handle handle)
{
    // The lock has to last while the bytes are copied. The length comes from the handle, since the
    // data have no closing zero.
    HandleLock lock(handle);
    return std::string(reinterpret_cast<const char*>(lock.GetData()), GetHandleSize(handle));
}

class FilesPack : public testing::Test {
protected:
    void SetUp() override
    {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        // Process number and test name keep tests that run at the same time out of each other's
        // folder.
        mFolder =
            fs::temp_directory_path() / ("virelle-pack-" + std::to_string(getpid()) + "-" + test->name());
        fs::remove_all(mFolder);
        fs::create_directories(mFolder);
    }
    void TearDown() override { fs::remove_all(mFolder); }

    CPFileSpec Write(const std::string& relative, const std::string& bytes)
    {
        const fs::path path = mFolder / relative;
        fs::create_directories(path.parent_path());
        // The stream is a temporary that closes at the end of this statement, so the bytes are
        // written out before the caller opens the file. An existing file is replaced.
        std::ofstream(path, std::ios::binary) << bytes;
        return SpecOfPath(path);
    }

    fs::path mFolder;
};

TEST_F(FilesPack, FixtureTreeIsSearchedByFullNameIgnoringCase)
{
    CPFilesPack pack(SpecOfPath(fs::path(VIRELLE_TEST_DATA) / "Script.SVP"), 512);
    ASSERT_EQ(pack.GetItemCount(), 4);

    // Both start with values the search must change, so an output left unset would show.
    int16_t index = -1;
    bool isFolder = true;
    EXPECT_TRUE(pack.FindItem(0, Name("script.txt").GetPtr(), index, &isFolder));
    EXPECT_EQ(index, 3);
    EXPECT_FALSE(isFolder);
    // A file is found by name and type together; the bare name is not enough.
    EXPECT_FALSE(pack.ItemExists(0, Name("SCRIPT").GetPtr()));
    EXPECT_FALSE(pack.ItemExists(0, Name("logo.bmp").GetPtr())); // not a top-level entry
    EXPECT_TRUE(pack.FindItem(0, Name("images").GetPtr(), index, &isFolder));
    EXPECT_EQ(index, 1);
    EXPECT_TRUE(isFolder);
    EXPECT_TRUE(pack.FindItem(1, Name("Logo.Bmp").GetPtr(), index));
    EXPECT_EQ(index, 2);
    EXPECT_FALSE(pack.ItemExists(3, Name("x").GetPtr())); // a file has no children

    // Item 2 is missing from the list because it lies inside IMAGES; counting children skips
    // deeper levels.
    const int16_t expectedChildren[] = {1, 3, 4};
    for (int16_t n = 1; n <= 3; ++n) {
        ASSERT_TRUE(pack.FindNthItem(0, n, index));
        EXPECT_EQ(index, expectedChildren[n - 1]);
    }
    EXPECT_FALSE(pack.FindNthItem(0, 4, index));
    EXPECT_FALSE(pack.FindNthItem(4, 1, index)); // the empty folder ends the tree
    Str255 name;
    ASSERT_TRUE(pack.GetNthItemName(0, 2, name.GetPtr(), &isFolder));
    // Listing gives the name without its type, while searching needs it.
    EXPECT_EQ(name.View(), "SCRIPT");

    int16_t parent = -1;
    EXPECT_TRUE(pack.FindParent(2, parent));
    EXPECT_EQ(parent, 1);
    EXPECT_TRUE(pack.FindParent(4, parent));
    // 0 is the top, a valid parent; an item that does not exist answers false instead.
    EXPECT_EQ(parent, 0);
    EXPECT_FALSE(pack.FindParent(5, parent));

    // The top, a folder and a number past the end have no data and give null without an exception.
    EXPECT_EQ(pack.GetItemData(0), nullptr);
    EXPECT_EQ(pack.GetItemData(1), nullptr);
    EXPECT_EQ(pack.GetItemData(99), nullptr);
    Handle logo = pack.GetItemDataByName(1, Name("LOGO.BMP").GetPtr(), index);
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(HandleText(logo), "BMPDATA");
    EXPECT_EQ(pack.GetItemDataByName(1, Name("LOGO.GIF").GetPtr(), index), nullptr);
}

TEST_F(FilesPack, DataIsReadOnceAndCountsItsUsers)
{
    CPFilesPack pack(Write("Script.SVP", BuildPack(kFixtureEntries)), 512);
    Handle first = pack.GetItemData(3);
    Handle second = pack.GetItemData(3);
    EXPECT_EQ(first, second);
    // 9 is the script's length: the second request shared the first one's data and added a user,
    // not bytes.
    EXPECT_EQ(pack.GetBytesInMemory(), 9u);
    CPFilesPackItem item;
    ASSERT_TRUE(pack.GetItem(3, item));
    EXPECT_EQ(item.useCount, 2u);

    // A handle that is not the item's must leave the count at 2.
    pack.ReleaseItemData(3, nullptr); // not the item's handle
    // Three releases for two users: the extra one has to stop at 0, not wrap the unsigned count
    // round to a huge number.
    for (int i = 0; i < 3; ++i)
        pack.ReleaseItemData(3, first);
    pack.GetItem(3, item);
    EXPECT_EQ(item.useCount, 0u);
    EXPECT_EQ(HandleText(first), "scene 1\r\n"); // released data stay loaded
}

TEST_F(FilesPack, BudgetFreesReleasedDataOldestFirst)
{
    const std::vector<PackEntry> entries = {
        {"OLD", 0, 1, ".DAT", std::string(900, 'o')},
        {"RECENT", 0, 1, ".DAT", std::string(100, 'r')},
        {"BIG", 0, 1, ".DAT", std::string(2000, 'b')},
        {"HELD", 0, 1, ".DAT", std::string(20, 'h')},
    };
    CPFilesPack pack(Write("Script.SVP", BuildPack(entries)), 1);
    // Kept in use to the end of the test, so its 20 bytes cannot be freed.
    Handle held = pack.GetItemData(4);
    pack.ReleaseItemData(1, pack.GetItemData(1));
    // Age is measured in ticks, so without the pause both releases could carry the same one and
    // the order would be undefined.
    std::this_thread::sleep_for(std::chrono::milliseconds(60)); // a few ticks of 1/60 s
    pack.ReleaseItemData(2, pack.GetItemData(2));
    // 900 + 100 + 20: all three fit in the budget of 1 together.
    ASSERT_EQ(pack.GetBytesInMemory(), 1020u);

    // Freeing only what is needed takes the oldest released data.
    EXPECT_TRUE(pack.FreeCache(10));
    // Ten bytes were asked for and OLD's 900 went, though RECENT's 100 would have been enough: age
    // decides, not size.
    EXPECT_EQ(pack.GetBytesInMemory(), 120u);
    pack.ReleaseItemData(1, pack.GetItemData(1));
    EXPECT_EQ(pack.GetBytesInMemory(), 1020u);

    // Loading past the budget frees every released file it can, then loads anyway; held data stay.
    Handle big = pack.GetItemData(3);
    ASSERT_NE(big, nullptr);
    // OLD and RECENT were freed and BIG came in: 1020 - 900 - 100 + 2000 = 2020.
    EXPECT_EQ(pack.GetBytesInMemory(), 2020u);
    EXPECT_EQ(HandleText(big), std::string(2000, 'b'));
    EXPECT_EQ(HandleText(held), std::string(20, 'h'));
    // BIG and HELD are both in use, so there is nothing left to free.
    EXPECT_FALSE(pack.FreeCache(1));

    // Tick readings that wrapped still sort by age.
    const CPFilesPackFree beforeWrap{1, 0xFFFFFFF0u};
    const CPFilesPackFree afterWrap{2, 0x10u};
    // The second reading is 0x10 - 0xFFFFFFF0 = 0x20, or 32 ticks later in unsigned arithmetic.
    // Comparing the two values directly would put them the wrong way round.
    EXPECT_LT(CompareFilesPackFree(&beforeWrap, &afterWrap, 2, nullptr), 0);
}

TEST_F(FilesPack, OtherVersionsAndItemSizesOpenEmpty)
{
    std::string otherItemSize = BuildPack(kFixtureEntries);
    Put(otherItemSize, RecordOffset(otherItemSize, 1) - 4, int32_t(200));
    // The second pack is four bytes holding just another version, shorter than a header, and still
    // opens empty: the version must be judged before the length. Its length is given because the
    // text contains zeros.
    for (const std::string& bytes :
         {BuildPack(kFixtureEntries, 2), std::string("\2\0\0\0", 4), otherItemSize}) {
        CPFilesPack pack(Write("Script.SVP", bytes), 512);
        EXPECT_EQ(pack.GetItemCount(), 0);
        int16_t index = 0;
        EXPECT_FALSE(pack.FindItem(0, Name("SCRIPT.TXT").GetPtr(), index));
        EXPECT_FALSE(pack.FindNthItem(0, 1, index));
    }
}

TEST_F(FilesPack, DamagedOrUnsafePacksAreRefused)
{
    struct Case {
        const char* name;
        // Lambdas without captures convert to this plain function pointer.
        void (*damage)(std::string& pack);
    };
    // Each case spoils one field of the good pack. Two aim at 32-bit arithmetic: offset 0xFFFFFFFF
    // plus the script's 9 bytes wraps to 8, which looks like a place inside the file, and
    // 0x7FFFFFFF records overflow when multiplied by 284. Sums and products must therefore be
    // checked in a wider type. The tree cases rely on order: SONS at level 2 would follow SCRIPT,
    // a file, which cannot have children.
    const Case cases[] = {
        {"cut header", [](std::string& p) { p.resize(6); }},
        {"table past the end", [](std::string& p) { Put(p, 4, uint32_t(p.size())); }},
        {"negative count", [](std::string& p) { Put(p, RecordOffset(p, 1) - 8, int32_t(-1)); }},
        {"count past the end", [](std::string& p) { Put(p, RecordOffset(p, 1) - 8, int32_t(5)); }},
        {"huge count", [](std::string& p) { Put(p, RecordOffset(p, 1) - 8, int32_t(0x7FFFFFFF)); }},
        {"data past the end", [](std::string& p) { Put(p, RecordOffset(p, 3) + 268, uint32_t(5000)); }},
        {"data offset wraps", [](std::string& p) { Put(p, RecordOffset(p, 3) + 264, uint32_t(0xFFFFFFFF)); }},
        {"first item below the top", [](std::string& p) { Put(p, RecordOffset(p, 1) + 258, int16_t(2)); }},
        {"level jump", [](std::string& p) { Put(p, RecordOffset(p, 2) + 258, int16_t(3)); }},
        {"level 0", [](std::string& p) { Put(p, RecordOffset(p, 4) + 258, int16_t(0)); }},
        {"child of a file", [](std::string& p) { Put(p, RecordOffset(p, 4) + 258, int16_t(2)); }},
        {"slash in a name", [](std::string& p) { p[RecordOffset(p, 3) + 2] = '/'; }},
        {"backslash in a name", [](std::string& p) { p[RecordOffset(p, 1) + 3] = '\\'; }},
        {"dot dot name", [](std::string& p) { std::memcpy(&p[RecordOffset(p, 1)], "\2..", 3); }},
        {"slash in a type", [](std::string& p) { p[RecordOffset(p, 2) + 261] = '/'; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes = BuildPack(kFixtureEntries);
        c.damage(bytes);
        const CPFileSpec spec = Write("Script.SVP", bytes);
        try {
            // The constructor itself must throw, so no half-read pack is ever handed out.
            CPFilesPack pack(spec, 512);
            ADD_FAILURE() << "opened";
        } catch (const CPException& e) {
            EXPECT_EQ(e.GetCode(), kExceptionMessage);
            // The user sees the same general message whatever the damage.
            EXPECT_EQ(e.MessageView(), Str255::FromUtf8("Une erreur de fichier est intervenue !").View());
        }
    }
}

TEST_F(FilesPack, MirrorFilesBesideThePack)
{
    CPFilesPack pack(Write("Script.SVP", BuildPack(kFixtureEntries)), 512);
    Write("SCRIPT.TXT", "disk");
    fs::create_directories(mFolder / "IMAGES");

    CPFileSpec spec;
    ASSERT_TRUE(pack.GetItemFileSpec(3, spec));
    // Both sides go through PathOf, since a spec made from a folder may contain a doubled '\' that
    // means the same path.
    EXPECT_EQ(PathOf(spec), PathOf(SpecOfPath(mFolder / "SCRIPT.TXT")));
    EXPECT_TRUE(pack.GetItemFileSpec(1, spec));
    EXPECT_FALSE(pack.GetItemFileSpec(2, spec)); // IMAGES\LOGO.BMP is missing on disk
    // The top of the pack has no mirror of its own.
    EXPECT_FALSE(pack.GetItemFileSpec(0, spec));
    Write("IMAGES/LOGO.BMP", "disk");
    EXPECT_TRUE(pack.GetItemFileSpec(2, spec));
    EXPECT_FALSE(pack.GetItemFileSpec(4, spec)); // no SONS folder
}

TEST_F(FilesPack, LocationsInFoldersPacksAndWebAddresses)
{
    // The pack gets a folder of its own, so files under scripts cannot pass for its mirrors.
    CPFilesPack pack(Write("pack/Script.SVP", BuildPack(kFixtureEntries)), 512);
    Write("scripts/SCRIPT.TXT", "disk");
    Write("scripts/IMAGES/LOGO.BMP", "disk");
    const ScriptLocation folder(SpecOfPath(mFolder / "scripts"));
    // The location refers to the pack by address, so the pack has to be declared first and outlive
    // it.
    const ScriptLocation inPack(&pack, 0);

    for (const ScriptLocation* location : {&folder, &inPack}) {
        SCOPED_TRACE(location->GetKind());
        EXPECT_TRUE(location->HasFile(Name("SCRIPT.TXT").GetPtr()));
        EXPECT_FALSE(location->HasFile(Name("SCRIPT").GetPtr()));
        bool found = false;
        Str255 name;
        // The folder lists "." and ".." first, so SCRIPT comes fourth there but second in the
        // pack; six tries cover both.
        for (int16_t n = 1; n <= 6 && !found; ++n) {
            bool isFolder = true;
            if (location->FindNthFile(n, name.GetPtr(), &isFolder) && !isFolder)
                found = name.View() == "SCRIPT";
        }
        EXPECT_TRUE(found);

        const ScriptLocation images(*location, Name("IMAGES").GetPtr());
        EXPECT_EQ(images.GetKind(), location->GetKind());
        EXPECT_TRUE(images.HasFile(Name("LOGO.BMP").GetPtr()));
        EXPECT_FALSE(images.HasFile(Name("SCRIPT.TXT").GetPtr()));
    }

    // A pack location's files on disk are the mirrors beside the pack.
    CPFileSpec spec;
    // The item is in the pack, but the spec asked for is that of a file on disk, which does not
    // exist until the next line writes it.
    EXPECT_FALSE(inPack.GetFileSpecOfName(Name("SCRIPT.TXT").GetPtr(), spec));
    Write("pack/SCRIPT.TXT", "disk");
    ASSERT_TRUE(inPack.GetFileSpecOfName(Name("SCRIPT.TXT").GetPtr(), spec));
    EXPECT_EQ(PathOf(spec), PathOf(SpecOfPath(mFolder / "pack" / "SCRIPT.TXT")));
    // The second child of the top is SCRIPT, whose mirror has just been written.
    ASSERT_TRUE(inPack.GetNthFileSpec(2, spec));
    EXPECT_EQ(ScriptLocation(inPack, Name("missing").GetPtr()).GetItemIndex(), 0);

    const ScriptLocation web(Name("http://exemple.fr/show/").GetPtr());
    EXPECT_FALSE(web.HasFile(Name("SCRIPT.TXT").GetPtr()));
    // The name is appended to the address, which already ends with a slash.
    EXPECT_EQ(ScriptLocation(web, Name("a.txt").GetPtr()).GetAddress().View(),
              "http://exemple.fr/show/a.txt");
    EXPECT_FALSE(ScriptLocation().HasFile(Name("SCRIPT.TXT").GetPtr()));
}

} // namespace
