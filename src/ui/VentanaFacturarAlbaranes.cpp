/*
 * Builds and runs a window that turns chosen delivery notes into an invoice, shaped by a
 * DisenoFacturar holding its tabs, fields and words. construir must lay out the widgets before
 * cargar fills the texts and puts the window at rest. NuevaFactura then starts an invoice; moving
 * notes between the grids leads to CalcularTotalesSeleccion, which stores totales_ and has
 * CalcularRecibos rebuild the instalments from it. CreandoFactura and FacturaModificada decide
 * what is asked, checked and allowed. ComprobarAntesDeCrear, Escribir and TrasCrear are the stages
 * of a save: check, write, report and clear.
 */
#include "ui/VentanaFacturarAlbaranes.h"

#include "core/CursorEspera.h"
#include "core/Dialogos.h"
#include "core/ModClaves.h"
#include "core/ModGlobales.h"
#include "core/ModNumeracion.h"
#include "core/ModUsuarios.h"
#include "core/Reloj.h"
#include "core/modAyuda.h"
#include "core/modErrores.h"
#include "core/modFormatos.h"
#include "core/ventanas/AbrirFicha.h"
#include "core/ventanas/AyudasFormulario.h"
#include "core/ventanas/ControlesComunes.h"
#include "core/ventanas/Teclado.h"
#include "core/ventanas/VentanaPrincipal.h"
#include "platform/settings/Configuracion.h"
#include "printing/modCamposCalculados.h"
#include "printing/modImportes.h"
#include "schema/ClasesDocumento.h"
#include "ui/EfectosDocumento.h"
#include "ui/EscrituraDocumento.h"
#include "ui/ImagenesMoneda.h"
#include "ui/ListaEfectos.h"
#include "ui/LogicaDocumento.h"
#include "ui/RejillasAlbaranes.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace brv {

namespace {

// Opens the company database on first use and returns the one shared global object, so a caller
// needs no open step of its own. With no company file set, nothing is opened and the object comes
// back as it is.
dao::Database& BaseFacturacion()
{
    if (!BaseDatosEmpresaAbierta.isOpen() && !FicheroEmpresa.isEmpty())
        BaseDatosEmpresaAbierta = dao::Database::OpenDatabase(FicheroEmpresa);
    return BaseDatosEmpresaAbierta;
}

// The caption-less framed box in which the window shows an amount. The minimum width keeps the
// column from jumping as figures appear and are cleared.
QLabel* Importe(QWidget* padre, int ancho = 110)
{
    auto* l = new QLabel(padre);
    l->setFrameShape(QFrame::StyledPanel);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(ancho);
    return l;
}

// Finds the action by its object name, so the key must be the one the button was given in
// crearBarra. A key that matches no action changes nothing. The key is read as UTF-8 because
// "añadir" is not plain ASCII.
void HabilitarBoton(QToolBar* barra, const char* clave, bool activo)
{
    if (auto* a = barra->findChild<QAction*>(QString::fromUtf8(clave)))
        a->setEnabled(activo);
}

// Length of every vector indexed by field number. A field of the design that has a control must
// therefore carry an index from 0 to 19; construir uses it without a bounds check.
constexpr int kCampos = 20;

} // namespace

// NombreDocumento is copied from the parameter before diseno_ takes it over by move. Members are
// initialised in the order of their declaration, so NombreDocumento has to stay declared ahead of
// diseno_. No child widget exists yet after this; construir makes them.
VentanaFacturarAlbaranes::VentanaFacturarAlbaranes(DisenoFacturar diseno, QWidget* padre)
    : QWidget(padre), NombreDocumento(diseno.documento), diseno_(std::move(diseno))
{
    setObjectName(diseno_.nombre);
    setWindowTitle(diseno_.titulo);
    // Closing only hides the window; the object and its widgets live on, which is why closeEvent
    // has to stop the timers itself.
    setAttribute(Qt::WA_DeleteOnClose, false);
}

// Linear search by field number. The pointer leads into diseno_.campos, so it holds only while
// that list is left unchanged, and it is null for a number the design does not have.
const CampoFacturar* VentanaFacturarAlbaranes::campo(int indice) const
{
    for (const CampoFacturar& d : diseno_.campos)
        if (d.indice == indice)
            return &d;
    return nullptr;
}

QToolBar* VentanaFacturarAlbaranes::crearBarra()
{
    // The hints are made of the kind's singular, as the window's other words.
    const QString singular = brv::TextosDocumento(NombreDocumento).texto(2);
    // BotonBarra keeps bare char pointers, so these three arrays own the hint texts and must stay
    // alive until CrearBarraFichero has returned. Calling constData on a temporary instead would
    // leave the pointers dangling.
    const QByteArray guardar = (QStringLiteral("Guarda los datos del ") + singular + QStringLiteral(" actual en disco.")).toUtf8();
    const QByteArray cancelar = (QStringLiteral("Cancela el proceso de añadir o modificar un ") + singular).toUtf8();
    const QByteArray anadir = (QStringLiteral("Permite añadir un ") + singular + QStringLiteral(" nuevo.")).toUtf8();
    const BotonBarra guardarB{"guardar", "Guardar", "Guardar (Ctrl+G)", guardar.constData()};
    const BotonBarra cancelarB{"cancelar", "Cancelar", "Cancelar (Ctrl+C)", cancelar.constData()};
    // A button whose key and texts are all null stands for a separator in the bar.
    const BotonBarra separador{nullptr, nullptr, nullptr, nullptr};
    const BotonBarra anadirB{"añadir", "Añadir", "Añadir (Ctrl+D)", anadir.constData()};
    const BotonBarra ayuda{"ayuda", "Ayuda", "Ayuda (F1)", "Ayuda."};
    const BotonBarra salir{"salir", "Salir", "Salir (Ctrl+S)", "Cierra esta ventana y vuelve al menu principal."};
    // One handler for the whole bar, told apart by key. The key with ñ is compared as a
    // QStringLiteral, because QLatin1String would read its UTF-8 bytes as two separate characters
    // and never match.
    const auto pulsado = [this](const QString& clave) {
            if (clave == QLatin1String("guardar"))
                CrearFactura();
            else if (clave == QLatin1String("cancelar"))
                CancelarFactura();
            else if (clave == QStringLiteral("añadir"))
                NuevaFactura();
            else if (clave == QLatin1String("ayuda"))
                MostrarAyuda(objectName());
            else if (clave == QLatin1String("salir"))
                SalirFormulario();
        };
    QToolBar* barra = diseno_.separadorAyuda
                          ? CrearBarraFichero(this, {guardarB, cancelarB, separador, anadirB, separador, ayuda, salir}, pulsado)
                          : CrearBarraFichero(this, {guardarB, cancelarB, separador, anadirB, ayuda, salir}, pulsado);
    // Over a separator or the empty part of the bar the panel names the
    // key that ends the invoice.
    barra->setMouseTracking(true);
    barra->installEventFilter(this);
    return barra;
}

