#include "core/models/tool_item.h"

namespace vorela {

const QList<ToolItem>& toolCatalogue() {
    static const QList<ToolItem> catalogue{
        {QStringLiteral("Ruleta"), QStringLiteral("assets/icons/ruleta.png")},
        {QStringLiteral("Rifas"), QStringLiteral("assets/icons/rifa.png")},
        {QStringLiteral("Dados"), QStringLiteral("assets/icons/dados.png")},
        {QStringLiteral("Ahorcado"), QStringLiteral("assets/icons/ahorcado.png")},
        {QStringLiteral("Timer"), QStringLiteral("assets/icons/tempo.png")},
        {QStringLiteral("Baúl"), QStringLiteral("assets/icons/bahul.png")},
    };
    return catalogue;
}

std::optional<LiveTool> liveToolForName(const QString& name) {
    const QString key = name.toLower();
    if (key == QStringLiteral("ruleta")) return LiveTool::ChallengeWheel;
    if (key == QStringLiteral("rifas")) return LiveTool::Raffle;
    if (key == QStringLiteral("dados")) return LiveTool::Dice;
    if (key == QStringLiteral("ahorcado")) return LiveTool::Hangman;
    if (key == QStringLiteral("timer")) return LiveTool::Timer;
    if (key == QStringLiteral("baúl") || key == QStringLiteral("baul")) return LiveTool::MysteryChest;
    return std::nullopt;
}

}  // namespace vorela
