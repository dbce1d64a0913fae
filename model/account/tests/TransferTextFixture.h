#pragma once
// An open group and an opened in-memory account for the tests of the account's transfer text,
// with helpers that export into memory and import from texts written in UTF-8.

#include "foundation/CPHandleStream.h"
#include "foundation/XmdTransferText.h"
#include "model/account/tests/MemoryCompte.h"
#include "model/group/tests/MemoryGroupe.h"
#include "port/sys/TextEncoding.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A memory stream holding `bytes`, positioned at its start.
inline std::unique_ptr<CPHandleStream> StreamOf(std::string_view bytes)
{
    auto stream = std::make_unique<CPHandleStream>(true, true);
    int32_t count = int32_t(bytes.size());
    if (count > 0)
        stream->Write(bytes.data(), count);
    stream->Seek(0, kSeekFromStart);
    return stream;
}

inline std::string StreamBytes(CPStream& stream)
{
    std::string bytes(size_t(stream.GetLength()), '\0');
    stream.Seek(0, kSeekFromStart);
    int32_t count = int32_t(bytes.size());
    stream.Read(bytes.data(), count);
    return bytes;
}

// UTF-8 lines joined with CR LF (each line ended), in Windows-1252.
inline std::string TextOf(std::initializer_list<std::string_view> lines)
{
    std::string text;
    for (std::string_view line : lines) {
        text += port::Utf8ToWin1252(line);
        text += "\r\n";
    }
    return text;
}

// The lines of a text without their CR LF.
inline std::vector<std::string> LinesOf(std::string_view text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find("\r\n", start);
        if (end == std::string_view::npos)
            end = text.size();
        lines.emplace_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// "<key>value</key>"
inline std::string Element(std::string_view key, std::string_view value)
{
    std::string line = "<";
    line.append(key).append(">").append(value).append("</").append(key).append(">");
    return line;
}

class TransferTextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mGroupe.SetAmountDecimals(2);
        mCompte.Initialise(true);
    }

    std::string Export(MemoryCompte& compte, int16_t depth = 1, uint8_t form = kXmdFormWin)
    {
        CPHandleStream stream{true, true};
        compte.ExportToText(stream, depth, form);
        return StreamBytes(stream);
    }
    std::string Export() { return Export(mCompte); }

    bool Import(MemoryCompte& compte, std::string_view text, uint8_t form = kXmdFormWin)
    {
        mLastStream = StreamOf(text);
        return compte.ImportFromText(*mLastStream, form);
    }
    bool Import(std::string_view text) { return Import(mCompte, text); }
    // The UTF-8 lines inside a "COMPTE" block.
    bool ImportBlock(std::initializer_list<std::string_view> lines)
    {
        std::string text = "<COMPTE>\r\n" + TextOf(lines) + "</COMPTE>\r\n";
        return Import(text);
    }

    MemoryGroupe mGroupe{"EUR"};
    MemoryCompteFiles mFiles;
    MemoryCompte mCompte{mFiles};
    std::unique_ptr<CPHandleStream> mLastStream;
};
