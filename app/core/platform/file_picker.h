#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace vorela {

// Open-file dialogs. Each returns the chosen path, or nothing when cancelled.
class FilePicker {
public:
    virtual ~FilePicker() = default;
    virtual std::optional<QString> pickVideo() = 0;
    virtual std::optional<QString> pickImage() = 0;
    // extensions without the dot, e.g. {"mp3", "wav"}.
    virtual std::optional<QString> pickFile(const QStringList& extensions) = 0;
};

}  // namespace vorela
