#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace vorela {

// The live-stream tools the hub opens.
enum class LiveTool { ChallengeWheel, Raffle, Dice, Hangman, Timer, MysteryChest };

// A live-stream tool of the hub's catalogue.
struct ToolItem {
    // The tool the entry opens; an entry without one is announced as coming
    // soon. The display name never selects the tool.
    std::optional<LiveTool> tool;
    QString name;       // display text
    QString iconAsset;  // e.g. "assets/icons/ruleta.png"

    // The icon's embedded resource path (":/assets/icons/ruleta.png").
    QString iconResource() const { return QStringLiteral(":/") + iconAsset; }

    friend bool operator==(const ToolItem&, const ToolItem&) = default;
};

// The six tools, in the order the hub shows them.
const QList<ToolItem>& toolCatalogue();

}  // namespace vorela
