/*
 * Fixes the byte layout of the data file and the way its reader handles short, damaged or
 * unexpected input. Well-formed images come from TenKinds through WriteDazodoData; the others are
 * put together by hand from Header, Chunk and the raw bytes of records. The reader's two answers
 * are checked apart: `result` depends on the header, while `whole` turns false when the chunks
 * fall short, so a load can be OK without being whole.
 */
#include "sync/provider/datafile/DazodoDataFile.h"

#include "port/sys/Files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Contents with at least one record of each of the ten kinds. Groups and operations have two, so
// that counts above one are covered as well.
DazodoDataContents TenKinds()
{
    DazodoDataContents c;
    c.Clear();
    c.global.options = 14;
    c.global.nextId = 9;
    SetDazodoText(c.global.deviceName, "Poche");
    for (uint32_t i = 1; i <= 2; ++i) {
        DazodoGroupe g;
        g.hdr.id = i;
        g.hdr.flags = kDesktopRecordFlags;
        SetDazodoText(g.nom, "Famille");
        c.groupes.push_back(g);
    }
    DazodoCompte compte;
    compte.hdr = {3, kDesktopRecordFlags, 1, 0, {}};
    compte.solde_final = -12345;
    SetDazodoText(compte.nom, "Compte courant \x80");
    c.comptes.push_back(compte);
    DazodoOperation op;
    op.hdr.id = 7;
    op.montant = 2500;
    SetDazodoText(op.libelle, "Boulangerie");
    c.operations = {op, op};
    c.sousOperations.push_back(DazodoSousOperation{});
    c.devises.push_back(DazodoDevise{});
    c.categories.push_back(DazodoCategorie{});
    c.affectations.push_back(DazodoAffectation{});
    c.modes.push_back(DazodoMode{});
    c.predefinies.push_back(DazodoPredefinie{});
    c.chequiers.push_back(DazodoChequier{});
    return c;
}

std::string Header(uint32_t version)
{
    DazodoDataHeader h;
    // Clears the raw bytes, member defaults and any padding included, so that the header differs
    // from zero only in the two fields set below.
    std::memset(static_cast<void*>(&h), 0, sizeof(h));
    h.version = version;
    h.global.nextId = 4;
    return std::string(reinterpret_cast<const char*>(&h), sizeof(h));
}

// A chunk header alone: `size` is the length of one record and `count` how many follow. The caller
// appends the records, or leaves them out to make a damaged image. The struct's memory is used as
// the file's bytes, which holds on a little-endian host.
std::string Chunk(uint32_t tag, uint32_t size, uint32_t count)
{
    const DazodoChunkHeader c{tag, size, count, 0};
    return std::string(reinterpret_cast<const char*>(&c), sizeof(c));
}

TEST(DazodoDataFile, ChunkHeaderBytesAreLittleEndianWithTheTagReversed)
{
    DazodoDataContents c = TenKinds();
    const std::string image = WriteDazodoData(c);
    const unsigned char expected[16] = {0x45, 0x50, 0x52, 0x47, 0x78, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0};
    // 360 bytes of file header and 16 of the first chunk header, which must be there before memcmp
    // reads them. That chunk holds the two groups of TenKinds.
    ASSERT_GE(image.size(), 376u);
    EXPECT_EQ(std::memcmp(image.data() + 360, expected, 16), 0);
    EXPECT_EQ(image.substr(0, 4), std::string("\x01\0\0\0", 4));
}

TEST(DazodoDataFile, WriteReadWriteIsByteIdenticalAndWhole)
{
    DazodoDataContents empty;
    empty.Clear();
    // Comparing the second image with the first covers every field that is written, with no need
    // to compare records one by one. The empty contents show that a file without records still
    // counts as whole.
    for (const DazodoDataContents& c : {TenKinds(), empty}) {
        const std::string first = WriteDazodoData(c);
        DazodoDataContents back;
        const DazodoReadResult r = ReadDazodoData(first, back);
        EXPECT_EQ(r.result, kDazodoLoadOk);
        EXPECT_TRUE(r.whole);
        EXPECT_EQ(WriteDazodoData(back), first);
    }
    const std::string image = WriteDazodoData(empty);
    EXPECT_EQ(image.size(), 360u + 10 * 16); // every kind written, also with no record
}

