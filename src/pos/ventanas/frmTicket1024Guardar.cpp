// The ticket screen's saving, finishing, parking and recall, navigation and
// deletion: the window side. The ticket on screen is resolved once into a
// TicketAGuardar and handed to the save (GuardarTicket), which stores it in
// one transaction; this file shows the messages, keeps the screen's flags
// and drives the payment dialog, the print and the pickers.

#include "pos/ventanas/frmTicket1024.h"

#include "cash/devices/Cashlogy.h"
#include "compliance/v10.h"
#include "cash/devices/Visor.h"
#include "core/Dialogos.h"
#include "core/EsperaBloqueo.h"
#include "core/ModEmpresa.h"
#include "core/RegistroVentanas.h"
#include "core/ModGlobales.h"
#include "core/ModUsuarios.h"
#include "core/Reloj.h"
#include "core/modErrores.h"
#include "core/modFicheros.h"
#include "core/modFormatos.h"
#include "platform/dao/Dao.h"
#include "platform/settings/Configuracion.h"
#include "pos/EliminarTicket.h"
#include "pos/GuardarTicket.h"
#include "pos/LineasTicket.h"
#include "compliance/ServicioTicketBai.h"
#include "pos/ventanas/frmComedor.h"
#include "pos/ventanas/frmTerminarTicket.h"
#include "printing/CanalTicket.h"
#include "printing/ImprimirDocumento.h"
#include "printing/TotalesEmpresaAbierta.h"
#include "printing/modImportes.h"
#include "ui/TobrelButton.h"
#include "ui/frmBuscar.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

#include <limits>

