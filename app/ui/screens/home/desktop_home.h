#pragma once

#include <QWidget>

#include "ui/screens/home/home_destinations.h"

class QScrollArea;

namespace vorela {

class CategoryCardWrap;
class HomeHeader;

// Sidebar of the desktop home: header, the information entries and the
// version.
class DesktopSidebar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 310;
    explicit DesktopSidebar(QWidget* parent = nullptr);
    HomeHeader* header() const { return header_; }

signals:
    void openRequested(vorela::HomeDestination destination);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    HomeHeader* header_;
};

// The small "WINDOWS" pill of the workspace header.
class DesktopBadge : public QWidget {
    Q_OBJECT
public:
    explicit DesktopBadge(const QString& text, QWidget* parent = nullptr);
    QString text() const { return text_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
};

// Main area of the desktop home: title, the three category cards and the
// tip of the day.
class DesktopWorkspace : public QWidget {
    Q_OBJECT
public:
    explicit DesktopWorkspace(QWidget* parent = nullptr);
    CategoryCardWrap* cards() const { return cards_; }

signals:
    void openRequested(vorela::HomeDestination destination);

private:
    CategoryCardWrap* cards_;
};

// The desktop layout: sidebar beside the workspace, centred, at most
// 1480 px wide.
class DesktopHome : public QWidget {
    Q_OBJECT
public:
    explicit DesktopHome(QWidget* parent = nullptr);
    DesktopSidebar* sidebar() const { return sidebar_; }
    DesktopWorkspace* workspace() const { return workspace_; }

signals:
    void openRequested(vorela::HomeDestination destination);

private:
    DesktopSidebar* sidebar_;
    DesktopWorkspace* workspace_;
};

}  // namespace vorela
