/*
 * Builds the controls that several record windows share, and also fills, checks and saves some of
 * them. A field goes by its index in the window: kCamposPersona maps it to a column and caption,
 * v.campo and v.etiCampo to its widgets, and `compuestos` to a row that replaces its bare box. The
 * layout functions move widgets out of the page's first grid, so those rows must be built before
 * the fields are placed. At run time one filter turns a left box into its index, which
 * SalirDeCampoPersona can handle. Before a save, ComprobarDatosPersonaFicha checks the values and
 * EscribirIdentificadoresPersona stores three of them.
 */
#include "masters/ventanas/ControlesPersona.h"

#include "core/Dialogos.h"
#include "core/ModGlobales.h"
#include "core/RegistroVentanas.h"
#include "core/Rutas.h"
#include "core/UtilidadesSistema.h"
#include "core/modErrores.h"
#include "core/modFormatos.h"
#include "core/ventanas/AbrirFicha.h"
#include "core/ventanas/CamposEspana.h"
#include "masters/ComprobacionesFicha.h"
#include "masters/modClientes.h"
#include "platform/settings/Configuracion.h"
#include "treasury/BIC.h"
#include "treasury/CuentaBancaria.h"
#include "ui/SalidaCampo.h"
#include "ui/VentanaFichero.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QUrl>

