#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "modules/photo_editor/ai_tool.h"
#include "modules/photo_editor/photo_adjustments.h"
#include "media/watermark_element.h"

namespace vorela {

// What the user has asked of the current photo.
struct PhotoEditSettings {
    std::optional<QString> sourcePath;
    AiTool aiTool = AiTool::none;
    int rotationTurns = 0;  // clockwise quarter turns
    bool squareCrop = false;
    PhotoAdjustments adjustments;
    QList<WatermarkElement> watermarks;
};

// True when any watermark would be drawn.
bool hasVisibleWatermarks(const QList<WatermarkElement>& watermarks);

// True when rendering would change anything about the source.
bool hasEdits(const PhotoEditSettings& settings);

}  // namespace vorela
