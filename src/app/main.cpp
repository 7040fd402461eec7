#include <QApplication>
#include <QMessageBox>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMessageBox::information(nullptr, QApplication::applicationName(), "Quorvane is being built.");
    return 0;
}
