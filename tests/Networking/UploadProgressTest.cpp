#include "Networking/UploadProgress.h"

#include "support/Testing.h"

#include <limits>

TEST(UploadProgress, SaysAHundredOnlyOnceAllIsSent)
{
    const struct {
        double fraction;
        int percent;
    } cases[] = {
        {0, 0},
        {0.004, 0},
        {0.425, 42},
        {0.999, 99},
        {1, 100},
        // What a client may report on a body that grew, or before it knows its size.
        {1.2, 100},
        {-0.1, 0},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto &[fraction, percent] : cases)
        EXPECT_EQ(UploadProgress{fraction}.percent(), percent) << fraction;
    EXPECT_EQ(UploadProgress{0.425}.percentText(), "42%");
}
