/*
 * Runs the window where an invoice's Facturae data is completed and its file generated, with
 * further tabs for the public bodies and for the signing settings. Invoice data and settings have
 * no save button: each change is written at once, so code that fills those boxes must hold back
 * their signals, with cargando_ for the invoice boxes and QSignalBlocker for the settings ones.
 * The public bodies are the exception and wait for their own button. The opener sets Factura,
 * calls Form_Load and discards the window when that returns false.
 */
#include "compliance/facturae/Face.h"

#include "compliance/facturae/GenerarFacturae.h"
#include "compliance/facturae/LogicaFace.h"
#include "compliance/facturae/Organismos.h"
#include "compliance/tbai/AjustesTbai.h"
#include "compliance/tbai/ControlesTbai.h"
#include "core/Dialogos.h"
#include "core/ModGlobales.h"
#include "core/RegistroVentanas.h"
#include "core/Rutas.h"
#include "core/modErrores.h"
#include "core/modFormatos.h"
#include "core/ventanas/AbrirFicha.h"
#include "platform/Errores.h"
#include "platform/settings/Configuracion.h"
#include "ui/TobrelButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace brv {

namespace {

// Sections of the settings: the first holds the certificate, the second the tax code and the
// person type.
const QString kFirma = QStringLiteral("Firma");
const QString kFace = QStringLiteral("face");
constexpr int kAltoControl = 32;
constexpr int kAltoBoton = 52;

// The default limit suits the boxes stored with the invoice or with a public body; the settings
// boxes pass 32767 instead, because a file path or a password may be longer.
QLineEdit* caja(QWidget* padre, const char* nombre, int largo = kLargoCampoFace)
{
    auto* c = new QLineEdit(padre);
    c->setObjectName(QString::fromLatin1(nombre));
    c->setMaxLength(largo);
    c->setMinimumHeight(kAltoControl);
    return c;
}

// Fixed captions pass no name; the labels whose text is filled in later get an object name.
QLabel* etiqueta(QWidget* padre, const QString& texto, const char* nombre = nullptr)
{
    auto* e = new QLabel(texto, padre);
    if (nombre)
        e->setObjectName(QString::fromLatin1(nombre));
    return e;
}

QLabel* nota(QWidget* padre, const QString& texto)
{
    QLabel* n = etiqueta(padre, texto);
    QFont letra = n->font();
    letra.setItalic(true);
    n->setFont(letra);
    n->setStyleSheet(QStringLiteral("color: #555;"));
    return n;
}

TobrelButton* boton(QWidget* padre, const char* nombre, const QString& texto, const QColor& fondo)
{
    auto* b = new TobrelButton(padre, QString::fromLatin1(nombre));
    b->setCaption(texto);
    b->setBackColor(fondo);
    b->setForeColor(QColor(Qt::white));
    QFont letra = b->font();
    letra.setBold(true);
    b->setFont(letra);
    b->setMinimumSize(170, kAltoBoton);
    return b;
}

} // namespace

// The controls must exist before conectar, which passes their pointers to connect. Because the
// connections come last, filling the combos while building triggers no handler. The invoice is not
// known yet at this point, so reading it is left to Form_Load.
Face::Face(QWidget* padre) : QWidget(padre, Qt::Window)
{
    setObjectName(QStringLiteral("Face"));
    setWindowTitle(QStringLiteral("Factura Electronica"));
    crearControles();
    conectar();
    resize(780, 600);
}

