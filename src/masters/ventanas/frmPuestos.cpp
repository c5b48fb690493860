/*
 * Runs the station record window on top of VentanaFichero. A description gives the table, fields
 * and tabs, and the overridden hooks add what a plain text field can't hold: the notes, the
 * salon's name and two pictures. The images are kept in libre_ and ocupado_; reading a record or
 * changing a path fills them, mostrarImagen copies them to their labels, and escribirExtra works
 * from them when the record is stored. Leaving the salon or a path field goes through one shared
 * filter. The history tabs take their code and name from the fields and are emptied after a read.
 */
#include "masters/ventanas/frmPuestos.h"

#include "core/Dialogos.h"
#include "core/ImagenEscalada.h"
#include "core/ModClaves.h"
#include "core/ModGlobales.h"
#include "core/Rutas.h"
#include "core/UtilidadesSistema.h"
#include "core/modErrores.h"
#include "core/modFormatos.h"
#include "core/ventanas/AbrirFicha.h"
#include "core/ventanas/ControlesComunes.h"
#include "masters/HistorialPuestos.h"
#include "masters/ventanas/NotasMaestro.h"
#include "ui/PestanasHistorial.h"
#include "ui/SalidaCampo.h"
#include "printing/modImportes.h"

#include "core/ventanas/VentanaPrincipal.h"

#include <QApplication>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace brv {

namespace {

// These are the base's field indices: 4 is the busy path and 5 the free one. The header's imagen()
// and etiquetaImagen() compare with a literal 4, so they have to change together with kPuOcupado.
// Index 3 is left to the notes, which are not in the field list.
constexpr int kPuCodigo = 0, kPuNombre = 1, kPuUbicacion = 2, kPuOcupado = 4, kPuLibre = 5, kPuSalon = 7;
constexpr int kLadoImagen = 250;

} // namespace

DescripcionFichero DescripcionPuestos()
{
    DescripcionFichero d;
    d.tabla = QStringLiteral("Puestos");
    d.titulo = QStringLiteral("Puestos");
    d.nombreVentana = QStringLiteral("frmPuestos");
    d.areaPermiso = QStringLiteral("C5");
    d.palabras = PalabrasRegistro::Para(QStringLiteral("puesto"), Genero::Masculino);
    // After the length come two flags, mandatory and then numeric: the name has 40, true and the
    // code 6, false, true. The notes column has no entry, so leerExtra, limpiarExtra and
    // escribirExtra each handle it by hand.
    d.campos = {{kPuCodigo, QStringLiteral("Codigo"), QStringLiteral("Código:"), 6, false, true},
                {kPuNombre, QStringLiteral("Nombre"), QStringLiteral("Nombre:"), 40, true},
                {kPuUbicacion, QStringLiteral("Ubicacion"), QStringLiteral("Ubicación:"), 40},
                {kPuSalon, QStringLiteral("Salon"), QStringLiteral("Salón:"), 4, false, true},
                {kPuLibre, QStringLiteral("Archivo Imagen"), QStringLiteral("Ruta Imagen Puesto Libre"), 0},
                {kPuOcupado, QStringLiteral("Archivo Imagen Ocupado"), QStringLiteral("Ruta Imagen Puesto Ocupado"), 0}};
    d.columnas = {{QStringLiteral("Cod."), QStringLiteral("Codigo"), 900, 6},
                  {QStringLiteral("Nombre"), QStringLiteral("Nombre"), 2400}};
    d.pestanas = {QStringLiteral(" Datos &Generales"), QStringLiteral("&Estadísticas"), QStringLiteral("&Acumulados"),
                  QStringLiteral("&Documentos")};
    // Page 0 alone belongs to the record. Pages 1 to 3 are history, the same numbers
    // crearControles gives to historial->paginas, so moving a tab means changing both places.
    d.pestanasRegistro = 1;
    d.codigosProtegidos = {0};
    d.ordenNombre = true;
    d.preguntarAntesDeDejarAlta = true;
    return d;
}

frmPuestos::frmPuestos(QWidget* padre) : VentanaFichero(DescripcionPuestos(), padre)
{
    setObjectName(QStringLiteral("frmPuestos"));
    setWindowTitle(QStringLiteral("Puestos"));
    // Has to run in this constructor: while the base's own constructor is running, a virtual call
    // would not yet reach the hooks overridden here.
    cargar();
}

frmPuestos::~frmPuestos() = default;

