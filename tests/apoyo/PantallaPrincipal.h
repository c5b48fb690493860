#pragma once
// The main window as the salon sees it on a 1024×768 screen: menus, the
// toolbar of 32-pixel pictures, the status bar and the MDI area in between,
// where the record opener shows its windows while the object lives.

#include "core/ventanas/AbrirFicha.h"
#include "core/ventanas/VentanaPrincipal.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QStatusBar>
#include <QToolBar>

namespace pruebas {

struct PantallaPrincipal {
    QMainWindow principal;
    QMdiArea* area = new QMdiArea;
    PantallaPrincipal()
    {
        principal.resize(1024, 768);
        for (const char* m : {"&Archivo", "&Ficheros", "&Ventas", "&Compras", "&Utilidades", "Ve&ntana", "A&yuda"})
            principal.menuBar()->addMenu(QString::fromUtf8(m));
        QToolBar* barra = principal.addToolBar(QStringLiteral("Barra"));
        barra->setIconSize(QSize(32, 32));
        for (int i = 0; i < 10; ++i) {
            QPixmap p(32, 32);
            p.fill(Qt::gray);
            barra->addAction(QIcon(p), QString());
        }
        principal.statusBar()->showMessage(QStringLiteral(" "));
        principal.setCentralWidget(area);
        principal.show();
        brv::FijarFormularioPrincipal(&principal);
        brv::FijarContenedorFichas([this](QWidget* w) {
            QMdiSubWindow* marco = area->addSubWindow(w);
            marco->setAttribute(Qt::WA_DeleteOnClose);
            // As the main window does: a window that closes itself takes its frame with it.
            QObject::connect(w, &QObject::destroyed, marco, &QMdiSubWindow::close, Qt::QueuedConnection);
            w->show();
            brv::CentrarFormulario(w);
        });
    }
    ~PantallaPrincipal()
    {
        area->closeAllSubWindows();
        brv::FijarContenedorFichas({});
        brv::FijarFormularioPrincipal(nullptr);
    }
};

} // namespace pruebas
