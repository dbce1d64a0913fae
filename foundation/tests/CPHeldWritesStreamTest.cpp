// The stream that holds a command's writes over a file: while it holds, reads see the writes and
// length changes over the file's bytes, which stay as they were, and what it gives as held writes
// and length, put in the file, makes the file what the reads showed.

#include "foundation/CPHeldWritesStream.h"
#include "foundation/CPFileStream.h"
#include "foundation/tests/FileTestFolder.h"
#include "foundation/tests/TestSeeds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <string>

namespace {

class HeldWritesStream : public FileTestFolder {
protected:
    void Overwrite(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(Disk(name), std::ios::binary | std::ios::trunc) << bytes;
    }
};

std::string ReadAll(CPStream& stream)
{
    std::string bytes(size_t(stream.GetLength()), '\0');
    int32_t count = int32_t(bytes.size());
    stream.ReadAt(0, bytes.data(), count);
    bytes.resize(size_t(count));
    return bytes;
}

// Writes that overlap, touch, run past the end, length cuts and growths (the bytes a cut took
// read as zeros when the file grows again), each checked against the same changes on a string.
TEST_F(HeldWritesStream, ReadsAndTheHeldWritesPutInPlaceShowTheChangesOverTheFile)
{
    for (const uint32_t seed : TestSeeds({1, 2, 3, 20261217})) {
        std::printf("seed %u (replay: VIRELLE_TEST_SEEDS=%u)\n", seed, seed);
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        const auto draw = [&random](int n) { return int(random() % uint32_t(n)); };
        std::string expected(size_t(200 + draw(800)), '\0');
        for (char& c : expected)
            c = char('a' + draw(26));
        Overwrite("Held.RSC", expected);
        CPFileStream file(File("Held", FourCharLo(".RSC")));
        file.Open(kPermissionReadWrite);
        CPHeldWritesStream held(file, [] { return true; });
        for (int step = 0; step < 200; ++step) {
            const int32_t length = int32_t(expected.size());
            if (draw(8) == 0) {
                const int32_t cut = draw(8) < 5 ? draw(length + 1) : length + draw(300);
                held.SetLength(cut);
                expected.resize(size_t(cut), '\0');
            } else {
                const int32_t offset = draw(length + 100);
                std::string bytes(size_t(1 + draw(draw(4) == 0 ? 600 : 40)), '\0');
                for (char& c : bytes)
                    c = char('A' + draw(26));
                held.Seek(offset, kSeekFromStart);
                int32_t count = int32_t(bytes.size());
                held.Write(bytes.data(), count);
                if (expected.size() < size_t(offset) + bytes.size())
                    expected.resize(size_t(offset) + bytes.size(), '\0');
                expected.replace(size_t(offset), bytes.size(), bytes);
            }
            ASSERT_EQ(ReadAll(held), expected) << "step " << step;
            const int32_t from = draw(int32_t(expected.size()) + 10);
            std::string part(size_t(draw(300)), '\0');
            int32_t count = int32_t(part.size());
            held.ReadAt(from, part.data(), count);
            part.resize(size_t(count));
            ASSERT_EQ(part, expected.substr(std::min(size_t(from), expected.size()), part.size()))
                << "step " << step;
        }
        const std::vector<CPHeldWritesStream::HeldWrite> writes = held.HeldWrites();
        const int32_t length = held.HeldLength();
        for (size_t i = 1; i < writes.size(); ++i)
            ASSERT_LE(writes[i - 1].offset + int32_t(writes[i - 1].bytes.size()), writes[i].offset);
        held.Release();
        for (const CPHeldWritesStream::HeldWrite& write : writes) {
            int32_t count = int32_t(write.bytes.size());
            file.WriteAt(write.offset, write.bytes.data(), count);
        }
        if (length >= 0)
            file.SetLength(length);
        file.Close();
        EXPECT_EQ(Contents("Held.RSC"), expected);
    }
}

} // namespace
