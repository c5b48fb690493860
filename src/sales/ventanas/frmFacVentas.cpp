/*
 * Runs the window for sales invoices, sales notes and rectifying invoices, with NombreDocumento
 * deciding which parts apply. crearControles builds the buttons, the ticket and receipt pages and
 * the series frame; the hooks then fill, empty or lock them as records are shown. The receipts on
 * screen live in recibos_, either read from the database or proposed from the header while a
 * document is being written. A save first fills escritura_, from which the description's write
 * routines are built, and then calls the base. Issuing goes from the button through the series
 * frame to EmitirDocumentoSerie, which saves, numbers and then sends.
 */
#include "sales/ventanas/frmFacVentas.h"

#include "compliance/ServicioLroe.h"
#include "compliance/tbai/AjustesTbai.h"
#include "compliance/v10.h"
#include "core/Dialogos.h"
#include "core/ModGlobales.h"
#include "core/RegistroVentanas.h"
#include "core/modErrores.h"
#include "core/ModNumeracion.h"
#include "core/modFormatos.h"
#include "core/ventanas/ControlesComunes.h"
#include "platform/settings/Configuracion.h"
#include "printing/modImportes.h"
#include "printing/ImprimirDocumento.h"
#include "schema/ClasesDocumento.h"
#include "ui/ListaEfectos.h"
#include "ui/ModeloListaFichero.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

