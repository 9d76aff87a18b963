/*
 * Wraps the YuNet face network behind one interface with two implementations: OpenCV's own
 * FaceDetectorYN where the version offers it, and a decoder written here over cv::dnn. The
 * factories at the end choose between them. In the decoder, an image is padded, run through the
 * network and turned from grid predictions into rows of 15 floats, which overlap suppression then
 * thins out. The input size must match the image before each detect call, because the padding and
 * the grids derive from it.
 */
#include "vision/yunet_face_detector.h"

#include <opencv2/core/version.hpp>
#include <opencv2/dnn.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <array>
#include <cmath>

// The version header must be included before this is tested: the preprocessor takes undefined
// names as 0, which would silently select the fallback.
#define VORELA_HAS_FACE_DETECTOR_YN \
    (CV_VERSION_MAJOR > 4 || (CV_VERSION_MAJOR == 4 && CV_VERSION_MINOR >= 8))

#if VORELA_HAS_FACE_DETECTOR_YN
#include <opencv2/objdetect/face.hpp>
#endif

namespace vorela {

// The order is a contract with decode, which finds its tensors by position: class scores at 0 to
// 2, object scores at 3 to 5, boxes at 6 to 8 and landmarks at 9 to 11, each for strides 8, 16 and
// 32.
const std::vector<std::string>& yunetOutputNames() {
    static const std::vector<std::string> names = {
        "cls_8",  "cls_16",  "cls_32",  "obj_8",  "obj_16",  "obj_32",
        "bbox_8", "bbox_16", "bbox_32", "kps_8",  "kps_16",  "kps_32"};
    return names;
}

namespace {

#if VORELA_HAS_FACE_DETECTOR_YN

// The library's own detector, for OpenCV builds that load this model.
class LibraryDetector final : public YunetFaceDetector {
public:
    // Takes over the handle and forwards every call, so thresholds and input size live in the
    // library object alone.
    explicit LibraryDetector(cv::Ptr<cv::FaceDetectorYN> detector) : detector_(std::move(detector)) {}
    void setInputSize(const cv::Size& s) override { detector_->setInputSize(s); }
    cv::Size getInputSize() override { return detector_->getInputSize(); }
    void setScoreThreshold(float v) override { detector_->setScoreThreshold(v); }
    float getScoreThreshold() override { return detector_->getScoreThreshold(); }
    void setNMSThreshold(float v) override { detector_->setNMSThreshold(v); }
    float getNMSThreshold() override { return detector_->getNMSThreshold(); }
    void setTopK(int v) override { detector_->setTopK(v); }
    int getTopK() override { return detector_->getTopK(); }
    int detect(cv::InputArray image, cv::OutputArray faces) override {
        return detector_->detect(image, faces);
    }

private:
    cv::Ptr<cv::FaceDetectorYN> detector_;
};

#endif

constexpr int kStrides[3] = {8, 16, 32};
// Equals the largest stride, so a padded side divides evenly by all three.
constexpr int kPadDivisor = 32;

// YuNet decoded over cv::dnn, for OpenCV builds whose FaceDetectorYN cannot
// load the 2023 model, and for a model handed over as bytes.
class DnnDetector final : public YunetFaceDetector {
public:
    // The size goes through setInputSize rather than the initialiser list, so that padded_ is
    // derived from the start.
    DnnDetector(cv::dnn::Net net, cv::Size inputSize, float score, float nms, int topK)
        : net_(std::move(net)), score_(score), nms_(nms), topK_(topK) {
        setInputSize(inputSize);
    }

    // Both sizes change together; setting inputSize_ alone would leave the grids of decode at the
    // old dimensions.
    void setInputSize(const cv::Size& s) override {
        inputSize_ = s;
        padded_ = cv::Size(paddedExtent(s.width), paddedExtent(s.height));
    }
    cv::Size getInputSize() override { return inputSize_; }
    void setScoreThreshold(float v) override { score_ = v; }
    float getScoreThreshold() override { return score_; }
    void setNMSThreshold(float v) override { nms_ = v; }
    float getNMSThreshold() override { return nms_; }
    void setTopK(int v) override { topK_ = v; }
    int getTopK() override { return topK_; }

    // Returns 1 on completion whether or not there are faces; the number found is the row count of
    // the output.
    int detect(cv::InputArray input, cv::OutputArray faces) override {
        const cv::Mat image = input.getMat();
        CV_Assert(!image.empty() && image.type() == CV_8UC3);
        CV_Assert(image.size() == inputSize_);
        cv::Mat padded;
        // The black border is added only at the right and bottom. The picture's origin stays in
        // place, so decoded coordinates need no correction.
        cv::copyMakeBorder(image, padded, 0, padded_.height - image.rows, 0,
                           padded_.width - image.cols, cv::BORDER_CONSTANT, cv::Scalar::all(0));
        // With its default arguments blobFromImage neither scales nor subtracts a mean nor swaps
        // channels: the network gets BGR values from 0 to 255.
        net_.setInput(cv::dnn::blobFromImage(padded));
        std::vector<cv::Mat> outputs;
        net_.forward(outputs, yunetOutputNames());
        decode(outputs, faces);
        return 1;
    }

private:
    // Rounds up to a multiple of 32: 1000 and 1024 both give 1024, 1025 gives 1056. Zero still
    // gives 32.
    static int paddedExtent(int v) { return std::max(1, (v - 1) / kPadDivisor + 1) * kPadDivisor; }

