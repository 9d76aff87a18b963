#include "ui/platform/share_dialog.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace vorela {

std::unique_ptr<QMimeData> shareMimeData(const QString& path, const QString& text) {
    auto data = std::make_unique<QMimeData>();
    data->setUrls({QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath())});
    data->setText(text);
    return data;
}

ShareDialog::ShareDialog(QString path, QString text, QWidget* parent)
    : QDialog(parent), path_(std::move(path)), text_(std::move(text)) {
    setWindowTitle(QStringLiteral("Compartir"));
    setModal(true);

    auto* title = new QLabel(QStringLiteral("Comparte «%1»").arg(QFileInfo(path_).fileName()), this);
    title->setWordWrap(true);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    auto* message = new QLabel(text_, this);
    message->setWordWrap(true);
    status_ = new QLabel(this);
    status_->setWordWrap(true);

    reveal_ = new QPushButton(QStringLiteral("Mostrar en la carpeta"), this);
    copy_ = new QPushButton(QStringLiteral("Copiar al portapapeles"), this);
    open_ = new QPushButton(QStringLiteral("Abrir"), this);
    auto* close = new QPushButton(QStringLiteral("Cerrar"), this);
    close->setDefault(true);

    const bool exists = QFileInfo(path_).isFile();
    for (QPushButton* b : {reveal_, copy_, open_}) b->setEnabled(exists);
    if (!exists) status_->setText(QStringLiteral("No encontré el archivo para compartir."));

    connect(reveal_, &QPushButton::clicked, this, &ShareDialog::revealInFolder);
    connect(copy_, &QPushButton::clicked, this, &ShareDialog::copyToClipboard);
    connect(open_, &QPushButton::clicked, this, &ShareDialog::openFile);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(reveal_);
    buttons->addWidget(copy_);
    buttons->addWidget(open_);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(message);
    layout->addWidget(status_);
    layout->addLayout(buttons);
}

QString ShareDialog::statusText() const { return status_->text(); }

void ShareDialog::revealInFolder() {
    const QFileInfo file(path_);
#ifdef Q_OS_WIN
    // Explorer opens the folder with the file selected.
    if (QProcess::startDetached(QStringLiteral("explorer.exe"),
                                {QStringLiteral("/select,"), QDir::toNativeSeparators(file.absoluteFilePath())}))
        return;
#endif
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(file.absolutePath())))
        status_->setText(QStringLiteral("No pude abrir la carpeta."));
}

void ShareDialog::copyToClipboard() {
    QApplication::clipboard()->setMimeData(shareMimeData(path_, text_).release());
    status_->setText(QStringLiteral("Copiado al portapapeles: pégalo donde quieras compartirlo."));
}

void ShareDialog::openFile() {
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path_).absoluteFilePath())))
        status_->setText(QStringLiteral("No pude abrir el archivo."));
}

void DialogShareSheet::shareFile(const QString& path, const QString& text) {
    ShareDialog dialog(path, text, QApplication::activeWindow());
    dialog.exec();
}

}  // namespace vorela
