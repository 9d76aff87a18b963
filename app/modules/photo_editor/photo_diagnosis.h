#pragma once

#include <QString>
#include <QStringList>

namespace vorela {

// What the analysis measured; the defaults stand in when nothing was measured.
struct PhotoDiagnosis {
    double brightness = 128;  // mean luma 0..255
    double contrast = 60;     // standard deviation of the lumas
    double saturation = 55;   // mean of max − min channel
    double noise = 0.18;
    double detail = 0.36;
    double warmth = 0;        // mean of R − B
    QString label = QStringLiteral("Foto general");
    int width = 0;  // the photo's own size (0 = unknown)
    int height = 0;

    bool operator==(const PhotoDiagnosis&) const = default;

    double suggestedTemperature() const;
    QStringList issues() const;
    QStringList suggestions() const;
    // width < 1, height < 1 or the smaller side above 899 px.
    bool isLarge() const;
};

}  // namespace vorela