// The order of the tabs matters: other methods go to tabs 1 and 2 by index, and
// on_SSface_currentChanged reloads the public bodies on index 1. A tab inserted before them would
// need those numbers changed.
void Face::crearControles()
{
    auto* capa = new QVBoxLayout(this);
    SSface = new QTabWidget(this);
    SSface->setObjectName(QStringLiteral("SSface"));
    capa->addWidget(SSface);

    // Tab 0: the invoice's Facturae data.
    auto* datos = new QWidget(SSface);
    auto* r0 = new QGridLayout(datos);
    r0->setVerticalSpacing(8);
    r0->addWidget(etiqueta(datos, QStringLiteral("Factura:")), 0, 0);
    lblFactura = etiqueta(datos, QString(), "lblFactura");
    r0->addWidget(lblFactura, 0, 1);
    r0->addWidget(etiqueta(datos, QStringLiteral("Cliente:")), 1, 0);
    lblCliente = etiqueta(datos, QString(), "lblCliente");
    r0->addWidget(lblCliente, 1, 1, 1, 2);
    chkEntidadPublica = new QCheckBox(QStringLiteral("Factura para una Entidad Pública"), datos);
    chkEntidadPublica->setObjectName(QStringLiteral("chkEntidadPublica"));
    chkEntidadPublica->setMinimumHeight(kAltoControl);
    r0->addWidget(chkEntidadPublica, 2, 0, 1, 3);

    FrmPublico = new QFrame(datos);
    FrmPublico->setObjectName(QStringLiteral("FrmPublico"));
    auto* rp = new QGridLayout(FrmPublico);
    rp->setContentsMargins(0, 0, 0, 0);
    // Each entry holds the addresses of the member pointers, so the loop creates the box and its
    // name label and stores them straight into the members. A centre added here also needs its
    // entries in conectar, Form_Load and on_chkEntidadPublica_clicked.
    const struct {
        const char* texto;
        QLineEdit** caja;
        const char* nombreCaja;
        QLabel** nombre;
        const char* nombreEtiqueta;
    } centros[] = {
        {"Oficina Contable:", &txtOficinaContable, "txtOficinaContable", &lblOficinaContable, "lblOficinaContable"},
        {"Órgano Gestor:", &txtOrganoGestor, "txtOrganoGestor", &lblOrganoGestor, "lblOrganoGestor"},
        {"Unidad Tramitadora:", &txtUnidadTramitadora, "txtUnidadTramitadora", &lbltUnidadTramitadorra,
         "lbltUnidadTramitadorra"},
        {"Órgano Proponente", &txtOrganoproponente, "txtOrganoproponente", &lblOrganoproponente, "lblOrganoproponente"},
    };
    int fila = 0;
    for (const auto& c : centros) {
        rp->addWidget(etiqueta(FrmPublico, QString::fromUtf8(c.texto)), fila, 0);
        *c.caja = caja(FrmPublico, c.nombreCaja);
        (*c.caja)->setMinimumWidth(170);
        rp->addWidget(*c.caja, fila, 1);
        *c.nombre = etiqueta(FrmPublico, QString(), c.nombreEtiqueta);
        (*c.nombre)->setMinimumWidth(280);
        rp->addWidget(*c.nombre, fila, 2);
        ++fila;
    }
    rp->setColumnStretch(2, 1);
    r0->addWidget(FrmPublico, 3, 0, 1, 3);

    Frame2 = new QGroupBox(QStringLiteral("Opcionales"), datos);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto* ro = new QGridLayout(Frame2);
    TxtExpedienteFace = caja(Frame2, "TxtExpedienteFace");
    txtOperacionFace = caja(Frame2, "txtOperacionFace");
    ro->addWidget(etiqueta(Frame2, QStringLiteral("Numero de Expediente:")), 0, 0);
    ro->addWidget(TxtExpedienteFace, 0, 1);
    ro->addWidget(nota(Frame2, QStringLiteral("Se añadirá en el campo FileReference del fichero")), 1, 1);
    ro->addWidget(etiqueta(Frame2, QStringLiteral("Ref. operación / nº pedido / nº contrato receptor")), 2, 0);
    ro->addWidget(txtOperacionFace, 2, 1);
    ro->addWidget(nota(Frame2, QStringLiteral("Se añadirá en el campo ReceiverTransactionReference del fichero")), 3, 1);
    ro->setColumnStretch(1, 1);
    r0->addWidget(Frame2, 4, 0, 1, 3);

    cmdProcesar = boton(datos, "cmdProcesar", QStringLiteral("&Gernerar Factura"), QColor(30, 120, 90));
    cmdVerCarpeta = boton(datos, "cmdVerCarpeta", QStringLiteral("Ver Carpeta"), QColor(70, 90, 150));
    auto* botones0 = new QHBoxLayout;
    botones0->setSpacing(12);
    botones0->addStretch();
    botones0->addWidget(cmdProcesar);
    botones0->addWidget(cmdVerCarpeta);
    r0->setRowStretch(5, 1);
    r0->addLayout(botones0, 6, 0, 1, 3);
    r0->setColumnStretch(2, 1);
    SSface->addTab(datos, QStringLiteral("Datos Factura"));

    // Tab 1: the public bodies.
    auto* organismos = new QWidget(SSface);
    auto* r1 = new QGridLayout(organismos);
    r1->setVerticalSpacing(8);
    cmbOrganismos = new QComboBox(organismos);
    cmbOrganismos->setObjectName(QStringLiteral("cmbOrganismos"));
    cmbOrganismos->setEditable(true);
    // Keeps a typed text from becoming an entry, which would carry no code in its data.
    cmbOrganismos->setInsertPolicy(QComboBox::NoInsert);
    cmbOrganismos->setMinimumHeight(kAltoControl);
    r1->addWidget(cmbOrganismos, 0, 0, 1, 2);
    // Same scheme as the centres, with the addresses of the member pointers filled in by the loop.
    // These boxes are not connected to any write; their contents reach the database through the
    // Guardar button.
    const struct {
        const char* texto;
        QLineEdit** caja;
        const char* nombre;
    } columnas[] = {
        {"Código Centro:", &txtCentreCode, "txtCentreCode"}, {"Nombre:", &txtName, "txtName"},
        {"Dirección:", &txtAdress, "txtAdress"},             {"Código Postal:", &txtcp, "txtcp"},
        {"Ciudad:", &txtTown, "txtTown"},                    {"Provincia:", &txtProvince, "txtProvince"},
        {"Código Pais:", &txtCountryCode, "txtCountryCode"},
    };
    fila = 1;
    for (const auto& c : columnas) {
        r1->addWidget(etiqueta(organismos, QString::fromUtf8(c.texto)), fila, 0);
        *c.caja = caja(organismos, c.nombre);
        r1->addWidget(*c.caja, fila, 1);
        ++fila;
    }
    btnGuardarOrganismo = boton(organismos, "btnGuardarOrganismo", QStringLiteral("Guardar"), QColor(30, 120, 90));
    cmdNuevo = boton(organismos, "cmdNuevo", QStringLiteral("Nuevo"), QColor(70, 90, 150));
    auto* botones1 = new QHBoxLayout;
    botones1->setSpacing(12);
    botones1->addStretch();
    botones1->addWidget(btnGuardarOrganismo);
    botones1->addWidget(cmdNuevo);
    // After seven boxes starting at row 1, fila stands at 8: that row takes the spare height and
    // the buttons go in row 9.
    r1->setRowStretch(fila, 1);
    r1->addLayout(botones1, fila + 1, 0, 1, 2);
    r1->setColumnStretch(1, 1);
    SSface->addTab(organismos, QStringLiteral("Organismos Públicos"));

    // Tab 2: certificate, tax type and person.
    auto* config = new QWidget(SSface);
    auto* r2 = new QGridLayout(config);
    r2->setVerticalSpacing(10);
    comLista = new QComboBox(config);
    comLista->setObjectName(QStringLiteral("comLista"));
    comLista->setMinimumHeight(kAltoControl);
    // Hidden until on_CmdRecargarLista_clicked finds certificates to list.
    comLista->setVisible(false);
    CmdRecargarLista = new QPushButton(QStringLiteral("Recargar"), config);
    CmdRecargarLista->setObjectName(QStringLiteral("CmdRecargarLista"));
    CmdRecargarLista->setMinimumHeight(kAltoControl + 8);
    r2->addWidget(comLista, 0, 1);
    r2->addWidget(CmdRecargarLista, 0, 2);
    r2->addWidget(etiqueta(config, QStringLiteral("Firma a usar Sistema o fichero  pfx:")), 1, 0);
    txtNombreFirma = caja(config, "txtNombreFirma", 32767);
    r2->addWidget(txtNombreFirma, 1, 1);
    cmdFicheroFirma = new QPushButton(QStringLiteral("Archivo pfx"), config);
    cmdFicheroFirma->setObjectName(QStringLiteral("cmdFicheroFirma"));
    cmdFicheroFirma->setMinimumHeight(kAltoControl + 8);
    r2->addWidget(cmdFicheroFirma, 1, 2);
    r2->addWidget(etiqueta(config, QStringLiteral("Contraseña Fichero pfx:")), 2, 0);
    txtpass = caja(config, "txtpass", 32767);
    txtpass->setEchoMode(QLineEdit::Password);
    r2->addWidget(txtpass, 2, 1);
    r2->addWidget(etiqueta(config, QStringLiteral("Codigo Impuesto:")), 3, 0);
    cmbImpuesto = new QComboBox(config);
    cmbImpuesto->setObjectName(QStringLiteral("cmbImpuesto"));
    cmbImpuesto->addItems(EntradasImpuesto());
    cmbImpuesto->setMinimumHeight(kAltoControl);
    r2->addWidget(cmbImpuesto, 3, 1);
    txtImpuesto = caja(config, "txtImpuesto", 32767);
    txtImpuesto->setMaximumWidth(80);
    // Disabled for typing: the code comes from the combo beside it, through
    // AplicarEntradaImpuesto.
    txtImpuesto->setEnabled(false);
    r2->addWidget(txtImpuesto, 3, 2);
    r2->addWidget(etiqueta(config, QStringLiteral("Persona:")), 4, 0);
    cmdPersona = new QComboBox(config);
    cmdPersona->setObjectName(QStringLiteral("cmdPersona"));
    // These texts are themselves what gets stored, and Form_Load looks them up by exact match.
    // Rewording one would leave values already stored without an entry.
    cmdPersona->addItems({QStringLiteral("Fisica"), QStringLiteral("Juridica")});
    cmdPersona->setMinimumHeight(kAltoControl);
    r2->addWidget(cmdPersona, 4, 1);
    r2->setRowStretch(5, 1);
    r2->setColumnStretch(1, 1);
    SSface->addTab(config, QStringLiteral("Configuración y Firma"));
}

