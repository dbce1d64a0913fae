/*
 * Checks how references to files are stored as alias records and found again. A target in the
 * document's folder or below it is stored relative to the document, so both can move together;
 * other targets keep their full folder. Resolving tries the stored target first and, if allowed,
 * asks the user to locate a missing file and stores that choice. The fixture keeps the records in
 * a memory stream and plays the user with a script. FileAliasRef, tested last, adds an id that it
 * remembers.
 */
#include "foundation/FileAliases.h"
#include "foundation/CPException.h"
#include "foundation/CPHandleStream.h"
#include "foundation/CPScriptedDialogServices.h"
#include "foundation/CPStreamResourceStorage.h"
#include "foundation/FileAliasRef.h"
#include "foundation/Str255.h"

#include "FileTestFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Upper case, because the record's fileType is stored that way, whatever the case of the target's
// own extension.
constexpr FourCharCode kGroupType = FourCharLo(".GDC");
constexpr FourCharCode kAccountType = FourCharLo(".CPT");

// A storage that refuses every change, as a full disk or a read-only file does.
class RefusingStorage : public CPStreamResourceStorage {
public:
    // Only adding and writing are overridden. Reading is inherited, so records already in the
    // stream can still be resolved.
    explicit RefusingStorage(CPStream& stream) : CPStreamResourceStorage(stream) {}
    void Add(uint32_t, int16_t, const Str255&, const void*, uint32_t, int16_t*) override
    {
        throw CPException(112, kErrorTextList, kTextGeneralError);
    }
    void Write(uint32_t, int16_t, const void*, uint32_t) override
    {
        throw CPException(112, kErrorTextList, kTextGeneralError);
    }
};

class FileAliases : public FileTestFolder {
protected:
    // The CPFileSpec of a file below the test folder; `relative` uses '\'.
    CPFileSpec Spec(const std::string& relative) const
    {
        const std::string path = std::string(PStringView(Folder().folder)) + relative;
        // One byte more than the longest text, for the length byte in front of it.
        uint8_t text[kPStringMax + 1];
        SetPString(text, path);
        CPFileSpec spec;
        MakeFileSpecFromPath(text, spec);
        return spec;
    }
    std::string Root() const { return std::string(PStringView(Folder().folder)); }
    // Opens a new set on each call, so the record comes from the storage and not from anything an
    // earlier set may hold.
    CPAliasResource Stored(int16_t id)
    {
        CPAliasResourceSet set(mStorage);
        CPAliasResource record;
        set.ReadRecord(id, record);
        return record;
    }
    std::string StoredFolder(int16_t id) { return std::string(PStringView(Stored(id).target.folder)); }
    std::string StoredName(int16_t id)
    {
        CPAliasResourceSet set(mStorage);
        Str255 name;
        return std::string(set.GetName(id, name).View());
    }
    int16_t AliasCount()
    {
        CPAliasResourceSet set(mStorage);
        return set.Count();
    }

    // Must be declared before mStorage, which is built on it: members are constructed in
    // declaration order and destroyed in reverse.
    CPHandleStream mStream{true, true};
    CPStreamResourceStorage mStorage{mStream};
    CPScriptedDialogServices mUser;
};

TEST_F(FileAliases, TargetBesideTheDocumentIsFoundAfterBothMove)
{
    Make("Dizorod/Famille.GDC");
    Make("Dizorod/Sauvegardes/Famille.gdc");
    // The document itself is never created on disk. Only its path matters for storing and
    // resolving.
    const CPFileSpec document = Spec("Dizorod\\Compte.CPT");
    int16_t besideId = 0;
    int16_t belowId = 0;
    ASSERT_TRUE(AddFileAlias(&document, Spec("Dizorod\\Famille.GDC"), mStorage, besideId));
    ASSERT_TRUE(AddFileAlias(&document, Spec("Dizorod\\Sauvegardes\\Famille.gdc"), mStorage, belowId));
    EXPECT_NE(besideId, belowId);

    EXPECT_EQ(StoredFolder(besideId), "..\\");
    EXPECT_EQ(StoredFolder(belowId), "..\\Sauvegardes\\");
    const CPAliasResource record = Stored(belowId);
    EXPECT_EQ(record.creator, 0u);
    EXPECT_EQ(record.fileType, kGroupType); // upper-cased from ".gdc"
    EXPECT_EQ(record.target.type, FourCharLo(".gdc"));
    EXPECT_EQ(StoredName(besideId), "Famille");
    EXPECT_EQ(StoredName(belowId), "Famille 1"); // two targets of one name stay apart

    // The old folder no longer exists, so the targets can be found only through the document's new
    // place.
    std::filesystem::rename(Disk("Dizorod"), Disk("Archives"));
    const CPFileSpec moved = Spec("Archives\\Compte.CPT");
    CPFileSpec found;
    // Asking the user is allowed here, so the empty call list at the end proves that the files
    // were found without help.
    ASSERT_TRUE(ResolveFileAlias(mStorage, besideId, true, nullptr, nullptr, 0, &moved, found));
    EXPECT_TRUE(FileSpecsEqual(found, Spec("Archives\\Famille.GDC")));
    ASSERT_TRUE(ResolveFileAlias(mStorage, belowId, true, nullptr, nullptr, 0, &moved, found));
    EXPECT_TRUE(FileSpecsEqual(found, Spec("Archives\\Sauvegardes\\Famille.gdc")));
    EXPECT_TRUE(mUser.Calls().empty());
}

