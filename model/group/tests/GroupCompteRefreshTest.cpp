// The refresh of an account's reference from the open account: its schedule in the group
// schedule, its password, and what a failing step leaves.

#include "foundation/CPArray.h"
#include "foundation/CPException.h"
#include "foundation/DateFunctions.h"
#include "foundation/tests/FileTestFolder.h"
#include "model/account/ScrambleFunctions.h"
#include "model/account/tests/MemoryCompte.h"
#include "model/account/tests/MessageRecorder.h"
#include "model/group/VRLContainer.h"
#include "model/group/VRLUserDizorodEventsSet.h"
#include "model/group/VRLUserRecordSets.h"
#include "model/group/tests/MemoryGroupe.h"
#include "port/sys/Clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The tests refresh one account's reference from the open account and read back what the group
// then stores. The fixture puts one account file and one reference in place and keeps the
// reference's record id, which is also the id of its schedule record in the events set. An account
// is built on the fixture's file and initialised so that it joins the group; its schedule, file
// name or failure is then set, and RefreshCompteRef is called. Results are read from the two sets,
// not from the account, so the order matters: change the account, refresh, then read.
constexpr FourCharCode kCompteType = FourCharLo(".CPT");

// The label is length-prefixed: byte 0 holds 3 and the three letters follow with no terminator.
VRLUserEcheancierItem Item(uint8_t kind, int32_t date, double amount)
{
    VRLUserEcheancierItem item;
    item.kind = kind;
    item.date = StoredDate(date);
    item.amount = amount;
    item.label[0] = 3;
    std::memcpy(item.label + 1, "Loy", 3);
    return item;
}

// An account whose schedule and file name the test chooses; its schedule fill may fail.
class ScheduledCompte : public MemoryCompte {
public:
    using MemoryCompte::MemoryCompte;
    // The failure comes before the list is touched. Otherwise the list is emptied first, so
    // whatever it held on entry does not add to the schedule.
    void FillEcheancier(CPArray_T<VRLUserEcheancierItem>& items) override
    {
        if (failSchedule)
            throw CPException(1, kErrorTextList, kTextGeneralError);
        items.RemoveAll();
        for (const VRLUserEcheancierItem& item : schedule)
            items.AppendItem(item);
    }
    // With no name chosen the base class answers, so a test that leaves fileName empty sees the
    // name of the real file.
    Str255& GetFileName(Str255& name) override
    {
        if (fileName.empty())
            return MemoryCompte::GetFileName(name);
        name = Str255::FromUtf8(fileName);
        return name;
    }

    std::vector<VRLUserEcheancierItem> schedule;
    std::string fileName;
    bool failSchedule = false;
};

class GroupCompteRefresh : public FileTestFolder {
protected:
    // The account file is made on disk before it is referenced, and the container is started
    // before the group exists. mId is read last, since the reference's record has an id only once
    // it has been added.
    void SetUp() override
    {
        FileTestFolder::SetUp();
        mContainer.Start();
        Make("Courant.CPT");
        mGroupeFile = File("Famille", FourCharLo(".GDC"));
        mGroupe = std::make_unique<MemoryGroupe>("EUR", &mGroupeFile);
        mFiles = std::make_unique<MemoryCompteFiles>(File("Courant", kCompteType));
        mGroupe->AddCompteRef(mFiles->spec);
        mId = mGroupe->GetDizorodSet().IdAt(1, true);
    }
    // The clock is released here and not at the end of a test, so that a failed ASSERT, which
    // leaves the test early, cannot hand a frozen time to the next one.
    void TearDown() override
    {
        port::SetFrozenLocalTime(std::nullopt);
        mGroupe.reset();
        FileTestFolder::TearDown();
    }
    VRLUserDizorodEventsSet& Events() { return *mGroupe->GetRecordSets()->events; }
    // The record is initialised first, so a failed read is reported by the EXPECT and still
    // returns defined bytes.
    UserCompte ReadRef()
    {
        UserCompte record;
        InitUserCompte(record);
        EXPECT_TRUE(mGroupe->ReadCompteRefAt(1, record));
        return record;
    }
    // The stored schedule of the reference: header and items.
    std::vector<VRLUserEcheancierItem> Stored(VRLUserEcheancierHeader& header)
    {
        CPArray_T<VRLUserEcheancierItem> items;
        Events().ReadRecordWithItems(mId, header, items);
        std::vector<VRLUserEcheancierItem> stored;
        // Positions in a CPArray_T start at 1, so the last item is at GetCount() itself.
        for (uint32_t index = 1; index <= items.GetCount(); ++index)
            stored.push_back(items.GetItem(index));
        return stored;
    }
    std::string StoredName()
    {
        Str255 name;
        return Events().GetName(mId, name).ToUtf8();
    }