// The choice of signal decides what counts as an edit. clicked and activated come from the user,
// so Form_Load can set the check box and the combos without storing anything; textChanged also
// fires when code sets a text, which is why the loading code needs its guards.
void Face::conectar()
{
    connect(SSface, &QTabWidget::currentChanged, this, &Face::on_SSface_currentChanged);
    connect(chkEntidadPublica, &QCheckBox::clicked, this, &Face::on_chkEntidadPublica_clicked);
    const std::pair<QLineEdit*, const char*> campos[] = {
        {TxtExpedienteFace, "ExpedienteFace"},         {txtOperacionFace, "OperacionFace"},
        {txtOficinaContable, "OficinaContable"},       {txtOrganoGestor, "OrganoGestor"},
        {txtUnidadTramitadora, "UnidadTramitadora"}, {txtOrganoproponente, "Organoproponente"},
    };
    for (const auto& [c, campo] : campos) {
        const QString columna = QString::fromLatin1(campo);
        // Plain copies for the lambda: a structured binding cannot be captured before C++20, and
        // the column name must outlive the loop.
        QLineEdit* cajaCampo = c;
        connect(c, &QLineEdit::textChanged, this, [this, cajaCampo, columna] { campoCambiado(cajaCampo, columna); });
    }
    const std::pair<QLineEdit*, QLabel*> codigos[] = {{txtOficinaContable, lblOficinaContable},
                                                      {txtOrganoGestor, lblOrganoGestor},
                                                      {txtUnidadTramitadora, lbltUnidadTramitadorra},
                                                      {txtOrganoproponente, lblOrganoproponente}};
    for (const auto& [c, e] : codigos) {
        QLineEdit* cajaCodigo = c;
        QLabel* nombre = e;
        // A code box has two connections: textChanged saves each keystroke, while the name is
        // looked up once the code is finished, on Enter or on leaving the box. Looking it up while
        // typing would report every partial code as unknown.
        connect(c, &QLineEdit::editingFinished, this, [this, cajaCodigo, nombre] { codigoTerminado(cajaCodigo, nombre); });
    }
    connect(cmbOrganismos, &QComboBox::activated, this, &Face::on_cmbOrganismos_activated);
    connect(cmdNuevo, &QPushButton::clicked, this, &Face::on_cmdNuevo_clicked);
    connect(btnGuardarOrganismo, &QPushButton::clicked, this, &Face::on_btnGuardarOrganismo_clicked);
    connect(CmdRecargarLista, &QPushButton::clicked, this, &Face::on_CmdRecargarLista_clicked);
    connect(cmdFicheroFirma, &QPushButton::clicked, this, &Face::on_cmdFicheroFirma_clicked);
    connect(comLista, &QComboBox::activated, this, &Face::on_comLista_activated);
    connect(txtNombreFirma, &QLineEdit::textChanged, this, [this] { guardarFirma(); });
    connect(txtpass, &QLineEdit::textChanged, this, [this] { guardarClave(); });
    connect(cmbImpuesto, &QComboBox::activated, this, &Face::on_cmbImpuesto_activated);
    connect(txtImpuesto, &QLineEdit::textChanged, this, [this] { guardarImpuesto(); });
    connect(cmdPersona, &QComboBox::activated, this, &Face::on_cmdPersona_activated);
    connect(cmdProcesar, &QPushButton::clicked, this, &Face::on_cmdProcesar_clicked);
    connect(cmdVerCarpeta, &QPushButton::clicked, this, &Face::on_cmdVerCarpeta_clicked);
}

