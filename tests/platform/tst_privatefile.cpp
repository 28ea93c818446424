#include "platform/privatefile.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace rl;

// Where files for this user alone go: the session's runtime directory when it is closed to
// others, else our own directory in the temporary one (TMPDIR, here a temporary folder).
class TestPrivateFile : public QObject {
    Q_OBJECT

    QTemporaryDir m_runtime;
    QTemporaryDir m_tmp;

private Q_SLOTS:
    void initTestCase() {
        // Open to everyone, as /tmp is.
        QVERIFY(QFile::setPermissions(m_tmp.path(), QFile::Permissions(0x7777)));
        qputenv("TMPDIR", QFile::encodeName(m_tmp.path()));
    }

    void directory_data() {
        QTest::addColumn<QString>("runtime"); // "private", "open", "relative" or unset
        QTest::addColumn<bool>("usesRuntime");
        QTest::newRow("runtime directory") << "private" << true;
        QTest::newRow("runtime directory open to others") << "open" << false;
        QTest::newRow("relative runtime directory") << "relative" << false;
        QTest::newRow("no runtime directory") << "" << false;
    }
    void directory() {
        QFETCH(QString, runtime);
        QFETCH(bool, usesRuntime);
        QVERIFY(QFile::setPermissions(m_runtime.path(), runtime == u"open"
                                                            ? QFile::Permissions(0x7755)
                                                            : QFile::Permissions(0x7700)));
        if (runtime.isEmpty())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", runtime == u"relative"
                                           ? QByteArray("run")
                                           : QFile::encodeName(m_runtime.path()));
        const QString directory = PrivateFile::directory();
        if (usesRuntime) {
            QCOMPARE(directory, m_runtime.path());
            return;
        }
        QCOMPARE(directory,
                 QDir(m_tmp.path()).filePath(QStringLiteral("rallyline-%1").arg(::geteuid())));
        QVERIFY(PrivateFile::isPrivate(directory));
    }
};

QTEST_GUILESS_MAIN(TestPrivateFile)
#include "tst_privatefile.moc"
