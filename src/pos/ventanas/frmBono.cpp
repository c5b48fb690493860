/*
 * Records a payment on account for a customer: the user picks customer, cash desk, payment form
 * and rate, types an amount and accepts. The constructor builds and connects the controls and then
 * fills the lists from the company database; if that fails, cargada_ stays false and the window
 * closes once shown. The amount goes through on_bdCampo_LostFocus, whether typed, entered on the
 * keypad or about to be saved, and importeAceptado_ keeps the last text it accepted. A stored
 * abono leaves its customer in the settings as the one proposed next time.
 */
#include "pos/ventanas/frmBono.h"

#include "core/Dialogos.h"
#include "core/ModClaves.h"
#include "core/ModEmpresa.h"
#include "core/ModGlobales.h"
#include "core/ModUsuarios.h"
#include "core/Reloj.h"
#include "core/modErrores.h"
#include "core/modFormatos.h"
#include "core/ventanas/AyudasFormulario.h"
#include "core/ventanas/ControlesComunes.h"
#include "core/ventanas/Teclado.h"
#include "core/ventanas/VentanaPrincipal.h"
#include "core/ventanas/frmCantidadPrecio.h"
#include "platform/settings/Configuracion.h"
#include "pos/AbonosClientes.h"
#include "pos/VentanasClienteTpv.h"
#include "pos/modTicketPantalla.h"
#include "ui/frmBuscar.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace brv {

namespace {

const QString kTituloBono = QStringLiteral("Hacer nuevo abono");

// The customer search dialog on the customer file.
QString buscarClienteBono(frmBono& v)
{
    // Used when no BuscarCliente function has been set on the window. A cancelled search gives an
    // empty string, which on_btnBuscar_clicked takes as no choice.
    frmBuscar dialogo(&v);
    dialogo.tabla = QStringLiteral("Clientes");
    dialogo.Campo1 = QStringLiteral("Codigo");
    dialogo.Campo2 = QStringLiteral("Razon Social");
    dialogo.CampoBusqueda = QStringLiteral("Razon Social");
    dialogo.Actualiza = false;
    dialogo.exec();
    return dialogo.Eleccion ? dialogo.Resultado1 : QString();
}

// Selects the entry whose code (the number before " - ") is `codigo`; false when none.
bool seleccionarCodigoBono(QComboBox* lista, qint32 codigo)
{
    // The first entry with the code wins. Without a match the current selection is left alone, so
    // a default set earlier survives.
    for (int i = 0; i < lista->count(); ++i)
        if (ExtraerCodigo(lista->itemText(i)) == codigo) {
            lista->setCurrentIndex(i);
            return true;
        }
    return false;
}

QPushButton* botonBono(QWidget* padre, const char* nombre, const QString& texto, const QString& ayuda = QString())
{
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setToolTip(ayuda);
    // Push buttons in a QDialog are auto-default, so Enter could press one of them; this turns
    // that off.
    b->setAutoDefault(false);
    b->setMinimumSize(110, 48);
    return b;
}

} // namespace

