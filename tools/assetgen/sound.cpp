#include "art.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>

#include <array>
#include <utility>
#include <cmath>
#include <cstdio>

namespace assetgen {

namespace {

constexpr double kLoopSeconds = 24.0;
constexpr double kChordSeconds = 6.0;
constexpr double kNoteSeconds = 1.5;

// Every frequency is rounded to a whole number of cycles per loop so the
// track joins itself without a click.
QString freq(double hz) { return QString::number(std::round(hz * kLoopSeconds) / kLoopSeconds, 'f', 6); }

using Chord = std::array<double, 3>;
constexpr std::array<Chord, 4> kChords = {{
    {220.00, 261.63, 329.63},  // A minor
    {174.61, 220.00, 261.63},  // F major
    {261.63, 329.63, 392.00},  // C major
    {196.00, 246.94, 293.66},  // G major
}};

// Slow pad: each chord swells in and out on its quarter of the loop.
QString padExpression(double detune) {
    QStringList voices;
    for (size_t k = 0; k < kChords.size(); ++k) {
        const double centre = kChordSeconds * k + kChordSeconds / 2;
        const QString envelope = QString("pow(0.5+0.5*cos(2*PI*(t-%1)/%2),3)").arg(centre).arg(kLoopSeconds);
        QStringList tones;
        for (double f : kChords[k]) {
            tones << QString("sin(2*PI*%1*t)").arg(freq(f));
            tones << QString("0.5*sin(2*PI*%1*t)").arg(freq(f * 2 + detune));
        }
        voices << QString("%1*(%2)").arg(envelope, tones.join('+'));
    }
    return QString("0.045*(%1)").arg(voices.join('+'));
}

// Soft plucked arpeggio over the chord tones, one note every 1.5 s.
QString arpeggioExpression(int offset) {
    constexpr std::array<int, 4> kPattern = {0, 1, 2, 1};
    QStringList notes;
    const int count = static_cast<int>(kLoopSeconds / kNoteSeconds);
    for (int i = 0; i < count; ++i) {
        const Chord& chord = kChords[static_cast<size_t>(i / 4)];
        const double f = chord[static_cast<size_t>(kPattern[static_cast<size_t>((i + offset) % 4)])] * 2;
        notes << QString("gte(mod(t,%1),%2)*lt(mod(t,%1),%3)*sin(2*PI*%4*t)")
                     .arg(kLoopSeconds)
                     .arg(i * kNoteSeconds)
                     .arg((i + 1) * kNoteSeconds)
                     .arg(freq(f));
    }
    return QString("0.06*exp(-2.6*mod(t,%1))*(1-exp(-60*mod(t,%1)))*(%2)").arg(kNoteSeconds).arg(notes.join('+'));
}

// Renders an lavfi audio source through filters into an MP3 at 44.1 kHz.
bool renderMp3(const QString& source, const QString& filters, int channels, const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QProcess ffmpeg;
    ffmpeg.setProcessChannelMode(QProcess::MergedChannels);
    ffmpeg.start("ffmpeg", {"-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i", source, "-af", filters,
                            "-ac", QString::number(channels), "-ar", "44100", "-c:a", "libmp3lame", "-b:a", "96k", path});
    if (!ffmpeg.waitForFinished(120000) || ffmpeg.exitCode() != 0) {
        std::fprintf(stderr, "ffmpeg failed: %s\n", ffmpeg.readAll().constData());
        return false;
    }
    return true;
}

}  // namespace

bool makeMusic(const QString& path) {
    const QString left = padExpression(0.5) + "+" + arpeggioExpression(0);
    const QString right = padExpression(-0.5) + "+" + arpeggioExpression(2);
    // The track is mastered at a normal music level (the music service
    // plays it at a tenth of full volume). Two loops are rendered and the second kept, so the echo tail of the
    // first runs into the start and the seam stays smooth.
    const QString source = QString("aevalsrc='%1|%2':s=44100:d=%3").arg(left, right).arg(2 * kLoopSeconds);
    const QString filters = QString("aecho=0.8:0.6:420|730:0.28|0.18,lowpass=f=3200,"
                                    "atrim=start=%1:end=%2,asetpts=PTS-STARTPTS,volume=3.2,alimiter=limit=0.7:level=false")
                                .arg(kLoopSeconds)
                                .arg(2 * kLoopSeconds);
    return renderMp3(source, filters, 2, path);
}

bool makeTimerEndSound(const QString& path) {
    // A rising three-note bell (E6, G6, C7), each note a struck tone with a
    // soft octave and an exponential decay; about 1.4 s in all.
    constexpr std::array<std::pair<double, double>, 3> kNotes = {{{1318.51, 0.0}, {1567.98, 0.14}, {2093.0, 0.28}}};
    QStringList notes;
    for (const auto& [f, start] : kNotes) {
        const QString u = QString("(t-%1)").arg(start);
        notes << QString("gte(t,%1)*exp(-4.5*%2)*(1-exp(-400*%2))*(sin(2*PI*%3*%2)+0.35*sin(2*PI*%4*%2))")
                     .arg(start)
                     .arg(u)
                     .arg(f)
                     .arg(2 * f);
    }
    const QString source = QString("aevalsrc='0.7*(%1)':s=44100:d=1.4").arg(notes.join('+'));
    const QString filters = "afade=t=out:st=1.1:d=0.3,aecho=0.8:0.5:90:0.25,alimiter=limit=0.8:level=false";
    return renderMp3(source, filters, 1, path);
}

}  // namespace assetgen
