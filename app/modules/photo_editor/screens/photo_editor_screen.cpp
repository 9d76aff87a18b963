/*
 * Puts one photo-editing session on screen and runs the flows around it: picking a photo,
 * previewing, censoring faces, adding watermarks and saving a copy. The state lives in the
 * session; its changed signal leads to sync(), which refreshes the widgets, starts a decode when
 * the photo is new and asks the renderer for a matching preview. Dialogs, decoding and the face
 * search are awaited in coroutines that hold a guarded pointer, because the screen can be
 * destroyed during a wait. The censor and watermark screens report back through callbacks that
 * write to the session, not to the widgets.
 */
#include "modules/photo_editor/screens/photo_editor_screen.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QFileDialog>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>
#include <QCoro/QCoroSignal>

#include "core/platform/services.h"
#include "core/theme/palette.h"
#include "modules/photo_editor/face_censor_review.h"
#include "modules/photo_editor/photo_editor_session.h"
#include "media/photo_files.h"
#include "modules/photo_editor/photo_preview_image.h"
#include "modules/photo_editor/photo_preview_math.h"
#include "modules/photo_editor/photo_preview_renderer.h"
#include "modules/photo_editor/photo_render_pipeline.h"
#include "modules/photo_editor/screens/manual_face_censor_screen.h"
#include "modules/photo_editor/screens/watermark_editor_screen.h"
#include "modules/photo_editor/widgets/busy_overlay.h"
#include "modules/photo_editor/widgets/photo_dialogs.h"
#include "modules/photo_editor/widgets/photo_preview_view.h"
#include "modules/photo_editor/widgets/photo_tools_panel.h"
#include "modules/photo_editor/widgets/photo_ui_style.h"
#include "ui/kit/buttons.h"
#include "ui/kit/material_icon.h"
#include "ui/kit/scroll_area.h"
#include "ui/kit/title_bar.h"

namespace vorela {
namespace {

// Limit handed to the decoder for the reduced copy. The photo's own size travels beside that copy
// in PreviewPhoto, so the pixel count used in sync() does not shrink with this number.
constexpr int kPreviewMaxSide = 1600;
constexpr int kGap = 16;

// The card shown before a photo is picked.
class EmptyCard : public QWidget {
public:
    explicit EmptyCard(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("photoEmptyCard"));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(32, 30, 32, 30);
        layout->setSpacing(14);
        layout->addWidget(new IconGlyph(materialGlyph(photo_ui::kSparkle), 72, QColor::fromRgba(palette::gold), this),
                          0, Qt::AlignHCenter);
        auto* title = photo_ui::label(QStringLiteral("Editor de Fotos"), 26, QFont::Black, Qt::white, this);
        title->setAlignment(Qt::AlignCenter);
        layout->addWidget(title);
        auto* text = photo_ui::label(
            QStringLiteral("Analiza la foto, detecta problemas y aplica mejoras específicas sin destruir calidad."),
            15, QFont::Normal, palette::color(palette::lavender), this, true);
        text->setAlignment(Qt::AlignCenter);
        layout->addWidget(text);
        button = new FilledButton(QStringLiteral("Elegir foto"), this);
        button->setObjectName(QStringLiteral("pickPhotoButton"));
        button->setMinimumHeight(46);
        layout->addWidget(button, 0, Qt::AlignHCenter);
    }
    // Public so that the screen can connect the click and keep the pointer; it holds the card
    // itself only as a plain QWidget.
    QPushButton* button = nullptr;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        photo_ui::paintCard(p, rect(), 26);
    }
};

// Accepts exactly one URL, and only if it is local and names an existing regular file, so folders,
// web links and multiple files are refused. The file's content is not looked at here. Drag enter
// and drop share this test, so the cursor feedback and the drop agree.
bool isLocalPictureDrop(const QMimeData* mime) {
    if (!mime || !mime->hasUrls() || mime->urls().size() != 1) return false;
    const QUrl url = mime->urls().first();
    return url.isLocalFile() && QFileInfo(url.toLocalFile()).isFile();
}

}  // namespace

