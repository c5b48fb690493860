/*
 * Shows and edits the data record of the open company, and creates a new company when AltaRapida
 * holds a code. DescripcionEmpresas lists the fields for the base class VentanaFichero, while the
 * Extra methods carry the remarks and the picture preview, which that list does not draw. Saving
 * goes through guarda_registro, which either hands over to the base class or collects the typed
 * texts for CrearNuevaEmpresa, closes the window and asks the main window to restart the program.
 * With no company open the window reads the template database instead, and the history pages stay
 * disabled. UltimoCampo ties the parts together: eventFilter records the field last entered and
 * the on-screen keyboard writes to it.
 */
#include "company/ventanas/frmEmpresas.h"

#include "company/HistorialEmpresa.h"
#include "company/modCrearEmpresa.h"
#include "company/ventanas/AvisosEmpresa.h"
#include "core/BasesEmpresa.h"
#include "core/CursorEspera.h"
#include "core/Dialogos.h"
#include "core/MenusPrincipales.h"
#include "core/ModEmpresa.h"
#include "core/ModGlobales.h"
#include "core/RegistroVentanas.h"
#include "core/Reloj.h"
#include "core/Rutas.h"
#include "core/UtilidadesSistema.h"
#include "core/modErrores.h"
#include "core/modFormatos.h"
#include "core/ventanas/AyudasFormulario.h"
#include "core/ventanas/CamposEspana.h"
#include "core/ventanas/ControlesComunes.h"
#include "core/ventanas/frmCantidadPrecio.h"
#include "platform/Errores.h"
#include "platform/settings/Configuracion.h"
#include "schema/BasesIniciales.h"
#include "printing/modImportes.h"
#include "ui/PestanasHistorial.h"
#include "ui/SalidaCampo.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>

