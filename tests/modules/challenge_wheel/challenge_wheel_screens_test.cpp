/*
 * Drives the screens of the challenge wheel as a user would, from the list through the editor to
 * the spin, and checks what is shown against what is stored. Screens are pushed on a real
 * navigator, while storage, clock and preferences are fakes. Spins are ended by calling finishSpin
 * instead of waiting for the animation. Several tests keep using a screen's pointer after it has
 * been popped, so they depend on the screen outliving that call.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>

#include "modules/challenge_wheel/challenge_wheel_storage_service.h"
#include "modules/challenge_wheel/screens/challenge_spin_screen.h"
#include "modules/challenge_wheel/screens/challenge_wheel_editor_screen.h"
#include "modules/challenge_wheel/screens/challenge_wheels_screen.h"
#include "modules/challenge_wheel/wheel_spin.h"
#include "modules/live_kit/draw_log.h"
#include "modules/live_kit/one_shot_animation.h"
#include "modules/live_kit/pending_step.h"
#include "modules/live_kit/widgets/capped_fields.h"
#include "modules/live_kit/widgets/entries_editor.h"
#include "modules/live_kit/widgets/plain_label.h"
#include "modules/live_kit/widgets/result_panel.h"
#include "support/fakes/fake_services.h"
#include "ui/kit/snack_bar.h"
#include "ui/kit/text_block.h"
#include "ui/navigation/navigator.h"

using namespace vorela;

namespace {

class WheelScreens : public ::testing::Test {
protected:
    void SetUp() override {
        // Without transitions, a push or pop has taken effect by the time the next line checks the
        // screen on top.
        navigator.setAnimationsEnabled(false);
        navigator.resize(1280, 720);
        navigator.show();
    }
    ChallengeWheelModel stored(const QString& name, const QStringList& options) {
        ChallengeWheelModel wheel = ChallengeWheelModel::empty();
        // Moves the fake clock between wheels, so that two stored in a row do not share a
        // millisecond.
        fakes.clock->advanceMs(1);
        wheel.name = name;
        wheel.options = options;
        // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
        // function that returns one.
        EXPECT_EQ(ChallengeWheelStorageService().createWheel(wheel), live::StoreStatus::ok);
        return wheel;
    }
    // Reads through a fresh service each time, so it gives what was really stored and not a copy
    // held by a screen.
    QList<ChallengeWheelModel> wheels() { return ChallengeWheelStorageService().getWheels().records; }

    // Declared before the navigator, so the fakes are built first and destroyed last; the screens
    // have them for as long as they live.
    test::ScopedFakeServices fakes;
    Navigator navigator;
};

TEST_F(WheelScreens, SpinLandsOnTheLoggedDrawAndShowsTheResult) {
    auto* spin = new ChallengeSpinScreen(stored("Sala", {"A", "B", "C", "D", "E"}));
    spin->setRandomSeed(2024);
    navigator.push(spin);
    EXPECT_EQ(spin->statusText(), QStringLiteral("Haz clic en Girar para elegir un reto"));
    spin->spinWheel();
    EXPECT_TRUE(spin->isSpinning());
    EXPECT_FALSE(spin->spinButton()->isEnabled());
    EXPECT_EQ(spin->spinButton()->text(), QStringLiteral("Girando..."));
    const double before = spin->currentAngle();
    spin->spinWheel();  // ignored while spinning
    EXPECT_TRUE(spin->particlesStep()->isPending());
    spin->finishSpin();

    ASSERT_TRUE(spin->selectedOption().has_value());
    const QList<live::DrawRecord> log = live::DrawLog().entries();
    ASSERT_EQ(log.size(), 1);
    // The logged seed alone must be enough to repeat the draw: fed back with the 5 options it
    // gives the index that the shown name, the log and the segment under the pointer all have to
    // match.
    const int replayed = live::fairIndex(log[0].seed, 5);
    EXPECT_EQ(*spin->selectedOption(), QStringList({"A", "B", "C", "D", "E"})[replayed]);
    EXPECT_EQ(log[0].result, *spin->selectedOption());
    EXPECT_EQ(log[0].entrants, 5);
    EXPECT_EQ(log[0].listName, QStringLiteral("Sala"));
    EXPECT_EQ(wheel::segmentAtPointer(spin->currentAngle(), 5), replayed);
    // However near the winning segment is, the wheel makes at least six full turns; 1e-9 absorbs
    // rounding.
    EXPECT_GE(spin->currentAngle() - before, 6 * wheel::kTwoPi - 1e-9);
    EXPECT_EQ(spin->statusText(), QStringLiteral("🎉 Resultado: ") + *spin->selectedOption());
    EXPECT_TRUE(spin->resultPanel()->isPresented());
    EXPECT_EQ(spin->resultPanel()->result(), *spin->selectedOption());
}

TEST_F(WheelScreens, SpinAgainWaitsAndLeavingCancelsIt) {
    auto* spin = new ChallengeSpinScreen(stored("Sala", {"A", "B"}));
    navigator.push(spin);
    spin->spinWheel();
    spin->finishSpin();
    spin->spinAgainFromOverlay();
    EXPECT_FALSE(spin->resultPanel()->isPresented());
    EXPECT_FALSE(spin->selectedOption().has_value());
    EXPECT_TRUE(spin->spinAgainStep()->isPending());
    EXPECT_EQ(spin->spinAgainStep()->delayMs(), ChallengeSpinScreen::kSpinAgainDelayMs);
    // Asking for another spin only schedules it; the wheel stands still until the pending step
    // runs.
    EXPECT_FALSE(spin->isSpinning());
    // No events are processed between the request and this call, so the delayed step cannot have
    // run yet and leaving has something to cancel.
    spin->pop();  // leaving within the 180 ms
    EXPECT_FALSE(spin->spinAgainStep()->isPending());
    EXPECT_FALSE(spin->isSpinning());
}

TEST_F(WheelScreens, LeavingMidSpinChangesNothing) {
    auto* spin = new ChallengeSpinScreen(stored("Sala", {"A", "B", "C"}));
    navigator.push(spin);
    spin->spinWheel();
    spin->pop();
    spin->spinAnimation()->finish();  // a late tick after leaving
    EXPECT_FALSE(spin->selectedOption().has_value());
    EXPECT_EQ(spin->currentAngle(), 0.0);
    // An abandoned spin leaves no draw behind, so whoever reads the log sees only spins that came
    // to a result.
    EXPECT_TRUE(live::DrawLog().entries().isEmpty());
}

TEST_F(WheelScreens, FewerThanTwoOptionsNeverSpinAndEmptyNameShowsTheToolName) {
    // The fields are filled in order: the second is the empty name, the third the list with a
    // single option.
    auto* spin = new ChallengeSpinScreen({"1", "", {"Solo"}, {}, {}});
    navigator.push(spin);
    spin->spinWheel();
    EXPECT_FALSE(spin->isSpinning());
    EXPECT_EQ(spin->shownTitle(), QStringLiteral("Ruleta de Retos"));
}

TEST_F(WheelScreens, RemovingTheWinnerSavesTheWheelAndCanBeUndone) {
    const ChallengeWheelModel wheel = stored("Sala", {"A", "B", "C"});
    auto* spin = new ChallengeSpinScreen(wheel);
    navigator.push(spin);
    spin->spinWheel();
    spin->finishSpin();
    const QString winner = *spin->selectedOption();
    spin->removeWinnerFromWheel();
    // Built by position, so the order of the remaining options is checked too: if B wins, {"A",
    // "B", "C"} becomes {"A", "C"}.
    QStringList expected = wheel.options;
    expected.removeAt(wheel.options.indexOf(winner));
    ASSERT_EQ(wheels().size(), 1);
    EXPECT_EQ(wheels()[0].options, expected);
    // The screen's own wheel has to follow the stored one, or the next spin could land on the
    // removed option.
    EXPECT_EQ(spin->wheel().options, expected);
    EXPECT_EQ(navigator.snackBar()->actionLabel(), QStringLiteral("Deshacer"));
    ASSERT_TRUE(navigator.snackBar()->triggerAction());
    // Undo puts the winner back at its old position, not at the end.
    EXPECT_EQ(wheels()[0].options, wheel.options);
}

TEST_F(WheelScreens, EditorValidatesDropsBlanksAndSavesOnce) {
    auto* list = new ChallengeWheelsScreen;
    navigator.push(list);
    EXPECT_TRUE(list->isShowingEmptyState());
    list->createWheel();
    auto* editor = qobject_cast<ChallengeWheelEditorScreen*>(navigator.top());
    ASSERT_NE(editor, nullptr);
    // Name and options are both missing here; the name is complained about first.
    editor->save();
    EXPECT_EQ(navigator.currentMessage(), QStringLiteral("Escribe un nombre para la ruleta."));
    editor->nameField()->setText(QStringLiteral("  Sala  "));
    editor->entriesEditor()->newEntryField()->setText(QStringLiteral(" Uno "));
    // Gives one row, "Uno", with its blanks trimmed, which is still one short of the minimum of
    // two.
    editor->entriesEditor()->addEntry();
    editor->save();
    EXPECT_EQ(navigator.currentMessage(), QStringLiteral("Agrega al menos 2 opciones."));
    // Import adds to the rows already there and skips the blank line, so "Dos" becomes the second
    // row.
    editor->entriesEditor()->importEntries(QStringLiteral("   \nDos\n"), live::ImportFormat::text);
    editor->entriesEditor()->newEntryField()->setText(QStringLiteral("   "));
    editor->entriesEditor()->addEntry();  // blank: nothing added
    EXPECT_EQ(editor->entriesEditor()->rowCount(), 2);
    editor->save();
    editor->save();  // a second click after closing changes nothing
    ASSERT_EQ(wheels().size(), 1);
    EXPECT_EQ(wheels()[0].name, QStringLiteral("Sala"));
    EXPECT_EQ(wheels()[0].options, (QStringList{"Uno", "Dos"}));
    EXPECT_EQ(navigator.top(), list);
    EXPECT_EQ(list->cardCount(), 1);
    EXPECT_FALSE(list->floatingButton()->isHidden());
}

TEST_F(WheelScreens, FailingSaveKeepsTheEditorAndWhatWasTyped) {
    auto* editor = new ChallengeWheelEditorScreen(ChallengeWheelModel::empty(), true);
    navigator.push(editor);
    editor->nameField()->setText(QStringLiteral("Sala"));
    editor->entriesEditor()->importEntries(QStringLiteral("A\nB"), live::ImportFormat::text);
    // Writes start to fail only now, after the fields are filled, so the save is the step that
    // meets the failure.
    fakes.preferences->failWrites = true;
    editor->save();
    EXPECT_EQ(navigator.top(), editor);
    EXPECT_TRUE(navigator.currentMessage().startsWith(QStringLiteral("No se pudo guardar")));
    EXPECT_EQ(editor->nameField()->text(), QStringLiteral("Sala"));
    EXPECT_EQ(editor->entriesEditor()->entries(), (QStringList{"A", "B"}));
    // The button has to be usable again, so that the user can retry without typing anything anew.
    EXPECT_TRUE(editor->saveButton()->isEnabled());
}

TEST_F(WheelScreens, UpdatingAWheelDeletedMeanwhileSaysSo) {
    const ChallengeWheelModel wheel = stored("Sala", {"A", "B"});
    // False goes with a wheel that is already stored; the tests that start from an empty wheel
    // pass true.
    auto* editor = new ChallengeWheelEditorScreen(wheel, false);
    navigator.push(editor);
    ASSERT_EQ(ChallengeWheelStorageService().deleteWheel(wheel.id), live::StoreStatus::ok);
    editor->save();
    EXPECT_EQ(navigator.top(), editor);
    EXPECT_TRUE(navigator.currentMessage().contains(QStringLiteral("ya no existe")));
    // The failed update must not bring the deleted wheel back as a new one.
    EXPECT_TRUE(wheels().isEmpty());
}

TEST_F(WheelScreens, DeleteIsImmediateAndDeshacerPutsItBackInPlace) {
    stored("Uno", {"A", "B"});
    const ChallengeWheelModel second = stored("Dos", {"A", "B"});
    stored("Tres", {"A", "B"});
    auto* list = new ChallengeWheelsScreen;
    navigator.push(list);
    // The middle wheel is chosen on purpose: restoring it at the end would give Uno, Tres, Dos and
    // fail the check of the order.
    list->deleteWheel(second);
    EXPECT_EQ(list->cardCount(), 2);
    ASSERT_TRUE(navigator.snackBar()->triggerAction());
    QStringList names;
    for (const auto& w : wheels()) names << w.name;
    EXPECT_EQ(names, (QStringList{"Uno", "Dos", "Tres"}));
    EXPECT_EQ(list->cardCount(), 3);
}

TEST_F(WheelScreens, SpinFromTheEditorUsesTheUnsavedEdits) {
    auto* editor = new ChallengeWheelEditorScreen(ChallengeWheelModel::empty(), true);
    navigator.push(editor);
    // Markup in a name must appear letter by letter in the title and not be rendered as bold text.
    editor->nameField()->setText(QStringLiteral("<b>x</b>"));
    editor->entriesEditor()->importEntries(QStringLiteral("A\n  \nB"), live::ImportFormat::text);
    editor->openSpinScreen();
    auto* spin = qobject_cast<ChallengeSpinScreen*>(navigator.top());
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->wheel().options, (QStringList{"A", "B"}));
    EXPECT_EQ(spin->shownTitle(), QStringLiteral("<b>x</b>"));
    // Trying out a wheel from the editor saves nothing.
    EXPECT_TRUE(wheels().isEmpty());
}

}  // namespace

// The status box under the wheel shows its whole line, the idle hint and a
// long result alike, in a desktop and a compact window.
TEST_F(WheelScreens, TheStatusBoxShowsItsWholeLine) {
    const QString longOption = QStringLiteral("Cantar el estribillo de tu canción favorita mientras haces diez sentadillas");
    for (const QSize window : {QSize(1280, 720), QSize(800, 600)}) {
        SCOPED_TRACE(testing::Message() << window.width() << "x" << window.height());
        navigator.resize(window);
        // The second option begins with the whole first one, so the later check for longOption
        // holds whichever of them wins.
        auto* spin = new ChallengeSpinScreen(stored("Sala", {longOption, longOption + " otra vez"}));
        spin->setRandomSeed(3);
        navigator.push(spin);
        // Looked up anew at each use, by the text now shown, because the status changes from the
        // hint to the result.
        const auto statusLabel = [&] {
            for (auto* label : spin->findChildren<live::PlainLabel*>())
                if (label->text() == spin->statusText()) return label;
            // The cast gives both returns the same pointer type, which the lambda needs to deduce
            // its return type.
            return static_cast<live::PlainLabel*>(nullptr);
        };
        const auto expectWhole = [&] {
            // Lets pending layout work finish; before that the label's size could still be the one
            // for the previous text or window.
            QApplication::processEvents();
            live::PlainLabel* label = statusLabel();
            ASSERT_NE(label, nullptr);
            // The height check alone would accept a text that had been shortened to fit, so the
            // next one asks whether anything is elided at this width.
            EXPECT_GE(label->height(), label->heightForWidth(label->width())) << label->text().toStdString();
            EXPECT_FALSE(layoutTextBlock(label->text(), label->font(), label->width(), 2).elided)
                << label->text().toStdString();
        };
        expectWhole();
        // The idle hint fits on one line.
        EXPECT_LE(statusLabel()->height(), 2 * QFontMetrics(statusLabel()->font()).lineSpacing() - 1);
        spin->spinWheel();
        spin->finishSpin();
        spin->resultPanel()->hide();
        ASSERT_TRUE(spin->statusText().contains(longOption));
        expectWhole();
        navigator.pop();
        QApplication::processEvents();
    }
}
