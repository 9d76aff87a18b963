#include "ui/platform/desktop_services.h"

#include <QDir>

#include "core/platform/impl/desktop_folders.h"
#include "core/platform/impl/desktop_url_opener.h"
#include "core/platform/impl/folder_gallery_channel.h"
#include "core/platform/impl/json_preference_store.h"
#include "core/platform/impl/mpv_players.h"
#include "core/platform/impl/network_http_client.h"
#include "core/platform/impl/sensor_accelerometer.h"
#include "ui/platform/dialog_file_picker.h"
#include "ui/platform/share_dialog.h"

namespace vorela {

Services makeDesktopServices() {
    auto folders = std::make_shared<DesktopFolders>();
    Services s;
    s.preferences = std::make_shared<JsonPreferenceStore>(
        QDir(folders->applicationSupportDir()).filePath(JsonPreferenceStore::defaultFileName()));
    s.folders = folders;
    s.filePicker = std::make_shared<DialogFilePicker>(folders);
    s.urlOpener = std::make_shared<DesktopUrlOpener>();
    s.clipboard = std::make_shared<SystemClipboard>();
    s.shareSheet = std::make_shared<DialogShareSheet>();
    s.http = std::make_shared<NetworkHttpClient>();
    s.gallery = std::make_shared<FolderGalleryChannel>(folders);
    // debugLog and clock: the standard-output log and the system clock.
    // The libmpv players are a plug-in, opened when the first one is made.
    s.makeAudioPlayer = [] { return makeMpvAudioPlayer(); };
    s.makeVideoPlayer = [] { return makeMpvVideoPlayer(); };
    s.makeAccelerometer = [] {
        return std::unique_ptr<Accelerometer>(std::make_unique<SensorAccelerometer>());
    };
    return s;
}

}  // namespace vorela