// False means the window must not be shown: either no invoice was given or its header could not be
// read. A missing certificate or an unreadable company tax number is told to the user, but loading
// goes on.
bool Face::Form_Load()
{
    on_CmdRecargarLista_clicked();
    if (Factura == 0) {
        Mensaje(QStringLiteral("Tienes que elegir una Factura"));
        return false;
    }
    SSface->setCurrentIndex(0);

    // What the settings hold is shown and stored again only when the user
    // changes or chooses it here: this window stays open beside the others,
    // and the settings window may have stored a certificate meanwhile.
    const AjustesTbai ajustes = AjustesTbai::Leer();
    if (ajustes.FicheroFirma.isEmpty()) {
        Mensaje(QStringLiteral("Si no esta configurada la firma no se firmará la factura de manera automatica"));
        // Without a certificate the window opens on the signing tab instead of the invoice data.
        SSface->setCurrentIndex(2);
    } else {
        const QSignalBlocker sinGuardar(txtNombreFirma);
        txtNombreFirma->setText(ajustes.FicheroFirma);
        try {
            // The box masks it; it is never shown or logged.
            UsarClaveCertificado([this](const QString& clave) {
                // Without this, filling the box would fire textChanged and guardarClave would
                // store the password again.
                const QSignalBlocker sinGuardarClave(txtpass);
                txtpass->setText(clave);
            });
        } catch (const std::exception& e) {
            MostrarError(e);
        }
    }

    // Person type: the one chosen, or while none was chosen the one the
    // company's tax number stands for, stored once the user confirms it.
    QString persona = ajustes.Persona;
    if (persona.isEmpty()) {
        try {
            // A failure here leaves persona empty, and the combo then shows no choice.
            persona = PersonaDeNif(NifEmpresa(BaseDatosEmpresaAbierta));
        } catch (const std::exception& e) {
            MostrarError(e);
        }
    }
    // A text not in the list gives -1, which clears the selection. setCurrentIndex does not emit
    // activated, so a type worked out from the tax number is shown without being stored.
    cmdPersona->setCurrentIndex(cmdPersona->findText(persona, Qt::MatchExactly | Qt::MatchCaseSensitive));
    // Tax type: the entry of the stored code ("3" shows as "03"); an empty
    // code shows "01".
    {
        // Covers the whole block, since both the setText and AplicarEntradaImpuesto can change the
        // box, and each change would call guardarImpuesto.
        const QSignalBlocker sinGuardar(txtImpuesto);
        txtImpuesto->setText(ajustes.Impuesto.isEmpty() ? QStringLiteral("01") : ajustes.Impuesto);
        cmbImpuesto->setCurrentIndex(EntradaDeCodigoImpuesto(ajustes.Impuesto));
        AplicarEntradaImpuesto(cmbImpuesto, txtImpuesto);
    }

    lblFactura->setText(QString::number(Factura));
    CabeceraFace cabecera;
    try {
        cabecera = LeerCabeceraFace(BaseDatosEmpresaAbierta, Factura);
    } catch (const std::exception& e) {
        // Nothing is shown as empty that could then be written back.
        MostrarError(e);
        return false;
    }
    // Until this is cleared, campoCambiado ignores the boxes. Otherwise each setText below would
    // write back to the invoice the value just read from it.
    cargando_ = true;
    lblCliente->setText(cabecera.RazonSocial);
    TxtExpedienteFace->setText(cabecera.ExpedienteFace);
    txtOperacionFace->setText(cabecera.OperacionFace);
    const bool publica = cabecera.paraEntidadPublica();
    // setChecked does not emit clicked, so on_chkEntidadPublica_clicked does not run and writes
    // nothing; that is why the frame is shown or hidden by hand on the next line.
    chkEntidadPublica->setChecked(publica);
    mostrarPublico(publica);
    if (publica) {
        txtOficinaContable->setText(cabecera.OficinaContable);
        txtOrganoGestor->setText(cabecera.OrganoGestor);
        txtUnidadTramitadora->setText(cabecera.UnidadTramitadora);
        txtOrganoproponente->setText(cabecera.Organoproponente);
    }
    cargando_ = false;
    // Each code with no stored body brings its own message and a move to tab 1. With two unknown
    // codes the window opens there holding the second one, ready to be registered.
    if (publica) {
        MostrarNombreOrganismo(txtOficinaContable->text(), lblOficinaContable);
        MostrarNombreOrganismo(txtOrganoGestor->text(), lblOrganoGestor);
        MostrarNombreOrganismo(txtUnidadTramitadora->text(), lbltUnidadTramitadorra);
        MostrarNombreOrganismo(txtOrganoproponente->text(), lblOrganoproponente);
    }
    return true;
}

