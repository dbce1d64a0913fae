// The data-file container, the record conversions and the integrity check, without the engine
// (the log goes to a recording function in the export table).

#include "port/sys/Files.h"
#include "sync/provider/CDazodoDataFile.h"
#include "sync/provider/RecordConversions.h"
#include "sync/provider/SynchroExports.h"
#include "sync/provider/SynchroLog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// A packed record field as a value: the test macros would bind a reference to it.
template <typename T> T V(T value)
{
    return value;
}

// Namespace scope because the export table takes a plain function pointer, which leaves the
// recorder no object to write to. SetUp empties it, so a test sees only its own lines.
std::vector<std::string> gLines;

// Joins the indent and the texts with '|': indent 1 with "Check Data" becomes "1|Check Data". The
// first null text ends the line, and a text after it would be dropped. The first argument is not
// recorded.
void RecordLog(int, short indent, const uint8_t* t1, const uint8_t* t2, const uint8_t* t3, const uint8_t* t4,
               const uint8_t* t5, const uint8_t* t6)
{
    std::string line = std::to_string(indent);
    for (const uint8_t* t : {t1, t2, t3, t4, t5, t6}) {
        if (t == nullptr)
            break;
        line += "|" + std::string(PStringView(t));
    }
    gLines.push_back(line);
}

class ProviderRecords : public ::testing::Test {
protected:
    void SetUp() override
    {
        SynchroExports exports;
        exports.VRLSynchroAddLog = &RecordLog;
        SetSynchroExports(exports);
        gLines.clear();
        // mkdtemp writes the folder's real name over the X's, so this must be a writable array and
        // not a pointer to a literal.
        char pattern[] = "/tmp/virelle-provider-XXXXXX";
        mRoot = ::mkdtemp(pattern);
    }
    // The empty table takes the recorder out again, so nothing that runs after the test logs into
    // gLines.
    void TearDown() override
    {
        SetSynchroExports(SynchroExports{});
        std::filesystem::remove_all(mRoot);
    }
    std::string Path(const std::string& name) const { return port::FromSystemPath((mRoot / name).string()); }
    // Opening the stream truncates the file, so each call replaces the whole content. The
    // temporary stream is closed at the end of the statement, and the bytes can be loaded at once.
    void Write(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(mRoot / name, std::ios::binary) << bytes;
    }
    // A missing file reads as an empty string too, so a test that cares about existence has to ask
    // the file system.
    std::string Read(const std::string& name) const
    {
        std::ifstream in(mRoot / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::filesystem::path mRoot;
};

TEST_F(ProviderRecords, NewGlobalDataAndRecords)
{
    CDazodoDataFile file;
    file.InitGlobalData();
    const auto* bytes = reinterpret_cast<const uint8_t*>(&file.Global());
    EXPECT_EQ(V(file.Global().options), 14u);
    EXPECT_EQ(V(file.Global().nextId), 1u);
    EXPECT_EQ(bytes[30], 1);
    EXPECT_EQ(bytes[36], 2);
    EXPECT_EQ(bytes[62], 1);
    // Counting catches a stray value in a byte no other check names: 14 and 1 each fill one byte
    // of their field, which with the three single bytes makes 5.
    int nonZero = 0;
    for (size_t i = 0; i < sizeof(DazodoGlobalData); ++i)
        nonZero += bytes[i] != 0;
    EXPECT_EQ(nonZero, 5); // options, nextId and the bytes at 30, 36 and 62
    DazodoMode mode;
    // Filled with a pattern first, so a byte InitRecord failed to set would show as 0x5A instead
    // of passing for a zero.
    std::memset(static_cast<void*>(&mode), 0x5A, sizeof mode);
    CDazodoDataFile::InitRecord(kTagMode, &mode);
    EXPECT_EQ(V(mode.hdr.flags), 0x0FFF0001u);
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(&mode)[41], 0xFF);
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(&mode)[44], 0xFF);
    EXPECT_EQ(mode.nom[0], 0);
    const DazodoDevise devise = CDazodoDataFile::NewRecord<DazodoDevise>();
    EXPECT_EQ(V(devise.base), 1.0);
    EXPECT_EQ(V(devise.taux), 1.0);
}

