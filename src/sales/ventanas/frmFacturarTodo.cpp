/*
 * Runs the billing of pending delivery notes one customer at a time, driven by four buttons with
 * two states: at rest only the start button is enabled, and with a customer prepared only the
 * other three. The handlers ask SiguienteClienteConAlbaranes for a customer, and an empty answer
 * ends the run. PrepararCliente puts the code into the base's form, from which CrearFactura later
 * reads everything it writes, so a customer must be prepared first. No list of customers is kept;
 * each step queries the database again.
 */
#include "sales/ventanas/frmFacturarTodo.h"

#include "core/CursorEspera.h"
#include "core/Dialogos.h"
#include "core/ModClaves.h"
#include "core/ModGlobales.h"
#include "core/ModUsuarios.h"
#include "core/modAyuda.h"
#include "core/modErrores.h"
#include "core/modFormatos.h"
#include "core/ventanas/ControlesComunes.h"
#include "printing/modImportes.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace brv {

frmFacturarTodo::frmFacturarTodo(QWidget* padre)
    : VentanaFacturarVentas(QStringLiteral("frmFacturarTodo"), QStringLiteral("Facturación General"), QString(), padre)
{
    construir();
    cargar();
    // Reposo uses the four buttons, so it can run only after construir has had construirCentro
    // create them.
    Reposo();
}

QToolBar* frmFacturarTodo::crearBarra()
{
    return CrearBarraFichero(this,
                             {{"ayuda", "Ayuda", "Ayuda (F1)", "Ayuda."},
                              {"salir", "Salir", "Salir (Ctrl+S)", "Cierra esta ventana y vuelve al menu principal."}},
                             [this](const QString& clave) {
                                 // The key is the first text of an entry above, so a new button
                                 // needs both an entry there and a branch here; a key without a
                                 // branch does nothing.
                                 if (clave == QLatin1String("ayuda"))
                                     MostrarAyuda(objectName());
                                 else if (clave == QLatin1String("salir"))
                                     SalirFormulario();
                             });
}

// Shows only the grid of chosen notes, with no available list to pick from. The stretch of 1 gives
// the grid the spare width, while the buttons keep to their own column.
void frmFacturarTodo::construirCentro(QVBoxLayout* centro)
{
    auto* fila = new QHBoxLayout;
    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(new QLabel(QStringLiteral("Albaranes Seleccionados"), this));
    izquierda->addWidget(gridAlbaranesSeleccionados);
    fila->addLayout(izquierda, 1);
    auto* botones = new QVBoxLayout;
    btnIniciar = new QPushButton(QStringLiteral("Iniciar Proceso"), this);
    btnFacturar = new QPushButton(QStringLiteral("Facturar este cliente y continuar"), this);
    btnNoFacturar = new QPushButton(QStringLiteral("No Facturar este cliente y continuar"), this);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar Proceso"), this);
    for (QPushButton* b : {btnIniciar, btnFacturar, btnNoFacturar, btnCancelar}) {
        b->setMinimumHeight(36);
        botones->addWidget(b);
    }
    botones->addStretch();
    fila->addLayout(botones);
    centro->addLayout(fila);
    // Connected explicitly: the buttons get no object name here, which Qt's connection by slot
    // name would need.
    connect(btnIniciar, &QPushButton::clicked, this, &frmFacturarTodo::on_btnIniciar_clicked);
    connect(btnFacturar, &QPushButton::clicked, this, &frmFacturarTodo::on_btnFacturar_clicked);
    connect(btnNoFacturar, &QPushButton::clicked, this, &frmFacturarTodo::on_btnNoFacturar_clicked);
    connect(btnCancelar, &QPushButton::clicked, this, &frmFacturarTodo::on_btnCancelar_clicked);
}

// Changes the buttons only and leaves the form's fields alone; on_btnNoFacturar_clicked relies on
// this to read the customer afterwards.
void frmFacturarTodo::Reposo()
{
    btnIniciar->setEnabled(true);
    for (QPushButton* b : {btnFacturar, btnNoFacturar, btnCancelar})
        b->setEnabled(false);
}

