/*
 * Runs the record form of a receipts or payments table: the kind looked up by the table's name
 * decides the captions, the linked party table, the invoice class combo and the bank file button.
 * The kind is first turned into a field description for the base VentanaFicheroCaja, and the
 * methods here add what that description leaves out: currency, state, invoice class, remarks and
 * cash closing. Reading a record sets monedaMostrada and titularCopiado_, which later decide how
 * the amount is formatted and stored and whether a party's bank data are copied. Saving and
 * deleting ask twice whether a cash closing holds the record: once to tell the user, and again on
 * the database handed to the write.
 */
#include "treasury/ventanas/frmRecibosPagos.h"

#include "cash/ModCajas.h"
#include "core/Dialogos.h"
#include "core/LimitesValores.h"
#include "core/ModClaves.h"
#include "core/ModGlobales.h"
#include "core/RegistroVentanas.h"
#include "core/Reloj.h"
#include "core/modErrores.h"
#include "core/modFormatos.h"
#include "core/ventanas/AbrirFicha.h"
#include "core/ventanas/CamposEspana.h"
#include "core/ventanas/Teclado.h"
#include "core/ventanas/VentanaPrincipal.h"
#include "platform/Errores.h"
#include "platform/settings/Configuracion.h"
#include "schema/ClasesDocumento.h"
#include "treasury/CuentaBancaria.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace brv {

namespace {

// The fields, by their index in bdCampo.
enum CampoRecibo {
    // These numbers index campo() and etiCampo, and some also key etiNombre, btnBuscar and
    // timerBuscar, so a changed value moves the field everywhere at once. Number 2 is not used
    // here, and crIban takes its number from the shared kCampoIban.
    crNumero = 0, crImporte = 1, crTitular = 3, crCaja = 4, crLibramiento = 5, crVencimiento = 6, crLugar = 7,
    crDocumento = 8, crOrden = 9, crDescripcion = 10, crClausulas = 11, crBanco = 12, crDomicilio = 13,
    crCodigoPostal = 14, crPoblacion = 15, crProvincia = 16, crPais = 17, crEntidad = 18, crSucursal = 19, crDC = 20,
    crCuenta = 21, crObservaciones = 22, crIban = kCampoIban,
};

// The kinds of invoice that share the customer receipts, as the combo names them.
const std::pair<const char*, const char*> kClasesFactura[] = {
    {"Factura de venta", "Facturas de Venta"},
    {"Rectificativa", "Facturas Rectificativas de Venta"},
};

// Returns a copy, so the caller may keep it or change it. The constructor calls this twice: once
// for the base's description and once for clase_.
ClaseRecibosPagos claseDe(const QString& nombre)
{
    // Any other name finds no table: the load says so and the window closes.
    if (const ClaseRecibosPagos* c = BuscarClaseRecibosPagos(nombre))
        return *c;
    // The members not set here keep the defaults of ClaseRecibosPagos.
    ClaseRecibosPagos c;
    c.NombreDocumento = nombre;
    c.CampoCodigo = QStringLiteral("Numero");
    c.Sustantivo = QStringLiteral("registro");
    c.CampoTitular = QStringLiteral("Codigo");
    c.CampoDocumento = QStringLiteral("Factura");
    c.EtiquetaDocumento = QStringLiteral("Factura:");
    return c;
}

// Runs while the base class is being constructed, before clase_ exists, which is why it is a free
// function that receives the kind as an argument.
DescripcionFichero descripcionRecibos(const ClaseRecibosPagos& k)
{
    DescripcionFichero d;
    d.tabla = k.NombreDocumento;
    d.titulo = k.NombreDocumento;
    d.nombreVentana = QStringLiteral("frmRecibosPagos");
    d.areaPermiso = QStringLiteral("C9");
    d.palabras = PalabrasRegistro::Para(k.Sustantivo, Genero::Masculino);
    // The helper takes the numeric flag before the obligatory one, but CampoFichero receives them
    // the other way round. The due date is the one field that passes true for the second flag.
    auto c = [](int i, const QString& col, const QString& eti, int largo, bool num = false, bool obl = false) {
        return CampoFichero{i, col, eti, largo, obl, num, 0};
    };
    // The captions hold accented letters in UTF-8, which a Latin-1 conversion would turn into two
    // wrong characters each.
    auto t = [](const char* texto) { return QString::fromUtf8(texto); };
    // Remarks, state, currency and invoice class are not in this list: leerExtra and escribirExtra
    // carry them between the record and their controls.
    d.campos = {
        // The key first; the amount second: it stands where a name would.
        c(crNumero, k.CampoCodigo, k.CampoCodigo + QLatin1Char(':'), 6, true),
        c(crImporte, t("Importe"), t("Importe:"), 14),
        c(crTitular, k.CampoTitular, k.CampoTitular + QLatin1Char(':'), 6, true),
        c(crCaja, t("Caja"), t("Caja:"), 6, true),
        c(crLibramiento, t("Fecha Libramiento"), t("Fec. Libramiento:"), 10),
        c(crVencimiento, t("Vencimiento"), t("Vencimiento:"), 10, false, true),
        c(crLugar, t("Lugar Libramiento"), t("Lugar Libramiento:"), 40),
        c(crDocumento, k.CampoDocumento, k.EtiquetaDocumento, 6, true),
        c(crOrden, t("Orden"), t("Orden:"), 2, true),
        c(crDescripcion, t("Descripcion"), t("Descripción:"), 40),
        c(crClausulas, t("Clausulas"), t("Claúsulas:"), 40),
        c(crBanco, t("Banco"), t("Banco:"), 40),
        c(crDomicilio, t("Domicilio Banco"), t("Domicilio:"), 40),
        c(crCodigoPostal, t("Codigo Postal Banco"), t("Cod. Postal:"), 5, true),
        c(crPoblacion, t("Poblacion Banco"), t("Población:"), 40),
        c(crProvincia, t("Provincia Banco"), t("Provincia:"), 25),
        c(crPais, t("Pais Banco"), t("País:"), 25),
        c(crEntidad, t("Entidad"), t("Entidad:"), 4),
        c(crSucursal, t("Sucursal"), t("Sucursal:"), 4),
        c(crDC, t("DC"), t("D.C:"), 2),
        c(crCuenta, t("Cuenta"), t("Cuenta:"), 10),
        c(crIban, t("IBAN"), t("IBAN:"), 4),
    };
    ColumnaFichero importe{t("Importe"), t("Importe"), 950};
    // Columns count from zero: number 0, amount 1, party 2, due date 3, currency 4. A column added
    // before the currency must move this 4 and the one crearControles passes to setColumnHidden.
    importe.columnaTipo = 4; // the record's own currency gives the decimals
    importe.derecha = true;
    ColumnaFichero titular{k.CampoTitular, k.CampoTitular, 1800};
    titular.tablaNombre = k.TablaTitular;
    titular.campoNombre = k.CampoNombreTitular;
    d.columnas = {{t("Nº"), k.CampoCodigo, 800, 6}, importe, titular, {t("Vencimiento"), t("Vencimiento"), 1000},
                  {QString(), t("Moneda"), 0}}; // read for the amount's decimals, not shown
    d.pestanas = {k.NombreDocumento};
    d.duplicar = false;
    d.sinNombre = true;
    // A code typed for a new record that exists already shows that record
    // only when the user agrees to leave what he typed.
    d.preguntarAntesDeDejarAlta = true;
    return d;
}


// True for the exact text "Si" alone: the comparison minds case, so "SI", "No" or an empty value
// all count as no.
bool ajusteSi(const char* seccion, const char* clave)
{
    return LeerConfiguracion(QString::fromLatin1(seccion), QString::fromLatin1(clave)) == QLatin1String("Si");
}

} // namespace