namespace brv {

namespace {

// esFactura compares this text with NombreDocumento, so it must match the kind's name letter for
// letter.
const QString kFacturas = QStringLiteral("Facturas de Venta");

// The picture of the SMS button: a speech bubble of our own.
QIcon IconoSms()
{
    QPixmap p(24, 24);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    QPainterPath burbuja;
    burbuja.addRoundedRect(QRectF(2, 3, 20, 13), 4, 4);
    // The tail starts at y 15, inside the body, which ends at y 16 (3 + 13). The shapes overlap,
    // so simplified() can merge them into one outline without a line across the neck.
    burbuja.moveTo(7, 15);
    burbuja.lineTo(6, 21);
    burbuja.lineTo(12, 15);
    g.setPen(QPen(QColor(30, 90, 160), 1.5));
    g.setBrush(QColor(220, 235, 250));
    g.drawPath(burbuja.simplified());
    g.setBrush(QColor(30, 90, 160));
    g.setPen(Qt::NoPen);
    // The dots sit at y 9.5, the middle of the body (3 + 13 / 2), five units to either side of its
    // centre at x 12.
    for (int x : {7, 12, 17})
        g.drawEllipse(QPointF(x, 9.5), 1.4, 1.4);
    return QIcon(p);
}

} // namespace

frmFacVentas::frmFacVentas(QWidget* padre) : VentanaDocumento(padre)
{
    setObjectName(QStringLiteral("frmFacVentas"));
    // Read once, when the window is created: a change of the setting counts
    // from the next window opened.
    TicketBaiActivo = AjustesTbai::Leer().activo();
}

DescripcionDocumento frmFacVentas::descripcion(const QString& clase)
{
    DescripcionDocumento d = DescripcionFacVentas(clase);
    // The write routines are built from the window's own escritura_. Later resets assign into that
    // object instead of replacing it, so what the save and the delete put there reaches the write.
    d.escritura = EscrituraFacVentas(clase, escritura_);
    return d;
}

bool frmFacVentas::esFactura() const { return NombreDocumento == kFacturas; }

// The issue button, the read-only lock and the TicketBAI lookup all depend on this test; a sales
// note fails it.
bool frmFacVentas::conSerieLegal() const { return esFactura() || NombreDocumento == kRectificativasVenta; }

bool frmFacVentas::tomaTickets() const { return NombreDocumento != kNotasVenta; }

qint32 frmFacVentas::numeroMostrado() const { return cabecera().valor(QStringLiteral("Numero")).toInt(); }

QString frmFacVentas::PalabrasDocumento(int entrada) const
{
    // An index out of range gives an empty text: with 11 entries, 10 is the last one accepted, and
    // -1 or 11 returns an empty string.
    return entrada >= 0 && entrada < int(palabras_.size()) ? palabras_[size_t(entrada)] : QString();
}

// Moves control out of its grid cell into a row with the widgets of junto, and puts that row back
// at the same position and span. Nothing changes when control is null, its parent's layout is not
// a grid, or the grid does not hold it.
void frmFacVentas::ponerJunto(QWidget* control, std::initializer_list<QWidget*> junto)
{
    auto* r = control && control->parentWidget() ? qobject_cast<QGridLayout*>(control->parentWidget()->layout()) : nullptr;
    const int i = r ? r->indexOf(control) : -1;
    if (i < 0)
        return;
    int fila = 0, columna = 0, filas = 1, columnas = 1;
    // The position has to be read before removeWidget, since the index no longer stands for this
    // control afterwards.
    r->getItemPosition(i, &fila, &columna, &filas, &columnas);
    r->removeWidget(control);
    auto* h = new QHBoxLayout;
    h->setContentsMargins(0, 0, 0, 0);
    // The stretch of 1 gives the spare width to control; the widgets beside it keep their own
    // size.
    h->addWidget(control, 1);
    for (QWidget* w : junto)
        h->addWidget(w);
    r->addLayout(h, fila, columna, filas, columnas);
}

void frmFacVentas::crearControles()
{
    // Filled first, because the receipt routines index palabras_[10] directly, without the range
    // check of PalabrasDocumento.
    palabras_ = PalabrasFacVentas(NombreDocumento);
    chkCierreCaja = casilla(QStringLiteral("chkCierreCaja"));
    comAplicar = lista(QStringLiteral("comAplicar"));
    comPortes = lista(QStringLiteral("comPortes"));
    const bool factura = esFactura();

    // Under the fields beside the number: the issue button and the public-sector e-invoice.
    cmdMandarTbai = new QPushButton(TicketBaiActivo && conSerieLegal() ? QStringLiteral("Mandar Tbai")
                                                                       : QStringLiteral("Emitir Factura"),
                                    this);
    cmdMandarTbai->setObjectName(QStringLiteral("cmdMandarTbai"));
    cmdSend = new QPushButton(QStringLiteral("Facturae"), this);
    cmdSend->setObjectName(QStringLiteral("cmdSend"));
    cmdSend->setToolTip(QStringLiteral("Datos de la factura electrónica para la Administración"));
    auto* botones = new QHBoxLayout;
    for (QPushButton* b : {cmdMandarTbai, cmdSend}) {
        b->setMinimumHeight(30);
        // Without a focus policy, a click on these buttons leaves the focus in the field being
        // edited.
        b->setFocusPolicy(Qt::NoFocus);
        botones->addWidget(b);
    }
    botones->addStretch(1);
    // rowCount() used as a row index appends below the last row: with 6 rows, numbered 0 to 5, the
    // buttons go on row 6.
    if (auto* arriba = qobject_cast<QGridLayout*>(bdCampo[kFecha]->parentWidget()->layout()))
        arriba->addLayout(botones, arriba->rowCount(), 1, 1, 3);
    // A note goes to no public body: its number is no invoice's.
    cmdSend->setVisible(factura);
    connect(cmdMandarTbai, &QPushButton::clicked, this, [this] { cmdMandarTbai_Click(); });
    connect(cmdSend, &QPushButton::clicked, this, [this] { cmdSend_Click(); });

    // The SMS button beside the telephone.
    btnSMS = new QToolButton(this);
    btnSMS->setObjectName(QStringLiteral("btnSMS"));
    btnSMS->setIcon(IconoSms());
    btnSMS->setIconSize(QSize(24, 24));
    btnSMS->setAutoRaise(true);
    btnSMS->setFocusPolicy(Qt::NoFocus);
    btnSMS->setToolTip(QStringLiteral("Envía un sms al teléfono indicado"));
    ponerJunto(bdCampo[17], {btnSMS});
    // Connected to pressed, so the SMS window opens as the button goes down and not on its
    // release.
    connect(btnSMS, &QToolButton::pressed, this, [this] { btnSMS_MouseDown(); });

    // Page 4: the tickets the invoice took.
    QGridLayout* cierre = rejillaPagina(3);
    QWidget* pagina3 = cierre->parentWidget();
    etiTickets = new QLabel(QStringLiteral("Tickets:"), pagina3);
    etiTickets->setObjectName(QStringLiteral("etiTickets"));
    lvTickets = new QTreeWidget(pagina3);
    lvTickets->setObjectName(QStringLiteral("lvTickets"));
    auto* verTicket = new QPushButton(QStringLiteral("Ver ticket"), pagina3);
    verTicket->setObjectName(QStringLiteral("btnBuscar1"));
    verTicket->setToolTip(QStringLiteral("Muestra el ticket elegido (F7)"));
    // Index 1 is the one btnBuscar_Click reserves for the ticket list.
    btnBuscar[1] = verTicket;
    // Taken before anything is added, so the label, the list and the button share one new row
    // below what the page already holds.
    const int fila = cierre->rowCount();
    cierre->addWidget(etiTickets, fila, 0, Qt::AlignTop);
    cierre->addWidget(lvTickets, fila, 1, 1, 2);
    cierre->addWidget(verTicket, fila, 3, Qt::AlignTop | Qt::AlignLeft);
    // Only the ticket row takes the spare height; the rows above it stay as tall as their
    // contents.
    for (int f = 0; f < cierre->rowCount(); ++f)
        cierre->setRowStretch(f, f == fila ? 1 : 0);
    connect(verTicket, &QPushButton::clicked, this, [this] { btnBuscar_Click(1); });
    connect(lvTickets, &QTreeWidget::itemDoubleClicked, this, [this] { lvTickets_DblClick(); });

    // Page 5: the receipts or collections, their sum and what is pending.
    const bool cobros = NombreDocumento == kNotasVenta;
    // A note speaks of collections and the other kinds of receipts. Only the wording differs: the
    // list, its buttons and their handlers are the same.
    lvRecibos = construirPaginaEfectos(
        4, QStringLiteral("lvRecibos"),
        {QStringLiteral("Suma Recibos:"), QStringLiteral("Pendiente Cobro:"),
         cobros ? QStringLiteral("Ver cobro") : QStringLiteral("Ver recibo"),
         cobros ? QStringLiteral("Muestra el cobro seleccionado (F6)") : QStringLiteral("Muestra el recibo seleccionado (F6)"),
         cobros ? QStringLiteral("Imprimir cobro") : QStringLiteral("Imprimir recibo"),
         cobros ? QStringLiteral("Imprime el cobro seleccionado (F8)")
                : QStringLiteral("Imprime el recibo seleccionado (F8)")});
    connect(lvRecibos, &QTreeWidget::itemDoubleClicked, this, [this] { lvRecibos_DblClick(); });
    // indice is captured by value, because the loop variable is gone by the time a click arrives.
    for (int indice : {9, 10})
        connect(btnBuscar[size_t(indice)], &QPushButton::clicked, this, [this, indice] { btnBuscar_Click(indice); });

    // Needs both lists to exist, so it comes after the two pages are built.
    prepararListas();
    crearMarcoSerie();

    // A sales note takes no tickets of a cash closing.
    if (!tomaTickets()) {
        // The widgets are hidden, not left uncreated, so limpiarExtra and habilitarExtra can treat
        // lvTickets alike for all kinds.
        for (QWidget* w : std::initializer_list<QWidget*>{lvTickets, etiTickets, verTicket})
            w->hide();
        // Tab indexes start at 0, so the fourth page is number 3.
        tabFichero->setTabVisible(3, false);
    }
    // The pages of the lists offer their list.
    connect(tabFichero, &QTabWidget::currentChanged, this, [this](int pagina) {
        // Page 3 leads to the tickets and page 4 to the receipts. On other pages, or while the
        // list is hidden or disabled, the focus is left alone.
        QWidget* l = pagina == 3 ? lvTickets : pagina == 4 ? lvRecibos : nullptr;
        if (l && l->isVisible() && l->isEnabled())
            l->setFocus();
    });
}

void frmFacVentas::btnBuscar_Click(int indice)
{
    // Each list button acts on its list's selected row, and only while the list holds rows.
    switch (indice) {
    // Cases 1 and 9 do not test for rows here, because the routines they call return at once on an
    // empty list.
    case 1:
        if (tomaTickets())
            abrirTicketSeleccionado();
        break;
    // These indexes are passed on unchanged: the button and the field it searches for share a
    // number.
    case 4:
    case 6:
    case 8: AbrirBusquedaCampo(indice, false); break;
    case 9: abrirReciboSeleccionado(); break;
    case 10:
        if (lvRecibos->topLevelItemCount() > 0)
            ImprimirReciboSeleccionado();
        break;
    default: break;
    }
}

void frmFacVentas::prepararListas()
{
    PrepararListaLateral(lvTickets, {{"Num.", 550, "20000100"}, {"Fecha", 1000, "00-00-0000"}, {"Total", 800, "9.999,99"}});
    PrepararListaEfectos(lvRecibos, true);
}

void frmFacVentas::PrepararRejillas()
{
    // The base's grids come first, then this window's two lists, which crearControles has already
    // prepared once.
    PrepararRejillasDocumento();
    prepararListas();
}

// ------------------------------------------------------------------ showing

void frmFacVentas::leerExtra(const dao::Recordset&)
{
    // The legal series and number, as the list shows them.
    fijarTextoCampo(2, ModeloListaFichero::TextoUnido(cabecera().valor(QStringLiteral("SerieE")),
                                                      cabecera().valor(QStringLiteral("NumeroE"))));
    // Tickets and receipts are looked up by the number in the header row, so that row must be
    // loaded before this hook runs.
    const qint32 numero = numeroMostrado();
    if (tomaTickets())
        mostrarTickets(numero);
    mostrarRecibos(numero);
}

void frmFacVentas::mostrarTickets(qint32 numero)
{
    // Every ticket the invoice took is listed, whether the invoice closed a
    // till or invoiced one ticket: nothing of a sale is left unseen.
    const std::vector<TicketFactura> tickets = TicketsFactura(bd_, numero, ajustes(), NombreDocumento);
    // The old rows go only after the read has succeeded; if TicketsFactura throws, the list has
    // not been touched here.
    lvTickets->clear();
    for (const TicketFactura& t : tickets) {
        auto* item = new QTreeWidgetItem(lvTickets, {QString::number(t.numero), t.fecha,
                                                      FormatearValor(t.importe, MonedaPrincipal)});
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    }
}

void frmFacVentas::mostrarRecibos(qint32 numero)
{
    // recibos_ is also what MostrarSumaRecibos adds up, so the list and the sum come from the same
    // data. The sum labels are not updated here; that is left to the totals step or to the caller.
    recibos_ = RecibosDocumento(bd_, NombreDocumento, numero);
    MostrarEfectosEnLista(lvRecibos, recibos_, true);
}

void frmFacVentas::limpiarExtra()
{
    // The null checks allow a call before crearControles has built the lists.
    if (lvTickets)
        lvTickets->clear();
    if (lvRecibos)
        lvRecibos->clear();
    recibos_.clear();
}

void frmFacVentas::habilitarExtra(bool activo)
{
    if (lvTickets)
        lvTickets->setEnabled(activo);
    if (lvRecibos)
        lvRecibos->setEnabled(activo);
}

void frmFacVentas::despuesDeMostrar()
{
    // Without a record there is no header to read a caption from; NuevoDocumento sets the caption
    // for a new one.
    if (!HayDocumentos() || !cmdMandarTbai)
        return;
    // Trimmed, so a series made only of blanks counts as not issued, as it does in
    // motivoSoloLectura.
    const QString serie = cabecera().valor(QStringLiteral("SerieE")).toString().trimmed();
    cmdMandarTbai->setText(TextoBotonTbai(NombreDocumento, TicketBaiActivo,
                                          cabecera().valor(QStringLiteral("QrLabel")).toString(),
                                          conSerieLegal() && !serie.isEmpty()));
}

void frmFacVentas::despuesDeTotales()
{
    // While a document is written its receipts follow its figures; a stored
    // one shows what is stored.
    if (AnadiendoDocumento() || DocumentoModificado())
        GenerarRecibosFormaPago();
    else
        MostrarSumaRecibos();
}

void frmFacVentas::alSalirCampo(int indice)
{
    // The base goes first, so the receipts are worked out from the field as the base leaves it.
    VentanaDocumento::alSalirCampo(indice);
    // The date, the customer and the payment method make the receipts.
    if ((indice == kFecha || indice == 4 || indice == 8) && (AnadiendoDocumento() || DocumentoModificado()))
        GenerarRecibosFormaPago();
}

RecibosFormaPago frmFacVentas::recibosDeLaCabecera()
{
    return PlazosDeLaCabecera(QStringLiteral("Clientes"));
}

void frmFacVentas::GenerarRecibosFormaPago()
{
    if (!lvRecibos)
        return;
    try {
        // Once one of a stored document's receipts is collected or remitted
        // the receipts stay as they are: the list shows them.
        if (!AnadiendoDocumento() && HayDocumentos()
            && !ContarRecibosDocumento(bd_, NombreDocumento, numeroMostrado()).todosPendientes()) {
            // Read from the database again, so the stored receipts replace any proposal that was
            // on the list.
            mostrarRecibos(numeroMostrado());
            MostrarSumaRecibos();
            return;
        }
    } catch (const std::exception& e) {
        // When the count fails it is not known whether the receipts may be worked out again, so
        // the list stays as it was.
        MostrarError(e);
        return;
    }
    // Emptied before the calculation, so a failure or terms without instalments leave an empty
    // list, not the receipts of earlier figures.
    recibos_.clear();
    lvRecibos->clear();
    try {
        const RecibosFormaPago r = recibosDeLaCabecera();
        if (!r.plazos.empty()) {
            // Provisional numbers: each receipt takes the next free one when it is stored.
            const qint32 primero = ConvertirTextoALong(SiguienteNumeroDocumento(bd_, palabras_[10], 0));
            recibos_ = EfectosPropuestos(r, primero, ajustes().MonedaPrincipal, EstadoInicialRecibos);
        }
    } catch (const std::exception&) {
        // A date still being typed or a figure half written: no receipts
        // yet. The save works them out again and says what stops it.
        recibos_.clear();
    }
    // Runs for an empty recibos_ too, so the list and the sum are brought up to date on every path
    // that recalculates.
    MostrarEfectosEnLista(lvRecibos, recibos_, true);
    AjustarUltimoRecibo();
}

QString frmFacVentas::motivoSoloLectura() const
{
    // The legal series alone decides, so an issued document is locked with or without a TicketBAI
    // record. A sales note is not locked here, whatever its SerieE holds.
    if (conSerieLegal() && !cabecera().valor(QStringLiteral("SerieE")).toString().trimmed().isEmpty())
        return QStringLiteral("Este documento ya ha sido emitido, no se puede alterar");
    return {};
}

void frmFacVentas::MostrarSumaRecibos()
{
    if (!etiImportes[9] || !etiImportes[10])
        return;
    // The sum comes from recibos_ and is set against the current document total, so the totals
    // must be worked out before this is called.
    const SumaRecibos s = SumarRecibos(recibos_, totales().imp_total, cabecera().moneda(), ajustes());
    etiImportes[9]->setText(FormatearValor(s.suma, MonedaPrincipal));
    etiImportes[10]->setText(FormatearValor(s.pendiente, MonedaPrincipal));
}

// ------------------------------------------------------------------ keys and side controls

bool frmFacVentas::teclaExtra(QKeyEvent* evento)
{
    // Each acts on its list's selected row, and only while the list holds rows.
    switch (evento->key()) {
    case Qt::Key_F6:
        if (lvRecibos->topLevelItemCount() > 0)
            abrirReciboSeleccionado();
        break;
    case Qt::Key_F7:
        // F7 does nothing for a sales note, whose ticket page is hidden.
        if (tomaTickets() && lvTickets->topLevelItemCount() > 0)
            abrirTicketSeleccionado();
        break;
    case Qt::Key_F8:
        if (lvRecibos->topLevelItemCount() > 0)
            ImprimirReciboSeleccionado();
        break;
    default:
        break;
    }
    return false;
}

QString frmFacVentas::textoSeleccionado(const QTreeWidget* lista) { return TextoSeleccionadoLista(lista); }

void frmFacVentas::abrirTicketSeleccionado()
{
    if (lvTickets->topLevelItemCount() == 0)
        return;
    AbrirFichaRegistro(QStringLiteral("frmTicket1024"), textoSeleccionado(lvTickets), kTicketsVenta);
}

void frmFacVentas::abrirReciboSeleccionado()
{
    if (lvRecibos->topLevelItemCount() == 0)
        return;
    // palabras_[10] is also what new receipts are numbered by and what the printing uses, so
    // opening, numbering and printing refer to the same kind of record.
    AbrirFichaRegistro(QStringLiteral("frmRecibosPagos"), textoSeleccionado(lvRecibos), palabras_[10]);
}

void frmFacVentas::lvTickets_DblClick() { abrirTicketSeleccionado(); }

void frmFacVentas::lvRecibos_DblClick() { abrirReciboSeleccionado(); }

void frmFacVentas::ImprimirReciboSeleccionado()
{
    // VentanaCargada() is tested first, so the list is not touched while the window is still
    // loading.
    if (!VentanaCargada() || lvRecibos->topLevelItemCount() == 0)
        return;
    // The receipt chosen before the question: the document may be shown again after it.
    ImprimirEfectoDocumento(palabras_[10], textoSeleccionado(lvRecibos));
}

void frmFacVentas::btnSMS_MouseDown()
{
    AperturaVentana datos;
    // Takes the telephone as it stands on screen, saved or not.
    datos.DestinatarioInicio = textoCampo(17);
    try {
        AbrirVentanaRegistrada(QStringLiteral("frmUtiSMS"), datos);
    } catch (const std::exception& e) {
        MostrarError(e);
    }
}

void frmFacVentas::cmdSend_Click()
{
    // The button is hidden for the other kinds; the handler keeps the same rule for itself.
    if (!esFactura())
        return;
    AperturaVentana datos;
    // The two texts are joined, not added: "A" in field 24 and "15" in field 0 give "A15".
    datos.CodigoBusqueda = textoCampo(24) + textoCampo(0);
    try {
        AbrirVentanaRegistrada(QStringLiteral("Face"), datos);
    } catch (const std::exception& e) {
        MostrarError(e);
    }
}

void frmFacVentas::mostrarHistorialTbai()
{
    try {
        // Bizkaia sends its invoices in LROE batches: its window shows them.
        const bool lotes = AjustesTbai::Leer().porLotesLroe();
        AperturaVentana datos;
        datos.CodigoBusqueda = QString::number(numeroMostrado());
        datos.NombreDocumento = NombreDocumento;
        datos.modal = true;
        AbrirVentanaRegistrada(lotes ? QStringLiteral("frmtbaiLore") : QStringLiteral("frmTbaiHistorico"), datos);
    } catch (const std::exception& e) {
        MostrarError(e);
    }
}

// ------------------------------------------------------------------ issue

void frmFacVentas::crearMarcoSerie()
{
    FrmSerie = new QGroupBox(QStringLiteral(" Serie de Facturación "), this);
    FrmSerie->setObjectName(QStringLiteral("FrmSerie"));
    FrmSerie->setAutoFillBackground(true);
    // It floats over the window: a clear edge and a shadow set it apart.
    FrmSerie->setStyleSheet(QStringLiteral(
        "QGroupBox#FrmSerie { border: 2px solid palette(highlight); border-radius: 6px; margin-top: 0px;"
        " background: palette(window); font-weight: bold; }"
        "QGroupBox#FrmSerie::title { subcontrol-origin: padding; subcontrol-position: top left; left: 14px;"
        " top: 8px; }"
        "QGroupBox#FrmSerie > * { font-weight: normal; }"));
    auto* sombra = new QGraphicsDropShadowEffect(FrmSerie);
    sombra->setBlurRadius(24);
    sombra->setOffset(0, 4);
    FrmSerie->setGraphicsEffect(sombra);
    auto* r = new QGridLayout(FrmSerie);
    // The title is drawn inside the frame, 8 px from its top edge, so the top margin of 38 keeps
    // the first row clear of it.
    r->setContentsMargins(18, 38, 18, 16);
    r->setVerticalSpacing(12);
    r->addWidget(new QLabel(QStringLiteral("Seleccióne la Serie"), FrmSerie), 0, 0, 1, 2);
    cmbSerie = new QComboBox(FrmSerie);
    cmbSerie->setObjectName(QStringLiteral("cmbSerie"));
    cmbSerie->setMinimumHeight(34);
    cmbSerie->setMinimumWidth(300);
    r->addWidget(cmbSerie, 1, 0, 1, 2);
    btnSeleccionar = new QPushButton(QStringLiteral("Seleccionar"), FrmSerie);
    btnSeleccionar->setObjectName(QStringLiteral("btnSeleccionar"));
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), FrmSerie);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    for (QPushButton* b : {btnSeleccionar, btnCancelar}) {
        b->setMinimumHeight(48);
        b->setMinimumWidth(130);
    }
    btnSeleccionar->setDefault(true);
    r->addWidget(btnSeleccionar, 2, 0);
    r->addWidget(btnCancelar, 2, 1);
    // Built once and kept hidden; cmdMandarTbai_Click fills and shows it for each issue.
    FrmSerie->hide();
    connect(btnSeleccionar, &QPushButton::clicked, this, [this] { btnSeleccionar_Click(); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { btnCancelar_Click(); });
}

