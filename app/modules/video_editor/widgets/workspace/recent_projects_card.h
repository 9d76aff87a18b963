#pragma once

#include <QStringList>
#include <QWidget>

class QVBoxLayout;
class QPushButton;

namespace vorela {

// The editor's empty state beside the preview: the recent project files
// (name and folder; a click opens one) and "Abrir proyecto".
class RecentProjectsCard : public QWidget {
    Q_OBJECT
public:
    explicit RecentProjectsCard(QWidget* parent = nullptr);

    void setProjects(const QStringList& paths);
    const QStringList& projects() const { return paths_; }
    QPushButton* openButton() const { return open_; }

signals:
    void projectChosen(const QString& path);
    void browseRequested();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QStringList paths_;
    QVBoxLayout* list_;
    QWidget* empty_;
    QPushButton* open_;
};

}  // namespace vorela