frmRecibosPagos::frmRecibosPagos(const QString& nombre, QWidget* padre)
    : VentanaFicheroCaja(descripcionRecibos(claseDe(nombre)), padre), NombreDocumento(nombre), clase_(claseDe(nombre))
{
    setObjectName(QStringLiteral("frmRecibosPagos"));
    // Called from this body and not left to the base constructor: virtual calls made while the
    // base is being built would not reach this class's methods, and clase_ would not be set yet.
    cargar();
}

// ------------------------------------------------------------------ building

void frmRecibosPagos::crearControles()
{
    // The page that holds the grid becomes the parent of the controls, so Qt deletes them with it.
    QWidget* pagina = rejilla(0)->parentWidget();

    etiTitulo = new QLabel(NombreDocumento, pagina);
    etiTitulo->setObjectName(QStringLiteral("etiTitulo"));
    etiTitulo->setFont(QFont(QStringLiteral("Verdana"), 12, QFont::Bold));
    // Coloured through its palette: a style sheet would give the label a
    // style of its own, made and polished each time the window opens.
    QPalette purpura = etiTitulo->palette();
    purpura.setColor(QPalette::WindowText, QColor(QStringLiteral("purple")));
    etiTitulo->setPalette(purpura);
    // The box under crImporte shows the name of the currency; the other two show the name that
    // belongs to the code typed beside them.
    for (int i : {crImporte, crTitular, crCaja})
        etiNombre[i] = Recuadro(pagina, QStringLiteral("etiNombre%1").arg(i));
    crearEtiquetasImporte(pagina, 72);

    const std::pair<int, QString> busquedas[] = {
        {crTitular, QStringLiteral("Busca un ") + clase_.CampoTitular.toLower()},
        {crCaja, QStringLiteral("Busca una caja")},
    };
    // Each searchable field gets a button and a timer. The timer writes the F4 hint to the status
    // bar again every 250 ms, so another message there does not hide it for long; focoCampo starts
    // and stops it.
    for (const auto& [i, consejo] : busquedas) {
        auto* b = new QPushButton(QStringLiteral("..."), pagina);
        b->setObjectName(QStringLiteral("btnBuscar%1").arg(i));
        b->setToolTip(consejo);
        // A click leaves the focus where it was, and Tab passes the button by.
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumSize(48, 40);
        b->setMaximumWidth(52);
        // The index is copied into a capture of its own because the loop's binding is gone by the
        // time the button is clicked.
        connect(b, &QPushButton::clicked, this, [this, i = i] { buscar(i); });
        btnBuscar[i] = b;
        auto* t = new QTimer(this);
        t->setInterval(250);
        const QString pista = i == crTitular ? QStringLiteral("  F4 Buscar ") + clase_.CampoTitular + QLatin1Char(' ')
                                             : QStringLiteral("  F4 Buscar Caja ");
        connect(t, &QTimer::timeout, this, [pista] { MostrarMensajeEstado(pista); });
        timerBuscar[i] = t;
    }

    comEstado = new QComboBox(pagina);
    comEstado->setObjectName(QStringLiteral("comEstado"));
    comEstado->addItems(EstadosRecibo());
    comEstado->setMinimumHeight(36);
    // The activated signal comes from a choice by the user, not from setCurrentIndex or
    // setCurrentText, so filling the combo in leerExtra does not mark the record as changed.
    connect(comEstado, &QComboBox::activated, this, [this] { alCambiar(); });
    // comClase exists for kinds with claseFactura and is tested for null wherever it is used.
    if (clase_.claseFactura) {
        comClase = new QComboBox(pagina);
        comClase->setObjectName(QStringLiteral("comClase"));
        comClase->setToolTip(QStringLiteral("La clase de factura a la que pertenece el recibo"));
        // The combo shows the short text and keeps the stored value as its data: "Rectificativa"
        // is shown where "Facturas Rectificativas de Venta" is written to the record.
        for (const auto& [texto, clase] : kClasesFactura)
            comClase->addItem(QString::fromUtf8(texto), QString::fromUtf8(clase));
        comClase->setMinimumHeight(36);
        connect(comClase, &QComboBox::activated, this, [this] { alCambiar(); });
    }
    cmdCalculoIban = new QPushButton(QStringLiteral("Calcular IBAN"), pagina);
    cmdCalculoIban->setObjectName(QStringLiteral("cmdCalculoIban"));
    cmdCalculoIban->setFocusPolicy(Qt::NoFocus);
    cmdCalculoIban->setMinimumSize(120, 40);
    connect(cmdCalculoIban, &QPushButton::clicked, this, &frmRecibosPagos::cmdCalculoIban_Click);

    campo(crDocumento)->setAlignment(Qt::AlignRight);
    campo(crCodigoPostal)->setAlignment(Qt::AlignRight);
    for (int i : {crLibramiento, crVencimiento})
        InstalarFiltroCampo(campo(i), TipoCampo::Fecha);
    prepararImporteYNumero(crNumero, crImporte);

    // The layout places the name boxes, search buttons, combos and IBAN button, so all of them
    // must have been created by now.
    colocarCampos();

    // Print and bank file stand between the search and the help.
    QAction* imprimir = crearBotonImprimir(QStringLiteral("ayuda"));
    auto* banco = new QAction(QStringLiteral("Remesa"), toolFichero);
    banco->setObjectName(QStringLiteral("banco"));
    banco->setToolTip(QStringLiteral("Emisión para Banco (Ctrl+9)"));
    banco->setStatusTip(QStringLiteral("Emisión de disco para Bancos según norma 19."));
    const QList<QAction*> acciones = toolFichero->actions();
    // The bank action goes in before whatever follows the print action. If nothing follows,
    // value() gives a null pointer and insertAction appends at the end.
    toolFichero->insertAction(acciones.value(acciones.indexOf(imprimir) + 1), banco);
    // The toolbar makes the button when the action is inserted, so its size can be set from here
    // on and not earlier.
    if (QWidget* b = toolFichero->widgetForAction(banco))
        b->setMinimumSize(56, 48);
    // Hiding the action does not stop the command arriving another way, so botonExtra and
    // teclaExtra test clase_.banco themselves.
    banco->setVisible(clase_.banco);
    connect(banco, &QAction::triggered, this, [this] { ejecutarBoton(QStringLiteral("banco")); });
    lvLista->setColumnHidden(4, true);
}

