#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <QCoro/QCoroTask>

namespace vorela {

struct HttpResponse {
    int statusCode = 0;       // 0 when no answer arrived
    QByteArray body;
    bool timedOut = false;
    QString errorText;        // empty on a completed request
};

class HttpClient {
public:
    virtual ~HttpClient() = default;
    virtual QCoro::Task<HttpResponse> get(const QUrl& url, int timeoutMs) = 0;
};

}  // namespace vorela
