/*
 * Checks which tip a card picks for a date and how the full tip opens and closes. The dated cases
 * build a card without a parent and read its texts directly. The click test gives the card a
 * window, because the dialog is looked up as a child of that window after the click. It then reads
 * the dialog's labels by object name and follows its deletion through a guarded pointer.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include "ui/decor/desktop_tip_card.h"
#include "ui/decor/desktop_tip_card_dialog.h"

namespace vorela {
namespace {

struct CardCase {
    QDate date;
    const char* header;
    const char* bodyStart;
};

class DesktopTipCardDates : public ::testing::TestWithParam<CardCase> {};

TEST_P(DesktopTipCardDates, ShowsTheTipOfTheDay) {
    const CardCase c = GetParam();
    DesktopTipCard card(c.date);
    EXPECT_EQ(card.headerText(), QString::fromUtf8(c.header));
    EXPECT_TRUE(card.bodyText().startsWith(QString::fromUtf8(c.bodyStart))) << card.bodyText().toStdString();
}

// The dates go by day of the year: 21 April 2025 and 20 April 2024 are both day 111, the latter
// because of 29 February, and share a tip. 31 December 2024 is day 366 and is expected to show the
// tip of day 1.
INSTANTIATE_TEST_SUITE_P(
    Calendar, DesktopTipCardDates,
    ::testing::Values(
        CardCase{QDate(2025, 1, 1), "Consejo del día · Editor de Fotos y privacidad",
                 "Censura automática: Úsala cuando el rostro"},
        CardCase{QDate(2025, 1, 9), "Consejo del día · Editor de Fotos y privacidad",
                 "Vista previa protegida: Antes de enviar una muestra"},
        CardCase{QDate(2025, 4, 21), "Consejo del día · Editor de Video", "Divide antes de editar: Separa"},
        CardCase{QDate(2024, 4, 20), "Consejo del día · Editor de Video", "Divide antes de editar: Separa"},
        CardCase{QDate(2024, 12, 31), "Consejo del día · Editor de Fotos y privacidad",
                 "Censura automática: Úsala cuando el rostro"}));

QString labelText(const QWidget* dialog, const char* name) {
    const auto* label = dialog->findChild<QLabel*>(QString::fromLatin1(name));
    // A missing label gives a marker text, so the comparison fails readably instead of
    // dereferencing null.
    return label ? label->text() : QStringLiteral("<missing>");
}

TEST(DesktopTipCard, ClickOpensTheWholeTipAndEntendidoClosesIt) {
    QWidget window;
    window.resize(1280, 720);
    auto* card = new DesktopTipCard(QDate(2025, 1, 11), &window);
    window.show();
    card->click();
    QApplication::processEvents();

    auto* dialog = window.findChild<DesktopTipCardDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_LE(dialog->width(), 520);
    EXPECT_EQ(labelText(dialog, "tipTitle"), QStringLiteral("Censura automática"));
    EXPECT_EQ(labelText(dialog, "tipCategory"), QStringLiteral("Editor de Fotos y privacidad"));
    EXPECT_TRUE(labelText(dialog, "tipText").endsWith(
        QStringLiteral("Haz esta revisión antes de enviar una vista previa.")));
    EXPECT_EQ(labelText(dialog, "tipNote"), QStringLiteral("VORELA muestra un consejo diferente cada día del año."));

    const QPointer<DesktopTipCardDialog> guard(dialog);
    auto* understood = dialog->findChild<QPushButton*>(QStringLiteral("tipUnderstood"));
    ASSERT_NE(understood, nullptr);
    EXPECT_EQ(understood->text(), QStringLiteral("Entendido"));
    understood->click();
    // No event loop is running here, so a deletion posted by deleteLater() has to be delivered by
    // hand.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
}

}  // namespace
}  // namespace vorela