// The record on one page: what the instalment is on the left, the bank it
// is collected from or paid to on the right under the kind's title, the
// remarks under the bank.
void frmRecibosPagos::colocarCampos()
{
    QGridLayout* r = rejilla(0);
    QWidget* pagina = r->parentWidget();
    // The fields are taken out of the grid they already stand in and laid out anew below.
    // removeWidget neither deletes nor hides them: they stay children of the page.
    for (const CampoFichero& c : descripcion().campos) {
        r->removeWidget(etiCampo[size_t(c.indice)]);
        r->removeWidget(campo(c.indice));
    }
    // A row: the caption of its first field, then that field and what
    // follows it (other controls, or further fields with their captions).
    auto linea = [&](QGridLayout* g, int& n, int i, std::initializer_list<QWidget*> detras = {}) {
        g->addWidget(etiCampo[size_t(i)], n, 0);
        auto* h = new QHBoxLayout;
        h->addWidget(campo(i));
        // Only the name boxes get a stretch factor, so they take the spare width of the row while
        // buttons and further fields keep their size. They are told apart by object name, which
        // must go on starting with "etiNombre".
        for (QWidget* w : detras)
            h->addWidget(w, qobject_cast<QLabel*>(w) && w->objectName().startsWith(QLatin1String("etiNombre")) ? 1 : 0);
        // 16777215 is Qt's limit for a widget with no maximum width. A narrower field alone on its
        // row, such as a date fixed at 104, gets a stretch after it and stays beside its caption;
        // an unlimited one fills the row itself.
        if (campo(i)->maximumWidth() < 16777215 && detras.size() == 0)
            h->addStretch(1);
        g->addLayout(h, n, 1);
        ++n;
    };
    // The widths must be set before the first row is built, because linea reads maximumWidth to
    // decide on the stretch.
    for (int i : {crNumero, crTitular, crCaja, crDocumento})
        campo(i)->setFixedWidth(72);
    campo(crOrden)->setFixedWidth(44);
    campo(crImporte)->setFixedWidth(120);
    for (int i : {crLibramiento, crVencimiento})
        campo(i)->setFixedWidth(104);
    campo(crCodigoPostal)->setFixedWidth(64);
    campo(crEntidad)->setFixedWidth(60);
    campo(crSucursal)->setFixedWidth(60);
    campo(crDC)->setFixedWidth(44);
    campo(crCuenta)->setFixedWidth(120);
    campo(crIban)->setFixedWidth(64);
    etiNombre[crImporte]->setMinimumWidth(64);
    for (int i : {crTitular, crCaja})
        etiNombre[i]->setMinimumWidth(60);

    auto* izquierda = new QGridLayout;
    izquierda->setVerticalSpacing(4);
    int fila = 0;
    linea(izquierda, fila, crNumero, {etiCerrado});
    linea(izquierda, fila, crImporte);
    // The record's currency, and the amount in the other one beside it.
    auto* etiMoneda = new QLabel(QStringLiteral("Moneda:"), pagina);
    izquierda->addWidget(etiMoneda, fila, 0);
    auto* moneda = new QHBoxLayout;
    moneda->addWidget(etiNombre[crImporte]);
    moneda->addWidget(etiEuro1, 1);
    moneda->addWidget(picMoneda1);
    // Rows built by hand advance the counter themselves, as linea does for its own; without it the
    // next row would land on top of this one.
    izquierda->addLayout(moneda, fila++, 1);
    linea(izquierda, fila, crTitular, {btnBuscar[crTitular], etiNombre[crTitular]});
    linea(izquierda, fila, crCaja, {btnBuscar[crCaja], etiNombre[crCaja]});
    linea(izquierda, fila, crLibramiento);
    linea(izquierda, fila, crVencimiento);
    auto* etiEstado = new QLabel(QStringLiteral("Estado:"), pagina);
    etiEstado->setBuddy(comEstado);
    izquierda->addWidget(etiEstado, fila, 0);
    izquierda->addWidget(comEstado, fila++, 1);
    linea(izquierda, fila, crLugar);
    if (comClase)
        linea(izquierda, fila, crDocumento, {comClase});
    else
        linea(izquierda, fila, crDocumento);
    linea(izquierda, fila, crOrden);
    linea(izquierda, fila, crDescripcion);
    linea(izquierda, fila, crClausulas);
    izquierda->setColumnStretch(1, 1);
    // After the last row the counter points at an empty one. Giving that row the stretch keeps the
    // fields together at the top when the window grows.
    izquierda->setRowStretch(fila, 1);

    auto* derecha = new QVBoxLayout;
    auto* bancarios = new QGroupBox(QStringLiteral("Datos Bancarios"), pagina);
    bancarios->setObjectName(QStringLiteral("frmDatosBancarios"));
    auto* g = new QGridLayout(bancarios);
    g->setVerticalSpacing(4);
    int filaBanco = 0;
    linea(g, filaBanco, crBanco);
    linea(g, filaBanco, crDomicilio);
    // linea adds the caption of the first field alone, so a second field on the row brings its own
    // caption in the list.
    linea(g, filaBanco, crCodigoPostal, {etiCampo[crPoblacion], campo(crPoblacion)});
    linea(g, filaBanco, crProvincia);
    linea(g, filaBanco, crPais);
    linea(g, filaBanco, crEntidad, {etiCampo[crSucursal], campo(crSucursal)});
    linea(g, filaBanco, crDC, {etiCampo[crCuenta], campo(crCuenta)});
    linea(g, filaBanco, crIban, {cmdCalculoIban});
    g->setColumnStretch(1, 1);
    derecha->addWidget(bancarios);
    // The kind's title over the bank, where the right column has room.
    r->addWidget(etiTitulo, 0, 1);
    // The left column spans three rows, beside the title in row 0, the bank group in row 1 and the
    // remarks in row 2.
    r->addLayout(izquierda, 0, 0, 3, 1);
    r->addLayout(derecha, 1, 1);
    r->setColumnStretch(0, 1);
    r->setColumnStretch(1, 1);
    crearNotas(crObservaciones, r, 2);
    // The remarks under the bank, in the right column.
    QLabel* etiNotas = etiCampo[crObservaciones];
    // The label and the box are taken out of the grid and stacked in one layout, which then fills
    // row 2 of the right column.
    r->removeWidget(etiNotas);
    r->removeWidget(Observaciones);
    auto* notas = new QVBoxLayout;
    notas->addWidget(etiNotas);
    notas->addWidget(Observaciones, 1);
    r->addLayout(notas, 2, 1);

    // The order of the form: the instalment, then its bank, then the remarks.
    QWidget* anterior = campo(crNumero);
    // Each call links one field to the next, so the pairs must be set in this order for the chain
    // to hold.
    for (int i : {crImporte, crTitular, crCaja, crLibramiento, crVencimiento, crLugar, crDocumento, crOrden,
                  crDescripcion, crClausulas, crBanco, crDomicilio, crCodigoPostal, crPoblacion, crProvincia, crPais,
                  crEntidad, crSucursal, crDC, crCuenta, crIban}) {
        QWidget::setTabOrder(anterior, campo(i));
        anterior = campo(i);
    }
    QWidget::setTabOrder(anterior, Observaciones);
}

