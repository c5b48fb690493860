/*
 * Edits the customer record in a window built on VentanaFichero. DescripcionClientes lists the
 * fields and their columns, crearControles places them on the pages and adds what the list lacks,
 * and leerExtra, limpiarExtra, habilitarExtra and escribirExtra treat those additions along with
 * the plain fields. Leaving a field passes through salirDeCampo, and keys through teclaExtra. The
 * same window can also be opened by the point of sale to add one customer: AltaTPV switches that
 * mode on, Resultado1 and Eleccion carry the chosen code out, and AbrirAltaClienteTpvVentana waits
 * for them.
 */
#include "masters/ventanas/frmClientes.h"

#include "core/Dialogos.h"
#include "core/ImagenEscalada.h"
#include "core/ModClaves.h"
#include "core/ModGlobales.h"
#include "core/RegistroVentanas.h"
#include "core/Reloj.h"
#include "core/Rutas.h"
#include "core/UtilidadesSistema.h"
#include "core/modErrores.h"
#include "core/modFormatos.h"
#include "core/ventanas/AbrirFicha.h"
#include "core/ventanas/CamposEspana.h"
#include "core/ventanas/ControlesComunes.h"
#include "core/ventanas/Teclado.h"
#include "core/ventanas/VentanaPrincipal.h"
#include "masters/ComprobacionesFicha.h"
#include "masters/HistorialClientes.h"
#include "masters/modClientes.h"
#include "masters/ventanas/ControlesPersona.h"
#include "masters/ventanas/NotasMaestro.h"
#include "platform/settings/Configuracion.h"
#include "printing/modImportes.h"
#include "ui/PestanasHistorial.h"
#include "ui/SalidaCampo.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>

#include <algorithm>

