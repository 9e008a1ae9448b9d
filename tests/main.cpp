/*
 * Runs the tests inside one process-wide environment, while a listener replaces the profile around
 * each test so that none sees another's settings or files.
 */
#include "support/TestProcess.h"

#include <gmock/gmock.h>

namespace {

/// Gives every test a profile of its own.
class FreshProfiles : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo &) override { m_profile.emplace(); }
    void OnTestEnd(const testing::TestInfo &) override { m_profile.reset(); }

    std::optional<TestProfile> m_profile;
};

} // namespace

int main(int argc, char *argv[])
{
    testing::InitGoogleMock(&argc, argv);
    // Listing the tests needs no application, so it returns before one is set up.
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();

    const TestProcess process(argc, argv);
    // Google Test takes ownership of the listener and deletes it.
    testing::UnitTest::GetInstance()->listeners().Append(new FreshProfiles);
    return RUN_ALL_TESTS();
}
