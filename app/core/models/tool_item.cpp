/*
 * Builds the hub's tool list on the first call and gives every caller the same constant list.
 */
#include "core/models/tool_item.h"

namespace vorela {

const QList<ToolItem>& toolCatalogue() {
    // Values follow ToolItem's member order. Icon paths carry no ":/" prefix, because
    // iconResource() adds it.
    static const QList<ToolItem> catalogue{
        {LiveTool::ChallengeWheel, QStringLiteral("Ruleta"), QStringLiteral("assets/icons/ruleta.png")},
        {LiveTool::Raffle, QStringLiteral("Rifas"), QStringLiteral("assets/icons/rifa.png")},
        {LiveTool::Dice, QStringLiteral("Dados"), QStringLiteral("assets/icons/dados.png")},
        {LiveTool::Hangman, QStringLiteral("Ahorcado"), QStringLiteral("assets/icons/ahorcado.png")},
        {LiveTool::Timer, QStringLiteral("Timer"), QStringLiteral("assets/icons/tempo.png")},
        {LiveTool::MysteryChest, QStringLiteral("Baúl"), QStringLiteral("assets/icons/bahul.png")},
    };
    return catalogue;
}

}  // namespace vorela