frmBono::frmBono(QWidget* padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("frmBono"));
    setWindowTitle(kTituloBono);
    QFont fuente = font();
    fuente.setPointSizeF(11);
    setFont(fuente);

    auto etiqueta = [this](const QString& texto) {
        auto* l = new QLabel(texto, this);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    etiCliente = etiqueta(QStringLiteral("Cliente:"));
    etiCaja = etiqueta(QStringLiteral("Caja:"));
    etiFormaPago = etiqueta(QStringLiteral("Forma Pago:"));
    etiTarifa = etiqueta(QStringLiteral("Tarifa:"));
    etiCampo[4] = etiqueta(QStringLiteral("Importe:"));

    modeloClientes = new ModeloClientes(this);
    comCliente = CrearComboListaGrande(this, QStringLiteral("comCliente"), modeloClientes);
    comCaja = new QComboBox(this);
    comCaja->setObjectName(QStringLiteral("comCaja"));
    comFormaPago = new QComboBox(this);
    comFormaPago->setObjectName(QStringLiteral("comFormaPago"));
    comTarifa = new QComboBox(this);
    comTarifa->setObjectName(QStringLiteral("comTarifa"));
    for (QComboBox* c : {comCliente, comCaja, comFormaPago, comTarifa})
        c->setMinimumHeight(40);

    auto* importe = new QLineEdit(this);
    importe->setObjectName(QStringLiteral("bdCampo4"));
    importe->setMinimumHeight(40);
    importe->setAlignment(Qt::AlignRight);
    InstalarFiltroCampo(importe, TipoCampo::DecimalConSigno);
    // Index 4 ties together the field, its label etiCampo[4] and the call on_bdCampo_LostFocus(4);
    // they have to change together.
    bdCampo[4] = importe;

    btnBuscar = botonBono(this, "btnBuscar", QStringLiteral("&Buscar"));
    btnFicheroClientes = botonBono(this, "btnFicheroClientes", QStringLiteral(" Fichero Clientes"),
                                   QStringLiteral("Cambiar cliente (Ctrl+F5)"));
    btnFicheroClientes->setMinimumWidth(170);
    btnTeclado = botonBono(this, "btnTeclado", QStringLiteral("Teclado"),
                           QStringLiteral("Activa la ventana del teclado en pantalla"));
    btnAceptar = botonBono(this, "btnAceptar", QStringLiteral("&Aceptar"));
    btnCancelar = botonBono(this, "btnCancelar", QStringLiteral("&Cancelar"),
                            QStringLiteral("Abandona esta ventana sin seleccionar ningún elemento"));

    auto* rejilla = new QGridLayout;
    rejilla->setHorizontalSpacing(10);
    rejilla->setVerticalSpacing(10);
    rejilla->addWidget(etiCliente, 0, 0);
    rejilla->addWidget(comCliente, 0, 1, 1, 2);
    auto* botonesCliente = new QHBoxLayout;
    botonesCliente->addWidget(btnBuscar);
    botonesCliente->addWidget(btnFicheroClientes);
    botonesCliente->addStretch();
    rejilla->addLayout(botonesCliente, 1, 1, 1, 2);
    rejilla->addWidget(etiCaja, 2, 0);
    rejilla->addWidget(comCaja, 2, 1, 1, 2);
    rejilla->addWidget(etiFormaPago, 3, 0);
    rejilla->addWidget(comFormaPago, 3, 1, 1, 2);
    rejilla->addWidget(etiTarifa, 4, 0);
    rejilla->addWidget(comTarifa, 4, 1);
    rejilla->addWidget(etiCampo[4], 5, 0);
    rejilla->addWidget(importe, 5, 1);
    rejilla->addWidget(btnTeclado, 5, 2, Qt::AlignLeft);
    rejilla->setColumnStretch(1, 1);
    auto* pie = new QHBoxLayout;
    pie->addStretch();
    pie->addWidget(btnAceptar);
    pie->addWidget(btnCancelar);
    auto* todo = new QVBoxLayout(this);
    todo->setContentsMargins(16, 16, 16, 16);
    todo->addLayout(rejilla);
    todo->addSpacing(8);
    todo->addLayout(pie);

    // QComboBox emits activated only when the user chooses an entry, not on setCurrentIndex.
    // Filling the list therefore shows no customer notice, and code that wants one must call
    // on_comCliente_Click itself.
    connect(comCliente, &QComboBox::activated, this, [this](int) { on_comCliente_Click(); });
    connect(btnAceptar, &QPushButton::clicked, this, &frmBono::on_btnAceptar_clicked);
    connect(btnBuscar, &QPushButton::clicked, this, &frmBono::on_btnBuscar_clicked);
    connect(btnFicheroClientes, &QPushButton::clicked, this, &frmBono::on_btnFicheroClientes_clicked);
    connect(btnTeclado, &QPushButton::clicked, this, &frmBono::on_btnTeclado_clicked);
    connect(btnCancelar, &QPushButton::clicked, this, &frmBono::on_btnCancelar_clicked);
    // editingFinished comes on Enter as well as on loss of focus, so the amount is checked and
    // formatted in both cases.
    connect(importe, &QLineEdit::editingFinished, this, [this] { on_bdCampo_LostFocus(4); });
    InstalarTeclasFormulario(this, true);
    BorrarMensajeEstadoAlPasar(this, {etiCliente, etiCaja, etiFormaPago, etiTarifa, etiCampo[4], importe});

    // Loading comes last because it fills controls created above. The result is only noted, as a
    // window still under construction has nothing to close; showEvent acts on it.
    cargada_ = Form_Load();
}

frmBono::~frmBono() = default;

