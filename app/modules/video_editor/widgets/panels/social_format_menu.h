#pragma once

#include <QAbstractButton>
#include <QList>
#include <QSizeF>

#include "modules/video_editor/models/timeline_enums.h"
#include "modules/video_editor/widgets/panels/tool_panel_base.h"

class QPushButton;

namespace vorela {

// One canvas format to choose: a box of its shape, its ratio, its name and
// a check mark when it is the one being previewed.
class SocialFormatOption : public QAbstractButton {
    Q_OBJECT
public:
    SocialFormatOption(SocialFormat format, QWidget* parent);
    SocialFormat format() const { return format_; }
    void setChosen(bool chosen);
    bool isChosen() const { return chosen_; }
    QSize sizeHint() const override { return {300, 76}; }

    // The shape box: 62 high below ratio 0.8, 38 above 1.2, else 52; as wide
    // as height × ratio held to 34..88 (the source format counts as 16:9).
    static QSizeF thumbnailSize(SocialFormat format);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SocialFormat format_;
    bool chosen_ = false;
};

// The desktop "social" tool: the canvas formats previewed as a draft and
// committed with "Aplicar" (or dropped with "Cancelar" or the close button).
class SocialTimelineMenu : public ToolPanelBase {
    Q_OBJECT
public:
    SocialTimelineMenu(const VideoEditorContext& context, QWidget* parent);

protected:
    void refresh() override;

private:
    QList<SocialFormatOption*> options_;
    QAbstractButton* close_;
    QPushButton* cancel_;
    QPushButton* apply_;
};

}  // namespace vorela