namespace brv {

namespace {

// The fields of the customer record by their index in bdCampo.
enum CampoCliente {
    // These numbers must agree with the first argument of each field in DescripcionClientes:
    // ccZona is 14 because the Zona field is declared with 14. Index 19 is missing on purpose of
    // the layout, as the notes box bears that number and is handled apart. Fields that need no
    // special treatment, such as 25 or 26, are used by number.
    ccCodigo = 0, ccRazonSocial = 1, ccCodigoPostal = 4, ccProvincia = 6, ccTelefono1 = 8, ccMovil = 9, ccFax = 10,
    ccEmail = 11, ccWeb = 12, ccNif = 13, ccZona = 14, ccRepresentante = 17, ccImagen = 18, ccTarifa = 20,
    ccTablaDescuento = 21, ccDescuentoPP = 22, ccCopias = 23, ccFormaPago = 24, ccBanco = 27,
    ccCodigoPostalBanco = 29, ccProvinciaBanco = 31, ccEntidad = 33, ccSucursal = 34, ccDC = 35, ccCuenta = 36,
    ccCodigoPostalEnvio = 38, ccAntiguedad = 42, ccRiesgo = 43, ccAviso = 44, ccPropina = 45, ccIban = 48,
    ccFechaFirma = 49, ccBic = 50,
};
constexpr int kLadoImagenCliente = 500;
// The fields the checks before a save look at.
constexpr CamposPersona kCamposPersonaCliente{ccNif, ccEntidad, ccSucursal, ccDC, ccCuenta, ccIban, ccBic};

// The lookups of codes of other tables: field, table, search hint.
struct BusquedaCliente {
    // The index is also the key under which the search button and the name label are kept in
    // btnBuscar and etiNombre.
    int indice;
    const char* tabla;
    // The hint goes to the status bar while the field has the focus; consejo is handed over when
    // the search button is created.
    const char* pista;
    const char* consejo;
};
// Building, reading, the F4 key and the focus hint all run over this table. A further lookup needs
// a row here and also its own case in salirDeCampo, where the indices are written out.
constexpr BusquedaCliente kBusquedasCliente[] = {
    {ccZona, "Zonas", "  F4 Buscar Zona ", "Busca una zona"},
    {ccRepresentante, "Representantes", "  F4 Buscar Representante ", "Busca un representante"},
    {ccFormaPago, "Formas de Pago", "  F4 Buscar Forma de Pago ", "Busca una forma de pago"},
};

// Holds the function that opens the SMS window, empty until RegistrarVentanaSms sets it. Being
// local to the function, it is created on the first call, so a registration made during program
// start finds it ready.
AbridorSms& abridorSmsCliente()
{
    static AbridorSms f;
    return f;
}

bool ajusteSiCliente(const char* seccion, const char* clave)
{
    return AjusteSiFicha(seccion, clave);
}

} // namespace

// Describes the customers file for the base window: table, titles, wording and fields. The last
// argument of AnadirCamposPersona and the fifth of the helper c are the page: 0 general data, 1
// invoicing and bank, 2 shipping and the rest.
DescripcionFichero DescripcionClientes()
{
    DescripcionFichero d;
    d.tabla = kTablaClientes;
    d.titulo = QStringLiteral("Clientes");
    d.nombreVentana = QStringLiteral("frmClientes");
    d.areaPermiso = QStringLiteral("C4");
    d.palabras = PalabrasRegistro::Para(QStringLiteral("cliente"), Genero::Masculino);
    d.preguntaGuardar = QStringLiteral("El cliente actual ha sufrido modificaciones. ¿Desea guardar los cambios?");
    // The customer's own fields; the rest are those it shares with the suppliers.
    auto c = [](int i, const char* col, const char* eti, int largo, int pestana, bool num = false) {
        return CampoFichero{i, QString::fromUtf8(col), QString::fromUtf8(eti), largo, false, num, pestana};
    };
    d.campos.clear();
    AnadirCamposPersona(d.campos, {0, 1, 2, 3, 4, 5, 6, 7, 8}, 0);
    // The column is called "Telefono 2" but the form presents it as the mobile number. Queries
    // must use the column name and the screen the label.
    d.campos.push_back(c(9, "Telefono 2", "Móvil:", 17, 0));
    AnadirCamposPersona(d.campos, {10, 11, 12}, 0);
    // Walk-in customers give no NIF: it is asked for when one is invoiced.
    d.campos.push_back(c(13, "NIF", "NIF/CIF:", 15, 0));
    d.campos.push_back(c(14, "Zona", "Zona:", 2, 0, true));
    AnadirCamposPersona(d.campos, {15, 16}, 0);
    d.campos.push_back(c(17, "Representante", "Representante:", 6, 0, true));
    AnadirCamposPersona(d.campos, {18}, 0);
    d.campos.push_back(c(20, "Tarifa", "Tarifa (1-9):", 1, 1, true));
    AnadirCamposPersona(d.campos, {21, 22}, 1);
    // A field is known by its index and not by its place in the list, so 45 may stand between 22
    // and 23. What must hold is that no index is used twice, because columnaDe returns the first
    // match.
    d.campos.push_back(c(45, "Propina", "% Propina:", 6, 1));
    d.campos.push_back(c(23, "Copias", "Copias Impresora (1-9):", 1, 1, true));
    AnadirCamposPersona(d.campos, {24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 48, 50}, 1);
    d.campos.push_back(c(49, "FechaFirma", "Fecha Firma:", 10, 1));
    AnadirCamposPersona(d.campos, {37, 38, 39, 40, 41, 42, 43, 44}, 2);
    CompletarDescripcionPersona(d);
    return d;
}

// The load is started here and not in the base constructor, because virtual calls made while the
// base is being built would not reach the methods of this class.
frmClientes::frmClientes(QWidget* padre) : VentanaFichero(DescripcionClientes(), padre)
{
    setObjectName(QStringLiteral("frmClientes"));
    cargar();
}

frmClientes::~frmClientes() = default;

// ------------------------------------------------------------------ building

void frmClientes::crearControles()
{
    // Pages 0 to 2 hold the record and pages 3 to 5 the history. New controls take the page's own
    // widget as parent, which then owns them.
    QGridLayout* r0 = rejilla(0);
    QGridLayout* r1 = rejilla(1);
    QGridLayout* r2 = rejilla(2);
    QWidget* p0 = r0->parentWidget();
    QWidget* p1 = r1->parentWidget();
    QWidget* p2 = r2->parentWidget();

    // From here on, leaving a record field calls salirDeCampo with that field's index.
    AlSalirDeCamposFicha(*this, [this](int indice) { salirDeCampo(indice); });
    for (int i : {ccDescuentoPP, ccRiesgo, ccPropina})
        InstalarFiltroCampo(campo(i), TipoCampo::DecimalConSigno);
    for (int i : {ccAntiguedad, ccFechaFirma})
        InstalarFiltroCampo(campo(i), TipoCampo::Fecha);
    // The e-mail and the web open on a double click, the picture chooses a file.
    QObject* dobleClic = EnlacesFicha(this, campo(ccEmail), campo(ccWeb), [this](QObject* objeto) {
        // ImagenCliente is created further down. The function reads the member when the double
        // click arrives, not now, so the order is sound as long as the filter is installed after
        // the label exists.
        if (objeto == ImagenCliente && ImagenCliente->isEnabled())
            btnAbrir_Click();
    });

    // Maps a field index to the row of controls that takes the place of the bare field, such as
    // code, button and name. Each entry must be in the map before ColocarCamposFicha is called for
    // that field, since the map is handed over in that call.
    std::map<int, QLayout*> compuestos;
    // The codes of other tables: the code, its search button and its name.
    for (const BusquedaCliente& b : kBusquedasCliente) {
        const BusquedaFicha f =
            CrearBusquedaFicha(campo(b.indice), b.indice, QString::fromUtf8(b.tabla), QString::fromUtf8(b.consejo));
        compuestos[b.indice] = f.fila;
        btnBuscar[b.indice] = f.boton;
        etiNombre[b.indice] = f.nombre;
    }
    // The phones with their SMS buttons.
    for (int i : {ccTelefono1, ccMovil, ccFax}) {
        auto* linea = new QHBoxLayout;
        linea->addWidget(campo(i), 1);
        campo(i)->setMinimumWidth(96);
        auto* sms = new QPushButton(QStringLiteral("SMS"), p0);
        // The names follow the field index: btnSMS8 for the telephone, btnSMS9 for the mobile and
        // btnSMS10 for the fax.
        sms->setObjectName(QStringLiteral("btnSMS%1").arg(i));
        sms->setToolTip(QStringLiteral("Envía un sms al teléfono indicado"));
        sms->setMinimumSize(48, 32);
        sms->setMaximumWidth(56);
        // The button does not take the focus, so a click on it leaves the cursor in the field
        // being edited.
        sms->setFocusPolicy(Qt::NoFocus);
        linea->addWidget(sms);
        compuestos[i] = linea;
        btnSMS[i] = sms;
        // The index is captured by value and the number is read at the click, so the message goes
        // to what the field shows then, saved or not.
        connect(sms, &QPushButton::clicked, this, [this, i] { envia_sms(textoCampo(i)); });
    }
    // The picture path with its three buttons.
    {
        const BotonesImagenFicha b = CrearBotonesImagenFicha(campo(ccImagen), p0);
        btnAbrir = b.abrir;
        btnEditar = b.editar;
        btnBorrar = b.borrar;
        compuestos[ccImagen] = b.linea;
        connect(btnAbrir, &QPushButton::clicked, this, &frmClientes::btnAbrir_Click);
        connect(btnEditar, &QPushButton::clicked, this, &frmClientes::btnEditar_Click);
        connect(btnBorrar, &QPushButton::clicked, this, &frmClientes::btnBorrar_Click);
    }
    // The credit limit and its value in the other currency.
    {
        auto* linea = new QHBoxLayout;
        linea->addWidget(campo(ccRiesgo), 1);
        etiEuro43 = new QLabel(p2);
        etiEuro43->setObjectName(QStringLiteral("etiEuro43"));
        etiEuro43->setMinimumWidth(120);
        // The label is created even without a second currency and merely hidden, so that
        // limpiarExtra and mostrarOtraMoneda can use it without a test.
        etiEuro43->setVisible(MonedaDual);
        linea->addWidget(etiEuro43);
        compuestos[ccRiesgo] = linea;
        // The signal textChanged also comes when code sets the text, so the converted amount
        // follows a record being loaded as well as typing.
        connect(campo(ccRiesgo), &QLineEdit::textChanged, this, &frmClientes::mostrarOtraMoneda);
    }

    // Page 0: the general data, the picture beside them, then the notes.
    auto* general = new QGridLayout;
    ColocarCamposFicha(*this, r0, general, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18},
                         compuestos, 0);
    r0->addLayout(general, 0, 0, 1, 3);
    ImagenCliente = new QLabel(p0);
    ImagenCliente->setObjectName(QStringLiteral("ImagenCliente"));
    ImagenCliente->setToolTip(QStringLiteral("Vista previa de la imagen del cliente"));
    ImagenCliente->setFixedSize(100, 100);
    ImagenCliente->setFrameShape(QFrame::Panel);
    ImagenCliente->setFrameShadow(QFrame::Sunken);
    ImagenCliente->setScaledContents(true);
    // This joins the picture to the double click filter made above, whose function then lets the
    // user choose a file.
    ImagenCliente->installEventFilter(dobleClic);
    general->addWidget(ImagenCliente, 0, 4, 4, 1, Qt::AlignTop);

