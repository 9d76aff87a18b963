#pragma once

#include <QDialog>
#include <optional>

#include "vision/face_censor_types.h"

class QVBoxLayout;

namespace vorela {

// The photo editor's dialogs share one look: a rounded navy card with a
// title, a text and its own buttons.
class PhotoCardDialog : public QDialog {
    Q_OBJECT
public:
    PhotoCardDialog(const QString& title, const QString& text, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    QVBoxLayout* body() const { return body_; }

private:
    QVBoxLayout* body_;
};

// "Censurar rostro": the two censor styles. The choice is the result;
// dismissing it chooses nothing.
class FaceCensorChoiceSheet : public PhotoCardDialog {
    Q_OBJECT
public:
    explicit FaceCensorChoiceSheet(QWidget* parent);
    std::optional<FaceCensorStyle> choice() const { return choice_; }
    void choose(FaceCensorStyle style);

private:
    std::optional<FaceCensorStyle> choice_;
};

// "Censura manual": the reason and the offer to mark the face by hand
// (accepted = "Marcar manualmente").
class ManualCensorOfferDialog : public PhotoCardDialog {
    Q_OBJECT
public:
    ManualCensorOfferDialog(const QString& message, QWidget* parent);
};

// A copy to the output folder failed: offer "Guardar como…"
// (accepted = the user wants to pick a place).
class SaveAsOfferDialog : public PhotoCardDialog {
    Q_OBJECT
public:
    explicit SaveAsOfferDialog(QWidget* parent);
};

}  // namespace vorela