TEST_F(ProviderRecords, GlobalDataAloneLeavesTheFileUntouched)
{
    Write("w.DAT", "pulled");
    CDazodoDataFile target;
    target.InitGlobalData();
    target.PutRecord(kTagGlobalData, &target.Global());
    target.SetPath(Path("w.DAT"));
    // Global data alone does not count as a change: Save answers true yet writes nothing, and the
    // six bytes stay although they are no valid image.
    EXPECT_FALSE(target.Dirty());
    EXPECT_TRUE(target.Save());
    EXPECT_EQ(Read("w.DAT"), "pulled");
    // One real record is enough to make Save replace the whole file, here with 640 bytes, and
    // clear the dirty state.
    target.Put(CDazodoDataFile::NewRecord<DazodoGroupe>());
    EXPECT_TRUE(target.Save());
    EXPECT_FALSE(target.Dirty());
    EXPECT_EQ(Read("w.DAT").size(), 360u + 160 + 120);

    CDazodoDataFile missing;
    missing.Put(CDazodoDataFile::NewRecord<DazodoGroupe>());
    missing.SetPath(Path("none.DAT"));
    EXPECT_FALSE(missing.Save()); // never creates the file
    EXPECT_FALSE(std::filesystem::exists(mRoot / "none.DAT"));
}

// Load answers 0 when the content was taken and 1 when it was not; LoadedWhole is a separate
// answer, to be asked after a 0.
TEST_F(ProviderRecords, LoadAnswersAndWholeness)
{
    CDazodoDataFile file;
    file.SetPath(Path("w.DAT"));
    EXPECT_EQ(file.Load(), 1); // no file
    Write("w.DAT", "");
    EXPECT_EQ(file.Load(), 0);
    EXPECT_TRUE(file.LoadedWhole());
    Write("w.DAT", std::string(200, '\0'));
    EXPECT_EQ(file.Load(), 1);
    DazodoDataContents c;
    c.Clear();
    std::string image = WriteDazodoData(c);
    Write("w.DAT", image);
    EXPECT_EQ(file.Load(), 0);
    EXPECT_TRUE(file.LoadedWhole());
    // With its last 8 bytes cut off the image still loads with 0, so only LoadedWhole tells a
    // truncated file from a complete one.
    Write("w.DAT", image.substr(0, image.size() - 8));
    EXPECT_EQ(file.Load(), 0);
    EXPECT_FALSE(file.LoadedWhole());
}

TEST_F(ProviderRecords, FindsByOriginBitWhereTheKindAsksIt)
{
    CDazodoDataFile file;
    DazodoCompte compte = CDazodoDataFile::NewRecord<DazodoCompte>();
    compte.hdr.id = 3;
    compte.hdr.groupe_id = 1;
    compte.hdr.flags = OHF_NEW;
    file.Put(compte);
    // An index no record here can have, so the 1 expected below must come from the search.
    size_t index = 9;
    EXPECT_FALSE(file.FindCompte(1, 3, index));
    // Same id and group as the record before, only the flags differ: the search passes over index
    // 0 and stops at index 1.
    compte.hdr.flags = kDesktopRecordFlags;
    file.Put(compte);
    ASSERT_TRUE(file.FindCompte(1, 3, index));
    EXPECT_EQ(index, 1u);

    DazodoCategorie a = CDazodoDataFile::NewRecord<DazodoCategorie>();
    // Flags are 0 here and the categories are still found, so this kind is matched by group,
    // account and id alone.
    a.hdr = {4, 0, 1, 0, {}};
    a.compte_id = 7;
    DazodoCategorie b = a;
    b.compte_id = 8;
    file.Put(a);
    file.Put(b);
    DazodoCategorie found;
    // Each account's list on its own: the same id in two lists names two entries.
    ASSERT_TRUE(file.FindCategorie(1, 8, 4, found, index));
    EXPECT_EQ(index, 1u);
    EXPECT_EQ(V(found.compte_id), 8u);
    ASSERT_TRUE(file.FindCategorie(1, 7, 4, found, index));
    EXPECT_EQ(index, 0u);
    EXPECT_FALSE(file.FindCategorie(1, 0, 4, found, index)); // the group's own list
    EXPECT_FALSE(file.FindCategorie(2, 7, 4, found, index));
}

