/*
 * Runs the window of one kind of business document (header fields, line grid, totals and a list of
 * the kind's documents), laid out at run time from the description that NombreDocumento selects.
 * cargar() builds the controls once, opens the header table and goes to one end of it;
 * MostrarDocumento() then copies the record under the cursor into cabecera_, the controls and
 * lineas_. Typing runs the other way, from a control through alCambiarCampo() into cabecera_, and
 * alCambiar() puts the window in its edited state. While cargando_ is above zero the window itself
 * is writing the controls, and those writes do not count as edits. Leaving a document by a move, a
 * list click, the opening search or closing goes through PreguntarGuardarCambios() first.
 */
#include "ui/VentanaDocumento.h"

#include "ui/EditorCeldaRejilla.h"
#include "ui/SinRepintar.h"
#include "ui/ImagenesMoneda.h"
#include "ui/AyudasFichero.h"
#include "ui/CursorFichero.h"
#include "ui/SalidaCampo.h"

#include "core/Dialogos.h"
#include "core/ModClaves.h"
#include "core/ModGlobales.h"
#include "core/RegistroVentanas.h"
#include "core/modAyuda.h"
#include "core/modErrores.h"
#include "core/modFormatos.h"
#include "core/ventanas/AbrirFicha.h"
#include "core/ventanas/AyudasFormulario.h"
#include "core/ventanas/AyudasVentanas.h"
#include "core/ventanas/ControlesComunes.h"
#include "core/ventanas/Teclado.h"
#include "core/ventanas/VentanaPrincipal.h"
#include "platform/settings/Configuracion.h"
#include "printing/ImprimirDocumento.h"
#include "printing/modImportes.h"
#include "printing/modTotalesDocumento.h"
#include "printing/modLineasAlbaran.h"
#include "schema/ClasesDocumento.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace brv {

namespace {

// The header columns whose values the totals read.
bool alimentaTotales(const QString& columna)
{
    // The names must match the description's column names exactly. Only the list handler in
    // colocarCampo() asks this; a text field stores its value through alCambiarCampo(), which does
    // not recalculate.
    return columna == QLatin1String("Descuento PP") || columna == QLatin1String("Gastos")
           || columna == QLatin1String("Portes") || columna == QLatin1String("Comision")
           || columna == QLatin1String("Aplicar Comision");
}

} // namespace

