/*
 * Checks the links from operations and split lines to files on disk. A link is an alias kept in
 * the account's storage under an id, and the record holds only that id. The tests set a link
 * through the account, read the id back from the record and then ask the storage for the alias, so
 * that record and alias are seen to appear and vanish together.
 */
#include "foundation/FileAliases.h"
#include "model/account/tests/MemoryCompte.h"
#include "model/account/tests/MessageRecorder.h"

#include <gtest/gtest.h>

namespace {

// Holds one operation with one split line. The operation is added first, because the line is built
// from its record and attached at its position.
class FileLinks : public ::testing::Test {
protected:
    FileLinks()
    {
        mCompte.Initialise(false);
        OperationRecord record;
        InitOperation(record);
        mCompte.AddOperation(record, mPosition, false);
        SousOperationRecord line;
        InitSousOperationOf(line, record);
        mCompte.AddSousOperation(mPosition, line, mLinePosition);
    }
    static CPFileSpec File(const char* path)
    {
        CPFileSpec spec;
        MakeFileSpecFromPath(Str255::FromUtf8(path).GetPtr(), spec);
        return spec;
    }
    // Reads the record afresh at each call, so that it shows what the account stored; 0 means no
    // link.
    int16_t LinkId()
    {
        OperationRecord record;
        mCompte.GetOperationAt(mPosition, record);
        return record.documentRef;
    }

    MemoryCompteFiles mFiles;
    MemoryCompte mCompte{mFiles};
    int32_t mPosition = 0;
    int32_t mLinePosition = 0;
};

TEST_F(FileLinks, SettingTwiceKeepsTheAliasAndDeletingRemovesIt)
{
    CPFileSpec resolved;
    EXPECT_FALSE(mCompte.ResolveOperationFileLink(mPosition, resolved));
    MessageRecorder recorder(mCompte);
    mCompte.SetOperationFileLink(mPosition, File("\\Comptes\\Factures\\eau.pdf"));
    const int16_t id = LinkId();
    ASSERT_NE(id, 0);
    EXPECT_TRUE(FileAliasExists(mCompte.GetStorage(), id));
    EXPECT_EQ(recorder.NumbersOf(kMsgClassCompte), std::vector<int32_t>{kMsgOperationModified});

    // Emptied so that the second call is judged alone: the same id is reused, the record does not
    // change and no message is sent.
    recorder.Clear();
    mCompte.SetOperationFileLink(mPosition, File("\\Comptes\\Factures\\gaz.pdf"));
    EXPECT_EQ(LinkId(), id);
    EXPECT_TRUE(recorder.NumbersOf(kMsgClassCompte).empty());
    // The linked file is not on disk: resolving answers false without a dialog.
    EXPECT_FALSE(mCompte.ResolveOperationFileLink(mPosition, resolved));

    mCompte.DeleteOperationFileLink(mPosition);
    EXPECT_EQ(LinkId(), 0);
    EXPECT_FALSE(FileAliasExists(mCompte.GetStorage(), id));
    EXPECT_FALSE(mCompte.OperationHasFileLink(mPosition));
}

TEST_F(FileLinks, DeletingTheItemsLeavesNoAliasBehind)
{
    mCompte.SetOperationFileLink(mPosition, File("\\Comptes\\a.pdf"));
    mCompte.SetSousOperationFileLink(mPosition, mLinePosition, File("\\Comptes\\b.pdf"));
    const int16_t operationLink = LinkId();
    ASSERT_TRUE(mCompte.SousOperationHasFileLink(mPosition, mLinePosition));
    SousOperationRecord line;
    mCompte.GetSousOperationAt(mLinePosition, line);
    // A split line keeps its link id in this field, where an operation uses documentRef.
    const int16_t lineLink = line.reserved164;
    ASSERT_NE(lineLink, operationLink);

    // Both ids were read beforehand, since the aliases can only be looked up by id once the items
    // are gone. Deleting the operation takes its split line's alias along.
    mCompte.DeleteOperation(mPosition);
    EXPECT_FALSE(FileAliasExists(mCompte.GetStorage(), operationLink));
    EXPECT_FALSE(FileAliasExists(mCompte.GetStorage(), lineLink));
}

} // namespace