// Creates every widget once, in an order the later steps rely on: the pages before their fields,
// the chosen grid before construirCentro, and the amount boxes before the layouts that take them.
// It leaves the texts that depend on the kind of document to PrepararClaseDocumento.
void VentanaFacturarAlbaranes::construir()
{
    // The per-field vectors start out all null and stay null wherever a field lacks that part, so
    // code that walks them tests each entry. A field has its control either in bdCampo or in
    // txtCampo, not in both.
    bdCampo.assign(kCampos, nullptr);
    txtCampo.assign(kCampos, nullptr);
    etiCampo.assign(kCampos, nullptr);
    etiNombre.assign(kCampos, nullptr);
    btnBuscar.assign(kCampos, nullptr);
    timerBuscar.assign(kCampos, nullptr);
    // Slots by number: 1 is the sum of the available notes, 2 to 8 the invoice totals, 9 the sum
    // of the instalments and 10 what they leave unscheduled. Slot 1 stays null unless
    // construirDosRejillas runs.
    etiImportes.assign(11, nullptr);
    etiEuro.assign(10, nullptr);
    picEuro.assign(10, nullptr);
    picPts.assign(10, nullptr);

    toolFichero = crearBarra();
    tabFichero = new QTabWidget(this);
    tabFichero->setObjectName(QStringLiteral("tabFichero"));
    const int paginas = int(diseno_.pestanas.size());
    const int ultima = paginas - 1;
    // The last tab belongs to the instalments and has no field grid. With four tabs there are
    // three grids, for pages 0 to 2, and a field of the design must name one of those pages.
    std::vector<QGridLayout*> rejillas(size_t(ultima), nullptr);
    for (int p = 0; p < paginas; ++p) {
        auto* pagina = new QWidget(tabFichero);
        if (p < ultima) {
            rejillas[size_t(p)] = new QGridLayout(pagina);
            rejillas[size_t(p)]->setColumnStretch(3, 1);
        }
        tabFichero->addTab(pagina, diseno_.pestanas[p]);
    }
    comPortes = new QComboBox(this);
    comPortes->setObjectName(QStringLiteral("comPortes"));
    // activated fires only when the user picks an entry, so filling the box or setting its index
    // from code does not mark the invoice as changed.
    connect(comPortes, qOverload<int>(&QComboBox::activated), this, [this] { campoCambia(); });
    std::vector<int> filas(size_t(ultima), 0);
    std::vector<int> filasSegunda(size_t(ultima), 0);
    // A tab whose fields stand in two columns gives a text field one column.
    std::vector<bool> dosColumnas(size_t(ultima), false);
    // A first pass over the fields, because the width given to a field depends on whether any
    // other field of its tab stands in the second column, even one listed later.
    for (const CampoFacturar& d : diseno_.campos)
        if (d.columna != 0)
            dosColumnas[size_t(d.pestana)] = true;
    for (const CampoFacturar& d : diseno_.campos) {
        QGridLayout* g = rejillas[size_t(d.pestana)];
        QWidget* pagina = tabFichero->widget(d.pestana);
        // A reference to the row counter of the field's own column, so the increments below
        // advance that column alone and the two columns of a tab fill independently.
        int& fila = d.columna == 0 ? filas[size_t(d.pestana)] : filasSegunda[size_t(d.pestana)];
        auto* caption = new QLabel(QString::fromUtf8(d.caption), pagina);
        caption->setProperty("Index", d.indiceEtiqueta);
        // The postage choice uses the shared comPortes instead of a control of its own. It leaves
        // the loop before the field number is used, so this entry needs no valid index.
        if (d.tipo == CampoFacturar::Portes) {
            comPortes->setParent(pagina);
            g->addWidget(caption, fila, d.columna, Qt::AlignRight);
            g->addWidget(comPortes, fila, d.columna + 1, Qt::AlignLeft);
            ++fila;
            continue;
        }
        const int i = d.indice;
        etiCampo[size_t(i)] = caption;
        QWidget* control = nullptr;
        if (d.tipo == CampoFacturar::Multilinea) {
            auto* t = new QPlainTextEdit(pagina);
            t->setObjectName(QStringLiteral("bdCampo%1").arg(i));
            t->setMinimumWidth(420);
            t->setMaximumHeight(56);
            // Tab leaves the box instead of being typed into it, so the keyboard moves through a
            // multi-line field as through the others.
            t->setTabChangesFocus(true);
            connect(t, &QPlainTextEdit::textChanged, this, [this] { campoCambia(); });
            txtCampo[size_t(i)] = t;
            control = t;
        } else {
            auto* e = new QLineEdit(pagina);
            e->setObjectName(QStringLiteral("bdCampo%1").arg(i));
            e->setMaxLength(d.largo);
            // The filter brings focus changes to campoEntra and campoSale. Multi-line boxes do not
            // get it, so neither method runs for them.
            e->installEventFilter(this);
            if (d.tipo == CampoFacturar::Numero)
                InstalarFiltroCampo(e, TipoCampo::Numerico);
            else if (d.tipo == CampoFacturar::Decimal)
                InstalarFiltroCampo(e, TipoCampo::DecimalConSigno);
            // A text of more than 40 characters gets 420 pixels, a shorter one 300, and numbers,
            // dates and decimals 110. A text of exactly 40 still gets 300.
            e->setMinimumWidth(d.tipo == CampoFacturar::Texto ? (d.largo > 40 ? 420 : 300) : 110);
            connect(e, &QLineEdit::textChanged, this, [this] { campoCambia(); });
            bdCampo[size_t(i)] = e;
            control = e;
        }
        g->addWidget(caption, fila, d.columna, Qt::AlignRight);
        // A wide field spans grid columns 1 to 3. Numbers, dates and decimals keep to one column,
        // which leaves columns 2 and 3 free for the search button and the name box placed below.
        const bool ancho = d.tipo != CampoFacturar::Numero && d.tipo != CampoFacturar::Fecha
                           && d.tipo != CampoFacturar::Decimal && !dosColumnas[size_t(d.pestana)];
        g->addWidget(control, fila, d.columna + 1, 1, ancho ? 3 : 1, Qt::AlignLeft);
        if (d.tabla) {
            btnBuscar[size_t(i)] = new QPushButton(QStringLiteral("..."), pagina);
            btnBuscar[size_t(i)]->setObjectName(QStringLiteral("btnBuscar%1").arg(i));
            btnBuscar[size_t(i)]->setFixedWidth(32);
            // A button that takes no focus leaves it in the field when clicked, so the search
            // starts without campoSale first checking a half-typed code.
            btnBuscar[size_t(i)]->setFocusPolicy(Qt::NoFocus);
            if (d.consejo)
                btnBuscar[size_t(i)]->setToolTip(QString::fromUtf8(d.consejo));
            etiNombre[size_t(i)] = new QLabel(pagina);
            etiNombre[size_t(i)]->setFrameShape(QFrame::StyledPanel);
            etiNombre[size_t(i)]->setMinimumWidth(300);
            g->addWidget(btnBuscar[size_t(i)], fila, 2);
            g->addWidget(etiNombre[size_t(i)], fila, 3);
            timerBuscar[size_t(i)] = new QTimer(this);
            // The timer repeats while the field has the focus, so a hint wiped from the status bar
            // by something else is back within a quarter of a second. campoEntra starts it;
            // campoSale and closeEvent stop it.
            timerBuscar[size_t(i)]->setInterval(250);
            const QString pista = QString::fromUtf8(d.pista ? d.pista : "");
            connect(timerBuscar[size_t(i)], &QTimer::timeout, this, [pista] { MostrarMensajeEstado(pista); });
            connect(btnBuscar[size_t(i)], &QPushButton::clicked, this, [this, i] { Buscar(i); });
        }
        ++fila;
        // Field 1 is followed by a read-only row for the currency. It borrows slot 1 of etiNombre,
        // so LimpiarFormulario empties it with the other names and NuevaFactura has to write it
        // again.
        if (i == 1) {
            // The invoice's currency, beside "Moneda:".
            auto* moneda = new QLabel(QStringLiteral("Moneda:"), pagina);
            moneda->setProperty("Index", 2);
            etiNombre[1] = new QLabel(pagina);
            etiNombre[1]->setFrameShape(QFrame::StyledPanel);
            etiNombre[1]->setMinimumWidth(110);
            g->addWidget(moneda, fila, 0, Qt::AlignRight);
            g->addWidget(etiNombre[1], fila, 1, Qt::AlignLeft);
            ++fila;
        }
        // fila already points to the next free row, so fila - 1 is the row last used. If field 1
        // sits in row 1, its currency row is 2, fila has become 3 and trasCampo receives 2.
        trasCampo(i, pagina, g, fila - 1);
    }
    // Rows added from here on must clear both columns, so the longer one counts: 5 rows on the
    // left and 7 on the right give 7 as the next free row.
    for (size_t p = 0; p < filas.size(); ++p)
        filas[p] = std::max(filas[p], filasSegunda[p]);
    completarPestanas(rejillas, filas);
    // The stretch goes to the row after the last one in use, which absorbs the spare height and
    // keeps the fields together at the top. It has to follow completarPestanas, which may still
    // add rows.
    for (QGridLayout* g : rejillas)
        g->setRowStretch(g->rowCount(), 1);

    // The instalments, with their sum and what they leave to schedule.
    {
        QWidget* pagina = tabFichero->widget(ultima);
        auto* v = new QVBoxLayout(pagina);
        lvPlazos = new QTreeWidget(pagina);
        lvPlazos->setObjectName(diseno_.listaPlazos);
        lvPlazos->setRootIsDecorated(false);
        v->addWidget(lvPlazos);
        auto* sumas = new QHBoxLayout;
        etiImportes[9] = Importe(pagina);
        etiImportes[10] = Importe(pagina);
        sumas->addStretch();
        sumas->addWidget(new QLabel(QStringLiteral("Suma:"), pagina));
        sumas->addWidget(etiImportes[9]);
        sumas->addWidget(new QLabel(diseno_.pendiente, pagina));
        sumas->addWidget(etiImportes[10]);
        v->addLayout(sumas);
    }
    // Maximum keeps the tabs from growing past their natural height, so the extra space of a
    // larger window goes to the grids in the centre.
    tabFichero->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    connect(tabFichero, &QTabWidget::tabBarClicked, this, [this](int p) { pestanaElegida(p); });

    // The grid of chosen notes, the window's own part and the totals.
    gridAlbaranesSeleccionados = crearRejilla(QStringLiteral("gridAlbaranesSeleccionados"));
    auto* centro = new QVBoxLayout;
    construirCentro(centro);

    auto* totales = new QGridLayout;
    const char* captions[] = {"Suma Neto:", "Base Imponible:", "", "", "Gastos:", "Portes:", "TOTAL:"};
    // Fills column by column, four rows each. Number 5 gives row 3, column 0; number 6 gives row
    // 0, column 2; and 8, the total, gives row 2, column 2. That leaves row 3 of the right-hand
    // side for the total in the other currency.
    for (int k = 2; k <= 8; ++k) {
        etiImportes[size_t(k)] = Importe(this);
        QLabel* caption = new QLabel(QString::fromUtf8(captions[k - 2]), this);
        if (k == 4)
            Label9 = caption;
        // The captions of 4 and 5 are created empty and kept in members, since the names of the
        // taxes are only written in by PrepararClaseDocumento.
        if (k == 5)
            Label10 = caption;
        const int fila = (k - 2) % 4;
        const int columna = (k - 2) / 4 * 2;
        totales->addWidget(caption, fila, columna, Qt::AlignRight);
        totales->addWidget(etiImportes[size_t(k)], fila, columna + 1);
    }
    QFont negrita = etiImportes[8]->font();
    negrita.setBold(true);
    etiImportes[8]->setFont(negrita);
    etiEuro[8] = Importe(this);
    etiEuro[8]->setObjectName(QStringLiteral("etiEuro8"));
    // Both pictures share the place before the second amount. cargar shows at most one of them,
    // depending on the main currency.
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

    auto* pie = new QHBoxLayout;
    auto* izquierda = new QVBoxLayout;
    construirPie(izquierda);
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

    // Keys reach teclaVentana ahead of the control that has the focus; a true result means the key
    // has been dealt with.
    new VistaPreviaTeclado(this, [this](QKeyEvent* e) { return teclaVentana(e); });
    BorrarMensajeEstadoAlPasar(this, {this, tabFichero});
    resize(1000, 700);
}

