/*
 * Builds and runs the window that invoices a customer's delivery notes, with header tabs, the grid
 * of chosen notes, totals, receipts and printing options. construir has to run first, since it
 * creates the widgets; cargar then fills the lists and leaves the form disabled until NuevaFactura
 * starts an invoice. Leaving a field triggers its check, and a new customer reloads the notes.
 * Each recalculation stores its result in totales_, from which the commission and the receipts are
 * worked out. Escribir locks the window during the transaction, TrasCrear reports and resets the
 * form, and CreandoFactura and FacturaModificada decide what may be edited, saved or dropped.
 */
#include "sales/ventanas/VentanaFacturarAlbaranes.h"

#include "core/CursorEspera.h"
#include "core/Dialogos.h"
#include "core/ModClaves.h"
#include "core/ModGlobales.h"
#include "core/ModNumeracion.h"
#include "core/Reloj.h"
#include "core/modAyuda.h"
#include "core/modErrores.h"
#include "core/modFormatos.h"
#include "core/ventanas/AbrirFicha.h"
#include "core/ventanas/AyudasFormulario.h"
#include "core/ventanas/CamposEspana.h"
#include "core/ventanas/ControlesComunes.h"
#include "core/ventanas/Teclado.h"
#include "core/ventanas/VentanaPrincipal.h"
#include "platform/settings/Configuracion.h"
#include "printing/ImprimirDocumento.h"
#include "printing/modCamposCalculados.h"
#include "printing/modImportes.h"
#include "schema/ClasesDocumento.h"
#include "ui/EscrituraDocumento.h"
#include "ui/ImagenesMoneda.h"
#include "ui/LogicaDocumento.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPointer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace brv {

namespace {

// Opens the company database on first use and shares the one global connection. When no company
// file is set, it returns the object still closed, so the failure shows up where the caller uses
// it.
dao::Database& BaseFacturacion()
{
    if (!BaseDatosEmpresaAbierta.isOpen() && !FicheroEmpresa.isEmpty())
        BaseDatosEmpresaAbierta = dao::Database::OpenDatabase(FicheroEmpresa);
    return BaseDatosEmpresaAbierta;
}

// A header field: its index, caption (with the caption's own index), tab,
// how it is typed and its column's length.
struct DefCampo {
    int indice;
    int indiceEtiqueta;
    const char* caption;
    int pestana;
    enum Tipo { Texto, Numero, Fecha, Decimal } tipo;
    int largo;
};
// The order here is the order of the rows on each tab, while `indice` is the slot in bdCampo by
// which the rest of the window knows the field. Indices 2 and 3 have no field, so their slots stay
// null, and loops over these vectors have to test for that.
constexpr DefCampo kCampos[] = {
    {0, 0, "Nº Factura:", 0, DefCampo::Numero, 9},
    {1, 1, "Fecha:", 0, DefCampo::Fecha, 10},
    {4, 4, "Cliente:", 0, DefCampo::Numero, 9},
    {5, 22, "Observaciones:", 0, DefCampo::Texto, 2000},
    {6, 84, "Representante:", 1, DefCampo::Numero, 9},
    {7, 80, "Comisión:", 1, DefCampo::Decimal, 10},
    {8, 6, "Forma de Pago:", 1, DefCampo::Numero, 9},
    {9, 19, "F. Caducidad:", 1, DefCampo::Fecha, 10},
    {10, 20, "Realizado por:", 1, DefCampo::Texto, 40},
    {11, 23, "Razón Social:", 2, DefCampo::Texto, 40},
    {12, 17, "Domicilio:", 2, DefCampo::Texto, 40},
    {13, 16, "Cod. Postal:", 2, DefCampo::Numero, 5},
    {14, 14, "Población:", 2, DefCampo::Texto, 40},
    {15, 13, "Provincia:", 2, DefCampo::Texto, 25},
    {16, 11, "Pais:", 2, DefCampo::Texto, 25},
    {17, 8, "Telefono:", 2, DefCampo::Texto, 17},
    {18, 7, "Notas:", 2, DefCampo::Texto, 40},
    {19, 9, "Transportista:", 2, DefCampo::Texto, 40},
};

// The customer, agent and payment method fields hold codes. These three get a search button, a
// label for the name and a timer for the hint; in the other slots the button and the timer stay
// null.
bool TieneBusqueda(int i) { return i == 4 || i == 6 || i == 8; }

QString TextoBusqueda(int i)
{
    return i == 4 ? QStringLiteral("  F4 Buscar Cliente ")
                  : i == 6 ? QStringLiteral("  F4 Buscar Representante ") : QStringLiteral("  F4 Buscar Forma de Pago ");
}

QLabel* Importe(QWidget* padre, int ancho = 110)
{
    auto* l = new QLabel(padre);
    l->setFrameShape(QFrame::StyledPanel);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(ancho);
    return l;
}

} // namespace

// Sets up the window itself but creates no fields. Those come from construir, which has to be
// called before cargar or before the window is shown.
VentanaFacturarAlbaranes::VentanaFacturarAlbaranes(const QString& nombre, const QString& titulo, bool dosRejillas,
                                                   QWidget* padre)
    : QWidget(padre), dosRejillas_(dosRejillas)
{
    setObjectName(nombre);
    setWindowTitle(titulo);
    // Closing hides the window without deleting it, so its owner may show it again or destroy it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // Printing goes through this replaceable function. The invoice is already committed when it
    // runs, so a failure to print is reported as such and the message says that the invoice
    // exists.
    imprimir = [](qint32 formato, qint32 factura) {
        const EstadoImpresionDocumento e = ImprimirDocumento(formato, factura);
        QStringList fallos = e.fallos;
        // A reason the printing code has already shown to the user is not shown a second time.
        if (!e.motivo.isEmpty() && !e.motivoMostrado)
            fallos.prepend(e.motivo);
        if (!fallos.isEmpty())
            Mensaje(QStringLiteral("La factura nº ") + QString::number(factura)
                        + QStringLiteral(" está creada, pero no se ha podido imprimir:\n") + fallos.join(QLatin1Char('\n')),
                    Botones::Aceptar, Icono::Exclamacion);
    };
}

