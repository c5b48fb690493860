/*
 * Lets the user settle on one customer and hands its code back in Resultado1. The customers are
 * read into the model at the first show; search box, list, search dialog and new-customer window
 * then all end in MostrarCliente, which records the position in mostrado_ and writes the entry
 * into the comCliente label. Accepting reads the code back out of that label, so the label is what
 * counts, not the row marked in the list. Positions count among all customers and rows among the
 * filtered ones, and the model converts between them.
 */
#include "pos/ventanas/frmClienteTicket.h"

#include "core/Dialogos.h"
#include "core/ModClaves.h"
#include "core/ModEmpresa.h"
#include "core/ModGlobales.h"
#include "core/ModUsuarios.h"
#include "core/RegistroVentanas.h"
#include "core/modErrores.h"
#include "core/modFormatos.h"
#include "core/ventanas/ControlesComunes.h"
#include "core/ventanas/VentanaPrincipal.h"
#include "platform/settings/Configuracion.h"
#include "pos/ClientesTicket.h"
#include "pos/VentanasClienteTpv.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace brv {

frmClienteTicket::frmClienteTicket(QWidget* padre) : QDialog(padre)
{
    setWindowTitle(QStringLiteral("Cliente para Ticket"));
    setModal(true);
    modelo_ = new ModeloClientesTicket(this);

    etiCampo = new QLabel(QStringLiteral("Cliente:"), this);
    etiCampo->setObjectName(QStringLiteral("etiCampo"));
    {
        QFont f = etiCampo->font();
        f.setPointSize(12);
        etiCampo->setFont(f);
    }
    comCliente = new QLabel(this);
    comCliente->setObjectName(QStringLiteral("comCliente"));
    comCliente->setFrameShape(QFrame::Panel);
    comCliente->setFrameShadow(QFrame::Sunken);
    comCliente->setMinimumHeight(48);
    {
        QFont f = comCliente->font();
        f.setPointSizeF(13.5);
        f.setBold(true);
        comCliente->setFont(f);
    }
    texBuscar = new QLineEdit(this);
    texBuscar->setObjectName(QStringLiteral("texBuscar"));
    texBuscar->setPlaceholderText(QStringLiteral("Buscar por código o nombre"));
    texBuscar->setClearButtonEnabled(true);
    texBuscar->setMinimumHeight(44);
    btnTeclado = CrearBotonTactil(QStringLiteral("Teclado"), this, 110, 48);
    btnTeclado->setObjectName(QStringLiteral("btnTeclado"));
    lvClientes = new QListView(this);
    lvClientes->setObjectName(QStringLiteral("lvClientes"));
    lvClientes->setModel(modelo_);
    // Equal row heights spare the view from measuring each entry, which matters with a long
    // customer list.
    lvClientes->setUniformItemSizes(true);
    lvClientes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvClientes->setSelectionMode(QAbstractItemView::SingleSelection);
    lvClientes->setMinimumHeight(260);
    lvClientes->setStyleSheet(QStringLiteral("QListView::item { min-height: 40px; }"));
    for (QWidget* w : std::initializer_list<QWidget*>{texBuscar, lvClientes}) {
        QFont f = w->font();
        f.setPointSize(13);
        w->setFont(f);
    }

    btnFicheroClientes = CrearBotonTactil(QStringLiteral(" Fichero Clientes"), this, 150, 64);
    btnFicheroClientes->setObjectName(QStringLiteral("btnFicheroClientes"));
    btnBuscar = CrearBotonTactil(QStringLiteral("&Buscar"), this, 130, 64);
    btnBuscar->setObjectName(QStringLiteral("btnBuscar"));
    cmdHistorial = CrearBotonTactil(QStringLiteral("Historial"), this, 130, 64);
    cmdHistorial->setObjectName(QStringLiteral("cmdHistorial"));
    btnAceptar = CrearBotonTactil(QStringLiteral("&Aceptar"), this, 130, 64);
    btnAceptar->setObjectName(QStringLiteral("btnAceptar"));
    // As the default button it answers Enter typed in the search box.
    btnAceptar->setDefault(true);
    btnCancelar = CrearBotonTactil(QStringLiteral("&Cancelar"), this, 130, 64);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));

    auto* busqueda = new QHBoxLayout;
    busqueda->addWidget(texBuscar, 1);
    busqueda->addWidget(btnTeclado);
    auto* botones = new QHBoxLayout;
    for (QPushButton* b : {btnFicheroClientes, btnBuscar, cmdHistorial, btnAceptar, btnCancelar})
        botones->addWidget(b);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(etiCampo);
    todo->addWidget(comCliente);
    todo->addLayout(busqueda);
    todo->addWidget(lvClientes, 1);
    todo->addLayout(botones);
    resize(760, 560);

    BorrarMensajeEstadoAlPasar(this, {etiCampo});
    connect(texBuscar, &QLineEdit::textChanged, this, &frmClienteTicket::on_texBuscar_textChanged);
    connect(btnTeclado, &QPushButton::clicked, this, &frmClienteTicket::on_btnTeclado_clicked);
    connect(lvClientes, &QListView::clicked, this,
            [this](const QModelIndex& i) { on_lvClientes_clicked(i.row()); });
    // Where the platform activates on a single click, one tap arrives here twice; the second call
    // finds the customer already shown and does nothing, so the warning is not repeated.
    connect(lvClientes, &QListView::activated, this,
            [this](const QModelIndex& i) { on_lvClientes_clicked(i.row()); });
    connect(btnBuscar, &QPushButton::clicked, this, &frmClienteTicket::on_btnBuscar_clicked);
    connect(btnFicheroClientes, &QPushButton::clicked, this, &frmClienteTicket::on_btnFicheroClientes_clicked);
    connect(cmdHistorial, &QPushButton::clicked, this, &frmClienteTicket::on_cmdHistorial_clicked);
    connect(btnAceptar, &QPushButton::clicked, this, &frmClienteTicket::on_btnAceptar_clicked);
    connect(btnCancelar, &QPushButton::clicked, this, &frmClienteTicket::on_btnCancelar_clicked);
}