void frmFacVentas::colocarMarcoSerie()
{
    if (!FrmSerie)
        return;
    FrmSerie->adjustSize();
    const QSize t = FrmSerie->sizeHint().expandedTo(FrmSerie->minimumSizeHint());
    // Centred across and a third of the free height down: in a window of 1000 by 700, a frame of
    // 340 by 220 goes to (330, 160).
    FrmSerie->setGeometry(QRect(QPoint((width() - t.width()) / 2, (height() - t.height()) / 3), t));
    FrmSerie->raise();
}

void frmFacVentas::resizeEvent(QResizeEvent* evento)
{
    VentanaDocumento::resizeEvent(evento);
    // A hidden frame need not follow the window, because cmdMandarTbai_Click places it again
    // before showing it.
    if (FrmSerie && FrmSerie->isVisible())
        colocarMarcoSerie();
}

// Has three answers: true, false, or nullopt when the read failed and the error has already been
// shown. Callers must stop on nullopt, not take it as "not issued".
std::optional<bool> frmFacVentas::emitido()
{
    if (AnadiendoDocumento() || !HayDocumentos())
        return false;
    try {
        // Asks the database and not the shown row, so an issue made since that row was read is
        // noticed.
        return serieDocumento(bd_, numeroMostrado(), NombreDocumento);
    } catch (const std::exception& e) {
        MostrarError(e);
        return std::nullopt;
    }
}

