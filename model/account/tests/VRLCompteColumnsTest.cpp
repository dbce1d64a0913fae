/*
 * Checks the text line an account writes for an operation: one field per requested column,
 * separated by tabs and ended by a carriage return. The return value tells the caller whether the
 * split count column was among those requested.
 */
#include "foundation/CPHandleStream.h"
#include "foundation/CPTabCrStream.h"
#include "model/account/VRLColumnList.h"
#include "model/account/tests/MemoryCompte.h"

#include <gtest/gtest.h>

namespace {

// Rewinds before reading, because writing leaves the position at the end of the stream.
std::string Written(CPHandleStream& stream)
{
    std::string bytes(size_t(stream.GetLength()), '\0');
    stream.Seek(0, kSeekFromStart);
    int32_t count = int32_t(bytes.size());
    stream.Read(bytes.data(), count);
    return bytes;
}

TEST(CompteColumns, OneFieldPerColumnAndTheSplitCountColumnIsReported)
{
    MemoryCompteFiles files;
    MemoryCompte compte(files);
    compte.Initialise(false);
    OperationRecord record;
    InitOperation(record);
    CopyPString(record.label, Str255::FromUtf8("Boulangerie").GetPtr());

    CPHandleStream stream(true, true);
    CPTabCrStream writer(stream, true);
    // An empty or unknown column name still yields an empty field, so the later columns keep their
    // places: three columns, two tabs.
    const VRLColumnList plain({Str255::FromUtf8("Libellé"), Str255(), Str255::FromUtf8("Inconnu")});
    EXPECT_FALSE(compte.WriteOperationColumns(record, plain, writer));
    const std::string line = Written(stream);
    EXPECT_EQ(line, "Boulangerie\t\t\r");

    const VRLColumnList withCount({Str255::FromUtf8("Nbr de sous-opérations")});
    EXPECT_TRUE(compte.WriteOperationColumns(record, withCount, writer));
}

} // namespace
