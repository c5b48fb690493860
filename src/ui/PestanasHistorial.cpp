/*
 * Builds and drives up to three history tabs of a record window: statistics, monthly accumulations
 * and documents. Each tab pairs a view with a ModeloHistorial and keeps its last result in a
 * member (estadisticas_, acumulados_, documentos_), from which the rows, the chart and the figures
 * are made. A change of period, companies or kind empties the tab's result, so what is shown
 * matches the options; an update then clears, reads the companies inside calcularLargo and fills
 * the model only if the reading succeeded. crear must run before the tabs can compute, print or
 * take keys.
 */
#include "ui/PestanasHistorial.h"

#include "core/CursorEspera.h"
#include "core/Dialogos.h"
#include "core/ImprimirListas.h"
#include "core/ModGlobales.h"
#include "core/RegistroVentanas.h"
#include "core/Reloj.h"
#include "core/modErrores.h"
#include "core/modFormatos.h"
#include "core/ventanas/ControlesComunes.h"
#include "core/ventanas/ListasVentana.h"
#include "ui/CampoFecha.h"
#include "ui/ModeloHistorial.h"
#include "platform/settings/Configuracion.h"
#include "printing/modImportes.h"
#include "ui/GraficoAcumulados.h"
#include "ui/ImagenesMoneda.h"
#include "ui/LogicaDocumento.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QTableView>
#include <QToolBar>

#include <algorithm>
#include <cmath>
#include <limits>

