/*
 * Shows a photo with its detected faces and hand-placed circles, lets the user choose what to
 * censor and writes the censored photo. The whole editing state is one FaceCensorReview: buttons,
 * check boxes, the slider and the pointer each derive a changed copy and pass it to setReview,
 * which stores it and refreshes the controls and the picture. The photo is decoded in the
 * background, and the review works with a size of 1 × 1 until then. After a successful write the
 * screen pops itself and then calls onApplied_.
 */
#include "modules/photo_editor/screens/manual_face_censor_screen.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QSlider>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include "core/platform/services.h"
#include "core/theme/palette.h"
#include "media/photo_error.h"
#include "modules/photo_editor/photo_preview_image.h"
#include "modules/photo_editor/widgets/photo_action_button.h"
#include "modules/photo_editor/widgets/photo_tool_button.h"
#include "modules/photo_editor/widgets/panel_slider.h"
#include "modules/photo_editor/widgets/photo_ui_style.h"
#include "ui/kit/buttons.h"
#include "ui/kit/title_bar.h"

namespace vorela {
namespace {

constexpr int kSliderSteps = 1000;
// The upper bound of the panel's height; relayout lets it shrink to 110 when its contents need
// less.
constexpr int kPanelHeight = 150;

// The review of found faces has no circle until one is added.
QString hintText(const FaceCensorReview& review) {
    if (review.areas.isEmpty() && !review.faces.isEmpty())
        return QStringLiteral("Haz clic en un rostro para dejarlo sin censura. Con «Añadir área» marcas otro a mano.");
    return QStringLiteral("Haz clic y arrastra el círculo sobre la cara. Ajusta el tamaño en el panel inferior.");
}

// The picture with the faces and circles; forwards the pointer.
class CensorPictureArea : public QWidget {
public:
    // Keeps only the picture. The review is read from the screen on each paint, so a change shows
    // once update() is called. The screen is also the parent widget and so outlives this one.
    explicit CensorPictureArea(ManualFaceCensorScreen* screen) : QWidget(screen), screen_(screen) {
        setObjectName(QStringLiteral("censorPictureArea"));
        setCursor(Qt::CrossCursor);
    }
    QImage image;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        QPainterPath frame;
        frame.addRoundedRect(QRectF(rect()), 20, 20);
        p.fillPath(frame, Qt::black);
        p.setClipPath(frame);
        const FaceCensorReview& r = screen_->review();
        // pointerAt computes its rectangle with the same function and the same size, so clicks
        // land on what is drawn here. Change both together.
        const QRectF shown = face_review::displayedImageRect(size(), r.aspect());
        if (!image.isNull()) p.drawImage(shown, image);
        // Face boxes are stored in photo pixels. A photo 4000 wide shown 1000 wide gives sx =
        // 0.25, so a box starting at pixel 800 is drawn 200 from the picture's left edge.
        const double sx = shown.width() / r.imageWidth, sy = shown.height() / r.imageHeight;
        for (int i = 0; i < r.faces.size(); ++i) {
            const FaceBox& b = r.faces[i].box;
            const QRectF box(shown.left() + b.left * sx, shown.top() + b.top * sy, b.width() * sx, b.height() * sy);
            const bool on = r.faces[i].included;
            p.setPen(QPen(on ? QColor::fromRgba(palette::brandPink) : palette::color(0xFFFFFFFF, 0.6), 3,
                          on ? Qt::SolidLine : Qt::DashLine));
            p.setBrush(on ? palette::color(palette::brandPink, 0.14) : Qt::NoBrush);
            p.drawRoundedRect(box, 6, 6);
            // The number tag sits just above the box with a gap of 2, but is held at the picture's
            // top edge. For a face close to that edge it overlaps the box instead of leaving the
            // picture.
            const QRectF tag(box.left(), std::max(shown.top(), box.top() - 26), 26, 24);
            p.setPen(Qt::NoPen);
            p.setBrush(on ? QColor::fromRgba(palette::brandPink) : palette::color(0xFF555555));
            p.drawRoundedRect(tag, 6, 6);
            p.setFont(photo_ui::font(13, QFont::Black));
            p.setPen(Qt::white);
            p.drawText(tag, Qt::AlignCenter, QString::number(i + 1));
        }
        for (int i = 0; i < r.areas.size(); ++i) {
            const ManualFaceArea& a = r.areas[i];
            // Circles, unlike face boxes, are stored as fractions of the photo, so they need no
            // photo size.
            const QPointF c(shown.left() + shown.width() * a.centerX, shown.top() + shown.height() * a.centerY);
            // areaSize is a diameter relative to the width only, which keeps the shape round for
            // any aspect: 0.2 on a picture shown 1000 wide gives a radius of 100.
            const double radius = a.areaSize * shown.width() / 2;
            const bool selected = i == r.selectedArea;
            p.setPen(QPen(QColor::fromRgba(selected ? palette::cyan : palette::lavender), 3));
            p.setBrush(palette::color(palette::cyan, 0.16));
            p.drawEllipse(c, radius, radius);
        }
        const QFont f = photo_ui::font(13, QFont::Medium);
        const QRectF hint(16, height() - 52, width() - 32, 40);
        QPainterPath hintBox;
        hintBox.addRoundedRect(hint, 12, 12);
        p.fillPath(hintBox, palette::color(palette::night, 0.78));
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(hint.adjusted(10, 0, -10, 0), Qt::AlignCenter | Qt::TextWordWrap, hintText(r));
    }
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton) screen_->pointerAt(e->position(), true);
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        // Move events report no single button, so the held buttons are tested here rather than
        // button() as in the press handler.
        if (e->buttons() & Qt::LeftButton) screen_->pointerAt(e->position(), false);
    }

