/*
 * Turns argument lists into one readable text and such a text back into arguments. The splitter is
 * a single pass over the characters that tracks the open quote and whether an argument has begun;
 * q() writes the escapes it undoes.
 */
#include "media/ffmpeg_command.h"

#include <algorithm>

#include "media/filter_numbers.h"

namespace vorela {

QStringList splitFfmpegCommand(const QString& command) {
    QStringList args;
    QString current;
    bool hasArgument = false;  // an empty quoted part ("") is still an argument
    QChar openQuote;           // null while outside quotes
    const qsizetype n = command.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = command.at(i);
        // Has to come before the test for an escaped quote. In "a\\" the first backslash consumes
        // the second, so the last quote closes the part; otherwise the second backslash would turn
        // that quote into a literal one.
        if (c == u'\\' && i + 1 < n && command.at(i + 1) == u'\\' && !openQuote.isNull()) {
            current += c;  // \\ inside quotes: one literal backslash
            ++i;
            continue;
        }
        if (c == u'\\' && i + 1 < n && (command.at(i + 1) == u'"' || command.at(i + 1) == u'\'')) {
            const QChar quote = command.at(i + 1);
            if (quote == u'\'') current += c;  // FFmpeg's \' escape stays as written
            current += quote;
            hasArgument = true;
            ++i;
            continue;
        }
        if (openQuote.isNull()) {
            if (c == u' ') {
                if (hasArgument) args.append(current);
                current.clear();
                hasArgument = false;
            } else if (c == u'"' || c == u'\'') {
                openQuote = c;
                hasArgument = true;
            } else {
                current += c;
                hasArgument = true;
            }
        } else if (c == openQuote) {
            openQuote = QChar();
        } else {
            current += c;
        }
    }
    // The last argument has no blank after it; one whose quote was never closed is kept too.
    if (hasArgument) args.append(current);
    return args;
}

QString q(const QString& text) {
    QString escaped = text;
    // Backslashes go first: doubling them after the quotes would also double those just added as
    // escapes.
    escaped.replace(u'\\', QStringLiteral("\\\\"));
    escaped.replace(u'"', QStringLiteral("\\\""));
    return u'"' + escaped + u'"';
}

QString ffmpegCommandText(const QStringList& arguments) {
    QStringList parts;
    for (const QString& argument : arguments) {
        // An empty argument is not plain; unquoted it would vanish when the text is split again.
        const bool plain = !argument.isEmpty() && std::none_of(argument.begin(), argument.end(), [](QChar c) {
            return c.isSpace() || c == u'"' || c == u'\'' || c == u'\\';
        });
        parts << (plain ? argument : q(argument));
    }
    return parts.join(u' ');
}

QString formatSeconds(double x) { return fixedDecimals(x, 3); }

}  // namespace vorela
