#include "service_registration.h"

#include <QString>
#include <exception>

#include "core/platform/services.h"
#include "startup_failure.h"
#include "ui/platform/desktop_services.h"

namespace vorela::runner {
namespace {

struct RequiredService {
    const char* name;
    bool (*present)(const Services&);
};

// Checked in the order the native services are brought up: audio player,
// file dialogs, video playback (which also renders the video output), share
// sheet and URL opener, then the rest. FFmpeg is run as a program on demand
// and has nothing to register. The gallery channel and the accelerometer are
// optional on the desktop, and the debug log and clock have defaults.
constexpr RequiredService kRequiredServices[] = {
    {"audio player", [](const Services& s) { return static_cast<bool>(s.makeAudioPlayer); }},
    {"file dialogs", [](const Services& s) { return s.filePicker != nullptr; }},
    {"video playback", [](const Services& s) { return static_cast<bool>(s.makeVideoPlayer); }},
    {"share sheet", [](const Services& s) { return s.shareSheet != nullptr; }},
    {"URL opener", [](const Services& s) { return s.urlOpener != nullptr; }},
    {"clipboard", [](const Services& s) { return s.clipboard != nullptr; }},
    {"preference store", [](const Services& s) { return s.preferences != nullptr; }},
    {"user folders", [](const Services& s) { return s.folders != nullptr; }},
    {"HTTP client", [](const Services& s) { return s.http != nullptr; }},
};

}  // namespace

DesktopServicesRegistration::DesktopServicesRegistration() {
    Services desktop;
    try {
        desktop = makeDesktopServices();
    } catch (const std::exception& error) {
        reportStartupFailure(QStringLiteral("could not create the platform services: %1")
                                 .arg(QString::fromLocal8Bit(error.what())));
        return;
    }
    for (const RequiredService& service : kRequiredServices) {
        if (!service.present(desktop)) {
            reportStartupFailure(QStringLiteral("could not create the platform service: %1")
                                     .arg(QLatin1String(service.name)));
            return;
        }
    }
    registerServices(std::move(desktop));
    registered_ = true;
}

DesktopServicesRegistration::~DesktopServicesRegistration() {
    if (registered_) registerServices({});
}

}  // namespace vorela::runner
