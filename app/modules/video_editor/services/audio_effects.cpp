/*
 * Turns a clip's list of effect ids into one FFmpeg audio filter chain, and holds the catalogue
 * that names and groups those ids. An id links the parts: the catalogue offers it, the toggle and
 * remove helpers edit a list of ids, and audioEffectFilter maps each to filter text. Most ids take
 * constant text from a table, while the two fades and the echo are built from the clip's numbers.
 * List order is kept throughout, so it decides the order in which FFmpeg applies the filters.
 */
#include "modules/video_editor/services/audio_effects.h"

#include <QHash>
#include <algorithm>

#include "media/filter_numbers.h"

namespace vorela {
namespace {

// One id with its constant filter text, which may itself be several filters joined by commas and
// goes into the chain whole. The entries that use asetrate change pitch and speed together, then
// correct the speed with atempo: "giant" plays at 0.80 and then at 1.25, and 0.80 * 1.25 = 1, so
// the clip keeps its length. When changing one factor, change the other to its inverse; both take
// 48000 as the base rate.
struct FixedFilter {
    const char* id;
    const char* filter;
};

// Effects whose filter text does not depend on the clip.
constexpr FixedFilter kFixedFilters[] = {
    {"normalize", "loudnorm=I=-16:LRA=9:TP=-1.5"},
    {"compressor", "acompressor=threshold=0.10:ratio=4:attack=15:release=220:makeup=2"},
    {"limiter", "alimiter=limit=0.94:attack=5:release=50"},
    {"autoGain", "dynaudnorm=f=150:g=15:p=0.9:m=8"},
    {"bass", "bass=g=8:f=105:w=0.7"},
    {"treble", "treble=g=7:f=3800:w=0.6"},
    {"clarity", "highpass=f=80,equalizer=f=3200:t=q:w=1.1:g=5"},
    {"noise", "afftdn=nr=14:nf=-35:tn=1"},
    {"deesser", "deesser=i=0.45:m=0.55:f=0.55"},
    {"reverb", "aecho=0.72:0.86:38|76|125|185:0.42|0.31|0.22|0.14,alimiter=limit=0.96"},
    {"delay", "aecho=0.80:0.90:300|600:0.58|0.30,alimiter=limit=0.96"},
    {"chorus", "chorus=0.60:0.90:50|60:0.40|0.32:0.25|0.40:2.0|2.3"},
    {"flanger", "flanger=delay=7:depth=3:regen=0:width=71:speed=0.45"},
    {"phaser", "aphaser=in_gain=0.55:out_gain=0.80:delay=3:decay=0.45:speed=0.55"},
    {"robot", "tremolo=f=32:d=0.82,aecho=0.72:0.82:28:0.32"},
    {"giant", "asetrate=48000*0.80,aresample=48000,atempo=1.25"},
    {"helium", "asetrate=48000*1.28,aresample=48000,atempo=0.78125"},
    {"demon", "asetrate=48000*0.70,aresample=48000,atempo=1.4286,aecho=0.76:0.86:60:0.32"},
    {"telephone", "highpass=f=350,lowpass=f=3300,acompressor=threshold=0.12:ratio=5"},
    {"radio", "highpass=f=180,lowpass=f=5200,acompressor=threshold=0.10:ratio=5,alimiter=limit=0.90"},
    {"megaphone", "highpass=f=520,lowpass=f=4300,acrusher=bits=10:mix=0.32"},
    {"underwater", "lowpass=f=680,aecho=0.75:0.82:95:0.34"},
    {"vinyl", "highpass=f=120,lowpass=f=6400,acrusher=bits=12:mix=0.20"},
    {"cassette", "highpass=f=90,lowpass=f=7600,tremolo=f=0.35:d=0.08"},
    {"vhs", "highpass=f=130,lowpass=f=5000,acrusher=bits=11:mix=0.18"},
    {"distortion", "acrusher=bits=8:mix=0.42,alimiter=limit=0.92"},
    {"saturation", "asoftclip=type=tanh:threshold=0.72:output=0.92"},
    {"tremolo", "tremolo=f=5:d=0.72"},
    {"vibrato", "vibrato=f=6.5:d=0.42"},
    {"reverse", "areverse"},
    {"bitCrusher", "acrusher=bits=6:mix=0.72"},
    {"leftRight", "apulsator=hz=0.40:amount=0.95"},
    {"nearFar", "tremolo=f=0.28:d=0.62"},
};

// Fade times written this way have a step of one millisecond.
QString fixed3(double x) { return fixedDecimals(x, 3); }

}  // namespace

// Built on the first call and kept for the life of the program, so callers may hold on to the
// reference. Each id here needs a table entry or its own branch in audioEffectFilter; without one
// the chip would show but add no filter.
const QList<AudioEffectDefinition>& audioEffectCatalogue() {
    static const QList<AudioEffectDefinition> catalogue = [] {
        const QString dynamics = QStringLiteral("Volumen y dinámica");
        const QString transitions = QStringLiteral("Transiciones");
        const QString voice = QStringLiteral("Voz y limpieza");
        const QString ambience = QStringLiteral("Ambiente");
        const QString change = QStringLiteral("Cambio de voz");
        const QString creative = QStringLiteral("Creativos");
        const QString spatial = QStringLiteral("Espacial");
        return QList<AudioEffectDefinition>{
            {dynamics, QStringLiteral("normalize"), QStringLiteral("Normalizar")},
            {dynamics, QStringLiteral("compressor"), QStringLiteral("Compresor")},
            {dynamics, QStringLiteral("limiter"), QStringLiteral("Limitador")},
            {dynamics, QStringLiteral("autoGain"), QStringLiteral("Ganancia automática")},
            {dynamics, QStringLiteral("bass"), QStringLiteral("Potenciar graves")},
            {dynamics, QStringLiteral("treble"), QStringLiteral("Potenciar agudos")},
            {transitions, QStringLiteral("fadeIn"), QStringLiteral("Fade in")},
            {transitions, QStringLiteral("fadeOut"), QStringLiteral("Fade out")},
            {voice, QStringLiteral("clarity"), QStringLiteral("Claridad")},
            {voice, QStringLiteral("noise"), QStringLiteral("Reducir ruido")},
            {voice, QStringLiteral("deesser"), QStringLiteral("Reducir eses")},
            {ambience, QStringLiteral("echo"), QStringLiteral("Eco")},
            {ambience, QStringLiteral("reverb"), QStringLiteral("Reverb")},
            {ambience, QStringLiteral("delay"), QStringLiteral("Delay")},
            {ambience, QStringLiteral("chorus"), QStringLiteral("Chorus")},
            {ambience, QStringLiteral("flanger"), QStringLiteral("Flanger")},
            {ambience, QStringLiteral("phaser"), QStringLiteral("Phaser")},
            {change, QStringLiteral("robot"), QStringLiteral("Robot")},
            {change, QStringLiteral("giant"), QStringLiteral("Gigante")},
            {change, QStringLiteral("helium"), QStringLiteral("Helio")},
            {change, QStringLiteral("demon"), QStringLiteral("Demonio")},
            {change, QStringLiteral("telephone"), QStringLiteral("Teléfono")},
            {change, QStringLiteral("radio"), QStringLiteral("Radio")},
            {change, QStringLiteral("megaphone"), QStringLiteral("Megáfono")},
            {change, QStringLiteral("underwater"), QStringLiteral("Bajo el agua")},
            {creative, QStringLiteral("vinyl"), QStringLiteral("Vinilo")},
            {creative, QStringLiteral("cassette"), QStringLiteral("Cassette")},
            {creative, QStringLiteral("vhs"), QStringLiteral("VHS")},
            {creative, QStringLiteral("distortion"), QStringLiteral("Distorsión")},
            {creative, QStringLiteral("saturation"), QStringLiteral("Saturación")},
            {creative, QStringLiteral("tremolo"), QStringLiteral("Trémolo")},
            {creative, QStringLiteral("vibrato"), QStringLiteral("Vibrato")},
            {creative, QStringLiteral("reverse"), QStringLiteral("Reversa")},
            {creative, QStringLiteral("bitCrusher"), QStringLiteral("8 bits")},
            {spatial, QStringLiteral("leftRight"), QStringLiteral("Izquierda ↔ derecha")},
            {spatial, QStringLiteral("nearFar"), QStringLiteral("Acercar ↔ alejar")},
        };
    }();
    return catalogue;
}

QString audioEffectFilter(const QStringList& effects, double durationSeconds, double echoStrength,
                          double fadeInSeconds, double fadeOutSeconds, double fadeOffsetSeconds) {
    // The table is indexed once, on the first call, and later calls only look ids up.
    static const QHash<QString, QString> fixedFilters = [] {
        QHash<QString, QString> map;
        for (const FixedFilter& f : kFixedFilters) map.insert(QString::fromLatin1(f.id), QString::fromUtf8(f.filter));
        return map;
    }();
    // The floor keeps d positive even for a zero or negative duration, which the clamps below rely
    // on: std::clamp needs its upper bound not to be under its lower one.
    const double d = std::max(0.05, durationSeconds);
    const double fadeIn = std::clamp(fadeInSeconds, 0.0, d);
    const double fadeOut = std::clamp(fadeOutSeconds, 0.0, d);
    const double s = std::clamp(echoStrength, 0.0, 1.0);
    const double offset = std::max(0.0, fadeOffsetSeconds);
    // The strength scales both echo decays from a non-zero base: 0 gives 0.3 and 0.12, 0.5 gives
    // 0.575 and 0.31, 1 gives 0.85 and 0.5. They so stay within the range aecho accepts, above 0
    // and up to 1.
    const double decay1 = 0.55 * s + 0.3;
    const double decay2 = 0.38 * s + 0.12;
    // The fade out ends where the clip does, counted from the offset. With a duration of 10, a
    // fade of 2 and an offset of 3 it starts at 10 + 3 - 2 = 11 and ends at 13.
    const double fadeOutStart = std::max(offset, d + offset - fadeOut);

    QStringList filters;
    // An id that repeats adds its filter again, and one that matches no branch is skipped without
    // an error.
    for (const QString& id : effects) {
        if (id == QLatin1String("fadeIn")) {
            filters << QStringLiteral("afade=t=in:st=%1:d=%2").arg(fixed3(offset), fixed3(fadeIn));
        } else if (id == QLatin1String("fadeOut")) {
            filters << QStringLiteral("afade=t=out:st=%1:d=%2").arg(fixed3(fadeOutStart), fixed3(fadeOut));
        } else if (id == QLatin1String("echo")) {
            // aecho needs as many decays as delays, so the two values pair with 140 and 285 ms.
            // The limiter follows because the echoes add to the level of the dry sound.
            filters << QStringLiteral("aecho=0.78:0.90:140|285:%1|%2").arg(fixed3(decay1), fixed3(decay2))
                    << QStringLiteral("alimiter=limit=0.96");
        } else if (const auto it = fixedFilters.constFind(id); it != fixedFilters.cend()) {
            filters << *it;
        }
    }
    // anull passes audio through unchanged, so the caller gets a usable filter even for an empty
    // list or one of unknown ids only.
    return filters.isEmpty() ? QStringLiteral("anull") : filters.join(u',');
}

// Switching an effect off and on again moves it to the end: bass, reverb becomes reverb, then
// reverb, bass, which changes the processing order. Switching off drops every copy of a repeated
// id.
QStringList toggleAudioEffect(const QStringList& chain, const QString& id) {
    QStringList copy = chain;
    if (copy.contains(id)) copy.removeAll(id);
    else copy.append(id);
    return copy;
}

// Works on a copy, so the caller's list stays as it was; an absent id gives back an equal list.
QStringList removeAudioEffect(const QStringList& chain, const QString& id) {
    QStringList copy = chain;
    copy.removeAll(id);
    return copy;
}

}  // namespace vorela
