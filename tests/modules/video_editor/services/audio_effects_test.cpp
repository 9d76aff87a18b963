/*
 * Pins the FFmpeg audio filter text built from a list of effect ids, the contents of the effect
 * catalogue and the edits made to a chain. Filter cases compare whole strings, so a changed
 * decimal or filter order fails. The catalogue test feeds each id back to the filter builder,
 * which ties the two together.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "modules/video_editor/services/audio_effects.h"

namespace vorela {
namespace {

QStringList ids(std::initializer_list<const char*> list) {
    QStringList out;
    for (const char* id : list) out << QString::fromLatin1(id);
    return out;
}

TEST(AudioEffectFilter, Chains) {
    struct Case {
        const char* name;
        QStringList effects;
        double duration, echo, fadeIn, fadeOut, offset;
        const char* expected;
    };
    // The echo rows fit decays of 0.30 + 0.55 × strength and 0.12 + 0.38 × strength: 0.35 gives
    // 0.4925, printed as 0.493, and 0.253. A fade out starts at offset + length − fade, here 3 +
    // 10 − 2 = 11; one of 20 s is cut to the 10 s clip and starts at 0.
    const Case cases[] = {
        {"empty chain", {}, 10, 0.35, 1, 1, 0, "anull"},
        {"unknown ids add nothing", ids({"nope"}), 10, 0.35, 1, 1, 0, "anull"},
        {"fades", ids({"fadeIn", "fadeOut"}), 10, 0.35, 1, 2, 0, "afade=t=in:st=0.000:d=1.000,afade=t=out:st=8.000:d=2.000"},
        {"fade out longer than the clip", ids({"fadeOut"}), 10, 0.35, 0, 20, 0, "afade=t=out:st=0.000:d=10.000"},
        {"fade offset", ids({"fadeIn", "fadeOut"}), 10, 0.35, 1, 2, 3, "afade=t=in:st=3.000:d=1.000,afade=t=out:st=11.000:d=2.000"},
        {"echo at default strength", ids({"echo"}), 10, 0.35, 0, 0, 0, "aecho=0.78:0.90:140|285:0.493|0.253,alimiter=limit=0.96"},
        {"echo at strength 1", ids({"echo"}), 10, 1, 0, 0, 0, "aecho=0.78:0.90:140|285:0.850|0.500,alimiter=limit=0.96"},
        {"echo at strength 0", ids({"echo"}), 10, 0, 0, 0, 0, "aecho=0.78:0.90:140|285:0.300|0.120,alimiter=limit=0.96"},
        {"echo strength clamped", ids({"echo"}), 10, 7, 0, 0, 0, "aecho=0.78:0.90:140|285:0.850|0.500,alimiter=limit=0.96"},
        {"bass, echo, reverse in order", ids({"bass", "echo", "reverse"}), 10, 1, 0, 0, 0,
         "bass=g=8:f=105:w=0.7,aecho=0.78:0.90:140|285:0.850|0.500,alimiter=limit=0.96,areverse"},
        {"reverb and delay bring their limiter", ids({"reverb", "delay"}), 10, 0.35, 0, 0, 0,
         "aecho=0.72:0.86:38|76|125|185:0.42|0.31|0.22|0.14,alimiter=limit=0.96,aecho=0.80:0.90:300|600:0.58|0.30,"
         "alimiter=limit=0.96"},
        {"chorus", ids({"chorus"}), 10, 0.35, 0, 0, 0, "chorus=0.60:0.90:50|60:0.40|0.32:0.25|0.40:2.0|2.3"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(audioEffectFilter(c.effects, c.duration, c.echo, c.fadeIn, c.fadeOut, c.offset),
                  QString::fromUtf8(c.expected))
            << c.name;
    }
}

TEST(AudioEffectCatalogue, EveryEntryHasAFilterAndAUniqueId) {
    QSet<QString> seen;
    for (const AudioEffectDefinition& e : audioEffectCatalogue()) {
        EXPECT_FALSE(seen.contains(e.id)) << e.id.toStdString();
        seen.insert(e.id);
        // An id without a filter yields anull, as in the unknown id row above.
        EXPECT_NE(audioEffectFilter({e.id}, 10, 0.35, 1, 1), QStringLiteral("anull")) << e.id.toStdString();
    }
    // Adding or reordering catalogue entries can mean updating the count, the first group or the
    // last label here.
    EXPECT_EQ(audioEffectCatalogue().size(), 36);
    EXPECT_EQ(audioEffectCatalogue().first().group, QStringLiteral("Volumen y dinámica"));
    EXPECT_EQ(audioEffectCatalogue().last().label, QStringLiteral("Acercar ↔ alejar"));
}

TEST(AudioEffectChainEdits, ToggleAndRemove) {
    const QStringList chain = ids({"bass", "echo"});
    // A missing id goes to the end, which matters because filters run in chain order: toggling
    // bass twice would leave it behind echo.
    EXPECT_EQ(toggleAudioEffect(chain, QStringLiteral("reverse")), ids({"bass", "echo", "reverse"}));
    EXPECT_EQ(toggleAudioEffect(chain, QStringLiteral("bass")), ids({"echo"}));
    EXPECT_EQ(toggleAudioEffect(toggleAudioEffect(chain, QStringLiteral("noise")), QStringLiteral("noise")), chain);
    EXPECT_EQ(removeAudioEffect(chain, QStringLiteral("echo")), ids({"bass"}));
    EXPECT_EQ(removeAudioEffect(chain, QStringLiteral("absent")), chain);
}

}  // namespace
}  // namespace vorela