// padre owns the label and the caller keeps a plain pointer in etiImportes, so padre has to live
// as long as the window does.
QLabel* VentanaDocumento::etiquetaImporte(QWidget* padre, const QString& nombre, int ancho)
{
    auto* l = new QLabel(padre);
    l->setObjectName(nombre);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFrameShape(QFrame::StyledPanel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(ancho);
    return l;
}

// No control is made here, because the opener sets the kind in NombreDocumento after construction.
// Until cargar() has run, toolFichero, texTarifa and bdCampo hold nothing, and the event filter
// installed below has to cope with that.
VentanaDocumento::VentanaDocumento(QWidget* padre) : QWidget(padre)
{
    new ActivacionVentana(this, [this] { activar(); });
    // The callback turns the control into its index; a control that is in no slot of bdCampo gives
    // -1 and is ignored. The filter is put on a field when that field gains the focus, in
    // eventFilter().
    salidaCampo_ = new FiltroSalidaCampo(this, [this](QObject* control) {
        if (const int indice = indiceDeControl(control); indice >= 0)
            salidaDeCampo(indice);
    });
    // A filter on the application sees the events of its widgets in other windows too, so
    // eventFilter() must sort out foreign objects quickly and let them pass.
    qApp->installEventFilter(this);
}

VentanaDocumento::~VentanaDocumento()
{
    // Taken off before anything else, so that no event runs through eventFilter() while the
    // members it reads are being destroyed.
    qApp->removeEventFilter(this);
    if (RecordsetCabecera.isOpen()) {
        // An exception that escaped from a destructor would end the program, so a failing close is
        // swallowed here; closeEvent() is the place where the same failure is reported.
        try {
            RecordsetCabecera.Close();
        } catch (const std::exception&) {
            // The window is going; the connection closes the cursor with it.
        }
    }
}

// ------------------------------------------------------------------ controls

QLineEdit* VentanaDocumento::campo(int indice) const
{
    // Null for an index out of range, for an empty slot and also for a slot that holds a memo, a
    // list or a check box. focoEnCampo() relies on this to select the text of single-line fields
    // alone.
    return indice >= 0 && indice < int(bdCampo.size()) ? qobject_cast<QLineEdit*>(bdCampo[size_t(indice)]) : nullptr;
}

// A slot that is out of range or empty reads as an empty string, so alCambiarCampo() can join
// series and counter without first testing that both controls exist.
QString VentanaDocumento::textoCampo(int indice) const
{
    if (indice < 0 || indice >= int(bdCampo.size()) || !bdCampo[size_t(indice)])
        return QString();
    if (auto* m = qobject_cast<QPlainTextEdit*>(bdCampo[size_t(indice)]))
        return m->toPlainText();
    return TextoControl(bdCampo[size_t(indice)]);
}

// Writes only when the text differs. For a memo this matters twice: setPlainText() would emit
// textChanged and would also reset the caret and the undo history. Outside a load the write does
// reach alCambiarCampo() and counts as an edit, which is what btnTeclado_Click() needs.
void VentanaDocumento::fijarTextoCampo(int indice, const QString& texto)
{
    if (indice < 0 || indice >= int(bdCampo.size()) || !bdCampo[size_t(indice)])
        return;
    if (auto* m = qobject_cast<QPlainTextEdit*>(bdCampo[size_t(indice)])) {
        if (m->toPlainText() != texto)
            m->setPlainText(texto);
    } else if (TextoControl(bdCampo[size_t(indice)]) != texto) {
        FijarTextoControl(bdCampo[size_t(indice)], texto);
    }
}

// Lists and check boxes are looked up by the description's nombre, since they may have a negative
// index and so no slot in bdCampo. Null means that this kind has no such control.
QComboBox* VentanaDocumento::lista(const QString& nombre) const
{
    const auto i = listas_.find(nombre);
    return i == listas_.end() ? nullptr : i->second;
}

QCheckBox* VentanaDocumento::casilla(const QString& nombre) const
{
    const auto i = casillas_.find(nombre);
    return i == casillas_.end() ? nullptr : i->second;
}

// A negative indice marks a field without a slot. The second test keeps a search for -1, which
// tecla() makes when the focus is outside the fields, from matching such a field. The pointer
// leads into d_.campos and holds as long as d_ is not replaced.
const CampoDocumento* VentanaDocumento::campoDeIndice(int indice) const
{
    for (const CampoDocumento& c : d_.campos)
        if (c.indice == indice && c.indice >= 0)
            return &c;
    return nullptr;
}

// Compares pointers, so only the control itself matches and not a widget inside it or its cell. A
// null control gives -1 because empty slots are skipped, which allows a call with
// QApplication::focusWidget() when nothing has the focus.
int VentanaDocumento::indiceDeControl(const QObject* control) const
{
    for (size_t i = 0; i < bdCampo.size(); ++i)
        if (bdCampo[i] && bdCampo[i] == control)
            return int(i);
    return -1;
}

// at() throws for a page the description does not have. Within cargar() such an exception is
// caught and makes the load fail.
QGridLayout* VentanaDocumento::rejillaPagina(int pagina) const { return paginas_.at(size_t(pagina)); }

// Fills a page with a list, two amounts and two buttons. They occupy slots 9 and 10 of etiImportes
// and btnBuscar, so no code field may use those two indices on the same window. The buttons are
// only made and stored here, without a click handler; the list is returned for the caller to fill.
QTreeWidget* VentanaDocumento::construirPaginaEfectos(int pagina, const QString& nombreLista,
                                                      const TextosPaginaEfectos& t)
{
    QGridLayout* r = rejillaPagina(pagina);
    QWidget* padre = r->parentWidget();
    auto* lista = new QTreeWidget(padre);
    lista->setObjectName(nombreLista);
    r->addWidget(lista, 0, 0, 1, 5);
    r->addWidget(new QLabel(t.suma, padre), 1, 0);
    etiImportes[9] = etiquetaImporte(padre, QStringLiteral("etiImportes9"));
    r->addWidget(etiImportes[9], 1, 1);
    r->addWidget(new QLabel(t.pendiente, padre), 1, 2);
    etiImportes[10] = etiquetaImporte(padre, QStringLiteral("etiImportes10"));
    r->addWidget(etiImportes[10], 1, 3);
    r->setColumnStretch(4, 1);
    const auto boton = [&](int indice, const QString& texto, const QString& consejo) {
        auto* b = new QPushButton(texto, padre);
        b->setObjectName(QStringLiteral("btnBuscar%1").arg(indice));
        b->setToolTip(consejo);
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumHeight(30);
        btnBuscar[size_t(indice)] = b;
        return b;
    };
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(boton(9, t.ver, t.consejoVer));
    botones->addWidget(boton(10, t.imprimir, t.consejoImprimir));
    // Under the sums, on a row of their own, so their captions show whole.
    r->addLayout(botones, 2, 0, 1, r->columnCount());
    // Sets the stretch of all rows again, which also undoes one set earlier, such as the stretch
    // construir() gives to the row after the last. The list in row 0 then takes the whole spare
    // height and the sums and buttons keep their own.
    for (int f = 0; f < r->rowCount(); ++f)
        r->setRowStretch(f, f == 0 ? 1 : 0);
    return lista;
}

// ------------------------------------------------------------------ building

void VentanaDocumento::colocarCampo(const CampoDocumento& c, QGridLayout* r, int fila, int columna, int ancho)
{
    // Makes the control for c and places it with its label. ancho counts the columns of the
    // control alone: with columna 0 and ancho 3 the label goes in column 0 and the control in 1 to
    // 3, and without a label the control covers 0 to 3, so both forms fill the same width.
    QWidget* padre = r->parentWidget();
    QLabel* eti = c.etiqueta.isEmpty() ? nullptr : new QLabel(c.etiqueta, padre);
    QWidget* control = nullptr;
    switch (c.control) {
    case ControlCampo::Texto: {
        auto* ed = new QLineEdit(padre);
        ed->setObjectName(QStringLiteral("bdCampo%1").arg(c.indice));
        ed->setProperty("Index", c.indice);
        // teclaIntro() looks for this mark: Enter in the field that carries it offers to save
        // instead of moving the focus on.
        if (c.ultimo)
            ed->setProperty("Tag", QStringLiteral("ULTIMO"));
        if (c.filtro == FiltroCampo::Numerico)
            InstalarFiltroCampo(ed, TipoCampo::Numerico);
        else if (c.filtro == FiltroCampo::DecimalConSigno)
            InstalarFiltroCampo(ed, TipoCampo::DecimalConSigno);
        if (c.formato == FormatoCampo::Codigo || c.filtro != FiltroCampo::Ninguno)
            ed->setAlignment(Qt::AlignRight);
        if (c.largo > 0)
            ed->setMaxLength(c.largo);
        // Click focus takes the field out of the tab order but still lets the user select and copy
        // its text. aplicarSoloLectura() tests c.soloLectura again, so unlocking a document does
        // not open this field.
        if (c.soloLectura) {
            ed->setReadOnly(true);
            ed->setFocusPolicy(Qt::ClickFocus);
        }
        // The handler holds a reference to c, an element of d_.campos. Once the controls exist, d_
        // must not be assigned again nor its campos resized, or the handlers would read a field
        // that is gone.
        connect(ed, &QLineEdit::textChanged, this, [this, &c](const QString& t) { alCambiarCampo(c, t); });
        control = ed;
        break;
    }
    case ControlCampo::Memo: {
        auto* m = new QPlainTextEdit(padre);
        m->setObjectName(QStringLiteral("bdCampo%1").arg(c.indice));
        m->setProperty("Index", c.indice);
        // Without this the Tab key would put a tab character into the memo instead of going to the
        // next field.
        m->setTabChangesFocus(true);
        // Room for two lines of text plus 12 pixels for frame and margins: with a line spacing of
        // 15 pixels the memo is 42 high.
        m->setFixedHeight(m->fontMetrics().lineSpacing() * 2 + 12);
        connect(m, &QPlainTextEdit::textChanged, this, [this, &c, m] { alCambiarCampo(c, m->toPlainText()); });
        control = m;
        break;
    }
    case ControlCampo::Lista: {
        auto* cb = new QComboBox(padre);
        cb->setObjectName(c.nombre);
        cb->addItems(c.entradas);
        // activated comes from the user's choice and not from setCurrentIndex(), so filling the
        // window does not get here. The value stored is the one at the same position in c.valores,
        // so entradas and valores must run in parallel.
        connect(cb, &QComboBox::activated, this, [this, &c](int i) {
            cabecera_.fijar(c.columna, c.valores.value(i));
            alCambiar();
            if (c.columna == QLatin1String("Aplicar Comision"))
                CalcularComisionVentana();
            else if (alimentaTotales(c.columna))
                CalcularTotalesVentana();
        });
        listas_[c.nombre] = cb;
        control = cb;
        break;
    }
    case ControlCampo::Casilla: {
        auto* ch = new QCheckBox(c.etiqueta, padre);
        ch->setObjectName(c.nombre);
        // clicked, unlike toggled, is not emitted by setChecked(), so leerCabecera() and
        // LimpiarCabecera() can set the box without starting an edit.
        connect(ch, &QCheckBox::clicked, this, [this, &c](bool marcada) { alMarcarCasilla(c, marcada); });
        casillas_[c.nombre] = ch;
        control = ch;
        // The box shows its caption itself. Clearing eti also sends the layout code below into its
        // branch without a label, which gives the box the label's column as well.
        delete eti;
        eti = nullptr;
        break;
    }
    }
    // construir() has already checked that the index is below kIndices. A field with a negative
    // index gets no slot and is reached by its name instead.
    if (c.indice >= 0) {
        bdCampo[size_t(c.indice)] = control;
        etiCampo[size_t(c.indice)] = eti;
    }
    QWidget* celda = control;
    // The three widgets share one cell, while bdCampo keeps the code control itself and not the
    // cell, so the lookups by focus and by index still find it. The name label goes into etiNombre
    // under the same index, where leerCabecera() writes the name that belongs to the code.
    if (!c.tablaNombre.isEmpty() && c.indice >= 0) {
        // A code field: the code, its search button and the name it has.
        celda = new QWidget(padre);
        auto* h = new QHBoxLayout(celda);
        h->setContentsMargins(0, 0, 0, 0);
        control->setParent(celda);
        control->setMaximumWidth(80);
        h->addWidget(control);
        auto* b = new QPushButton(QStringLiteral("..."), celda);
        b->setObjectName(QStringLiteral("btnBuscar%1").arg(c.indice));
        b->setToolTip(c.consejoBusqueda);
        b->setFixedWidth(32);
        // A click on the button leaves the focus in the field being edited, so opening the search
        // does not count as leaving that field.
        b->setFocusPolicy(Qt::NoFocus);
        const int indice = c.indice;
        connect(b, &QPushButton::clicked, this, [this, indice] { AbrirBusquedaCampo(indice, false); });
        h->addWidget(b);
        auto* n = new QLabel(celda);
        n->setObjectName(QStringLiteral("etiNombre%1").arg(c.indice));
        n->setFrameShape(QFrame::StyledPanel);
        n->setMinimumWidth(120);
        h->addWidget(n, 1);
        btnBuscar[size_t(c.indice)] = b;
        etiNombre[size_t(c.indice)] = n;
    }
    if (eti) {
        eti->setBuddy(control);
        r->addWidget(eti, fila, columna);
        r->addWidget(celda, fila, columna + 1, 1, ancho);
    } else {
        r->addWidget(celda, fila, columna, 1, ancho + 1);
    }
}

// Series and counter share one row because together they form the single number stored in the
// record. The remaining fields of this zone follow below in the order of the description. The
// number row is made only when the description has both parts.
QWidget* VentanaDocumento::construirArriba()
{
    auto* w = new QWidget(this);
    auto* r = new QGridLayout(w);
    r->setContentsMargins(0, 0, 0, 0);
    r->setColumnStretch(3, 1);
    int fila = 0;
    // The number: series "/" counter, with the first other field beside it.
    const CampoDocumento* serie = campoDeIndice(kSerie);
    const CampoDocumento* contador = campoDeIndice(kContador);
    std::vector<const CampoDocumento*> resto;
    for (const CampoDocumento& c : d_.campos)
        if (c.zona == ZonaCampo::Arriba && &c != serie && &c != contador)
            resto.push_back(&c);
    if (serie && contador) {
        auto* numero = new QWidget(w);
        auto* h = new QHBoxLayout(numero);
        h->setContentsMargins(0, 0, 0, 0);
        for (const CampoDocumento* c : {serie, contador}) {
            auto* ed = new QLineEdit(numero);
            ed->setObjectName(QStringLiteral("bdCampo%1").arg(c->indice));
            ed->setProperty("Index", c->indice);
            ed->setAlignment(Qt::AlignRight);
            InstalarFiltroCampo(ed, TipoCampo::Numerico);
            ed->setMaxLength(c->indice == kSerie ? 2 : 5);
            // Wide enough for one digit more than may be typed: with digits 7 pixels wide the
            // series gets 3 * 7 + 16 = 37 pixels and the counter 6 * 7 + 16 = 58.
            ed->setFixedWidth(ed->fontMetrics().horizontalAdvance(QStringLiteral("0")) * (c->indice == kSerie ? 3 : 6) + 16);
            if (c->soloLectura) {
                // A kind's one series: shown, never typed, left out of the tab order.
                ed->setReadOnly(true);
                ed->setFocusPolicy(Qt::NoFocus);
            }
            connect(ed, &QLineEdit::textChanged, this, [this, c](const QString& t) { alCambiarCampo(*c, t); });
                bdCampo[size_t(c->indice)] = ed;
            h->addWidget(ed);
            if (c == serie)
                h->addWidget(new QLabel(QStringLiteral("/"), numero));
        }
        h->addStretch(1);
        auto* eti = new QLabel(serie->etiqueta, w);
        eti->setBuddy(bdCampo[kSerie]);
        etiCampo[kSerie] = eti;
        r->addWidget(eti, fila, 0);
        // With campoJuntoNumero the number takes column 1 and leaves columns 2 and 3 to the label
        // and control of the next field; otherwise it spreads over columns 1 to 3.
        r->addWidget(numero, fila, 1, 1, d_.campoJuntoNumero ? 1 : 3);
        if (!resto.empty() && d_.campoJuntoNumero) {
            colocarCampo(*resto.front(), r, fila, 2, 1);
            resto.erase(resto.begin());
        }
        ++fila;
    }
    for (const CampoDocumento* c : resto)
        colocarCampo(*c, r, fila++, 0, 3);
    // fila is now the first free row. Giving it the stretch keeps the fields together at the top
    // when the window grows.
    r->setRowStretch(fila, 1);
    return w;
}

// Lays the page out in four columns, that is, two pairs of label and control per row, with columna
// at 0 or 2. For a short field, a code field and another short one, the first goes to row 0, the
// code field starts row 1 because saltar() closes the half-filled row, and the last one opens row
// 2.
void VentanaDocumento::construirPagina(int pagina)
{
    QGridLayout* r = paginas_.at(size_t(pagina));
    r->setColumnStretch(1, 1);
    r->setColumnStretch(3, 1);
    int fila = 0, columna = 0;
    const auto saltar = [&] {
        if (columna != 0) {
            ++fila;
            columna = 0;
        }
    };
    for (const CampoDocumento& c : d_.campos) {
        if (c.zona != ZonaCampo::Pagina || c.pagina != pagina)
            continue;
        if (!c.tablaNombre.isEmpty() || c.control == ControlCampo::Memo) {
            // A code field with its name, or a memo, takes a whole row.
            saltar();
            colocarCampo(c, r, fila++, 0, 3);
            continue;
        }
        colocarCampo(c, r, fila, columna, 1);
        columna += 2;
        // The amount needs a pair of columns right after the percentage. If the percentage stood
        // in the first pair, columna is 2 and the amount goes beside it; if it stood in the
        // second, columna is 4 and the amount opens the next row. Slot 0 of etiImportes is
        // reserved for it and mostrarTotales() fills it.
        if (c.columna == QLatin1String("Comision")) {
            // The commission's amount follows its percentage and basis.
            if (columna == 4) {
                ++fila;
                columna = 0;
            }
            auto* eti = new QLabel(QStringLiteral("Importe:"), r->parentWidget());
            etiImportes[0] = etiquetaImporte(r->parentWidget(), QStringLiteral("etiImportes0"));
            etiEuro[0] = new QLabel(r->parentWidget());
            etiEuro[0]->setObjectName(QStringLiteral("etiEuro0"));
            r->addWidget(eti, fila, columna);
            auto* h = new QHBoxLayout;
            h->addWidget(etiImportes[0]);
            h->addWidget(etiEuro[0]);
            h->addStretch(1);
            r->addLayout(h, fila, columna + 1);
            columna += 2;
        }
        if (columna >= 4) {
            ++fila;
            columna = 0;
        }
    }
    if (pagina == d_.paginaMoneda) {
        if (columna != 0)
            ++fila;
        r->addWidget(new QLabel(QStringLiteral("Moneda:"), r->parentWidget()), fila, 0);
        // The currency's name takes slot 1 of etiNombre, the slot a code field with index 1 would
        // use. mostrarMonedaDocumento() writes it for each document shown.
        etiNombre[1] = new QLabel(r->parentWidget());
        etiNombre[1]->setObjectName(QStringLiteral("etiNombre1"));
        etiNombre[1]->setFrameShape(QFrame::StyledPanel);
        r->addWidget(etiNombre[1], fila, 1);
    }
    if (pagina == d_.paginaUtiles)
        construirUtiles(r);
}

void VentanaDocumento::construirUtiles(QGridLayout* r)
{
    QWidget* padre = r->parentWidget();
    const auto explicacion = [&](const QString& texto, int fila) {
        auto* l = new QLabel(texto, padre);
        l->setWordWrap(true);
        r->addWidget(l, fila, 0, 1, 4);
    };
    // Starts below whatever the page already holds, so the tools can share a page with ordinary
    // fields.
    int fila = r->rowCount();
    // For a kind without this option texTarifa, updownTarifa and btnTarifa are not created, which
    // is why the methods that enable, clear or focus them test for null first.
    if (d_.conNuevaTarifa) {
        r->addWidget(new QLabel(QStringLiteral("Nueva Tarifa:"), padre), fila, 0);
        auto* h = new QHBoxLayout;
        texTarifa = new QLineEdit(QStringLiteral("1"), padre);
        texTarifa->setObjectName(QStringLiteral("texTarifa"));
        texTarifa->setFixedWidth(50);
        texTarifa->setAlignment(Qt::AlignRight);
        InstalarFiltroCampo(texTarifa, TipoCampo::Numerico);
        updownTarifa = new QSpinBox(padre);
        updownTarifa->setObjectName(QStringLiteral("updownTarifa"));
        updownTarifa->setRange(1, 9);
        updownTarifa->setFixedWidth(24);
        updownTarifa->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
        connect(updownTarifa, &QSpinBox::valueChanged, this, [this](int v) { texTarifa->setText(QString::number(v)); });
        btnTarifa = new QPushButton(QStringLiteral("Procesar"), padre);
        btnTarifa->setObjectName(QStringLiteral("btnTarifa"));
        connect(btnTarifa, &QPushButton::clicked, this, [this] { btnTarifa_Click(); });
        h->addWidget(texTarifa);
        h->addWidget(updownTarifa);
        h->addWidget(btnTarifa);
        h->addStretch(1);
        r->addLayout(h, fila++, 1, 1, 3);
        explicacion(QStringLiteral("Esta opción modifica el precio de todos los artículos según la tarifa indicada."),
                    fila++);
    }
    r->addWidget(new QLabel(QStringLiteral("Convertir en:"), padre), fila, 0);
    auto* h2 = new QHBoxLayout;
    comConvertir = new QComboBox(padre);
    comConvertir->setObjectName(QStringLiteral("comConvertir"));
    comConvertir->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    btnConvertir = new QPushButton(d_.textoConvertir, padre);
    btnConvertir->setObjectName(QStringLiteral("btnConvertir"));
    connect(btnConvertir, &QPushButton::clicked, this, [this] { btnConvertir_Click(); });
    h2->addWidget(comConvertir);
    h2->addWidget(btnConvertir);
    h2->addStretch(1);
    r->addLayout(h2, fila++, 1, 1, 3);
    explicacion(QStringLiteral("Esta opción convierte el documento actual en el seleccionado de la lista."), fila);
}

// The numbers of the labels are a contract with mostrarTotales(), which writes text i into
// etiImportes[i]: 1 is the gross sum, 2 the line discounts, 3 the amount beside field 20, 4 the
// net sum, 5 to 7 the sums under the breakdown and 8 the total. A label moved here must keep its
// number.
QWidget* VentanaDocumento::construirTotales()
{
    auto* w = new QWidget(this);
    auto* r = new QGridLayout(w);
    r->setContentsMargins(0, 0, 0, 0);
    r->setHorizontalSpacing(6);
    r->setVerticalSpacing(2);

    gridBases = new QTableWidget(1, 5, w);
    gridBases->setObjectName(QStringLiteral("gridBases"));
    gridBases->verticalHeader()->hide();
    gridBases->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridBases->setSelectionMode(QAbstractItemView::NoSelection);
    gridBases->setFocusPolicy(Qt::NoFocus);
    gridBases->verticalHeader()->setDefaultSectionSize(gridBases->fontMetrics().height() + 4);
    // The height is fixed, so a document with many tax rates scrolls inside the grid instead of
    // pushing the rest of the totals down. With a font 16 pixels high a row takes 20 and the whole
    // grid 100.
    gridBases->setFixedHeight(gridBases->fontMetrics().height() * 5 + 20);
    r->addWidget(gridBases, 0, 0, 4, 6);

    for (int i = 1; i <= 8; ++i)
        etiImportes[size_t(i)] = etiquetaImporte(w, QStringLiteral("etiImportes%1").arg(i), i == 8 ? 110 : 90);
    QFont fuerte = etiImportes[8]->font();
    fuerte.setBold(true);
    fuerte.setPointSizeF(fuerte.pointSizeF() * 1.2);
    etiImportes[8]->setFont(fuerte);

    // Under the breakdown: its sums, then expenses and carriage.
    r->addWidget(new QLabel(QStringLiteral("Sumas:"), w), 4, 0);
    r->addWidget(etiImportes[5], 4, 1);
    r->addWidget(etiImportes[6], 4, 2, 1, 2);
    r->addWidget(etiImportes[7], 4, 4, 1, 2);
    // A kind whose description lacks the field simply leaves the place empty; the same holds for
    // field 20 further down.
    const auto campoTotales = [&](int indice, int fila, int columna) {
        if (const CampoDocumento* c = campoDeIndice(indice))
            colocarCampo(*c, r, fila, columna, 1);
    };
    campoTotales(21, 5, 0);
    campoTotales(22, 5, 2);

    // On the right: gross, discounts, net and the total.
    const int d = 7;
    // Column 6 takes the spare width and so separates the two halves. On the right, column 7 has
    // the captions, 8 the input field of the discount row and 9 the amounts.
    r->setColumnStretch(6, 1);
    r->addWidget(new QLabel(QStringLiteral("Suma Bruto:"), w), 0, d);
    r->addWidget(etiImportes[1], 0, d + 2);
    r->addWidget(new QLabel(QStringLiteral("Dtos. Lineales:"), w), 1, d);
    r->addWidget(etiImportes[2], 1, d + 2);
    if (const CampoDocumento* c = campoDeIndice(20)) {
        colocarCampo(*c, r, 2, d, 1);
        if (QWidget* f = bdCampo[20])
            f->setMaximumWidth(60);
    }
    r->addWidget(etiImportes[3], 2, d + 2);
    r->addWidget(new QLabel(QStringLiteral("Suma Neto:"), w), 3, d);
    r->addWidget(etiImportes[4], 3, d + 2);
    auto* linea = new QFrame(w);
    linea->setFrameShape(QFrame::HLine);
    linea->setFrameShadow(QFrame::Sunken);
    r->addWidget(linea, 4, d, 1, 3);
    auto* total = new QLabel(QStringLiteral("TOTAL:"), w);
    total->setFont(fuerte);
    r->addWidget(total, 5, d);
    r->addWidget(etiImportes[8], 5, d + 2);

    // The total in the other currency, with the currency's picture.
    auto* otra = new QHBoxLayout;
    etiEuro[8] = new QLabel(w);
    etiEuro[8]->setObjectName(QStringLiteral("etiEuro8"));
    etiEuro[8]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    picEuro[8] = new QLabel(w);
    picEuro[8]->setObjectName(QStringLiteral("picEuro8"));
    picPts[8] = new QLabel(w);
    picPts[8]->setObjectName(QStringLiteral("picPts8"));
    otra->addStretch(1);
    otra->addWidget(etiEuro[8]);
    otra->addWidget(picEuro[8]);
    otra->addWidget(picPts[8]);
    r->addLayout(otra, 6, d, 1, 3);
    return w;
}

// The order matters: the slot vectors get their full size first, the indices are checked next, and
// only then do the building methods write into the slots without testing the bounds.
void VentanaDocumento::construir()
{
    bdCampo.assign(kIndices, nullptr);
    etiCampo.assign(kIndices, nullptr);
    etiNombre.assign(kIndices, nullptr);
    btnBuscar.assign(kIndices, nullptr);
    // An index beyond the vectors would make colocarCampo() write outside them. The exception is
    // caught in cargar(), which reports it and leaves cargada_ false. Negative indices are allowed
    // and mean a field without a slot.
    for (const CampoDocumento& c : d_.campos)
        if (c.indice >= kIndices)
            throw std::runtime_error("Un campo de la cabecera tiene un índice fuera de la ventana");

    auto* principal = new QVBoxLayout(this);
    principal->setContentsMargins(4, 4, 4, 4);
    principal->setSpacing(4);

    // The toolbar, told apart by key.
    toolFichero = new QToolBar(this);
    toolFichero->setObjectName(QStringLiteral("toolFichero"));
    toolFichero->setToolButtonStyle(Qt::ToolButtonTextOnly);
    toolFichero->setMouseTracking(true);
    menuImprimir = new QMenu(this);
    menuImprimir->setObjectName(QStringLiteral("menuImprimir"));
    // The text of the chosen entry is itself the argument that names the print format, so it has
    // to keep the form that llenarMenuImprimir() gives it.
    connect(menuImprimir, &QMenu::triggered, this, [this](QAction* a) { ImprimirDocumentoVentana(a->text()); });
    // A description without buttons of its own gets the standard set. In either set an empty key
    // stands for a separator.
    const std::vector<QString> botones = d_.botones.empty()
                                             ? std::vector<QString>(std::begin(kBotonesDocumento), std::end(kBotonesDocumento))
                                             : d_.botones;
    for (const QString& clave : botones) {
        if (clave.isEmpty()) {
            toolFichero->addSeparator();
            continue;
        }
        const TextosBoton t = TextosBotonDocumento(clave, textos_.palabras);
        QAction* a = toolFichero->addAction(t.texto);
        // The key becomes the object name, by which tieneBoton() and aplicarSoloLectura() find the
        // action later. The same key goes to ejecutarBoton(), so a new button needs a branch there
        // as well.
        a->setObjectName(clave);
        a->setToolTip(t.consejo);
        a->setStatusTip(t.pista);
        connect(a, &QAction::triggered, this, [this, clave] { ejecutarBoton(clave); });
        if (clave == QLatin1String("imprimir")) {
            // The button has two parts: a click on its face prints with the first format through
            // ejecutarBoton(), and its arrow opens the list of formats.
            a->setMenu(menuImprimir);
            if (auto* b = qobject_cast<QToolButton*>(toolFichero->widgetForAction(a)))
                b->setPopupMode(QToolButton::MenuButtonPopup);
        }
    }
    AplicarFuenteBarraHerramientas(toolFichero, QFont(QStringLiteral("Tahoma"), 8));
    for (QAction* a : toolFichero->actions())
        if (QWidget* boton = toolFichero->widgetForAction(a); boton && !a->isSeparator())
            boton->setMinimumSize(52, 44);
    principal->addWidget(toolFichero);

    tabLista = new QTabWidget(this);
    tabLista->setObjectName(QStringLiteral("tabLista"));
    principal->addWidget(tabLista, 1);

    // Page 0: the document.
    auto* ficha = new QWidget(tabLista);
    auto* v = new QVBoxLayout(ficha);
    v->setContentsMargins(4, 4, 4, 4);
    v->setSpacing(4);
    auto* arriba = new QHBoxLayout;
    arriba->addWidget(construirArriba(), d_.anchoCampos);
    tabFichero = new QTabWidget(ficha);
    tabFichero->setObjectName(QStringLiteral("tabFichero"));
    for (const QString& titulo : d_.pestanas) {
        auto* pagina = new QWidget(tabFichero);
        auto* r = new QGridLayout(pagina);
        r->setContentsMargins(4, 4, 4, 4);
        r->setVerticalSpacing(3);
        paginas_.push_back(r);
        tabFichero->addTab(pagina, titulo);
    }
    for (int p = 0; p < int(paginas_.size()); ++p)
        construirPagina(p);
    // This has to wait until the pages are filled, because only then is rowCount() the first row
    // below their fields; that row takes the spare height.
    for (QGridLayout* r : paginas_)
        r->setRowStretch(r->rowCount(), 1);
    arriba->addWidget(tabFichero, d_.anchoPaginas);
    v->addLayout(arriba);

    auto* centro = new QHBoxLayout;
    gridArticulos = new QTableView(ficha);
    gridArticulos->setObjectName(QStringLiteral("gridArticulos"));
    lineas_.fijarColumnas(d_.columnas);
    gridArticulos->setModel(&lineas_);
    gridArticulos->setSelectionMode(QAbstractItemView::SingleSelection);
    gridArticulos->setSelectionBehavior(QAbstractItemView::SelectItems);
    gridArticulos->verticalHeader()->hide();
    gridArticulos->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    gridArticulos->verticalHeader()->setDefaultSectionSize(gridArticulos->fontMetrics().height() + 6);
    gridArticulos->horizontalHeader()->setHighlightSections(false);
    gridArticulos->setMinimumHeight(120);
    // Spans belong to the view and are kept by row number, so they no longer fit once rows are
    // loaded, inserted or removed, and have to be worked out again from the model.
    connect(&lineas_, &QAbstractItemModel::modelReset, this, [this] { unirEncabezados(); });
    connect(&lineas_, &QAbstractItemModel::rowsInserted, this, [this] { unirEncabezados(); });
    connect(&lineas_, &QAbstractItemModel::rowsRemoved, this, [this] { unirEncabezados(); });
    // The editor works over gridArticulos, which must therefore exist already. txtEdit is the
    // editor's own input widget; the key handling compares the focus with it to know that a cell
    // is being edited.
    editorLineas = new EditorCeldaRejilla(gridArticulos, this);
    txtEdit = editorLineas->Editor();
    prepararEditor();
    centro->addWidget(gridArticulos, 1);
    auto* botones2 = new QVBoxLayout;
    const auto boton = [&](QPushButton*& b, const char* nombre, const QString& texto, const QString& consejo) {
        b = new QPushButton(texto, ficha);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setToolTip(consejo);
        b->setMinimumHeight(34);
        botones2->addWidget(b);
    };
    boton(btnArtNuevo, "btnArtNuevo", QStringLiteral("Nuevo Artículo"), QStringLiteral("Nuevo Artículo (Ctrl+N, F5, +)"));
    boton(btnArtEliminar, "btnArtEliminar", QStringLiteral("Elimina Artículo"), QStringLiteral("Eliminar Artículo (Ctrl+E)"));
    boton(btnArtBuscar, "btnArtBuscar", QStringLiteral("Buscar Artículo"), QStringLiteral("Buscar Artículo (F4)"));
    botones2->addStretch(1);
    boton(btnTeclado, "btnTeclado", QStringLiteral("Teclado"), QStringLiteral("Activa la ventana del teclado en pantalla"));
    btnTeclado->setFocusPolicy(Qt::NoFocus);
    btnArtBuscar->setEnabled(false);
    btnArtBuscar->setFocusPolicy(Qt::NoFocus); // the grid keeps the focus for the editor
    connect(btnArtBuscar, &QPushButton::clicked, this, [this] { btnArtBuscar_Click(); });
    connect(btnArtNuevo, &QPushButton::clicked, this, [this] { nuevo_articulo(); });
    connect(btnArtEliminar, &QPushButton::clicked, this, [this] { eliminar_articulo(); });
    connect(btnTeclado, &QPushButton::clicked, this, [this] { btnTeclado_Click(); });
    centro->addLayout(botones2);
    v->addLayout(centro, 1);
    v->addWidget(construirTotales());
    tabLista->addTab(ficha, QStringLiteral("Ficha (F11)"));

    // Page 1: the list of the kind's documents.
    lvLista = new QTableView(tabLista);
    lista_.fijarColumnas(d_.columnasLista);
    PrepararListaFichero(lvLista, &lista_);
    lvLista->setShowGrid(false);
    // The wider of the two wins: if the described width comes to 40 pixels and the title measures
    // 50, the column gets 78, with 28 pixels added to the title as margin.
    for (size_t i = 0; i < d_.columnasLista.size(); ++i)
        lvLista->setColumnWidth(int(i), std::max(TwipsAPixeles(d_.columnasLista[i].anchoTwips),
                                                 lvLista->fontMetrics().horizontalAdvance(d_.columnasLista[i].titulo) + 28));
    connect(lvLista, &QTableView::clicked, this, [this](const QModelIndex& i) {
        if (i.isValid())
            lvLista_ItemClick(i.row());
    });
    connect(lvLista->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int columna) { OrdenarListaPorColumna(lvLista, columna); });
    tabLista->addTab(lvLista, QStringLiteral("Lista (F12)"));
    // The list is read the first time its page is opened and not with the window, so opening a
    // document does not wait for it. Going back to page 0 gives the focus to the date, provided it
    // is enabled.
    connect(tabLista, &QTabWidget::currentChanged, this, [this](int pagina) {
        if (cargando_ > 0)
            return;
        if (pagina == 0) {
            if (QWidget* f = bdCampo[kFecha]; f && f->isEnabled())
                f->setFocus();
        } else {
            if (!listaCargada_)
                CargarListaDocumentos();
            lvLista->setFocus();
        }
    });
    // On page 0 the counter is tried first. For a stored document MostrarDocumento() has disabled
    // it, so the date gets the focus. On the other pages the first enabled field in the order of
    // the description gets it, and if there is none the focus stays where it is.
    connect(tabFichero, &QTabWidget::currentChanged, this, [this](int pagina) {
        // A page offers its first field; choosing a page never changes the document.
        const auto enfocar = [this](int indice) {
            QWidget* f = indice >= 0 && indice < kIndices ? bdCampo[size_t(indice)] : nullptr;
            if (f && f->isEnabled()) {
                f->setFocus();
                return true;
            }
            return false;
        };
        if (pagina == 0) {
            if (!enfocar(kContador))
                enfocar(kFecha);
            return;
        }
        if (pagina == d_.paginaUtiles) {
            if (texTarifa && texTarifa->isEnabled())
                texTarifa->setFocus();
            else if (comConvertir && comConvertir->isEnabled())
                comConvertir->setFocus();
            return;
        }
        for (const CampoDocumento& c : d_.campos)
            if (c.zona == ZonaCampo::Pagina && c.pagina == pagina && c.indice >= 0 && enfocar(c.indice))
                return;
    });

    // The hint timers of the code fields and the line grid.
    for (int i : kIndicesTemporizador) {
        auto* t = new QTimer(this);
        // The timer repeats, so while its field has the focus the hint is written to the status
        // bar again every quarter of a second, over other messages that may have replaced it. It
        // runs until something stops it, as salidaDeCampo() does for the fields.
        t->setInterval(250);
        // Timers below 9 belong to the field with the same index and prefer the hint of its
        // description; the others, and fields without a hint, take the general text for their
        // number.
        const CampoDocumento* c = i < 9 ? campoDeIndice(i) : nullptr;
        const QString pista = c && !c->pista.isEmpty() ? c->pista : PistaTemporizador(i);
        connect(t, &QTimer::timeout, this, [pista] { MostrarMensajeEstado(pista); });
        timerBuscar[i] = t;
    }
    new VistaPreviaTeclado(this, [this](QKeyEvent* e) { return tecla(e); });
}

