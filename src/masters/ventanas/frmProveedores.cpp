/*
 * Builds and runs the supplier record window on top of the shared base window.
 * DescripcionProveedores lists the fields in focus order, and crearControles arranges them on
 * three data pages, adds the notes, the lists and the helper buttons, and hands three more pages
 * to PestanasHistorial. The hooks that follow read, clear, enable, check and write what the base
 * does not cover. Leaving a field runs salirDeCampo, while eventFilter and teclaExtra handle the
 * focus hint and the keys. Many hooks use historial and the extra controls without testing for
 * null, so crearControles must have run before them.
 */
#include "masters/ventanas/frmProveedores.h"

#include "core/Dialogos.h"
#include "core/ModClaves.h"
#include "core/ModGlobales.h"
#include "core/Reloj.h"
#include "core/modErrores.h"
#include "core/modFormatos.h"
#include "core/ventanas/AbrirFicha.h"
#include "core/ventanas/Teclado.h"
#include "core/ventanas/VentanaPrincipal.h"
#include "masters/ComprobacionesFicha.h"
#include "masters/HistorialProveedores.h"
#include "masters/ventanas/ControlesPersona.h"
#include "masters/ventanas/NotasMaestro.h"
#include "platform/settings/Configuracion.h"
#include "printing/modImportes.h"
#include "ui/GraficoAcumulados.h"
#include "ui/ImagenesMoneda.h"
#include "ui/LogicaDocumento.h"
#include "ui/PestanasHistorial.h"

#include <QApplication>
#include <QComboBox>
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
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <map>

