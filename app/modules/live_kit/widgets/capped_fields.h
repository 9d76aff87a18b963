#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>

namespace vorela::live {

// A one-line text field that takes at most maxLength characters and shows
// its count ("12/60") at the right while it is focused or nearly full.
class CappedLineEdit : public QLineEdit {
    Q_OBJECT
public:
    CappedLineEdit(int maxLength, const QString& hint, QWidget* parent = nullptr);
    QString counterText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A text field of one to three wrapped lines for one entry (an option, a
// participant, a reward). It holds one paragraph of plain text: Enter does
// not break the line, pasted line breaks become spaces, and the text is cut
// at maxLength characters.
class GrowingTextField : public QPlainTextEdit {
    Q_OBJECT
public:
    GrowingTextField(const QString& text, int maxLength, const QString& hint, QWidget* parent = nullptr);

    QString text() const { return toPlainText(); }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void enforceLimit();
    int lineCount() const;
    void fitHeight();

    int maxLength_;
};

}  // namespace vorela::live
