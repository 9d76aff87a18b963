#pragma once

// Test doubles for every platform service, and ScopedFakeServices, which
// registers a complete set for the lifetime of one test and restores the
// previously registered services afterwards.
//
//   TEST(MyScreen, SavesTheList) {
//       vorela::test::ScopedFakeServices fakes;        // everything registered
//       fakes.preferences->values["raffles"] = "[]";    // seed stored data
//       fakes.filePicker->nextImage = "/tmp/a.png";     // next dialog answer
//       ... run the code under test ...
//       EXPECT_EQ(fakes.audio->calls, QStringList{"loopAsset sounds/1.mp3 0.1"});
//   }
//
// What each fake does:
// - FakePreferenceStore: values in a QHash (`values`); `failWrites` makes
//   setString answer false without storing.
// - FakeFolders: every folder lives inside one QTemporaryDir removed with the
//   fake; all folders exist from the start (`root()` is the temporary dir).
// - FakeFilePicker: answers `nextVideo`, `nextImage`, `nextFile` (empty =
//   cancelled; an answer is used once, then reset), counts the calls and
//   keeps the last extension list.
// - FakeUrlOpener: records `opened` URLs, answers `accept`.
// - FakeClipboard: holds `content`.
// - FakeShareSheet: records each (path, text) in `shared`.
// - FakeHttpClient: answers `responses[url]`, or `fallback` (a 404) for an
//   unknown URL; records `requested` URLs and their time limits.
// - FakeGalleryChannel: records `saved` calls; answers `answer`, or throws
//   GalleryPlatformError(`errorMessage`) when that is not empty.
// - RecordingDebugLog: keeps every line in `lines`.
// - FakeClock: fixed time `current`, moved by hand (advanceMs).
// - RecordingAudioPlayer: every player made by the factory appends its calls
//   to the shared `AudioPlayerLog` (`fakes.audio`) as texts:
//   "loopAsset <asset> <volume>", "playAsset <asset> <volume>",
//   "playFile <path> <seconds>", "stop",
//   "setVolume <volume>". `positionSeconds` answers `audio->position`.
// - FakeVideoPlayer: instant, in-memory; initialize() answers
//   `video->initializeResult` (false when nothing was opened); duration, size and a grey frame come from
//   `video->defaults`. Every player made is listed in `video->players`
//   (QPointer, null once destroyed). play/pause/seek/volume/looping just
//   change its state and emit changed(); `advanceTo(ms)` moves the position.
// - FakeAccelerometer: `shake(x, y, z)` emits a reading while started;
//   made ones are listed in `accelerometers`.

#include <QHash>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "core/platform/services.h"

namespace vorela::test {

class FakePreferenceStore : public PreferenceStore {
public:
    QHash<QString, QString> values;
    bool failWrites = false;

    std::optional<QString> getString(const QString& key) override;
    bool setString(const QString& key, const QString& value) override;
};

class FakeFolders : public Folders {
public:
    FakeFolders();
    QString root() const { return dir_.path(); }

    QString temporaryDir() override;
    QString documentsDir() override;
    QString applicationSupportDir() override;
    QString userProfileDir() override;
    QString videosDir() override;
    QString picturesDir() override;

private:
    QString sub(const QString& name) const;
    QTemporaryDir dir_;
};

class FakeFilePicker : public FilePicker {
public:
    std::optional<QString> nextVideo;
    std::optional<QString> nextImage;
    std::optional<QString> nextFile;
    int videoCalls = 0;
    int imageCalls = 0;
    int fileCalls = 0;
    QStringList lastExtensions;

    std::optional<QString> pickVideo() override;
    std::optional<QString> pickImage() override;
    std::optional<QString> pickFile(const QStringList& extensions) override;
};

class FakeUrlOpener : public UrlOpener {
public:
    QList<QUrl> opened;
    bool accept = true;
    bool openUrl(const QUrl& url) override;
};

class FakeClipboard : public Clipboard {
public:
    QString content;
    void setText(const QString& text) override { content = text; }
    QString text() override { return content; }
};

class FakeShareSheet : public ShareSheet {
public:
    std::vector<std::pair<QString, QString>> shared;  // (path, text)
    void shareFile(const QString& path, const QString& text) override;
};

class FakeHttpClient : public HttpClient {
public:
    QHash<QUrl, HttpResponse> responses;
    HttpResponse fallback{404, {}, false, {}};
    QList<QUrl> requested;
    QList<int> timeouts;

    QCoro::Task<HttpResponse> get(const QUrl& url, int timeoutMs) override;
};

class FakeGalleryChannel : public GalleryChannel {
public:
    struct Call {
        QString path;
        QString displayName;
        QString mimeType;
    };
    std::vector<Call> saved;
    std::optional<QString> answer = QStringLiteral("/galeria/foto.png");
    QString errorMessage;  // not empty: saveImage throws GalleryPlatformError

