#pragma once

#include <memory>

#include "core/platform/folders.h"
#include "core/platform/gallery_channel.h"

namespace vorela {

// The desktop side of the "glimora/gallery" channel: "saveImage" copies the
// photo into the "VORELA" folder inside the user's Pictures folder under its
// display name (made unique when taken) and answers the stored path.
// Failures raise GalleryPlatformError with a Spanish message; a display name
// that would leave the folder is refused.
class FolderGalleryChannel : public GalleryChannel {
public:
    static constexpr const char* kChannelName = "glimora/gallery";
    static constexpr const char* kSaveImageMethod = "saveImage";

    explicit FolderGalleryChannel(std::shared_ptr<Folders> folders);

    std::optional<QString> saveImage(const QString& path, const QString& displayName,
                                     const QString& mimeType) override;

    QString outputDir() const;

private:
    std::shared_ptr<Folders> folders_;
};

// True when name can be used as one file name inside a folder: not empty,
// no path separators, no "." or ".." parts, no characters Windows refuses.
bool isSafeFileName(const QString& name);

}  // namespace vorela
