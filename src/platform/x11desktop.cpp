#include "platform/x11desktop.h"

#include <QGuiApplication>

#include <X11/Xlib.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace rl {

namespace {

const QNativeInterface::QX11Application* x11() {
    return qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
}

// XCB_ATOM_NONE when it fails, or when `onlyIfExists` and nobody ever interned the name.
xcb_atom_t internAtom(xcb_connection_t* connection, const QByteArray& name,
                      bool onlyIfExists = false) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, onlyIfExists, name.size(), name.constData()),
        nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

bool selectionOwned(const char* prefix) {
    const auto* x11App = x11();
    xcb_connection_t* connection = x11App ? x11App->connection() : nullptr;
    if (!connection)
        return false;
    const int screen = x11App->display() ? DefaultScreen(x11App->display()) : 0;
    // An atom nobody ever interned has no owner either.
    const xcb_atom_t selection =
        internAtom(connection, QByteArray(prefix) + QByteArray::number(screen), true);
    if (selection == XCB_ATOM_NONE)
        return false;
    xcb_get_selection_owner_reply_t* owner = xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, selection), nullptr);
    const bool owned = owner && owner->owner != XCB_WINDOW_NONE;
    std::free(owner);
    return owned;
}

} // namespace

bool X11Desktop::grabPointer(WId window) {
    xcb_connection_t* connection = x11() ? x11()->connection() : nullptr;
    if (!connection)
        return false;
    const auto mask = XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE |
                      XCB_EVENT_MASK_POINTER_MOTION | XCB_EVENT_MASK_ENTER_WINDOW |
                      XCB_EVENT_MASK_LEAVE_WINDOW;
    xcb_grab_pointer_reply_t* reply = xcb_grab_pointer_reply(
        connection,
        xcb_grab_pointer(connection, true, xcb_window_t(window), mask, XCB_GRAB_MODE_ASYNC,
                         XCB_GRAB_MODE_ASYNC, XCB_NONE, XCB_NONE, XCB_CURRENT_TIME),
        nullptr);
    const bool grabbed = reply && reply->status == XCB_GRAB_STATUS_SUCCESS;
    std::free(reply);
    return grabbed;
}

void X11Desktop::ungrabPointer() {
    if (xcb_connection_t* connection = x11() ? x11()->connection() : nullptr) {
        xcb_ungrab_pointer(connection, XCB_CURRENT_TIME);
        xcb_flush(connection);
    }
}

void X11Desktop::keepOutOfTaskLists(WId window) {
    xcb_connection_t* connection = x11() ? x11()->connection() : nullptr;
    if (!connection || !window)
        return;
    const xcb_atom_t property = internAtom(connection, "_NET_WM_STATE");
    // Qt keeps the states it does not manage itself when it maps the window.
    std::vector<xcb_atom_t> states;
    xcb_get_property_reply_t* current = xcb_get_property_reply(
        connection,
        xcb_get_property(connection, false, xcb_window_t(window), property, XCB_ATOM_ATOM, 0, 64),
        nullptr);
    if (current && current->format == 32 && current->type == XCB_ATOM_ATOM) {
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(current));
        states.assign(atoms, atoms + xcb_get_property_value_length(current) / 4);
    }
    std::free(current);
    // KWin takes its window switcher's list from a state of its own.
    for (const char* name : {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER",
                             "_KDE_NET_WM_STATE_SKIP_SWITCHER"}) {
        const xcb_atom_t atom = internAtom(connection, name);
        if (atom != XCB_ATOM_NONE && std::find(states.begin(), states.end(), atom) == states.end())
            states.push_back(atom);
    }
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(window), property,
                        XCB_ATOM_ATOM, 32, uint32_t(states.size()), states.data());
    xcb_flush(connection);
}

bool X11Desktop::hasCompositor() {
    return selectionOwned("_NET_WM_CM_S");
}

std::optional<QByteArray> trayAppPlatform(const QProcessEnvironment& environment,
                                          const std::function<bool()>& offersLayerShell) {
    if (!environment.value(QStringLiteral("QT_QPA_PLATFORM")).isEmpty())
        return std::nullopt;
    const QString wayland = environment.value(QStringLiteral("RALLYLINE_WAYLAND"));
    if (wayland == u"1")
        return std::nullopt;
    if (environment.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty() ||
        environment.value(QStringLiteral("DISPLAY")).isEmpty())
        return std::nullopt;
    if (wayland != u"0" && offersLayerShell && offersLayerShell())
        return QByteArrayLiteral("wayland;xcb");
    return QByteArrayLiteral("xcb");
}

namespace {

const char* const bufferIntegration = "QT_WAYLAND_CLIENT_BUFFER_INTEGRATION";
const char* const xcbGLIntegration = "QT_XCB_GL_INTEGRATION";
QtMessageHandler nextHandler = nullptr;

void dropGLAwayNotes(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (isGLAwayNote(context.category, message))
        return;
    if (nextHandler)
        nextHandler(type, context, message);
}

void restore(const QProcessEnvironment& atLaunch, const char* name) {
    const QString key = QString::fromLatin1(name);
    if (atLaunch.contains(key))
        qputenv(name, atLaunch.value(key).toLocal8Bit());
    else
        qunsetenv(name);
}

} // namespace

void keepGLAway(const QProcessEnvironment& atLaunch) {
    for (const char* chosen : {"QT_QUICK_BACKEND", "QMLSCENE_DEVICE", "QSG_RHI_BACKEND"})
        if (!atLaunch.value(QString::fromLatin1(chosen)).isEmpty())
            return;
    for (const char* integration : {bufferIntegration, xcbGLIntegration})
        if (atLaunch.value(QString::fromLatin1(integration)).isEmpty())
            qputenv(integration, "none");
    static const bool installed = [] {
        nextHandler = qInstallMessageHandler(dropGLAwayNotes);
        return true;
    }();
    Q_UNUSED(installed);
}

bool isGLAwayNote(const char* category, const QString& message) {
    const QLatin1String from(category ? category : "");
    if (from == "qt.qpa.wayland")
        return message.startsWith(u"Failed to load client buffer integration") ||
               message.startsWith(u"Available client buffer integrations");
    return message == u"Warning: fallback to QtQuick software backend." ||
           message.startsWith(u"QXcbIntegration: Cannot create platform OpenGL context");
}

void restoreChildEnvironment(const QProcessEnvironment& atLaunch) {
    restore(atLaunch, "QT_QPA_PLATFORM");
    restore(atLaunch, bufferIntegration);
    restore(atLaunch, xcbGLIntegration);
    qunsetenv("XDG_ACTIVATION_TOKEN");
    qunsetenv("DESKTOP_STARTUP_ID");
}

} // namespace rl
