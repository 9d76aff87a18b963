/*
 * Follows a raffle from its rules up to its screens: the draw session's phases, the name hash, the
 * ball cage's arrangement, and then the list, editor and draw screens working together. A draw has
 * two halves, a beginning that locks the button and a completion that changes the entries after a
 * wait. The screen tests fire that waiting step by hand, so they run without the real delay. They
 * run on fake services, and read the draw log and stored raffles back to see what was really kept.
 */
#include <gtest/gtest.h>

#include <QPushButton>

#include "modules/live_kit/draw_log.h"
#include "modules/live_kit/pending_step.h"
#include "modules/live_kit/widgets/capped_fields.h"
#include "modules/live_kit/widgets/entries_editor.h"
#include "modules/live_kit/widgets/result_panel.h"
#include "modules/raffle/raffle_ball_cage.h"
#include "modules/raffle/raffle_draw_session.h"
#include "modules/raffle/raffle_storage_service.h"
#include "modules/raffle/screens/raffle_board_view.h"
#include "modules/raffle/screens/raffle_draw_screen.h"
#include "modules/raffle/screens/raffle_editor_screen.h"
#include "modules/raffle/screens/raffles_screen.h"
#include "support/fakes/fake_services.h"
#include "ui/navigation/navigator.h"

using namespace vorela;

namespace {

TEST(RaffleDrawSession, EliminatesByPositionSoRepeatedNamesAreSeparateEntries) {
    RaffleDrawSession session({"Ana", "Luis", "Ana", "Eva"});
    EXPECT_EQ(session.mainButtonText(), QStringLiteral("Eliminar Participante"));
    EXPECT_EQ(session.nextStep(), RaffleDrawSession::Step::elimination);
    session.beginElimination();
    EXPECT_EQ(session.nextStep(), RaffleDrawSession::Step::none);
    EXPECT_EQ(session.mainButtonText(), QStringLiteral("Eliminando..."));
    // The index refers to the active list as it stands now. Removing by name could take the first
    // "Ana" instead; by position the remaining order is Ana, Luis, Eva.
    session.completeElimination(2);  // the second "Ana"
    EXPECT_EQ(session.activeParticipants(), (QStringList{"Ana", "Luis", "Eva"}));
    EXPECT_EQ(session.lastEliminated(), QStringLiteral("Ana"));
    EXPECT_EQ(session.phase(), RafflePhase::ready);
    session.beginElimination();
    // Positions have shifted since the last removal: index 1 is Luis in Ana, Luis, Eva.
    session.completeElimination(1);
    EXPECT_EQ(session.eliminated(), (QStringList{"Luis", "Ana"}));  // newest first
    EXPECT_TRUE(session.isFinalRound());
    EXPECT_EQ(session.phase(), RafflePhase::finalRound);
    EXPECT_EQ(session.mainButtonText(), QStringLiteral("Sorteo Final"));
    EXPECT_EQ(session.mainButtonGlyph(), QStringLiteral("emoji_events"));
    session.beginFinalDraw();
    EXPECT_EQ(session.mainButtonText(), QStringLiteral("Último sorteo..."));
    // Index 1 of the two finalists, Ana and Eva. The winner is not moved to the eliminated list,
    // and the two lists together still hold the four entries.
    session.completeFinalDraw(1);
    EXPECT_EQ(session.winner(), QStringLiteral("Eva"));
    EXPECT_EQ(session.activeParticipants().size() + session.eliminated().size(), 4);
    EXPECT_FALSE(session.isFinalRound());
    session.closeWinner();
    EXPECT_EQ(session.mainButtonText(), QStringLiteral("Reiniciar Rifa"));
    // Restores the names the session was built with, in their first order and with the repeated
    // "Ana" in place.
    session.reset();
    EXPECT_EQ(session.activeParticipants(), (QStringList{"Ana", "Luis", "Ana", "Eva"}));
    EXPECT_TRUE(session.eliminated().isEmpty());
    EXPECT_EQ(RaffleDrawSession({"Solo"}).nextStep(), RaffleDrawSession::Step::tooFew);
}

TEST(RaffleHash, IsFnv1aOverUtf8) {
    EXPECT_EQ(stableTextHash(QString()), 0x811C9DC5u);
    EXPECT_EQ(stableTextHash(QStringLiteral("a")), 0xE40C292Cu);
    EXPECT_EQ(stableTextHash(QStringLiteral("foobar")), 0xBF9CF968u);
    // A missing name is treated as the text "0". The remainder is taken while the hash is still
    // unsigned: a value such as 0xE40C292C would turn negative as an int and could give an index
    // below zero.
    EXPECT_EQ(exitBallIndex(std::nullopt), int(stableTextHash(QStringLiteral("0")) % 99));
    for (const char* name : {"Ana", "Zoë", "😀", ""}) {
        const int index = exitBallIndex(QString::fromUtf8(name));
        EXPECT_GE(index, 0);
        EXPECT_LT(index, 99);
    }
}

TEST(RaffleCage, BallCountSizeAndArrangementFollowTheNames) {
    const struct {
        int names, balls, size;
    } cases[] = {{0, 0, 23}, {5, 5, 23}, {13, 13, 23}, {14, 14, 21}, {20, 16, 21}, {23, 16, 21}, {24, 16, 19},
                 {30, 16, 19}};
    // The count follows the names up to 16. The size drops in steps, 23 up to 13 names, 21 from 14
    // to 23, and 19 from 24 on, so the table has a row on both sides of each change.
    for (const auto& c : cases) {
        EXPECT_EQ(cage::visibleBalls(c.names), c.balls) << c.names;
        EXPECT_EQ(cage::ballSize(c.names), c.size) << c.names;
        EXPECT_EQ(cage::motionsFor(c.names).size(), c.balls);
    }
    // The motions depend on the count alone, so asking twice must give the same phases and the
    // balls don't jump when the list is built again.
    const QList<BallMotion> a = cage::motionsFor(12), b = cage::motionsFor(12);
    ASSERT_EQ(a.size(), b.size());
    for (int i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].phase, b[i].phase);
    for (const BallMotion& m : a) {
        EXPECT_GE(m.baseX, 0.1);
        EXPECT_LT(m.baseX, 0.65);
        EXPECT_GE(m.speed, 0.7);
        EXPECT_LT(m.speed, 2.2);
    }
}