bool frmBono::Form_Load()
{
    CentrarFormulario(this);
    try {
        dao::Database& bd = AbrirBaseDatosEmpresaAbierta();
        modeloClientes->Cargar(bd);
        // The defaults are the last customer and the last cash desk; an empty list gives index -1,
        // meaning no selection. SeleccionarUltimoClienteCaja replaces them if the remembered codes
        // are still in the lists.
        comCliente->setCurrentIndex(modeloClientes->rowCount() - 1);
        comCaja->clear();
        comCaja->addItems(CajasAbono(bd));
        comCaja->setCurrentIndex(comCaja->count() - 1);
        comFormaPago->clear();
        comFormaPago->addItems(FormasPagoAbono(bd));
        comFormaPago->setCurrentIndex(0);
        comTarifa->clear();
        // The rates are the fixed numbers 1 to 9 and not read from the database. GuardarAbono
        // turns the entry's text back into a number, so the entries must stay plain digits.
        for (int i = 1; i <= 9; ++i)
            comTarifa->addItem(QString::number(i));
        comTarifa->setCurrentIndex(0);
    } catch (const std::exception& e) {
        // The pointer is restored before the message, which would otherwise wait for the user
        // under the busy pointer.
        RestablecerPuntero();
        MostrarError(e);
        return false;
    }
    RestablecerPuntero();
    // Reached only with the lists filled. It handles its own errors, so an unreadable remembered
    // choice does not count as a failed load and the window stays open.
    SeleccionarUltimoClienteCaja();
    return true;
}

void frmBono::SeleccionarUltimoClienteCaja()
{
    try {
        // A negative row means the remembered customer is not in the list, and the default stays.
        const int fila = modeloClientes->FilaDeCodigo(
            CodigoRecordadoAbono(LeerConfiguracion(QStringLiteral("Tickets"), QStringLiteral("UltimoCliente"))));
        if (fila >= 0)
            comCliente->setCurrentIndex(fila);
        // The result is ignored on purpose of the same fallback: an unknown desk leaves the last
        // one selected. This window reads UltimaCaja but does not write it.
        seleccionarCodigoBono(comCaja,
                              CodigoRecordadoAbono(LeerConfiguracion(QStringLiteral("Tickets"), QStringLiteral("UltimaCaja"))));
    } catch (const std::exception& e) {
        MostrarError(e);
    }
}

// Row and customer code are different things: the combo's index is looked up in the model. With
// nothing selected, or an index outside the model, the answer is 0.
qint32 frmBono::ClienteElegido() const
{
    const int fila = comCliente->currentIndex();
    return fila >= 0 && fila < modeloClientes->rowCount() ? modeloClientes->Codigo(fila) : 0;
}

// An unknown code changes nothing. Since setCurrentIndex does not emit activated, the customer's
// notice is asked for explicitly, as if the user had picked the entry.
void frmBono::seleccionarCliente(qint32 codigo)
{
    const int fila = modeloClientes->FilaDeCodigo(codigo);
    if (fila < 0)
        return;
    comCliente->setCurrentIndex(fila);
    on_comCliente_Click();
}

void frmBono::on_comCliente_Click()
{
    try {
        const QString aviso = AvisoClienteAbono(AbrirBaseDatosEmpresaAbierta(), ClienteElegido());
        if (!aviso.isEmpty())
            Mensaje(QStringLiteral("AVISO: ") + aviso, Botones::Aceptar, Icono::Informacion,
                    QStringLiteral("Cliente ") + comCliente->currentText());
    } catch (const std::exception& e) {
        MostrarError(e);
    }
}

// False means the text was refused, and GuardarAbono then stops. True covers an empty field too,
// as whether an amount is required is decided only when saving.
bool frmBono::on_bdCampo_LostFocus(int indice)
{
    QLineEdit* campo = bdCampo.at(indice);
    if (!ValidarCampoCifra(campo, ClaseCifra::Importe, importeAceptado_))
        return false;
    // A field with only spaces is emptied outright. Otherwise the text has just passed validation
    // as an Importe, which is why the parsed value is dereferenced without a test; both calls must
    // use the same ClaseCifra.
    if (campo->text().trimmed().isEmpty())
        campo->clear();
    else
        campo->setText(FormatearValor(*LeerCifraTecleada(campo->text(), ClaseCifra::Importe), MonedaPrincipal));
    // The formatted text, not the one typed, becomes the value for the next validation to fall
    // back on.
    importeAceptado_ = campo->text();
    return true;
}

