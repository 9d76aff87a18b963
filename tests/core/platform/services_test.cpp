/*
 * Checks that registering an empty set of services still leaves a working debug log and clock.
 */
#include <gtest/gtest.h>

#include "core/platform/services.h"

namespace vorela {
namespace {

TEST(Services, DefaultsProvideDebugLogAndClock) {
    registerServices({});
    ASSERT_TRUE(services().debugLog);
    ASSERT_TRUE(services().clock);
    const qint64 a = services().clock->microsecondsSinceEpoch();
    const qint64 b = services().clock->microsecondsSinceEpoch();
    EXPECT_LE(a, b);
    // The bound lies in September 2020; a clock answering in milliseconds, about 1.7e12, would
    // fail here.
    EXPECT_GT(a, 1'600'000'000'000'000LL);
}

}  // namespace
}  // namespace vorela
