// Every fixture with each line end the readers meet, then cut at every byte and with flipped
// bytes, through every probe and reader: the last line is always delivered, and damage gives a
// refusal or a shorter reading, never a crash, a hang or a read past the end.

#include "foundation/CPFileSpec.h"
#include "modules/statements/formats/OFXReader.h"
#include "modules/statements/formats/QIFReader.h"
#include "modules/statements/formats/TelColumnReader.h"
#include "modules/statements/formats/TelCompteReader.h"
#include "modules/statements/formats/TelRecordReader.h"
#include "modules/statements/formats/TelSoldeReader.h"
#include "modules/statements/formats/TelTagReader.h"
#include "modules/statements/formats/tests/StatementTestText.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The record and column probes want a ".csv" extension; with another one they would refuse before
// the damaged bytes mattered.
CPFileSpec CsvSpec()
{
    CPFileSpec spec;
    uint8_t path[kPStringMax + 1];
    SetPString(path, "\\tmp\\releve.csv");
    MakeFileSpecFromPath(path, spec);
    return spec;
}

// The labels of every line the format's reader delivers.
std::vector<std::string> ReadLabels(StatementText& text, const std::string& format)
{
    // Returned only when the reading comes to its end: if a reader raises, the labels gathered so
    // far go with it. An unknown format gives an empty list.
    std::vector<std::string> labels;
    if (format == "solde") {
        TelSoldeReader reader(text.Tab());
        TelSoldeHeader header;
        TelSoldeLine line;
        if (reader.ReadHeader(header))
            while (reader.ReadLine(line))
                labels.emplace_back(line.label.View());
    } else if (format == "compte-tab" || format == "compte-csv") {
        // The cast gives both arms of the choice one type, the stream the reader takes; the
        // format's name picks the layer that splits on tabs or on semicolons.
        TelCompteReader reader(format == "compte-tab" ? static_cast<CPFormattedStream&>(text.Tab())
                                                      : text.Csv());
        TelCompteHeader header;
        TelCompteLine line;
        if (reader.ReadHeader(header))
            while (reader.ReadLine(line))
                labels.emplace_back(line.label.View());
    } else if (format == "tagged") {
        TelTagReader reader(text.Tab());
        TelTagHeader header;
        TelTagCompte compte;
        TelTagOperation operation;
        bool end = false;
        if (reader.ReadHeader(header)) {
            while (reader.ReadCompte(compte, end)) {
                // `end` passes from ReadCompte to ReadOperation. An account closed by "]" has no
                // operations, and without the test the next account's fields would be read as one.
                // The last operation sets it too, but its label is taken before the test is made
                // again.
                while (!end && reader.ReadOperation(operation, end))
                    labels.emplace_back(operation.label.View());
            }
        }
    } else if (format == "record") {
        TelRecordReader reader(text.Csv());
        TelRecordHeader header;
        TelRecordLine line;
        if (reader.ReadHeader(header))
            while (reader.ReadLine(line))
                labels.emplace_back(line.label.View());
    } else if (format == "column") {
        TelColumnReader reader(text.Csv());
        TelColumnHeader header;
        TelColumnLine line;
        if (reader.ReadHeader(header))
            while (reader.ReadLine(line))
                labels.emplace_back(line.label.View());
    } else if (format == "ofx") {
        OFXReader reader(text.Tab());
        uint8_t kind = 0;
        OFXAccountInfo account;
        OFXTransaction transaction;
        double balance = 0;
        if (reader.ReadHeader()) {
            while (reader.NextMessageSet(kind)) {
                while (reader.ReadAccount(kind, account)) {
                    while (reader.ReadTransaction(transaction))
                        labels.emplace_back(transaction.name.View());
                    // The result is dropped, as a statement may have no ledger balance. The call
                    // still comes before EndStatement, which moves on from the statement the
                    // balance belongs to.
                    reader.ReadLedgerBalance(balance);
                    reader.EndStatement(kind);
                }
            }
        }
    }
    return labels;
}

// The format picks the branch of ReadLabels, and the last label is compared byte for byte, hence
// the \xE9 in one of them.
struct Fixture {
    const char* name;
    const char* format;
    const char* lastLabel;
};

const Fixture kFixtures[] = {
    {"solde.txt", "solde", "Virement"},
    {"compte-tab.txt", "compte-tab", "Salaire"},
    {"compte-semicolon.csv", "compte-csv", "Salaire"},
    {"compte-card.txt", "compte-tab", "Cin\xE9ma"},
    {"tagged.txt", "tagged", "Librairie"},
    {"record.csv", "record", "Dernier"},
    {"column.csv", "column", "Salaire"},
    {"statement-sgml.ofx", "ofx", "Librairie"},
    {"statement-indented.ofx", "ofx", "Librairie"},
    {"statement-oneline.ofx", "ofx", "Librairie"},
};