// ------------------------------------------------------------------ load

bool VentanaDocumento::event(QEvent* evento)
{
    // The opener sets the kind, then hands the window to the main window's
    // MDI area or shows it: the load runs at the first of the two, so the
    // window has its size before its frame is laid out.
    if ((evento->type() == QEvent::ParentChange || evento->type() == QEvent::Show) && !cargaIntentada_)
        cargar();
    return QWidget::event(evento);
}

// Marked as tried before any work is done, for two reasons: building and sizing the window can
// bring further events into event() while the load is still running, and a load that failed is not
// to be repeated at the next show.
void VentanaDocumento::cargar()
{
    if (cargaIntentada_)
        return;
    cargaIntentada_ = true;
    // A counter and not a flag, because MostrarDocumento() and LimpiarCabecera() raise it as well
    // and may run one inside the other. Both the normal path and the catch below must take it down
    // again, or later edits would be ignored.
    ++cargando_;
    try {
        // The description comes first because construir() makes the controls from it, and
        // ConfigurarClaseDocumento() needs those controls to set their captions. The database is
        // opened after that, and abrirCabecera() settles HayRegistros, which decides below whether
        // there is a record to move to.
        d_ = descripcion(NombreDocumento);
        textos_ = brv::TextosDocumento(NombreDocumento);
        construir();
        crearControles();
        ConfigurarClaseDocumento();
        cargada_ = true;
        listaCargada_ = false;
        bd_ = abrirBase();
        abrirCabecera();
        // The currency pictures: with two currencies, the other one's beside the total.
        if (MonedaDual) {
            (MonedaPrincipal == 1 ? picPts[8] : picEuro[8])->hide();
        } else {
            // Without a second currency there is no converted amount to show. The labels are
            // hidden rather than removed, so mostrarTotales() can go on writing slot 8.
            for (auto* l : etiEuro)
                if (l)
                    l->hide();
            picEuro[8]->hide();
            picPts[8]->hide();
        }
        llenarMenuImprimir();
        PrepararRejillasDocumento();
        if (texTarifa)
            texTarifa->setText(QStringLiteral("1"));
        AvanzarColumna = false;
        vaciarPreciosCliente();
        if (estado_.HayRegistros)
            IrAlExtremo(RecordsetCabecera, false);
    } catch (const std::exception& e) {
        // With cargada_ back to false, activar() closes the window at its next activation, and
        // closeEvent() lets it go without asking about changes or saving widths.
        cargada_ = false;
        --cargando_;
        RestablecerPuntero();
        MostrarError(e);
        return;
    }
    --cargando_;
    MostrarDocumento();
    // The base size must be set before AjustarAlturaVentana(), which grows from the current
    // height, and the centring comes last because it depends on the final size.
    resize(QSize(990, 560));
    AjustarAlturaVentana();
    CentrarFormulario(this);
}

