#pragma once

#include "core/platform/folders.h"

namespace vorela {

// The per-user folders of the desktop. The application-support folder is
// named after the application ("VORELA") inside the system's per-user data
// folder; Videos and Pictures sit in the user's profile folder.
class DesktopFolders : public Folders {
public:
    explicit DesktopFolders(QString applicationName = QStringLiteral("VORELA"));

    QString temporaryDir() override;
    QString documentsDir() override;
    QString applicationSupportDir() override;
    QString userProfileDir() override;
    QString videosDir() override;
    QString picturesDir() override;

private:
    QString applicationName_;
};

}  // namespace vorela
