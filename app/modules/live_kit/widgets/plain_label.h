#pragma once

#include <QFont>
#include <QList>
#include <QStaticText>
#include <QWidget>

namespace vorela::live {

// A label for text typed by the user: always plain text (a name such as
// "<b>x</b>" shows as typed), one line elided with "…" or up to maxLines
// wrapped lines, the last one elided.
class PlainLabel : public QWidget {
    Q_OBJECT
public:
    PlainLabel(const QString& text, const QFont& font, const QColor& color, QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const { return text_; }
    void setColor(const QColor& color);
    void setMaxLines(int lines);
    void setAlignment(Qt::Alignment alignment);
    // Text shown when the text is empty.
    void setFallback(const QString& fallback);
    QString shownText() const { return text_.isEmpty() ? fallback_ : text_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return maxLines_ > 1; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The shown text laid out for the label's width, kept from one paint to
    // the next: play screens repaint their labels with every frame, and
    // shaping the same text again each time costs more than drawing it.
    struct Layout {
        QString text;
        QFont font;
        int width = -1;
        int maxLines = 0;
        qreal lineHeight = 0;
        QList<QStaticText> lines;
    };
    const Layout& layout();

    Layout layout_;
    QString text_;
    QString fallback_;
    QColor color_;
    int maxLines_ = 1;
    Qt::Alignment alignment_ = Qt::AlignLeft | Qt::AlignVCenter;
};

}  // namespace vorela::live
