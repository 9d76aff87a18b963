/*
 * Accepts connections on the thread's event loop, gathers a socket's bytes until the blank line
 * that ends the HTTP headers, then counts the request and answers from the public fields. Those
 * fields are read at answer time, so a test sets them before its request and keeps the event loop
 * running.
 */
#pragma once

#include <QByteArray>
#include <QTcpServer>
#include <QTcpSocket>

namespace vorela::test {

// A one-purpose HTTP server on 127.0.0.1: answers every GET with the set
// status and body, or never answers when silent.
class LoopbackHttpServer : public QObject {
public:
    int status = 200;
    QByteArray body;
    bool silent = false;
    int requests = 0;
    QByteArray lastRequestLine;

    LoopbackHttpServer() {
        // Port 0 lets the system pick a free port, which host() reports.
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                socket->setParent(this);
                QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
                    buffer_[socket] += socket->readAll();
                    // A request may arrive in pieces, so nothing is counted before its headers are
                    // complete.
                    if (!buffer_[socket].contains("\r\n\r\n")) return;
                    ++requests;
                    lastRequestLine = buffer_[socket].left(buffer_[socket].indexOf("\r\n"));
                    // A silent request is still counted, and its socket stays open.
                    if (silent) return;
                    QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Length: " +
                                      QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n";
                    socket->write(head + body);
                    socket->disconnectFromHost();
                });
            }
        });
    }
    QString host() const { return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()); }

private:
    QTcpServer server_;
    QHash<QTcpSocket*, QByteArray> buffer_;
};

}  // namespace vorela::test