void VentanaFacturarAlbaranes::construir()
{
    // Sized to 20 because the field indices reach 19. The vectors are filled with null first, so a
    // slot that gets no widget can be recognised later.
    bdCampo.assign(20, nullptr);
    etiCampo.assign(20, nullptr);
    etiNombre.assign(20, nullptr);
    btnBuscar.assign(20, nullptr);
    timerBuscar.assign(20, nullptr);
    etiImportes.assign(11, nullptr);
    etiEuro.assign(10, nullptr);
    picEuro.assign(10, nullptr);
    picPts.assign(10, nullptr);

    toolFichero = crearBarra();
    tabFichero = new QTabWidget(this);
    tabFichero->setObjectName(QStringLiteral("tabFichero"));
    std::array<QGridLayout*, 4> rejillas{};
    const char* pestanas[] = {"Datos &Generales", "Datos &Comerciales", "Datos de &Envío", "&Recibos"};
    // The first three tabs get a grid for the fields in kCampos. The fourth, for the receipts, has
    // none and receives its own layout further down.
    for (int p = 0; p < 4; ++p) {
        auto* pagina = new QWidget(tabFichero);
        if (p < 3) {
            rejillas[size_t(p)] = new QGridLayout(pagina);
            rejillas[size_t(p)]->setColumnStretch(3, 1);
        }
        tabFichero->addTab(pagina, QString::fromUtf8(pestanas[p]));
    }
    std::array<int, 3> filas{};
    for (const DefCampo& d : kCampos) {
        const int i = d.indice;
        QGridLayout* g = rejillas[size_t(d.pestana)];
        QWidget* pagina = tabFichero->widget(d.pestana);
        etiCampo[i] = new QLabel(QString::fromUtf8(d.caption), pagina);
        etiCampo[i]->setProperty("Index", d.indiceEtiqueta);
        bdCampo[i] = new QLineEdit(pagina);
        bdCampo[i]->setObjectName(QStringLiteral("bdCampo%1").arg(i));
        bdCampo[i]->setMaxLength(d.largo);
        bdCampo[i]->installEventFilter(this);
        if (d.tipo == DefCampo::Numero)
            InstalarFiltroCampo(bdCampo[i], TipoCampo::Numerico);
        else if (d.tipo == DefCampo::Decimal)
            InstalarFiltroCampo(bdCampo[i], TipoCampo::DecimalConSigno);
        const int ancho = d.tipo == DefCampo::Texto ? (d.largo > 40 ? 420 : 300) : 110;
        bdCampo[i]->setMinimumWidth(ancho);
        // A reference, so the increments below advance the next free row of this field's tab and
        // leave the other tabs alone.
        int& fila = filas[size_t(d.pestana)];
        // The shipping data stand in two columns, so the grids below keep their room.
        if (i == 16)
            fila = 0;
        // On the shipping tab, fields 11 to 15 take rows 0 to 4 on the left, and 16 to 19 take
        // rows 0 to 3 on the right. That leaves row 4 on the right for the carriage list, which is
        // placed after the loop.
        const int columna = i >= 16 ? 2 : 0;
        g->addWidget(etiCampo[i], fila, columna, Qt::AlignRight);
        // A text field spans three columns on the first two tabs. On the shipping tab it must keep
        // to one, because the second column of fields stands beside it.
        g->addWidget(bdCampo[i], fila, columna + 1, 1, d.tipo == DefCampo::Texto && columna == 0 && d.pestana != 2 ? 3 : 1,
                     Qt::AlignLeft);
        if (TieneBusqueda(i)) {
            btnBuscar[i] = new QPushButton(QStringLiteral("..."), pagina);
            btnBuscar[i]->setFixedWidth(32);
            // Without focus of its own, the button does not take it from the field when clicked,
            // so campoSale does not run its check before the search opens.
            btnBuscar[i]->setFocusPolicy(Qt::NoFocus);
            etiNombre[i] = new QLabel(pagina);
            etiNombre[i]->setFrameShape(QFrame::StyledPanel);
            etiNombre[i]->setMinimumWidth(300);
            g->addWidget(btnBuscar[i], fila, 2);
            g->addWidget(etiNombre[i], fila, 3);
            // Repeats the hint every 250 ms while the field has the focus, so it comes back after
            // another message replaces it. campoEntra starts the timer, and campoSale or closing
            // the window stops it.
            timerBuscar[i] = new QTimer(this);
            timerBuscar[i]->setInterval(250);
            connect(timerBuscar[i], &QTimer::timeout, this, [i] { MostrarMensajeEstado(TextoBusqueda(i)); });
            connect(btnBuscar[i], &QPushButton::clicked, this, [this, i] { Buscar(i); });
        }
        // textChanged also fires when the program fills the field. campoCambia therefore tests
        // `rellenando_`, which LimpiarFormulario sets while it clears the form.
        connect(bdCampo[i], &QLineEdit::textChanged, this, [this] { campoCambia(); });
        ++fila;
        // Slot 1 of etiNombre is free because the date has no search, so it holds the currency's
        // name. It takes a row of its own, hence the second increment.
        if (i == 1) {
            // The invoice's currency, beside "Moneda:".
            auto* moneda = new QLabel(QStringLiteral("Moneda:"), pagina);
            etiNombre[1] = new QLabel(pagina);
            etiNombre[1]->setFrameShape(QFrame::StyledPanel);
            etiNombre[1]->setMinimumWidth(110);
            g->addWidget(moneda, fila, 0, Qt::AlignRight);
            g->addWidget(etiNombre[1], fila, 1, Qt::AlignLeft);
            ++fila;
        }
        // The row counter has already moved past the commission field, so the basis and the amount
        // go on `fila - 1` to stand beside it.
        if (i == 7) {
            auto* fila7 = new QHBoxLayout;
            auto* aplicar = new QLabel(QStringLiteral("%. Aplicar comisión sobre:"), pagina);
            comAplicar = new QComboBox(pagina);
            comAplicar->setObjectName(QStringLiteral("comAplicar"));
            auto* importe = new QLabel(QStringLiteral("Importe:"), pagina);
            etiImportes[0] = Importe(pagina);
            etiEuro[9] = Importe(pagina, 90);
            picEuro[9] = new QLabel(pagina);
            picPts[9] = new QLabel(pagina);
            for (QWidget* w : std::initializer_list<QWidget*>{aplicar, comAplicar, importe, etiImportes[0], picEuro[9],
                                                              picPts[9], etiEuro[9]})
                fila7->addWidget(w);
            fila7->addStretch();
            g->addLayout(fila7, fila - 1, 2, 1, 2);
        }
    }
    // Carriage, beside the shipping data.
    {
        QWidget* pagina = tabFichero->widget(2);
        comPortes = new QComboBox(pagina);
        comPortes->setObjectName(QStringLiteral("comPortes"));
        rejillas[2]->addWidget(new QLabel(QStringLiteral("Portes:"), pagina), filas[2], 2, Qt::AlignRight);
        rejillas[2]->addWidget(comPortes, filas[2], 3, Qt::AlignLeft);
        // The `activated` signal comes from a choice by the user and not from setCurrentIndex, so
        // filling in the carriage from the customer's record does not count as a change.
        connect(comPortes, qOverload<int>(&QComboBox::activated), this, [this] { campoCambia(); });
        etiFacturado = new QLabel(tabFichero->widget(1));
        rejillas[1]->addWidget(etiFacturado, filas[1], 1, 1, 3);
        // The empty row after the last one takes the spare height, which keeps the fields together
        // at the top of the tab.
        for (QGridLayout* g : {rejillas[0], rejillas[1], rejillas[2]})
            g->setRowStretch(g->rowCount(), 1);
    }
    // The receipts.
    {
        QWidget* pagina = tabFichero->widget(3);
        auto* v = new QVBoxLayout(pagina);
        lvRecibos = new QTreeWidget(pagina);
        lvRecibos->setObjectName(QStringLiteral("lvRecibos"));
        lvRecibos->setRootIsDecorated(false);
        v->addWidget(lvRecibos);
        auto* sumas = new QHBoxLayout;
        etiImportes[9] = Importe(pagina);
        etiImportes[10] = Importe(pagina);
        sumas->addStretch();
        sumas->addWidget(new QLabel(QStringLiteral("Suma:"), pagina));
        sumas->addWidget(etiImportes[9]);
        sumas->addWidget(new QLabel(QStringLiteral("Pte. Cobro:"), pagina));
        sumas->addWidget(etiImportes[10]);
        v->addLayout(sumas);
    }
    // Keeps the tabs from growing beyond the height they need, so extra room in the window goes to
    // the grids.
    tabFichero->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    connect(tabFichero, &QTabWidget::tabBarClicked, this, [this](int p) { pestanaElegida(p); });

    // The grid of chosen notes, the window's own part and the totals.
    gridAlbaranesSeleccionados = crearRejilla(QStringLiteral("gridAlbaranesSeleccionados"));
    auto* centro = new QVBoxLayout;
    construirCentro(centro);

    auto* totales = new QGridLayout;
    const char* captions[] = {"Suma Neto:", "Base Imponible:", "", "", "Gastos:", "Portes:", "TOTAL:"};
    for (int k = 2; k <= 8; ++k) {
        etiImportes[k] = Importe(this);
        QLabel* caption = new QLabel(QString::fromUtf8(captions[k - 2]), this);
        if (k == 4)
            Label9 = caption;
        if (k == 5)
            Label10 = caption;
        // Fills two pairs of columns, four rows deep: amount 5 lands in row 3 on the left and
        // amount 8, the total, in row 2 on the right. The cell left over below the total takes the
        // amount in the other currency.
        const int fila = (k - 2) % 4;
        const int columna = (k - 2) / 4 * 2;
        totales->addWidget(caption, fila, columna, Qt::AlignRight);
        totales->addWidget(etiImportes[k], fila, columna + 1);
    }
    QFont negrita = etiImportes[8]->font();
    negrita.setBold(true);
    etiImportes[8]->setFont(negrita);
    etiEuro[8] = Importe(this);
    picEuro[8] = new QLabel(this);
    picPts[8] = new QLabel(this);
    auto* otra = new QHBoxLayout;
    otra->addWidget(picEuro[8]);
    otra->addWidget(picPts[8]);
    otra->addWidget(etiEuro[8]);
    totales->addLayout(otra, 3, 3);
    etiAviso = new QLabel(this);
    etiAviso->setObjectName(QStringLiteral("etiAviso"));
    etiAviso->setWordWrap(true);
    etiAviso->setStyleSheet(QStringLiteral("color: #b00000;"));

    auto* impresion = new QHBoxLayout;
    comOpcionesImpresion = new QComboBox(this);
    comOpcionesImpresion->setObjectName(QStringLiteral("comOpcionesImpresion"));
    comFormatoImpresion = new QComboBox(this);
    comFormatoImpresion->setObjectName(QStringLiteral("comFormatoImpresion"));
    comFormatoImpresion->setMinimumWidth(220);
    impresion->addWidget(new QLabel(QStringLiteral("Imprimir tras facturar:"), this));
    impresion->addWidget(comOpcionesImpresion);
    impresion->addWidget(new QLabel(QStringLiteral("Formato de Impresión:"), this));
    impresion->addWidget(comFormatoImpresion, 1);

    auto* pie = new QHBoxLayout;
    auto* izquierda = new QVBoxLayout;
    izquierda->addLayout(impresion);
    izquierda->addWidget(etiAviso);
    izquierda->addStretch();
    pie->addLayout(izquierda, 1);
    pie->addLayout(totales);

    auto* todo = new QVBoxLayout(this);
    todo->setContentsMargins(4, 0, 4, 4);
    todo->addWidget(toolFichero);
    todo->addWidget(tabFichero);
    todo->addLayout(centro, 1);
    todo->addLayout(pie);

    new VistaPreviaTeclado(this, [this](QKeyEvent* e) { return teclaVentana(e); });
    BorrarMensajeEstadoAlPasar(this, {this, tabFichero});
    resize(1000, 700);
}

