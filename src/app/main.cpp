#include <QApplication>
#include <QTextStream>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Rallyline"));
    QApplication::setApplicationName(QStringLiteral("Rallyline"));
    QTextStream(stdout) << "Rallyline " << QStringLiteral(RALLYLINE_VERSION) << '\n';
    return 0;
}