// ------------------------------------------------------------------ reading and writing

void frmRecibosPagos::leerExtra(const dao::Recordset& rs)
{
    // Kept beyond this method: campoAbandonado formats a retyped amount by this currency, and
    // escribirExtra needs it to store a changed record.
    monedaMostrada = rs(QStringLiteral("Moneda")).toInt();
    // The currency first: the amount's other-currency figure depends on it.
    etiNombre[crImporte]->setText(TextoDeMoneda(monedaMostrada));
    // Currency 1 takes format 1 and any other value takes 2, so a record with no currency, read as
    // 0, is shown like one in currency 2.
    campo(crImporte)->setText(FormatearValor(rs(QStringLiteral("Importe")), monedaMostrada == 1 ? 1 : 2));
    campo(crCodigoPostal)->setText(CodigoPostalMostrado(rs(QStringLiteral("Codigo Postal Banco"))));
    for (const auto& [i, tabla, nombre] : {std::tuple{crTitular, clase_.TablaTitular, clase_.CampoNombreTitular},
                                           std::tuple{crCaja, kTablaCajas, QStringLiteral("Nombre")}}) {
        // The code comes from the field and not from the recordset, so the fields must be filled
        // before this runs. An empty code clears the name without a lookup.
        const QString codigo = textoCampo(i);
        etiNombre[i]->setText(codigo.isEmpty() ? QString()
                                               : LeerCampoTabla(tabla, ConvertirTextoALong(codigo), nombre, false, true));
    }
    // The stored party counts as already copied. Leaving its field unchanged then does not bring
    // the party's bank data over those saved in this record.
    titularCopiado_ = textoCampo(crTitular);
    const QString estado = rs(QStringLiteral("Estado")).toString();
    // A state of no other list is shown as stored, and kept.
    if (comEstado->findText(estado) < 0 && !estado.isEmpty())
        comEstado->addItem(estado);
    // An empty state is shown as kEstadoPagado, and escribirExtra stores what the combo shows.
    // setCurrentText selects an entry that exists, so an unknown state has to be added first.
    comEstado->setCurrentText(estado.isEmpty() ? kEstadoPagado : estado);
    if (comClase) {
        const QString claseFactura = rs(kCampoClaseFactura).toString();
        const int i = comClase->findData(claseFactura.isEmpty() ? kClaseFacturaDefecto : claseFactura);
        if (i < 0)
            comClase->addItem(claseFactura, claseFactura);
        // An unknown class is selected where it was just added: with the two usual entries it
        // becomes the third, at index 2. Its text is also its data, so saving writes the same
        // value back.
        comClase->setCurrentIndex(i < 0 ? comClase->count() - 1 : i);
    }
    leerNotas(rs);
    // Null and kMovimientoAbierto both mean that the record is in no closing; any other value is
    // the number of the closing and is shown beside the receipt's number.
    const QVariant cierre = rs(QStringLiteral("Historico"));
    etiCerrado->setText(!cierre.isNull() && cierre.toInt() != kMovimientoAbierto
                            ? QStringLiteral("En el cierre de caja nº ") + QString::number(cierre.toInt())
                            : QString());
    etiCerrado->setToolTip(etiCerrado->text().isEmpty()
                               ? QString()
                               : QStringLiteral("Incluido en un cierre de caja: no se puede modificar ni eliminar."));
    // The amount's text may not change from the base's (a whole amount
    // reads the same in both currencies): its other currency is shown anew.
    mostrarOtraMoneda();
}