// The session is created first because the tools panel takes it as an argument. The empty card and
// the tools scroll area are built in the body, and the closing sync() needs them all: it ends in
// relayout(), which dereferences them.
PhotoEditorScreen::PhotoEditorScreen(QWidget* parent)
    : Screen(parent),
      session_(new PhotoEditorSession({}, this)),
      titleBar_(new TitleBar(QStringLiteral("Editor de Fotos"), this)),
      pickAnother_(new IconButton(materialGlyph(photo_ui::kPhotoLibrary), QStringLiteral("Elegir otra foto"), this)),
      emptyCard_(nullptr),
      preview_(new PhotoPreviewView(this)),
      panel_(new PhotoToolsPanel(session_, nullptr)),
      panelScroll_(nullptr),
      overlay_(new BusyOverlay(this)),
      renderer_(new PhotoPreviewRenderer(this)) {
    setObjectName(QStringLiteral("photoEditorScreen"));
    setAcceptDrops(true);
    titleBar_->addAction(pickAnother_);
    connect(pickAnother_, &QAbstractButton::clicked, this, [this] { session_->pickImage(); });
    auto* empty = new EmptyCard(this);
    emptyCard_ = empty;
    pickButton_ = empty->button;
    connect(pickButton_, &QPushButton::clicked, this, [this] { session_->pickImage(); });
    panelScroll_ = makeTransparentScrollArea(panel_, this);
    panelScroll_->setObjectName(QStringLiteral("photoToolsScroll"));
    overlay_->hide();

    connect(overlay_, &BusyOverlay::cancelRequested, session_, &PhotoEditorSession::cancelBusyWork);
    connect(panel_, &PhotoToolsPanel::faceCensorRequested, this, [this] { openFaceCensor(); });
    connect(panel_, &PhotoToolsPanel::watermarkRequested, this, &PhotoEditorScreen::editWatermark);
    connect(session_, &PhotoEditorSession::changed, this, &PhotoEditorScreen::sync);
    connect(session_, &PhotoEditorSession::message, this, [this](const QString& text) { showMessage(text); });
    connect(session_, &PhotoEditorSession::saveAsOffered, this, [this](const QString& file) { offerSaveAs(file); });
    // The image arrives with the state it was rendered from, and the two are handed on as a pair;
    // the session may have newer settings by then.
    connect(renderer_, &PhotoPreviewRenderer::rendered, this, [this](const QImage& image, const PhotoPreviewState& s) {
        preview_->setRenderedPreview(image, s);
    });

    // The context limits each key to times when the focus is on this screen or one of its
    // children, so it does not fire while another part of the window has the focus.
    const auto shortcut = [this](QKeySequence::StandardKey key, auto action) {
        auto* s = new QShortcut(key, this);
        s->setContext(Qt::WidgetWithChildrenShortcut);
        connect(s, &QShortcut::activated, this, action);
    };
    shortcut(QKeySequence::Open, [this] { session_->pickImage(); });
    shortcut(QKeySequence::Save, [this] { session_->saveOnly(); });
    shortcut(QKeySequence::Undo, [this] { session_->undoLastDestructiveEdit(); });
    sync();
}

PhotoEditorScreen::~PhotoEditorScreen() = default;

bool PhotoEditorScreen::usesWideLayout() const { return photoEditorUsesWideLayout(width()); }

// The session is asked first because the source path may only be dereferenced when there is a
// photo. The preview is asked as well, since previewPath_ is set even when a decode brought no
// image.
bool PhotoEditorScreen::previewIsCurrent() const {
    return session_->hasPhoto() && previewPath_ == *session_->settings().sourcePath && preview_->hasPhoto();
}

// Copies the whole session state into the widgets, so any change in the session can be answered by
// calling it again. Repeated calls are cheap for decoding: a path already shown or already loading
// starts nothing new.
void PhotoEditorScreen::sync() {
    const bool photo = session_->hasPhoto();
    pickAnother_->setVisible(photo);
    emptyCard_->setVisible(!photo);
    preview_->setVisible(photo);
    panelScroll_->setVisible(photo);
    overlay_->setVisible(session_->busy());
    overlay_->setMessage(session_->overlayMessage());
    overlay_->setProgress(session_->busyProgress());
    // The empty card and the tools scroll area are created after the overlay and so stack above
    // it; without raising, they would cover it while work runs.
    if (session_->busy()) overlay_->raise();
    overlay_->setCancellable(session_->canCancelBusyWork());
    const PhotoEditSettings& s = session_->settings();
    PhotoPreviewState state;
    state.adjustments = s.adjustments;
    state.rotationTurns = s.rotationTurns;
    state.squareCrop = s.squareCrop;
    state.showOriginal = session_->showOriginal();
    state.watermarks = s.watermarks;
    state.badge = session_->badgeText();
    preview_->setState(state);
    if (photo && *s.sourcePath != previewPath_ && *s.sourcePath != loadingPath_) loadPreview();
    // The renderer still holds the previous photo until the decode is done, so nothing is
    // requested before the paths match. showPreviewWhenDecoded() calls sync() again, and that call
    // makes the request.
    if (photo && previewPath_ == *s.sourcePath) {
        // The product is computed in 64 bits: 50000 x 50000 is 2,500,000,000 pixels, more than a
        // 32-bit int can hold.
        const QSize own = preview_->photoSize();
        renderer_->request(state, s.aiTool, renderUsesFullPass(s.aiTool, *s.sourcePath, qint64(own.width()) * own.height()));
    }
    relayout();
}

