// The photo commands: one render job, an analysis, face detection and the
// face censor, for checking the photo editor's processing from a shell.
#include <QCoro/QCoroTask>
#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <cstdio>
#include <exception>
#include <nlohmann/json.hpp>
#include <optional>

#include "commands.h"
#include "core/platform/services.h"
#include "modules/photo_editor/face_censor_worker.h"
#include "vision/face_detection.h"
#include "modules/photo_editor/photo_analyzer.h"
#include "media/photo_error.h"
#include "media/photo_input_check.h"
#include "modules/photo_editor/photo_render_job.h"

namespace {

using namespace vorela;
using Json = nlohmann::ordered_json;

// Returns the exit status as well, so a command can end with return fail(...); usage mistakes and
// processing failures both give 1.
int fail(const QString& message) {
    std::fprintf(stderr, "vorela-tool: %s\n", message.toUtf8().constData());
    return 1;
}

// An ordered_json keeps its keys in insertion order, so the output follows the order in which the
// fields are listed.
void printJson(const Json& json) { std::printf("%s\n", json.dump(2).c_str()); }

// nlohmann's dump throws on text that is not UTF-8; toStdString encodes as UTF-8.
std::string utf8(const QString& s) { return s.toStdString(); }

// Waits for a task; its exception comes back as an error text.
template <class T>
QCoro::Task<void> settle(QCoro::Task<T> task, std::optional<T>& value, QString& error) {
    // The exception is caught inside the coroutine, so waitFor sees a normal end; value is
    // assigned only when the task succeeds and stays empty otherwise.
    try {
        value = co_await std::move(task);
    } catch (const std::exception& e) {
        error = exceptionText(e);
    }
}

// Blocks until the task ends. An empty result means it threw, and error then holds the text.
// settle writes through references to value and error, which stay valid because this frame waits
// for it.
template <class T>
std::optional<T> runTask(QCoro::Task<T> task, QString& error) {
    std::optional<T> value;
    QCoro::waitFor(settle(std::move(task), value, error));
    return value;
}

// Reads "--name value" pairs and bare flags; the rest are positional.
struct ParsedArgs {
    QStringList positional;
    // A repeated option keeps its last value.
    QHash<QString, QString> values;
    QSet<QString> flags;
    // Set at the first bad argument; parse stops there, so the other fields are then incomplete.
    std::optional<QString> error;
};

// Each word is tried as a value option, then as a flag, then refused if it starts with two dashes,
// and is positional only after that. Options may therefore stand before, between or after the
// positional words.
ParsedArgs parse(const QStringList& args, const QSet<QString>& valueOptions, const QSet<QString>& flagOptions) {
    ParsedArgs p;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (valueOptions.contains(a)) {
            if (i + 1 >= args.size()) {
                p.error = QStringLiteral("missing value after %1").arg(a);
                return p;
            }
            // The next word is taken whatever it looks like, which is what lets --brightness -5
            // through.
            p.values[a] = args[++i];
        } else if (flagOptions.contains(a)) {
            p.flags.insert(a);
        } else if (a.startsWith(QStringLiteral("--"))) {
            p.error = QStringLiteral("unknown option %1").arg(a);
            return p;
        } else {
            p.positional << a;
        }
    }
    return p;
}

std::optional<double> number(const ParsedArgs& p, const QString& name, double fallback) {
    if (!p.values.contains(name)) return fallback;
    bool ok = false;
    const double v = p.values[name].toDouble(&ok);
    return ok && std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
}

const char* kPhotoJobUsage =
    "vorela-tool photo-job --source IN --output OUT [--tool none|custom|enhance|restore|scanner|clean]\n"
    "    [--rotation N] [--square] [--brightness B --contrast C --saturation S --temperature T\n"
    "    --sharpness K] [--png] [--safe] [--compat] [--guaranteed]\n";

}  // namespace