void frmRecibosPagos::limpiarExtra()
{
    for (auto& [i, l] : etiNombre)
        l->clear();
    etiEuro1->clear();
    etiCerrado->clear();
    comEstado->setCurrentIndex(0);
    if (comClase)
        comClase->setCurrentIndex(0);
    Observaciones->clear();
    // Without this, a new record for the party shown last would look already copied, and
    // salirTitular would not bring its bank data.
    titularCopiado_.clear();
}

void frmRecibosPagos::habilitarExtra(bool activo)
{
    for (auto& [i, l] : etiNombre)
        l->setEnabled(activo);
    for (auto& [i, b] : btnBuscar)
        b->setEnabled(activo);
    // The list's type is written out because its members are pointers to different classes, from
    // which no common type could be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{Observaciones, cmdCalculoIban})
        w->setEnabled(activo);
    menuImprimir->menuAction()->setEnabled(activo);
    // For a kind with a bank file the button stays enabled even with no record active, since that
    // command does not work on the record shown. The search finds the action by its object name
    // and gives null if it has not been made.
    if (QAction* banco = toolFichero->findChild<QAction*>(QStringLiteral("banco")))
        banco->setEnabled(activo || clase_.banco);
}

void frmRecibosPagos::valoresPorDefecto()
{
    // A new record starts in the main currency, replacing that of the record shown before.
    monedaMostrada = MonedaPrincipal;
    etiNombre[crImporte]->setText(TextoDeMoneda(MonedaPrincipal));
    campo(crLibramiento)->setText(FormatearValor(Hoy()));
    campo(crVencimiento)->setText(FormatearValor(Hoy()));
    // findText gives -1 when the configured state is not in the list, and the first state is taken
    // instead.
    const int estado = comEstado->findText(EstadoInicialRecibos);
    comEstado->setCurrentIndex(estado < 0 ? 0 : estado);
}

