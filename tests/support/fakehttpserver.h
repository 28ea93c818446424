/*
 * Runs an HTTP server on a background thread and lets a test script its answers and read back what
 * was asked. The constructor routes GET, PUT, POST, PATCH and DELETE to one lambda, which records
 * the request, runs the current handler and sends its answer as JSON. The test's thread and the
 * server's threads share the handler and the request list, both guarded by one mutex.
 */
#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

#include <httplib.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <thread>

namespace rl::test {

// A real HTTP server on 127.0.0.1 (ephemeral port) standing in for ESPN, the Live Tennis API
// or the relay. Answers are chosen by the request target; every request is recorded.
class FakeHttpServer {
public:
    struct Request {
        QString method;
        QString target; // path and query as sent
        QMap<QString, QString> headers;
        QByteArray body;
    };
    struct Answer {
        int status = 200;
        QByteArray body;
        QMap<QString, QString> headers;
        std::chrono::milliseconds delay{0};
    };
    using Handler = std::function<Answer(const Request&)>;

    FakeHttpServer() {
        const auto handle = [this](const httplib::Request& req, httplib::Response& res) {
            Request request{QString::fromStdString(req.method),
                            QString::fromStdString(req.target),
                            {},
                            QByteArray::fromStdString(req.body)};
            // Names are lower-cased, so tests look them up that way; of a repeated header only the
            // last value stays.
            for (const auto& [name, value] : req.headers)
                request.headers.insert(QString::fromStdString(name).toLower(),
                                       QString::fromStdString(value));
            Handler handler;
            {
                // Only the recording and the copy of the handler happen under the lock. The
                // handler and its delay run outside it, so a handler may itself call requests() or
                // setHandler(), and a slow answer does not block the test. The request is already
                // listed while its answer is pending.
                std::lock_guard lock(m_mutex);
                m_requests << request;
                handler = m_handler;
            }
            const Answer answer = handler ? handler(request) : Answer{404, "{}", {}, {}};
            if (answer.delay.count() > 0)
                std::this_thread::sleep_for(answer.delay);
            res.status = answer.status;
            for (auto it = answer.headers.cbegin(); it != answer.headers.cend(); ++it)
                res.set_header(it.key().toStdString(), it.value().toStdString());
            res.set_content(answer.body.toStdString(), "application/json");
        };
        m_server.Get(".*", handle);
        m_server.Put(".*", handle);
        m_server.Post(".*", handle);
        m_server.Patch(".*", handle);
        m_server.Delete(".*", handle);
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        // Returns only once the server accepts connections; stop() on a server not yet running
        // would do nothing and leave the destructor's join waiting.
        while (!m_server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    ~FakeHttpServer() {
        m_server.stop();
        m_thread.join();
    }

    void setHandler(Handler handler) {
        std::lock_guard lock(m_mutex);
        m_handler = std::move(handler);
    }
    // The same answer for every request.
    void answer(int status, const QByteArray& body, QMap<QString, QString> headers = {}) {
        // Captures by value, since the handler outlives this call.
        setHandler([=](const Request&) { return Answer{status, body, headers, {}}; });
    }

    QList<Request> requests() const {
        std::lock_guard lock(m_mutex);
        return m_requests;
    }
    void clearRequests() {
        std::lock_guard lock(m_mutex);
        m_requests.clear();
    }

    int port() const { return m_port; }
    QString base(const QString& prefix = {}) const {
        return QStringLiteral("http://127.0.0.1:") + QString::number(m_port) + prefix;
    }

private:
    httplib::Server m_server;
    std::thread m_thread;
    int m_port = 0;
    mutable std::mutex m_mutex;
    Handler m_handler;
    QList<Request> m_requests;
};

// A port on 127.0.0.1 that nothing listens on.
inline int closedPort() {
    // Bound but never listening, so connections are refused.
    httplib::Server probe;
    const int port = probe.bind_to_any_port("127.0.0.1");
    return port; // released when `probe` goes away
}

} // namespace rl::test