void VentanaDocumento::ConfigurarClaseDocumento()
{
    // A description may bring its own question; otherwise it is composed from the words of the
    // kind. PreguntarGuardarCambios() asks this one, while PreguntaGuardar is the one teclaIntro()
    // asks at the last field.
    PreguntaModificado = d_.preguntaModificado.isEmpty() ? PreguntaGuardarCompuesta(textos_.palabras)
                                                         : d_.preguntaModificado;
    PreguntaGuardar = PreguntaGuardarDatos(textos_.palabras);
    setWindowTitle(NombreDocumento);
    if (etiCampo[kSerie]) {
        const CampoDocumento* serie = campoDeIndice(kSerie);
        etiCampo[kSerie]->setText(serie && !serie->etiqueta.isEmpty() ? serie->etiqueta
                                                                      : textos_.texto(10) + QLatin1Char(':'));
    }
    for (const CampoDocumento& c : d_.campos)
        if (c.control == ControlCampo::Lista)
            if (QComboBox* cb = lista(c.nombre))
                cb->setCurrentIndex(0);
    if (comConvertir) {
        comConvertir->clear();
        comConvertir->addItems(d_.destinos);
        comConvertir->setCurrentIndex(comConvertir->count() > 0 ? 0 : -1);
    }
    if (btnConvertir)
        btnConvertir->setText(d_.textoConvertir);
    // A help number that was already set stays; the description fills it in only while it is still
    // 0.
    if (d_.ayuda != 0 && HelpContextID == 0)
        HelpContextID = d_.ayuda;
    // Both pictures show the same coin: the one the setting names.
    const QPixmap moneda = QPixmap::fromImage(ImagenMoneda(NumeroImagenMoneda(
        LeerConfiguracion(QStringLiteral("Opciones"), QStringLiteral("ImagenMonedaSecundaria")), CuantasImagenesMoneda())));
    for (auto* p : picEuro)
        if (p)
            p->setPixmap(moneda);
    for (auto* p : picPts)
        if (p)
            p->setPixmap(moneda);
    // These texts and ajustes_ are kept for reuse by the currency label, the line model and the
    // totals, so a later change in the settings has no effect on them until this method runs
    // again.
    MonedaSecundariaTexto = TextoMonedaSecundaria();
    MonedaPrincipalTexto = TextoMonedaPrincipal();
    ajustes_ = AjustesImportesEmpresa();
}