// The five columns are shared with escribirFila, which fills them, and PrepararListaRecibos, which
// titles them and hides the third and fourth. A change in their number has to be made in all
// three.
QTableWidget* VentanaFacturarAlbaranes::crearRejilla(const QString& nombre)
{
    auto* g = new QTableWidget(0, 5, this);
    g->setObjectName(nombre);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    g->verticalHeader()->setDefaultSectionSize(22);
    return g;
}

// Writes a note into a row that must already exist, because setItem does not add rows. Columns 2
// and 3 are left blank.
void VentanaFacturarAlbaranes::escribirFila(QTableWidget* g, int fila, const AlbaranPendiente& a)
{
    const QString textos[] = {FormatearValor(a.numero), FormatearValor(a.fecha), QString(), QString(),
                              FormatearValor(a.total, a.moneda)};
    for (int c = 0; c < 5; ++c) {
        auto* item = new QTableWidgetItem(textos[c]);
        item->setTextAlignment((c == 1 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
        // The note as the grid holds it: its number and its total.
        if (c == 0) {
            // The raw number and currency are kept beside the text, so that they can be read back
            // without parsing a formatted value.
            item->setData(Qt::UserRole, a.numero);
            item->setData(Qt::UserRole + 1, a.moneda);
        }
        if (c == 4)
            item->setData(Qt::UserRole, a.total);
        g->setItem(fila, c, item);
    }
}

// Returns 0 when the row has no item in its first column, which includes a row outside the grid.
qint32 VentanaFacturarAlbaranes::NumeroFila(const QTableWidget* g, int fila)
{
    const QTableWidgetItem* item = g->item(fila, 0);
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

void VentanaFacturarAlbaranes::cargar()
{
    // Set first and withdrawn if anything below throws. showEvent and closeEvent go by it: a
    // window that failed to load closes itself and asks nothing.
    FormularioCargado = true;
    try {
        PrepararClaseDocumento();
        CentrarFormulario(this, true);
        BaseFacturacion();
        const bool dual = MonedaDual;
        // Slots 8 and 9 are the total and the commission in the other currency. With MonedaDual
        // on, one of the two pictures is shown, according to whether MonedaPrincipal is 1; with it
        // off, the amounts and both pictures are hidden.
        for (int k : {8, 9}) {
            etiEuro[size_t(k)]->setVisible(dual);
            picEuro[size_t(k)]->setVisible(dual && MonedaPrincipal != 1);
            picPts[size_t(k)]->setVisible(dual && MonedaPrincipal == 1);
        }
        PrepararListaRecibos();
        comOpcionesImpresion->addItems({QStringLiteral("Si"), QStringLiteral("No"), QStringLiteral("Preguntar")});
        // Starts on "Preguntar". InformarFactura compares the text of these entries, so rewording
        // one here has to be matched there.
        comOpcionesImpresion->setCurrentIndex(2);
        comFormatoImpresion->clear();
        BaseFacturacion().CadaFila(
            QStringLiteral("SELECT [Codigo], [Descripcion] FROM [Formatos Impresion Documentos] WHERE [Fichero]=? "
                           "ORDER BY [Codigo]"),
            {NombreDocumento}, [this](const dao::FilaLeida& f) {
                // The entry begins with the format's code because ExtraerCodigo takes it back from
                // this text at printing time.
                comFormatoImpresion->addItem(FormatearValor(f.value(0)) + QStringLiteral(" - ") + FormatearValor(f.value(1)));
            });
        // With no format for this kind of document the list stays without a selection.
        // InformarFactura then finds an empty text and does not print.
        comFormatoImpresion->setCurrentIndex(comFormatoImpresion->count() > 0 ? 0 : -1);
        vaciarRejillas();
        LimpiarFormulario();
        InhabilitarCampos();
        FacturaModificada = CreandoFactura = false;
    } catch (const std::exception& e) {
        FormularioCargado = false;
        MostrarError(e);
    }
}

void VentanaFacturarAlbaranes::PrepararClaseDocumento()
{
    // Qualified with the namespace because the member TextosDocumento would otherwise hide the
    // function of the same name.
    const TextosClaseDocumento t = brv::TextosDocumento(NombreDocumento);
    for (int n = 1; n <= 10; ++n)
        TextosDocumento[size_t(n)] = t.texto(n);
    TextosDocumento[11].clear();
    TextosDocumento[12].clear();
    // Slots 11 and 12 name the receipts' table and key, and are filled for sales invoices alone.
    // They are cleared first so that no earlier value is left, and CalcularRecibos uses slot 11 to
    // look up the next receipt number.
    if (NombreDocumento == kFacturasDeVenta)
        if (const ClaseDocumento* c = BuscarClaseDocumento(NombreDocumento)) {
            TextosDocumento[11] = c->tablaEfectos;
            TextosDocumento[12] = c->claveEfectos;
        }
    TextoPreguntaModificado = QStringLiteral("La ") + TextosDocumento[2]
                              + QStringLiteral(" actual ha sufrido modificaciones. ¿Desea guardar los cambios?");
    comAplicar->clear();
    comAplicar->addItems({QStringLiteral("Total"), QStringLiteral("Base Imponible")});
    comPortes->clear();
    comPortes->addItems({QStringLiteral("Debidos"), QStringLiteral("Pagados")});
    // A picture number that is no picture shows picture 1.
    const QString ajuste = LeerConfiguracion(QStringLiteral("Opciones"), QStringLiteral("ImagenMonedaSecundaria"));
    // An empty setting takes picture 1 without trying to convert the text.
    const int k = ajuste.isEmpty() ? 1 : ConvertirTextoAInteger(ajuste);
    const QPixmap imagen = QPixmap::fromImage(ImagenMoneda(k, 20));
    for (int i : {8, 9}) {
        picEuro[size_t(i)]->setPixmap(imagen);
        picPts[size_t(i)]->setPixmap(imagen);
    }
    // construir left these two captions empty, because the names of the taxes are obtained here.
    Label9->setText(QStringLiteral("Importe ") + TextoImpuesto(1) + QLatin1Char(':'));
    Label10->setText(QStringLiteral("Importe ") + TextoImpuesto(2) + QLatin1Char(':'));
    NombreMonedaSecundaria = TextoMonedaSecundaria();
    NombreMonedaPrincipal = TextoMonedaPrincipal();
}

void VentanaFacturarAlbaranes::PrepararListaRecibos()
{
    const struct {
        const char* titulo;
        int twips;
    } columnas[] = {{"Num.", 800}, {"Fecha", 1100}, {"", 2}, {"", 2}, {"Importe", 1250}};
    std::vector<QTableWidget*> rejillas{gridAlbaranesSeleccionados};
    // The grid of available notes is looked up by name because a window may lack it. The loop then
    // adds nothing, and the grid of chosen notes is prepared alone.
    for (QTableWidget* g : findChildren<QTableWidget*>(QStringLiteral("gridAlbaranesDisponibles")))
        rejillas.insert(rejillas.begin(), g);
    for (QTableWidget* g : rejillas) {
        QStringList titulos;
        for (const auto& c : columnas)
            titulos << QString::fromUtf8(c.titulo);
        g->setHorizontalHeaderLabels(titulos);
        // Wide enough for a whole date and a large amount in the window's font.
        const int fecha = g->fontMetrics().horizontalAdvance(QStringLiteral("00-00-0000")) + 16;
        const int importe = g->fontMetrics().horizontalAdvance(QStringLiteral("000.000,00")) + 16;
        // Takes the larger of the designed width and the width measured in the current font, so a
        // larger font widens the column instead of cutting the text.
        g->setColumnWidth(0, std::max(TwipsAPixeles(columnas[0].twips), 60));
        g->setColumnWidth(1, std::max(TwipsAPixeles(columnas[1].twips), fecha));
        g->setColumnWidth(4, std::max(TwipsAPixeles(columnas[4].twips), importe));
        g->setColumnHidden(2, true);
        g->setColumnHidden(3, true);
    }
    lvRecibos->clear();
    const struct {
        const char* titulo;
        int twips;
    } recibos[] = {{"Num.", 550},  {"Vencimiento", 1050}, {"Importe", 1050}, {"Estado", 900}, {"Banco", 1450},
                   {"Domicilio Banco", 1400}, {"Ent.", 575}, {"Suc.", 575}, {"DC", 400}, {"Cuenta", 1150}};
    QStringList titulos;
    for (const auto& r : recibos)
        titulos << QString::fromUtf8(r.titulo);
    lvRecibos->setHeaderLabels(titulos);
    // Ten columns, matching the ten headings above and the item texts 0 to 9 that CalcularRecibos
    // writes.
    for (int c = 0; c < 10; ++c)
        lvRecibos->setColumnWidth(c, TwipsAPixeles(recibos[c].twips) + 8);
    lvRecibos->headerItem()->setTextAlignment(2, Qt::AlignRight);
}

void VentanaFacturarAlbaranes::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    if (!FormularioCargado) {
        // The close is queued so that it happens after this show event has finished, and not in
        // the middle of it.
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    // The first showing alone puts the focus on the tabs. Later ones, as after being minimised or
    // hidden, leave it where the user had it.
    if (!activado_) {
        activado_ = true;
        tabFichero->setFocus();
    }
}

void VentanaFacturarAlbaranes::closeEvent(QCloseEvent* evento)
{
    // An invoice in preparation is never dropped without asking; a save
    // that does not go through keeps the window open with it.
    if (FormularioCargado && !cerrando_ && (CreandoFactura || FacturaModificada)) {
        const Respuesta r = Mensaje(TextoPreguntaModificado, Botones::SiNoCancelar, Icono::Pregunta, windowTitle());
        // Cancelling, closing the question, or answering yes to a save that fails keeps the window
        // open. Answering no lets it close and drops the invoice in preparation.
        if (r == Respuesta::Cancelar || r == Respuesta::Cerrar || (r == Respuesta::Si && !CrearFactura())) {
            evento->ignore();
            return;
        }
    }
    // `cerrando_` skips the question for one close. It is reset here because the window object
    // outlives the close and has to ask again next time.
    cerrando_ = false;
    for (QTimer* t : timerBuscar)
        if (t)
            t->stop();
    QWidget::closeEvent(evento);
}

void VentanaFacturarAlbaranes::SalirFormulario()
{
    close();
}

// Does nothing while an invoice is already in preparation, so a second Ctrl+D cannot wipe it. The
// fields are cleared before CreandoFactura is set, and the defaults are filled in after that.
void VentanaFacturarAlbaranes::NuevaFactura()
{
    if (CreandoFactura)
        return;
    if (PreguntarGuardarCambios())
        return;
    HabilitarCampos();
    LimpiarFormulario();
    CreandoFactura = true;
    bdCampo[0]->setEnabled(true);
    // A proposal that the user may overwrite. Another workstation can take the number meanwhile,
    // so it is tested again on leaving the field, and InformarFallo deals with it if the write
    // finds it taken.
    bdCampo[0]->setText(SiguienteNumero());
    bdCampo[1]->setText(FormatearValor(QDateTime(Hoy(), QTime(0, 0))));
    // When MonedaPrincipal is 1 the label shows the secondary currency's name, and otherwise the
    // main one's.
    etiNombre[1]->setText(MonedaPrincipal == 1 ? NombreMonedaSecundaria : NombreMonedaPrincipal);
    comAplicar->setCurrentIndex(0);
    comPortes->setCurrentIndex(0);
    tabFichero->setCurrentIndex(0);
    bdCampo[0]->setFocus();
}

// Drops the invoice in preparation without asking: the grids and fields are emptied and disabled.
// When none is in preparation, it clears the modified flag and leaves the screen as it is.
void VentanaFacturarAlbaranes::CancelarFactura()
{
    if (CreandoFactura) {
        vaciarRejillas();
        LimpiarFormulario();
        InhabilitarCampos();
        FacturaModificada = CreandoFactura = false;
    }
    FacturaModificada = false;
}

void VentanaFacturarAlbaranes::vaciarRejillas()
{
    gridAlbaranesSeleccionados->setRowCount(0);
}

QString VentanaFacturarAlbaranes::SiguienteNumero() const
{
    return SiguienteNumeroDocumento(BaseFacturacion(), TextosDocumento[1], 0);
}

// Slots without a widget are passed over. The printing options are not touched here or in
// InhabilitarCampos, so they can be set while no invoice is in preparation.
void VentanaFacturarAlbaranes::HabilitarCampos()
{
    for (size_t i = 0; i < bdCampo.size(); ++i) {
        if (bdCampo[i])
            bdCampo[i]->setEnabled(true);
        if (btnBuscar[i])
            btnBuscar[i]->setEnabled(true);
        if (etiNombre[i])
            etiNombre[i]->setEnabled(true);
    }
    comAplicar->setEnabled(true);
    comPortes->setEnabled(true);
    lvRecibos->setEnabled(true);
}

// The counterpart of HabilitarCampos. A control added to one has to be added to the other, or it
// would keep its state after an invoice is finished or cancelled.
void VentanaFacturarAlbaranes::InhabilitarCampos()
{
    for (size_t i = 0; i < bdCampo.size(); ++i) {
        if (bdCampo[i])
            bdCampo[i]->setEnabled(false);
        if (btnBuscar[i])
            btnBuscar[i]->setEnabled(false);
        if (etiNombre[i])
            etiNombre[i]->setEnabled(false);
    }
    comAplicar->setEnabled(false);
    comPortes->setEnabled(false);
    lvRecibos->setEnabled(false);
}

void VentanaFacturarAlbaranes::LimpiarFormulario()
{
    // Clearing a field emits textChanged. Without this flag campoCambia would take the cleaning of
    // the form for an edit by the user and mark the invoice as modified.
    rellenando_ = true;
    for (QLineEdit* c : bdCampo)
        if (c)
            c->clear();
    for (QLabel* l : etiNombre)
        if (l)
            l->clear();
    for (QLabel* l : etiEuro)
        if (l)
            l->clear();
    etiFacturado->clear();
    comAplicar->setCurrentIndex(0);
    comPortes->setCurrentIndex(0);
    lvRecibos->clear();
    for (QLabel* l : etiImportes)
        if (l)
            l->clear();
    etiAviso->clear();
    // The stored totals go too, since the commission and the receipts are calculated from them and
    // would otherwise show figures of the previous invoice.
    totales_ = {};
    rellenando_ = false;
}

// Returns true when the caller must stop: the user cancelled, or wanted to save and the save
// failed. False means that nothing was in preparation, or that it was saved or given up, and the
// flags are then cleared.
bool VentanaFacturarAlbaranes::PreguntarGuardarCambios()
{
    if (!CreandoFactura)
        return false;
    const Respuesta r = Mensaje(TextoPreguntaModificado, Botones::SiNoCancelar, Icono::Pregunta, windowTitle());
    if (r == Respuesta::Cancelar || r == Respuesta::Cerrar)
        return true;
    // A save that does not go through keeps the invoice on screen.
    if (r == Respuesta::Si && !CrearFactura())
        return true;
    FacturaModificada = CreandoFactura = false;
    return false;
}

// Acts on the first change made outside an invoice in preparation: it sets the flag, locks the
// number and calls alModificar. Further changes return at once because the flag is already set.
void VentanaFacturarAlbaranes::campoCambia()
{
    if (rellenando_ || FacturaModificada || CreandoFactura)
        return;
    FacturaModificada = true;
    bdCampo[0]->setEnabled(false);
    alModificar();
}

// Watches the header fields. Losing the focus is ignored while `escribiendo_` is set, because
// disabling the window takes the focus away, and campoSale could then read the database or ask
// something in the middle of the write. The event itself goes on to the base class.
bool VentanaFacturarAlbaranes::eventFilter(QObject* objeto, QEvent* evento)
{
    for (size_t i = 0; i < bdCampo.size(); ++i) {
        if (!bdCampo[i] || objeto != bdCampo[i])
            continue;
        if (evento->type() == QEvent::FocusIn)
            campoEntra(int(i));
        else if (evento->type() == QEvent::FocusOut && !escribiendo_)
            campoSale(int(i));
        else if (evento->type() == QEvent::MouseMove)
            BorrarMensajeEstado();
    }
    return QWidget::eventFilter(objeto, evento);
}

void VentanaFacturarAlbaranes::campoEntra(int indice)
{
    bdCampo[size_t(indice)]->selectAll();
    if (timerBuscar[size_t(indice)])
        timerBuscar[size_t(indice)]->start();
}

void VentanaFacturarAlbaranes::campoSale(int indice)
{
    // Comes before the test for an active invoice, so the hint is stopped whatever the state of
    // the form.
    if (timerBuscar[size_t(indice)]) {
        timerBuscar[size_t(indice)]->stop();
        BorrarMensajeEstado();
    }
    if (!CreandoFactura && !FacturaModificada)
        return;
    QLineEdit* campo = bdCampo[size_t(indice)];
    // Failures are shown here and go no further: this runs inside an event filter, and Qt does not
    // support exceptions passing through its event handling.
    try {
        dao::Database& bd = BaseFacturacion();
        switch (indice) {
        case 0:
            // A number taken: the user is told and offered the next free one;
            // the invoice stays in preparation.
            if (CreandoFactura && !campo->text().isEmpty()
                && bd.PrimeraFila(QStringLiteral("SELECT [Numero] FROM [") + TextosDocumento[1]
                                      + QStringLiteral("] WHERE [Numero]=?"),
                                  {ConvertirTextoALong(campo->text())}, [](const dao::FilaLeida&) {})) {
                const QString siguiente = SiguienteNumero();
                if (Mensaje(QStringLiteral("La factura de venta nº ") + campo->text()
                                + QStringLiteral(" ya existe.\n¿Desea tomar el siguiente número libre (") + siguiente
                                + QStringLiteral(")?"),
                            Botones::SiNo, Icono::Pregunta, windowTitle())
                    == Respuesta::Si)
                    campo->setText(siguiente);
                campo->setFocus();
            }
            break;
        case 1:
            ValidarCampoFecha(campo);
            // The due dates count from the invoice's date, so a new date changes the schedule.
            CalcularRecibos();
            break;
        case 4:
            ComprobarCliente();
            break;
        case 6:
            OfrecerAltaCodigo(bd, campo, etiNombre[6], QStringLiteral("Representantes"), QStringLiteral("Nombre"));
            if (!campo->text().isEmpty())
                bd.PrimeraFila(QStringLiteral("SELECT [Comision], [Aplicar Comision] FROM [Representantes] WHERE [Codigo]=?"),
                               {ConvertirTextoALong(campo->text())}, [this](const dao::FilaLeida& f) {
                                   bdCampo[7]->setText(FormatearValor(f.doble(0), 4));
                                   // A stored basis that is not in the list gives -1, and the
                                   // present choice is kept.
                                   const int i = comAplicar->findText(f.texto(1));
                                   if (i >= 0)
                                       comAplicar->setCurrentIndex(i);
                               });
            // Needed even when no agent was found, since the user may have changed the field and
            // the amount shown must match the rate and basis now on screen.
            actualiza_comision();
            break;
        case 7:
            // Rewrites what was typed in the standard format, so the field shows the number that
            // the calculation will use. An empty field stays empty.
            if (!campo->text().isEmpty())
                campo->setText(FormatearValor(ConvertirTextoASingle(campo->text()), 4));
            actualiza_comision();
            break;
        case 8:
            OfrecerAltaCodigo(bd, campo, etiNombre[8], QStringLiteral("Formas de Pago"), QStringLiteral("Nombre"));
            CalcularRecibos();
            break;
        case 9:
            ValidarCampoFecha(campo);
            break;
        case 13:
            // The province is filled from the postcode only when the setting is exactly "Si".
            // Otherwise what the user typed is kept.
            if (LeerConfiguracion(QStringLiteral("Opciones"), QStringLiteral("ComprobarProvincia")) == QLatin1String("Si"))
                AsignarProvinciaCodigoPostal(campo, bdCampo[15]);
            break;
        default:
            break;
        }
    } catch (const std::exception& e) {
        MostrarError(e);
    }
}

void VentanaFacturarAlbaranes::ComprobarCliente()
{
    dao::Database& bd = BaseFacturacion();
    QLineEdit* campo = bdCampo[4];
    OfrecerAltaCodigo(bd, campo, etiNombre[4], QStringLiteral("Clientes"), QStringLiteral("Razon Social"));
    const qint32 codigo = ConvertirTextoALong(campo->text());
    const QString nombre = etiNombre[4]->text();
    // The chosen notes belong to the customer that was there before. They have to go before the
    // new ones are loaded, because an invoice holds the notes of a single customer.
    vaciarRejillas();
    // An empty code, or one whose name was not found, skips the read and takes a blank record. Its
    // `existe` is false, so such a code goes the same way as a customer that cannot be read.
    const DatosClienteFactura d = campo->text().isEmpty() || nombre.isEmpty() || nombre == kNoExiste
                                      ? DatosClienteFactura{}
                                      : LeerClienteFacturacion(bd, codigo);
    if (!d.existe) {
        for (int i : {11, 12, 13, 14, 15, 16, 17, 6, 7, 8})
            bdCampo[size_t(i)]->clear();
        etiNombre[6]->clear();
        etiNombre[8]->clear();
        comAplicar->setCurrentIndex(0);
        comPortes->setCurrentIndex(0);
    } else {
        const QString titulo = QStringLiteral("Cliente ") + campo->text() + QStringLiteral(". ") + nombre;
        if (!d.aviso.isEmpty())
            Mensaje(QStringLiteral("AVISO: ") + d.aviso, Botones::Aceptar, Icono::Informacion, titulo);
        // The credit warning informs and does not block: the data and notes are loaded after it
        // all the same. The balance is a calculated field that arrives as text, hence the
        // conversion.
        if (AvisarRiesgo) {
            const double saldo = ConvertirTextoASingle(CalcularCampoCalculado(bd, AjustesImportesEmpresa(), QStringLiteral("Clientes"),
                                                                              codigo, QStringLiteral("Saldo Actual")));
            // Strictly greater, so a balance equal to the limit gives no warning. With a limit of
            // 0, a positive balance is enough to show it.
            if (saldo > d.riesgo)
                Mensaje(QStringLiteral("Riesgo máximo superado.\nRiesgo máximo del cliente: ")
                            + FormatearValor(d.riesgo, MonedaPrincipal) + QStringLiteral("\nSaldo actual del cliente: ")
                            + FormatearValor(saldo, MonedaPrincipal),
                        Botones::Aceptar, Icono::Exclamacion, titulo);
        }
        bdCampo[11]->setText(d.razonSocial);
        bdCampo[12]->setText(d.domicilio);
        bdCampo[13]->setText(d.codigoPostal);
        bdCampo[14]->setText(d.poblacion);
        bdCampo[15]->setText(d.provincia);
        bdCampo[16]->setText(d.pais);
        bdCampo[17]->setText(d.telefono);
        comPortes->setCurrentIndex(d.portesPagados ? 1 : 0);
        // Code 0 stands for no agent and is shown as an empty field. The payment method below is
        // treated in the same way.
        bdCampo[6]->setText(d.representante ? FormatearValor(d.representante) : QString());
        etiNombre[6]->setText(d.representanteExiste ? d.nombreRepresentante : kNoExiste);
        if (d.representanteExiste) {
            bdCampo[7]->setText(FormatearValor(d.comision, 4));
            const int i = comAplicar->findText(d.aplicarComision);
            if (i >= 0)
                comAplicar->setCurrentIndex(i);
        }
        bdCampo[8]->setText(d.formaPago ? FormatearValor(d.formaPago) : QString());
        etiNombre[8]->setText(d.formaPagoExiste ? d.nombreFormaPago : kNoExiste);
        cargarAlbaranes(AlbaranesPendientes(bd, AjustesImportesEmpresa(), codigo));
    }
    // Both branches end here. With the grids just emptied or reloaded, this clears or renews the
    // totals, the commission and the receipts, so nothing of the former customer stays on screen.
    CalcularTotalesSeleccion();
}

// The grid's order from top to bottom becomes the order of the reference lines on the invoice.
std::vector<qint32> VentanaFacturarAlbaranes::AlbaranesElegidos() const
{
    std::vector<qint32> r;
    for (int f = 0; f < gridAlbaranesSeleccionados->rowCount(); ++f)
        r.push_back(NumeroFila(gridAlbaranesSeleccionados, f));
    return r;
}

// Reads the form by field index, so these numbers must agree with kCampos. CalcularRecibos uses it
// for the preview, which therefore works from the payment method, customer and date now on screen.
CabeceraFacturaAlbaranes VentanaFacturarAlbaranes::Cabecera() const
{
    CabeceraFacturaAlbaranes c;
    const auto texto = [this](int i) { return bdCampo[size_t(i)]->text(); };
    c.fecha = ConvertirTextoAFecha(texto(1)).date();
    c.cliente = ConvertirTextoALong(texto(4));
    c.observaciones = texto(5);
    c.representante = ConvertirTextoALong(texto(6));
    c.comision = ConvertirTextoASingle(texto(7));
    c.aplicarComision = comAplicar->currentText();
    c.formaPago = ConvertirTextoALong(texto(8));
    c.fechaCaducidad = ConvertirTextoAFecha(texto(9)).date();
    c.realizadoPor = texto(10);
    c.razonSocial = texto(11);
    c.domicilio = texto(12);
    c.codigoPostal = ConvertirTextoALong(texto(13));
    c.poblacion = texto(14);
    c.provincia = texto(15);
    c.pais = texto(16);
    c.telefono = texto(17);
    c.notas = texto(18);
    c.transportista = texto(19);
    // No selection (-1) counts as owed, like the first entry.
    c.tipoPortes = comPortes->currentIndex() <= 0 ? QStringLiteral("D") : QStringLiteral("P");
    return c;
}

// Empties the figures before reading, so a failed read leaves blanks and not the amounts of an
// earlier choice. With no note chosen, totales_ stays at its defaults, and the commission and
// receipts are worked out from those.
void VentanaFacturarAlbaranes::CalcularTotalesSeleccion()
{
    for (int k = 2; k <= 8; ++k)
        etiImportes[size_t(k)]->clear();
    etiEuro[8]->clear();
    etiAviso->clear();
    totales_ = {};
    const std::vector<qint32> elegidos = AlbaranesElegidos();
    if (!elegidos.empty()) {
        try {
            const AjustesImportes aj = AjustesImportesEmpresa();
            totales_ = brv::CalcularTotalesSeleccion(BaseFacturacion(), aj, elegidos, ConvertirTextoASingle(bdCampo[7]->text()),
                                                     comAplicar->currentText());
            const TotalesDocumento& t = totales_.totales;
            // Converts from the notes' currency to the main one before showing the amount. `tipo`
            // picks a particular format, used for the grand total; without it FormatearImporte
            // decides.
            const auto mostrar = [&](int k, double valor, std::optional<int> tipo = std::nullopt) {
                const ImporteMostrado m = EnMonedaPrincipal(aj, valor, t.moneda_documento);
                etiImportes[size_t(k)]->setText(tipo ? FormatearValor(m.valor, *tipo) : FormatearImporte(m));
            };
            mostrar(2, t.imp_neto);
            mostrar(3, t.imp_baseim);
            mostrar(4, t.imp_iva);
            mostrar(5, t.imp_re);
            mostrar(6, t.imp_gastos);
            mostrar(7, t.imp_portes);
            mostrar(8, t.imp_total, 5);
            etiEuro[8]->setText(ImporteEnOtraMoneda(EnMonedaPrincipal(aj, t.imp_total, t.moneda_documento).valor,
                                                    MonedaPrincipal, aj));
            // Notes that cannot share an invoice are announced here while the user is still
            // choosing. This does not lock the window; the same refusal stops the write.
            etiAviso->setText(totales_.rechazo);
        } catch (const std::exception& e) {
            // A read that fails stops here: no figure is shown for it.
            MostrarError(e);
        }
    }
    // Both calls read totales_, so they come last. CalcularRecibos writes its own reason only
    // where etiAviso is empty, so a refusal of the notes takes precedence over one of the payment
    // method.
    actualiza_comision();
    CalcularRecibos();
}

// Works from the totals already in memory, so a change of rate or basis does not read the notes
// again. The commission is rounded in the invoice's currency first and converted afterwards.
void VentanaFacturarAlbaranes::actualiza_comision()
{
    const AjustesImportes aj = AjustesImportesEmpresa();
    const double comision = ComisionFactura(totales_.totales, ConvertirTextoASingle(bdCampo[7]->text()),
                                            comAplicar->currentText(), aj);
    const ImporteMostrado m = EnMonedaPrincipal(aj, comision, totales_.totales.moneda_documento);
    etiImportes[0]->setText(FormatearImporte(m));
    etiEuro[9]->setText(ImporteEnOtraMoneda(m.valor, MonedaPrincipal, aj));
}

// Rebuilds the preview of the receipts from the header on screen and the stored totals. It is
// called again when the date, the payment method or the choice of notes changes.
void VentanaFacturarAlbaranes::CalcularRecibos()
{
    lvRecibos->clear();
    const AjustesImportes aj = AjustesImportesEmpresa();
    const double total = EnMonedaPrincipal(aj, totales_.totales.imp_total, totales_.totales.moneda_documento).valor;
    double suma = 0;
    try {
        // The receipts the writer will store: the same schedule on the same total.
        const RecibosFormaPago r = RecibosFactura(BaseFacturacion(), aj, Cabecera(), totales_.totales);
        // Warns without stopping, and leaves a message already on screen in place.
        if (r.rechazado() && etiAviso->text().isEmpty())
            etiAviso->setText(r.motivo);
        // The numbers in the list are a preview. The header handed to the writer does not carry
        // them, so the stored receipts may get others if some are created meanwhile.
        const QString numero = SiguienteNumeroDocumento(BaseFacturacion(), TextosDocumento[11], 0);
        const qint32 primero = ConvertirTextoALong(numero);
        for (const PlazoRecibo& p : r.plazos) {
            auto* item = new QTreeWidgetItem(lvRecibos);
            // `orden` counts from 1: if the next free number is 500, three instalments show 500,
            // 501 and 502.
            item->setText(0, QString::number(primero + p.orden - 1));
            item->setText(1, FormatearValor(QDateTime(p.vencimiento, QTime(0, 0))));
            item->setText(2, FormatearValor(p.importe, MonedaPrincipal));
            item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
            // The initial state and the bank details are shown only when the customer was found.
            // Otherwise those columns stay blank.
            if (r.clienteExiste) {
                item->setText(3, EstadoInicialRecibos);
                const QString banco[] = {r.banco.banco, r.banco.domicilioBanco, r.banco.entidad, r.banco.sucursal,
                                         r.banco.dc, r.banco.cuenta};
                for (int c = 0; c < 6; ++c)
                    item->setText(4 + c, banco[c]);
            }
            suma += p.importe;
        }
    } catch (const std::exception& e) {
        MostrarError(e);
    }
    const int decimales = aj.decimalesMoneda(MonedaPrincipal);
    etiImportes[9]->setText(FormatearValor(Redondear(suma, decimales), MonedaPrincipal));
    // Rounding removes the tiny remainder that adding decimals in binary can leave, so 33.33,
    // 33.33 and 33.34 against 100 show zero pending. When there are no instalments, `suma` is 0
    // and the whole total appears as pending.
    etiImportes[10]->setText(FormatearValor(Redondear(total - suma, decimales), MonedaPrincipal));
}

// Returns true when the invoice may be written. ComprobarCampoObligatorio answers true for a
// missing field, and the tests stop at the first problem, so the user gets one message at a time.
bool VentanaFacturarAlbaranes::ComprobarAntesDeCrear()
{
    if (CreandoFactura && ComprobarCampoObligatorio(bdCampo[0], etiCampo[0], windowTitle()))
        return false;
    if (ComprobarCampoObligatorio(bdCampo[1], etiCampo[1], windowTitle())
        || ComprobarCampoObligatorio(bdCampo[4], etiCampo[4], windowTitle()))
        return false;
    // Outside an invoice in preparation there is nothing to create. A form that was edited gets an
    // explanation, and an untouched one is left without a message.
    if (!CreandoFactura) {
        if (FacturaModificada)
            Mensaje(QStringLiteral("Imposible modificar una factura."), Botones::Aceptar, Icono::Informacion, windowTitle());
        return false;
    }
    if (gridAlbaranesSeleccionados->rowCount() == 0) {
        Mensaje(QStringLiteral("No hay ningún albarán seleccionado para facturar."), Botones::Aceptar,
                Icono::Informacion, windowTitle());
        return false;
    }
    return true;
}

// Runs the given write with the window disabled and tells whether it went through. Exceptions end
// here as messages, so callers act on the result: closeEvent and PreguntarGuardarCambios, for
// instance, keep the invoice on screen when saving fails.
bool VentanaFacturarAlbaranes::Escribir(const std::function<void()>& escribir)
{
    // The window takes no command while the invoice is written; nothing is
    // asked until the transaction has ended.
    escribiendo_ = true;
    // Noted before the window is disabled, since that takes the focus away. The QPointer turns
    // null if the widget is destroyed meanwhile, so no dangling pointer is handed to
    // TraerAlFrente.
    const QPointer<QWidget> foco = QApplication::focusWidget();
    setEnabled(false);
    bool escrito = true;
    {
        CursorEspera espera;
        try {
            escribir();
        } catch (const std::exception& e) {
            escrito = false;
            // The window has to be enabled again before InformarFallo, which may put the focus on
            // the number field, and a disabled field cannot take it.
            setEnabled(true);
            escribiendo_ = false;
            InformarFallo(e);
        }
    }
    setEnabled(true);
    escribiendo_ = false;
    // While closed to commands the focus left the window: it comes back to the front.
    TraerAlFrente(this, foco);
    return escrito;
}

// Runs after the commit, so nothing here can undo the invoices. A failure while reading the copies
// or reporting is shown, and the form is still emptied, which prevents the same notes from being
// sent again from this screen.
void VentanaFacturarAlbaranes::TrasCrear(const std::vector<FacturaEscrita>& escritas, qint32 cliente)
{
    try {
        // The number of copies is read once and used for all the invoices just written, since they
        // belong to one customer.
        const int copias = LeerClienteFacturacion(BaseFacturacion(), cliente).copias;
        for (const FacturaEscrita& f : escritas)
            InformarFactura(f.numero, copias);
    } catch (const std::exception& e) {
        MostrarError(e);
    }
    vaciarRejillas();
    LimpiarFormulario();
    InhabilitarCampos();
    FacturaModificada = CreandoFactura = false;
    // After the report and the printing question the window stays in front.
    TraerAlFrente(this);
}

// Explains a failed write and leaves the form filled in, so the user can correct it and try again.
void VentanaFacturarAlbaranes::InformarFallo(const std::exception& e)
{
    // A number taken by someone else is answered with a fresh proposal, and the rest of the
    // invoice stays as typed.
    if (dynamic_cast<const NumeroDocumentoOcupado*>(&e)) {
        Mensaje(QStringLiteral("Este número ya existe."), Botones::Aceptar, Icono::Informacion, windowTitle());
        bdCampo[0]->setText(SiguienteNumero());
        bdCampo[0]->setFocus();
        return;
    }
    // A refusal is one of the expected reasons, such as a note already invoiced. Its text is shown
    // with the assurance that nothing was written, because the exception undid the transaction.
    if (const auto* r = dynamic_cast<const EscrituraRechazada*>(&e)) {
        Mensaje(r->descripcion() + QStringLiteral("\nNo se ha escrito ninguna factura."), Botones::Aceptar,
                Icono::Exclamacion, windowTitle());
        return;
    }
    MostrarError(e);
}

// "Si" and "No" show the notice and then print or not, while "Preguntar" joins the notice and the
// question in one message. Another text would do neither.
void VentanaFacturarAlbaranes::InformarFactura(qint32 numero, int copias)
{
    const QString opcion = comOpcionesImpresion->currentText();
    const QString texto = TextoFacturaAlbaranesCreada(numero);
    bool imprimirla = false;
    if (opcion == QLatin1String("Si") || opcion == QLatin1String("No")) {
        Mensaje(texto, Botones::Aceptar, Icono::Informacion, windowTitle());
        imprimirla = opcion == QLatin1String("Si");
    } else if (opcion == QLatin1String("Preguntar")) {
        imprimirla = Mensaje(texto + QStringLiteral("\n¿Desea imprimirla ahora?"), Botones::SiNo, Icono::Pregunta,
                             windowTitle())
                     == Respuesta::Si;
    }
    const QString formato = comFormatoImpresion->currentText();
    if (!imprimirla || formato.isEmpty())
        return;
    // One call to print per copy: 3 copies call it three times, and a count of 0 or less still
    // prints one.
    for (int c = 0; c < std::max(1, copias); ++c)
        imprimir(ExtraerCodigo(formato), numero);
}

// Handles the window's keys and returns true when the key has been used. Ctrl with G, C, D or S
// saves, cancels, starts an invoice or leaves.
bool VentanaFacturarAlbaranes::teclaVentana(QKeyEvent* e)
{
    // The keypad flag is removed so that the Enter of the numeric keypad counts as a key without
    // modifiers and moves the focus like the main one.
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    if (e->key() == Qt::Key_F1) {
        MostrarAyuda(objectName());
        return true;
    }
    if (e->key() == Qt::Key_F4) {
        for (int i : {4, 6, 8})
            if (bdCampo[size_t(i)]->hasFocus()) {
                Buscar(i);
                return true;
            }
        return false;
    }
    if (mods == Qt::ControlModifier) {
        switch (e->key()) {
        case Qt::Key_G:
            CrearFactura();
            return true;
        case Qt::Key_C:
            CancelarFactura();
            return true;
        case Qt::Key_D:
            NuevaFactura();
            return true;
        case Qt::Key_S:
            SalirFormulario();
            return true;
        default:
            return false;
        }
    }
    if (mods != Qt::NoModifier && mods != Qt::ShiftModifier)
        return false;
    QWidget* foco = QApplication::focusWidget();
    // The final test of `foco` is needed because bdCampo holds null slots: with no focused widget,
    // the search would find one of them and report a field.
    const bool enCampo = std::find(bdCampo.begin(), bdCampo.end(), foco) != bdCampo.end() && foco;
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && enCampo) {
        MoverFoco(foco, true);
        return true;
    }
    if (e->key() == Qt::Key_Escape && enCampo) {
        // Escape steps back one field, and on the first one it cancels. Outside an invoice in
        // preparation the date acts as the first, since the number is locked once something is
        // edited.
        if (foco == bdCampo[0] || (foco == bdCampo[1] && !CreandoFactura))
            CancelarFactura();
        else
            MoverFoco(foco, false);
        return true;
    }
    return false;
}

void VentanaFacturarAlbaranes::Buscar(int indice)
{
    // F4 and the button both come through here, so a disabled field cannot be changed by way of
    // the search.
    if (!bdCampo[size_t(indice)]->isEnabled())
        return;
    if (indice == 4)
        AbrirBusqueda(bdCampo[4], etiNombre[4], QStringLiteral("Clientes"), QStringLiteral("Codigo"),
                      QStringLiteral("Razon Social"), false, QStringLiteral("Razon Social"));
    else if (indice == 6)
        AbrirBusqueda(bdCampo[6], etiNombre[6], QStringLiteral("Representantes"), QStringLiteral("Codigo"),
                      QStringLiteral("Nombre"), true);
    else if (indice == 8)
        AbrirBusqueda(bdCampo[8], etiNombre[8], QStringLiteral("Formas de Pago"), QStringLiteral("Codigo"),
                      QStringLiteral("Nombre"), true);
}

void VentanaFacturarAlbaranes::pestanaElegida(int pestana)
{
    QWidget* destino = nullptr;
    // The number may be locked, as it is after an edit outside a new invoice. The date then takes
    // its place.
    if (pestana == 0)
        destino = bdCampo[0]->isEnabled() ? bdCampo[0] : bdCampo[1];
    else if (pestana == 1)
        destino = bdCampo[6];
    else if (pestana == 2)
        destino = bdCampo[11];
    else if (pestana == 3)
        destino = lvRecibos;
    // The click is reported before the tab has changed, and a field on a hidden page cannot take
    // the focus yet, so the call is queued. Using `destino` as the context cancels it if that
    // widget is destroyed first.
    if (destino && destino->isEnabled())
        QTimer::singleShot(0, destino, [destino] { destino->setFocus(); });
}

} // namespace brv
