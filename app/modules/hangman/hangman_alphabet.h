#pragma once

#include <optional>

#include <QChar>
#include <QString>

namespace vorela {

// The 27 letters of the keyboard, in order: A to Z with Ñ between N and O.
const QString& hangmanAlphabet();

// The alphabet letter a typed character stands for: lower case is raised,
// accented vowels lose their accent (á, à, ä, â → A; ü → U), ñ stays Ñ.
// None for anything else (digits, punctuation, other scripts).
std::optional<QChar> hangmanLetterFor(QChar typed);

}  // namespace vorela
