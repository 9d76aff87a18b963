/*
 * Shows a list of project files as clickable rows, with a hint in their place when the list is
 * empty and a button for browsing below. setProjects rebuilds the rows from the paths it is given,
 * and each row's click comes out as projectChosen with its full path. The card opens and checks no
 * files: it only emits signals and leaves the work to their receivers.
 */
#include "modules/video_editor/widgets/workspace/recent_projects_card.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/theme/palette.h"
#include "modules/video_editor/widgets/workspace/workspace_style.h"
#include "ui/kit/buttons.h"
#include "ui/kit/material_icon.h"

namespace vorela {

namespace ui = workspace_ui;

namespace {

// One row of the list, painted by hand but still a real button, so it inherits click and keyboard
// handling. It keeps the full path for the folder line, while the button text holds only the file
// name.
class RecentRow : public QAbstractButton {
public:
    RecentRow(const QString& path, QWidget* parent) : QAbstractButton(parent), path_(path) {
        setObjectName(QStringLiteral("recentProject"));
        // Drops only the last suffix, so "trip.v2.abc" is shown as "trip.v2".
        setText(QFileInfo(path).completeBaseName());
        setToolTip(QDir::toNativeSeparators(path));
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(52);
    }
    QSize sizeHint() const override { return {320, 52}; }

protected:
    // The fill depends on underMouse() at paint time, so entering and leaving must both ask for a
    // repaint.
    void enterEvent(QEnterEvent*) override { update(); }
    void leaveEvent(QEvent*) override { update(); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
        p.setPen(Qt::NoPen);
        p.setBrush(palette::color(0xFFFFFFFF, underMouse() ? 0.10 : 0.04));
        p.drawRoundedRect(r, 12, 12);
        paintMaterialIcon(p, QRectF(r.left() + 10, r.center().y() - 11, 22, 22), materialGlyph(ui::kMovie),
                          QColor::fromRgba(palette::cyan));
        const double x = r.left() + 42;
        // Leaves 8 pixels free on the right. In a row 320 wide, r runs from 1 to 319, x is 43 and
        // w is 268.
        const int w = int(r.right() - x - 8);
        p.setPen(Qt::white);
        p.setFont(ui::font(14, QFont::Bold));
        p.drawText(QRectF(x, r.top() + 6, w, 20), Qt::AlignVCenter | Qt::AlignLeft,
                   p.fontMetrics().elidedText(text(), Qt::ElideRight, w));
        p.setPen(palette::color(palette::lavender));
        p.setFont(ui::font(11));
        // Elided in the middle, which keeps both the start of the path and the innermost folder
        // readable.
        p.drawText(QRectF(x, r.top() + 26, w, 18), Qt::AlignVCenter | Qt::AlignLeft,
                   p.fontMetrics().elidedText(QDir::toNativeSeparators(QFileInfo(path_).absolutePath()),
                                              Qt::ElideMiddle, w));
    }

private:
    QString path_;
};

}  // namespace

RecentProjectsCard::RecentProjectsCard(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("recentProjectsCard"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 18, 18, 18);
    layout->setSpacing(8);
    auto* heading = new QHBoxLayout;
    heading->setSpacing(8);
    heading->addWidget(new IconGlyph(materialGlyph(ui::kHistory), 22, QColor::fromRgba(palette::gold), this));
    heading->addWidget(ui::label(QStringLiteral("Proyectos recientes"), 17, QFont::Black, Qt::white, this), 1);
    layout->addLayout(heading);
    empty_ = ui::label(QStringLiteral("Todavía no hay proyectos guardados. Carga un video para empezar y usa "
                                      "«Guardar proyecto» para seguir otro día."),
                       13, QFont::Normal, palette::color(palette::lavender), this, true);
    layout->addWidget(empty_);
    list_ = new QVBoxLayout;
    list_->setSpacing(6);
    layout->addLayout(list_);
    open_ = new OutlinedButton(QStringLiteral("Abrir proyecto"), this);
    open_->setObjectName(QStringLiteral("openProjectButton"));
    open_->setMinimumHeight(40);
    layout->addWidget(open_);
    connect(open_, &QPushButton::clicked, this, &RecentProjectsCard::browseRequested);
}

void RecentProjectsCard::setProjects(const QStringList& paths) {
    // An unchanged list keeps its rows and their hover state. A first call with an empty list also
    // ends here, which is fine because the hint is visible from construction.
    if (paths == paths_ && (list_->count() > 0 || paths.isEmpty())) return;
    paths_ = paths;
    while (QLayoutItem* item = list_->takeAt(0)) {
        // A layout item doesn't own its widget, so both are deleted; dropping the item alone would
        // leave the old row on the card.
        delete item->widget();
        delete item;
    }
    for (const QString& path : paths) {
        auto* row = new RecentRow(path, this);
        // The path is captured by value because the loop's reference is gone by the time of a
        // click.
        connect(row, &QAbstractButton::clicked, this, [this, path] { emit projectChosen(path); });
        list_->addWidget(row);
    }
    empty_->setVisible(paths.isEmpty());
}

void RecentProjectsCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    ui::paintCard(p, QRectF(rect()), 20);
}

}  // namespace vorela