TEST_F(FileAliases, RelativeAliasWithoutADocumentIsMissing)
{
    // The current folder holds a file where "..\" would lead from it: it must not be taken.
    Make("Dizorod/Famille.GDC");
    Make("Dizorod/Sauvegardes/Compte.CPT");
    const CPFileSpec document = Spec("Dizorod\\Compte.CPT");
    int16_t id = 0;
    ASSERT_TRUE(AddFileAlias(&document, Spec("Dizorod\\Famille.GDC"), mStorage, id));
    ASSERT_EQ(StoredFolder(id), "..\\");

    const std::filesystem::path current = std::filesystem::current_path();
    std::filesystem::current_path(Disk("Dizorod/Sauvegardes"));
    CPFileSpec found;
    const bool resolved = ResolveFileAlias(mStorage, id, false, nullptr, nullptr, 0, nullptr, found);
    // The current folder belongs to the whole process, so it is put back before anything is
    // checked.
    std::filesystem::current_path(current);
    EXPECT_FALSE(resolved);
    // The same alias resolves once the document is given, so the earlier failure came from the
    // missing document alone.
    ASSERT_TRUE(ResolveFileAlias(mStorage, id, false, nullptr, nullptr, 0, &document, found));
    EXPECT_TRUE(FileSpecsEqual(found, Spec("Dizorod\\Famille.GDC")));
}

TEST_F(FileAliases, FoldersOutsideTheDocumentFolderStayAbsolute)
{
    struct Case {
        const char* document; // relative to the test folder, or null for none
        const char* target;
        const char* storedFolder;
    };
    const Case cases[] = {
        {"Dizorod\\Compte.CPT", "Autres\\Famille.GDC", "Autres\\"},
        {"Dizorod\\Compte.CPT", "dizorod\\Famille.GDC", "dizorod\\"},       // letter case counts
        {"Dizorod\\Sous\\Compte.CPT", "Dizorod\\Famille.GDC", "Dizorod\\"}, // a parent folder
        {nullptr, "Dizorod\\Famille.GDC", "Dizorod\\"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        const CPFileSpec document = c.document ? Spec(c.document) : CPFileSpec();
        int16_t id = 0;
        // None of these targets exists on disk; an alias can be added for a file that is not
        // there.
        ASSERT_TRUE(AddFileAlias(c.document ? &document : nullptr, Spec(c.target), mStorage, id));
        EXPECT_EQ(StoredFolder(id), Root() + c.storedFolder);
    }
}

TEST_F(FileAliases, RelativeFolderThatWouldNotFitStaysAbsolute)
{
    CPFileSpec document;
    SetPString(document.folder, "\\");
    const std::string deep = "\\" + std::string(253, 'a') + "\\"; // 255 characters
    const std::pair<std::string, std::string> cases[] = {
        {"\\Comptes\\", "..\\Comptes\\"},
        {deep, deep},
    };
    for (const auto& [folder, stored] : cases) {
        CPFileSpec target;
        SetPString(target.folder, folder);
        SetPString(target.name, "Famille");
        target.type = kGroupType;
        CPAliasResource record;
        // Builds the record alone, without storage or disk, so the folder needs no real
        // counterpart.
        BuildFileAliasRecord(&document, target, record);
        EXPECT_EQ(PStringView(record.target.folder), stored);
    }
}

TEST_F(FileAliases, MissingFileIsNotFoundUnlessTheUserLocatesIt)
{
    const CPFileSpec document = Spec("Dizorod\\Compte.CPT");
    int16_t id = 0;
    ASSERT_TRUE(AddFileAlias(&document, Spec("Dizorod\\Famille.gdc"), mStorage, id));
    // An unrelated spec as the starting value, so that a failed resolve that wrote to its result
    // would be noticed.
    const CPFileSpec untouched = Spec("Ailleurs\\Rien.TXT");

    CPFileSpec found = untouched;
    // With asking forbidden, a missing file is simply a failure, and no question may be recorded.
    EXPECT_FALSE(ResolveFileAlias(mStorage, id, false, nullptr, nullptr, 0, &document, found));
    EXPECT_TRUE(FileSpecsEqual(found, untouched));
    EXPECT_TRUE(mUser.Calls().empty());

    mUser.Cancel();
    const Str255 prompt = Str255::FromUtf8("Où est le groupe ?");
    // No types are passed, so the dialog offers the alias's own type. It was added as .gdc but is
    // offered as .GDC, the upper-case form kept in the record.
    EXPECT_FALSE(ResolveFileAlias(mStorage, id, true, &prompt, nullptr, 0, &document, found));
    EXPECT_TRUE(FileSpecsEqual(found, untouched));
    const auto asked = mUser.CallsOf(CPDialogCallKind::kAskOpenFile);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].text, "Où est le groupe ?");
    EXPECT_EQ(asked[0].fileTypes, std::vector<FourCharCode>{kGroupType}); // the alias's own type
    // A cancel must not touch the stored record either: folder and name still give the first
    // target.
    EXPECT_EQ(StoredFolder(id), "..\\");
    EXPECT_EQ(std::string(PStringView(Stored(id).target.name)), "Famille");

    EXPECT_FALSE(ResolveFileAlias(mStorage, int16_t(id + 1), true, nullptr, nullptr, 0, &document, found));
    // Replacing with an unknown id fails and adds nothing, as the count of one shows.
    // UpdateFileAlias is the call that adds a record when the id is missing.
    EXPECT_FALSE(ReplaceFileAliasTarget(mStorage, int16_t(id + 1), &document, Spec("Dizorod\\X.GDC")));
    EXPECT_FALSE(RemoveFileAlias(mStorage, int16_t(id + 1)));
    EXPECT_EQ(AliasCount(), 1);
}

