/*
 * Builds a three-step form in code, turns what the user sets there into two plain structs and
 * hands them to the free function brv::ModificarRegistros, whose result fills a read-only table.
 * The opener sets tabla and modelo first; the first show event then runs PrepararModificacion,
 * which fills the lists from the table definition and adapts the form to modelo. After that,
 * clicks only show, hide or enable controls. A run reads the controls through Eleccion and
 * Seleccion, goes through ResolverCambio and the password check, and ends in mostrarResultado,
 * which gives the rows to the table model.
 */
#include "masters/ventanas/frmModificar.h"

#include "core/CursorEspera.h"
#include "core/Dialogos.h"
#include "core/ModGlobales.h"
#include "core/modErrores.h"
#include "core/modFormatos.h"
#include "core/modRutinasGenerales.h"
#include "core/ventanas/AyudasFormulario.h"
#include "core/ventanas/VentanaPrincipal.h"
#include "platform/settings/Configuracion.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace brv {

// The rows of a run, kept as texts: the list can hold every record of a table.
class ModeloFilasModificacion : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Copies the whole result between the two reset calls, so an attached view drops its selection
    // and asks again for row and column counts. Changing r_ outside such a pair would leave the
    // view with stale indexes.
    void poner(const ResultadoModificacion& r)
    {
        beginResetModel();
        r_ = r;
        endResetModel();
    }
    // An empty result has no rows and an empty first caption, so columnCount also falls to 0 and
    // the captions go away with the rows.
    void vaciar() { poner({}); }
    const ResultadoModificacion& resultado() const { return r_; }

    // The table is flat: a valid parent is a cell, and cells have no children, hence 0 for it here
    // and in columnCount.
    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : int(r_.filas.size()); }
    int columnCount(const QModelIndex& p = {}) const override
    {
        // The first caption tells whether a result is loaded. A result with captions but no rows
        // still shows its four columns.
        return p.isValid() || r_.cabeceras[0].isEmpty() ? 0 : 4;
    }
    // The one mapping from column number to field, shared by display, sorting and width measuring,
    // so all three work on the same text. Columns 0 and 1 describe the record, 2 is the value
    // before and 3 the value after.
    static QString texto(const FilaModificacion& f, int c)
    {
        switch (c) {
        case 0: return f.columna1.Texto();
        case 1: return f.columna2.Texto();
        case 2: return f.antes.Texto();
        default: return f.despues.Texto();
        }
    }
    QVariant data(const QModelIndex& i, int rol) const override
    {
        if (!i.isValid())
            return {};
        if (rol == Qt::DisplayRole)
            return texto(r_.filas[size_t(i.row())], i.column());
        if (rol == Qt::TextAlignmentRole) {
            // The before and after columns are always left-aligned. The short circuit means that
            // alineadaIzquierda is read only for columns 0 and 1.
            const bool izquierda = i.column() >= 2 || r_.alineadaIzquierda[size_t(i.column())];
            return int((izquierda ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
        }
        return {};
    }
    QVariant headerData(int s, Qt::Orientation o, int rol) const override
    {
        if (o == Qt::Horizontal && rol == Qt::DisplayRole && s >= 0 && s < 4)
            return r_.cabeceras[size_t(s)];
        return QAbstractTableModel::headerData(s, o, rol);
    }
    // Reorders r_.filas itself rather than an index over it, so row numbers given to data or
    // TextoListado afterwards follow the sorted order. A model reset is used instead of a layout
    // change, which drops the view's selection.
    void sort(int c, Qt::SortOrder orden) override
    {
        beginResetModel();
        // Compares the displayed texts by locale, not numeric values: ascending, "10,00" comes
        // before "9,00". The sort is stable and descending order tests k > 0 instead of reversing
        // the list, so rows with equal texts keep their previous order both ways. Sorting by
        // column 1 and then by column 0 therefore leaves column 1 ordered within each equal value
        // of column 0.
        std::stable_sort(r_.filas.begin(), r_.filas.end(), [&](const FilaModificacion& a, const FilaModificacion& b) {
            const int k = QString::localeAwareCompare(texto(a, c), texto(b, c));
            return orden == Qt::AscendingOrder ? k < 0 : k > 0;
        });
        endResetModel();
    }

private:
    ResultadoModificacion r_;
};

namespace {

const QString kModTituloVentana = QStringLiteral("Modificación de ");

// Makes the purple bold labels, used for the window heading at 20 points and the three step
// captions at 11. The label belongs to padre.
QLabel* ModEtiquetaPaso(const QString& texto, int puntos, QWidget* padre)
{
    auto* e = new QLabel(texto, padre);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(puntos);
    f.setBold(true);
    e->setFont(f);
    e->setStyleSheet(QStringLiteral("color: rgb(128,0,128);"));
    return e;
}

// Makes the right-aligned entry boxes shared by the new-value frame and the commercial price
// frame. The texts are stored as given; no validator limits what can be typed.
QLineEdit* ModCajaValor(const QString& nombre, const QString& texto, QWidget* padre)
{
    auto* c = new QLineEdit(texto, padre);
    c->setObjectName(nombre);
    c->setMinimumHeight(30);
    c->setMaximumWidth(110);
    c->setAlignment(Qt::AlignRight);
    return c;
}

} // namespace

// Creates every control, so the pointers are valid as soon as the object exists, but reads neither
// tabla nor modelo for texts or lists: those are not set yet. Texts that depend on them wait for
// PrepararModificacion.
frmModificar::frmModificar(QWidget* padre) : QWidget(padre)
{
    setObjectName(QStringLiteral("frmModificar"));
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    setStyleSheet(QStringLiteral("frmModificar { background: rgb(224,224,224); }"));
    setAttribute(Qt::WA_StyledBackground);
    // All the labels are made first as plain children of the window, and later code only sets
    // their text and places them. A label that is placed in a frame's layout becomes a child of
    // that frame.
    for (size_t i = 0; i < etiCampo.size(); ++i) {
        etiCampo[i] = new QLabel(this);
        etiCampo[i]->setObjectName(QStringLiteral("etiCampo%1").arg(i));
    }
    auto* principal = new QVBoxLayout(this);
    // The heading needs the styled label, so the plain one is deleted before its slot is reused.
    // Overwriting the pointer alone would leave the old label as an extra child of the window.
    delete etiCampo[6];
    etiCampo[6] = ModEtiquetaPaso(QString(), 20, this);
    etiCampo[6]->setObjectName(QStringLiteral("etiCampo6"));
    principal->addWidget(etiCampo[6]);

    auto* pasos = new QHBoxLayout;
    principal->addLayout(pasos, 3);

    // Step 1: the field.
    auto* paso1 = new QVBoxLayout;
    // Slots 7, 8 and 9 become the captions of steps 1, 2 and 3, hence i - 6.
    for (int i : {7, 8, 9}) {
        delete etiCampo[size_t(i)];
        etiCampo[size_t(i)] = ModEtiquetaPaso(QStringLiteral("PASO %1:").arg(i - 6), 11, this);
    }
    paso1->addWidget(etiCampo[7]);
    etiCampo[0]->setText(QStringLiteral("Campo a modificar:"));
    paso1->addWidget(etiCampo[0]);
    comCampoModificar = new QListWidget(this);
    comCampoModificar->setObjectName(QStringLiteral("comCampoModificar"));
    comCampoModificar->setMinimumWidth(190);
    paso1->addWidget(comCampoModificar, 1);
    pasos->addLayout(paso1, 2);

    // Step 2: the new value.
    auto* paso2 = new QVBoxLayout;
    paso2->addWidget(etiCampo[8]);
    frameNuevoValor = new QGroupBox(this);
    frameNuevoValor->setObjectName(QStringLiteral("frameNuevoValor"));
    auto* g2 = new QGridLayout(frameNuevoValor);
    // The order of this table is a contract: position i is the grid row, the index of the option's
    // box in bdCampo and the number that Eleccion casts to ClaseCambio. Moving an entry here
    // requires the same move in Eleccion and in the focus table further down.
    struct Opcion {
        QRadioButton** boton;
        const char* nombre;
        const char* texto;
    } opciones[] = {
        {&optAumentaPorcentaje, "optAumentaPorcentaje", "       Aumenta un Porcentaje:"},
        {&optAumentaFijo, "optAumentaFijo", "          Aumenta un Valor Fijo:"},
        {&optDisminuyePorcentaje, "optDisminuyePorcentaje", "     Disminuye un Porcentaje:"},
        {&optDisminuyeFijo, "optDisminuyeFijo", "        Disminuye un Valor Fijo:"},
        {&optEstableceFijo, "optEstableceFijo", "Se establece en un valor fijo:"},
        {&optFuncion, "optFuncion", "Función:"},
    };
    for (int i = 0; i < 6; ++i) {
        *opciones[i].boton = new QRadioButton(QString::fromUtf8(opciones[i].texto), frameNuevoValor);
        (*opciones[i].boton)->setObjectName(QString::fromUtf8(opciones[i].nombre));
        (*opciones[i].boton)->setMinimumHeight(30);
        g2->addWidget(*opciones[i].boton, i < 5 ? i : 5, 0, 1, i < 5 ? 1 : 3);
        // Boxes 0 and 2 hold the percentages and start at "0", in step with their scroll bars,
        // which also start at 0. The others start empty.
        bdCampo[size_t(i)] = ModCajaValor(QStringLiteral("bdCampo%1").arg(i), i == 0 || i == 2 ? QStringLiteral("0") : QString(),
                                       frameNuevoValor);
        // Box 5 is the operand of the function option, and goes into the row with the field and
        // operator combos instead of beside its radio button.
        if (i < 5)
            g2->addWidget(bdCampo[size_t(i)], i, 1);
    }
    for (int i : {0, 2}) {
        updownCampo[size_t(i)] = new QScrollBar(Qt::Vertical, frameNuevoValor);
        updownCampo[size_t(i)]->setObjectName(QStringLiteral("updownCampo%1").arg(i));
        // A vertical scroll bar has its minimum at the top, so the range runs from -100 to 0 and
        // the sign is turned when shown: moving up raises the percentage. The bar at -25 writes
        // "25" in the box.
        updownCampo[size_t(i)]->setRange(-100, 0);
        updownCampo[size_t(i)]->setFixedSize(20, 30);
        g2->addWidget(updownCampo[size_t(i)], i, 2);
        QLineEdit* caja = bdCampo[size_t(i)];
        // The link goes one way. Typing in the box does not move the bar, so the bar's next move
        // replaces the typed number with one counted from the bar's own position.
        connect(updownCampo[size_t(i)], &QScrollBar::valueChanged, caja,
                [caja](int v) { caja->setText(QString::number(-v)); });
        // Row 0 takes label 2 and row 2 takes label 3 as its percent sign.
        etiCampo[size_t(i == 0 ? 2 : 3)]->setText(QStringLiteral("%"));
        g2->addWidget(etiCampo[size_t(i == 0 ? 2 : 3)], i, 3);
    }
    comFuncion = new QComboBox(frameNuevoValor);
    comFuncion->setObjectName(QStringLiteral("comFuncion"));
    comOperador = new QComboBox(frameNuevoValor);
    comOperador->setObjectName(QStringLiteral("comOperador"));
    auto* funcion = new QHBoxLayout;
    funcion->addWidget(comFuncion, 1);
    funcion->addWidget(comOperador);
    funcion->addWidget(bdCampo[5]);
    g2->addLayout(funcion, 6, 0, 1, 4);
    // Shares the frame with the controls above and takes their place when a yes/no field is
    // picked; campoElegido shows one set or the other.
    chk3valores = new QCheckBox(frameNuevoValor);
    chk3valores->setObjectName(QStringLiteral("chk3valores"));
    chk3valores->setTristate(true);
    chk3valores->setMinimumHeight(32);
    g2->addWidget(chk3valores, 7, 0, 1, 4);
    g2->setRowStretch(8, 1);
    optEstableceFijo->setChecked(true);
    paso2->addWidget(frameNuevoValor, 1);
    pasos->addLayout(paso2, 3);

    // Step 3: the records, and the options under them.
    auto* paso3 = new QVBoxLayout;
    paso3->addWidget(etiCampo[9]);
    paso3->addWidget(etiCampo[1]);
    // These three are exclusive among themselves because they share the window as parent. The
    // radio buttons inside each group box have that box as parent and form separate groups, so a
    // choice in one never clears another.
    optTodos = new QRadioButton(this);
    optTodos->setObjectName(QStringLiteral("optTodos"));
    optSeleccion = new QRadioButton(this);
    optSeleccion->setObjectName(QStringLiteral("optSeleccion"));
    optBusqueda = new QRadioButton(this);
    optBusqueda->setObjectName(QStringLiteral("optBusqueda"));
    optTodos->setChecked(true);
    paso3->addWidget(optTodos);
    paso3->addWidget(optSeleccion);
    frameSeleccion = new QGroupBox(this);
    frameSeleccion->setObjectName(QStringLiteral("frameSeleccion"));
    auto* gs = new QGridLayout(frameSeleccion);
    for (int i = 0; i < 2; ++i) {
        const size_t k = size_t(i);
        chkSeleccion[k] = new QCheckBox(frameSeleccion);
        chkSeleccion[k]->setObjectName(QStringLiteral("chkSeleccion%1").arg(i));
        comSeleccion[k] = new QComboBox(frameSeleccion);
        comSeleccion[k]->setObjectName(QStringLiteral("comSeleccion%1").arg(i));
        etiDesde[k] = new QLabel(QStringLiteral("Desde:"), frameSeleccion);
        etiHasta[k] = new QLabel(QStringLiteral("Hasta:"), frameSeleccion);
        txtDesde[k] = new QLineEdit(frameSeleccion);
        txtDesde[k]->setObjectName(QStringLiteral("txtDesde%1").arg(i));
        txtHasta[k] = new QLineEdit(frameSeleccion);
        txtHasta[k]->setObjectName(QStringLiteral("txtHasta%1").arg(i));
        gs->addWidget(chkSeleccion[k], i * 2, 0);
        gs->addWidget(comSeleccion[k], i * 2, 1, 1, 4);
        gs->addWidget(etiDesde[k], i * 2 + 1, 1);
        gs->addWidget(txtDesde[k], i * 2 + 1, 2);
        gs->addWidget(etiHasta[k], i * 2 + 1, 3);
        gs->addWidget(txtHasta[k], i * 2 + 1, 4);
        // The clicked signal comes only from the user, not from setChecked. Code that changes
        // these ticks must call condicionMarcada itself, as registrosElegidos does.
        connect(chkSeleccion[k], &QCheckBox::clicked, this, [this, i] { condicionMarcada(i); });
    }
    frameSeleccion->setEnabled(false);
    paso3->addWidget(frameSeleccion);
    paso3->addWidget(optBusqueda);
    frameBusqueda = new QGroupBox(this);
    frameBusqueda->setObjectName(QStringLiteral("frameBusqueda"));
    auto* gb = new QGridLayout(frameBusqueda);
    comBusqueda = new QComboBox(frameBusqueda);
    comBusqueda->setObjectName(QStringLiteral("comBusqueda"));
    texBusqueda = new QLineEdit(frameBusqueda);
    texBusqueda->setObjectName(QStringLiteral("texBusqueda"));
    optBusEmpieza = new QRadioButton(QStringLiteral("Empieza por"), frameBusqueda);
    optBusContiene = new QRadioButton(QStringLiteral("Contiene"), frameBusqueda);
    optBusTermina = new QRadioButton(QStringLiteral("Termina por"), frameBusqueda);
    optBusContiene->setChecked(true);
    gb->addWidget(comBusqueda, 0, 0, 1, 3);
    gb->addWidget(texBusqueda, 1, 0, 1, 3);
    gb->addWidget(optBusEmpieza, 2, 0);
    gb->addWidget(optBusContiene, 2, 1);
    gb->addWidget(optBusTermina, 2, 2);
    paso3->addWidget(frameBusqueda);

    etiCampo[4]->setText(QStringLiteral("Opciones:"));
    paso3->addWidget(etiCampo[4]);
    chkRedondear = new QCheckBox(QStringLiteral("Redondear nuevos valores"), this);
    chkRedondear->setObjectName(QStringLiteral("chkRedondear"));
    chkRedondear->setChecked(true);
    chkResumen = new QCheckBox(QStringLiteral("Mostrar resumen"), this);
    chkResumen->setObjectName(QStringLiteral("chkResumen"));
    chkResumen->setChecked(true);
    chkAjustar = new QCheckBox(QStringLiteral("Ajustar a la suma de sus componentes"), this);
    chkAjustar->setObjectName(QStringLiteral("chkAjustar"));
    // Stays hidden and unticked except in the composite and profit variants, where
    // PrepararModificacion shows it ticked and locked.
    chkAjustar->setVisible(false);
    chkComercial = new QCheckBox(QStringLiteral("Ajustar a Precio Comercial"), this);
    chkComercial->setObjectName(QStringLiteral("chkComercial"));
    auto* opcionesFila = new QGridLayout;
    opcionesFila->addWidget(chkRedondear, 0, 0);
    opcionesFila->addWidget(chkResumen, 0, 1);
    opcionesFila->addWidget(chkAjustar, 1, 0, 1, 2);
    opcionesFila->addWidget(chkComercial, 2, 0, 1, 2);
    paso3->addLayout(opcionesFila);
    frameComercial = new QGroupBox(this);
    frameComercial->setObjectName(QStringLiteral("frameComercial"));
    auto* gc = new QGridLayout(frameComercial);
    texAjuste[0] = ModCajaValor(QStringLiteral("texAjuste0"), QStringLiteral("1,00"), frameComercial);
    texAjuste[1] = ModCajaValor(QStringLiteral("texAjuste1"), QStringLiteral("0,99"), frameComercial);
    etiCampo[11]->setText(QStringLiteral("Ajuste en tramos de"));
    etiCampo[13]->setText(QString::fromUtf8("Terminación de Precio en "));
    gc->addWidget(etiCampo[11], 0, 0);
    gc->addWidget(texAjuste[0], 0, 1);
    gc->addWidget(etiCampo[10], 0, 2);
    gc->addWidget(etiCampo[13], 1, 0);
    gc->addWidget(texAjuste[1], 1, 1);
    gc->addWidget(etiCampo[12], 1, 2);
    optAjusteBaja = new QRadioButton(QStringLiteral("Ajuste de Precios a la Baja"), frameComercial);
    optAjusteAlza = new QRadioButton(QStringLiteral("Ajuste de Precios al Alza"), frameComercial);
    optAjusteBaja->setChecked(true);
    gc->addWidget(optAjusteBaja, 2, 0, 1, 3);
    gc->addWidget(optAjusteAlza, 3, 0, 1, 3);
    frameComercial->setEnabled(false);
    paso3->addWidget(frameComercial);
    paso3->addStretch(1);
    pasos->addLayout(paso3, 4);

    // The list, the progress bar and the buttons.
    principal->addWidget(etiCampo[5]);
    auto* abajo = new QHBoxLayout;
    lvModificar = new QTableView(this);
    lvModificar->setObjectName(QStringLiteral("lvModificar"));
    // The view is the model's parent and destroys it; modeloFilas_ is only a borrowed pointer.
    modeloFilas_ = new ModeloFilasModificacion(lvModificar);
    lvModificar->setModel(modeloFilas_);
    lvModificar->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvModificar->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvModificar->verticalHeader()->hide();
    lvModificar->horizontalHeader()->setSectionsClickable(true);
    // Sorting is not enabled on the view itself, so a header click changes the order only through
    // this call.
    connect(lvModificar->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int c) { OrdenarListaPorColumna(lvModificar, c); });
    abajo->addWidget(lvModificar, 1);
    auto* botones = new QVBoxLayout;
    pbModificar = new QProgressBar(this);
    pbModificar->setObjectName(QStringLiteral("pbModificar"));
    pbModificar->setRange(0, 100);
    pbModificar->setVisible(false);
    botones->addStretch(1);
    botones->addWidget(pbModificar);
    const char* textos[] = {"&Iniciar Proceso", "&Salir", "&Simulación"};
    for (int i = 0; i < 3; ++i) {
        btnComando[size_t(i)] = new QPushButton(QString::fromUtf8(textos[i]), this);
        btnComando[size_t(i)]->setObjectName(QStringLiteral("btnComando%1").arg(i));
        btnComando[size_t(i)]->setMinimumSize(150, 44);
    }
    // On screen: Simulación, Iniciar Proceso, Salir.
    for (int i : {2, 0, 1})
        botones->addWidget(btnComando[size_t(i)]);
    abajo->addLayout(botones);
    principal->addLayout(abajo, 2);

    connect(btnComando[0], &QPushButton::clicked, this, [this] { ModificarRegistros(false); });
    connect(btnComando[1], &QPushButton::clicked, this, &QWidget::close);
    connect(btnComando[2], &QPushButton::clicked, this, [this] { ModificarRegistros(true); });
    connect(comCampoModificar, &QListWidget::currentRowChanged, this, [this] { campoElegido(); });
    // Connected to clicked, so checking one of these from code does not update the frames unless
    // registrosElegidos is called afterwards.
    for (QRadioButton* o : {optTodos, optSeleccion, optBusqueda})
        connect(o, &QRadioButton::clicked, this, &frmModificar::registrosElegidos);
    connect(chkComercial, &QCheckBox::clicked, this, &frmModificar::comercialMarcado);
    // Each kind's click moves into its box (the tariff job leaves the percentage on its option).
    const std::pair<QRadioButton*, int> cajas[] = {
        {optAumentaPorcentaje, 0}, {optAumentaFijo, 1}, {optDisminuyePorcentaje, 2}, {optDisminuyeFijo, 3}, {optEstableceFijo, 4}};
    for (const auto& [o, i] : cajas)
        connect(o, &QRadioButton::clicked, this, [this, i] {
            if (i != 0 || modelo == 0)
                bdCampo[size_t(i)]->setFocus();
        });
    // A box of the commercial frame is shown as an amount when left.
    for (QLineEdit* c : texAjuste)
        connect(c, &QLineEdit::editingFinished, c, [c] {
            // An empty box is left empty instead of being turned into a formatted zero. Setting
            // the text from code does not emit editingFinished, so this does not call itself
            // again.
            if (!c->text().isEmpty())
                c->setText(FormatearValor(ConvertirTextoASingle(c->text()), MonedaPrincipal));
        });
    // The user clicks the yes/no box between clear and ticked only.
    connect(chk3valores, &QCheckBox::clicked, chk3valores, [this](bool marcado) {
        // A tristate box steps from clear to partial on a click, and partial already counts as
        // checked, so marcado is true and the state is moved on to ticked. From partial a click
        // gives ticked, and from ticked it gives clear. The partial state can then come only from
        // campoElegido, never from a click.
        chk3valores->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
    });
    // Brings the frames and range rows in line with the initial choice. It touches controls from
    // all of step 3, so it has to come after they are created.
    registrosElegidos();
    resize(1000, 700);
}