// The centre for a window in which the user picks among available notes. Running it is what makes
// gridAlbaranesDisponibles exist, and the rest of the class tests that pointer to tell the
// two-grid form from the one-grid form. bajoSeleccionados may be null; otherwise it goes under the
// chosen grid.
void VentanaFacturarAlbaranes::construirDosRejillas(QVBoxLayout* centro, const QString& disponibles,
                                                    const QString& seleccionados, QWidget* bajoSeleccionados)
{
    gridAlbaranesDisponibles = crearRejilla(QStringLiteral("gridAlbaranesDisponibles"));
    auto* fila = new QHBoxLayout;

    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(new QLabel(disponibles, this));
    izquierda->addWidget(gridAlbaranesDisponibles, 1);
    auto* suma = new QHBoxLayout;
    etiImportes[1] = Importe(this);
    suma->addStretch();
    suma->addWidget(new QLabel(QStringLiteral("Suma:"), this));
    suma->addWidget(etiImportes[1]);
    izquierda->addLayout(suma);
    fila->addLayout(izquierda, 1);

    auto* botones = new QVBoxLayout;
    btnAgregar = new QPushButton(QStringLiteral("Agregar  >"), this);
    btnAgregar->setObjectName(QStringLiteral("btnAgregar"));
    btnAgregarTodos = new QPushButton(QStringLiteral("Agregar todos  >>"), this);
    btnAgregarTodos->setObjectName(QStringLiteral("btnAgregarTodos"));
    btnQuitar = new QPushButton(QStringLiteral("<  Quitar"), this);
    btnQuitar->setObjectName(QStringLiteral("btnQuitar"));
    btnQuitarTodos = new QPushButton(QStringLiteral("<<  Quitar todos"), this);
    btnQuitarTodos->setObjectName(QStringLiteral("btnQuitarTodos"));
    botones->addStretch();
    for (QPushButton* b : {btnAgregar, btnAgregarTodos, btnQuitar, btnQuitarTodos}) {
        // A finger's size.
        b->setMinimumHeight(48);
        botones->addWidget(b);
    }
    botones->addStretch();
    fila->addLayout(botones);

    auto* derecha = new QVBoxLayout;
    derecha->addWidget(new QLabel(seleccionados, this));
    derecha->addWidget(gridAlbaranesSeleccionados, 1);
    if (bajoSeleccionados)
        derecha->addWidget(bajoSeleccionados);
    fila->addLayout(derecha, 1);
    centro->addLayout(fila);

    connect(btnAgregar, &QPushButton::clicked, this, &VentanaFacturarAlbaranes::on_btnAgregar_clicked);
    connect(btnAgregarTodos, &QPushButton::clicked, this, &VentanaFacturarAlbaranes::on_btnAgregarTodos_clicked);
    connect(btnQuitar, &QPushButton::clicked, this, &VentanaFacturarAlbaranes::on_btnQuitar_clicked);
    connect(btnQuitarTodos, &QPushButton::clicked, this, &VentanaFacturarAlbaranes::on_btnQuitarTodos_clicked);
    // The buttons depend on the current row of each grid, so a change in either one refreshes all
    // four.
    for (QTableWidget* g : {gridAlbaranesDisponibles, gridAlbaranesSeleccionados})
        connect(g, &QTableWidget::currentCellChanged, this, [this] {
            ActualizarBotonAgregar();
            ActualizarBotonAgregarTodos();
            ActualizarBotonQuitar();
            ActualizarBotonQuitarTodos();
        });
}