// Writes one column of the invoice and reports whether it worked. The name of the column comes
// from the fixed texts in this class, not from user input.
bool Face::GuardarCampoFactura(const QString& campo, const QString& valor)
{
    try {
        // The namespace is needed: inside the class the bare name finds this method and hides the
        // free function.
        brv::GuardarCampoFactura(BaseDatosEmpresaAbierta, Factura, campo, valor);
        // A write that works rearms the warning, so a later failure is told again.
        avisoEscritura_ = false;
        return true;
    } catch (const std::exception& e) {
        // Said once: every keystroke writes, and the box would come back at each.
        if (!avisoEscritura_) {
            avisoEscritura_ = true;
            Mensaje(QStringLiteral("No se ha podido guardar %1 en la factura %2: %3")
                        .arg(campo)
                        .arg(Factura)
                        .arg(DescripcionError(e)),
                    Botones::Aceptar, Icono::Exclamacion);
        }
        return false;
    }
}

void Face::campoCambiado(QLineEdit* c, const QString& campo)
{
    if (cargando_)
        return;
    // setText fires textChanged and enters this method again with the cut text, which is written
    // there. Returning afterwards avoids writing it a second time.
    if (c->text().size() > kLargoCampoFace) {
        c->setText(c->text().left(kLargoCampoFace)); // comes back here with the cut text
        return;
    }
    GuardarCampoFactura(campo, c->text());
}