// Records the path before the decode starts, so that a sync() arriving meanwhile does not start a
// second one for the same photo. The new request number makes every earlier decode stale.
void PhotoEditorScreen::loadPreview() {
    const QString path = *session_->settings().sourcePath;
    loadingPath_ = path;
    const int request = ++previewRequest_;
    showPreviewWhenDecoded(path, request);
}

QCoro::Task<> PhotoEditorScreen::showPreviewWhenDecoded(QString path, int request) {
    QPointer<PhotoEditorScreen> guard(this);
    // A reduced copy for the screen.
    auto decoding = loadPreviewPhotoInJob(path, kPreviewMaxSide, this);
    const PreviewPhoto photo = co_await decoding;
    // The guard is tested first because previewRequest_ is a member and must not be read once the
    // screen is gone. If A is picked as request 1 and B as request 2, a late A finds 1 != 2 and
    // leaves B's loadingPath_ alone.
    if (!guard || request != previewRequest_) co_return;  // another photo was picked meanwhile
    loadingPath_.clear();
    // Set even if the image is null; otherwise the sync() below would see an unshown path and
    // decode the same file again, without end.
    previewPath_ = path;
    preview_->setPhoto(photo.image, photo.photoSize);
    renderer_->setSource(photo.image);
    sync();
}

// Places everything by hand. Without a photo only the title, overlay and empty card are placed;
// the preview and panel are hidden then and get their geometry once a photo arrives, through
// sync().
void PhotoEditorScreen::relayout() {
    const int w = width(), h = height();
    const int titleHeight = titleBar_->height();
    titleBar_->setGeometry(12, 8, w - 24, titleHeight);
    overlay_->setGeometry(rect());
    const QRect content(kGap, 8 + titleHeight + 8, w - 2 * kGap, h - titleHeight - 16 - kGap);
    if (!session_->hasPhoto()) {
        const int cardWidth = std::min(520, content.width());
        // Qt layouts return -1 when their height does not depend on the width; the size hint is
        // used in that case.
        const int cardHeight = emptyCard_->layout()->heightForWidth(cardWidth) > 0
                                   ? emptyCard_->layout()->heightForWidth(cardWidth)
                                   : emptyCard_->sizeHint().height();
        emptyCard_->setGeometry(content.center().x() - cardWidth / 2,
                                std::max(content.top(), content.center().y() - cardHeight / 2), cardWidth,
                                std::min(cardHeight, content.height()));
        return;
    }
    const bool wide = usesWideLayout();
    // Done before sizeHint() is read below, so the height is measured in the form that will be
    // shown.
    panel_->setCompact(!wide);
    if (wide) {
        const int total = std::min(content.width(), kPhotoEditorMaxWidth);
        const int left = content.left() + (content.width() - total) / 2;
        const int panelWidth = kPhotoToolsPanelWidth;
        preview_->setGeometry(left, content.top(), total - panelWidth - kGap, content.height());
        panelScroll_->setGeometry(left + total - panelWidth, content.top(), panelWidth, content.height());
    } else {
        const int wanted = panel_->sizeHint().height();
        // The panel takes at most 55% of the window and scrolls beyond that. With h = 800 and a
        // title of 48, content is 720 high and the panel at most 440, which leaves the preview 720
        // - 440 - 16 = 264.
        const int panelHeight = std::min(wanted, int(h * 0.55));
        const int previewHeight = std::max(120, content.height() - panelHeight - kGap);
        preview_->setGeometry(content.left(), content.top(), content.width(), previewHeight);
        panelScroll_->setGeometry(content.left(), content.top() + previewHeight + kGap, content.width(),
                                  content.bottom() - (content.top() + previewHeight + kGap) + 1);
    }
}

void PhotoEditorScreen::resizeEvent(QResizeEvent*) { relayout(); }

void PhotoEditorScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QLinearGradient g(0, 0, width(), height());
    g.setColorAt(0, QColor::fromRgba(0xFF07071A));
    g.setColorAt(0.5, QColor::fromRgba(0xFF10143B));
    g.setColorAt(1, QColor::fromRgba(0xFF240E3D));
    p.fillRect(rect(), g);
}

void PhotoEditorScreen::dragEnterEvent(QDragEnterEvent* event) {
    if (isLocalPictureDrop(event->mimeData())) event->acceptProposedAction();
}

void PhotoEditorScreen::dropEvent(QDropEvent* event) {
    if (!isLocalPictureDrop(event->mimeData())) return;
    event->acceptProposedAction();
    session_->openPhoto(event->mimeData()->urls().first().toLocalFile());
}

