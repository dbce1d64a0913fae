/*
 * Exercises a plain record set over an in-memory storage: naming, sizes, errors, dialogs, the
 * messages sent to listeners and the byte form written to a stream. A recorder listens to the
 * fixture's set from the start and notes each message, and tests compare the list of codes with
 * what they did. Those that care about just a few calls clear the list first. Several tests open
 * more sets of other types over the same storage, whose records stay apart.
 */
#include "foundation/CPErrorCode.h"
#include "foundation/CPException.h"
#include "foundation/CPHandleStream.h"
#include "foundation/CPListener.h"
#include "foundation/CPResourceSet.h"
#include "foundation/CPScriptedDialogServices.h"
#include "foundation/CPStreamResourceStorage.h"
#include "foundation/Str255.h"
#include "foundation/tests/ErrorCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

constexpr uint32_t kCate = FourCharLo("CATE");
// Shows up as 0x26 in the stream form below.
constexpr int32_t kCateSize = 38;

struct Message {
    int32_t code;
    int32_t first; // the id, or the position of message 7
    std::string name;
    int32_t size;
};

class Recorder : public CPListener {
public:
    // The type behind parameter depends on the message code, so each branch casts to the structure
    // of its own message.
    void ListenToMessage(CPBroadcaster*, FourCharCode messageClass, int32_t message, void* parameter) override
    {
        // A failed ASSERT returns from the function, so the casts below are not reached with a
        // message of another class.
        ASSERT_EQ(messageClass, kMsgClassResourceSet);
        // Messages without a branch below, such as the 2 and 3 around a stream read, are kept with
        // their code and zeros.
        Message m{message, 0, {}, 0};
        if (message == kMsgResourceAdded) {
            auto* p = static_cast<CPResourceAddedMessage*>(parameter);
            // The name is copied, since the recorder keeps it after the sender's structure is
            // gone.
            m = {message, p->id, std::string(p->name->View()), p->size};
        } else if (message == kMsgResourceWritten) {
            auto* p = static_cast<CPResourceWrittenMessage*>(parameter);
            m = {message, p->id, {}, p->size};
        } else if (message == kMsgResourceRenamed) {
            auto* p = static_cast<CPResourceRenamedMessage*>(parameter);
            m = {message, p->id, std::string(p->name->View()), 0};
        } else if (message == kMsgResourceRemoved) {
            m.first = static_cast<CPResourceRemovedMessage*>(parameter)->position;
        }
        mMessages.push_back(m);
    }
    // The codes as the tests write them: 4 added, 5 written, 6 renamed, 7 removed; 2 and 3 enclose
    // the reading of a stream.
    std::vector<int32_t> Codes() const
    {
        std::vector<int32_t> codes;
        for (const Message& m : mMessages) {
            codes.push_back(m.code);
        }
        return codes;
    }
    std::vector<Message> mMessages;
};

class ResourceSet : public ::testing::Test {
protected:
    // The body runs once the members are built, so mRecorder exists here although it is declared
    // last.
    ResourceSet() { mSet.AddListener(&mRecorder); }

    // Answers the name AddRecord left in text, which may have been given a number. Each data byte
    // is the id, so a test can tell whose data it reads.
    std::string Add(int16_t id, const char* name)
    {
        Str255 text = Str255::FromBytes(name);
        const Bytes data(kCateSize, static_cast<uint8_t>(id));
        mSet.AddRecord(id, text, data.data(), kCateSize, nullptr);
        return std::string(text.View());
    }
    // Asks the storage, which may hold a shorter name than Add answered.
    std::string NameOf(int16_t id)
    {
        Str255 name;
        return std::string(mSet.GetName(id, name).View());
    }
    Bytes StreamBytes(CPHandleStream& stream)
    {
        Bytes bytes(static_cast<size_t>(stream.GetLength()));
        HandleLock lock(stream.GetHandle());
        std::memcpy(bytes.data(), lock.GetData(), bytes.size());
        return bytes;
    }

