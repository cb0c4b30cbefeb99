/*
 * Narrows GoogleTest's filter to this process's share of the tests. SelectShard reads the shard
 * from the environment, and ShardFilter walks the registered tests, keeps those the current filter
 * would run, weighs them with TestSeconds and joins the names that DealOut gives this shard into a
 * new filter. Nothing passes between the processes: each works out the whole deal and takes its
 * own part, so the parts fit together only if all see the same tests, filter and table of seconds.
 */
#include "TestShard.h"
#include <windows.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <numeric>
#include <unordered_map>

namespace testing_support
{

namespace
{
struct Seconds
{
    const char* name;
    double seconds;
};
// Made by tools/test-seconds.py from a whole run's log; kShortSeconds is the average of the
// tests not listed.
#include "TestSeconds.inc"

// Sets both copies of the environment: getenv reads the C runtime's, while started processes
// inherit the Win32 one. An empty value removes the variable from both.
void SetVariable(const char* name, const std::string& value)
{
    _putenv((name + std::string("=") + value).c_str());
    ::SetEnvironmentVariableA(name, value.empty() ? NULL : value.c_str());
}

// Walks pattern and name in step and recurses at each '*', which tries every rest of the name. For
// "A*c" against "Abc" the star tries "bc", which fails, then "c", which matches.
bool PatternMatches(const char* pattern, const char* end, const char* name)
{
    for (; pattern != end; pattern++, name++)
    {
        if (*pattern == '*')
        {
            for (const char* rest = name;; rest++)
            {
                if (PatternMatches(pattern + 1, end, rest))
                    return true;
                // The empty rest is tried before giving up, so a '*' at the end also matches
                // nothing.
                if (*rest == 0)
                    return false;
            }
        }
        if (*name == 0 || (*pattern != '?' && *pattern != *name))
            return false;
    }
    return *name == 0;
}

// Whether one of the patterns between ':' matches; an empty list matches nothing.
bool AnyMatches(const std::string& patterns, const std::string& name)
{
    // The last pattern sets start to size + 1, which ends the loop: "a:b" starts at 0 and 2, then
    // stops at 4.
    for (size_t start = 0; start <= patterns.size();)
    {
        size_t end = patterns.find(':', start);
        if (end == std::string::npos)
            end = patterns.size();
        if (end > start && PatternMatches(patterns.data() + start, patterns.data() + end, name.c_str()))
            return true;
        start = end + 1;
    }
    return false;
}
} // namespace

bool FilterSelects(const std::string& filter, const std::string& name)
{
    // The first '-' parts the filter: "A.*-A.Slow" gives "A.*" and "A.Slow". Without one, substr
    // takes the whole filter as positive.
    size_t dash = filter.find('-');
    // Only negative patterns select every other test; an empty filter selects none.
    std::string positive = filter.substr(0, dash);
    if (positive.empty() && dash != std::string::npos)
        positive = "*";
    return AnyMatches(positive, name) &&
           (dash == std::string::npos || !AnyMatches(filter.substr(dash + 1), name));
}

// Seconds 5, 3, 3, 1 on two shards: 5 goes to shard 0, both 3s to shard 1 (0, then 3 against 5),
// and 1 to shard 0 (5 against 6), so the result is {0, 1, 1, 0} with 6 seconds each.
std::vector<int> DealOut(const std::vector<double>& seconds, int nShards)
{
    std::vector<size_t> order(seconds.size());
    std::iota(order.begin(), order.end(), 0);
    // Sorts indices, not seconds, so that the result can be written back in the caller's order;
    // the stable sort keeps the deal the same in every process.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return seconds[a] > seconds[b]; });
    std::vector<double> load(nShards, 0);
    std::vector<int> shard(seconds.size(), 0);
    for (size_t i : order)
    {
        int least = (int)(std::min_element(load.begin(), load.end()) - load.begin());
        shard[i] = least;
        load[least] += seconds[i];
    }
    return shard;
}

double TestSeconds(const std::string& name)
{
    static const std::unordered_map<std::string, double> table = [] {
        std::unordered_map<std::string, double> m;
        for (const Seconds& s : kSeconds)
            m[s.name] = s.seconds;
        return m;
    }();
    auto it = table.find(name);
    return it == table.end() ? kShortSeconds : it->second;
}

std::string ShardFilter(const std::string& filter, int index, int count)
{
    // The tests the filter selects, in the order they run, as GoogleTest selects them.
    const bool bDisabledToo = GTEST_FLAG_GET(also_run_disabled_tests);
    std::vector<std::string> names;
    std::vector<double> seconds;
    const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
    for (int s = 0; s < unit.total_test_suite_count(); s++)
    {
        const ::testing::TestSuite& suite = *unit.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); t++)
        {
            const ::testing::TestInfo& info = *suite.GetTestInfo(t);
            std::string name = std::string(info.test_suite_name()) + "." + info.name();
            // The prefix counts at the start of the suite's name or right after the dot, at the
            // start of the test's name.
            bool bDisabled =
                name.compare(0, 9, "DISABLED_") == 0 || name.find(".DISABLED_") != std::string::npos;
            if ((bDisabled && !bDisabledToo) || !FilterSelects(filter, name))
                continue;
            names.push_back(name);
            seconds.push_back(TestSeconds(name));
        }
    }
    std::vector<int> shard = DealOut(seconds, count);
    std::string own;
    for (size_t i = 0; i < names.size(); i++)
        if (shard[i] == index - 1)
            own += (own.empty() ? "" : ":") + names[i];
    return own.empty() ? std::string("-*") : own;
}

void SelectShard()
{
    const char* value = getenv("HELVON_SHARD");
    if (value == NULL || *value == 0)
        return;
    int index = 0, count = 0;
    // Shards count from 1, so "0/4" and "5/4" are refused like a malformed text, and the process
    // ends before a test runs.
    if (sscanf(value, "%d/%d", &index, &count) != 2 || count < 1 || index < 1 || index > count)
    {
        fprintf(stderr, "HELVON_SHARD=%s is not of the form i/n\n", value);
        exit(2);
    }
    SetVariable("HELVON_SHARD", "");
    GTEST_FLAG_SET(filter, ShardFilter(GTEST_FLAG_GET(filter), index, count));
}

} // namespace testing_support