TEST_F(ProviderRecords, AmountConversions)
{
    const struct {
        double value;
        int decimals;
        uint8_t negative;
        uint64_t fixed;
    } unsigned_cases[] = {
        {-12.347, 2, 1, 1235},
        {1234.5, 0, 0, 1235},
        {0.005, 2, 0, 1},
        {-0.00000001, 2, 1, 0},
        {2.675, 2, 0, 268},
        {30000000.00, 2, 0, 3000000000},
        {1e15, 2, 0, 100000000000000000},
    };
    // The sign is returned apart from the magnitude: -12.347 at two decimals gives 1 and 1235, and
    // -0.00000001 keeps its sign although it rounds to 0. The double nearest 2.675 lies just below
    // it, yet 268 is expected. The last case, 1e17, needs the full 64-bit result.
    for (const auto& c : unsigned_cases) {
        uint8_t negative = 9;
        uint64_t fixed = 0;
        AmountToFixed(c.value, negative, fixed, c.decimals);
        EXPECT_EQ(negative, c.negative) << c.value;
        EXPECT_EQ(fixed, c.fixed) << c.value;
    }
    int64_t signedFixed = 0;
    SignedAmountToFixed(-0.5, signedFixed, 2);
    EXPECT_EQ(signedFixed, -50);
    SignedAmountToFixed(-25000000.125, signedFixed, 2); // beyond 32 bits, half away from zero
    EXPECT_EQ(signedFixed, -2500000013);

    double value = 0;
    FixedToAmount(5, 1, value, 2);
    EXPECT_DOUBLE_EQ(value, -0.05);
    FixedToAmount(1999, 0, value, 2);
    EXPECT_DOUBLE_EQ(value, 19.99);
    FixedToAmount(0, 0, value, 2);
    EXPECT_EQ(value, 0.0);
    uint8_t negative = 0;
    uint64_t fixed = 0;
    // Compared exactly, not within a tolerance: an amount of this size must survive the trip to
    // fixed and back unchanged.
    AmountToFixed(30000000.00, negative, fixed, 2);
    FixedToAmount(fixed, negative, value, 2);
    EXPECT_EQ(value, 30000000.00);

    // The 16 bits are widened without their sign, so -1 becomes 65535. The way back keeps the low
    // 16 bits: 65538 is 65536 + 2 and gives 2.
    EXPECT_EQ(ToFileId(int16_t(-1)), 65535u);
    EXPECT_EQ(ToDesktopId(65538), 2);
}