void frmPuestos::crearControles()
{
    QGridLayout* r = rejilla(0);
    QWidget* p = r->parentWidget();

    // The salon: its code, the search button and its name.
    QLineEdit* salon = campo(kPuSalon);
    int fila = 0, col = 0, ext = 0, ext2 = 0;
    // The position is read before the field is taken out, because afterwards indexOf finds nothing
    // and the row would be lost. The new line then goes back into column 1 of that row, beside the
    // label already there.
    r->getItemPosition(r->indexOf(salon), &fila, &col, &ext, &ext2);
    auto* lineaSalon = new QHBoxLayout;
    r->removeWidget(salon);
    salon->setMaximumWidth(90);
    lineaSalon->addWidget(salon);
    btnBuscar7 = new QPushButton(QStringLiteral("..."), p);
    btnBuscar7->setObjectName(QStringLiteral("btnBuscar7"));
    btnBuscar7->setToolTip(QStringLiteral("Buscar Salón (F4)"));
    btnBuscar7->setMinimumSize(48, 36);
    btnBuscar7->setFocusPolicy(Qt::NoFocus);
    lineaSalon->addWidget(btnBuscar7);
    etiNombre7 = new QLabel(p);
    etiNombre7->setObjectName(QStringLiteral("etiNombre7"));
    etiNombre7->setFrameShape(QFrame::Panel);
    etiNombre7->setFrameShadow(QFrame::Sunken);
    lineaSalon->addWidget(etiNombre7, 1);
    r->addLayout(lineaSalon, fila, 1);
    connect(btnBuscar7, &QPushButton::clicked, this, [this] {
        AbrirBusqueda(campo(kPuSalon), etiNombre7, QStringLiteral("Salones"), QStringLiteral("Codigo"),
                      QStringLiteral("Nombre"), true);
    });
    // One filter serves three fields. Whatever is neither the salon nor the free path is taken for
    // the busy path, so a fourth field using this filter needs its own branch.
    auto* filtro = new FiltroSalidaCampo(this, [this](QObject* objeto) {
        if (objeto == campo(kPuSalon))
            ComprobarSalon();
        else
            CargarImagen(objeto == campo(kPuLibre) ? kPuLibre : kPuOcupado);
    });
    salon->installEventFilter(filtro);

    // The two picture paths, each with its three buttons, and the pictures.
    for (int indice : {kPuLibre, kPuOcupado}) {
        QLineEdit* ruta = campo(indice);
        r->getItemPosition(r->indexOf(ruta), &fila, &col, &ext, &ext2);
        r->removeWidget(ruta);
        auto* linea = new QHBoxLayout;
        linea->addWidget(ruta, 1);
        const size_t k = indice == kPuOcupado ? 0 : 1;
        btnAbrir[k] = new QPushButton(QStringLiteral("Abrir"), p);
        btnEditar[k] = new QPushButton(QStringLiteral("Ver"), p);
        btnBorrar[k] = new QPushButton(QStringLiteral("Quitar"), p);
        for (QPushButton* b : {btnAbrir[k], btnEditar[k], btnBorrar[k]}) {
            b->setMinimumSize(64, 36);
            linea->addWidget(b);
        }
        r->addLayout(linea, fila, 1);
        connect(btnAbrir[k], &QPushButton::clicked, this, [this, indice] { btnAbrir_Click(indice); });
        connect(btnEditar[k], &QPushButton::clicked, this, [this, indice] { btnEditar_Click(indice); });
        connect(btnBorrar[k], &QPushButton::clicked, this, [this, indice] { btnBorrar_Click(indice); });
        ruta->installEventFilter(filtro);
    }
    auto* imagenes = new QHBoxLayout;
    for (int indice : {kPuLibre, kPuOcupado}) {
        auto* caja = new QVBoxLayout;
        caja->addWidget(new QLabel(indice == kPuLibre ? QStringLiteral("Libre") : QStringLiteral("Ocupado"), p));
        auto* img = new QLabel(p);
        img->setObjectName(indice == kPuLibre ? QStringLiteral("ImagenPuesto") : QStringLiteral("ImagenPuestoOcupado"));
        img->setFixedSize(120, 120);
        img->setFrameShape(QFrame::Panel);
        img->setFrameShadow(QFrame::Sunken);
        // The label stretches its picture to fill the 120 × 120 square, so an image that is not
        // square is shown out of proportion.
        img->setScaledContents(true);
        caja->addWidget(img);
        imagenes->addLayout(caja);
        (indice == kPuLibre ? ImagenPuesto : ImagenPuestoOcupado) = img;
    }
    imagenes->addStretch(1);
    const int filaImagenes = filaLibre(0);
    r->addLayout(imagenes, filaImagenes, 0, 1, 2);

    // The notes, the last field.
    const int filaNotas = filaLibre(0);
    auto* etiNotas = new QLabel(QStringLiteral("Observaciones:"), p);
    Observaciones = new QPlainTextEdit(p);
    Observaciones->setObjectName(QStringLiteral("bdCampo3"));
    Observaciones->setMinimumHeight(60);
    etiNotas->setBuddy(Observaciones);
    r->addWidget(etiNotas, filaNotas, 0, Qt::AlignTop);
    r->addWidget(Observaciones, filaNotas, 1);
    // The notes are not one of the base's fields, so their changes are reported from here.
    // setPlainText also emits textChanged, which means alCambiar runs when leerExtra fills them
    // too.
    connect(Observaciones, &QPlainTextEdit::textChanged, this, [this] { alCambiar(); });

    // The history tabs.
    PestanasHistorial::Registro reg{[this] { return textoCampo(kPuCodigo); }, [this] { return textoCampo(kPuNombre); },
                                    [this] { return HayRegistros() && !EnAlta(); }};
    // The record is passed as functions, so the history reads the code and name at the moment it
    // asks. The third one gives false with no records or while a new one is being entered, when
    // there is no stored station to report on.
    historial = new PestanasHistorial(DescripcionHistorialPuesto(AjustesImportesEmpresa()), reg, this);
    historial->paginas = {1, 2, 3};
    historial->crear(rejilla(1), rejilla(2), rejilla(3));
}

