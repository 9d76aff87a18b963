#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace vorela {

// The desktop "export" and "share" tools' panel: a large icon, a title, a
// text and one full-width button.
class FinalActionPanel : public QWidget {
    Q_OBJECT
public:
    FinalActionPanel(char32_t glyph, const QString& title, const QString& text, const QString& buttonLabel,
                     QWidget* parent = nullptr);

    void setActionEnabled(bool enabled);
    // Extra lines under the text (the last export's file, for example).
    void setNote(const QString& note);
    QPushButton* button() const { return button_; }

signals:
    void triggered();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPushButton* button_;
    QLabel* note_;
};

// The panels of the two tools.
FinalActionPanel* makeExportPanel(QWidget* parent);
FinalActionPanel* makeSharePanel(QWidget* parent);

}  // namespace vorela
