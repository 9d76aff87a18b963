// The wheel, chest and raffle screens: each list (empty and filled), its
// editor, its play screen mid-animation and with the result, and the play
// screen in capture mode with a key colour.
#include "core/platform/services.h"
#include "modules/challenge_wheel/challenge_wheel_storage_service.h"
#include "modules/challenge_wheel/screens/challenge_spin_screen.h"
#include "modules/challenge_wheel/screens/challenge_wheel_editor_screen.h"
#include "modules/challenge_wheel/screens/challenge_wheels_screen.h"
#include "modules/chest/mystery_chest_storage_service.h"
#include "modules/chest/screens/mystery_chest_editor_screen.h"
#include "modules/chest/screens/mystery_chest_play_screen.h"
#include "modules/chest/screens/mystery_chests_screen.h"
#include "modules/live_kit/capture_settings.h"
#include "modules/live_kit/one_shot_animation.h"
#include "modules/live_kit/pending_step.h"
#include "modules/live_kit/widgets/result_panel.h"
#include "modules/raffle/raffle_storage_service.h"
#include "modules/raffle/screens/raffle_draw_screen.h"
#include "modules/raffle/screens/raffle_editor_screen.h"
#include "modules/raffle/screens/raffles_screen.h"
#include "shot_registry.h"

