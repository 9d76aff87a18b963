#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace vorela {

// One entry of the audio effect catalogue.
struct AudioEffectDefinition {
    QString group;  // panel group, e.g. "Transiciones"
    QString id;     // stored in the clip's audioEffects
    QString label;  // shown on the chip
};

// Every effect, in panel order.
const QList<AudioEffectDefinition>& audioEffectCatalogue();

// The clip's effect chain as one FFmpeg audio filter chain ("anull" when
// nothing applies). Fades act only when "fadeIn"/"fadeOut" are in the chain.
QString audioEffectFilter(const QStringList& effects, double durationSeconds, double echoStrength,
                          double fadeInSeconds, double fadeOutSeconds, double fadeOffsetSeconds = 0);

// The chain with id removed when present, else appended at the end.
QStringList toggleAudioEffect(const QStringList& chain, const QString& id);
// The chain without id.
QStringList removeAudioEffect(const QStringList& chain, const QString& id);

}  // namespace vorela
