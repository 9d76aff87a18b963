#pragma once

#include <QPointer>
#include <QWidget>
#include <optional>

#include "ui/kit/modal_overlay.h"
#include "vision/face_censor_types.h"

class QVBoxLayout;

namespace vorela {

// The photo editor's dialogs share one look: a rounded navy card with a
// title, a text and its own buttons, drawn inside the window over a dimmed
// backdrop (never a separate native window). Escape or a click beside the
// card closes it as rejected.
class PhotoCardDialog : public QWidget {
    Q_OBJECT
public:
    enum Result { Rejected = 0, Accepted = 1 };

    PhotoCardDialog(const QString& title, const QString& text);

    // Shows the card over the window that holds anchor (modal for it).
    void open(QWidget* anchor);
    void done(int result);
    void accept() { done(Accepted); }
    void reject() { done(Rejected); }
    bool isOpen() const { return overlay_ != nullptr; }

signals:
    // Once, when the card closes; the card goes with its overlay afterwards.
    void finished(int result);

protected:
    void paintEvent(QPaintEvent* event) override;
    QVBoxLayout* body() const { return body_; }

private:
    QVBoxLayout* body_;
    QPointer<ModalOverlay> overlay_;
    bool finished_ = false;
};

// "Censurar rostro": the two censor styles. The result is the chosen style
// (sheetResultFor); dismissing it chooses nothing.
class FaceCensorChoiceSheet : public PhotoCardDialog {
    Q_OBJECT
public:
    FaceCensorChoiceSheet();
    void choose(FaceCensorStyle style);
    static int sheetResultFor(FaceCensorStyle style) { return 1 + static_cast<int>(style); }
    static std::optional<FaceCensorStyle> styleForResult(int result);
};

// "Censura manual": the reason and the offer to mark the face by hand
// (accepted = "Marcar manualmente").
class ManualCensorOfferDialog : public PhotoCardDialog {
    Q_OBJECT
public:
    explicit ManualCensorOfferDialog(const QString& message);
};

// A copy to the output folder failed: offer "Guardar como…"
// (accepted = the user wants to pick a place).
class SaveAsOfferDialog : public PhotoCardDialog {
    Q_OBJECT
public:
    SaveAsOfferDialog();
};

}  // namespace vorela