frmModificar::~frmModificar() = default;

// Prepares the form on the first show only, because hiding and showing again must not wipe what
// the user has chosen. The flag is set before the work, so a failed preparation is not tried again
// either.
void frmModificar::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    if (preparado_)
        return;
    preparado_ = true;
    try {
        PrepararModificacion();
        cargado_ = true;
    } catch (const std::exception& e) {
        RestablecerPuntero();
        cargado_ = false;
        MostrarError(e);
        // The close is put off to the event loop, since the window is still in the middle of being
        // shown here. CargaCorrecta stays false for the opener to ask.
        QTimer::singleShot(0, this, &QWidget::close);
    }
}

// Fills the form for tabla and modelo. The yes/no counts must be ready before a field is selected,
// because campoElegido reads them, and the variant's locks come last. Errors are not caught here;
// showEvent reports them and closes the window.
void frmModificar::PrepararModificacion()
{
    QString moneda = LeerConfiguracion(QStringLiteral("Opciones"), QStringLiteral("TextoMonedaPrincipal"));
    if (moneda.isEmpty())
        moneda = QStringLiteral("Euros");
    etiCampo[10]->setText(moneda);
    etiCampo[12]->setText(moneda);
    modeloFilas_->vaciar();
    setWindowTitle(kModTituloVentana + tabla);
    // Copied before the variants below change the window title, so the heading keeps the general
    // text with the table's name in every variant.
    etiCampo[6]->setText(windowTitle());
    etiCampo[1]->setText(tabla + QString::fromUtf8(" donde se producirá la modificación:"));
    optSeleccion->setText(QString::fromUtf8("Selección de ") + tabla);
    optBusqueda->setText(QString::fromUtf8("Búsqueda de ") + tabla);
    optTodos->setText((EsMasculino(tabla) ? QStringLiteral("Todos los ") : QStringLiteral("Todas las ")) + tabla);
    comCampoModificar->clear();
    comFuncion->clear();
    comOperador->clear();
    comOperador->addItems({QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("*"), QStringLiteral("/")});
    comOperador->setCurrentIndex(0);
    // These three combos get every field of the table, since records may be chosen by fields that
    // cannot themselves be modified.
    for (QComboBox* c : {comSeleccion[0], comSeleccion[1], comBusqueda})
        c->clear();

    dao::Database bd = BaseDatosEmpresaAbierta;
    const dao::TableDef def = bd.TableDefinition(tabla);
    comCampoModificar->addItems(CamposModificables(def));
    comFuncion->addItems(CamposNumericos(def));
    for (const dao::Field& f : def.Fields)
        for (QComboBox* c : {comSeleccion[0], comSeleccion[1], comBusqueda})
            c->addItem(f.Name);

    // How many articles have each yes/no field set, counted in 32 bits by the database.
    const dao::TableDef arts = bd.TableDefinition(QStringLiteral("Articulos"));
    const std::pair<const char*, int*> estados[] = {{"No Segunda Impresora", &EstadoNoSegundaImpresora},
                                                    {"Descripcion Centrada", &EstadoDescripcionCentrada},
                                                    {"No Actualizar Stock", &EstadoNoActualizarStock}};
    // The counts cover the whole article table, whichever table is being modified and whichever
    // records are chosen later. A field that is not found keeps the state 0.
    for (const auto& [campo, estado] : estados) {
        *estado = 0;
        if (!arts.campo(QString::fromUtf8(campo)))
            continue;
        dao::Recordset rs = bd.OpenRecordset(
            QStringLiteral("SELECT Count(*) AS N, Sum(IIf([%1],1,0)) AS S FROM [Articulos]").arg(QString::fromUtf8(campo)),
            dao::dbOpenForwardOnly);
        // With 40 articles, s = 0 gives 0, s = 40 gives 1 and s = 7 gives 2. Zero is tested first,
        // so when both counts are 0 the state is "none" and not "all".
        const qint64 n = rs(QStringLiteral("N")).toLongLong(), s = rs(QStringLiteral("S")).toLongLong();
        *estado = s == 0 ? 0 : (s == n ? 1 : 2);
    }

    etiCampo[5]->setText(tabla + QStringLiteral(" listados: "));
    if (comCampoModificar->count() > 0)
        comCampoModificar->setCurrentRow(0);
    // Selecting row 0 normally triggers this already through the signal. The direct call also
    // covers a table with no modifiable fields, where nothing gets selected and the field name is
    // empty.
    campoElegido();
    for (QComboBox* c : {comFuncion, comSeleccion[0], comSeleccion[1], comBusqueda})
        if (c->count() > 0)
            c->setCurrentIndex(0);

    // The tariff variant changes only the title here. The composite and profit variants also lock
    // step 2, as the new price is not typed in by the user; the two ticks are forced on and
    // disabled.
    if (modelo == kModeloTarifas) {
        setWindowTitle(QString::fromUtf8("Modificar Tarifas de Precios de Artículos"));
    } else if (modelo == kModeloCompuestos || modelo == kModeloBeneficio) {
        setWindowTitle(modelo == kModeloCompuestos
                           ? QString::fromUtf8("Ajustar Precios de Artículos Compuestos según componentes")
                           : QString::fromUtf8("Ajustar Precios de Artículos según Beneficio"));
        chkRedondear->setChecked(true);
        chkRedondear->setEnabled(false);
        chkAjustar->setVisible(true);
        chkAjustar->setChecked(true);
        chkAjustar->setEnabled(false);
        // Disabled controls keep their values and Eleccion still reads them, so these variants
        // also deliver a class and a value, normally those of the preselected fixed-value option.
        for (QWidget* w : std::initializer_list<QWidget*>{comFuncion, comOperador, optAumentaPorcentaje, optAumentaFijo,
                                                          optDisminuyePorcentaje, optDisminuyeFijo, optEstableceFijo,
                                                          optFuncion, updownCampo[0], updownCampo[2]})
            w->setEnabled(false);
        for (QLineEdit* c : bdCampo)
            c->setEnabled(false);
    }
}