TEST_F(FileAliases, LocatedFileBecomesTheNewTarget)
{
    const CPFileSpec document = Spec("Dizorod\\Compte.CPT");
    int16_t id = 0;
    ASSERT_TRUE(AddFileAlias(&document, Spec("Dizorod\\Famille.GDC"), mStorage, id));
    Make("Dizorod/Sauvegardes/Parents.GDC");
    mUser.AnswerFile(Root() + "Dizorod\\Sauvegardes\\Parents.GDC");
    const FourCharCode types[] = {kGroupType, kAccountType};

    CPFileSpec found;
    // Types given by the caller take the place of the alias's own type in the dialog.
    ASSERT_TRUE(ResolveFileAlias(mStorage, id, true, nullptr, types, 2, &document, found));
    EXPECT_TRUE(FileSpecsEqual(found, Spec("Dizorod\\Sauvegardes\\Parents.GDC")));
    EXPECT_EQ(mUser.CallsOf(CPDialogCallKind::kAskOpenFile)[0].fileTypes,
              (std::vector<FourCharCode>{kGroupType, kAccountType}));
    // The located file is stored by the same rules as a new target, so its folder becomes relative
    // again. The alias keeps its id but takes the name of the new file.
    EXPECT_EQ(StoredFolder(id), "..\\Sauvegardes\\");
    EXPECT_EQ(StoredName(id), "Parents");
    EXPECT_EQ(AliasCount(), 1);
}

TEST_F(FileAliases, ReplacingKeepsNameAndReservedFieldsUpdatingAddsWhenMissing)
{
    const CPFileSpec document = Spec("Dizorod\\Compte.CPT");
    int16_t id = 0;
    ASSERT_TRUE(AddFileAlias(&document, Spec("Dizorod\\Famille.GDC"), mStorage, id));
    {
        CPAliasResourceSet set(mStorage);
        CPAliasResource record = Stored(id);
        // Values other than zero, so that a replacement that rebuilt the record from scratch would
        // lose them visibly.
        record.reserved1 = 3;
        record.reserved2 = -4;
        set.WriteRecord(id, record);
    }
    ASSERT_TRUE(ReplaceFileAliasTarget(mStorage, id, &document, Spec("Autres\\Voisins.cpt")));
    const CPAliasResource replaced = Stored(id);
    EXPECT_EQ(StoredFolder(id), Root() + "Autres\\");
    EXPECT_EQ(std::string(PStringView(replaced.target.name)), "Voisins");
    EXPECT_EQ(replaced.fileType, kAccountType);
    EXPECT_EQ(replaced.reserved1, 3);
    EXPECT_EQ(replaced.reserved2, -4);
    // Replacing changes the target but not the name of the resource: the record now points to
    // Voisins and is still called Famille.
    EXPECT_EQ(StoredName(id), "Famille");

    // No alias has the id 40 yet, so the update adds one under exactly that id and names it after
    // its target.
    ASSERT_TRUE(UpdateFileAlias(&document, Spec("Dizorod\\Amis.GDC"), mStorage, 40));
    EXPECT_TRUE(FileAliasExists(mStorage, 40));
    EXPECT_EQ(StoredName(40), "Amis");
    ASSERT_TRUE(RemoveFileAlias(mStorage, 40));
    EXPECT_FALSE(FileAliasExists(mStorage, 40));
}

