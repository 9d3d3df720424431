#include "queries/distinct_values.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/numbered.h"

namespace tovrin {
namespace {

// Values that differ only in their length, in their ninth byte, or by a NUL byte are all
// different; repeats and the empty value add nothing; the order is that of first appearance.
TEST(DistinctValuesTest, KeepsEachValueOnceInOrderOfFirstAppearance) {
  const std::vector<std::string> input = {
      "2M",        "A",        "ABCDEFGH", "ABCDEFGHI",  "ABCDEFGHJ",
      "",          "ABCDEFG",  "2M",       "A",          std::string("A\0", 2),
      "ABCDEFGHI", "ABCDEFGH", "2m",       "ABCDEFGHIX", "ABCDEFGH",
  };
  const std::vector<std::string> expected = {
      "2M", "A", "ABCDEFGH", "ABCDEFGHI", "ABCDEFGHJ", "ABCDEFG", std::string("A\0", 2), "2m",
  };
  DistinctValues values;
  for (const std::string& value : input) values.Insert(value);
  ASSERT_EQ(values.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(values[i], expected[i]) << i;
}

// A value read in place, with other bytes after it in its buffer, is the same value.
TEST(DistinctValuesTest, BytesAfterAValueReadInPlaceDoNotCount) {
  DistinctValues values;
  const char buffer[] = "FN31|2M|FM|12:00:00|59";
  for (std::size_t length = 1; length <= 9; ++length) {
    std::string alone(buffer, length);
    EXPECT_TRUE(values.Insert(values.PrepareInPlace(std::string_view(buffer, length))));
    EXPECT_FALSE(values.Insert(alone)) << length;
  }
  EXPECT_EQ(values.size(), 9u);
}

TEST(DistinctValuesTest, HoldsManyValues) {
  DistinctValues values;
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < 100000; ++i) values.Insert(testing::Numbered("V", i));
  }
  ASSERT_EQ(values.size(), 100000u);
  EXPECT_EQ(values[0], "V0");
  EXPECT_EQ(values[99999], "V99999");
}

}  // namespace
}  // namespace tovrin
