// Hostile projects through the real vorela-tool and the real FFmpeg: each run
// ends, stays under 1 GB, writes nothing but its output, fetches nothing and
// never exits 0 for work it did not do.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTcpServer>
#include <QTemporaryDir>
#include <sys/stat.h>

#include "modules/video_editor/models/project_file.h"
#include "modules/video_editor/services/export_test_support.h"
#include "support/build_paths.h"

namespace vorela {
namespace {

using test::mediaClip;

struct ToolRun {
    bool finished = false;
    int exitCode = -1;
    QString out;
    QString err;
    qint64 peakMemory = -1;  // bytes; -1 when unknown
};

QString toolPath() { return test::binaryDir() + QStringLiteral("/tools/vorela-tool"); }

QString peakRunPath() { return test::binaryDir() + QStringLiteral("/tests/vorela_peak_run"); }

// Runs the tool with its temporary folder set to tmp, through the peak
// memory runner: peakMemory is the largest resident size of the tool and of
// every FFmpeg it ran, in bytes. A run that has not ended after five minutes
// is killed and reported unfinished.
ToolRun runTool(const QString& program, const QStringList& args, const QString& tmp) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TMPDIR"), tmp);
    // Qt would make its runtime folder inside TMPDIR without this.
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), QFileInfo(tmp).absolutePath() + QStringLiteral("/runtime"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    const QTemporaryDir peakDir;  // outside the folders the tests watch
    const QString peakFile = peakDir.filePath(QStringLiteral("peak-memory.txt"));
    p.start(peakRunPath(), QStringList{peakFile, program} + args);
    p.closeWriteChannel();
    ToolRun run;
    run.finished = p.waitForFinished(300'000);
    if (!run.finished) {
        p.kill();
        p.waitForFinished();
    }
    run.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    run.out = QString::fromUtf8(p.readAllStandardOutput());
    run.err = QString::fromUtf8(p.readAllStandardError());
    QFile peak(peakFile);
    if (peak.open(QIODevice::ReadOnly)) run.peakMemory = peak.readAll().trimmed().toLongLong();
    return run;
}

// Every file and folder below root, as paths relative to it.
QStringList everythingUnder(const QString& root) {
    QStringList found;
    QDir dir(root);
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& entry : entries) {
        found << dir.relativeFilePath(entry.filePath());
        if (entry.isDir() && !entry.isSymLink()) {
            for (const QString& inner : everythingUnder(entry.filePath()))
                found << dir.relativeFilePath(QDir(entry.filePath()).filePath(inner));
        }
    }
    return found;
}

EditorProject projectOf(const QList<QString>& mainFiles, double seconds) {
    QList<TimelineClip> clips;
    for (int i = 0; i < mainFiles.size(); ++i) {
        clips << mediaClip(QStringLiteral("c%1").arg(i), TimelineClipType::video, mainFiles[i], i * seconds, seconds,
                           seconds);
    }
    EditorProject p;
    p.timeline.tracks = {TimelineTrack(timeline_ids::kMainVideoTrack, TimelineTrackType::video, "VIDEO", clips)};
    return p;
}

class VorelaToolHostile : public ::testing::Test {
protected:
    void SetUp() override {
        if (!QFile::exists(toolPath())) GTEST_SKIP() << "vorela-tool is not built";
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(QDir().mkpath(tmp()));
        ASSERT_TRUE(QDir().mkpath(dir_.filePath(QStringLiteral("runtime"))));
        QFile::setPermissions(dir_.filePath(QStringLiteral("runtime")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        video_ = dir_.filePath(QStringLiteral("bueno.mp4"));
        ASSERT_TRUE(test::makeTestVideo(video_, 0.5, 160, 90, true));
    }
    QString tmp() const { return dir_.filePath(QStringLiteral("tmp")); }
    QString writeProject(const EditorProject& project, const QString& name = QStringLiteral("p.json")) {
        const QString path = dir_.filePath(name);
        EXPECT_EQ(writeProjectFile(path, project), QString());
        return path;
    }
    ToolRun run(const QStringList& args) {
        const ToolRun r = runTool(toolPath(), args, tmp());
        EXPECT_TRUE(r.finished) << args.join(u' ').toStdString();
        EXPECT_GT(r.peakMemory, 0) << args.join(u' ').toStdString();
        EXPECT_LT(r.peakMemory, qint64(1) << 30) << args.join(u' ').toStdString();
        // Whatever happened, the temporary folder is left as it was found.
        EXPECT_EQ(everythingUnder(tmp()).join(u'\n').toStdString(), "") << args.join(u' ').toStdString();
        return r;
    }

    QTemporaryDir dir_;
    QString video_;
};

// A clip path ending in a backslash followed by one holding FFmpeg options:
// joined into one command text and split again, the second would become
// options writing a file the project chose. As argument lists they are two
// plain inputs: when the files exist the export succeeds and writes only its
// output; when they do not, it fails and writes nothing.
TEST_F(VorelaToolHostile, ClipPathsCannotBecomeFfmpegOptions) {
    const QString chosen = dir_.filePath(QStringLiteral("elegido.mp4"));
    const QString backslashed = dir_.filePath(QStringLiteral("clip\\"));
    const QString optionFolder = dir_.filePath(QStringLiteral("\" -f lavfi -i color=c=red:d=1 -y ")) + dir_.path();
    const QString options = optionFolder + QStringLiteral("/elegido.mp4 -i \"/v.mp4");
    for (const bool filesExist : {true, false}) {
        SCOPED_TRACE(filesExist ? "files exist" : "files missing");
        QFile::remove(backslashed);
        QDir(dir_.filePath(QStringLiteral("\" -f lavfi -i color=c=red:d=1 -y "))).removeRecursively();
        if (filesExist) {
            ASSERT_TRUE(QFile::copy(video_, backslashed));
            ASSERT_TRUE(QDir().mkpath(QFileInfo(options).absolutePath()));
            ASSERT_TRUE(QFile::copy(video_, options));
        }
        const QString project = writeProject(projectOf({backslashed, options}, 0.5));
        const QString out = dir_.filePath(QStringLiteral("salida.mp4"));
        QFile::remove(out);
        const QStringList before = everythingUnder(dir_.path());
        const ToolRun r = run({QStringLiteral("export"), project, QStringLiteral("--preset"), QStringLiteral("HD"),
                               QStringLiteral("--out"), out});
        EXPECT_FALSE(QFileInfo::exists(chosen));
        QStringList after = everythingUnder(dir_.path());
        if (filesExist) {
            EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
            EXPECT_NEAR(test::ffprobe(out).durationSeconds, 1.0, 0.1);
            after.removeOne(QFileInfo(out).fileName());
        } else {
            EXPECT_EQ(r.exitCode, 1);
            // The first clip's name (the path after its last backslash) is
            // empty: it is named by its id.
            EXPECT_TRUE(r.err.contains(QStringLiteral("«c0» no se puede usar"))) << r.err.toStdString();
        }
        EXPECT_EQ(after.join(u'\n').toStdString(), before.join(u'\n').toStdString());
    }
}

// Sources that are FFmpeg protocols, or files that never end, are refused
// before FFmpeg sees them, naming the clip; an address is never fetched.
TEST_F(VorelaToolHostile, SourcesMustBeLocalRegularFiles) {
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    const QString fifo = dir_.filePath(QStringLiteral("tuberia.mp4"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QList<QString> sources = {
        QStringLiteral("http://127.0.0.1:%1/video.mp4").arg(server.serverPort()),
        QStringLiteral("pipe:0"),
        QStringLiteral("concat:") + video_ + u'|' + video_,
        QStringLiteral("subfile,,start,0,end,0,,:") + video_,
        QStringLiteral("file:") + video_,
        QStringLiteral("bueno.mp4"),  // relative
        fifo,
        QStringLiteral("/dev/zero"),
        dir_.path(),
        dir_.filePath(QStringLiteral("no-existe.mp4")),
    };
    for (const QString& source : sources) {
        SCOPED_TRACE(source.toStdString());
        EditorProject p = projectOf({video_}, 0.5);
        TimelineClip clip = mediaClip("hostil", TimelineClipType::music, source, 0, 0.5, 0.5);
        clip = clip.copyWith({.name = QStringLiteral("Pista hostil")});
        p.timeline.tracks << TimelineTrack(timeline_ids::kMusicTrack, TimelineTrackType::audio, "AUDIO", {clip});
        const QString project = writeProject(p);
        const QString out = dir_.filePath(QStringLiteral("salida.mp4"));
        for (const QString& command : {QStringLiteral("export"), QStringLiteral("graph")}) {
            QStringList args = {command, project};
            if (command == QLatin1String("export")) args << QStringLiteral("--out") << out;
            const ToolRun r = run(args);
            EXPECT_EQ(r.exitCode, 1) << command.toStdString() << ": " << r.err.toStdString();
            EXPECT_TRUE(r.err.contains(QStringLiteral("«Pista hostil»"))) << r.err.toStdString();
            EXPECT_FALSE(r.err.contains(QStringLiteral("Codificando"))) << r.err.toStdString();
            EXPECT_FALSE(QFileInfo::exists(out));
        }
    }
    EXPECT_FALSE(server.waitForNewConnection(0));
    EXPECT_FALSE(server.hasPendingConnections());
}

// Where the copy cannot go is found before any encoding; nothing there is
// replaced or removed.
TEST_F(VorelaToolHostile, AnUnwritableOutputIsFoundBeforeTheEncode) {
    const QString project = writeProject(projectOf({video_}, 0.5));
    const QString plainFile = dir_.filePath(QStringLiteral("nota.txt"));
    QFile note(plainFile);
    ASSERT_TRUE(note.open(QIODevice::WriteOnly));
    note.write("nota");
    note.close();
    const QString folder = dir_.filePath(QStringLiteral("carpeta"));
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const QString& out : {folder, plainFile + QStringLiteral("/v.mp4"), QStringLiteral("/dev/full"),
                               QStringLiteral("/proc/vorela.mp4")}) {
        SCOPED_TRACE(out.toStdString());
        const ToolRun r = run({QStringLiteral("export"), project, QStringLiteral("--out"), out});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.err.contains(QStringLiteral("No se pudo guardar el video: "))) << r.err.toStdString();
        EXPECT_FALSE(r.err.contains(QStringLiteral("Codificando"))) << r.err.toStdString();
    }
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_TRUE(QFileInfo(plainFile).isFile());
    EXPECT_EQ(QFileInfo(plainFile).size(), 4);
    struct stat device {};
    ASSERT_EQ(::stat("/dev/full", &device), 0);
    EXPECT_TRUE(S_ISCHR(device.st_mode));
}

// A failed encode keeps its Spanish message and shows why FFmpeg failed.
TEST_F(VorelaToolHostile, AFailedEncodeShowsFfmpegsLastLines) {
    const QString notMedia = dir_.filePath(QStringLiteral("texto.mp4"));
    QFile f(notMedia);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("esto no es un video");
    f.close();
    const QString project = writeProject(projectOf({notMedia}, 1));
    const QString out = dir_.filePath(QStringLiteral("salida.mp4"));
    const ToolRun r = run({QStringLiteral("export"), project, QStringLiteral("--out"), out});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("No se pudo exportar el proyecto."))) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("Últimas líneas de FFmpeg:"))) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("Invalid data found when processing input"))) << r.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(out));
}

