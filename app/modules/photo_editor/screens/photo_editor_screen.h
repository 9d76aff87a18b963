#pragma once

#include <QCoro/QCoroTask>
#include <QImage>
#include <QPointer>

#include "vision/face_censor_types.h"
#include "ui/navigation/screen.h"

class QPushButton;
class QScrollArea;

namespace vorela {

class BusyOverlay;
class IconButton;
class PhotoEditorSession;
class PhotoPreviewRenderer;
class PhotoPreviewView;
class PhotoToolsPanel;
class TitleBar;

// The photo editor: pick a photo, look at it, analyse, enhance, censor
// faces, add watermarks, then save or share. The screen shows its session
// and forwards the user's actions to it; dialogs and the censor and
// watermark screens are opened from here.
class PhotoEditorScreen : public Screen {
    Q_OBJECT
public:
    explicit PhotoEditorScreen(QWidget* parent = nullptr);
    ~PhotoEditorScreen() override;

    PhotoEditorSession* session() const { return session_; }
    PhotoPreviewView* preview() const { return preview_; }
    PhotoToolsPanel* toolsPanel() const { return panel_; }
    BusyOverlay* busyOverlay() const { return overlay_; }
    TitleBar* titleBar() const { return titleBar_; }
    IconButton* pickAnotherButton() const { return pickAnother_; }
    QWidget* emptyCard() const { return emptyCard_; }
    QPushButton* pickButton() const { return pickButton_; }
    bool usesWideLayout() const;
    // Resolves once the preview shows the current photo (tests, screenshots).
    bool previewIsCurrent() const;

    // The flows behind the buttons; each checks that the screen is still
    // shown after every wait.
    QCoro::Task<> openFaceCensor();
    QCoro::Task<> openManualFaceCensor(FaceCensorStyle style);
    QCoro::Task<> offerManualFaceCensor(FaceCensorStyle style, QString message);
    void editWatermark();
    QCoro::Task<> offerSaveAs(QString renderedFile);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void sync();
    void relayout();
    void loadPreview();
    QCoro::Task<> showPreviewWhenDecoded(QString path, int request);
    void reviewFaces(FaceCensorStyle style, QList<FaceBox> boxes, bool manual);

    PhotoEditorSession* session_;
    TitleBar* titleBar_;
    IconButton* pickAnother_;
    QWidget* emptyCard_;
    QPushButton* pickButton_;
    PhotoPreviewView* preview_;
    PhotoToolsPanel* panel_;
    QScrollArea* panelScroll_;
    BusyOverlay* overlay_;
    PhotoPreviewRenderer* renderer_;
    QString previewPath_;   // the photo the preview shows
    QString loadingPath_;   // the photo being decoded for it
    int previewRequest_ = 0;
};

}  // namespace vorela
