#pragma once

// The live-tools kit: what the six live tools (wheel, chest, raffle, dice,
// hangman, countdown) share. Logic lives here (no widgets); the widgets are
// in widgets/.
//
// Logic
//   random_source.h      RandomSource: our own seeded generator (same numbers on
//                        every platform), bounded() without bias, shuffle();
//                        fairIndex(seed, n) replays a draw from its seed.
//   draw_log.h           DrawLog/DrawRecord: the capped history of draws
//                        ("live_draw_log"), CSV export.
//   json_list_store.h    JsonListStore: one JSON array under one preference key
//   stored_records.h     StoredRecords<R>: read/change/write records, keeping
//                        unreadable elements as stored; StoreStatus results.
//   stored_date.h        ISO-8601 local dates as the stored lists write them.
//   entry_import.h       parseEntries(): pasted text or .txt/.csv files.
//   easing.h             ease(Ease::easeOutBack, t) and the other named curves.
//   one_shot_animation.h OneShotAnimation: runs once 0→1 with a curve.
//   pending_step.h       PendingStep: a timed step that dies with its screen.
//   capture_settings.h   KeyColour and the remembered capture colour.
//   text_limits.h        kMaxListNameLength, kMaxEntryLength.
//
// Widgets (widgets/)
//   live_play_screen.h   LivePlayScreen: base of every play screen (scenery or
//                        key colour, full screen, Space/R/Esc/F11 with a hint
//                        line, random source, draw log).
//   result_panel.h       ResultPanel: the full-screen result ("RETO ELEGIDO").
//   live_cards.h         EmptyStateCard, LiveListCard, FloatingButton,
//                        ChoiceChip, SectionCard.
//   entries_editor.h     EntriesEditor/EditableListItem: the numbered entry rows
//                        with paste and file import.
//   capped_fields.h      CappedLineEdit (with "12/60" counter), GrowingTextField.
//   live_header.h        LiveHeader: back, elided plain title, actions.
//   plain_label.h        PlainLabel: user text, never rich text, elided.
//   historial_screen.h   HistorialScreen: the draw log, "Exportar CSV".
//
// A play screen in short:
//
//   class DiceScreen : public live::LivePlayScreen {
//   public:
//       DiceScreen() : LivePlayScreen(Scenery::neon, "lanzar", "reiniciar") {
//           header_->addAction(captureActions());    // history, key colour, full screen
//           layout->addWidget(hintLine());
//       }
//       QString toolName() const override { return "Dados"; }
//   protected:
//       void primaryAction() override {               // Space and the main button
//           const quint64 seed = nextDrawSeed();      // one seed per draw
//           const int face = live::fairIndex(seed, 6) + 1;
//           logDraw({toolName(), {}, {}, services().clock->now(), seed, 6, QString::number(face)});
//           roll_->start();                           // a live::OneShotAnimation
//       }
//   };
//
// Timed steps go through a PendingStep owned by the screen (it is cancelled
// when the screen is destroyed); tests call fireNow() instead of waiting.

#include "modules/live_kit/capture_settings.h"
#include "modules/live_kit/draw_log.h"
#include "modules/live_kit/easing.h"
#include "modules/live_kit/entry_import.h"
#include "modules/live_kit/json_list_store.h"
#include "modules/live_kit/one_shot_animation.h"
#include "modules/live_kit/pending_step.h"
#include "modules/live_kit/random_source.h"
#include "modules/live_kit/stored_date.h"
#include "modules/live_kit/stored_records.h"
#include "modules/live_kit/text_limits.h"
