#pragma once

#include <opencv2/core.hpp>
#include <memory>
#include <string>

namespace vorela {

// The YuNet face detector with the interface of OpenCV's FaceDetectorYN:
// create it from the ONNX model with an input size and thresholds, then
// detect() answers one row of 15 floats per face (x, y, w, h, five landmark
// x/y pairs, score), as a CV_32F matrix. Builds against OpenCV 4.8 or later
// use the library's own detector; older builds decode the network's twelve
// outputs here. An instance is not meant to be shared between threads.
class YunetFaceDetector {
public:
    virtual ~YunetFaceDetector() = default;

    // Throws cv::Exception when the model cannot be loaded.
    static std::unique_ptr<YunetFaceDetector> create(const std::string& modelPath,
                                                     const std::string& config, cv::Size inputSize,
                                                     float scoreThreshold = 0.9f,
                                                     float nmsThreshold = 0.3f, int topK = 5000,
                                                     int backendId = 0, int targetId = 0);

    // The same from the model's bytes (read by the caller, so that a folder
    // name in any script works). Throws cv::Exception when they do not load.
    static std::unique_ptr<YunetFaceDetector> createFromModelBytes(const std::vector<uchar>& model,
                                                                   cv::Size inputSize, float scoreThreshold = 0.9f,
                                                                   float nmsThreshold = 0.3f, int topK = 5000);

    virtual void setInputSize(const cv::Size& inputSize) = 0;
    virtual cv::Size getInputSize() = 0;
    virtual void setScoreThreshold(float scoreThreshold) = 0;
    virtual float getScoreThreshold() = 0;
    virtual void setNMSThreshold(float nmsThreshold) = 0;
    virtual float getNMSThreshold() = 0;
    virtual void setTopK(int topK) = 0;
    virtual int getTopK() = 0;

    // image: 8-bit BGR of the input size. Returns 1 (OpenCV's convention).
    virtual int detect(cv::InputArray image, cv::OutputArray faces) = 0;
};

// The twelve output names of the 2023 YuNet model, strides 8, 16 and 32.
const std::vector<std::string>& yunetOutputNames();

}  // namespace vorela
