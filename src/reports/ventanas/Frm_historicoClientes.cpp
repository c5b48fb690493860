/*
 * Lists a customer's ticket lines and, in a frame lying over the list, shows the ticket of the
 * line clicked. The constructor builds both layers; the first showEvent runs Form_Load, which
 * fills the model from the company database, so `cliente` has to be set before exec(). A click on
 * a row asks the model for its ticket number, reads that ticket anew and fills the frame. One
 * button hides the frame to uncover the list, the other ends the dialog. Exceptions from the reads
 * are caught in the handlers and shown as messages.
 */
#include "reports/ventanas/Frm_historicoClientes.h"

#include "core/Dialogos.h"
#include "core/ModEmpresa.h"
#include "core/RegistroVentanas.h"
#include "core/Reloj.h"
#include "core/modErrores.h"
#include "core/modFormatos.h"
#include "core/ventanas/VentanaPrincipal.h"
#include "platform/print/Superficie.h"
#include "printing/modImportes.h"
#include "reports/HistoricoClientes.h"
#include "reports/ventanas/BotonInforme.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QTableWidget>
#include <QVBoxLayout>

namespace brv {

namespace {

// The columns of msArticulos: caption, width in characters, alignment.
struct ColumnaArticulos {
    const char* titulo;
    int caracteres;
    Qt::Alignment alineacion;
};
// The order here is also the order of `textos` in lstHistorico_Click: both are indexed by the same
// column number, so a column added or moved in one has to change in the other.
constexpr ColumnaArticulos kColumnasArticulos[] = {
    {"Articulo", 15, Qt::AlignLeft | Qt::AlignVCenter},
    {"Descripcion", 25, Qt::AlignLeft | Qt::AlignVCenter},
    {"Cant.", 6, Qt::AlignRight | Qt::AlignVCenter},
    {"Precio", 12, Qt::AlignRight | Qt::AlignVCenter},
    {" Total", 13, Qt::AlignRight | Qt::AlignVCenter},
};

// The picture of the button that puts the detail away: a list with an
// arrow back to it.
QPixmap dibujoVolver()
{
    QPixmap p(32, 32);
    // A new pixmap has undefined contents; without this fill the strokes would be drawn over
    // whatever its memory held.
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(40, 70, 140), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (int y : {8, 16, 24})
        g.drawLine(16, y, 28, y);
    g.drawLine(4, 16, 12, 16);
    g.drawLine(4, 16, 8, 12);
    g.drawLine(4, 16, 8, 20);
    return p;
}

// `valor` separates the two kinds of label: a value is bold and right-aligned, a caption keeps the
// normal weight and the default alignment.
QLabel* etiqueta(QWidget* padre, const QString& nombre, const QString& texto, bool valor)
{
    auto* l = new QLabel(texto, padre);
    l->setObjectName(nombre);
    QFont f = l->font();
    f.setPointSize(12);
    f.setBold(valor);
    l->setFont(f);
    if (valor)
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

} // namespace

Frm_historicoClientes::Frm_historicoClientes(QWidget* padre) : QDialog(padre)
{
    setWindowTitle(QStringLiteral("Historico Clientes"));
    setModal(true);
    // The dialog is the model's parent and deletes it; the list view that uses it below does not
    // take ownership.
    modelo_ = new ModeloHistoricoClientes(this);

    lstHistorico = new QListView(this);
    lstHistorico->setObjectName(QStringLiteral("lstHistorico"));
    lstHistorico->setModel(modelo_);
    // The view measures one row and uses that size for the rest, which keeps a long history quick
    // to lay out. It holds because the rows share one font and one minimum height.
    lstHistorico->setUniformItemSizes(true);
    lstHistorico->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstHistorico->setSelectionMode(QAbstractItemView::SingleSelection);
    lstHistorico->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    {
        // Fixed-pitch, so that the padded parts of the rows line up.
        QFont f(FamiliaImpresion(QStringLiteral("Lucida Console")));
        f.setStyleHint(QFont::Monospace);
        f.setFixedPitch(true);
        f.setPointSizeF(9.75);
        f.setBold(true);
        lstHistorico->setFont(f);
        // Room for 80 characters of the fixed-pitch font plus 40 pixels for the frame and scroll
        // bar. The dialog's opening width is derived from this minimum further down.
        lstHistorico->setMinimumWidth(QFontMetrics(f).horizontalAdvance(QString(80, QLatin1Char('0'))) + 40);
    }
    // Rows a finger can hit on the counter's screen.
    lstHistorico->setStyleSheet(QStringLiteral("QListView::item { min-height: 36px; }"));

    FrmTickets = new QFrame(this);
    FrmTickets->setObjectName(QStringLiteral("FrmTickets"));
    FrmTickets->setFrameShape(QFrame::StyledPanel);
    FrmTickets->setFrameShadow(QFrame::Raised);
    // The frame shares its place with the list, so it must paint its own background or the rows
    // would show through it.
    FrmTickets->setAutoFillBackground(true);
    Label1 = etiqueta(FrmTickets, QStringLiteral("Label1"), QStringLiteral("F.Simplificada:"), false);
    lblFacturaSin = etiqueta(FrmTickets, QStringLiteral("lblFacturaSin"), QString(), true);
    Label2 = etiqueta(FrmTickets, QStringLiteral("Label2"), QStringLiteral("Fecha:"), false);
    lblFecha = etiqueta(FrmTickets, QStringLiteral("lblFecha"), QString(), true);
    lblF1tex = etiqueta(FrmTickets, QStringLiteral("lblF1tex"), QStringLiteral("Efectivo:"), false);
    lblF1Can = etiqueta(FrmTickets, QStringLiteral("lblF1Can"), QString(), true);
    lblF2tex = etiqueta(FrmTickets, QStringLiteral("lblF2tex"), QStringLiteral("Tarjeta:"), false);
    lblF2Can = etiqueta(FrmTickets, QStringLiteral("lblF2Can"), QString(), true);
    Label9 = etiqueta(FrmTickets, QStringLiteral("Label9"), QStringLiteral("Total:"), false);
    lblTotal = etiqueta(FrmTickets, QStringLiteral("lblTotal"), QString(), true);
    lblcambio[1] = etiqueta(FrmTickets, QStringLiteral("lblcambio1"), QStringLiteral("Cambio:"), false);
    lblcambio[0] = etiqueta(FrmTickets, QStringLiteral("lblcambio0"), QString(), true);

    msArticulos = new QTableWidget(0, int(std::size(kColumnasArticulos)), FrmTickets);
    msArticulos->setObjectName(QStringLiteral("msArticulos"));
    msArticulos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    msArticulos->setSelectionMode(QAbstractItemView::NoSelection);
    msArticulos->verticalHeader()->hide();
    msArticulos->verticalHeader()->setDefaultSectionSize(30);
    {
        QFont f = msArticulos->font();
        f.setPointSize(11);
        msArticulos->setFont(f);
        // Widths follow the font: characters times the average character width, plus 12 pixels of
        // margin. With an average of 7 pixels, the 15 characters of the first column give 15 * 7 +
        // 12 = 117.
        const int ancho = QFontMetrics(f).averageCharWidth();
        QStringList titulos;
        for (int c = 0; c < int(std::size(kColumnasArticulos)); ++c) {
            titulos << QString::fromLatin1(kColumnasArticulos[c].titulo);
            msArticulos->setColumnWidth(c, kColumnasArticulos[c].caracteres * ancho + 12);
        }
        // This call creates the header items. It has to come before the alignment loop, since
        // horizontalHeaderItem() returns null for a column that has none.
        msArticulos->setHorizontalHeaderLabels(titulos);
        for (int c = 0; c < int(std::size(kColumnasArticulos)); ++c)
            msArticulos->horizontalHeaderItem(c)->setTextAlignment(kColumnasArticulos[c].alineacion);
        // The description takes the room there is.
        msArticulos->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    }

    cmdExit = BotonInforme(FrmTickets, QStringLiteral("cmdExit"), QStringLiteral("Volver"), 120);
    cmdExit->setPicture(dibujoVolver());
    cmdExit->setPictureSize(1);
    cmdExit->Refresh();
    TobrelButton1 = BotonInforme(this, QStringLiteral("TobrelButton1"), QStringLiteral("Salir"), 120);
    TobrelButton1->setCancel(true);

    auto* cabecera = new QGridLayout;
    cabecera->setHorizontalSpacing(12);
    const std::array<std::pair<QLabel*, QLabel*>, 6> pares{{{Label1, lblFacturaSin},
                                                            {Label2, lblFecha},
                                                            {lblF1tex, lblF1Can},
                                                            {lblF2tex, lblF2Can},
                                                            {Label9, lblTotal},
                                                            {lblcambio[1], lblcambio[0]}}};
    // Two pairs to a row, each taking a caption column and a value column. Pair 3 (lblF2tex,
    // lblF2Can) goes to row 3 / 2 = 1, columns 2 and 3.
    for (int i = 0; i < int(pares.size()); ++i) {
        cabecera->addWidget(pares[size_t(i)].first, i / 2, (i % 2) * 2);
        cabecera->addWidget(pares[size_t(i)].second, i / 2, (i % 2) * 2 + 1);
    }
    // Only the value columns stretch, so spare width goes to the amounts and the captions stay
    // narrow.
    cabecera->setColumnStretch(1, 1);
    cabecera->setColumnStretch(3, 1);
    auto* pieDetalle = new QHBoxLayout;
    pieDetalle->addStretch(1);
    pieDetalle->addWidget(cmdExit);
    auto* detalle = new QVBoxLayout(FrmTickets);
    detalle->addLayout(cabecera);
    detalle->addWidget(msArticulos, 1);
    detalle->addLayout(pieDetalle);
    // Hidden explicitly, so showing the dialog does not show it as well; lstHistorico_Click brings
    // it up.
    FrmTickets->hide();

    // The detail frame lies over the list, in the same place.
    auto* centro = new QGridLayout;
    centro->addWidget(lstHistorico, 0, 0);
    centro->addWidget(FrmTickets, 0, 0);
    auto* pie = new QHBoxLayout;
    pie->addStretch(1);
    pie->addWidget(TobrelButton1);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(centro, 1);
    todo->addLayout(pie);
    resize(std::max(760, lstHistorico->minimumWidth() + 40), 620);

    // `clicked` covers the single click, and `activated` adds the platform's own way of opening an
    // item, such as Enter or a double click. Where both fire for one row, the same ticket is
    // simply read again.
    connect(lstHistorico, &QListView::clicked, this, [this](const QModelIndex& i) { lstHistorico_Click(i.row()); });
    connect(lstHistorico, &QListView::activated, this, [this](const QModelIndex& i) { lstHistorico_Click(i.row()); });
    connect(cmdExit, &TobrelButton::Click, this, &Frm_historicoClientes::cmdExit_Click);
    connect(TobrelButton1, &TobrelButton::Click, this, &Frm_historicoClientes::TobrelButton1_Click);
}

Frm_historicoClientes::~Frm_historicoClientes() = default;

void Frm_historicoClientes::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // A show event can come more than once in a window's life. The flag is set before Form_Load
    // runs, so a show event arriving while its error message is open cannot start a second load.
    if (cargado_)
        return;
    cargado_ = true;
    CentrarFormulario(this);
    Form_Load();
}

void Frm_historicoClientes::Form_Load()
{
    // Emptied before the database is opened, so a failure at either step cannot leave the rows of
    // an earlier load on screen.
    modelo_->Vaciar();
    try {
        dao::Database& bd = AbrirBaseDatosEmpresaAbierta();
        modelo_->Cargar(bd, AjustesCifrasEmpresa(), ConvertirTextoALong(cliente), Hoy());
    } catch (const std::exception& e) {
        // Said, never shown as a customer who bought nothing.
        MostrarError(e);
    }
}

// Blanks the frame except lblFacturaSin, where the caller has just put the number of the ticket
// that failed. The two payment captions go too, because they hold the ticket's own payment names
// once a detail has been shown.
void Frm_historicoClientes::vaciarDetalle()
{
    for (QLabel* l : {lblFecha, lblF1Can, lblF2Can, lblTotal, lblcambio[0], lblcambio[1]})
        l->clear();
    lblF1tex->clear();
    lblF2tex->clear();
    msArticulos->setRowCount(0);
}

void Frm_historicoClientes::lstHistorico_Click(int fila)
{
    const std::optional<qint32> numero = modelo_->NumeroTicket(fila);
    if (!numero)
        return; // the summary row
    // The frame and the number come up before the read. If the read fails, the user still sees
    // which ticket it was, and Volver leads back to the list.
    FrmTickets->show();
    FrmTickets->raise();
    lblFacturaSin->setText(QString::number(*numero));
    DetalleTicket d;
    try {
        d = LeerDetalleTicket(AbrirBaseDatosEmpresaAbierta(), AjustesCifrasEmpresa(), *numero);
    } catch (const std::exception& e) {
        // Nothing of another ticket stays beside this number.
        vaciarDetalle();
        MostrarError(e);
        return;
    }
    lblFecha->setText(d.fecha);
    lblF1tex->setText(d.formaPago1);
    lblF1Can->setText(d.entrega1);
    lblF2tex->setText(d.formaPago2);
    lblF2Can->setText(d.entrega2);
    lblTotal->setText(d.total);
    // The caption follows its amount: a ticket whose `cambio` is empty shows neither, and the next
    // ticket that has one gets the caption back.
    lblcambio[1]->setText(d.cambio.isEmpty() ? QString() : QStringLiteral("Cambio:"));
    lblcambio[0]->setText(d.cambio);
    if (d.lineas.empty()) {
        Mensaje(QStringLiteral("No hay datos que coincidan con la búsqueda especificada,\r\n(o no está bien realizada)"),
                Botones::Aceptar, Icono::Informacion, QStringLiteral("Listados"));
        return;
    }
    // Going through zero rows deletes the previous ticket's cells, so the new rows start without
    // items.
    msArticulos->setRowCount(0);
    msArticulos->setRowCount(int(d.lineas.size()));
    for (int f = 0; f < int(d.lineas.size()); ++f) {
        const LineaDetalleTicket& l = d.lineas[size_t(f)];
        const QString textos[] = {l.articulo, l.descripcion, l.cantidad, l.precio, l.total};
        for (int c = 0; c < int(std::size(textos)); ++c) {
            // The table takes ownership of the cell at setItem() and deletes it when the row goes
            // or another item replaces it.
            auto* celda = new QTableWidgetItem(textos[c]);
            celda->setTextAlignment(kColumnasArticulos[c].alineacion);
            msArticulos->setItem(f, c, celda);
        }
    }
}

// Nothing is reloaded: the list underneath kept its rows and its scroll position while it was
// covered.
void Frm_historicoClientes::cmdExit_Click() { FrmTickets->hide(); }

void Frm_historicoClientes::TobrelButton1_Click() { accept(); }

void RegistrarHistoricoClientes()
{
    // The dialog lives on the stack for one opening: exec() blocks until it is closed, and it is
    // then destroyed, so each opening reads the history afresh. The active window becomes its
    // parent, which keeps it in front of the window that asked. An empty search code leaves
    // `cliente` at its default "0".
    RegistrarVentana(QStringLiteral("Frm_historicoClientes"), [](const AperturaVentana& datos) {
        Frm_historicoClientes v(QApplication::activeWindow());
        if (!datos.CodigoBusqueda.isEmpty())
            v.cliente = datos.CodigoBusqueda;
        v.exec();
    });
}

} // namespace brv
