#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

#include "modules/live_kit/entry_import.h"

class QVBoxLayout;
class QPushButton;

namespace vorela {
class IconButton;
}

namespace vorela::live {

class CappedLineEdit;
class GrowingTextField;
class PlainLabel;

// One row of an entries editor: its number (1-based) in a small pink
// circle, the entry's text field (one to three lines) and a delete button.
class EditableListItem : public QWidget {
    Q_OBJECT
public:
    EditableListItem(int number, const QString& text, const QString& hint, QWidget* parent = nullptr);

    void setNumber(int number);
    int number() const { return number_; }
    GrowingTextField* field() const { return field_; }
    IconButton* deleteButton() const { return delete_; }

signals:
    void removeRequested(vorela::live::EditableListItem* item);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int number_;
    GrowingTextField* field_;
    IconButton* delete_;
};

// The entries part of the wheel, raffle and chest editors: a section title,
// a field for a new entry with a plus button (Enter adds too), "Pegar lista"
// and "Importar archivo" (.txt/.csv), then either the empty line or one
// EditableListItem per entry. Row edits are read at save time with
// entries(); nothing here touches storage.
class EntriesEditor : public QWidget {
    Q_OBJECT
public:
    struct Texts {
        QString title;      // "Opciones"
        QString newHint;    // "Escribe una opción"
        QString rowHint;    // "Editar opción"
        QString emptyText;  // "Sin opciones todavía."
        int titlePixelSize = 16;
        bool redDelete = false;  // the chest's rows use a red close icon
    };
    EntriesEditor(const Texts& texts, const QStringList& entries, QWidget* parent = nullptr);

    // The rows' texts as typed, in order.
    QStringList entries() const;
    // Trimmed, empty ones dropped, order kept.
    QStringList cleanedEntries() const;
    int rowCount() const { return int(rows_.size()); }
    EditableListItem* row(int index) const { return rows_.value(index); }
    CappedLineEdit* newEntryField() const { return newEntry_; }
    QPushButton* pasteButton() const { return paste_; }
    QPushButton* fileButton() const { return file_; }

    // Adds the new-entry text (trimmed) as the last row and clears the
    // field; nothing when it is blank.
    void addEntry();
    void removeEntry(int index);
    // Replaces every row with these entries.
    void setEntries(const QStringList& entries);
    // Appends parsed entries; returns the message that describes the import.
    QString importEntries(const QString& text, ImportFormat format);
    void importFromClipboard();
    void importFromFile();

signals:
    void changed();
    // A message for the screen's message bar.
    void message(const QString& text);

private:
    void appendRow(const QString& text);
    void renumber();
    void updateEmpty();

    Texts texts_;
    CappedLineEdit* newEntry_;
    QPushButton* paste_;
    QPushButton* file_;
    PlainLabel* empty_;
    QVBoxLayout* rowsLayout_;
    QList<EditableListItem*> rows_;
};

}  // namespace vorela::live