TEST(DazodoDataFile, TextsAreUtf16CutToTheField)
{
    // The label has 15 characters before the euro sign, so the sign is the 16th UTF-16 unit, at
    // bytes 30 and 31.
    DazodoDataContents c = TenKinds();
    DazodoDataContents back;
    ReadDazodoData(WriteDazodoData(c), back);
    EXPECT_EQ(DazodoText(back.comptes[0].nom), "Compte courant \x80");
    EXPECT_EQ(back.comptes[0].nom[30], 0xAC); // the euro sign, U+20AC, little-endian
    EXPECT_EQ(back.comptes[0].nom[31], 0x20);

    // 64 bytes hold 32 units. By default one is kept for the terminator, so 40 letters are cut to
    // 31; with false as last argument all 32 are used.
    uint8_t nom[64];
    SetDazodoText(nom, std::string(40, 'x'));
    EXPECT_EQ(DazodoText(nom), std::string(31, 'x'));
    SetDazodoText(nom, std::string(40, 'y'), false);
    EXPECT_EQ(DazodoText(nom), std::string(32, 'y')); // a full field has no terminator
}

TEST(DazodoDataFile, HeaderResults)
{
    // The limits of the header check: no bytes at all is a valid empty file, while 1 byte or 359,
    // one short of the header, counts as missing. A complete header passes only with version 1, so
    // both neighbours, 0 and 2, are tried.
    DazodoDataContents c;
    const struct {
        std::string bytes;
        int result;
    } cases[] = {
        {"", kDazodoLoadOk},
        {"x", kDazodoLoadMissing},
        {Header(1).substr(0, 359), kDazodoLoadMissing},
        {Header(1), kDazodoLoadOk},
        {Header(2), kDazodoLoadVersion},
        {Header(0), kDazodoLoadVersion},
    };
    for (const auto& k : cases)
        EXPECT_EQ(ReadDazodoData(k.bytes, c).result, k.result) << k.bytes.size();
    ReadDazodoData(Header(1), c);
    EXPECT_EQ(c.global.nextId, 4u);
    EXPECT_TRUE(c.operations.empty());
    EXPECT_TRUE(ReadDazodoData("", c).whole);
    EXPECT_FALSE(ReadDazodoData(Header(1), c).whole); // no chunk at all
}

TEST(DazodoDataFile, ShortChunkKeepsTheAnnouncedRecordsZeroFilled)
{
    DazodoOperation op;
    op.hdr.id = 5;
    op.montant = 100;
    // Three records of 312 bytes are announced and the last 156 bytes are then cut off, half a
    // record. The list keeps its announced length of 3; the third record reads as zeros and not as
    // the id and amount from the half that is present.
    std::string image = Header(1) + Chunk(kTagOperation, 312, 3);
    for (int i = 0; i < 3; ++i)
        image.append(reinterpret_cast<const char*>(&op), sizeof(op));
    image.resize(image.size() - 156); // two and a half records
    DazodoDataContents c;
    const DazodoReadResult r = ReadDazodoData(image, c);
    EXPECT_EQ(r.result, kDazodoLoadOk);
    EXPECT_FALSE(r.whole);
    ASSERT_EQ(c.operations.size(), 3u);
    EXPECT_EQ(c.operations[1].hdr.id, 5u);
    EXPECT_EQ(c.operations[2].hdr.id, 0u);
    EXPECT_EQ(c.operations[2].montant, 0u);
}

