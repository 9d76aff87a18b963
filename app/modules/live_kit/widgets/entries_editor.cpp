/*
 * Builds an editable, numbered list of texts whose rows are live widgets: rows_ holds them in
 * order, and the entries are read back from their fields. Typed, imported and replaced entries all
 * pass through appendRow, while the calling method refreshes the empty line and emits changed once
 * for the whole operation. Both imports end in importEntries, whose returned text they send out as
 * a message. A row does not remove itself; it asks the editor, which finds its current index.
 */
#include "modules/live_kit/widgets/entries_editor.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/platform/services.h"
#include "core/theme/palette.h"
#include "modules/live_kit/text_limits.h"
#include "modules/live_kit/widgets/capped_fields.h"
#include "modules/live_kit/widgets/live_cards.h"
#include "modules/live_kit/widgets/plain_label.h"
#include "ui/kit/buttons.h"
#include "ui/kit/material_icon.h"
#include "ui/kit/text_block.h"

namespace vorela::live {

namespace {
constexpr int kBadge = 30;
constexpr int kBadgeLeft = 0;
}  // namespace

EditableListItem::EditableListItem(int number, const QString& text, const QString& hint, QWidget* parent)
    : QWidget(parent), number_(number) {
    auto* row = new QHBoxLayout(this);
    // The left margin of 42 pixels keeps the layout off the badge, which paintEvent draws and
    // which is no child widget.
    row->setContentsMargins(kBadge + 12, 0, 0, 0);
    row->setSpacing(8);
    field_ = new GrowingTextField(text, kMaxEntryLength, hint, this);
    row->addWidget(field_, 1, Qt::AlignVCenter);
    delete_ = new IconButton(QStringLiteral("delete_outline"), QStringLiteral("Eliminar"), this);
    delete_->setIconColor(palette::color(palette::lavender));
    row->addWidget(delete_, 0, Qt::AlignVCenter);
    connect(delete_, &QAbstractButton::clicked, this, [this] { emit removeRequested(this); });
}

void EditableListItem::setNumber(int number) {
    if (number_ == number) return;
    number_ = number;
    update();
}

void EditableListItem::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF badge(kBadgeLeft, (height() - kBadge) / 2.0, kBadge, kBadge);
    p.setPen(Qt::NoPen);
    p.setBrush(palette::color(palette::brandPink, 0.9));
    p.drawEllipse(badge);
    p.setPen(Qt::white);
    // Numbers up to 99 use size 13, 100 to 999 size 11 and larger ones size 9, as the circle stays
    // 30 pixels wide.
    p.setFont(robotoFont(number_ >= 1000 ? 9 : number_ >= 100 ? 11 : 13, QFont::Black));
    p.drawText(badge, Qt::AlignCenter, QString::number(number_));
}

EntriesEditor::EntriesEditor(const Texts& texts, const QStringList& entries, QWidget* parent)
    : QWidget(parent), texts_(texts) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(makeSectionTitle(texts.title, texts.titlePixelSize, this));

    auto* addRow = new QHBoxLayout;
    addRow->setSpacing(8);
    newEntry_ = new CappedLineEdit(kMaxEntryLength, texts.newHint, this);
    addRow->addWidget(newEntry_, 1);
    auto* plus = new IconButton(QStringLiteral("add"), QStringLiteral("Agregar"), this);
    // Matches the minimum height of 48 that CappedLineEdit sets for itself.
    plus->setDiameter(48);
    plus->setFilledBackground(true);
    plus->setIconColor(Qt::white);
    plus->setStyleSheet(QString());
    addRow->addWidget(plus);
    column->addLayout(addRow);
    connect(newEntry_, &QLineEdit::returnPressed, this, &EntriesEditor::addEntry);
    connect(plus, &QAbstractButton::clicked, this, &EntriesEditor::addEntry);

    auto* importRow = new QHBoxLayout;
    importRow->setSpacing(8);
    paste_ = new OutlinedButton(QStringLiteral("Pegar lista"), this);
    paste_->setIcon(materialIcon(QStringLiteral("content_paste"), Qt::white, 18));
    file_ = new OutlinedButton(QStringLiteral("Importar archivo"), this);
    file_->setIcon(materialIcon(QStringLiteral("upload_file"), Qt::white, 18));
    importRow->addWidget(paste_);
    importRow->addWidget(file_);
    importRow->addStretch();
    column->addLayout(importRow);
    connect(paste_, &QPushButton::clicked, this, &EntriesEditor::importFromClipboard);
    connect(file_, &QPushButton::clicked, this, &EntriesEditor::importFromFile);

    empty_ = new PlainLabel(texts.emptyText, robotoFont(14, QFont::Medium), palette::color(palette::lavender), this);
    column->addWidget(empty_);
    rowsLayout_ = new QVBoxLayout;
    rowsLayout_->setSpacing(10);
    column->addLayout(rowsLayout_);
    for (const QString& entry : entries) appendRow(entry);
    updateEmpty();
}

QStringList EntriesEditor::entries() const {
    QStringList list;
    for (const EditableListItem* row : rows_) list << row->field()->text();
    return list;
}

