/*
 * Posts transfer events from an open account, Source, into a closed one, Dest, and compares what
 * lands on disk with known bytes. Source is given Dest by its file, and the pending events are
 * then read back straight from Dest's resource file into a map of name to data. A name is a letter
 * followed by the transfer link, so the map shows which change stays pending after several posts
 * for one link. The last test leaves Dest aside and writes, reads and deletes notes in Source
 * itself.
 */
#include "platform/win/tests/WinCompteTestSupport.h"

#include "foundation/CPFileStream.h"
#include "foundation/CPStreamResourceStorage.h"
#include "foundation/CPText.h"
#include "foundation/MemoryHandles.h"
#include "model/account/AccountResourceSets.h"
#include "port/sys/TextEncoding.h"

#include <map>

namespace {

// The source of the transfers: its event body is a known text, so what reaches the
// destination can be compared byte for byte.
class EventSource : public VRLWinCompte {
public:
    using VRLWinCompte::VRLWinCompte;
    std::string body = "ligne 1\t\xE9v\xE9nement\r\n";
    bool WriteVirementEvent(const OperationRecord&, bool, CPStream& stream) override
    {
        stream.Seek(0, kSeekFromStart);
        // The count is in bytes: é is the single byte E9 here, so the default body is 19 bytes
        // long.
        int32_t count = int32_t(body.size());
        stream.Write(body.data(), count);
        return true;
    }
};

class WinCompteEvents : public WinCompteFiles {
protected:
    void SetUp() override
    {
        WinCompteFiles::SetUp();
        // The account returned by Open is dropped at once, which leaves the pair Dest.CPT and
        // Dest.RSC on disk, closed and ready to be posted to.
        Open("Dest");
        mSource = std::make_unique<EventSource>(nullptr, Compte("Source"), false);
        mSource->Initialise(false, true);
    }
    void TearDown() override
    {
        // Source is closed before the base class tears down; left to the member's destructor, it
        // would still hold its files open during that step.
        mSource.reset();
        WinCompteFiles::TearDown();
    }
    // A transfer of link `link`; it is itself the counterpart of another link (a counterpart
    // made a transfer), which must not name its events.
    static OperationRecord Transfer(int32_t link)
    {
        OperationRecord record;
        record.transferLink = link;
        record.counterpartNumber = 99;
        return record;
    }
    // The destination's pending events: name → data.
    std::map<std::string, std::string> Events()
    {
        // Opened for reading only and through a stream of its own, so looking at the events
        // between two posts changes nothing in them.
        CPFileStream stream(File("Dest", kCompteResourceType));
        stream.Open(kPermissionRead);
        CPStreamResourceStorage storage(stream);
        VRLCompteEventsSet events(storage);
        std::map<std::string, std::string> found;
        // Records are counted from 1, so the last index is Count() itself.
        for (int16_t n = 1; n <= events.Count(); ++n) {
            const int16_t id = events.IdAt(n, false);
            Str255 name;
            Handle data = nullptr;
            events.ReadRecordToHandle(id, data);
            // The bytes are copied into the string before the handle that holds them is disposed
            // of.
            const std::string bytes(reinterpret_cast<const char*>(LockHandle(data)), GetHandleSize(data));
            DisposeHandle(data);
            found[std::string(PStringView(events.GetName(id, name).GetPtr()))] = bytes;
        }
        return found;
    }
    using Events_t = std::map<std::string, std::string>;
    // A creation's or modification's text as posted: line 1 ends with the two empty ticking
    // fields and the posting account's identity in hexadecimal.
    std::string Posted(std::string body) const
    {
        const CompteIdentity source = mSource->GetIdentity();
        const std::string hex = port::HexText(
            std::string_view(reinterpret_cast<const char*>(source.bytes), sizeof source.bytes), true);
        // Only the first carriage return is replaced. "ligne 1…\r\n" becomes "ligne 1…", three
        // tabs, the hexadecimal identity, then "\r\n"; "nouveau corps", which has none, gets the
        // same addition and a "\r" at its end.
        const size_t end = body.find('\r');
        return body.replace(end == std::string::npos ? body.size() : end, end == std::string::npos ? 0 : 1,
                            "\t\t\t" + hex + "\r");
    }

