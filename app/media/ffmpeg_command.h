#pragma once

#include <QString>
#include <QStringList>

namespace vorela {

// FFmpeg commands are built as one text of blank-separated arguments; paths
// and filter graphs are wrapped by q(). splitFfmpegCommand() turns the text
// back into the argument list handed to the program:
// - a blank ends an argument except inside a quoted part; runs of blanks
//   produce no empty arguments;
// - a double quote opens or closes a double-quoted part, a single quote a
//   single-quoted part; the quote characters themselves are dropped;
// - a quote of the other kind inside a quoted part is an ordinary character
//   (single quotes inside a double-quoted filter graph reach FFmpeg);
// - \" is a literal double quote (the escape q() writes), so any text
//   wrapped by q() comes back unchanged; a single quote after a backslash is
//   kept together with the backslash (FFmpeg's own filter escape \').
QStringList splitFfmpegCommand(const QString& command);

// The text wrapped in double quotes, each embedded double quote preceded by
// a backslash.
QString q(const QString& text);

// x with exactly three decimals (12.5 gives "12.500").
QString formatSeconds(double x);

}  // namespace vorela
