/*
 * Checks that a row of two buttons changes between stacked and side by side exactly at its minimum
 * width, both in its own report and in the real positions of the buttons.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>

#include "ui/screens/info/contact_screen.h"
#include "ui/screens/info/responsive_row.h"

namespace vorela {
namespace {

TEST(ResponsiveRow, SideBySideFromItsMinimumWidthStackedBelow) {
    info::ResponsiveRow row(ContactScreen::kButtonsSideBySideMinWidth, 14);
    auto* first = new QPushButton(QStringLiteral("WhatsApp"));
    auto* second = new QPushButton(QStringLiteral("Web"));
    row.addWidget(first);
    row.addWidget(second);
    row.show();
    // 619 comes twice so that the way back from side by side is tested as well.
    for (const auto& [width, sideBySide] : {std::pair{619, false}, std::pair{620, true}, std::pair{619, false}}) {
        row.resize(width, 200);
        QApplication::processEvents();
        EXPECT_EQ(row.isSideBySide(), sideBySide) << width;
        if (sideBySide) {
            EXPECT_EQ(first->y(), second->y());
        } else {
            EXPECT_GT(second->y(), first->y());
        }
    }
}

}  // namespace
}  // namespace vorela