    auto* notas = new QHBoxLayout;
    auto* etiNotas = new QLabel(QStringLiteral("Observaciones:"), p0);
    Observaciones = new QPlainTextEdit(p0);
    // The box carries the name of field 19 but is not in the field list, so leerExtra,
    // limpiarExtra and escribirExtra have to deal with its text themselves.
    Observaciones->setObjectName(QStringLiteral("bdCampo19"));
    Observaciones->setMinimumHeight(56);
    Observaciones->setMaximumHeight(90);
    etiNotas->setBuddy(Observaciones);
    notas->addWidget(etiNotas, 0, Qt::AlignTop);
    notas->addWidget(Observaciones, 1);
    r0->addLayout(notas, 1, 0, 1, 3);
    connect(Observaciones, &QPlainTextEdit::textChanged, this, [this] { alCambiar(); });

    // The measurements, the notes of the record and the keyboard.
    auto* medidas = new QHBoxLayout;
    // Makes one measurement box with its caption and appends both to the row. These boxes belong
    // to no column and do not call alCambiar: typing in them does not alter the record until
    // cmdPegar_Click adds them to the notes.
    auto medida = [&](const char* titulo, const char* nombre) {
        medidas->addWidget(new QLabel(QString::fromUtf8(titulo), p0));
        auto* t = new QLineEdit(QStringLiteral("0"), p0);
        t->setObjectName(QString::fromLatin1(nombre));
        t->setMaximumWidth(80);
        t->setMinimumHeight(32);
        InstalarFiltroCampo(t, TipoCampo::DecimalConSigno);
        medidas->addWidget(t);
        return t;
    };
    // The captions differ from the member names: txtAltura is shown as "Fat" and txtIMC as
    // "Volumen". The order of the calls is the order on screen.
    txtPeso = medida("Peso", "txtPeso");
    txtAltura = medida("Fat", "txtAltura");
    txtIMC = medida("Volumen", "txtIMC");
    cmdPegar = new QPushButton(QStringLiteral("REGISTRAR"), p0);
    cmdPegar->setObjectName(QStringLiteral("cmdPegar"));
    btnAnotaciones = new QPushButton(QStringLiteral("Ano&taciones (F10)"), p0);
    btnAnotaciones->setObjectName(QStringLiteral("btnAnotaciones"));
    for (QPushButton* b : {cmdPegar, btnAnotaciones}) {
        b->setMinimumSize(110, 40);
        b->setFocusPolicy(Qt::NoFocus);
    }
    medidas->addWidget(cmdPegar);
    medidas->addStretch(1);
    cSMS = new QCheckBox(QStringLiteral("Enviar Publicidad por SMS:"), p0);
    cSMS->setObjectName(QStringLiteral("cSMS"));
    cSMS->setLayoutDirection(Qt::RightToLeft);
    cSMS->setMinimumHeight(36);
    medidas->addWidget(cSMS);
    // The signal toggled comes on each change of state, also when code calls setChecked, unlike
    // the signal used for the two lists.
    connect(cSMS, &QCheckBox::toggled, this, [this] { alCambiar(); });
    medidas->addWidget(btnAnotaciones);
    r0->addLayout(medidas, 2, 0, 1, 3);
    connect(cmdPegar, &QPushButton::clicked, this, &frmClientes::cmdPegar_Click);
    connect(btnAnotaciones, &QPushButton::clicked, this, &frmClientes::btnAnotaciones_Click);

