#pragma once

#include <QColor>
#include <QFrame>
#include <QString>
#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace vorela::info {

// Material Icons code points used by the information screens.
namespace glyph {
inline constexpr char32_t menuBook = 0xea19;
inline constexpr char32_t lightbulb = 0xe0f0;
inline constexpr char32_t photoCamera = 0xe412;
inline constexpr char32_t videoSettings = 0xea75;
inline constexpr char32_t layers = 0xe53b;
inline constexpr char32_t equalizer = 0xe01d;
inline constexpr char32_t shield = 0xe9e0;
inline constexpr char32_t share = 0xe80d;
inline constexpr char32_t createNewFolder = 0xe2cc;
inline constexpr char32_t keyboard = 0xe312;
inline constexpr char32_t liveTv = 0xe639;
inline constexpr char32_t diamond = 0xead5;
inline constexpr char32_t gavel = 0xe90e;
inline constexpr char32_t arrowForward = 0xe5c8;
inline constexpr char32_t supportAgent = 0xf0e2;
inline constexpr char32_t info = 0xe88e;
inline constexpr char32_t verifiedUser = 0xe8e8;
inline constexpr char32_t movie = 0xe02c;
inline constexpr char32_t code = 0xe86f;
inline constexpr char32_t desktopWindows = 0xe30c;
inline constexpr char32_t playArrow = 0xe037;
inline constexpr char32_t musicNote = 0xe405;
inline constexpr char32_t favorite = 0xe87d;
inline constexpr char32_t phone = 0xe0cd;
inline constexpr char32_t chat = 0xe0b7;
inline constexpr char32_t language = 0xe894;
inline constexpr char32_t person = 0xe7fd;
inline constexpr char32_t forum = 0xe0bf;
}  // namespace glyph

// A word-wrapped Roboto label.
QLabel* textLabel(const QString& text, int pixelSize, QFont::Weight weight, const QColor& color,
                  QWidget* parent = nullptr);
// Card title (white, heavy) and body text (lavender).
QLabel* titleLabel(const QString& text, QWidget* parent = nullptr, int pixelSize = 18);
QLabel* bodyLabel(const QString& text, QWidget* parent = nullptr, int pixelSize = 15);

// Rounded surface-navy panel with a faint outline. Children go in layout().
class InfoCard : public QFrame {
    Q_OBJECT
public:
    enum class Tone { Surface, Cyan, Violet, Gold };
    explicit InfoCard(QWidget* parent = nullptr, Tone tone = Tone::Surface);
    QVBoxLayout* content() const { return content_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Tone tone_;
    QVBoxLayout* content_;
};

// A glyph centred in a softly tinted disc.
class IconBubble : public QWidget {
    Q_OBJECT
public:
    IconBubble(char32_t codePoint, QRgb tint, int diameter = 46, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {diameter_, diameter_}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString glyph_;
    QRgb tint_;
    int diameter_;
};

// A number in a small violet disc.
class NumberBadge : public QWidget {
    Q_OBJECT
public:
    explicit NumberBadge(const QString& number, QWidget* parent = nullptr);
    QString number() const { return number_; }
    QSize sizeHint() const override { return {30, 30}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString number_;
};

// A one-pixel horizontal rule.
class Rule : public QWidget {
    Q_OBJECT
public:
    explicit Rule(QWidget* parent = nullptr, double opacity = 0.10);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double opacity_;
};

// An icon, a title and a text in a row (no card).
QWidget* iconRow(char32_t codePoint, QRgb tint, const QString& title, const QString& text,
                 QWidget* parent = nullptr);
// A card headed by an icon bubble and a title, with its body lines.
InfoCard* headedCard(char32_t codePoint, QRgb tint, const QString& title, const QStringList& lines,
                     QWidget* parent = nullptr, InfoCard::Tone tone = InfoCard::Tone::Surface);

// The closing brand line "💎 VORELA". The gem is painted with the icon
// font, so it looks the same whether or not the system has a colour emoji
// font; text() and the accessible name keep the emoji.
class BrandFooter : public QWidget {
    Q_OBJECT
public:
    explicit BrandFooter(QWidget* parent = nullptr);
    static QString text();
    QSize sizeHint() const override { return {200, 64}; }

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace vorela::info
