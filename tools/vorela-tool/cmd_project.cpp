#include <cstdio>

#include "commands.h"
#include "modules/video_editor/models/project_file.h"

// project FILE: reads a project file and prints it back exactly as the
// writer writes it (every clip normalised), or the reason it was refused.
int runProjectCommand(const QStringList& args) {
    if (args.size() != 1) {
        std::fputs("usage: vorela-tool project FILE\n", stderr);
        return 2;
    }
    const vorela::ProjectFileResult result = vorela::readProjectFile(args.first());
    if (!result.ok()) {
        std::fprintf(stderr, "vorela-tool: %s\n", result.error.toUtf8().constData());
        return 1;
    }
    const QByteArray text = vorela::projectFileText(result.content->project);
    std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), stdout);
    return 0;
}
