#include "sales/ventanas/frmFacVentas.h"

#include "compliance/tbai/AjustesTbai.h"
#include "core/Dialogos.h"
#include "core/ModGlobales.h"
#include "core/RegistroVentanas.h"
#include "core/modErrores.h"
#include "core/modFormatos.h"
#include "core/ventanas/ControlesComunes.h"
#include "printing/ImprimirDocumento.h"
#include "schema/ClasesDocumento.h"
#include "ui/ModeloListaFichero.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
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

const QString kFacturas = QStringLiteral("Facturas de Venta");

// A column of a side list: its title, its width in twips and a usual value.
struct ColumnaLista {
    const char* titulo;
    int twips;
    const char* muestra;
};

// The picture of the SMS button: a speech bubble of our own.
QIcon IconoSms()
{
    QPixmap p(24, 24);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    QPainterPath burbuja;
    burbuja.addRoundedRect(QRectF(2, 3, 20, 13), 4, 4);
    burbuja.moveTo(7, 15);
    burbuja.lineTo(6, 21);
    burbuja.lineTo(12, 15);
    g.setPen(QPen(QColor(30, 90, 160), 1.5));
    g.setBrush(QColor(220, 235, 250));
    g.drawPath(burbuja.simplified());
    g.setBrush(QColor(30, 90, 160));
    g.setPen(Qt::NoPen);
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

DescripcionDocumento frmFacVentas::descripcion(const QString& clase) { return DescripcionFacVentas(clase); }

bool frmFacVentas::esFactura() const { return NombreDocumento == kFacturas; }

bool frmFacVentas::tomaTickets() const { return NombreDocumento != kNotasVenta; }

qint32 frmFacVentas::numeroMostrado() const { return cabecera().valor(QStringLiteral("Numero")).toInt(); }

QString frmFacVentas::PalabrasDocumento(int entrada) const
{
    return entrada >= 0 && entrada < int(palabras_.size()) ? palabras_[size_t(entrada)] : QString();
}

void frmFacVentas::ponerJunto(QWidget* control, std::initializer_list<QWidget*> junto)
{
    auto* r = control && control->parentWidget() ? qobject_cast<QGridLayout*>(control->parentWidget()->layout()) : nullptr;
    const int i = r ? r->indexOf(control) : -1;
    if (i < 0)
        return;
    int fila = 0, columna = 0, filas = 1, columnas = 1;
    r->getItemPosition(i, &fila, &columna, &filas, &columnas);
    r->removeWidget(control);
    auto* h = new QHBoxLayout;
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(control, 1);
    for (QWidget* w : junto)
        h->addWidget(w);
    r->addLayout(h, fila, columna, filas, columnas);
}

void frmFacVentas::crearControles()
{
    palabras_ = PalabrasFacVentas(NombreDocumento);
    chkCierreCaja = casilla(QStringLiteral("chkCierreCaja"));
    comAplicar = lista(QStringLiteral("comAplicar"));
    comPortes = lista(QStringLiteral("comPortes"));
    const bool factura = esFactura();

    // Under the fields beside the number: the issue button and the public-sector e-invoice.
    cmdMandarTbai = new QPushButton(TicketBaiActivo ? QStringLiteral("Enviar Tbai") : QStringLiteral("Emitir Factura"), this);
    cmdMandarTbai->setObjectName(QStringLiteral("cmdMandarTbai"));
    cmdSend = new QPushButton(QStringLiteral("Facturae"), this);
    cmdSend->setObjectName(QStringLiteral("cmdSend"));
    cmdSend->setToolTip(QStringLiteral("Datos de la factura electrónica para la Administración"));
    auto* botones = new QHBoxLayout;
    for (QPushButton* b : {cmdMandarTbai, cmdSend}) {
        b->setMinimumHeight(30);
        b->setFocusPolicy(Qt::NoFocus);
        botones->addWidget(b);
    }
    botones->addStretch(1);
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
    btnBuscar[1] = verTicket;
    const int fila = cierre->rowCount();
    cierre->addWidget(etiTickets, fila, 0, Qt::AlignTop);
    cierre->addWidget(lvTickets, fila, 1, 1, 2);
    cierre->addWidget(verTicket, fila, 3, Qt::AlignTop | Qt::AlignLeft);
    for (int f = 0; f < cierre->rowCount(); ++f)
        cierre->setRowStretch(f, f == fila ? 1 : 0);
    connect(verTicket, &QPushButton::clicked, this, [this] { abrirTicketSeleccionado(); });
    connect(lvTickets, &QTreeWidget::itemDoubleClicked, this, [this] { lvTickets_DblClick(); });

    // Page 5: the receipts or collections, their sum and what is pending.
    QGridLayout* recibos = rejillaPagina(4);
    QWidget* pagina4 = recibos->parentWidget();
    lvRecibos = new QTreeWidget(pagina4);
    lvRecibos->setObjectName(QStringLiteral("lvRecibos"));
    recibos->addWidget(lvRecibos, 0, 0, 1, 5);
    recibos->addWidget(new QLabel(QStringLiteral("Suma Recibos:"), pagina4), 1, 0);
    etiImportes[9] = etiquetaImporte(pagina4, QStringLiteral("etiImportes9"));
    recibos->addWidget(etiImportes[9], 1, 1);
    recibos->addWidget(new QLabel(QStringLiteral("Pendiente Cobro:"), pagina4), 1, 2);
    etiImportes[10] = etiquetaImporte(pagina4, QStringLiteral("etiImportes10"));
    recibos->addWidget(etiImportes[10], 1, 3);
    recibos->setColumnStretch(4, 1);
    for (int f = 0; f < recibos->rowCount(); ++f)
        recibos->setRowStretch(f, f == 0 ? 1 : 0);
    connect(lvRecibos, &QTreeWidget::itemDoubleClicked, this, [this] { lvRecibos_DblClick(); });

    prepararListas();

    // A sales note takes no tickets of a cash closing.
    if (!tomaTickets()) {
        for (QWidget* w : std::initializer_list<QWidget*>{lvTickets, etiTickets, verTicket})
            w->hide();
        tabFichero->setTabVisible(3, false);
    }
    // The pages of the lists offer their list.
    connect(tabFichero, &QTabWidget::currentChanged, this, [this](int pagina) {
        QWidget* l = pagina == 3 ? lvTickets : pagina == 4 ? lvRecibos : nullptr;
        if (l && l->isVisible() && l->isEnabled())
            l->setFocus();
    });
}

void frmFacVentas::prepararListas()
{
    const auto preparar = [](QTreeWidget* l, std::initializer_list<ColumnaLista> columnas) {
        l->clear();
        l->setRootIsDecorated(false);
        l->setUniformRowHeights(true);
        l->setSelectionMode(QAbstractItemView::SingleSelection);
        l->setAllColumnsShowFocus(true);
        QStringList titulos;
        for (const ColumnaLista& c : columnas)
            titulos << QString::fromUtf8(c.titulo);
        l->setColumnCount(int(titulos.size()));
        l->setHeaderLabels(titulos);
        int i = 0;
        for (const ColumnaLista& c : columnas) {
            // The widths are given for a smaller font: a column is at least as
            // wide as its title and a usual value, so nothing shows cut.
            l->setColumnWidth(i, std::max({TwipsAPixeles(c.twips), l->fontMetrics().horizontalAdvance(titulos.at(i)) + 18,
                                           l->fontMetrics().horizontalAdvance(QString::fromUtf8(c.muestra)) + 14}));
            l->headerItem()->setTextAlignment(i, Qt::AlignCenter);
            ++i;
        }
    };
    // The amounts are right-aligned row by row.
    preparar(lvTickets, {{"Num.", 550, "20000100"}, {"Fecha", 1000, "00-00-0000"}, {"Total", 800, "9.999,99"}});
    preparar(lvRecibos, {{"Num.", 550, "000000"},
                         {"Vencimiento", 1050, "00-00-0000"},
                         {"Importe", 1050, "9.999,99"},
                         {"Estado", 900, "Pendiente"},
                         {"Banco", 1450, ""},
                         {"Domicilio Banco", 1400, ""},
                         {"Ent.", 575, "0000"},
                         {"Suc.", 575, "0000"},
                         {"DC", 400, "00"},
                         {"Cuenta", 1150, "0000000000"},
                         {"IBAN", 1150, "ES00"}});
}

void frmFacVentas::PrepararRejillas()
{
    PrepararRejillasDocumento();
    prepararListas();
}

// ------------------------------------------------------------------ showing

void frmFacVentas::leerExtra(const dao::Recordset&)
{
    // The legal series and number, as the list shows them.
    fijarTextoCampo(2, ModeloListaFichero::TextoUnido(cabecera().valor(QStringLiteral("SerieE")),
                                                      cabecera().valor(QStringLiteral("NumeroE"))));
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
    lvTickets->clear();
    for (const TicketFactura& t : tickets) {
        auto* item = new QTreeWidgetItem(lvTickets, {QString::number(t.numero), t.fecha,
                                                      FormatearValor(t.importe, MonedaPrincipal)});
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    }
}

void frmFacVentas::mostrarRecibos(qint32 numero)
{
    recibos_ = RecibosDocumento(bd_, NombreDocumento, numero);
    lvRecibos->clear();
    for (const ReciboDocumento& r : recibos_) {
        auto* item = new QTreeWidgetItem(
            lvRecibos, {r.numero, r.vencimiento, FormatearValor(r.importe, r.moneda == 1 ? 1 : 2), r.estado, r.banco,
                        r.domicilioBanco, r.entidad, r.sucursal, r.dc, r.cuenta, r.iban});
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    }
}

void frmFacVentas::limpiarExtra()
{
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
    if (!HayDocumentos() || !cmdMandarTbai)
        return;
    const QString serie = cabecera().valor(QStringLiteral("SerieE")).toString().trimmed();
    cmdMandarTbai->setText(TextoBotonTbai(NombreDocumento, TicketBaiActivo,
                                          cabecera().valor(QStringLiteral("QrLabel")).toString(),
                                          esFactura() && !serie.isEmpty()));
}

void frmFacVentas::despuesDeTotales() { MostrarSumaRecibos(); }

QString frmFacVentas::motivoSoloLectura() const
{
    if (esFactura() && !cabecera().valor(QStringLiteral("SerieE")).toString().trimmed().isEmpty())
        return QStringLiteral("Este documento ya ha sido emitido, no se puede alterar");
    return {};
}

void frmFacVentas::MostrarSumaRecibos()
{
    if (!etiImportes[9] || !etiImportes[10])
        return;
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

QString frmFacVentas::textoSeleccionado(const QTreeWidget* lista)
{
    const QTreeWidgetItem* item = lista->currentItem() ? lista->currentItem() : lista->topLevelItem(0);
    return item ? item->text(0) : QString();
}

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
    AbrirFichaRegistro(QStringLiteral("frmRecibosPagos"), textoSeleccionado(lvRecibos), palabras_[10]);
}

void frmFacVentas::lvTickets_DblClick() { abrirTicketSeleccionado(); }

void frmFacVentas::lvRecibos_DblClick() { abrirReciboSeleccionado(); }

void frmFacVentas::ImprimirReciboSeleccionado()
{
    const QString tabla = palabras_[10];
    if (!VentanaCargada() || tabla.isEmpty() || lvRecibos->topLevelItemCount() == 0)
        return;
    qint32 codigo = 0;
    QString formato;
    try {
        bd_.PrimeraFila(QStringLiteral("SELECT [Codigo], [Descripcion] FROM [Formatos Impresion Documentos] "
                                       "WHERE [Fichero]=? ORDER BY [Codigo]"),
                        {tabla}, [&](const dao::FilaLeida& f) {
                            codigo = f.value(0).toInt();
                            formato = FormatearValor(f.value(0)) + QStringLiteral(" - ") + FormatearValor(f.value(1));
                        });
    } catch (const std::exception& e) {
        MostrarError(e);
        return;
    }
    if (formato.isEmpty())
        return; // no print format of receipts: nothing to print with
    const QString nombre = palabras_[1];
    if (AnadiendoDocumento()) {
        Mensaje(QStringLiteral("No existe ninguna ") + nombre + QStringLiteral(" activa.\nDebe de guardar la ") + nombre
                    + QStringLiteral(" que se está creando."),
                Botones::Aceptar, Icono::Informacion, NombreDocumento);
        return;
    }
    // The receipt chosen before the question: the document may be shown again after it.
    const QString recibo = textoSeleccionado(lvRecibos);
    if (preguntarYVolver())
        return;
    PeticionImpresionDocumento p;
    p.tabla = tabla;
    p.CodigoFormato = codigo;
    p.CodigoRegistro = recibo;
    p.etiFormato2 = formato;
    try {
        ImprimirDocumento(p);
    } catch (const std::exception& e) {
        MostrarError(e);
    }
}

void frmFacVentas::btnSMS_MouseDown()
{
    AperturaVentana datos;
    datos.DestinatarioInicio = textoCampo(17);
    try {
        AbrirVentanaRegistrada(QStringLiteral("frmUtiSMS"), datos);
    } catch (const std::exception& e) {
        MostrarError(e);
    }
}

void frmFacVentas::cmdSend_Click()
{
    if (!esFactura())
        return;
    AperturaVentana datos;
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
        datos.NombreDocumento = kFacturas;
        datos.modal = true;
        AbrirVentanaRegistrada(lotes ? QStringLiteral("frmtbaiLore") : QStringLiteral("frmTbaiHistorico"), datos);
    } catch (const std::exception& e) {
        MostrarError(e);
    }
}