    std::unique_ptr<EventSource> mSource;
};

// One link holds at most one of A (creation), M (modification) and D (deletion), while a C
// (conversion) stands beside them. Links 1234567, -4711, 42 and 7 take different paths through
// these rules.
TEST_F(WinCompteEvents, EachTransferLinkKeepsOnePendingChange)
{
    const CPFileSpec dest = Compte("Dest");
    const std::string cpt = Bytes("Dest");
    mSource->PostCreationEvent(dest, Transfer(1234567), false);
    EXPECT_EQ(Events(), (Events_t{{"A1234567", Posted(mSource->body)}}));

    // A modification of a pending creation keeps the creation, with the new body.
    mSource->body = "nouveau corps";
    mSource->PostModificationEvent(dest, Transfer(1234567), false);
    EXPECT_EQ(Events(), (Events_t{{"A1234567", Posted("nouveau corps")}}));

    mSource->PostModificationEvent(dest, Transfer(-4711), false);
    mSource->body = "dernier";
    mSource->PostModificationEvent(dest, Transfer(-4711), false);
    // A conversion carries no data and leaves the pending modification alone; posted twice, it is
    // still one event.
    mSource->PostConversionEvent(dest, Transfer(-4711));
    mSource->PostConversionEvent(dest, Transfer(-4711));
    EXPECT_EQ(
        Events(),
        (Events_t{{"A1234567", Posted("nouveau corps")}, {"M-4711", Posted("dernier")}, {"C-4711", ""}}));

    // A deletion renames the pending creation or modification to D and keeps its body, leaves the
    // conversion, and for link 42, which had nothing pending, makes an event without data.
    mSource->PostDeletionEvent(dest, Transfer(-4711));
    mSource->PostDeletionEvent(dest, Transfer(1234567));
    mSource->PostDeletionEvent(dest, Transfer(42));
    EXPECT_EQ(Events(), (Events_t{{"D1234567", Posted("nouveau corps")},
                                  {"D-4711", Posted("dernier")},
                                  {"C-4711", ""},
                                  {"D42", ""}}));
    // Creation after a pending modification takes the creation's name.
    mSource->PostModificationEvent(dest, Transfer(7), false);
    mSource->PostCreationEvent(dest, Transfer(7), false);
    EXPECT_EQ(Events().count("A7"), 1u);
    EXPECT_EQ(Events().count("M7"), 0u);
    // Events go to the resource file only: the .CPT is byte for byte what it was before the first
    // post.
    EXPECT_EQ(Bytes("Dest"), cpt);
}

TEST_F(WinCompteEvents, AnUnreachableDestinationIsLeftAsItWas)
{
    const CPFileSpec dest = Compte("Dest");
    const std::string cpt = Bytes("Dest");
    const std::string rsc = Bytes("Dest", ".RSC");
    {
        auto open = Open("Dest");
        // Read again now that Dest is open, because opening cuts the snapshot off the end of the
        // .CPT.
        const std::string heldCpt = Bytes("Dest");
        // An account held open elsewhere refuses the post with code 32.
        EXPECT_EQ(CodeOf([&] { mSource->PostCreationEvent(dest, Transfer(1), false); }), 32);
        EXPECT_EQ(Bytes("Dest"), heldCpt);
    }
    std::filesystem::remove(Disk("Dest.RSC"));
    // Taken after the block above has closed Dest, since closing writes to the file again.
    const std::string closed = Bytes("Dest");
    EXPECT_EQ(CodeOf([&] { mSource->PostDeletionEvent(dest, Transfer(1)); }), 2);
    EXPECT_EQ(Bytes("Dest"), closed);
    // The failed post must not leave a new, empty resource file in place of the lost one.
    EXPECT_FALSE(std::filesystem::exists(Disk("Dest.RSC")));
}

// A note's text and styles lie in two sets under the same id, and writing a note brings both in
// line with what it is given.
TEST_F(WinCompteEvents, NotesKeepTextAndStylesByIdAndName)
{
    auto note = [](const char* characters, const char* styles) {
        auto text = std::make_unique<CPText>();
        // A null argument leaves that half of the note unset, which is how the tests ask for a
        // note without styles or without text.
        if (characters != nullptr)
            text->SetCharacters(NewHandleFromData(characters, uint32_t(std::strlen(characters))));
        if (styles != nullptr)
            text->SetStyles(NewHandleFromData(styles, uint32_t(std::strlen(styles))));
        return text;
    };
    const Str255 name = Str255::FromUtf8("Courses");
    mSource->WriteNote(5, name, *note("texte", "gras"));
    EXPECT_TRUE(mSource->GetNotesStyleSet().Exists(5));
    // Writing id 5 again without styles must also remove the styles of the first writing, or they
    // would be applied to the new text.
    mSource->WriteNote(5, name, *note("texte seul", nullptr));
    EXPECT_FALSE(mSource->GetNotesStyleSet().Exists(5));
    mSource->WriteNote(6, name, *note("autre", nullptr));
    Str255 second;
    // The name is already used by note 5, so note 6 gets a number behind it.
    EXPECT_EQ(mSource->GetNotesTextSet().GetName(6, second).ToUtf8(), "Courses 1");

    CPText read;
    Str255 readName = Str255::FromUtf8("inchangé");
    // Reading an id that does not exist leaves both the name and the text passed in as they were.
    mSource->ReadNote(99, readName, read);
    EXPECT_EQ(read.GetCharacters(), nullptr);
    EXPECT_EQ(readName.ToUtf8(), "inchangé");
    mSource->ReadNote(5, readName, read);
    EXPECT_EQ(readName.ToUtf8(), "Courses");
    // "texte seul" is 10 characters, so the second text replaced the first one whole.
    EXPECT_EQ(GetHandleSize(read.GetCharacters()), 10u);

    // Writing a note without text removes it.
    mSource->WriteNote(5, name, *note(nullptr, nullptr));
    EXPECT_FALSE(mSource->GetNotesTextSet().Exists(5));
    mSource->WriteNote(7, name, *note("x", "y"));
    mSource->DeleteNote(7);
    EXPECT_FALSE(mSource->GetNotesTextSet().Exists(7));
    EXPECT_FALSE(mSource->GetNotesStyleSet().Exists(7));
}

} // namespace