private:
    ManualFaceCensorScreen* screen_;
};

QAbstractButton* styleChoice(const QString& text, QWidget* parent) {
    auto* b = new OutlinedButton(text, parent);
    b->setCheckable(true);
    b->setMinimumWidth(80);
    b->setStyleSheet(QStringLiteral("QPushButton:checked { background-color: rgba(255, 47, 175, 0.85);"
                                    " border-color: #FF2FAF; }"));
    return b;
}

}  // namespace

// Both kinds of review start with a 1 × 1 photo, which keeps the divisions by its size valid until
// loadPicture supplies the real one.
ManualFaceCensorScreen::ManualFaceCensorScreen(QString sourcePath, FaceCensorStyle style, QList<FaceBox> faces,
                                               bool manual, QWidget* parent)
    : Screen(parent),
      sourcePath_(std::move(sourcePath)),
      manual_(manual),
      review_(manual ? FaceCensorReview::forManual(style, 1, 1) : FaceCensorReview::forFaces(faces, style, 1, 1)),
      titleBar_(new TitleBar(manual ? QStringLiteral("Censura manual") : QStringLiteral("Revisar rostros"), this)) {
    setObjectName(QStringLiteral("manualFaceCensorScreen"));
    area_ = new CensorPictureArea(this);
    panel_ = new QWidget(this);
    auto* column = new QVBoxLayout(panel_);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(10);

    auto* first = new QHBoxLayout;
    first->setSpacing(8);
    pixelChoice_ = styleChoice(QStringLiteral("Pixel"), panel_);
    barChoice_ = styleChoice(QStringLiteral("Barra"), panel_);
    // clicked is used, not toggled, because setChecked doesn't emit it: setReview can set the
    // buttons without calling itself again. Setting both also undoes Qt's own toggle, so clicking
    // the active style leaves it checked.
    connect(pixelChoice_, &QAbstractButton::clicked, this,
            [this] { setReview(face_review::setStyle(review_, FaceCensorStyle::pixel)); });
    connect(barChoice_, &QAbstractButton::clicked, this,
            [this] { setReview(face_review::setStyle(review_, FaceCensorStyle::blackBar)); });
    first->addWidget(pixelChoice_);
    first->addWidget(barChoice_);
    first->addSpacing(12);
    countLabel_ = photo_ui::label(QString(), 13, QFont::Bold, palette::color(palette::lavender), panel_);
    first->addWidget(countLabel_);
    auto* faceRow = new QHBoxLayout;
    faceRow->setSpacing(6);
    // The check boxes are created once, for the faces known now, and box i stands for face i from
    // then on.
    for (int i = 0; i < review_.faces.size(); ++i) {
        auto* check = new QCheckBox(QStringLiteral("Rostro %1").arg(i + 1), panel_);
        check->setFont(photo_ui::font(13, QFont::Bold));
        connect(check, &QCheckBox::clicked, this, [this, i] { toggleFace(i); });
        faceChecks_.append(check);
        faceRow->addWidget(check);
    }
    first->addLayout(faceRow);
    first->addStretch(1);
    column->addLayout(first);

    auto* second = new QHBoxLayout;
    second->setSpacing(8);
    second->addWidget(photo_ui::label(QStringLiteral("Área"), 13, QFont::Bold, Qt::white, panel_));
    areaSlider_ = new PanelSlider(panel_);
    areaSlider_->setObjectName(QStringLiteral("areaSlider"));
    areaSlider_->setRange(0, kSliderSteps);
    // valueChanged also fires for programmatic changes, which is why setReview blocks the slider's
    // signals.
    connect(areaSlider_, &QSlider::valueChanged, this, [this](int v) {
        if (!review_.hasSelection()) return;
        // Maps steps linearly onto the allowed sizes: 0 gives the minimum, 500 the midpoint and
        // 1000 the maximum.
        const double size = kManualAreaMin + (kManualAreaMax - kManualAreaMin) * v / double(kSliderSteps);
        if (std::abs(size - review_.shownAreaSize()) < 1e-9) return;
        setReview(face_review::setAreaSize(review_, size));
    });
    second->addWidget(areaSlider_, 1);
    addArea_ = new OutlinedButton(QStringLiteral("Añadir área"), panel_);
    removeArea_ = new OutlinedButton(QStringLiteral("Quitar área"), panel_);
    connect(addArea_, &QPushButton::clicked, this, [this] { setReview(face_review::addArea(review_)); });
    connect(removeArea_, &QPushButton::clicked, this,
            [this] { setReview(face_review::removeSelectedArea(review_)); });
    second->addWidget(addArea_);
    second->addWidget(removeArea_);
    apply_ = new PhotoActionButton(photo_ui::kFace, QStringLiteral("Aplicar censura"), true, panel_);
    apply_->setObjectName(QStringLiteral("applyCensorButton"));
    apply_->setMinimumWidth(190);
    connect(apply_, &QAbstractButton::clicked, this, [this] { applyCensor(); });
    second->addWidget(apply_);
    column->addLayout(second);

    // Must come after all the widgets are built, because it calls setReview once the photo has
    // arrived. The call below fills the controls for the time until then.
    loadPicture();
    setReview(review_);
}