// Switches step 2 between the arithmetic controls and the single yes/no box, according to the
// field picked. It reloads the box from the counted state each time, so a tick made before moving
// to another field is lost on return.
void frmModificar::campoElegido()
{
    const QString campo = comCampoModificar->currentItem() ? comCampoModificar->currentItem()->text() : QString();
    frameNuevoValor->setTitle(QStringLiteral("Nuevo valor para el campo ") + campo);
    const bool siNo = EsCampoSiNoModificable(campo);
    for (QWidget* w : std::initializer_list<QWidget*>{optAumentaPorcentaje, optAumentaFijo, optDisminuyePorcentaje,
                                                      optDisminuyeFijo, optEstableceFijo, optFuncion, updownCampo[0],
                                                      updownCampo[2], comFuncion, comOperador, etiCampo[2], etiCampo[3]})
        w->setVisible(!siNo);
    for (QLineEdit* c : bdCampo)
        c->setVisible(!siNo);
    chk3valores->setVisible(siNo);
    chk3valores->setText(siNo ? TextoCampoSiNo(campo) : QString());
    if (siNo) {
        const int estado = campo == QLatin1String("No Actualizar Stock")    ? EstadoNoActualizarStock
                           : campo == QLatin1String("Descripcion Centrada") ? EstadoDescripcionCentrada
                                                                            : EstadoNoSegundaImpresora;
        // The states are translated one by one because Qt numbers them differently: here 1 is all
        // and 2 is some, while Qt::PartiallyChecked is 1 and Qt::Checked is 2. A plain cast would
        // swap them.
        chk3valores->setCheckState(estado == 0 ? Qt::Unchecked : estado == 1 ? Qt::Checked : Qt::PartiallyChecked);
    }
}

