/*
 * Turns pasted text or the bytes of an import file into a list of entries. The byte overload of
 * parseEntries() decodes UTF-8 and hands over to the text overload, which takes the first column
 * of each line, cleans it and notes repeats. Reading a file is a separate step that returns raw
 * bytes, which still need a format and a pass through parseEntries().
 */
#include "modules/live_kit/entry_import.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include "core/platform/regular_file.h"

namespace vorela::live {

QString firstColumn(const QString& line, ImportFormat format) {
    const QString trimmed = line.trimmed();
    // Without a tab indexOf() gives -1, and left(-1) returns the whole line.
    if (format == ImportFormat::text) return trimmed.left(trimmed.indexOf(QLatin1Char('\t')));
    if (!trimmed.startsWith(QLatin1Char('"'))) {
        qsizetype end = trimmed.size();
        for (const QChar separator : {QLatin1Char(','), QLatin1Char(';'), QLatin1Char('\t')}) {
            const qsizetype at = trimmed.indexOf(separator);
            // The earliest separator of the three wins, so "a;b,c" gives "a".
            if (at >= 0) end = qMin(end, at);
        }
        return trimmed.left(end);
    }
    QString value;
    for (qsizetype i = 1; i < trimmed.size(); ++i) {
        const QChar c = trimmed.at(i);
        if (c != QLatin1Char('"')) {
            // Reached only for a doubled quote, which stands for one: "Ana ""B""",x gives Ana "B".
            // A value whose quote never closes runs to the end of the line.
            value += c;
        } else if (i + 1 < trimmed.size() && trimmed.at(i + 1) == QLatin1Char('"')) {
            value += c;
            ++i;
        } else {
            break;  // closing quote: the rest belongs to other columns
        }
    }
    return value;
}

ImportFormat importFormatForPath(const QString& path) {
    return path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive) ? ImportFormat::csv : ImportFormat::text;
}

ImportedEntries parseEntries(const QString& text, ImportFormat format, int maxLength) {
    QString body = text;
    if (body.startsWith(QChar(0xFEFF))) body.remove(0, 1);
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    ImportedEntries result;
    QSet<QString> seen;
    QSet<QString> reported;
    for (const QString& line : body.split(lineEnd)) {
        QString entry = firstColumn(line, format).trimmed();
        if (entry.isEmpty()) continue;
        // A maxLength of 0 or less means no limit. The cut can leave a trailing space, hence the
        // second trim.
        if (maxLength > 0 && entry.size() > maxLength) {
            entry = entry.left(maxLength).trimmed();
            ++result.truncated;
        }
        // Entries are compared after the cut, so two long texts that differ only beyond maxLength
        // count as duplicates.
        if (seen.contains(entry)) {
            if (!reported.contains(entry)) {
                result.duplicates << entry;
                reported.insert(entry);
            }
        }
        seen.insert(entry);
        result.entries << entry;
    }
    return result;
}

ImportedEntries parseEntries(const QByteArray& utf8, ImportFormat format, int maxLength) {
    return parseEntries(QString::fromUtf8(utf8), format, maxLength);
}

std::optional<QByteArray> readImportFile(const QString& path, QString* error) {
    const auto fail = [error](const QString& message) -> std::optional<QByteArray> {
        if (error) *error = message;
        return std::nullopt;
    };
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile()) return fail(QStringLiteral("El archivo no existe o no es un archivo normal."));
    if (info.size() > kMaxImportBytes) return fail(QStringLiteral("El archivo es demasiado grande (máximo 1 MB)."));
    QFile file;
    if (!openRegularFileForReading(file, path)) return fail(QStringLiteral("No se pudo abrir el archivo."));
    // Asking for one byte more than allowed reveals a file that grew after the size check above.
    QByteArray data = file.read(kMaxImportBytes + 1);
    if (data.size() > kMaxImportBytes) return fail(QStringLiteral("El archivo es demasiado grande (máximo 1 MB)."));
    return data;
}

}  // namespace vorela::live