// Loads at the first show only; cargado_ is set before Cargar so that a later show keeps the
// customer and the search as they were. After a failed load the cancel waits for the event loop
// through a zero timer, because the dialog is still in the middle of being shown here.
void frmClienteTicket::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    if (cargado_)
        return;
    cargado_ = true;
    Cargar();
    if (!cargaCorrecta_) {
        // The customers could not be read: the opener gets no customer.
        QTimer::singleShot(0, this, [this] { on_btnCancelar_clicked(); });
        return;
    }
    texBuscar->setFocus();
}

// The fallback customer is shown first and the remembered one replaces it if found. With no
// customers Total() - 1 is -1, which MostrarCliente takes as "none" and clears the label. An
// exception is reported here and leaves cargaCorrecta_ false for showEvent to act on.
void frmClienteTicket::Cargar()
{
    CentrarFormulario(this);
    cargaCorrecta_ = true;
    try {
        modelo_->Cargar(AbrirBaseDatosEmpresaAbierta());
        // The customer with the highest code, unless the last one confirmed is found.
        MostrarCliente(modelo_->Total() - 1, false);
        RestablecerPuntero();
        SeleccionarUltimoCliente();
    } catch (const std::exception& e) {
        cargaCorrecta_ = false;
        MostrarError(e);
    }
}

// With nothing stored, code 1 is tried. A code the model does not hold gives a negative position
// and leaves the customer that Cargar put there.
void frmClienteTicket::SeleccionarUltimoCliente()
{
    QString ultimo = LeerConfiguracion(QStringLiteral("Tickets"), QStringLiteral("UltimoCliente"));
    if (ultimo.isEmpty())
        ultimo = QStringLiteral("1");
    const int posicion = modelo_->PosicionDeCodigo(ConvertirTextoALong(ultimo));
    if (posicion >= 0)
        MostrarCliente(posicion, false);
}

// Takes the code from the label's "code - name" text, so any change to that format must still suit
// ExtraerCodigo.
qint32 frmClienteTicket::CodigoMostrado() const
{
    return ExtraerCodigo(comCliente->text());
}

// A position out of range means no customer: mostrado_ becomes -1 and the label is emptied. A
// customer the current search hides has no row, so it is shown in the label while the list
// selection stays untouched. mostrado_ and the label are set before the warning box opens, because
// callers compare against mostrado_ and the box takes its title from the label.
void frmClienteTicket::MostrarCliente(int posicion, bool aviso)
{
    if (posicion < 0 || posicion >= modelo_->Total()) {
        mostrado_ = -1;
        comCliente->clear();
        return;
    }
    mostrado_ = posicion;
    comCliente->setText(modelo_->Entrada(posicion));
    const int fila = modelo_->FilaDePosicion(posicion);
    if (fila >= 0)
        lvClientes->setCurrentIndex(modelo_->index(fila));
    if (!aviso)
        return;
    // The warning is read from the table at this moment and not from the model, so it is current
    // even if it changed after the list was loaded.
    const QString texto = LeerCampoTabla(QStringLiteral("Clientes"), modelo_->Codigo(posicion),
                                         QStringLiteral("Aviso"), false, false);
    if (!texto.isEmpty())
        Mensaje(QStringLiteral("AVISO: ") + texto, Botones::Aceptar, Icono::Informacion,
                QStringLiteral("Cliente ") + comCliente->text());
}

