/*
 * Compares whole filter strings, so extension order, the spacing and the ";;" between filters all
 * count.
 */
#include <gtest/gtest.h>

#include "ui/platform/dialog_file_picker.h"

namespace vorela {
namespace {

TEST(FileDialogFilter, ListsEachExtensionInBothCasesAndOptionallyEverything) {
    EXPECT_EQ(fileDialogFilter("Audio", {"mp3", ".wav"}, false), "Audio (*.mp3 *.MP3 *.wav *.WAV)");
    EXPECT_EQ(fileDialogFilter("Videos", {"mp4"}, true),
              "Videos (*.mp4 *.MP4);;Todos los archivos (*)");
    // Without extensions the label disappears and the catch-all stands alone, even with the flag
    // false.
    EXPECT_EQ(fileDialogFilter("Audio", {}, false), "Todos los archivos (*)");
}

}  // namespace
}  // namespace vorela
