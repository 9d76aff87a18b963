#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace vorela::live {

// Entries pasted or read from a .txt/.csv file for the wheel, raffle and
// chest editors: UTF-8 with or without a byte-order mark, CRLF, LF or CR
// line ends, one entry per line. Plain text keeps the whole line (a
// tab-separated row pasted from a spreadsheet keeps its first cell); CSV
// keeps the first column (comma, semicolon or tab separated; "quoted"
// values may hold separators and "" quotes). Entries are trimmed, blank
// lines dropped, the order kept. Equal entries stay (the tools allow them)
// and are reported.
enum class ImportFormat { text, csv };

struct ImportedEntries {
    QStringList entries;
    QStringList duplicates;  // each text that occurs more than once, once, in order
    int truncated = 0;       // entries cut to the length limit
};

ImportedEntries parseEntries(const QString& text, ImportFormat format, int maxLength);
ImportedEntries parseEntries(const QByteArray& utf8, ImportFormat format, int maxLength);
// CSV for a path ending in ".csv" (any case), text otherwise.
ImportFormat importFormatForPath(const QString& path);

// The largest file the import reads.
inline constexpr qint64 kMaxImportBytes = 1024 * 1024;

// Reads an import file: a regular file of at most kMaxImportBytes. On
// failure gives nothing and sets `error` to a Spanish message.
std::optional<QByteArray> readImportFile(const QString& path, QString* error);

// The first column of one line, unquoted.
QString firstColumn(const QString& line, ImportFormat format);

}  // namespace vorela::live