TEST(DazodoDataFile, DamagedCountsAllocateNothingBeyondTheFile)
{
    DazodoDataContents c;
    // The count announces about 1.5 TiB of records with no byte behind it. Capacity is checked as
    // well as emptiness, because a reserve made from the count would leave the list empty yet
    // still have asked for the memory.
    const DazodoReadResult r = ReadDazodoData(Header(1) + Chunk(kTagPredefinie, 384, 0xFFFFFFFF), c);
    EXPECT_EQ(r.result, kDazodoLoadOk);
    EXPECT_FALSE(r.whole);
    EXPECT_TRUE(c.predefinies.empty());
    EXPECT_EQ(c.predefinies.capacity(), 0u);
}

TEST(DazodoDataFile, UnknownChunksAreSkippedAndRecordSizeIsNotTrusted)
{
    DazodoGroupe g;
    g.hdr.id = 42;
    // The unknown chunk is stepped over by its own figures, 8 times 2 for the 16 filler bytes, and
    // the group after it must still be found. That group announces 100 bytes per record but is
    // followed by a full struct, and is read by the struct's size. In the last check both figures
    // are 0xFFFFFFFF, whose product wraps to 1 in 32 bits, so the skip has to be computed wider or
    // bounded.
    std::string image = Header(1) + Chunk(DazodoTag("ABCD"), 8, 2) + std::string(16, '\x7F') +
                        Chunk(kTagGroupe, 100, 1) + std::string(reinterpret_cast<const char*>(&g), sizeof(g));
    DazodoDataContents c;
    const DazodoReadResult r = ReadDazodoData(image, c);
    EXPECT_EQ(r.result, kDazodoLoadOk);
    EXPECT_FALSE(r.whole);
    ASSERT_EQ(c.groupes.size(), 1u);
    EXPECT_EQ(c.groupes[0].hdr.id, 42u);

    // An unknown chunk announcing more than the file holds ends the reading.
    EXPECT_EQ(ReadDazodoData(Header(1) + Chunk(DazodoTag("ABCD"), 0xFFFFFFFF, 0xFFFFFFFF), c).result,
              kDazodoLoadOk);
}

TEST(DazodoDataFile, ASecondChunkOfAKindReplacesTheFirst)
{
    DazodoGroupe a, b;
    a.hdr.id = 1;
    b.hdr.id = 2;
    // Were the second chunk appended to the first, the list would hold two groups and the first
    // would have id 1.
    const std::string image =
        Header(1) + Chunk(kTagGroupe, 120, 1) + std::string(reinterpret_cast<const char*>(&a), sizeof(a)) +
        Chunk(kTagGroupe, 120, 1) + std::string(reinterpret_cast<const char*>(&b), sizeof(b));
    DazodoDataContents c;
    ReadDazodoData(image, c);
    ASSERT_EQ(c.groupes.size(), 1u);
    EXPECT_EQ(c.groupes[0].hdr.id, 2u);
}

TEST(DazodoDataFile, SaveReplacesOnlyAnExistingFile)
{
    // A writable array, since mkdtemp puts the final name in place of the X's.
    char pattern[] = "/tmp/virelle-dazodo-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::filesystem::path root = pattern;
    const std::string path = port::FromSystemPath((root / "VRLDazodoData.vrl").string());
    const DazodoDataContents c = TenKinds();
    // Saving to a path with no file must fail and must not create one.
    EXPECT_NE(SaveDazodoDataFile(path, c), 0u);
    EXPECT_FALSE(std::filesystem::exists(root / "VRLDazodoData.vrl"));

    // The old content is no data file, so the later load and the exact size can only come from the
    // new image, with nothing of the old bytes left behind it.
    std::ofstream(root / "VRLDazodoData.vrl", std::ios::binary) << std::string(5000, 'z');
    EXPECT_EQ(SaveDazodoDataFile(path, c), 0u);
    DazodoDataContents back;
    EXPECT_EQ(LoadDazodoDataFile(path, back).result, kDazodoLoadOk);
    EXPECT_EQ(std::filesystem::file_size(root / "VRLDazodoData.vrl"), WriteDazodoData(c).size());
    EXPECT_EQ(LoadDazodoDataFile(path + "x", back).result, kDazodoLoadMissing);
    std::filesystem::remove_all(root);
}

} // namespace
