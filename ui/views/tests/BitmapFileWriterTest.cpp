/*
 * Saves small images as BMP files in a temporary folder and compares the bytes read back with the
 * format's layout: a 14-byte file header, a 40-byte info header, the colour table and the rows
 * from the bottom up. The Save helper goes through BuildBitmapInfo and then SaveBitmapFile, both
 * given the same bitmap. The last test covers the cases where no file may result.
 */
#include "ui/views/BitmapFileWriter.h"

#include "port/gui/OffscreenImage.h"
#include "port/sys/tests/TempFolderTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

class BitmapFileWriterTest : public TempFolderTest {
protected:
    std::vector<uint8_t> Save(const port::gui::OffscreenImage& image, uint16_t bits)
    {
        const DeviceBitmap bitmap{&image, 1, bits};
        auto info = BuildBitmapInfo(bitmap);
        // Save returns a value, and GoogleTest's ASSERT_ macros work only in functions returning
        // void, hence EXPECT_ here.
        EXPECT_NE(info, nullptr);
        const std::string path = Disk("page.BMP").string();
        EXPECT_TRUE(SaveBitmapFile(path.c_str(), *info, bitmap));
        // Binary mode keeps the bytes as written; text mode on Windows would translate line ends.
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

uint32_t Read32(const std::vector<uint8_t>& b, size_t at)
{
    // BMP numbers are little-endian. The top byte is widened first, because a byte of 0x80 or more
    // shifted by 24 does not fit a signed int.
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24;
}

uint16_t Read16(const std::vector<uint8_t>& b, size_t at)
{
    return uint16_t(b[at] | b[at + 1] << 8);
}

} // namespace

TEST_F(BitmapFileWriterTest, TwentyFourBitsThreeByTwo)
{
    port::gui::OffscreenImage image(3, 2);
    image.SetPixel(0, 0, 0x112233); // top left
    image.SetPixel(2, 1, 0xAABBCC); // bottom right
    const std::vector<uint8_t> file = Save(image, 24);
    // 14 + 40 bytes of headers and two rows of 12 bytes make 78.
    ASSERT_EQ(file.size(), 78u);
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    EXPECT_EQ(Read32(file, 2), 78u);
    EXPECT_EQ(Read32(file, 6), 0u);
    EXPECT_EQ(Read32(file, 10), 54u);
    const uint32_t header[] = {40, 3, 2};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Read32(file, 14 + 4 * i), header[i]);
    EXPECT_EQ(Read16(file, 26), 1);
    EXPECT_EQ(Read16(file, 28), 24);
    EXPECT_EQ(Read32(file, 30), 0u);
    EXPECT_EQ(Read32(file, 34), 24u);
    // The last four header fields, two resolutions and two colour counts, are zero.
    for (size_t at = 38; at < 54; at += 4)
        EXPECT_EQ(Read32(file, at), 0u);
    // Bottom row first, blue green red, rows padded from 9 to 12 bytes.
    const std::vector<uint8_t> bottom(file.begin() + 54, file.begin() + 66);
    // The first two pixels were not set and come out white; 0xAABBCC follows as CC BB AA, then
    // three zero bytes of padding.
    EXPECT_EQ(bottom, (std::vector<uint8_t>{255, 255, 255, 255, 255, 255, 0xCC, 0xBB, 0xAA, 0, 0, 0}));
    EXPECT_EQ(file[66], 0x33);
    EXPECT_EQ(file[67], 0x22);
    EXPECT_EQ(file[68], 0x11);
}

TEST_F(BitmapFileWriterTest, DepthDecidesColourTableAndPixelOffset)
{
    struct Case {
        uint16_t bits;
        uint32_t pixelOffset;
        uint32_t colorsUsed;
        uint32_t imageSize; // 5 x 2 pixels
    };
    // Pixels start at 54 + 4 bytes per colour, so 8 bits give 54 + 4 * 256 = 1078. Rows are padded
    // to 4 bytes: five 16-bit pixels take 10 bytes, stored as 12, and two rows make 24.
    const Case cases[] = {
        {1, 62, 2, 8}, {4, 118, 16, 8}, {8, 1078, 256, 16}, {16, 262198, 65536, 24}, {32, 54, 0, 40},
    };
    port::gui::OffscreenImage image(5, 2);
    image.SetPixel(0, 1, 0x000000);
    for (const Case& c : cases) {
        const std::vector<uint8_t> file = Save(image, c.bits);
        // Stops here on a wrong size, so that the reads below stay inside the file.
        ASSERT_EQ(file.size(), c.pixelOffset + c.imageSize) << c.bits;
        EXPECT_EQ(Read32(file, 10), c.pixelOffset) << c.bits;
        EXPECT_EQ(Read32(file, 46), c.colorsUsed) << c.bits;
        EXPECT_EQ(Read32(file, 34), c.imageSize) << c.bits;
    }
    // One bit: black is index 0, white index 1, most significant bit first.
    const std::vector<uint8_t> mono = Save(image, 1);
    // Five pixels fill the high bits and the rest are 0: 01111000 is 0x78. The padded row takes 4
    // bytes, so the top row starts at 66.
    EXPECT_EQ(mono[62], 0x78); // bottom row: 0 1 1 1 1
    EXPECT_EQ(mono[66], 0xF8); // top row: all white
}

TEST_F(BitmapFileWriterTest, FailuresAnswerFalseAndLeaveNoFile)
{
    EXPECT_EQ(BuildBitmapInfo(DeviceBitmap{}), nullptr);
    port::gui::OffscreenImage image(4, 4);
    const DeviceBitmap bitmap{&image, 1, 24};
    auto info = BuildBitmapInfo(bitmap);
    ASSERT_NE(info, nullptr);
    const std::string missing = Disk("no/such/folder/1.BMP").string();
    EXPECT_FALSE(SaveBitmapFile(missing.c_str(), *info, bitmap));
    EXPECT_FALSE(std::filesystem::exists(missing));
    // An info built for another image is refused before anything is written.
    port::gui::OffscreenImage other(2, 2);
    // This folder exists, so the refusal comes from the 4 x 4 info not matching the 2 x 2 image.
    const std::string path = Disk("other.BMP").string();
    EXPECT_FALSE(SaveBitmapFile(path.c_str(), *info, DeviceBitmap{&other, 1, 24}));
    EXPECT_FALSE(std::filesystem::exists(path));
}
