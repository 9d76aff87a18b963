#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace vorela {

// A live-stream tool of the hub's catalogue.
struct ToolItem {
    QString name;       // display text, also selects the tool's screen
    QString iconAsset;  // e.g. "assets/icons/ruleta.png"

    // The icon's embedded resource path (":/assets/icons/ruleta.png").
    QString iconResource() const { return QStringLiteral(":/") + iconAsset; }

    friend bool operator==(const ToolItem&, const ToolItem&) = default;
};

// The six tools, in the order the hub shows them.
const QList<ToolItem>& toolCatalogue();

enum class LiveTool { ChallengeWheel, Raffle, Dice, Hangman, Timer, MysteryChest };

// The tool a catalogue name opens: the name is compared in lower case with
// "ruleta", "rifas", "dados", "ahorcado", "timer" and "baúl" (or "baul"),
// in that order. None for any other name.
std::optional<LiveTool> liveToolForName(const QString& name);

}  // namespace vorela
