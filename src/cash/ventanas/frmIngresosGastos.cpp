/*
 * Adapts the general record window VentanaFicheroCaja to cash movements: a DescripcionFichero
 * built from the movement's class names the table, fields and list columns, and the overridden
 * hooks add currency, till name, closing notice and printing. monedaMostrada ties the hooks
 * together: loading a record or starting a new one sets it, leaving the amount formats with it,
 * and writing uses it to decide the stored currency. Whether a movement is already counted in a
 * closing is tested twice, first to tell the user with a message and later, on the database handed
 * to the write or delete, by throwing. MostrarGastosTicket runs the modal variant in an event loop
 * of its own.
 */
#include "cash/ventanas/frmIngresosGastos.h"

#include "cash/ModCajas.h"
#include "core/Dialogos.h"
#include "core/LimitesValores.h"
#include "core/ModGlobales.h"
#include "core/Reloj.h"
#include "core/modErrores.h"
#include "core/modFormatos.h"
#include "core/ventanas/AbrirFicha.h"
#include "core/ventanas/AyudasFormulario.h"
#include "core/ventanas/Teclado.h"
#include "core/ventanas/VentanaPrincipal.h"
#include "printing/ImprimirDocumento.h"

#include "platform/Errores.h"

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QFont>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace brv {

namespace {

// The fields, by the indexes the window's controls carry.
constexpr int kNumero = 0, kImporte = 1, kCaja = 3, kFecha = 4, kCausante = 5, kDescripcion = 6, kNotas = 7;

ClaseMovimientoCaja claseDe(const QString& nombre)
{
    // Any other name finds no table: the load says so and the window closes.
    return ClaseMovimientoCaja::DeNombre(nombre).value_or(ClaseMovimientoCaja{nombre, QString(), QString(), 0});
}

// Turns the class of movement into the description the base window works from; the key's field
// name and label both come from c.clave, so one function serves each kind of movement.
DescripcionFichero descripcionMovimiento(const ClaseMovimientoCaja& c, const QString& nombre)
{
    DescripcionFichero d;
    d.tabla = c.tabla;
    d.titulo = nombre;
    d.nombreVentana = QStringLiteral("frmIngresosGastos");
    d.areaPermiso = QStringLiteral("C9");
    d.palabras = PalabrasRegistro::Para(c.sustantivo, Genero::Masculino);
    // The key first; the amount second: the field the window focuses, cancels
    // with Escape and names in the delete question.
    d.campos = {{kNumero, c.clave, c.clave + QLatin1Char(':'), 6, false, true},
                {kImporte, QStringLiteral("Importe"), QStringLiteral("Importe:"), 14},
                {kFecha, QStringLiteral("Fecha"), QStringLiteral("Fecha:"), 10, true},
                {kCaja, QStringLiteral("Caja"), QStringLiteral("Caja:"), 6, false, true},
                {kCausante, QStringLiteral("Causante"), QStringLiteral("Causante:"), 40},
                {kDescripcion, QStringLiteral("Descripcion"), QStringLiteral("Descripción:"), 40}};
    ColumnaFichero importe{QStringLiteral("Importe"), QStringLiteral("Importe"), 1300};
    // The index of the currency column in d.columnas, counted from 0: number 0, date 1, amount 2,
    // currency 3. A column put in before the currency moves it, and both this value and the
    // setColumnHidden call in crearControles must follow.
    importe.columnaTipo = 3; // the record's own currency gives the decimals
    importe.derecha = true;
    ColumnaFichero moneda{QString(), QStringLiteral("Moneda"), 0};
    d.columnas = {{QStringLiteral("Num."), c.clave, 1000, 6},
                  {QStringLiteral("Fecha"), QStringLiteral("Fecha"), 1500},
                  importe,
                  moneda}; // read for the amount's decimals, not shown
    d.pestanas = {nombre};
    return d;
}


} // namespace

frmIngresosGastos::frmIngresosGastos(const QString& nombre, QWidget* padre) : frmIngresosGastos(nombre, false, padre) {}

// The base is built before the members, so it cannot be given clase_; claseDe is therefore called
// once for the description and once for the member.
frmIngresosGastos::frmIngresosGastos(const QString& nombre, bool modal, QWidget* padre)
    : VentanaFicheroCaja(descripcionMovimiento(claseDe(nombre), nombre), padre), NombreDocumento(nombre), clase_(claseDe(nombre)),
      modal_(modal)
{
    setObjectName(modal ? QStringLiteral("frmIngresosGastos2") : QStringLiteral("frmIngresosGastos"));
    // Called from this body, when clase_ and modal_ are already set and virtual calls reach the
    // overrides of this class.
    cargar();
}

// The base constructor has already run cargar() by the time this body starts, so an override added
// to this class would not be reached during that load.
frmIngresosGastos2::frmIngresosGastos2(const QString& nombre, QWidget* padre) : frmIngresosGastos(nombre, true, padre)
{
}

void frmIngresosGastos::crearControles()
{
    QGridLayout* r = rejilla(0);
    QWidget* pagina = r->parentWidget();

    etiTitulo = new QLabel(NombreDocumento, pagina);
    etiTitulo->setObjectName(QStringLiteral("etiCampo1"));
    etiTitulo->setFont(QFont(QStringLiteral("Verdana"), 14, QFont::Bold));
    etiTitulo->setStyleSheet(QStringLiteral("color: purple;"));

    etiNombre1 = Recuadro(pagina, QStringLiteral("etiNombre1"));
    etiNombre3 = Recuadro(pagina, QStringLiteral("etiNombre3"));
    crearEtiquetasImporte(pagina, 110);
    btnBuscar3 = new QPushButton(QStringLiteral("Buscar"), pagina);
    btnBuscar3->setObjectName(QStringLiteral("btnBuscar3"));
    btnBuscar3->setToolTip(QStringLiteral("Busca una caja"));
    // Without a focus of its own the button leaves the cursor in the field when clicked, so the
    // click does not set off the checks for leaving that field.
    btnBuscar3->setFocusPolicy(Qt::NoFocus);
    btnBuscar3->setMinimumSize(80, 40);
    connect(btnBuscar3, &QPushButton::clicked, this, &frmIngresosGastos::buscarCaja);

    // Repeats the hint four times a second while it runs, so it returns after other status text
    // has replaced it. focoCampo starts it when the till field gets the focus.
    timerBuscar3 = new QTimer(this);
    timerBuscar3->setInterval(250);
    connect(timerBuscar3, &QTimer::timeout, this, [] { MostrarMensajeEstado(QStringLiteral("  F4 Buscar Caja ")); });

    InstalarFiltroCampo(campo(kFecha), TipoCampo::Fecha);
    prepararImporteYNumero(kNumero, kImporte);

    // Has to come after the title, the boxes and the search button are made, since it puts them in
    // the grid.
    ordenarCampos();
    prepararImpresion();
    // The currency column stays in the model, where the amount column looks up its decimals, and
    // is hidden in the view.
    lvLista->setColumnHidden(3, true);
}

// The fields in the order of the form: number, date, amount with its
// currency, till with its name, cause, description and remarks.
void frmIngresosGastos::ordenarCampos()
{
    QGridLayout* r = rejilla(0);
    // removeWidget takes a widget out of the layout without deleting it, so the same labels and
    // fields can be placed again in the new rows below.
    for (int i : {kNumero, kImporte, kFecha, kCaja, kCausante, kDescripcion}) {
        r->removeWidget(etiCampo[size_t(i)]);
        r->removeWidget(campo(i));
    }
    // Puts the label in column 0 and the field in column 1; columnas is the number of columns the
    // field spans, 3 for cause and description, which reach column 3.
    auto fila = [&](int n, int i, int columnas = 1) {
        r->addWidget(etiCampo[size_t(i)], n, 0);
        r->addWidget(campo(i), n, 1, 1, columnas);
    };
    r->addWidget(etiTitulo, 0, 0, 1, 2);
    r->addWidget(etiCerrado, 0, 2, 1, 2);
    fila(1, kNumero);
    fila(2, kFecha);
    fila(3, kImporte);
    r->addWidget(etiEuro1, 3, 2);
    r->addWidget(picMoneda1, 3, 3);
    auto* moneda = new QLabel(QStringLiteral("Moneda:"), r->parentWidget());
    r->addWidget(moneda, 4, 0);
    r->addWidget(etiNombre1, 4, 1);
    fila(5, kCaja);
    r->addWidget(btnBuscar3, 5, 2);
    r->addWidget(etiNombre3, 5, 3);
    fila(6, kCausante, 3);
    fila(7, kDescripcion, 3);
    crearNotas(kNotas, r, 8);
    // 16777215 is Qt's largest widget size, which amounts to no limit: the two long texts grow
    // with the window and the short fields stop at 160 pixels.
    for (int i : {kNumero, kFecha, kImporte, kCaja, kCausante, kDescripcion})
        campo(i)->setMaximumWidth(i == kCausante || i == kDescripcion ? 16777215 : 160);
    r->setColumnStretch(1, 1);
    r->setColumnStretch(3, 2);
    // Each call places its second widget after its first, so the pairs must form a chain in this
    // order. The chain is needed because the description lists the amount before the date, while
    // the form shows the date first.
    QWidget::setTabOrder(campo(kNumero), campo(kFecha));
    QWidget::setTabOrder(campo(kFecha), campo(kImporte));
    QWidget::setTabOrder(campo(kImporte), campo(kCaja));
    QWidget::setTabOrder(campo(kCaja), campo(kCausante));
    QWidget::setTabOrder(campo(kCausante), campo(kDescripcion));
    QWidget::setTabOrder(campo(kDescripcion), Observaciones);
}

// The print button with its menu of the table's print formats, in the
// place of the duplicate command, which this window does not have.
void frmIngresosGastos::prepararImpresion()
{
    // Looked up first and removed last: crearBotonImprimir is given this action's name to find its
    // place, so the action must still be in the toolbar then. removeAction only detaches it, hence
    // the delete.
    QAction* duplicar = toolFichero->findChild<QAction*>(QStringLiteral("duplicar"));
    crearBotonImprimir(QStringLiteral("duplicar"));
    toolFichero->removeAction(duplicar);
    delete duplicar;
}

void frmIngresosGastos::leerExtra(const dao::Recordset& rs)
{
    // Kept beyond this load: campoAbandonado formats the amount with it and escribirExtra passes
    // it on when the record is saved.
    monedaMostrada = rs(QStringLiteral("Moneda")).toInt();
    // The currency first: the amount's other-currency figure depends on it.
    etiNombre1->setText(TextoDeMoneda(monedaMostrada));
    campo(kImporte)->setText(FormatearValor(rs(QStringLiteral("Importe")), monedaMostrada));
    etiNombre3->setText(NombreCaja(rs(QStringLiteral("Caja")).toInt()));
    leerNotas(rs);
    // Both a null and kMovimientoAbierto mean that no closing has counted the movement, and the
    // notice stays empty. Any other value is the closing's number: 12 gives "Incluido en el cierre
    // de caja número 12: no se puede modificar ni eliminar."
    const QVariant cierre = rs(QStringLiteral("Historico"));
    etiCerrado->setText(!cierre.isNull() && cierre.toInt() != kMovimientoAbierto
                            ? QStringLiteral("Incluido en el cierre de caja número ") + QString::number(cierre.toInt())
                                  + QStringLiteral(": no se puede modificar ni eliminar.")
                            : QString());
    // The amount's text may not change from the base's (a whole amount
    // reads the same in both currencies): its other currency is shown anew.
    mostrarOtraMoneda();
}

// Clears texts alone; monedaMostrada is set by leerExtra and valoresPorDefecto, not here.
void frmIngresosGastos::limpiarExtra()
{
    etiNombre1->clear();
    etiNombre3->clear();
    etiEuro1->clear();
    etiCerrado->clear();
    Observaciones->clear();
}

void frmIngresosGastos::habilitarExtra(bool activo)
{
    for (QWidget* w : std::initializer_list<QWidget*>{etiNombre1, etiNombre3, btnBuscar3, Observaciones})
        w->setEnabled(activo);
    // The menu's own action stands for the whole menu, so disabling it switches off the print
    // formats together.
    menuImprimir->menuAction()->setEnabled(activo);
}

void frmIngresosGastos::valoresPorDefecto()
{
    // A new movement starts in the main currency; without this it would keep the currency of the
    // record shown before it.
    monedaMostrada = MonedaPrincipal;
    etiNombre1->setText(TextoDeMoneda(MonedaPrincipal));
    campo(kFecha)->setText(FormatearValor(Hoy()));
}

// Returns true when the save may go on; each refusal shows its reason first. The date is tested on
// its own before the joint check, so that an unreadable date puts the focus on the date field and
// not on the amount.
bool frmIngresosGastos::comprobarAntesDeGuardar()
{
    QLineEdit* fecha = campo(kFecha);
    if (!LeerFechaRegional(fecha->text())) {
        Mensaje(QStringLiteral("Fecha incorrecta."), Botones::Aceptar, Icono::Informacion, windowTitle());
        fecha->setFocus();
        return false;
    }
    const QString noValido = MotivoMovimientoNoValido(clase_, textoCampo(kImporte), fecha->text());
    if (!noValido.isEmpty()) {
        Mensaje(noValido, Botones::Aceptar, Icono::Exclamacion, windowTitle());
        campo(kImporte)->setFocus();
        return false;
    }
    // A new movement is not in the table yet, so no closing can have counted it.
    if (EnAlta())
        return true;
    const QString motivo =
        MotivoMovimientoCerrado(BaseDatosEmpresaAbierta, clase_, ConvertirTextoALong(textoCampo(kNumero)), false);
    if (motivo.isEmpty())
        return true;
    Mensaje(motivo, Botones::Aceptar, Icono::Exclamacion, windowTitle());
    return false;
}

// Throws instead of answering, so neither antesDeEscribir nor antesDeEliminar goes on past a
// movement already counted.
void frmIngresosGastos::comprobarCerrado(dao::Database& bd, qint32 numero, bool eliminar)
{
    // Checked again inside the transaction: a closing run at another
    // workstation may have counted the movement since it was shown.
    const QString motivo = MotivoMovimientoCerrado(bd, clase_, numero, eliminar);
    if (!motivo.isEmpty())
        throw ErrorNumerado(3197, motivo);
}

void frmIngresosGastos::antesDeEscribir(dao::Database& bd)
{
    // Whatever path reaches the write: no amount past its bound is stored.
    const QString motivo = MotivoMovimientoNoValido(clase_, textoCampo(kImporte), textoCampo(kFecha));
    if (!motivo.isEmpty())
        throw DatoNoValido(motivo);
    // The number in the field identifies a stored row only when an existing movement is being
    // changed.
    if (!EnAlta())
        comprobarCerrado(bd, ConvertirTextoALong(textoCampo(kNumero)), false);
}

void frmIngresosGastos::escribirExtra(dao::Recordset& rs)
{
    // The amount as typed, in the currency it is shown in: the main one for
    // a new movement, the movement's own for a stored one.
    rs.setValue(QStringLiteral("Moneda"), MonedaMovimientoAlGuardar(EnAlta(), monedaMostrada, MonedaPrincipal));
    escribirNotas(rs);
}

QString frmIngresosGastos::numeroAlGuardar(dao::Database& bd, const QString& codigo)
{
    return NumeroMovimientoNuevo(bd, clase_, codigo, numeroPropuesto);
}

// Gives the reason as text for the user; antesDeEliminar repeats the same test on the database it
// is handed and throws.
QString frmIngresosGastos::motivoNoEliminar(const QVariant& clave)
{
    return MotivoMovimientoCerrado(BaseDatosEmpresaAbierta, clase_, clave.toInt(), true);
}

void frmIngresosGastos::antesDeEliminar(dao::Database& bd, const QVariant& clave)
{
    comprobarCerrado(bd, clave.toInt(), true);
}

// Returns true when the key has been dealt with and false to let it pass on. The notes field is
// asked first, so a key it takes does not reach the shortcuts below.
bool frmIngresosGastos::teclaExtra(QKeyEvent* evento)
{
    if (teclaNotas(evento))
        return true;
    const Qt::KeyboardModifiers mods = evento->modifiers() & ~Qt::KeypadModifier;
    QWidget* foco = QApplication::focusWidget();
    switch (evento->key()) {
    case Qt::Key_I:
        if (mods != Qt::ControlModifier)
            return false;
        imprime_registro(primerFormato());
        return true;
    case Qt::Key_F4:
        if (foco != campo(kCaja))
            return false;
        buscarCaja();
        return true;
    case Qt::Key_F12:
        // From the list back to the date field.
        if (foco != lvLista)
            return false;
        // With no records the focus stays in the list, but the key still counts as handled.
        if (HayRegistros())
            campo(kFecha)->setFocus();
        return true;
    default:
        return false;
    }
}

// A plain "imprimir" uses the first format. A menu entry carries its format after the nine
// characters of "imprimir:", so "imprimir:3 - Recibo" prints with "3 - Recibo".
void frmIngresosGastos::botonExtra(const QString& clave)
{
    if (clave == QLatin1String("imprimir"))
        imprime_registro(primerFormato());
    else if (clave.startsWith(QLatin1String("imprimir:")))
        imprime_registro(clave.mid(9));
}

void frmIngresosGastos::imprime_registro(const QString& formato)
{
    imprimirConFormato(formato, TextoImprimirEnAlta(clase_));
}

void frmIngresosGastos::buscarCaja()
{
    AbrirBusqueda(campo(kCaja), etiNombre3, kTablaCajas, QStringLiteral("Codigo"), QStringLiteral("Nombre"), true);
}

void frmIngresosGastos::campoAbandonado(int indice)
{
    if (indice == kImporte) {
        FormatearImporteAlSalir(campo(kImporte), monedaMostrada);
    } else if (indice == kCaja) {
        // Stopped before the status message is cleared at the end of this branch; a later tick
        // would write the F4 hint again.
        timerBuscar3->stop();
        if (modal_) {
            // Over the ticket screen no other window can be worked in: the
            // till's name, or the mark that it does not exist.
            const QString caja = textoCampo(kCaja);
            etiNombre3->setText(caja.isEmpty() ? QString()
                                               : NombreCaja(ConvertirTextoALong(caja)));
        } else {
            OfrecerAltaCodigo(BaseDatosEmpresaAbierta, campo(kCaja), etiNombre3, kTablaCajas, QStringLiteral("Nombre"));
        }
        BorrarMensajeEstado();
    }
}

// A disabled "primero" action is taken as the sign that the table has no records. Outside a new
// entry the user is then told to add one and the base is not called; if the action is not found,
// the base handles the request as usual.
void frmIngresosGastos::tecladoCaja()
{
    QAction* primero = toolFichero->findChild<QAction*>(QStringLiteral("primero"));
    if (primero && !primero->isEnabled() && !EnAlta()) {
        Mensaje(QStringLiteral("No hay Ningún registro, Pulsa el boton añadir"), Botones::Aceptar, Icono::Ninguno);
        return;
    }
    VentanaFicheroCaja::tecladoCaja();
}

// Only the till field drives the hint's timer; the base is called for every control, so its own
// focus handling still runs.
void frmIngresosGastos::focoCampo(QWidget* control, bool entra, Qt::FocusReason razon)
{
    if (control == campo(kCaja))
        entra ? timerBuscar3->start() : timerBuscar3->stop();
    VentanaFicheroCaja::focoCampo(control, entra, razon);
}

void MostrarGastosTicket(QWidget* encima)
{
    // The window deletes itself on closing, and QPointer turns null when that happens, where a
    // plain pointer would dangle.
    QPointer<frmIngresosGastos2> v = new frmIngresosGastos2(QStringLiteral("Gastos"), encima);
    // Makes it a top-level window although it has a parent. The flag and the modality are set
    // before show(), since a change of modality does not act on a window already visible.
    v->setWindowFlag(Qt::Window);
    v->setAttribute(Qt::WA_DeleteOnClose);
    v->setWindowModality(Qt::ApplicationModal);
    QEventLoop espera;
    QObject::connect(v, &QObject::destroyed, &espera, &QEventLoop::quit);
    v->show();
    // If the window is already gone after show(), its destroyed signal has passed and nothing
    // would end the loop, so exec() must not be entered.
    if (v)
        espera.exec();
}

} // namespace brv