    VRLContainer mContainer;
    CPFileSpec mGroupeFile;
    std::unique_ptr<MemoryGroupe> mGroupe;
    std::unique_ptr<MemoryCompteFiles> mFiles;
    // The id of the reference's record, not its position; the schedule record is looked up by the
    // same number.
    int16_t mId = 0;
};

// Compares byte by byte, label bytes after the text included. The sizes are compared first so that
// memcmp stays inside both vectors, and an empty pair is settled without passing data() of an
// empty vector to it.
bool SameItems(const std::vector<VRLUserEcheancierItem>& a, const std::vector<VRLUserEcheancierItem>& b)
{
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(VRLUserEcheancierItem)) == 0);
}

} // namespace

TEST_F(GroupCompteRefresh, ScheduleIsStoredUnderTheReferenceAndRewrittenLater)
{
    ScheduledCompte compte(*mFiles);
    compte.Initialise(true);
    compte.schedule = {Item(1, 1000, -250.0), Item(2, 2000, 1750.5)};
    const int32_t now = MakeDate(14, 3, 2026) + 37800;
    // With the clock frozen, the stored stamp can be compared with one exact value and not with a
    // range.
    port::SetFrozenLocalTime(DateToSeconds(now));

    mGroupe->RefreshCompteRef(compte, 1);
    ASSERT_TRUE(Events().Exists(mId));
    VRLUserEcheancierHeader header;
    // The header is filled with values the refresh does not store, so the checks below pass only
    // if the read replaced them.
    header.int0 = 7;
    std::fill(std::begin(header.reserved4), std::end(header.reserved4), uint8_t(0xEE));
    EXPECT_TRUE(SameItems(Stored(header), compte.schedule));
    int32_t stamp = 0;
    // The stamp is taken by its byte offset, 4, through memcpy, so the check fixes the stored
    // layout: int0 first, the stamp at 4, then 32 zero bytes from 8.
    std::memcpy(&stamp, reinterpret_cast<const uint8_t*>(&header) + 4, sizeof stamp);
    EXPECT_EQ(header.int0, 1);
    EXPECT_EQ(stamp, now);
    const uint8_t zeros[32] = {};
    EXPECT_EQ(std::memcmp(reinterpret_cast<const uint8_t*>(&header) + 8, zeros, 32), 0);
    EXPECT_EQ(StoredName(), "Courant");

    // Later refreshes rewrite it; a file renamed other than by case renames it.
    compte.schedule = {Item(1, 3000, -10.0)};
    // Only the case differs from "Courant", so the items are rewritten while the record keeps its
    // name; "Joint" below is a different name and is taken over.
    compte.fileName = "COURANT";
    mGroupe->RefreshCompteRef(compte, 1);
    EXPECT_TRUE(SameItems(Stored(header), compte.schedule));
    EXPECT_EQ(StoredName(), "Courant");
    compte.fileName = "Joint";
    compte.schedule.clear();
    mGroupe->RefreshCompteRef(compte, 1);
    // An empty schedule leaves a record without items; it does not remove the record.
    EXPECT_TRUE(Stored(header).empty());
    EXPECT_EQ(StoredName(), "Joint");
    // Three refreshes, one record: each later one rewrites the record under the same id.
    EXPECT_EQ(Events().Count(), 1);
}