// Lets the window grow when the main window has room, and never shrinks it. Heights go into
// GananciaAltura() as twips, at 15 per pixel, and the gain comes back in the same unit. Without a
// main window or a positive gain the size stays as it is.
void VentanaDocumento::AjustarAlturaVentana()
{
    QMainWindow* principal = FormularioPrincipal();
    if (!principal)
        return;
    const int ganancia = GananciaAltura(principal->height() * 15, height() * 15);
    if (ganancia <= 0)
        return;
    int alto = height() + TwipsAPixeles(ganancia);
    // Inside the main window's MDI area the frame never reaches past its bottom.
    if (auto* marco = qobject_cast<QMdiSubWindow*>(parentWidget()))
        if (QMdiArea* area = marco->mdiArea()) {
            // The window's own height excludes the title bar and the two frame edges, so they are
            // taken off the visible area: with an area of 700, a title bar of 24 and a frame of 4,
            // the height is limited to 700 - 32 = 668.
            const int bordes = marco->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, marco)
                               + 2 * marco->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, marco);
            alto = std::min(alto, area->viewport()->height() - bordes);
        }
    if (alto > height())
        resize(width(), alto);
}

// The company's database is one shared object: whichever window needs it first opens it and the
// later ones reuse it. With no file name set nothing is opened and the shared object is returned
// as it stands.
dao::Database VentanaDocumento::abrirBase()
{
    if (!BaseDatosEmpresaAbierta.isOpen() && !FicheroEmpresa.isEmpty())
        BaseDatosEmpresaAbierta = dao::Database::OpenDatabase(FicheroEmpresa);
    return BaseDatosEmpresaAbierta;
}

// Opened as a table, the kind of recordset that can work directly on an index; index 0 is then
// made the current one. Before the first and after the last record at the same time means that the
// table is empty. An earlier cursor is closed first, so the method can be called again.
void VentanaDocumento::abrirCabecera()
{
    if (RecordsetCabecera.isOpen())
        RecordsetCabecera.Close();
    RecordsetCabecera = bd_.OpenRecordset(textos_.texto(1), dao::dbOpenTable);
    RecordsetCabecera.setIndex(0);
    estado_.HayRegistros = !(RecordsetCabecera.Bof() && RecordsetCabecera.Eof());
}

void VentanaDocumento::llenarMenuImprimir()
{
    menuImprimir->clear();
    // The order by code matters beyond looks: imprimirPrimerFormato() takes the first entry, which
    // is therefore the format with the lowest code. An entry reads code, " - ", description, and
    // that whole text is what the print command receives.
    dao::Recordset rs = bd_.OpenRecordset(
        QStringLiteral("SELECT [Codigo], [Descripcion] FROM [Formatos Impresion Documentos] WHERE [Fichero]=? "
                       "ORDER BY [Codigo]"),
        {NombreDocumento}, dao::dbOpenForwardOnly);
    for (; !rs.Eof(); rs.MoveNext())
        menuImprimir->addAction(FormatearValor(rs.value(0)) + QStringLiteral(" - ") + FormatearValor(rs.value(1)));
    rs.Close();
}

void VentanaDocumento::imprimirPrimerFormato()
{
    if (!cargada_)
        return;
    // A kind without a print format says so instead of doing nothing.
    if (menuImprimir->actions().isEmpty()) {
        Mensaje(TextoFaltaFormato(NombreDocumento, 0), Botones::Aceptar, Icono::Exclamacion, NombreDocumento);
        return;
    }
    ImprimirDocumentoVentana(menuImprimir->actions().constFirst()->text());
}

void VentanaDocumento::PrepararRejillasDocumento()
{
    const QString impuesto1 = TextoImpuesto(1);
    const QString impuesto2 = TextoImpuesto(2);
    // Works on a copy, so the tax names from the settings replace the two column titles in the
    // grid without altering the description. The titles have to be in place before the widths are
    // measured below.
    std::vector<ColumnaLinea> columnas = d_.columnas;
    std::vector<int> defecto;
    for (ColumnaLinea& c : columnas) {
        if (c.papel == PapelColumna::IVA)
            c.titulo = impuesto1;
        else if (c.papel == PapelColumna::RE)
            c.titulo = impuesto2;
        defecto.push_back(c.anchoDefecto);
    }
    lineas_.fijarColumnas(columnas);
    // A column without a kept width is at least as wide as its title and a
    // usual figure in the screen's font, so nothing shows cut; a kept width
    // is the user's and stands as it is.
    std::vector<int> minimos;
    const QFontMetrics fm = gridArticulos->fontMetrics();
    for (size_t i = 0; i < columnas.size(); ++i) {
        const ColumnaLinea& c = columnas[i];
        // At 15 twips per pixel a described width of 15 or less is at most one pixel, which is how
        // the description hides a column. Measuring its title would make it visible.
        if (c.anchoDefecto <= 15) {
            minimos.push_back(c.anchoDefecto); // a hidden column stays hidden
            continue;
        }
        // For example, a described width of 50 pixels, a title of 60 and a sample figure of 70
        // give the largest of 50, 74 and 82. That is 82 pixels, handed on as 1230 twips.
        const int px = std::max({TwipsAPixeles(c.anchoDefecto), fm.horizontalAdvance(c.titulo) + 14,
                                 fm.horizontalAdvance(MuestraFormato(c.formato)) + 12});
        minimos.push_back(px * 15);
    }
    // The widths are also remembered in twips exactly as they came, so that anchosActuales() can
    // tell at closing which columns have been moved.
    anchosLeidos_ = AnchosColumnas(d_.sufijoAnchos, minimos);
    for (size_t i = 0; i < anchosLeidos_.size(); ++i)
        gridArticulos->setColumnWidth(int(i), TwipsAPixeles(anchosLeidos_[i]));

    gridBases->setHorizontalHeaderLabels({QStringLiteral("B. Imponible"), QLatin1Char('%') + impuesto1,
                                          QStringLiteral("Importe"), QLatin1Char('%') + impuesto2,
                                          QStringLiteral("Importe")});
    const int anchos[] = {1100, 450, 825, 400, 825};
    for (int i = 0; i < 5; ++i)
        gridBases->setColumnWidth(i, TwipsAPixeles(anchos[i]) + 8);
    gridBases->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // The 46 extra pixels are the 8 added to each of the five columns, 40 in all, and 6 to spare
    // for the frame.
    gridBases->setMinimumWidth(TwipsAPixeles(1100 + 450 + 825 + 400 + 825) + 46);
}

// Returns the widths in twips for saving. A column without a remembered width gets -1 for it and
// is converted from its pixels.
std::vector<int> VentanaDocumento::anchosActuales() const
{
    std::vector<int> r;
    for (int i = 0; i < lineas_.columnCount(); ++i) {
        const int px = gridArticulos->columnWidth(i);
        // A width the user did not touch goes back as it was read, so it never drifts.
        const int leido = size_t(i) < anchosLeidos_.size() ? anchosLeidos_[size_t(i)] : -1;
        // Converting back is not exact: 1000 twips are 66.7 pixels, which as 66 or 67 whole pixels
        // would return as 990 or 1005. While the column still shows the pixels its stored width
        // gives, that stored width is returned.
        r.push_back(leido >= 0 && TwipsAPixeles(leido) == px ? leido : px * 15);
    }
    return r;
}

// ------------------------------------------------------------------ activation and closing

void VentanaDocumento::activar()
{
    // The question and the messages below open dialogs, and closing one activates this window
    // again; that inner call must not start a second search.
    if (activando_)
        return;
    if (!cargada_) {
        close();
        return;
    }
    activando_ = true;
    try {
        // A pending return to a field goes before the opening search; in that case CodigoBusqueda
        // is left for a later activation. The value is the index of the field to focus and is
        // cleared even when no such control exists.
        if (CreandoAlta != 0) {
            if (CreandoAlta > 0 && CreandoAlta < kIndices && bdCampo[size_t(CreandoAlta)])
                bdCampo[size_t(CreandoAlta)]->setFocus();
            CreandoAlta = 0;
        } else if (!CodigoBusqueda.isEmpty()) {
            // The opening number is sought once; later activations leave the shown document alone.
            const QString codigo = CodigoBusqueda;
            CodigoBusqueda.clear();
            // The search is made only if the question lets the window leave its document. When the
            // user chooses to stay, the condition is already false and no message about a missing
            // document appears.
            if (!PreguntarGuardarCambios() && !buscarYMostrar(ConvertirTextoALong(codigo)))
                Mensaje(DocumentoNoEncontrado(textos_, codigo), Botones::Aceptar, Icono::Informacion, NombreDocumento);
        }
    } catch (const std::exception&) {
        // Positioning at activation passes over what it cannot do.
    }
    activando_ = false;
}

// The question comes before anything is saved or closed, because up to that point the window can
// still stay open. After it, the widths and the cursor have a try block each, so a failure in one
// does not keep the other from being done; the first failure is shown and the window closes all
// the same.
void VentanaDocumento::closeEvent(QCloseEvent* evento)
{
    if (!cargada_) {
        evento->accept();
        return;
    }
    if (PreguntarGuardarCambios()) {
        evento->ignore();
        return;
    }
    QString fallo;
    try {
        GuardarAnchosColumnas(d_.sufijoAnchos, anchosActuales());
    } catch (const std::exception& e) {
        fallo = DescripcionError(e);
    }
    try {
        if (RecordsetCabecera.isOpen())
            RecordsetCabecera.Close();
    } catch (const std::exception& e) {
        if (fallo.isEmpty())
            fallo = DescripcionError(e);
    }
    if (!fallo.isEmpty())
        MostrarError(5, fallo);
    // The timers must stop before the message is cleared, since the next tick of a running one
    // would write its hint again after the window has gone.
    for (auto& [i, t] : timerBuscar)
        t->stop();
    BorrarMensajeEstado();
    evento->accept();
}

void VentanaDocumento::SalirVentana() { close(); }

// ------------------------------------------------------------------ states

void VentanaDocumento::alCambiar()
{
    // Leaves at once while the window is being filled or the document is locked. The rest runs
    // only when estado_.cambiar() returns true.
    if (cargando_ > 0 || soloLectura_)
        return;
    if (!estado_.cambiar())
        return;
    // The number identifies the record, so series and counter are closed as soon as an edit
    // begins. The toolbar call with 2 and true has its counterpart with 2 and false in
    // MostrarDocumento().
    for (int i : {kContador, kSerie})
        if (bdCampo[size_t(i)])
            bdCampo[size_t(i)]->setEnabled(false);
    HabilitarBotonesBarra(toolFichero, 2, true);
}

void VentanaDocumento::alCambiarCampo(const CampoDocumento& c, const QString& texto)
{
    // A field without a column is display only and has nothing to store.
    if (cargando_ > 0 || c.columna.isEmpty())
        return;
    // Series and counter are halves of one stored value. Whichever of the two changed, the number
    // is joined again from both controls, and the text passed in is not used.
    if (c.indice == kSerie || c.indice == kContador)
        cabecera_.fijar(c.columna, UnirNumero(textoCampo(kSerie), textoCampo(kContador)));
    else
        cabecera_.fijar(c.columna, texto.isEmpty() && c.formato != FormatoCampo::Texto ? QVariant()
                                                                                        : ValorDeTexto(texto, c.formato));
    alCambiar();
}

