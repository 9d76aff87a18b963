// Skin detection and the skin-tone polish of PhotoProcessor.
#include <opencv2/core.hpp>

#include "modules/photo_editor/photo_processor.h"
#include "modules/photo_editor/pixel_ops.h"

namespace vorela {

using pixel_ops::clampRound;
using pixel_ops::forEachRow;
using pixel_ops::luma;

float PhotoProcessor::skinMask(float r, float g, float b) {
    const float l = luma(r, g, b);
    if (l < 35 || l > 245) return 0;
    const float hi = std::max({r, g, b});
    const float lo = std::min({r, g, b});
    const float chroma = hi - lo;
    const bool candidate = r > 45 && g > 25 && b > 15 && chroma > 8 && r >= 0.86f * g &&
                           r >= 1.03f * b && g >= 0.62f * b;
    if (!candidate || r - b < 8 || std::abs(r - g) > 95) return 0;
    float m = g <= r ? 1.f : 0.55f;
    if (b > 1.1f * g) m *= 0.35f;
    if (chroma < 18) m *= 0.65f;
    if (l < 55 || l > 225) m *= 0.7f;
    return std::clamp(m, 0.f, 1.f);
}

cv::Mat PhotoProcessor::skinTonePolish(const cv::Mat& src, double extraIn, double glowIn,
                                       double smoothIn) {
    CV_Assert(src.type() == CV_8UC3);
    const float extra = static_cast<float>(std::clamp(extraIn, 0.0, 0.65));
    const float glow = static_cast<float>(std::clamp(glowIn, 0.0, 0.18));
    const float smooth = static_cast<float>(std::clamp(smoothIn, 0.0, 0.72));
    cv::Mat dst = src.clone();
    if (src.rows < 5 || src.cols < 5) return dst;

    // Luma and skin likelihood of every pixel, read many times below.
    cv::Mat lumaMap(src.size(), CV_32F), skinMap(src.size(), CV_32F);
    forEachRow(0, src.rows, [&](int y) {
        const uchar* p = src.ptr<uchar>(y);
        float* l = lumaMap.ptr<float>(y);
        float* s = skinMap.ptr<float>(y);
        for (int x = 0; x < src.cols; ++x, p += 3) {
            l[x] = luma(p[2], p[1], p[0]);
            s[x] = skinMask(p[2], p[1], p[0]);
        }
    });

    float distanceWeight[5][5];
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            distanceWeight[dy + 2][dx + 2] = 1.f / (1.f + std::sqrt(float(dx * dx + dy * dy)));

    forEachRow(2, src.rows - 2, [&](int y) {
        const float* lRow = lumaMap.ptr<float>(y);
        const float* sRow = skinMap.ptr<float>(y);
        const uchar* pRow = src.ptr<uchar>(y);
        uchar* out = dst.ptr<uchar>(y);
        for (int x = 2; x < src.cols - 2; ++x) {
            const float g = sRow[x];
            if (g <= 0.08f) continue;
            const float edge = (std::abs(lRow[x - 1] - lRow[x + 1]) +
                                std::abs(lumaMap.ptr<float>(y - 1)[x] - lumaMap.ptr<float>(y + 1)[x])) /
                               2;
            if (edge > 42) continue;
            float wSum = 0, mB = 0, mG = 0, mR = 0;
            for (int dy = -2; dy <= 2; ++dy) {
                const float* sn = skinMap.ptr<float>(y + dy);
                const uchar* pn = src.ptr<uchar>(y + dy);
                for (int dx = -2; dx <= 2; ++dx) {
                    const float n = sn[x + dx];
                    if (n <= 0.05f) continue;
                    const float w = n * distanceWeight[dy + 2][dx + 2];
                    const uchar* q = pn + (x + dx) * 3;
                    wSum += w;
                    mB += w * q[0];
                    mG += w * q[1];
                    mR += w * q[2];
                }
            }
            if (wSum <= 0) continue;
            mB /= wSum;
            mG /= wSum;
            mR /= wSum;
            const uchar* p = pRow + x * 3;
            const float r = p[2], gr = p[1], b = p[0];
            const float detailOffset = lRow[x] - luma(mR, mG, mB);
            const bool blemish = detailOffset < -10 && edge < 28;
            const bool redness = r - std::max(gr, b) > 22 && edge < 30;
            float v = smooth * g;
            if (blemish || redness) v = std::min(v + extra * g, 0.82f);
            const float r1 = r * (1 - v) + (mR + 0.25f * detailOffset) * v;
            const float g1 = gr * (1 - v) + (mG + 0.25f * detailOffset) * v;
            const float b1 = b * (1 - v) + (mB + 0.25f * detailOffset) * v;
            const float guard = std::clamp((235 - luma(r1, g1, b1)) / 235, 0.f, 1.f);
            const float lift = glow * g * guard;
            uchar* o = out + x * 3;
            o[2] = clampRound(r1 + 255 * lift);
            o[1] = clampRound(g1 + 210 * lift);
            o[0] = clampRound(b1 + 175 * lift);
        }
    });
    return dst;
}

}  // namespace vorela