bool frmRecibosPagos::comprobarAntesDeGuardar()
{
    // The figures and dates are refused, with their field named, by the
    // write itself; the bank account is checked here as a party's record
    // checks it: its parts, its own control digits and the IBAN prefix
    // against it.
    const QString iban = textoCampo(crIban).toUpper();
    const CuentaBancaria cuenta{textoCampo(crEntidad), textoCampo(crSucursal), textoCampo(crDC), textoCampo(crCuenta)};
    // Stays at -1 while the checks pass; otherwise it holds the index of the field to focus. The
    // chain stops at the first failure, so the IBAN is compared with the account only when both
    // are well formed by themselves.
    int fallo = -1;
    QString motivo = ErrorFormaIban(iban);
    if (!motivo.isEmpty())
        fallo = crIban;
    else if (motivo = ErrorCuentaBancaria(cuenta); !motivo.isEmpty())
        fallo = motivo == kErrorDigitoControl ? crDC : crCuenta;
    else if (motivo = ErrorIban(iban, cuenta); !motivo.isEmpty())
        fallo = crIban;
    if (fallo >= 0) {
        Mensaje(motivo, Botones::Aceptar, Icono::Exclamacion, windowTitle());
        campo(fallo)->setFocus();
        return false;
    }
    // The closing is looked up for stored records alone; a new one is in none.
    if (EnAlta())
        return true;
    // Asking here lets the user read the reason before any writing begins. The answer may be out
    // of date by the time of the write, so antesDeEscribir asks again.
    motivo = MotivoMovimientoCerrado(BaseDatosEmpresaAbierta, clase_.movimiento(),
                                     ConvertirTextoALong(textoCampo(crNumero)), false);
    if (motivo.isEmpty())
        return true;
    Mensaje(motivo, Botones::Aceptar, Icono::Exclamacion, windowTitle());
    return false;
}