    // Page 1: invoicing and bank data.
    auto* facturacion = new QGroupBox(QStringLiteral("Facturación"), p1);
    auto* rf = new QGridLayout(facturacion);
    comImpuestos = CrearListaImpuestos(facturacion);
    ColocarCamposFicha(*this, r1, rf, {ccTarifa, ccTablaDescuento, ccDescuentoPP, ccPropina, ccCopias}, compuestos,
                         0);
    rf->addWidget(new QLabel(QStringLiteral("Impuestos:"), facturacion), 2, 2);
    rf->addWidget(comImpuestos, 2, 3);
    // The signal activated is sent only when the user picks an entry. The setCurrentIndex calls of
    // limpiarExtra and valoresPorDefecto therefore do not report a change.
    connect(comImpuestos, &QComboBox::activated, this, [this] { alCambiar(); });
    r1->addWidget(facturacion, 0, 0, 1, 2);
    auto* bancarios = new QGroupBox(QStringLiteral("Datos Bancarios"), p1);
    auto* rb = new QGridLayout(bancarios);
    ColocarCamposFicha(*this, r1, rb,
                         {ccFormaPago, 25, 26, ccBanco, 28, ccCodigoPostalBanco, 30, ccProvinciaBanco, 32, ccEntidad,
                          ccSucursal, ccDC, ccCuenta, ccIban, ccBic, ccFechaFirma},
                         compuestos, 0);
    cmdCalculoIban = AnadirBotonCalculoIban(rb, bancarios);
    connect(cmdCalculoIban, &QPushButton::clicked, this, &frmClientes::cmdCalculoIban_Click);
    r1->addWidget(bancarios, 1, 0, 1, 2);

    // Page 2: shipping and other data.
    comPortes = CrearPaginaEnvioPersona(*this, r2, compuestos);
    connect(comPortes, &QComboBox::activated, this, [this] { alCambiar(); });

    // The "Plantilla" button stands before "duplicar".
    AnadirBotonPlantilla(toolFichero, QStringLiteral("Plantilla"), QStringLiteral("Plantilla Documento"),
                         [this] { botonExtra(QStringLiteral("Plantilla")); });

    // The history tabs.
    PestanasHistorial::Registro reg{[this] { return textoCampo(ccCodigo); },
                                    [this] { return textoCampo(ccRazonSocial); },
                                    [this] { return HayRegistros() && !EnAlta(); }};
    // The history receives functions and not values, so the code, the name and whether a stored
    // record is shown are asked for afresh each time.
    historial = new PestanasHistorial(DescripcionHistorialCliente(AjustesImportesEmpresa()), reg, this);
    // These page numbers must be those of the three grids passed on the next line; teclaExtra
    // gives the history the current tab index, counted the same way.
    historial->paginas = {3, 4, 5};
    historial->crear(rejilla(3), rejilla(4), rejilla(5));
}

// ------------------------------------------------------------------ reading and writing

