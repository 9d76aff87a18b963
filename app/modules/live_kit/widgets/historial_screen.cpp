/*
 * Shows the logged draws, for one tool or for all, and exports the same selection as a CSV file.
 * reload reads the log into records_, which feeds the view, the empty card, the export button's
 * state and the export itself, so the file holds the rows last loaded and not later draws. The
 * view keeps its own copy of the list and paints the rows directly, without a widget for each.
 */
#include "modules/live_kit/widgets/historial_screen.h"

#include <QDir>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/platform/services.h"
#include "core/theme/palette.h"
#include "modules/live_kit/widgets/live_cards.h"
#include "modules/live_kit/widgets/live_header.h"
#include "ui/kit/buttons.h"
#include "ui/kit/material_icon.h"
#include "ui/kit/scroll_area.h"
#include "ui/kit/text_block.h"

namespace vorela::live {

HistorialScreen::HistorialScreen(const QString& tool, QWidget* parent)
    : Screen(parent), tool_(tool), backdrop_(QStringLiteral(":/assets/images/fondo.png"), 0.76, 0.9) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    header_ = new LiveHeader(QStringLiteral("Historial"), 20, this);
    header_->setSubtitle(tool.isEmpty() ? QStringLiteral("Todos los sorteos") : tool);
    column->addWidget(header_);

    auto* body = new QWidget(this);
    auto* inner = new QVBoxLayout(body);
    inner->setContentsMargins(20, 8, 20, 20);
    inner->setSpacing(12);
    export_ = new FilledButton(QStringLiteral("Exportar CSV"), body);
    export_->setIcon(materialIcon(QStringLiteral("download"), Qt::white, 20));
    inner->addWidget(export_, 0, Qt::AlignRight);
    connect(export_, &QPushButton::clicked, this, [this] { exportCsv(); });
    empty_ = new EmptyStateCard({QStringLiteral(":/assets/images/logo.png"), 80,
                                 QStringLiteral("Aún no hay sorteos"),
                                 18,
                                 QStringLiteral("Cada giro, reparto y sorteo queda anotado aquí con su semilla."),
                                 QString(),
                                 {}},
                                body);
    inner->addWidget(empty_);
    view_ = new DrawLogView;
    inner->addWidget(makeTransparentScrollArea(view_, body), 1);
    column->addWidget(body, 1);
    // Comes last because reload uses view_, empty_ and export_, which must exist by then.
    reload();
}

// An empty tool_ lets every record through; otherwise the name must match exactly.
void HistorialScreen::reload() {
    records_.clear();
    for (const DrawRecord& r : DrawLog().entries())
        if (tool_.isEmpty() || r.tool == tool_) records_.append(r);
    view_->setRecords(records_);
    empty_->setVisible(records_.isEmpty());
    export_->setEnabled(!records_.isEmpty());
}

// Gives the path of the written file, or nothing after telling the user why it failed. On 14 March
// 2025 at 21:07:05 the file is VORELA/historial-sorteos-20250314-210705.csv under the documents
// folder.
std::optional<QString> HistorialScreen::exportCsv() {
    const auto folders = services().folders;
    const QString base = folders ? folders->documentsDir() : QString();
    const QString dir = base.isEmpty() ? QString() : QDir(base).filePath(QStringLiteral("VORELA"));
    // mkpath also succeeds when the folder already exists, so this fails just when there is no
    // documents folder or the directory cannot be made.
    if (dir.isEmpty() || !QDir().mkpath(dir)) {
        showMessage(QStringLiteral("No se pudo exportar el historial: no hay carpeta de documentos."));
        return std::nullopt;
    }
    const QString path = QDir(dir).filePath(QStringLiteral("historial-sorteos-%1.csv")
                                                .arg(services().clock->now().toString(QStringLiteral("yyyyMMdd-HHmmss"))));
    QSaveFile file(path);
    // A byte-order mark so spreadsheets read the accents as UTF-8.
    const QByteArray bytes = QByteArray("\xEF\xBB\xBF") + DrawLog::toCsv(records_).toUtf8();
    // QSaveFile writes to a temporary file and puts it in place on commit, so a failed or short
    // write leaves no partial CSV and keeps an existing file of that name.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        showMessage(QStringLiteral("No se pudo exportar el historial."));
        return std::nullopt;
    }
    showMessage(QStringLiteral("Historial exportado: ") + QDir::toNativeSeparators(path));
    return path;
}

void HistorialScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    backdrop_.paint(p, size(), devicePixelRatioF());
}

DrawLogView::DrawLogView(QWidget* parent) : QWidget(parent) {}

void DrawLogView::setRecords(const QList<DrawRecord>& records) {
    records_ = records;
    // The height follows the record count, which gives the surrounding scroll area its range;
    // sizeHint must use the same formula.
    setMinimumHeight(int(records_.size()) * kRowHeight);
    updateGeometry();
    update();
}

QSize DrawLogView::sizeHint() const { return QSize(400, int(records_.size()) * kRowHeight); }

void DrawLogView::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Draws just the rows the repaint area touches, so a long log stays cheap to scroll: an area
    // from 2.5 to 4.2 row heights draws rows 2 to 4. With no records last is -1 and the loop does
    // not run.
    const int first = qMax(0, event->rect().top() / kRowHeight);
    const int last = qMin(int(records_.size()) - 1, event->rect().bottom() / kRowHeight);
    const QFont resultFont = robotoFont(16, QFont::Black);
    const QFont detailFont = robotoFont(12, QFont::Medium);
    for (int i = first; i <= last; ++i) {
        const DrawRecord& r = records_[i];
        // Each card is 8 pixels shorter than its row, which leaves the gap between cards.
        const QRectF row(0, i * kRowHeight, width(), kRowHeight - 8);
        QPainterPath path;
        path.addRoundedRect(row, 16, 16);
        p.fillPath(path, palette::color(palette::surfaceNavy, 0.78));
        p.setPen(QPen(palette::color(palette::cyan, 0.2), 1));
        p.drawPath(path);
        const QRectF text = row.adjusted(16, 10, -16, -10);
        p.setPen(Qt::white);
        p.setFont(resultFont);
        const QFontMetricsF rm(resultFont);
        // The top line is split 62 to 38 between result and time. In a view 400 wide the text area
        // is 368, so the result gets about 228 pixels and is elided beyond that, never running
        // into the time.
        p.drawText(QRectF(text.left(), text.top(), text.width() * 0.62, rm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   rm.elidedText(r.result, Qt::ElideRight, text.width() * 0.62));
        p.setFont(detailFont);
        const QFontMetricsF dm(detailFont);
        p.setPen(palette::color(palette::lavender));
        // Uses the result font's height, not the detail font's, so that both texts are centred on
        // the same line.
        p.drawText(QRectF(text.left() + text.width() * 0.62, text.top(), text.width() * 0.38, rm.height()),
                   Qt::AlignRight | Qt::AlignVCenter, r.time.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
        const QString detail = drawDetailLine(r);
        // Placed up from the bottom edge of the text area, so its position does not depend on the
        // height of the result line.
        p.drawText(QRectF(text.left(), text.bottom() - dm.height(), text.width(), dm.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, dm.elidedText(detail, Qt::ElideRight, text.width()));
    }
}

}  // namespace vorela::live
