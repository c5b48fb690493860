/*
 * Maintains the article families: the record and its look on the touch ticket screen on the first
 * tab, the family's articles on the second, and statistics and accumulations on the last two. The
 * look lives partly in widgets and partly in members (the two colours, the loaded picture, the
 * stored picture name), and leerExtra and escribirExtra carry both to and from the record. While
 * code fills the widgets, rellenando_ is raised, so their signals do not pass for edits by the
 * user. A picture goes from its path box to the preview, is checked again before saving, and is
 * stored as a scaled copy. The article list is emptied whenever another family is read and filled
 * on request.
 */
#include "masters/ventanas/frmFamilias.h"

#include "core/Dialogos.h"
#include "core/ImagenEscalada.h"
#include "core/ModGlobales.h"
#include "core/ModUsuarios.h"
#include "core/RegistroVentanas.h"
#include "core/Rutas.h"
#include "core/UtilidadesSistema.h"
#include "core/modErrores.h"
#include "core/modFormatos.h"
#include "core/ventanas/AyudasFormulario.h"
#include "core/ventanas/AyudasVentanas.h"
#include "core/ventanas/ControlesComunes.h"
#include "masters/HistorialFamilias.h"
#include "masters/modFamilias.h"
#include "masters/ventanas/NotasMaestro.h"
#include "printing/modImportes.h"
#include "ui/DibujoTobrelButton.h"
#include "ui/ModeloHistorial.h"
#include "ui/PestanasHistorial.h"
#include "ui/SalidaCampo.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>

#include <functional>

