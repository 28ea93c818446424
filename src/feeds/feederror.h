#pragma once

#include <QString>

#include <optional>
#include <utility>
#include <variant>

namespace rl {

// What went wrong with one feed request, with the text the user is shown.
struct FeedError {
    enum class Kind {
        Transport,           // the HTTP client's own error (unreachable, timeout, cancelled)
        Decoding,            // the body is not the expected document
        RelayHttp,           // "Server error N" (relay requests and every ESPN fetch)
        RelayUnauthorized,   // "Relay rejected the token"
        ServiceRateLimited,  // "Live Tennis API limit reached"
        ServiceHttp,         // "Live Tennis API error N"
        ServiceUnauthorized, // "Live Tennis API key was rejected"
        RelayWithoutLiveKey, // "Relay has no Live Tennis API key"
    };

    Kind kind = Kind::Transport;
    int status = 0;
    std::optional<double> retryAfter;
    QString detail; // transport and decoding errors: their own description

    QString message() const;

    static FeedError transport(QString text) { return {Kind::Transport, 0, {}, std::move(text)}; }
    static FeedError decoding(QString text) { return {Kind::Decoding, 0, {}, std::move(text)}; }
    static FeedError relayHttp(int code) { return {Kind::RelayHttp, code, {}, {}}; }
    static FeedError relayUnauthorized() { return {Kind::RelayUnauthorized, 401, {}, {}}; }
    static FeedError relayWithoutLiveKey() { return {Kind::RelayWithoutLiveKey, 501, {}, {}}; }

    bool operator==(const FeedError&) const = default;
};

// A value or the error that prevented it.
template <typename T> class Result {
public:
    // Empty error; only so that results can be awaited synchronously.
    Result() : m_state(FeedError{}) {}
    Result(T value) : m_state(std::move(value)) {}
    Result(FeedError error) : m_state(std::move(error)) {}

    bool ok() const { return m_state.index() == 0; }
    explicit operator bool() const { return ok(); }
    const T& value() const& { return std::get<0>(m_state); }
    T& value() & { return std::get<0>(m_state); }
    T&& value() && { return std::get<0>(std::move(m_state)); }
    const FeedError& error() const { return std::get<1>(m_state); }

private:
    std::variant<T, FeedError> m_state;
};

} // namespace rl