namespace brv {
namespace {

// Field indexes, as the record's fields are numbered.
enum : int {
    // These numbers index etiCampo and bdCampo and are the values kept in UltimoCampo, so they
    // must agree with the description below. The gaps are numbers this window gives no name to.
    // ceObservaciones has no line edit behind it: wherever 16 turns up, the code uses the
    // Observaciones control.
    ceCodigo = 0, ceNombre = 1, ceRazonSocial = 2, ceDomicilio = 3, ceCodigoPostal = 4, cePoblacion = 5,
    ceProvincia = 6, cePais = 7, ceTelefono1 = 8, ceTelefono2 = 9, ceFax = 10, ceEmail = 11, ceWeb = 12, ceNif = 13,
    ceAfiliacion = 14, ceRegistro = 15, ceObservaciones = 16, ceApellido1 = 17, ceApellido2 = 18, ceNombreTitular = 19,
    ceImagen = 24, ceActividad = 27, ceAnio = 28,
};

const QString kTituloEmpresas = QStringLiteral("Datos de Empresa");
const QString kPreguntaCopiar =
    QStringLiteral("¿Desea copiar los datos de los Albaranes Pendientes de Facturar y Pagos y Cobros Pendientes?");

// The columns a creation writes from the window, in the order it writes them.
constexpr std::pair<int, const char*> kColumnasCreacion[] = {
    {ceNombre, "Nombre"},         {ceRazonSocial, "Razon Social"}, {ceAnio, "Año"},
    {ceActividad, "Actividad"},   {ceDomicilio, "Domicilio"},      {ceCodigoPostal, "Codigo Postal"},
    {cePoblacion, "Poblacion"},   {ceProvincia, "Provincia"},      {cePais, "Pais"},
    {ceTelefono1, "Telefono 1"},  {ceTelefono2, "Telefono 2"},     {ceFax, "Fax"},
    {ceEmail, "E-Mail"},          {ceWeb, "Web"},                  {ceNif, "NIF"},
    {ceAfiliacion, "Afiliacion"}, {ceRegistro, "Registro Mercantil"}, {ceObservaciones, "Observaciones"},
    {ceImagen, "Archivo Imagen"},
};

// Both Enter keys count. The keypad one carries KeypadModifier, so that bit is masked out before
// asking whether any modifier is held; Shift+Enter or Ctrl+Enter gives false.
bool esIntro(const QKeyEvent* e)
{
    return (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !(e->modifiers() & ~Qt::KeypadModifier);
}

} // namespace

// Builds the description that the constructor passes to VentanaFichero, so it runs before any
// control of the window exists and may not touch the window. The remarks are left out on purpose
// of this list: they need a multi-line control, which crearControles makes.
DescripcionFichero DescripcionEmpresas()
{
    DescripcionFichero d;
    d.tabla = QStringLiteral("Datos Empresa");
    d.titulo = kTituloEmpresas;
    d.nombreVentana = QStringLiteral("frmEmpresas");
    // Saving the record needs the right C13.
    d.areaPermiso = QStringLiteral("C1");
    d.palabras = PalabrasRegistro::Para(QStringLiteral("empresa"), Genero::Femenino);
    d.preguntaGuardar =
        QStringLiteral("Los datos de la empresa han sufrido modificaciones. ¿Desea guardar los cambios?");
    // The last argument is the page that holds the field: 0, the default, is the first tab, and -1
    // the strip above the tabs that rejilla(-1) returns. Names go through fromUtf8 because some
    // columns and captions hold accented letters, such as "Año".
    auto c = [](int i, const char* col, const char* eti, int largo, int pestana = 0) {
        return CampoFichero{i, QString::fromUtf8(col), QString::fromUtf8(eti), largo, false, false, pestana};
    };
    d.campos = {
        c(ceCodigo, "Codigo", "Código:", 2, -1),
        c(ceNombre, "Nombre", "Nombre:", 40, -1),
        c(ceRazonSocial, "Razon Social", "Razon Social:", 40),
        c(ceAnio, "Año", "Año:", 4),
        c(ceActividad, "Actividad", "Actividad:", 40),
        c(ceDomicilio, "Domicilio", "Domicilio:", 40),
        c(ceCodigoPostal, "Codigo Postal", "Cod. Postal:", 5),
        c(cePoblacion, "Poblacion", "Población:", 40),
        c(ceProvincia, "Provincia", "Provincia:", 25),
        c(cePais, "Pais", "País:", 25),
        c(ceTelefono1, "Telefono 1", "Telefono 1:", 17),
        c(ceTelefono2, "Telefono 2", "Telefono 2:", 17),
        c(ceFax, "Fax", "Fax:", 17),
        c(ceEmail, "E-Mail", "E-Mail:", 50),
        c(ceWeb, "Web", "Web:", 50),
        c(ceNif, "NIF", "N.I.F:", 15),
        c(ceAfiliacion, "Afiliacion", "Afiliación Seg. Social:", 15),
        c(ceRegistro, "Registro Mercantil", "Reg. Mercantil:", 80),
        c(ceImagen, "Archivo Imagen", "Archivo Imagen:", 100),
        c(ceNombreTitular, "NombreF", "Nombre:", 40),
        c(ceApellido1, "1apellido", "1 Apellido:", 40),
        c(ceApellido2, "2apellido", "2 Apellido:", 40),
    };
    // This 1 is a position in the list, not a field number. It reaches the name only because the
    // name is the second entry, so reordering the list would make another field mandatory.
    d.campos[1].obligatorio = true;
    // Code, year and postal code are numeric, and the holder's three names optional. Both flags
    // are assigned for each entry, so a value given to them in the lambda above would be
    // overwritten here.
    for (CampoFichero& f : d.campos) {
        f.numerico = f.indice == ceCodigo || f.indice == ceAnio || f.indice == ceCodigoPostal;
        // The holder's names come with an upgrade step that older files have not run.
        f.opcional = f.indice == ceNombreTitular || f.indice == ceApellido1 || f.indice == ceApellido2;
    }
    d.pestanas = {QStringLiteral("&General"), QStringLiteral("&Estadísticas"), QStringLiteral("&Acumulados")};
    d.registroUnico = true;
    d.duplicar = false;
    d.codigoNumerico = false;
    // The code typed for a new company is never looked up among the rows of
    // the open company's own table.
    d.mostrarCodigoExistente = false;
    d.abrirEnPrimero = true;
    return d;
}

// Loading starts in this body and not in the base constructor, because virtual calls made while
// the base part is being built do not yet reach the overrides of this class.
frmEmpresas::frmEmpresas(QWidget* padre) : VentanaFichero(DescripcionEmpresas(), padre)
{
    setObjectName(QStringLiteral("frmEmpresas"));
    cargar();
    if (QAction* a = toolFichero->findChild<QAction*>(QStringLiteral("actualizar")))
        a->setText(QStringLiteral("Actualiza"));
}

frmEmpresas::~frmEmpresas() = default;

// The database the window works from: the open company, or the template when none is open.
// crearNuevaEmpresa passes the same name to CrearNuevaEmpresa as its origin.
QString frmEmpresas::FicheroOrigen() const { return FicheroEmpresa.isEmpty() ? kPlantillaEmpresa : FicheroEmpresa; }

dao::Database frmEmpresas::abrirBase()
{
    if (!FicheroEmpresa.isEmpty())
        return VentanaFichero::abrirBase();
    // No company open: the window shows the template, which it never writes.
    if (!QFile::exists(RutaEnDatos(kPlantillaEmpresa)))
        CrearBasesIniciales();
    // The arguments follow DAO's OpenDatabase: not exclusive, and read-only.
    return dao::Database::OpenDatabase(kPlantillaEmpresa, false, true);
}

// ------------------------------------------------------------------ building

void frmEmpresas::crearControles()
{
    QGridLayout* r0 = rejilla(0);
    QWidget* p0 = r0->parentWidget();

    // Code and name side by side above the pages.
    {
        QGridLayout* arriba = rejilla(-1);
        // Label and field leave their old cells before they are added again, so that each widget
        // is held by one cell only.
        arriba->removeWidget(etiCampo[ceNombre]);
        arriba->removeWidget(campo(ceNombre));
        arriba->addWidget(etiCampo[ceNombre], 0, 2);
        arriba->addWidget(campo(ceNombre), 0, 3);
        // The spare width moves from column 1 to column 3: the code is capped at 70 pixels, so the
        // name takes what is left.
        arriba->setColumnStretch(1, 0);
        arriba->setColumnStretch(3, 1);
        campo(ceCodigo)->setMaximumWidth(70);
    }

    // A multi-line control outside the described fields. That is why leerExtra, limpiarExtra,
    // habilitarExtra and escribirExtra each handle it by hand; a change to how fields are shown or
    // saved has to be repeated there.
    Observaciones = new QPlainTextEdit(p0);
    // The 16 in the name is ceObservaciones.
    Observaciones->setObjectName(QStringLiteral("bdCampo16"));
    Observaciones->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Observaciones->setMinimumHeight(52);
    Observaciones->setMaximumHeight(70);
    Observaciones->setProperty("Tag", QStringLiteral("ULTIMO"));
    // The control is not among the described fields, so its edits are reported from here.
    connect(Observaciones, &QPlainTextEdit::textChanged, this, [this] { alCambiar(); });

    ImagenEmpresa = new QLabel(p0);
    ImagenEmpresa->setObjectName(QStringLiteral("ImagenEmpresa"));
    ImagenEmpresa->setToolTip(QStringLiteral("Vista previa de la imagen del título actual"));
    ImagenEmpresa->setFixedSize(150, 110);
    ImagenEmpresa->setFrameShape(QFrame::Panel);
    ImagenEmpresa->setFrameShadow(QFrame::Sunken);
    ImagenEmpresa->setAlignment(Qt::AlignCenter);

    // Beside the picture path: choose, open and remove the picture.
    const struct {
        // Points at the class member that is to receive the button, so the loop below can create
        // all three and still leave btnAbrir, btnEditar and btnBorrar set for colocarCampos and
        // habilitarExtra.
        QPushButton** boton;
        const char* nombre;
        const char* texto;
        const char* consejo;
        void (frmEmpresas::*pulsado)();
    } botonesImagen[] = {
        {&btnAbrir, "btnAbrir24", "Abrir", "Busca un archivo de imagen", &frmEmpresas::btnAbrir_Click},
        {&btnEditar, "btnEditar24", "Ver", "Edita el archivo de imagen", &frmEmpresas::btnEditar_Click},
        {&btnBorrar, "btnBorrar18", "Quitar", "Elimina el archivo de imagen", &frmEmpresas::btnBorrar_Click},
    };
    for (const auto& b : botonesImagen) {
        *b.boton = new QPushButton(QString::fromUtf8(b.texto), p0);
        (*b.boton)->setObjectName(QString::fromUtf8(b.nombre));
        (*b.boton)->setToolTip(QString::fromUtf8(b.consejo));
        (*b.boton)->setMinimumSize(64, 40);
        (*b.boton)->setFocusPolicy(Qt::NoFocus);
        // The buttons take no focus, so a click leaves the cursor in the field where the user was
        // typing.
        connect(*b.boton, &QPushButton::clicked, this, b.pulsado);
    }

    cmdVideoDemostrativo = new QPushButton(QStringLiteral("Video demostrativo"), p0);
    cmdVideoDemostrativo->setObjectName(QStringLiteral("cmdVideoDemostrativo"));
    cmdVideoDemostrativo->setMinimumHeight(48);
    cmdVideoDemostrativo->setFocusPolicy(Qt::NoFocus);
    // Without an address there is nothing to show.
    cmdVideoDemostrativo->setVisible(
        !LeerConfiguracion(QStringLiteral("Opciones"), QStringLiteral("VideoDemostrativo")).isEmpty());
    connect(cmdVideoDemostrativo, &QPushButton::clicked, this, &frmEmpresas::cmdVideoDemostrativo_Click);

    // The keyboard button picks the keypad or the keyboard by field.
    if (btnTeclado) {
        btnTeclado->setText(QStringLiteral("TECLADO"));
        // Drops the connections the base class made from this button to the window. Without this a
        // click would run the earlier handler as well as btnTeclado_Click.
        disconnect(btnTeclado, &QPushButton::clicked, this, nullptr);
        connect(btnTeclado, &QPushButton::clicked, this, &frmEmpresas::btnTeclado_Click);
    }

    // Mail and web look like links because a double click on them opens the address, see
    // dobleClic.
    for (int i : {ceEmail, ceWeb}) {
        campo(i)->setStyleSheet(QStringLiteral("color: blue;"));
        campo(i)->setCursor(Qt::PointingHandCursor);
    }
    campo(ceCodigoPostal)->setAlignment(Qt::AlignRight);
    // Has to come after the remarks, the preview, the picture buttons and the video button are
    // made, since it places all of them in the layouts.
    colocarCampos();

    // The statistics and accumulations of the company shown.
    PestanasHistorial::Registro reg{[this] { return textoCampo(ceCodigo); }, [this] { return textoCampo(ceNombre); },
                                    [this] { return HayRegistros() && !EnAlta() && !FicheroEmpresa.isEmpty(); }};
    // The functions in reg read the fields each time they are called, so the history follows the
    // record on screen without being told of a change. The third one says whether there is a saved
    // record of an open company to ask about. The object must exist before any record is shown or
    // cleared, because leerExtra's companions limpiarExtra and despuesDeLeer use it without a null
    // test.
    historial = new PestanasHistorial(DescripcionHistorialEmpresa(AjustesImportesEmpresa()), reg, this);
    historial->paginas = {1, 2, -1};
    historial->crear(rejilla(1), rejilla(2), nullptr);

    // Only the postal code and the picture path have work to do when left: filling in the province
    // and refreshing the preview.
    auto* salida = new FiltroSalidaCampo(this, [this](QObject* o) { salirDeCampo(o); });
    for (int i : {ceCodigoPostal, ceImagen})
        campo(i)->installEventFilter(salida);
    auto* doble = new FiltroDobleClic(this, [this](QObject* o) { dobleClic(o); });
    for (QWidget* w : std::initializer_list<QWidget*>{campo(ceEmail), campo(ceWeb), ImagenEmpresa})
        w->installEventFilter(doble);
    // Choosing the first page puts the focus on the legal name.
    connect(tabFichero, &QTabWidget::currentChanged, this, [this](int pagina) {
        // A disabled field cannot take the focus, hence the test.
        if (pagina == 0 && campo(ceRazonSocial)->isEnabled())
            campo(ceRazonSocial)->setFocus();
    });

    // Code, name, legal name, year, activity, address, postal code, town,
    // province, country, telephones, fax, mail, web, tax number,
    // affiliation, register, picture, remarks; the holder's given name and
    // surnames last.
    QWidget* anterior = campo(ceCodigo);
    for (int i : {ceNombre, ceRazonSocial, ceAnio, ceActividad, ceDomicilio, ceCodigoPostal, cePoblacion, ceProvincia,
                  cePais, ceTelefono1, ceTelefono2, ceFax, ceEmail, ceWeb, ceNif, ceAfiliacion, ceRegistro, ceImagen,
                  ceObservaciones, ceNombreTitular, ceApellido2, ceApellido1}) {
        // Index 16 has no line edit, so the remarks control stands in for it in the chain.
        QWidget* w = i == ceObservaciones ? static_cast<QWidget*>(Observaciones) : campo(i);
        // setTabOrder links one pair at a time, so each field is tied to the one before it and the
        // order of the list above is the order of the Tab key.
        setTabOrder(anterior, w);
        anterior = w;
    }
}

// Regroups the first page from the cells the fields already occupy. The page grid ends with three
// rows: the general data, the holder's group and the remarks with their buttons.
void frmEmpresas::colocarCampos()
{
    QGridLayout* r0 = rejilla(0);
    QWidget* p0 = r0->parentWidget();
    // Moves a field with its label: the label goes to the given column and the edit to the next
    // one, so a field takes two columns. Mail, for example, gets its label in column 2 and its
    // edit in column 3.
    auto mover = [&](QGridLayout* destino, int indice, int fila, int columna) {
        r0->removeWidget(etiCampo[size_t(indice)]);
        r0->removeWidget(campo(indice));
        destino->addWidget(etiCampo[size_t(indice)], fila, columna);
        destino->addWidget(campo(indice), fila, columna + 1);
    };

    auto* general = new QGridLayout;
    general->setVerticalSpacing(2);
    int fila = 0;
    // Two blocks of eight fields share rows 0 to 7, the first in columns 0 and 1, the second in
    // columns 2 and 3. A ninth field in either block would land on row 8, where the picture path
    // goes.
    for (int i : {ceRazonSocial, ceAnio, ceActividad, ceDomicilio, ceCodigoPostal, cePoblacion, ceProvincia, cePais})
        mover(general, i, fila++, 0);
    fila = 0;
    for (int i : {ceTelefono1, ceTelefono2, ceFax, ceEmail, ceWeb, ceNif, ceAfiliacion, ceRegistro})
        mover(general, i, fila++, 2);
    general->setColumnStretch(1, 3);
    general->setColumnStretch(3, 2);
    campo(ceAnio)->setMaximumWidth(80);
    campo(ceCodigoPostal)->setMaximumWidth(80);
    // Wide enough for what a salon writes there (a mail or web address whole).
    for (int i : {ceRazonSocial, ceActividad, ceDomicilio, cePoblacion, ceProvincia, cePais})
        campo(i)->setMinimumWidth(230);
    for (int i : {ceEmail, ceWeb, ceRegistro})
        campo(i)->setMinimumWidth(260);
    // The preview uses column 4 beside the first four rows, which leaves both field blocks their
    // width.
    general->addWidget(ImagenEmpresa, 0, 4, 4, 1, Qt::AlignTop | Qt::AlignHCenter);

    // The picture path with its three buttons.
    auto* ruta = new QHBoxLayout;
    r0->removeWidget(etiCampo[ceImagen]);
    r0->removeWidget(campo(ceImagen));
    general->addWidget(etiCampo[ceImagen], 8, 0);
    ruta->addWidget(campo(ceImagen), 1);
    for (QPushButton* b : {btnAbrir, btnEditar, btnBorrar})
        ruta->addWidget(b);
    // Spans columns 1 to 4, so the path and its buttons run under both blocks and the preview.
    general->addLayout(ruta, 8, 1, 1, 4);
    r0->addLayout(general, 0, 0, 1, 2);

    // The holder, when the company is a person.
    auto* titular = new QGroupBox(QStringLiteral("Titular (persona física)"), p0);
    auto* rt = new QGridLayout(titular);
    rt->setContentsMargins(6, 2, 6, 4);
    mover(rt, ceNombreTitular, 0, 0);
    mover(rt, ceApellido1, 0, 2);
    mover(rt, ceApellido2, 0, 4);
    for (int c : {1, 3, 5})
        rt->setColumnStretch(c, 1);
    r0->addWidget(titular, 1, 0, 1, 2);

    // The remarks, with the keyboard and the demonstration beside them.
    auto* notas = new QHBoxLayout;
    auto* etiNotas = new QLabel(QStringLiteral("Observaciones:"), p0);
    etiNotas->setBuddy(Observaciones);
    notas->addWidget(etiNotas, 0, Qt::AlignTop);
    notas->addWidget(Observaciones, 1);
    auto* botones = new QVBoxLayout;
    // The base class may not have made this button, as the same test in crearControles allows for.
    if (btnTeclado)
        botones->addWidget(btnTeclado);
    botones->addWidget(cmdVideoDemostrativo);
    botones->addStretch(1);
    notas->addLayout(botones);
    r0->addLayout(notas, 2, 0, 1, 2);
}

// ------------------------------------------------------------------ showing and writing

void frmEmpresas::leerExtra(const dao::Recordset& rs)
{
    campo(ceCodigoPostal)->setText(FormatearValor(ConvertirTextoALong(rs(QStringLiteral("Codigo Postal")).toString()), 99));
    Observaciones->setPlainText(FormatearValor(rs(QStringLiteral("Observaciones"))));
    // The path is taken from the field and not from rs, so the field must already hold this
    // record's value when this runs. A path that cannot be loaded brings up a message each time
    // the record is shown.
    if (textoCampo(ceImagen).isEmpty())
        ImagenEmpresa->clear();
    else
        CargarImagen();
}

void frmEmpresas::limpiarExtra()
{
    // Clearing the remarks fires textChanged and therefore alCambiar, the same as typing does.
    Observaciones->clear();
    ImagenEmpresa->clear();
    historial->limpiarTodo();
}

void frmEmpresas::despuesDeLeer()
{
    // The figures belong to the record shown: asked for again after each showing.
    historial->limpiarTodo();
}

void frmEmpresas::habilitarExtra(bool activo)
{
    // The remove button keeps its state.
    for (QWidget* w : std::initializer_list<QWidget*>{Observaciones, ImagenEmpresa, btnAbrir, btnEditar})
        w->setEnabled(activo);
    // Without a company open (the template shown) there are no figures to ask for.
    historial->habilitar(activo && !FicheroEmpresa.isEmpty());
}

void frmEmpresas::escribirExtra(dao::Recordset& rs)
{
    // Only the remarks are written here; the picture path is a described field and needs nothing
    // extra.
    rs.setValue(QStringLiteral("Observaciones"), Observaciones->toPlainText());
}

void frmEmpresas::despuesDeGuardar()
{
    // The shared options and the main window's caption follow the record.
    RecargarDatosEmpresa();
}

// Shows the picture named in the path field. It returns true for an empty path, which simply
// empties the preview, and false only when a path is given and no image can be read from it; the
// path text is left as typed in that case.
bool frmEmpresas::CargarImagen()
{
    const QString ruta = textoCampo(ceImagen);
    if (ruta.isEmpty()) {
        ImagenEmpresa->clear();
        return true;
    }
    // QImage reports no error of its own: a missing file and an unreadable format both end as a
    // null image.
    const QImage imagen(RutaEnDatos(ruta));
    if (imagen.isNull()) {
        ImagenEmpresa->clear();
        MostrarError(53, QStringLiteral("No se puede cargar la imagen ") + ruta);
        return false;
    }
    // The picture is fitted into the label less 4 pixels each way, 146 by 106, to leave room for
    // the sunken frame. A picture of 600 by 300 becomes 146 by 73, and one of 300 by 300 becomes
    // 106 by 106. Small pictures are enlarged in the same way.
    ImagenEmpresa->setPixmap(QPixmap::fromImage(
        imagen.scaled(ImagenEmpresa->size() - QSize(4, 4), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    return true;
}

// ------------------------------------------------------------------ creation mode

bool frmEmpresas::activarModo()
{
    // AltaRapida carries the code of the company to create; when it is empty the window stays in
    // its ordinary mode and false is returned.
    if (AltaRapida.isEmpty())
        return false;
    // The statistics and accumulations belong to a company already made.
    for (int i = 1; i < tabFichero->count(); ++i)
        tabFichero->setTabEnabled(i, false);
    // Year and code are written after this call, so that they go into the new record's blank
    // fields.
    iniciarAlta();
    campo(ceAnio)->setText(FormatearValor(qint32(Hoy().year())));
    // Lets events already waiting run first, so they cannot take the focus from the name once it
    // is set below.
    QCoreApplication::processEvents();
    campo(ceCodigo)->setText(AltaRapida);
    campo(ceNombre)->clear();
    campo(ceNombre)->setFocus();
    return true;
}

// ------------------------------------------------------------------ saving

bool frmEmpresas::guarda_registro()
{
    // A window without a record offers no save (only help and exit).
    if (!HayRegistros() && !CreandoEmpresa())
        return true;
    // Past this point there is a record to save or a company to create; the early exit reports
    // success because there was nothing to save.
    const QString titulo = descripcion().titulo;
    bool conservarPendientes = false;
    if (CreandoEmpresa()) {
        // The answer lives only in this call: if a check below stops the save, the next attempt
        // asks again.
        conservarPendientes = Mensaje(kPreguntaCopiar, Botones::SiNo, Icono::Pregunta,
                                      QStringLiteral("Copiar Albarares de Venta y de Compra"))
                              == Respuesta::Si;
        // The check returns true when the field is missing, so true here means the save is
        // refused. The code is checked only for a creation.
        if (ComprobarCampoObligatorio(campo(ceCodigo), etiCampo[ceCodigo], titulo))
            return false;
    }
    if (ComprobarCampoObligatorio(campo(ceNombre), etiCampo[ceNombre], titulo))
        return false;
    // A creation never reaches the base class's save, which would write to the database the window
    // has open.
    if (CreandoEmpresa())
        return crearNuevaEmpresa(conservarPendientes);
    return VentanaFichero::guarda_registro();
}

// Makes the company from the typed texts. It returns false, with the window still in creation
// mode, when the code is taken or the creation throws; on success the window is closed and a
// restart is queued.
bool frmEmpresas::crearNuevaEmpresa(bool conservarPendientes)
{
    const QString titulo = descripcion().titulo;
    // Copied before lee_registro below takes the window out of creation mode, because the final
    // message still needs the code and name that were typed.
    const QString codigo = textoCampo(ceCodigo);
    const QString nombre = textoCampo(ceNombre);
    if (ExisteBaseEmpresa(codigo)) {
        Mensaje(kCodigoYaExiste, Botones::Aceptar, Icono::Informacion, titulo);
        campo(ceCodigo)->setFocus();
        return false;
    }
    DatosNuevaEmpresa datos;
    datos.Codigo = codigo;
    datos.conservarPendientes = conservarPendientes;
    // Pairs each column name with the text on screen, in the table's order. The code is not in
    // that table: it travels apart in datos.Codigo.
    for (const auto& [indice, columna] : kColumnasCreacion)
        datos.campos.emplace_back(QString::fromUtf8(columna),
                                  indice == ceObservaciones ? Observaciones->toPlainText() : textoCampo(indice));
    try {
        // Lives only inside the try block, so it is destroyed before the catch body runs and the
        // error message does not appear under the wait cursor.
        const CursorEspera espera;
        CrearNuevaEmpresa(FicheroOrigen(), datos);
    } catch (const std::exception& e) {
        // Nothing was made: the window stays in creation mode with what was typed.
        MostrarFalloEmpresa(e, QStringLiteral("No se ha creado la empresa ") + codigo
                                   + QStringLiteral("; la empresa abierta sigue como estaba"));
        return false;
    }
    // The creation is over: the window leaves its mode, then closes, and
    // the program starts again to open the new company.
    lee_registro();
    Mensaje(QStringLiteral("Nueva Empresa ") + codigo + QStringLiteral(" - ") + nombre
                + QStringLiteral(" creada correctamente."),
            Botones::Aceptar, Icono::Informacion, QStringLiteral("Crear Nueva Empresa"));
    QCoreApplication::processEvents();
    close();
    // The restart is queued for the event loop, so it starts after this method and its callers
    // have returned. It hangs on qApp and captures nothing of the window, so it still runs if
    // closing has destroyed the window.
    QTimer::singleShot(0, qApp, [] {
        if (MenusVentanaPrincipal)
            MenusVentanaPrincipal->ReiniciarPrograma();
    });
    return true;
}

// ------------------------------------------------------------------ keys and fields

bool frmEmpresas::teclaDelControl(QKeyEvent* evento)
{
    // Enter in remarks that hold text makes a new line.
    return QApplication::focusWidget() == Observaciones && esIntro(evento)
           && !Observaciones->toPlainText().isEmpty();
}

// Returns true when the key has been dealt with. The history pages get the first chance at it, and
// what remains is Enter in the remarks.
bool frmEmpresas::teclaExtra(QKeyEvent* evento)
{
    if (historial->tecla(tabFichero->currentIndex(), evento))
        return true;
    // teclaDelControl leaves Enter to the control while it holds text, so the code below is meant
    // for remarks that are empty.
    if (QApplication::focusWidget() != Observaciones || !esIntro(evento))
        return false;
    // Enter in the empty last field offers the save.
    if ((CreandoEmpresa() || RegistroModificado())
        && Mensaje(PreguntaGuardarDatos(descripcion().palabras), Botones::SiNo, Icono::Pregunta, descripcion().titulo)
               == Respuesta::Si) {
        // The result is not needed: on failure the window stays as it is. The focus goes back to
        // the legal name only outside a creation, since a creation that succeeds has already
        // closed the window.
        guarda_registro();
        if (AltaRapida.isEmpty()) {
            tabFichero->setCurrentIndex(0);
            if (campo(ceRazonSocial)->isEnabled())
                campo(ceRazonSocial)->setFocus();
        }
    }
    // Reached whatever the answer was, and also when nothing had changed and no question was
    // asked: Enter counts as handled in each case.
    return true;
}

void frmEmpresas::salirDeCampo(QObject* objeto)
{
    // While a record is being loaded, focus changes must not rewrite the province or load a
    // picture.
    if (cargando())
        return;
    // The province follows the postal code only when the option ComprobarProvincia is exactly
    // "Si".
    if (objeto == campo(ceCodigoPostal)
        && LeerConfiguracion(QStringLiteral("Opciones"), QStringLiteral("ComprobarProvincia")) == QLatin1String("Si"))
        AsignarProvinciaCodigoPostal(campo(ceCodigoPostal), campo(ceProvincia));
    else if (objeto == campo(ceImagen))
        CargarImagen();
}

// Opens the mail program, the web page or the picture through the shell. The preview is tested for
// being enabled because an event filter sees a widget's mouse events before the widget discards
// them for being disabled.
void frmEmpresas::dobleClic(QObject* objeto)
{
    if (objeto == campo(ceEmail))
        EjecutarShell(QStringLiteral("mailto:") + textoCampo(ceEmail), QStringLiteral("open"));
    else if (objeto == campo(ceWeb))
        EjecutarShell(textoCampo(ceWeb), QStringLiteral("open"));
    else if (objeto == ImagenEmpresa && ImagenEmpresa->isEnabled())
        btnEditar_Click();
}

bool frmEmpresas::eventFilter(QObject* objeto, QEvent* evento)
{
    // Remembers the field last entered, which is where btnTeclado_Click will write. The event is
    // only observed and goes on to the base class in every case.
    if (evento->type() == QEvent::FocusIn) {
        if (objeto == Observaciones)
            UltimoCampo = ceObservaciones;
        // Positions in bdCampo are field numbers, and numbers without a control may be null, so
        // the pointer is tested first.
        for (size_t i = 0; i < bdCampo.size(); ++i)
            if (bdCampo[i] && bdCampo[i] == objeto)
                UltimoCampo = int(i);
    }
    return VentanaFichero::eventFilter(objeto, evento);
}

// ------------------------------------------------------------------ tools

void frmEmpresas::btnAbrir_Click()
{
    const QString f = ElegirFicheroAbrir(QStringLiteral("Abrir imagen"), textoCampo(ceImagen),
                                         QStringLiteral("Archivos de imagen (*.bmp *.gif *.jpg)"));
    // An empty name means no file was chosen, and the present picture stays.
    if (f.isEmpty())
        return;
    campo(ceImagen)->setText(f);
    // Setting the text from code does not make the field lose the focus, so salirDeCampo would not
    // refresh the preview.
    CargarImagen();
}

void frmEmpresas::btnEditar_Click()
{
    if (!textoCampo(ceImagen).isEmpty())
        EjecutarShell(RutaEnDatos(textoCampo(ceImagen)), QStringLiteral("open"));
}

void frmEmpresas::btnBorrar_Click()
{
    // Empties the preview and the path only. The picture file stays on disk, and the record keeps
    // its path until it is saved.
    ImagenEmpresa->clear();
    campo(ceImagen)->clear();
}

void frmEmpresas::btnTeclado_Click()
{
    if (UltimoCampo == 99)
        return;
    if (UltimoCampo == ceObservaciones) {
        if (!Observaciones->isEnabled())
            return;
        // No value means the keyboard was cancelled and the remarks stay. An empty text is a value
        // like any other, and it clears them.
        if (const std::optional<QString> t = MostrarTeclado(2, Observaciones->toPlainText())) {
            Observaciones->setPlainText(*t);
            Observaciones->setFocus();
            MoverFoco(Observaciones, true);
        }
        return;
    }
    QLineEdit* c = campo(UltimoCampo);
    // A field that cannot be typed into cannot be through the keyboard either.
    if (!c || !c->isEnabled())
        return;
    // The code and the year on the numeric keypad, the rest on the keyboard.
    const bool numero = UltimoCampo == ceCodigo || UltimoCampo == ceAnio;
    std::optional<QString> texto =
        numero ? PedirCifraTeclado(this, QStringLiteral("1"), c->text()) : MostrarTeclado(2, c->text());
    if (!texto)
        return;
    // The keypad shows its figure with thousands ("2.025"): a code or a year
    // is written in plain digits.
    if (numero)
        if (const std::optional<double> cifra = LeerNumeroRegional(*texto))
            texto = QString::number(qint64(*cifra));
    // For a code or year this is the plain whole number: "2.025" is read as 2025 and written
    // "2025", with any decimals dropped. A text that cannot be read as a number goes in just as
    // the keypad returned it.
    c->setText(*texto);
    c->setFocus();
    MoverFoco(c, true);
}

void frmEmpresas::cmdVideoDemostrativo_Click()
{
    // The address is read again at each click, while the button's visibility was settled once when
    // the window was built. An address removed meanwhile makes the click do nothing.
    const QString direccion = LeerConfiguracion(QStringLiteral("Opciones"), QStringLiteral("VideoDemostrativo"));
    if (!direccion.isEmpty())
        EjecutarShell(direccion, QStringLiteral("open"));
}

} // namespace brv
