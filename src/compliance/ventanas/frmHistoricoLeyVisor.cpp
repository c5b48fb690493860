/*
 * Builds a read-only window for one stored document and fills it from a single read. The
 * constructor creates empty controls and files them by number in bdCampo, etiNombre and
 * etiImportes. The first show event calls cargar(), which reads the snapshot into visor_ and
 * copies it number by number into those controls and into the two grid models. The numbers
 * therefore tie the layout to the data: a box created under another number shows another value.
 * The document number has to be set before the window is shown, because later shows do not read
 * again.
 */
#include "compliance/ventanas/frmHistoricoLeyVisor.h"

#include "compliance/ModeloLista.h"
#include "core/ModEmpresa.h"
#include "core/modErrores.h"
#include "core/ventanas/ControlesComunes.h"
#include "printing/modImportes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QShowEvent>
#include <QTabWidget>
#include <QTableView>

namespace brv {
namespace {

// Box numbers run from 0 to 23. Numbers 2 and 3 get no widget, so their entries stay nullptr, and
// code that walks bdCampo has to allow for that.
constexpr int kCampos = 24;
// The tax-base grid's columns in pixels: base, rate, amount, rate, amount.
constexpr int anchosBases[] = {82, 38, 60, 38, 58};

QRect twips(int x, int y, int ancho, int alto)
{
    return {TwipsAPixeles(x), TwipsAPixeles(y), TwipsAPixeles(ancho), TwipsAPixeles(alto)};
}

QLabel* etiqueta(const QString& texto, QWidget* padre)
{
    auto* l = new QLabel(texto, padre);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// The grid is for display only, so editing and selection are both off. The view does not own its
// model; the window is the parent of both. The row height set here is a default that gridBases
// replaces later.
QTableView* rejilla(ModeloLista* modelo, QWidget* padre)
{
    auto* t = new QTableView(padre);
    t->setModel(modelo);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionMode(QAbstractItemView::NoSelection);
    t->verticalHeader()->hide();
    t->verticalHeader()->setDefaultSectionSize(TwipsAPixeles(255));
    t->horizontalHeader()->setDefaultAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    t->horizontalHeader()->setHighlightSections(false);
    return t;
}

// Column widths from the list's twips, widened alike to fill the grid; a
// column too narrow to read is hidden.
void anchos(QTableView* t, const ListaImprimible& l)
{
    int total = 0;
    // A column counts here under the same 4-pixel test that hides it below. If the two tests
    // differed, the widening would be worked out for columns that are not shown.
    for (const ColumnaLista& c : l.columnas)
        if (TwipsAPixeles(c.ancho) >= 4)
            total += TwipsAPixeles(c.ancho);
    // The 22 pixels are kept free of columns. With visible columns of 100 and 200 pixels in a grid
    // 500 wide, 478 are available, the factor is 478/300 = 1.593 and the widths become 159 and
    // 318. Columns that already exceed the room keep their width, and a total of 0 skips the
    // division.
    const int disponible = t->width() - 22;
    const double factor = total > 0 && total < disponible ? double(disponible) / total : 1.0;
    for (int c = 0; c < l.columnas.size(); ++c) {
        const int px = TwipsAPixeles(l.columnas[c].ancho);
        // Set for visible columns too, so that a column hidden by an earlier list comes back when
        // a new one gives it width.
        t->setColumnHidden(c, px < 4);
        if (px >= 4)
            t->setColumnWidth(c, int(px * factor));
    }
}

} // namespace

// The three vectors get their full size here because the lambdas below store by index; an empty
// vector would be written past its end. No data is read yet, so the caller can still set the
// document number afterwards.
frmHistoricoLeyVisor::frmHistoricoLeyVisor(QWidget* padre)
    : QDialog(padre), bdCampo(kCampos, nullptr), etiNombre(9, nullptr), etiImportes(9, nullptr)
{
    setObjectName(QStringLiteral("frmHistoricoLeyVisor"));
    setWindowTitle(QStringLiteral("Visor Docmento"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The layout of the sales document window, a little taller so that the
    // tax-base grid shows four rates without scrolling.
    setFixedSize(TwipsAPixeles(12450), 545);

    // Makes a box and records it under its number, which is also in its object name. Each number
    // must be used once: a second box would replace the first in bdCampo, and the first would then
    // stay blank.
    auto campo = [this](int n, QWidget* padre) {
        auto* e = new QLineEdit(padre);
        e->setReadOnly(true);
        e->setObjectName(QStringLiteral("bdCampo_%1").arg(n));
        bdCampo[n] = e;
        return e;
    };
    auto nombre = [this](int n, QWidget* padre) {
        auto* l = new QLabel(padre);
        l->setObjectName(QStringLiteral("etiNombre_%1").arg(n));
        etiNombre[n] = l;
        return l;
    };

    // A caption and its box in a grid row: the caption at the column, the box
    // after it across `ancho` columns.
    auto par = [&campo](QGridLayout* g, const QString& texto, int n, int fila, int columna, int ancho = 1) {
        // The layout must already be installed on its widget, as parentWidget() supplies the
        // parent for both controls. For example, "Domicilio:" at column 0 with a width of 3 puts
        // its box in columns 1 to 3, leaving column 4 free for the next caption.
        QWidget* padre = g->parentWidget();
        g->addWidget(etiqueta(texto, padre), fila, columna);
        g->addWidget(campo(n, padre), fila, columna + 1, 1, ancho);
    };

    lblDocmento = new QLabel(this);
    lblDocmento->setObjectName(QStringLiteral("lblDocmento"));
    lblDocmento->setGeometry(twips(225, 150, 4440, 615));
    QFont grande = lblDocmento->font();
    grande.setPointSize(20);
    grande.setBold(true);
    lblDocmento->setFont(grande);

    // Header boxes: number and date, customer, remarks.
    auto* cabecera = new QWidget(this);
    cabecera->setGeometry(twips(150, 870, 5250, 1770));
    auto* gc = new QGridLayout(cabecera);
    gc->setContentsMargins(0, 0, 0, 0);
    gc->setSpacing(3);
    par(gc, QStringLiteral("Número:"), 0, 0, 0);
    par(gc, QStringLiteral("Fecha:"), 1, 0, 2);
    par(gc, QStringLiteral("Cliente:"), 4, 1, 0);
    gc->addWidget(nombre(4, cabecera), 1, 2, 1, 2);
    gc->addWidget(etiqueta(QStringLiteral("Obser:"), cabecera), 2, 0, Qt::AlignTop);
    // The remarks need several lines, so box 5 is a plain text edit made by hand instead of
    // through campo. This is why textoCampo and cargar test for two widget types.
    auto* obs = new QPlainTextEdit(cabecera);
    obs->setObjectName(QStringLiteral("bdCampo_5"));
    obs->setReadOnly(true);
    bdCampo[5] = obs;
    gc->addWidget(obs, 2, 1, 1, 3);
    gc->setRowStretch(2, 1);
    gc->setColumnStretch(1, 1);
    gc->setColumnStretch(3, 1);

    tabFichero = new QTabWidget(this);
    tabFichero->setObjectName(QStringLiteral("tabFichero"));
    tabFichero->setGeometry(twips(5475, 900, 6750, 1710));
    auto pestana = [this](const QString& titulo) {
        auto* w = new QWidget(tabFichero);
        auto* g = new QGridLayout(w);
        g->setContentsMargins(4, 3, 4, 3);
        g->setHorizontalSpacing(4);
        g->setVerticalSpacing(2);
        tabFichero->addTab(w, titulo);
        return std::make_pair(w, g);
    };

    auto [p1, g1] = pestana(QStringLiteral("&1. Datos de Envío"));
    par(g1, QStringLiteral("Razón Social:"), 11, 0, 0, 3);
    par(g1, QStringLiteral("Tlf:"), 17, 0, 4);
    // Must follow the call that creates box 17, since the entry is nullptr until then.
    bdCampo[17]->setMinimumWidth(90);
    par(g1, QStringLiteral("Domicilio:"), 12, 1, 0, 3);
    par(g1, QStringLiteral("Cod. Postal:"), 13, 1, 4);
    par(g1, QStringLiteral("Población:"), 14, 2, 0);
    par(g1, QStringLiteral("Provincia:"), 15, 2, 2);
    par(g1, QStringLiteral("Pais:"), 16, 2, 4);

    auto [p2, g2] = pestana(QStringLiteral("&2. Datos Comerciales"));
    par(g2, QStringLiteral("Representante:"), 6, 0, 0);
    g2->addWidget(nombre(6, p2), 0, 2, 1, 4);
    par(g2, QStringLiteral("Comisión:"), 7, 1, 0);
    g2->addWidget(etiqueta(QStringLiteral("% sobre"), p2), 1, 2);
    // Left empty here; cargar adds the one text the snapshot carries, if there is one.
    comAplicar = new QComboBox(p2);
    comAplicar->setObjectName(QStringLiteral("comAplicar"));
    comAplicar->setEnabled(false);
    g2->addWidget(comAplicar, 1, 3);
    chkFacturado = new QCheckBox(QStringLiteral("Facturado"), p2);
    chkFacturado->setObjectName(QStringLiteral("chkFacturado"));
    chkFacturado->setEnabled(false);
    g2->addWidget(chkFacturado, 1, 4);
    g2->addWidget(campo(23, p2), 1, 5);
    par(g2, QStringLiteral("Forma de Pago:"), 8, 2, 0);
    g2->addWidget(nombre(8, p2), 2, 2, 1, 4);

    auto [p3, g3] = pestana(QStringLiteral("&3. Varios"));
    par(g3, QStringLiteral("F. Caducidad:"), 9, 0, 0);
    par(g3, QStringLiteral("Realizado por:"), 10, 0, 2);
    par(g3, QStringLiteral("Notas:"), 18, 1, 0);
    par(g3, QStringLiteral("Transportista:"), 19, 1, 2);
    g3->addWidget(etiqueta(QStringLiteral("Portes:"), p3), 2, 0);
    comPortes = new QComboBox(p3);
    comPortes->setObjectName(QStringLiteral("comPortes"));
    // The order matters: cargar selects by index, so 0 is "Debidos" and 1 is "Pagados".
    comPortes->addItems({QStringLiteral("Debidos"), QStringLiteral("Pagados")});
    comPortes->setEnabled(false);
    g3->addWidget(comPortes, 2, 1);

    modeloArticulos = new ModeloLista(this);
    gridArticulos = rejilla(modeloArticulos, this);
    gridArticulos->setObjectName(QStringLiteral("gridArticulos"));
    gridArticulos->setGeometry(twips(150, 2700, 12075, 3000));

    modeloBases = new ModeloLista(this);
    gridBases = rejilla(modeloBases, this);
    gridBases->setObjectName(QStringLiteral("gridBases"));
    gridBases->setGeometry(330, 392, 284, 112);
    gridBases->verticalHeader()->setDefaultSectionSize(TwipsAPixeles(210) + 6);
    // With the header held at 22 pixels, about 90 of the grid's 112 remain for the rate rows. A
    // taller header or taller rows would bring the scrolling back.
    gridBases->horizontalHeader()->setFixedHeight(22);

    // Stores the label under its number, 1 to 8. Entry 0 is never created and stays nullptr.
    auto importe = [this](int n, QWidget* padre) {
        auto* l = new QLabel(padre);
        l->setObjectName(QStringLiteral("etiImportes_%1").arg(n));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        etiImportes[n] = l;
        return l;
    };

    // Sums of the lines, at the left.
    auto* sumas = new QWidget(this);
    sumas->setGeometry(10, 392, 262, 112);
    auto* gs = new QGridLayout(sumas);
    gs->setContentsMargins(0, 0, 0, 0);
    gs->setVerticalSpacing(2);
    gs->addWidget(etiqueta(QStringLiteral("Suma Bruto:"), sumas), 0, 0, 1, 2);
    gs->addWidget(importe(1, sumas), 0, 2);
    gs->addWidget(etiqueta(QStringLiteral("Dtos. Lineales:"), sumas), 1, 0, 1, 2);
    gs->addWidget(importe(2, sumas), 1, 2);
    auto* dtopp = campo(20, sumas);
    dtopp->setAlignment(Qt::AlignRight);
    dtopp->setMaximumWidth(55);
    gs->addWidget(dtopp, 2, 0);
    gs->addWidget(etiqueta(QStringLiteral("% Dto. P. Pago:"), sumas), 2, 1);
    gs->addWidget(importe(3, sumas), 2, 2);
    gs->addWidget(etiqueta(QStringLiteral("Suma Neto:"), sumas), 3, 0, 1, 2);
    gs->addWidget(importe(4, sumas), 3, 2);
    gs->setColumnStretch(2, 1);

    // The row of sums under the tax-base grid: base, VAT and surcharge.
    auto* etiSumas = etiqueta(QStringLiteral("Sumas:"), this);
    etiSumas->setGeometry(272, 510, 56, 24);
    // The labels sit under the columns they sum, starting one pixel inside the grid's left edge at
    // 330. From anchosBases, the base starts at 331, the first amount at 331 + 82 + 38 = 451 and
    // the second at 451 + 60 + 38 = 549. The rate columns have no sum, so their widths are skipped
    // over.
    importe(5, this)->setGeometry(331, 510, anchosBases[0], 24);
    importe(6, this)->setGeometry(331 + anchosBases[0] + anchosBases[1], 510, anchosBases[2], 24);
    importe(7, this)->setGeometry(331 + anchosBases[0] + anchosBases[1] + anchosBases[2] + anchosBases[3], 510,
                                  anchosBases[4], 24);

    // Charges, carriage and the total, at the right.
    auto* pie = new QWidget(this);
    pie->setGeometry(624, 392, 196, 112);
    auto* gp = new QGridLayout(pie);
    gp->setContentsMargins(0, 0, 0, 0);
    gp->setVerticalSpacing(2);
    gp->addWidget(etiqueta(QStringLiteral("Gastos:"), pie), 0, 0);
    auto* gastos = campo(21, pie);
    gastos->setAlignment(Qt::AlignRight);
    gp->addWidget(gastos, 0, 1);
    gp->addWidget(etiqueta(QStringLiteral("Portes:"), pie), 1, 0);
    auto* portes = campo(22, pie);
    portes->setAlignment(Qt::AlignRight);
    gp->addWidget(portes, 1, 1);
    auto* etiTotal = etiqueta(QStringLiteral("TOTAL:"), pie);
    QFont negrita = etiTotal->font();
    negrita.setBold(true);
    negrita.setPointSize(negrita.pointSize() + 3);
    etiTotal->setFont(negrita);
    gp->addWidget(etiTotal, 2, 0);
    gp->addWidget(importe(8, pie), 2, 1);
    etiImportes[8]->setFont(negrita);
}

QString frmHistoricoLeyVisor::textoCampo(int numero) const
{
    // A number outside 0 to 23, or one without a box such as 2, answers an empty text instead of
    // reaching a null pointer.
    if (numero < 0 || numero >= int(bdCampo.size()) || !bdCampo[numero])
        return {};
    if (auto* e = qobject_cast<QLineEdit*>(bdCampo[numero]))
        return e->text();
    if (auto* p = qobject_cast<QPlainTextEdit*>(bdCampo[numero]))
        return p->toPlainText();
    return {};
}

void frmHistoricoLeyVisor::cargar()
{
    // Raised before the read, so a snapshot that fails to load is reported once and not again at
    // the next show event.
    cargado_ = true;
    try {
        // Opening the database and reading the settings happen inside the try as well, so their
        // exceptions end in the same error box.
        visor_ = LeerVisorHistorico(AbrirBaseDatosEmpresaAbierta(), NumDocumento_, AjustesImportesEmpresa());
    } catch (const std::exception& e) {
        MostrarError(e);
        // The failed assignment leaves visor_ as it was. Clearing it keeps an earlier snapshot
        // from staying on screen, and the code below then blanks the controls.
        visor_ = VisorHistorico{};
    }
    lblDocmento->setText(visor_.lblDocmento);
    for (int n = 0; n < kCampos; ++n) {
        // For the missing boxes both casts give nullptr, and the number is passed over.
        if (auto* e = qobject_cast<QLineEdit*>(bdCampo[n]))
            e->setText(visor_.bdCampo.value(n));
        else if (auto* p = qobject_cast<QPlainTextEdit*>(bdCampo[n]))
            p->setPlainText(visor_.bdCampo.value(n));
    }
    // These are the entries that have a label; the others are nullptr and must not be touched.
    for (int n : {4, 6, 8})
        etiNombre[n]->setText(visor_.etiNombre.value(n));
    // Cleared first so that a second load does not add to the first one's item.
    comAplicar->clear();
    if (!visor_.comAplicar.isEmpty())
        comAplicar->addItem(visor_.comAplicar);
    chkFacturado->setChecked(visor_.chkFacturado);
    // Without a snapshot the index is -1, which shows no choice; 0 would read as "Debidos".
    comPortes->setCurrentIndex(visor_.encontrado ? visor_.comPortes : -1);
    modeloArticulos->setLista(visor_.gridArticulos);
    anchos(gridArticulos, visor_.gridArticulos);
    modeloBases->setLista(visor_.gridBases);
    // These widths are fixed rather than stretched by anchos, because the sums below the grid are
    // placed from the same numbers.
    for (int c = 0; c < 5; ++c)
        gridBases->setColumnWidth(c, anchosBases[c]);
    for (int n = 1; n <= 8; ++n)
        etiImportes[n]->setText(visor_.etiImportes.value(n));
}

void frmHistoricoLeyVisor::showEvent(QShowEvent* evento)
{
    // Qt also sends show events when a minimised window is restored, so the flag keeps those from
    // reading again. A direct call to cargar() before showing counts as the load too.
    if (!cargado_)
        cargar();
    QDialog::showEvent(evento);
}

void MostrarVisorHistorico(qint32 id, QWidget* padre)
{
    // The number is set before exec(), which shows the window and so triggers the read. exec()
    // returns when the window closes, and the viewer and its controls are then destroyed.
    frmHistoricoLeyVisor visor(padre);
    visor.setNumDocumento(id);
    visor.exec();
}

} // namespace brv