int runPhotoJobCommand(const QStringList& args) {
    // Checked before parsing, so --help works beside missing or wrong options.
    if (args.contains(QStringLiteral("--help"))) {
        std::fputs(kPhotoJobUsage, stdout);
        return 0;
    }
    const ParsedArgs p = parse(args,
                               {"--source", "--output", "--tool", "--rotation", "--brightness", "--contrast",
                                "--saturation", "--temperature", "--sharpness"},
                               {"--square", "--png", "--safe", "--compat", "--guaranteed"});
    if (p.error) return fail(*p.error);
    if (!p.positional.isEmpty()) return fail(QStringLiteral("unexpected argument %1").arg(p.positional.first()));
    if (!p.values.contains("--source") || !p.values.contains("--output"))
        return fail(QStringLiteral("photo-job needs --source and --output"));
    // The position in this list becomes job.toolIndex, so the order matters: none is 0, enhance is
    // 2 and clean is 5. Inserting a name in the middle would shift the tools after it.
    const QStringList tools = {"none", "custom", "enhance", "restore", "scanner", "clean"};
    const int toolIndex = tools.indexOf(p.values.value("--tool", "none"));
    if (toolIndex < 0) return fail(QStringLiteral("unknown tool %1").arg(p.values.value("--tool")));
    bool rotationOk = true;
    // toInt refuses fractions, so 1.5 is an error and is not rounded.
    const int rotation = p.values.value("--rotation", "0").toInt(&rotationOk);
    if (!rotationOk) return fail(QStringLiteral("--rotation needs a whole number"));

    PhotoRenderJob job;
    job.sourcePath = p.values["--source"];
    job.outputPath = p.values["--output"];
    job.toolIndex = toolIndex;
    job.rotationTurns = rotation;
    job.squareCrop = p.flags.contains("--square");
    const std::pair<const char*, double*> numbers[] = {
        {"--brightness", &job.brightness}, {"--contrast", &job.contrast}, {"--saturation", &job.saturation},
        {"--temperature", &job.temperature}, {"--sharpness", &job.sharpness}};
    // Each pointer leads to a field of job, whose current value is the fallback; an option left
    // out therefore keeps the default of PhotoRenderJob.
    for (const auto& [name, field] : numbers) {
        const auto v = number(p, QString::fromLatin1(name), *field);
        if (!v) return fail(QStringLiteral("%1 needs a number").arg(QString::fromLatin1(name)));
        *field = *v;
    }
    job.pngOutput = p.flags.contains("--png");
    job.safeMode = p.flags.contains("--safe");
    job.compatibilityMode = p.flags.contains("--compat");
    job.guaranteedMode = p.flags.contains("--guaranteed");

    QString error;
    const auto result = runTask(runPhotoRenderJob(job), error);
    // No result means the task threw; a result with ok false is a failure the job reported itself,
    // possibly without a text.
    if (!result) return fail(error);
    if (!result->ok)
        return fail(result->error.isEmpty() ? QStringLiteral("the photo could not be rendered") : result->error);
    std::printf("%s\n", utf8(job.outputPath).c_str());
    return 0;
}

int runPhotoAnalyzeCommand(const QStringList& args) {
    if (args.size() != 1) return fail(QStringLiteral("usage: photo-analyze IN"));
    // This comes before decoding, so a file refused here is not decoded.
    if (const auto refusal = photoFileRefusal(args.first())) return fail(*refusal);
    const auto decoded = decodeOriginal(args.first());
    if (!decoded) return fail(QStringLiteral("No se pudo leer la imagen"));
    const PhotoDiagnosis d = PhotoAnalyzer::analyze(decoded->image, decoded->width, decoded->height);
    // Started as arrays because a default Json is null; with nothing to report the output shows []
    // and not null.
    Json issues = Json::array(), suggestions = Json::array();
    for (const QString& s : d.issues()) issues.push_back(utf8(s));
    for (const QString& s : d.suggestions()) suggestions.push_back(utf8(s));
    printJson(Json{{"brightness", d.brightness},
                   {"contrast", d.contrast},
                   {"saturation", d.saturation},
                   {"noise", d.noise},
                   {"detail", d.detail},
                   {"warmth", d.warmth},
                   {"label", utf8(d.label)},
                   {"width", d.width},
                   {"height", d.height},
                   {"suggestedTemperature", d.suggestedTemperature()},
                   {"issues", issues},
                   {"suggestions", suggestions}});
    return 0;
}