TEST_F(ProviderRecords, TextConversions)
{
    uint8_t nom[64];
    const Str255 longName = Str255::FromUtf8("Compte joint très long qui dépasse le champ");
    PStringToWide(longName.GetPtr(), nom, 31);
    Str255 back;
    WideToPString(nom, back.GetPtr());
    EXPECT_EQ(back.ToUtf8(), "Compte joint très long qui dépa");
    PStringToWide(Str255::FromUtf8("Eau").GetPtr(), nom, 31);
    // The buffer still held the longer name. "Eau" takes 6 bytes, and all the rest up to 64 must
    // be cleared, or the old text would remain behind the new one.
    for (size_t i = 6; i < sizeof nom; ++i)
        EXPECT_EQ(nom[i], 0) << i;
    uint8_t libelle[200];
    PStringToWide(Str255::FromBytes(std::string(150, 'x')).GetPtr(), libelle, 100);
    WideToPString(libelle, back.GetPtr()); // a full field has no terminator
    // 100 characters of two bytes fill the 200 exactly. WideToPString is given no size, so it has
    // to stop at 100 by itself.
    EXPECT_EQ(back.GetLength(), 100);

    char16_t wide[8];
    // The size counts the terminator: 8 leaves room for 7 characters, hence "café cr".
    AnsiToWide("caf\xE9 cr\xE8me", wide, 8);
    EXPECT_EQ(std::u16string(wide), u"café cr");
    char ansi[5];
    // Again 4 characters and a terminator. The Chinese character has no code in the ANSI page and
    // becomes '?', while the euro sign has one, 0x80.
    WideToAnsi(u"a\u4E2D\u20ACbcd", ansi, 5);
    // The literal is split because a hex escape takes every hex digit after it, and "\x80b" would
    // be read as one number.
    EXPECT_EQ(std::string(ansi), "a?\x80"
                                 "b");
}

TEST_F(ProviderRecords, CheckDataLogsTheFirstFailingRuleOfEachRecord)
{
    CDazodoDataFile file;
    // Even a file without records logs its headings: eleven lines, the first at indent 1 and the
    // last at indent 2.
    file.CheckData();
    EXPECT_EQ(gLines.size(), 11u);
    EXPECT_EQ(gLines[0], "1|Check Data");
    EXPECT_EQ(gLines[10], std::string(PStringView(Str255::FromUtf8("2|Check Chéquiers").GetPtr())));

    DazodoOperation op = CDazodoDataFile::NewRecord<DazodoOperation>();
    op.hdr.flags &= ~OHF_IDD;
    file.Put(op);
    DazodoSousOperation line = CDazodoDataFile::NewRecord<DazodoSousOperation>();
    line.hdr.id = 2;
    line.hdr.groupe_id = 1;
    line.compte_id = 3;
    line.priop_id = 4;
    file.Put(line); // passes
    // Only priop_id differs from the line that passed, so the error can come from no other field.
    line.priop_id = 0;
    file.Put(line);
    DazodoCategorie categorie = CDazodoDataFile::NewRecord<DazodoCategorie>();
    categorie.hdr = {5, 0x00030001, 1, 0, {}};
    file.Put(categorie); // a group category passes
    DazodoPredefinie pred = CDazodoDataFile::NewRecord<DazodoPredefinie>();
    pred.op.hdr = {6, 0x00030001, 1, 0, {}};
    pred.op.compte_id = 3;
    pred.comptedest_id = 7;
    file.Put(pred);
    pred.comptedest_id = 0;
    file.Put(pred);
    DazodoCompte compte = CDazodoDataFile::NewRecord<DazodoCompte>();
    compte.hdr = {2, OHF_IDD, 1, 0, {}};
    file.Put(compte);
    // Drops the headings of the first run, so that what follows comes from the second CheckData
    // alone.
    gLines.clear();
    file.CheckData();
    std::vector<std::string> errors;
    for (const std::string& l : gLines) {
        // Searching backwards from position 0 tests the prefix only. Errors are logged at indent
        // 0, which separates them from the headings.
        if (l.rfind("0|", 0) == 0)
            errors.push_back(l);
    }
    const std::vector<std::string> expected = {
        "0|Error|(compte.header.flags & OHF_IDD) == 0",
        "0|Error|(operation.header.flags & OHF_IDD) == 0",
        "0|Error|sousOperation.priop_id == 0",
        "0|Error|(predefinie.comptedest_id & OHF_IDD_COMPTEDEST) == 0",
    };
    // Comparing whole vectors also proves that the passing records log no error and a failing one
    // logs a single line. The order is by kind, not by Put: the account was added last and comes
    // first.
    EXPECT_EQ(errors, expected);
}

} // namespace
