/*
 * Describes the employees table to the generic record window and supplies what an employee needs
 * beyond plain fields: picture, masked clock code, notes, bank account and history tabs. The
 * description drives the base window, which holds the plain fields; the overridden hooks then
 * read, clear, check and write the extra controls. Reading fills the controls plus two pieces of
 * shared state, the loaded picture and whether a clock code is stored, and writing consults the
 * picture to decide what goes into its column. Field numbers tie everything together, from the
 * description through layout and leaving checks to the on-screen keyboard.
 */
#include "masters/ventanas/frmEmpleados.h"

#include "core/Dialogos.h"
#include "core/ImagenEscalada.h"
#include "core/ModGlobales.h"
#include "core/RegistroVentanas.h"
#include "core/Reloj.h"
#include "core/Rutas.h"
#include "core/UtilidadesSistema.h"
#include "core/modErrores.h"
#include "core/modFormatos.h"
#include "core/ventanas/CamposEspana.h"
#include "core/ventanas/ControlesComunes.h"
#include "core/ventanas/Teclado.h"
#include "core/ventanas/frmCantidadPrecio.h"
#include "masters/ComprobacionesFicha.h"
#include "masters/HistorialEmpleados.h"
#include "masters/modEmpleados.h"
#include "masters/ventanas/ControlesPersona.h"
#include "masters/ventanas/NotasMaestro.h"
#include "platform/settings/Configuracion.h"
#include "printing/modImportes.h"
#include "ui/PestanasHistorial.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>

#include <algorithm>
#include <map>

