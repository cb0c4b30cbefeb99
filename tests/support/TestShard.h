// One shard of a test program that ctest runs in several processes side by side.
#pragma once

#include <string>
#include <vector>

namespace testing_support
{

// With HELVON_SHARD="i/n" set, this process runs the i-th of n shards of the tests the filter
// selects: the tests are dealt out by their seconds in an earlier run (TestSeconds.inc), the
// longest first, each to the shard with the fewest seconds so far, so that no shard waits on a few
// long tests dealt together. The variable is gone once the tests run, so the processes a test
// starts run what they are asked to. Call after InitGoogleTest.
void SelectShard();

// The filter that selects the index-th (1 .. count) shard of the program's tests the filter given
// selects; "-*" for a shard dealt none.
std::string ShardFilter(const std::string& filter, int index, int count);

// A GoogleTest filter ("positive[-negative]", patterns between ':' with '*' and '?') against a
// test's full name.
bool FilterSelects(const std::string& filter, const std::string& name);

// The shard (0 .. nShards - 1) of each test, given each test's seconds in the order GoogleTest runs
// them: the longest first (the earlier one of equal seconds), each to the shard with the fewest
// seconds so far (the first one of equal seconds).
std::vector<int> DealOut(const std::vector<double>& seconds, int nShards);

// The seconds a test took in the run TestSeconds.inc was made from; a test not listed there
// took less than a second, and counts as the average of those.
double TestSeconds(const std::string& name);

} // namespace testing_support
