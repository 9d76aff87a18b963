/*
 * Pins down how FFmpeg command text is split into arguments and how arguments are turned back into
 * text. The splitter is tried alone against a table of quoting cases, then together with q() and
 * ffmpegCommandText(), whose output it must read back unchanged. A change to the escaping on one
 * side therefore needs the matching change on the other. The number format for seconds is checked
 * last.
 */
#include <gtest/gtest.h>

#include "media/ffmpeg_command.h"

namespace vorela {
namespace {

struct SplitCase {
    const char* name;
    QString command;
    QStringList expected;
};

TEST(FfmpegCommandSplit, FollowsTheQuotingRules) {
    const QList<SplitCase> cases = {
        {"blank-separated", QStringLiteral("-y -i in.mp4 out.mp4"),
         {QStringLiteral("-y"), QStringLiteral("-i"), QStringLiteral("in.mp4"), QStringLiteral("out.mp4")}},
        {"runs of blanks", QStringLiteral("  -y    -i  a  "), {QStringLiteral("-y"), QStringLiteral("-i"), QStringLiteral("a")}},
        {"quoted path with blanks", QStringLiteral("-i \"C:\\Mis Videos\\clip 1.mp4\" -f null -"),
         {QStringLiteral("-i"), QStringLiteral("C:\\Mis Videos\\clip 1.mp4"), QStringLiteral("-f"), QStringLiteral("null"),
          QStringLiteral("-")}},
        {"single quotes inside a double-quoted graph",
         QStringLiteral("-vf \"crop='min(iw,ih)':'min(iw,ih)',scale=1080:1080\""),
         {QStringLiteral("-vf"), QStringLiteral("crop='min(iw,ih)':'min(iw,ih)',scale=1080:1080")}},
        {"double quote inside a single-quoted part", QStringLiteral("'say \"hi\" now'"),
         {QStringLiteral("say \"hi\" now")}},
        {"escaped double quote is literal", QStringLiteral("\"a\\\"b c\""), {QStringLiteral("a\"b c")}},
        {"escaped single quote keeps its backslash for FFmpeg", QStringLiteral("\"text='it\\'s'\""),
         {QStringLiteral("text='it\\'s'")}},
        {"other backslashes stay", QStringLiteral("\"scale=-2:min(720\\,ih)\""), {QStringLiteral("scale=-2:min(720\\,ih)")}},
        {"empty quoted argument", QStringLiteral("-metadata \"\" x"), {QStringLiteral("-metadata"), QString(), QStringLiteral("x")}},
        {"quoted part glued to text", QStringLiteral("pre\"fix suf\"fix"), {QStringLiteral("prefix suffix")}},
    };
    // The case name is printed on failure, since the loop would otherwise not tell which row
    // broke.
    for (const SplitCase& c : cases) EXPECT_EQ(splitFfmpegCommand(c.command), c.expected) << c.name;
}

TEST(FfmpegCommandSplit, AnyTextWrappedByQComesBackUnchanged) {
    const QStringList texts = {
        QStringLiteral("/tmp/mi video final.mp4"),
        QStringLiteral("/tmp/it's \"quoted\" $(rm -rf x) `id`; a,b:c [in] ñandú.mp4"),
        QStringLiteral("C:\\Users\\Ana\\Videos\\a\\\"b.mp4"),
        QStringLiteral("crop='min(iw,ih)':'min(iw,ih)',scale=1080:1080"),
        QStringLiteral("  lead and trail  "),
        QStringLiteral("C:\\Videos\\"),  // a folder ending in a backslash
        QStringLiteral("text='it\\'s'"),
    };
    // The texts mix blanks, both kinds of quotes and backslashes before a quote or at the end,
    // where a plain wrap in quotes would close too early or not at all.
    for (const QString& text : texts) {
        const QStringList args = splitFfmpegCommand(QStringLiteral("-i ") + q(text) + QStringLiteral(" -y"));
        // Three arguments mean that no blank or quote inside the text split it; the check must
        // stop the test, because args[1] is read next.
        ASSERT_EQ(args.size(), 3) << text.toStdString();
        EXPECT_EQ(args[1], text);
    }
}

TEST(FfmpegCommandText, ShowsArgumentsSoThatTheyReadBackTheSame) {
    const QStringList arguments = {QStringLiteral("-i"), QStringLiteral("C:\\Videos\\"), QStringLiteral("-i"),
                                   QStringLiteral("a \"b\" $(c).mp4"), QStringLiteral(""), QStringLiteral("-y")};
    const QString text = ffmpegCommandText(arguments);
    EXPECT_TRUE(text.startsWith(QStringLiteral("-i \"C:\\\\Videos\\\\\" -i "))) << text.toStdString();
    EXPECT_EQ(splitFfmpegCommand(text), arguments);
}

TEST(FfmpegCommandQuote, WrapsAndEscapesDoubleQuotes) {
    EXPECT_EQ(q(QStringLiteral("a b")), QStringLiteral("\"a b\""));
    EXPECT_EQ(q(QStringLiteral("say \"x\"")), QStringLiteral("\"say \\\"x\\\"\""));
}

TEST(FfmpegCommandSeconds, ThreeDecimals) {
    EXPECT_EQ(formatSeconds(12.5), QStringLiteral("12.500"));
    // The value is rounded, not cut: 12.3456 gives 12.346 rather than 12.345.
    EXPECT_EQ(formatSeconds(12.3456), QStringLiteral("12.346"));
    EXPECT_EQ(formatSeconds(0), QStringLiteral("0.000"));
}

}  // namespace
}  // namespace vorela