// Applies the choice of records to the frames. Leaving the selection option clears both range
// ticks, and condicionMarcada is then called by hand because setChecked emits no clicked signal.
void frmModificar::registrosElegidos()
{
    const bool seleccion = optSeleccion->isChecked(), busqueda = optBusqueda->isChecked();
    frameSeleccion->setEnabled(seleccion);
    if (!seleccion)
        for (int i = 0; i < 2; ++i)
            chkSeleccion[size_t(i)]->setChecked(false);
    for (int i = 0; i < 2; ++i)
        condicionMarcada(i);
    if (seleccion || busqueda)
        frameBusqueda->setEnabled(busqueda);
    if (busqueda)
        comBusqueda->setFocus();
}

// Shows or hides the field and limits of range i to match its tick. The typed limits are only
// hidden, not cleared, so they reappear if the range is ticked again.
void frmModificar::condicionMarcada(int i)
{
    const size_t k = size_t(i);
    const bool ver = chkSeleccion[k]->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{comSeleccion[k], etiDesde[k], txtDesde[k], etiHasta[k], txtHasta[k]})
        w->setVisible(ver);
}

void frmModificar::comercialMarcado()
{
    frameComercial->setEnabled(chkComercial->isChecked());
    if (chkComercial->isChecked() && modelo == 0)
        texAjuste[0]->setFocus();
}

