#pragma once

#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <opencv2/core.hpp>

namespace vorela {

class FaceCensorFrames;

// Two FFmpeg runs joined by this process: the first decodes a video into raw
// BGR frames on its standard output, each frame goes through the censor, and
// the second reads the censored frames from its standard input and encodes
// them. No frame touches the disk.
struct CensorFrameStream {
    QString program;                 // the ffmpeg program
    QStringList decodeArguments;     // ends writing "-f rawvideo -pix_fmt bgr24" frames to "pipe:1"
    cv::Size frameSize;              // of the decoded frames
    QStringList encodeArguments;     // reads "-f rawvideo" frames of outputChannels from "pipe:0"
    int outputChannels = 4;          // 3: bgr24, 4: bgra
    QString logFolder;               // the runs' logs go here (decode.log, encode.log)
};

struct CensorFrameStreamResult {
    bool success = false;    // both runs ended well and at least one frame went through
    bool cancelled = false;  // stop was raised: both runs were killed
    int frames = 0;          // decoded frames
    QString decodeLog;       // what each run wrote to its log
    QString encodeLog;
    QString error;           // a run could not start, or the censor threw
};

// Runs the stream as a pipeline: the calling thread (a worker, never the UI
// thread) follows the faces while three threads of its own decode, pixelate
// and encode, so that the detector and both runs work at the same time.
// Returns when both runs have ended. Raising stop kills both at once.
// frameDone(n) follows each frame handed to the censor, on the calling
// thread. Neither run outlives the call.
CensorFrameStreamResult runCensorFrameStream(const CensorFrameStream& stream, FaceCensorFrames& censor,
                                             const std::atomic_bool& stop, const std::function<void(int)>& frameDone);

// Raw frame arguments for FFmpeg: "-f rawvideo -pix_fmt P -s WxH".
QStringList rawFrameInputArguments(cv::Size size, int channels);

// The frame size of a picture of size (width, height) reduced to at most
// maxWidth wide, height following and even.
cv::Size reducedFrameSize(int width, int height, int maxWidth);

}  // namespace vorela
