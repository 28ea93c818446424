#include "platform/layershell.h"

#include <QGuiApplication>
#include <QWindow>

#ifdef RALLYLINE_LAYER_SHELL
#include <LayerShellQt/Window>
#include <wayland-client.h>

#include <cstring>
#endif

namespace rl::LayerShell {

#ifdef RALLYLINE_LAYER_SHELL

namespace {

// Asked of the compositor's globals on a queue of our own, so that nothing Qt waits for is
// dispatched here.
bool offersLayerShell(wl_display* display) {
    wl_event_queue* queue = wl_display_create_queue(display);
    auto* wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper), queue);
    wl_registry* registry = wl_display_get_registry(wrapper);
    bool found = false;
    static const wl_registry_listener listener{
        [](void* data, wl_registry*, uint32_t, const char* interface, uint32_t) {
            if (std::strcmp(interface, "zwlr_layer_shell_v1") == 0)
                *static_cast<bool*>(data) = true;
        },
        [](void*, wl_registry*, uint32_t) {}};
    wl_registry_add_listener(registry, &listener, &found);
    wl_display_roundtrip_queue(display, queue);
    wl_registry_destroy(registry);
    wl_proxy_wrapper_destroy(wrapper);
    wl_event_queue_destroy(queue);
    return found;
}

bool compositorOffersLayerShell() {
    const auto* wayland =
        qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QWaylandApplication>() : nullptr;
    wl_display* display = wayland ? wayland->display() : nullptr;
    return display && offersLayerShell(display);
}

} // namespace

bool available() {
    static const bool offered =
        QGuiApplication::platformName().startsWith(u"wayland") && compositorOffersLayerShell();
    return offered;
}

bool offeredBySession() {
    wl_display* display = wl_display_connect(nullptr);
    if (!display)
        return false;
    const bool offered = offersLayerShell(display);
    wl_display_disconnect(display);
    return offered;
}

void attach(QWindow& window) {
    auto* layer = LayerShellQt::Window::get(&window);
    layer->setLayer(LayerShellQt::Window::LayerTop);
    layer->setScope(QStringLiteral("rallyline"));
    layer->setExclusiveZone(0);
    // Focus when it opens and when clicked; a click elsewhere takes it away again, which
    // closes the popover as on X11.
    layer->setKeyboardInteractivity(LayerShellQt::Window::KeyboardInteractivityOnDemand);
}

void place(QWindow& window, const LayerPlacement& placement) {
    auto* layer = LayerShellQt::Window::get(&window);
    using A = LayerShellQt::Window;
    layer->setAnchors(A::Anchors((placement.top ? A::AnchorTop : A::AnchorBottom) |
                                 (placement.right ? A::AnchorRight : A::AnchorLeft)));
    layer->setMargins(placement.margins);
}

#else

bool available() {
    return false;
}
bool offeredBySession() {
    return false;
}
void attach(QWindow&) {}
void place(QWindow&, const LayerPlacement&) {}

#endif

} // namespace rl::LayerShell