// An empty read-only grid of five columns: number, date, a column kept hidden, reference and
// total. Single selection of whole rows fits the buttons, which act on one current row at a time.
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

// Writes one note into a row that must already exist. The texts are only for reading; the raw
// number, currency and total travel in the item data, so moved rows can be summed and identified
// without parsing formatted text.
void VentanaFacturarAlbaranes::escribirFila(QTableWidget* g, int fila, const AlbaranFacturable& a)
{
    const QString textos[] = {FormatearValor(a.numero), FormatearValor(a.fecha), QString(), a.referencia,
                              FormatearValor(a.total, a.moneda)};
    for (int c = 0; c < 5; ++c) {
        auto* item = new QTableWidgetItem(textos[c]);
        item->setTextAlignment((c == 1 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
        // The note as the grid holds it: its number and its total.
        if (c == 0) {
            // Column 0 carries the number under UserRole and the currency one role higher; column
            // 4 carries the total in that same currency. NumeroFila and SumarAlbaranesDisponibles
            // read exactly these places, so the three must change together.
            item->setData(Qt::UserRole, a.numero);
            item->setData(Qt::UserRole + 1, a.moneda);
        }
        if (c == 4)
            item->setData(Qt::UserRole, a.total);
        g->setItem(fila, c, item);
    }
}

// Reads the number from the item data, not from the text shown. A row without an item in its first
// column yields 0.
qint32 VentanaFacturarAlbaranes::NumeroFila(const QTableWidget* g, int fila)
{
    const QTableWidgetItem* item = g->item(fila, 0);
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

// Prepares the window for use and ends with it at rest: empty, fields disabled, no invoice under
// way. If any step throws, FormularioCargado goes back to false and showEvent will close the
// window again.
void VentanaFacturarAlbaranes::cargar()
{
    FormularioCargado = true;
    try {
        PrepararClaseDocumento();
        CentrarFormulario(this, true);
        BaseFacturacion();
        // Without two currencies no second amount or currency picture shows.
        const bool dual = MonedaDual;
        for (size_t k = 0; k < etiEuro.size(); ++k) {
            if (etiEuro[k])
                etiEuro[k]->setVisible(dual);
            if (picEuro[k])
                picEuro[k]->setVisible(dual && MonedaPrincipal != 1);
            if (picPts[k])
                picPts[k]->setVisible(dual && MonedaPrincipal == 1);
        }
        PrepararListaRecibos();
        cargarPropios();
        // Emptying the grids rewrites the sum of the available notes as zero, and
        // LimpiarFormulario then clears that box too. In the other order a zero would be left
        // showing.
        vaciarRejillas();
        LimpiarFormulario();
        InhabilitarCampos();
        FacturaModificada = CreandoFactura = false;
        BarraEnReposo();
    } catch (const std::exception& e) {
        FormularioCargado = false;
        MostrarError(e);
    }
}

// Loads the words and table names of the document kind into TextosDocumento, whose slot 1 is the
// document table and slot 2 its singular name. It needs the widgets from construir and must run
// before a number is proposed, because SiguienteNumero takes the table from here.
void VentanaFacturarAlbaranes::PrepararClaseDocumento()
{
    const TextosClaseDocumento t = brv::TextosDocumento(NombreDocumento);
    for (int n = 1; n <= 10; ++n)
        TextosDocumento[size_t(n)] = t.texto(n);
    // Cleared first, so a kind that is not found leaves them empty. CalcularRecibos takes an empty
    // slot 11 as having no instalments table and numbers from 1.
    TextosDocumento[11].clear();
    TextosDocumento[12].clear();
    // The instalments' table and key of the kind.
    if (const ClaseDocumento* c = BuscarClaseDocumento(NombreDocumento)) {
        TextosDocumento[11] = c->tablaEfectos;
        TextosDocumento[12] = c->claveEfectos;
    }
    TextoPreguntaModificado = QStringLiteral("La ") + TextosDocumento[2]
                              + QStringLiteral(" actual ha sufrido modificaciones. ¿Desea guardar los cambios?");
    comPortes->clear();
    comPortes->addItems({QStringLiteral("Debidos"), QStringLiteral("Pagados")});
    // A picture number that is no picture shows picture 1.
    const QString ajuste = LeerConfiguracion(QStringLiteral("Opciones"), QStringLiteral("ImagenMonedaSecundaria"));
    // An unset option counts as picture 1, the same result as for an unknown picture number.
    const int k = ajuste.isEmpty() ? 1 : ConvertirTextoAInteger(ajuste);
    const QPixmap imagen = QPixmap::fromImage(ImagenMoneda(k, 20));
    for (size_t i = 0; i < picEuro.size(); ++i) {
        if (picEuro[i])
            picEuro[i]->setPixmap(imagen);
        if (picPts[i])
            picPts[i]->setPixmap(imagen);
    }
    Label9->setText(QStringLiteral("Importe ") + TextoImpuesto(1) + QLatin1Char(':'));
    Label10->setText(QStringLiteral("Importe ") + TextoImpuesto(2) + QLatin1Char(':'));
    NombreMonedaSecundaria = TextoMonedaSecundaria();
    NombreMonedaPrincipal = TextoMonedaPrincipal();
}

// Sets headings and widths of the note grids and of the instalment list. Widths are given in
// twips, with a floor in pixels so that small values stay readable.
void VentanaFacturarAlbaranes::PrepararListaRecibos()
{
    const struct {
        QString titulo;
        int twips;
    } columnas[] = {{QStringLiteral("Num."), 800},
                    {QStringLiteral("Fecha"), 1100},
                    {QString(), 2},
                    {diseno_.columnaReferencia, 700},
                    {QStringLiteral("Importe"), 1250}};
    std::vector<QTableWidget*> rejillas{gridAlbaranesSeleccionados};
    // The available grid takes part only where the window has one; the chosen grid is there in
    // both forms.
    if (gridAlbaranesDisponibles)
        rejillas.insert(rejillas.begin(), gridAlbaranesDisponibles);
    for (QTableWidget* g : rejillas) {
        QStringList titulos;
        for (const auto& c : columnas)
            titulos << c.titulo;
        g->setHorizontalHeaderLabels(titulos);
        // Wide enough for a whole date and a large amount in the window's font.
        const int fecha = g->fontMetrics().horizontalAdvance(QStringLiteral("00-00-0000")) + 16;
        const int importe = g->fontMetrics().horizontalAdvance(QStringLiteral("000.000,00")) + 16;
        // The larger of the scaled width and the floor wins. At 15 twips to the pixel, for
        // example, 800 twips come to 53 pixels and the column gets 60.
        g->setColumnWidth(0, std::max(TwipsAPixeles(columnas[0].twips), 60));
        g->setColumnWidth(1, std::max(TwipsAPixeles(columnas[1].twips), fecha));
        g->setColumnWidth(3, std::max(TwipsAPixeles(columnas[3].twips), 70));
        g->setColumnWidth(4, std::max(TwipsAPixeles(columnas[4].twips), importe));
        g->setColumnHidden(2, true);
        // A design without a heading for the reference hides that column; the texts are still
        // written to it by escribirFila.
        g->setColumnHidden(3, diseno_.columnaReferencia.isEmpty());
        // Every column whole, beside the scroll bar.
        int ancho = 2 * g->frameWidth() + g->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4;
        for (int c = 0; c < g->columnCount(); ++c)
            if (!g->isColumnHidden(c))
                ancho += g->columnWidth(c);
        g->setMinimumWidth(ancho);
    }
    lvPlazos->clear();
    const struct {
        const char* titulo;
        int twips;
    } plazos[] = {{"Num.", 550},  {"Vencimiento", 1050}, {"Importe", 1050}, {"Estado", 900}, {"Banco", 1450},
                  {"Domicilio Banco", 1400}, {"Ent.", 575}, {"Suc.", 575}, {"DC", 400}, {"Cuenta", 1150}};
    QStringList titulos;
    for (const auto& r : plazos)
        titulos << QString::fromUtf8(r.titulo);
    lvPlazos->setHeaderLabels(titulos);
    for (int c = 0; c < 10; ++c)
        lvPlazos->setColumnWidth(c, TwipsAPixeles(plazos[c].twips) + 8);
    lvPlazos->headerItem()->setTextAlignment(2, Qt::AlignRight);
}

// The focus is set only on the first showing, so a window that is hidden and shown again keeps the
// field where the user was.
void VentanaFacturarAlbaranes::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    if (!FormularioCargado) {
        // The close waits for the event loop, so the window is not closed from within its own show
        // event.
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    if (!activado_) {
        activado_ = true;
        tabFichero->setFocus();
    }
}

// Ends the window unless the user cancels. Answering no goes on to close and loses the invoice;
// answering yes closes only if CrearFactura reports success. With cerrando_ set the question is
// skipped, and the flag is cleared afterwards so that it serves for one close only.
void VentanaFacturarAlbaranes::closeEvent(QCloseEvent* evento)
{
    // An invoice in preparation is never dropped without asking; a save
    // that does not go through keeps the window open with it.
    if (FormularioCargado && !cerrando_ && (CreandoFactura || FacturaModificada)) {
        const Respuesta r = Mensaje(TextoPreguntaModificado, Botones::SiNoCancelar, Icono::Pregunta, windowTitle());
        if (r == Respuesta::Cancelar || r == Respuesta::Cerrar || (r == Respuesta::Si && !CrearFactura())) {
            evento->ignore();
            return;
        }
    }
    cerrando_ = false;
    // The object outlives the close, so a timer left running would go on writing its hint to the
    // status bar.
    for (QTimer* t : timerBuscar)
        if (t)
            t->stop();
    QWidget::closeEvent(evento);
}

void VentanaFacturarAlbaranes::SalirFormulario()
{
    close();
}

// Switches off every action and then allows only those that make sense with no invoice open: add,
// help and exit.
void VentanaFacturarAlbaranes::BarraEnReposo()
{
    for (QAction* a : toolFichero->actions())
        a->setEnabled(false);
    HabilitarBoton(toolFichero, "añadir", true);
    HabilitarBoton(toolFichero, "ayuda", true);
    HabilitarBoton(toolFichero, "salir", true);
}

// Starts an invoice in preparation with a proposed number, today's date and the currency. It does
// nothing while one is already under way, and the right named in the design is checked only if the
// design names one.
void VentanaFacturarAlbaranes::NuevaFactura()
{
    if (CreandoFactura)
        return;
    if (!diseno_.derechoNuevo.isEmpty() && !ComprobarPermiso(UsuarioActual, diseno_.derechoNuevo)) {
        Mensaje(TextoSinPermiso(UsuarioActual), Botones::Aceptar, Icono::Critico);
        return;
    }
    if (PreguntarGuardarCambios())
        return;
    // Fields are enabled and emptied before CreandoFactura is set, and the proposed values come
    // after it. campoCambia ignores changes while an invoice is being created; filled in earlier,
    // these values would mark the form as modified and lock the number field.
    HabilitarCampos();
    LimpiarFormulario();
    CreandoFactura = true;
    for (QAction* a : toolFichero->actions())
        a->setEnabled(true);
    bdCampo[0]->setEnabled(true);
    bdCampo[0]->setText(SiguienteNumero());
    // Date with a midnight time, so the field is formatted from the day alone.
    bdCampo[1]->setText(FormatearValor(QDateTime(Hoy(), QTime(0, 0))));
    etiNombre[1]->setText(MonedaPrincipal == 1 ? NombreMonedaSecundaria : NombreMonedaPrincipal);
    comPortes->setCurrentIndex(0);
    tabFichero->setCurrentIndex(0);
    bdCampo[0]->setFocus();
}

// Drops the invoice in preparation without asking and returns to rest. When none is being created
// only the modified mark is removed, so calling it from the keyboard at rest is harmless.
void VentanaFacturarAlbaranes::CancelarFactura()
{
    if (CreandoFactura) {
        vaciarRejillas();
        LimpiarFormulario();
        InhabilitarCampos();
        FacturaModificada = CreandoFactura = false;
        BarraEnReposo();
    }
    FacturaModificada = false;
}

// Removes all notes from the grids. Recalcular is limited to the two-grid form because the buttons
// and the sum it touches exist only there. The invoice totals are not recomputed here; the callers
// follow with LimpiarFormulario, which clears them.
void VentanaFacturarAlbaranes::vaciarRejillas()
{
    gridAlbaranesSeleccionados->setRowCount(0);
    if (gridAlbaranesDisponibles) {
        gridAlbaranesDisponibles->setRowCount(0);
        Recalcular();
    }
}

// Only a proposal: nothing is reserved, so another user may take the number before the save.
// InformarFallo handles that case by proposing a new one.
QString VentanaFacturarAlbaranes::SiguienteNumero() const
{
    return SiguienteNumeroDocumento(BaseFacturacion(), TextosDocumento[1], 0);
}

// All field vectors share the length kCampos, so one index serves the four of them. The explicit
// list type is needed because the entries are pointers to different widget classes.
void VentanaFacturarAlbaranes::HabilitarCampos()
{
    for (size_t i = 0; i < bdCampo.size(); ++i)
        for (QWidget* w : std::initializer_list<QWidget*>{bdCampo[i], txtCampo[i], btnBuscar[i], etiNombre[i]})
            if (w)
                w->setEnabled(true);
    comPortes->setEnabled(true);
    lvPlazos->setEnabled(true);
    habilitarPropios(true);
}

// Counterpart of HabilitarCampos and to be kept in step with it: a control enabled there and
// forgotten here would stay editable with no invoice open.
void VentanaFacturarAlbaranes::InhabilitarCampos()
{
    for (size_t i = 0; i < bdCampo.size(); ++i)
        for (QWidget* w : std::initializer_list<QWidget*>{bdCampo[i], txtCampo[i], btnBuscar[i], etiNombre[i]})
            if (w)
                w->setEnabled(false);
    comPortes->setEnabled(false);
    lvPlazos->setEnabled(false);
    habilitarPropios(false);
}

// Empties fields, names, totals and instalments, but not the note grids. rellenando_ is raised
// meanwhile because each clear emits textChanged, which campoCambia would otherwise take for an
// edit by the user.
void VentanaFacturarAlbaranes::LimpiarFormulario()
{
    rellenando_ = true;
    for (QLineEdit* c : bdCampo)
        if (c)
            c->clear();
    for (QPlainTextEdit* t : txtCampo)
        if (t)
            t->clear();
    for (QLabel* l : etiNombre)
        if (l)
            l->clear();
    for (QLabel* l : etiEuro)
        if (l)
            l->clear();
    comPortes->setCurrentIndex(0);
    lvPlazos->clear();
    for (QLabel* l : etiImportes)
        if (l)
            l->clear();
    etiAviso->clear();
    // The stored totals go together with the labels; otherwise a later CalcularRecibos would
    // schedule instalments for the previous invoice.
    totales_ = {};
    limpiarPropios();
    rellenando_ = false;
}

// Returns true when the caller has to stop: the user cancelled or closed the question, or the save
// failed. False means the way is free, either because nothing was in preparation or because it was
// saved or given up.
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

// Marks the first edit made outside the creation of an invoice, locks the number and offers save
// and cancel. Later edits return at once, and so do changes made by LimpiarFormulario or while an
// invoice is being created.
void VentanaFacturarAlbaranes::campoCambia()
{
    if (rellenando_ || FacturaModificada || CreandoFactura)
        return;
    FacturaModificada = true;
    bdCampo[0]->setEnabled(false);
    HabilitarBoton(toolFichero, "guardar", true);
    HabilitarBoton(toolFichero, "cancelar", true);
}

// Serves the toolbar and the line fields. Events of the fields are observed and still passed on;
// only the mouse move over an empty part of the bar is consumed.
bool VentanaFacturarAlbaranes::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == toolFichero && toolFichero && evento->type() == QEvent::MouseMove) {
        const auto* raton = static_cast<QMouseEvent*>(evento);
        const QAction* a = toolFichero->actionAt(raton->position().toPoint());
        if (raton->buttons() == Qt::NoButton && (!a || a->isSeparator())) {
            // Taken here, so the window under the bar does not clear it again.
            MostrarMensajeEstado(QStringLiteral("F12  Terminar Factura"));
            return true;
        }
    }
    for (size_t i = 0; i < bdCampo.size(); ++i) {
        if (!bdCampo[i] || objeto != bdCampo[i])
            continue;
        // Disabling the window in Escribir takes the focus from the field in use. escribiendo_
        // keeps that from running campoSale, which could query the database or open a question in
        // the middle of the write.
        if (evento->type() == QEvent::FocusIn)
            campoEntra(int(i));
        else if (evento->type() == QEvent::FocusOut && !escribiendo_)
            campoSale(int(i));
        else if (evento->type() == QEvent::MouseMove)
            BorrarMensajeEstado();
    }
    return QWidget::eventFilter(objeto, evento);
}

// Selecting the whole text lets the user overwrite the field by typing. Fields with a search table
// also start their hint timer.
void VentanaFacturarAlbaranes::campoEntra(int indice)
{
    bdCampo[size_t(indice)]->selectAll();
    if (timerBuscar[size_t(indice)])
        timerBuscar[size_t(indice)]->start();
}

// Checks a field as the focus leaves it. The hint is always withdrawn, but with no invoice under
// way or modified the method stops there, so walking through the fields at rest costs no query and
// raises no question. Failures are reported here, as an exception must not escape into Qt's event
// handling.
void VentanaFacturarAlbaranes::campoSale(int indice)
{
    if (timerBuscar[size_t(indice)]) {
        timerBuscar[size_t(indice)]->stop();
        BorrarMensajeEstado();
    }
    if (!CreandoFactura && !FacturaModificada)
        return;
    QLineEdit* campo = bdCampo[size_t(indice)];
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
                if (Mensaje(QStringLiteral("La ") + TextosDocumento[2].toLower() + QStringLiteral(" nº ") + campo->text()
                                + QStringLiteral(" ya existe.\n¿Desea tomar el siguiente número libre (") + siguiente
                                + QStringLiteral(")?"),
                            Botones::SiNo, Icono::Pregunta, windowTitle())
                    == Respuesta::Si)
                    campo->setText(siguiente);
                // The focus returns to the number whatever the answer, so a refused suggestion can
                // be corrected, and leaving the field again repeats the check.
                campo->setFocus();
            }
            break;
        case 1:
            // The date is validated first, because the instalments are then worked out again for
            // the new date.
            ValidarCampoFecha(campo);
            CalcularRecibos();
            break;
        case 4:
            ComprobarTercero();
            break;
        case 8:
            ComprobarFormaPago();
            break;
        default:
            campoSalePropio(indice);
            break;
        }
    } catch (const std::exception& e) {
        MostrarError(e);
    }
}