void frmFacturarTodo::PrepararCliente(qint32 cliente)
{
    btnIniciar->setEnabled(false);
    for (QPushButton* b : {btnFacturar, btnNoFacturar, btnCancelar})
        b->setEnabled(true);
    NuevaFactura();
    QApplication::processEvents();
    // Setting the text from code does not emit editingFinished, so the customer check is called
    // directly afterwards. NuevaFactura has to come before this, as it starts the invoice that the
    // code belongs to.
    bdCampo[4]->setText(FormatearValor(cliente));
    ComprobarCliente();
}

void frmFacturarTodo::on_btnIniciar_clicked()
{
    for (QPushButton* b : {btnFacturar, btnNoFacturar, btnCancelar})
        b->setEnabled(false);
    try {
        const std::optional<qint32> cliente = SiguienteClienteConAlbaranes(BaseDatosEmpresaAbierta);
        if (!cliente) {
            Mensaje(QStringLiteral("No hay ningún albarán pendiente de facturar."), Botones::Aceptar, Icono::Informacion,
                    windowTitle());
            Reposo();
            return;
        }
        PrepararCliente(*cliente);
    } catch (const std::exception& e) {
        // The failure may come after PrepararCliente has disabled the start button, so the rest
        // state is restored to let the user start again.
        MostrarError(e);
        Reposo();
    }
}

void frmFacturarTodo::on_btnFacturar_clicked()
{
    // The permission is tested on each press, before anything is written; a refusal leaves the
    // prepared customer and the buttons as they are.
    if (!ComprobarPermiso(UsuarioActual, QStringLiteral("C72"))) {
        Mensaje(TextoSinPermiso(UsuarioActual), Botones::Aceptar, Icono::Critico);
        return;
    }
    CrearFactura();
    QApplication::processEvents();
    CancelarFactura();
    // Put at rest before the search, so the buttons are already right if no customer is left or
    // the search throws; PrepararCliente switches them again for the next one.
    Reposo();
    try {
        const std::optional<qint32> cliente = SiguienteClienteConAlbaranes(BaseDatosEmpresaAbierta);
        if (!cliente) {
            Mensaje(QStringLiteral("Proceso terminado."), Botones::Aceptar, Icono::Informacion, windowTitle());
            return;
        }
        PrepararCliente(*cliente);
    } catch (const std::exception& e) {
        MostrarError(e);
    }
}

void frmFacturarTodo::on_btnNoFacturar_clicked()
{
    Reposo();
    try {
        const std::optional<qint32> cliente =
            SiguienteClienteConAlbaranes(BaseDatosEmpresaAbierta, ConvertirTextoALong(bdCampo[4]->text()));
        if (!cliente) {
            // Needed only when nobody is left, since otherwise PrepararCliente starts a new
            // invoice itself.
            CancelarFactura();
            Mensaje(QStringLiteral("Proceso terminado."), Botones::Aceptar, Icono::Informacion, windowTitle());
            return;
        }
        PrepararCliente(*cliente);
    } catch (const std::exception& e) {
        MostrarError(e);
    }
}

void frmFacturarTodo::on_btnCancelar_clicked()
{
    CancelarFactura();
    Reposo();
}

bool frmFacturarTodo::CrearFactura()
{
    if (escribiendo_ || !ComprobarAntesDeCrear())
        return false;
    const qint32 numero = ConvertirTextoALong(bdCampo[0]->text());
    const CabeceraFacturaAlbaranes cabecera = Cabecera();
    std::vector<FacturaEscrita> escritas;
    // The lambda fills escritas by reference, and a false result returns before TrasCrear, which
    // therefore gets exactly one invoice here.
    if (!Escribir([&] {
            escritas.push_back(CrearFacturaDesdeAlbaranes(BaseDatosEmpresaAbierta, AjustesImportesEmpresa(), numero,
                                                          cabecera, AlbaranesElegidos()));
        }))
        return false;
    // Told and printed once it is committed.
    TrasCrear(escritas, cabecera.cliente);
    return true;
}

} // namespace brv