void VentanaDocumento::habilitarTodo(bool activo)
{
    // Remembered for two readers: MostrarDocumento() skips the switching on when the controls are
    // already on, and aplicarSoloLectura() combines it with the lock, so unlocking a document does
    // not enable the controls of an empty window.
    habilitado_ = activo;
    for (QAction* a : toolFichero->actions())
        a->setEnabled(activo);
    const auto poner = [activo](QWidget* w) {
        if (w)
            w->setEnabled(activo);
    };
    for (auto* w : bdCampo) poner(w);
    for (auto* w : etiNombre) poner(w);
    for (auto* w : btnBuscar) poner(w);
    for (auto& [n, w] : listas_) poner(w);
    for (auto& [n, w] : casillas_) poner(w);
    for (QWidget* w : std::initializer_list<QWidget*>{gridArticulos, gridBases, btnArtNuevo, btnArtEliminar, btnArtBuscar,
                                                      btnConvertir, comConvertir, texTarifa, updownTarifa, btnTarifa})
        poner(w);
    habilitarExtra(activo);
    if (soloLectura_)
        aplicarSoloLectura(); // what is shown stays locked
}

// An empty reason means that the document may be edited. The controls are touched when a lock is
// set and also when one is lifted, to open them again; going from one editable document to the
// next changes nothing.
void VentanaDocumento::fijarSoloLectura(const QString& motivo)
{
    const bool antes = soloLectura_;
    soloLectura_ = !motivo.isEmpty();
    if (soloLectura_ || antes)
        aplicarSoloLectura();
    if (soloLectura_)
        MostrarMensajeEstado(motivo);
}

// Text fields become read-only rather than disabled, so their text can still be selected and
// copied. Lists and check boxes have no read-only state and are disabled instead. The same code
// serves for unlocking, so each control is set from the current flags and not merely switched off.
void VentanaDocumento::aplicarSoloLectura()
{
    for (const CampoDocumento& c : d_.campos) {
        QWidget* w = c.indice >= 0 ? bdCampo[size_t(c.indice)] : nullptr;
        if (auto* ed = qobject_cast<QLineEdit*>(w))
            ed->setReadOnly(soloLectura_ || c.soloLectura);
        else if (auto* m = qobject_cast<QPlainTextEdit*>(w))
            m->setReadOnly(soloLectura_);
    }
    const bool editable = habilitado_ && !soloLectura_;
    for (auto& [n, w] : listas_)
        w->setEnabled(editable);
    for (auto& [n, w] : casillas_)
        w->setEnabled(editable);
    // The searches of the code fields; a window's own buttons that only show stay.
    for (const CampoDocumento& c : d_.campos)
        if (!c.tablaNombre.isEmpty() && c.indice >= 0 && btnBuscar[size_t(c.indice)])
            btnBuscar[size_t(c.indice)]->setEnabled(editable);
    for (QWidget* w : std::initializer_list<QWidget*>{btnArtNuevo, btnArtEliminar, btnTeclado, btnConvertir,
                                                      comConvertir, texTarifa, updownTarifa, btnTarifa})
        if (w)
            w->setEnabled(editable);
    // Off in both cases: focoEnCampo() and LimpiarRejillaLineas() keep this button off outside
    // line entry too, so unlocking must not turn it on.
    btnArtBuscar->setEnabled(false);
    if (QAction* a = toolFichero->findChild<QAction*>(QStringLiteral("eliminar")))
        a->setEnabled(habilitado_ && !soloLectura_);
    // Only the lock acts on these buttons. When it is lifted they stay as they are, because it is
    // an edit, through alCambiar(), that turns them on.
    if (soloLectura_)
        HabilitarBotonesBarra(toolFichero, 2, false);
}

void VentanaDocumento::habilita_todo() { habilitarTodo(true); }
void VentanaDocumento::inhabilita_todo() { habilitarTodo(false); }

void VentanaDocumento::LimpiarCabecera()
{
    // Raised so that emptying the fields does not send blanks through alCambiarCampo() and mark
    // the document as changed.
    ++cargando_;
    for (int i = 0; i < kIndices; ++i)
        fijarTextoCampo(i, QString());
    for (auto* l : etiNombre)
        if (l)
            l->clear();
    for (auto* l : etiEuro)
        if (l)
            l->clear();
    for (auto& [n, ch] : casillas_)
        ch->setChecked(false);
    for (auto& [n, cb] : listas_)
        cb->setCurrentIndex(cb->count() > 0 ? 0 : -1);
    if (comConvertir)
        comConvertir->setCurrentIndex(comConvertir->count() > 0 ? 0 : -1);
    if (texTarifa)
        texTarifa->setText(QStringLiteral("1"));
    cabecera_.vaciar();
    limpiarExtra();
    --cargando_;
}

// The editor is hidden first because it stands over a cell whose row is about to go. If the model
// has no row left, index(0, 0) is invalid and the grid simply has no current cell.
void VentanaDocumento::LimpiarRejillaLineas()
{
    if (editorLineas)
        editorLineas->Ocultar();
    lineas_.vaciar();
    gridArticulos->setCurrentIndex(lineas_.index(0, 0));
    timerBuscar[9]->stop();
    btnArtBuscar->setEnabled(false);
    for (auto* l : etiEuro)
        if (l)
            l->clear();
}

void VentanaDocumento::LimpiarTotales()
{
    for (auto* l : etiImportes)
        if (l)
            l->clear();
}

void VentanaDocumento::limpia_bases()
{
    gridBases->clearContents();
    // One blank row stays, the same state mostrarTotales() leaves when there is nothing to break
    // down.
    gridBases->setRowCount(1);
}

void VentanaDocumento::LimpiarVentana()
{
    LimpiarCabecera();
    LimpiarRejillaLineas();
    limpia_bases();
    LimpiarTotales();
}

// True means that the caller must give up what it was about to do and stay on the document; false
// means that it may go on. The callback hands GuardarDocumento() over, so the question itself can
// save before answering.
bool VentanaDocumento::PreguntarGuardarCambios()
{
    return PreguntarGuardarCambiosFichero(estado_, PreguntaModificado, NombreDocumento,
                                          [this] { return GuardarDocumento(); });
}

// On a reference row the description is drawn across the columns up to the amount, which stays
// visible. With the description in column 2 and the amount in column 7 the span covers 5 columns,
// 2 to 6. The old spans go first because their row numbers may be out of date, and nothing is
// joined if the two columns are missing or in the other order.
void VentanaDocumento::unirEncabezados()
{
    gridArticulos->clearSpans();
    const int desde = lineas_.columnaDe(PapelColumna::Descripcion);
    const int hasta = lineas_.columnaDe(PapelColumna::Importe);
    if (desde < 0 || hasta <= desde)
        return;
    for (int f = 0; f < lineas_.rowCount(); ++f)
        if (lineas_.claseFila(f) == ClaseFilaLinea::Referencia)
            gridArticulos->setSpan(f, desde, 1, hasta - desde);
}

// The order counts. The lock is lifted first, since lifting it sets controls again, and the
// general switching off comes after it. The toolbar call is last because inhabilita_todo() has
// just disabled all the actions.
void VentanaDocumento::mostrarVacio()
{
    fijarSoloLectura(QString());
    LimpiarVentana();
    inhabilita_todo();
    estado_.EnAlta = estado_.Modificado = false;
    HabilitarBotonesBarra(toolFichero, 1, true);
}

// ------------------------------------------------------------------ showing

void VentanaDocumento::MostrarDocumento()
{
    if (!estado_.HayRegistros) {
        mostrarVacio();
        despuesDeMostrar();
        return;
    }
    {
        // The inner block ends before despuesDeMostrar(), so the guard on the grid's repainting is
        // gone by the time that step runs.
        SinRepintar sinRepintar(gridArticulos);
        ++cargando_;
        try {
            // Every control is written, so nothing of the document shown
            // before stays; a control whose text does not change is not
            // touched (and not painted again).
            if (editorLineas)
                editorLineas->Ocultar();
            // The steps build on each other: the header gives the number by which the lines are
            // read, the party whose prices apply and the currency of the amounts, and the totals
            // need header and lines together.
            leerCabecera();
            cabeceraGuardada_ = cabecera_.valores();
            if (d_.preciosDelCliente)
                if (const CampoDocumento* parte = campoDeTabla(d_.parte.tabla))
                    leerPreciosCliente(cabecera_.valor(parte->columna));
            leerExtra(RecordsetCabecera);
            leerLineas(cabecera_.valor(textos_.texto(10)).toInt());
            CalcularTotalesVentana();
            // The bookmark is the way back to this record: CancelarEdicion() returns to it when a
            // new document is abandoned, and buscarYMostrar() passes it to the search.
            marcador_ = RecordsetCabecera.Bookmark();
            estado_.EnAlta = estado_.Modificado = false;
            // The editing set is switched on once, after the empty state; a
            // control switched off and on again would be painted for nothing.
            if (!habilitado_)
                habilita_todo();
            for (int i : {kContador, kSerie})
                if (bdCampo[size_t(i)])
                    bdCampo[size_t(i)]->setEnabled(false);
            HabilitarBotonesBarra(toolFichero, 2, false);
            // The lock is applied after the enabling above, which would otherwise open the
            // controls it has just closed.
            fijarSoloLectura(motivoSoloLectura());
            seleccionarEnLista();
        } catch (const std::exception& e) {
            // A document that cannot be read whole is not shown in part.
            fijarSoloLectura(QString());
            LimpiarVentana();
            MostrarError(e);
        }
        --cargando_;
        gridArticulos->setCurrentIndex(lineas_.index(0, 0));
    }
    despuesDeMostrar();
}

// The currency is settled before the fields because TextoValor() needs it for the amounts. Series
// and counter are written from the split number and skipped in the loop, which would otherwise put
// the whole stored number into them.
void VentanaDocumento::leerCabecera()
{
    cabecera_.cargar(RecordsetCabecera);
    const int moneda = cabecera_.moneda();
    const PartesNumero numero = SepararNumero(cabecera_.valor(textos_.texto(10)).toInt());
    fijarTextoCampo(kSerie, numero.serie);
    fijarTextoCampo(kContador, numero.contador);
    mostrarMonedaDocumento();
    for (const CampoDocumento& c : d_.campos) {
        if (c.indice == kSerie || c.indice == kContador)
            continue;
        const QVariant v = cabecera_.valor(c.columna);
        switch (c.control) {
        case ControlCampo::Texto:
        case ControlCampo::Memo:
            fijarTextoCampo(c.indice, TextoValor(v, c.formato, moneda));
            if (!c.tablaNombre.isEmpty() && etiNombre[size_t(c.indice)])
                FijarTextoControl(etiNombre[size_t(c.indice)], nombreDeCodigo(c, v));
            break;
        case ControlCampo::Lista:
            if (QComboBox* cb = lista(c.nombre))
                cb->setCurrentIndex(EntradaDeValor(c, v));
            break;
        case ControlCampo::Casilla:
            // A stored yes may arrive as a boolean or as a number such as -1; whatever is not zero
            // checks the box.
            if (QCheckBox* ch = casilla(c.nombre))
                ch->setChecked(v.toBool() || v.toInt() != 0);
            break;
        }
    }
}

