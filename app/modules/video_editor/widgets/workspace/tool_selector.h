#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class QVariantAnimation;

namespace vorela {

// One tab of the tool selector.
struct ToolTab {
    QString tool;   // "trim", "censor", "watermark", "audio", "rotate", "social", "export", "share"
    QString label;  // "Ediciones", …
    QString glyph;
    bool enabled = false;
};

// The strip of tool tabs (an icon over a one-line label), painted as one
// widget. It scrolls sideways: with the wheel or the trackpad (the larger of
// the two deltas, animated over 140 ms) and by dragging. The desktop variant
// highlights the selected tool; in the compact one "Exportar" and
// "Compartir" are action buttons and are never shown selected.
class ToolSelector : public QWidget {
    Q_OBJECT
public:
    enum class Variant { desktop, compact };
    static constexpr int kTabWidth = 86;
    static constexpr int kHeight = 64;

    explicit ToolSelector(Variant variant, QWidget* parent = nullptr);

    // The eight tabs in order, with their labels and glyphs.
    static QList<ToolTab> standardTabs();

    void setTabs(const QList<ToolTab>& tabs);
    void setSelectedTool(const QString& tool);
    const QList<ToolTab>& tabs() const { return tabs_; }
    QString selectedTool() const { return selected_; }
    Variant variant() const { return variant_; }
    bool isTabEnabled(const QString& tool) const;
    // Where the tab is drawn now (scroll included); empty when unknown.
    QRect tabRect(const QString& tool) const;
    int scrollOffset() const { return offset_; }
    int maxScroll() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // An enabled tab was tapped.
    void activated(const QString& tool);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    int tabAt(QPoint pos) const;
    void scrollTo(int offset, bool animated);

    Variant variant_;
    QList<ToolTab> tabs_;
    QString selected_;
    int offset_ = 0;
    int hovered_ = -1;
    int pressed_ = -1;
    QPoint pressPos_;
    int pressOffset_ = 0;
    bool dragging_ = false;
    QVariantAnimation* scroll_;
};

}  // namespace vorela