// The screen can be closed while the decoding runs. The guard turns null then, and it has to be
// tested after the await before any member is touched.
QCoro::Task<> ManualFaceCensorScreen::loadPicture() {
    // The photo's size and a screen-sized copy, decoded off the UI thread.
    QPointer<ManualFaceCensorScreen> guard(this);
    auto decoding = loadPreviewPhotoInJob(sourcePath_, 1600, this);
    const PreviewPhoto loaded = co_await decoding;
    if (!guard) co_return;
    if (loaded.image.isNull()) {
        loadFailed_ = true;  // the size stays 1 × 1
    } else {
        image_ = loaded.image;
        static_cast<CensorPictureArea*>(area_)->image = image_;
        // Starts from the current review, not one saved before the await, so choices made while
        // the photo was loading are kept and only the size changes.
        FaceCensorReview r = review_;
        // At least 1, because painting and hit testing divide by these values.
        r.imageWidth = std::max(1, loaded.photoSize.width());
        r.imageHeight = std::max(1, loaded.photoSize.height());
        setReview(r);
    }
    update();
}

// In the screen's coordinates, whereas pointerAt and the painting use those of area_; the
// translation is the difference.
QRectF ManualFaceCensorScreen::imageRect() const {
    return face_review::displayedImageRect(area_->size(), review_.aspect()).translated(area_->pos());
}

// After construction, review_ is assigned only here, which keeps controls and picture in step with
// it. The argument is taken by value, so passing review_ itself is fine.
void ManualFaceCensorScreen::setReview(FaceCensorReview review) {
    review_ = std::move(review);
    pixelChoice_->setChecked(review_.style == FaceCensorStyle::pixel);
    barChoice_->setChecked(review_.style == FaceCensorStyle::blackBar);
    // Relies on the review holding at least as many faces as there are check boxes; a change that
    // shortens the list would read past its end.
    for (int i = 0; i < faceChecks_.size(); ++i) faceChecks_[i]->setChecked(review_.faces[i].included);
    countLabel_->setText(review_.faces.isEmpty()
                             ? QString()
                             : QStringLiteral("%1 de %2 rostro(s)").arg(review_.includedFaceCount()).arg(review_.faces.size()));
    {
        // Without the blocker, setValue would trigger the slider's handler, and the size rounded
        // to one of the slider's steps would replace the exact one in the review.
        const QSignalBlocker block(areaSlider_);
        areaSlider_->setValue(int(std::lround((review_.shownAreaSize() - kManualAreaMin) /
                                              (kManualAreaMax - kManualAreaMin) * kSliderSteps)));
    }
    areaSlider_->setEnabled(review_.hasSelection() && !review_.applying);
    removeArea_->setEnabled(review_.hasSelection() && !review_.applying);
    addArea_->setEnabled(!review_.applying);
    apply_->setEnabled(review_.canApply());
    apply_->setText(review_.applying ? QStringLiteral("Aplicando...") : QStringLiteral("Aplicar censura"));
    apply_->setSpinning(review_.applying);
    // The picture area holds no copy of the review, so it has to be told to repaint.
    area_->update();
}

