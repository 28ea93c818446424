#pragma once

#include "support/loopback.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QRandomGenerator>
#include <QString>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <functional>
#include <list>
#include <mutex>
#include <optional>
#include <thread>

namespace rl::test {

// An HTTP server on 127.0.0.1 that serves documents or fails the way real servers and networks
// fail: an error status, no answer at all, a body that stops halfway, a reset connection. It can
// go down (nothing listens on its port) and come back on the same port. Every request is
// recorded with the fault it met; each answer closes its connection, so every fetch of the
// client under test arrives as a request of its own.
class FaultyHttpServer {
public:
    enum class Fault {
        None,         // the routed answer
        Status,       // the fault's status and headers, a small JSON body
        Silent,       // reads the request and never answers
        StallMidBody, // the routed answer's headers and half its body, then nothing
        Reset,        // reads the request, then resets the connection
    };
    struct Answer {
        int status = 200;
        QByteArray body;
        QMap<QByteArray, QByteArray> headers;
    };
    struct Request {
        QByteArray method;
        QString target;
        QMap<QByteArray, QByteArray> headers; // names in lower case
        Fault fault = Fault::None;
    };
    using Router = std::function<Answer(const Request&)>;

    FaultyHttpServer() { start(); }
    ~FaultyHttpServer() {
        stop();
        ::close(m_listener);
    }

    // Listening again, on the port it had before. The socket keeps its port while the server
    // is down, so nothing else can take it meanwhile.
    void start() {
        stop();
        if (m_listener < 0)
            bindSomePort();
        if (::listen(m_listener, 16) != 0)
            qFatal("FaultyHttpServer: cannot listen on port %d: %s", m_port, strerror(errno));
        m_stop = false;
        m_acceptor = std::thread([this] { accept(); });
    }

    // Down: the port refuses connections and open ones are dropped.
    void stop() {
        if (!m_acceptor.joinable())
            return;
        m_stop = true;
        m_acceptor.join();
        for (std::thread& connection : m_connections)
            connection.join();
        m_connections.clear();
        // A listening socket shut down stops listening but, bound to a port of its choosing,
        // keeps that port until it listens again.
        ::shutdown(m_listener, SHUT_RDWR);
    }

    void setRouter(Router router) {
        std::lock_guard lock(m_mutex);
        m_router = std::move(router);
    }
    // Applies to every request from now on; `status` and `headers` only with Fault::Status.
    void setFault(Fault fault, int status = 0, QMap<QByteArray, QByteArray> headers = {}) {
        std::lock_guard lock(m_mutex);
        m_fault = fault;
        m_faultAnswer = Answer{status, R"({"error":"injected"})", std::move(headers)};
    }

    QList<Request> requests() const {
        std::lock_guard lock(m_mutex);
        return m_requests;
    }
    // Requests whose target contains `part` (and met `fault`, when given).
    qsizetype count(const QString& part, std::optional<Fault> fault = std::nullopt) const {
        std::lock_guard lock(m_mutex);
        return std::count_if(m_requests.cbegin(), m_requests.cend(), [&](const Request& r) {
            return r.target.contains(part) && (!fault || r.fault == *fault);
        });
    }

    int port() const { return m_port; }
    QString base() const { return QStringLiteral("http://127.0.0.1:") + QString::number(m_port); }

private:
    // An explicit port: one the system picks is given up when the socket stops listening.
    void bindSomePort() {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        const int on = 1;
        ::setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        const int first = 20000 + QRandomGenerator::global()->bounded(10000);
        for (int port = first; port < first + 2000; ++port) {
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            address.sin_port = htons(uint16_t(port));
            if (::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
                m_port = port;
                return;
            }
        }
        qFatal("FaultyHttpServer: no free port: %s", strerror(errno));
    }

    bool readable(int fd) const { return readyUnlessStopped(fd, m_stop); }

    void accept() {
        while (readable(m_listener)) {
            const int client = ::accept(m_listener, nullptr, nullptr);
            if (client >= 0)
                m_connections.emplace_back([this, client] { serve(client); });
        }
    }

    static void sendAll(int fd, const QByteArray& bytes) {
        for (qsizetype sent = 0; sent < bytes.size();) {
            const ssize_t n =
                ::send(fd, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
            if (n <= 0)
                return;
            sent += n;
        }
    }

    static QByteArray head(const Answer& answer, qsizetype length) {
        QByteArray out = "HTTP/1.1 " + QByteArray::number(answer.status) +
                         " Status\r\nContent-Type: application/json\r\nContent-Length: " +
                         QByteArray::number(length) + "\r\nConnection: close\r\n";
        for (auto it = answer.headers.cbegin(); it != answer.headers.cend(); ++it)
            out += it.key() + ": " + it.value() + "\r\n";
        return out + "\r\n";
    }

    // Until the client gives up (or the server stops).
    void hold(int client) const {
        char buffer[4096];
        while (readable(client) && ::recv(client, buffer, sizeof buffer, 0) > 0) {
        }
    }

    void serve(int client) {
        QByteArray received;
        char buffer[4096];
        while (!received.contains("\r\n\r\n") && readable(client)) {
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0)
                break;
            received.append(buffer, n);
        }
        if (!received.contains("\r\n\r\n")) {
            ::close(client);
            return;
        }
        Request request;
        const QList<QByteArray> lines = received.left(received.indexOf("\r\n\r\n")).split('\n');
        const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
        request.method = requestLine.value(0);
        request.target = QString::fromUtf8(requestLine.value(1));
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            if (colon > 0)
                request.headers.insert(lines[i].left(colon).trimmed().toLower(),
                                       lines[i].mid(colon + 1).trimmed());
        }
        Router router;
        Answer faultAnswer;
        {
            std::lock_guard lock(m_mutex);
            request.fault = m_fault;
            faultAnswer = m_faultAnswer;
            router = m_router;
            m_requests << request;
        }
        const auto routed = [&] { return router ? router(request) : Answer{404, "{}", {}}; };
        switch (request.fault) {
        case Fault::None: {
            const Answer answer = routed();
            sendAll(client, head(answer, answer.body.size()) + answer.body);
            break;
        }
        case Fault::Status:
            sendAll(client, head(faultAnswer, faultAnswer.body.size()) + faultAnswer.body);
            break;
        case Fault::Silent:
            hold(client);
            break;
        case Fault::StallMidBody: {
            const Answer answer = routed();
            sendAll(client,
                    head(answer, answer.body.size()) + answer.body.left(answer.body.size() / 2));
            hold(client);
            break;
        }
        case Fault::Reset: {
            const linger abort{1, 0};
            ::setsockopt(client, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
            break;
        }
        }
        ::close(client);
    }

    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_acceptor;
    std::list<std::thread> m_connections; // only the acceptor adds, only stop() clears
    mutable std::mutex m_mutex;
    Router m_router;
    Fault m_fault = Fault::None;
    Answer m_faultAnswer;
    QList<Request> m_requests;
};

} // namespace rl::test
