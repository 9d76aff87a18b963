#include <QLabel>

#include "modules/video_editor/screens/video_editor_areas.h"

namespace vorela {

QWidget* createTimelineArea(const VideoEditorContext&, QWidget* parent) {
    auto* label = new QLabel(QStringLiteral("Línea de tiempo"), parent);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

}  // namespace vorela