// Takes a snapshot of steps 1 and 2 and the options, with the numbers still as typed text.
// Checking them is left to ResolverCambio, which ModificarRegistros calls with this result.
EleccionModificacion frmModificar::Eleccion() const
{
    EleccionModificacion e;
    e.campo = comCampoModificar->currentItem() ? comCampoModificar->currentItem()->text() : QString();
    const QRadioButton* opciones[] = {optAumentaPorcentaje, optAumentaFijo, optDisminuyePorcentaje,
                                      optDisminuyeFijo,     optEstableceFijo, optFuncion};
    for (int i = 0; i < 6; ++i)
        if (opciones[i]->isChecked()) {
            // Relies on ClaseCambio following the order of the radio buttons: with the third one
            // checked, i is 2 and the value comes from bdCampo[2]. The function option takes its
            // operand from bdCampo[5].
            e.clase = ClaseCambio(i);
            e.valor = bdCampo[size_t(i)]->text();
        }
    e.campoFuncion = comFuncion->currentText();
    e.operador = comOperador->currentText();
    // Tested with isVisibleTo, which ignores whether the window itself is on screen, so the result
    // is the same before it is shown. The codes match the counted states: 1 ticked, 0 clear, 2
    // still partial, meaning that the user has not decided.
    if (chk3valores->isVisibleTo(this) || EsCampoSiNoModificable(e.campo))
        e.siNo = chk3valores->checkState() == Qt::Checked ? 1 : chk3valores->checkState() == Qt::Unchecked ? 0 : 2;
    e.ajustar = chkAjustar->isChecked();
    e.redondear = chkRedondear->isChecked();
    e.comercial = chkComercial->isChecked();
    e.tramo = texAjuste[0]->text();
    e.terminacion = texAjuste[1]->text();
    e.aLaBaja = optAjusteBaja->isChecked();
    return e;
}