void frmClientes::leerExtra(const dao::Recordset& rs)
{
    // Postal codes in five digits, the tip with the discount decimals.
    MostrarCodigosPostalesPersona(*this, rs);
    campo(ccPropina)->setText(FormatearValor(rs(QStringLiteral("Propina")).toDouble(), 4));
    Observaciones->setPlainText(FormatearValor(rs(QStringLiteral("Observaciones"))));
    for (const BusquedaCliente& b : kBusquedasCliente) {
        // No zone, agent or method chosen (empty or 0) names nothing: only a
        // code that is given and missing is marked.
        const QVariant codigo = rs(columnaDe(b.indice));
        // Null, blanks and "0" all count as no code and leave the label empty. A code such as 7 is
        // looked up in its table, so a missing row can be told there.
        const bool sinCodigo = codigo.isNull() || codigo.toString().trimmed().isEmpty() || codigo.toString() == QLatin1String("0");
        etiNombre[b.indice]->setText(sinCodigo ? QString()
                                               : LeerCampoTabla(QString::fromUtf8(b.tabla), codigo,
                                                                QStringLiteral("Nombre"), false, true));
    }
    MostrarImpuestosPortes(rs, comImpuestos, comPortes);
    cSMS->setChecked(LeerPublicidad(rs(QStringLiteral("Publicidad"))));
    const QString ruta = textoCampo(ccImagen);
    // The picture is read only when the path is given and its file exists; otherwise imagen_ is a
    // null image. escribirExtra depends on this: a null image with a path makes it leave the
    // stored path alone.
    imagen_ = ruta.isEmpty() || !QFileInfo::exists(RutaEnDatos(ruta)) ? QImage() : QImage(RutaEnDatos(ruta));
    mostrarImagen();
    mostrarOtraMoneda();
}

// Empties the controls that the field list does not cover.
void frmClientes::limpiarExtra()
{
    Observaciones->clear();
    for (auto& [i, l] : etiNombre)
        l->clear();
    comImpuestos->setCurrentIndex(1);
    comPortes->setCurrentIndex(0);
    // The image has to go together with the path. Left in memory, the picture of the previous
    // customer could be filed under the code of the next one, because escribirExtra looks at
    // imagen_ and not at the label.
    imagen_ = QImage();
    mostrarImagen();
    etiEuro43->clear();
}

void frmClientes::habilitarExtra(bool activo)
{
    // The list type is written out because the pointers are of different classes, and the loop
    // needs one common type.
    for (QWidget* w : std::initializer_list<QWidget*>{Observaciones, comImpuestos, comPortes, ImagenCliente, btnAbrir,
                                                      btnEditar, btnBorrar, btnAnotaciones, cmdCalculoIban, cmdPegar})
        w->setEnabled(activo);
    for (auto& [i, b] : btnBuscar)
        b->setEnabled(activo);
    for (auto& [i, b] : btnSMS)
        b->setEnabled(activo);
    for (auto& [i, l] : etiNombre)
        l->setEnabled(activo);
    historial->habilitar(activo);
}

// Starting values of a new customer. They are put in the controls, so the user sees them and can
// change them before saving.
void frmClientes::valoresPorDefecto()
{
    campo(ccTarifa)->setText(QStringLiteral("1"));
    campo(ccTablaDescuento)->setText(QStringLiteral("0"));
    campo(ccDescuentoPP)->setText(QStringLiteral("0"));
    campo(ccPropina)->setText(QStringLiteral("0"));
    campo(ccCopias)->setText(QStringLiteral("1"));
    comImpuestos->setCurrentIndex(1);
    comPortes->setCurrentIndex(0);
    campo(ccAntiguedad)->setText(FormatearValor(Hoy()));
    // A new customer has not accepted advertising until asked.
    cSMS->setChecked(false);
}

// Returns false to stop the save when the shared checks on tax number, account and IBAN do not
// pass.
bool frmClientes::comprobarAntesDeGuardar()
{
    if (!ComprobarDatosPersonaFicha(*this, kCamposPersonaCliente))
        return false;
    // Whether this is a new customer is noted before the save, because despuesDeGuardar needs it
    // at a time when the record may no longer count as being added.
    eraAlta_ = EnAlta();
    return true;
}

// Writes into the recordset the columns that need more than the plain text of a field. It leaves
// the image column untouched when there is a path but no picture in memory.
void frmClientes::escribirExtra(dao::Recordset& rs)
{
    rs.setValue(QStringLiteral("Observaciones"), Observaciones->toPlainText());
    // The price list and the number of copies go through ValorAlMenosUno and not straight from the
    // field, in step with the value 1 that both get in valoresPorDefecto.
    rs.setValue(QStringLiteral("Tarifa"), ValorAlMenosUno(textoCampo(ccTarifa)));
    rs.setValue(QStringLiteral("Copias"), ValorAlMenosUno(textoCampo(ccCopias)));
    EscribirImpuestosPortes(rs, comImpuestos, comPortes);
    rs.setValue(QStringLiteral("Publicidad"), cSMS->isChecked());
    EscribirIdentificadoresPersona(*this, rs, kCamposPersonaCliente);
    // The picture shown is filed as a 500 × 500 bitmap under the company's
    // customers folder, named by the code; a path whose picture is not shown
    // (its file has gone) is kept as typed and nothing is filed.
    const QString ruta = textoCampo(ccImagen);
    // An empty path clears the column, which is how a picture removed with btnBorrar_Click leaves
    // the record.
    if (ruta.isEmpty())
        rs.setValue(QStringLiteral("Archivo Imagen"), QString());
    else if (!imagen_.isNull())
        rs.setValue(QStringLiteral("Archivo Imagen"),
                    GuardarImagenEscalada(ruta, textoCampo(ccCodigo), imagen_, QStringLiteral("CLIENTES"),
                                          kLadoImagenCliente, kLadoImagenCliente, false, CodigoEmpresa));
}