class RaffleScreens : public ::testing::Test {
protected:
    // The window is shown at a fixed size before any screen is pushed. Screens are pushed by each
    // test, since they need different raffles.
    void SetUp() override {
        navigator.setAnimationsEnabled(false);
        navigator.resize(1280, 720);
        navigator.show();
    }
    test::ScopedFakeServices fakes;
    Navigator navigator;
};

TEST_F(RaffleScreens, OneEntrantLeavesPerWaitUntilTheWinner) {
    auto* draw = new RaffleDrawScreen({"1", "Sala", {"Ana", "Luis", "Ana"}, {}, {}});
    // Fixes the draw so that runs repeat. The checks below still take the names from the session
    // and the log, so they don't depend on which entrant this seed picks.
    draw->setRandomSeed(11);
    navigator.push(draw);
    EXPECT_EQ(draw->board()->activeTitle(), QStringLiteral("Participantes activos"));
    draw->handleMainButton();
    EXPECT_TRUE(draw->session().isDrawing());
    EXPECT_FALSE(draw->mainButton()->isEnabled());
    EXPECT_EQ(draw->mainButton()->text(), QStringLiteral("Eliminando..."));
    EXPECT_EQ(draw->pendingStep()->delayMs(), RaffleDrawScreen::kEliminationMs);
    EXPECT_EQ(draw->session().activeParticipants().size(), 3);  // nothing leaves before the wait
    draw->handleMainButton();  // disabled: a second press does nothing
    // Completes the waiting elimination at once, without sitting through kEliminationMs.
    ASSERT_TRUE(draw->pendingStep()->fireNow());
    EXPECT_EQ(draw->session().activeParticipants().size(), 2);
    EXPECT_EQ(draw->stats()->activeCount() + draw->stats()->eliminatedCount(), 3);
    EXPECT_EQ(draw->board()->activeTitle(), QStringLiteral("Finalistas"));
    EXPECT_EQ(draw->mainButton()->text(), QStringLiteral("Sorteo Final"));

    draw->handleMainButton();
    EXPECT_EQ(draw->pendingStep()->delayMs(), RaffleDrawScreen::kFinalDrawMs);
    ASSERT_TRUE(draw->pendingStep()->fireNow());
    // Asserted first because the checks below dereference the winner.
    ASSERT_TRUE(draw->session().winner().has_value());
    EXPECT_TRUE(draw->winnerPanel()->isPresented());
    EXPECT_EQ(draw->winnerPanel()->result(), *draw->session().winner());

    // Both draws are logged and replay from their seeds.
    const QList<live::DrawRecord> log = live::DrawLog().entries();
    // The newest record comes first, so log[0] is the final between two entrants and log[1] the
    // elimination before it.
    ASSERT_EQ(log.size(), 2);
    EXPECT_EQ(log[0].result, QStringLiteral("Ganador: ") + *draw->session().winner());
    EXPECT_EQ(log[0].entrants, 2);
    const QStringList names{"Ana", "Luis", "Ana"};
    // Replays the draw: the logged seed and the entrant count of that moment, 3, give the index
    // again, which must name the person who left.
    EXPECT_EQ(log[1].result, QStringLiteral("Eliminado: ") + names[live::fairIndex(log[1].seed, 3)]);

    draw->closeWinner();
    EXPECT_EQ(draw->mainButton()->text(), QStringLiteral("Reiniciar Rifa"));
    draw->handleMainButton();
    EXPECT_EQ(draw->session().activeParticipants(), names);
    EXPECT_TRUE(draw->session().eliminated().isEmpty());
}

