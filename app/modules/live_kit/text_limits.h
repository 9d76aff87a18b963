#pragma once

namespace vorela::live {

// Lengths of the texts typed into the live tools' editors (characters).
inline constexpr int kMaxListNameLength = 60;
inline constexpr int kMaxEntryLength = 120;

}  // namespace vorela::live
