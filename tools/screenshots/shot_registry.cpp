/*
 * Gathers the shot lists that features register from static constructors, and builds them into
 * named, sorted features when asked. Registration stores just a name and a function;
 * registeredShots() runs those functions anew on each call. The remaining functions name the files
 * and drive a screen during a prepare step.
 */
#include "shot_registry.h"

#include <QAbstractButton>
#include <algorithm>
#include <stdexcept>
#include <string>

#include "ui/navigation/screen.h"

namespace vorela::screenshots {
namespace {

struct Registered {
    const char* feature;
    ShotList shots;
};

// Filled by the registrations of the shots files before main() runs.
std::vector<Registered>& registry() {
    // Built on the first call, so it exists whichever source file's registration is constructed
    // first.
    static std::vector<Registered> all;
    return all;
}

}  // namespace

ShotRegistration::ShotRegistration(const char* feature, ShotList shots) {
    registry().push_back({feature, std::move(shots)});
}

std::vector<FeatureShots> registeredShots() {
    std::vector<FeatureShots> features;
    for (const Registered& entry : registry()) features.push_back({QString::fromUtf8(entry.feature), entry.shots()});
    // Registration order across source files is unspecified; sorting by name gives a repeatable
    // order.
    std::sort(features.begin(), features.end(),
              [](const FeatureShots& a, const FeatureShots& b) { return a.feature < b.feature; });
    return features;
}

const std::vector<QSize>& shotSizes() {
    static const std::vector<QSize> sizes = {{1280, 720}, {1920, 1080}, {800, 600}};
    return sizes;
}

QString shotFileName(const Shot& shot, QSize size) {
    QString name = shot.name;
    if (shot.desktopFromWidth > 0)
        name += size.width() >= shot.desktopFromWidth ? QStringLiteral("-desktop") : QStringLiteral("-compact");
    return QStringLiteral("%1-%2x%3.png").arg(name).arg(size.width()).arg(size.height());
}

void clickChild(Screen& screen, const char* objectName) {
    auto* button = screen.findChild<QAbstractButton*>(QString::fromLatin1(objectName));
    // isVisible() is also false when a parent is hidden, so a button on a closed panel is refused.
    if (!button || !button->isVisible())
        throw std::runtime_error(std::string("no visible button named ") + objectName);
    button->click();
}

}  // namespace vorela::screenshots