namespace brv {

namespace {

// Stands at index 0 of comTipDocumentos, so a kind sits one place further down there than in
// d_.clases; CargarDocumentos takes that 1 off again.
const QString kTodosHistorial = QStringLiteral("[Todos]");
// The text of the single row shown when a search finds no documents. That row carries origen -1,
// which keeps it out of the sums and gives AbrirDocumento no document.
const QString kNingunoHistorial = QStringLiteral("[Ninguno]");

} // namespace

// Makes the list view that the three tabs share. The view does not own `modelo`: the caller keeps
// it alive for as long as the view uses it. Whole rows are selected, which the callers rely on
// when they ask for selectedRows().
QTableView* CrearListaHistorial(QWidget* padre, const char* nombre, ModeloHistorial* modelo, bool varias)
{
    auto* l = new QTableView(padre);
    l->setObjectName(QString::fromLatin1(nombre));
    l->setModel(modelo);
    l->setEditTriggers(QAbstractItemView::NoEditTriggers);
    l->setSelectionBehavior(QAbstractItemView::SelectRows);
    l->setSelectionMode(varias ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    l->verticalHeader()->hide();
    // The row height follows the view's font, with 10 pixels to spare, so a larger font does not
    // cut the text.
    l->verticalHeader()->setDefaultSectionSize(l->fontMetrics().height() + 10);
    // The columns keep their given widths, on screen and on paper.
    l->horizontalHeader()->setStretchLastSection(false);
    l->horizontalHeader()->setSectionsClickable(true);
    l->horizontalHeader()->setSortIndicatorShown(true);
    // Section -1 shows no arrow: until a header is clicked the rows stand in the order they were
    // loaded.
    l->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // A header click sorts by that column's values: ascending first,
    // descending when it already was ascending.
    QObject::connect(l->horizontalHeader(), &QHeaderView::sectionClicked, l, [l, modelo](int columna) {
        QHeaderView* h = l->horizontalHeader();
        // Both the model's column and the arrow are asked. A first click on column 2 sorts it
        // ascending; the second finds column 2 already ascending and turns it descending; the
        // third finds it descending and goes back to ascending. A click on another column starts
        // ascending.
        const Qt::SortOrder orden = modelo->columnaOrden() == columna && h->sortIndicatorOrder() == Qt::AscendingOrder
                                        ? Qt::DescendingOrder
                                        : Qt::AscendingOrder;
        // Dropped before the rows move, so no row stays selected after a sort. On the documents
        // list this also fires selectionChanged, and the figure of the selected rows is worked out
        // again for none.
        l->clearSelection();
        modelo->sort(columna, orden);
        h->setSortIndicator(columna, orden);
    });
    return l;
}

namespace {

// A date field that starts at today's date, so a period just switched on runs from today to today
// until the user changes it.
QDateEdit* FechaHistorial(QWidget* padre)
{
    auto* d = new CampoFecha(Hoy(), padre);
    d->setMinimumHeight(36);
    return d;
}

} // namespace

// Builds a toolbar from triples of key, text and tooltip. The key becomes the action's object
// name, and that name is what a click hands to `accion`, so the keys here and those compared in
// the handlers must be the same. An empty `accion` connects nothing and leaves that to the caller.
QToolBar* CrearBarraHistorial(QWidget* padre, const char* nombre,
                              const std::vector<std::array<const char*, 3>>& botones,
                              const std::function<void(const QString&)>& accion)
{
    auto* t = new QToolBar(padre);
    t->setObjectName(QString::fromLatin1(nombre));
    t->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (const auto& b : botones) {
        // Tests the first character of the key, so a triple of empty strings makes a separator.
        // The pointers themselves must not be null.
        if (!*b[0]) {
            t->addSeparator();
            continue;
        }
        QAction* a = t->addAction(QString::fromUtf8(b[1]));
        a->setObjectName(QString::fromUtf8(b[0]));
        a->setToolTip(QString::fromUtf8(b[2]));
        // The size is set on the button that the toolbar made for the action, since the action
        // itself has none.
        if (QWidget* w = t->widgetForAction(a))
            w->setMinimumSize(56, 44);
    }
    if (accion)
        QObject::connect(t, &QToolBar::actionTriggered, t, [accion](QAction* a) { accion(a->objectName()); });
    return t;
}

namespace {

// Connects a toolbar to a handler with `dueno` as the context object: the connection ends when
// `dueno` is destroyed, which matters because the handlers passed here capture the tabs object.
void AlPulsar(QToolBar* t, QObject* dueno, const std::function<void(const QString&)>& accion)
{
    QObject::connect(t, &QToolBar::actionTriggered, dueno, [accion](QAction* a) { accion(a->objectName()); });
}

// A sunken box for a figure. The minimum width keeps its place in the layout while
// LimpiarDocumentos has left it without text.
QLabel* Cifra(QWidget* padre)
{
    auto* l = new QLabel(padre);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(130);
    return l;
}

} // namespace

// The models are made here, before any widget, because crear hands them to the views and the
// clearing methods use them even for a tab that was not built. As a child of `ventana`, the object
// is deleted with the window.
PestanasHistorial::PestanasHistorial(DescripcionHistorial descripcion, Registro registro, QWidget* ventana)
    : QObject(ventana), d_(std::move(descripcion)), registro_(std::move(registro)), ventana_(ventana),
      aj_(AjustesImportesEmpresa()), mEstadisticas_(std::make_unique<ModeloHistorial>()),
      mAcumulados_(std::make_unique<ModeloHistorial>()), mDocumentos_(std::make_unique<ModeloHistorial>())
{
}

// Defined where ModeloHistorial is a complete type, which std::unique_ptr needs in order to delete
// the models.
PestanasHistorial::~PestanasHistorial() = default;

// Builds a tab for each layout that is not null and leaves the widgets of the others untouched,
// which is why later methods test the pointers. A layout must already be set on its page:
// parentWidget() gives the parent of the new widgets.
void PestanasHistorial::crear(QGridLayout* e, QGridLayout* a, QGridLayout* dc)
{
    if (e) {
        // Statistics: the period, the toolbar and the companies in one row above the list.
        QWidget* p = e->parentWidget();
        auto* fila = new QHBoxLayout;
        // The period widgets are paired by index: box 1 with date fields 2 and 3 here, box 0 with
        // fields 0 and 1 on the documents tab. filtro depends on that pairing. The company boxes
        // and progress bars run 0 statistics, 1 accumulations, 2 documents.
        chkFecha[1] = new QCheckBox(p);
        chkFecha[1]->setObjectName(QStringLiteral("chkFecha1"));
        auto* desde = new QLabel(QStringLiteral("Desde"), p);
        auto* hasta = new QLabel(QStringLiteral("Hasta"), p);
        DTPicker1[2] = FechaHistorial(p);
        DTPicker1[3] = FechaHistorial(p);
        // The labels are greyed until the period box is ticked; filtro leaves the dates out while
        // it is not.
        desde->setEnabled(false);
        hasta->setEnabled(false);
        toolEstadisticas = CrearBarraHistorial(p, "toolEstadisticas",
                                          {{"actualizar", "Actualizar", "Actualizar (F5)"},
                                           {"imprimir", "Imprimir", "Imprimir (F8)"},
                                           {"imprimir seleccion", "Imp. Selección", "Imprimir Selección  (F9)"}}, {});
        chkIncluir[0] = new QCheckBox(QStringLiteral("Incluir &otras empresas."), p);
        for (QWidget* w : std::initializer_list<QWidget*>{chkFecha[1], desde, DTPicker1[2], hasta, DTPicker1[3],
                                                          toolEstadisticas})
            fila->addWidget(w);
        fila->addStretch(1);
        barraProgreso[0] = crearBarra(p, "barraEstadisticas");
        fila->addWidget(barraProgreso[0]);
        fila->addWidget(chkIncluir[0]);
        e->addLayout(fila, 0, 0, 1, 2);
        // The columns are set before the view gets their widths, because setColumnWidth does
        // nothing for a column that the model does not have yet.
        mEstadisticas_->fijarColumnas(d_.titulosEstadisticas, {false, true});
        lvEstadisticas = CrearListaHistorial(p, "lvEstadisticas", mEstadisticas_.get(), true);
        lvEstadisticas->setColumnWidth(0, TwipsAPixeles(d_.anchoEstadisticas));
        lvEstadisticas->setColumnWidth(1, TwipsAPixeles(d_.anchoEstadisticas));
        e->addWidget(lvEstadisticas, 1, 0, 1, 2);
        e->setRowStretch(1, 100);
        // The figures shown belong to the old period, so they are emptied at once and nothing is
        // computed until the user asks. Ticking the box moves on to the start date.
        connect(chkFecha[1], &QCheckBox::toggled, this, [this, desde, hasta](bool activo) {
            ActivarFechasEstadisticas();
            desde->setEnabled(activo);
            hasta->setEnabled(activo);
            if (activo)
                DTPicker1[2]->setFocus();
        });
        // A new date empties the figures too, whether or not the period box is ticked.
        for (int i : {2, 3})
            connect(DTPicker1[size_t(i)], &QDateEdit::dateChanged, this, &PestanasHistorial::ActivarFechasEstadisticas);
        connect(chkIncluir[0], &QCheckBox::toggled, this, &PestanasHistorial::ActivarFechasEstadisticas);
        AlPulsar(toolEstadisticas, this, [this](const QString& clave) {
            if (clave == QLatin1String("actualizar"))
                CalcularEstadisticas();
            else if (clave == QLatin1String("imprimir"))
                ImprimirEstadisticas(false);
            else if (clave == QLatin1String("imprimir seleccion"))
                ImprimirEstadisticas(true);
        });
    }
    if (a) {
        QWidget* p = a->parentWidget();
        auto* fila = new QHBoxLayout;
        toolAcumulados = CrearBarraHistorial(p, "toolAcumulados",
                                        {{"tabla", "Tabla", "Tabla (F2)"},
                                         {"grafico", "Gráfico", "Gráfico (F3)"},
                                         {"", "", ""},
                                         {"actualizar", "Actualizar", "Actualizar (F5)"},
                                         {"imprimir", "Imprimir", "Imprimir (F8)"},
                                         {"imprimir seleccion", "Imp. Selección", "Imprimir Selección (F9)"}}, {});
        // Only these two take a checked state. `vista` below finds them by isCheckable(), so
        // another checkable action in this bar would be switched along with them.
        for (QAction* act : toolAcumulados->actions())
            if (act->objectName() == QLatin1String("tabla") || act->objectName() == QLatin1String("grafico"))
                act->setCheckable(true);
        // front() is "tabla" because it heads the list of buttons above; it starts checked to
        // match the table being visible and the chart hidden.
        toolAcumulados->actions().front()->setChecked(true);
        chkIncluir[1] = new QCheckBox(QStringLiteral("Incluir &otras empresas."), p);
        fila->addWidget(toolAcumulados);
        fila->addStretch(1);
        barraProgreso[1] = crearBarra(p, "barraAcumulados");
        fila->addWidget(barraProgreso[1]);
        fila->addWidget(chkIncluir[1]);
        a->addLayout(fila, 0, 0, 1, 3);
        // The month takes column 0, so the accumulation k of d_.acumulados is shown in column k +
        // 1. Titles and alignments grow together, one entry per column.
        QStringList titulos{QStringLiteral("Mes y Año")};
        std::vector<bool> derecha{false};
        for (const ColumnaAcumulado& c : d_.acumulados) {
            titulos << c.titulo;
            derecha.push_back(true);
        }
        mAcumulados_->fijarColumnas(titulos, derecha);
        lvAcumulados = CrearListaHistorial(p, "lvAcumulados", mAcumulados_.get(), true);
        lvAcumulados->setColumnWidth(0, TwipsAPixeles(2200)); // "septiembre 2024" whole
        for (size_t k = 0; k < d_.acumulados.size(); ++k)
            lvAcumulados->setColumnWidth(int(k + 1), TwipsAPixeles(d_.acumulados[k].ancho));
        a->addWidget(lvAcumulados, 1, 0, 1, 3);
        graAcumulados = new GraficoAcumulados(p);
        graAcumulados->setObjectName(QStringLiteral("graAcumulados"));
        graAcumulados->hide();
        // The table spans three grid columns and the chart two: the third is left for the
        // selectors beside it, which are hidden whenever the table is shown.
        a->addWidget(graAcumulados, 1, 0, 1, 2); // the table's place: one of them shows at a time
        auto* lado = new QVBoxLayout;
        auto* eti0 = new QLabel(QStringLiteral("Datos a mostrar:"), p);
        auto* eti1 = new QLabel(QStringLiteral("Tipo de Gráfico:"), p);
        comAcumulados1 = new QComboBox(p);
        comAcumulados2 = new QComboBox(p);
        for (const SerieAcumulado& s : d_.series)
            comAcumulados1->addItem(s.nombre);
        comAcumulados2->addItems(GraficoAcumulados::NombresTipos());
        for (QWidget* w : std::initializer_list<QWidget*>{eti0, comAcumulados1, eti1, comAcumulados2}) {
            w->setMinimumHeight(36);
            w->hide();
            lado->addWidget(w);
        }
        lado->addStretch(1);
        a->addLayout(lado, 1, 2);
        a->setRowStretch(1, 100);
        a->setColumnStretch(0, 1);
        // Switches between table and chart. It captures by value because it is stored in
        // vistaAcumulados_ and outlives crear. With `grafico` true the "grafico" button gives true
        // == true and is checked, while "tabla" gives false == true and is not. This also checks
        // again a button that a click on the active view had just unchecked.
        auto vista = [this, eti0, eti1](bool grafico) {
            lvAcumulados->setVisible(!grafico);
            graAcumulados->setVisible(grafico);
            for (QWidget* w : std::initializer_list<QWidget*>{eti0, comAcumulados1, eti1, comAcumulados2})
                w->setVisible(grafico);
            for (QAction* act : toolAcumulados->actions())
                if (act->isCheckable())
                    act->setChecked((act->objectName() == QLatin1String("grafico")) == grafico);
        };
        AlPulsar(toolAcumulados, this, [this, vista](const QString& clave) {
            if (clave == QLatin1String("tabla"))
                vista(false);
            else if (clave == QLatin1String("grafico"))
                vista(true);
            else if (clave == QLatin1String("actualizar"))
                CalcularAcumulados();
            else if (clave == QLatin1String("imprimir"))
                ImprimirAcumulados(false);
            else if (clave == QLatin1String("imprimir seleccion"))
                ImprimirAcumulados(true);
        });
        // Kept for the F2 and F3 keys, so they switch the view just as the buttons do.
        vistaAcumulados_ = vista;
        connect(chkIncluir[1], &QCheckBox::toggled, this, &PestanasHistorial::LimpiarAcumulados);
        // Another series is drawn from the results already held, without reading the companies
        // again; `activated` answers to the user's choice and not to changes made by the code.
        connect(comAcumulados1, &QComboBox::activated, this, &PestanasHistorial::DibujarGrafico);
        // The type alone changes here; the chart keeps the data it was given.
        connect(comAcumulados2, &QComboBox::activated, this, [this] {
            graAcumulados->FijarTipo(GraficoAcumulados::TipoDeNombre(comAcumulados2->currentText()));
        });
    }
    if (dc) {
        QWidget* p = dc->parentWidget();
        auto* fila = new QHBoxLayout;
        fila->addWidget(new QLabel(QStringLiteral("Mostrar Documentos:"), p));
        comTipDocumentos = new QComboBox(p);
        comTipDocumentos->setObjectName(QStringLiteral("comTipDocumentos"));
        comTipDocumentos->setMinimumHeight(36);
        comTipDocumentos->addItem(kTodosHistorial);
        for (const ClaseHistorial& c : d_.clases)
            comTipDocumentos->addItem(c.nombre);
        fila->addWidget(comTipDocumentos);
        chkFecha[0] = new QCheckBox(p);
        chkFecha[0]->setObjectName(QStringLiteral("chkFecha0"));
        auto* desde = new QLabel(QStringLiteral("Desde"), p);
        auto* hasta = new QLabel(QStringLiteral("Hasta"), p);
        desde->setEnabled(false);
        hasta->setEnabled(false);
        DTPicker1[0] = FechaHistorial(p);
        DTPicker1[1] = FechaHistorial(p);
        for (QWidget* w : std::initializer_list<QWidget*>{chkFecha[0], desde, DTPicker1[0], hasta, DTPicker1[1]})
            fila->addWidget(w);
        fila->addStretch(1);
        dc->addLayout(fila, 0, 0, 1, 2);
        auto* fila2 = new QHBoxLayout;
        toolDocumentos = CrearBarraHistorial(p, "toolDocumentos",
                                        {{"actualizar", "Actualizar", "Actualizar (F5)"},
                                         {"ver", "Ver", "Ver Documento (F6)"},
                                         {"", "", ""},
                                         {"imprimir", "Imprimir", "Imprimir  (F8)"},
                                         {"imprimir seleccion", "Imp. Selección", "Imprimir Selección (F9)"}}, {});
        chkIncluir[2] = new QCheckBox(QStringLiteral("Incluir &otras empresas."), p);
        fila2->addWidget(toolDocumentos);
        fila2->addStretch(1);
        barraProgreso[2] = crearBarra(p, "barraDocumentos");
        fila2->addWidget(barraProgreso[2]);
        fila2->addWidget(chkIncluir[2]);
        dc->addLayout(fila2, 1, 0, 1, 2);
        lvDocumentos = CrearListaHistorial(p, "lvDocumentos", mDocumentos_.get(), true);
        dc->addWidget(lvDocumentos, 2, 0, 1, 2);
        dc->setRowStretch(2, 100);
        auto* cifras = new QGridLayout;
        Label50 = new QLabel(d_.rotulosCifra.value(0), p);
        Label51 = new QLabel(d_.rotulosCifra.value(1), p);
        // The second figure needs both a dual currency and a figure that is an amount; a count or
        // a quantity has nothing to convert.
        const bool otraMoneda = MonedaDual && d_.formatoCifra == FormatoCifra::Importe;
        QPixmap moneda;
        if (d_.imagenesMoneda)
            moneda = QPixmap::fromImage(ImagenMoneda(
                NumeroImagenMoneda(LeerConfiguracion(QStringLiteral("Opciones"), QStringLiteral("ImagenMonedaSecundaria")),
                                   CuantasImagenesMoneda()),
                24));
        // Row 0 holds the figure of the whole list and row 1 that of the selected rows;
        // mostrarCifra is called with the same numbers.
        for (size_t i = 0; i < 2; ++i) {
            etiNombre[i] = Cifra(p);
            etiEuro[i] = Cifra(p);
            etiEuro[i]->setVisible(otraMoneda);
            cifras->addWidget(i ? Label51 : Label50, int(i), 0);
            cifras->addWidget(etiNombre[i], int(i), 1);
            cifras->addWidget(etiEuro[i], int(i), 2);
            if (d_.imagenesMoneda) {
                // Both take the same picture; the one of the currency shown
                // in the other-currency figure stays in sight.
                picEuro[i] = new QLabel(p);
                picPts[i] = new QLabel(p);
                // The names come out as picEuro50 and picEuro51, and below as picPts50 and
                // picPts51, in step with Label50 and Label51.
                picEuro[i]->setObjectName(QStringLiteral("picEuro%1").arg(50 + i));
                picPts[i]->setObjectName(QStringLiteral("picPts%1").arg(50 + i));
                auto* imagenes = new QHBoxLayout;
                for (QLabel* l : {picEuro[i], picPts[i]}) {
                    l->setPixmap(moneda);
                    imagenes->addWidget(l);
                }
                // With a second currency in use, picEuro is visible when MonedaPrincipal is 1 and
                // picPts otherwise, never both; without one, both stay hidden.
                picEuro[i]->setVisible(otraMoneda && MonedaPrincipal == 1);
                picPts[i]->setVisible(otraMoneda && MonedaPrincipal != 1);
                cifras->addLayout(imagenes, int(i), 3);
            }
        }
        if (d_.sumaDocumentos) {
            Label52 = new QLabel(d_.sumaDocumentos->rotulo, p);
            etiNombre52 = Cifra(p);
            etiNombre52->setObjectName(QStringLiteral("etiNombre52"));
            cifras->addWidget(Label52, 2, 0);
            cifras->addWidget(etiNombre52, 2, 1);
        }
        cifras->setColumnStretch(4, 1);
        dc->addLayout(cifras, 3, 0, 1, 2);
        // Comes after the view and the figure boxes exist, since it sets the view's columns and
        // then empties the boxes.
        CabecerasDocumentos();
        // The list is emptied because it was read for another kind. The captions change with it:
        // texts 0 and 1 of rotulosCifra serve all kinds together, 2 and 3 a single kind. value()
        // gives an empty caption when the description has fewer texts.
        connect(comTipDocumentos, &QComboBox::activated, this, [this] {
            LimpiarDocumentos();
            const bool todos = comTipDocumentos->currentIndex() == 0;
            Label50->setText(d_.rotulosCifra.value(todos ? 0 : 2));
            Label51->setText(d_.rotulosCifra.value(todos ? 1 : 3));
        });
        connect(chkFecha[0], &QCheckBox::toggled, this, [this, desde, hasta](bool activo) {
            LimpiarDocumentos();
            desde->setEnabled(activo);
            hasta->setEnabled(activo);
            if (activo)
                DTPicker1[0]->setFocus();
        });
        for (int i : {0, 1})
            connect(DTPicker1[size_t(i)], &QDateEdit::dateChanged, this, &PestanasHistorial::LimpiarDocumentos);
        connect(chkIncluir[2], &QCheckBox::toggled, this, &PestanasHistorial::LimpiarDocumentos);
        // Connected after CrearListaHistorial has set the model: setModel gives the view a new
        // selection model, and a connection made to an earlier one would not hear these changes.
        connect(lvDocumentos->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                &PestanasHistorial::SumarSeleccionados);
        connect(lvDocumentos, &QTableView::doubleClicked, this, &PestanasHistorial::AbrirDocumento);
        AlPulsar(toolDocumentos, this, [this](const QString& clave) {
            if (clave == QLatin1String("actualizar"))
                CargarDocumentos();
            else if (clave == QLatin1String("ver"))
                AbrirDocumento();
            else if (clave == QLatin1String("imprimir"))
                ImprimirListaDocumentos(false);
            else if (clave == QLatin1String("imprimir seleccion"))
                ImprimirListaDocumentos(true);
        });
    }
}

// ------------------------------------------------------------------ clearing

void PestanasHistorial::ActivarFechasEstadisticas()
{
    // Empties the statistics. The line of companies goes with the figures, so that a later
    // printing cannot name companies from a result no longer shown. It serves as the slot for
    // changes of period and companies and as the first step of a new computation.
    estadisticas_.clear();
    empresasEstadisticas_.clear();
    mEstadisticas_->vaciar();
}

// Empties table and chart together, since both show acumulados_. The chart exists only when its
// tab was built, while the model is there from the constructor.
void PestanasHistorial::LimpiarAcumulados()
{
    acumulados_ = {};
    empresasAcumulados_.clear();
    mAcumulados_->vaciar();
    if (graAcumulados)
        graAcumulados->Vaciar();
}

// The documents go before the model's rows: if the selection changes while the model empties,
// SumarSeleccionados finds no documents and does not look up rows that are going away. The labels
// are tested because a window may lack this tab.
void PestanasHistorial::LimpiarDocumentos()
{
    documentos_ = {};
    cifra_ = cifraSeleccionados_ = 0;
    mDocumentos_->vaciar();
    for (size_t i = 0; i < 2; ++i) {
        if (etiNombre[i])
            etiNombre[i]->clear();
        if (etiEuro[i])
            etiEuro[i]->clear();
    }
    if (etiNombre52)
        etiNombre52->clear();
}

void PestanasHistorial::limpiarTodo()
{
    ActivarFechasEstadisticas();
    LimpiarAcumulados();
    LimpiarDocumentos();
}

// setDate emits dateChanged when the date really changes, so this also empties the statistics or
// the documents of a field that was on another day.
void PestanasHistorial::FechasDeHoy()
{
    for (QDateEdit* d : DTPicker1)
        if (d)
            d->setDate(Hoy());
}

// Sets the columns of the documents list anew. They depend on the box for other companies, which
// adds one at the end, so this runs before each load and not just once. The three lists grow in
// step: entry c of each describes column c. The list and its figures end up empty.
void PestanasHistorial::CabecerasDocumentos()
{
    QStringList titulos;
    std::vector<bool> derecha;
    std::vector<int> anchos;
    for (const ColumnaDocumento& c : d_.documentos) {
        titulos << c.titulo;
        derecha.push_back(c.derecha);
        anchos.push_back(c.ancho);
    }
    if (chkIncluir[2] && chkIncluir[2]->isChecked()) {
        titulos << QStringLiteral("Empresa");
        derecha.push_back(false);
        anchos.push_back(3600); // "1 - Primera (01.MDB)" whole in the screen's font
    }
    mDocumentos_->fijarColumnas(titulos, derecha);
    // The arrow is taken away because the rows loaded next come in the order of the reading, not
    // of a column clicked before.
    lvDocumentos->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    for (size_t c = 0; c < anchos.size(); ++c)
        lvDocumentos->setColumnWidth(int(c), TwipsAPixeles(anchos[c]));
    LimpiarDocumentos();
}

// Switches the toolbars, the lists and the selector of kinds, skipping those of tabs that were not
// built. The period and company widgets are left as they are.
void PestanasHistorial::habilitar(bool activo)
{
    for (QWidget* w : std::initializer_list<QWidget*>{toolEstadisticas, lvEstadisticas, toolAcumulados, lvAcumulados,
                                                      comTipDocumentos, toolDocumentos, lvDocumentos})
        if (w)
            w->setEnabled(activo);
}

// ------------------------------------------------------------------ helpers

bool PestanasHistorial::puedeCalcular() const
{
    // A code made only of spaces counts as no code, so nothing is read for a record that has not
    // been given one.
    return registro_.hayRegistro() && !registro_.codigo().trimmed().isEmpty();
}

// Gathers the record's code and, with the period box ticked, its two dates, for the documents (box
// 0, fields 0 and 1) or the statistics (box 1, fields 2 and 3). Unticked, the dates stay as
// FiltroHistorial starts them.
FiltroHistorial PestanasHistorial::filtro(bool documentos) const
{
    FiltroHistorial f;
    f.codigo = codigoRegistro();
    const size_t chk = documentos ? 0 : 1;
    const size_t a = documentos ? 0 : 2;
    if (chkFecha[chk] && chkFecha[chk]->isChecked()) {
        f.desde = DTPicker1[a]->date();
        f.hasta = DTPicker1[a + 1]->date();
    }
    return f;
}

// Joins the parts without adding spaces between them, so `que` must bring its own final space, as
// in "Acumulados ". For code 12 and name Tornillo the title ends in "12 - Tornillo" with
// tituloConCodigo, and in "Tornillo" without it.
QString PestanasHistorial::titulo(const QString& que) const
{
    const QString registro = d_.tituloConCodigo ? registro_.codigo() + QStringLiteral(" - ") + registro_.nombre()
                                                : registro_.nombre();
    return que + d_.articuloRegistro + d_.nombreRegistro + QStringLiteral(": ") + registro;
}

// Empty unless the description asks for the line and other companies were included. It takes the
// list that was walked, so the printed names are those of the companies read.
QString PestanasHistorial::lineaEmpresas(const std::vector<EmpresaRecorrida>& empresas, bool otras) const
{
    if (!d_.empresasEnSubtitulo || !otras)
        return QString();
    return QStringLiteral("Empresas: ") + DescripcionesEmpresas(empresas).join(QStringLiteral(", "));
}

// The code goes as text or as a whole number according to d_.codigoTexto. filtro and
// CalcularAcumulados both take it from here, so the three tabs look for the record in the same
// way.
QVariant PestanasHistorial::codigoRegistro() const
{
    return d_.codigoTexto ? QVariant(registro_.codigo()) : QVariant(ConvertirTextoALong(registro_.codigo()));
}

// NaN stands for a figure that does not exist and gives an empty text, not a zero. A date travels
// as its Julian day number in the double: 2451545 comes out as 1 January 2000. Cuenta leaves the
// switch and takes the plain format at the end.
QString PestanasHistorial::formatear(double valor, FormatoCifra formato) const
{
    if (std::isnan(valor))
        return QString();
    switch (formato) {
    case FormatoCifra::Importe: return FormatearImporteMonedas(aj_, valor);
    case FormatoCifra::Cantidad: return FormatearValor(valor, 3);
    case FormatoCifra::Fecha: return FormatearValor(QDate::fromJulianDay(std::llround(valor)));
    case FormatoCifra::Entero: return FormatearValor(int(std::llround(valor)));
    case FormatoCifra::Moneda: return FormatearValor(valor, MonedaPrincipal);
    case FormatoCifra::Porcentaje: return FormatearValor(valor) + QStringLiteral(" %");
    case FormatoCifra::Cuenta: break;
    }
    return FormatearValor(valor);
}

// Writes figure `i`, 0 for the whole list and 1 for the selected rows. An amount is also converted
// to the other currency: at a rate of 100, with MonedaPrincipal 1, 500 is shown as 5; with another
// principal currency, 5 is shown as 500. A rate of 0 leaves the second box unwritten, which also
// avoids dividing by it.
void PestanasHistorial::mostrarCifra(int i, double valor)
{
    if (d_.formatoCifra != FormatoCifra::Importe) {
        etiNombre[size_t(i)]->setText(formatear(valor, d_.formatoCifra));
        return;
    }
    etiNombre[size_t(i)]->setText(FormatearValor(valor, MonedaPrincipal));
    if (MonedaDual && CambioMonedaSecundaria != 0)
        etiEuro[size_t(i)]->setText(MonedaPrincipal == 1 ? FormatearValor(valor / CambioMonedaSecundaria, 2)
                                                         : FormatearValor(valor * CambioMonedaSecundaria, 1));
}

QProgressBar* PestanasHistorial::crearBarra(QWidget* padre, const char* nombre)
{
    auto* b = new QProgressBar(padre);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setMinimumWidth(160);
    b->setMaximumWidth(220);
    // Qt replaces %v by the bar's value and %m by its maximum, so value 2 in a range up to 3 reads
    // "Empresa 2 de 3".
    b->setFormat(QStringLiteral("Empresa %v de %m"));
    b->hide();
    return b;
}

// Runs `calculo` to its end on this thread, with the window disabled and bar `pestana` shown. True
// means that it ran, not that it succeeded: the callers catch their errors inside `calculo` and
// keep a `leido` flag of their own.
bool PestanasHistorial::calcularLargo(size_t pestana, const std::function<void()>& calculo)
{
    // One computation at a time: a key or a click that reaches the tabs
    // while one runs starts nothing.
    if (calculando_)
        return false;
    calculando_ = true;
    QProgressBar* barra = barraProgreso[pestana];
    // Remembered and put back at the end, so a window that was already disabled is not enabled by
    // a computation.
    const bool habilitada = ventana_->isEnabled();
    // The window takes no command while it reads; its bar says how far the
    // walk over the companies has gone (busy while there is one company).
    ventana_->setEnabled(false);
    if (barra) {
        // A range from 0 to 0 makes Qt draw a busy bar, which stays until the walk reports at
        // least two companies.
        barra->setRange(0, 0);
        barra->show();
    }
    // Lets the window repaint during the reading while keeping back keys and clicks. Other events
    // are still delivered, so code of this class can be entered again here; calculando_ stops a
    // second computation.
    const auto pintar = [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
    pintar();
    // Puts the bar, the window and calculando_ back on whatever way out, an exception included. It
    // is declared before the progress tracker and the wait cursor, so it is destroyed after them
    // and the window is enabled last.
    struct Fin {
        PestanasHistorial* p;
        QProgressBar* barra;
        bool habilitada;
        ~Fin()
        {
            if (barra)
                barra->hide();
            p->ventana_->setEnabled(habilitada);
            p->calculando_ = false;
        }
    } fin{this, barra, habilitada};
    // Passes count from 0: pass 1 of 3 sets the range to 3 and the value to 2. The object is not
    // named again, but it has to live until calculo() returns.
    SeguimientoRecorrido seguir([barra, pintar](size_t pasada, size_t pasadas, const QString&) {
        if (!barra || pasadas < 2)
            return;
        barra->setRange(0, int(pasadas));
        barra->setValue(int(pasada) + 1);
        pintar();
    });
    CursorEspera espera;
    calculo();
    return true;
}

// ------------------------------------------------------------------ statistics

void PestanasHistorial::CalcularEstadisticas()
{
    // Tested here as well as in calcularLargo, because the clearing on the next line would
    // otherwise wipe the list in the middle of a running computation.
    if (calculando_)
        return;
    // Cleared before the record is checked, so a window without a usable code is left with an
    // empty list and not with the figures of an earlier record.
    ActivarFechasEstadisticas();
    if (!puedeCalcular())
        return;
    QString empresasLeidas;
    bool leido = false;
    calcularLargo(0, [&] {
        try {
            const bool otras = chkIncluir[0]->isChecked();
            const std::vector<EmpresaRecorrida> empresas = EmpresasARecorrer(otras);
            estadisticas_ = CalcularEstadisticasHistorial(d_, empresas, filtro(false));
            empresasLeidas = lineaEmpresas(empresas, otras);
            // Set last, so an exception from any step before it leaves it false and the method
            // ends without filling the list.
            leido = true;
        } catch (const std::exception& e) {
            // No figure is shown when a company could not be read: a partial
            // figure would pass for the whole.
            estadisticas_.clear();
            MostrarError(e);
        }
    });
    if (!leido)
        return;
    empresasEstadisticas_ = empresasLeidas;
    std::vector<ModeloHistorial::Fila> filas;
    // Figure i belongs to description i: the computation must return them in the order of
    // d_.estadisticas, and at least as many. The title has no sort key, while the figure carries
    // its number, so 900 and 1000 can be ordered by value and not by their formatted text.
    for (size_t i = 0; i < d_.estadisticas.size(); ++i)
        filas.push_back({{d_.estadisticas[i].titulo, formatear(estadisticas_[i], d_.estadisticas[i].formato)},
                         {QVariant(), estadisticas_[i]},
                         int(i)});
    mEstadisticas_->fijarFilas(std::move(filas));
    // Comes after calcularLargo has returned and enabled the window again; a disabled list could
    // not take the focus.
    lvEstadisticas->setFocus();
}

// The period is read from the widgets at the moment of printing. It still fits the figures,
// because a change in those widgets empties the list.
void PestanasHistorial::ImprimirEstadisticas(bool soloSeleccion)
{
    QString subtitulo;
    if (chkFecha[1]->isChecked())
        subtitulo = QStringLiteral("Desde ") + FormatearValor(DTPicker1[2]->date()) + QStringLiteral(" Hasta ") +
                    FormatearValor(DTPicker1[3]->date());
    ImprimirListaHistorial(lvEstadisticas, titulo(QStringLiteral("Estadísticas ")), soloSeleccion, subtitulo,
                           empresasEstadisticas_);
}

// ------------------------------------------------------------------ accumulations

void PestanasHistorial::CalcularAcumulados()
{
    if (calculando_)
        return;
    LimpiarAcumulados();
    if (!puedeCalcular())
        return;
    QString empresasLeidas;
    bool leido = false;
    calcularLargo(1, [&] {
        try {
            const bool otras = chkIncluir[1]->isChecked();
            const std::vector<EmpresaRecorrida> empresas = EmpresasARecorrer(otras);
            // No period applies on this tab: the computation receives the code and today's date,
            // and neither the box nor the dates of the other tabs count.
            acumulados_ = CalcularAcumuladosHistorial(d_, empresas, codigoRegistro(), Hoy());
            empresasLeidas = lineaEmpresas(empresas, otras);
            leido = true;
        } catch (const std::exception& e) {
            acumulados_ = {};
            MostrarError(e);
        }
    });
    if (!leido)
        return;
    empresasAcumulados_ = empresasLeidas;
    std::vector<ModeloHistorial::Fila> filas;
    // Adds a row with its first text and sort key, followed by one figure per entry of
    // d_.acumulados; `v` must hold that many, in the same order. `origen` is the month's index, or
    // -1 for the two summary rows.
    auto fila = [&](const QString& texto, const QVariant& orden, const std::vector<double>& v, int origen) {
        ModeloHistorial::Fila f{{texto}, {orden}, origen};
        for (size_t k = 0; k < d_.acumulados.size(); ++k) {
            f.textos << formatear(v[k], d_.acumulados[k].formato);
            f.claves << v[k];
        }
        filas.push_back(std::move(f));
    };
    // The key is the first day of the month, so "septiembre 2024" sorts as 1 September 2024 and
    // comes before "enero 2025", which the alphabet would put the other way round.
    for (size_t m = 0; m < acumulados_.meses.size(); ++m)
        fila(TextoMesHistorial(acumulados_.meses[m]), QDate(acumulados_.meses[m].anio, acumulados_.meses[m].mes, 1),
             acumulados_.valores[m], int(m));
    // The far-off years keep the two summary rows below the months when the first column is sorted
    // ascending, the sum (9998) before the mean (9999). Sorted descending, they come first, the
    // mean on top.
    fila(QStringLiteral("Suma"), QDate(9998, 1, 1), acumulados_.suma, -1);
    fila(QStringLiteral("Media Mensual"), QDate(9999, 1, 1), acumulados_.media(), -1);
    mAcumulados_->fijarFilas(std::move(filas));
    lvAcumulados->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // Drawn even while the table is the one in sight, so that switching to the chart needs no
    // further work.
    DibujarGrafico();
    (lvAcumulados->isVisible() ? static_cast<QWidget*>(lvAcumulados) : graAcumulados)->setFocus();
}

void PestanasHistorial::DibujarGrafico()
{
    // The months and their figures straight from the computation, never
    // from the table's text; "Suma" and "Media Mensual" are not charted.
    const int serie = comAcumulados1->currentIndex();
    // currentIndex() is -1 when there are no series to choose from. The chart is emptied then, and
    // also when there are no months, so that it does not keep an earlier drawing.
    if (acumulados_.meses.empty() || serie < 0 || size_t(serie) >= d_.series.size()) {
        graAcumulados->Vaciar();
        return;
    }
    // Month and year in figures under each bar, so many months fit the axis.
    QStringList etiquetas;
    // Two digits each, padded with zeros: month 9 of 2024 gives "09" and 2024 % 100 = 24, so
    // "09/24".
    for (const MesHistorial& m : acumulados_.meses)
        etiquetas << QStringLiteral("%1/%2").arg(m.mes, 2, 10, QLatin1Char('0')).arg(m.anio % 100, 2, 10, QLatin1Char('0'));
    graAcumulados->FijarTipo(GraficoAcumulados::TipoDeNombre(comAcumulados2->currentText()));
    // A series names its column by number, so the selector may list fewer series than there are
    // columns, or in another order. The months and the column's values must match one to one.
    graAcumulados->Dibujar(etiquetas, acumulados_.columna(size_t(d_.series[size_t(serie)].columna)));
}

// Does nothing when the accumulations tab was not built, since crear stores the switch only with
// that tab.
void PestanasHistorial::MostrarTablaAcumulados()
{
    if (vistaAcumulados_)
        vistaAcumulados_(false);
}

void PestanasHistorial::MostrarGraficoAcumulados()
{
    if (vistaAcumulados_)
        vistaAcumulados_(true);
}

void PestanasHistorial::ImprimirAcumulados(bool soloSeleccion)
{
    ImprimirListaHistorial(lvAcumulados, titulo(QStringLiteral("Acumulados ")), soloSeleccion, QString(),
                           empresasAcumulados_);
}

// ------------------------------------------------------------------ documents

void PestanasHistorial::CargarDocumentos()
{
    if (calculando_)
        return;
    // The headers are made again first because the company column depends on the box as it is now.
    // This also empties the list, so a record without a code ends here with nothing shown.
    CabecerasDocumentos();
    if (!puedeCalcular())
        return;
    const bool otras = chkIncluir[2]->isChecked();
    // Entry 0 of the selector gives -1 and entry 2 gives 1, the index of the second kind in
    // d_.clases.
    const int clase = comTipDocumentos->currentIndex() - 1; // -1: every kind
    bool leido = false;
    calcularLargo(2, [&] {
        try {
            documentos_ = CalcularDocumentosHistorial(d_, EmpresasARecorrer(otras), filtro(true), clase);
            leido = true;
        } catch (const std::exception& e) {
            documentos_ = {};
            MostrarError(e);
        }
    });
    if (!leido)
        return;
    std::vector<ModeloHistorial::Fila> filas;
    for (size_t r = 0; r < documentos_.filas.size(); ++r) {
        const FilaDocumentoHistorial& f = documentos_.filas[r];
        const DocumentoHistorial& doc = f.documento;
        ModeloHistorial::Fila fila;
        // Sorting moves the rows of the list but not documentos_.filas; this index leads from a
        // shown row back to its document. The documents must therefore keep their order while the
        // list shows them.
        fila.origen = int(r);
        for (const ColumnaDocumento& c : d_.documentos) {
            // Each case adds exactly one text and one key, so that cell, key and title stay in the
            // same column; a new kind of column has to do the same.
            switch (c.origen) {
            case OrigenColumna::Clase:
                fila.textos << d_.clases[size_t(doc.clase)].nombre;
                fila.claves << QVariant();
                break;
            case OrigenColumna::Numero:
                fila.textos << FormatearValor(doc.numero);
                // The number itself is the key, so document 9 sorts before 10.
                fila.claves << doc.numero;
                break;
            case OrigenColumna::Fecha:
                fila.textos << FormatearValor(doc.fecha);
                fila.claves << doc.fecha;
                break;
            case OrigenColumna::Texto:
                // An index the document has no text for gives an empty cell.
                fila.textos << doc.textos.value(c.indice);
                fila.claves << QVariant();
                break;
            case OrigenColumna::Valor: {
                // A kind without that figure leaves the cell empty.
                const double v = size_t(c.indice) < doc.valores.size() ? doc.valores[size_t(c.indice)]
                                                                        : std::numeric_limits<double>::quiet_NaN();
                fila.textos << formatear(v, c.formato);
                // An empty cell sorts as its empty text, before every figure.
                fila.claves << (std::isnan(v) ? QVariant() : QVariant(v));
                break;
            }
            }
        }
        // Fills the company column that CabecerasDocumentos added. Both decide by the same box,
        // and no event is handled between the two readings of it, so rows and headers agree on the
        // number of columns.
        if (otras) {
            fila.textos << f.empresa.descripcion;
            fila.claves << QVariant();
        }
        filas.push_back(std::move(fila));
    }
    if (filas.empty())
        filas.push_back({{kNingunoHistorial}, {}, -1});
    mDocumentos_->fijarFilas(std::move(filas));
    // The widths in twips suit the original screen font; a column whose
    // figures are wider in this one (a till's eight-digit ticket numbers)
    // grows to show them whole, and none shrinks.
    for (int c = 0; c < mDocumentos_->columnCount(); ++c) {
        const int dado = lvDocumentos->columnWidth(c);
        lvDocumentos->resizeColumnToContents(c);
        // resizeColumnToContents changes the width in order to measure it, so the larger of both
        // is set afterwards: 80 given and 95 needed ends at 95, 80 given and 60 needed goes back
        // to 80.
        lvDocumentos->setColumnWidth(c, std::max(dado, lvDocumentos->columnWidth(c)));
    }
    cifra_ = documentos_.cifra;
    mostrarCifra(0, cifra_);
    // This box exists only when the description asks for a sum of documents; the sum is shown in
    // the main currency alone.
    if (etiNombre52)
        etiNombre52->setText(FormatearValor(documentos_.suma, MonedaPrincipal));
    // The selection fires SumarSeleccionados, which reads documentos_ and the model's rows, so
    // both must be filled by now. The "[Ninguno]" row is not selected.
    if (!documentos_.filas.empty())
        lvDocumentos->selectRow(0); // the first row's figure is the selected figure
    lvDocumentos->setFocus();
}

// Gives the documents behind the selected rows, through each row's origen. The pointers lead into
// documentos_.filas and are valid until the next clearing or loading, so they must not be kept.
std::vector<const FilaDocumentoHistorial*> PestanasHistorial::seleccionadas() const
{
    std::vector<const FilaDocumentoHistorial*> r;
    for (const QModelIndex& i : lvDocumentos->selectionModel()->selectedRows()) {
        const int origen = mDocumentos_->fila(i.row()).origen;
        // Leaves out the row that has no document, whose origen is -1.
        if (origen >= 0 && size_t(origen) < documentos_.filas.size())
            r.push_back(&documentos_.filas[size_t(origen)]);
    }
    return r;
}

void PestanasHistorial::SumarSeleccionados()
{
    if (documentos_.filas.empty()) {
        // The "[Ninguno]" row alone: nothing selected adds up to 0.
        cifraSeleccionados_ = 0;
        // With no rows at all the list has just been emptied or not yet loaded, and the figure's
        // box stays blank instead of showing a 0 that nobody computed.
        if (mDocumentos_->rowCount() > 0)
            mostrarCifra(1, 0);
        return;
    }
    // The sum is told whether the list covers all kinds, the same condition that picks the caption
    // beside the figure.
    cifraSeleccionados_ = CifraDeFilasHistorial(d_, seleccionadas(), comTipDocumentos->currentIndex() == 0, true);
    mostrarCifra(1, cifraSeleccionados_);
}

void PestanasHistorial::AbrirDocumento()
{
    const QModelIndex actual = lvDocumentos->selectionModel()->currentIndex();
    const QModelIndexList filas = lvDocumentos->selectionModel()->selectedRows();
    // The current row is preferred, but it may not be selected: a Ctrl+click can deselect the row
    // and leave it current. In that case the first of the selected rows is taken, and with none
    // the method ends.
    int fila = actual.isValid() && lvDocumentos->selectionModel()->isRowSelected(actual.row(), {}) ? actual.row() : -1;
    if (fila < 0 && !filas.isEmpty())
        fila = filas.front().row();
    if (fila < 0)
        return;
    const int origen = mDocumentos_->fila(fila).origen;
    const FilaDocumentoHistorial* f =
        origen >= 0 && size_t(origen) < documentos_.filas.size() ? &documentos_.filas[size_t(origen)] : nullptr;
    // A row without a document arrives as a null pointer. The last two cases dereference `f`, so
    // ComoAbrirDocumento must answer with them only when it was given a document.
    switch (ComoAbrirDocumento(d_, f)) {
    case AperturaHistorial::Ninguna:
        return;
    case AperturaHistorial::OtraEmpresa:
        Mensaje(AvisoOtraEmpresa(*f), Botones::Aceptar, Icono::Informacion, ventana_->windowTitle());
        return;
    case AperturaHistorial::Abrir:
        // The kind of the document decides which window is opened; the number is passed as plain
        // digits, without the formatting used in the list.
        AbrirFichaRegistro(d_.clases[size_t(f->documento.clase)].ventana, QString::number(f->documento.numero),
                           d_.clases[size_t(f->documento.clase)].nombre);
        return;
    }
}

void PestanasHistorial::ImprimirListaDocumentos(bool soloSeleccion)
{
    // The title is put together here and not by titulo(), so code and name both appear in it
    // whatever tituloConCodigo says.
    ImprimirListaHistorial(lvDocumentos,
                           QStringLiteral("Documentos del ") + d_.nombreDocumentos + QStringLiteral(": ") + registro_.codigo() +
                 QStringLiteral(" - ") + registro_.nombre(),
             soloSeleccion, QString());
}

// ------------------------------------------------------------------ printing and keys

int FilaElegidaHistorial(const QTableView* vista)
{
    // Follows the same rule as AbrirDocumento for any of these views: the current row if it is
    // selected, else the first selected one, else -1. A view that was never given a model has no
    // selection model and also gives -1.
    const QItemSelectionModel* seleccion = vista->selectionModel();
    if (!seleccion)
        return -1;
    const QModelIndex actual = seleccion->currentIndex();
    if (actual.isValid() && seleccion->isRowSelected(actual.row(), {}))
        return actual.row();
    const QModelIndexList elegidas = seleccion->selectedRows();
    return elegidas.isEmpty() ? -1 : elegidas.front().row();
}

// Prints from the view, so nothing is read again from the companies. Errors are shown here because
// the callers are slots and key handlers, and an exception must not pass through Qt's event
// handling.
void ImprimirListaHistorial(const QTableView* vista, const QString& tituloLista, bool soloSeleccion,
                            const QString& subtitulo, const QString& subtitulo2)
{
    try {
        ImprimirLista(ListaDeVista(vista), tituloLista, soloSeleccion, subtitulo, subtitulo2, QString(), QString(), true,
                      true);
    } catch (const std::exception& e) {
        MostrarError(e);
    }
}

// Runs the command that a key has on page `pagina` and returns true when the key was used, false
// when the caller should treat it as any other. F5 updates, F8 prints the list and F9 its selected
// rows on each tab; the other keys depend on the page.
bool PestanasHistorial::tecla(int pagina, QKeyEvent* evento)
{
    // A key pressed with Shift, Ctrl or Alt is not taken, so Ctrl+F5 goes back to the caller; the
    // keypad mark does not count as a modifier.
    if (evento->modifiers() & ~Qt::KeypadModifier)
        return false;
    const int k = evento->key();
    const bool imprimirTecla = k == Qt::Key_F8 || k == Qt::Key_F9;
    const bool solo = k == Qt::Key_F9;
    // The second test keeps a negative page number from matching a tab whose own number in
    // `paginas` is negative as well. It is repeated for the other two tabs.
    if (pagina == paginas.estadisticas && pagina >= 0) {
        if (k == Qt::Key_F5)
            CalcularEstadisticas();
        else if (imprimirTecla)
            ImprimirEstadisticas(solo);
        else
            return false;
        return true;
    }
    if (pagina == paginas.acumulados && pagina >= 0) {
        // F2 and F3 only change the view and answer to no other tab; they work before anything has
        // been computed, on an empty table or chart.
        if (k == Qt::Key_F2)
            MostrarTablaAcumulados();
        else if (k == Qt::Key_F3)
            MostrarGraficoAcumulados();
        else if (k == Qt::Key_F5)
            CalcularAcumulados();
        else if (imprimirTecla)
            ImprimirAcumulados(solo);
        else
            return false;
        return true;
    }
    // F6 opens the chosen document, as the "ver" button and a double click do.
    if (pagina == paginas.documentos && pagina >= 0) {
        if (k == Qt::Key_F5)
            CargarDocumentos();
        else if (k == Qt::Key_F6)
            AbrirDocumento();
        else if (imprimirTecla)
            ImprimirListaDocumentos(solo);
        else
            return false;
        return true;
    }
    return false;
}

} // namespace brv
