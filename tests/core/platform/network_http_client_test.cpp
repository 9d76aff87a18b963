/*
 * Runs the HTTP client against a small server on the loopback address, so no outside network is
 * needed. A completed request gives its status and body, whatever the status is. A request without
 * an answer gives status 0 and an error text, with a flag that tells a timeout from other
 * failures.
 */
#include <gtest/gtest.h>

#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>

#include "core/platform/impl/network_http_client.h"

namespace vorela {
namespace {

// A loopback server answering every request with a canned reply, or never
// answering when the reply is empty.
class CannedServer {
public:
    explicit CannedServer(QByteArray reply) : reply_(std::move(reply)) {
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    // A request may arrive in pieces, so they are gathered until the blank line
                    // that ends the headers. With an empty reply the connection simply stays open.
                    request_ += socket->readAll();
                    if (!request_.contains("\r\n\r\n") || reply_.isEmpty()) return;
                    socket->write(reply_);
                    socket->disconnectFromHost();
                });
            }
        });
        // No port is given, so the system picks a free one, which url() then reads back.
        server_.listen(QHostAddress::LocalHost);
    }
    QUrl url(const QString& path) const {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path));
    }
    QByteArray request_;

private:
    QTcpServer server_;
    QByteArray reply_;
};

TEST(NetworkHttpClient, AnswersStatusAndBody) {
    CannedServer server("HTTP/1.1 200 OK\r\nContent-Length: 5\r\nConnection: close\r\n\r\nhola!");
    NetworkHttpClient client;
    // waitFor runs an event loop until the task ends, which lets the server in this same thread
    // answer.
    const HttpResponse r = QCoro::waitFor(client.get(server.url("/model.onnx"), 5000));
    EXPECT_EQ(r.statusCode, 200);
    EXPECT_EQ(r.body, "hola!");
    EXPECT_FALSE(r.timedOut);
    EXPECT_TRUE(r.errorText.isEmpty());
    EXPECT_TRUE(server.request_.startsWith("GET /model.onnx HTTP/1.1"));
}

TEST(NetworkHttpClient, NotFoundIsACompletedRequestWithItsStatus) {
    CannedServer server("HTTP/1.1 404 Not Found\r\nContent-Length: 2\r\nConnection: close\r\n\r\nno");
    NetworkHttpClient client;
    const HttpResponse r = QCoro::waitFor(client.get(server.url("/x"), 5000));
    EXPECT_EQ(r.statusCode, 404);
    EXPECT_EQ(r.body, "no");
    EXPECT_FALSE(r.timedOut);
    EXPECT_TRUE(r.errorText.isEmpty());
}

TEST(NetworkHttpClient, ASilentServerTimesOutWithinTheLimit) {
    CannedServer server("");
    NetworkHttpClient client;
    QElapsedTimer clock;
    clock.start();
    const HttpResponse r = QCoro::waitFor(client.get(server.url("/slow"), 300));
    EXPECT_TRUE(r.timedOut);
    EXPECT_EQ(r.statusCode, 0);
    EXPECT_FALSE(r.errorText.isEmpty());
    // The limit is 300 milliseconds; the wide margin leaves room for a slow machine.
    EXPECT_LT(clock.elapsed(), 3000);
}

TEST(NetworkHttpClient, NoServerIsAnErrorNotATimeout) {
    quint16 port = 0;
    {
        // The probe obtains a free port and closes it on leaving the scope, so the request meets a
        // port where nothing listens.
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost);
        port = probe.serverPort();
    }
    NetworkHttpClient client;
    const HttpResponse r =
        QCoro::waitFor(client.get(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port)), 5000));
    EXPECT_EQ(r.statusCode, 0);
    EXPECT_FALSE(r.timedOut);
    EXPECT_FALSE(r.errorText.isEmpty());
}

}  // namespace
}  // namespace vorela
