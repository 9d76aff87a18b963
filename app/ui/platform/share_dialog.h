#pragma once

#include <QDialog>
#include <QMimeData>
#include <memory>

#include "core/platform/share_sheet.h"

class QLabel;
class QPushButton;

namespace vorela {

// The desktop's way to share one file with a text: a small dialog that
// shows the file in its folder, copies it (with the text) to the
// clipboard, or opens it.
class ShareDialog : public QDialog {
    Q_OBJECT
public:
    ShareDialog(QString path, QString text, QWidget* parent = nullptr);

    QPushButton* revealButton() const { return reveal_; }
    QPushButton* copyButton() const { return copy_; }
    QPushButton* openButton() const { return open_; }
    QString statusText() const;

private:
    void revealInFolder();
    void copyToClipboard();
    void openFile();

    QString path_;
    QString text_;
    QPushButton* reveal_ = nullptr;
    QPushButton* copy_ = nullptr;
    QPushButton* open_ = nullptr;
    QLabel* status_ = nullptr;
};

// The clipboard contents for a shared file: the file itself (as a URL, so
// file managers and chat programs paste the file) and the text.
std::unique_ptr<QMimeData> shareMimeData(const QString& path, const QString& text);

class DialogShareSheet : public ShareSheet {
public:
    void shareFile(const QString& path, const QString& text) override;
};

}  // namespace vorela
