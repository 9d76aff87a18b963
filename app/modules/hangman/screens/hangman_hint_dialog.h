#pragma once

#include <QDialog>

namespace vorela {

// The wildcard's choice: "Mostrar 2 letras" or "Eliminar 2 letras".
// Closing it any other way (Escape, a click outside) chooses nothing.
class HangmanHintDialog : public QDialog {
    Q_OBJECT
public:
    enum class Choice { none, reveal, remove };

    explicit HangmanHintDialog(QWidget* parent = nullptr);

    Choice choice() const { return choice_; }
    // Picks an option as a click on its tile does.
    void choose(Choice choice);
    QWidget* tile(Choice choice) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Choice choice_ = Choice::none;
    QWidget* reveal_ = nullptr;
    QWidget* remove_ = nullptr;
};

}  // namespace vorela
