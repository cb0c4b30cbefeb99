// The parts a test program runs in side by side: which tests a filter selects and how the tests
// are dealt out to the parts.
#include "TestShard.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <numeric>

using namespace testing_support;

TEST(Shards, AFilterSelectsAsGoogleTestReadsIt)
{
    struct
    {
        const char* filter;
        const char* name;
        bool selects;
    } cases[] = {
        {"", "Suite.Case", false},
        {"-", "Suite.Case", true},
        {"*", "Suite.Case", true},
        {"Suite.*", "Suite.Case", true},
        {"Suite.*", "SuiteTwo.Case", false},
        {"Suite.Cas?", "Suite.Case", true},
        {"Suite.Cas?", "Suite.Cases", false},
        {"Other.*:Suite.Case", "Suite.Case", true},
        {"Other.*:", "Suite.Case", false},
        {"-Suite.*", "Suite.Case", false},
        {"-Suite.*", "Other.Case", true},
        {"*-Suite.*:Other.Case", "Other.Case", false},
        {"*-Suite.*:Other.Case", "Third.Case", true},
        {"Ways/Suite.Case/*", "Ways/Suite.Case/12", true},
        {"Ways/Suite.Case/1", "Ways/Suite.Case/12", false},
        {"*Case*", "Suite.ACaseOfIt", true},
        {"-*", "Suite.Case", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.selects, FilterSelects(c.filter, c.name)) << c.filter << " on " << c.name;
}

// The parts' seconds for the tests' seconds dealt out.
std::vector<double> PartSeconds(const std::vector<double>& seconds, int nParts)
{
    std::vector<int> part = DealOut(seconds, nParts);
    std::vector<double> load(nParts, 0);
    for (size_t i = 0; i < seconds.size(); i++)
    {
        EXPECT_GE(part[i], 0);
        EXPECT_LT(part[i], nParts);
        if (part[i] >= 0 && part[i] < nParts)
            load[part[i]] += seconds[i];
    }
    return load;
}

TEST(Shards, LongTestsAreDealtToDifferentPartsAndEveryTestToOne)
{
    // Long tests that dealing in turn would put together (every second one).
    std::vector<double> seconds;
    for (int i = 0; i < 40; i++)
        seconds.push_back(i % 4 == 0 ? 20 : 0.2);
    for (int nParts : {1, 2, 3, 4, 5, 7, 10, 40, 45})
    {
        std::vector<double> load = PartSeconds(seconds, nParts);
        double total = std::accumulate(seconds.begin(), seconds.end(), 0.0);
        EXPECT_NEAR(total, std::accumulate(load.begin(), load.end(), 0.0), 1e-9) << nParts << " parts";
        // No part past the average by more than one test's length, nor a long test too many.
        double largest = *std::max_element(load.begin(), load.end());
        EXPECT_LE(largest, total / nParts + 20) << nParts << " parts";
        EXPECT_LE(largest, 20 * ((10 + nParts - 1) / nParts) + 0.2 * 30 + 1e-9) << nParts << " parts";
    }
    // Two parts of four tests: each gets a long one.
    EXPECT_EQ((std::vector<int>{0, 1, 0, 1}), DealOut({10, 10, 1, 1}, 2));
    EXPECT_EQ((std::vector<int>{0, 0, 1, 1}), DealOut({10, 1, 10, 1}, 2));
}

TEST(Shards, ATestOfTheTableWeighsItsSecondsAndAnyOtherTheShortAverage)
{
    EXPECT_GT(TestSeconds("FirstStart.FiftyLiveRecordingsOpenedAndClosedWhileTheStatusFlows"), 10.0);
    EXPECT_LT(TestSeconds("Shards.NoSuchTest"), 1.0);
    EXPECT_GT(TestSeconds("Shards.NoSuchTest"), 0.0);
}

// This program's own tests: the parts' filters together select each test the filter selects once.
TEST(Shards, ThePartsOfAProgramRunEachOfItsTestsOnce)
{
    std::vector<std::string> all;
    const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
    for (int s = 0; s < unit.total_test_suite_count(); s++)
        for (int t = 0; t < unit.GetTestSuite(s)->total_test_count(); t++)
            all.push_back(std::string(unit.GetTestSuite(s)->name()) + "." +
                          unit.GetTestSuite(s)->GetTestInfo(t)->name());
    ASSERT_GT(all.size(), 4u);
    for (const char* filter : {"*", "", "Shards.*", "-Platform.*", "Ways/*"})
        for (int count : {1, 2, 3, (int)all.size() + 1})
            for (const std::string& name : all)
            {
                int nParts = 0;
                for (int i = 1; i <= count; i++)
                    nParts += FilterSelects(ShardFilter(filter, i, count), name);
                EXPECT_EQ(FilterSelects(filter, name) ? 1 : 0, nParts)
                    << name << " in " << count << " parts of \"" << filter << "\"";
            }
}

// A parameterised test's names hold '/', which the parts' filters keep as they are.
class ShardWays : public ::testing::TestWithParam<int>
{
};
TEST_P(ShardWays, AreDealtLikeAnyOther)
{
    EXPECT_GE(GetParam(), 0);
}
INSTANTIATE_TEST_SUITE_P(Ways, ShardWays, ::testing::Values(0, 1, 2));