void frmRecibosPagos::comprobarCerrado(dao::Database& bd, qint32 numero, bool eliminar)
{
    // Checked again inside the transaction: a closing run at another
    // workstation may have counted the record since it was shown.
    const QString motivo = MotivoMovimientoCerrado(bd, clase_.movimiento(), numero, eliminar);
    // An empty reason means that the record may be changed or deleted. Otherwise the exception
    // leaves the calling hook as well, carrying the same text the earlier check would have shown.
    if (!motivo.isEmpty())
        throw ErrorNumerado(3197, motivo);
}

// A new record is skipped, as in comprobarAntesDeGuardar.
void frmRecibosPagos::antesDeEscribir(dao::Database& bd)
{
    if (!EnAlta())
        comprobarCerrado(bd, ConvertirTextoALong(textoCampo(crNumero)), false);
}

void frmRecibosPagos::escribirExtra(dao::Recordset& rs)
{
    // The amount as typed, in the currency it is shown in: the main one for
    // a new record, the record's own for a stored one (never relabelled).
    rs.setValue(QStringLiteral("Moneda"), MonedaMovimientoAlGuardar(EnAlta(), monedaMostrada, MonedaPrincipal));
    rs.setValue(QStringLiteral("Estado"), comEstado->currentText());
    // Stored in capitals, the form in which comprobarAntesDeGuardar checked it: "es21" typed is
    // checked and written as "ES21".
    rs.setValue(QStringLiteral("IBAN"), textoCampo(crIban).toUpper());
    // The data is stored and not the visible text, which is a shorter name.
    if (comClase)
        rs.setValue(kCampoClaseFactura, comClase->currentData().toString());
    escribirNotas(rs);
}

QString frmRecibosPagos::numeroAlGuardar(dao::Database& bd, const QString& codigo)
{
    return NumeroMovimientoNuevo(bd, clase_.movimiento(), codigo, numeroPropuesto);
}

// An empty answer means that nothing stands against deleting. This is the early check on the open
// database; antesDeEliminar repeats it on the one used for the deletion.
QString frmRecibosPagos::motivoNoEliminar(const QVariant& clave)
{
    return MotivoMovimientoCerrado(BaseDatosEmpresaAbierta, clase_.movimiento(), clave.toInt(), true);
}

void frmRecibosPagos::antesDeEliminar(dao::Database& bd, const QVariant& clave)
{
    comprobarCerrado(bd, clave.toInt(), true);
}

// ------------------------------------------------------------------ commands

void frmRecibosPagos::imprime_registro(const QString& formato)
{
    imprimirConFormato(formato, TextoImprimirEnAlta(clase_.movimiento()));
}

// The window opened receives the name of the table and nothing about the record shown.
void frmRecibosPagos::BancoFichero()
{
    AperturaVentana a;
    a.tabla = NombreDocumento;
    AbrirVentanaRegistrada(QStringLiteral("frmEtiquetas"), a);
}

void frmRecibosPagos::cmdCalculoIban_Click()
{
    // The four parts joined make the account of 4 + 4 + 2 + 10 = 20 digits. With no prefix
    // returned, the IBAN field keeps its text.
    if (const std::optional<QString> prefijo = PedirPrefijoIban(
            textoCampo(crEntidad) + textoCampo(crSucursal) + textoCampo(crDC) + textoCampo(crCuenta), windowTitle()))
        campo(crIban)->setText(*prefijo);
}

void frmRecibosPagos::buscar(int indice)
{
    // F4 gets here without the button being pressed, so its enabled state is tested to keep the
    // search closed while the record cannot be edited. The index must be crTitular or crCaja, the
    // two that have a button.
    if (!btnBuscar[indice]->isEnabled())
        return;
    const bool titular = indice == crTitular;
    AbrirBusqueda(campo(indice), etiNombre[indice], titular ? clase_.TablaTitular : kTablaCajas,
                  QStringLiteral("Codigo"), titular ? clase_.CampoNombreTitular : QStringLiteral("Nombre"), true);
}