namespace {

// No result means detection failed and error says why; an empty list means it ran and found no
// face. A given model path is checked first so that a wrong path is named in the message.
std::optional<QList<FaceBox>> detect(const QString& in, const std::optional<QString>& model, QString& error) {
    if (model) {
        if (!QFileInfo(*model).isFile()) {
            error = QStringLiteral("model not found: %1").arg(*model);
            return std::nullopt;
        }
        return runTask(detectFaceBoxesWithModel(in, *model), error);
    }
    return runTask(detectFaceBoxesForCensor(in), error);
}

Json boxesJson(const QList<FaceBox>& boxes) {
    Json out = Json::array();
    for (const FaceBox& b : boxes)
        out.push_back(Json{{"left", b.left}, {"top", b.top}, {"right", b.right}, {"bottom", b.bottom}});
    return out;
}

}  // namespace

int runFacesCommand(const QStringList& args) {
    const ParsedArgs p = parse(args, {"--model"}, {});
    if (p.error) return fail(*p.error);
    if (p.positional.size() != 1) return fail(QStringLiteral("usage: faces IN [--model PATH]"));
    registerToolServices();
    const std::optional<QString> model =
        p.values.contains("--model") ? std::optional<QString>(p.values["--model"]) : std::nullopt;
    QString error;
    const auto boxes = detect(p.positional.first(), model, error);
    // A picture without faces is a success here and prints an empty array.
    if (!boxes) return fail(error);
    printJson(boxesJson(*boxes));
    return 0;
}

int runPhotoCensorCommand(const QStringList& given) {
    const QStringList& args = given;
    const ParsedArgs p = parse(args, {"--style", "--box", "--model"}, {});
    if (p.error) return fail(*p.error);
    if (p.positional.size() != 2 || !p.values.contains("--style"))
        return fail(QStringLiteral("usage: photo-censor IN OUT --style pixel|blackBar [--box l,t,r,b]"));
    const QString style = p.values["--style"];
    if (style != QLatin1String("pixel") && style != QLatin1String("blackBar"))
        return fail(QStringLiteral("unknown style %1").arg(style));
    registerToolServices();
    const QString in = p.positional[0], out = p.positional[1];
    QList<FaceBox> boxes;
    // A given box replaces detection, and --model is then not read.
    if (p.values.contains("--box")) {
        const QStringList parts = p.values["--box"].split(QLatin1Char(','));
        QList<double> edges;
        for (const QString& part : parts) {
            bool ok = false;
            // Spaces around a number are fine, while an empty part, as in 1,2,,4, fails to
            // convert.
            edges << part.trimmed().toDouble(&ok);
            if (!ok) return fail(QStringLiteral("--box needs four numbers: left,top,right,bottom"));
        }
        // The count must be checked before the four edges are indexed below.
        if (edges.size() != 4) return fail(QStringLiteral("--box needs four numbers: left,top,right,bottom"));
        boxes << FaceBox{edges[0], edges[1], edges[2], edges[3]};
    } else {
        QString error;
        const std::optional<QString> model =
            p.values.contains("--model") ? std::optional<QString>(p.values["--model"]) : std::nullopt;
        const auto found = detect(in, model, error);
        if (!found) return fail(error);
        // Unlike in the faces command, finding nothing is an error, and the worker is not run.
        if (found->isEmpty()) return fail(QStringLiteral("No detecté rostros automáticamente."));
        boxes = *found;
    }
    try {
        // The worker takes the output path before the input path. Style 0 is pixel and 1 is
        // blackBar, the only other name let through above.
        FaceCensorWorker::run(boxes, out, in, style == QLatin1String("pixel") ? 0 : 1);
    } catch (const std::exception& e) {
        return fail(exceptionText(e));
    }
    // The boxes are printed as well, so the ones detection chose can be seen.
    printJson(Json{{"output", utf8(out)}, {"boxes", boxesJson(boxes)}});
    return 0;
}
