#pragma once

#include <QImage>
#include <QCoro/QCoroTask>
#include <QList>
#include <functional>

#include "modules/photo_editor/face_censor_review.h"
#include "ui/navigation/screen.h"

class QAbstractButton;
class QLabel;
class QPushButton;
class QSlider;
class QVBoxLayout;

namespace vorela {

class PhotoActionButton;
class TitleBar;

// The censor screen. Opened after the automatic search it lists the faces
// found as numbered boxes (a click on a box, or its tick, leaves it out);
// opened for manual marking it starts with one circle. Circles are added
// with "Añadir área", dragged over a face and sized with "Área"; everything
// is censored together by "Aplicar censura", which writes the new file and
// closes the screen.
class ManualFaceCensorScreen : public Screen {
    Q_OBJECT
public:
    using Applied = std::function<void(const QString& path, int faceCount, bool manualOnly)>;

    ManualFaceCensorScreen(QString sourcePath, FaceCensorStyle style, QList<FaceBox> faces, bool manual,
                           QWidget* parent = nullptr);

    void setOnApplied(Applied onApplied) { onApplied_ = std::move(onApplied); }
    const FaceCensorReview& review() const { return review_; }
    // The image rectangle inside the picture area, in screen coordinates.
    QRectF imageRect() const;
    QWidget* pictureArea() const { return area_; }
    PhotoActionButton* applyButton() const { return apply_; }
    QSlider* areaSlider() const { return areaSlider_; }
    QPushButton* addAreaButton() const { return addArea_; }
    bool isReady() const { return !image_.isNull() || loadFailed_; }

    // The actions behind the controls.
    void pointerAt(const QPointF& pointInArea, bool press);
    void toggleFace(int index);
    QCoro::Task<> applyCensor();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QCoro::Task<> loadPicture();
    void setReview(FaceCensorReview review);
    void relayout();

    QString sourcePath_;
    bool manual_;
    FaceCensorReview review_;
    QImage image_;
    bool loadFailed_ = false;
    Applied onApplied_;
    TitleBar* titleBar_;
    QWidget* area_;
    QWidget* panel_;
    QList<QAbstractButton*> faceChecks_;
    QAbstractButton* pixelChoice_;
    QAbstractButton* barChoice_;
    QPushButton* addArea_;
    QPushButton* removeArea_;
    QSlider* areaSlider_;
    QLabel* countLabel_;
    PhotoActionButton* apply_;
};

}  // namespace vorela
