#include "core/Dialogos.h"
#include "core/ventanas/DialogosQt.h"
#include "core/ventanas/frmMensaje.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Brinvaloto"));
    QCoreApplication::setApplicationName(QStringLiteral("Brinvaloto"));
    brv::InstalarProveedorDialogos(std::make_unique<brv::DialogosQt>());
    brv::InstalarVentanasComunes();

    QMainWindow ventana;
    ventana.setWindowTitle(brv::TituloAplicacion());
    ventana.setCentralWidget(new QMdiArea(&ventana));
    ventana.resize(1024, 768);
    ventana.show();
    return app.exec();
}