// A different form of payment means a different schedule, so the instalments are rebuilt once the
// code has been looked up.
void VentanaFacturarAlbaranes::ComprobarFormaPago()
{
    OfrecerAltaCodigo(BaseFacturacion(), bdCampo[8], etiNombre[8], QStringLiteral("Formas de Pago"), QStringLiteral("Nombre"));
    CalcularRecibos();
}

// Shows the third party's own notice, if it has one, and then a warning when the balance exceeds
// the allowed risk. Both only inform; the invoice can go on. The title takes the code from field
// 4, which must still hold it when this is called.
void VentanaFacturarAlbaranes::AvisarTercero(qint32 codigo, const QString& nombre, const QString& aviso, double riesgo)
{
    const QString titulo = diseno_.palabraTercero + QLatin1Char(' ') + bdCampo[4]->text() + QStringLiteral(". ") + nombre;
    if (!aviso.isEmpty())
        Mensaje(QStringLiteral("AVISO: ") + aviso, Botones::Aceptar, Icono::Informacion, titulo);
    if (!AvisarRiesgo)
        return;
    // The balance is a calculated field that arrives as text, hence the conversion before
    // comparing. It is worked out only when AvisarRiesgo is on.
    const double saldo = ConvertirTextoASingle(CalcularCampoCalculado(BaseFacturacion(), AjustesImportesEmpresa(),
                                                                      diseno_.tablaTercero, codigo,
                                                                      QStringLiteral("Saldo Actual")));
    // Strictly greater: with a risk of 1000, a balance of 1000 passes in silence and 1000.01
    // warns.
    if (saldo > riesgo) {
        const QString palabra = diseno_.palabraTercero.toLower();
        Mensaje(QStringLiteral("Riesgo máximo superado.\nRiesgo máximo del ") + palabra + QStringLiteral(": ")
                    + FormatearValor(riesgo, MonedaPrincipal) + QStringLiteral("\nSaldo actual del ") + palabra
                    + QStringLiteral(": ") + FormatearValor(saldo, MonedaPrincipal),
                Botones::Aceptar, Icono::Exclamacion, titulo);
    }
}