std::string WithLineEnds(std::string bytes, const std::string& end)
{
    std::string out;
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Only whole "\r\n" pairs are replaced: "a\r\nb" with "\n" gives "a\nb". A lone "\r" or
        // "\n" is copied, and the bound check lets a "\r" stand as the last byte.
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            out += end;
            ++i;
        } else {
            out += bytes[i];
        }
    }
    return out;
}

TEST(StatementReaders, LastLineWhateverTheFileEnd)
{
    for (const Fixture& fixture : kFixtures) {
        if (std::string(fixture.format) == "ofx")
            continue;
        const std::string bytes = FixtureBytes(fixture.name);
        ASSERT_FALSE(bytes.empty()) << fixture.name;
        std::string withoutBreak = bytes;
        // Takes off every trailing line end, so that the last operation runs right up to the end
        // of the data.
        while (!withoutBreak.empty() && (withoutBreak.back() == '\n' || withoutBreak.back() == '\r'))
            withoutBreak.pop_back();
        for (const std::string& variant :
             {bytes, WithLineEnds(bytes, "\r"), WithLineEnds(bytes, "\n"), withoutBreak}) {
            SCOPED_TRACE(std::string(fixture.name) + " " + std::to_string(variant.size()));
            StatementText text(variant);
            std::vector<std::string> labels;
            // The assignment happens only if nothing is raised. After a refusal the list is still
            // empty, and the assertion below stops the test before back() is called on it.
            EXPECT_EQ(RefusalText([&] { labels = ReadLabels(text, fixture.format); }), 0);
            ASSERT_FALSE(labels.empty());
            EXPECT_EQ(labels.back(), fixture.lastLabel);
        }
    }
}

// Every probe as the import asks them, then the reader of each format.
void ReadThroughEverything(const std::string& bytes)
{
    const CPFileSpec spec = CsvSpec();
    StatementText text(bytes);
    // IsQIFFile writes to these two; their values are not looked at, nor are the answers of the
    // probes. What counts is that each returns whatever the bytes are.
    uint8_t layout = 1;
    uint8_t monthFirst = 0;
    IsTelColumnFile(spec, text.Csv());
    IsTelRecordFile(spec, text.Csv());
    IsQIFFile(text.Tab(), &layout, &monthFirst);
    IsOFXFile(text.Tab());
    IsTelCompteFile(text.Tab());
    IsTelCompteFile(text.Csv());
    IsTelTagFile(text.Tab());
    IsTelSoldeFile(text.Tab());
    for (const char* format : {"solde", "compte-tab", "compte-csv", "tagged", "record", "column", "ofx"}) {
        // The reader before may have stopped anywhere, by a refusal or at the end, so the tab
        // layer is put back to its start.
        text.Tab().Seek(0, kSeekFromStart);
        const int32_t refusal = RefusalText([&] { ReadLabels(text, format); });
        // Damage may end in no refusal or in one of these four codes; another code fails the test
        // and is printed.
        EXPECT_TRUE(refusal == 0 || refusal == 25809 || refusal == 25811 || refusal == 25818 ||
                    refusal == 35384)
            << refusal;
        EXPECT_LE(text.Tab().GetPos(), text.Tab().GetLength());
    }
}

TEST(StatementReaders, CutOrFlippedFilesAreReadSafely)
{
    for (const Fixture& fixture : kFixtures) {
        SCOPED_TRACE(fixture.name);
        const std::string bytes = FixtureBytes(fixture.name);
        // The bound is included: the cuts run from the empty file to the whole one.
        for (size_t cut = 0; cut <= bytes.size(); ++cut)
            ReadThroughEverything(bytes.substr(0, cut));
        for (size_t at = 0; at < bytes.size(); at += 3) {
            std::string flipped = bytes;
            // The complement is computed as an int and cut back to one byte: ";" (0x3B) becomes
            // 0xC4.
            flipped[at] = char(~uint8_t(flipped[at]));
            ReadThroughEverything(flipped);
            // Chosen from the original byte and written over the complement, so one byte differs
            // at a time. A ";" becomes a tab, "<" becomes ">", and other bytes become ";", which
            // moves the bounds of fields and elements instead of spoiling a value.
            flipped[at] = bytes[at] == ';' ? '\t' : bytes[at] == '<' ? '>' : ';';
            ReadThroughEverything(flipped);
        }
    }
}

} // namespace