void frmPuestos::leerExtra(const dao::Recordset& rs)
{
    Observaciones->setPlainText(FormatearValor(rs(QStringLiteral("Observaciones"))));
    etiNombre7->setText(LeerCampoTabla(QStringLiteral("Salones"), rs(QStringLiteral("Salon")), QStringLiteral("Nombre"),
                                       false, true));
    for (int indice : {kPuLibre, kPuOcupado}) {
        QImage& img = indice == kPuLibre ? libre_ : ocupado_;
        const QString ruta = textoCampo(indice);
        // Relies on the path fields being filled already. An empty path, a missing file or one
        // that can't be decoded leaves a null image with no message, unlike CargarImagen, so
        // moving through records is not interrupted; escribirExtra then keeps the path as it
        // stands.
        img = ruta.isEmpty() || !QFileInfo::exists(RutaEnDatos(ruta)) ? QImage() : QImage(RutaEnDatos(ruta));
        mostrarImagen(indice);
    }
}

void frmPuestos::limpiarExtra()
{
    Observaciones->clear();
    etiNombre7->clear();
    // The images are set to null as well as taken off the screen, since escribirExtra looks at
    // what is in memory and not at the labels.
    libre_ = ocupado_ = QImage();
    mostrarImagen(kPuLibre);
    mostrarImagen(kPuOcupado);
}

void frmPuestos::habilitarExtra(bool activo)
{
    for (QWidget* w : std::initializer_list<QWidget*>{Observaciones, etiNombre7, btnBuscar7, ImagenPuesto,
                                                      ImagenPuestoOcupado, btnAbrir[0], btnAbrir[1], btnEditar[0],
                                                      btnEditar[1], btnBorrar[0], btnBorrar[1]})
        w->setEnabled(activo);
    historial->habilitar(activo);
}

void frmPuestos::escribirExtra(dao::Recordset& rs)
{
    rs.setValue(QStringLiteral("Observaciones"), Observaciones->toPlainText());
    // Each picture shown is filed as a 250 × 250 bitmap under the company's
    // stations folder, named by the code; a path whose picture is not shown
    // (its file has gone) is kept as typed and nothing is filed.
    const QString codigo = textoCampo(kPuCodigo);
    for (int indice : {kPuLibre, kPuOcupado}) {
        const QString ruta = textoCampo(indice);
        QImage& img = indice == kPuLibre ? libre_ : ocupado_;
        const QString columna = indice == kPuLibre ? QStringLiteral("Archivo Imagen")
                                                   : QStringLiteral("Archivo Imagen Ocupado");
        // Tested before the image, so a path that was wiped clears its column even if a picture is
        // still in memory.
        if (ruta.isEmpty()) {
            rs.setValue(columna, QString());
            continue;
        }
        if (img.isNull()) {
            rs.setValue(columna, ruta);
            continue;
        }
        // The code makes the name unique to the station: for code 12 the free picture is
        // puesto_libre_12 and the busy one puesto_ocupado_12.
        const QString stem = (indice == kPuLibre ? QStringLiteral("puesto_libre_") : QStringLiteral("puesto_ocupado_")) + codigo;
        rs.setValue(columna, GuardarImagenEscalada(ruta, stem, img, QStringLiteral("PUESTOS"), kLadoImagen, kLadoImagen,
                                                   false, CodigoEmpresa));
    }
}