namespace brv {

namespace {

// These are field numbers, not positions in the description's list: the size is the fourth entry
// yet has number 71. The same number indexes etiCampo when the size label is moved.
constexpr int kFaCodigo = 0, kFaNombre = 1, kFaImagen = 2, kFaTamano = 71;
// Tab positions, which must follow the order of d.pestanas; tab 0 holds the record.
constexpr int kPaginaArticulosFam = 1, kPaginaEstadisticasFam = 2, kPaginaAcumuladosFam = 3;

// A click or a double click on the preview browses for a picture, once:
// the dialog opens at the first press.
class ClicImagenFamilia : public QObject {
public:
    ClicImagenFamilia(QObject* padre, std::function<void()> alPulsar) : QObject(padre), alPulsar_(std::move(alPulsar)) {}
    bool eventFilter(QObject*, QEvent* evento) override
    {
        // Qt sends a double click as press, release, double click, release. The first press runs
        // the callback and the other events are swallowed, so the dialog is not opened twice.
        if (evento->type() == QEvent::MouseButtonPress) {
            alPulsar_();
            return true;
        }
        return evento->type() == QEvent::MouseButtonDblClick || evento->type() == QEvent::MouseButtonRelease;
    }

private:
    std::function<void()> alPulsar_;
};

QLabel* MuestraColorFamilia(QWidget* p, const char* nombre)
{
    auto* l = new QLabel(p);
    l->setObjectName(QString::fromLatin1(nombre));
    l->setFrameShape(QFrame::Box);
    // The swatch shows its colour through the Window role of its palette, which a label paints
    // only when it fills its own background.
    l->setAutoFillBackground(true);
    l->setMinimumSize(60, 32);
    return l;
}

} // namespace

DescripcionFichero DescripcionFamilias()
{
    DescripcionFichero d;
    d.tabla = QStringLiteral("Familias");
    d.titulo = QStringLiteral("Familias");
    d.nombreVentana = QStringLiteral("frmFamilias");
    d.areaPermiso = QStringLiteral("C4");
    d.palabras = PalabrasRegistro::Para(QStringLiteral("familia"), Genero::Femenino);
    d.campos = {{kFaCodigo, QStringLiteral("Codigo"), QStringLiteral("Código:"), 4, false, true},
                {kFaNombre, QStringLiteral("Nombre"), QStringLiteral("Nombre:"), 40, true},
                {kFaImagen, QStringLiteral("Archivo Imagen"), QStringLiteral("Archivo Imagen:"), 0},
                {kFaTamano, QStringLiteral("Tamaño"), QStringLiteral("Tamaño:"), 0}};
    d.columnas = {{QStringLiteral("Cod."), QStringLiteral("Codigo"), 800, 4},
                  {QStringLiteral("Nombre"), QStringLiteral("Nombre"), 2400}};
    d.pestanas = {QStringLiteral("   &1. General   "), QStringLiteral("   &2. Artículos   "),
                  QStringLiteral("   &3. Estadísticas    "), QStringLiteral("   &4. Acumulados   ")};
    d.pestanasRegistro = 1;
    d.codigosProtegidos = {0};
    return d;
}

frmFamilias::frmFamilias(QWidget* padre) : VentanaFichero(DescripcionFamilias(), padre)
{
    setObjectName(QStringLiteral("frmFamilias"));
    cargar();
}

frmFamilias::~frmFamilias() = default;

// ------------------------------------------------------------------ building

void frmFamilias::crearControles()
{
    QGridLayout* r = rejilla(0);
    QWidget* p = r->parentWidget();
    int fila = 0, col = 0, ext = 0, ext2 = 0;

    // The picture's name with its three buttons.
    QLineEdit* ruta = campo(kFaImagen);
    // The path box gives up its grid cell to a line that holds it with the buttons. Its row has to
    // be read first, because the position is lost once the box is removed.
    r->getItemPosition(r->indexOf(ruta), &fila, &col, &ext, &ext2);
    r->removeWidget(ruta);
    auto* lineaImagen = new QHBoxLayout;
    lineaImagen->addWidget(ruta, 1);
    btnExaminar = new QPushButton(QStringLiteral("Examinar ..."), p);
    btnEditar = new QPushButton(QStringLiteral("Editar ..."), p);
    btnBorrar = new QPushButton(QStringLiteral("Borrar"), p);
    for (QPushButton* b : {btnExaminar, btnEditar, btnBorrar}) {
        b->setMinimumSize(84, 36);
        lineaImagen->addWidget(b);
    }
    btnExaminar->setObjectName(QStringLiteral("btnExaminar"));
    btnEditar->setObjectName(QStringLiteral("btnEditar"));
    btnBorrar->setObjectName(QStringLiteral("btnBorrar"));
    r->addLayout(lineaImagen, fila, 1);
    connect(btnExaminar, &QPushButton::clicked, this, &frmFamilias::btnExaminar_Click);
    connect(btnEditar, &QPushButton::clicked, this, &frmFamilias::btnEditar_Click);
    connect(btnBorrar, &QPushButton::clicked, this, &frmFamilias::btnBorrar_Click);
    // Leaving the path box loads the typed picture, so a wrong name is told at once and not just
    // when saving.
    ruta->installEventFilter(new FiltroSalidaCampo(this, [this](QObject*) { CargarImagenFamilia(); }));

    // The ticket-screen flags; the two of combined families stay hidden.
    auto* marcas = new QHBoxLayout;
    chkNoMostrar = new QCheckBox(QStringLiteral("No Mostrar en TPV"), p);
    chkNoMostrar->setObjectName(QStringLiteral("chkNoMostrar"));
    chkCombinados = new QCheckBox(QStringLiteral("Combinados"), p);
    chkSumarImportes = new QCheckBox(QStringLiteral("Sumar Precios en Combinados"), p);
    chkCombinados->hide();
    chkSumarImportes->hide();
    chkNoMostrar->setMinimumHeight(32);
    marcas->addWidget(chkNoMostrar);
    marcas->addWidget(chkCombinados);
    marcas->addWidget(chkSumarImportes);
    marcas->addStretch(1);
    r->addLayout(marcas, filaLibre(0), 0, 1, 2);
    connect(chkNoMostrar, &QCheckBox::toggled, this, [this] { cambioAspecto(); });
    // Clearing the combined mark disables the sum mark but does not untick it; escribirExtra joins
    // the two, so a leftover tick is not stored.
    connect(chkCombinados, &QCheckBox::toggled, this, [this](bool marcada) {
        cambioAspecto();
        chkSumarImportes->setEnabled(marcada);
    });
    connect(chkSumarImportes, &QCheckBox::toggled, this, [this] { cambioAspecto(); });

    // Each block asks filaLibre for its row after the one before it is in place, so the order of
    // building is the order on the tab: flags, look, notes.
    crearAspecto(r, p);

    // The notes, the last field.
    const int filaNotas = filaLibre(0);
    auto* etiNotas = new QLabel(QStringLiteral("Observaciones:"), p);
    Observaciones = new QPlainTextEdit(p);
    Observaciones->setObjectName(QStringLiteral("bdCampo3"));
    Observaciones->setMinimumHeight(60);
    etiNotas->setBuddy(Observaciones);
    r->addWidget(etiNotas, filaNotas, 0, Qt::AlignTop);
    r->addWidget(Observaciones, filaNotas, 1);
    connect(Observaciones, &QPlainTextEdit::textChanged, this, [this] { alCambiar(); });

    crearArticulos();

    // The history gets functions, not values, so it reads the code and name of whichever family is
    // shown when it asks. The third one answers no for a family still being added, which has no
    // stored sales to show.
    PestanasHistorial::Registro reg{[this] { return textoCampo(kFaCodigo); }, [this] { return textoCampo(kFaNombre); },
                                    [this] { return HayRegistros() && !EnAlta(); }};
    historial = new PestanasHistorial(DescripcionHistorialFamilia(AjustesImportesEmpresa()), reg, this);
    // This window offers two history tabs, so the third page is -1 and its grid is null.
    historial->paginas = {kPaginaEstadisticasFam, kPaginaAcumuladosFam, -1};
    historial->crear(rejilla(kPaginaEstadisticasFam), rejilla(kPaginaAcumuladosFam), nullptr);
}

void frmFamilias::crearAspecto(QGridLayout* r, QWidget* p)
{
    auto* fila = new QHBoxLayout;
    Frame1 = new QGroupBox(QStringLiteral("Apariencia en TPV Táctil "), p);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* g = new QGridLayout(Frame1);
    etiColorFondo = MuestraColorFamilia(Frame1, "etiColorFondo");
    etiColorTexto = MuestraColorFamilia(Frame1, "etiColorTexto");
    btnColorFondo = new QPushButton(QStringLiteral("Cambiar ..."), Frame1);
    btnColorTexto = new QPushButton(QStringLiteral("Cambiar ..."), Frame1);
    btnColorFondo->setObjectName(QStringLiteral("btnColorFondo"));
    btnColorTexto->setObjectName(QStringLiteral("btnColorTexto"));
    for (QPushButton* b : {btnColorFondo, btnColorTexto})
        b->setMinimumSize(84, 36);
    g->addWidget(new QLabel(QStringLiteral("Color de fondo:"), Frame1), 0, 0);
    g->addWidget(etiColorFondo, 0, 1);
    g->addWidget(btnColorFondo, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Color de texto:"), Frame1), 1, 0);
    g->addWidget(etiColorTexto, 1, 1);
    g->addWidget(btnColorTexto, 1, 2);

    comFuente = new QComboBox(Frame1);
    comFuente->setObjectName(QStringLiteral("comFuente"));
    comFuente->setMinimumHeight(32);
    // Falls back on the fonts Qt finds installed when the program's own list is empty.
    comFuente->addItems(ListaFuentes.isEmpty() ? QFontDatabase::families() : ListaFuentes);
    // Before any family is shown, the look a new family starts from.
    mostrarFuente(QString());
    AjustarDesplegableCombo(comFuente);
    g->addWidget(new QLabel(QStringLiteral("Fuente:"), Frame1), 0, 3);
    g->addWidget(comFuente, 0, 4, 1, 2);
    // The size box is a field of the record, moved into the frame.
    QLineEdit* tamano = campo(kFaTamano);
    // Adding the box and its label to the frame's layout also makes them children of Frame1, so
    // disabling the frame in habilitarExtra disables them too.
    QLabel* etiTamano = etiCampo[size_t(kFaTamano)];
    r->removeWidget(tamano);
    r->removeWidget(etiTamano);
    tamano->setAlignment(Qt::AlignRight);
    tamano->setMaximumWidth(70);
    g->addWidget(etiTamano, 1, 3);
    g->addWidget(tamano, 1, 4);

    auto* estilo = new QHBoxLayout;
    // Pairs the address of each member with its letter, so one loop can create the three boxes and
    // store them where the rest of the class looks for them.
    const std::pair<QCheckBox**, const char*> estilos[] = {{&chkNegrita, "N"}, {&chkCursiva, "C"}, {&chkSubrayado, "S"}};
    for (const auto& [chk, letra] : estilos) {
        *chk = new QCheckBox(QString::fromLatin1(letra), Frame1);
        (*chk)->setMinimumSize(48, 32);
        estilo->addWidget(*chk);
    }
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSizeF(9.75);
    for (QCheckBox* c : {chkNegrita, chkCursiva, chkSubrayado})
        c->setFont(f);
    // One font object is reused: each style is switched on, given to its box and switched off
    // before the next. setFont keeps its own copy, so N stays bold, C italic and S underlined,
    // each with no other style.
    f.setBold(true);
    chkNegrita->setFont(f);
    f.setBold(false);
    f.setItalic(true);
    chkCursiva->setFont(f);
    f.setItalic(false);
    f.setUnderline(true);
    chkSubrayado->setFont(f);
    chkDescripcionCentrada = new QCheckBox(QStringLiteral("Descripcion TPV centrada"), Frame1);
    chkDescripcionCentrada->setObjectName(QStringLiteral("chkDescripcionCentrada"));
    chkDescripcionCentrada->setMinimumHeight(32);
    estilo->addSpacing(12);
    estilo->addWidget(chkDescripcionCentrada);
    estilo->addStretch(1);
    g->addLayout(estilo, 2, 0, 1, 6);

    // The colour-name list and its swatch: kept, shown nowhere, never written.
    comColor = new QComboBox(Frame1);
    comColor->setObjectName(QStringLiteral("comColor"));
    comColor->addItems(ListaColoresFamilia());
    etiColor = MuestraColorFamilia(Frame1, "etiColor");
    comColor->hide();
    etiColor->hide();
    fila->addWidget(Frame1, 1);

    // The preview beside the frame.
    ImagenFamilia = new QLabel(p);
    ImagenFamilia->setObjectName(QStringLiteral("ImagenFamilia"));
    ImagenFamilia->setToolTip(QStringLiteral("Vista previa de la imagen de la familia"));
    ImagenFamilia->setFixedSize(kLadoImagenFamilia, kLadoImagenFamilia);
    ImagenFamilia->setFrameShape(QFrame::Panel);
    ImagenFamilia->setFrameShadow(QFrame::Sunken);
    // The picture is stretched to fill the fixed square, so one that is not square looks distorted
    // in the preview.
    ImagenFamilia->setScaledContents(true);
    // A filter sees the press before the label can refuse it for being disabled, so the click asks
    // whether the browse button is enabled and does nothing when it is not.
    ImagenFamilia->installEventFilter(new ClicImagenFamilia(this, [this] {
        if (btnExaminar->isEnabled())
            btnExaminar_Click();
    }));
    fila->addWidget(ImagenFamilia, 0, Qt::AlignTop);
    r->addLayout(fila, filaLibre(0), 0, 1, 2);

    connect(btnColorFondo, &QPushButton::clicked, this, &frmFamilias::btnColorFondo_Click);
    connect(btnColorTexto, &QPushButton::clicked, this, &frmFamilias::btnColorTexto_Click);
    // toggled also fires when code sets a box, so these go through cambioAspecto, which ignores
    // changes made while a record is being filled in.
    for (QCheckBox* c : {chkNegrita, chkCursiva, chkSubrayado, chkDescripcionCentrada})
        connect(c, &QCheckBox::toggled, this, [this] { cambioAspecto(); });
    // activated fires for a choice by the user and not for setCurrentIndex, so mostrarFuente does
    // not set it off.
    connect(comFuente, &QComboBox::activated, this, [this] { cambioAspecto(); });
    connect(comColor, &QComboBox::activated, this, [this] {
        QPalette pal = etiColor->palette();
        pal.setColor(QPalette::Window, ColorFamiliaPorNombre(comColor->currentText()));
        etiColor->setPalette(pal);
        cambioAspecto();
    });
    // Both swatches exist by now, so they can show the starting values of the two colours before
    // any family is read.
    mostrarColores();
}

void frmFamilias::crearArticulos()
{
    QGridLayout* r = rejilla(kPaginaArticulosFam);
    QWidget* p = r->parentWidget();
    // The first text of each entry is the key handed to the function below, so the two must match.
    // The buttons and the function keys of teclaExtra end in the same methods.
    toolArticulos = CrearBarraHistorial(p, "toolArticulos",
                                        {{"actualizar", "Actualizar", "Actualizar (F5)"},
                                         {"ver", "Ver", "Ver Artículo (F6)"},
                                         {"imprimir", " Imprimir ", "Imprimir (F8)"},
                                         {"imprimir seleccion", " Selección ", "Imprimir Selección (F9)"}},
                                        [this](const QString& clave) {
                                            if (clave == QLatin1String("actualizar"))
                                                CargarArticulosFamilia();
                                            else if (clave == QLatin1String("ver"))
                                                VerArticuloFamilia();
                                            else if (clave == QLatin1String("imprimir"))
                                                ImprimirArticulosFamilia(false);
                                            else if (clave == QLatin1String("imprimir seleccion"))
                                                ImprimirArticulosFamilia(true);
                                        });
    r->addWidget(toolArticulos, 0, 0, 1, 2);
    modeloArticulos_ = new ModeloHistorial(this);
    modeloArticulos_->fijarColumnas({QStringLiteral("Referencia"), QStringLiteral("Descripción")}, {false, false});
    lvArticulos = CrearListaHistorial(p, "lvArticulos", modeloArticulos_, true);
    // Widths are given in twips, 1440 to the inch: at 96 dots per inch, 1800 twips make 120
    // pixels.
    lvArticulos->setColumnWidth(0, TwipsAPixeles(1800));
    lvArticulos->setColumnWidth(1, TwipsAPixeles(4000));
    r->addWidget(lvArticulos, 1, 0, 1, 2);
    r->setRowStretch(1, 100);
    connect(lvArticulos, &QTableView::doubleClicked, this, &frmFamilias::VerArticuloFamilia);
}

// ------------------------------------------------------------------ the record

void frmFamilias::leerExtra(const dao::Recordset& rs)
{
    // A counter, not a flag, so that one fill running inside another would not end the protection
    // early. Each raise needs its matching decrease on the way out, or later edits would go
    // unnoticed.
    ++rellenando_;
    Observaciones->setPlainText(FormatearValor(rs(QStringLiteral("Observaciones"))));
    combinados_ = rs(QStringLiteral("Combinados")).toBool();
    sumarImportes_ = rs(QStringLiteral("Sumar Importes")).toBool();
    // The sum mark is cleared first and set again after the combined mark, so nothing of the
    // previous family shows through. setEnabled is called outright because toggled stays silent
    // when the combined mark does not change.
    chkSumarImportes->setChecked(false);
    chkCombinados->setChecked(combinados_);
    chkSumarImportes->setEnabled(combinados_);
    // A record with the sum mark but not the combined one shows it unticked, and saving that
    // family stores it as false.
    chkSumarImportes->setChecked(combinados_ && sumarImportes_);
    chkNoMostrar->setChecked(rs(QStringLiteral("No Mostrar en Tickets")).toBool());
    chkDescripcionCentrada->setChecked(rs(QStringLiteral("Descripcion Centrada")).toBool());
    const QString nombreColor = FormatearValor(rs(QStringLiteral("Color Fondo")));
    const int iColor = int(ListaColoresFamilia().indexOf(nombreColor));
    // An empty name, or one missing from the list, selects the first entry.
    comColor->setCurrentIndex(nombreColor.isEmpty() || iColor < 0 ? 0 : iColor);
    // The column holds a signed number while the colour is unsigned. A stored -2147483633 becomes
    // 0x8000000F here, and the qint32 cast in escribirExtra turns it back into the same number.
    colorFondo_ = std::uint32_t(rs(QStringLiteral("Color Fondo 2")).toLongLong());
    colorTexto_ = std::uint32_t(rs(QStringLiteral("Color Texto")).toLongLong());
    mostrarFuente(FormatearValor(rs(QStringLiteral("Fuente"))));
    chkNegrita->setChecked(rs(QStringLiteral("Negrita")).toBool());
    chkCursiva->setChecked(rs(QStringLiteral("Cursiva")).toBool());
    chkSubrayado->setChecked(rs(QStringLiteral("Subrayado")).toBool());
    mostrarColores();
    // The name as stored is remembered so that comprobarAntesDeGuardar can tell a newly chosen
    // picture from an untouched one.
    imagenGuardada_ = FormatearValor(rs(QStringLiteral("Archivo Imagen")));
    const QString ruta = imagenGuardada_.isEmpty() ? QString() : RutaEnDatos(imagenGuardada_);
    // A missing file just leaves the preview empty. CargarImagenFamilia is not used here because
    // it would show an error each time such a family is browsed.
    imagen_ = ruta.isEmpty() || !QFileInfo::exists(ruta) ? QImage() : QImage(ruta);
    mostrarImagen();
    --rellenando_;
}

void frmFamilias::mostrarFuente(const QString& guardada)
{
    // The name to show may be missing from the list, for instance a font this computer lacks. It
    // is then appended, to the combo and to the local copy alike so that positions agree, because
    // escribirExtra stores whatever text the combo has selected.
    const QString nombre = FuenteAMostrarFamilia(guardada);
    QStringList fuentes;
    for (int i = 0; i < comFuente->count(); ++i)
        fuentes << comFuente->itemText(i);
    if (!fuentes.contains(nombre)) {
        comFuente->addItem(nombre);
        fuentes << nombre;
    }
    comFuente->setCurrentIndex(PosicionFuenteFamilia(fuentes, nombre));
}

void frmFamilias::limpiarExtra()
{
    // A new family keeps the look of the one shown before, except what the
    // clearing empties: the notes, the centred caption and the picture.
    ++rellenando_;
    Observaciones->clear();
    chkDescripcionCentrada->setChecked(false);
    imagen_ = QImage();
    // With no stored name to match, any picture named for the new family gets the readability
    // check before saving.
    imagenGuardada_.clear();
    mostrarImagen();
    modeloArticulos_->vaciar();
    --rellenando_;
}

void frmFamilias::valoresPorDefecto()
{
    ++rellenando_;
    // limpiarExtra leaves this mark alone, so without this line a family added after viewing a
    // hidden one would start out hidden too.
    chkNoMostrar->setChecked(false);
    chkDescripcionCentrada->setChecked(false);
    --rellenando_;
}

void frmFamilias::habilitarExtra(bool activo)
{
    // Frame1 covers the colours, font, size and styles inside it; the preview stands outside the
    // frame and is listed by itself.
    for (QWidget* w : std::initializer_list<QWidget*>{Observaciones, btnExaminar, btnEditar, btnBorrar, chkCombinados,
                                                      chkNoMostrar, chkDescripcionCentrada, ImagenFamilia,
                                                      toolArticulos, lvArticulos, Frame1})
        w->setEnabled(activo);
    // The sum mark needs both an active window and a combined family, the rule its toggled handler
    // follows as well.
    chkSumarImportes->setEnabled(activo && chkCombinados->isChecked());
    historial->habilitar(activo);
}

void frmFamilias::despuesDeLeer()
{
    // The articles and history on the other tabs belong to the family shown before. They are
    // emptied and not reloaded, so stepping through the records does not run those queries.
    modeloArticulos_->vaciar();
    historial->limpiarTodo();
}

void frmFamilias::cambioAspecto()
{
    // Changes made by code while a record is loaded or cleared are not edits; past this point the
    // change is the user's.
    if (cargando() || rellenando_ > 0)
        return;
    alCambiar();
}

bool frmFamilias::comprobarAntesDeGuardar()
{
    // A picture named anew must be readable: the stored copy is made from
    // that file, never from what the preview happened to show before.
    const QString ruta = textoCampo(kFaImagen);
    // A name left as stored passes even if its file has gone, so the other data of that family can
    // still be changed and saved.
    if (ruta.isEmpty() || ruta == imagenGuardada_)
        return true;
    // The file is read afresh, since a failed load leaves the previous picture in the preview and
    // imagen_ may not belong to the name in the box.
    if (QImage(RutaEnDatos(ruta)).isNull()) {
        Mensaje(QStringLiteral("No se puede cargar la imagen %1. Elija otra o borre el nombre antes de guardar.")
                    .arg(ruta),
                Botones::Aceptar, Icono::Informacion, descripcion().titulo);
        campo(kFaImagen)->setFocus();
        return false;
    }
    return true;
}

void frmFamilias::escribirExtra(dao::Recordset& rs)
{
    rs.setValue(QStringLiteral("Observaciones"), Observaciones->toPlainText());
    // The hidden flags go back as the record held them; a family that is not
    // combined never adds its prices.
    rs.setValue(QStringLiteral("Combinados"), chkCombinados->isChecked());
    rs.setValue(QStringLiteral("Sumar Importes"), chkCombinados->isChecked() && chkSumarImportes->isChecked());
    rs.setValue(QStringLiteral("No Mostrar en Tickets"), chkNoMostrar->isChecked());
    // The unsigned colour goes back as the signed 32-bit number leerExtra expects; a colour with
    // the top bit set is stored as a negative one.
    rs.setValue(QStringLiteral("Color Fondo 2"), qint32(colorFondo_));
    rs.setValue(QStringLiteral("Color Texto"), qint32(colorTexto_));
    rs.setValue(QStringLiteral("Fuente"), comFuente->currentText());
    rs.setValue(QStringLiteral("Negrita"), chkNegrita->isChecked());
    rs.setValue(QStringLiteral("Cursiva"), chkCursiva->isChecked());
    rs.setValue(QStringLiteral("Subrayado"), chkSubrayado->isChecked());
    rs.setValue(QStringLiteral("Descripcion Centrada"), chkDescripcionCentrada->isChecked());
    // The picture: a 150 × 150 bitmap copy of the named file, filed by code
    // under the company's families folder. A stored name whose file has gone
    // stays as it was.
    const QString ruta = textoCampo(kFaImagen);
    // An empty box is how btnBorrar_Click leaves it: the record then names no picture, and no file
    // is touched.
    if (ruta.isEmpty()) {
        rs.setValue(QStringLiteral("Archivo Imagen"), QString());
        return;
    }
    // Loaded into memory before the copy is written, because for an untouched name the source can
    // be the stored copy itself.
    QImage origen(RutaEnDatos(ruta));
    // After the check before saving, this is reached mainly by a stored name whose file is
    // missing, which that check lets through.
    if (origen.isNull()) {
        rs.setValue(QStringLiteral("Archivo Imagen"), ruta);
        return;
    }
    // The record keeps the name GuardarImagenEscalada returns, not the one the user picked, so the
    // family points at its own copy and no longer depends on the original file.
    rs.setValue(QStringLiteral("Archivo Imagen"),
                GuardarImagenEscalada(ruta, textoCampo(kFaCodigo), origen, kCarpetaImagenesFamilia, kLadoImagenFamilia,
                                      kLadoImagenFamilia, false, CodigoEmpresa));
}

QString frmFamilias::avisoEliminar(const QVariant& clave)
{
    return AvisoEliminarFamilia(UsoDeFamilia(BaseDatosEmpresaAbierta, clave.toInt()));
}

bool frmFamilias::teclaExtra(QKeyEvent* evento)
{
    // The notes get the first say on a key, then the article list on its own tab, and whatever is
    // left goes to the history along with the current tab.
    if (TeclaNotasMaestro(*this, Observaciones, evento))
        return true;
    const int pagina = tabFichero->currentIndex();
    // The keypad flag is ignored, but with Shift, Ctrl or Alt held these keys are not taken here:
    // Shift+F5 goes on to the history.
    if (pagina == kPaginaArticulosFam && !(evento->modifiers() & ~Qt::KeypadModifier)) {
        switch (evento->key()) {
        case Qt::Key_F5: CargarArticulosFamilia(); return true;
        case Qt::Key_F6: VerArticuloFamilia(); return true;
        case Qt::Key_F8: ImprimirArticulosFamilia(false); return true;
        case Qt::Key_F9: ImprimirArticulosFamilia(true); return true;
        default: break;
        }
    }
    return historial->tecla(pagina, evento);
}

// ------------------------------------------------------------------ look and picture

void frmFamilias::mostrarColores()
{
    for (auto [eti, color] : {std::pair{etiColorFondo, colorFondo_}, {etiColorTexto, colorTexto_}}) {
        QPalette p = eti->palette();
        // An OLE colour can name a system colour instead of a mix of red, green and blue, so the
        // window's palette is passed along to resolve it. The outcome goes into the Window role,
        // the one the swatch fills itself with.
        p.setColor(QPalette::Window, ColorDesdeOle(color, palette()));
        eti->setPalette(p);
    }
}

// Takes the member by reference, so the same steps serve the background and the text colour and
// the choice lands straight in the value escribirExtra stores.
void frmFamilias::elegirColor(std::uint32_t& color)
{
    const QString elegido = ElegirColorDialogo(QStringLiteral("Buscar Color"));
    // A cancelled dialog changes nothing and marks nothing.
    const QColor c(elegido);
    if (elegido.isEmpty() || !c.isValid())
        return;
    // The colour is stored before the swatches are redrawn, because mostrarColores paints from the
    // members.
    color = OleDesdeColor(c);
    mostrarColores();
    cambioAspecto();
}

void frmFamilias::btnColorFondo_Click() { elegirColor(colorFondo_); }
void frmFamilias::btnColorTexto_Click() { elegirColor(colorTexto_); }

void frmFamilias::mostrarImagen()
{
    if (imagen_.isNull())
        ImagenFamilia->clear();
    else
        ImagenFamilia->setPixmap(QPixmap::fromImage(imagen_));
}

bool frmFamilias::CargarImagenFamilia()
{
    // Returns true when the preview matches the box, which includes an empty box with an empty
    // preview.
    const QString ruta = textoCampo(kFaImagen);
    if (ruta.isEmpty()) {
        imagen_ = QImage();
        mostrarImagen();
        return true;
    }
    QImage nueva(RutaEnDatos(ruta));
    // Leaves before imagen_ is assigned, so after the error the last picture that loaded stays on
    // view although the box names another.
    if (nueva.isNull()) {
        MostrarError(53, QStringLiteral("No se puede cargar la imagen %1").arg(ruta));
        return false;
    }
    imagen_ = nueva;
    mostrarImagen();
    return true;
}

void frmFamilias::btnExaminar_Click()
{
    const QString actual = textoCampo(kFaImagen);
    // The dialog starts from the picture already named, or from the general pictures folder when
    // there is none.
    const QString f = ElegirFicheroAbrir(QStringLiteral("Abrir imagen"), actual.isEmpty() ? CarpetaImagenes : actual,
                                         QStringLiteral("Archivos de imagen (*.bmp *.gif *.jpg)"));
    if (f.isEmpty())
        return;
    // Setting the text from code does not count as leaving the box, so the load that normally
    // follows a leave is called by hand.
    campo(kFaImagen)->setText(f);
    CargarImagenFamilia();
}

void frmFamilias::btnEditar_Click()
{
    const QString ruta = textoCampo(kFaImagen);
    // The name is resolved the same way as for the preview, so the file opened is the one being
    // shown.
    if (!ruta.isEmpty())
        EjecutarShell(RutaEnDatos(ruta));
}

void frmFamilias::btnBorrar_Click()
{
    // The file on disk stays; the record will name no picture.
    campo(kFaImagen)->clear();
    // With the box now empty, this takes the branch that drops the loaded picture and blanks the
    // preview.
    CargarImagenFamilia();
}

// ------------------------------------------------------------------ articles

void frmFamilias::CargarArticulosFamilia()
{
    // Emptied before any check or query, so an early return or an error cannot leave another
    // family's articles under this one.
    modeloArticulos_->vaciar();
    const QString codigo = textoCampo(kFaCodigo);
    // A family still being added has no stored code that articles could carry, so the list stays
    // empty.
    if (!HayRegistros() || EnAlta() || codigo.isEmpty())
        return;
    std::vector<ModeloHistorial::Fila> filas;
    try {
        // The last value of each row is its position, taken from the size before the row is added:
        // 0 for the first article, 1 for the second.
        for (ArticuloFamilia& a : ArticulosDeFamilia(BaseDatosEmpresaAbierta, ConvertirTextoALong(codigo)))
            filas.push_back({{a.referencia, a.descripcion}, {a.referencia, a.descripcion}, int(filas.size())});
    } catch (const std::exception& e) {
        // A failed query is told and ends here; the rows gathered so far are dropped, not shown as
        // if they were the whole list.
        MostrarError(e);
        return;
    }
    modeloArticulos_->fijarFilas(std::move(filas));
    // Puts the cursor in the list, so a row can be chosen with the arrow keys and opened with F6.
    lvArticulos->setFocus();
}

void frmFamilias::VerArticuloFamilia()
{
    // The button, F6 and the double click all come through here, so the right to the articles
    // window is checked in this one place.
    if (!ComprobarPermiso(UsuarioActual, QStringLiteral("C41"))) {
        Mensaje(TextoSinPermiso(UsuarioActual), Botones::Aceptar, Icono::Critico);
        return;
    }
    if (modeloArticulos_->rowCount() == 0)
        return;
    // A negative row means no article is chosen, and then nothing opens.
    const int fila = FilaElegidaHistorial(lvArticulos);
    if (fila < 0)
        return;
    // The first column holds the reference, which is the key the article window is opened with.
    AbrirFichaRegistro(QStringLiteral("frmArticulos"), modeloArticulos_->fila(fila).textos.value(0));
}

void frmFamilias::ImprimirArticulosFamilia(bool soloSeleccion)
{
    // Prints the rows already in the list without querying again; the title takes the code and
    // name from the boxes.
    ImprimirListaHistorial(lvArticulos, TituloArticulosFamilia(textoCampo(kFaCodigo), textoCampo(kFaNombre)),
                           soloSeleccion);
}

} // namespace brv