void frmRecibosPagos::botonExtra(const QString& clave)
{
    if (clave == QLatin1String("imprimir"))
        imprime_registro(primerFormato());
    else if (clave.startsWith(QLatin1String("imprimir:")))
        imprime_registro(clave.mid(9));
    else if (clave == QLatin1String("banco") && clase_.banco)
        BancoFichero();
}

// ------------------------------------------------------------------ fields

void frmRecibosPagos::campoAbandonado(int indice)
{
    try {
        switch (indice) {
        case crImporte:
            FormatearImporteAlSalir(campo(crImporte), monedaMostrada);
            break;
        case crTitular:
            salirTitular();
            break;
        case crCaja:
            OfrecerAltaCodigo(BaseDatosEmpresaAbierta, campo(crCaja), etiNombre[crCaja], kTablaCajas,
                              QStringLiteral("Nombre"));
            // The timer stops before the message is cleared; a later tick would write the hint
            // again.
            timerBuscar[crCaja]->stop();
            BorrarMensajeEstado();
            break;
        case crCodigoPostal:
            // The province is filled in from the postal code when the setting asks for it.
            if (ajusteSi("Opciones", "ComprobarProvincia"))
                AsignarProvinciaCodigoPostal(campo(crCodigoPostal), campo(crProvincia));
            break;
        default:
            break;
        }
    } catch (const std::exception& e) {
        // A lookup that cannot be made is told; the field stays as typed.
        MostrarError(e);
    }
}

void frmRecibosPagos::salirTitular()
{
    OfrecerAltaCodigo(BaseDatosEmpresaAbierta, campo(crTitular), etiNombre[crTitular], clase_.TablaTitular,
                      clase_.CampoNombreTitular);
    timerBuscar[crTitular]->stop();
    BorrarMensajeEstado();
    // The party's bank data come with a party that changed; a code not in
    // its table (yet: it may be being added) brings nothing.
    const QString codigo = textoCampo(crTitular);
    if (codigo.isEmpty() || codigo == titularCopiado_)
        return;
    const std::optional<std::map<int, QString>> datos =
        DatosBancariosTitular(BaseDatosEmpresaAbierta, clase_, ConvertirTextoALong(codigo));
    if (!datos)
        return;
    // Set after the lookup and before the question. A code not found is tried again the next time
    // the field is left, while a "no" to the question is remembered and not asked again for the
    // same party.
    titularCopiado_ = codigo;
    std::map<int, QString> actuales;
    // The current texts are gathered for the same fields the party brings, so the comparison
    // covers exactly what would be overwritten.
    for (const auto& [i, texto] : *datos)
        actuales[i] = textoCampo(i);
    // What the user typed is replaced only when he says so.
    if (SustituyeDatosTecleados(actuales, *datos)
        && Mensaje(PreguntaSustituirBanco(clase_), Botones::SiNo, Icono::Pregunta, windowTitle()) != Respuesta::Si)
        return;
    for (const auto& [i, texto] : *datos)
        campo(i)->setText(texto);
}

void frmRecibosPagos::focoCampo(QWidget* control, bool entra, Qt::FocusReason razon)
{
    // The hint's timer runs while its field has the focus, and the first hint appears after one
    // interval of 250 ms. Other controls match no entry and go straight to the base.
    for (auto& [i, t] : timerBuscar)
        if (control == campo(i))
            entra ? t->start() : t->stop();
    VentanaFicheroCaja::focoCampo(control, entra, razon);
}

// ------------------------------------------------------------------ keys

bool frmRecibosPagos::teclaExtra(QKeyEvent* evento)
{
    // The remarks box gets the key first; what it takes goes no further.
    if (teclaNotas(evento))
        return true;
    const Qt::KeyboardModifiers mods = evento->modifiers();
    QWidget* foco = QApplication::focusWidget();
    switch (evento->key()) {
    case Qt::Key_I:
        if (mods != Qt::ControlModifier)
            return false;
        imprime_registro(primerFormato());
        return true;
    case Qt::Key_9:
        // The digit of the main keyboard, not of the keypad; the bank file
        // is of customer receipts alone.
        if (mods != Qt::ControlModifier || !clase_.banco)
            return false;
        BancoFichero();
        return true;
    case Qt::Key_F4:
        for (int i : {crTitular, crCaja})
            if (foco == campo(i)) {
                buscar(i);
                return true;
            }
        // With the focus in any other field the key is not used here, and false tells the caller
        // so.
        return false;
    default:
        return false;
    }
}

} // namespace brv