TEST_F(GroupCompteRefresh, ScheduleIsStoredBeforeTheReferenceIsWritten)
{
    ScheduledCompte compte(*mFiles);
    compte.Initialise(true);
    MessageRecorder recorder(Events());
    // One recorder hears both sets, which puts their messages in a single sequence and makes their
    // order comparable.
    mGroupe->GetDizorodSet().AddListener(&recorder);
    mGroupe->RefreshCompteRef(compte, 1);
    std::vector<std::pair<CPBroadcaster*, int32_t>> seen;
    for (const RecordedMessage& message : recorder.Messages())
        seen.emplace_back(message.sender, message.message);
    // Only the first and last messages are fixed; others may come between them.
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen.front(), std::make_pair(static_cast<CPBroadcaster*>(&Events()), int32_t(4)));
    EXPECT_EQ(seen.back(),
              std::make_pair(static_cast<CPBroadcaster*>(&mGroupe->GetDizorodSet()), int32_t(5)));
}

TEST_F(GroupCompteRefresh, AccountOutOfTheScheduleTouchesNoScheduleRecord)
{
    // The flag is cleared before the account is opened, so the account is already out of the
    // schedule when it joins.
    mGroupe->SetCompteOfKind(1, kCompteKindEcheancier, false);
    ScheduledCompte compte(*mFiles);
    compte.Initialise(true);
    // The account does have an item to store, so the absence of a record comes from the flag and
    // not from an empty schedule.
    compte.schedule = {Item(1, 1000, -250.0)};
    MessageRecorder recorder(Events());
    mGroupe->RefreshCompteRef(compte, 1);
    EXPECT_FALSE(Events().Exists(mId));
    EXPECT_TRUE(recorder.Messages().empty());
    EXPECT_EQ(ReadRef().echeancier, 0);
}

TEST_F(GroupCompteRefresh, FailingScheduleLeavesTheReferenceAndTheStoredSchedule)
{
    ScheduledCompte compte(*mFiles);
    compte.Initialise(true);
    compte.schedule = {Item(1, 1000, -250.0)};
    // A refresh that succeeds comes first: it gives the record and the one stored item that the
    // failing refreshes must leave alone.
    mGroupe->RefreshCompteRef(compte, 1);
    const UserCompte before = ReadRef();

    // Both the refresh the type change asks for and a direct one fail at the schedule.
    compte.failSchedule = true;
    // Password and type are changed so that a reference written in part, before or after the
    // schedule failed, would differ from `before`.
    compte.SetPassword(true, Str255::FromUtf8("sesame"));
    compte.SetCompteType(3);
    // RefreshCompteRef keeps the schedule's exception to itself; the caller sees only an unchanged
    // reference.
    EXPECT_NO_THROW(mGroupe->RefreshCompteRef(compte, 1));
    const UserCompte after = ReadRef();
    EXPECT_EQ(std::memcmp(&before, &after, sizeof(UserCompte)), 0);
    VRLUserEcheancierHeader header;
    EXPECT_EQ(Stored(header).size(), 1u);
}

TEST_F(GroupCompteRefresh, PasswordIsKeptScrambledOnly)
{
    ScheduledCompte compte(*mFiles);
    compte.Initialise(true);
    for (const char* password : {"", "sesame"}) {
        SCOPED_TRACE(password);
        const Str255 text = Str255::FromUtf8(password);
        compte.SetPassword(text.GetLength() > 0, text);
        mGroupe->RefreshCompteRef(compte, 1);
        const UserCompte record = ReadRef();
        // byte88 tells whether there is a password, while byte89 is 1 in both rounds.
        EXPECT_EQ(record.byte88, text.GetLength() > 0 ? 1 : 0);
        EXPECT_EQ(record.byte89, 1);
        uint8_t scrambled[256] = {};
        ScramblePString(text.GetPtr(), kScrambleMode, scrambled);
        // All 256 bytes from offset 90 are compared. The expected buffer starts zeroed, so the
        // bytes after the scrambled text count too.
        EXPECT_EQ(std::memcmp(reinterpret_cast<const uint8_t*>(&record) + 90, scrambled, 256), 0);
        // The string is built with an explicit size because the record contains zero bytes, which
        // would otherwise end the search early. The empty password is skipped: find("") succeeds
        // at 0 in any string.
        const std::string bytes(reinterpret_cast<const char*>(&record), sizeof record);
        if (text.GetLength() > 0) {
            EXPECT_EQ(bytes.find(password), std::string::npos);
        }
    }
}

