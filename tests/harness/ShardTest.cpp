// The shards a test program runs in side by side: which tests a filter selects and how the tests
// are dealt out to the shards.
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

// The shards' seconds for the tests' seconds dealt out.
std::vector<double> ShardSeconds(const std::vector<double>& seconds, int nShards)
{
    std::vector<int> shard = DealOut(seconds, nShards);
    std::vector<double> load(nShards, 0);
    for (size_t i = 0; i < seconds.size(); i++)
    {
        EXPECT_GE(shard[i], 0);
        EXPECT_LT(shard[i], nShards);
        if (shard[i] >= 0 && shard[i] < nShards)
            load[shard[i]] += seconds[i];
    }
    return load;
}

TEST(Shards, LongTestsAreDealtToDifferentShardsAndEveryTestToOne)
{
    // Long tests that dealing in turn would put together (every second one).
    std::vector<double> seconds;
    for (int i = 0; i < 40; i++)
        seconds.push_back(i % 4 == 0 ? 20 : 0.2);
    for (int nShards : {1, 2, 3, 4, 5, 7, 10, 40, 45})
    {
        std::vector<double> load = ShardSeconds(seconds, nShards);
        double total = std::accumulate(seconds.begin(), seconds.end(), 0.0);
        EXPECT_NEAR(total, std::accumulate(load.begin(), load.end(), 0.0), 1e-9) << nShards << " shards";
        // No shard past the average by more than one test's length, nor a long test too many.
        double largest = *std::max_element(load.begin(), load.end());
        EXPECT_LE(largest, total / nShards + 20) << nShards << " shards";
        EXPECT_LE(largest, 20 * ((10 + nShards - 1) / nShards) + 0.2 * 30 + 1e-9) << nShards << " shards";
    }
    // Two shards of four tests: each gets a long one.
    EXPECT_EQ((std::vector<int>{0, 1, 0, 1}), DealOut({10, 10, 1, 1}, 2));
    EXPECT_EQ((std::vector<int>{0, 0, 1, 1}), DealOut({10, 1, 10, 1}, 2));
}

TEST(Shards, ATestOfTheTableWeighsItsSecondsAndAnyOtherTheShortAverage)
{
    EXPECT_GT(TestSeconds("FirstStart.FiftyLiveRecordingsOpenedAndClosedWhileTheStatusFlows"), 10.0);
    EXPECT_LT(TestSeconds("Shards.NoSuchTest"), 1.0);
    EXPECT_GT(TestSeconds("Shards.NoSuchTest"), 0.0);
}

// This program's own tests: the shards' filters together select each test the filter selects once.
TEST(Shards, TheShardsOfAProgramRunEachOfItsTestsOnce)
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
                int nShards = 0;
                for (int i = 1; i <= count; i++)
                    nShards += FilterSelects(ShardFilter(filter, i, count), name);
                EXPECT_EQ(FilterSelects(filter, name) ? 1 : 0, nShards)
                    << name << " in " << count << " shards of \"" << filter << "\"";
            }
}

// A parameterised test's names hold '/', which the shards' filters keep as they are.
class ShardWays : public ::testing::TestWithParam<int>
{
};
TEST_P(ShardWays, AreDealtLikeAnyOther)
{
    EXPECT_GE(GetParam(), 0);
}
INSTANTIATE_TEST_SUITE_P(Ways, ShardWays, ::testing::Values(0, 1, 2));
