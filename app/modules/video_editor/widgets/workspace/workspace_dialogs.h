#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>

#include "modules/video_editor/controllers/video_export_controller.h"
#include "ui/kit/modal_overlay.h"

class QVBoxLayout;
class QHBoxLayout;
class QPushButton;

namespace vorela {


// The video editor's dialogs: a rounded navy card with a title, a text and
// its own buttons, drawn inside the window over a dimmed backdrop. Escape
// or a click beside the card closes it with result 0.
class WorkspaceCardDialog : public QWidget {
    Q_OBJECT
public:
    WorkspaceCardDialog(const QString& title, const QString& text);

    void open(QWidget* anchor);
    void done(int result);
    bool isOpen() const { return overlay_ != nullptr && !finished_; }
    // The button with that text (tests, screenshots); null when none.
    QPushButton* button(const QString& text) const;

signals:
    // Once, when the card closes.
    void finished(int result);

protected:
    void paintEvent(QPaintEvent* event) override;
    QVBoxLayout* body() const { return body_; }
    // A row of buttons at the bottom right: each closes with its result.
    // The last one is the default (filled) button.
    void addButtons(const QList<std::pair<QString, int>>& buttons);

private:
    QVBoxLayout* body_;
    QPointer<ModalOverlay> overlay_;
    bool finished_ = false;
};

// Closing the editor, a new project or quitting with unsaved work:
// "Guardar", "Descartar", "Cancelar".
class UnsavedChangesDialog : public WorkspaceCardDialog {
    Q_OBJECT
public:
    enum Result { cancel = 0, discard = 1, save = 2 };
    explicit UnsavedChangesDialog(const QString& projectName);
};

// Leaving the editor while an export runs: "Seguir exportando" (stay, also
// when the card is closed) or "Cancelar exportación y salir" (leave).
class ExportRunningDialog : public WorkspaceCardDialog {
    Q_OBJECT
public:
    enum Result { stay = 0, leave = 1 };
    ExportRunningDialog();
};

// "¿Crear un proyecto nuevo?" (accepted = 1, "Nuevo proyecto").
class NewProjectDialog : public WorkspaceCardDialog {
    Q_OBJECT
public:
    NewProjectDialog();
};

// Work left by an editor that ended without closing: "Recuperar" (1) or
// "Descartar" (2); closing the card decides nothing (0, offered again).
class RecoveryOfferDialog : public WorkspaceCardDialog {
    Q_OBJECT
public:
    enum Result { later = 0, recover = 1, discard = 2 };
    explicit RecoveryOfferDialog(const QString& description);
};

// "Exportar video": one row per preset with its canvas size and an
// estimate of the file's size, and the switch for the graphics card's
// encoder. The result is the row's index + 1; closing (the close button
// "Cancelar", Escape) is 0.
class ExportPresetSheet : public WorkspaceCardDialog {
    Q_OBJECT
public:
    ExportPresetSheet(const QList<ExportPresetRow>& rows, bool hardwareEncoding);
    void choose(const QString& preset);
    std::optional<QString> presetForResult(int result) const;

signals:
    void hardwareEncodingChanged(bool on);

private:
    QList<ExportPresetRow> rows_;
};

}  // namespace vorela