namespace brv {

namespace {

QString ajusteGuardar(const char* seccion, const char* clave)
{
    // Keys are UTF-8 ("NoAñadirAplazados").
    return LeerConfiguracion(QString::fromUtf8(seccion), QString::fromUtf8(clave));
}

bool ajusteSiGuardar(const char* seccion, const char* clave)
{
    return ajusteGuardar(seccion, clave) == QLatin1String("Si");
}

// The payment dialog, shown modally with the ticket's number, total,
// customer and on-account flag.
PagoPantallaTicket pagoConDialogo(frmTicket1024& v)
{
    frmTerminarTicket dialogo(&v);
    dialogo.NumeroTicket = v.bdCampo[0]->text();
    dialogo.TotalTicket = v.etiImportes[8]->text();
    dialogo.ClienteTicket = v.ClienteActual == 0 ? CodigoClienteTickets : v.ClienteActual;
    dialogo.EntregaCuenta = v.chkCuenta->isChecked();
    dialogo.exec();
    PagoPantallaTicket p;
    p.Eleccion = dialogo.Eleccion;
    p.FormaPago = dialogo.FormaPago;
    p.ImporteEntrega = dialogo.ImporteEntrega;
    p.Resultado1 = dialogo.Resultado1;
    p.NombreFP[0] = dialogo.NombreFP1;
    p.NombreFP[1] = dialogo.NombreFP2;
    p.NombreFP[2] = dialogo.NombreFP3;
    p.ImporteFP[0] = dialogo.ImporteFP1;
    p.ImporteFP[1] = dialogo.ImporteFP2;
    p.ImporteFP[2] = dialogo.ImporteFP3;
    p.ImprimirTicket1 = dialogo.ImprimirTicket1;
    p.ImprimirModelo1 = dialogo.ImprimirModelo1;
    p.ImprimirFormato1 = dialogo.ImprimirFormato1;
    return p;
}

// The search dialog on the ticket headers: modelo 100 lists the occupied
// stations, otherwise the tickets of the till.
QString buscarConDialogo(frmTicket1024& v, int modelo)
{
    frmBuscar dialogo(&v);
    dialogo.tabla = v.Palabras.TablaCabecera;
    dialogo.Campo1 = QStringLiteral("Numero");
    dialogo.Campo2 = QStringLiteral("Fecha");
    dialogo.modelo = modelo;
    dialogo.Actualiza = modelo == 100;
    if (modelo != 100)
        dialogo.caja = QString::number(v.CajaActual);
    dialogo.exec();
    return dialogo.Eleccion ? dialogo.Resultado1 : QString();
}

QString comedorConDialogo(frmTicket1024& v)
{
    frmComedor plano(&v);
    plano.VerTicket = true;
    plano.exec();
    return plano.Eleccion ? plano.Resultado : QString();
}

// Selects the first station entry whose text begins with `codigo`; false when none does.
bool seleccionarPuestoQueEmpieza(QComboBox* lista, const QString& codigo)
{
    for (int i = 0; i < lista->count(); ++i)
        if (lista->itemText(i).left(codigo.size()) == codigo) {
            lista->setCurrentIndex(i);
            return true;
        }
    return false;
}

// A figure of the screen: 0 for an empty text, NaN for one that is no
// number, so that the save names the field instead of storing a 0.
double cifraEnPantalla(const QString& texto)
{
    if (texto.trimmed().isEmpty())
        return 0;
    return LeerNumeroRegional(texto).value_or(std::numeric_limits<double>::quiet_NaN());
}

} // namespace

void frmTicket1024::ImprimirDocumentoTicket(qint32 formato, qint64 numero)
{
    if (ImprimirTicket) {
        ImprimirTicket(formato, numero);
        return;
    }
    if (formato == 0) {
        // No format of the kind: said with the kind and where formats are made.
        Mensaje(TextoFaltaFormato(Palabras.TablaCabecera.mid(QStringLiteral("Cabecera ").size()), 0), Botones::Aceptar,
                Icono::Exclamacion, windowTitle());
        return;
    }
    const EstadoImpresionDocumento estado = ImprimirDocumento(formato, qint32(numero));
    if (!estado.motivo.isEmpty())
        Mensaje(estado.motivo, Botones::Aceptar, Icono::Exclamacion);
    else if (!estado.fichero.isEmpty())
        Mensaje(TextoImpresoEnPdf(estado.fichero, estado.sinImpresora), Botones::Aceptar, Icono::Informacion, windowTitle());
}

// --- the ticket on screen ---------------------------------------------------

TicketAGuardar frmTicket1024::TicketEnPantalla() const
{
    TicketAGuardar t;
    t.Numero = bdCampo.at(0)->text().trimmed().toLongLong();
    t.Nuevo = CreandoTicket;
    t.Modificado = TicketModificado;
    t.Aplazado = Estado() == EstadoTicket::Aplazado;
    t.Momento = Ahora();
    t.Moneda = MonedaPrincipal;
    t.Cliente = ExtraerNumeroTrasDosPuntos(Panel(6));
    t.Caja = CajaActual;
    t.Puesto = ExtraerCodigo(comPuesto->currentText());
    t.Cuenta = chkCuenta->isChecked();
    t.FormaPago = Panel(11);
    t.Entrega = cifraEnPantalla(etiImportes.at(3)->text());
    for (size_t i = 0; i < 3 && i < texFP.size(); ++i) {
        t.FormasPago[i] = texFP[i]->text();
        t.Entregas[i] = cifraEnPantalla(etiFP[i]->text());
    }
    t.Notas = NotasTicket;
    t.DescuentoPP = cifraEnPantalla(bdCampo.at(20)->text());
    t.PorcentajePropina = cifraEnPantalla(bdCampo.at(22)->text());
    t.ImportePropina = cifraEnPantalla(bdCampo.at(23)->text());
    t.Total = cifraEnPantalla(etiImportes.at(8)->text());
    for (int r = 1; r < modeloLineas->Rows(); ++r) {
        if (!EsLineaTicket(*modeloLineas, r))
            continue;
        LineaTicketAGuardar l;
        l.Fila = r;
        l.LineaGuardada = modeloLineas->LineaGuardada(r);
        l.Articulo = modeloLineas->Celda(r, ColArticulo);
        l.Descripcion = modeloLineas->Celda(r, ColDescripcion);
        l.Coste = cifraEnPantalla(modeloLineas->Celda(r, ColCoste));
        l.Empleado = ConvertirTextoALong(modeloLineas->Celda(r, ColEmpleado));
        l.Nombre = modeloLineas->Celda(r, ColNombre);
        l.Cantidad = cifraEnPantalla(modeloLineas->Celda(r, ColCantidad));
        l.Precio = cifraEnPantalla(modeloLineas->Celda(r, ColPrecio));
        l.Descuento = cifraEnPantalla(modeloLineas->Celda(r, ColDescuento));
        l.IVA = cifraEnPantalla(modeloLineas->Celda(r, ColIva));
        t.Lineas.push_back(l);
    }
    t.Incluidos = TicketsIncluidos;
    return t;
}

ReglasGuardarTicket frmTicket1024::ReglasGuardado() const
{
    ReglasGuardarTicket r;
    r.LimiteFactura = ajusteGuardar("Opciones", "ChkLeyEsp") != QLatin1String("1");
    r.ImporteMinimoFactura = ImporteMinimoFactura > 0 ? ImporteMinimoFactura : 3000;
    r.SoloArticulosNuevos = ajusteSiGuardar("OpcionesTPV", "SoloArticulosNuevos");
    r.TbaiActivo = TbaiActivo;
    r.PermisoModificar = ComprobarPermiso(UsuarioActual, QStringLiteral("C63"));
    r.DecimalesCantidadTicket = NumDecimalesCantidadTicket;
    r.Importes = AjustesImportesEmpresa();
    return r;
}

// --- save -------------------------------------------------------------------

bool frmTicket1024::ComprobarYGuardarTicket()
{
    const TicketAGuardar ticket = TicketEnPantalla();
    if (!ticket.Nuevo && !ticket.Modificado && ticket.Numero == 0)
        return false;
    try {
        dao::Database& bd = AbrirBaseDatosEmpresaAbierta();
        const ReglasGuardarTicket reglas = ReglasGuardado();
        // A new ticket on a station that holds a parked ticket: the notice
        // only informs, the save goes on.
        if (ticket.Nuevo && ticket.Numero != 0 && !ajusteSiGuardar("OpcionesTPV", "NoMostrarMensajesAplazados")) {
            if (const auto aplazado = TicketAplazadoDelPuesto(bd, ticket.Puesto))
                Mensaje(QStringLiteral("Hay un ticket anterior aplazado en esta puesto.\n\rTicket nº ")
                            + QString::number(*aplazado) + QStringLiteral(".  Puesto ")
                            + FormatearValor(ticket.Puesto) + QLatin1Char('.'),
                        Botones::Aceptar, Icono::Informacion, windowTitle());
        }
        if (CaminoDelTicket(ticket, reglas) == CaminoTicket::Factura && (ticket.Nuevo || ticket.Modificado))
            Mensaje(QStringLiteral("La Cuenta excede de: ") + QString::number(qint64(reglas.ImporteMinimoFactura))
                        + QStringLiteral(". Se creará una factura."),
                    Botones::Aceptar, Icono::Ninguno);
        // Another till's save holds the lock: the screen says so and keeps painting meanwhile.
        ResultadoGuardarTicket r;
        EsperarBloqueo([&] { r = GuardarTicket(bd, ticket, reglas, ServicioTicketBaiActual()); });
        switch (r.rechazo) {
        case RechazoTicket::Ninguno:
            break;
        case RechazoTicket::SinNumero:
            Mensaje(QStringLiteral("Nº Ticket:. Campo a rellenar obligatorio."), Botones::Aceptar, Icono::Informacion,
                    windowTitle());
            bdCampo[0]->setFocus();
            return false;
        case RechazoTicket::Emitido:
            Mensaje(QStringLiteral("Este documento ya ha sido emitido, no se puede alterar"), Botones::Aceptar,
                    Icono::Ninguno);
            MostrarTicket();
            return false;
        case RechazoTicket::SinPermiso:
            Mensaje(TextoSinPermiso(UsuarioActual), Botones::Aceptar, Icono::Critico);
            return false;
        case RechazoTicket::Facturado:
            Mensaje(QStringLiteral("Imposible modificar un ticket ya facturado."), Botones::Aceptar, Icono::Informacion,
                    windowTitle());
            return false;
        case RechazoTicket::NadaQueGuardar:
            return false;
        case RechazoTicket::DatoNoValido:
            // Nothing was stored: the ticket stays on screen to be put right.
            Mensaje(r.Motivo, Botones::Aceptar, Icono::Exclamacion, windowTitle());
            return false;
        }
        // The tickets taken in were reduced by this save.
        TicketsIncluidos.clear();
        disconnect(vigiaIncluidos_);
        if (r.NumeroCambiado)
            bdCampo[0]->setText(QString::number(r.Numero));
        GuardarConfiguracion(QStringLiteral("Tickets"), QStringLiteral("UltimoEmpleado"),
                             QString::number(r.UltimoEmpleado));
        if (r.camino == CaminoTicket::Ticket) {
            ClienteActual = 0;
            GuardarConfiguracion(QStringLiteral("Tickets"), QStringLiteral("UltimoPuesto"),
                                 QString::number(ticket.Puesto));
        }
        DocumentoGuardado = r.DocumentoImpreso();
        GuardadoEnFactura = r.camino == CaminoTicket::Factura;
        // The stored ticket shown again: the one just stored, or on the
        // invoice path the ticket stored before (its state now invoiced),
        // else the till's last.
        if (!ConjuntoTickets.Abierto())
            ConjuntoTickets.Abrir(bd, Palabras.TablaCabecera, CajaActual);
        HayTickets = ConjuntoTickets.HayTickets();
        const bool enConjunto = ConjuntoTickets.Buscar(r.Numero);
        if (!enConjunto && r.camino == CaminoTicket::Ticket) {
            // A ticket of another till's browse set: that till's set.
            ConjuntoTickets.Abrir(bd, Palabras.TablaCabecera, CajaDeNumeroTicket(r.Numero));
            HayTickets = ConjuntoTickets.HayTickets();
            ConjuntoTickets.Buscar(r.Numero);
        }
        TicketModificado = false;
        CreandoTicket = false;
        HabilitarTerminar(false);
        btnCancelar->setEnabled(false);
        MostrarTicket();
        PrimeraVez = false;
        return true;
    } catch (const std::exception& e) {
        // Nothing was stored: the ticket stays on screen as typed.
        Mensaje(QStringLiteral("No se ha guardado el ticket: ") + DescripcionError(e)
                    + QStringLiteral("\nEl ticket sigue en pantalla sin guardar."),
                Botones::Aceptar, Icono::Critico, windowTitle());
        return false;
    }
}

// --- finishing --------------------------------------------------------------

void frmTicket1024::TerminarTicket()
{
    if (!ajusteSiGuardar("OpcionesTPV", "NoPreguntarFinalizarTickets")
        && Mensaje(QStringLiteral("¿Finalizar el ticket?"), Botones::SiNo, Icono::Pregunta, windowTitle()) != Respuesta::Si) {
        gridArticulos->setFocus();
        QApplication::processEvents();
        return;
    }
    try {
        EscribirLog(QStringLiteral("Terminar Ticket"), QStringLiteral("TPV TACTIL EMPLEADO:") + btnEmpleado->Caption(),
                    QStringLiteral("N. ") + bdCampo[0]->text());
    } catch (const std::exception& e) {
        qWarning("Pantalla de tickets, registro de Terminar Ticket: %s", e.what());
    }
    const PagoPantallaTicket pago = PedirPago ? PedirPago(*this) : pagoConDialogo(*this);
    if (!pago.Eleccion) {
        // Leaving the payment is no sale: the user is told the ticket is still owed.
        Mensaje(TextoTicketSinCobrar(bdCampo[0]->text()), Botones::Aceptar, Icono::Exclamacion, windowTitle());
        gridArticulos->setFocus();
        QApplication::processEvents();
        return;
    }
    // The notice of change the cash machine did not pay out: shown once.
    if (!MensajeDevolucionCashlogy.isEmpty()) {
        Mensaje(MensajeDevolucionCashlogy, Botones::Aceptar, Icono::Ninguno);
        MensajeDevolucionCashlogy.clear();
    }
    setPanel(11, pago.FormaPago);
    etiImportes[3]->setText(pago.ImporteEntrega);
    for (size_t i = 0; i < 3 && i < texFP.size(); ++i) {
        texFP[i]->setText(pago.NombreFP[i]);
        etiFP[i]->setText(pago.ImporteFP[i]);
    }
    ClienteActual = ConvertirTextoALong(pago.Resultado1);
    setPanel(6, QStringLiteral("Cliente: ") + FormatearValor(ClienteActual));
    // The customer's block is only shown: one that cannot be read is told,
    // and the block of the customer shown before does not stay in its place.
    try {
        etiCliente->setText(LeerClienteTicket(AbrirBaseDatosEmpresaAbierta(), ClienteActual).bloque);
    } catch (const std::exception& e) {
        etiCliente->clear();
        MostrarError(e);
    }
    setEstado(EstadoTicket::Cerrado);
    CambioUsuario = false;
    const bool guardado = ComprobarYGuardarTicket();
    CambioUsuario = true;
    QApplication::processEvents();
    // Nothing prints and no new ticket opens for a sale that was not stored:
    // it stays on screen as it was typed.
    if (!guardado) {
        gridArticulos->setFocus();
        return;
    }
    if (pago.ImprimirTicket1) {
        GuardarConfiguracion(QStringLiteral("OpcionesTPV"), QStringLiteral("TicketModelo"), pago.ImprimirModelo1);
        if (pago.ImprimirModelo1.size() > 11 && pago.ImprimirModelo1.left(9) == QLatin1String("[Windows]"))
            GuardarConfiguracion(QStringLiteral("OpcionesTPV"), QStringLiteral("ConexionTicket1"), pago.ImprimirModelo1);
        FormatoTicket = ExtraerCodigo(pago.ImprimirFormato1);
        qint32 formato = FormatoTicket;
        if (GuardadoEnFactura) {
            // The invoice stored instead prints with the first format of its kind.
            bool formatoLeido = true;
            try {
                formato = ElegirFormatoTicket(AbrirBaseDatosEmpresaAbierta(), kFacturasVenta, QString());
            } catch (const std::exception& e) {
                // Told as what it is, not as an invoice kind without formats.
                formato = 0;
                formatoLeido = false;
                MostrarError(e);
            }
            if (formato == 0 && formatoLeido)
                Mensaje(QStringLiteral("La factura nº ") + QString::number(DocumentoGuardado)
                            + QStringLiteral(" se ha guardado. ") + TextoFaltaFormato(kFacturasVenta, 0),
                        Botones::Aceptar, Icono::Exclamacion, windowTitle());
        }
        if (formato != 0 || !GuardadoEnFactura)
            ImprimirDocumentoTicket(formato, DocumentoGuardado);
        QApplication::processEvents();
    }
    // The sale is stored and printed: its TicketBAI record goes to the tax
    // office now; one that cannot go waits for the next sale.
    try {
        const QString aviso = AvisoEnvioTbai(ServicioTicketBaiActual().EnviarPendientes(AbrirBaseDatosEmpresaAbierta()));
        if (!aviso.isEmpty())
            Mensaje(aviso, Botones::Aceptar, Icono::Exclamacion, windowTitle());
    } catch (const std::exception& e) {
        qWarning("Pantalla de tickets, envío TicketBAI: %s", e.what());
    }
    if (ajusteSiGuardar("OpcionesTPV", "NoPreguntarContinuarTickets")
        || Mensaje(QStringLiteral("¿Seguir haciendo tickets?"), Botones::SiNo, Icono::Pregunta, windowTitle())
               == Respuesta::Si)
        CrearTicket();
    gridArticulos->setFocus();
    QApplication::processEvents();
}

// --- parking and recall -----------------------------------------------------

bool frmTicket1024::AplazarTicketEnCurso()
{
    bool guardado = false;
    if (TieneLineas()) {
        setEstado(EstadoTicket::Aplazado);
        guardado = ComprobarYGuardarTicket();
    } else {
        CreandoTicket = false;
        TicketModificado = false;
    }
    QApplication::processEvents();
    return guardado;
}

void frmTicket1024::AplazarTicket()
{
    const bool noAnadir = ajusteSiGuardar("OpcionesTPV", "NoAñadirAplazados");
    const bool sinMensajes = ajusteSiGuardar("OpcionesTPV", "NoMostrarMensajesAplazados");
    if (!sinMensajes
        && Mensaje(QStringLiteral("¿Aplazar el ticket?"), Botones::SiNo, Icono::Pregunta, windowTitle()) != Respuesta::Si) {
        gridArticulos->setFocus();
        return;
    }
    setEstado(EstadoTicket::Aplazado);
    if (!sinMensajes)
        Mensaje(QStringLiteral("Ticket número ") + bdCampo[0]->text() + QStringLiteral(" aplazado"), Botones::Aceptar,
                Icono::Informacion, windowTitle());
    const bool guardado = ComprobarYGuardarTicket();
    QApplication::processEvents();
    // A park that was not stored keeps the ticket on screen.
    if (guardado && !noAnadir)
        CrearTicket();
}

// Shows the stored ticket of that number when the browse set holds it:
// whether it does, or nothing when the browse set could not be read (told).
static std::optional<bool> mostrarNumeroGuardar(frmTicket1024& v, qint64 numero)
{
    bool hallado = false;
    try {
        hallado = v.ConjuntoTickets.Buscar(numero);
    } catch (const std::exception& e) {
        MostrarError(e);
        return std::nullopt;
    }
    if (hallado) {
        v.PrimeraVez = false;
        v.MostrarTicket();
        QApplication::processEvents();
    }
    return hallado;
}

void frmTicket1024::ElegirTicketAplazado()
{
    const bool creando = CreandoTicket;
    const bool modificado = TicketModificado;
    // A sale on screen that could not be parked (the save said why) stays
    // on screen: no other ticket takes its place.
    const bool conLineas = TieneLineas();
    if (!AplazarTicketEnCurso() && conLineas) {
        gridArticulos->setFocus();
        return;
    }
    PrimeraVez = false;
    const QString elegido = ElegirAplazado ? ElegirAplazado(*this) : buscarConDialogo(*this, 100);
    if (!elegido.isEmpty()) {
        // The chosen ticket is shown among the till's own; one of another
        // till opens the browse set of the till it was sold in.
        const qint64 numero = elegido.toLongLong();
        if (mostrarNumeroGuardar(*this, numero) == false) {
            try {
                ConjuntoTickets.Abrir(AbrirBaseDatosEmpresaAbierta(), Palabras.TablaCabecera, CajaDelTicket(elegido));
                HayTickets = ConjuntoTickets.HayTickets();
                mostrarNumeroGuardar(*this, numero);
            } catch (const std::exception& e) {
                MostrarError(e);
            }
        }
        gridArticulos->setFocus();
        return;
    }
    QApplication::processEvents();
    CreandoTicket = creando;
    TicketModificado = modificado;
    gridArticulos->setFocus();
}

// The recall of a station: the ticket on screen parked first, then the
// station's parked ticket shown, or a new ticket opened on the station
// (`sinTicket` chooses it). A station that cannot be read is told and ends
// the recall there: the ticket on screen stays as it is, unparked.
static void recuperarPuestoGuardar(frmTicket1024& v, const QString& puesto, const std::function<void()>& sinTicket)
{
    std::optional<qint64> numero;
    try {
        numero = TicketAplazadoDelPuesto(AbrirBaseDatosEmpresaAbierta(), ConvertirTextoALong(puesto));
    } catch (const std::exception& e) {
        MostrarError(e);
        return;
    }
    QApplication::processEvents();
    // A sale on screen that could not be parked (the save said why) stays on
    // screen: the station's ticket does not take its place.
    const bool conLineas = v.TieneLineas();
    if (!v.AplazarTicketEnCurso() && conLineas)
        return;
    if (numero) {
        mostrarNumeroGuardar(v, *numero);
    } else {
        v.CrearTicket();
        sinTicket();
    }
}

void frmTicket1024::RecuperarPuestoTecleado()
{
    const QString n = etiNumero->text();
    if (n.isEmpty()) {
        Mensaje(QStringLiteral("Escriba en el teclado numérico el puesto"), Botones::Aceptar, Icono::Ninguno);
        return;
    }
    recuperarPuestoGuardar(*this, n, [this, n] {
        if (!seleccionarPuestoQueEmpieza(comPuesto, n)) {
            comPuesto->addItem(n + QStringLiteral(" - Puesto ") + n);
            comPuesto->setCurrentIndex(comPuesto->count() - 1);
        }
    });
    etiNumero->clear();
    QApplication::processEvents();
    gridArticulos->setFocus();
}

bool frmTicket1024::RecuperarTicketPuesto()
{
    const QString puesto = ElegirPuestoComedor ? ElegirPuestoComedor(*this) : comedorConDialogo(*this);
    if (puesto.isEmpty()) {
        gridArticulos->setFocus();
        return false;
    }
    if (CambiandoPuesto) {
        PuestoElegido = ConvertirTextoALong(puesto);
        seleccionarPuestoQueEmpieza(comPuesto, FormatearValor(PuestoElegido));
        return true;
    }
    recuperarPuestoGuardar(*this, puesto, [this, puesto] { seleccionarPuestoQueEmpieza(comPuesto, puesto); });
    gridArticulos->setFocus();
    return true;
}

// --- navigation, search, cancel, exit ---------------------------------------

void frmTicket1024::RestablecerSqlGeneral(qint64& numero)
{
    if (Estado() == EstadoTicket::Abierto)
        numero -= 1;
    if (!ConjuntoTickets.Abierto() || ConjuntoTickets.Numero() == std::nullopt
        || ConjuntoTickets.Rango().desde != RangoCaja(CajaActual).desde) {
        ConjuntoTickets.Abrir(AbrirBaseDatosEmpresaAbierta(), Palabras.TablaCabecera, CajaActual);
        HayTickets = ConjuntoTickets.HayTickets();
        ConjuntoTickets.Buscar(numero);
    }
}

namespace {
// The common steps of the four moves: leave the ticket on screen, widen a
// narrowed browse set, move, show.
template <typename Mover>
void moverGuardar(frmTicket1024& v, Mover&& mover)
{
    if (!v.HayTickets)
        return;
    v.DejarTicketActual();
    try {
        qint64 numero = v.Panel(1).mid(8).trimmed().toLongLong();
        v.RestablecerSqlGeneral(numero);
        if (!v.HayTickets)
            return;
        mover();
        v.MostrarTicket();
    } catch (const std::exception& e) {
        MostrarError(e);
    }
}
} // namespace

void frmTicket1024::MoverPrimero()
{
    moverGuardar(*this, [this] { ConjuntoTickets.MoverPrimero(); });
}

void frmTicket1024::MoverAnterior()
{
    moverGuardar(*this, [this] {
        if (!ConjuntoTickets.MoverAnterior())
            ConjuntoTickets.MoverPrimero();
    });
}

void frmTicket1024::MoverSiguiente()
{
    moverGuardar(*this, [this] {
        if (!ConjuntoTickets.MoverSiguiente())
            ConjuntoTickets.MoverUltimo();
    });
}

void frmTicket1024::MoverUltimo()
{
    moverGuardar(*this, [this] { ConjuntoTickets.MoverUltimo(); });
}

void frmTicket1024::BuscarTicket()
{
    DejarTicketActual();
    PrimeraVez = false;
    const QString elegido = ElegirTicketBuscado ? ElegirTicketBuscado(*this) : buscarConDialogo(*this, 0);
    if (!elegido.isEmpty())
        mostrarNumeroGuardar(*this, elegido.toLongLong());
}

void frmTicket1024::CancelarTicket()
{
    if (CreandoTicket) {
        // Back to the ticket shown before the new one; with no stored ticket
        // the display leaves the idle screen.
        // A till's tickets that cannot be read are told and the new ticket
        // stays open: there is nothing to go back to.
        if (HayTickets) {
            try {
                if (!ConjuntoTickets.Buscar(MarcaTicket.toLongLong()) && ConjuntoTickets.HayTickets())
                    ConjuntoTickets.MoverUltimo();
            } catch (const std::exception& e) {
                MostrarError(e);
                return;
            }
        }
        CreandoTicket = false;
        MostrarTicket();
    } else if (TicketModificado) {
        TicketModificado = false;
        MostrarTicket();
    }
}

bool frmTicket1024::TieneLineas() const
{
    for (int r = 1; r < modeloLineas->Rows(); ++r)
        if (EsLineaTicket(*modeloLineas, r))
            return true;
    return false;
}

void frmTicket1024::PedirNuevoTicket()
{
    if (TieneLineas() && (CreandoTicket || TicketModificado)) {
        if (Mensaje(QStringLiteral("El ticket nº ") + bdCampo[0]->text()
                        + QStringLiteral(" está abierto y sin cobrar. ¿Aplazarlo y empezar un ticket nuevo?"),
                    Botones::SiNo, Icono::Pregunta, windowTitle())
            != Respuesta::Si) {
            gridArticulos->setFocus();
            return;
        }
        if (!AplazarTicketEnCurso())
            return; // not stored: the save said why, the ticket stays on screen
    }
    CrearTicket();
}

bool frmTicket1024::AplazarAlSalir()
{
    // Only a new or changed ticket has anything to store: a stored ticket
    // left as it was is not stored again.
    if (!TieneLineas() || !(CreandoTicket || TicketModificado))
        return true;
    const QString numero = bdCampo[0]->text();
    // With or without a station, a new or changed ticket is parked (on no
    // station it is recalled from the list of parked tickets).
    if (!AplazarTicketEnCurso()) {
        // The save said why it stored nothing; the sale stays on screen
        // rather than vanish with the window.
        Mensaje(QStringLiteral("El ticket nº ") + numero
                    + QStringLiteral(" no se ha podido aplazar y sigue en pantalla. Cancélelo para salir sin guardarlo."),
                Botones::Aceptar, Icono::Exclamacion, windowTitle());
        return false;
    }
    if (!ajusteSiGuardar("OpcionesTPV", "NoMostrarMensajesAplazados"))
        Mensaje(TextoTicketAplazadoAlSalir(numero), Botones::Aceptar, Icono::Informacion, windowTitle());
    return true;
}

void frmTicket1024::CerrarPantallaTicket()
{
    if (!AplazarAlSalir())
        return;
    saliendo_ = true;
    if (VisorActivo) {
        try {
            MostrarEnVisor(QStringLiteral(" "), 1);
            MostrarEnVisor(QStringLiteral(" "), 2);
        } catch (const std::exception& e) {
            qWarning("Pantalla de tickets, visor: %s", e.what());
        }
    }
    close();
}

// --- deletion ---------------------------------------------------------------

void frmTicket1024::EliminarTicket()
{
    if (CreandoTicket)
        return;
    const QString n = bdCampo[0]->text();
    const qint64 numero = n.toLongLong();
    try {
        dao::Database& bd = AbrirBaseDatosEmpresaAbierta();
        const ComprobacionEliminarTicket previa = ComprobarEliminarTicket(bd, numero);
        if (previa.rechazo == RechazoEliminarTicket::Emitido) {
            Mensaje(TextoRechazoEliminarTicket(previa), Botones::Aceptar, Icono::Ninguno);
            MostrarTicket();
            return;
        }
        if (!ComprobarPermiso(UsuarioActual, QStringLiteral("C64"))) {
            Mensaje(TextoSinPermiso(UsuarioActual), Botones::Aceptar, Icono::Critico);
            return;
        }
        if (!previa.permitido()) {
            Mensaje(TextoRechazoEliminarTicket(previa), Botones::Aceptar, Icono::Informacion, windowTitle());
            return;
        }
        if (Mensaje(QStringLiteral("¿Confirma la eliminación  ") + Palabras.PalabraDel + Palabras.NombreSingular
                        + QStringLiteral("\n nº ") + n + QLatin1Char('?'),
                    Botones::SiNo, Icono::Pregunta, windowTitle())
            != Respuesta::Si)
            return;
        const double total = CalcularTotalesDocumento(bd, qint32(numero), kTicketsDeVenta, AjustesImportesEmpresa()).imp_total;
        // The neighbour shown afterwards: the previous ticket, else the next.
        std::optional<qint64> vecino;
        if (ConjuntoTickets.Buscar(numero)) {
            if (ConjuntoTickets.MoverAnterior() && ConjuntoTickets.Numero() != numero)
                vecino = ConjuntoTickets.Numero();
            else if (ConjuntoTickets.Buscar(numero) && ConjuntoTickets.MoverSiguiente() && ConjuntoTickets.Numero() != numero)
                vecino = ConjuntoTickets.Numero();
        }
        const ComprobacionEliminarTicket hecho = EliminarTicketGuardado(
            bd, numero, ExtraerCodigo(comEmpleado->currentText()), NumDecimalesCantidadTicket, total);
        if (!hecho.permitido()) {
            Mensaje(TextoRechazoEliminarTicket(hecho), Botones::Aceptar, Icono::Informacion, windowTitle());
            return;
        }
        // The action log line once the deletion is done.
        try {
            EscribirLog(QStringLiteral("ELIMINAR TICKET"), QStringLiteral("TPV TACTIL EMPLEADO:") + btnEmpleado->Caption(),
                        QStringLiteral("N. ") + n);
        } catch (const std::exception& e) {
            qWarning("Pantalla de tickets, registro de ELIMINAR TICKET: %s", e.what());
        }
        ConjuntoTickets.Abrir(bd, Palabras.TablaCabecera, CajaActual);
        HayTickets = ConjuntoTickets.HayTickets();
        if (HayTickets && !(vecino && ConjuntoTickets.Buscar(*vecino)))
            ConjuntoTickets.MoverUltimo();
        MostrarTicket();
    } catch (const std::exception& e) {
        MostrarError(e);
    }
}

// --- buttons ----------------------------------------------------------------

void frmTicket1024::ConectarGuardado()
{
    connect(btnTerminar, &QPushButton::clicked, this, [this] { TerminarTicket(); });
    connect(btnAplazarTicket, &QPushButton::clicked, this, [this] { AplazarTicket(); });
    connect(btnVerAplazados, &QPushButton::clicked, this, [this] { ElegirTicketAplazado(); });
    connect(btnPuesto, &QPushButton::clicked, this, [this] { RecuperarPuestoTecleado(); });
    connect(btnComedor, &QPushButton::clicked, this, [this] {
        CambiandoPuesto = false;
        RecuperarTicketPuesto();
    });
    // The move buttons keep the redisplay from counting as the user's choice of customer.
    const std::pair<TobrelButton*, void (frmTicket1024::*)()> movimientos[] = {
        {btnPrimero, &frmTicket1024::MoverPrimero},
        {btnAnterior, &frmTicket1024::MoverAnterior},
        {btnSiguiente, &frmTicket1024::MoverSiguiente},
        {btnUltimo, &frmTicket1024::MoverUltimo}};
    for (const auto& [boton, mover] : movimientos)
        connect(boton, &QPushButton::clicked, this, [this, mover = mover] {
            CambioUsuario = false;
            (this->*mover)();
            CambioUsuario = true;
        });
    connect(btnEncontrar, &QPushButton::clicked, this, [this] { BuscarTicket(); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { CancelarTicket(); });
    connect(btnSalir, &QPushButton::clicked, this, [this] { CerrarPantallaTicket(); });
    // With TicketBAI on the button names the record's state and opens the
    // ticket's TicketBAI submissions; the deletion stays out of its reach
    // (an issued ticket is never deleted anyway).
    connect(btnEliminar, &QPushButton::clicked, this, [this] {
        if (!TbaiActivo) {
            EliminarTicket();
            return;
        }
        AperturaVentana datos;
        datos.CodigoBusqueda = bdCampo[0]->text();
        datos.NombreDocumento = QStringLiteral("Tickets de Venta");
        datos.modal = true;
        AbrirVentanaRegistrada(QStringLiteral("frmTbaiHistorico"), datos);
    });
}

} // namespace brv
