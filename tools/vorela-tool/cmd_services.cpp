// The platform services the commands need outside the application.
#include <cstdio>

#include "commands.h"
#include "core/platform/impl/desktop_folders.h"
#include "core/platform/impl/network_http_client.h"
#include "core/platform/services.h"

namespace {

using namespace vorela;

// Log lines go to standard error so that standard output stays for results.
class StderrLog : public DebugLog {
public:
    void write(const QString& line) override { std::fprintf(stderr, "%s\n", line.toUtf8().constData()); }
};

}  // namespace

void registerToolServices() {
    Services s;
    s.folders = std::make_shared<DesktopFolders>();
    s.http = std::make_shared<NetworkHttpClient>();
    s.debugLog = std::make_shared<StderrLog>();
    registerServices(std::move(s));
}
