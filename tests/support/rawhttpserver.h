#pragma once

#include "support/loopback.h"

#include <QByteArray>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

namespace rl::test {

// A server on 127.0.0.1 that answers every connection with exactly the given bytes, which need
// not be a complete HTTP answer, then closes the connection or keeps it open without another
// byte (a stalled transfer). It runs on its own thread, so a test may block on a child process.
class RawHttpServer {
public:
    enum class Then { Close, Stall };

    RawHttpServer(QByteArray answer, Then then) : m_answer(std::move(answer)), m_then(then) {
        m_listener = listenOnLoopback(m_port);
        m_thread = std::thread([this] { serve(); });
    }

    ~RawHttpServer() {
        m_stop = true;
        m_thread.join();
        ::close(m_listener);
    }

    int port() const { return m_port; }
    QString base() const { return QStringLiteral("http://127.0.0.1:") + QString::number(m_port); }

private:
    bool readable(int fd) const { return readyUnlessStopped(fd, m_stop); }

    void serve() {
        while (readable(m_listener)) {
            const int client = ::accept(m_listener, nullptr, nullptr);
            if (client < 0)
                continue;
            QByteArray request;
            char buffer[4096];
            while (!request.contains("\r\n\r\n") && readable(client)) {
                const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
                if (n <= 0)
                    break;
                request.append(buffer, n);
            }
            for (qsizetype sent = 0; sent < m_answer.size();) {
                const ssize_t n = ::send(client, m_answer.constData() + sent,
                                         size_t(m_answer.size() - sent), MSG_NOSIGNAL);
                if (n <= 0)
                    break;
                sent += n;
            }
            if (m_then == Then::Stall) {
                while (readable(client) && ::recv(client, buffer, sizeof buffer, 0) > 0) {
                }
            }
            ::close(client);
        }
    }

    QByteArray m_answer;
    Then m_then;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

} // namespace rl::test