void frmClientes::despuesDeGuardar()
{
    // A customer added for the point of sale goes back to it at once.
    if (AltaTPV && eraAlta_)
        devolverAlTpv(textoCampo(ccCodigo));
    // Cleared after each save, so that a later change to the same customer is not taken for an
    // addition.
    eraAlta_ = false;
}

// Gives the text about the documents held for this customer, built from what the open company's
// database reports for the code.
QString frmClientes::avisoEliminar(const QVariant& clave)
{
    return AvisoDocumentosCliente(DocumentosDelCliente(BaseDatosEmpresaAbierta, clave.toInt()));
}

void frmClientes::despuesDeLeer()
{
    // The history tabs still hold the rows of the customer shown before, so they are emptied
    // whenever another record has been read.
    historial->limpiarTodo();
}

// ------------------------------------------------------------------ opening modes

bool frmClientes::activarModo()
{
    // Returning false tells the caller that no special mode applies; true means the window has
    // been set up here for the point of sale.
    if (!AltaTPV)
        return false;
    // The new customer is started once: coming back from a dialog keeps
    // what was typed, and a cancelled add is not started again.
    if (!altaTpvIniciada_) {
        // The flag is raised before the record is started, so that a second activation caused by
        // nuevo_registro itself would not start another one.
        altaTpvIniciada_ = true;
        // The tabs after the record's own pages are switched off in this mode, leaving only those
        // where the new customer is typed.
        for (int i = descripcion().pestanasRegistro; i < tabFichero->count(); ++i)
            tabFichero->setTabEnabled(i, false);
        nuevo_registro();
        campo(ccRazonSocial)->setFocus();
    }
    return true;
}

// Leaves the code where AbrirAltaClienteTpvVentana reads it after the wait. Both Resultado1 and
// Eleccion have to be set, since that function checks the two.
void frmClientes::devolverAlTpv(const QString& codigo)
{
    Resultado1 = codigo;
    Eleccion = true;
    cerrandoTpv_ = true;
    // The close is put off until the event loop runs again, because this method is reached from
    // within a save or from leaving a field, and that work has to finish first. With this as
    // context, the call is dropped if the window is destroyed earlier.
    QTimer::singleShot(0, this, [this] { close(); });
}

// ------------------------------------------------------------------ field entry

void frmClientes::salirDeCampo(int indice)
{
    // Fields filled while a record is loading are not the user's doing and are neither checked nor
    // completed.
    if (cargando())
        return;
    try {
        // The rules shared with the other person records go first. When they report the field as
        // dealt with, the cases below are skipped.
        if (SalirDeCampoPersona(*this, indice))
            return;
        switch (indice) {
        case ccRazonSocial:
            salirRazonSocial();
            break;
        case ccNif:
            // A typed NIF is checked unless the check is switched off.
            if (!textoCampo(ccNif).isEmpty()
                && LeerConfiguracion(QStringLiteral("Opciones"), QStringLiteral("ComprobarNIF")) != QLatin1String("No")) {
                // The text is put in capitals before the check, so b12345678 is checked and kept
                // as B12345678. A wrong number only brings a message: the user may go on, and the
                // field keeps its text.
                campo(ccNif)->setText(textoCampo(ccNif).toUpper());
                if (const QString e = ErrorIdentificacionFiscal(textoCampo(ccNif)); !e.isEmpty())
                    Mensaje(e, Botones::Aceptar, Icono::Critico);
            }
            break;
        case ccZona:
        case ccRepresentante:
        case ccFormaPago:
            // Finds the row of this field to learn its table, then offers to add the code there.
            // The label is passed along with the field because it shows the name that goes with
            // the code.
            for (const BusquedaCliente& b : kBusquedasCliente)
                if (b.indice == indice)
                    OfrecerAltaCodigo(BaseDatosEmpresaAbierta, campo(indice), etiNombre[indice],
                                      QString::fromUtf8(b.tabla), QStringLiteral("Nombre"));
            // Takes away the F4 hint that eventFilter put in the status bar when the field
            // received the focus.
            BorrarMensajeEstado();
            break;
        case ccImagen:
            CargarImagen();
            break;
        case ccPropina:
            // An empty tip stays empty instead of turning into a zero; anything else is converted
            // and shown in number format.
            if (!textoCampo(indice).isEmpty())
                campo(indice)->setText(FormatearValor(float(ConvertirTextoASingle(textoCampo(indice)))));
            break;
        default:
            break;
        }
    } catch (const std::exception& e) {
        // A lookup that cannot be made is told; the field stays as typed and
        // the save checks again.
        MostrarError(e);
    }
}

