/*
 * Makes a centred label showing the tool's key as its panel; export and share get null instead of
 * a widget.
 */
#include <QLabel>

#include "modules/video_editor/screens/video_editor_areas.h"

namespace vorela {

QWidget* createToolPanel(const QString& tool, const VideoEditorContext&, QWidget* parent) {
    if (tool == QLatin1String("export") || tool == QLatin1String("share")) return nullptr;
    auto* label = new QLabel(tool, parent);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

}  // namespace vorela
