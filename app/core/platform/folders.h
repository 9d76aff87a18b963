#pragma once

#include <QString>

namespace vorela {

// Per-user folders. Every path is absolute; folders may not exist yet.
class Folders {
public:
    virtual ~Folders() = default;
    virtual QString temporaryDir() = 0;
    virtual QString documentsDir() = 0;
    virtual QString applicationSupportDir() = 0;
    // "USERPROFILE" on Windows, the home folder elsewhere.
    virtual QString userProfileDir() = 0;
    // The user's Videos and Pictures folders (inside userProfileDir()).
    virtual QString videosDir() = 0;
    virtual QString picturesDir() = 0;
};

}  // namespace vorela