// Asks for a style, searches for faces, then opens the review with the boxes found, or offers
// manual marking if the search came back with a message for that. Every wait is followed by the
// guard check before any member is used.
QCoro::Task<> PhotoEditorScreen::openFaceCensor() {
    if (!session_->hasPhoto() || session_->busy()) co_return;
    QPointer<PhotoEditorScreen> guard(this);
    auto* sheet = new FaceCensorChoiceSheet;
    sheet->open(this);
    const int result = co_await qCoro(sheet, &PhotoCardDialog::finished);
    if (!guard) co_return;
    const std::optional<FaceCensorStyle> style = FaceCensorChoiceSheet::styleForResult(result);
    if (!isMounted() || !style) co_return;
    auto search = session_->findFacesForCensor();
    const FaceSearchOutcome outcome = co_await search;
    // A dropped outcome ends the flow silently, before its message or boxes are looked at.
    if (!guard || !isMounted() || outcome.dropped) co_return;
    if (outcome.manualOfferMessage) {
        auto offer = offerManualFaceCensor(*style, *outcome.manualOfferMessage);
        co_await offer;
        co_return;
    }
    reviewFaces(*style, outcome.boxes, false);
}

QCoro::Task<> PhotoEditorScreen::offerManualFaceCensor(FaceCensorStyle style, QString message) {
    QPointer<PhotoEditorScreen> guard(this);
    auto* dialog = new ManualCensorOfferDialog(message);
    dialog->open(this);
    const int result = co_await qCoro(dialog, &PhotoCardDialog::finished);
    if (!guard || !isMounted() || result != PhotoCardDialog::Accepted) co_return;
    auto t = openManualFaceCensor(style);
    co_await t;
}

// Tests photo and busy state again, because the session may have changed while the offer dialog
// was open.
QCoro::Task<> PhotoEditorScreen::openManualFaceCensor(FaceCensorStyle style) {
    if (!session_->hasPhoto() || session_->busy()) co_return;
    reviewFaces(style, {}, true);
}

// The origin is taken when the screen opens and returned with the result, so the session learns
// which photo the censored file was made from even if its own state has moved on. The callback
// belongs to the pushed screen, hence the guarded pointer instead of this.
void PhotoEditorScreen::reviewFaces(FaceCensorStyle style, QList<FaceBox> boxes, bool manual) {
    const PhotoOrigin origin = session_->origin();
    auto* screen = new ManualFaceCensorScreen(origin.sourcePath, style, boxes, manual);
    QPointer<PhotoEditorScreen> guard(this);
    screen->setOnApplied([guard, origin](const QString& path, int faces, bool manualOnly) {
        if (!guard) return;
        const QString done =
            manualOnly ? QStringLiteral("Censura manual aplicada.")
                       : QStringLiteral("Censura aplicada a %1 rostro(s). Puedes deshacer si no te gusta.").arg(faces);
        guard->session_->finishCensor(origin, path, done);
    });
    push(screen);
}

void PhotoEditorScreen::editWatermark() {
    if (!session_->hasPhoto()) return;
    auto* screen = new WatermarkEditorScreen(*session_->settings().sourcePath, session_->settings().watermarks);
    // The callback needs only the session, so that is what it guards.
    QPointer<PhotoEditorSession> session(session_);
    screen->setOnDone([session](const QList<WatermarkElement>& elements) {
        if (session) session->setWatermarks(elements);
    });
    push(screen);
}

QCoro::Task<> PhotoEditorScreen::offerSaveAs(QString renderedFile) {
    QPointer<PhotoEditorScreen> guard(this);
    auto* dialog = new SaveAsOfferDialog;
    dialog->open(this);
    const int result = co_await qCoro(dialog, &PhotoCardDialog::finished);
    if (!guard || !isMounted() || result != PhotoCardDialog::Accepted) co_return;
    // The extension follows the rendered file and is used for the suggested name, the dialog
    // filter and a missing suffix.
    const QString ext = extensionFromPath(renderedFile);
    const QString suggested = QDir(services().folders ? services().folders->picturesDir() : QDir::homePath())
                                  .filePath(QStringLiteral("GL_%1.%2").arg(nowMilliseconds()).arg(ext));
    QString target = QFileDialog::getSaveFileName(this, QStringLiteral("Guardar como"), suggested,
                                                  QStringLiteral("Imagen (*.%1)").arg(ext));
    // The file dialog runs its own event loop, so the screen can disappear while it is open; an
    // empty target means the user cancelled.
    if (target.isEmpty() || !guard || !isMounted()) co_return;
    // With a jpg file, "foto" becomes "foto.jpg"; a suffix the user typed is kept.
    if (QFileInfo(target).suffix().isEmpty()) target += u'.' + ext;
    auto copying = session_->saveCopyAs(renderedFile, target);
    co_await copying;
}

}  // namespace vorela