// Returns true when showing the record has settled the request, and the caller then stops. False
// means there is no record to show and the issue may go on.
bool frmFacVentas::historialSiEnviada()
{
    // An invoice with its TicketBAI record shows where it went.
    if (!TicketBaiActivo || identificadorTbai().isEmpty())
        return false;
    mostrarHistorialTbai();
    return true;
}

QString frmFacVentas::identificadorTbai()
{
    // An empty result means no TicketBAI record. Notes, new documents and an empty window give it
    // without reading the header.
    if (!conSerieLegal() || AnadiendoDocumento() || !HayDocumentos())
        return {};
    // The shown row, read again by every show and refresh.
    return cabecera().valor(QStringLiteral("QrLabel")).toString().left(100);
}

void frmFacVentas::cmdMandarTbai_Click()
{
    if (!VentanaCargada())
        return;
    if (!conSerieLegal()) {
        // Only invoices and rectifying invoices carry a legal series and a TicketBAI record.
        Mensaje(QStringLiteral("Las notas de venta no se emiten en una serie de facturación."), Botones::Aceptar,
                Icono::Informacion, NombreDocumento);
        return;
    }
    if (historialSiEnviada())
        return;
    // With TicketBAI on, a document that already has its series still goes on from here, so that
    // EmitirDocumentoSerie can make the record it lacks.
    const std::optional<bool> yaEmitido = emitido();
    if (!yaEmitido || (!TicketBaiActivo && *yaEmitido))
        return; // issued already (or unreadable): nothing to do
    std::vector<SerieFacturacion> series;
    try {
        series = SeriesFacturasVenta(bd_, NombreDocumento);
    } catch (const std::exception& e) {
        MostrarError(e);
        return;
    }
    if (series.empty()) {
        Mensaje(QStringLiteral("No hay ninguna serie de facturación de ") + NombreDocumento.toLower()
                    + QStringLiteral(". Créela en la ventana de series de facturación antes de emitir la factura."),
                Botones::Aceptar, Icono::Informacion, NombreDocumento);
        return;
    }
    // Emptied each time, or a second press of the button would list the series twice.
    cmbSerie->clear();
    for (const SerieFacturacion& s : series)
        cmbSerie->addItem(s.texto());
    // Row 0 exists, because an empty list of series has already returned.
    cmbSerie->setCurrentIndex(0);
    colocarMarcoSerie();
    FrmSerie->show();
    cmbSerie->setFocus();
}