// When the point of sale adds a customer whose name already exists, the stored customer can be
// used instead. It acts only in that mode, during an addition and with its setting switched on.
// With one match that customer is taken without a question; with several the user chooses.
void frmClientes::salirRazonSocial()
{
    if (!AltaTPV || !EnAlta() || !ajusteSiCliente("OpcionesTPV", "ActivarBusquedaRazonSocial"))
        return;
    const QString nombre = textoCampo(ccRazonSocial).trimmed();
    if (nombre.isEmpty())
        return;
    const std::vector<ClienteNombrado> hallados = ClientesConRazonSocial(BaseDatosEmpresaAbierta, nombre);
    if (hallados.empty())
        return;
    // The first match is the answer for a single customer and the suggested code in the question
    // when there are more.
    QString codigo = QString::number(hallados.front().codigo);
    if (hallados.size() > 1) {
        // Several customers share the name: the user says which one, or none
        // to go on adding a new customer.
        QString texto = QStringLiteral("Hay %1 clientes con la razón social %2:\n").arg(hallados.size()).arg(nombre);
        // The three texts are passed to one arg call, which replaces them in a single pass. A name
        // containing something like %3 is therefore shown as it is and does not swallow the next
        // value.
        for (const ClienteNombrado& c : hallados)
            texto += QStringLiteral("\n%1 - %2  NIF: %3  %4").arg(c.codigo).arg(c.razonSocial, c.nif, c.poblacion);
        texto += QStringLiteral("\n\nEscriba el código del cliente elegido, o déjelo vacío para dar de alta uno nuevo.");
        const std::optional<QString> r = PedirTextoDialogo(texto, descripcion().titulo, codigo);
        // Cancelling the question and leaving it empty mean the same: the name typed stays and the
        // addition goes on.
        if (!r || r->trimmed().isEmpty())
            return;
        const qint32 elegido = ConvertirTextoALong(r->trimmed());
        // Only a code from the list is accepted. If 12 and 40 share the name, typing 15 brings the
        // message below and the new customer stays open, even if customer 15 exists.
        const auto it = std::find_if(hallados.begin(), hallados.end(),
                                     [elegido](const ClienteNombrado& c) { return c.codigo == elegido; });
        if (it == hallados.end()) {
            Mensaje(QStringLiteral("El código %1 no es de ninguno de esos clientes.").arg(r->trimmed()),
                    Botones::Aceptar, Icono::Informacion, descripcion().titulo);
            return;
        }
        codigo = QString::number(it->codigo);
    }
    // The customer chosen is shown and handed to the point of sale; the new
    // customer only had the name typed.
    cancela_registro();
    // The window closes only when the stored customer could be shown; the code handed over is then
    // read from the field and not from the answer.
    if (buscarYMostrar(codigo))
        devolverAlTpv(textoCampo(ccCodigo));
}

void frmClientes::mostrarOtraMoneda()
{
    MostrarOtraMonedaFicha(etiEuro43, textoCampo(ccRiesgo));
}

// ------------------------------------------------------------------ tools

void frmClientes::cmdPegar_Click()
{
    // Adds a line with today's date and the three measurements after the notes already written.
    // Setting the text raises textChanged, which calls alCambiar, so the line reaches the table
    // only when the record is saved.
    Observaciones->setPlainText(Observaciones->toPlainText() +
                                LineaMedidas(Hoy(), txtPeso->text(), txtAltura->text(), txtIMC->text()));
}

void frmClientes::cmdCalculoIban_Click()
{
    // The IBAN is worked out from the four parts of the account as they stand on screen, so it can
    // be done before the record is saved.
    CalcularIbanFicha(campo(ccEntidad), campo(ccSucursal), campo(ccDC), campo(ccCuenta), campo(ccIban),
                      descripcion().titulo);
}

void frmClientes::btnAnotaciones_Click()
{
    AbrirAnotacionesFicha(this, kTablaClientes, textoCampo(ccCodigo));
}

// Shows the button pressed during the call. sender() gives the button only while its click signal
// is being handled; called in any other way the cast gives null and the window is opened without
// touching a button.
void frmClientes::envia_sms(const QString& telefono)
{
    if (QPushButton* b = qobject_cast<QPushButton*>(sender()))
        b->setDown(true);
    AbrirVentanaSms(telefono);
    if (QPushButton* b = qobject_cast<QPushButton*>(sender()))
        b->setDown(false);
}

void frmClientes::mostrarImagen()
{
    MostrarImagenFicha(ImagenCliente, imagen_);
}

bool frmClientes::CargarImagen()
{
    return CargarImagenFicha(textoCampo(ccImagen), imagen_, ImagenCliente);
}

void frmClientes::btnAbrir_Click()
{
    const QString f = ElegirImagenFicha(textoCampo(ccImagen));
    // An empty name means no file was chosen, and the present picture stays.
    if (f.isEmpty())
        return;
    campo(ccImagen)->setText(f);
    // Setting the text by code is not the same as leaving the field, so the preview has to be
    // loaded here.
    CargarImagen();
}

void frmClientes::btnEditar_Click()
{
    const QString ruta = textoCampo(ccImagen);
    // Opens the file with the shell from its place under the data folder. Nothing is loaded back
    // here: a changed picture is read again when the path field is left or the record is read.
    if (!ruta.isEmpty())
        EjecutarShell(RutaEnDatos(ruta));
}

