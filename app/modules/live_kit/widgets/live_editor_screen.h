#pragma once

#include <optional>

#include "modules/live_kit/json_list_store.h"
#include "modules/live_kit/widgets/entries_editor.h"
#include "ui/kit/backdrop.h"
#include "ui/navigation/screen.h"

class QBoxLayout;
class QVBoxLayout;
class QAbstractButton;
class QPushButton;

namespace vorela {
class AnimatedNeonBackground;
class IconButton;
}

namespace vorela::live {

class CappedLineEdit;
class LiveHeader;

// Base of the wheel, raffle and chest editors: a header with the save
// button, one scrolling column the subclass fills with addNameSection(),
// addEntriesSection() and addPlayButton(), and the save flow:
// save() calls persist(); while it runs the save button is disabled (a
// double click saves once); on success saved() is emitted and the editor
// closes, on failure it stays open with "No se pudo guardar: …" and
// everything typed is kept.
class LiveEditorScreen : public Screen {
    Q_OBJECT
public:
    struct Config {
        QString title;               // "Nueva Ruleta"
        int titlePixelSize = 18;
        bool textSaveButton = false;  // "Guardar" with an icon instead of the icon alone
        bool neonScenery = false;
        double overlayOpacity = 0.76;
    };
    explicit LiveEditorScreen(const Config& config, QWidget* parent = nullptr);

    void save();
    bool isSaving() const { return saving_; }
    QAbstractButton* saveButton() const { return saveButton_; }
    CappedLineEdit* nameField() const { return nameField_; }
    EntriesEditor* entriesEditor() const { return entries_; }
    QPushButton* playButton() const { return playButton_; }
    LiveHeader* header() const { return header_; }
    void freezeScenery(double t);

signals:
    void saved();

protected:
    // Validates and stores; nothing when validation failed (its message is
    // already shown).
    virtual std::optional<StoreStatus> persist() = 0;
    // What the play button does.
    virtual void play() {}
    // The "no longer stored" wording of the tool ("esta ruleta ya no existe").
    virtual QString missingText() const { return QStringLiteral("ya no existe"); }

    QVBoxLayout* column() const { return column_; }
    CappedLineEdit* addNameSection(const QString& title, int titlePixelSize, const QString& hint, const QString& name,
                                   QBoxLayout* into = nullptr);
    EntriesEditor* addEntriesSection(const EntriesEditor::Texts& texts, const QStringList& entries,
                                     QBoxLayout* into = nullptr);
    QPushButton* addPlayButton(const QString& label, const QString& iconResourceOrGlyph);

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    Config config_;
    Backdrop backdrop_;
    AnimatedNeonBackground* neon_ = nullptr;
    LiveHeader* header_;
    QAbstractButton* saveButton_;
    QVBoxLayout* column_;
    CappedLineEdit* nameField_ = nullptr;
    EntriesEditor* entries_ = nullptr;
    QPushButton* playButton_ = nullptr;
    bool saving_ = false;
};

}  // namespace vorela::live
