#include "modules/common/VRLReportValueBuffer.h"

#include <gtest/gtest.h>

#include <vector>

// The reports' buffer reads and writes a cell's kinds at once as it does one kind after the
// other: kinds past its three read 0 and are not written.
TEST(ReportValueBuffer, KindsAtOnceMatchKindByKind)
{
    VRLReportValueBuffer buffer;
    for (int16_t kinds = 1; kinds <= 4; ++kinds) {
        SCOPED_TRACE(kinds);
        const std::vector<double> values{1.5, -2.25, 1e-9, 99.0};
        VRLReportValues atOnce, oneByOne;
        atOnce.value[2] = oneByOne.value[2] = 7.0; // left alone when fewer kinds are written
        buffer.SetItemValues(&atOnce, kinds, values.data());
        for (int16_t kind = 1; kind <= kinds; ++kind)
            buffer.SetItemValue(&oneByOne, kind, values[size_t(kind - 1)]);
        for (int16_t kind = 1; kind <= 3; ++kind)
            EXPECT_EQ(atOnce.value[kind - 1], oneByOne.value[kind - 1]) << kind;

        std::vector<double> read(size_t(kinds), -1.0), expected;
        buffer.GetItemValues(&atOnce, kinds, read.data());
        for (int16_t kind = 1; kind <= kinds; ++kind)
            expected.push_back(buffer.GetItemValue(&atOnce, kind));
        EXPECT_EQ(read, expected);
    }
}
