// The floor of the start-up benchmark: a bare Qt program started the same
// way, which shows a main window and a modal dialog over it and ends as soon
// as the dialog is shown.

#include "shell/SalidaMedida.h"

#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QTimer>


namespace {
class Dialogo : public QDialog {
protected:
    void showEvent(QShowEvent* e) override
    {
        QDialog::showEvent(e);
        QTimer::singleShot(0, [] { brv::SalirMostrandoMemoria(); });
    }
};
} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow ventana;
    ventana.resize(1024, 768);
    ventana.show();
    Dialogo dialogo;
    QTimer::singleShot(0, [&] { dialogo.exec(); });
    return app.exec();
}
