// The ticket screen's line buttons (quantity, price, delete, description,
// highlight moves, the keypad of the header amounts, notes) and its till,
// drawer, cash-machine and utility buttons, the window side. Their rules
// live in BotonesLineaTicket and UtilidadesTicket; this file reads the
// controls, opens the dialogs and writes the log records.

#include "pos/ventanas/frmTicket1024.h"

#include "cash/devices/Cajon.h"
#include "cash/devices/Cashlogy.h"
#include "cash/devices/ModCashGuard.h"
#include "cash/ventanas/frmIngresosGastos.h"
#include "compliance/ModControlLog.h"
#include "core/Dialogos.h"
#include "core/ModEmpresa.h"
#include "core/ModGlobales.h"
#include "core/ModUsuarios.h"
#include "core/RegistroVentanas.h"
#include "core/modAyuda.h"
#include "core/modErrores.h"
#include "core/modFormatos.h"
#include "core/ventanas/VentanaPrincipal.h"
#include "core/ventanas/frmCantidadPrecio.h"
#include "platform/settings/Configuracion.h"
#include "pos/BotonesLineaTicket.h"
#include "pos/LineasTicket.h"
#include "pos/UtilidadesTicket.h"
#include "pos/ventanas/frmCashkeeper.h"
#include "pos/ventanas/frmFacturarTicket.h"
#include "ui/TobrelButton.h"
#include "ui/frmTeclado.h"
#include "ui/frmUtiCalculadora.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>

