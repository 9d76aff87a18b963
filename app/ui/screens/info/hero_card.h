#pragma once

#include <QStringList>

#include "ui/screens/info/info_widgets.h"

namespace vorela::info {

// The centred brand card that opens "Acerca de" and "Créditos": a large
// diamond, the title lines, then the caption lines (a null entry draws a
// rule instead of text).
InfoCard* heroCard(const QStringList& titleLines, const QStringList& captionLines);

}  // namespace vorela::info