void Face::mostrarPublico(bool visible) { FrmPublico->setVisible(visible); }

// Ticking the box just shows the frame and stores the flag, and the codes are then saved as they
// are typed. Unticking also wipes the four codes, so ticking it again starts with empty boxes.
void Face::on_chkEntidadPublica_clicked()
{
    const bool publica = chkEntidadPublica->isChecked();
    mostrarPublico(publica);
    if (!publica) {
        // Each box writes its empty code as it is cleared; the four columns
        // are then written once more.
        for (QLineEdit* c : {txtOficinaContable, txtOrganoGestor, txtUnidadTramitadora, txtOrganoproponente})
            c->clear();
        // A box that was already empty emits no textChanged on clear, so without these calls its
        // column would keep whatever the invoice held.
        GuardarCampoFactura(QStringLiteral("OficinaContable"), txtOficinaContable->text());
        GuardarCampoFactura(QStringLiteral("OrganoGestor"), txtOrganoGestor->text());
        GuardarCampoFactura(QStringLiteral("Organoproponente"), txtOrganoproponente->text());
        GuardarCampoFactura(QStringLiteral("UnidadTramitadora"), txtUnidadTramitadora->text());
    }
    GuardarCampoFactura(QStringLiteral("EntidadPublica"), publica ? QStringLiteral("1") : QStringLiteral("0"));
}

void Face::codigoTerminado(QLineEdit* c, QLabel* e)
{
    // The message box itself takes the focus away: one look-up at a time.
    if (buscandoCodigo_)
        return;
    // A plain flag is enough because MostrarNombreOrganismo catches read failures itself, so
    // control comes back here to reset it.
    buscandoCodigo_ = true;
    MostrarNombreOrganismo(c->text(), e);
    buscandoCodigo_ = false;
}

