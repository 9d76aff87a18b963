#pragma once

#include <QString>
#include <optional>
#include <stdexcept>

namespace vorela {

// A failure the platform side reports for a gallery call.
struct GalleryPlatformError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The "glimora/gallery" channel: method "saveImage" copies a saved photo to
// the user's output folder and answers where it was stored.
class GalleryChannel {
public:
    virtual ~GalleryChannel() = default;
    virtual std::optional<QString> saveImage(const QString& path, const QString& displayName,
                                             const QString& mimeType) = 0;
};

}  // namespace vorela
