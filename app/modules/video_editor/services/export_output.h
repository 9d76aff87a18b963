#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace vorela {

// Work files of an export, in the temporary folder.
QString exportWorkFileName(const QString& preset, qint64 millis);                 // glimora_export_hd_<ms>.mp4
QString compositionWorkFileName(const QString& preset, qint64 millis);            // glimora_composition_hd_<ms>.mp4
QString projectWatermarkFileName(qint64 micros);                                  // glimora_project_watermark_<us>.png
QString clipWatermarkFileName(const QString& clipId, qint64 micros);              // glimora_clip_watermark_<id>_<us>.png

// "VORELA_2024-05-17_14-30-05.mp4" for that local time.
QString windowsExportFileName(const QDateTime& time);

// The folder the saved copies go to: the user's Videos folder + "VORELA";
// empty when the platform does not report a Videos folder.
QString exportSaveFolder();

// Copies a finished export into the Videos folder under "VORELA" with a
// name from the current time; an older file is never replaced: a second
// export in the same second is saved as "VORELA_…_2.mp4", and so on.
// Returns the copy, or none after logging "Windows video save error: ".
std::optional<QString> saveExportedVideo(const QString& file);

// Shares the last export with the text "Editado con VORELA". Without one
// (or without a share sheet) nothing is shared and the answer is the message
// to show: "Primero exporta el proyecto.".
std::optional<QString> shareOutput(const std::optional<QString>& outputVideo);

// Makes an empty file named fileName in folder (created when missing), or
// stem_2.ext, stem_3.ext… when that name is taken, and answers its path.
// Throws std::runtime_error with a Spanish message when none can be made.
QString claimUnusedFileName(const QString& folder, const QString& fileName);

// Copies file to target, replacing it; the target is never left half
// written, and a target that is not a regular file (a folder, a device) is
// never replaced. Throws std::runtime_error with a Spanish message on
// failure.
void copyReplacing(const QString& file, const QString& target);

// Why a copy could not be saved to target, found before any work is done
// (an existing target that is not a writable regular file, a folder that
// cannot be written); empty when it can be tried. Leaves nothing behind.
QString saveTargetProblem(const QString& target);

}  // namespace vorela
