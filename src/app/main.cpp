#include <QApplication>
#include <QMainWindow>

// The program opens straight into its main window; there is no command line.
int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tavelune");
    QApplication::setOrganizationName("Tavelune");
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Tavelune４ フリー版"));
    window.resize(1024, 720);
    window.show();
    return app.exec();
}
