#pragma once

class QWidget;

namespace vorela {

// The tip-of-the-day card shown at the foot of the desktop workspace.
QWidget* makeHomeTipCard(QWidget* parent);

}  // namespace vorela