// Has three outcomes for a code: a stored body puts its name in the label, an unknown one prepares
// tab 1 for registering it, and a failed read reports the error and stops. An empty code leaves
// the label as it was.
void Face::MostrarNombreOrganismo(const QString& codigo, QLabel* e)
{
    if (codigo.isEmpty())
        return;
    std::optional<Organismo> o;
    try {
        o = LeerOrganismo(BaseDatosEmpresaAbierta, codigo);
    } catch (const std::exception& error) {
        // A read that fails is no unknown code: nothing is offered then.
        MostrarError(error);
        return;
    }
    if (o) {
        e->setText(o->Name);
        return;
    }
    Mensaje(QStringLiteral("No Existe datos de este codigo, Tienes que darlo de alta"));
    txtCentreCode->setText(codigo);
    // setCurrentIndex calls on_SSface_currentChanged before it returns. Without the flag that
    // would refill the combo, select entry 0, look up code "0" and, finding no such body, clear
    // the boxes along with the code just placed there.
    SinRecargarOrganismos = true;
    SSface->setCurrentIndex(1);
    txtName->setFocus();
    SinRecargarOrganismos = false;
}

void Face::on_SSface_currentChanged(int pestana)
{
    if (SinRecargarOrganismos)
        return;
    if (pestana == 1)
        llenarOrganismos();
}

// Rebuilds the combo each time tab 1 is entered, so bodies saved meanwhile appear. If the list
// cannot be read, the entry for no selection is still there.
void Face::llenarOrganismos()
{
    cmbOrganismos->clear();
    cmbOrganismos->addItem(QStringLiteral("0 - [Sin Seleccionar]"), QStringLiteral("0"));
    try {
        for (const auto& [codigo, nombre] : ListaOrganismos(BaseDatosEmpresaAbierta))
            cmbOrganismos->addItem(codigo + QStringLiteral(" - ") + nombre, codigo);
    } catch (const std::exception& e) {
        MostrarError(e);
    }
    // setCurrentIndex does not emit activated, so the handler is called directly to bring the
    // seven boxes in line with entry 0.
    cmbOrganismos->setCurrentIndex(0);
    on_cmbOrganismos_activated();
}

void Face::on_cmbOrganismos_activated()
{
    // The code is kept with each entry, so a code holding " - " is read whole;
    // a text typed into the box counts up to its first " - ".
    QString codigo;
    const int i = cmbOrganismos->currentIndex();
    // For a body with code "A - B" the chosen entry gives "A - B" from its data, while the same
    // text typed by hand would be cut to "A". Comparing the texts tells the two cases apart,
    // because typing leaves currentIndex where it was.
    if (i >= 0 && cmbOrganismos->itemText(i) == cmbOrganismos->currentText())
        codigo = cmbOrganismos->itemData(i).toString();
    else
        codigo = cmbOrganismos->currentText().section(QStringLiteral(" - "), 0, 0).trimmed();
    std::optional<Organismo> o;
    try {
        o = LeerOrganismo(BaseDatosEmpresaAbierta, codigo);
    } catch (const std::exception& e) {
        MostrarError(e);
        return;
    }
    // An unknown code empties all the boxes, the code box included, so details of the previous
    // body do not stay beside it.
    if (!o) {
        vaciarOrganismo();
        return;
    }
    txtCentreCode->setText(o->CentreCode);
    txtName->setText(o->Name);
    txtAdress->setText(o->Address);
    txtcp->setText(o->PostCode);
    txtTown->setText(o->Town);
    txtProvince->setText(o->Province);
    txtCountryCode->setText(o->CountryCode);
}

void Face::vaciarOrganismo()
{
    for (QLineEdit* c : {txtCentreCode, txtName, txtAdress, txtcp, txtTown, txtProvince, txtCountryCode})
        c->clear();
}

void Face::on_cmdNuevo_clicked() { vaciarOrganismo(); }

void Face::on_btnGuardarOrganismo_clicked()
{
    // Filled by position, in the order of the fields of Organismo: code, name, address, post code,
    // town, province, country. The combo is not refilled after saving; that happens the next time
    // the tab is entered.
    const Organismo o{txtCentreCode->text(), txtName->text(),     txtAdress->text(),     txtcp->text(),
                      txtTown->text(),       txtProvince->text(), txtCountryCode->text()};
    try {
        GuardarOrganismo(BaseDatosEmpresaAbierta, o);
    } catch (const ErrorNumerado& e) {
        Mensaje(QStringLiteral("No se ha guardado el organismo: %1").arg(e.descripcion()), Botones::Aceptar,
                Icono::Exclamacion);
    }
}

