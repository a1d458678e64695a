#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/ScopedFlag.h"
#include "platform/ScopedValue.h"

namespace {

TEST(ScopedValue, GivesThePreviousValueBackHoweverTheScopeIsLeft) {
  std::string text = "saved";
  try {
    const TScopedValue<std::string> during(text, "temporary");
    EXPECT_EQ(text, "temporary");
    throw std::runtime_error("failed half way");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(text, "saved");

  // A flag already set stays set after an inner guard of its own.
  bool busy = false;
  {
    const TScopedFlag outer(busy);
    { const TScopedFlag inner(busy); }
    EXPECT_TRUE(busy);
  }
  EXPECT_FALSE(busy);
}

}  // namespace