TEST_F(RaffleScreens, LeavingMidDrawChangesNothing) {
    auto* draw = new RaffleDrawScreen({"1", "", {"A", "B", "C", "D"}, {}, {}});
    navigator.push(draw);
    // The raffle has an empty title, so the screen shows this general one.
    EXPECT_EQ(draw->shownTitle(), QStringLiteral("Rifa"));
    draw->handleMainButton();
    // Leaving drops the waiting step. Entries and log change only when a step completes, so
    // neither may show a trace of the started draw. The checks below still read the screen after
    // this call.
    draw->pop();
    EXPECT_FALSE(draw->pendingStep()->isPending());
    EXPECT_EQ(draw->session().activeParticipants().size(), 4);
    EXPECT_TRUE(live::DrawLog().entries().isEmpty());
}

TEST_F(RaffleScreens, AFiveThousandNameBoardEliminatesOne) {
    QStringList names;
    for (int i = 0; i < 5000; ++i) names << QStringLiteral("Participante %1").arg(i);
    auto* draw = new RaffleDrawScreen({"1", "Grande", names, {}, {}});
    navigator.push(draw);
    draw->handleMainButton();
    ASSERT_TRUE(draw->pendingStep()->fireNow());
    // The board and the machine are fed separately from the session, so both are checked for the
    // new count.
    EXPECT_EQ(draw->board()->active().size(), 4999);
    EXPECT_EQ(draw->board()->eliminated().size(), 1);
    EXPECT_EQ(draw->machine()->frame().participants, 4999);
}

TEST_F(RaffleScreens, EditorValidatesAndDrawUsesTheUnsavedNames) {
    auto* list = new RafflesScreen;
    navigator.push(list);
    EXPECT_TRUE(list->isShowingEmptyState());
    EXPECT_TRUE(list->floatingButton()->isHidden());
    list->createRaffle();
    auto* editor = qobject_cast<RaffleEditorScreen*>(navigator.top());
    ASSERT_NE(editor, nullptr);
    editor->nameField()->setText(QStringLiteral("Sorteo"));
    // The line holding just a space is not an entry, so this leaves one name, too few for a draw;
    // the editor has to stay on top and say so.
    editor->entriesEditor()->importEntries(QStringLiteral("Ana\n \n"), live::ImportFormat::text);
    editor->openDrawScreen();
    EXPECT_EQ(navigator.currentMessage(), QStringLiteral("Agrega al menos 2 participantes."));
    EXPECT_EQ(navigator.top(), editor);
    // Importing adds to the rows already there, and a repeated name counts as an entry of its own,
    // which brings the count to two.
    editor->entriesEditor()->importEntries(QStringLiteral("Ana"), live::ImportFormat::text);
    editor->openDrawScreen();
    // The cast gives null for another type of screen, so the assert below also proves that the
    // draw screen was opened.
    auto* draw = qobject_cast<RaffleDrawScreen*>(navigator.top());
    ASSERT_NE(draw, nullptr);
    // Nothing has been saved yet, so these names can only come from the editor's current rows.
    EXPECT_EQ(draw->raffle().participants, (QStringList{"Ana", "Ana"}));
    draw->pop();
    EXPECT_EQ(editor->entriesEditor()->rowCount(), 2);  // the edits are still there
    editor->save();
    // Read through a new service object, so the names must have reached storage and not just the
    // editor's memory.
    const auto raffles = RaffleStorageService().getRaffles().records;
    ASSERT_EQ(raffles.size(), 1);
    EXPECT_EQ(raffles[0].participants, (QStringList{"Ana", "Ana"}));
    EXPECT_EQ(list->cardCount(), 1);
    list->deleteRaffle(raffles[0]);
    EXPECT_TRUE(list->isShowingEmptyState());
    EXPECT_TRUE(list->floatingButton()->isHidden());
    // Deleting the last raffle leaves an empty JSON array under the key.
    EXPECT_EQ(fakes.preferences->values["raffles"], QStringLiteral("[]"));
}

}  // namespace
