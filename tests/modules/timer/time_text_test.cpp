/*
 * Checks both directions between seconds and the timer's text with tables of inputs and expected
 * results.
 */
#include "modules/timer/time_text.h"

#include <gtest/gtest.h>

namespace vorela {
namespace {

TEST(FormatTime, Table) {
    // The hours field appears from 3600 s on, and negative times show as zero.
    const std::pair<qint64, const char*> cases[] = {
        {0, "00:00"},         {59, "00:59"},         {545, "09:05"},       {3599, "59:59"},
        {3600, "01:00:00"},   {3661, "01:01:01"},    {-5, "00:00"},        {36000, "10:00:00"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(formatTime(seconds), QString::fromLatin1(text)) << seconds;
}

TEST(ParseTimeText, Table) {
    // An empty optional means the text is refused. A lone number is seconds, and 05:3 is 5 * 60 +
    // 3 = 303.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"05:30", 330},   {"5:30", 330},    {" 1:00 ", 60},   {"90", 90},        {"60:00", 3600},
        {"1:00:00", 3600}, {"0:05", 5},     {"5:60", {}},     {"1:60:00", {}},   {"-1:00", {}},
        {"", {}},         {"abc", {}},      {"1:2:3:4", {}},  {"05:3", 303},       {"1,5", {}},
        {"5:123", {}},
    };
    for (const auto& [text, seconds] : cases) EXPECT_EQ(parseTimeText(QString::fromLatin1(text)), seconds) << text;
}

}  // namespace
}  // namespace vorela
