#pragma once

class QColor;
class QFont;
class QLabel;
class QString;
class QWidget;

namespace vorela {

// A single-line label in the given font and text colour.
QLabel* makeTextLabel(const QString& text, const QFont& font, const QColor& color, QWidget* parent);

// The same, but long text breaks over several lines at word boundaries.
QLabel* makeWrappedLabel(const QString& text, const QFont& font, const QColor& color, QWidget* parent);

}  // namespace vorela