// Each key narrows the model first, and the row count is then judged. If "12" leaves one customer
// it is shown with its warning; typing "123" with the same one left finds it equal to mostrado_
// and stays quiet. A blank search never picks a customer, even when the file holds just one.
// Filtering moves rows, so the shown customer's row is looked up afresh and marked again.
void frmClienteTicket::on_texBuscar_textChanged(const QString& texto)
{
    modelo_->Filtrar(texto);
    // A search that leaves one customer shows it, so Enter confirms what is seen.
    if (!texto.trimmed().isEmpty() && modelo_->rowCount() == 1 && modelo_->PosicionDeFila(0) != mostrado_)
        MostrarCliente(modelo_->PosicionDeFila(0), true);
    const int fila = mostrado_ >= 0 ? modelo_->FilaDePosicion(mostrado_) : -1;
    if (fila >= 0)
        lvClientes->setCurrentIndex(modelo_->index(fila));
}

// Setting the text fires textChanged, so the list is filtered as if it had been typed. Leaving the
// keyboard without a text changes nothing.
void frmClienteTicket::on_btnTeclado_clicked()
{
    if (const auto texto = MostrarTeclado(2, texBuscar->text()))
        texBuscar->setText(*texto);
}

// Turns the filtered row into a position among all customers before comparing. Tapping the
// customer already shown does not raise its warning again.
void frmClienteTicket::on_lvClientes_clicked(int fila)
{
    if (fila < 0 || fila >= modelo_->rowCount())
        return;
    const int posicion = modelo_->PosicionDeFila(fila);
    if (posicion != mostrado_)
        MostrarCliente(posicion, true);
}

// Searches by the first two columns of the table. A dismissed dialog, or a code the loaded model
// does not hold, keeps the present customer. The found one is shown even if the search box filters
// it out, and the focus moves so that Enter confirms it.
void frmClienteTicket::on_btnBuscar_clicked()
{
    PeticionBusqueda p;
    p.tabla = QStringLiteral("Clientes");
    const QStringList campos = CamposTabla(p.tabla);
    p.Campo1 = campos.value(0);
    p.Campo2 = campos.value(1);
    p.CampoBusqueda = QStringLiteral("Razon Social");
    p.Actualiza = false;
    const ResultadoBusqueda r = MostrarBusqueda(p);
    if (!r.Eleccion)
        return;
    const int posicion = modelo_->PosicionDeCodigo(ConvertirTextoALong(r.Resultado1));
    if (posicion < 0)
        return;
    MostrarCliente(posicion, true);
    btnAceptar->setFocus();
}

void frmClienteTicket::on_btnFicheroClientes_clicked()
{
    if (!ComprobarPermiso(UsuarioActual, QStringLiteral("C41"))) {
        Mensaje(TextoSinPermiso(UsuarioActual), Botones::Aceptar, Icono::Critico);
        return;
    }
    // The returned code is checked against the table before use, since the window may come back
    // without a stored customer. The new one is then added to the model, whose answer is its
    // position, so the list need not be read again.
    const auto codigo = AbrirAltaClienteTpv();
    if (!codigo || !ExisteClave(QStringLiteral("Clientes"), ConvertirTextoALong(*codigo)))
        return;
    const qint32 n = ConvertirTextoALong(*codigo);
    const QString nombre = LeerCampoTabla(QStringLiteral("Clientes"), n, QStringLiteral("Razon Social"), false, false);
    MostrarCliente(modelo_->Anadir(n, nombre), false);
    btnAceptar->setFocus();
}

void frmClienteTicket::on_cmdHistorial_clicked()
{
    AperturaVentana datos;
    datos.CodigoBusqueda = QString::number(CodigoMostrado());
    datos.modal = true;
    AbrirVentanaRegistrada(QStringLiteral("Frm_historicoClientes"), datos);
}

// A failure to store is reported and goes no further: the choice is still accepted, and just the
// next opening's suggestion is affected.
void frmClienteTicket::GuardarUltimoCliente(qint32 codigo)
{
    try {
        GuardarConfiguracion(QStringLiteral("Tickets"), QStringLiteral("UltimoCliente"), QString::number(codigo));
    } catch (const std::exception& e) {
        MostrarError(e);
    }
}

void frmClienteTicket::on_btnAceptar_clicked()
{
    const qint32 codigo = CodigoMostrado();
    Resultado1 = FormatearValor(codigo);
    GuardarUltimoCliente(codigo);
    accept();
}

// Calls QDialog::reject by its full name; the plain virtual reject() leads back here and would
// recurse without end.
void frmClienteTicket::on_btnCancelar_clicked()
{
    Resultado1.clear();
    QDialog::reject();
}

// Escape and the window's close button arrive here, so they clear Resultado1 just as the cancel
// button does.
void frmClienteTicket::reject()
{
    on_btnCancelar_clicked();
}

} // namespace brv
