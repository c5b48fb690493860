#include "purchases/ventanas/frmFacCompras.h"

#include "core/Dialogos.h"
#include "core/ModGlobales.h"
#include "core/ModNumeracion.h"
#include "core/ModUsuarios.h"
#include "core/modErrores.h"
#include "core/modFormatos.h"
#include "core/ventanas/AbrirFicha.h"
#include "core/ventanas/AyudasFormulario.h"
#include "platform/Errores.h"
#include "printing/modImportes.h"
#include "purchases/modFacCompras.h"
#include "ui/ListaEfectos.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

namespace brv {

frmFacCompras::frmFacCompras(QWidget* padre) : VentanaDocumento(padre)
{
    setObjectName(QStringLiteral("frmFacCompras"));
}

DescripcionDocumento frmFacCompras::descripcion(const QString& clase)
{
    DescripcionDocumento d = DescripcionFacCompras(clase);
    d.escritura = EscrituraFacCompras(clase, escritura_);
    return d;
}

qint32 frmFacCompras::numeroMostrado() const { return cabecera().valor(QStringLiteral("Numero")).toInt(); }

QString frmFacCompras::PalabrasDocumento(int elemento) const
{
    return elemento >= 1 && elemento < int(palabras_.size()) ? palabras_[size_t(elemento)] : QString();
}

void frmFacCompras::crearControles()
{
    palabras_ = PalabrasFacCompras(NombreDocumento);
    comPortes = lista(QStringLiteral("comPortes"));

    // Page 2: the payments, their sum and what is left to pay.
    lvPagos = construirPaginaEfectos(1, QStringLiteral("lvPagos"),
                                     {QStringLiteral("Suma:"), QStringLiteral("Pte. Pago:"), QStringLiteral("Ver pago"),
                                      QStringLiteral("Muestra el pago seleccionado (F6)"),
                                      QStringLiteral("Imprimir pago"), QStringLiteral("Imprime el pago seleccionado (F8)")});
    PrepararListaEfectos(lvPagos, false);
    connect(lvPagos, &QTreeWidget::itemDoubleClicked, this, [this] { lvPagos_DblClick(); });
    for (int indice : {9, 10})
        connect(btnBuscar[size_t(indice)], &QPushButton::clicked, this, [this, indice] { btnBuscar_Click(indice); });
    // The payments' page offers its list.
    connect(tabFichero, &QTabWidget::currentChanged, this, [this](int pagina) {
        if (pagina == 1 && lvPagos->isEnabled())
            lvPagos->setFocus();
    });
}

void frmFacCompras::btnBuscar_Click(int indice)
{
    switch (indice) {
    case 9: abrirPagoSeleccionado(); break;
    case 10: imprime_pago(); break;
    default: break;
    }
}

// ------------------------------------------------------------------ showing

void frmFacCompras::leerExtra(const dao::Recordset&)
{
    // The stored payments of this kind's table, of this document alone.
    pagos_ = RecibosDocumento(bd_, NombreDocumento, cabecera().valor(QStringLiteral("Numero")).toInt());
    MostrarEfectosEnLista(lvPagos, pagos_, false);
}

void frmFacCompras::limpiarExtra()
{
    pagos_.clear();
    if (lvPagos)
        lvPagos->clear();
}

void frmFacCompras::habilitarExtra(bool activo)
{
    if (lvPagos)
        lvPagos->setEnabled(activo);
}

void frmFacCompras::despuesDeTotales()
{
    // While a document is written its payments follow its figures; a stored
    // one shows what is stored.
    if (AnadiendoDocumento() || DocumentoModificado())
        calcula_vencimientos();
    else
        suma_pagos();
}

void frmFacCompras::alSalirCampo(int indice)
{
    VentanaDocumento::alSalirCampo(indice);
    // The date, the supplier and the payment method make the payments.
    if ((indice == kFecha || indice == 4 || indice == 8) && (AnadiendoDocumento() || DocumentoModificado()))
        calcula_vencimientos();
}

RecibosFormaPago frmFacCompras::pagosDeLaCabecera()
{
    return PlazosDeLaCabecera(QStringLiteral("Proveedores"));
}

void frmFacCompras::calcula_vencimientos()
{
    if (!lvPagos)
        return;
    try {
        // Once one of a stored document's payments is paid or remitted the
        // payments stay as they are: the list shows them.
        if (!AnadiendoDocumento() && HayDocumentos()
            && !ContarRecibosDocumento(bd_, NombreDocumento, numeroMostrado()).todosPendientes()) {
            pagos_ = RecibosDocumento(bd_, NombreDocumento, numeroMostrado());
            MostrarEfectosEnLista(lvPagos, pagos_, false);
            cuadra_vencimientos();
            return;
        }
    } catch (const std::exception& e) {
        MostrarError(e);
        return;
    }
    pagos_.clear();
    try {
        const RecibosFormaPago r = pagosDeLaCabecera();
        // Provisional numbers: each payment takes the next free one when it is stored.
        const qint32 primero =
            r.plazos.empty() ? 0 : ConvertirTextoALong(SiguienteNumeroDocumento(bd_, palabras_[11], 0));
        pagos_ = EfectosPropuestos(r, primero, ajustes().MonedaPrincipal, EstadoInicialRecibos);
    } catch (const std::exception&) {
        // A date still being typed or a figure half written: no payments
        // yet. The save works them out again and says what stops it.
        pagos_.clear();
    }
    MostrarEfectosEnLista(lvPagos, pagos_, false);
    cuadra_vencimientos();
}

void frmFacCompras::suma_pagos()
{
    if (!etiImportes[9] || !etiImportes[10])
        return;
    const SumaRecibos s = SumarRecibos(pagos_, totales().imp_total, cabecera().moneda(), ajustes());
    etiImportes[9]->setText(FormatearValor(s.suma, MonedaPrincipal));
    etiImportes[10]->setText(FormatearValor(s.pendiente, MonedaPrincipal));
}

// ------------------------------------------------------------------ keys and the payments

bool frmFacCompras::teclaExtra(QKeyEvent* evento)
{
    // Each acts on the selected payment, and only while the list holds rows.
    switch (evento->key()) {
    case Qt::Key_F6: abrirPagoSeleccionado(); break;
    case Qt::Key_F8: imprime_pago(); break;
    default: break;
    }
    return false;
}

void frmFacCompras::lvPagos_DblClick() { abrirPagoSeleccionado(); }

void frmFacCompras::abrirPagoSeleccionado()
{
    if (!lvPagos || lvPagos->topLevelItemCount() == 0)
        return;
    AbrirFichaRegistro(QStringLiteral("frmRecibosPagos"), TextoSeleccionadoLista(lvPagos), palabras_[11]);
}

void frmFacCompras::imprime_pago()
{
    if (!VentanaCargada() || !lvPagos || lvPagos->topLevelItemCount() == 0)
        return;
    // The payment chosen before the question: the document may be shown again after it.
    ImprimirEfectoDocumento(palabras_[11], TextoSeleccionadoLista(lvPagos));
}

// ------------------------------------------------------------------ save and delete

bool frmFacCompras::GuardarDocumento()
{
    if (!VentanaCargada())
        return false;
    if (!AnadiendoDocumento() && !DocumentoModificado())
        return true; // nothing to save
    if (!AnadiendoDocumento()) {
        // The checks of every save come first, in the base's order.
        if (ComprobarCampoObligatorio(bdCampo[kFecha], etiCampo[kFecha], NombreDocumento)
            || ComprobarCampoObligatorio(bdCampo[4], etiCampo[4], NombreDocumento))
            return false;
        if (!tienePermiso(VentanaDocumento::descripcion().derechos.modificar)) {
            Mensaje(TextoSinPermiso(UsuarioActual), Botones::Aceptar, Icono::Critico);
            return false;
        }
        bool entera = false;
        try {
            entera = ReescrituraPermitida(bd_, NombreDocumento, numeroMostrado(), std::nullopt);
        } catch (const std::exception& e) {
            MostrarError(e);
            return false;
        }
        if (!entera)
            return guardarCabeceraConAlbaranes();
    }
    if (!prepararEscritura())
        return false;
    const bool guardado = VentanaDocumento::GuardarDocumento();
    if (guardado && escritura_->pagosNoCoinciden)
        Mensaje(TextoPagosNoCoinciden(NombreDocumento), Botones::Aceptar, Icono::Exclamacion, NombreDocumento);
    return guardado;
}

bool frmFacCompras::guardarCabeceraConAlbaranes()
{
    Mensaje(TextoCompraConAlbaranes(), Botones::Aceptar, Icono::Informacion, NombreDocumento);
    CabeceraConAlbaranes c;
    c.suNumero = textoCampo(3);
    c.formaPago = ConvertirTextoALong(textoCampo(8));
    c.transportista = textoCampo(19);
    c.tipoPortes = comPortes && comPortes->currentIndex() > 0 ? QStringLiteral("P") : QStringLiteral("D");
    const qint32 numero = numeroMostrado();
    try {
        GuardarCabeceraConAlbaranes(bd_, NombreDocumento, numero, c);
    } catch (const ErrorNumerado& e) {
        Mensaje(e.descripcion(), Botones::Aceptar, Icono::Informacion, NombreDocumento);
        return false;
    } catch (const std::exception& e) {
        MostrarError(e);
        return false;
    }
    ActualizarFilaListaDocumentos(false, numero);
    // What the window shows is what is stored: the rest of the edit is dropped.
    CancelarEdicion();
    return true;
}

bool frmFacCompras::prepararEscritura()
{
    EstadoEscrituraFacCompras& e = *escritura_;
    e = EstadoEscrituraFacCompras();
    // The payments are worked out on the lines as they will be stored.
    ConfirmarEditorAbierto();
    try {
        CalcularTotalesVentana();
        e.pagos = pagosDeLaCabecera();
        e.fechaTexto = textoCampo(kFecha);
        e.emision.cliente = ConvertirTextoALong(textoCampo(4));
        e.emision.columnaTitular = QStringLiteral("Proveedor");
        e.emision.caja = CodigoCajaPagos;
        e.emision.lugar = LugarLibramientoEmpresa(bd_);
        e.emision.fechaLibramiento = ConvertirTextoAFecha(e.fechaTexto).date();
        e.emision.estado = EstadoInicialRecibos;
        e.emision.moneda = ajustes().MonedaPrincipal;
    } catch (const ErrorNumerado& error) {
        Mensaje(error.descripcion(), Botones::Aceptar, Icono::Informacion, NombreDocumento);
        return false;
    } catch (const std::exception& error) {
        MostrarError(error);
        return false;
    }
    if (e.pagos.rechazado()) {
        Mensaje(e.pagos.motivo, Botones::Aceptar, Icono::Exclamacion, NombreDocumento);
        return false;
    }
    return true;
}

void frmFacCompras::EliminarDocumento()
{
    *escritura_ = EstadoEscrituraFacCompras();
    VentanaDocumento::EliminarDocumento();
}

bool frmFacCompras::confirmarEliminacion()
{
    escritura_->borrarPagos = false;
    // Asked only when the document has payments of its own.
    int guardados = 0;
    try {
        guardados = ContarRecibosDocumento(bd_, NombreDocumento, numeroMostrado()).total;
    } catch (const std::exception& e) {
        MostrarError(e);
        return false;
    }
    if (guardados == 0)
        return true;
    const QString pregunta = NombreDocumento == kNotasCompra
                                 ? QStringLiteral("¿Desea eliminar también los pagos de la nota?")
                                 : QStringLiteral("¿Desea eliminar también los pagos de la factura?");
    escritura_->borrarPagos = Mensaje(pregunta, Botones::SiNo, Icono::Pregunta, NombreDocumento) == Respuesta::Si;
    return true;
}

} // namespace brv
