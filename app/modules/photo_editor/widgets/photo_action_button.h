#pragma once

#include <QAbstractButton>
#include <QTimer>

namespace vorela {

// A bottom-row button of the tools panel: icon (or a spinner) and label;
// the highlighted one is filled in brand pink. Disabled, it is drawn at
// 55 % opacity.
class PhotoActionButton : public QAbstractButton {
    Q_OBJECT
public:
    PhotoActionButton(char32_t glyph, const QString& text, bool highlighted, QWidget* parent = nullptr);

    void setSpinning(bool spinning);
    bool isSpinning() const { return spinTimer_.isActive(); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString glyph_;
    bool highlighted_;
    QTimer spinTimer_;
    double phase_ = 0;
};

}  // namespace vorela