    CPHandleStream mFile{true, true};
    CPStreamResourceStorage mStorage{mFile};
    CPResourceSet mSet{mStorage, kCate, kCateSize};
    Recorder mRecorder;
};

// The number is the first one free for the name without regard to case: "loyer" clashes with
// "Loyer", and 1 is taken, so it becomes "loyer 2".
TEST_F(ResourceSet, TakenNamesGetTheFirstFreeNumber)
{
    EXPECT_EQ(Add(1, "Loyer"), "Loyer");
    EXPECT_EQ(Add(2, "Loyer"), "Loyer 1");
    EXPECT_EQ(Add(3, "loyer"), "loyer 2"); // names clash without regard to case
    for (int16_t i = 3; i <= 9; ++i) {
        Add(static_cast<int16_t>(10 + i), ("Loyer " + std::to_string(i)).c_str());
    }
    // The loop took 3 to 9, so the next free number has two digits.
    EXPECT_EQ(Add(30, "Loyer"), "Loyer 10");
    EXPECT_EQ(NameOf(30), "Loyer 10");
}

TEST_F(ResourceSet, LongNamesStayDistinctWithinTheCharactersStored)
{
    // The storage keeps 99 characters: the number must fall within them.
    const std::string longName(120, 'x');
    // The first name clashes with nothing and comes back whole, all 120 characters, though 99 are
    // stored.
    EXPECT_EQ(Add(1, longName.c_str()), longName);
    // 97 characters and " 1" make 99. A number put after the full name would be cut off in the
    // storage, leaving two records with the same name.
    EXPECT_EQ(Add(2, longName.c_str()), std::string(97, 'x') + " 1");
    EXPECT_EQ(Add(3, longName.c_str()), std::string(97, 'x') + " 2");
    EXPECT_EQ(NameOf(1), std::string(99, 'x'));
    EXPECT_EQ(mSet.IdByName(Str255::FromBytes(std::string(97, 'x') + " 1")), 2);
    EXPECT_EQ(mSet.IdByName(Str255::FromBytes(std::string(97, 'x') + " 2")), 3);

    // A storage that answers every 99-character name as taken: numbers past 9 shorten the stem.
    class TakenNames : public CPResourceStorage {
    public:
        bool ExistsNamed(uint32_t, const Str255& name) override
        {
            // The length is tested first, so the last stored character exists when it is read.
            // Endings from " 1" to " 9" are taken, and " 10" is the first one free.
            return name.GetLength() == kResourceNameMax && name.View()[kResourceNameMax - 1] != '0';
        }
    } storage;
    CPResourceSet set(storage, kCate, kCateSize);
    Str255 name = Str255::FromBytes(std::string(255, 'y'));
    set.MakeUniqueName(name);
    // One more digit costs one more letter: 96 + 3 = 99.
    EXPECT_EQ(std::string(name.View()), std::string(96, 'y') + " 10");
}

TEST_F(ResourceSet, RenamingToOtherCaseMakesItUniqueButStoringDoesNot)
{
    Add(1, "Loyer");
    Str255 capitals = Str255::FromBytes("LOYER");
    // The record's own name "Loyer" counts as taken, so changing just the case still adds a
    // number.
    mSet.RenameRecord(1, capitals);
    EXPECT_EQ(NameOf(1), "LOYER 1");

    Str255 back = Str255::FromBytes("Loyer");
    mSet.RenameRecord(1, back);
    const Bytes data(kCateSize, 7);
    // Storing over an existing record with a name that differs in case alone leaves the stored
    // name as it is. A name that truly differs would rename it.
    EXPECT_TRUE(mSet.StoreRecord(1, Str255::FromBytes("LOYER"), data.data(), kCateSize));
    EXPECT_EQ(NameOf(1), "Loyer");
}

