/*
 * Runs one GET as a coroutine: the request is sent, a single-shot timer races it, and the outcome
 * is sorted into cancelled, timed out, answered or failed without an answer. The reply is owned by
 * the manager, so it is watched through a QPointer and released by a scope guard on every return.
 */
#include "core/platform/impl/network_http_client.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <QCoro/QCoroNetworkReply>
#include <QScopeGuard>

namespace vorela {

QCoro::Task<HttpResponse> NetworkHttpClient::get(const QUrl& url, int timeoutMs) {
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    // The manager deletes its replies when it goes, hence the guard.
    const QPointer<QNetworkReply> reply = manager_.get(request);
    const auto release = qScopeGuard([reply] {
        if (reply) reply->deleteLater();
    });

    bool timedOut = false;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, reply, [&timedOut, reply] {
        // Set before abort(), which emits finished() at once and can resume the waiting coroutine,
        // where this flag is read.
        timedOut = true;
        reply->abort();
    });
    // A negative limit becomes 0, which expires on the next pass of the event loop; it does not
    // mean unlimited.
    limit.start(std::max(0, timeoutMs));

    if (!reply->isFinished()) co_await reply.data();
    limit.stop();
    if (!reply) co_return HttpResponse{0, {}, false, QStringLiteral("La solicitud se canceló.")};

    HttpResponse response;
    if (timedOut) {
        response.timedOut = true;
        response.errorText = QStringLiteral("La solicitud tardó demasiado y se canceló.");
        co_return response;
    }
    response.statusCode = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    response.body = reply->readAll();
    // Status 0 means no HTTP answer arrived. A 404 keeps its code and body and gets no errorText.
    if (response.statusCode == 0) {
        response.errorText = reply->errorString();
        if (response.errorText.isEmpty()) response.errorText = QStringLiteral("Sin respuesta.");
    }
    co_return response;
}

}  // namespace vorela
