/*
 * Answers platform calls from plain fields and records what was asked, so tests need no real
 * dialogs, network or devices. A test sets fields on a fake, the code under test reaches that same
 * object through the registered Services set, and the test then reads the recorded calls back.
 * Audio players, video players and accelerometers come from factories instead. Players of one kind
 * share a log or settings object, which lets a test control and inspect players it did not create.
 */
#include "support/fakes/fake_services.h"

#include <QDir>

namespace vorela::test {

std::optional<QString> FakePreferenceStore::getString(const QString& key) {
    const auto it = values.constFind(key);
    // A missing key gives nullopt, while a stored empty string comes back as a value.
    if (it == values.constEnd()) return std::nullopt;
    return *it;
}

bool FakePreferenceStore::setString(const QString& key, const QString& value) {
    if (failWrites) return false;
    values.insert(key, value);
    return true;
}

FakeFolders::FakeFolders() {
    // mkpath also creates missing parents, so "profile" itself exists through "profile/Videos".
    // The names must match those passed to sub() below.
    for (const char* name : {"tmp", "documents", "support", "profile/Videos", "profile/Pictures"})
        QDir(dir_.path()).mkpath(QString::fromLatin1(name));
}

QString FakeFolders::sub(const QString& name) const { return QDir(dir_.path()).filePath(name); }
QString FakeFolders::temporaryDir() { return sub(QStringLiteral("tmp")); }
QString FakeFolders::documentsDir() { return sub(QStringLiteral("documents")); }
QString FakeFolders::applicationSupportDir() { return sub(QStringLiteral("support")); }
QString FakeFolders::userProfileDir() { return sub(QStringLiteral("profile")); }
QString FakeFolders::videosDir() { return sub(QStringLiteral("profile/Videos")); }
QString FakeFolders::picturesDir() { return sub(QStringLiteral("profile/Pictures")); }

namespace {
std::optional<QString> takeAnswer(std::optional<QString>& slot) {
    return std::exchange(slot, std::nullopt);
}
}  // namespace

std::optional<QString> FakeFilePicker::pickVideo() {
    ++videoCalls;
    return takeAnswer(nextVideo);
}

std::optional<QString> FakeFilePicker::pickImage() {
    ++imageCalls;
    return takeAnswer(nextImage);
}

std::optional<QString> FakeFilePicker::pickFile(const QStringList& extensions) {
    ++fileCalls;
    lastExtensions = extensions;
    return takeAnswer(nextFile);
}

bool FakeUrlOpener::openUrl(const QUrl& url) {
    opened << url;
    return accept;
}

void FakeShareSheet::shareFile(const QString& path, const QString& text) {
    shared.emplace_back(path, text);
}

QCoro::Task<HttpResponse> FakeHttpClient::get(const QUrl& url, int timeoutMs) {
    // Both lists grow together, so timeouts[i] belongs to requested[i]; the limit is only
    // recorded, nothing waits for it.
    requested << url;
    timeouts << timeoutMs;
    co_return responses.value(url, fallback);
}

std::optional<QString> FakeGalleryChannel::saveImage(const QString& path,
                                                     const QString& displayName,
                                                     const QString& mimeType) {
    // Recorded before the throw, so a failing save still shows up in saved.
    saved.push_back({path, displayName, mimeType});
    if (!errorMessage.isEmpty()) throw GalleryPlatformError(errorMessage.toStdString());
    return answer;
}

void RecordingAudioPlayer::loopAsset(const QString& assetPath, double volume) {
    // arg() prints the double without trailing zeros: 0.5 gives "0.5" but 1.0 gives "1", and
    // expected strings must match that.
    log_->calls << QStringLiteral("loopAsset %1 %2").arg(assetPath).arg(volume);
}

void RecordingAudioPlayer::playAsset(const QString& assetPath, double volume) {
    log_->calls << QStringLiteral("playAsset %1 %2").arg(assetPath).arg(volume);
}

void RecordingAudioPlayer::playFile(const QString& path, double fromSeconds) {
    log_->calls << QStringLiteral("playFile %1 %2").arg(path).arg(fromSeconds);
}

void RecordingAudioPlayer::stop() { log_->calls << QStringLiteral("stop"); }

void RecordingAudioPlayer::setVolume(double volume) {
    log_->calls << QStringLiteral("setVolume %1").arg(volume);
}

FakeVideoPlayer::FakeVideoPlayer(std::shared_ptr<FakeVideoSettings> settings)
    : settings_(std::move(settings)) {}

void FakeVideoPlayer::open(const QString& localPath) { openedPath = localPath; }

QCoro::Task<bool> FakeVideoPlayer::initialize() {
    // open() has to come first, since an empty path fails even when initializeResult is true. On
    // success changed() goes out after the frame is filled, so a slot already sees the picture,
    // size and duration.
    initialized_ = settings_->initializeResult && !openedPath.isEmpty();
    if (initialized_) {
        frame_ = QImage(settings_->size, QImage::Format_RGB32);
        frame_.fill(Qt::gray);
        emit changed();
    }
    co_return initialized_;
}

void FakeVideoPlayer::play() {
    // Only the flag changes; position_ stays put until seekMs() or advanceTo() moves it.
    playing_ = true;
    emit changed();
}

void FakeVideoPlayer::pause() {
    playing_ = false;
    emit changed();
}

void FakeVideoPlayer::seekMs(qint64 positionMs) {
    seeks << positionMs;
    position_ = positionMs;
    emit changed();
}

void FakeVideoPlayer::setVolume(double v) { volume = v; }
void FakeVideoPlayer::setLooping(bool loop) { looping = loop; }

double FakeVideoPlayer::aspectRatio() const {
    // Before initialization this is QSize(), whose height is -1, so the ratio falls back to 1.0;
    // 1280x720 gives about 1.78.
    const QSize s = naturalSize();
    return s.height() > 0 ? double(s.width()) / s.height() : 1.0;
}

void FakeVideoPlayer::advanceTo(qint64 ms) {
    // Not added to seeks, which keeps simulated playback apart from seeks requested by the code
    // under test.
    position_ = ms;
    emit changed();
}

void FakeAccelerometer::shake(double x, double y, double z) {
    if (started) emit reading(x, y, z);
}

// previous_ is filled before the body registers the fakes; in the other order it would hold the
// fakes themselves. The qualified name is needed because plain services() means the member
// function here.
ScopedFakeServices::ScopedFakeServices() : previous_(vorela::services()) {
    registerServices(services());
}

ScopedFakeServices::~ScopedFakeServices() { registerServices(previous_); }

Services ScopedFakeServices::services() {
    Services s;
    s.preferences = preferences;
    s.folders = folders;
    s.filePicker = filePicker;
    s.urlOpener = urlOpener;
    s.clipboard = clipboard;
    s.shareSheet = shareSheet;
    s.http = http;
    s.gallery = gallery;
    s.debugLog = debugLog;
    s.clock = clock;
    // Capturing the shared pointer, not this, keeps the log alive for as long as the factory
    // exists.
    s.makeAudioPlayer = [log = audio]() -> std::unique_ptr<AudioPlayer> {
        ++log->playersMade;
        return std::make_unique<RecordingAudioPlayer>(log);
    };
    s.makeVideoPlayer = [settings = video]() -> std::unique_ptr<VideoPlayer> {
        auto player = std::make_unique<FakeVideoPlayer>(settings);
        settings->players << QPointer<FakeVideoPlayer>(player.get());
        return player;
    };
    // Captures this, unlike the two factories above, so it must not be called once this object is
    // destroyed.
    s.makeAccelerometer = [this]() -> std::unique_ptr<Accelerometer> {
        auto sensor = std::make_unique<FakeAccelerometer>();
        accelerometers << QPointer<FakeAccelerometer>(sensor.get());
        return sensor;
    };
    return s;
}

}  // namespace vorela::test
