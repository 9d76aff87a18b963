#pragma once

#include <optional>

namespace vorela {

// The photo editor's tools, in index order (the index travels in render jobs).
enum class AiTool { none = 0, custom = 1, enhance = 2, restore = 3, scanner = 4, clean = 5 };

inline int aiToolIndex(AiTool tool) { return static_cast<int>(tool); }

inline std::optional<AiTool> aiToolFromIndex(int index) {
    if (index < 0 || index > 5) return std::nullopt;
    return static_cast<AiTool>(index);
}

// The tools that render from a reduced working copy through the safe pass.
inline bool isEnhancementTool(AiTool tool) {
    return tool == AiTool::enhance || tool == AiTool::restore || tool == AiTool::scanner ||
           tool == AiTool::clean;
}

}  // namespace vorela
