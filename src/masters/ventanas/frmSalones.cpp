/*
 * Builds the salon record window on top of VentanaFichero. A description object gives the base the
 * table, the code and name fields, the list and the tabs; the overrides add the notes box, the
 * list of stations and the history tabs. Showing a salon empties the stations and the history
 * through despuesDeLeer, and the stations are read again when the toolbar or F5 asks for them.
 * Toolbar buttons and function keys end in the same methods, so a change there serves both. The
 * hooks use the controls without testing them for null, so crearControles has to run before the
 * others.
 */
#include "masters/ventanas/frmSalones.h"

#include "core/Dialogos.h"
#include "core/ModGlobales.h"
#include "core/ModUsuarios.h"
#include "core/RegistroVentanas.h"
#include "core/modErrores.h"
#include "core/modFormatos.h"
#include "core/ventanas/ControlesComunes.h"
#include "masters/HistorialPuestos.h"
#include "masters/ventanas/NotasMaestro.h"
#include "ui/ModeloHistorial.h"
#include "ui/PestanasHistorial.h"
#include "printing/modImportes.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>

namespace brv {

namespace {

// Indexes of the two fields in d.campos. textoCampo is called with the same numbers, so both uses
// have to agree.
constexpr int kSaCodigo = 0, kSaNombre = 1;
// Place of the stations tab in d.pestanas, counted from zero. It picks the grid to build on and
// decides when F5 to F9 act on the stations.
constexpr int kPaginaPuestos = 1;

} // namespace

DescripcionFichero DescripcionSalones()
{
    DescripcionFichero d;
    d.tabla = QStringLiteral("Salones");
    d.titulo = QStringLiteral("Salones");
    d.nombreVentana = QStringLiteral("frmSalones");
    d.areaPermiso = QStringLiteral("C5");
    d.palabras = PalabrasRegistro::Para(QStringLiteral("salon"), Genero::Masculino);
    d.preguntaGuardar = QStringLiteral("El salón actual ha sufrido modificaciones. ¿Desea guardar los cambios?");
    d.campos = {{kSaCodigo, QStringLiteral("Codigo"), QStringLiteral("Código:"), 4, false, true},
                {kSaNombre, QStringLiteral("Nombre"), QStringLiteral("Nombre:"), 40, true}};
    d.columnas = {{QStringLiteral("Cod."), QStringLiteral("Codigo"), 800, 4},
                  {QStringLiteral("Nombre"), QStringLiteral("Nombre"), 2100}};
    // The order is relied on elsewhere: kPaginaPuestos is 1, and crearControles gives pages 2 and
    // 3 to the history. Moving a tab means changing those numbers too.
    d.pestanas = {QStringLiteral(" Datos &Generales"), QStringLiteral("&Puestos"), QStringLiteral("&Estadisticas"),
                  QStringLiteral("&Acumulados")};
    d.pestanasRegistro = 1;
    d.codigosProtegidos = {0};
    d.botonTeclado = false;
    d.preguntarAntesDeDejarAlta = true;
    return d;
}

// cargar() is called here and not left to the base constructor: virtual calls made while the base
// is being built would not reach the overrides of this class.
frmSalones::frmSalones(QWidget* padre) : VentanaFichero(DescripcionSalones(), padre)
{
    setObjectName(QStringLiteral("frmSalones"));
    setWindowTitle(QStringLiteral("Salones"));
    cargar();
}

frmSalones::~frmSalones() = default;

void frmSalones::crearControles()
{
    // The grid of a page belongs to that page's widget, which becomes the parent of the controls
    // added here. The notes take the first free row, below the described fields.
    QGridLayout* r = rejilla(0);
    QWidget* p = r->parentWidget();
    const int fila = filaLibre(0);
    auto* eti = new QLabel(QStringLiteral("Observaciones:"), p);
    Observaciones = new QPlainTextEdit(p);
    Observaciones->setObjectName(QStringLiteral("bdCampo3"));
    eti->setBuddy(Observaciones);
    r->addWidget(eti, fila, 0, Qt::AlignTop);
    r->addWidget(Observaciones, fila, 1);
    r->setRowStretch(fila, 1);
    // textChanged also fires when leerExtra sets the text, not just when the user types.
    connect(Observaciones, &QPlainTextEdit::textChanged, this, [this] { alCambiar(); });

    // The stations of the salon.
    QGridLayout* rp = rejilla(kPaginaPuestos);
    QWidget* pp = rp->parentWidget();
    // The first text of each entry is the key handed to the lambda, so it must match the
    // comparisons there letter for letter; a key that matches none does nothing.
    toolPuestos = CrearBarraHistorial(pp, "toolPuestos",
                                      {{"actualizar", "Actualizar", "Actualizar (F5)"},
                                       {"ver", "Ver", "Ver Documento (F6)"},
                                       {"", "", ""},
                                       {"imprimir", "Imprimir", "Imprimir  (F8)"},
                                       {"imprimir seleccion", "Imp. Selección", "Imprimir Selección (F9)"}},
                                      [this](const QString& k) {
                                          if (k == QLatin1String("actualizar"))
                                              CargarPuestosSalon();
                                          else if (k == QLatin1String("ver"))
                                              AbrirPuestoSalon();
                                          else if (k == QLatin1String("imprimir"))
                                              ImprimirPuestosSalon(false);
                                          else if (k == QLatin1String("imprimir seleccion"))
                                              ImprimirPuestosSalon(true);
                                      });
    rp->addWidget(toolPuestos, 0, 0, 1, 2);
    modeloPuestos_ = new ModeloHistorial(this);
    modeloPuestos_->fijarColumnas({QStringLiteral("Codigo"), QStringLiteral("Nombre"), QStringLiteral("Ubicacion")},
                                  {false, false, false});
    lvPuestos = CrearListaHistorial(pp, "lvPuestos", modeloPuestos_, true);
    lvPuestos->setColumnWidth(0, TwipsAPixeles(1500));
    lvPuestos->setColumnWidth(1, TwipsAPixeles(2300));
    connect(lvPuestos, &QTableView::doubleClicked, this, &frmSalones::AbrirPuestoSalon);
    rp->addWidget(lvPuestos, 1, 0, 1, 2);
    rp->setRowStretch(1, 100);

    // The history tabs: statistics and accumulations, no documents.
    PestanasHistorial::Registro reg{[this] { return textoCampo(kSaCodigo); }, [this] { return textoCampo(kSaNombre); },
                                    [this] { return HayRegistros() && !EnAlta(); }};
    // reg holds lambdas and not values, so code and name are read from the fields when the history
    // asks for them. The third one holds when there are records and the window is not adding a new
    // one.
    historial = new PestanasHistorial(DescripcionHistorialSalon(AjustesImportesEmpresa()), reg, this);
    // Statistics go on page 2 and accumulations on page 3. The -1 pairs with the null grid in the
    // next call: there is no documents page.
    historial->paginas = {2, 3, -1};
    historial->crear(rejilla(2), rejilla(3), nullptr);
}

void frmSalones::leerExtra(const dao::Recordset& rs)
{
    Observaciones->setPlainText(FormatearValor(rs(QStringLiteral("Observaciones"))));
}

void frmSalones::limpiarExtra()
{
    Observaciones->clear();
}

void frmSalones::habilitarExtra(bool activo)
{
    Observaciones->setEnabled(activo);
    toolPuestos->setEnabled(activo);
    lvPuestos->setEnabled(activo);
    historial->habilitar(activo);
}

// Puts the notes in the row that the caller is editing; the update itself is not done here. The
// column must be the one leerExtra reads.
void frmSalones::escribirExtra(dao::Recordset& rs)
{
    rs.setValue(QStringLiteral("Observaciones"), Observaciones->toPlainText());
}

// Counts the stations that name this salon. None gives an empty text, so nothing is added to the
// warning; with 3 the text reads "3 puesto(s) están en este salón...", after two line breaks that
// set it apart from what precedes it.
QString frmSalones::avisoEliminar(const QVariant& clave)
{
    const qint64 n = PuestosDelSalon(BaseDatosEmpresaAbierta, clave.toInt());
    if (n == 0)
        return QString();
    return QStringLiteral("\n\n%1 puesto(s) están en este salón; seguirán con su código de salón, "
                          "y sus tickets dejarán de contar para ningún salón.")
        .arg(n);
}

// Without this the stations and figures of the previous salon would stay on screen under the new
// one.
void frmSalones::despuesDeLeer()
{
    LimpiarPuestosSalon();
    historial->limpiarTodo();
}

// The notes get the key first, then the stations tab, then the history; the first one to handle it
// ends the search.
bool frmSalones::teclaExtra(QKeyEvent* evento)
{
    if (TeclaNotasMaestro(*this, Observaciones, evento))
        return true;
    // The keypad flag is ignored, but with Shift, Ctrl or Alt held the key is not taken here and
    // passes on to the history.
    if (tabFichero->currentIndex() == kPaginaPuestos && !(evento->modifiers() & ~Qt::KeypadModifier)) {
        switch (evento->key()) {
        case Qt::Key_F5: CargarPuestosSalon(); return true;
        case Qt::Key_F6: AbrirPuestoSalon(); return true;
        case Qt::Key_F8: ImprimirPuestosSalon(false); return true;
        case Qt::Key_F9: ImprimirPuestosSalon(true); return true;
        default: break;
        }
    }
    return historial->tecla(tabFichero->currentIndex(), evento);
}

void frmSalones::LimpiarPuestosSalon()
{
    modeloPuestos_->vaciar();
}

// The list is emptied first, and the new rows reach the model once they have all been read. A
// blank code or a failed read therefore leaves an empty list, not the stations of another salon.
void frmSalones::CargarPuestosSalon()
{
    LimpiarPuestosSalon();
    const QString codigo = textoCampo(kSaCodigo).trimmed();
    if (codigo.isEmpty())
        return;
    try {
        std::vector<ModeloHistorial::Fila> filas;
        for (const PuestoDeSalon& p : LeerPuestosSalon(BaseDatosEmpresaAbierta, ConvertirTextoALong(codigo)))
            filas.push_back({{FormatearValor(p.codigo), p.nombre, p.ubicacion}, {p.codigo, p.nombre, p.ubicacion}, -1});
        modeloPuestos_->fijarFilas(std::move(filas));
        // The rows keep the column and direction the user chose.
        if (modeloPuestos_->columnaOrden() >= 0)
            modeloPuestos_->sort(modeloPuestos_->columnaOrden(), lvPuestos->horizontalHeader()->sortIndicatorOrder());
    } catch (const std::exception& e) {
        MostrarError(e);
    }
    lvPuestos->setFocus();
}

// Shared by double click, the toolbar and F6. The right is checked before the selection, so a user
// without it gets the message even with no row chosen. With several rows selected, the first one
// returned is opened.
void frmSalones::AbrirPuestoSalon()
{
    if (!ComprobarPermiso(UsuarioActual, QStringLiteral("C51"))) {
        Mensaje(TextoSinPermiso(UsuarioActual), Botones::Aceptar, Icono::Critico);
        return;
    }
    const QModelIndexList filas = lvPuestos->selectionModel()->selectedRows();
    if (filas.isEmpty())
        return; // rows but none chosen: nothing opens
    AbrirFichaRegistro(QStringLiteral("frmPuestos"), modeloPuestos_->fila(filas.front().row()).textos.value(0));
}

// Prints from the list as loaded, without reading the stations again. Code 3 and name Terraza give
// the heading "Puestos del Salón: 3 - Terraza".
void frmSalones::ImprimirPuestosSalon(bool soloSeleccion)
{
    ImprimirListaHistorial(lvPuestos,
                           QStringLiteral("Puestos del Salón: ") + textoCampo(kSaCodigo) + QStringLiteral(" - ") +
                               textoCampo(kSaNombre),
                           soloSeleccion);
}

} // namespace brv