// Shows a list of notes, replacing the rows of the grid it fills. With two grids they become
// available and the chosen ones are left alone; with one grid they count as chosen at once, and
// the caller has to run CalcularTotalesSeleccion, since no totals are computed here.
void VentanaFacturarAlbaranes::cargarAlbaranes(const std::vector<AlbaranFacturable>& albaranes)
{
    QTableWidget* g = gridAlbaranesDisponibles ? gridAlbaranesDisponibles : gridAlbaranesSeleccionados;
    g->setRowCount(int(albaranes.size()));
    for (size_t i = 0; i < albaranes.size(); ++i)
        escribirFila(g, int(i), albaranes[i]);
    if (!gridAlbaranesDisponibles)
        return;
    // A current row is what enables the Agregar buttons, so the first note is made current.
    if (!albaranes.empty())
        gridAlbaranesDisponibles->setCurrentCell(0, 0);
    Recalcular();
}

// Refreshes what depends on the contents of the two grids. It dereferences the available grid and
// its buttons, so it may run only where construirDosRejillas has.
void VentanaFacturarAlbaranes::Recalcular()
{
    ActualizarBotonAgregar();
    ActualizarBotonAgregarTodos();
    ActualizarBotonQuitar();
    ActualizarBotonQuitarTodos();
    SumarAlbaranesDisponibles();
}

