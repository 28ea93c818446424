#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <atomic>

namespace rl::test {

// A socket listening on 127.0.0.1 at a port the system picks, which goes to `port`.
inline int listenOnLoopback(int& port) {
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener, 8);
    socklen_t length = sizeof address;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return listener;
}

// Whether `fd` became ready for `events` before `stop` was set; polls with a short timeout so
// that a server's destructor is never kept waiting.
inline bool readyUnlessStopped(int fd, const std::atomic<bool>& stop, short events = POLLIN) {
    while (!stop) {
        pollfd entry{fd, events, 0};
        if (::poll(&entry, 1, 20) > 0)
            return true;
    }
    return false;
}

} // namespace rl::test