// A name whose bytes are not valid text in the system's encoding is refused
// instead of being read or written under another name.
TEST_F(VorelaToolHostile, NamesThatAreNotValidTextAreRefusedNotRenamed) {
    const QString project = writeProject(projectOf({video_}, 0.5));
    const QString outFolder = dir_.filePath(QStringLiteral("salidas"));
    ASSERT_TRUE(QDir().mkpath(outFolder));
    // The shell passes the byte 0xE9 (é in Latin-1) untouched.
    const ToolRun refused = runTool(QStringLiteral("/bin/sh"),
                                    {QStringLiteral("-c"),
                                     QStringLiteral("exec \"$0\" export \"$1\" --out \"$2/v$(printf '\\351').mp4\""),
                                     toolPath(), project, outFolder},
                                    tmp());
    EXPECT_EQ(refused.exitCode, 2) << refused.err.toStdString();
    EXPECT_TRUE(refused.err.contains(QStringLiteral("no es texto válido"))) << refused.err.toStdString();
    EXPECT_EQ(everythingUnder(outFolder).join(u'\n').toStdString(), "");
}

// The graph command draws its watermark images in a private folder and
// leaves nothing behind; so does an export.
TEST_F(VorelaToolHostile, GraphAndExportLeaveNoWorkFiles) {
    EditorProject p = projectOf({video_}, 0.5);
    p.watermark.videoWatermarks = {VideoWatermarkElement::newElement(0)};
    const QString project = writeProject(p);
    const ToolRun graph = run({QStringLiteral("graph"), project});
    EXPECT_EQ(graph.exitCode, 0) << graph.err.toStdString();
    EXPECT_TRUE(graph.out.contains(QStringLiteral("file:") + video_)) << graph.out.toStdString();
    EXPECT_TRUE(graph.out.contains(QStringLiteral(".png"))) << graph.out.toStdString();
    const QString out = dir_.filePath(QStringLiteral("salida.mp4"));
    const ToolRun exported = run({QStringLiteral("export"), project, QStringLiteral("--out"), out});
    EXPECT_EQ(exported.exitCode, 0) << exported.err.toStdString();
    EXPECT_TRUE(QFileInfo(out).isFile());
}

}  // namespace
}  // namespace vorela