TEST_F(GroupCompteRefresh, ReferencesPastTheCountAreNeitherReadNorWritten)
{
    UserCompte record = ReadRef();
    record.byte355 = 9;
    EXPECT_TRUE(mGroupe->WriteCompteRefAt(1, record));
    EXPECT_EQ(ReadRef().byte355, 9);
    UserCompte untouched;
    // A fill pattern shows that a refused read leaves the caller's record as it was, without even
    // initialising it.
    std::memset(static_cast<void*>(&untouched), 0x5A, sizeof untouched);
    const UserCompte copy = untouched;
    EXPECT_FALSE(mGroupe->ReadCompteRefAt(2, untouched));
    EXPECT_EQ(std::memcmp(&untouched, &copy, sizeof copy), 0);
    EXPECT_FALSE(mGroupe->WriteCompteRefAt(2, record));
    // A refused write past the end does not append a reference either.
    EXPECT_EQ(mGroupe->GetDizorodSet().Count(), 1);
}

// The damaged-file mark of a reference: written (one ('RSRC', 5)) only when it changes, only on
// the reference of that file, and kept by every refresh, whatever bank name the account holds.
TEST_F(GroupCompteRefresh, TheDamagedMarkChangesOnlyByItsOwnCallAndOnlyWhenItDiffers)
{
    Make("Autre.CPT");
    const CPFileSpec other = File("Autre", kCompteType);
    mGroupe->AddCompteRef(other);
    ASSERT_EQ(mGroupe->GetCompteCount(), 2);
    MessageRecorder recorder(mGroupe->GetDizorodSet());
    // Counts from the recorder's creation onwards, so the two references added above are not
    // included.
    auto writes = [&recorder] {
        const auto& messages = recorder.Messages();
        return std::count_if(messages.begin(), messages.end(), [](const RecordedMessage& m) {
            return m.messageClass == kMsgClassResourceSet && m.message == kMsgResourceWritten;
        });
    };
    auto markOf = [this](int16_t position) {
        UserCompte record;
        InitUserCompte(record);
        EXPECT_TRUE(mGroupe->ReadCompteRefAt(position, record));
        return record.fileDamaged;
    };
    int16_t courant = 0, autre = 0;
    ASSERT_TRUE(mGroupe->FindCompteRefOfFile(mFiles->spec, courant));
    ASSERT_TRUE(mGroupe->FindCompteRefOfFile(other, autre));

    // Each value is given twice running: the first true writes once, its repeat leaves the total
    // at 1, false brings it to 2, and the last true to 3. That last step leaves the mark at 1 for
    // the refreshes below.
    const struct {
        bool damaged;
        uint8_t courantMark;
        long writes; // in all, so far
    } steps[] = {{true, 1, 1}, {true, 1, 1}, {false, 0, 2}, {false, 0, 2}, {true, 1, 3}};
    for (const auto& step : steps) {
        mGroupe->SetCompteFileDamaged(mFiles->spec, step.damaged);
        EXPECT_EQ(markOf(courant), step.courantMark);
        EXPECT_EQ(markOf(autre), 0);
        EXPECT_EQ(writes(), step.writes);
    }

    // A bank name of every length the account's field holds, and one whose length byte is
    // damaged: the refresh never reaches the mark.
    ScheduledCompte compte(*mFiles);
    compte.Initialise(true);
    for (const uint8_t length : {uint8_t(0), uint8_t(50), uint8_t(255)}) {
        SCOPED_TRACE(int(length));
        BankInfo bank;
        compte.GetBankInfo(bank);
        std::memset(bank.bankName, 'B', sizeof bank.bankName);
        // The length byte is set after the fill, which covers it as well. 255 claims more text
        // than the 50 characters the reference accepts.
        bank.bankName[0] = length;
        compte.SetBankInfo(bank);
        mGroupe->RefreshCompteRef(compte, courant);
        EXPECT_EQ(markOf(courant), 1);
        UserCompte record;
        ASSERT_TRUE(mGroupe->ReadCompteRefAt(courant, record));
        // The length stored in the reference stays within 50, even for the account's length byte
        // of 255.
        EXPECT_LE(record.byte390, 50);
    }
}
