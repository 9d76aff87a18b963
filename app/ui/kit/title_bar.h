#pragma once

#include <QWidget>

class QLabel;
class QHBoxLayout;

namespace vorela {

class BackButton;

// Transparent header row: back button at the left, the title centred,
// optional actions at the right.
class TitleBar : public QWidget {
    Q_OBJECT
public:
    explicit TitleBar(const QString& title, QWidget* parent = nullptr);

    void setTitle(const QString& title);
    QString title() const;
    BackButton* backButton() const { return back_; }
    // Adds a widget to the right-hand side.
    void addAction(QWidget* action);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    BackButton* back_;
    QLabel* title_;
    QWidget* actions_;
    QHBoxLayout* actionsLayout_;
};

}  // namespace vorela
