#include "modules/live_kit/widgets/button_pictures.h"

#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QPushButton>

#include "support/image_difference.h"

namespace vorela::live {
namespace {

// Two style-sheet buttons side by side; only the first is kept as a picture.
struct Row {
    Row() {
        auto* layout = new QHBoxLayout(&window);
        for (QPushButton* button : {kept, plain}) {
            button->setCheckable(true);
            button->setStyleSheet(QStringLiteral(
                "QPushButton { background: rgba(17, 20, 51, 215); color: white; border: 1px solid rgba(0, 200, 255, 110);"
                " border-radius: 14px; padding: 0 12px; font-weight: 900; min-height: 32px; }"
                "QPushButton:checked { background: rgba(255, 47, 175, 200); }"
                "QPushButton:disabled { color: rgba(184, 188, 232, 110); }"));
            layout->addWidget(button);
        }
        window.resize(360, 60);
        window.show();
        pictures.watch(kept);
    }
    // Each button as the window draws it, at `ratio`.
    std::pair<QImage, QImage> render(qreal ratio) {
        QImage frame = test::canvas(window.size(), ratio);
        window.render(&frame);
        const auto part = [&](QPushButton* button) {
            return frame.copy(QRect(button->pos() * ratio, button->size() * ratio));
        };
        return {part(kept), part(plain)};
    }
    QWidget window;
    QPushButton* kept = new QPushButton(QStringLiteral("30s"), &window);
    QPushButton* plain = new QPushButton(QStringLiteral("30s"), &window);
    ButtonPictures pictures;
};

// The kept picture looks as the button painting in place, at both ratios,
// and follows what the button shows: its text, checked and enabled state.
// While nothing changes, a repaint only copies it.
TEST(ButtonPictures, LookAsPaintingInPlaceAndFollowTheButton) {
    const std::vector<std::function<void(QPushButton*)>> changes{
        [](QPushButton*) {},
        [](QPushButton* b) { b->setText(QStringLiteral("15m")); },
        [](QPushButton* b) { b->setChecked(true); },
        [](QPushButton* b) { b->setEnabled(false); },
    };
    for (const qreal ratio : {1.0, 1.5}) {
        Row row;
        ASSERT_EQ(row.kept->size(), row.plain->size());
        for (const auto& change : changes) {
            change(row.kept);
            change(row.plain);
            const auto [kept, plain] = row.render(ratio);
            // Through a transparent picture, edges may round a level or two apart.
            EXPECT_LE(test::largestChannelDifference(kept, plain), 2) << "ratio " << ratio;
            // Nothing changed since: copied, not painted.
            const int builds = row.pictures.builds();
            const auto [again, unused] = row.render(ratio);
            EXPECT_EQ(row.pictures.builds(), builds);
            EXPECT_LE(test::largestChannelDifference(again, plain), 2);
        }
        EXPECT_EQ(row.pictures.builds(), int(changes.size()));
    }
}

}  // namespace
}  // namespace vorela::live
