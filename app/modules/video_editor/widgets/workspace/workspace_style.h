#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QLabel;
class QPainter;
class QRectF;
class QWidget;

// The look shared by the video editor's workspace: fonts, cards and the
// Material Icons glyphs of its tools and commands.
namespace vorela::workspace_ui {

inline constexpr char32_t kTrim = 0xe14e;          // content_cut
inline constexpr char32_t kCensor = 0xe3a5;        // blur_on
inline constexpr char32_t kWatermark = 0xe06b;     // branding_watermark
inline constexpr char32_t kAudio = 0xe405;         // music_note
inline constexpr char32_t kRotate = 0xe41a;        // rotate_right
inline constexpr char32_t kSocial = 0xe85b;        // aspect_ratio
inline constexpr char32_t kExport = 0xe2c6;        // file_upload
inline constexpr char32_t kShare = 0xe80d;         // share
inline constexpr char32_t kSave = 0xe161;          // save
inline constexpr char32_t kOpen = 0xe2c8;          // folder_open
inline constexpr char32_t kNewProject = 0xe89c;    // note_add
inline constexpr char32_t kVideoLibrary = 0xe04a;  // video_library
inline constexpr char32_t kHistory = 0xe889;       // history
inline constexpr char32_t kClose = 0xe5cd;         // close
inline constexpr char32_t kCheck = 0xe5ca;         // check
inline constexpr char32_t kExpandMore = 0xe5cf;    // expand_more
inline constexpr char32_t kExpandLess = 0xe5ce;    // expand_less
inline constexpr char32_t kMovie = 0xe02c;         // movie
inline constexpr char32_t kRestore = 0xe929;       // restore_page
inline constexpr char32_t kWarning = 0xe002;       // warning

QFont font(int pixelSize, QFont::Weight weight = QFont::Normal);
QLabel* label(const QString& text, int pixelSize, QFont::Weight weight, const QColor& color, QWidget* parent,
              bool wrap = false);
// The rounded navy card of panels and dialogs.
void paintCard(QPainter& painter, const QRectF& bounds, double radius = 18);

}  // namespace vorela::workspace_ui