namespace brv {

namespace {

// `indice` is the field's place in the window's bdCampo, not its place in the table below; the
// other members are handed on to CampoFichero as they are.
struct CampoPersonaFicha {
    int indice;
    const char* columna;
    const char* etiqueta;
    int longitud;
    bool cifras;
};
// The indices have gaps (9, 13 and 14 are absent, for example), so a field is found by comparing
// `indice`, never by subscript. Captions repeat, as "Domicilio:" does for 3, 28 and 37, so only
// the index or the column tells two fields apart.
constexpr CampoPersonaFicha kCamposPersona[] = {
    {0, "Codigo", "Código:", 6, true},
    {1, "Razon Social", "Razón Social:", 40, false},
    {2, "Titular", "Titular:", 40, false},
    {3, "Domicilio", "Domicilio:", 40, false},
    {4, "Codigo Postal", "Cod. Postal:", 5, true},
    {5, "Poblacion", "Población:", 40, false},
    {6, "Provincia", "Provincia:", 25, false},
    {7, "Pais", "País:", 25, false},
    {8, "Telefono 1", "Telefono 1:", 17, false},
    {10, "Fax", "Fax:", 17, false},
    {11, "E-Mail", "E-Mail:", 50, false},
    {12, "Web", "Web:", 50, false},
    {15, "Persona Contacto", "P. Contacto:", 40, false},
    {16, "Telefono Contacto", "Tel. Contacto:", 17, false},
    {18, "Archivo Imagen", "Archivo Imagen:", 100, false},
    {21, "Tabla Descuento", "Tabla Dto. (0-9):", 1, true},
    {22, "Descuento PP", "Descuento P.P.", 6, false},
    {24, "Forma de Pago", "Forma de Pago:", 2, true},
    {25, "Dia Pago 1", "Dia Pago 1:", 2, true},
    {26, "Dia Pago 2", "Dia Pago 2:", 2, true},
    {27, "Banco", "Banco:", 40, false},
    {28, "Domicilio Banco", "Domicilio:", 40, false},
    {29, "Codigo Postal Banco", "Cod. Postal:", 5, true},
    {30, "Poblacion Banco", "Población:", 40, false},
    {31, "Provincia Banco", "Provincia:", 25, false},
    {32, "Pais Banco", "País:", 25, false},
    {33, "Entidad", "Entidad:", 4, false},
    {34, "Sucursal", "Sucursal:", 4, false},
    {35, "DC", "D.C:", 2, false},
    {36, "Cuenta", "Cuenta:", 10, false},
    {37, "Domicilio Envio", "Domicilio:", 40, false},
    {38, "Codigo Postal Envio", "Cod. Postal:", 5, true},
    {39, "Poblacion Envio", "Población:", 40, false},
    {40, "Provincia Envio", "Provincia:", 25, false},
    {41, "Pais Envio", "País:", 25, false},
    {42, "Antiguedad", "Antigüedad:", 10, false},
    {43, "Riesgo", "Riesgo Máximo:", 14, false},
    {44, "Aviso", "Mensaje Aviso:", 40, false},
    {48, "IBAN", "IBAN:", 4, false},
    {50, "BIC", "BIC:", 11, false},
};

} // namespace

void AnadirCamposPersona(std::vector<CampoFichero>& campos, std::initializer_list<int> indices, int pestana)
{
    // The outer loop runs over the request, not the table, so {8, 4} appends 8 and then 4. An
    // index missing from the table, such as 9, adds nothing and raises no error; one given twice
    // is appended twice.
    for (int i : indices)
        for (const CampoPersonaFicha& c : kCamposPersona)
            if (c.indice == i)
                campos.push_back(CampoFichero{i, QString::fromUtf8(c.columna), QString::fromUtf8(c.etiqueta),
                                              c.longitud, i == 1, c.cifras, pestana});
}

void CompletarDescripcionPersona(DescripcionFichero& d)
{
    d.columnas = {{QStringLiteral("Cod."), QStringLiteral("Codigo"), 900, 6},
                  {QStringLiteral("Razon Social"), QStringLiteral("Razon Social"), 2400}};
    d.pestanas = {QStringLiteral("Datos &Generales"), QStringLiteral("Datos &Comerciales"), QStringLiteral("&Varios"),
                  QStringLiteral("&Estadísticas"), QStringLiteral("&Acumulados"), QStringLiteral("&Documentos")};
    // This counts from the front of `pestanas`, so the record pages must stay ahead of the history
    // pages there.
    d.pestanasRegistro = 3;
    d.codigosProtegidos = {0};
    d.ordenNombre = true;
    d.preguntarAntesDeDejarAlta = true;
}

void ColocarColumnaFicha(const VentanaFichero& v, QGridLayout* origen, QGridLayout* destino,
                         const std::vector<int>& indices, const std::map<int, QLayout*>& compuestos, int columna,
                         int fila)
{
    for (int i : indices) {
        // The caption is subscripted and the box is used without a null test: each index must be a
        // field that the window has created.
        QLabel* eti = v.etiCampo[size_t(i)];
        QLineEdit* ed = v.campo(i);
        // A widget may belong to one layout only, so both leave the old grid before they are
        // placed. This matters for composed rows too: CrearBusquedaFicha and
        // CrearBotonesImagenFicha add the box to their row without taking it from the page. If
        // CuentaEnLineaFicha has already removed it, the call does nothing.
        origen->removeWidget(eti);
        origen->removeWidget(ed);
        destino->addWidget(eti, fila, columna);
        if (auto it = compuestos.find(i); it != compuestos.end())
            destino->addLayout(it->second, fila, columna + 1);
        else
            destino->addWidget(ed, fila, columna + 1);
        ++fila;
    }
    // The box column takes the spare width, so the captions keep their natural size.
    destino->setColumnStretch(columna + 1, 1);
}

void ColocarCamposFicha(const VentanaFichero& v, QGridLayout* origen, QGridLayout* destino,
                        const std::vector<int>& indices, const std::map<int, QLayout*>& compuestos, int filaInicial)
{
    // The left column takes the odd one out.
    const auto mitad = indices.begin() + std::ptrdiff_t(indices.size() + 1) / 2;
    // Five indices split as (5 + 1) / 2 = 3, so 37 to 41 puts 37, 38 and 39 on the left and 40 and
    // 41 on the right. Each side uses two grid columns, which is why the right one starts at
    // column 2.
    ColocarColumnaFicha(v, origen, destino, {indices.begin(), mitad}, compuestos, 0, filaInicial);
    ColocarColumnaFicha(v, origen, destino, {mitad, indices.end()}, compuestos, 2, filaInicial);
}

QHBoxLayout* CuentaEnLineaFicha(const VentanaFichero& v, QGridLayout* origen, int entidad, int sucursal, int dc,
                                int cuenta)
{
    // The line has no parent yet: it belongs to the caller until it is added to another layout,
    // usually through `compuestos`.
    auto* linea = new QHBoxLayout;
    for (int i : {entidad, sucursal, dc, cuenta}) {
        QLabel* eti = v.etiCampo[size_t(i)];
        origen->removeWidget(eti);
        origen->removeWidget(v.campo(i));
        linea->addWidget(eti);
        // The stretch factors give the number three parts of the spare width for one part to each
        // of the other boxes.
        linea->addWidget(v.campo(i), i == cuenta ? 3 : 1);
    }
    return linea;
}

BusquedaFicha CrearBusquedaFicha(QLineEdit* ed, int indice, const QString& tabla, const QString& consejo)
{
    BusquedaFicha f;
    f.fila = new QHBoxLayout;
    ed->setMaximumWidth(56);
    f.fila->addWidget(ed);
    f.boton = new QPushButton(QStringLiteral("..."), ed->parentWidget());
    f.boton->setObjectName(QStringLiteral("btnBuscar%1").arg(indice));
    f.boton->setToolTip(consejo);
    f.boton->setMinimumSize(44, 32);
    f.boton->setMaximumWidth(48);
    f.boton->setFocusPolicy(Qt::NoFocus);
    f.fila->addWidget(f.boton);
    f.nombre = new QLabel(ed->parentWidget());
    f.nombre->setObjectName(QStringLiteral("etiNombre%1").arg(indice));
    f.nombre->setFrameShape(QFrame::Panel);
    f.nombre->setFrameShadow(QFrame::Sunken);
    f.nombre->setMinimumWidth(96);
    f.fila->addWidget(f.nombre, 1);
    // The handler copies the label's pointer because `f` is a local that is gone when the click
    // comes. With `ed` as its context, the connection ends when the box is destroyed.
    QLabel* nombre = f.nombre;
    QObject::connect(f.boton, &QPushButton::clicked, ed, [ed, nombre, tabla] {
        AbrirBusqueda(ed, nombre, tabla, QStringLiteral("Codigo"), QStringLiteral("Nombre"), true);
    });
    return f;
}

NotasFicha CrearNotasFicha(QWidget* padre)
{
    NotasFicha n;
    n.linea = new QHBoxLayout;
    auto* eti = new QLabel(QStringLiteral("Observaciones:"), padre);
    n.notas = new QPlainTextEdit(padre);
    // Field 19 is not in kCamposPersona: this box holds several lines and is made here, so
    // AnadirCamposPersona cannot supply it.
    n.notas->setObjectName(QStringLiteral("bdCampo19"));
    n.notas->setMinimumHeight(44);
    n.notas->setMaximumHeight(80);
    eti->setBuddy(n.notas);
    n.linea->addWidget(eti, 0, Qt::AlignTop);
    n.linea->addWidget(n.notas, 1);
    n.anotaciones = CrearBotonFicha(padre, QStringLiteral("Ano&taciones (F10)"), QStringLiteral("btnAnotaciones"), 130);
    n.linea->addWidget(n.anotaciones, 0, Qt::AlignTop);
    return n;
}

QLabel* CrearImagenFicha(QWidget* padre, const QString& nombre, const QString& consejo)
{
    auto* l = new QLabel(padre);
    l->setObjectName(nombre);
    l->setToolTip(consejo);
    l->setFixedSize(110, 110);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    // The picture is stretched to fill the square, so one that is not square loses its
    // proportions.
    l->setScaledContents(true);
    return l;
}

BotonesImagenFicha CrearBotonesImagenFicha(QLineEdit* ruta, QWidget* padre)
{
    BotonesImagenFicha b;
    b.linea = new QHBoxLayout;
    b.linea->addWidget(ruta, 1);
    ruta->setMinimumWidth(64);
    const struct {
        // A reference to the pointer inside `b`: assigning d.boton in the loop fills b.abrir,
        // b.editar and b.borrar in turn. It works through a const `d` because the constness does
        // not reach what the reference names.
        QPushButton*& boton;
        const char* texto;
        const char* nombre;
        const char* consejo;
    } botones[] = {{b.abrir, "Abrir", "btnAbrir18", "Busca un archivo de imagen"},
                   {b.editar, "Ver", "btnEditar18", "Edita el archivo de imagen"},
                   {b.borrar, "Quitar", "btnBorrar18", "Elimina el archivo de imagen"}};
    for (const auto& d : botones) {
        d.boton = new QPushButton(QString::fromUtf8(d.texto), padre);
        d.boton->setObjectName(QString::fromLatin1(d.nombre));
        d.boton->setToolTip(QString::fromUtf8(d.consejo));
        d.boton->setMinimumSize(48, 36);
        d.boton->setMaximumWidth(60);
        d.boton->setFocusPolicy(Qt::NoFocus);
        b.linea->addWidget(d.boton);
    }
    return b;
}

void MostrarImagenFicha(QLabel* vista, const QImage& imagen)
{
    if (imagen.isNull())
        vista->clear();
    else
        vista->setPixmap(QPixmap::fromImage(imagen));
}

bool CargarImagenFicha(const QString& ruta, QImage& imagen, QLabel* vista)
{
    if (ruta.isEmpty()) {
        imagen = QImage();
        MostrarImagenFicha(vista, imagen);
        return true;
    }
    // The file is read into a separate image first, so a failed load leaves both `imagen` and the
    // label untouched and the two still agree.
    QImage nueva(RutaEnDatos(ruta));
    if (nueva.isNull()) {
        MostrarError(53, QStringLiteral("No se puede cargar la imagen %1").arg(ruta));
        return false;
    }
    imagen = nueva;
    MostrarImagenFicha(vista, imagen);
    return true;
}

QString ElegirImagenFicha(const QString& actual)
{
    return ElegirFicheroAbrir(QStringLiteral("Abrir imagen"), actual,
                              QStringLiteral("Archivos de imagen (*.bmp *.gif *.jpg)"));
}

bool EsImagenFicha(const QString& ruta)
{
    // Blanks are trimmed for this test only; the path is then resolved exactly as it was given.
    if (ruta.trimmed().isEmpty())
        return false;
    const QFileInfo info(RutaEnDatos(ruta));
    // A program is never opened, whatever its content.
    if (!info.isFile() || info.isExecutable())
        return false;
    // The desktop chooses what opens a file by its name: only a picture's name.
    const QByteArray sufijo = info.suffix().toLower().toLatin1();
    // The suffix is what follows the last dot, in lower case: "foto.JPG" gives "jpg", while
    // "foto.jpg.exe" gives "exe" and is refused. The accepted list is the one that the installed
    // Qt image plugins report.
    if (sufijo.isEmpty() || !QImageReader::supportedImageFormats().contains(sufijo))
        return false;
    // And by its content, never by its name alone.
    QFile f(info.absoluteFilePath());
    // Passing the open file makes Qt detect the format from its bytes. A file that cannot be
    // opened counts as no picture.
    return f.open(QIODevice::ReadOnly) && !QImageReader::imageFormat(&f).isEmpty();
}

bool AbrirImagenFicha(const QString& ruta)
{
    // An empty path is answered here without a message; left to EsImagenFicha it would be refused
    // as a file that is no picture.
    if (ruta.trimmed().isEmpty())
        return false;
    if (!EsImagenFicha(ruta)) {
        Mensaje(QStringLiteral("El archivo %1 no es una imagen: no se abre.").arg(ruta), Botones::Aceptar,
                Icono::Informacion);
        return false;
    }
    // The path is made absolute so that it does not depend on the current folder. The true
    // returned afterwards means that the opening was requested, not that a viewer started.
    EjecutarShell(QFileInfo(RutaEnDatos(ruta)).absoluteFilePath());
    return true;
}

QString DireccionCorreoFicha(const QString& correo)
{
    // Characters that would end or split the address are encoded: "?" becomes %3F, "&" becomes %26
    // and a comma %2C. The result is plain ASCII, so fromLatin1 loses nothing.
    return QStringLiteral("mailto:") + QString::fromLatin1(QUrl::toPercentEncoding(correo.trimmed(), "@"));
}

bool AjusteSiFicha(const char* seccion, const char* clave)
{
    // The comparison is case sensitive: "SI" or "si" counts as not set.
    return LeerConfiguracion(QString::fromLatin1(seccion), QString::fromLatin1(clave)) == QLatin1String("Si");
}

void ComprobarCuentaAlSalir(QLineEdit* entidad, QLineEdit* sucursal, QLineEdit* dc, QLineEdit* cuenta)
{
    // The decision is made in RevisarDigitosControl and only applied here: a non-empty `escribir`
    // goes into the box, and `error` only shows the message. The setting is asked for on each
    // call.
    const RevisionDigitosControl r = RevisarDigitosControl(
        CuentaBancaria{entidad->text(), sucursal->text(), dc->text(), cuenta->text()}, AjusteSiFicha("Opciones", "ComprobarDC"));
    if (!r.escribir.isEmpty())
        dc->setText(r.escribir);
    // Typed digits are never replaced unasked: the user corrects them.
    if (r.error)
        Mensaje(kErrorDigitoControl, Botones::Aceptar, Icono::Critico);
}

void MostrarOtraMonedaFicha(QLabel* etiqueta, const QString& importe)
{
    if (!etiqueta)
        return;
    // The test for zero also protects the division below.
    if (!MonedaDual || CambioMonedaSecundaria == 0) {
        etiqueta->clear();
        return;
    }
    const double v = ConvertirTextoASingle(importe);
    // The rate is the number of units of currency 1 in one unit of the other. With a rate of 2, an
    // amount of 10 shows as 5 when currency 1 is the main one, and as 20 otherwise.
    etiqueta->setText(MonedaPrincipal == 1 ? FormatearValor(v / CambioMonedaSecundaria, 2)
                                           : FormatearValor(v * CambioMonedaSecundaria, 1));
}

QAction* AnadirBotonPlantilla(QToolBar* barra, const QString& nombre, const QString& consejo,
                              std::function<void()> accion)
{
    // If no action is named "duplicar" this stays null, and insertAction then puts the button at
    // the end of the bar.
    QAction* antes = nullptr;
    for (QAction* a : barra->actions())
        if (a->objectName() == QLatin1String("duplicar"))
            antes = a;
    auto* plantilla = new QAction(QStringLiteral("Plantilla"), barra);
    plantilla->setObjectName(nombre);
    plantilla->setToolTip(consejo);
    barra->insertAction(antes, plantilla);
    // The bar creates the button's widget when the action is inserted, so its size can only be set
    // after that.
    if (QWidget* b = barra->widgetForAction(plantilla))
        b->setMinimumSize(56, 48);
    QObject::connect(plantilla, &QAction::triggered, barra, std::move(accion));
    return plantilla;
}

void AbrirPlantillaFicha(const QString& tabla, const QString& codigo)
{
    AperturaVentana a;
    a.tabla = tabla;
    a.CodigoBusqueda = codigo;
    a.modal = true;
    AbrirVentanaRegistrada(QStringLiteral("frm_Documentos"), a);
}

void CompletarBancoDeEntidad(QLineEdit* entidad, QLineEdit* bic, QLineEdit* banco)
{
    const QString codigo = entidad->text();
    // Each box is tested by itself, so a BIC typed by hand does not keep the bank's name from
    // being filled in, nor the other way round.
    if (bic->text().isEmpty())
        bic->setText(BuscarBic(codigo, true));
    if (banco->text().isEmpty())
        banco->setText(NombreBanco(codigo));
}

void CalcularIbanFicha(QLineEdit* entidad, QLineEdit* sucursal, QLineEdit* dc, QLineEdit* cuenta, QLineEdit* iban,
                       const QString& titulo)
{
    // The parts are joined without separators and in this order: with the lengths in
    // kCamposPersona, 4 + 4 + 2 + 10 = 20 characters. Only the prefix is written to `iban`, a
    // four-character field; the account stays in its own boxes. An empty answer leaves `iban` as
    // it was.
    if (const std::optional<QString> prefijo =
            PedirPrefijoIban(entidad->text() + sucursal->text() + dc->text() + cuenta->text(), titulo))
        iban->setText(*prefijo);
}

bool ComprobarDatosPersonaFicha(VentanaFichero& v, const CamposPersona& c)
{
    const CuentaBancaria cuenta{v.textoCampo(c.entidad), v.textoCampo(c.sucursal), v.textoCampo(c.dc),
                                v.textoCampo(c.cuenta)};
    // At most one refusal comes back, so a record with several wrong values is corrected one
    // message at a time.
    const std::optional<RechazoPersona> r =
        RechazoDatosPersona(v.textoCampo(c.nif), cuenta, v.textoCampo(c.iban), v.textoCampo(c.bic));
    if (!r)
        return true;
    Mensaje(r->motivo, Botones::Aceptar, Icono::Critico, v.descripcion().titulo);
    // The switch translates the refused kind of datum into this window's own index, since the
    // caller chooses the indices in CamposPersona. The starting value covers a kind without a
    // case.
    int indice = c.nif;
    switch (r->campo) {
    case CampoPersona::Nif: indice = c.nif; break;
    case CampoPersona::DigitosControl: indice = c.dc; break;
    case CampoPersona::Cuenta: indice = c.cuenta; break;
    case CampoPersona::Iban: indice = c.iban; break;
    case CampoPersona::Bic: indice = c.bic; break;
    }
    // The page is turned before the focus is given, as a field on a hidden page could not show it.
    // Fields with page -1 sit above the pages and need no turn.
    for (const CampoFichero& f : v.descripcion().campos)
        if (f.indice == indice && f.pestana >= 0)
            v.tabFichero->setCurrentIndex(f.pestana);
    if (QLineEdit* campo = v.campo(indice))
        campo->setFocus();
    return false;
}

void AlSalirDeCamposFicha(VentanaFichero& v, std::function<void(int)> alSalir)
{
    // One filter serves all the boxes and finds the index by comparing pointers with bdCampo. It
    // is a child of the window, so the captured reference to `v` lasts as long as the filter does.
    auto* filtro = new FiltroSalidaCampo(&v, [&v, alSalir = std::move(alSalir)](QObject* objeto) {
        for (size_t i = 0; i < v.bdCampo.size(); ++i)
            if (v.bdCampo[i] && v.bdCampo[i] == objeto)
                alSalir(int(i));
    });
    // Only boxes that exist now get the filter, so this must be called after the window has
    // created its fields. Qt runs the filter installed last first, so it acts ahead of those
    // already on the box.
    for (QLineEdit* c : v.bdCampo)
        if (c)
            c->installEventFilter(filtro);
}

bool SalirDeCampoPersona(VentanaFichero& v, int indice)
{
    switch (indice) {
    // Field 4 fills province 6 and field 29 fills province 31. The shipping postal code (38) is
    // not handled here and answers false. With the setting off the answer is still true: the field
    // is known, there is just nothing to do.
    case 4:
    case 29:
        if (AjusteSiFicha("Opciones", "ComprobarProvincia"))
            AsignarProvinciaCodigoPostal(v.campo(indice), v.campo(indice == 4 ? 6 : 31));
        return true;
    case 22:
    case 43:
        // An empty box stays empty instead of turning into a zero.
        if (!v.textoCampo(indice).isEmpty())
            v.campo(indice)->setText(FormatearValor(float(ConvertirTextoASingle(v.textoCampo(indice)))));
        return true;
    case 33:
        CompletarBancoDeEntidad(v.campo(33), v.campo(50), v.campo(27));
        return true;
    // The account is checked on leaving its last part only; leaving the branch (34) or the control
    // digits (35) answers false.
    case 36:
        ComprobarCuentaAlSalir(v.campo(33), v.campo(34), v.campo(35), v.campo(36));
        return true;
    default:
        return false;
    }
}

QObject* EnlacesFicha(QObject* dueno, QLineEdit* correo, QLineEdit* web, std::function<void(QObject*)> otro)
{
    auto* filtro = new FiltroDobleClic(dueno, [correo, web, otro = std::move(otro)](QObject* objeto) {
        // The null tests come first because either link may be missing. Blanks alone count as
        // empty here, since DireccionCorreoFicha would trim them and leave a bare "mailto:".
        if (correo && objeto == correo) {
            if (!correo->text().trimmed().isEmpty())
                EjecutarShell(DireccionCorreoFicha(correo->text()));
        } else if (web && objeto == web) {
            if (!web->text().isEmpty())
                EjecutarShell(web->text());
        } else if (otro) {
            otro(objeto);
        }
    });
    // Only the two links get the filter here; the caller must install the returned one on other
    // controls for `otro` to be called. `dueno` owns it, so the caller does not delete it.
    for (QLineEdit* c : {correo, web})
        if (c) {
            c->setStyleSheet(QStringLiteral("color: blue;"));
            c->setCursor(Qt::PointingHandCursor);
            c->installEventFilter(filtro);
        }
    return filtro;
}

QPushButton* CrearBotonFicha(QWidget* padre, const QString& texto, const QString& nombre, int ancho)
{
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(nombre);
    b->setMinimumSize(ancho, 48);
    // A click then leaves the focus in the field being edited, so pressing the button is not in
    // itself a way of leaving that field.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

namespace {

QComboBox* listaFicha(QWidget* padre, const char* nombre, const QStringList& entradas, int inicial)
{
    auto* l = new QComboBox(padre);
    l->setObjectName(QString::fromLatin1(nombre));
    l->addItems(entradas);
    // The first choice is made before the list is returned, so a handler that the caller connects
    // later does not take it for a change by the user.
    l->setCurrentIndex(inicial);
    l->setMinimumHeight(32);
    return l;
}

} // namespace

QComboBox* CrearListaImpuestos(QWidget* padre)
{
    // The 1 is a position in EntradasImpuestos, not a stored code: reordering those entries
    // changes the regime a new list starts with. The 0 of the carriage list works the same way.
    return listaFicha(padre, "comImpuestos", EntradasImpuestos(), 1);
}

QComboBox* CrearListaPortes(QWidget* padre)
{
    return listaFicha(padre, "comPortes", EntradasPortes(), 0);
}

void MostrarImpuestosPortes(const dao::Recordset& rs, QComboBox* impuestos, QComboBox* portes)
{
    // The record holds codes and the lists hold positions. EntradaImpuestos and EntradaPortes
    // convert on reading, CodigoImpuestos and CodigoPortes on writing, so each pair must stay the
    // inverse of the other.
    if (const int e = EntradaImpuestos(rs(QStringLiteral("Impuestos"))); e >= 0)
        impuestos->setCurrentIndex(e);
    portes->setCurrentIndex(EntradaPortes(rs(QStringLiteral("Portes"))));
}

void EscribirImpuestosPortes(dao::Recordset& rs, const QComboBox* impuestos, const QComboBox* portes)
{
    // A list with nothing chosen has index -1, which stands for no entry.
    if (impuestos->currentIndex() >= 0)
        rs.setValue(QStringLiteral("Impuestos"), CodigoImpuestos(impuestos->currentIndex()));
    rs.setValue(QStringLiteral("Portes"), CodigoPortes(portes->currentIndex()));
}

void MostrarCodigosPostalesPersona(VentanaFichero& v, const dao::Recordset& rs)
{
    // The codes are read as numbers, which have no leading zeros; the format puts them back, so
    // 1001 shows as 01001. All three fields must exist in the window.
    for (const auto& [indice, columna] : {std::pair{4, "Codigo Postal"}, std::pair{29, "Codigo Postal Banco"},
                                          std::pair{38, "Codigo Postal Envio"}})
        v.campo(indice)->setText(FormatearValor(rs(QString::fromLatin1(columna)).toInt(), 99));
}

void EscribirIdentificadoresPersona(const VentanaFichero& v, dao::Recordset& rs, const CamposPersona& c)
{
    // The capitals are made only on the way to the record; the boxes keep the text as typed.
    rs.setValue(QStringLiteral("NIF"), v.textoCampo(c.nif).toUpper());
    rs.setValue(QStringLiteral("IBAN"), v.textoCampo(c.iban).toUpper());
    rs.setValue(QStringLiteral("BIC"), v.textoCampo(c.bic).toUpper());
}

QComboBox* CrearPaginaEnvioPersona(VentanaFichero& v, QGridLayout* pagina, const std::map<int, QLayout*>& compuestos)
{
    // The new frames are children of the page, so `pagina` must already be set on its widget.
    QWidget* p = pagina->parentWidget();
    auto* envio = new QGroupBox(QStringLiteral("Datos de Envío"), p);
    auto* re = new QGridLayout(envio);
    QComboBox* portes = CrearListaPortes(envio);
    re->addWidget(new QLabel(QStringLiteral("Portes:"), envio), 0, 0);
    re->addWidget(portes, 0, 1);
    // Row 0 of the frame holds the carriage list, so the fields start at row 1. They leave
    // `pagina` before the frame is put there, which keeps the frame from sharing cells with them.
    ColocarCamposFicha(v, pagina, re, {37, 38, 39, 40, 41}, compuestos, 1);
    pagina->addWidget(envio, 0, 0, 1, 2);
    auto* varios = new QGroupBox(QStringLiteral("Varios"), p);
    auto* rv = new QGridLayout(varios);
    // Three fields split as (3 + 1) / 2 = 2: 42 and 43 on the left, 44 on the right.
    ColocarCamposFicha(v, pagina, rv, {42, 43, 44}, compuestos, 0);
    pagina->addWidget(varios, 1, 0, 1, 2);
    return portes;
}

QPushButton* AnadirBotonCalculoIban(QGridLayout* rejilla, QWidget* padre)
{
    QPushButton* b = CrearBotonFicha(padre, QStringLiteral("Calcular IBAN"), QStringLiteral("cmdCalculoIban"), 130);
    // rowCount gives the first free row only once the bank fields are in the grid, so call this
    // after placing them. Column 3 is the right-hand box column that ColocarCamposFicha uses.
    rejilla->addWidget(b, rejilla->rowCount(), 3, Qt::AlignRight);
    return b;
}

} // namespace brv
