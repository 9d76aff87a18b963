#pragma once

#include <QImage>
#include <QCoro/QCoroTask>
#include <QList>
#include <functional>

#include "modules/photo_editor/watermark_editor_model.h"
#include "ui/navigation/screen.h"

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QSlider;

namespace vorela {

class TitleBar;

// "Protección de contenido": adds, edits, places and removes the text
// watermarks on a copy of the editor's list. Only "Aplicar" (the elements
// with text) and "Quitar todo" (an empty list) hand a list back; the back
// button leaves the editor's list as it was.
class WatermarkEditorScreen : public Screen {
    Q_OBJECT
public:
    static constexpr int kWideFromWidth = 900;

    WatermarkEditorScreen(QString photoPath, QList<WatermarkElement> elements, QWidget* parent = nullptr);

    void setOnDone(std::function<void(const QList<WatermarkElement>&)> onDone) { onDone_ = std::move(onDone); }
    const WatermarkEditorState& state() const { return state_; }
    bool usesWideLayout() const { return width() >= kWideFromWidth; }
    int panelWidth() const;
    // The displayed image rectangle inside the preview.
    QRectF imageRect() const;
    QWidget* preview() const { return preview_; }
    QLineEdit* textField() const { return field_; }
    QPushButton* addButton() const { return add_; }
    QPushButton* applyButton() const { return apply_; }
    QPushButton* removeButton() const { return remove_; }
    QPushButton* clearButton() const { return clear_; }
    QCheckBox* outlineSwitch() const { return outline_; }
    QCheckBox* repeatSwitch() const { return repeat_; }
    const QList<QSlider*>& sliders() const { return sliders_; }
    QList<QPushButton*> chips() const { return chips_; }
    bool isReady() const { return !image_.isNull() || loadFailed_; }

    void gesture(int phase, const QPointF& focal);  // 0 start, 1 update, 2 end
    void finish(const QList<WatermarkElement>& elements);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QCoro::Task<> loadPicture();
    void setState(WatermarkEditorState state);
    void rebuildChips();
    void setChipText(QPushButton* chip, const QString& label);
    void relayout();

    QString photoPath_;
    WatermarkEditorState state_;
    QImage image_;
    double aspect_ = 1;
    bool loadFailed_ = false;
    bool refreshing_ = false;
    std::function<void(const QList<WatermarkElement>&)> onDone_;
    TitleBar* titleBar_;
    QWidget* preview_;
    QWidget* panel_;
    QScrollArea* panelScroll_;
    QLabel* panelHeading_;
    QPushButton* add_;
    QWidget* chipStrip_;
    QHBoxLayout* chipLayout_;
    QList<QPushButton*> chips_;
    QLineEdit* field_;
    QCheckBox* outline_;
    QCheckBox* repeat_;
    QList<QSlider*> sliders_;
    QList<QLabel*> sliderValues_;
    QPushButton* remove_;
    QPushButton* clear_;
    QPushButton* apply_;
};

}  // namespace vorela
