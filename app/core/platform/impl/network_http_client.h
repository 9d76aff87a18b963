#pragma once

#include <QNetworkAccessManager>

#include "core/platform/http_client.h"

namespace vorela {

// GET requests through Qt Network. The time limit covers the whole request,
// from sending it to the last byte of the answer; a request that runs over
// is aborted and reported as timed out. Redirects are followed unless they
// go from HTTPS to plain HTTP.
class NetworkHttpClient : public HttpClient {
public:
    QCoro::Task<HttpResponse> get(const QUrl& url, int timeoutMs) override;

private:
    QNetworkAccessManager manager_;
};

}  // namespace vorela