TEST_F(ResourceSet, EveryChangeIsBroadcastAfterTheStorage)
{
    Add(5, "Loyer");
    Add(6, "Essence");
    const Bytes data(kCateSize, 1);
    // The default size stands for the set's fixed size, and the message reports the resulting 38
    // bytes.
    mSet.WriteRecord(5, data.data(), kRecordSizeDefault);
    Str255 name = Str255::FromBytes("Gaz");
    mSet.RenameRecord(6, name);
    mSet.RemoveRecordById(6);

    ASSERT_EQ(mRecorder.Codes(), (std::vector<int32_t>{4, 4, 5, 6, 7}));
    EXPECT_EQ(mRecorder.mMessages[0].first, 5);
    EXPECT_EQ(mRecorder.mMessages[0].name, "Loyer");
    EXPECT_EQ(mRecorder.mMessages[2].size, kCateSize);
    EXPECT_EQ(mRecorder.mMessages[3].name, "Gaz");
    EXPECT_EQ(mRecorder.mMessages[4].first, 2); // the position it had, not its id
    EXPECT_FALSE(mSet.Exists(6));
    EXPECT_TRUE(mSet.IsModified());
}

// Each call fails with an error code and leaves no message, so listeners hear of no change that
// did not happen.
TEST_F(ResourceSet, MissingRecordsRaiseNotFoundAndBroadcastNothing)
{
    Add(1, "Loyer");
    // Drops the message of the record added above, so the list shows what the failing calls send.
    mRecorder.mMessages.clear();
    const Bytes data(kCateSize, 1);
    Str255 name = Str255::FromBytes("X");
    EXPECT_EQ(ErrorCodeOf([&] { mSet.WriteRecord(9, data.data(), kCateSize); }), kErrNotFound);
    EXPECT_EQ(ErrorCodeOf([&] { mSet.RenameRecord(9, name); }), kErrNotFound);
    EXPECT_EQ(ErrorCodeOf([&] { mSet.RemoveRecordById(9); }), kErrNotFound);
    EXPECT_EQ(ErrorCodeOf([&] { mSet.PositionOf(9); }), kErrNotFound);
    EXPECT_EQ(ErrorCodeOf([&] { mSet.AddRecord(1, name, data.data(), kCateSize, nullptr); }),
              kErrAlreadyPresent);
    EXPECT_TRUE(mRecorder.mMessages.empty());
}

TEST_F(ResourceSet, SizesDefaultToTheRecordSizeAndReadsAreBounded)
{
    Bytes data(kCateSize);
    for (int i = 0; i < kCateSize; ++i) {
        data[i] = static_cast<uint8_t>(i + 1);
    }
    Str255 name = Str255::FromBytes("A");
    int16_t position = -1;
    // The position starts at -1 to show that the call writes it.
    mSet.AddRecord(1, name, data.data(), kRecordSizeDefault, &position);
    EXPECT_EQ(position, 0); // no ordering
    EXPECT_EQ(mSet.GetSize(1), 38u);

    Bytes buffer(kCateSize, 0);
    mSet.ReadRecord(1, buffer.data(), 10);
    // The data is 1, 2, 3 and so on, so ten bytes read end with 10 at index 9, and index 10 still
    // holds the buffer's own 0.
    EXPECT_EQ(buffer[9], 10);
    EXPECT_EQ(buffer[10], 0);
    mSet.ReadRecord(1, buffer.data(), kRecordSizeDefault);
    EXPECT_EQ(buffer, data);

    CPResourceSet variable(mStorage, FourCharLo("FLTS"), kVariableRecordSize);
    // A set of variable size has no size to fall back on, so the default gives an empty record
    // even though data is passed.
    variable.AddRecord(2, name, data.data(), kRecordSizeDefault, nullptr);
    EXPECT_EQ(variable.GetSize(2), 0u);
    EXPECT_EQ(variable.GetFixedRecordSize(), 0);
    // A null handle is accepted and stores a record of no bytes; id 3 did not exist and is
    // created.
    EXPECT_TRUE(variable.StoreRecordFromHandle(3, name, nullptr));
    EXPECT_EQ(variable.GetSize(3), 0u);
}