// Takes the picture off the record: the path is emptied and the preview loaded again from the
// empty path. No file is deleted here, and the column changes only with the next save.
void frmClientes::btnBorrar_Click()
{
    campo(ccImagen)->clear();
    CargarImagen();
}

void frmClientes::PlantillaDocumento()
{
    AbrirPlantillaFicha(kTablaClientes, textoCampo(ccCodigo));
}

void frmClientes::botonExtra(const QString& clave)
{
    if (clave == QLatin1String("Plantilla"))
        PlantillaDocumento();
}

// ------------------------------------------------------------------ keys

QString frmClientes::columnaDe(int indice) const
{
    // Index 14 gives "Zona". An index that is not in the list gives an empty string, which is no
    // valid column, so callers must pass an index that is declared.
    for (const CampoFichero& c : descripcion().campos)
        if (c.indice == indice)
            return c.columna;
    return QString();
}

bool frmClientes::eventFilter(QObject* objeto, QEvent* evento)
{
    // The focus is only observed here: the event goes on to the base class in every case. Clearing
    // the "0" means that typing 7 gives 7 and not 07.
    if (evento->type() == QEvent::FocusIn) {
        // A measurement still at its starting "0" is emptied to be typed over.
        for (QLineEdit* t : {txtPeso, txtAltura, txtIMC})
            if (objeto == t && t->text() == QLatin1String("0"))
                t->clear();
        // A code of another table tells how to search it while it has the focus.
        for (const BusquedaCliente& b : kBusquedasCliente)
            if (objeto == campo(b.indice))
                MostrarMensajeEstado(QString::fromUtf8(b.pista));
    }
    return VentanaFichero::eventFilter(objeto, evento);
}

// Deals with the keys of this window and returns true when one has been used up. The tests run
// from the particular to the general, and what is left goes to the history tab on view.
bool frmClientes::teclaExtra(QKeyEvent* evento)
{
    QWidget* foco = QApplication::focusWidget();
    // The Enter of the numeric keypad carries a keypad modifier, which is masked out so that it
    // works like the main one.
    const bool sinModificador = !(evento->modifiers() & ~Qt::KeypadModifier);
    // F4 presses the search button of the focused code field. Elsewhere the key falls through to
    // the later tests, and a disabled button ignores the click.
    if (evento->key() == Qt::Key_F4) {
        for (auto& [i, b] : btnBuscar)
            if (foco == campo(i)) {
                b->click();
                return true;
            }
    }
    if (evento->key() == Qt::Key_F10 && sinModificador) {
        btnAnotaciones_Click();
        return true;
    }
    if ((evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) && sinModificador) {
        if (foco == Observaciones) {
            // Written notes take a new line (outside a quick add); empty ones move on.
            if (!Observaciones->toPlainText().isEmpty() && AltaRapida.isEmpty() && !AltaTPV)
                Observaciones->insertPlainText(QStringLiteral("\n"));
            else
                MoverFoco(Observaciones, true);
            return true;
        }
        // Enter on this field does not move on: it is treated as the last of the form, and the
        // user is asked about saving.
        if (foco == campo(ccAviso)) {
            PreguntarGuardarUltimoCampo(*this);
            return true;
        }
    }
    // Enter with a modifier also arrives here, since the block above takes only the plain key.
    if (foco == txtPeso || foco == txtAltura || foco == txtIMC) {
        // The measurement boxes are no record fields: the record keys pass by them.
        if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
            MoverFoco(foco, true);
            return true;
        }
    }
    return historial->tecla(tabFichero->currentIndex(), evento);
}

// ------------------------------------------------------------------ openers

std::optional<QString> AbrirAltaClienteTpvVentana()
{
    // The window lives on the heap and is deleted by hand once its result has been read. The
    // guarded pointer turns null if something destroys the window during the wait; its members
    // must not be read then, and no code is returned.
    auto* v = new frmClientes;
    const QPointer<frmClientes> viva = v;
    v->AltaTPV = true;
    v->setWindowModality(Qt::ApplicationModal);
    EsperarVentanaModal(v);
    if (!viva)
        return std::nullopt;
    std::optional<QString> r;
    // A window closed without a choice leaves r empty, so the caller can tell a cancelled addition
    // from a customer code.
    if (v->Eleccion && !v->Resultado1.isEmpty())
        r = v->Resultado1;
    delete v;
    return r;
}

// Sets the opener used by AbrirVentanaSms; a second call replaces the first, as only one is kept.
void RegistrarVentanaSms(AbridorSms abridor)
{
    abridorSmsCliente() = std::move(abridor);
}

void AbrirVentanaSms(const QString& destinatario)
{
    // While no opener has been registered, the user is told that the window is not available and
    // nothing else happens.
    if (!abridorSmsCliente()) {
        Mensaje(TextoVentanaNoDisponible(QStringLiteral("frmUtiSMS")));
        return;
    }
    abridorSmsCliente()(destinatario);
}

} // namespace brv