QString VentanaDocumento::nombreDeCodigo(const CampoDocumento& c, const QVariant& codigo)
{
    // One keyed read of the one column shown. A read that fails is thrown,
    // never shown as an empty name: the caller tells it and stops.
    QString nombre;
    // Table and column names cannot be bound as parameters, so they are joined into the text from
    // the description, while the code itself is bound. When no row has the code, the result is the
    // kNoExiste text and not an empty string.
    const bool hallado = bd_.PrimeraFila(QStringLiteral("SELECT [") + c.columnaNombre + QStringLiteral("] FROM [")
                                             + c.tablaNombre + QStringLiteral("] WHERE [Codigo]=?"),
                                         {codigo}, [&nombre](const dao::FilaLeida& f) { nombre = FormatearValor(f.value(0)); });
    return hallado ? nombre : kNoExiste;
}

void VentanaDocumento::mostrarMonedaDocumento()
{
    const int moneda = cabecera_.moneda();
    if (etiNombre[1])
        FijarTextoControl(etiNombre[1], moneda == 1 ? MonedaSecundariaTexto : MonedaPrincipalTexto);
    // With two currencies exactly one of the pictures shows, chosen anew for each document; with
    // one currency both stay hidden, as cargar() left them.
    if (MonedaDual) {
        picEuro[8]->setVisible(moneda == 1);
        picPts[8]->setVisible(moneda != 1);
    }
    // The line model needs the currency before its rows arrive, so this method has to run before
    // leerLineas(), as it does within leerCabecera().
    lineas_.fijarMoneda(moneda, ajustes_);
}

void VentanaDocumento::leerLineas(qint32 numero)
{
    // The grid's columns and the line number, nothing else.
    QStringList columnas{QStringLiteral("[Linea]")};
    // A column without a database name is worked out and not read, so it is left out of the query.
    // With the columns "Articulo", "" and "Precio" the query reads [Linea], [Articulo], [Precio],
    // with the line number first.
    for (const ColumnaLinea& c : d_.columnas)
        if (!c.columna.isEmpty())
            columnas << QLatin1Char('[') + c.columna + QLatin1Char(']');
    dao::Recordset rs = bd_.OpenRecordset(QStringLiteral("SELECT ") + columnas.join(QStringLiteral(", "))
                                              + QStringLiteral(" FROM [") + LineaDocumento(NombreDocumento)
                                              + QStringLiteral("] WHERE [Numero]=? ORDER BY [Linea]"),
                                          {numero}, dao::dbOpenForwardOnly);
    // Left empty for kinds that do not expand their references. Otherwise the model can call it
    // with the article value of a line, from which the number of the referenced delivery note is
    // taken, and gets back that note's content.
    ExpansionAlbaranes expandir;
    if (d_.expandirAlbaranes) {
        const QString claseAlbaran = ClaseAlbaranDelLado(NombreDocumento);
        expandir = [this, claseAlbaran](const QVariant& articulo) {
            return LeerAlbaranReferenciado(bd_, claseAlbaran, NumeroAlbaranReferenciado(articulo.toString()));
        };
    }
    lineas_.cargar(rs, expandir);
    rs.Close();
}

// Fills in what the party leaves open: an empty tax regime becomes "I", and a tariff that converts
// to 0 becomes 1.
void VentanaDocumento::fijarPreciosCliente(const QString& tarifa, const QString& tablaDescuento,
                                           const QString& impuestos, qint32 codigo)
{
    TablaDescuentoCliente = ConvertirTextoALong(tablaDescuento);
    RegimenImpuestosCliente = impuestos.isEmpty() ? QStringLiteral("I") : impuestos;
    TarifaCliente = ConvertirTextoAInteger(tarifa);
    if (TarifaCliente == 0)
        TarifaCliente = 1;
    CodigoParte = codigo;
}

void VentanaDocumento::vaciarPreciosCliente()
{
    TarifaCliente = 1;
    TablaDescuentoCliente = 1;
    RegimenImpuestosCliente = QStringLiteral("I");
    CodigoParte = 0;
}

// The defaults are set first because the callback does not run when no party has the code; tariff
// 1, discount table 1, regime "I" and party 0 then stand, and nothing of the previous party
// remains.
void VentanaDocumento::leerPreciosCliente(const QVariant& cliente)
{
    // A party that does not exist prices as the window's load does.
    vaciarPreciosCliente();
    // A party table without a tariff column supplies an empty literal instead, so discount table
    // and regime keep positions 1 and 2 in the row that the callback reads.
    const QString tarifa = d_.parte.tarifa ? QStringLiteral("[Tarifa]") : QStringLiteral("''");
    bd_.PrimeraFila(QStringLiteral("SELECT ") + tarifa + QStringLiteral(", [Tabla Descuento], [Impuestos] FROM [")
                        + d_.parte.tabla + QStringLiteral("] WHERE [Codigo]=?"),
                    {cliente.toLongLong()}, [&](const dao::FilaLeida& f) {
                        fijarPreciosCliente(FormatearValor(f.value(0)), FormatearValor(f.value(1)),
                                            FormatearValor(f.value(2)), qint32(cliente.toLongLong()));
                    });
}

// Works from what the window holds and not from the stored tables, so unsaved edits count. An
// error is reported here and not passed on: the earlier figures stay on screen, despuesDeTotales()
// is skipped, and MostrarDocumento() goes on showing the rest.
void VentanaDocumento::CalcularTotalesVentana()
{
    try {
        DocumentoTotales doc;
        doc.Numero = cabecera_.valor(textos_.texto(10)).toInt();
        doc.cabecera = cabecera_.cabeceraTotales();
        doc.lineas = lineas_.lineasTotales();
        dao::Database bd = bd_;
        // The source holds its own copy of the database handle and reads other documents by class
        // and number when the calculation asks for them.
        const FuenteAlbaranes albaranes = [bd](const QString& clase, qint32 n) mutable {
            return LeerDocumentoTotales(bd, n, clase);
        };
        totales_ = CalcularTotales(doc, NombreDocumento, ajustes_, opcionesTotales(), albaranes);
        mostrarTotales();
        despuesDeTotales();
    } catch (const std::exception& e) {
        MostrarError(e);
    }
}

void VentanaDocumento::CalcularComisionVentana()
{
    // The commission is one of the engine's figures: the whole document is
    // worked out again and only its label changes.
    CalcularTotalesVentana();
}

void VentanaDocumento::mostrarTotales()
{
    const TextosTotales t = TextosTotalesDocumento(totales_, ajustes_, cabecera_.moneda());
    // Text i belongs to label i. Slots that this kind's pages did not create are null and are
    // skipped.
    for (size_t i = 0; i < t.etiImportes.size(); ++i)
        if (etiImportes[i])
            etiImportes[i]->setText(t.etiImportes[i]);
    if (etiEuro[8])
        etiEuro[8]->setText(t.etiEuro8);
    // The breakdown's cells are written where their text changes; one empty
    // row stands when there is nothing to break down.
    const int filas = std::max<int>(1, int(t.filasBases.size()));
    if (gridBases->rowCount() != filas)
        gridBases->setRowCount(filas);
    for (int f = 0; f < filas; ++f)
        for (int c = 0; c < 5; ++c) {
            // Rows beyond the breakdown get blank text. Going from three tax rates to none leaves
            // one row, and its cells are overwritten with empty strings, so no old figure remains.
            const QString texto = size_t(f) < t.filasBases.size() ? t.filasBases[size_t(f)][size_t(c)] : QString();
            if (QTableWidgetItem* item = gridBases->item(f, c)) {
                if (item->text() != texto)
                    item->setText(texto);
            } else {
                item = new QTableWidgetItem(texto);
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                gridBases->setItem(f, c, item);
            }
        }
}

void VentanaDocumento::seleccionarEnLista()
{
    if (listaCargada_)
        SeleccionarFilaLista(lvLista, lista_, cabecera_.valor(textos_.texto(10)));
}

// ------------------------------------------------------------------ list

void VentanaDocumento::CargarListaDocumentos()
{
    // Set before the read, so a list that fails to load shows its error once and not at every
    // visit to the page.
    listaCargada_ = true;
    try {
        lista_.cargar(bd_, textos_.texto(1), textos_.texto(10));
    } catch (const std::exception& e) {
        // The list stays as far as it was filled; the window goes on.
        MostrarError(e);
    }
    lvLista->horizontalHeader()->setSortIndicatorShown(true);
    // This draws the arrow and nothing more: sorting hangs on sectionClicked, which
    // setSortIndicator() does not emit.
    lvLista->horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
    // A column narrower than its first row's text widens to it (the widths
    // are given for a smaller font than the screen's).
    if (lista_.rowCount() > 0)
        for (int c = 0; c + 1 < lista_.columnCount(); ++c)
            lvLista->setColumnWidth(c, std::max(lvLista->columnWidth(c),
                                                lvLista->fontMetrics().horizontalAdvance(lista_.texto(0, c)) + 14));
    // A new document has no row in the list yet, so nothing is selected while one is being
    // entered.
    if (estado_.HayRegistros && !estado_.EnAlta)
        seleccionarEnLista();
    else
        lvLista->clearSelection();
}

void VentanaDocumento::lvLista_ItemClick(int fila)
{
    if (fila < 0 || fila >= lista_.rowCount())
        return;
    // Key and pending state are both taken before the question. Answering it can save the document
    // or drop the edits, after which neither the row number nor estado_ need tell what was the
    // case at the click.
    const QVariant clave = lista_.clave(fila);
    const bool pendiente = estado_.pendiente();
    if (PreguntarGuardarCambios())
        return; // the clicked row stays selected and the edit goes on
    try {
        if (!buscarYMostrar(clave.toInt())) {
            Mensaje(QStringLiteral("No se encontró ") + textos_.texto(5) + textos_.texto(2) + QLatin1Char(' ')
                        + lista_.texto(fila, 0) + QStringLiteral(" - ") + lista_.texto(fila, 1),
                    Botones::Aceptar, Icono::Informacion, NombreDocumento);
            // The edits the question dropped do not stay on screen as if stored.
            if (pendiente)
                mostrarGuardado();
        }
    } catch (const std::exception&) {
        // A click that cannot show its document changes nothing.
    }
}

// False means that the table is empty or the number was not found. The controls are not touched in
// that case, so a caller that has dropped edits must restore the display itself, as
// lvLista_ItemClick() does.
bool VentanaDocumento::buscarYMostrar(qint32 numero)
{
    if (!estado_.HayRegistros || !BuscarEnCursor(RecordsetCabecera, numero, marcador_))
        return false;
    MostrarDocumento();
    return true;
}

// ------------------------------------------------------------------ commands

void VentanaDocumento::CancelarEdicion()
{
    // Drops the edits without asking. A new document gives way to the one shown before it, found
    // by its bookmark, or to the empty window when the table has no records. A changed one is read
    // again from the cursor, which has stayed on it. With nothing pending the call has no effect.
    if (estado_.EnAlta) {
        if (estado_.HayRegistros) {
            try {
                if (!marcador_.isEmpty())
                    RecordsetCabecera.setBookmark(marcador_);
            } catch (const std::exception& e) {
                MostrarError(e);
            }
            estado_.EnAlta = false;
            MostrarDocumento();
        } else {
            mostrarVacio();
            despuesDeMostrar();
        }
    } else if (estado_.Modificado) {
        estado_.Modificado = false;
        MostrarDocumento();
    }
}

// After a failed move the document is still shown again, so the window matches whatever record the
// cursor now stands on.
void VentanaDocumento::mover(Movimiento movimiento)
{
    if (!estado_.HayRegistros)
        return;
    if (PreguntarGuardarCambios())
        return;
    try {
        MoverCursor(RecordsetCabecera, movimiento);
    } catch (const std::exception& e) {
        MostrarError(e);
    }
    MostrarDocumento();
}

