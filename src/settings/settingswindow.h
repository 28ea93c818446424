#pragma once

#include <QObject>
#include <QSize>

#include <optional>

#include <functional>
#include <memory>

class QQmlEngine;
class QQuickView;

namespace rl {

// The size the settings window opens with: 440 wide, at most 720 high and 60 less than the
// screen's available height.
QSize settingsWindowSize(std::optional<int> availableHeight);

// "Rallyline Settings": titled, closable and resizable but neither minimisable nor maximisable,
// growing only vertically, with the app's icon; created on first use and kept, so it comes back
// with its last size and place.
class SettingsWindow : public QObject {
    Q_OBJECT

public:
    SettingsWindow(std::function<void(QQmlEngine&)> setup, QObject* parent = nullptr);
    ~SettingsWindow() override;

    void show();
    bool isShown() const;
    QQuickView* view() const { return m_view.get(); }

private:
    std::function<void(QQmlEngine&)> m_setup;
    std::unique_ptr<QQuickView> m_view;
};

} // namespace rl