    std::optional<QString> saveImage(const QString& path, const QString& displayName,
                                     const QString& mimeType) override;
};

class RecordingDebugLog : public DebugLog {
public:
    QStringList lines;
    void write(const QString& line) override { lines << line; }
};

class FakeClock : public Clock {
public:
    QDateTime current = QDateTime(QDate(2024, 5, 17), QTime(14, 30, 5));
    QDateTime now() override { return current; }
    qint64 microsecondsSinceEpoch() override { return current.toMSecsSinceEpoch() * 1000; }
    void advanceMs(qint64 ms) { current = current.addMSecs(ms); }
};

// Shared by every RecordingAudioPlayer the factory makes.
struct AudioPlayerLog {
    QStringList calls;
    double position = 0.0;
    int playersMade = 0;
};

class RecordingAudioPlayer : public AudioPlayer {
public:
    explicit RecordingAudioPlayer(std::shared_ptr<AudioPlayerLog> log) : log_(std::move(log)) {}
    void loopAsset(const QString& assetPath, double volume) override;
    void playAsset(const QString& assetPath, double volume) override;
    void playFile(const QString& path, double fromSeconds) override;
    void stop() override;
    void setVolume(double volume) override;
    double positionSeconds() override { return log_->position; }

private:
    std::shared_ptr<AudioPlayerLog> log_;
};

class FakeVideoPlayer;

// What every FakeVideoPlayer starts with, and the players made so far.
struct FakeVideoSettings {
    bool initializeResult = true;
    qint64 durationMs = 10'000;
    QSize size{1280, 720};
    QList<QPointer<FakeVideoPlayer>> players;
};

class FakeVideoPlayer : public VideoPlayer {
    Q_OBJECT
public:
    explicit FakeVideoPlayer(std::shared_ptr<FakeVideoSettings> settings);

    QString openedPath;
    double volume = 1.0;
    bool looping = false;
    QList<qint64> seeks;

    void open(const QString& localPath) override;
    QCoro::Task<bool> initialize() override;
    bool isInitialized() const override { return initialized_; }
    void play() override;
    void pause() override;
    bool isPlaying() const override { return playing_; }
    void seekMs(qint64 positionMs) override;
    void setVolume(double v) override;
    void setLooping(bool loop) override;
    qint64 positionMs() const override { return position_; }
    qint64 durationMs() const override { return initialized_ ? settings_->durationMs : 0; }
    QSize naturalSize() const override { return initialized_ ? settings_->size : QSize(); }
    double aspectRatio() const override;
    QImage currentFrame() const override { return frame_; }

    // Moves the position as if playback had reached ms, then emits changed().
    void advanceTo(qint64 ms);

private:
    std::shared_ptr<FakeVideoSettings> settings_;
    bool initialized_ = false;
    bool playing_ = false;
    qint64 position_ = 0;
    QImage frame_;
};

class FakeAccelerometer : public Accelerometer {
    Q_OBJECT
public:
    bool started = false;
    void start() override { started = true; }
    void stop() override { started = false; }
    // Emits one reading, only while started (like a real sensor).
    void shake(double x, double y, double z);
};

// Registers a complete set of fakes; the previous services come back when
// this object is destroyed.
class ScopedFakeServices {
public:
    ScopedFakeServices();
    ~ScopedFakeServices();
    ScopedFakeServices(const ScopedFakeServices&) = delete;
    ScopedFakeServices& operator=(const ScopedFakeServices&) = delete;

    std::shared_ptr<FakePreferenceStore> preferences = std::make_shared<FakePreferenceStore>();
    std::shared_ptr<FakeFolders> folders = std::make_shared<FakeFolders>();
    std::shared_ptr<FakeFilePicker> filePicker = std::make_shared<FakeFilePicker>();
    std::shared_ptr<FakeUrlOpener> urlOpener = std::make_shared<FakeUrlOpener>();
    std::shared_ptr<FakeClipboard> clipboard = std::make_shared<FakeClipboard>();
    std::shared_ptr<FakeShareSheet> shareSheet = std::make_shared<FakeShareSheet>();
    std::shared_ptr<FakeHttpClient> http = std::make_shared<FakeHttpClient>();
    std::shared_ptr<FakeGalleryChannel> gallery = std::make_shared<FakeGalleryChannel>();
    std::shared_ptr<RecordingDebugLog> debugLog = std::make_shared<RecordingDebugLog>();
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    std::shared_ptr<AudioPlayerLog> audio = std::make_shared<AudioPlayerLog>();
    std::shared_ptr<FakeVideoSettings> video = std::make_shared<FakeVideoSettings>();
    QList<QPointer<FakeAccelerometer>> accelerometers;

    // The registered set, e.g. to replace one member and register again.
    Services services();

private:
    Services previous_;
};

}  // namespace vorela::test
