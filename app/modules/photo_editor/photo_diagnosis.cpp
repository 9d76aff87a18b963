/*
 * Translates a photo's measurements into advice: a temperature correction, a list of problems, a
 * list of remedies and whether the photo is large enough to sharpen. The checks are independent of
 * each other, so one photo can collect several lines, and a neutral line appears when none
 * applies.
 */
#include "modules/photo_editor/photo_diagnosis.h"

#include <algorithm>

namespace vorela {
namespace {

// An unknown size (0) is not called low. 1200 × 899 is low, 1200 × 900 is not.
bool lowResolution(const PhotoDiagnosis& d) {
    return d.width > 0 && d.height > 0 && std::min(d.width, d.height) < 900;
}

}  // namespace

// Cool photos are warmed and warm ones cooled slightly. The limits are strict: exactly -7 or 12
// still gives 0.02.
double PhotoDiagnosis::suggestedTemperature() const {
    if (warmth < -7) return 0.08;
    if (warmth > 12) return -0.04;
    return 0.02;
}

QStringList PhotoDiagnosis::issues() const {
    QStringList out;
    if (brightness < 105) out << QStringLiteral("La foto está oscura");
    if (brightness > 190) out << QStringLiteral("Hay zonas muy claras");
    if (contrast < 46) out << QStringLiteral("Contraste bajo");
    if (saturation < 42) out << QStringLiteral("Colores apagados");
    if (noise > 0.28) out << QStringLiteral("Ruido visible");
    if (lowResolution(*this)) out << QStringLiteral("Resolución baja");
    if (detail < 0.27) out << QStringLiteral("Poca nitidez");
    if (out.isEmpty()) out << QStringLiteral("La foto está bastante equilibrada");
    return out;
}

QStringList PhotoDiagnosis::suggestions() const {
    QStringList out;
    if (brightness < 105) out << QStringLiteral("Recuperar sombras sin romper calidad");
    if (lowResolution(*this)) out << QStringLiteral("Proteger detalles: sin sobreenfoque");
    if (contrast < 46) out << QStringLiteral("Contraste inteligente");
    if (saturation < 42) out << QStringLiteral("Color natural");
    if (noise > 0.28) out << QStringLiteral("Reducir ruido");
    if (detail < 0.27) out << QStringLiteral("Nitidez adaptativa");
    if (out.isEmpty()) out << QStringLiteral("Mejora suave sin perder calidad");
    return out;
}

// The exact opposite of lowResolution, so the two limits must change together.
bool PhotoDiagnosis::isLarge() const {
    return width < 1 || height < 1 || std::min(width, height) > 899;
}

}  // namespace vorela