    // Collects candidates from all three grids in boxes, scores and rows, which must grow in step
    // because the suppression returns indices valid for all of them.
    void decode(const std::vector<cv::Mat>& out, cv::OutputArray faces) const {
        std::vector<cv::Rect2d> boxes;
        std::vector<float> scores;
        std::vector<std::array<float, 15>> rows;
        for (int i = 0; i < 3; ++i) {
            const int s = kStrides[i];
            // Each cell stands for one square of stride pixels. A padded image of 1024 x 768 has
            // 128 x 96 cells at stride 8, stored row by row.
            const int cols = padded_.width / s;
            const int gridRows = padded_.height / s;
            const float* cls = out[i].ptr<float>();
            const float* obj = out[3 + i].ptr<float>();
            const float* box = out[6 + i].ptr<float>();
            const float* kps = out[9 + i].ptr<float>();
            CV_Assert(static_cast<int>(out[i].total()) >= cols * gridRows);
            for (int r = 0; r < gridRows; ++r) {
                for (int c = 0; c < cols; ++c) {
                    const int idx = r * cols + c;
                    // The score is the geometric mean of both confidences: 0.9 and 0.4 give the
                    // root of 0.36, which is 0.6. Clamping keeps the root defined and the result
                    // within 0..1.
                    const float score = std::sqrt(std::clamp(cls[idx], 0.f, 1.f) *
                                                  std::clamp(obj[idx], 0.f, 1.f));
                    if (score < score_) continue;
                    const float* b = box + idx * 4;
                    // The centre is an offset from the cell, in strides: column 10 with offset 0.5
                    // at stride 16 lies at 168. Width and height are predicted as logarithms, so
                    // exp keeps them positive.
                    const float cx = (c + b[0]) * s;
                    const float cy = (r + b[1]) * s;
                    const float w = std::exp(b[2]) * s;
                    const float h = std::exp(b[3]) * s;
                    std::array<float, 15> row{};
                    row[0] = cx - w / 2;
                    row[1] = cy - h / 2;
                    row[2] = w;
                    row[3] = h;
                    const float* k = kps + idx * 10;
                    for (int n = 0; n < 5; ++n) {
                        // Landmarks use the same cell offset as the centre, x before y.
                        row[4 + 2 * n] = (k[2 * n] + c) * s;
                        row[5 + 2 * n] = (k[2 * n + 1] + r) * s;
                    }
                    row[14] = score;
                    rows.push_back(row);
                    boxes.emplace_back(row[0], row[1], w, h);
                    scores.push_back(score);
                }
            }
        }
        std::vector<int> keep;
        // Suppression works across the strides, so a face found on two grids is kept once if its
        // boxes overlap enough. The factor 1 keeps the overlap threshold constant, and topK_
        // limits how many of the best candidates are considered.
        cv::dnn::NMSBoxes(boxes, scores, score_, nms_, keep, 1.f, topK_);
        if (keep.empty()) {
            // The caller may reuse its matrix; releasing it leaves zero rows instead of the
            // previous result.
            faces.release();
            return;
        }
        cv::Mat result(static_cast<int>(keep.size()), 15, CV_32F);
        for (int i = 0; i < result.rows; ++i)
            std::copy(rows[keep[i]].begin(), rows[keep[i]].end(), result.ptr<float>(i));
        result.copyTo(faces);
    }

    cv::dnn::Net net_;
    cv::Size inputSize_;
    cv::Size padded_;
    float score_;
    float nms_;
    int topK_;
};

}  // namespace

// Which class comes back depends on the OpenCV version at compile time. Both branches honour
// backendId and targetId.
std::unique_ptr<YunetFaceDetector> YunetFaceDetector::create(const std::string& modelPath,
                                                             const std::string& config,
                                                             cv::Size inputSize, float scoreThreshold,
                                                             float nmsThreshold, int topK,
                                                             int backendId, int targetId) {
#if VORELA_HAS_FACE_DETECTOR_YN
    return std::make_unique<LibraryDetector>(cv::FaceDetectorYN::create(
        modelPath, config, inputSize, scoreThreshold, nmsThreshold, topK, backendId, targetId));
#else
    cv::dnn::Net net = cv::dnn::readNet(modelPath, config);
    CV_Assert(!net.empty());
    net.setPreferableBackend(backendId);
    net.setPreferableTarget(targetId);
    return std::make_unique<DnnDetector>(std::move(net), inputSize, scoreThreshold, nmsThreshold,
                                         topK);
#endif
}

// Uses the cv::dnn decoder whatever the OpenCV version. Bytes that do not parse, or an empty
// network, raise cv::Exception, which detectFacesAtAllSizes turns into FaceModelUnusable.
std::unique_ptr<YunetFaceDetector> YunetFaceDetector::createFromModelBytes(const std::vector<uchar>& model,
                                                                           cv::Size inputSize, float scoreThreshold,
                                                                           float nmsThreshold, int topK) {
    cv::dnn::Net net = cv::dnn::readNetFromONNX(reinterpret_cast<const char*>(model.data()), model.size());
    CV_Assert(!net.empty());
    return std::make_unique<DnnDetector>(std::move(net), inputSize, scoreThreshold, nmsThreshold, topK);
}

}  // namespace vorela