namespace brv {

namespace {

// Indexes for campo() and bdCampo; they must match the numbers given in DescripcionEmpleados. The
// four account parts must stay consecutive, because tecladoEmpleado tests them as the range
// ceEntidad to ceCuenta.
enum : int {
    ceCodigo = 0, ceNombre = 1, ceDomicilio = 3, ceCodigoPostal = 4, ceProvincia = 6, ceEmail = 11, ceNif = 12,
    ceAntiguedad = 13, ceComision = 14, cePrecioHora = 16, ceImagen = 18, ceCodigoPostalBanco = 22,
    ceProvinciaBanco = 24, ceEntidad = 26, ceSucursal = 27, ceDC = 28, ceCuenta = 29,
};
// Used for both width and height when the picture is filed on saving.
constexpr int kLadoImagenEmpleado = 250;

} // namespace

// The constructor hands this to the base class, so it is built before any control of the window
// exists and must not depend on one.
DescripcionFichero DescripcionEmpleados()
{
    DescripcionFichero d;
    d.tabla = kTablaEmpleados;
    d.titulo = QStringLiteral("Empleados");
    d.nombreVentana = QStringLiteral("frmEmpleados");
    d.areaPermiso = QStringLiteral("C5");
    d.palabras = PalabrasRegistro::Para(QStringLiteral("empleado"), Genero::Masculino);
    d.preguntaGuardar = QStringLiteral("El empleado actual ha sufrido modificaciones. ¿Desea guardar los cambios?");
    // The two flags change places on the way in: the helper takes numeric and then required, while
    // CampoFichero takes required first. So false, true for Nombre makes it a required text field,
    // and a lone true for Codigo makes it numeric.
    auto c = [](int i, const char* col, const char* eti, int largo, bool num = false, bool obl = false) {
        return CampoFichero{i, QString::fromUtf8(col), QString::fromUtf8(eti), largo, obl, num, 0};
    };
    // Numbers 2 and 19 have no entry here: the clock code and the notes have controls of their
    // own, made in crearControles and read and written by the extra hooks.
    d.campos = {
        c(0, "Codigo", "Código:", 6, true),
        c(1, "Nombre", "Nombre:", 40, false, true),
        c(3, "Domicilio", "Domicilio:", 40),
        c(4, "Codigo Postal", "Cod. Postal:", 5, true),
        c(5, "Poblacion", "Población:", 40),
        c(6, "Provincia", "Provincia:", 25),
        c(7, "Pais", "País:", 25),
        c(8, "Telefono 1", "Telefono 1:", 17),
        c(9, "Telefono 2", "Telefono 2:", 17),
        c(10, "Fax", "Fax:", 17),
        c(11, "E-Mail", "E-Mail:", 50),
        c(12, "NIF", "N.I.F:", 15),
        c(13, "Antiguedad", "Antigüedad:", 10),
        c(14, "Comision", "% Comisión:", 6),
        c(16, "Precio Hora", "Pr. Hora:", 14),
        c(17, "Afiliacion", "N. Afiliación:", 15),
        c(15, "Registro", "Registro:", 25),
        c(18, "Archivo Imagen", "Archivo Imagen:", 0),
        c(20, "Banco", "Banco:", 40),
        c(21, "Domicilio Banco", "Domicilio:", 40),
        c(22, "Codigo Postal Banco", "Cod. Postal:", 5, true),
        c(23, "Poblacion Banco", "Población:", 40),
        c(24, "Provincia Banco", "Provincia:", 25),
        c(25, "Pais Banco", "País:", 25),
        c(26, "Entidad", "Entidad:", 4),
        c(27, "Sucursal", "Sucursal:", 4),
        c(28, "DC", "D.C:", 2),
        c(29, "Cuenta", "Cuenta:", 10),
    };
    d.columnas = {{QStringLiteral("Cod."), QStringLiteral("Codigo"), 900, 6},
                  {QStringLiteral("Nombre"), QStringLiteral("Nombre"), 2400}};
    // The order fixes the page numbers: crearControles builds the record on page 0 and the history
    // on pages 1, 2 and 3, so moving a title here means changing those numbers too.
    d.pestanas = {QStringLiteral("Datos &Generales"), QStringLiteral("&Estadísticas"), QStringLiteral("&Acumulados"),
                  QStringLiteral("&Documentos")};
    d.pestanasRegistro = 1;
    d.codigosProtegidos = {0};
    d.ordenNombre = true;
    return d;
}

// Loading starts in this body because virtual calls made while the base constructor runs do not
// reach the overrides of this class.
frmEmpleados::frmEmpleados(QWidget* padre) : VentanaFichero(DescripcionEmpleados(), padre)
{
    setObjectName(QStringLiteral("frmEmpleados"));
    cargar();
}

frmEmpleados::~frmEmpleados() = default;

// ------------------------------------------------------------------ building

void frmEmpleados::crearControles()
{
    // Page 0 is stacked in three rows of r0, each spanning three columns: general data on row 0,
    // bank data on row 1, notes on row 2. Controls made here are children of p0.
    QGridLayout* r0 = rejilla(0);
    QWidget* p0 = r0->parentWidget();

    AlSalirDeCamposFicha(*this, [this](int indice) { salirDeCampo(indice); });
    for (int i : {ceComision, cePrecioHora})
        InstalarFiltroCampo(campo(i), TipoCampo::DecimalConSigno);
    InstalarFiltroCampo(campo(ceAntiguedad), TipoCampo::Fecha);
    // The e-mail writes a message on a double click, the picture opens.
    QObject* dobleClic = EnlacesFicha(this, campo(ceEmail), nullptr, [this](QObject* objeto) {
        // The picture label is created further down; the lambda reads the member when the double
        // click comes, so the order does no harm. The test keeps double clicks on other objects
        // from opening the picture.
        if (objeto == ImagenEmpleado && ImagenEmpleado->isEnabled())
            btnEditar_Click();
    });
    for (int i : {ceCodigoPostal, ceCodigoPostalBanco})
        campo(i)->setAlignment(Qt::AlignRight);

    // Layouts that stand in for a bare field, by field number. They have to be in the map before
    // the ColocarColumnaFicha calls that receive it.
    std::map<int, QLayout*> compuestos;
    // The picture path with its three buttons.
    {
        const BotonesImagenFicha b = CrearBotonesImagenFicha(campo(ceImagen), p0);
        btnAbrir = b.abrir;
        btnEditar = b.editar;
        btnBorrar = b.borrar;
        compuestos[ceImagen] = b.linea;
        connect(btnAbrir, &QPushButton::clicked, this, &frmEmpleados::btnAbrir_Click);
        connect(btnEditar, &QPushButton::clicked, this, &frmEmpleados::btnEditar_Click);
        connect(btnBorrar, &QPushButton::clicked, this, &frmEmpleados::btnBorrar_Click);
    }
    // The hourly price and its value in the other currency.
    {
        auto* linea = new QHBoxLayout;
        linea->addWidget(campo(cePrecioHora), 1);
        etiEuro16 = new QLabel(p0);
        etiEuro16->setObjectName(QStringLiteral("etiEuro16"));
        etiEuro16->setMinimumWidth(90);
        etiEuro16->setVisible(MonedaDual);
        linea->addWidget(etiEuro16);
        compuestos[cePrecioHora] = linea;
        // textChanged also fires when code sets the text, so the converted value follows typing,
        // the reformatting on leaving the field and the on-screen keypad alike.
        connect(campo(cePrecioHora), &QLineEdit::textChanged, this, &frmEmpleados::mostrarOtraMoneda);
    }

    // The personal data down the left, the picture, clock code and flag on
    // the right, the bank data under them, the notes at the bottom.
    auto* general = new QGridLayout;
    // Rows close together, as the bank data's: the page fits 1024x768 with the toolbar and tabs.
    general->setVerticalSpacing(2);
    ColocarColumnaFicha(*this, r0, general, {0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11}, compuestos, 0);
    ColocarColumnaFicha(*this, r0, general, {12, 13, 14, 16, 17, 15, 18}, compuestos, 2);
    // The clock code: typed masked, never shown back.
    {
        // The seven fields placed from column 2 take rows 0 to 6, so the code goes on row 7 and
        // the check box on row 8. Adding a field to that list means raising this number.
        const int fila = 7;
        auto* eti = new QLabel(QStringLiteral("Contraseña"), p0);
        txtContrados = new QLineEdit(p0);
        txtContrados->setObjectName(QStringLiteral("bdCampo2"));
        txtContrados->setEchoMode(QLineEdit::Password);
        txtContrados->setAlignment(Qt::AlignCenter);
        txtContrados->setMaxLength(10);
        txtContrados->setMaximumWidth(90);
        txtContrados->setToolTip(QStringLiteral("Escriba un código nuevo para cambiarlo; vacío lo deja como está"));
        InstalarFiltroCampo(txtContrados, TipoCampo::Numerico);
        eti->setBuddy(txtContrados);
        etiContrados = new QLabel(p0);
        etiContrados->setObjectName(QStringLiteral("etiContrados"));
        auto* linea = new QHBoxLayout;
        linea->addWidget(txtContrados);
        linea->addWidget(etiContrados, 1);
        general->addWidget(eti, fila, 2);
        general->addLayout(linea, fila, 3);
        // textEdited fires for typing but not for setText or clear, so reading a record does not
        // count as a change of code. Code that sets this field on the user's behalf must call both
        // functions itself, as tecladoEmpleado does.
        connect(txtContrados, &QLineEdit::textEdited, this, [this] {
            alCambiar();
            mostrarEstadoCodigo();
        });
        chkNoMostrar = new QCheckBox(QStringLiteral("No Mostrar en TPV Táctil"), p0);
        chkNoMostrar->setObjectName(QStringLiteral("chkNoMostrar"));
        chkNoMostrar->setMinimumHeight(36);
        general->addWidget(chkNoMostrar, fila + 1, 2, 1, 2);
        // Unlike textEdited, toggled also fires when setChecked alters the state, so reading a
        // record reaches alCambiar as well. The same holds for textChanged of the notes below.
        connect(chkNoMostrar, &QCheckBox::toggled, this, [this] { alCambiar(); });
    }
    ImagenEmpleado = CrearImagenFicha(p0, QStringLiteral("ImagenEmpleado"),
                                      QStringLiteral("Vista previa de la imagen del empleado"));
    ImagenEmpleado->installEventFilter(dobleClic);
    general->addWidget(ImagenEmpleado, 0, 4, 5, 1, Qt::AlignTop);
    r0->addLayout(general, 0, 0, 1, 3);

    auto* bancarios = new QGroupBox(QStringLiteral("Datos Bancarios"), p0);
    auto* rb = new QGridLayout(bancarios);
    rb->setVerticalSpacing(2);
    // Three label and field pairs side by side, two rows each, starting at columns 0, 2 and 4. The
    // account line then takes row 2 across all six columns.
    ColocarColumnaFicha(*this, r0, rb, {20, 23}, compuestos, 0);
    ColocarColumnaFicha(*this, r0, rb, {21, 24}, compuestos, 2);
    ColocarColumnaFicha(*this, r0, rb, {22, 25}, compuestos, 4);
    // The account on one line: entity, branch, control digits, number.
    rb->addLayout(CuentaEnLineaFicha(*this, r0, ceEntidad, ceSucursal, ceDC, ceCuenta), 2, 0, 1, 6);
    r0->addWidget(bancarios, 1, 0, 1, 3);

    const NotasFicha notas = CrearNotasFicha(p0);
    Observaciones = notas.notas;
    btnAnotaciones = notas.anotaciones;
    r0->addLayout(notas.linea, 2, 0, 1, 3);
    connect(Observaciones, &QPlainTextEdit::textChanged, this, [this] { alCambiar(); });
    connect(btnAnotaciones, &QPushButton::clicked, this, &frmEmpleados::btnAnotaciones_Click);

    // The keyboard button picks the keypad or the keyboard by field.
    if (btnTeclado) {
        // Drops whatever this window had already connected to the click; otherwise one press would
        // run that handler and tecladoEmpleado too.
        disconnect(btnTeclado, &QPushButton::clicked, this, nullptr);
        connect(btnTeclado, &QPushButton::clicked, this, &frmEmpleados::tecladoEmpleado);
    }

    // The "Plantilla" button stands before "duplicar".
    AnadirBotonPlantilla(toolFichero, QStringLiteral("plantilla"), QStringLiteral("Plantilla Documentos"),
                         [this] { botonExtra(QStringLiteral("plantilla")); });

    // The history tabs, on the stored employee shown.
    PestanasHistorial::Registro reg{[this] { return textoCampo(ceCodigo); }, [this] { return textoCampo(ceNombre); },
                                    [this] { return HayRegistros() && !EnAlta(); }};
    // The three lambdas are asked when needed, so the tabs follow the record on screen. The last
    // one is false with an empty table or while adding, when there is no stored employee to show
    // history for.
    historial = new PestanasHistorial(DescripcionHistorialEmpleado(AjustesImportesEmpresa()), reg, this);
    // These are the page numbers of the description's tabs, set before crear() builds them.
    historial->paginas = {1, 2, 3};
    historial->crear(rejilla(1), rejilla(2), rejilla(3));
}

// Empties the history on each record read, so the figures of the previous employee are not left
// beside the new one.
void frmEmpleados::despuesDeLeer()
{
    historial->limpiarTodo();
}

// ------------------------------------------------------------------ reading and writing

void frmEmpleados::leerExtra(const dao::Recordset& rs)
{
    // Read as integers, the postal codes carry no leading zero: 08001 arrives as 8001, and any
    // zero shown has to come from FormatearValor.
    campo(ceCodigoPostal)->setText(FormatearValor(rs(QStringLiteral("Codigo Postal")).toInt(), 99));
    campo(ceCodigoPostalBanco)->setText(FormatearValor(rs(QStringLiteral("Codigo Postal Banco")).toInt(), 99));
    Observaciones->setPlainText(FormatearValor(rs(QStringLiteral("Observaciones"))));
    chkNoMostrar->setChecked(false);
    chkNoMostrar->setChecked(rs(QStringLiteral("No Mostrar en Tickets")).toBool());
    txtContrados->clear();
    // Only whether a code exists is kept, not the code. The status label is refreshed after both
    // the clearing above and this line because it depends on the two.
    hayCodigo_ = HayCodigoFichaje(rs(QStringLiteral("Contrados")));
    mostrarEstadoCodigo();
    const QString ruta = textoCampo(ceImagen);
    // An empty path, a missing file or an unreadable one all give a null image without a message.
    // escribirExtra relies on that null to leave a path alone when its picture could not be shown.
    imagen_ = ruta.isEmpty() || !QFileInfo::exists(RutaEnDatos(ruta)) ? QImage() : QImage(RutaEnDatos(ruta));
    mostrarImagen();
    mostrarOtraMoneda();
}

void frmEmpleados::limpiarExtra()
{
    Observaciones->clear();
    txtContrados->clear();
    hayCodigo_ = false;
    mostrarEstadoCodigo();
    // A picture left here from the previous record could be filed under the next employee's code
    // when saving.
    imagen_ = QImage();
    mostrarImagen();
    etiEuro16->clear();
}

void frmEmpleados::habilitarExtra(bool activo)
{
    for (QWidget* w : std::initializer_list<QWidget*>{Observaciones, txtContrados, etiContrados, chkNoMostrar,
                                                      ImagenEmpleado, btnAbrir, btnEditar, btnBorrar, btnAnotaciones,
                                                      etiEuro16})
        w->setEnabled(activo);
    historial->habilitar(activo);
}

void frmEmpleados::valoresPorDefecto()
{
    campo(ceAntiguedad)->setText(FormatearValor(Hoy()));
    chkNoMostrar->setChecked(false);
}

bool frmEmpleados::comprobarAntesDeGuardar()
{
    // Tells the reason, puts the focus on the field to correct and returns false, so each check
    // can reject and leave in one statement.
    auto rechazar = [this](const QString& motivo, int indice) {
        Mensaje(motivo, Botones::Aceptar, Icono::Critico, descripcion().titulo);
        campo(indice)->setFocus();
        return false;
    };
    // Checked whatever the ComprobarNIF setting says; that setting governs only the check made on
    // leaving the field.
    if (const QString e = ErrorIdentificacionFiscal(textoCampo(ceNif)); !e.isEmpty())
        return rechazar(e, ceNif);
    const CuentaBancaria cuenta{textoCampo(ceEntidad), textoCampo(ceSucursal), textoCampo(ceDC), textoCampo(ceCuenta)};
    // The field to focus is chosen by comparing the message itself: the control digit error leads
    // to D.C., any other account error to the number.
    if (const QString e = ErrorCuentaBancaria(cuenta); !e.isEmpty())
        return rechazar(e, e == kErrorDigitoControl ? ceDC : ceCuenta);
    return true;
}

void frmEmpleados::escribirExtra(dao::Recordset& rs)
{
    rs.setValue(QStringLiteral("Observaciones"), Observaciones->toPlainText());
    rs.setValue(QStringLiteral("No Mostrar en Tickets"), chkNoMostrar->isChecked());
    // Capitals are applied again because leaving the field does so only when ComprobarNIF is on.
    rs.setValue(QStringLiteral("NIF"), textoCampo(ceNif).toUpper());
    // The clock code is written only when one was typed, and never into the
    // copy "duplicar" makes: two employees never share a code by copying.
    if (!duplicando() && !txtContrados->text().isEmpty())
        rs.setValue(QStringLiteral("Contrados"), FormaGuardadaCodigoFichaje(txtContrados->text()));
    // The picture shown is filed as a 250 × 250 bitmap under the company's
    // folder of sundry pictures, named by the code; a path whose picture is
    // not shown (its file has gone) is kept as typed and nothing is filed.
    const QString ruta = textoCampo(ceImagen);
    // An empty path clears the column. With a picture loaded, employee 12 files it under the name
    // EMPLEADOS_12, and the path returned replaces the one typed.
    if (ruta.isEmpty())
        rs.setValue(QStringLiteral("Archivo Imagen"), QString());
    else if (!imagen_.isNull())
        rs.setValue(QStringLiteral("Archivo Imagen"),
                    GuardarImagenEscalada(ruta, QStringLiteral("EMPLEADOS_") + textoCampo(ceCodigo), imagen_,
                                          QStringLiteral("VARIOS"), kLadoImagenEmpleado, kLadoImagenEmpleado, false,
                                          CodigoEmpresa));
}

// Looks up the employee's documents in the open company database and turns the result into the
// warning text. A key that is not a number is looked up as 0.
QString frmEmpleados::avisoEliminar(const QVariant& clave)
{
    return AvisoDocumentosEmpleado(DocumentosDelEmpleado(BaseDatosEmpresaAbierta, clave.toInt()));
}

// ------------------------------------------------------------------ field entry

void frmEmpleados::salirDeCampo(int indice)
{
    // While a record is being loaded the fields are not being left by the user, so nothing is
    // looked up, reformatted or reported.
    if (cargando())
        return;
    try {
        switch (indice) {
        case ceCodigoPostal:
        case ceCodigoPostalBanco:
            // Each postal code completes the province of its own block, personal or bank.
            if (AjusteSiFicha("Opciones", "ComprobarProvincia"))
                AsignarProvinciaCodigoPostal(campo(indice),
                                             campo(indice == ceCodigoPostal ? ceProvincia : ceProvinciaBanco));
            break;
        case ceNif:
            if (AjusteSiFicha("Opciones", "ComprobarNIF")) {
                campo(ceNif)->setText(textoCampo(ceNif).toUpper());
                // Only a warning here: the focus is not brought back, and it is
                // comprobarAntesDeGuardar that stops the save.
                if (const QString e = ErrorIdentificacionFiscal(textoCampo(ceNif)); !e.isEmpty())
                    Mensaje(e, Botones::Aceptar, Icono::Critico);
            }
            break;
        case ceComision:
        case cePrecioHora:
            // An empty field stays empty instead of being converted to a number.
            if (!textoCampo(indice).isEmpty())
                campo(indice)->setText(FormatearValor(float(ConvertirTextoASingle(textoCampo(indice)))));
            break;
        case ceImagen:
            CargarImagen();
            break;
        // The control digits are worked out from entity, branch and number together, so leaving
        // any of the four parts checks the whole account.
        case ceEntidad:
        case ceSucursal:
        case ceDC:
        case ceCuenta:
            salirCuentaEmpleado();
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

void frmEmpleados::salirCuentaEmpleado()
{
    ComprobarCuentaAlSalir(campo(ceEntidad), campo(ceSucursal), campo(ceDC), campo(ceCuenta));
}

void frmEmpleados::mostrarOtraMoneda()
{
    MostrarOtraMonedaFicha(etiEuro16, textoCampo(cePrecioHora));
}

// Two facts choose among four texts: whether something is typed and whether a code is stored.
// Typing over a stored code announces a change, typing with none an assignment; the code itself is
// not shown.
void frmEmpleados::mostrarEstadoCodigo()
{
    if (!txtContrados->text().isEmpty())
        etiContrados->setText(hayCodigo_ ? QStringLiteral("Se cambiará al guardar") : QStringLiteral("Se asignará al guardar"));
    else
        etiContrados->setText(hayCodigo_ ? QStringLiteral("Código asignado") : QStringLiteral("Sin código"));
}

// ------------------------------------------------------------------ tools

void frmEmpleados::tecladoEmpleado()
{
    // The field that last had the focus; the code field until one had it.
    QLineEdit* c = nullptr;
    int indice = ceCodigo;
    // The null test matters: before any field has had the focus ultimoCampo_ may be null, and an
    // empty slot in bdCampo would otherwise match it.
    for (size_t i = 0; i < bdCampo.size(); ++i)
        if (bdCampo[i] && bdCampo[i] == ultimoCampo_)
            indice = int(i);
    c = ultimoCampo_ == txtContrados ? txtContrados : campo(indice);
    if (!c)
        return;
    std::optional<QString> texto;
    // Whole-number entry covers the employee code and the four account parts. The hourly price
    // gets the other keypad model, and the remaining fields, the commission and postal codes among
    // them, get the full keyboard.
    const bool cantidad = c != txtContrados && (indice == ceCodigo || (indice >= ceEntidad && indice <= ceCuenta));
    if (c == txtContrados || cantidad || indice == cePrecioHora) {
        frmCantidadPrecio teclado(this);
        teclado.modelo = cantidad || c == txtContrados ? QStringLiteral("1") : QStringLiteral("2");
        // The keypad starts blank for the clock code, since showing the current text would reveal
        // what the field masks.
        teclado.etiNumero->setText(c == txtContrados ? QString() : c->text());
        teclado.exec();
        if (teclado.Eleccion)
            texto = teclado.Resultado1;
    } else {
        texto = MostrarTeclado(2, c->text());
    }
    // Closing the keypad without accepting leaves no value, and the field keeps its text. An
    // accepted empty text is still a value and does empty the field.
    if (!texto)
        return;
    c->setText(*texto);
    // setText does not fire textEdited, so the change and the status label are handled here.
    if (c == txtContrados) {
        alCambiar();
        mostrarEstadoCodigo();
    }
    // The focus returns to the field before MoverFoco moves on from it, so the field is left much
    // as if it had been typed into.
    c->setFocus();
    MoverFoco(c, true);
}

void frmEmpleados::btnAnotaciones_Click()
{
    AbrirAnotacionesFicha(this, kTablaEmpleados, textoCampo(ceCodigo));
}

void frmEmpleados::mostrarImagen()
{
    MostrarImagenFicha(ImagenEmpleado, imagen_);
}

bool frmEmpleados::CargarImagen()
{
    return CargarImagenFicha(textoCampo(ceImagen), imagen_, ImagenEmpleado);
}

void frmEmpleados::btnAbrir_Click()
{
    const QString f = ElegirImagenFicha(textoCampo(ceImagen));
    if (f.isEmpty())
        return;
    // Setting the text is not leaving the field, so the picture has to be loaded explicitly.
    campo(ceImagen)->setText(f);
    CargarImagen();
}

void frmEmpleados::btnEditar_Click()
{
    // With no picture there is nothing to open; only a picture file is opened.
    const QString ruta = textoCampo(ceImagen);
    if (ruta.isEmpty() || imagen_.isNull())
        return;
    // Uses the same path resolution as leerExtra, so a stored path opens the file that was shown.
    EjecutarShell(RutaEnDatos(ruta));
}

void frmEmpleados::btnBorrar_Click()
{
    // Only the path is cleared, before CargarImagen reads it; no file is deleted here. Saving
    // afterwards stores an empty path.
    campo(ceImagen)->clear();
    CargarImagen();
}

void frmEmpleados::PlantillaDocumento()
{
    AbrirPlantillaFicha(kTablaEmpleados, textoCampo(ceCodigo));
}

void frmEmpleados::botonExtra(const QString& clave)
{
    // The key must match the one given to the toolbar button in crearControles; other keys are
    // ignored.
    if (clave == QLatin1String("plantilla"))
        PlantillaDocumento();
}

// ------------------------------------------------------------------ keys

bool frmEmpleados::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::FocusIn) {
        // Remembers the field for tecladoEmpleado, as pressing the keyboard button can take the
        // focus away. The cast holds because the clock code and the entries of bdCampo are line
        // edits. The event is only observed and still goes to the base class.
        if (objeto == txtContrados || std::find(bdCampo.begin(), bdCampo.end(), objeto) != bdCampo.end())
            ultimoCampo_ = static_cast<QLineEdit*>(objeto);
    }
    return VentanaFichero::eventFilter(objeto, evento);
}

bool frmEmpleados::teclaExtra(QKeyEvent* evento)
{
    QWidget* foco = QApplication::focusWidget();
    // The keypad flag is discounted, so F10 counts as plain with it, while Shift, Ctrl or Alt with
    // F10 is not taken here.
    const bool sinModificador = !(evento->modifiers() & ~Qt::KeypadModifier);
    if (evento->key() == Qt::Key_F10 && sinModificador) {
        btnAnotaciones_Click();
        return true;
    }
    // The notes get a key before the history tabs do, and only while they have the focus. Whatever
    // neither uses comes back false.
    if (foco == Observaciones && TeclaNotasMaestro(*this, Observaciones, evento))
        return true;
    return historial->tecla(tabFichero->currentIndex(), evento);
}

} // namespace brv
