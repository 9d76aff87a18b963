#include <QLabel>

#include "modules/video_editor/screens/video_editor_areas.h"

namespace vorela {

QWidget* createPreviewArea(const VideoEditorContext&, QWidget* parent) {
    auto* label = new QLabel(QStringLiteral("Vista previa"), parent);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

}  // namespace vorela