// The names B and A are in reverse, so a sort that took effect would change the order.
TEST_F(ResourceSet, MoveAndSortWithoutOrderingDoNothing)
{
    Add(1, "B");
    Add(2, "A");
    mRecorder.mMessages.clear();
    mSet.MoveRecord(1, 2);
    mSet.Sort();
    EXPECT_TRUE(mRecorder.mMessages.empty());
    EXPECT_EQ(mSet.IdAt(1, true), 1);
    EXPECT_EQ(mSet.PositionOf(2), 2);
}

TEST_F(ResourceSet, RecordProceduresGoThroughTheEditHook)
{
    int16_t id = 0;
    Str255 name = Str255::FromBytes("Nouveau");
    // The plain set does not accept the edit: the call answers false and nothing is added.
    EXPECT_FALSE(mSet.CreateRecord(id, name, nullptr));
    EXPECT_EQ(mSet.Count(), 0);

    class Editing : public CPResourceSet {
    public:
        using CPResourceSet::CPResourceSet;
        // Fills the size it is given and accepts, so the record's bytes show that creation and
        // duplication stored what the hook left.
        bool EditRecord(Str255&, void* data, int32_t size) override
        {
            std::memset(data, 'e', static_cast<size_t>(size));
            return true;
        }
    } editing(mStorage, FourCharLo("MODE"), 4);
    EXPECT_TRUE(editing.CreateRecord(id, name, nullptr));
    // The id went in as 0 and comes back assigned.
    EXPECT_NE(id, 0);
    int16_t copy = 0;
    Str255 copyName = name;
    EXPECT_TRUE(editing.DuplicateRecord(id, copyName, false, copy, nullptr));
    // The copy asks for the name of its source, which is taken, and gets the first free number.
    EXPECT_EQ(std::string(copyName.View()), "Nouveau 1");
    uint8_t read[4] = {};
    editing.ReadRecord(copy, read, kRecordSizeDefault);
    EXPECT_EQ(read[3], 'e');
}

TEST_F(ResourceSet, AskRenameAndChooseGoThroughTheDialogServices)
{
    CPScriptedDialogServices user;
    Add(1, "Loyer");
    // The answers are used in this order: a text for the first rename, a cancel for the second, a
    // record for the choice.
    user.AnswerText("Charges").Cancel().AnswerRecord(1);
    Str255 name = Str255::FromBytes("Loyer");
    EXPECT_TRUE(mSet.AskRenameRecord(1, name));
    EXPECT_EQ(NameOf(1), "Charges");
    // The cancelled question answers false.
    EXPECT_FALSE(mSet.AskRenameRecord(1, name));
    // Record 2 does not exist, so this answers false without asking; that is why two text
    // questions are counted below, not three.
    EXPECT_FALSE(mSet.AskRenameRecord(2, name));
    int16_t chosen = 0;
    EXPECT_TRUE(mSet.ChooseRecord(Str255::FromBytes("Catégorie"), chosen, false));
    EXPECT_EQ(chosen, 1);
    ASSERT_EQ(user.CallsOf(CPDialogCallKind::kAskText).size(), 2u);
    EXPECT_EQ(user.CallsOf(CPDialogCallKind::kAskText)[0].text, "Veuillez indiquer le nom :");
    EXPECT_EQ(user.CallsOf(CPDialogCallKind::kChooseRecord)[0].recordSet, &mSet);
}