// Only warns. With no tickets the text is empty; with 3 it is a separate paragraph, set off by two
// line breaks, that begins "3 ticket(s)".
QString frmPuestos::avisoEliminar(const QVariant& clave)
{
    const qint64 n = TicketsDelPuesto(BaseDatosEmpresaAbierta, clave.toInt());
    if (n == 0)
        return QString();
    return QStringLiteral("\n\n%1 ticket(s) de venta llevan este puesto; seguirán guardados y contando en sus cifras.")
        .arg(n);
}

void frmPuestos::despuesDeLeer()
{
    historial->limpiarTodo();
}

bool frmPuestos::teclaExtra(QKeyEvent* evento)
{
    if (evento->key() == Qt::Key_F4 && QApplication::focusWidget() == campo(kPuSalon)) {
        // Goes through the button so that F4 follows its state: click() does nothing while the
        // button is disabled, yet the key still counts as handled.
        btnBuscar7->click();
        return true;
    }
    if (TeclaNotasMaestro(*this, Observaciones, evento))
        return true;
    return historial->tecla(tabFichero->currentIndex(), evento);
}

void frmPuestos::ComprobarSalon()
{
    // This runs from an event filter, and Qt does not support exceptions passing through its event
    // handling, so a failure is shown here instead.
    try {
        OfrecerAltaCodigo(BaseDatosEmpresaAbierta, campo(kPuSalon), etiNombre7, QStringLiteral("Salones"),
                          QStringLiteral("Nombre"));
    } catch (const std::exception& e) {
        MostrarError(e);
    }
    BorrarMensajeEstado();
}

void frmPuestos::mostrarImagen(int indice)
{
    QLabel* l = etiquetaImagen(indice);
    const QImage& img = imagen(indice);
    if (img.isNull())
        l->clear();
    else
        l->setPixmap(QPixmap::fromImage(img));
}

bool frmPuestos::CargarImagen(int indice)
{
    QImage& img = indice == kPuLibre ? libre_ : ocupado_;
    const QString ruta = textoCampo(indice);
    if (ruta.isEmpty()) {
        img = QImage();
        mostrarImagen(indice);
        return true;
    }
    // Loaded into a separate image because `img` refers to the member itself; assigning straight
    // to it would lose the picture shown before when the load fails.
    QImage nueva(RutaEnDatos(ruta));
    if (nueva.isNull()) {
        MostrarError(53, QStringLiteral("No se puede cargar la imagen %1").arg(ruta));
        return false;
    }
    img = nueva;
    mostrarImagen(indice);
    return true;
}

void frmPuestos::btnAbrir_Click(int indice)
{
    const QString f = ElegirFicheroAbrir(QStringLiteral("Abrir imagen"), textoCampo(indice),
                                         QStringLiteral("Archivos de imagen (*.bmp *.gif *.jpg)"));
    if (f.isEmpty())
        return;
    // Setting the text from code does not move the focus, so the leaving filter is not triggered
    // and the picture has to be loaded explicitly. A cancelled dialog returns earlier and leaves
    // the path alone.
    campo(indice)->setText(f);
    CargarImagen(indice);
}

void frmPuestos::btnEditar_Click(int indice)
{
    const QString ruta = textoCampo(indice);
    if (ruta.isEmpty()) {
        Mensaje(QStringLiteral("No hay Imagen Asociada"), Botones::Aceptar, Icono::Ninguno);
        return;
    }
    EjecutarShell(RutaEnDatos(ruta));
}

// With the path empty, CargarImagen takes its first branch and drops the image and the label. The
// file stays on disk; the column is emptied when the record is written.
void frmPuestos::btnBorrar_Click(int indice)
{
    campo(indice)->clear();
    CargarImagen(indice);
}

} // namespace brv
