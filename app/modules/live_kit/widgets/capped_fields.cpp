/*
 * Two text fields that cap their length: the single-line one leaves the cap to QLineEdit and
 * paints a counter over itself, the wrapping one enforces its own. In the wrapping field a text
 * change runs enforceLimit before fitHeight, so the height is measured on text that is already
 * cleaned. fitHeight also runs after a resize, because a new width wraps the text differently.
 */
#include "modules/live_kit/widgets/capped_fields.h"

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>

#include "core/theme/palette.h"
#include "ui/kit/text_block.h"

namespace vorela::live {

CappedLineEdit::CappedLineEdit(int maxLength, const QString& hint, QWidget* parent) : QLineEdit(parent) {
    setMaxLength(maxLength);
    setPlaceholderText(hint);
    setMinimumHeight(48);
    setTextMargins(4, 0, 52, 0);
    // The counter lies outside the text being edited, so the whole field is repainted on each
    // change.
    connect(this, &QLineEdit::textChanged, this, [this] { update(); });
}

QString CappedLineEdit::counterText() const { return QStringLiteral("%1/%2").arg(text().size()).arg(maxLength()); }

void CappedLineEdit::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    // Integer arithmetic: with a maximum of 60 the counter shows from 48 characters on even
    // without focus, with 120 from 96.
    const bool nearlyFull = text().size() >= maxLength() * 8 / 10;
    if (!hasFocus() && !nearlyFull) return;
    QPainter p(this);
    p.setFont(robotoFont(11, QFont::Bold));
    p.setPen(palette::color(text().size() >= maxLength() ? palette::brandPink : palette::lavender, 0.85));
    p.drawText(rect().adjusted(0, 0, -16, 0), Qt::AlignVCenter | Qt::AlignRight, counterText());
}

GrowingTextField::GrowingTextField(const QString& text, int maxLength, const QString& hint, QWidget* parent)
    : QPlainTextEdit(parent), maxLength_(maxLength) {
    setPlainText(QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')).left(maxLength));
    setPlaceholderText(hint);
    setTabChangesFocus(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    document()->setDocumentMargin(4);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        enforceLimit();
        fitHeight();
    });
    fitHeight();
}

void GrowingTextField::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Ignoring the event leaves Enter to the parent widget instead of starting a new paragraph
        // here.
        event->ignore();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void GrowingTextField::insertFromMimeData(const QMimeData* source) {
    if (!source->hasText()) return;
    QString text = source->text();
    // The pair goes first so that "a\r\nb" gets one space, not two.
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    insertPlainText(text);
}

void GrowingTextField::enforceLimit() {
    const QString current = toPlainText();
    QString cleaned = current;
    cleaned.replace(QChar::ParagraphSeparator, QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (cleaned.size() > maxLength_) cleaned.truncate(maxLength_);
    if (cleaned == current) return;
    // setPlainText would emit textChanged and enter this method again. It also puts the cursor at
    // the start, hence the move to the end below.
    const QSignalBlocker block(this);
    setPlainText(cleaned);
    QTextCursor cursor = textCursor();
    cursor.movePosition(QTextCursor::End);
    setTextCursor(cursor);
}

// A block that is not laid out yet has no lines and counts as one; past three lines the field
// stops growing.
int GrowingTextField::lineCount() const {
    int lines = 0;
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next())
        lines += qMax(1, b.layout() ? b.layout()->lineCount() : 1);
    return qBound(1, lines, 3);
}

QSize GrowingTextField::sizeHint() const {
    const int lineHeight = fontMetrics().lineSpacing();
    return QSize(200, lineCount() * lineHeight + 28);
}

QSize GrowingTextField::minimumSizeHint() const { return QSize(80, fontMetrics().lineSpacing() + 28); }

void GrowingTextField::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    fitHeight();
}

void GrowingTextField::fitHeight() {
    const int h = sizeHint().height();
    // setFixedHeight leads back here through resizeEvent; the comparison ends that loop.
    if (height() != h) setFixedHeight(h);
    verticalScrollBar()->setValue(0);
}

}  // namespace vorela::live
