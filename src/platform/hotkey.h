#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>

struct xcb_connection_t;

namespace rl {

// Control+Alt+T for the whole desktop, whichever application has the focus: a key grab on the
// X11 root window, held exactly as long as the object lives.
class HotKey final : public QAbstractNativeEventFilter {
public:
    // Null without an X11 display (Wayland, offscreen) or when another client holds the
    // combination; nothing is then left grabbed or installed. The action runs later on the
    // main thread, once per press.
    static std::unique_ptr<HotKey> create(std::function<void()> action);
    ~HotKey() override;

    HotKey(const HotKey&) = delete;
    HotKey& operator=(const HotKey&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    HotKey(xcb_connection_t* connection, std::uint32_t root, std::uint8_t keycode,
           std::function<void()> action);

    xcb_connection_t* m_connection;
    std::uint32_t m_root;
    std::uint8_t m_keycode;
    std::function<void()> m_action;
    QObject m_context; // actions still queued are dropped with it
    bool m_held = false;
    std::uint32_t m_lastRelease = 0;
};

} // namespace rl