TEST_F(ResourceSet, StoreAnswersWhetherTheRecordWasStored)
{
    CPHandleStream newer(true, true);
    // The leading 3 is the version. A storage built over this block does not take records.
    const uint8_t version3[16] = {3, 0, 0, 0, 16, 0, 0, 0, 0, 0, 0, 0, 136, 0, 0, 0};
    newer.WriteBytes(version3, sizeof version3);
    CPStreamResourceStorage readOnly(newer);
    CPResourceSet set(readOnly, kCate, kCateSize);
    const Bytes data(kCateSize, 1);
    // The refusal comes back as false, not as an error raised.
    EXPECT_FALSE(set.StoreRecord(1, Str255::FromBytes("A"), data.data(), kCateSize));
    EXPECT_TRUE(mSet.StoreRecord(1, Str255::FromBytes("A"), data.data(), kCateSize));
    // Storing under an id in use replaces the record and, as the names differ, renames it.
    EXPECT_TRUE(mSet.StoreRecord(1, Str255::FromBytes("B"), data.data(), kCateSize));
    EXPECT_EQ(NameOf(1), "B");
}

TEST_F(ResourceSet, StorageWithTheDefaultsHoldsNothing)
{
    // The storage base class can be used as it is: its defaults answer as if there were no
    // records.
    CPResourceStorage nothing;
    CPResourceSet set(nothing, kCate, kCateSize);
    EXPECT_EQ(set.Count(), 0);
    EXPECT_FALSE(set.Exists(1));
    Str255 name = Str255::FromBytes("x");
    // The "x" passed in is cleared, so a caller does not mistake its own text for a stored name.
    EXPECT_EQ(set.GetName(1, name).GetLength(), 0);
}

// --- Stream form ---

TEST_F(ResourceSet, StreamFormOfAnEmptySetIsTenBytes)
{
    CPHandleStream stream(true, true);
    EXPECT_TRUE(mSet.WriteFormTo(stream));
    // Four bytes of version (1), two of count (0) and four of record size (0x26 = 38), low byte
    // first.
    EXPECT_EQ(StreamBytes(stream), (Bytes{1, 0, 0, 0, 0, 0, 0x26, 0, 0, 0}));
    EXPECT_TRUE(mSet.IsModified());
}

TEST_F(ResourceSet, StreamFormHoldsSizeIdNameAndData)
{
    CPResourceSet set(mStorage, FourCharLo("DEST"), 2);
    Str255 name = Str255::FromBytes("abc");
    const uint8_t data[2] = {0x11, 0x22};
    set.AddRecord(5, name, data, 2, nullptr);
    CPHandleStream stream(true, true);
    set.WriteTo(stream);
    // After the ten-byte header, a record is its data size (2) in four bytes, its id (5) in two, a
    // length byte with the name, then the data: 22 bytes in all.
    EXPECT_EQ(StreamBytes(stream),
              (Bytes{1, 0, 0, 0, 1, 0, 2, 0, 0, 0, 2, 0, 0, 0, 5, 0, 3, 'a', 'b', 'c', 0x11, 0x22}));
}

TEST_F(ResourceSet, ReadingMergesRenamesAndAdds)
{
    Add(1, "Loyer");
    Add(2, "Essence");
    CPHandleStream stream(true, true);
    ASSERT_TRUE(mSet.WriteFormTo(stream));

    // Same storage but another type, so its record 1 is not the one added above.
    CPResourceSet other(mStorage, FourCharLo("COPY"), kCateSize);
    Str255 name = Str255::FromBytes("Ancien");
    const Bytes old(kCateSize, 9);
    other.AddRecord(1, name, old.data(), kCateSize, nullptr);
    Recorder recorder;
    other.AddListener(&recorder);
    // Reading starts at the current position, which the write left at the end.
    stream.Seek(0, kSeekFromStart);
    other.ReadFrom(stream);

    // Record 1 exists, so it is renamed (6) and rewritten (5); record 2 is new and is added (4).
    // The 2 and 3 open and close the read.
    EXPECT_EQ(recorder.Codes(), (std::vector<int32_t>{2, 6, 5, 4, 3}));
    Str255 read;
    EXPECT_EQ(other.GetName(1, read).View(), "Loyer");
    Bytes data(kCateSize);
    other.ReadRecord(1, data.data(), kCateSize);
    EXPECT_EQ(data, Bytes(kCateSize, 1));
    EXPECT_TRUE(other.Exists(2));
}