void frmFacVentas::btnCancelar_Click()
{
    if (FrmSerie)
        FrmSerie->hide();
}

void frmFacVentas::btnSeleccionar_Click()
{
    FrmSerie->hide();
    // The combo holds the display texts from texto(), so the series has to be taken out of the
    // chosen entry. An empty one ends the issue without a message.
    const QString serie = SerieDeEntrada(cmbSerie->currentText());
    if (serie.isEmpty())
        return;
    EmitirDocumentoSerie(serie);
}

void frmFacVentas::EmitirDocumentoSerie(const QString& serie)
{
    // The button's checks are made again here, because the series frame does not block the window
    // and the document on show may have changed while it was open.
    if (!VentanaCargada() || !conSerieLegal())
        return;
    if (historialSiEnviada())
        return;
    const std::optional<bool> yaEmitido = emitido();
    if (!yaEmitido)
        return;
    if (*yaEmitido && !TicketBaiActivo) {
        Mensaje(QStringLiteral("Documento ya emitido no se puede volver a mandar"), Botones::Aceptar, Icono::Ninguno);
        return;
    }
    if (!*yaEmitido) {
        // A refused save stops the issue: only a stored document is issued.
        if (!GuardarDocumento(true) || AnadiendoDocumento() || DocumentoModificado() || !HayDocumentos())
            return;
        // Read after the save, so it is the number the document is stored under.
        const qint32 numero = numeroMostrado();
        ResultadoEmisionFactura r;
        try {
            r = EmitirFacturaEnSerie(bd_, NombreDocumento, numero, serie, ServicioTicketBaiActual());
        } catch (const std::exception& e) {
            // Nothing was numbered: the record that failed took the number back with it.
            MostrarError(e);
            RefrescarDocumento();
            return;
        }
        // A refusal comes back as a result with its reason, not as an exception, and the window is
        // left as it is.
        if (r.estado == ResultadoEmisionFactura::Estado::Rechazada) {
            Mensaje(r.motivo, Botones::Aceptar, Icono::Exclamacion, NombreDocumento);
            return;
        }
        // Refreshed before sending, so the header already carries the legal series when enviarTbai
        // sets the button's caption at its end.
        RefrescarDocumento();
        if (TicketBaiActivo)
            enviarTbai(numero);
        return;
    }
    // Issued without its TicketBAI record (an earlier version, or the
    // switch turned on later): the record is made now and sent.
    const qint32 numero = numeroMostrado();
    // Only an issued document with TicketBaiActivo on gets this far. If the record cannot be made,
    // the method returns before anything is sent.
    try {
        bd_.Transaccion([&] { ServicioTicketBaiActual().FacturaEmitida(bd_, numero, NombreDocumento); });
    } catch (const std::exception& e) {
        MostrarError(e);
        return;
    }
    RefrescarDocumento();
    enviarTbai(numero);
}

