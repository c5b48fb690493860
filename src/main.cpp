/*
 * Starts the program: it installs the dialog providers, registers the modules' windows, runs the
 * start-up sequence and hands control to the main window. Installation and registration come
 * before brv::Main, so they are in place for whatever start-up opens. The shell's windows are
 * registered last, once start-up has succeeded.
 */
#include "accounting/ventanas/RegistroContabilidad.h"
#include "agenda/ventanas/RegistroAgenda.h"
#include "cash/ventanas/RegistroCaja.h"
#include "company/ventanas/RegistroEmpresa.h"
#include "compliance/tbai/AjustesTbai.h"
#include "compliance/tbai/AlmacenTbai.h"
#include "compliance/tbai/LoteLroe.h"
#include "core/Dialogos.h"
#include "core/modArranque.h"
#include "core/ventanas/DialogosQt.h"
#include "core/ventanas/frmMensaje.h"
#include "masters/ventanas/RegistroMaestros.h"
#include "pos/ventanas/RegistroPos.h"
#include "printing/ventanas/RegistroImpresion.h"
#include "purchases/ventanas/RegistroCompras.h"
#include "reports/ventanas/RegistroInformes.h"
#include "sales/ventanas/RegistroVentas.h"
#include "schema/BasesIniciales.h"
#include "schema/ModClaveUsuarios.h"
#include "shell/Arranque.h"
#include "shell/frmInicio.h"
#include "treasury/ventanas/RegistroTesoreria.h"
#include "ui/frmBuscar.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // The slow check of the users database's password runs while Qt starts.
    brv::AdelantarComprobacionUsuarios();
    // Qt requires the application object to exist before the first widget is created.
    QApplication app(argc, argv);
    // Qt derives the default QSettings location and the application data paths from these two
    // names, so changing them moves both.
    QCoreApplication::setOrganizationName(QStringLiteral("Brinvaloto"));
    QCoreApplication::setApplicationName(QStringLiteral("Brinvaloto"));
    brv::FijarIdiomaPrograma();
    brv::InstalarProveedorDialogos(std::make_unique<brv::DialogosQt>());
    brv::InstalarVentanasComunes();
    brv::InstalarDialogosBusqueda();
    brv::RegistrarVentanasCaja();
    brv::RegistrarVentanasTesoreria();
    brv::RegistrarVentanasEmpresa();
    brv::RegistrarVentanasMaestros();
    brv::RegistrarVentanasPos();
    brv::RegistrarVentanasVentas();
    brv::RegistrarVentanasCompras();
    brv::RegistrarVentanasImpresion();
    brv::RegistrarVentanasInformes();
    brv::RegistrarVentanasAgenda();
    brv::RegistrarVentanasContabilidad();
    brv::RegistrarTicketBai();
    brv::RegistrarLroe();

    // Filling in the steps runs none of them; they are handed to brv::Main as callables.
    brv::PasosArranque pasos;
    pasos.cargarUrlsTbai = brv::cargarUrlsTbai;
    pasos.cambiarClaveUsuarios = brv::CambiarClaveUsuarios;
    pasos.prepararBasesDatos = brv::CrearBasesIniciales;
    pasos.mostrarInicio = brv::MostrarInicio;
    // False ends the process with exit code 1, without opening the main window.
    if (!brv::Main(pasos))
        return 1;

    brv::RegistrarVentanasShell();
    return brv::EjecutarVentanaPrincipal();
}
