#include "modules/hangman/hangman_alphabet.h"

namespace vorela {

namespace {
const QChar kEnye(0x00D1);  // Ñ
}

const QString& hangmanAlphabet() {
    static const QString letters = QStringLiteral("ABCDEFGHIJKLMNÑOPQRSTUVWXYZ");
    return letters;
}

std::optional<QChar> hangmanLetterFor(QChar typed) {
    const QChar upper = typed.toUpper();
    if (upper == kEnye) return kEnye;
    // Canonical decomposition splits an accented vowel into its base
    // letter and the combining accent.
    const QString decomposed = QString(upper).normalized(QString::NormalizationForm_D);
    if (decomposed.isEmpty()) return std::nullopt;
    const QChar base = decomposed.at(0);
    if (base.unicode() < 'A' || base.unicode() > 'Z') return std::nullopt;
    if (decomposed.size() > 1 && !QStringLiteral("AEIOU").contains(base)) return std::nullopt;
    return base;
}

}  // namespace vorela