// Reads which records to change. With all records chosen, the struct goes back as constructed. In
// selection mode only ticked ranges are added, so rangos can be empty, and both limits are passed
// on as typed, blank ones included.
SeleccionRegistros frmModificar::Seleccion() const
{
    SeleccionRegistros s;
    if (optSeleccion->isChecked()) {
        s.modo = ModoBusqueda::Seleccion;
        for (size_t i = 0; i < 2; ++i)
            if (chkSeleccion[i]->isChecked())
                s.rangos.push_back({comSeleccion[i]->currentText(), txtDesde[i]->text(), txtHasta[i]->text()});
    } else if (optBusqueda->isChecked()) {
        s.modo = ModoBusqueda::Busqueda;
        s.campoBusqueda = comBusqueda->currentText();
        s.texto = texBusqueda->text();
        s.coincidencia = optBusEmpieza->isChecked()   ? Coincidencia::Empieza
                         : optBusTermina->isChecked() ? Coincidencia::Termina
                                                      : Coincidencia::Contiene;
    }
    return s;
}

// Runs in two stages. The first resolves the change and asks the user, and each way out of it
// leaves the previous list on screen. The second clears the list and works on the database. A
// simulation passes the same checks and password but skips the confirmation.
void frmModificar::ModificarRegistros(bool Simulacion)
{
    const QString titulo = windowTitle();
    CambioResuelto cambio;
    try {
        dao::Database bd = BaseDatosEmpresaAbierta;
        const bool margen =
            LeerConfiguracion(QStringLiteral("OpcionesTPV"), QStringLiteral("UsarMargenComercial")) == QLatin1String("Si");
        // An empty reason means that cambio has been filled in and can be used; otherwise the
        // reason is the text shown to the user. Doing this first avoids asking for a password for
        // a change that cannot run.
        const QString motivo = ResolverCambio(bd.TableDefinition(tabla), modelo, Eleccion(), margen, cambio);
        if (!motivo.isEmpty()) {
            Mensaje(motivo, Botones::Aceptar, Icono::Exclamacion, titulo);
            return;
        }
        if (!ComprobarContrasenaModificaciones(titulo))
            return;
        if (!Simulacion
            && Mensaje(QString::fromUtf8("¿Confirma el inicio del proceso?"), Botones::SiNo, Icono::Pregunta, titulo)
                   != Respuesta::Si)
            return;
    } catch (const std::exception& e) {
        MostrarError(e);
        return;
    }
    CursorEspera espera;
    modeloFilas_->vaciar();
    // The new rows arrive in the order of the run, so an arrow left from an earlier sort would
    // point to an order that no longer holds.
    lvModificar->horizontalHeader()->setSortIndicatorShown(false);
    pbModificar->setValue(0);
    pbModificar->setVisible(true);
    try {
        dao::Database bd = BaseDatosEmpresaAbierta;
        // The brv:: qualifier is needed: inside the class the plain name finds this method, which
        // hides the free function.
        const ResultadoModificacion r = brv::ModificarRegistros(bd, cambio, Seleccion(), Simulacion);
        pbModificar->setValue(100);
        mostrarResultado(r);
        if (chkResumen->isChecked()) {
            etiCampo[5]->setText(tabla + QStringLiteral(" modificados: ") + FormatearValor(r.seleccionados));
            // A run without the summary hides the label, so it has to be shown again here for a
            // later run that asks for it.
            etiCampo[5]->setVisible(true);
        } else {
            etiCampo[5]->setVisible(false);
        }
        lvModificar->setFocus();
    } catch (const std::exception& e) {
        // The wait cursor object is still in scope here, so the pointer is restored by hand before
        // a message box opens.
        pbModificar->setVisible(false);
        RestablecerPuntero();
        if (Simulacion) {
            MostrarError(e);
        } else {
            // The run is one transaction: an error leaves every record as it was.
            Mensaje(QString::fromUtf8("Se ha producido el error nº ") + QString::number(NumeroError(e))
                        + QStringLiteral(".\n") + DescripcionError(e)
                        + QString::fromUtf8(".\n\nNo se ha modificado ningún registro."),
                    Botones::Aceptar, Icono::Informacion, titulo);
        }
        return;
    }
    pbModificar->setVisible(false);
}

