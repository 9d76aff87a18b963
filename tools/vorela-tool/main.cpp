/*
 * Entry point that turns the raw command line into a call to one command function. Arguments are
 * decoded and checked first, then the Qt application is created, and then the first argument is
 * looked up in a table and removed, leaving the rest for the command. The command's return value
 * becomes the exit code; bad arguments or an unknown name end with 2 before any command runs.
 */
#include <QApplication>
#include <QFile>
#include <QTextStream>
#include <cstdio>
#include <functional>
#include <map>

#include "commands.h"

namespace {

// Written by hand apart from the table in main, so a new command has to be added in both places.
const char* kUsage =
    "vorela-tool: VORELA's processing from the command line.\n"
    "\n"
    "  vorela-tool project FILE\n"
    "      Reads a project file and prints it back as the writer writes it.\n"
    "  vorela-tool graph PROJECT.json [--preset HD|FHD|2K|4K] [--reference]\n"
    "      Prints the FFmpeg arguments of the project's export, one per line, as the export hands\n"
    "      them to FFmpeg; with --reference, with the composition graph as designed (each file\n"
    "      decoded from its start and trimmed in the graph, composed in RGBA, sound at 44.1 kHz).\n"
    "  vorela-tool export PROJECT.json --preset P --out FILE\n"
    "      Exports the project to FILE with the real FFmpeg.\n"
    "  vorela-tool import PROJECT.json VIDEO\n"
    "      Writes a new project whose main video is VIDEO, as the editor loads it.\n"
    "  vorela-tool filmstrip IN OUT_DIR\n"
    "      Makes (or reuses) the timeline thumbnails of a video and copies them to OUT_DIR.\n"
    "  vorela-tool waveform IN\n"
    "      Prints the levels of a file's sound as a JSON array.\n"
    "  vorela-tool censor-video IN OUT [--detect-every N] [--level L] [--scale S]\n"
    "      Pixelates every face of a video (6 frames per second, at most 720 wide, with its sound).\n"
    "  vorela-tool photo-job --source IN --output OUT [options]\n"
    "      Runs one background photo render job (see photo-job --help).\n"
    "  vorela-tool photo-analyze IN\n"
    "      Prints the photo's diagnosis as JSON.\n"
    "  vorela-tool faces IN [--model PATH]\n"
    "      Prints the face boxes found for censoring as JSON.\n"
    "  vorela-tool photo-censor IN OUT --style pixel|blackBar [--box l,t,r,b]\n"
    "      Hides the faces of a photo (found, or the given box).\n";

}  // namespace

int main(int argc, char** argv) {
    // Painting text (watermarks) needs a GUI application; no window is shown.
    // The command's arguments are read before QApplication exists: it would
    // take options such as "--style VALUE" for itself.
    // File names are decoded as the file system encodes them. A name that
    // does not survive the round trip (bytes that are not valid in the
    // system's encoding) would silently become another name: refused.
    QStringList args;
    for (int i = 1; i < argc; ++i) {
        const QByteArray raw(argv[i]);
        const QString decoded = QFile::decodeName(raw);
        // With UTF-8, for example, a lone byte FF decodes to U+FFFD, which encodes back as EF BF
        // BD and so differs from the input.
        if (QFile::encodeName(decoded) != raw) {
            std::fprintf(stderr,
                         "vorela-tool: el argumento %d («%s») no es texto válido en la codificación del sistema; "
                         "cambia el nombre del archivo.\n",
                         i, decoded.toUtf8().constData());
            return 2;
        }
        args << decoded;
    }
    // Has to come before QApplication, whose constructor picks the platform plugin. Offscreen lets
    // the tool run without a display; a value set by the caller is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication keeps a reference to this count, so it must be a variable that outlives app,
    // not a temporary.
    int qtArgc = 1;  // Qt sees the program name only
    QApplication app(qtArgc, argv);
    // The emptiness test comes first because first() must not be called on an empty list.
    if (args.isEmpty() || args.first() == QLatin1String("--help") || args.first() == QLatin1String("-h")) {
        // Help that was asked for is a result: standard output and 0. A bare call is a usage
        // error: standard error and 2.
        std::fputs(kUsage, args.isEmpty() ? stderr : stdout);
        return args.isEmpty() ? 2 : 0;
    }
    const std::map<QString, std::function<int(const QStringList&)>> commands = {
        {QStringLiteral("project"), runProjectCommand},
        {QStringLiteral("graph"), runGraphCommand},
        {QStringLiteral("export"), runExportCommand},
        {QStringLiteral("import"), runImportCommand},
        {QStringLiteral("filmstrip"), runFilmstripCommand},
        {QStringLiteral("waveform"), runWaveformCommand},
        {QStringLiteral("censor-video"), runCensorVideoCommand},
        {QStringLiteral("photo-job"), runPhotoJobCommand},
        {QStringLiteral("photo-analyze"), runPhotoAnalyzeCommand},
        {QStringLiteral("faces"), runFacesCommand},
        {QStringLiteral("photo-censor"), runPhotoCensorCommand},
    };
    // Removes the name as well as reading it: "waveform a.wav" leaves one argument, the count
    // runWaveformCommand checks for. The list cannot be empty here, as that case returned above.
    const QString name = args.takeFirst();
    const auto it = commands.find(name);
    if (it == commands.end()) {
        std::fprintf(stderr, "vorela-tool: unknown command '%s'\n\n%s", qPrintable(name), kUsage);
        return 2;
    }
    // There is no app.exec(): a command runs to its end inside this call, and those that wait on
    // coroutines run a local event loop through QCoro::waitFor. The application object stays alive
    // until the command returns.
    return it->second(args);
}
