// What the wheel, chest and raffle list screens and editors share, checked
// on each of them: damaged stored text gives an error state with a way on
// (and survives as a backup), a failing save keeps the editor and what was
// typed, and the name field is capped with a visible counter.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <functional>
#include <memory>

#include "modules/challenge_wheel/challenge_wheel_storage_service.h"
#include "modules/challenge_wheel/screens/challenge_wheel_editor_screen.h"
#include "modules/challenge_wheel/screens/challenge_wheels_screen.h"
#include "modules/chest/mystery_chest_storage_service.h"
#include "modules/chest/screens/mystery_chest_editor_screen.h"
#include "modules/chest/screens/mystery_chests_screen.h"
#include "modules/live_kit/text_limits.h"
#include "modules/live_kit/widgets/capped_fields.h"
#include "modules/live_kit/widgets/entries_editor.h"
#include "modules/live_kit/widgets/live_editor_screen.h"
#include "modules/live_kit/widgets/live_list_screen.h"
#include "modules/raffle/raffle_storage_service.h"
#include "modules/raffle/screens/raffle_editor_screen.h"
#include "modules/raffle/screens/raffles_screen.h"
#include "support/fakes/fake_services.h"
#include "ui/navigation/navigator.h"

namespace vorela {
namespace {

// One live tool as the tests see it: the preference key its lists are stored under and factories
// for its two screens. Both factories return the shared base types, so one test body can drive all
// three tools.
struct Tool {
    const char* name;
    QString key;
    // Each call makes a new screen on the heap, and the caller decides who owns it: it is either
    // pushed on the navigator or held by a smart pointer.
    std::function<live::LiveListScreen*()> list;
    std::function<live::LiveEditorScreen*()> newEditor;
};

// The editors are built with the arguments each tool uses for a list that does not exist yet: an
// empty model for the wheel and the raffle, no model for the chest.
std::vector<Tool> tools() {
    return {
        {"wheel", ChallengeWheelStorageService::preferenceKey(), [] { return new ChallengeWheelsScreen; },
         [] { return new ChallengeWheelEditorScreen(ChallengeWheelModel::empty(), true); }},
        {"chest", MysteryChestStorageService::preferenceKey(), [] { return new MysteryChestsScreen; },
         [] { return new MysteryChestEditorScreen(std::nullopt); }},
        {"raffle", RaffleStorageService::preferenceKey(), [] { return new RafflesScreen; },
         [] { return new RaffleEditorScreen(RaffleModel::empty(), true); }},
    };
}

class LiveListTools : public ::testing::Test {
protected:
    void SetUp() override {
        // The tests look at navigator.top() straight after a push or a save, so no transition may
        // still be running.
        navigator.setAnimationsEnabled(false);
        navigator.resize(1280, 720);
        navigator.show();
        // A plain screen at the bottom gives the stack something to return to when a list or an
        // editor closes.
        navigator.push(new Screen);
    }
    // Declared before the navigator, so it is built first and destroyed last: the screens never
    // outlive the fake services they work with.
    test::ScopedFakeServices fakes;
    Navigator navigator;
};

TEST_F(LiveListTools, DamagedTextShowsAnErrorStateWithAWayOnAndIsBackedUp) {
    for (const Tool& tool : tools()) {
        SCOPED_TRACE(tool.name);
        const QString damaged = QStringLiteral("[{\"id\": \"1\", \"name\": ");  // cut off mid-write
        fakes.preferences->values[tool.key] = damaged;
        // The list is created after the damaged text is in place, so it meets that text when it
        // loads.
        live::LiveListScreen* list = tool.list();
        navigator.push(list);
        EXPECT_TRUE(list->isShowingDamagedState());
        // Damaged must not look like empty, or the user would believe the lists were gone.
        EXPECT_FALSE(list->isShowingEmptyState());
        EXPECT_EQ(fakes.preferences->values[tool.key], damaged);  // reading changes nothing
        // The way on: the card opens a new list, and saving it keeps the
        // damaged text under a backup key first.
        emit list->damagedCard()->activated();
        // The cast gives null if the card opened something else, and the assertion then stops the
        // test before the pointer is used.
        auto* editor = qobject_cast<live::LiveEditorScreen*>(navigator.top());
        ASSERT_NE(editor, nullptr);
        editor->nameField()->setText(QStringLiteral("Nueva"));
        editor->entriesEditor()->importEntries(QStringLiteral("A\nB\nC"), live::ImportFormat::text);
        editor->save();
        EXPECT_EQ(navigator.top(), list);
        EXPECT_FALSE(list->isShowingDamagedState());
        EXPECT_EQ(list->cardCount(), 1);
        int backups = 0;
        // The backup key ends in a part this test does not compute, so the entry is found by its
        // prefix and by holding the damaged text unchanged. Exactly one is expected.
        for (auto it = fakes.preferences->values.cbegin(); it != fakes.preferences->values.cend(); ++it)
            if (it.key().startsWith(tool.key + QStringLiteral("_backup_")) && it.value() == damaged) ++backups;
        EXPECT_EQ(backups, 1);
        // Removes the list so that the next tool starts from the bottom screen again.
        navigator.pop();
    }
}

TEST_F(LiveListTools, AFailingSaveKeepsTheEditorOpenWithWhatWasTyped) {
    for (const Tool& tool : tools()) {
        SCOPED_TRACE(tool.name);
        live::LiveEditorScreen* editor = tool.newEditor();
        navigator.push(editor);
        editor->nameField()->setText(QStringLiteral("Sala"));
        editor->entriesEditor()->importEntries(QStringLiteral("Uno\nDos\nTres"), live::ImportFormat::text);
        // Writes fail only from here on, after the name and entries are in the editor.
        fakes.preferences->failWrites = true;
        editor->save();
        EXPECT_EQ(navigator.top(), editor);
        EXPECT_TRUE(navigator.currentMessage().startsWith(QStringLiteral("No se pudo guardar")))
            << navigator.currentMessage().toStdString();
        EXPECT_EQ(editor->nameField()->text(), QStringLiteral("Sala"));
        EXPECT_EQ(editor->entriesEditor()->entries(), (QStringList{"Uno", "Dos", "Tres"}));
        EXPECT_TRUE(editor->saveButton()->isEnabled());  // the user can try again
        EXPECT_FALSE(fakes.preferences->values.contains(tool.key));
        // Once the store writes again, the same editor saves.
        fakes.preferences->failWrites = false;
        // Clearing the flag also matters for the next tool in the loop, which shares these fakes.
        editor->save();
        EXPECT_NE(navigator.top(), editor);
        EXPECT_TRUE(fakes.preferences->values[tool.key].contains(QStringLiteral("\"Sala\"")));
    }
}

TEST_F(LiveListTools, NamesAreCappedWithAVisibleCounter) {
    for (const Tool& tool : tools()) {
        SCOPED_TRACE(tool.name);
        // This editor is not pushed on the navigator, so the test has to own and delete it.
        std::unique_ptr<live::LiveEditorScreen> editor(tool.newEditor());
        live::CappedLineEdit* name = editor->nameField();
        name->setText(QString(live::kMaxListNameLength + 25, u'x'));
        EXPECT_EQ(name->text().size(), live::kMaxListNameLength);
        // arg() replaces both %1 markers with the limit, so this is the counter of a full field.
        EXPECT_EQ(name->counterText(), QStringLiteral("%1/%1").arg(live::kMaxListNameLength));
        name->setText(QStringLiteral("<b>Sala</b>"));
        // Markup counts as plain characters: 3 for the opening tag, 4 for the word and 4 for the
        // closing tag make 11.
        EXPECT_EQ(name->counterText(), QStringLiteral("11/%1").arg(live::kMaxListNameLength));
    }
}

}  // namespace
}  // namespace vorela