void VentanaFacturarAlbaranes::ActualizarBotonAgregar()
{
    btnAgregar->setEnabled(gridAlbaranesDisponibles->currentRow() >= 0);
}

void VentanaFacturarAlbaranes::ActualizarBotonAgregarTodos()
{
    btnAgregarTodos->setEnabled(gridAlbaranesDisponibles->currentRow() >= 0);
}

void VentanaFacturarAlbaranes::ActualizarBotonQuitar()
{
    btnQuitar->setEnabled(gridAlbaranesSeleccionados->currentRow() >= 0);
}

void VentanaFacturarAlbaranes::ActualizarBotonQuitarTodos()
{
    btnQuitarTodos->setEnabled(gridAlbaranesSeleccionados->currentRow() >= 0);
}

// Converts each total from the note's own currency before adding, so notes in different currencies
// can share one sum. It reads the item data; rows lacking either item are skipped, and an empty
// grid shows zero.
void VentanaFacturarAlbaranes::SumarAlbaranesDisponibles()
{
    // Each note's total in the main currency, as the grid shows it.
    const AjustesImportes aj = AjustesImportesEmpresa();
    double suma = 0;
    for (int f = 0; f < gridAlbaranesDisponibles->rowCount(); ++f) {
        const QTableWidgetItem* total = gridAlbaranesDisponibles->item(f, 4);
        const QTableWidgetItem* numero = gridAlbaranesDisponibles->item(f, 0);
        if (total && numero)
            suma += EnMonedaPrincipal(aj, total->data(Qt::UserRole).toDouble(), numero->data(Qt::UserRole + 1).toInt()).valor;
    }
    // Rounding the finished sum removes binary residue: 0.1 + 0.2 is held as 0.30000000000000004
    // and becomes 0.30 with two decimals.
    etiImportes[1]->setText(FormatearValor(Redondear(suma, aj.decimalesMoneda(MonedaPrincipal)), MonedaPrincipal));
}

// The single path for a note in either direction. The row moves first, since the buttons, the sum
// and the totals are all read back from the grids.
void VentanaFacturarAlbaranes::Mover(QTableWidget* origen, QTableWidget* destino)
{
    MoverFilaRejilla(origen, destino);
    Recalcular();
    CalcularTotalesSeleccion();
}

void VentanaFacturarAlbaranes::on_btnAgregar_clicked()
{
    Mover(gridAlbaranesDisponibles, gridAlbaranesSeleccionados);
}

void VentanaFacturarAlbaranes::on_btnAgregarTodos_clicked()
{
    // Ends when the grid is empty, so each move has to take one row out. The first row is made
    // current every time, because the move acts on the current row.
    while (gridAlbaranesDisponibles->rowCount() > 0) {
        gridAlbaranesDisponibles->setCurrentCell(0, 0);
        on_btnAgregar_clicked();
    }
}

void VentanaFacturarAlbaranes::on_btnQuitar_clicked()
{
    Mover(gridAlbaranesSeleccionados, gridAlbaranesDisponibles);
}

void VentanaFacturarAlbaranes::on_btnQuitarTodos_clicked()
{
    // Same scheme as on_btnAgregarTodos_clicked, in the opposite direction.
    while (gridAlbaranesSeleccionados->rowCount() > 0) {
        gridAlbaranesSeleccionados->setCurrentCell(0, 0);
        on_btnQuitar_clicked();
    }
}

// The chosen grid is itself the record of the choice; no separate list is kept. The numbers come
// in the order of the rows.
std::vector<qint32> VentanaFacturarAlbaranes::AlbaranesElegidos() const
{
    std::vector<qint32> r;
    for (int f = 0; f < gridAlbaranesSeleccionados->rowCount(); ++f)
        r.push_back(NumeroFila(gridAlbaranesSeleccionados, f));
    return r;
}

// Recomputes the invoice figures for the chosen notes. Labels and totales_ are emptied first, so
// an empty choice or a totalizar that throws leaves blanks and zero totals instead of the figures
// of the previous choice.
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
            totales_ = totalizar(elegidos);
            const TotalesDocumento& t = totales_.totales;
            // Shows one amount converted from the document's currency to the main one. The total
            // passes an explicit format; the others are written as FormatearImporte decides.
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
            // The total in the other currency, from the total shown.
            etiEuro[8]->setText(ImporteEnOtraMoneda(EnMonedaPrincipal(aj, t.imp_total, t.moneda_documento).valor,
                                                    MonedaPrincipal, aj));
            etiAviso->setText(totales_.rechazo);
        } catch (const std::exception& e) {
            // A read that fails stops here: no figure is shown for it.
            MostrarError(e);
        }
    }
    // These two run even with nothing chosen or after an error, so the instalments are also
    // rebuilt on the emptied totals.
    trasTotales();
    CalcularRecibos();
}

// Rebuilds the instalment list and its two sums from totales_, so it has to follow any change of
// totals, date or form of payment. If the schedule cannot be worked out the sum stays 0 and the
// whole total appears as pending.
void VentanaFacturarAlbaranes::CalcularRecibos()
{
    lvPlazos->clear();
    const AjustesImportes aj = AjustesImportesEmpresa();
    const double total = EnMonedaPrincipal(aj, totales_.totales.imp_total, totales_.totales.moneda_documento).valor;
    double suma = 0;
    try {
        // The instalments the writer will store: the same schedule on the same total.
        const RecibosFormaPago r = plazos();
        // A notice already set by the totals has priority; the reason given by the schedule is
        // shown only if that space is free.
        if (r.rechazado() && etiAviso->text().isEmpty())
            etiAviso->setText(r.motivo);
        // Numbering continues from the next free number of the instalments table, or starts at 1
        // when the kind has none. These numbers are only displayed at this stage.
        const qint32 primero =
            TextosDocumento[11].isEmpty() ? 1 : ConvertirTextoALong(SiguienteNumeroDocumento(BaseFacturacion(), TextosDocumento[11], 0));
        // Listed as a document window lists the instalments it will store.
        MostrarEfectosEnLista(lvPlazos, EfectosPropuestos(r, primero, MonedaPrincipal, EstadoInicialRecibos), false);
        suma = r.suma();
    } catch (const std::exception& e) {
        MostrarError(e);
    }
    const int decimales = aj.decimalesMoneda(MonedaPrincipal);
    etiImportes[9]->setText(FormatearValor(Redondear(suma, decimales), MonedaPrincipal));
    // What is still to be scheduled. A total of 1000.00 with instalments of 600.00 and 300.00
    // shows 900.00 as the sum and 100.00 here.
    etiImportes[10]->setText(FormatearValor(Redondear(total - suma, decimales), MonedaPrincipal));
}

