#pragma once

#include <QList>
#include <QWidget>

class QCheckBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QSlider;

namespace vorela {

class DiagnosisCard;
class PhotoActionButton;
class PhotoChip;
class PhotoEditorSession;
class PhotoToolButton;

// The editor's tools, top to bottom: analysis, the five tools, the two
// chips, the five sliders, the metadata switch, undo of the last censor and
// the reset / save / share row. It shows the session's state and calls its
// commands; the face censor and the watermark editor are opened by the
// screen (they need dialogs and screens).
class PhotoToolsPanel : public QWidget {
    Q_OBJECT
public:
    explicit PhotoToolsPanel(PhotoEditorSession* session, QWidget* parent = nullptr);

    // Desktop: tool tiles wrap in rows; compact: one horizontal strip.
    void setCompact(bool compact);
    bool isCompact() const { return compact_; }
    void refresh();

    QPushButton* analyzeButton() const { return analyze_; }
    DiagnosisCard* diagnosisCard() const { return diagnosis_; }
    // "Mejorar", "Restaurar", "Censurar rostro", "Protección", "Belleza IA".
    const QList<PhotoToolButton*>& toolButtons() const { return tools_; }
    PhotoToolButton* toolButton(const QString& text) const;
    PhotoChip* compareChip() const { return compare_; }
    PhotoChip* rotateChip() const { return rotate_; }
    const QList<QSlider*>& sliders() const { return sliders_; }
    QCheckBox* metadataSwitch() const { return metadata_; }
    QPushButton* undoButton() const { return undo_; }
    PhotoActionButton* resetButton() const { return reset_; }
    PhotoActionButton* saveButton() const { return save_; }
    PhotoActionButton* shareButton() const { return share_; }
    // The tool strip's height in the current layout.
    int toolAreaHeight() const;

signals:
    void faceCensorRequested();
    void watermarkRequested();

private:
    void placeTools();
    QWidget* makeSliderRow(int index);

    PhotoEditorSession* session_;
    bool compact_ = false;
    bool refreshing_ = false;
    QPushButton* analyze_;
    DiagnosisCard* diagnosis_;
    QList<PhotoToolButton*> tools_;
    QWidget* toolGrid_;
    QGridLayout* gridLayout_;
    QScrollArea* toolStrip_;
    QWidget* stripContent_;
    QHBoxLayout* stripLayout_;
    PhotoChip* compare_;
    PhotoChip* rotate_;
    QList<QSlider*> sliders_;
    QList<QLabel*> sliderValues_;
    QCheckBox* metadata_;
    QPushButton* undo_;
    PhotoActionButton* reset_;
    PhotoActionButton* save_;
    PhotoActionButton* share_;
};

}  // namespace vorela