namespace brv {

namespace {

// Also the table name passed on when the annotations and the document template are opened.
const QString kTablaProveedores = QStringLiteral("Proveedores");
// Written both by eventFilter, as the field gains the focus, and by timerBuscar24 from then on.
const QString kPistaFormaPago = QStringLiteral("  F4 Buscar Forma de Pago ");

// The fields of the supplier record by their index in bdCampo.
enum CampoProveedor {
    // These numbers are positions in bdCampo, so they must agree with the description below.
    // Fields without a name here, such as 2, 3 or 28, appear as plain numbers in the lists.
    cpCodigo = 0, cpRazonSocial = 1, cpCodigoPostal = 4, cpProvincia = 6, cpEmail = 11, cpWeb = 12, cpNif = 13,
    cpTipo = 17, cpImagen = 18, cpTablaDescuento = 21, cpDescuentoPP = 22, cpFormaPago = 24, cpBanco = 27,
    cpCodigoPostalBanco = 29, cpProvinciaBanco = 31, cpEntidad = 33, cpSucursal = 34, cpDC = 35, cpCuenta = 36,
    cpDomicilioEnvio = 37, cpCodigoPostalEnvio = 38, cpAntiguedad = 42, cpRiesgo = 43, cpAviso = 44, cpIban = 48,
    cpBic = 50,
};

// The fields the checks before a save look at.
constexpr CamposPersona kCamposPersonaProveedor{cpNif, cpEntidad, cpSucursal, cpDC, cpCuenta, cpIban, cpBic};

// The pages of tabFichero.
enum PaginaProveedor { ppGenerales = 0, ppComerciales, ppVarios, ppEstadisticas, ppAcumulados, ppDocumentos };

} // namespace

// The order of d.campos matters beyond the description: crearControles derives the tab order from
// it and inserts the notes and the two lists after fields 18, 22 and 36. The keypad flag goes by
// index ranges, so 25, between 24 and 26, gets it and 27 does not.
DescripcionFichero DescripcionProveedores()
{
    DescripcionFichero d;
    d.tabla = kTablaProveedores;
    d.titulo = QStringLiteral("Proveedores");
    d.nombreVentana = QStringLiteral("frmProveedores");
    d.areaPermiso = QStringLiteral("C5");
    d.palabras = PalabrasRegistro::Para(QStringLiteral("proveedor"), Genero::Masculino);
    d.preguntaGuardar = QStringLiteral("El proveedor actual ha sufrido modificaciones. ¿Desea guardar los cambios?");
    // The supplier's own fields; the rest are those it shares with the customers.
    auto c = [](int i, const char* col, const char* eti, int largo) {
        return CampoFichero{i, QString::fromUtf8(col), QString::fromUtf8(eti), largo, false, false, 0};
    };
    // In the order the focus walks them, page by page.
    AnadirCamposPersona(d.campos, {cpCodigo, cpRazonSocial}, -1);
    // The type comes straight after the name, which makes it the first stop on page 0;
    // encadenarPaginas relies on that. The last argument of the surrounding calls matches the page
    // whose grid later holds the fields, with -1 for the code and the name, which are not laid out
    // on a page here.
    d.campos.push_back(c(cpTipo, "Tipo Proveedor", "Tipo Proveedor:", 40));
    AnadirCamposPersona(d.campos, {2, 3, 4, 5, 6, 7, 8}, 0);
    d.campos.push_back(c(9, "Telefono 2", "Telefono 2:", 17));
    AnadirCamposPersona(d.campos, {10, 11, 12}, 0);
    d.campos.push_back(c(cpNif, "NIF", "N.I.F:", 15));
    d.campos.push_back(c(14, "Codigo Cliente", "Codigo de Cliente:", 12));
    AnadirCamposPersona(d.campos, {15, 16, cpImagen}, 0);
    // The bank's identifiers before the account they go with.
    AnadirCamposPersona(d.campos, {21, 22, 24, 25, 26, 27, 28, 29, 30, 31, 32, cpBic, cpIban, 33, 34, 35, 36}, 1);
    AnadirCamposPersona(d.campos, {37, 38, 39, 40, 41, 42, 43, 44}, 2);
    // Codes, figures and bank digits are typed on the numeric keypad.
    for (CampoFichero& f : d.campos)
        f.tecladoNumerico = f.indice == cpCodigo || f.indice == cpTablaDescuento || f.indice == cpDescuentoPP ||
                            (f.indice >= cpFormaPago && f.indice <= 26) || (f.indice >= cpEntidad && f.indice <= cpCuenta) ||
                            f.indice == cpRiesgo;
    // Called once the field list is complete.
    CompletarDescripcionPersona(d);
    return d;
}

frmProveedores::frmProveedores(QWidget* padre) : VentanaFichero(DescripcionProveedores(), padre)
{
    // cargar() belongs in this body and not in the base constructor, where virtual calls would not
    // yet reach the hooks defined here.
    setObjectName(QStringLiteral("frmProveedores"));
    cargar();
}

frmProveedores::~frmProveedores() = default;

// ------------------------------------------------------------------ building

void frmProveedores::crearControles()
{
    QGridLayout* r0 = rejilla(ppGenerales);
    QGridLayout* r1 = rejilla(ppComerciales);
    QGridLayout* r2 = rejilla(ppVarios);
    QWidget* p0 = r0->parentWidget();
    QWidget* p1 = r1->parentWidget();
    QWidget* p2 = r2->parentWidget();

    // One callback serves the fields; the index tells salirDeCampo which one was left.
    AlSalirDeCamposFicha(*this, [this](int indice) { salirDeCampo(indice); });
    for (int i : {cpDescuentoPP, cpRiesgo})
        InstalarFiltroCampo(campo(i), TipoCampo::DecimalConSigno);
    InstalarFiltroCampo(campo(cpAntiguedad), TipoCampo::Fecha);
    for (int i : {cpCodigoPostal, cpCodigoPostalBanco, cpCodigoPostalEnvio, cpTablaDescuento, cpDescuentoPP, cpRiesgo,
                  cpAntiguedad})
        campo(i)->setAlignment(Qt::AlignRight);
    campo(cpCodigo)->setMaximumWidth(96);
    // The e-mail and the web open on a double click.
    EnlacesFicha(this, campo(cpEmail), campo(cpWeb));

    // Rows for the fields that carry something beside their box, by field index. The calls that
    // lay out the pages receive this map, so an entry has to be in it before the page that holds
    // its field is arranged.
    std::map<int, QLayout*> compuestos;
    // The payment method: its code, search button and name, and its hint
    // written again every 250 ms while the code has the focus (moving the
    // mouse over the window clears the status bar).
    {
        const BusquedaFicha f = CrearBusquedaFicha(campo(cpFormaPago), cpFormaPago, QStringLiteral("Formas de Pago"),
                                                   QStringLiteral("Busca una forma de pago"));
        compuestos[cpFormaPago] = f.fila;
        btnBuscar24 = f.boton;
        etiNombre24 = f.nombre;
        // Created stopped. eventFilter starts it when the field gains the focus and salirDeCampo
        // stops it.
        timerBuscar24 = new QTimer(this);
        timerBuscar24->setObjectName(QStringLiteral("timerBuscar24"));
        timerBuscar24->setInterval(250);
        connect(timerBuscar24, &QTimer::timeout, this, [] { MostrarMensajeEstado(kPistaFormaPago); });
    }
    // The row of the discount grid, with its up and down buttons.
    {
        auto* linea = new QHBoxLayout;
        campo(cpTablaDescuento)->setMaximumWidth(48);
        linea->addWidget(campo(cpTablaDescuento));
        updownArriba21 = new QToolButton(p1);
        updownAbajo21 = new QToolButton(p1);
        updownArriba21->setObjectName(QStringLiteral("updownCampo21Arriba"));
        updownAbajo21->setObjectName(QStringLiteral("updownCampo21Abajo"));
        updownArriba21->setArrowType(Qt::UpArrow);
        updownAbajo21->setArrowType(Qt::DownArrow);
        for (QToolButton* b : {updownArriba21, updownAbajo21}) {
            b->setMinimumSize(40, 32);
            // Without focus of their own, the arrows leave the cursor in its field, so pressing
            // one does not count as leaving it and does not run salirDeCampo.
            b->setFocusPolicy(Qt::NoFocus);
            linea->addWidget(b);
        }
        linea->addStretch(1);
        compuestos[cpTablaDescuento] = linea;
        // The up arrow raises the row number and the down arrow lowers it.
        connect(updownArriba21, &QToolButton::clicked, this, [this] { moverTablaDescuento(1); });
        connect(updownAbajo21, &QToolButton::clicked, this, [this] { moverTablaDescuento(-1); });
    }
    // The credit limit, its currency picture and its value in the other currency.
    {
        auto* linea = new QHBoxLayout;
        linea->addWidget(campo(cpRiesgo), 1);
        picEuro43 = new QLabel(p2);
        picPts43 = new QLabel(p2);
        picEuro43->setObjectName(QStringLiteral("picEuro43"));
        picPts43->setObjectName(QStringLiteral("picPts43"));
        // Both pictures show the same coin: the one the setting names.
        const QPixmap moneda = QPixmap::fromImage(ImagenMoneda(NumeroImagenMoneda(
            LeerConfiguracion(QStringLiteral("Opciones"), QStringLiteral("ImagenMonedaSecundaria")),
            CuantasImagenesMoneda())));
        for (QLabel* pic : {picEuro43, picPts43}) {
            pic->setPixmap(moneda);
            linea->addWidget(pic);
        }
        etiEuro43 = new QLabel(p2);
        etiEuro43->setObjectName(QStringLiteral("etiEuro43"));
        etiEuro43->setMinimumWidth(120);
        linea->addWidget(etiEuro43);
        // At most one picture is visible: picEuro43 when two currencies are shown and
        // MonedaPrincipal is 1, picPts43 for any other main currency. With a single currency the
        // amount and both pictures are hidden.
        etiEuro43->setVisible(MonedaDual);
        picEuro43->setVisible(MonedaDual && MonedaPrincipal == 1);
        picPts43->setVisible(MonedaDual && MonedaPrincipal != 1);
        compuestos[cpRiesgo] = linea;
        // textChanged also fires for text set by code, so the converted amount follows a record
        // being shown as well as typing.
        connect(campo(cpRiesgo), &QLineEdit::textChanged, this, &frmProveedores::mostrarOtraMoneda);
    }

    // Page 0: the general data, then the notes.
    auto* general = new QGridLayout;
    // Code and name are missing from this list, and so are the notes, which get a row of their own
    // below.
    ColocarCamposFicha(*this, r0, general, {cpTipo, 2, 3, cpCodigoPostal, 5, cpProvincia, 7, 8, 9, 10, cpEmail, cpWeb,
                                            cpNif, 14, 15, 16, cpImagen},
                       compuestos, 0);
    r0->addLayout(general, 0, 0, 1, 2);
    auto* notas = new QHBoxLayout;
    auto* etiNotas = new QLabel(QStringLiteral("Observaciones:"), p0);
    Observaciones = new QPlainTextEdit(p0);
    Observaciones->setObjectName(QStringLiteral("bdCampo19"));
    Observaciones->setMinimumHeight(56);
    Observaciones->setMaximumHeight(110);
    // Tab moves on to the next control instead of putting a tab character in the notes.
    Observaciones->setTabChangesFocus(true);
    etiNotas->setBuddy(Observaciones);
    notas->addWidget(etiNotas, 0, Qt::AlignTop);
    notas->addWidget(Observaciones, 1);
    r0->addLayout(notas, 1, 0, 1, 2);
    // The notes are not one of the described fields, so they report their own changes. Text set by
    // leerExtra or limpiarExtra fires this too.
    connect(Observaciones, &QPlainTextEdit::textChanged, this, [this] { alCambiar(); });
    btnAnotaciones = CrearBotonFicha(p0, QStringLiteral("Ano&taciones (F10)"), QStringLiteral("btnAnotaciones"), 150);
    r0->addWidget(btnAnotaciones, 2, 1, Qt::AlignRight);
    connect(btnAnotaciones, &QPushButton::clicked, this, &frmProveedores::btnAnotaciones_Click);

    // Page 1: invoicing and bank data.
    // Invoicing in one row: the grid row, the discount and the tax regime.
    auto* facturacion = new QGroupBox(QStringLiteral("Facturación"), p1);
    auto* rf = new QGridLayout(facturacion);
    ColocarCamposFicha(*this, r1, rf, {cpTablaDescuento}, compuestos, 0);
    // A widget sits in one layout at a time, so the discount and its label leave the page's grid
    // before they join row 0 of the group, beside the grid row.
    r1->removeWidget(etiCampo[cpDescuentoPP]);
    r1->removeWidget(campo(cpDescuentoPP));
    rf->addWidget(etiCampo[cpDescuentoPP], 0, 2);
    rf->addWidget(campo(cpDescuentoPP), 0, 3);
    campo(cpDescuentoPP)->setMaximumWidth(90);
    comImpuestos = CrearListaImpuestos(facturacion);
    rf->addWidget(new QLabel(QStringLiteral("Impuestos:"), facturacion), 0, 4);
    rf->addWidget(comImpuestos, 0, 5);
    rf->setColumnStretch(1, 0);
    rf->setColumnStretch(3, 0);
    // Only the tax list takes up spare width; the two figures keep their size.
    rf->setColumnStretch(5, 1);
    // activated fires for the user's choice alone, so setting the list from a record does not pass
    // through alCambiar here.
    connect(comImpuestos, &QComboBox::activated, this, [this] { alCambiar(); });
    r1->addWidget(facturacion, 0, 0, 1, 2);
    auto* bancarios = new QGroupBox(QStringLiteral("Datos Bancarios"), p1);
    auto* rb = new QGridLayout(bancarios);
    ColocarCamposFicha(*this, r1, rb,
                       {cpFormaPago, 25, 26, cpBanco, 28, cpCodigoPostalBanco, 30, cpProvinciaBanco, 32, cpBic, cpIban,
                        cpEntidad, cpSucursal, cpDC, cpCuenta},
                       compuestos, 0);
    // The IBAN button needs the grid of the bank group, so it is added after the fields are in
    // place.
    cmdCalculoIban = AnadirBotonCalculoIban(rb, bancarios);
    connect(cmdCalculoIban, &QPushButton::clicked, this, &frmProveedores::cmdCalculoIban_Click);
    r1->addWidget(bancarios, 1, 0, 1, 2);

    // Page 2: shipping and other data.
    comPortes = CrearPaginaEnvioPersona(*this, r2, compuestos);
    connect(comPortes, &QComboBox::activated, this, [this] { alCambiar(); });

    // The focus walks the record in the order of its fields, the two lists
    // and the notes in their places; Enter and Escape carry it across the
    // pages.
    std::vector<QWidget*> orden;
    // Builds one chain over the whole record. The three controls missing from the description are
    // slipped in after their neighbours: after account field 36 comes comPortes, and then field
    // 37, already on the next page.
    for (const CampoFichero& f : descripcion().campos) {
        orden.push_back(campo(f.indice));
        if (f.indice == cpImagen)
            orden.push_back(Observaciones);
        else if (f.indice == cpDescuentoPP)
            orden.push_back(comImpuestos);
        else if (f.indice == cpCuenta)
            orden.push_back(comPortes);
    }
    // setTabOrder links one pair at a time, so the calls must run from front to back for the links
    // to form a single chain.
    for (size_t i = 1; i < orden.size(); ++i)
        setTabOrder(orden[i - 1], orden[i]);
    // First and last stop of each data page. They must match the chain above: page 0 ends in the
    // notes, page 1 in the account, and page 2 starts with comPortes. Moving a field to either end
    // of a page means changing its pair here.
    encadenarPaginas({{campo(cpTipo), Observaciones}, {campo(cpTablaDescuento), campo(cpCuenta)},
                      {comPortes, campo(cpAviso)}});

    // The "plantilla" button stands before "duplicar".
    AnadirBotonPlantilla(toolFichero, QStringLiteral("plantilla"), QStringLiteral("Plantilla documentos"),
                         [this] { botonExtra(QStringLiteral("plantilla")); });

    // The history tabs.
    PestanasHistorial::Registro reg{[this] { return textoCampo(cpCodigo); },
                                    [this] { return textoCampo(cpRazonSocial); },
                                    [this] { return HayRegistros() && !EnAlta(); }};
    // The functions in reg are evaluated when called, so the history follows the supplier on
    // screen. The third is false for a new record still being entered, as well as when there are
    // no suppliers.
    historial = new PestanasHistorial(DescripcionHistorialProveedor(AjustesImportesEmpresa()), reg, this);
    // Tells the history which tab numbers are its own; the grids below are passed in the same
    // order.
    historial->paginas = {ppEstadisticas, ppAcumulados, ppDocumentos};
    historial->crear(rejilla(ppEstadisticas), rejilla(ppAcumulados), rejilla(ppDocumentos));
    // Connected at the end because alCambiarPagina uses historial and its lists, which must exist
    // by then.
    connect(tabFichero, &QTabWidget::currentChanged, this, &frmProveedores::alCambiarPagina);
}

// ------------------------------------------------------------------ reading and writing

void frmProveedores::leerExtra(const dao::Recordset& rs)
{
    MostrarCodigosPostalesPersona(*this, rs);
    Observaciones->setPlainText(FormatearValor(rs(QStringLiteral("Observaciones"))));
    // A code that no payment method has, also the 0 an empty box stores, is marked.
    etiNombre24->setText(LeerCampoTabla(QStringLiteral("Formas de Pago"), rs(QStringLiteral("Forma de Pago")),
                                        QStringLiteral("Nombre"), false, true));
    MostrarImpuestosPortes(rs, comImpuestos, comPortes);
    // Called directly because textChanged stays silent when the text does not change. If
    // limpiarExtra has blanked the label and the record read has the same credit limit as the box,
    // the label would otherwise stay empty.
    mostrarOtraMoneda();
}

void frmProveedores::limpiarExtra()
{
    Observaciones->clear();
    etiNombre24->clear();
    // The second entry, not the first, is the starting tax regime. valoresPorDefecto sets the same
    // positions for both lists, so the two methods have to be changed together.
    comImpuestos->setCurrentIndex(1);
    comPortes->setCurrentIndex(0);
    etiEuro43->clear();
}

void frmProveedores::habilitarExtra(bool activo)
{
    for (QWidget* w : std::initializer_list<QWidget*>{Observaciones, comImpuestos, comPortes, btnAnotaciones,
                                                      cmdCalculoIban, btnBuscar24, etiNombre24, updownArriba21,
                                                      updownAbajo21})
        w->setEnabled(activo);
    // The history pages are locked and released together with the record's own controls.
    historial->habilitar(activo);
}

void frmProveedores::valoresPorDefecto()
{
    // 0 is the lowest row moverTablaDescuento allows. The seniority date starts as today.
    campo(cpTablaDescuento)->setText(QStringLiteral("0"));
    campo(cpDescuentoPP)->setText(QStringLiteral("0"));
    comImpuestos->setCurrentIndex(1);
    comPortes->setCurrentIndex(0);
    campo(cpAntiguedad)->setText(FormatearValor(Hoy()));
}

bool frmProveedores::comprobarAntesDeGuardar()
{
    // Uses the same set of field indexes as escribirExtra, so the tax number and bank boxes that
    // are checked are the ones written.
    return ComprobarDatosPersonaFicha(*this, kCamposPersonaProveedor);
}

void frmProveedores::escribirExtra(dao::Recordset& rs)
{
    // Covers only what is outside the described fields: the notes, the two lists and the
    // identifiers.
    rs.setValue(QStringLiteral("Observaciones"), Observaciones->toPlainText());
    EscribirImpuestosPortes(rs, comImpuestos, comPortes);
    EscribirIdentificadoresPersona(*this, rs, kCamposPersonaProveedor);
}

void frmProveedores::alActivar()
{
    // The dates of the statistics and the documents start from today each
    // time the window comes back.
    historial->FechasDeHoy();
}

void frmProveedores::despuesDeLeer()
{
    // No figure of the supplier shown before stays on the tabs.
    historial->limpiarTodo();
}

// ------------------------------------------------------------------ field entry

void frmProveedores::salirDeCampo(int indice)
{
    // Focus moves while the window is loading are not the user's, so they trigger no lookup or
    // message.
    if (cargando())
        return;
    try {
        // The handling common to person records goes first, and a true result ends the matter. It
        // has to return false for the tax number and the payment method if the cases below are to
        // run.
        if (SalirDeCampoPersona(*this, indice))
            return;
        switch (indice) {
        case cpNif:
            // The tax number's control character: a NIF's letter, a NIE's, a
            // CIF's control; the save checks it whatever the setting says.
            if (AjusteSiFicha("Opciones", "ComprobarNIF") && !textoCampo(cpNif).isEmpty()) {
                // Capitals are put in before the check and stay in the box whatever it finds, so a
                // final z becomes Z. An error here only shows a message; the user can move on with
                // the number as it is.
                campo(cpNif)->setText(textoCampo(cpNif).toUpper());
                if (const QString e = ErrorIdentificacionFiscal(textoCampo(cpNif)); !e.isEmpty())
                    Mensaje(e, Botones::Aceptar, Icono::Critico, descripcion().titulo);
            }
            break;
        case cpFormaPago:
            // The timer stops before the status bar is cleared; still running, it would write the
            // hint back within 250 ms.
            timerBuscar24->stop();
            BorrarMensajeEstado();
            OfrecerAltaCodigo(BaseDatosEmpresaAbierta, campo(cpFormaPago), etiNombre24, QStringLiteral("Formas de Pago"),
                              QStringLiteral("Nombre"));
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

void frmProveedores::mostrarOtraMoneda()
{
    MostrarOtraMonedaFicha(etiEuro43, textoCampo(cpRiesgo));
}

void frmProveedores::moverTablaDescuento(int paso)
{
    QLineEdit* c = campo(cpTablaDescuento);
    // The arrows change nothing while the field itself is locked.
    if (!c->isEnabled())
        return;
    // Keeps the row between 0 and 9 without wrapping round: up from 4 gives 5, up from 9 gives 10
    // and is cut back to 9, and down from 0 stays at 0. A typed number above the range comes back
    // into it at the first press.
    const int fila = std::clamp(int(ConvertirTextoALong(c->text())) + paso, 0, 9);
    c->setText(QString::number(fila));
}

// ------------------------------------------------------------------ tools

void frmProveedores::cmdCalculoIban_Click()
{
    CalcularIbanFicha(campo(cpEntidad), campo(cpSucursal), campo(cpDC), campo(cpCuenta), campo(cpIban),
                      descripcion().titulo);
}

void frmProveedores::btnAnotaciones_Click()
{
    // Reached from the button and from F10 in teclaExtra. The code is taken from the box as it
    // reads at that moment.
    AbrirAnotacionesFicha(this, kTablaProveedores, textoCampo(cpCodigo));
}

void frmProveedores::PlantillaDocumento()
{
    AbrirPlantillaFicha(kTablaProveedores, textoCampo(cpCodigo));
}

void frmProveedores::botonExtra(const QString& clave)
{
    // The key must match the one given to AnadirBotonPlantilla in crearControles, whose callback
    // comes through here. Any other key is ignored.
    if (clave == QLatin1String("plantilla"))
        PlantillaDocumento();
}

// ------------------------------------------------------------------ pages and keys

void frmProveedores::alCambiarPagina(int pagina)
{
    // The history pages take the focus to their list (the accumulations'
    // chart when it is shown) while there are suppliers.
    if (!HayRegistros())
        return;
    // The three data pages match none of these cases, so the focus is left where it is.
    if (pagina == ppEstadisticas)
        historial->lvEstadisticas->setFocus();
    else if (pagina == ppAcumulados)
        (historial->lvAcumulados->isVisible() ? static_cast<QWidget*>(historial->lvAcumulados)
                                              : static_cast<QWidget*>(historial->graAcumulados))
            ->setFocus();
    else if (pagina == ppDocumentos)
        historial->lvDocumentos->setFocus();
}

bool frmProveedores::eventFilter(QObject* objeto, QEvent* evento)
{
    // The hint appears at once and the timer repeats it from 250 ms later. The end of this state
    // is in salirDeCampo, so the two must stay in step.
    if (evento->type() == QEvent::FocusIn && objeto == campo(cpFormaPago)) {
        MostrarMensajeEstado(kPistaFormaPago);
        timerBuscar24->start();
    }
    // The event is passed on in every case; showing the hint does not use it up, and the base
    // still does its own filtering.
    return VentanaFichero::eventFilter(objeto, evento);
}

// A true result means the key has been dealt with. The window's own keys are tried first, and what
// is left goes to the history tabs.
bool frmProveedores::teclaExtra(QKeyEvent* evento)
{
    QWidget* foco = QApplication::focusWidget();
    // The Enter key of the numeric keypad arrives with KeypadModifier set, so that flag is masked
    // out. Keypad Enter therefore counts as plain, while Shift+Enter does not.
    const bool sinModificador = !(evento->modifiers() & ~Qt::KeypadModifier);
    if (evento->key() == Qt::Key_F4 && foco == campo(cpFormaPago)) {
        // click() has no effect on a disabled button, so F4 opens no search while the form is
        // locked, though the key is still consumed.
        btnBuscar24->click();
        return true;
    }
    if (evento->key() == Qt::Key_F10 && sinModificador) {
        btnAnotaciones_Click();
        return true;
    }
    if ((evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) && sinModificador) {
        // The notes are no last field: empty ones move on to the next page.
        if (foco == Observaciones)
            return TeclaNotasMaestro(*this, Observaciones, evento, false);
        // The notice is the last stop of the chain, so Enter there offers to save instead of
        // moving on.
        if (foco == campo(cpAviso)) {
            PreguntarGuardarUltimoCampo(*this);
            return true;
        }
    }
    // The page number lets the history judge whether the key concerns the tab now in view.
    return historial->tecla(tabFichero->currentIndex(), evento);
}

} // namespace brv
