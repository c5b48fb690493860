/*
 * Builds the till record window: a master-file form whose first tab edits the record, and three
 * further tabs that show statistics, monthly accumulations and documents of the till on request. A
 * refresh method reads the till code and the tab's options, calls the calculation functions and
 * fills its table. The monthly and document results are also kept in acumulados_ and documentos_,
 * and the chart, the selection total and the opening of a document read those, not the cell text.
 * Loading a record, or changing a period or a company box, empties the figures, so the user has to
 * refresh again. Tab numbers 0 to 3 tie the grids, the keys and the printing together.
 */
#include "cash/ventanas/frmcajas.h"

#include "cash/ModCajas.h"
#include "cash/ModIngresosGastos.h"
#include "core/ModGlobales.h"
#include "core/Reloj.h"
#include "core/modErrores.h"
#include "core/modFormatos.h"
#include "core/ventanas/ControlesComunes.h"
#include "core/ventanas/Teclado.h"
#include "core/Dialogos.h"
#include "core/RecorridoEmpresas.h"
#include "core/RegistroVentanas.h"
#include "cash/ventanas/ImprimirCifrasCaja.h"
#include "printing/modImportes.h"
#include "ui/CampoFecha.h"

#include <QChart>
#include <QChartView>
#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QKeyEvent>
#include <QLineSeries>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QValueAxis>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>

