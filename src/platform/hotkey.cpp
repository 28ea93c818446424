#include "platform/hotkey.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMetaObject>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdlib>

// Last: Xlib's macros (None, Bool, KeyPress...) would clash with Qt's headers.
#include <X11/Xlib.h>

namespace rl {

namespace {

constexpr std::uint16_t combination = XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1; // Control+Alt
// NumLock (Mod2) and CapsLock change the modifier state; without their variants the shortcut
// dies while either is on.
constexpr std::array<std::uint16_t, 4> lockVariants{0, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2,
                                                    XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2};
constexpr std::uint16_t significant = XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 |
                                      XCB_MOD_MASK_3 | XCB_MOD_MASK_4 | XCB_MOD_MASK_5;
constexpr xcb_keysym_t lowerT = 0x74; // XK_t
constexpr xcb_keysym_t upperT = 0x54; // XK_T

// The key that types T in the current layout; 0 if none does.
xcb_keycode_t keycodeOfT(xcb_connection_t* connection) {
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t* reply = xcb_get_keyboard_mapping_reply(
        connection, xcb_get_keyboard_mapping(connection, setup->min_keycode, count), nullptr);
    if (!reply)
        return 0;
    const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(reply);
    const int perKey = reply->keysyms_per_keycode;
    xcb_keycode_t found = 0;
    for (int key = 0; key < count && !found; ++key) {
        // Only the unshifted and shifted levels of the first group: the T a user reaches for.
        for (int level = 0; level < std::min(perKey, 2); ++level) {
            const xcb_keysym_t sym = keysyms[key * perKey + level];
            if (sym == lowerT || sym == upperT) {
                found = xcb_keycode_t(setup->min_keycode + key);
                break;
            }
        }
    }
    std::free(reply);
    return found;
}

xcb_window_t rootWindow(xcb_connection_t* connection, Display* display) {
    int screen = display ? DefaultScreen(display) : 0;
    for (auto it = xcb_setup_roots_iterator(xcb_get_setup(connection)); it.rem;
         xcb_screen_next(&it), --screen) {
        if (screen == 0)
            return it.data->root;
    }
    return XCB_WINDOW_NONE;
}

// Waits for the server's answer, so that the grab state is settled when this returns.
void ungrab(xcb_connection_t* connection, xcb_window_t root, xcb_keycode_t keycode,
            std::uint16_t modifiers) {
    std::free(xcb_request_check(connection,
                                xcb_ungrab_key_checked(connection, keycode, root, modifiers)));
}

} // namespace

std::unique_ptr<HotKey> HotKey::create(std::function<void()> action) {
    const auto* x11 =
        qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return nullptr;
    const xcb_window_t root = rootWindow(connection, x11->display());
    const xcb_keycode_t keycode = keycodeOfT(connection);
    if (root == XCB_WINDOW_NONE || keycode == 0)
        return nullptr;

    std::array<xcb_void_cookie_t, lockVariants.size()> cookies;
    for (std::size_t i = 0; i < lockVariants.size(); ++i)
        cookies[i] = xcb_grab_key_checked(connection, false, root, combination | lockVariants[i],
                                          keycode, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
    std::array<bool, lockVariants.size()> granted{};
    bool all = true;
    for (std::size_t i = 0; i < lockVariants.size(); ++i) {
        // BadAccess: another client holds this variant.
        xcb_generic_error_t* error = xcb_request_check(connection, cookies[i]);
        granted[i] = !error;
        all = all && granted[i];
        std::free(error);
    }
    if (!all) {
        for (std::size_t i = 0; i < lockVariants.size(); ++i) {
            if (granted[i])
                ungrab(connection, root, keycode, combination | lockVariants[i]);
        }
        return nullptr;
    }

    std::unique_ptr<HotKey> hotKey(new HotKey(connection, root, keycode, std::move(action)));
    QCoreApplication::instance()->installNativeEventFilter(hotKey.get());
    return hotKey;
}

HotKey::HotKey(xcb_connection_t* connection, std::uint32_t root, std::uint8_t keycode,
               std::function<void()> action)
    : m_connection(connection), m_root(root), m_keycode(keycode), m_action(std::move(action)) {}

// The base class takes the filter out of the event dispatcher.
HotKey::~HotKey() {
    // Without the application its X connection is closed, and the server has dropped the grabs.
    if (!qGuiApp)
        return;
    for (const std::uint16_t variant : lockVariants)
        ungrab(m_connection, m_root, m_keycode, combination | variant);
}

bool HotKey::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const std::uint8_t type = event->response_type & ~0x80;
    if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE)
        return false;
    // Press and release events share one layout.
    const auto* key = reinterpret_cast<const xcb_key_press_event_t*>(event);
    if (key->event != m_root || key->detail != m_keycode)
        return false;

    if (type == XCB_KEY_RELEASE) {
        m_held = false;
        m_lastRelease = key->time;
        return true;
    }
    if ((key->state & significant) != combination)
        return false;
    // Holding the keys repeats the press: as presses alone for a client that asked for
    // detectable auto-repeat, otherwise (Qt's case) as release-press pairs with one time stamp.
    const bool repeat = m_held || key->time == m_lastRelease;
    m_held = true;
    if (!repeat)
        QMetaObject::invokeMethod(&m_context, m_action, Qt::QueuedConnection);
    return true;
}

} // namespace rl