// True only for a new invoice with its required fields filled and at least one note chosen.
// ComprobarCampoObligatorio answers true when the field is missing, hence the inverted returns.
// Each refusal at this level leaves the form as it is.
bool VentanaFacturarAlbaranes::ComprobarAntesDeCrear()
{
    if (CreandoFactura && ComprobarCampoObligatorio(bdCampo[0], etiCampo[0], windowTitle()))
        return false;
    if (ComprobarCampoObligatorio(bdCampo[1], etiCampo[1], windowTitle())
        || ComprobarCampoObligatorio(bdCampo[4], etiCampo[4], windowTitle()))
        return false;
    // An invoice not being created cannot be saved: the user is told so if something was changed,
    // and otherwise nothing happens.
    if (!CreandoFactura) {
        if (FacturaModificada)
            Mensaje(QStringLiteral("Imposible modificar una factura."), Botones::Aceptar, Icono::Informacion, windowTitle());
        return false;
    }
    if (gridAlbaranesSeleccionados->rowCount() == 0) {
        Mensaje(diseno_.ningunAlbaran, Botones::Aceptar, Icono::Informacion, windowTitle());
        return false;
    }
    return true;
}

// Runs the given write with the window disabled and returns whether it ended without an exception.
// The callback must have finished or undone its transaction by the time it returns or throws,
// since messages follow immediately.
bool VentanaFacturarAlbaranes::Escribir(const std::function<void()>& escribir)
{
    // The window takes no command while the invoice is written; nothing is
    // asked until the transaction has ended.
    escribiendo_ = true;
    const QPointer<QWidget> foco = QApplication::focusWidget();
    setEnabled(false);
    bool escrito = true;
    {
        CursorEspera espera;
        try {
            escribir();
        } catch (const std::exception& e) {
            escrito = false;
            // The window is enabled again before the failure is reported, because InformarFallo
            // may put the focus in the number field and a disabled field cannot take it.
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

// Closes a successful save: reports each invoice written, then empties the form and returns to
// rest. The report comes before the clearing, so the invoice remains on screen while it is shown.
void VentanaFacturarAlbaranes::TrasCrear(const std::vector<qint32>& numeros)
{
    // Written: nothing is in preparation any more, so the focus the report
    // takes from a field runs none of the checks of what is typed there
    // (the number shown is the written invoice's own).
    FacturaModificada = CreandoFactura = false;
    for (qint32 n : numeros)
        informarFactura(n);
    vaciarRejillas();
    LimpiarFormulario();
    InhabilitarCampos();
    // Reset a second time because the fields are still enabled during the report, and with
    // CreandoFactura already false an edit made then would set FacturaModificada.
    FacturaModificada = CreandoFactura = false;
    BarraEnReposo();
    // After the report and the printing question the window stays in front.
    TraerAlFrente(this);
}

// Tells the kinds of failure apart by exception type. A number already taken is replaced by a
// fresh proposal and the invoice stays in preparation, so the user only has to save again; a
// rejected write shows its own reason, and anything else goes to the general error message.
void VentanaFacturarAlbaranes::InformarFallo(const std::exception& e)
{
    if (dynamic_cast<const NumeroDocumentoOcupado*>(&e)) {
        Mensaje(QStringLiteral("Este número ya existe."), Botones::Aceptar, Icono::Informacion, windowTitle());
        bdCampo[0]->setText(SiguienteNumero());
        bdCampo[0]->setFocus();
        return;
    }
    if (const auto* r = dynamic_cast<const EscrituraRechazada*>(&e)) {
        Mensaje(r->descripcion() + QStringLiteral("\nNo se ha escrito ninguna factura."), Botones::Aceptar,
                Icono::Exclamacion, windowTitle());
        return;
    }
    MostrarError(e);
}

// Handles the window's keys; true means the key is used up, false lets it go on to the focused
// control.
bool VentanaFacturarAlbaranes::teclaVentana(QKeyEvent* e)
{
    // Keys of the numeric pad carry KeypadModifier. Dropping it lets the pad's Enter pass as a key
    // without modifiers further down.
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    if (e->key() == Qt::Key_F1) {
        MostrarAyuda(objectName());
        return true;
    }
    if (e->key() == Qt::Key_F4) {
        // F4 acts only from a field that has a search button; elsewhere the key is passed on.
        for (size_t i = 0; i < bdCampo.size(); ++i)
            if (btnBuscar[i] && bdCampo[i] && bdCampo[i]->hasFocus()) {
                Buscar(int(i));
                return true;
            }
        return false;
    }
    // The Ctrl commands act with Ctrl alone held, whatever the toolbar shows.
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
    // Only line fields count. In a multi-line box Enter is passed on and still begins a new line.
    const bool enCampo = foco && std::find(bdCampo.begin(), bdCampo.end(), foco) != bdCampo.end();
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && enCampo) {
        MoverFoco(foco, true);
        return true;
    }
    if (e->key() == Qt::Key_Escape && enCampo) {
        // Escape steps back one field, and in the first one it cancels. Outside creation the
        // number field is locked once something is modified, so field 1 then plays the part of the
        // first.
        if (foco == bdCampo[0] || (foco == bdCampo[1] && !CreandoFactura))
            CancelarFactura();
        else
            MoverFoco(foco, false);
        return true;
    }
    return false;
}

// Opens the search for the table named in the design and hands it the field and its name box. A
// field with a table must be a line field, because bdCampo is dereferenced here; a disabled field
// or one without a table is ignored.
void VentanaFacturarAlbaranes::Buscar(int indice)
{
    const CampoFacturar* d = campo(indice);
    if (!d || !d->tabla || !bdCampo[size_t(indice)]->isEnabled())
        return;
    AbrirBusqueda(bdCampo[size_t(indice)], etiNombre[size_t(indice)], QString::fromUtf8(d->tabla), QStringLiteral("Codigo"),
                  QString::fromUtf8(d->columnaNombre), d->actualiza,
                  d->campoBusqueda ? QString::fromUtf8(d->campoBusqueda) : QString());
}

// Moves the focus to the place where work on the clicked tab starts: the number, or field 1 when
// the number is locked, on the first tab; the list on the last; otherwise the first field the
// design lists for that tab. Entries with a negative index have no control in the vectors and are
// passed over.
void VentanaFacturarAlbaranes::pestanaElegida(int pestana)
{
    QWidget* destino = nullptr;
    if (pestana == 0)
        destino = bdCampo[0]->isEnabled() ? bdCampo[0] : bdCampo[1];
    else if (pestana == tabFichero->count() - 1)
        destino = lvPlazos;
    else
        // The first field of the tab.
        for (const CampoFacturar& d : diseno_.campos)
            if (d.pestana == pestana && d.indice >= 0) {
                destino = bdCampo[size_t(d.indice)] ? static_cast<QWidget*>(bdCampo[size_t(d.indice)])
                                                    : txtCampo[size_t(d.indice)];
                break;
            }
    // Delayed until the click has been processed, so the page is already showing when its field
    // takes the focus. With destino as context, the call is dropped if the widget is destroyed
    // first.
    if (destino && destino->isEnabled())
        QTimer::singleShot(0, destino, [destino] { destino->setFocus(); });
}

} // namespace brv