// Positions here can differ from row numbers: rows "Ana ", "  " and "Luis" give "Ana" and "Luis",
// so the third row becomes the second entry.
QStringList EntriesEditor::cleanedEntries() const {
    QStringList list;
    for (const QString& text : entries())
        if (!text.trimmed().isEmpty()) list << text.trimmed();
    return list;
}

// The number is taken before the row joins rows_, so the first row gets 1. The empty line and the
// changed signal are left to the caller, which lets many rows be added with one update.
void EntriesEditor::appendRow(const QString& text) {
    auto* item = new EditableListItem(int(rows_.size()) + 1, text, texts_.rowHint, this);
    if (texts_.redDelete) {
        item->deleteButton()->setGlyph(QStringLiteral("close"));
        item->deleteButton()->setIconColor(QColor(0xFF, 0x52, 0x52));
    }
    rows_.append(item);
    rowsLayout_->addWidget(item);
    // The index is looked up at click time because earlier removals shift the rows; a row already
    // taken out gives -1, which removeEntry ignores.
    connect(item, &EditableListItem::removeRequested, this,
            [this](EditableListItem* row) { removeEntry(int(rows_.indexOf(row))); });
    // The field connected its own textChanged handler first, in its constructor, so listeners to
    // changed read text already cut to its limit.
    connect(item->field(), &QPlainTextEdit::textChanged, this, &EntriesEditor::changed);
}

void EntriesEditor::addEntry() {
    const QString text = newEntry_->text().trimmed();
    if (text.isEmpty()) return;
    appendRow(text);
    newEntry_->clear();
    updateEmpty();
    emit changed();
}

void EntriesEditor::removeEntry(int index) {
    if (index < 0 || index >= rows_.size()) return;
    EditableListItem* row = rows_.takeAt(index);
    rowsLayout_->removeWidget(row);
    row->hide();
    // The request comes from this row's own button, whose click signal is still running, so the
    // row must outlive this call. Hiding it takes it off the screen at once.
    row->deleteLater();
    renumber();
    updateEmpty();
    emit changed();
}

void EntriesEditor::setEntries(const QStringList& entries) {
    for (EditableListItem* row : rows_) {
        rowsLayout_->removeWidget(row);
        row->hide();
        row->deleteLater();
    }
    // Must be emptied before the new rows are added: appendRow numbers from rows_.size(), so the
    // first new row is 1 again and no renumber is needed.
    rows_.clear();
    for (const QString& entry : entries) appendRow(entry);
    updateEmpty();
    emit changed();
}

void EntriesEditor::renumber() {
    for (int i = 0; i < rows_.size(); ++i) rows_[i]->setNumber(i + 1);
}

void EntriesEditor::updateEmpty() { empty_->setVisible(rows_.isEmpty()); }

// When parsing gives no entries this returns early, with the rows untouched and changed not
// emitted. The parser gets the same length limit as the row fields.
QString EntriesEditor::importEntries(const QString& text, ImportFormat format) {
    const ImportedEntries imported = parseEntries(text, format, kMaxEntryLength);
    if (imported.entries.isEmpty()) return QStringLiteral("No se encontraron entradas para importar.");
    // Holds back painting so that a long import appears in one step instead of row by row.
    setUpdatesEnabled(false);
    for (const QString& entry : imported.entries) appendRow(entry);
    setUpdatesEnabled(true);
    updateEmpty();
    emit changed();
    QString message = imported.entries.size() == 1
                          ? QStringLiteral("Se agregó 1 entrada.")
                          : QStringLiteral("Se agregaron %1 entradas.").arg(imported.entries.size());
    if (!imported.duplicates.isEmpty()) {
        // Names at most three repeated entries: five of them read as "a, b, c…".
        QStringList shown = imported.duplicates.mid(0, 3);
        QString names = shown.join(QStringLiteral(", "));
        if (imported.duplicates.size() > 3) names += QStringLiteral("…");
        message += QStringLiteral(" Repetidas: %1.").arg(names);
    }
    if (imported.truncated > 0)
        message += QStringLiteral(" %1 recortadas a %2 caracteres.").arg(imported.truncated).arg(kMaxEntryLength);
    return message;
}

void EntriesEditor::importFromClipboard() {
    const auto clipboard = services().clipboard;
    // Without a clipboard service the import runs on empty text, so the user still gets a message.
    const QString text = clipboard ? clipboard->text() : QString();
    emit message(importEntries(text, ImportFormat::text));
}

void EntriesEditor::importFromFile() {
    const auto picker = services().filePicker;
    // Having no picker, or picking no file, ends without a message; a file that cannot be read is
    // reported with the reader's error.
    if (!picker) return;
    const std::optional<QString> path = picker->pickFile({QStringLiteral("txt"), QStringLiteral("csv")});
    if (!path) return;
    QString error;
    const std::optional<QByteArray> data = readImportFile(*path, &error);
    if (!data) {
        emit message(QStringLiteral("No se pudo importar: ") + error);
        return;
    }
    emit message(importEntries(QString::fromUtf8(*data), importFormatForPath(*path)));
}

}  // namespace vorela::live
