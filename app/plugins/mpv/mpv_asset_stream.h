#pragma once

#include <QString>
#include <mpv/client.h>

namespace vorela {

// Lets an mpv core read application assets straight from a folder (the Qt
// resources ":/" in the application) through URLs "asset://<relative path>",
// without copying them to disk. assetRoot must outlive the core.
void registerAssetStream(mpv_handle* mpv, const QString* assetRoot);

// The URL that registerAssetStream serves for an asset path ("sounds/1.mp3").
QByteArray assetStreamUrl(const QString& assetPath);

}  // namespace vorela
