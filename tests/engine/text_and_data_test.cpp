/*
 * Checks how values are put into text and how faulty data is reported.
 */
#include <gtest/gtest.h>

#include "engine/assets/data_node.h"
#include "engine/base/format.h"

namespace engine {
namespace {

TEST(FormatTest, FillsPlacesWithTheirStyles) {
  EXPECT_EQ(Format("bird-{0:0000}_{1}", 3, 2), "bird-0003_2");
  EXPECT_EQ(Format("{0:N0} {0:#,##0} {1:#,##0}", -1234567, 0), "-1,234,567 -1,234,567 0");
  // The half in 0.125 rounds away from zero, and -0.2 rounded to a whole number loses its minus
  // sign.
  EXPECT_EQ(Format("{0:F2} {0:0.####} {0} {1:0}", 0.125f, -0.2), "0.13 0.125 0.125 0");
  EXPECT_EQ(Format("{0} {1:X2} {2:D3}", 0.1f, 10, 7), "0.1 0A 007");
  // Doubled braces stand for single ones, a negative width pads on the right, and a number style
  // leaves a text as it is.
  EXPECT_EQ(Format("{{{0,3}|{1,-5}}} {2:000}", 1, true, "7"), "{  1|True } 7");
  for (const char* malformed : {"{", "}", "{1}", "{x}", "{0:Q}"}) {
    EXPECT_THROW(Format(malformed, 1), std::invalid_argument) << malformed;
  }
}

TEST(DataNodeTest, ADamagedValueNamesItsFileAndField) {
  const auto node = DataNode::Parse(R"({"rows": [{"price": 5}, {"price": "free"}]})", "Shop.json");
  int price = 1;
  node["rows"].Elements()[0].Read("absent", price);
  EXPECT_EQ(price, 1);
  try {
    node["rows"].Elements()[1].Read("price", price);
    FAIL();
  } catch (const AssetError& error) {
    EXPECT_STREQ(error.what(), "Shop.json: rows[1].price: expected a whole number");
  }
  const auto far = DataNode::Parse(R"({"near": 3e38, "far": -1e39})", "Far.json");
  EXPECT_EQ(far["near"].As<float>(), 3e38f);
  // A float reaches about 3.4e38, so 3e38 fits, while -1e39 must be refused rather than become
  // infinity.
  EXPECT_THROW(far["far"].As<float>(), AssetError);
}

}  // namespace
}  // namespace engine