namespace brv {

namespace {

// Only the exact text "Si" counts as on; an empty value, "si" or "1" reads as off. The names go
// through Latin-1, so a key with accented letters typed in a UTF-8 source would not match here;
// the saving side has its own reader for those.
bool ajusteSiBotones(const char* seccion, const char* clave)
{
    return LeerConfiguracion(QString::fromLatin1(seccion), QString::fromLatin1(clave)) == QLatin1String("Si");
}

// The right refusal box, titled with the application title.
bool conPermisoBotones(const char* derecho)
{
    // The right is asked of whoever is the current user at each press, so a change of user takes
    // effect without rebuilding the screen. The caller only has to return on false, as the refusal
    // has already been shown.
    if (ComprobarPermiso(UsuarioActual, QString::fromLatin1(derecho)))
        return true;
    Mensaje(TextoSinPermiso(UsuarioActual), Botones::Aceptar, Icono::Critico);
    return false;
}

} // namespace

// The waiter in the log records is the one chosen in the list at the moment of the call, not the
// employee written in the grid line.
qint32 frmTicket1024::camareroLog() const { return ExtraerCodigo(comEmpleado->currentText()); }

qint32 frmTicket1024::ticketLog() const { return ConvertirTextoALong(bdCampo.at(0)->text()); }

int frmTicket1024::filaActualLinea() const
{
    const QModelIndex i = gridArticulos->currentIndex();
    return i.isValid() ? i.row() + 1 : 1;
}

namespace {
LineaEnPantalla lineaDeRejillaBotones(const ModeloRejillaTicket& m, int fila)
{
    // Gathers the cell texts as displayed, unparsed. The deletion takes this picture before acting
    // and compares it with the row afterwards.
    return {m.Celda(fila, ColArticulo), m.Celda(fila, ColDescripcion), m.Celda(fila, ColCantidad),
            m.Celda(fila, ColPrecio), m.Celda(fila, ColImporte)};
}
} // namespace

// --- line buttons -----------------------------------------------------------

void frmTicket1024::cambiarCeldaLinea(int columna)
{
    // The number comes from the keypad label, not from the cell. Quantity and price share this
    // path, and any column other than ColCantidad is handled as a price.
    const QString tecleado = etiNumero->text();
    const int fila = filaActualLinea();
    if (tecleado.isEmpty() || fila >= modeloLineas->Rows())
        return;
    const LineaEnPantalla linea = lineaDeRejillaBotones(*modeloLineas, fila);
    const ContextoLogLinea contexto{camareroLog(), ticketLog()};
    const std::optional<CambioLinea> cambio = columna == ColCantidad
                                                  ? CambiarCantidadLinea(linea, tecleado, contexto)
                                                  : CambiarPrecioLinea(linea, tecleado, contexto, MonedaPrincipal);
    // A number that is none, or past its bound, is said; the line stays as it is.
    if (!cambio) {
        Mensaje(columna == ColCantidad ? QStringLiteral("La cantidad no es válida.")
                                       : QStringLiteral("El precio no es válido."),
                Botones::Aceptar, Icono::Exclamacion, windowTitle());
        // The keypad label is not cleared on this way out, so the refused number is still there to
        // be seen and corrected.
        return;
    }
    // The log row of a lowering is written first: a change that cannot be
    // logged is not made.
    if (cambio->Log) {
        try {
            registrarLogTicket(*cambio->Log);
        } catch (const std::exception& e) {
            MostrarError(e);
            return;
        }
    }
    // The cell goes in before the totals are worked out, so that they include the new figure.
    // Clearing the keypad label afterwards makes a second press do nothing, instead of applying
    // the same number again.
    modeloLineas->setCelda(fila, columna, cambio->Celda);
    CalcularTotalesTicket();
    etiNumero->clear();
    QApplication::processEvents();
    gridArticulos->setFocus();
}

void frmTicket1024::on_btnArtCantidad_Click() { cambiarCeldaLinea(ColCantidad); }

void frmTicket1024::on_btnArtPrecio_Click() { cambiarCeldaLinea(ColPrecio); }

void frmTicket1024::on_btnArtEliminar_Click()
{
    // Row count, kind of row and line contents are all taken before the deletion, because
    // afterwards the same row number may hold the next line or nothing.
    const int fila = filaActualLinea();
    const int filas = modeloLineas->Rows();
    const bool esLinea = fila < filas && EsLineaTicket(*modeloLineas, fila);
    const LineaEnPantalla linea = lineaDeRejillaBotones(*modeloLineas, fila);
    try {
        eliminar_articulo(0);
    } catch (const std::exception& e) {
        // A throw does not end the method: the checks below still find out whether the line went,
        // and if it did the record is written.
        qWarning("Pantalla de tickets, eliminar la línea: %s", e.what());
    }
    // The deletion is logged once it is done: the grid lost the row, or the
    // row no longer holds that line. A refused deletion leaves no record.
    const bool hecha = modeloLineas->Rows() < filas || fila >= modeloLineas->Rows()
                       || lineaDeRejillaBotones(*modeloLineas, fila).Referencia != linea.Referencia
                       || lineaDeRejillaBotones(*modeloLineas, fila).Descripcion != linea.Descripcion;
    if (esLinea && hecha) {
        try {
            registrarLogTicket(LogLineaBorrada(linea, {camareroLog(), ticketLog()}));
        } catch (const std::exception& e) {
            // Unlike a change of quantity or price, the deletion has already happened here, so a
            // failed record is shown but does not bring the line back.
            MostrarError(e);
        }
    }
    gridArticulos->setFocus();
}

namespace {
// Takes a line counted from 1, or nothing when the highlight has nowhere to go; then the grid just
// gets the focus back.
void resaltarFilaBotones(frmTicket1024& v, std::optional<int> fila)
{
    if (!fila) {
        v.gridArticulos->setFocus();
        return;
    }
    // The current index is what filaActualLinea reads on the next press, so it has to move along
    // with the visible selection.
    v.gridArticulos->setCurrentIndex(v.modeloLineas->index(*fila - 1, 0));
    v.gridArticulos->selectRow(*fila - 1);
}
} // namespace

void frmTicket1024::on_btnSubirLinea_Click()
{
    resaltarFilaBotones(*this, FilaAlSubir(modeloLineas->Rows(), filaActualLinea()));
}

void frmTicket1024::on_btnBajarLinea_Click()
{
    resaltarFilaBotones(*this, FilaAlBajar(modeloLineas->Rows(), filaActualLinea()));
}

void frmTicket1024::EditarDescripcionLinea()
{
    const int fila = filaActualLinea();
    // Past this check Rows() is at least 2, since the line is never below 1; the highlight
    // arithmetic at the end therefore cannot give a negative row.
    if (fila >= modeloLineas->Rows())
        return;
    frmTeclado teclado(this);
    teclado.modelo = QStringLiteral("2");
    teclado.TextoInicial = modeloLineas->Celda(fila, ColDescripcion);
    teclado.exec();
    // Closing the keyboard without accepting leaves the description as it was, though the
    // highlight still moves.
    if (teclado.Eleccion)
        modeloLineas->setCelda(fila, ColDescripcion, teclado.Resultado1);
    QApplication::processEvents();
    // The highlight ends on the last row of the grid, not on the line just edited. With Rows() at
    // 4 the last line is 3, which is view row 2.
    const int ultima = modeloLineas->Rows() - 1;
    gridArticulos->setCurrentIndex(modeloLineas->index(ultima - 1, 0));
    gridArticulos->selectRow(ultima - 1);
    gridArticulos->setFocus();
}

void frmTicket1024::EditarNotasTicket()
{
    frmTeclado teclado(this);
    teclado.modelo = QStringLiteral("2");
    teclado.TextoInicial = NotasTicket;
    teclado.VerDetalles = true;
    teclado.exec();
    // Only the member changes here; TicketEnPantalla copies it into the ticket handed to the save.
    if (teclado.Eleccion)
        NotasTicket = teclado.Resultado1;
    QApplication::processEvents();
    gridArticulos->setFocus();
}

void frmTicket1024::on_btnTeclado_Click()
{
    if (!CampoConTeclado(CampoActual))
        return;
    // The index is copied because CampoActual may change while the dialog takes the focus; the
    // text must return to the field it was read from.
    const int i = CampoActual;
    frmCantidadPrecio teclado(this);
    teclado.modelo = QStringLiteral("2");
    teclado.RefArticulo = bdCampo[i]->text();
    teclado.exec();
    if (teclado.Eleccion) {
        bdCampo[i]->setText(teclado.Resultado1);
        // setText by itself is no user edit and moves no focus, so the change is marked and the
        // field's leaving handler is called by hand. The handler runs after the text is in place,
        // and the focus then returns to the field.
        empezarCambio();
        bdCampo_LostFocus(i);
        bdCampo[i]->setFocus();
    }
}

// --- till, drawer, cash machines --------------------------------------------

void frmTicket1024::on_btnDestacado_Click()
{
    if (!conPermisoBotones("C91"))
        return;
    // Without CashGuard the expense is entered in the general expenses window. With it, the amount
    // and then a text are asked for and the machine pays.
    if (!ajusteSiBotones("Opciones", "ActivarCashGuard")) {
        MostrarGastosTicket(this);
        return;
    }
    frmCantidadPrecio teclado(this);
    teclado.modelo = QStringLiteral("3");
    teclado.exec();
    // Leaving the amount dialog is the way to give up: nothing has been paid yet. Leaving the text
    // dialog that follows does not stop the payment, it only goes without a text.
    if (!teclado.Eleccion)
        return;
    GastoCashGuard gasto;
    gasto.Importe = teclado.Resultado1;
    {
        frmTeclado texto(this);
        texto.modelo = QStringLiteral("2");
        texto.exec();
        if (texto.Eleccion)
            gasto.Texto = texto.Resultado1;
    }
    gasto.Caja = CajaActual;
    gasto.Causante = btnEmpleado->Caption();
    try {
        PagarGastoCashGuard(AbrirBaseDatosEmpresaAbierta(), CashGuardCompartido(), gasto);
    } catch (const std::exception& e) {
        MostrarError(e);
    }
}

void frmTicket1024::AbrirCajonTicket()
{
    // The drawer opens before anything is recorded, so a failing log does not hold it up. The two
    // records have separate try blocks: the first failing does not skip the second.
    AbrirCajon();
    try {
        EscribirLog(QStringLiteral("ABRIR CAJON"), QStringLiteral("TPV TACTIL EMPLEADO:") + btnEmpleado->Caption(),
                    QStringLiteral("N. ") + bdCampo[0]->text());
    } catch (const std::exception& e) {
        qWarning("Pantalla de tickets, registro de ABRIR CAJON: %s", e.what());
    }
    try {
        registrarLogTicket(LogCajonAbierto(camareroLog(), ticketLog()));
    } catch (const std::exception& e) {
        MostrarError(e);
    }
}

void frmTicket1024::on_btnCajon_Click()
{
    if (!ajusteSiBotones("Opciones", "ActivarCashLogy")) {
        AbrirCajonTicket();
        return;
    }
    // With Cashlogy this button only brings up the machine's panel; no drawer is opened and no
    // record written here. raise() is needed when the panel is already visible but covered, as
    // show() alone would not bring it forward.
    frmCashkeeper->show();
    frmCashkeeper->raise();
}

namespace {
void comandoCashlogyBotones(void (*enviar)())
{
    // The ready flag is checked at each press, and a command given too early is dropped, not
    // queued: the user has to press again.
    if (CashlogyPreparado)
        enviar();
    else
        Mensaje(QStringLiteral("espere que se inicie el cajón"), Botones::Aceptar, Icono::Ninguno);
}
} // namespace

void frmTicket1024::on_CmdCKIngresos_Click() { comandoCashlogyBotones(&EnviarIngresoCashlogy); }

void frmTicket1024::on_CmdCKCambio_Click() { comandoCashlogyBotones(&EnviarCambioCashlogy); }

// --- print, station, invoicing ----------------------------------------------

void frmTicket1024::on_btnImprimir_Click()
{
    switch (DecidirImpresionBoton(Estado(), ajusteSiBotones("OpcionesTPV", "ImprimirAplazados"))) {
    case ImpresionBoton::Imprimir:
        ImprimirDocumentoTicket(FormatoTicket, ticketLog());
        break;
    case ImpresionBoton::Nada:
        break;
    case ImpresionBoton::SoloCerrados:
        Mensaje(QStringLiteral("Solo se pueden imprimir tickets cerrados."), Botones::Aceptar, Icono::Informacion,
                windowTitle());
        break;
    }
}

void frmTicket1024::on_btnCalculadora_Click()
{
    // Only the stored ticket on screen moves, and only when a station was
    // chosen; a new ticket takes the chosen station in its list and keeps it
    // when it is stored.
    const bool modificado = TicketModificado;
    // While this flag is set, RecuperarTicketPuesto only stores the choice in PuestoElegido and
    // selects it in the list. Without it, the same call would park the ticket on screen and recall
    // the one of the chosen station.
    CambiandoPuesto = true;
    const bool elegido = RecuperarTicketPuesto();
    CambiandoPuesto = false;
    if (!elegido || CreandoTicket || !HayTickets)
        return;
    const qint64 numero = ticketLog();
    // The browse set must stand on the very ticket whose number is on screen; otherwise nothing is
    // written.
    if (ConjuntoTickets.Numero() != numero)
        return;
    try {
        if (!CambiarPuestoTicketGuardado(AbrirBaseDatosEmpresaAbierta(), Palabras.TablaCabecera, numero, PuestoElegido)) {
            Mensaje(QStringLiteral("Este documento ya ha sido emitido, no se puede alterar"), Botones::Aceptar,
                    Icono::Ninguno);
            // Redrawn from the stored ticket, because the station list already shows the new
            // choice that was refused.
            MostrarTicket();
            return;
        }
    } catch (const std::exception& e) {
        MostrarError(e);
        return;
    }
    // The stored ticket shown as it now stands, unless the user was changing it.
    if (!modificado)
        MostrarTicket();
}

void frmTicket1024::on_btnFacturarTicket_Click()
{
    frmFacturarTicket2 dialogo(this);
    dialogo.exec();
}

// --- utilities --------------------------------------------------------------

void frmTicket1024::on_btnReservas_Click()
{
    if (!conPermisoBotones("C141"))
        return;
    try {
        AperturaVentana datos;
        datos.modal = true;
        AbrirVentanaRegistrada(QStringLiteral("frmUtiAgenda"), datos);
        QApplication::processEvents();
    } catch (const std::exception& e) {
        // A diary that fails to open is only noted in the program's output; the sale goes on and
        // the grid gets the focus back.
        qWarning("Pantalla de tickets, agenda: %s", e.what());
    }
    gridArticulos->setFocus();
}

void frmTicket1024::on_cmdCalculadora_Click()
{
    if (!conPermisoBotones("C141"))
        return;
    // A window of its own over the screen, usable while the screen is open;
    // the screen does not wait for it.
    auto* calculadora = new frmUtiCalculadora(this);
    // A widget with a parent would otherwise be drawn inside it. The parent still owns it, so it
    // goes with the screen at the latest.
    calculadora->setWindowFlag(Qt::Window);
    // Each press makes a new calculator; without this attribute the closed ones would pile up
    // until the screen is destroyed.
    calculadora->setAttribute(Qt::WA_DeleteOnClose);
    calculadora->show();
}

void frmTicket1024::on_btnMasDatos_Click()
{
    // The button's own "Tag" property remembers which view is showing, so it must be written back
    // for the next press to move on.
    const VistaMasDatos vista = SiguienteVistaMasDatos(btnMasDatos->property("Tag").toString());
    btnMasDatos->setProperty("Tag", vista.Tag);
    btnMasDatos->setCaption(vista.Caption);
    tabArticulos->setVisible(vista.ArticulosVisibles);
    tabOtros->setVisible(!vista.ArticulosVisibles);
    if (!vista.ArticulosVisibles)
        tabOtros->raise();
    gridArticulos->setFocus();
}

// The help is looked up by the window's object name, so renaming the window changes what is asked
// for.
void frmTicket1024::on_btnAyuda_Click() { MostrarAyuda(objectName()); }

// --- connections ------------------------------------------------------------

void frmTicket1024::ConectarBotonesTicket()
{
    // The cash machine panel must already exist, since two of its buttons are read here. Run this
    // once per screen: Qt keeps repeated connections, and a second run would make each click act
    // twice.
    const std::pair<TobrelButton*, void (frmTicket1024::*)()> botones[] = {
        {btnArtCantidad, &frmTicket1024::on_btnArtCantidad_Click},
        {btnArtPrecio, &frmTicket1024::on_btnArtPrecio_Click},
        {btnArtEliminar, &frmTicket1024::on_btnArtEliminar_Click},
        {btnArtDescripcion, &frmTicket1024::EditarDescripcionLinea},
        {btnSubirLinea, &frmTicket1024::on_btnSubirLinea_Click},
        {btnBajarLinea, &frmTicket1024::on_btnBajarLinea_Click},
        {btnTeclado, &frmTicket1024::on_btnTeclado_Click},
        {btnNotas, &frmTicket1024::EditarNotasTicket},
        {btnDestacado, &frmTicket1024::on_btnDestacado_Click},
        {btnCajon, &frmTicket1024::on_btnCajon_Click},
        {frmCashkeeper->CmdCKIngresos, &frmTicket1024::on_CmdCKIngresos_Click},
        {frmCashkeeper->CmdCKCambio, &frmTicket1024::on_CmdCKCambio_Click},
        {btnImprimir, &frmTicket1024::on_btnImprimir_Click},
        {btnCalculadora, &frmTicket1024::on_btnCalculadora_Click},
        {btnFacturarTicket, &frmTicket1024::on_btnFacturarTicket_Click},
        {btnReservas, &frmTicket1024::on_btnReservas_Click},
        {cmdCalculadora, &frmTicket1024::on_cmdCalculadora_Click},
        {btnMasDatos, &frmTicket1024::on_btnMasDatos_Click},
        {btnAyuda, &frmTicket1024::on_btnAyuda_Click},
        {btnAbono, &frmTicket1024::AbonarTicket},
        {btnAnadir, &frmTicket1024::IncluirTicket},
    };
    for (const auto& [boton, manejador] : botones)
        connect(boton, &QPushButton::clicked, this, manejador);
    // The pointer over these clears the main window's status message.
    BorrarMensajeEstadoAlPasar(this, {btnCajon, btnImprimir, btnNuevo, btnAyuda, bdCampo[0], bdCampo[20], bdCampo[21],
                                      bdCampo[22], bdCampo[23], etiCampo[0], etiCampo[20], etiCampo[21], etiCampo[22], etiCampo[23]});
}

} // namespace brv
