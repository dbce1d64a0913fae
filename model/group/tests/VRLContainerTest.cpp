// The container's list of open account documents and its 'CONT' messages.

#include "model/group/VRLContainer.h"
#include "model/account/tests/MemoryCompte.h"
#include "model/account/tests/MessageRecorder.h"
#include "model/group/tests/MemoryGroupe.h"

#include <gtest/gtest.h>

namespace {

// Opens real account objects over in-memory files and lets the container list them. The files are
// declared before the container, so they are destroyed after it and outlast the accounts it owns.
class VRLContainerDocuments : public ::testing::Test {
protected:
    void SetUp() override { mContainer.Start(); }

    // An account of its own file, opened into the container; the container owns it.
    MemoryCompte* Open(std::string_view path)
    {
        // The vector holds pointers, so the reference stays good when a later call makes it grow.
        auto& files = mFiles.emplace_back(std::make_unique<MemoryCompteFiles>());
        MakeFileSpecFromPath(Str255::FromUtf8(path).GetPtr(), files->spec);
        auto* compte = new MemoryCompte(*files);
        // This step enters the account in the container's list; constructing it is not enough. The
        // tests below rely on it and need not add the account themselves.
        compte->Initialise(true);
        return compte;
    }

    std::vector<std::unique_ptr<MemoryCompteFiles>> mFiles;
    VRLContainer mContainer;
};

// Records, on ('CONT', 4), whether the document was still listed.
class RemovalWatcher : public CPListener {
public:
    explicit RemovalWatcher(VRLContainer& container) : mContainer(container) { container.AddListener(this); }
    void ListenToMessage(CPBroadcaster*, FourCharCode messageClass, int32_t message, void* parameter) override
    {
        if (messageClass != kMsgClassContainer || message != kMsgDocumentRemoved)
            return;
        auto* document = static_cast<VRLCompte*>(parameter);
        CPFileSpec file;
        VRLCompte* found = nullptr;
        // Asks while the message is being delivered, which is the one moment that shows whether
        // the entry goes before or after the announcement. The search uses the document's own file
        // and must return that same document, not merely some document.
        mStillListed.push_back(mContainer.FindDocument(document->GetFileSpec(file), found) &&
                               found == document);
        mRemoved.push_back(document);
    }
    VRLContainer& mContainer;
    std::vector<bool> mStillListed;
    std::vector<VRLCompte*> mRemoved;
};

} // namespace

TEST_F(VRLContainerDocuments, DocumentEntersOnceAndIsFoundByItsFile)
{
    MessageRecorder messages(mContainer);
    MemoryCompte* compte = Open("\\Comptes\\A.CPT");
    // Opening has already listed the account. Adding it again must neither send a second message
    // nor make a second entry.
    mContainer.AddDocument(compte);
    EXPECT_EQ(messages.NumbersOf(kMsgClassContainer), std::vector<int32_t>{kMsgDocumentAdded});
    EXPECT_EQ(messages.Messages()[0].parameter, compte);
    EXPECT_EQ(mContainer.CountDocuments(), 1);
    EXPECT_EQ(mContainer.GetNthDocument(1), compte);
    // Positions start at 1, and one past the end gives null.
    EXPECT_EQ(mContainer.GetNthDocument(2), nullptr);

    CPFileSpec file;
    VRLCompte* found = nullptr;
    ASSERT_TRUE(mContainer.FindDocument(compte->GetFileSpec(file), found));
    EXPECT_EQ(found, compte);
    MakeFileSpecFromPath(Str255::FromUtf8("\\Comptes\\B.CPT").GetPtr(), file);
    EXPECT_FALSE(mContainer.FindDocument(file, found));
    // The failed search for B leaves the earlier result in place, so callers must go by the return
    // value and not by the pointer.
    EXPECT_EQ(found, compte);
}

TEST_F(VRLContainerDocuments, ClosingAllSendsOneRemovalPerDocumentInOpeningOrder)
{
    MemoryCompte* a = Open("\\Comptes\\A.CPT");
    MemoryCompte* b = Open("\\Comptes\\B.CPT");
    MemoryCompte* c = Open("\\Comptes\\C.CPT");
    // Present so that the closing has an active group it could wrongly take along.
    MemoryGroupe groupe;
    RemovalWatcher watcher(mContainer);
    mContainer.CloseAllDocuments();
    // Compared as addresses only: the container owned these accounts and has closed them, so they
    // must not be used any more. Every removal came while its document could still be found.
    EXPECT_EQ(watcher.mRemoved, (std::vector<VRLCompte*>{a, b, c}));
    EXPECT_EQ(watcher.mStillListed, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(mContainer.CountDocuments(), 0);
    // The active group stays open.
    EXPECT_EQ(CurrentGroupe, &groupe);
}

TEST_F(VRLContainerDocuments, RemovingAnUnlistedDocumentStillAnnouncesIt)
{
    MemoryCompteFiles files;
    // Never initialised, so it is not in the list when its removal is asked for. The message goes
    // out all the same, and the count stays at 0.
    MemoryCompte compte(files);
    MessageRecorder messages(mContainer);
    mContainer.RemoveDocument(&compte);
    EXPECT_EQ(messages.NumbersOf(kMsgClassContainer), std::vector<int32_t>{kMsgDocumentRemoved});
    EXPECT_EQ(mContainer.CountDocuments(), 0);
}