void frmFacVentas::enviarTbai(qint32 numero)
{
    // The call names no document, since it sends whatever is pending. Its overall result is
    // therefore not shown; the message about this document is built from numero below.
    const ResultadoEnvioTbai envio = ServicioTicketBaiActual().EnviarPendientes(bd_);
    (void)envio;
    bool lotes = false;
    try {
        lotes = AjustesTbai::Leer().porLotesLroe();
        // Bizkaia sends its invoices in LROE batches: the batch is made ready.
        if (lotes)
            ServicioLroeActual().prepararLore(false);
        // Asked for after the batch has been prepared, so the message reflects the state after
        // that step.
        const AvisoEnvioFactura aviso = AvisoEnvioFacturaTbai(bd_, numero, lotes, NombreDocumento);
        Mensaje(aviso.texto, Botones::Aceptar, aviso.aceptado ? Icono::Informacion : Icono::Exclamacion);
    } catch (const std::exception& e) {
        MostrarError(e);
    }
    // Reached after an error too, so the button's caption is set again in either case.
    despuesDeMostrar();
}

// ------------------------------------------------------------------ save, new, delete

bool frmFacVentas::GuardarDocumento() { return GuardarDocumento(avisarEmitido_); }

void frmFacVentas::ImprimirDocumentoVentana(const QString& formato)
{
    if (!VentanaCargada())
        return;
    // What prints is what is stored: a new or changed document is saved
    // first, with the save's checks and messages; an issued one is refused
    // without a word (it is shown locked).
    avisarEmitido_ = false;
    GuardarDocumento();
    // Set back straight after the save, because later calls of GuardarDocumento() without an
    // argument read this member to decide whether to warn.
    avisarEmitido_ = true;
    VentanaDocumento::ImprimirDocumentoVentana(formato);
}

