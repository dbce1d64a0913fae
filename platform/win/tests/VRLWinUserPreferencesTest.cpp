// The group file pair: the ".GDC" settings block, the ".RSC" record sets and their refusals.

#include "platform/win/VRLWinUserPreferences.h"
#include "foundation/CPErrorCode.h"
#include "foundation/CPException.h"
#include "foundation/CPFileStream.h"
#include "foundation/tests/PlantedResourceEntry.h"
#include "model/group/GroupListCommand.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/VRLUserRecordSets.h"
#include "platform/win/tests/GroupFilesFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

namespace vrlwinuserpreferencestest {

namespace {

constexpr FourCharCode kGdc = FourCharLo(".GDC");

class GroupFilePair : public GroupFilesFixture {
protected:
    void SetUp() override
    {
        GroupFilesFixture::SetUp();
        mContainer->Start();
    }
    template <class T> T At(const std::string& bytes, size_t offset)
    {
        T value{};
        std::memcpy(&value, bytes.data() + offset, sizeof(T));
        return value;
    }
    // Opens the group file as the active group and closes it again.
    void OpenAndClose(const CPFileSpec& file)
    {
        ASSERT_TRUE(mContainer->OpenGroupe(file, false));
        mContainer->CloseGroupe(&CurrentGroupe);
    }
    // Makes the group "Famille" with 3 decimals and an address, closed.
    void MakeGroupWithSettings()
    {
        ASSERT_TRUE(mContainer->OpenGroupe(File("Famille", kGdc), false));
        CurrentGroupe->SetAmountDecimals(3);
        VRLOwnerAddress address;
        ClearAddressLines(address);
        SetPString(address.lines[0], "Atelier");
        CurrentGroupe->SetAdresse(address);
        mContainer->CloseGroupe(&CurrentGroupe);
    }
    // The open group holds what MakeGroupWithSettings gave it and its reference currency.
    static void ExpectSettingsKept()
    {
        EXPECT_EQ(CurrentGroupe->GetAmountDecimals(), 3);
        VRLOwnerAddress read;
        EXPECT_EQ(PStringView(CurrentGroupe->GetAdresse(read).lines[0]), "Atelier");
        EXPECT_EQ(CurrentGroupe->GetReferenceDeviseCode(),
                  VRLUserPreferences::PStringToDeviseCode(Str255::FromUtf8("EUR").GetPtr()));
    }
};

} // namespace

TEST_F(GroupFilePair, NewGroupWritesTheDefaultSettingsBlock)
{
    // The block is there while the new group is open (a killed program leaves it); a change is
    // written as it is made, and the closing writes the block again.
    ASSERT_TRUE(mContainer->OpenGroupe(File("Famille", kGdc), false));
    const std::string bytes = Contents("Famille.GDC");
    ASSERT_EQ(bytes.size(), 1104u);
    EXPECT_EQ(At<int16_t>(bytes, 0), 2);
    EXPECT_EQ(At<uint8_t>(bytes, 3), 1);
    EXPECT_EQ(At<int16_t>(bytes, 4), 30);
    EXPECT_EQ(At<int16_t>(bytes, 6), 10);
    EXPECT_EQ(bytes.substr(42, 8), "\x07"
                                   "D\xE9pense");
    EXPECT_EQ(At<uint32_t>(bytes, 64), 0x9999u);
    EXPECT_EQ(At<uint8_t>(bytes, 1096), 1);
    EXPECT_EQ(At<uint8_t>(bytes, 1097), 1);
    EXPECT_EQ(At<int16_t>(bytes, 1098), 5);
    EXPECT_EQ(At<uint8_t>(bytes, 1102), 1);
    EXPECT_TRUE(std::filesystem::exists(Disk("Famille.RSC")));
    CurrentGroupe->SetAmountDecimals(3);
    EXPECT_EQ(At<int16_t>(Contents("Famille.GDC"), 0), 3);
    CurrentGroupe->SetAmountDecimals(2);
    EXPECT_EQ(Contents("Famille.GDC"), bytes);
    mContainer->CloseGroupe(&CurrentGroupe);
    EXPECT_EQ(Contents("Famille.GDC"), bytes);

    // A pair left empty by a program killed before its group's first closing takes the block
    // at its next opening.
    Make("Vide.GDC", "");
    Make("Vide.RSC", "");
    ASSERT_TRUE(mContainer->OpenGroupe(File("Vide", kGdc), false));
    EXPECT_EQ(Contents("Vide.GDC"), bytes);
    mContainer->CloseGroupe(&CurrentGroupe);
}

TEST_F(GroupFilePair, StoredBlockOfAnyLengthIsReadFromItsStart)
{
    struct Case {
        size_t length;
        int16_t amountDecimals;
        uint8_t option1;
    };
    // Byte 0..1 decimals 3; every other byte 0x07: only the bytes the file holds change.
    for (const Case& c : {Case{10, 3, 1}, Case{2000, 3, 7}, Case{0, 2, 1}}) {
        SCOPED_TRACE(c.length);
        std::string stored(c.length, '\x07');
        if (c.length >= 2)
            stored.replace(0, 2, std::string("\x03\x00", 2));
        Make("Budget.GDC", stored);
        // A new record storage: an empty one beside a group that holds a block is damage.
        Make("Budget.RSC", c.length == 0 ? std::string() : std::string("\x01\0\0\0\x10\0\0\0\0\0\0\0\x88\0\0\0", 16));
        ASSERT_TRUE(mContainer->OpenGroupe(File("Budget", kGdc), false));
        EXPECT_EQ(CurrentGroupe->GetSettings().amountDecimals, c.amountDecimals);
        EXPECT_EQ(CurrentGroupe->GetSettings().numberOption1, c.option1);
        EXPECT_EQ(CurrentGroupe->GetSettings().quantityDecimals, c.length > 1099 ? 0x0707 : 5);
        mContainer->CloseGroupe(&CurrentGroupe);
        const std::string bytes = Contents("Budget.GDC");
        ASSERT_EQ(bytes.size(), 1104u);
        if (c.length >= 10) {
            EXPECT_EQ(bytes.substr(2, 8), stored.substr(2, 8));
        }
        std::filesystem::remove(Disk("Budget.GDC"));
        std::filesystem::remove(Disk("Budget.RSC"));
    }
}

TEST_F(GroupFilePair, CompanionWithoutMainFileIsRefusedNamingIt)
{
    Make("Budget.RSC", "keep");
    VRLWinUserPreferences groupe(nullptr, File("Budget", kGdc));
    try {
        groupe.Open(true, false);
        FAIL() << "opened";
    } catch (const CPException& exception) {
        EXPECT_EQ(exception.GetCode(), 1);
        EXPECT_NE(exception.MessageView().find("Budget.RSC"), std::string_view::npos);
    }
    EXPECT_FALSE(std::filesystem::exists(Disk("Budget.GDC")));
    EXPECT_EQ(Contents("Budget.RSC"), "keep");
}

TEST_F(GroupFilePair, MissingCompanionRefusesAndKeepsTheMainFile)
{
    const std::string stored(1104, '\x01');
    Make("Budget.GDC", stored);
    {
        VRLWinUserPreferences groupe(nullptr, File("Budget", kGdc));
        EXPECT_THROW(groupe.Open(true, false), CPException);
    }
    EXPECT_EQ(Contents("Budget.GDC"), stored);
}

TEST_F(GroupFilePair, FilesOfAnOpenGroupAreHeldExclusively)
{
    ASSERT_TRUE(mContainer->OpenGroupe(File("Famille", kGdc), false));
    VRLWinUserPreferences second(nullptr, File("Famille", kGdc));
    try {
        second.Open(false, false);
        FAIL() << "opened twice";
    } catch (const CPException& exception) {
        EXPECT_EQ(exception.GetCode(), 32);
    }
}

TEST_F(GroupFilePair, SettingsRecordsAreStoredAtClosingAndReadBack)
{
    MakeGroupWithSettings();
    ASSERT_TRUE(mContainer->OpenGroupe(File("Famille", kGdc), false));
    // The currencies were set up at the first opening.
    ExpectSettingsKept();
    EXPECT_EQ(CurrentGroupe->GetPreferencesSet().Count(), 16);
    EXPECT_EQ(CurrentGroupe->GetDialogPositionsSet().Count(), 4);
}

TEST_F(GroupFilePair, RecordFileWithAFreeEntryOfAnIdKeepsTheWholeGroup)
{
    MakeGroupWithSettings();
    ASSERT_TRUE(mContainer->OpenGroupe(File("Famille", kGdc), false));
    const int16_t currencies = CurrentGroupe->GetDevisesSet().Count();
    const int16_t settings = CurrentGroupe->GetPreferencesSet().Count();
    mContainer->CloseGroupe(&CurrentGroupe);
    {
        // The lowest block of the file belongs to a free entry whose id is not 0.
        CPFileStream stream(File("Famille", FourCharLo(".RSC")));
        stream.Open(kPermissionReadWrite);
        PlantLowestEntry(stream, 0, 101, 64);
    }

    // Three new records grow the index over the blocks behind it, which must move first.
    ASSERT_TRUE(mContainer->OpenGroupe(File("Famille", kGdc), false));
    for (const char* code : {"CHF", "GBP", "JPY"}) {
        Devise devise;
        InitDevise(devise);
        Str255 name = Str255::FromUtf8(code);
        CurrentGroupe->GetDevisesSet().AddRecord(CurrentGroupe->GetDevisesSet().NewUniqueId(), name, devise,
                                                 nullptr);
    }
    mContainer->CloseGroupe(&CurrentGroupe);
    ASSERT_TRUE(mContainer->OpenGroupe(File("Famille", kGdc), false));
    ExpectSettingsKept();
    EXPECT_EQ(CurrentGroupe->GetPreferencesSet().Count(), settings);
    EXPECT_EQ(CurrentGroupe->GetDevisesSet().Count(), currencies + 3);
    EXPECT_GT(currencies, 0);
    EXPECT_GT(settings, 0);
    mContainer->CloseGroupe(&CurrentGroupe);
}

// The group's record file cut to fewer bytes than a storage's header and index count is damaged:
// the group does not open, and the file is left as it was rather than written over as new.
TEST_F(GroupFilePair, ARecordFileCutShortIsRefusedAsDamagedAndLeftAsItIs)
{
    MakeGroupWithSettings();
    const std::string records = Contents("Famille.RSC");
    ASSERT_GE(records.size(), 16u);
    for (const size_t cut : {0, 1, 8, 9, 15}) {
        SCOPED_TRACE(cut);
        std::ofstream(Disk("Famille.RSC"), std::ios::binary | std::ios::trunc) << records.substr(0, cut);
        mUser.ClearCalls();
        EXPECT_FALSE(mContainer->OpenGroupe(File("Famille", kGdc), false));
        ASSERT_EQ(mUser.CallsOf(CPDialogCallKind::kAlert).size(), 1u);
        EXPECT_NE(mUser.CallsOf(CPDialogCallKind::kAlert)[0].text.find(
                      Str255::FromStringTable(270, 10).ToUtf8()),
                  std::string::npos);
        EXPECT_EQ(Contents("Famille.RSC"), records.substr(0, cut));
    }
}

// The group's own pair changed by another program while the group is open (replaced, removed,
// emptied, cut, made read-only): a command that writes the group's records is refused whole and
// said naming the file, the close writes nothing more, and every file stays as the other program
// left it or as it was.
TEST_F(GroupFilePair, AFileChangedWhileOpenIsSaidAndNeverWrittenOver)
{
    struct Change {
        const char* name;
        int kind; // 0 replaced, 1 removed, 2 cut, 3 made read-only
        uintmax_t length;
    };
    const Change changes[] = {{"replaced", 0, 0},      {"removed", 1, 0},        {"emptied", 2, 0},
                              {"cut to 1 byte", 2, 1}, {"cut to 8 bytes", 2, 8}, {"cut to 15 bytes", 2, 15},
                              {"made read-only", 3, 0}};
    const auto held = [this](const std::string& name) -> std::optional<std::string> {
        if (!std::filesystem::exists(Disk(name)))
            return std::nullopt;
        return Contents(name);
    };
    for (const char* file : {"Famille.GDC", "Famille.RSC"}) {
        for (const Change& change : changes) {
            for (const bool atClose : {false, true}) {
                SCOPED_TRACE(testing::Message() << file << " " << change.name << (atClose ? ", at the close" : ", at a command"));
                for (const char* name : {"Famille.GDC", "Famille.RSC", "Famille.CPJ"}) {
                    if (std::filesystem::exists(Disk(name)))
                        std::filesystem::permissions(Disk(name), std::filesystem::perms::owner_write,
                                                     std::filesystem::perm_options::add);
                    std::filesystem::remove(Disk(name));
                }
                MakeGroupWithSettings();
                ASSERT_TRUE(mContainer->OpenGroupe(File("Famille", kGdc), false));
                switch (change.kind) {
                case 0:
                    std::ofstream(Disk("Autre.tmp"), std::ios::binary) << "written by another program";
                    std::filesystem::rename(Disk("Autre.tmp"), Disk(file));
                    break;
                case 1:
                    std::filesystem::remove(Disk(file));
                    break;
                case 2:
                    std::filesystem::resize_file(Disk(file), change.length);
                    break;
                default:
                    std::filesystem::permissions(Disk(file),
                                                 std::filesystem::perms::owner_write |
                                                     std::filesystem::perms::group_write |
                                                     std::filesystem::perms::others_write,
                                                 std::filesystem::perm_options::remove);
                }
                const auto gdc = held("Famille.GDC");
                const auto rsc = held("Famille.RSC");
                mUser.ClearCalls();
                if (!atClose) {
                    const GroupListCommand command(*CurrentGroupe);
                    Devise devise;
                    InitDevise(devise);
                    Str255 code = Str255::FromUtf8("CHF");
                    CurrentGroupe->GetDevisesSet().AddRecord(CurrentGroupe->GetDevisesSet().NewUniqueId(), code,
                                                             devise, nullptr);
                }
                mContainer->CloseGroupe(&CurrentGroupe);
                EXPECT_TRUE(held("Famille.GDC") == gdc) << "Famille.GDC written after the change";
                EXPECT_TRUE(held("Famille.RSC") == rsc) << "Famille.RSC written after the change";
                EXPECT_FALSE(std::filesystem::exists(Disk("Famille.CPJ"))) << "a journal left";
                const auto alerts = mUser.CallsOf(CPDialogCallKind::kAlert);
                ASSERT_EQ(alerts.size(), 1u);
                EXPECT_NE(alerts[0].text.find(std::string("\u00A0") + file + "\u00A0"), std::string::npos)
                    << alerts[0].text;
                // The program goes on: another group opens and closes.
                ASSERT_TRUE(mContainer->OpenGroupe(File("Autre", kGdc), false));
                mContainer->CloseGroupe(&CurrentGroupe);
                if (HasFailure())
                    return;
            }
        }
    }
}

}  // namespace vrlwinuserpreferencestest