frmBono::ResultadoAbono frmBono::GuardarAbono()
{
    // A refused amount is not stored as the value the field took back.
    if (!on_bdCampo_LostFocus(4))
        return ResultadoAbono::ImporteNoValido;
    // This returns true when the field is empty. It comes after the check above, which turns a
    // field of spaces into an empty one.
    if (ComprobarCampoObligatorio(bdCampo[4], etiCampo[4], kTituloBono))
        return ResultadoAbono::FaltaImporte;
    AbonoCliente abono;
    abono.Cliente = ClienteElegido();
    abono.Caja = ExtraerCodigo(comCaja->currentText());
    abono.FormaPago = comFormaPago->currentText();
    // The field is known to be valid and filled at this point, so the parsed amount exists; moving
    // this above the two checks would break that.
    abono.Importe = *LeerCifraTecleada(bdCampo[4]->text(), ClaseCifra::Importe);
    abono.Tarifa = comTarifa->currentText().toInt();
    abono.Moneda = MonedaPrincipal;
    abono.Momento = Ahora();
    try {
        GuardarAbonoCliente(AbrirBaseDatosEmpresaAbierta(), abono);
    } catch (const std::exception& e) {
        MostrarError(e);
        return ResultadoAbono::Fallido;
    }
    // Written only after the abono has been stored, so a failed save does not change the customer
    // proposed next time.
    GuardarConfiguracion(QStringLiteral("Tickets"), QStringLiteral("UltimoCliente"), QString::number(abono.Cliente));
    Mensaje(QStringLiteral("Abono realizado correctamente."), Botones::Aceptar, Icono::Informacion, kTituloBono);
    return ResultadoAbono::Guardado;
}

// A missing or refused amount keeps the window open for the user to correct it. The other results
// close it, a failed save having already shown its error.
void frmBono::on_btnAceptar_clicked()
{
    const ResultadoAbono r = GuardarAbono();
    if (r != ResultadoAbono::FaltaImporte && r != ResultadoAbono::ImporteNoValido)
        close();
}

void frmBono::on_btnBuscar_clicked()
{
    // A BuscarCliente function set on the window replaces the search dialog, with the same
    // contract: the code as text, or blank for no choice, which leaves the current customer in
    // place.
    const QString elegido = BuscarCliente ? BuscarCliente(*this) : buscarClienteBono(*this);
    if (elegido.trimmed().isEmpty())
        return;
    seleccionarCliente(ConvertirTextoALong(elegido));
    btnAceptar->setFocus();
}

void frmBono::on_btnFicheroClientes_clicked()
{
    if (!ComprobarPermiso(UsuarioActual, QStringLiteral("C51"))) {
        Mensaje(TextoSinPermiso(UsuarioActual), Botones::Aceptar, Icono::Critico);
        return;
    }
    // There may be no code at all, or one whose customer was not stored in the end, so its
    // presence in Clientes is checked before the list is reloaded.
    const std::optional<QString> codigo = AbrirAltaClienteTpv();
    if (!codigo || !ExisteClave(QStringLiteral("Clientes"), ConvertirTextoALong(*codigo)))
        return;
    try {
        // The new customer takes its place in code order.
        modeloClientes->Cargar(AbrirBaseDatosEmpresaAbierta());
    } catch (const std::exception& e) {
        MostrarError(e);
        return;
    }
    // The row is looked up after the reload, as a new customer shifts the ones behind it. The
    // index is set directly and not through seleccionarCliente, so no customer notice is requested
    // here.
    comCliente->setCurrentIndex(modeloClientes->FilaDeCodigo(ConvertirTextoALong(*codigo)));
    btnAceptar->setFocus();
}

void frmBono::on_btnTeclado_clicked()
{
    frmCantidadPrecio teclado(this);
    teclado.modelo = QStringLiteral("4");
    teclado.etiNumero->setText(bdCampo[4]->text());
    teclado.exec();
    if (!teclado.Eleccion)
        return;
    bdCampo[4]->setText(teclado.Resultado1);
    // setText does not emit editingFinished, so the keypad's value is validated and formatted by
    // calling the handler directly.
    on_bdCampo_LostFocus(4);
}

void frmBono::on_btnCancelar_clicked() { close(); }

// The close is queued with a zero timer so that it runs once the show event has been handled. With
// the window as context object, the call is dropped if the window is destroyed first.
void frmBono::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // A window whose lists could not be filled closes as soon as it shows.
    if (!cargada_)
        QTimer::singleShot(0, this, [this] { close(); });
}

} // namespace brv