void Face::on_CmdRecargarLista_clicked()
{
    // The stored certificate is passed in so that it can be found again in the new list. A
    // non-empty result is then handled as if the user had picked that entry; an empty one leaves
    // the certificate box alone.
    const QString elegido = RellenarListaCertificados(comLista, LeerConfiguracion(kFirma, QStringLiteral("FicheroFirma")));
    comLista->setVisible(comLista->count() > 0);
    if (!elegido.isEmpty())
        on_comLista_activated();
}

void Face::on_comLista_activated()
{
    // Entry 0 is not a certificate, so it must not overwrite the box. For the others setText is
    // enough to store the choice, since textChanged leads to guardarFirma.
    if (comLista->currentIndex() > 0)
        txtNombreFirma->setText(comLista->currentText());
}

void Face::on_cmdFicheroFirma_clicked()
{
    const QString ruta = ElegirFicheroAbrir(QStringLiteral("Fichero Firma"), CarpetaDatos(),
                                            QStringLiteral("Archivos de imagen (*.pfx)"));
    if (ruta.isEmpty())
        return;
    // Stores the path through textChanged. Moving the list back to entry 0 afterwards shows that
    // the certificate no longer comes from it, and as no activated is emitted the path stays in
    // the box.
    txtNombreFirma->setText(ruta);
    if (comLista->count() > 0)
        comLista->setCurrentIndex(0);
}

void Face::guardarFirma()
{
    GuardarAjusteAvisando(kFirma, QStringLiteral("FicheroFirma"), txtNombreFirma->text(), QStringLiteral("el certificado"));
}

void Face::guardarClave() { GuardarClaveAvisando(txtpass->text()); }

void Face::on_cmbImpuesto_activated()
{
    AplicarEntradaImpuesto(cmbImpuesto, txtImpuesto);
    // Needed when the text does not change. With no code stored the box already shows "01";
    // choosing that same entry fires no textChanged, and this call is what stores it.
    guardarImpuesto();
}

void Face::guardarImpuesto()
{
    GuardarAjusteAvisando(kFace, QStringLiteral("Impuesto"), txtImpuesto->text(), QStringLiteral("el código de impuesto"));
}

// activated also fires when the entry already shown is chosen again, which lets the user confirm
// the type Form_Load proposed and have it stored.
void Face::on_cmdPersona_activated()
{
    GuardarAjusteAvisando(kFace, QStringLiteral("Persona"), cmdPersona->currentText(), QStringLiteral("el tipo de persona"));
}

// Only the invoice number is passed, because the edits of this window were written as they were
// made.
void Face::on_cmdProcesar_clicked()
{
    const ResultadoFacturae r = generarFacturae(Factura);
    if (r.correcto) {
        Mensaje(QStringLiteral("Factura Generada"));
        return;
    }
    // A failure with no file says that nothing was generated and gives the reason. When a file is
    // named, the reason is shown alone, since saying that there is no invoice would be wrong.
    const QString texto = r.fichero.isEmpty()
                              ? QStringLiteral("No se ha generado la factura electrónica.\n\n") + r.motivo
                              : r.motivo;
    Mensaje(texto, Botones::Aceptar, Icono::Exclamacion);
}

// Does nothing when the folder does not exist.
void Face::on_cmdVerCarpeta_clicked()
{
    const QString carpeta = CarpetaFace();
    if (QDir(carpeta).exists())
        QDesktopServices::openUrl(QUrl::fromLocalFile(carpeta));
}

void RegistrarVentanaFace()
{
    RegistrarVentana(QStringLiteral("Face"), [](const AperturaVentana& datos) {
        auto* v = new Face;
        // The invoice number arrives as text. One that is no number counts as 0, which Form_Load
        // refuses with a message.
        v->Factura = ConvertirTextoALong(datos.CodigoBusqueda);
        if (!v->Form_Load()) {
            delete v;
            return;
        }
        // No pointer to the window is kept here, so it has to free itself on closing. A window
        // that failed to load was never shown and is deleted above.
        v->setAttribute(Qt::WA_DeleteOnClose);
        MostrarFichaNoModal(v);
    });
}

} // namespace brv