void frmModificar::mostrarResultado(const ResultadoModificacion& r)
{
    // The model is loaded before the widths are set, because the header has no sections to resize
    // until the model reports its four columns.
    modeloFilas_->poner(r);
    // Each column as wide as its caption plus half a centimetre; the first
    // two widen to their widest text.
    const QFontMetrics fm(lvModificar->font());
    // Half a centimetre in pixels: at 96 dpi, 96 / 2.54 * 0.5 is 18.9, rounded to 19. A caption 60
    // pixels wide gives a column of 79.
    const int margen = qRound(logicalDpiX() / 2.54 * 0.5);
    for (int c = 0; c < 4; ++c) {
        int ancho = fm.horizontalAdvance(r.cabeceras[size_t(c)]) + margen;
        // Measures every row for the first two columns, so the time grows with the size of the
        // result. The value columns keep the width of their captions, however long their texts
        // are.
        if (c < 2)
            for (const FilaModificacion& f : r.filas)
                ancho = std::max(ancho, fm.horizontalAdvance(ModeloFilasModificacion::texto(f, c)) + margen);
        lvModificar->horizontalHeader()->resizeSection(c, ancho);
    }
}

int frmModificar::FilasListadas() const
{
    return modeloFilas_->rowCount();
}

// Reads through the model, so it returns the text as listed, in the current sort order. A row or
// column out of range gives an invalid index and therefore an empty string.
QString frmModificar::TextoListado(int fila, int columna) const
{
    return modeloFilas_->data(modeloFilas_->index(fila, columna), Qt::DisplayRole).toString();
}

// Handles the keys that the focused control has not consumed. Ctrl+S closes the window, and must
// be pressed without other modifiers.
void frmModificar::keyPressEvent(QKeyEvent* evento)
{
    if (evento->key() == Qt::Key_S && evento->modifiers() == Qt::ControlModifier) {
        close();
        return;
    }
    // The keypad's Enter arrives with KeypadModifier, so that flag is masked out and both Enter
    // keys move to the next control. Escape goes back one control instead of closing; with Shift,
    // Ctrl or Alt held, these keys go to the base class.
    if (!(evento->modifiers() & ~Qt::KeypadModifier)) {
        if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
            focusNextChild();
            return;
        }
        if (evento->key() == Qt::Key_Escape) {
            focusPreviousChild();
            return;
        }
    }
    QWidget::keyPressEvent(evento);
}

void frmModificar::closeEvent(QCloseEvent* evento)
{
    RestablecerPuntero();
    QWidget::closeEvent(evento);
}

} // namespace brv