namespace brv {

namespace {

// Indexes by which campo() finds a field. They need not follow the order of the list in
// DescripcionCajas, where kSaldo comes third. ImprimirCifras writes the first two as plain 0 and 1
// on bdCampo, so renumbering has to reach there too. kNotas is used by crearNotas and has no entry
// in that list.
constexpr int kCodigo = 0, kNombre = 1, kUbicacion = 2, kNotas = 3, kSaldo = 4;

// The second-series switch only shows or hides menu items: a till's figures,
// months and documents always count the collections and payments of notes.
constexpr bool kContarNotasCaja = true;

// Gives the three figure tables the same behaviour: cells cannot be edited and a click takes the
// whole row, which the selection total and the printing of selected rows build on. The object name
// is read as Latin-1, so keep it plain ASCII.
QTableWidget* lista(QWidget* padre, const char* nombre)
{
    auto* l = new QTableWidget(padre);
    l->setObjectName(QString::fromLatin1(nombre));
    l->setEditTriggers(QAbstractItemView::NoEditTriggers);
    l->setSelectionBehavior(QAbstractItemView::SelectRows);
    l->verticalHeader()->hide();
    l->horizontalHeader()->setStretchLastSection(true);
    return l;
}

// A new picker starts at today's date, so a period ticked without touching its pickers runs from
// today to today.
QDateEdit* fecha(QWidget* padre)
{
    auto* d = new CampoFecha(Hoy(), padre);
    d->setMinimumHeight(32);
    return d;
}


// The pictures of the figure tabs' toolbars, drawn here (the program's own).
enum class DibujoCifras { Tabla, Grafico, Actualizar, Imprimir, ImprimirSeleccion, VerDocumento };

// Paints one picture on a transparent 32 by 32 pixmap. Positions are fractions of the side, so a
// different side scales the shapes, but pen widths and corner radii are in pixels and would stay
// as they are.
QIcon IconoCifrasCaja(DibujoCifras dibujo)
{
    constexpr qreal l = 32;
    QPixmap lienzo{int(l), int(l)};
    lienzo.fill(Qt::transparent);
    QPainter p(&lienzo);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor tinta(40, 70, 120);
    p.setPen(QPen(tinta, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Painting order makes the depth: the body covers the foot of the sheet going in, and the
    // printed sheet is then painted over the lower part of the body. Both sheets take the given
    // colour, which is how the two print buttons differ.
    const auto impresora = [&p, l](const QColor& papel) {
        p.setBrush(papel);
        p.drawRect(QRectF(0.3 * l, 0.1 * l, 0.4 * l, 0.3 * l)); // the sheet going in
        p.setBrush(QColor(200, 205, 215));
        p.drawRoundedRect(QRectF(0.12 * l, 0.38 * l, 0.76 * l, 0.32 * l), 3, 3);
        p.setBrush(papel);
        p.drawRect(QRectF(0.3 * l, 0.6 * l, 0.4 * l, 0.3 * l)); // the printed sheet
    };
    switch (dibujo) {
    case DibujoCifras::Tabla:
        p.setBrush(Qt::white);
        p.drawRect(QRectF(0.12 * l, 0.18 * l, 0.76 * l, 0.64 * l));
        for (qreal y : {0.39, 0.6})
            p.drawLine(QPointF(0.12 * l, y * l), QPointF(0.88 * l, y * l));
        p.drawLine(QPointF(0.4 * l, 0.18 * l), QPointF(0.4 * l, 0.82 * l));
        break;
    case DibujoCifras::Grafico:
        p.drawLine(QPointF(0.12 * l, 0.86 * l), QPointF(0.9 * l, 0.86 * l));
        p.setBrush(QColor(60, 140, 200));
        // The three bars stand on the same base line because top and height add up to 0.86: the
        // first is 0.56 + 0.30, the last 0.20 + 0.66.
        for (int i = 0; i < 3; ++i)
            p.drawRect(QRectF((0.2 + 0.24 * i) * l, (0.56 - 0.18 * i) * l, 0.16 * l, (0.3 + 0.18 * i) * l));
        break;
    case DibujoCifras::Actualizar: {
        p.setPen(QPen(QColor(30, 140, 80), 3, Qt::SolidLine, Qt::RoundCap));
        // Arc angles are in sixteenths of a degree, counted counter-clockwise from three o'clock.
        // The arc starts at 60 degrees and covers 280, which leaves an 80 degree gap on the right,
        // and the arrow head sits at the 60 degree end.
        p.drawArc(QRectF(0.18 * l, 0.18 * l, 0.64 * l, 0.64 * l), 60 * 16, 280 * 16);
        QPainterPath punta; // the arrow head at the end of the arc
        punta.moveTo(0.6 * l, 0.06 * l);
        punta.lineTo(0.8 * l, 0.24 * l);
        punta.lineTo(0.54 * l, 0.3 * l);
        punta.closeSubpath();
        // The head is filled without an outline, as the 3 pixel pen would fatten it at this size.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 140, 80));
        p.drawPath(punta);
        break;
    }
    case DibujoCifras::Imprimir:
        impresora(Qt::white);
        break;
    case DibujoCifras::ImprimirSeleccion:
        impresora(QColor(255, 230, 120)); // the selected rows, highlighted
        p.drawLine(QPointF(0.36 * l, 0.75 * l), QPointF(0.64 * l, 0.75 * l));
        break;
    case DibujoCifras::VerDocumento:
        p.setBrush(Qt::white);
        p.drawRect(QRectF(0.14 * l, 0.08 * l, 0.5 * l, 0.68 * l));
        for (qreal y : {0.24, 0.36, 0.48})
            p.drawLine(QPointF(0.22 * l, y * l), QPointF(0.56 * l, y * l));
        p.setBrush(QColor(220, 235, 250));
        p.drawEllipse(QPointF(0.6 * l, 0.62 * l), 0.16 * l, 0.16 * l); // a magnifying glass
        p.setPen(QPen(tinta, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(0.72 * l, 0.74 * l), QPointF(0.9 * l, 0.92 * l));
        break;
    }
    // Painting is ended before the pixmap is copied into the icon, because a pixmap should not be
    // shared while a painter is still active on it.
    p.end();
    return QIcon(lienzo);
}

// A picture button of a figure tab's toolbar: its tooltip names it and its
// key, and it is as large as a finger needs.
QPushButton* BotonCifrasCaja(QWidget* padre, DibujoCifras dibujo, const QString& consejo)
{
    auto* b = new QPushButton(padre);
    b->setIcon(IconoCifrasCaja(dibujo));
    b->setIconSize(QSize(32, 32));
    b->setFixedSize(56, 48);
    b->setToolTip(consejo);
    // The button has no text, so the tooltip's words are also given to screen readers.
    b->setAccessibleName(consejo);
    return b;
}

// A row of toolbar buttons, with a gap where the toolbar has a separator (a
// null entry).
QHBoxLayout* BarraCifrasCaja(std::initializer_list<QWidget*> botones)
{
    auto* barra = new QHBoxLayout;
    barra->setSpacing(4);
    for (QWidget* b : botones) {
        if (b)
            barra->addWidget(b);
        else
            barra->addSpacing(14);
    }
    // The closing stretch takes the spare width and keeps the buttons together at the left. The
    // layout has no parent yet, so the caller must add it to a grid.
    barra->addStretch(1);
    return barra;
}

} // namespace

// Describes the table, fields, list columns and tabs from which the base window is built. The
// position of a title in pestanas is the tab number used by crearControles, teclaExtra and
// ImprimirCifras, so a tab moved or inserted here means changing the numbers there.
DescripcionFichero DescripcionCajas()
{
    DescripcionFichero d;
    d.tabla = kTablaCajas;
    d.titulo = QStringLiteral("Cajas");
    d.nombreVentana = QStringLiteral("frmCajas");
    d.areaPermiso = QStringLiteral("C9");
    d.palabras = PalabrasRegistro::Para(QStringLiteral("caja"), Genero::Femenino);
    d.campos = {{kCodigo, QStringLiteral("Codigo"), QStringLiteral("Código:"), 6, false, true},
                {kNombre, QStringLiteral("Nombre"), QStringLiteral("Nombre:"), 40, true},
                {kSaldo, QStringLiteral("Saldo Inicial"), QStringLiteral("Saldo Inicial:"), 14},
                {kUbicacion, QStringLiteral("Ubicacion"), QStringLiteral("Ubicación:"), 40}};
    d.columnas = {{QStringLiteral("Cod."), QStringLiteral("Codigo"), 800, 6},
                  {QStringLiteral("Nombre"), QStringLiteral("Nombre"), 2100}};
    d.pestanas = {QStringLiteral(" Datos &Generales"), QStringLiteral("&Estadísticas"), QStringLiteral("&Acumulados"),
                  QStringLiteral("&Documentos")};
    d.pestanasRegistro = 1;
    d.codigosProtegidos = {kCajaProtegida};
    return d;
}

frmcajas::frmcajas(QWidget* padre) : VentanaFicheroCaja(DescripcionCajas(), padre)
{
    setObjectName(QStringLiteral("frmcajas"));
    // Loading starts from this body, where virtual calls reach this class's own versions; during a
    // base constructor they would not.
    cargar();
}

// Completes the four tab grids in order, 0 for the record and 1 to 3 for the figures. Widgets are
// created and filled before their signals are connected, so filling them does not run the clearing
// code on a tab that is half built.
void frmcajas::crearControles()
{
    // The opening balance: amount keys with a sign, right-aligned, and its
    // value in the other currency beside it.
    QLineEdit* saldo = campo(kSaldo);
    saldo->setAlignment(Qt::AlignRight);
    InstalarFiltroCampo(saldo, TipoCampo::DecimalConSigno);
    QGridLayout* r = rejilla(0);
    int filaSaldo = 0, col = 0, ext = 0, ext2 = 0;
    // The balance field is already in the grid, so its row is looked up and the other currency's
    // labels go into columns 2 and 3 of that row. The column and the two spans are returned as
    // well but not needed.
    r->getItemPosition(r->indexOf(saldo), &filaSaldo, &col, &ext, &ext2);
    etiEuro4 = new QLabel(r->parentWidget());
    etiEuro4->setObjectName(QStringLiteral("etiEuro4"));
    etiEuro4->setFrameShape(QFrame::Panel);
    etiEuro4->setFrameShadow(QFrame::Sunken);
    etiEuro4->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    etiEuro4->setMinimumWidth(120);
    etiEuro4->setVisible(MonedaDual);
    r->addWidget(etiEuro4, filaSaldo, 2);
    // Names the currency that is not the main one: with main currency 1 it shows 2, and otherwise
    // 1. Like its amount label, it is visible only when MonedaDual is set at the time the window
    // is built.
    picMoneda4 = new QLabel(TextoDeMoneda(MonedaPrincipal == 1 ? 2 : 1), r->parentWidget());
    picMoneda4->setObjectName(QStringLiteral("picMoneda4"));
    picMoneda4->setVisible(MonedaDual);
    r->addWidget(picMoneda4, filaSaldo, 3);
    // textChanged also fires when code sets the text, so the converted amount follows a record
    // being loaded and the rewriting done in campoAbandonado, not just typing.
    connect(saldo, &QLineEdit::textChanged, this, [this] { mostrarOtraMoneda(); });
    crearNotas(kNotas, r, filaLibre(0));

    // Statistics: two columns without captions, the second right-aligned; the period.
    QGridLayout* e = rejilla(1);
    // The numbering crosses over between the arrays: chkFecha[1] goes with pickers 2 and 3 here,
    // while chkFecha[0] goes with pickers 0 and 1 on the documents tab. The chkIncluir boxes
    // follow the tabs instead: 0 statistics, 1 accumulations, 2 documents.
    chkFecha[1] = new QCheckBox(QStringLiteral("Entre fechas"), e->parentWidget());
    DTPicker1[2] = fecha(e->parentWidget());
    DTPicker1[3] = fecha(e->parentWidget());
    chkIncluir[0] = new QCheckBox(QStringLiteral("Incluir &otras empresas."), e->parentWidget());
    e->addWidget(chkFecha[1], 0, 0);
    e->addWidget(DTPicker1[2], 0, 1);
    e->addWidget(DTPicker1[3], 0, 2);
    e->addWidget(chkIncluir[0], 0, 3);
    toolEstadisticasActualizar =
        BotonCifrasCaja(e->parentWidget(), DibujoCifras::Actualizar, QStringLiteral("Actualizar (F5)"));
    {
        const auto [todo, seleccion] = botonesImprimir(e->parentWidget(), 1);
        e->addLayout(BarraCifrasCaja({toolEstadisticasActualizar, nullptr, todo, seleccion}), 1, 0, 1, 5);
    }
    connect(toolEstadisticasActualizar, &QPushButton::clicked, this, &frmcajas::CalcularEstadisticasCaja);
    lvEstadisticas = lista(e->parentWidget(), "lvEstadisticas");
    lvEstadisticas->setColumnCount(2);
    lvEstadisticas->horizontalHeader()->hide();
    lvEstadisticas->setColumnWidth(0, TwipsAPixeles(2000));
    lvEstadisticas->setColumnWidth(1, TwipsAPixeles(2000));
    e->addWidget(lvEstadisticas, 2, 0, 1, 5);
    e->setRowStretch(2, 100);
    e->setColumnStretch(1, 0);
    e->setColumnStretch(3, 1);
    // One call does both jobs: it empties figures worked out for the other period and enables or
    // disables the two pickers to match the box.
    connect(chkFecha[1], &QCheckBox::toggled, this, [this] { LimpiarEstadisticasCaja(); });

    // Monthly accumulations.
    QGridLayout* a = rejilla(2);
    chkIncluir[1] = new QCheckBox(QStringLiteral("Incluir &otras empresas."), a->parentWidget());
    QWidget* pa = a->parentWidget();
    toolAcumuladosTabla = BotonCifrasCaja(pa, DibujoCifras::Tabla, QStringLiteral("Tabla (F2)"));
    toolAcumuladosGrafico = BotonCifrasCaja(pa, DibujoCifras::Grafico, QStringLiteral("Gráfico (F3)"));
    toolAcumuladosActualizar = BotonCifrasCaja(pa, DibujoCifras::Actualizar, QStringLiteral("Actualizar (F5)"));
    toolAcumuladosTabla->setCheckable(true);
    toolAcumuladosGrafico->setCheckable(true);
    // Auto-exclusive buttons under one parent act like radio buttons: checking one unchecks the
    // other, and clicking the checked one leaves it checked, so exactly one view is marked.
    toolAcumuladosTabla->setAutoExclusive(true);
    toolAcumuladosGrafico->setAutoExclusive(true);
    toolAcumuladosTabla->setChecked(true);
    comAcumulados1 = new QComboBox(pa);
    comAcumulados2 = new QComboBox(pa);
    // The entries follow the order of ClasesCajaActivas, because RedibujarGrafico uses the chosen
    // position as an index into that same list. Sorting the box or adding an entry in front would
    // plot the wrong kind.
    for (const ClaseDocumentoCaja* c : ClasesCajaActivas(kContarNotasCaja))
        comAcumulados1->addItem(c->datoGrafico);
    // RedibujarGrafico compares these captions as text to choose the drawing, and a caption it
    // does not recognise is drawn as a plain line. Rewording one means changing the comparison as
    // well.
    comAcumulados2->addItems({QStringLiteral("B. Verticales"), QStringLiteral("Líneas"), QStringLiteral("Area"),
                              QStringLiteral("Paso")});
    // Both choosers concern the chart alone and start hidden, as the table is the first view
    // shown.
    for (QComboBox* c : {comAcumulados1, comAcumulados2}) {
        c->setToolTip(QStringLiteral("Establece el orden de los documentos"));
        c->setMinimumHeight(36);
        c->hide();
    }
    {
        const auto [todo, seleccion] = botonesImprimir(pa, 2);
        a->addLayout(BarraCifrasCaja({toolAcumuladosTabla, toolAcumuladosGrafico, nullptr, toolAcumuladosActualizar,
                                      nullptr, todo, seleccion}),
                     0, 0, 1, 6);
    }
    a->addWidget(chkIncluir[1], 1, 0, 1, 2);
    a->addWidget(comAcumulados1, 1, 2, 1, 2);
    a->addWidget(comAcumulados2, 1, 4);
    lvAcumulados = lista(pa, "lvAcumulados");
    {
        QStringList titulos{QStringLiteral("Mes y Año")};
        // Column 0 is the month and each kind adds a count and an amount, so kind k has columns 2k
        // + 1 and 2k + 2. CalcularAcumuladosCaja fills the cells by the same rule.
        for (const ClaseDocumentoCaja* c : ClasesCajaActivas(kContarNotasCaja))
            titulos << c->columnaNumero << c->columnaImporte;
        lvAcumulados->setColumnCount(int(titulos.size()));
        lvAcumulados->setHorizontalHeaderLabels(titulos);
        // Turns off the stretching set by lista(), so the last amount column keeps the same width
        // as the others.
        lvAcumulados->horizontalHeader()->setStretchLastSection(false);
        // Odd columns hold counts and get the narrow width; even ones hold amounts, which may show
        // two currencies, and get the wide one.
        for (int k = 1; k < titulos.size(); ++k)
            lvAcumulados->setColumnWidth(k, TwipsAPixeles(k % 2 ? 1100 : 2300));
    }
    a->addWidget(lvAcumulados, 2, 0, 1, 6);
    graAcumulados = new QChartView(new QChart, pa);
    graAcumulados->setObjectName(QStringLiteral("graAcumulados"));
    graAcumulados->chart()->legend()->hide();
    graAcumulados->hide();
    a->addWidget(graAcumulados, 2, 0, 1, 6); // the same place as the table: one shows at a time
    a->setRowStretch(2, 100);
    a->setColumnStretch(5, 1);
    connect(toolAcumuladosActualizar, &QPushButton::clicked, this, &frmcajas::CalcularAcumuladosCaja);
    // Switches the table against the chart and its two choosers. It is copied into the two
    // connections below, so it may outlive this function; all it holds is the window pointer.
    auto vista = [this](bool grafico) {
        lvAcumulados->setVisible(!grafico);
        graAcumulados->setVisible(grafico);
        comAcumulados1->setVisible(grafico);
        comAcumulados2->setVisible(grafico);
    };
    // These react to clicked, which click() also emits, so F2 and F3 in teclaExtra take the same
    // path as the mouse.
    connect(toolAcumuladosTabla, &QPushButton::clicked, this, [vista] { vista(false); });
    connect(toolAcumuladosGrafico, &QPushButton::clicked, this, [vista] { vista(true); });
    // activated fires when the user picks an entry, not when code changes the index, so filling
    // the boxes draws nothing.
    connect(comAcumulados1, &QComboBox::activated, this, &frmcajas::RedibujarGrafico);
    connect(comAcumulados2, &QComboBox::activated, this, &frmcajas::RedibujarGrafico);

    // Documents: the kind chooser and the period.
    QGridLayout* d = rejilla(3);
    comTipDocumentos = new QComboBox(d->parentWidget());
    comTipDocumentos->setObjectName(QStringLiteral("comTipDocumentos"));
    comTipDocumentos->setMinimumHeight(32);
    // Entry 0 stands for every kind. The text of any other entry is what CalcularDocumentosCaja
    // hands to BuscarClaseCaja, so these captions work as lookup keys and not just as labels.
    comTipDocumentos->addItems({QStringLiteral("[Todos]"), QStringLiteral("Tickets de Venta"),
                                QStringLiteral("Recibos de Clientes"), QStringLiteral("Ingresos"),
                                QStringLiteral("Pagos a Proveedores"), QStringLiteral("Pagos a Representantes"),
                                QStringLiteral("Pagos a Empleados"), QStringLiteral("Gastos")});
    comTipDocumentos->addItems({QStringLiteral("Cobros de Notas de Venta"), QStringLiteral("Pagos de Notas de Compra")});
    comTipDocumentos->setCurrentIndex(0);
    chkFecha[0] = new QCheckBox(QStringLiteral("Entre fechas"), d->parentWidget());
    DTPicker1[0] = fecha(d->parentWidget());
    DTPicker1[1] = fecha(d->parentWidget());
    chkIncluir[2] = new QCheckBox(QStringLiteral("Incluir &otras empresas."), d->parentWidget());
    d->addWidget(comTipDocumentos, 0, 0, 1, 2);
    d->addWidget(chkIncluir[2], 0, 2, 1, 2);
    d->addWidget(chkFecha[0], 1, 0);
    d->addWidget(DTPicker1[0], 1, 1);
    d->addWidget(DTPicker1[1], 1, 2);
    QWidget* pd = d->parentWidget();
    toolDocumentosActualizar = BotonCifrasCaja(pd, DibujoCifras::Actualizar, QStringLiteral("Actualizar (F5)"));
    toolDocumentosVer = BotonCifrasCaja(pd, DibujoCifras::VerDocumento, QStringLiteral("Ver Documento (F6)"));
    {
        const auto [todo, seleccion] = botonesImprimir(pd, 3);
        d->addLayout(BarraCifrasCaja({toolDocumentosActualizar, toolDocumentosVer, nullptr, todo, seleccion}), 0, 4,
                     2, 3);
    }
    lvDocumentos = lista(pd, "lvDocumentos");
    // Several rows can be picked at once, which gives the second total line its purpose.
    lvDocumentos->setSelectionMode(QAbstractItemView::ExtendedSelection);
    d->addWidget(lvDocumentos, 2, 0, 1, 7);
    d->setRowStretch(2, 100);
    auto* cifras = new QGridLayout;
    Label50 = new QLabel(QStringLiteral("Saldo:"), pd);
    Label51 = new QLabel(QStringLiteral("Saldo Seleccionados:"), pd);
    for (int i = 0; i < 2; ++i) {
        etiNombre[size_t(i)] = new QLabel(pd);
        etiEuro[size_t(i)] = new QLabel(pd);
        for (QLabel* l : {etiNombre[size_t(i)], etiEuro[size_t(i)]}) {
            l->setFrameShape(QFrame::Panel);
            l->setFrameShadow(QFrame::Sunken);
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            l->setMinimumWidth(140);
        }
        etiEuro[size_t(i)]->setVisible(MonedaDual);
        cifras->addWidget(i ? Label51 : Label50, i, 0);
        cifras->addWidget(etiNombre[size_t(i)], i, 1);
        cifras->addWidget(etiEuro[size_t(i)], i, 2);
    }
    cifras->setColumnStretch(3, 1);
    d->addLayout(cifras, 3, 0, 1, 5);
    connect(toolDocumentosActualizar, &QPushButton::clicked, this, &frmcajas::CalcularDocumentosCaja);
    connect(toolDocumentosVer, &QPushButton::clicked, this, &frmcajas::VerDocumentoCaja);
    connect(lvDocumentos, &QTableWidget::itemSelectionChanged, this, &frmcajas::SumarSeleccionadosCaja);
    // The signal's row and column are dropped, and VerDocumentoCaja works from the current row, so
    // it can also serve the button and F6.
    connect(lvDocumentos, &QTableWidget::cellDoubleClicked, this, &frmcajas::VerDocumentoCaja);
    // A list of another kind no longer fits the chooser, so it is emptied. The test for entry 0 is
    // the one SumarSeleccionadosCaja passes to CifraDeFilas, so captions and figures switch
    // between balance and sum together.
    connect(comTipDocumentos, &QComboBox::currentIndexChanged, this, [this] {
        LimpiarDocumentosCaja();
        const bool todos = comTipDocumentos->currentIndex() == 0;
        Label50->setText(todos ? QStringLiteral("Saldo:") : QStringLiteral("Suma:"));
        Label51->setText(todos ? QStringLiteral("Saldo Seleccionados:") : QStringLiteral("Suma Seleccionados:"));
    });
    connect(chkFecha[0], &QCheckBox::toggled, this, [this] { LimpiarDocumentosCaja(); });
    // Changing either end of the period empties the list, so the rows on show belong to the dates
    // on show. ImprimirCifras relies on this when it prints the pickers' text as the period.
    for (int i : {0, 1})
        connect(DTPicker1[size_t(i)], &QDateEdit::dateChanged, this, [this] { LimpiarDocumentosCaja(); });
    for (int i : {2, 3})
        connect(DTPicker1[size_t(i)], &QDateEdit::dateChanged, this, [this] { LimpiarEstadisticasCaja(); });
    d->setColumnStretch(1, 0);
    d->setColumnStretch(3, 1);
    // Each box governs the refresh of its own tab, yet a click on one of them empties the figures
    // of all three.
    for (QCheckBox* c : {chkIncluir[0], chkIncluir[1], chkIncluir[2]})
        connect(c, &QCheckBox::clicked, this, [this] { limpiarCifras(); });
    // The box starts unticked, so this first call leaves the statistics pickers disabled.
    LimpiarEstadisticasCaja();
}

void frmcajas::leerExtra(const dao::Recordset& rs)
{
    leerNotas(rs);
}

void frmcajas::limpiarExtra()
{
    Observaciones->clear();
    etiEuro4->clear();
    limpiarCifras();
}

void frmcajas::habilitarExtra(bool activo)
{
    Observaciones->setEnabled(activo);
    // The element type is spelled out because the list mixes table and combo box pointers, from
    // which the compiler could not deduce a common type.
    for (QWidget* w : std::initializer_list<QWidget*>{lvEstadisticas, lvAcumulados, lvDocumentos, comTipDocumentos})
        w->setEnabled(activo);
}

void frmcajas::escribirExtra(dao::Recordset& rs)
{
    escribirNotas(rs);
}

// The warning is based on the till's documents in the open company's database. A key that does not
// convert to a number is looked up as till 0.
QString frmcajas::avisoEliminar(const QVariant& clave)
{
    return AvisoCajaConDocumentos(DocumentosDeCaja(BaseDatosEmpresaAbierta, clave.toInt()));
}

// Figures from the record shown before would otherwise stay under the new till's name. They are
// emptied, not worked out again, so moving through records does not run the calculations.
void frmcajas::despuesDeLeer()
{
    limpiarCifras();
}

// Returns true when the key has been used. F5 refreshes and F8 or F9 prints on tabs 1 to 3, F2 and
// F3 belong to the accumulations and F6 to the documents. Everything else, including a key pressed
// with a modifier, goes on to teclaNotas.
bool frmcajas::teclaExtra(QKeyEvent* evento)
{
    if (evento->modifiers() == Qt::NoModifier) {
        const int pestana = tabFichero->currentIndex();
        const int k = evento->key();
        if (k == Qt::Key_F5 && pestana >= 1 && pestana <= 3) {
            if (pestana == 1)
                CalcularEstadisticasCaja();
            else if (pestana == 2)
                CalcularAcumuladosCaja();
            else
                CalcularDocumentosCaja();
            return true;
        }
        // The key presses the real button instead of switching the view directly, so the checked
        // mark and the visible view stay in step.
        if (pestana == 2 && (k == Qt::Key_F2 || k == Qt::Key_F3)) {
            (k == Qt::Key_F2 ? toolAcumuladosTabla : toolAcumuladosGrafico)->click();
            return true;
        }
        if ((k == Qt::Key_F8 || k == Qt::Key_F9) && pestana >= 1 && pestana <= 3) {
            ImprimirCifras(pestana, k == Qt::Key_F9);
            return true;
        }
        if (pestana == 3 && k == Qt::Key_F6) {
            VerDocumentoCaja();
            return true;
        }
    }
    return teclaNotas(evento);
}

void frmcajas::campoAbandonado(int indice)
{
    // The opening balance is rewritten with the decimals of the main
    // currency; a text that changes so counts as a change of the till.
    if (indice != kSaldo)
        return;
    QLineEdit* saldo = campo(kSaldo);
    // An empty text, or one that LeerNumeroRegional does not accept, is left as typed. Setting the
    // text fires textChanged, which refreshes the amount in the other currency.
    if (!saldo->text().isEmpty() && LeerNumeroRegional(saldo->text()))
        saldo->setText(FormatearValor(ConvertirTextoASingle(saldo->text()), MonedaPrincipal));
}

// Once a save made with Enter is done, returns to the first tab and puts the cursor in the
// location field. A disabled field is passed over, and the focus is then left where it was.
void frmcajas::despuesDeGuardarConIntro()
{
    tabFichero->setCurrentIndex(0);
    if (QLineEdit* ubicacion = campo(kUbicacion); ubicacion->isEnabled())
        ubicacion->setFocus();
}

namespace {

// A tab's date pickers take a period only while its "Entre fechas" box is ticked.
void ActivarPeriodo(const QCheckBox* entreFechas, QDateEdit* desde, QDateEdit* hasta)
{
    // With no box there is no period to switch, and the pickers are not dereferenced.
    if (!entreFechas)
        return;
    desde->setEnabled(entreFechas->isChecked());
    hasta->setEnabled(entreFechas->isChecked());
}

} // namespace

void frmcajas::limpiarCifras()
{
    LimpiarEstadisticasCaja();
    LimpiarAcumuladosCaja();
    LimpiarDocumentosCaja();
}

void frmcajas::LimpiarEstadisticasCaja()
{
    // The table may be asked to clear before it has been built, and then there is nothing to do.
    if (!lvEstadisticas)
        return;
    lvEstadisticas->setRowCount(0);
    ActivarPeriodo(chkFecha[1], DTPicker1[2], DTPicker1[3]);
}

// Drops the stored months together with the rows and the plotted series. A redraw asked for after
// this finds no months and returns without plotting.
void frmcajas::LimpiarAcumuladosCaja()
{
    acumulados_ = {};
    if (lvAcumulados)
        lvAcumulados->setRowCount(0);
    if (graAcumulados)
        graAcumulados->chart()->removeAllSeries();
}

// The stored rows go first on purpose. Removing selected table rows can raise the selection
// signal, and SumarSeleccionadosCaja then finds an empty list and returns without writing a total.
// The labels are cleared last.
void frmcajas::LimpiarDocumentosCaja()
{
    documentos_ = {};
    cifraSeleccionados_ = 0;
    if (lvDocumentos)
        lvDocumentos->setRowCount(0);
    ActivarPeriodo(chkFecha[0], DTPicker1[0], DTPicker1[1]);
    for (QLabel* l : {etiNombre[0], etiNombre[1], etiEuro[0], etiEuro[1]})
        if (l)
            l->clear();
}

void frmcajas::mostrarOtraMoneda()
{
    if (!MonedaDual)
        return;
    const QString t = campo(kSaldo)->text();
    // An empty balance shows an empty label, not a converted zero.
    etiEuro4->setText(t.isEmpty() ? QString() : ImporteEnOtraMoneda(ConvertirTextoASingle(t), MonedaPrincipal));
}

namespace {

// Makes a cell, right-aligned for figures. The table takes ownership of it in setItem, so callers
// do not delete it.
QTableWidgetItem* celda(const QString& texto, bool derecha = false)
{
    auto* c = new QTableWidgetItem(texto);
    if (derecha)
        c->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return c;
}

// Takes a double because the monthly average of a count can have a fraction.
QString Cuenta(double n)
{
    return FormatearValor(n);
}

} // namespace

// Reads the code from its box at every refresh, so the figures follow the record on screen. An
// empty or non-numeric code gives 0.
qint32 frmcajas::cajaActual() const
{
    return campo(kCodigo)->text().trimmed().toInt();
}

// Stores the text in ultimoAviso and restores the pointer before the message appears. The refresh
// methods use it for failures, and VerDocumentoCaja for a document of another company.
void frmcajas::avisar(const QString& texto)
{
    ultimoAviso = texto;
    RestablecerPuntero();
    Mensaje(texto, Botones::Aceptar, Icono::Critico, windowTitle());
}

void frmcajas::CalcularEstadisticasCaja()
{
    const AjustesImportes aj = AjustesImportesEmpresa();
    const auto clases = ClasesCajaActivas(kContarNotasCaja);
    FiltroCaja f;
    f.caja = cajaActual();
    // With the box unticked the dates keep the defaults of FiltroCaja, and the pickers' values
    // play no part.
    if (chkFecha[1]->isChecked()) {
        f.desde = DTPicker1[2]->date();
        f.hasta = DTPicker1[3]->date();
    }
    // Emptied before the calculation, so a failure leaves an empty table and not the previous
    // figures.
    lvEstadisticas->setRowCount(0);
    lvEstadisticas->setColumnWidth(0, TwipsAPixeles(2300));
    EstadisticasCaja e;
    try {
        e = CalcularEstadisticas(EmpresasARecorrer(chkIncluir[0]->isChecked()), f, kContarNotasCaja, aj);
    } catch (const std::exception& error) {
        // No figure is shown for a refresh that could not read every company.
        avisar(DescripcionError(error));
        return;
    }
    auto fila = [this](const QString& etiqueta, const QString& valor) {
        const int r = lvEstadisticas->rowCount();
        lvEstadisticas->insertRow(r);
        lvEstadisticas->setItem(r, 0, celda(etiqueta));
        lvEstadisticas->setItem(r, 1, celda(valor, true));
    };
    fila(QStringLiteral("Saldo Actual"), FormatearImporteMonedas(aj, e.saldo()));
    for (const ClaseDocumentoCaja* c : clases) {
        // porClase is indexed by position in the full table of kinds, while clases may be a
        // shorter list of pointers into that table. Subtracting the table's start gives the
        // position: a pointer to the fourth entry gives 3, even if it comes second in clases. This
        // holds only while the pointers refer to that same array.
        const CifraClase& cifra = e.porClase[size_t(c - ClasesDocumentoCaja().data())];
        fila(c->etiquetaNumero, Cuenta(cifra.cuenta));
        fila(c->etiquetaImporte, FormatearImporteMonedas(aj, cifra.importe));
    }
    lvEstadisticas->resizeColumnToContents(0);
    lvEstadisticas->setFocus();
}

void frmcajas::CalcularAcumuladosCaja()
{
    const AjustesImportes aj = AjustesImportesEmpresa();
    const auto clases = ClasesCajaActivas(kContarNotasCaja);
    lvAcumulados->setRowCount(0);
    try {
        acumulados_ = CalcularAcumulados(EmpresasARecorrer(chkIncluir[1]->isChecked()), cajaActual(), Hoy(),
                                         kContarNotasCaja, aj);
    } catch (const std::exception& error) {
        // If the calculation throws, the assignment never happens and the earlier result is still
        // stored. It is dropped here to agree with the emptied table.
        acumulados_ = {};
        avisar(DescripcionError(error));
        return;
    }
    // Adds one row from two functions that give the count and the amount for a position in the
    // full table of kinds. The months, the sum and the average can then share the column handling.
    auto fila = [&](const QString& texto, const std::function<double(size_t)>& cuenta,
                    const std::function<double(size_t)>& importe) {
        const int r = lvAcumulados->rowCount();
        lvAcumulados->insertRow(r);
        lvAcumulados->setItem(r, 0, celda(texto));
        for (size_t k = 0; k < clases.size(); ++k) {
            // Two indexes are at work: k places the columns and i finds the figures. The fourth
            // active kind, k = 3, goes into columns 7 and 8 whatever its i is.
            const size_t i = size_t(clases[k] - ClasesDocumentoCaja().data());
            lvAcumulados->setItem(r, int(2 * k + 1), celda(Cuenta(cuenta(i)), true));
            lvAcumulados->setItem(r, int(2 * k + 2), celda(FormatearImporteMonedas(aj, importe(i)), true));
        }
    };
    // The functions hold a reference to the loop's month, which is valid because fila calls them
    // before it returns.
    for (const MesCaja& m : acumulados_.meses)
        fila(TextoMesHistorial({m.anio, m.mes}),
             [&m](size_t i) { return double(m.porClase[i].cuenta); },
             [&m](size_t i) { return m.porClase[i].importe; });
    fila(QStringLiteral("Suma"), [this](size_t i) { return double(acumulados_.suma[i].cuenta); },
         [this](size_t i) { return acumulados_.suma[i].importe; });
    fila(QStringLiteral("Media Mensual"), [this](size_t i) { return acumulados_.mediaCuenta(i); },
         [this](size_t i) { return acumulados_.mediaImporte(i); });
    // The chart is redrawn even while the table is showing, so changing the view later only has to
    // swap which one is visible.
    RedibujarGrafico();
    (lvAcumulados->isVisible() ? static_cast<QWidget*>(lvAcumulados) : graAcumulados)->setFocus();
}

void frmcajas::RedibujarGrafico()
{
    // The chart plots the main-currency amounts of the chosen kind straight
    // from the figures, never from the table's text.
    QChart* g = graAcumulados->chart();
    // Series and axes from the last drawing are both taken off, since adding new ones does not
    // replace those already on the chart.
    g->removeAllSeries();
    for (QAbstractAxis* eje : g->axes())
        g->removeAxis(eje);
    const auto clases = ClasesCajaActivas(kContarNotasCaja);
    const int elegido = comAcumulados1->currentIndex();
    // Without months there would be no largest or smallest value to read further down, so the
    // chart stays empty. The index test also covers a chooser with nothing selected, which reports
    // -1.
    if (acumulados_.meses.empty() || elegido < 0 || elegido >= int(clases.size()))
        return;
    const size_t k = size_t(clases[size_t(elegido)] - ClasesDocumentoCaja().data());
    QStringList meses;
    std::vector<double> valores;
    for (const MesCaja& m : acumulados_.meses) {
        // Both parts are padded to two digits: March 2005 becomes 03/05.
        meses << QStringLiteral("%1/%2").arg(m.mes, 2, 10, QLatin1Char('0')).arg(m.anio % 100, 2, 10, QLatin1Char('0'));
        valores.push_back(m.porClase[k].importe);
    }
    // The range takes in zero and has some height whatever the values are. Months of -50 to 200
    // give -50 to 220, the top being raised by a tenth, and months that are all zero give 0 to
    // 1.1.
    const double maximo = std::max(1.0, *std::max_element(valores.begin(), valores.end()));
    const double minimo = std::min(0.0, *std::min_element(valores.begin(), valores.end()));
    const QString tipo = comAcumulados2->currentText();
    auto* ejeY = new QValueAxis;
    ejeY->setRange(minimo, maximo * 1.1);
    g->addAxis(ejeY, Qt::AlignLeft);
    if (tipo == QLatin1String("B. Verticales")) {
        auto* set = new QBarSet(comAcumulados1->currentText());
        for (double v : valores)
            *set << v;
        auto* serie = new QBarSeries;
        serie->append(set);
        g->addSeries(serie);
        auto* ejeX = new QBarCategoryAxis;
        ejeX->append(meses);
        g->addAxis(ejeX, Qt::AlignBottom);
        // An axis can be attached only when both it and the series are already on the chart, hence
        // the order of these calls.
        serie->attachAxis(ejeX);
        serie->attachAxis(ejeY);
        return;
    }
    // Lines, area and steps share an axis of month positions.
    auto* linea = new QLineSeries;
    const bool paso = tipo == QLatin1String("Paso");
    // A month is plotted at its position, and a step adds a second point at the next position with
    // the same value. Values 5 and 8 give (0,5), (1,5), (1,8), (2,8), which draws a flat run for
    // each month and a vertical jump between them.
    for (size_t i = 0; i < valores.size(); ++i) {
        linea->append(double(i), valores[i]);
        if (paso)
            linea->append(double(i + 1), valores[i]);
    }
    QAbstractSeries* serie = linea;
    // The line becomes the upper edge of the area, and it is the area, not the line, that is added
    // to the chart.
    if (tipo == QLatin1String("Area"))
        serie = new QAreaSeries(linea);
    g->addSeries(serie);
    auto* ejeX = new QCategoryAxis;
    // Labels go at the month's own value, under its point, and not in the middle of the interval
    // between two values.
    ejeX->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    for (int i = 0; i < meses.size(); ++i)
        ejeX->append(meses[i], i);
    // Twelve months run from 0 to 11, or to 12 for steps, whose last month needs its own width.
    // The minimum of 1 keeps a single month from giving an axis of no width.
    ejeX->setRange(0, std::max<qreal>(1, meses.size() - (paso ? 0 : 1)));
    g->addAxis(ejeX, Qt::AlignBottom);
    serie->attachAxis(ejeX);
    serie->attachAxis(ejeY);
}

// Writes total line i, where 0 is the whole list and 1 the selection. The second label is filled
// only with two currencies in use; otherwise it is hidden.
void frmcajas::mostrarCifra(int i, double valor)
{
    etiNombre[size_t(i)]->setText(FormatearValor(valor, MonedaPrincipal));
    if (MonedaDual)
        etiEuro[size_t(i)]->setText(ImporteEnOtraMoneda(valor, MonedaPrincipal));
}

void frmcajas::CalcularDocumentosCaja()
{
    const AjustesImportes aj = AjustesImportesEmpresa();
    const bool otras = chkIncluir[2]->isChecked();
    LimpiarDocumentosCaja();
    QStringList titulos{QStringLiteral("Documento"), QStringLiteral("Numero"), QStringLiteral("Fecha/Vencimiento"),
                        QStringLiteral("Importe")};
    if (otras)
        titulos << QStringLiteral("Empresa");
    // Set at every refresh, because the company column comes and goes with the box for other
    // companies.
    lvDocumentos->setColumnCount(int(titulos.size()));
    lvDocumentos->setHorizontalHeaderLabels(titulos);
    // The fifth width is for the company column and is read only when that title was added, as the
    // loop runs over the titles.
    const int anchos[] = {1800, 850, 1600, MonedaDual ? 2100 : 1100, 3000};
    for (int c = 0; c < titulos.size(); ++c)
        lvDocumentos->setColumnWidth(c, TwipsAPixeles(anchos[c]));
    FiltroCaja f;
    f.caja = cajaActual();
    if (chkFecha[0]->isChecked()) {
        f.desde = DTPicker1[0]->date();
        f.hasta = DTPicker1[1]->date();
    }
    // A null kind asks for documents of all kinds.
    const ClaseDocumentoCaja* clase =
        comTipDocumentos->currentIndex() == 0 ? nullptr : BuscarClaseCaja(comTipDocumentos->currentText());
    try {
        documentos_ = CalcularDocumentos(EmpresasARecorrer(otras), f, clase, kContarNotasCaja, aj);
    } catch (const std::exception& error) {
        // A company that could not be read leaves no list that looks whole.
        documentos_ = {};
        avisar(DescripcionError(error));
        return;
    }
    // While blocked, the table does not announce selection changes, so the total is not worked out
    // again as rows are added and the first one is selected. The block lasts to the end of the
    // method, which is why SumarSeleccionadosCaja is called by hand below.
    const QSignalBlocker bloqueo(lvDocumentos);
    for (size_t i = 0; i < documentos_.filas.size(); ++i) {
        const FilaDocumentoCaja& d = documentos_.filas[i];
        const int r = int(i);
        lvDocumentos->insertRow(r);
        auto* primera = celda(d.documento.clase->nombre);
        // Keeps the position in documentos_.filas with the row. The selection total and
        // VerDocumentoCaja find the document through this number and not through the row's place
        // or text.
        primera->setData(Qt::UserRole, qulonglong(i));
        lvDocumentos->setItem(r, 0, primera);
        lvDocumentos->setItem(r, 1, celda(QString::number(d.documento.numero), true));
        lvDocumentos->setItem(r, 2, celda(d.documento.fecha.toString(QStringLiteral("dd-MM-yyyy"))));
        lvDocumentos->setItem(r, 3, celda(FormatearImporteMonedas(aj, d.documento.importe), true));
        if (otras)
            lvDocumentos->setItem(r, 4, celda(d.empresa.descripcion));
    }
    lvDocumentos->resizeColumnToContents(2);
    mostrarCifra(0, documentos_.cifra);
    if (documentos_.filas.empty()) {
        // This row carries no position, so the readers of the table can tell it from a document.
        lvDocumentos->insertRow(0);
        lvDocumentos->setItem(0, 0, celda(QStringLiteral("[Ninguno]")));
    } else {
        // Selecting the first row also makes it the current one, so F6 can open a document
        // straight after a refresh.
        lvDocumentos->selectRow(0);
    }
    SumarSeleccionadosCaja();
    lvDocumentos->setFocus();
}

void frmcajas::SumarSeleccionadosCaja()
{
    // The figure comes from the rows' amounts, never from the shown text.
    std::vector<const FilaDocumentoCaja*> elegidas;
    // Yields one index per selected row, taken in column 0 because that is the cell holding the
    // position.
    for (const QModelIndex& i : lvDocumentos->selectionModel()->selectedRows(0)) {
        const QVariant n = i.data(Qt::UserRole);
        if (n.isValid() && n.toULongLong() < documentos_.filas.size())
            elegidas.push_back(&documentos_.filas[size_t(n.toULongLong())]);
    }
    // Returns without writing, so the total label stays blank for an empty list instead of showing
    // a zero.
    if (documentos_.filas.empty()) {
        cifraSeleccionados_ = 0;
        return;
    }
    cifraSeleccionados_ = CifraDeFilas(elegidas, comTipDocumentos->currentIndex() == 0);
    mostrarCifra(1, cifraSeleccionados_);
}

void frmcajas::VerDocumentoCaja()
{
    // The current row decides, not the selection: with several rows selected, the one holding the
    // cursor is opened.
    const int r = lvDocumentos->currentRow();
    if (r < 0 || !lvDocumentos->item(r, 0))
        return;
    const QVariant n = lvDocumentos->item(r, 0)->data(Qt::UserRole);
    if (!n.isValid() || n.toULongLong() >= documentos_.filas.size())
        return; // "[Ninguno]" is no document
    const FilaDocumentoCaja& d = documentos_.filas[size_t(n.toULongLong())];
    if (!d.empresa.abierta) {
        // The windows open records of the open company only: a document of
        // another company is never shown as the one with the same number here.
        avisar(QStringLiteral("El documento %1 nº %2 pertenece a otra empresa: %3. Abra esa empresa para verlo.")
                   .arg(d.documento.clase->nombre)
                   .arg(d.documento.numero)
                   .arg(d.empresa.descripcion));
        return;
    }
    // The kind's name picks the form to open, and the document number is passed to it as text.
    AbrirFichaRegistro(FormularioDeDocumento(d.documento.clase->nombre), QString::number(d.documento.numero),
                       d.documento.clase->nombre);
}

// Makes the print-all and print-selection buttons for one tab and returns them in that order. The
// tab number is captured by value, so each pair keeps printing its own table.
std::pair<QPushButton*, QPushButton*> frmcajas::botonesImprimir(QWidget* padre, int pestana)
{
    auto* todo = BotonCifrasCaja(padre, DibujoCifras::Imprimir,
                                 pestana == 3 ? QStringLiteral("Imprimir  (F8)") : QStringLiteral("Imprimir (F8)"));
    auto* seleccion =
        BotonCifrasCaja(padre, DibujoCifras::ImprimirSeleccion,
                        pestana == 1 ? QStringLiteral("Imprimir Selección  (F9)") : QStringLiteral("Imprimir Selección (F9)"));
    connect(todo, &QPushButton::clicked, this, [this, pestana] { ImprimirCifras(pestana, false); });
    connect(seleccion, &QPushButton::clicked, this, [this, pestana] { ImprimirCifras(pestana, true); });
    return {todo, seleccion};
}

// Prints the table of tab 1, 2 or 3, and pestana must be one of these because it indexes the
// arrays below less one. Tab 3 for a till with code 2 and name Tienda gets the title "Documentos
// de la caja : 2 - Tienda".
void frmcajas::ImprimirCifras(int pestana, bool soloSeleccion)
{
    const QString caja = QStringLiteral("de la caja : ") + bdCampo[0]->text() + QStringLiteral(" - ") +
                         bdCampo[1]->text();
    QString subtitulo;
    // The period is printed only if its box is ticked. The accumulations tab has no period, so its
    // subtitle stays empty.
    if (pestana == 1 && chkFecha[1]->isChecked())
        subtitulo = QStringLiteral("Desde ") + DTPicker1[2]->text() + QStringLiteral(" Hasta ") + DTPicker1[3]->text();
    if (pestana == 3 && chkFecha[0]->isChecked())
        subtitulo = QStringLiteral("Desde ") + DTPicker1[0]->text() + QStringLiteral(" Hasta ") + DTPicker1[1]->text();
    const QString titulos[] = {QStringLiteral("Estadísticas "), QStringLiteral("Acumulados "),
                               QStringLiteral("Documentos ")};
    QTableWidget* listas[] = {lvEstadisticas, lvAcumulados, lvDocumentos};
    ImprimirCifrasCaja(listas[pestana - 1], titulos[pestana - 1] + caja, soloSeleccion, subtitulo);
}

} // namespace brv
