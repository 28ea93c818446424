// The list's QML views against hand-made rows, with the real countdown rule behind them.
#include "list/listrules.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

class Rules : public QObject {
    Q_OBJECT

public:
    Q_INVOKABLE QString remaining(const QDateTime& from, const QDateTime& to) const {
        return rl::ListRules::remaining(from, to);
    }
};

class Setup : public QObject {
    Q_OBJECT

public Q_SLOTS:
    void qmlEngineAvailable(QQmlEngine* engine) {
        // The views live in the application's resources, under qrc:/Rallyline/.
        engine->addImportPath(QStringLiteral("qrc:/"));
        engine->rootContext()->setContextProperty(QStringLiteral("rules"), &m_rules);
    }

private:
    Rules m_rules;
};

QUICK_TEST_MAIN_WITH_SETUP(listviews, Setup)
#include "tst_listviews.moc"
