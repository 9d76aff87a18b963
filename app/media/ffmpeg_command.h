#pragma once

#include <QString>
#include <QStringList>

namespace vorela {

// FFmpeg commands are built and run as argument lists, never as one text:
// a path ending in a backslash or holding quotes cannot change where the
// next argument starts. The text form below is only for showing or logging a
// command; splitFfmpegCommand() reads such a text back:
// - a blank ends an argument except inside a quoted part; runs of blanks
//   produce no empty arguments;
// - a double quote opens or closes a double-quoted part, a single quote a
//   single-quoted part; the quote characters themselves are dropped;
// - a quote of the other kind inside a quoted part is an ordinary character
//   (single quotes inside a double-quoted filter graph reach FFmpeg);
// - \" is a literal double quote and \\ a literal backslash (the escapes q()
//   writes), so any text wrapped by q() comes back unchanged; a single quote
//   after a backslash is kept together with the backslash (FFmpeg's own
//   filter escape \').
QStringList splitFfmpegCommand(const QString& command);

// The text wrapped in double quotes, each embedded double quote and each
// backslash preceded by a backslash.
QString q(const QString& text);

// The arguments as one text for a log line or a message: arguments with
// blanks, quotes or backslashes wrapped by q().
QString ffmpegCommandText(const QStringList& arguments);

// x with exactly three decimals (12.5 gives "12.500").
QString formatSeconds(double x);

}  // namespace vorela