TEST_F(ResourceSet, ReadingRefusesNewerVersionsAndStopsAtTheEnd)
{
    Recorder recorder;
    CPResourceSet target(mStorage, FourCharLo("COPY"), kVariableRecordSize);
    target.AddListener(&recorder);

    CPHandleStream newer(true, true);
    const uint8_t version3[10] = {3, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    newer.WriteBytes(version3, sizeof version3);
    newer.Seek(0, kSeekFromStart);
    EXPECT_EQ(ErrorCodeOf([&] { target.ReadFrom(newer); }), kErrStreamVersion);
    // The version is checked before the opening message, so a refused stream sends none at all.
    EXPECT_TRUE(recorder.mMessages.empty());

    // Version 0 reads as 1; a record of id 0 is skipped; the last record is cut in its data;
    // the count promises a fourth record that is not there.
    const Bytes form = {0, 0, 0, 0, 4, 0, 0,   0,    0,    0, 1, 0, 0, 0, 0, 0, 1,   'z',  0x55, 2,
                        0, 0, 0, 7, 0, 1, 'a', 0xA1, 0xA2, 5, 0, 0, 0, 8, 0, 1, 'b', 0xB1, 0xB2};
    CPHandleStream stream(true, true);
    stream.WriteBytes(form.data(), static_cast<int32_t>(form.size()));
    stream.Seek(0, kSeekFromStart);
    target.ReadFrom(stream);
    EXPECT_EQ(target.Count(), 2);
    EXPECT_EQ(target.GetSize(7), 2u);
    // The record announces five bytes and the stream ends after two: the size kept is what was
    // read.
    EXPECT_EQ(target.GetSize(8), 2u);
    // A short stream ends the read normally: two additions, then the closing message.
    EXPECT_EQ(recorder.Codes(), (std::vector<int32_t>{2, 4, 4, 3}));
}

TEST_F(ResourceSet, WriteFormAnswersFalseWhenTheStreamFails)
{
    class FullStream : public CPHandleStream {
    public:
        FullStream() : CPHandleStream(true, true) {}
        // count goes in as the bytes wanted and comes out as the bytes written, so zero reports
        // that nothing fitted.
        void Write(const void*, int32_t& count) override { count = 0; }
    } full;
    Add(1, "Loyer");
    // The failure is answered as false, not raised, and the set can still be copied into another
    // one below.
    EXPECT_FALSE(mSet.WriteFormTo(full));
    CPResourceSet target(mStorage, FourCharLo("COPY"), kCateSize);
    EXPECT_TRUE(mSet.CopyInto(target));
    EXPECT_TRUE(target.Exists(1));
}

// A set that holds its records itself, over the storage defaults that do nothing.
class SelfStoredSet : public CPResourceStorage, public CPResourceSet {
public:
    // Bases are built in the order they are listed, so the storage part is complete when the set
    // part receives it. Listing the set first would hand it a storage not yet built.
    SelfStoredSet() : CPResourceSet(static_cast<CPResourceStorage&>(*this), kCate, kCateSize) {}
};

TEST_F(ResourceSet, SetThatIsItsOwnStorageRemovesAndBroadcastsThePosition)
{
    SelfStoredSet set;
    Recorder recorder;
    set.AddListener(&recorder);
    // Takes both id and position. The storage defaults remove nothing, and the position given is
    // the one broadcast, with no search for the record.
    set.RemoveRecord(5, 3);
    ASSERT_EQ(recorder.Codes(), std::vector<int32_t>{kMsgResourceRemoved});
    EXPECT_EQ(recorder.mMessages[0].first, 3);
}

} // namespace