TEST_F(FileAliases, FailedStoreIsAnsweredAsFailure)
{
    CPHandleStream stream(true, true);
    RefusingStorage storage(stream);
    const CPFileSpec document = Spec("Dizorod\\Compte.CPT");
    int16_t id = 0;
    // The exception raised by the storage does not reach the caller. It becomes a false result,
    // and the id stays 0.
    EXPECT_FALSE(AddFileAlias(&document, Spec("Dizorod\\Famille.GDC"), storage, id));
    EXPECT_EQ(id, 0);
    EXPECT_FALSE(UpdateFileAlias(&document, Spec("Dizorod\\Famille.GDC"), storage, 7));

    FileAliasRef reference(storage);
    EXPECT_FALSE(reference.SetTarget(&document, Spec("Dizorod\\Famille.GDC")));
    // The reference takes an id only once the record has been stored, so after a failure it still
    // counts as having none.
    EXPECT_EQ(reference.GetId(), 0);
}

TEST_F(FileAliases, LocatedFileThatCannotBeStoredIsAFailure)
{
    const CPFileSpec document = Spec("Dizorod\\Compte.CPT");
    int16_t id = 0;
    ASSERT_TRUE(AddFileAlias(&document, Spec("Dizorod\\Famille.GDC"), mStorage, id));
    // The same storage bytes, reopened by a storage that refuses changes.
    RefusingStorage refusing(mStream);
    Make("Autres/Famille.GDC");
    mUser.AnswerFile(Root() + "Autres\\Famille.GDC");
    CPFileSpec found;
    // False does not mean that the result is untouched here, unlike after a cancel: the located
    // file is returned although the alias could not be updated. The stored folder checked below is
    // still the old one.
    EXPECT_FALSE(ResolveFileAlias(refusing, id, true, nullptr, nullptr, 0, &document, found));
    EXPECT_TRUE(FileSpecsEqual(found, Spec("Autres\\Famille.GDC"))); // the user's choice is kept
    EXPECT_EQ(StoredFolder(id), "..\\");
}

TEST_F(FileAliases, ReferenceTakesItsIdOnceAndKeepsIt)
{
    // Turns a type lookup in the storage into a test failure. A reference without an id must
    // answer that it does not exist without consulting the storage.
    class UntouchedStorage : public CPResourceStorage {
    public:
        uint32_t MapType(uint32_t) override
        {
            ADD_FAILURE() << "the storage was asked";
            return 0;
        }
    } untouched;
    EXPECT_FALSE(FileAliasRef(untouched).Exists());

    const CPFileSpec document = Spec("Dizorod\\Compte.CPT");
    FileAliasRef reference(mStorage);
    ASSERT_TRUE(reference.SetTarget(&document, Spec("Dizorod\\Famille.GDC")));
    const int16_t id = reference.GetId();
    EXPECT_NE(id, 0);
    // The second call reuses the id from the first, so the count stays at one. The resource name
    // follows the target here, while ReplaceFileAliasTarget keeps the old name.
    ASSERT_TRUE(reference.SetTarget(&document, Spec("Dizorod\\Amis.GDC")));
    EXPECT_EQ(reference.GetId(), id);
    EXPECT_EQ(AliasCount(), 1);
    EXPECT_EQ(StoredName(id), "Amis");

    ASSERT_TRUE(reference.Remove());
    // Removing deletes the record but leaves the id in the reference. Holding an id is therefore
    // no proof that the alias exists, and a second removal fails.
    EXPECT_EQ(reference.GetId(), id);
    EXPECT_FALSE(reference.Exists());
    EXPECT_FALSE(reference.Remove());
}

} // namespace