// The order of the checks matters. An unchanged stored document counts as saved and returns true
// even when it is issued, because changes are tested before the issue. True therefore means
// nothing is left unsaved, not that something was written.
bool frmFacVentas::GuardarDocumento(bool avisar)
{
    if (!VentanaCargada())
        return false;
    if (!AnadiendoDocumento() && !DocumentoModificado())
        return true; // nothing to save
    const std::optional<bool> yaEmitido = emitido();
    if (!yaEmitido)
        return false;
    if (*yaEmitido) {
        // The typed edits stay on screen: the user sees what was refused.
        if (avisar)
            Mensaje(TextoDocumentoEmitido(), Botones::Aceptar, Icono::Ninguno);
        return false;
    }
    // Must come before the base's save, which writes with the receipts and the issue data left in
    // escritura_.
    if (!prepararEscritura())
        return false;
    const bool guardado = VentanaDocumento::GuardarDocumento();
    // The mismatch is a warning about a save that went through, so the method still returns true.
    if (guardado && escritura_->recibosNoCoinciden)
        Mensaje(TextoRecibosNoCoinciden(NombreDocumento), Botones::Aceptar, Icono::Exclamacion, NombreDocumento);
    return guardado;
}

bool frmFacVentas::prepararEscritura()
{
    EstadoEscrituraFactura& e = *escritura_;
    // Starts from a fresh state, so nothing of an earlier save or delete, such as borrarRecibos,
    // carries over into this one.
    e = EstadoEscrituraFactura();
    // The receipts are worked out on the lines as they will be stored.
    ConfirmarEditorAbierto();
    try {
        // The totals come first, because the receipts share out the document's total and would
        // otherwise follow old figures.
        CalcularTotalesVentana();
        e.recibos = recibosDeLaCabecera();
        e.fechaTexto = textoCampo(kFecha);
        e.emision.cliente = ConvertirTextoALong(textoCampo(4));
        e.emision.caja = CodigoCajaRecibos;
        e.emision.lugar = LugarLibramientoEmpresa(bd_);
        // Converted from the text kept just above, so the date in words and the issue date of the
        // receipts come from the same entry.
        e.emision.fechaLibramiento = ConvertirTextoAFecha(e.fechaTexto).date();
        e.emision.estado = EstadoInicialRecibos;
        e.emision.moneda = ajustes().MonedaPrincipal;
    } catch (const ErrorNumerado& error) {
        // An ErrorNumerado is shown by its description alone, any other exception through
        // MostrarError. Both stop the save before anything is written.
        Mensaje(error.descripcion(), Botones::Aceptar, Icono::Informacion, NombreDocumento);
        return false;
    } catch (const std::exception& error) {
        MostrarError(error);
        return false;
    }
    // Unlike the proposal made while typing, which just shows no receipts, the save tells why the
    // terms were refused and stops.
    if (e.recibos.rechazado()) {
        Mensaje(e.recibos.motivo, Botones::Aceptar, Icono::Exclamacion, NombreDocumento);
        return false;
    }
    return true;
}

