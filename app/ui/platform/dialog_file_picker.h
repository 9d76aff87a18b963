#pragma once

#include <QStringList>
#include <memory>

#include "core/platform/file_picker.h"
#include "core/platform/folders.h"

namespace vorela {

// Open-file dialogs. The first video dialog starts in the user's Videos
// folder and the first picture dialog in Pictures; later ones start where
// the previous choice was made.
class DialogFilePicker : public FilePicker {
public:
    explicit DialogFilePicker(std::shared_ptr<Folders> folders);

    std::optional<QString> pickVideo() override;
    std::optional<QString> pickImage() override;
    // Answers only a file whose extension is one of extensions.
    std::optional<QString> pickFile(const QStringList& extensions) override;

private:
    std::optional<QString> pick(const QString& title, const QString& filter, const QString& startDir);

    std::shared_ptr<Folders> folders_;
    QString lastDir_;
};

// The dialog filter "<label> (*.a *.A *.b *.B);;Todos los archivos (*)" for
// extensions given without the dot; with no extensions, every file.
QString fileDialogFilter(const QString& label, const QStringList& extensions, bool allowAll);

}  // namespace vorela