namespace vorela::screenshots {
namespace {

// A fixed date keeps the stored lists the same on every run. Constants at this level are
// initialised from top to bottom, so this one and the string lists must stay above the models that
// use them.
const QDateTime kWhen(QDate(2024, 5, 17), QTime(14, 30));
const QStringList kChallenges{"Canta el coro de tu canción favorita", "Baila 20 segundos", "Imita a un famoso",
                              "Cuenta un chiste", "Responde una pregunta", "Saluda a 3 seguidores"};
const QStringList kParticipants{"Valentina", "Mateo", "Camila", "Santiago", "Lucía", "Sebastián", "Isabella",
                                "Diego", "Mariana", "Nicolás", "Gabriela", "Alejandro", "Sofía", "Tomás"};
const QStringList kRewards{"Canta 20 segundos", "Saludo especial", "Elige la próxima canción", "Castigo: voz de robot",
                           "Sorteo doble", "Reto de baile"};

// The same models are stored by storeLists and handed straight to the editor and play screens, so
// the lists and the screens agree. Each stored entry has its own id, ending in 1 to 5.
const ChallengeWheelModel kWheel{"1715949000000001", "Retos del viernes", kChallenges, kWhen, kWhen};
const RaffleModel kRaffle{"1715949000000002", "Sorteo de suscriptores", kParticipants, kWhen, kWhen};
const MysteryChestModel kChest{"1715949000000003", "Baúl de retos", 6, kRewards, kWhen, kWhen};

// Every row starts from the same stored lists (or none).
void storeLists(bool filled) {
    PreferenceStore& prefs = *services().preferences;
    // Each list is emptied first, for filled rows too, since the preferences are shared and would
    // still hold what an earlier row stored.
    for (const QString& key : {ChallengeWheelStorageService::preferenceKey(), RaffleStorageService::preferenceKey(),
                               MysteryChestStorageService::preferenceKey()})
        prefs.setString(key, QStringLiteral("[]"));
    // Clears the key colour of an earlier capture row. A play screen's factory runs after this and
    // writes its own choice.
    prefs.setString(live::CaptureSettings::preferenceKey(), QStringLiteral("none"));
    if (!filled) return;
    ChallengeWheelStorageService().createWheel(kWheel);
    ChallengeWheelStorageService().createWheel({"1715949000000004", "Sala pública", {"Sí", "No", "Otra vez"}, kWhen, kWhen});
    RaffleStorageService().createRaffle(kRaffle);
    MysteryChestStorageService().saveChest(kChest);
    // The last timestamp is a minute before kWhen, 14:29 instead of 14:30, so the two chests
    // differ in that value.
    MysteryChestStorageService().saveChest({"1715949000000005", "Castigos", 3, {"Flexiones", "Sin micro"}, kWhen,
                                            kWhen.addSecs(-60)});
}

// Wraps a screen factory so that the stored lists are reset just before it runs. As a template it
// accepts lambdas that return their own screen class, and the wrapper converts the result to
// Screen*.
template <typename Make>
std::function<Screen*()> with(bool filled, Make make) {
    // Captured by value because the returned function outlives this call. The order inside
    // matters: the lists must be stored before the screen is built, and storeLists would wipe a
    // key colour written earlier.
    return [filled, make]() -> Screen* {
        storeLists(filled);
        return make();
    };
}

// Only green is passed on; any other colour is stored as "none". A wheel shot in another colour
// needs this mapping extended.
Screen* spinScreen(live::KeyColour colour) {
    services().preferences->setString(live::CaptureSettings::preferenceKey(),
                                      colour == live::KeyColour::green ? QStringLiteral("green") : QStringLiteral("none"));
    auto* screen = new ChallengeSpinScreen(kWheel);
    screen->setRandomSeed(7);
    return screen;
}

// Holds the wheel at 0.22 of its spin and the burst at 0.3. The particles step is fired by hand
// instead of being waited for, so the picture does not depend on timing. The plain and the capture
// shot share this function and show the same moment.
void spinMidway(Screen& s) {
    auto& spin = static_cast<ChallengeSpinScreen&>(s);
    spin.spinWheel();
    spin.spinAnimation()->setProgress(0.22);
    spin.particlesStep()->fireNow();
    spin.burstAnimation()->setProgress(0.3);
}

// Goes from start to finish at once, then puts the burst and the panel's entrance at their end, so
// that the result is pictured fully in place.
void spinResult(Screen& s) {
    auto& spin = static_cast<ChallengeSpinScreen&>(s);
    spin.spinWheel();
    spin.finishSpin();
    spin.burstAnimation()->setProgress(1);
    spin.resultPanel()->entrance()->setProgress(1);
}

// Stores magenta or "none", nothing else, before the screen is built.
Screen* chestScreen(live::KeyColour colour) {
    services().preferences->setString(live::CaptureSettings::preferenceKey(),
                                      colour == live::KeyColour::magenta ? QStringLiteral("magenta") : QStringLiteral("none"));
    auto* screen = new MysteryChestPlayScreen(kChest);
    screen->setRandomSeed(3);
    // The constructor runs before the seed can be set, so the round is reset afterwards to start
    // with seed 3 in force.
    screen->resetRound();
    return screen;
}

// Selects a chest between two settles: the first clears whatever the new round has set moving, the
// second ends what the selection started. The reveal step is left unfired, and chestRevealed goes
// on from there.
void chestSuspense(Screen& s) {
    auto& chest = static_cast<MysteryChestPlayScreen&>(s);
    chest.settleAnimations();
    chest.selectChest(2);
    chest.settleAnimations();
}

void chestRevealed(Screen& s) {
    chestSuspense(s);
    auto& chest = static_cast<MysteryChestPlayScreen&>(s);
    // Fires the reveal that chestSuspense left waiting, then settles the animations again for a
    // still picture.
    chest.revealStep()->fireNow();
    chest.settleAnimations();
}

// Stores blue or "none", nothing else, before the screen is built; the seed is set before the
// prepare step makes any draw.
Screen* raffleScreen(live::KeyColour colour) {
    services().preferences->setString(live::CaptureSettings::preferenceKey(),
                                      colour == live::KeyColour::blue ? QStringLiteral("blue") : QStringLiteral("none"));
    auto* screen = new RaffleDrawScreen(kRaffle);
    screen->setRandomSeed(5);
    return screen;
}

// Completes three rounds by pressing the button and firing the pending step at once, then presses
// a fourth time without firing. That draw stays open, and the machine is held in mid-spin.
void raffleDrawing(Screen& s) {
    auto& raffle = static_cast<RaffleDrawScreen&>(s);
    for (int i = 0; i < 3; ++i) {
        raffle.handleMainButton();
        raffle.pendingStep()->fireNow();
    }
    raffle.handleMainButton();  // the machine spins
    raffle.machine()->freeze(0.3, 0.6);
}

void raffleWinner(Screen& s) {
    auto& raffle = static_cast<RaffleDrawScreen&>(s);
    // Plays as many rounds as the session needs, so the participant list can change length without
    // a change here. The loop ends only through the finished phase, so each pass has to move the
    // session on.
    while (raffle.session().phase() != RafflePhase::finished) {
        raffle.handleMainButton();
        raffle.pendingStep()->fireNow();
    }
    raffle.machine()->freeze(0.3, 0.6);
    // The panel is taken to the end of its entrance, so the picture shows it in full.
    raffle.winnerPanel()->entrance()->setProgress(1);
}

// Four completed rounds. Unlike raffleDrawing, the fourth pending step is fired too, so the
// picture shows the outcome of a draw and not the draw itself.
void raffleEliminated(Screen& s) {
    auto& raffle = static_cast<RaffleDrawScreen&>(s);
    for (int i = 0; i < 4; ++i) {
        raffle.handleMainButton();
        raffle.pendingStep()->fireNow();
    }
    raffle.machine()->freeze(0.3, 0.6);
}

std::vector<Shot> liveToolShots() {
    using live::KeyColour;
    // Each factory goes through with(), so a row does not depend on the rows before it. The
    // capture rows reuse the prepare step of a plain row: spinMidway, chestRevealed and
    // raffleDrawing.
    return {
        {QStringLiteral("wheel-list-empty"), with(false, [] { return new ChallengeWheelsScreen; }), {}, 0},
        {QStringLiteral("wheel-list"), with(true, [] { return new ChallengeWheelsScreen; }), {}, 0},
        {QStringLiteral("wheel-editor"), with(true, [] { return new ChallengeWheelEditorScreen(kWheel, false); }), {}, 0},
        {QStringLiteral("wheel-spin"), with(true, [] { return spinScreen(KeyColour::none); }), spinMidway, 0},
        {QStringLiteral("wheel-result"), with(true, [] { return spinScreen(KeyColour::none); }), spinResult, 0},
        {QStringLiteral("wheel-capture"), with(true, [] { return spinScreen(KeyColour::green); }), spinMidway, 0},
        {QStringLiteral("chest-list-empty"), with(false, [] { return new MysteryChestsScreen; }), {}, 0},
        {QStringLiteral("chest-list"), with(true, [] { return new MysteryChestsScreen; }), {}, 0},
        {QStringLiteral("chest-editor"), with(true, [] { return new MysteryChestEditorScreen(kChest); }), {}, 0},
        {QStringLiteral("chest-play"), with(true, [] { return chestScreen(KeyColour::none); }), chestSuspense, 0},
        {QStringLiteral("chest-result"), with(true, [] { return chestScreen(KeyColour::none); }), chestRevealed, 0},
        {QStringLiteral("chest-capture"), with(true, [] { return chestScreen(KeyColour::magenta); }), chestRevealed, 0},
        {QStringLiteral("raffle-list-empty"), with(false, [] { return new RafflesScreen; }), {}, 0},
        {QStringLiteral("raffle-list"), with(true, [] { return new RafflesScreen; }), {}, 0},
        {QStringLiteral("raffle-editor"), with(true, [] { return new RaffleEditorScreen(kRaffle, false); }), {}, 0},
        {QStringLiteral("raffle-draw"), with(true, [] { return raffleScreen(KeyColour::none); }), raffleDrawing, 900},
        {QStringLiteral("raffle-eliminated"), with(true, [] { return raffleScreen(KeyColour::none); }), raffleEliminated, 900},
        {QStringLiteral("raffle-result"), with(true, [] { return raffleScreen(KeyColour::none); }), raffleWinner, 900},
        {QStringLiteral("raffle-capture"), with(true, [] { return raffleScreen(KeyColour::blue); }), raffleDrawing, 900},
    };
}

// Runs during static initialisation, after the constants above it in this file.
const ShotRegistration registration("live-tools", liveToolShots);

}  // namespace
}  // namespace vorela::screenshots
