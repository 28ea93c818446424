#pragma once

#include "support/loopback.h"

#include <QByteArray>
#include <QString>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace rl::test {

// A server on 127.0.0.1 that streams a generated body of any size to every connection without
// holding it, and counts the body bytes the kernel took from it: a client that stops reading
// keeps that count near what it read itself (the server's own send buffer is kept small).
class StreamingHttpServer {
public:
    enum class Framing { ContentLength, Chunked, CloseDelimited };
    enum class End { Close, Stall, Reset };

    struct Answer {
        Framing framing = Framing::ContentLength;
        qint64 bodySize = 0;
        qint64 announced = -1;  // the Content-Length sent; -1: bodySize
        qint64 breakAfter = -1; // body bytes sent before `end` cuts the answer short; -1: all
        qint64 writeSize = 64 * 1024;
        bool dribble = false; // pauses between writes so that they arrive one by one
        End end = End::Close;
    };

    explicit StreamingHttpServer(Answer answer) : m_answer(answer) {
        m_listener = listenOnLoopback(m_port);
        m_thread = std::thread([this] { serve(); });
    }

    ~StreamingHttpServer() {
        m_stop = true;
        m_thread.join();
        ::close(m_listener);
    }

    StreamingHttpServer(const StreamingHttpServer&) = delete;
    StreamingHttpServer& operator=(const StreamingHttpServer&) = delete;

    QString base() const { return QStringLiteral("http://127.0.0.1:") + QString::number(m_port); }
    qint64 bodyBytesWritten() const { return m_written; }

    // The body every answer carries: position-dependent, so a lost or repeated piece shows.
    static constexpr qint64 patternLength = 23;
    static char bodyByte(qint64 position) { return char('a' + position % patternLength); }
    static QByteArray body(qint64 size) {
        QByteArray bytes(size, Qt::Uninitialized);
        for (qint64 i = 0; i < size; ++i)
            bytes[i] = bodyByte(i);
        return bytes;
    }

private:
    bool ready(int fd, short events) const { return readyUnlessStopped(fd, m_stop, events); }

    bool sendAll(int fd, const char* data, qint64 size) {
        for (qint64 sent = 0; sent < size;) {
            if (!ready(fd, POLLOUT))
                return false;
            const ssize_t n = ::send(fd, data + sent, size_t(size - sent), MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            sent += n;
        }
        return true;
    }

    QByteArray head() const {
        QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n";
        switch (m_answer.framing) {
        case Framing::ContentLength:
            head += "Content-Length: " +
                    QByteArray::number(m_answer.announced >= 0 ? m_answer.announced
                                                               : m_answer.bodySize) +
                    "\r\n";
            break;
        case Framing::Chunked:
            head += "Transfer-Encoding: chunked\r\n";
            break;
        case Framing::CloseDelimited:
            head += "Connection: close\r\n";
            break;
        }
        return head + "\r\n";
    }

    // Returns whether the whole body went out.
    bool sendBody(int client) {
        const qint64 size = m_answer.breakAfter >= 0
                                ? std::min(m_answer.breakAfter, m_answer.bodySize)
                                : m_answer.bodySize;
        const QByteArray pattern = body(m_answer.writeSize + patternLength);
        QByteArray piece;
        for (qint64 position = 0; position < size;) {
            const qint64 n = std::min(m_answer.writeSize, size - position);
            piece = pattern.mid(position % patternLength, n);
            if (m_answer.framing == Framing::Chunked)
                piece = QByteArray::number(n, 16) + "\r\n" + piece + "\r\n";
            if (!sendAll(client, piece.constData(), piece.size()))
                return false;
            m_written += n;
            position += n;
            if (m_answer.dribble)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (size < m_answer.bodySize)
            return false;
        return m_answer.framing != Framing::Chunked || sendAll(client, "0\r\n\r\n", 5);
    }

    void serve() {
        while (ready(m_listener, POLLIN)) {
            const int client = ::accept(m_listener, nullptr, nullptr);
            if (client < 0)
                continue;
            const int sendBuffer = 16 * 1024;
            ::setsockopt(client, SOL_SOCKET, SO_SNDBUF, &sendBuffer, sizeof sendBuffer);
            const int noDelay = 1;
            ::setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
            QByteArray request;
            char buffer[4096];
            while (!request.contains("\r\n\r\n") && ready(client, POLLIN)) {
                const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
                if (n <= 0)
                    break;
                request.append(buffer, n);
            }
            const QByteArray start = head();
            if (sendAll(client, start.constData(), start.size()))
                sendBody(client);
            if (m_answer.end == End::Stall) {
                while (ready(client, POLLIN) && ::recv(client, buffer, sizeof buffer, 0) > 0) {
                }
            } else if (m_answer.end == End::Reset) {
                const linger abortive{1, 0};
                ::setsockopt(client, SOL_SOCKET, SO_LINGER, &abortive, sizeof abortive);
            }
            ::close(client);
        }
    }

    Answer m_answer;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<qint64> m_written{0};
    std::thread m_thread;
};

} // namespace rl::test
