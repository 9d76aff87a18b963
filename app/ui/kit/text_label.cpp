/*
 * Makes labels whose colour comes from the palette; the wrapped kind is the plain one with word
 * wrap turned on.
 */
#include "ui/kit/text_label.h"

#include <QLabel>

namespace vorela {

QLabel* makeTextLabel(const QString& text, const QFont& font, const QColor& color, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    // palette() gives a copy, so the change counts only once it is set back.
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    label->setPalette(pal);
    return label;
}

QLabel* makeWrappedLabel(const QString& text, const QFont& font, const QColor& color, QWidget* parent) {
    QLabel* label = makeTextLabel(text, font, color, parent);
    label->setWordWrap(true);
    return label;
}

}  // namespace vorela
