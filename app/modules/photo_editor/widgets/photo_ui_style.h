#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QLabel;
class QScrollArea;
class QWidget;
class QPainter;
class QRectF;

namespace vorela::photo_ui {

// Roboto at a pixel size and weight.
QFont font(int pixelSize, QFont::Weight weight = QFont::Normal);
QLabel* label(const QString& text, int pixelSize, QFont::Weight weight, const QColor& color,
              QWidget* parent, bool wrap = false);
// The panels' rounded card: surface navy with a faint light edge.
void paintCard(QPainter& painter, const QRectF& bounds, double radius = 18);
// A small spinner arc of the given phase (0..1) inside box.
void paintSpinner(QPainter& painter, const QRectF& box, double phase, const QColor& color);

// A horizontal strip of buttons scrolled sideways: frameless, see-through
// (also its content) and with a thin bar only when the buttons do not fit.
// Call after the content was set.
void styleHorizontalStrip(QScrollArea* strip);

// Material Icons code points used by the photo editor.
inline constexpr char32_t kSparkle = 0xe65f;      // auto_awesome
inline constexpr char32_t kEye = 0xe8f4;          // visibility
inline constexpr char32_t kCamera = 0xe412;       // photo_camera
inline constexpr char32_t kPhotoLibrary = 0xe413; // photo_library
inline constexpr char32_t kFace = 0xe87c;         // face
inline constexpr char32_t kShield = 0xe32a;       // security
inline constexpr char32_t kHealing = 0xe3f3;      // healing
inline constexpr char32_t kMagic = 0xe663;        // auto_fix_high
inline constexpr char32_t kSpa = 0xeb4c;          // spa
inline constexpr char32_t kRotate = 0xe41a;       // rotate_right
inline constexpr char32_t kCompare = 0xe3b9;      // compare
inline constexpr char32_t kUndo = 0xe166;         // undo
inline constexpr char32_t kRefresh = 0xe5d5;      // refresh
inline constexpr char32_t kSave = 0xe161;         // save
inline constexpr char32_t kShare = 0xe80d;        // share
inline constexpr char32_t kInsights = 0xe1b8;     // analytics-like
inline constexpr char32_t kAdd = 0xe145;          // add

}  // namespace vorela::photo_ui