void frmFacVentas::cmdMandarTbai_Click()
{
    if (!VentanaCargada())
        return;
    const bool emitida = esFactura() && !cabecera().valor(QStringLiteral("SerieE")).toString().trimmed().isEmpty();
    if (HayDocumentos() && !AnadiendoDocumento()) {
        // An invoice with its TicketBAI record shows where it went.
        if (esFactura() && TicketBaiActivo && !cabecera().valor(QStringLiteral("QrLabel")).toString().isEmpty()) {
            mostrarHistorialTbai();
            return;
        }
        if (!TicketBaiActivo && emitida)
            return; // issued already: nothing more to do
    }
    Mensaje(TextoOrdenNoDisponible(cmdMandarTbai->text()), Botones::Aceptar, Icono::Informacion, NombreDocumento);
}

// ------------------------------------------------------------------ commands not built yet

bool frmFacVentas::GuardarDocumento()
{
    if (!AnadiendoDocumento() && !DocumentoModificado())
        return true; // nothing to save
    Mensaje(TextoOrdenNoDisponible(QStringLiteral("Guardar")), Botones::Aceptar, Icono::Informacion, NombreDocumento);
    return false;
}

void frmFacVentas::NuevoDocumento()
{
    Mensaje(TextoOrdenNoDisponible(QStringLiteral("Añadir")), Botones::Aceptar, Icono::Informacion, NombreDocumento);
}

void frmFacVentas::EliminarDocumento()
{
    Mensaje(TextoOrdenNoDisponible(QStringLiteral("Eliminar")), Botones::Aceptar, Icono::Informacion, NombreDocumento);
}

} // namespace brv
