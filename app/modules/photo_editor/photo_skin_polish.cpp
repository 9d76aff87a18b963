// Skin detection and the skin-tone polish of PhotoProcessor.
#include <opencv2/core.hpp>
#include <vector>

#include "modules/photo_editor/photo_processor.h"
#include "media/pixel_ops.h"

namespace vorela {

using pixel_ops::clampRound;
using pixel_ops::forEachRow;
using pixel_ops::luma;

// Rates from 0 to 1 how much a colour looks like skin. Hard limits on luma and channel ratios
// reject first, then doubtful colours are scaled down. For example r 200, g 150, b 120 has chroma
// 80 and no penalty, so it gives 1.
float PhotoProcessor::skinMask(float r, float g, float b) {
    const float l = luma(r, g, b);
    if (l < 35 || l > 245) return 0;
    const float hi = std::max({r, g, b});
    const float lo = std::min({r, g, b});
    const float chroma = hi - lo;
    const bool candidate = r > 45 && g > 25 && b > 15 && chroma > 8 && r >= 0.86f * g &&
                           r >= 1.03f * b && g >= 0.62f * b;
    if (!candidate || r - b < 8 || std::abs(r - g) > 95) return 0;
    // The penalties multiply, but the first two cannot meet: b > 1.1g together with r >= 1.03b
    // puts r above g. The smallest non-zero result is therefore 0.35 × 0.65 × 0.7, about 0.16, so
    // the thresholds 0.05 and 0.08 in skinTonePolish drop only zeros.
    float m = g <= r ? 1.f : 0.55f;
    if (b > 1.1f * g) m *= 0.35f;
    if (chroma < 18) m *= 0.65f;
    if (l < 55 || l > 225) m *= 0.7f;
    return std::clamp(m, 0.f, 1.f);
}

// Blends each skin pixel toward the average of its skin neighbours, then adds a warm lift. It
// reads from src and writes to a clone, so results don't depend on row order, and pixels that are
// skipped keep their original colour.
cv::Mat PhotoProcessor::skinTonePolish(const cv::Mat& src, double extraIn, double glowIn,
                                       double smoothIn) {
    CV_Assert(src.type() == CV_8UC3);
    const float extra = static_cast<float>(std::clamp(extraIn, 0.0, 0.65));
    const float glow = static_cast<float>(std::clamp(glowIn, 0.0, 0.18));
    const float smooth = static_cast<float>(std::clamp(smoothIn, 0.0, 0.72));
    cv::Mat dst = src.clone();
    // Below five rows or columns no pixel has a full 5 × 5 neighbourhood, and the row width
    // computed below would be zero or negative.
    if (src.rows < 5 || src.cols < 5) return dst;

    // Per pixel: luma; the likelihood as a neighbour weight (0 at or below
    // 0.05); and the weighted channels. Read many times below.
    const cv::Size size = src.size();
    cv::Mat lumaMap(size, CV_32F), weightMap(size, CV_32F), wB(size, CV_32F), wG(size, CV_32F),
        wR(size, CV_32F);
    forEachRow(0, src.rows, [&](int y) {
        const uchar* p = src.ptr<uchar>(y);
        float* l = lumaMap.ptr<float>(y);
        float* n = weightMap.ptr<float>(y);
        float* b = wB.ptr<float>(y);
        float* g = wG.ptr<float>(y);
        float* r = wR.ptr<float>(y);
        for (int x = 0; x < src.cols; ++x, p += 3) {
            l[x] = luma(p[2], p[1], p[0]);
            const float m = skinMask(p[2], p[1], p[0]);
            n[x] = m > 0.05f ? m : 0.f;
            // Multiplying by the weight here keeps non-skin neighbours, whose weight is 0, from
            // bleeding hair or background into the averages.
            b[x] = n[x] * p[0];
            g[x] = n[x] * p[1];
            r[x] = n[x] * p[2];
        }
    });

    // The centre weighs 1, a direct neighbour 0.5 and a corner 1 / (1 + √8), about 0.26.
    float distanceWeight[5][5];
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            distanceWeight[dy + 2][dx + 2] = 1.f / (1.f + std::sqrt(float(dx * dx + dy * dy)));

    forEachRow(2, src.rows - 2, [&](int y) {
        // The weighted 5 × 5 sums of the whole row, tap by tap (vectorizes).
        const int inner = src.cols - 4;
        // Allocated per row, so rows share no buffer they write to.
        std::vector<float> sums(static_cast<size_t>(inner) * 4, 0.f);
        float* sW = sums.data();
        float* sB = sW + inner;
        float* sG = sB + inner;
        float* sR = sG + inner;
        for (int dy = -2; dy <= 2; ++dy) {
            const float* n = weightMap.ptr<float>(y + dy);
            const float* b = wB.ptr<float>(y + dy);
            const float* g = wG.ptr<float>(y + dy);
            const float* r = wR.ptr<float>(y + dy);
            for (int dx = -2; dx <= 2; ++dx) {
                const float d = distanceWeight[dy + 2][dx + 2];
                const int o = 2 + dx;  // sums[i] belongs to column i + 2
                // For dx = -2, sums[0] reads column 0; for dx = 2, the last sum reads column cols
                // - 1, so the reads stay inside the row.
                for (int i = 0; i < inner; ++i) sW[i] += d * n[i + o];
                for (int i = 0; i < inner; ++i) sB[i] += d * b[i + o];
                for (int i = 0; i < inner; ++i) sG[i] += d * g[i + o];
                for (int i = 0; i < inner; ++i) sR[i] += d * r[i + o];
            }
        }
        const float* lRow = lumaMap.ptr<float>(y);
        const float* lUp = lumaMap.ptr<float>(y - 1);
        const float* lDown = lumaMap.ptr<float>(y + 1);
        const float* gRow = weightMap.ptr<float>(y);
        const uchar* pRow = src.ptr<uchar>(y);
        uchar* out = dst.ptr<uchar>(y);
        for (int x = 2; x < src.cols - 2; ++x) {
            const float g = gRow[x];
            if (g <= 0.08f) continue;
            // The mean of the horizontal and vertical luma steps. Differences of 60 and 30 give
            // 45, which counts as a contour and is left sharp.
            const float edge = (std::abs(lRow[x - 1] - lRow[x + 1]) + std::abs(lUp[x] - lDown[x])) / 2;
            if (edge > 42) continue;
            const int i = x - 2;
            const float wSum = sW[i];
            if (wSum <= 0) continue;
            const float mB = sB[i] / wSum, mG = sG[i] / wSum, mR = sR[i] / wSum;
            const uchar* p = pRow + x * 3;
            const float r = p[2], gr = p[1], b = p[0];
            // Negative where the pixel is darker than its surroundings. A quarter of it is added
            // back below, so a spot 20 darker than the average is blended toward a tone 5 darker,
            // not a flat one.
            const float detailOffset = lRow[x] - luma(mR, mG, mB);
            const bool blemish = detailOffset < -10 && edge < 28;
            const bool redness = r - std::max(gr, b) > 22 && edge < 30;
            float v = smooth * g;
            // Spots and reddish pixels get extra strength, capped so that at least 18 % of the
            // original pixel remains.
            if (blemish || redness) v = std::min(v + extra * g, 0.82f);
            const float r1 = r * (1 - v) + (mR + 0.25f * detailOffset) * v;
            const float g1 = gr * (1 - v) + (mG + 0.25f * detailOffset) * v;
            const float b1 = b * (1 - v) + (mB + 0.25f * detailOffset) * v;
            // Fades the lift as the pixel gets brighter: 1 at luma 0, 0.5 at 117.5 and 0 from 235
            // up, which protects highlights.
            const float guard = std::clamp((235 - luma(r1, g1, b1)) / 235, 0.f, 1.f);
            const float lift = glow * g * guard;
            uchar* o = out + x * 3;
            // Red gains most and blue least, hence the warm tone. A lift of 0.09 adds about 23, 19
            // and 16 to red, green and blue.
            o[2] = clampRound(r1 + 255 * lift);
            o[1] = clampRound(g1 + 210 * lift);
            o[0] = clampRound(b1 + 175 * lift);
        }
    });
    return dst;
}

}  // namespace vorela
