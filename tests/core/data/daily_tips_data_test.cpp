/*
 * Checks the table of 365 daily tips and the way a date selects one of them. The date cases
 * compare the row number with a hand-worked day of the year, then check that the tip lookup agrees
 * with that row. The table itself is checked as a whole for its size, category blocks and distinct
 * texts, and at selected rows for exact wording. Moving or inserting a row therefore breaks
 * several tests at once.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "core/data/daily_tips_data.h"

namespace vorela {
namespace {

// These must match the table's categories character for character, since the block test compares
// whole strings.
const QString kPhoto = QStringLiteral("Editor de Fotos y privacidad");
const QString kVideo = QStringLiteral("Editor de Video");
const QString kLive = QStringLiteral("Herramientas Live");

// The row is zero-based, so 1 January is row 0 and the ninth of January is row 8.
struct DateCase {
    QDate date;
    int row;
};

class DailyTipsForDate : public ::testing::TestWithParam<DateCase> {};

TEST_P(DailyTipsForDate, PicksTheRowOfTheDayOfTheYear) {
    const DateCase c = GetParam();
    EXPECT_EQ(DailyTipsData::rowForDate(c.date), c.row) << c.date.toString(Qt::ISODate).toStdString();
    // Looking up the tip directly must give the same result as going through the row number, so
    // the two paths cannot drift apart.
    EXPECT_EQ(DailyTipsData::forDate(c.date), DailyTipsData::rows().at(c.row));
}

// In 2025, 21 April is day 31 + 28 + 31 + 21 = 111, hence row 110. The leap day in 2024 moves that
// row to 20 April. Day 366 of a leap year has index 365, one past the last row, so it goes back to
// row 0.
INSTANTIATE_TEST_SUITE_P(Calendar, DailyTipsForDate,
                         ::testing::Values(DateCase{QDate(2025, 1, 1), 0},
                                           DateCase{QDate(2025, 1, 9), 8},
                                           DateCase{QDate(2025, 1, 11), 10},
                                           DateCase{QDate(2025, 4, 21), 110},   // common year
                                           DateCase{QDate(2024, 4, 20), 110},   // leap year
                                           DateCase{QDate(2024, 4, 21), 111},
                                           DateCase{QDate(2025, 12, 31), 364},  // common year
                                           DateCase{QDate(2024, 12, 30), 364},
                                           DateCase{QDate(2024, 12, 31), 0}));  // leap year wraps

// The time of day must not matter: midnight and 23:59:59 on 21 April both give row 110, while one
// second before that midnight still belongs to 20 April and gives row 109.
TEST(DailyTipsData, MomentUsesItsLocalCalendarDay) {
    const QDate date(2025, 4, 21);
    EXPECT_EQ(DailyTipsData::forDate(QDateTime(date, QTime(0, 0))), DailyTipsData::rows().at(110));
    EXPECT_EQ(DailyTipsData::forDate(QDateTime(date, QTime(23, 59, 59))), DailyTipsData::rows().at(110));
    EXPECT_EQ(DailyTipsData::forDate(QDateTime(date.addDays(-1), QTime(23, 59, 59))),
              DailyTipsData::rows().at(109));
}

TEST(DailyTipsData, BlocksCoverTheYearWithDistinctTips) {
    const QList<DailyTip>& rows = DailyTipsData::rows();
    // Stops the test on a wrong size, because the block limits below assume exactly 365 rows.
    ASSERT_EQ(rows.size(), 365);
    QSet<QString> texts;
    for (int i = 0; i < rows.size(); ++i) {
        // The blocks are rows 0 to 109 (110 tips), 110 to 244 (135 tips) and 245 to 364 (120
        // tips).
        const QString expected = i < 110 ? kPhoto : i < 245 ? kVideo : kLive;
        EXPECT_EQ(rows[i].category, expected) << "row " << i;
        texts.insert(rows[i].title + rows[i].text);
    }
    // A set drops repeats, so one duplicated pair of title and text would leave 364. Titles alone
    // may repeat: rows 0 and 10 share theirs and differ in the closing sentence.
    EXPECT_EQ(texts.size(), 365);
}

struct RowCase {
    int row;
    const char* category;
    const char* title;
    const char* text;
};

class DailyTipsRows : public ::testing::TestWithParam<RowCase> {};

TEST_P(DailyTipsRows, MatchesVerbatim) {
    const RowCase c = GetParam();
    const DailyTip& tip = DailyTipsData::rows().at(c.row);
    EXPECT_EQ(tip.category, QString::fromUtf8(c.category));
    EXPECT_EQ(tip.title, QString::fromUtf8(c.title));
    EXPECT_EQ(tip.text, QString::fromUtf8(c.text));
}

// Takes the first and last row of each block, where an off-by-one shift would show, plus rows 8
// and 10, which the date cases also use.
INSTANTIATE_TEST_SUITE_P(
    BlockEdges, DailyTipsRows,
    ::testing::Values(
        RowCase{0, "Editor de Fotos y privacidad", "Censura automática",
                "Úsala cuando el rostro permanezca visible durante buena parte de la imagen; después "
                "revisa los bordes para confirmar que ojos, frente y mentón queden cubiertos. Haz esta "
                "revisión antes de publicar en una red social."},
        RowCase{8, "Editor de Fotos y privacidad", "Vista previa protegida",
                "Antes de enviar una muestra, censura el rostro y agrega una marca de agua "
                "personalizada; conserva el original sin modificaciones en una carpeta separada. Haz "
                "esta revisión antes de publicar en una red social."},
        RowCase{10, "Editor de Fotos y privacidad", "Censura automática",
                "Úsala cuando el rostro permanezca visible durante buena parte de la imagen; después "
                "revisa los bordes para confirmar que ojos, frente y mentón queden cubiertos. Haz esta "
                "revisión antes de enviar una vista previa."},
        RowCase{109, "Editor de Fotos y privacidad", "Recorte seguro",
                "Evita recortar tan cerca del rostro que una marca o censura quede fuera del encuadre "
                "final; revisa siempre el resultado después del recorte. Haz esta revisión cuando "
                "necesites conservar evidencia del destinatario."},
        RowCase{110, "Editor de Video", "Divide antes de editar",
                "Separa el fragmento exacto antes de aplicar censura, audio o efectos; así el "
                "procesamiento afecta solo la parte necesaria y tarda menos. Resulta especialmente "
                "importante en clips cortos."},
        RowCase{244, "Editor de Video", "Revisión final",
                "Reproduce desde el inicio hasta el final después del último cambio; comprueba "
                "sincronización, censura, marcas y cortes antes de exportar. Resulta especialmente "
                "importante cuando trabajes con un archivo de alta resolución."},
        RowCase{245, "Herramientas Live", "Ruleta guardada",
                "Guarda una ruleta para cada dinámica: retos rápidos, decisiones del chat, recompensas "
                "o actividades especiales. Así cambias de juego sin reescribir opciones durante el "
                "directo. Es una buena opción al iniciar una transmisión."},
        RowCase{364, "Herramientas Live", "Rotación de dinámicas",
                "Alterna ruleta, rifas, dados, ahorcado, timer y baúles para que las actividades no se "
                "sientan repetitivas durante varios días. Es una buena opción en un evento especial."}));

}  // namespace
}  // namespace vorela