void VentanaDocumento::IrPrimerDocumento() { mover(Movimiento::Primero); }
void VentanaDocumento::IrUltimoDocumento() { mover(Movimiento::Ultimo); }
void VentanaDocumento::IrDocumentoAnterior() { mover(Movimiento::Anterior); }
void VentanaDocumento::IrDocumentoSiguiente() { mover(Movimiento::Siguiente); }

void VentanaDocumento::ejecutarBoton(const QString& clave)
{
    // The keys are those given to the toolbar in construir(), and an unknown one does nothing. The
    // key with the letter ñ is compared as a UTF-16 literal because QLatin1String would take the
    // bytes of a UTF-8 source for two separate characters.
    if (clave == QLatin1String("guardar")) GuardarDocumento();
    else if (clave == QLatin1String("cancelar")) CancelarEdicion();
    else if (clave == QStringLiteral("añadir")) NuevoDocumento();
    else if (clave == QLatin1String("eliminar")) EliminarDocumento();
    else if (clave == QLatin1String("primero")) IrPrimerDocumento();
    else if (clave == QLatin1String("anterior")) IrDocumentoAnterior();
    else if (clave == QLatin1String("siguiente")) IrDocumentoSiguiente();
    else if (clave == QLatin1String("ultimo")) IrUltimoDocumento();
    else if (clave == QLatin1String("actualizar")) RefrescarDocumento();
    else if (clave == QLatin1String("buscar")) BuscarDocumento();
    else if (clave == QLatin1String("imprimir")) imprimirPrimerFormato();
    else if (clave == QLatin1String("etiquetas")) ImprimirEtiquetas();
    else if (clave == QLatin1String("ayuda")) MostrarAyuda(d_.nombreVentana);
    else if (clave == QLatin1String("salir")) SalirVentana();
}

bool VentanaDocumento::tieneBoton(const QString& clave) const
{
    return toolFichero && toolFichero->findChild<QAction*>(clave) != nullptr;
}

void VentanaDocumento::btnTeclado_Click()
{
    if (soloLectura_)
        return;
    // The button takes no focus, so the target is the field that focoEnCampo() noted last, even if
    // the focus has since moved to the grid.
    const int indice = ultimoCampo_;
    if (indice < 0 || indice >= kIndices || !bdCampo[size_t(indice)])
        return;
    // No value means that there is nothing to take over, and the field keeps its text. Whether it
    // is enabled is tested after the on-screen keyboard returns. The write then goes through the
    // normal change handler and starts an edit.
    const std::optional<QString> texto = MostrarTeclado(2, textoCampo(indice));
    QWidget* f = bdCampo[size_t(indice)];
    if (!texto || !f->isEnabled())
        return;
    fijarTextoCampo(indice, *texto);
    f->setFocus();
    QApplication::processEvents();
}

void VentanaDocumento::AbrirBusquedaCampo(int indice, bool listaAlAbrir)
{
    // Both the button beside the field and the search key come through here, so this test is what
    // keeps a locked document from getting a new code by either way.
    const CampoDocumento* c = campoDeIndice(indice);
    if (soloLectura_ || !c || c->tablaNombre.isEmpty() || !bdCampo[size_t(indice)])
        return;
    AbrirBusqueda(bdCampo[size_t(indice)], etiNombre[size_t(indice)], c->tablaNombre, QStringLiteral("Codigo"),
                  c->columnaNombre, listaAlAbrir, c->columnaBusqueda);
}

void VentanaDocumento::IrAFicha()
{
    if (tabLista->currentIndex() == 0)
        return;
    tabLista->setCurrentIndex(0);
    // The tab change gives the focus away through its own handler; the pending events are run
    // first so that the choice made below is the one that lasts.
    QApplication::processEvents();
    if (estado_.HayRegistros && bdCampo[kFecha])
        bdCampo[kFecha]->setFocus();
    else
        tabLista->setFocus();
}

void VentanaDocumento::IrALista()
{
    if (tabLista->currentIndex() == 1)
        return;
    // Loaded before the page changes, so the handler of the tab change finds listaCargada_ set and
    // does not read the list a second time.
    if (!listaCargada_)
        CargarListaDocumentos();
    tabLista->setCurrentIndex(1);
    QApplication::processEvents();
    lvLista->setFocus();
}

// ------------------------------------------------------------------ events and keys

void VentanaDocumento::focoEnCampo(int indice)
{
    // Entering a header field ends the line entry hints. Using [] on the map would create a null
    // timer for a missing key, so kIndicesTemporizador must contain 9, 12 and 14.
    timerBuscar[9]->stop();
    timerBuscar[12]->stop();
    timerBuscar[14]->stop();
    btnArtBuscar->setEnabled(false);
    ultimoCampo_ = indice;
    // Delayed to the next turn of the event loop, because a mouse click places the caret after the
    // focus arrives and would undo the selection. With ed as context the call is dropped if the
    // field is destroyed in the meantime.
    if (auto* ed = campo(indice))
        QTimer::singleShot(0, ed, [ed] { ed->selectAll(); });
    if (const auto t = timerBuscar.find(indice); t != timerBuscar.end() && indice < 9)
        t->second->start();
}

void VentanaDocumento::salidaDeCampo(int indice)
{
    // The timer is stopped before the message is cleared, as a tick in between would bring the
    // hint back. alSalirCampo() runs for fields without a timer too.
    if (const auto t = timerBuscar.find(indice); t != timerBuscar.end() && indice < 9) {
        t->second->stop();
        BorrarMensajeEstado();
    }
    alSalirCampo(indice);
}

// Returns false on every path: it only watches, and the events go on to their receivers.
// toolFichero and texTarifa are tested because the filter is active before cargar() has made them.
bool VentanaDocumento::eventFilter(QObject* objeto, QEvent* evento)
{
    const QEvent::Type tipo = evento->type();
    if (tipo == QEvent::MouseMove || tipo == QEvent::Enter) {
        if (toolFichero)
            PistaBarraVentana(this, toolFichero, objeto, evento);
        return false;
    }
    // The tariff box is no field of the document and has no slot in bdCampo, so its selection on
    // focus is handled apart, with the same delay as in focoEnCampo().
    if (tipo == QEvent::FocusIn && texTarifa && objeto == texTarifa) {
        QTimer::singleShot(0, texTarifa, [this] { texTarifa->selectAll(); });
        return false;
    }
    if (tipo == QEvent::FocusIn) {
        // The filter for leaving is installed again at each focus gain. Qt keeps a filter once per
        // object and only moves it to the front, so repeated visits do not multiply the calls.
        const int indice = indiceDeControl(objeto);
        if (indice < 0)
            return false;
        // The leaving is read by the field's own filter, once per event. The
        // application's filters are walked by position, and a window that
        // the field's check opens (a quick add) puts its own filter in front
        // of ours: read here, the same event would come again and ask its
        // question again.
        objeto->installEventFilter(salidaCampo_);
        focoEnCampo(indice);
    }
    return false;
}

// Returns whether the key was used up. teclaExtra() has the first say, then the shortcuts, and
// what is no shortcut goes to teclaIntro(). Help, field search and the two page keys act but
// return false, so the key also travels on.
bool VentanaDocumento::tecla(QKeyEvent* evento)
{
    if (!cargada_)
        return false;
    if (teclaExtra(evento))
        return true;
    const AccionDocumento accion = AccionDeTeclaDocumento(evento->key(), evento->modifiers());
    switch (accion) {
    case AccionDocumento::Ninguna: break;
    case AccionDocumento::Ayuda: MostrarAyuda(d_.nombreVentana); return false;
    case AccionDocumento::Guardar: GuardarDocumento(); return true;
    case AccionDocumento::Cancelar: CancelarEdicion(); return true;
    case AccionDocumento::Anadir: NuevoDocumento(); return true;
    case AccionDocumento::Eliminar: EliminarDocumento(); return true;
    case AccionDocumento::Primero: IrPrimerDocumento(); return true;
    case AccionDocumento::Anterior: IrDocumentoAnterior(); return true;
    case AccionDocumento::Siguiente: IrDocumentoSiguiente(); return true;
    case AccionDocumento::Ultimo: IrUltimoDocumento(); return true;
    case AccionDocumento::NuevaLinea:
        // The button's state serves as the permission: in an empty window or a locked document it
        // is disabled, and the key then passes on as an ordinary one.
        if (!btnArtNuevo->isEnabled())
            return false;
        nuevo_articulo();
        return true;
    case AccionDocumento::EliminarLinea:
        if (!btnArtEliminar->isEnabled())
            return false;
        eliminar_articulo();
        return true;
    case AccionDocumento::Actualizar: RefrescarDocumento(); return true;
    case AccionDocumento::Buscar: BuscarDocumento(); return true;
    case AccionDocumento::Imprimir:
        imprimirPrimerFormato();
        return true;
    case AccionDocumento::Etiquetas:
        // Only a kind whose toolbar prints labels takes the key.
        if (!tieneBoton(QStringLiteral("etiquetas")))
            return false;
        ImprimirEtiquetas();
        return true;
    case AccionDocumento::Salir: SalirVentana(); return true;
    case AccionDocumento::BuscarCampo: {
        // With the focus outside the header fields the index is -1, campoDeIndice() gives null and
        // nothing opens.
        const int indice = indiceDeControl(QApplication::focusWidget());
        if (const CampoDocumento* c = campoDeIndice(indice); c && !c->tablaNombre.isEmpty())
            AbrirBusquedaCampo(indice, c->listaAlAbrir);
        return false;
    }
    case AccionDocumento::Ficha: IrAFicha(); return false;
    case AccionDocumento::Lista:
        // In the line grid and its editor F12 ends the line entry instead.
        if (QWidget* foco = QApplication::focusWidget(); foco == gridArticulos || foco == txtEdit)
            return false;
        IrALista();
        return false;
    }
    bool consumida = false;
    teclaIntro(evento, consumida);
    return consumida;
}

void VentanaDocumento::teclaIntro(QKeyEvent* evento, bool& consumida)
{
    // The keypad flag is let through because the Enter key of the numeric pad carries it. With
    // Shift, Ctrl or Alt held, neither Enter nor Escape is handled here.
    if (evento->modifiers() & ~Qt::KeypadModifier)
        return;
    QWidget* foco = QApplication::focusWidget();
    if (!foco)
        return;
    const bool enRejilla = foco == gridArticulos || foco == txtEdit;
    const int indice = indiceDeControl(foco);
    const int k = evento->key();
    // Enter works as a step to the next field, with exceptions: the line grid and its editor
    // handle it themselves, the field marked as last offers to save, and the list and buttons get
    // the key back unused for their own action.
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        if (enRejilla)
            return;
        consumida = true;
        if (foco->property("Tag").toString() == QLatin1String("ULTIMO")) {
            // Enter never leaves the last field: it offers to save.
            if (estado_.pendiente() && PreguntaSiNo(PreguntaGuardar, NombreDocumento))
                GuardarDocumento();
            return;
        }
        if (foco == lvLista || qobject_cast<QAbstractButton*>(foco)) {
            consumida = false;
            return;
        }
        MoverFoco(foco, true);
    } else if (k == Qt::Key_Escape) {
        if (foco == txtEdit)
            return;
        consumida = true;
        // Escape steps back one field until it reaches the first one and cancels there. For a
        // stored document that is the date, since the number is disabled; in a new one Escape on
        // the date still goes back, and it is the counter that cancels.
        if (indice == kContador || (indice == kFecha && !estado_.EnAlta)) {
            CancelarEdicion();
            return;
        }
        MoverFoco(foco, false);
    }
}

} // namespace brv
