#include "core/platform/impl/network_http_client.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <QCoro/QCoroNetworkReply>
#include <memory>

namespace vorela {

QCoro::Task<HttpResponse> NetworkHttpClient::get(const QUrl& url, int timeoutMs) {
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> reply(
        manager_.get(request), [](QNetworkReply* r) { r->deleteLater(); });

    bool timedOut = false;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, reply.get(), [&timedOut, r = reply.get()] {
        timedOut = true;
        r->abort();
    });
    limit.start(std::max(0, timeoutMs));

    if (!reply->isFinished()) co_await reply.get();
    limit.stop();

    HttpResponse response;
    if (timedOut) {
        response.timedOut = true;
        response.errorText = QStringLiteral("La solicitud tardó demasiado y se canceló.");
        co_return response;
    }
    response.statusCode = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    response.body = reply->readAll();
    if (response.statusCode == 0) {
        response.errorText = reply->errorString();
        if (response.errorText.isEmpty()) response.errorText = QStringLiteral("Sin respuesta.");
    }
    co_return response;
}

}  // namespace vorela