void frmFacVentas::NuevoDocumento()
{
    VentanaDocumento::NuevoDocumento();
    // The caption changes only if the base did start a new document; otherwise the one set for the
    // shown record stays.
    if (AnadiendoDocumento() && cmdMandarTbai)
        cmdMandarTbai->setText(TicketBaiActivo && conSerieLegal() ? QStringLiteral("Mandar Tbai")
                                                             : QStringLiteral("Emitir Factura"));
}

void frmFacVentas::EliminarDocumento()
{
    if (!VentanaCargada() || AnadiendoDocumento() || !HayDocumentos())
        return;
    const std::optional<bool> yaEmitido = emitido();
    if (!yaEmitido)
        return;
    // Tested before the base's delete begins, so the user is not asked to confirm something that
    // will be refused.
    if (*yaEmitido) {
        Mensaje(TextoDocumentoEmitido(), Botones::Aceptar, Icono::Ninguno);
        return;
    }
    *escritura_ = EstadoEscrituraFactura();
    // The state has just been reset, and the answer about the receipts is put into it by
    // confirmarEliminacion.
    VentanaDocumento::EliminarDocumento();
}

// The result says whether the deletion may go on, while the answer about the receipts travels
// apart in borrarRecibos. Answering No to the question keeps the receipts but still deletes the
// document.
bool frmFacVentas::confirmarEliminacion()
{
    escritura_->borrarRecibos = false;
    // A rectifying invoice is asked about its receipts whether or not it
    // has any; an invoice or a note only when it has some.
    if (NombreDocumento != kRectificativasVenta) {
        int guardados = 0;
        try {
            guardados = ContarRecibosDocumento(bd_, NombreDocumento, numeroMostrado()).total;
        } catch (const std::exception& e) {
            MostrarError(e);
            // If the receipts cannot be counted the deletion is called off, because it could leave
            // some behind without the user being asked.
            return false;
        }
        // Nothing to ask about: the deletion goes on with borrarRecibos still false.
        if (guardados == 0)
            return true;
    }
    const QString pregunta = NombreDocumento == kNotasVenta
                                 ? QStringLiteral("¿Desea eliminar también los cobros de la nota?")
                                 : QStringLiteral("¿Desea eliminar también los recibos de la factura?");
    // Only an explicit Si deletes the receipts; any other reply leaves them.
    escritura_->borrarRecibos = Mensaje(pregunta, Botones::SiNo, Icono::Pregunta, NombreDocumento) == Respuesta::Si;
    return true;
}

} // namespace brv