// Takes a point in the coordinates of area_. A press is tested against the circles first and then
// the face boxes, so a circle lying over a face can still be grabbed. While a write is running the
// pointer is ignored.
void ManualFaceCensorScreen::pointerAt(const QPointF& point, bool press) {
    if (review_.applying) return;
    const QRectF shown = face_review::displayedImageRect(area_->size(), review_.aspect());
    if (press) {
        // A click on a face box (outside every circle) leaves it out or takes it back.
        bool onCircle = false;
        for (const ManualFaceArea& a : review_.areas) {
            const QPointF c(shown.left() + shown.width() * a.centerX, shown.top() + shown.height() * a.centerY);
            const QPointF d = point - c;
            const double radius = a.areaSize * shown.width() / 2;
            // Compares squared distances, and a point exactly on the rim counts as inside.
            onCircle = onCircle || d.x() * d.x() + d.y() * d.y() <= radius * radius;
        }
        const double sx = shown.width() / review_.imageWidth, sy = shown.height() / review_.imageHeight;
        for (int i = 0; i < review_.faces.size() && !onCircle; ++i) {
            const FaceBox& b = review_.faces[i].box;
            const QRectF box(shown.left() + b.left * sx, shown.top() + b.top * sy, b.width() * sx, b.height() * sy);
            // The first box in list order wins where boxes overlap, and returning here keeps the
            // click from also acting on the circles.
            if (box.contains(point)) {
                toggleFace(i);
                return;
            }
        }
    }
    // Reached by drags, by presses on a circle and by presses that hit neither a circle nor a
    // face.
    setReview(face_review::pointerAt(review_, point, shown, press));
}

// Shared by the check boxes and clicks in the picture; setReview then brings the matching check
// box in line.
void ManualFaceCensorScreen::toggleFace(int index) { setReview(face_review::toggleFace(review_, index)); }

// Writes the censored photo while the review is marked as applying. On success the screen closes
// and reports the path; on failure it shows the error and becomes editable again.
QCoro::Task<> ManualFaceCensorScreen::applyCensor() {
    if (!review_.canApply()) co_return;
    QPointer<ManualFaceCensorScreen> guard(this);
    FaceCensorReview r = review_;
    r.applying = true;
    setReview(r);
    const QList<FaceBox> boxes = review_.boxesToCensor();
    // True when no detected face takes part, either because none was found or because all were
    // left out. It is fixed before the await, together with the boxes and the count, so the report
    // matches what was written.
    const bool manualOnly = review_.faces.isEmpty() || review_.includedFaceCount() == 0;
    const int count = int(boxes.size());
    try {
        auto writing = face_review::writeCensoredPhoto(sourcePath_, boxes, review_.style, manualOnly);
        const QString path = co_await writing;
        if (!guard || !isMounted()) co_return;
        // The callback is copied to a local because pop() may end the screen's life; after it,
        // only locals are used.
        const Applied done = onApplied_;
        pop();
        if (done) done(path, count, manualOnly);
        co_return;
    } catch (const std::exception& e) {
        if (!guard) co_return;
        debugLog(QStringLiteral("ERROR CENSURA MANUAL: ") + exceptionText(e));
        showMessage(QStringLiteral("Error: ") + exceptionText(e));
    }
    if (!guard) co_return;
    // Reads the review afresh instead of restoring an older copy, and clears the flag so that the
    // apply button can be used again.
    r = review_;
    r.applying = false;
    setReview(r);
}

// Stacks title, picture and panel. With a height of 700, a title of 40 and a panel of 150, the
// picture starts at 56 and is 470 high, ending at 526, and the panel starts at 538, which leaves a
// gap of 12. In a very low window the picture keeps a height of 100.
void ManualFaceCensorScreen::relayout() {
    const int titleHeight = titleBar_->height();
    titleBar_->setGeometry(12, 8, width() - 24, titleHeight);
    const int panelHeight = std::min(kPanelHeight, std::max(110, panel_->sizeHint().height()));
    const int top = 8 + titleHeight + 8;
    area_->setGeometry(16, top, width() - 32, std::max(100, height() - top - panelHeight - 24));
    panel_->setGeometry(16, height() - panelHeight - 12, width() - 32, panelHeight);
}

void ManualFaceCensorScreen::resizeEvent(QResizeEvent*) { relayout(); }

void ManualFaceCensorScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QLinearGradient g(0, 0, width(), height());
    g.setColorAt(0, QColor::fromRgba(0xFF07071A));
    g.setColorAt(1, QColor::fromRgba(0xFF10143B));
    p.fillRect(rect(), g);
    // Drawn by the screen at the panel's position, because child widgets are painted on top of
    // their parent and the controls therefore appear over the card.
    photo_ui::paintCard(p, panel_->geometry(), 18);
}

}  // namespace vorela
