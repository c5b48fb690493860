/*
 * Builds and runs the modal settings window for electronic invoicing, with one tab each for the
 * certificate, Face and Ticket Bai. The registered opener constructs it, calls Form_Load to fill
 * it from the stored settings and then runs it. Some settings are stored as soon as a control
 * changes; the others wait for Form_QueryUnload, which done runs once at closing. Two flags limit
 * what closing may write: cargado_ for the Ticket Bai fields and personaElegida_ for the person
 * type.
 */
#include "compliance/tbai/frmFacElectrCon.h"

#include "compliance/facturae/LogicaFace.h"
#include "compliance/tbai/AjustesTbai.h"
#include "compliance/tbai/ControlesTbai.h"
#include "core/Dialogos.h"
#include "core/ModGlobales.h"
#include "core/RegistroVentanas.h"
#include "core/modErrores.h"
#include "core/ventanas/AbrirFicha.h"
#include "core/Rutas.h"
#include "platform/settings/Configuracion.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

namespace brv {

namespace {

// Least height of the boxes, lists and check boxes; botonTexto adds 8 to it, so buttons are at
// least 40 high.
constexpr int kAltoAjuste = 32;

QLineEdit* cajaTexto(QWidget* padre, const char* nombre)
{
    auto* c = new QLineEdit(padre);
    c->setObjectName(QString::fromLatin1(nombre));
    c->setMinimumHeight(kAltoAjuste);
    return c;
}

QPushButton* botonTexto(QWidget* padre, const char* nombre, const QString& texto)
{
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setMinimumHeight(kAltoAjuste + 8);
    return b;
}

// The stored form of a check box. CargarConfiguracionTbai reads Pre as on only for "1", but
// Activar as on for anything except empty and "0".
QString unoOCero(bool si) { return si ? QStringLiteral("1") : QStringLiteral("0"); }

} // namespace

// The controls must exist before conectar takes their pointers. No setting is read here, so
// Form_Load has to run before the window is shown; by then the signals are live, and text set from
// code can trigger a store.
frmFacElectrCon::frmFacElectrCon(QWidget* padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("frmFacElectrCon"));
    setWindowTitle(QStringLiteral("Configuración Factura Electronica"));
    setModal(true);
    crearControles();
    conectar();
    resize(760, 520);
}

// Each control has the window, a page or the group box as its parent, and Qt deletes it along with
// that parent, so the member pointers own nothing.
void frmFacElectrCon::crearControles()
{
    auto* capa = new QVBoxLayout(this);
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    capa->addWidget(SSTab1);

    // Certificado.
    auto* certificado = new QWidget(SSTab1);
    auto* rc = new QGridLayout(certificado);
    rc->setVerticalSpacing(10);
    auto* titulo = new QLabel(QStringLiteral("Factura Electronica"), certificado);
    QFont grande = titulo->font();
    grande.setBold(true);
    grande.setPointSizeF(grande.pointSizeF() * 1.3);
    titulo->setFont(grande);
    rc->addWidget(titulo, 0, 0, 1, 3);
    rc->addWidget(new QLabel(QStringLiteral("Firma a usar Sistema o fichero  pfx:"), certificado), 1, 0, 1, 3);
    comLista = new QComboBox(certificado);
    comLista->setObjectName(QStringLiteral("comLista"));
    comLista->setMinimumHeight(kAltoAjuste);
    CmdRecargarLista = botonTexto(certificado, "CmdRecargarLista", QStringLiteral("Recargar"));
    rc->addWidget(comLista, 2, 1);
    rc->addWidget(CmdRecargarLista, 2, 2);
    rc->addWidget(new QLabel(QStringLiteral("Nombre Firma:"), certificado), 3, 0);
    txtNombreFirma = cajaTexto(certificado, "txtNombreFirma");
    rc->addWidget(txtNombreFirma, 3, 1);
    cmdFicheroFirma = botonTexto(certificado, "cmdFicheroFirma", QStringLiteral("Archivo pfx"));
    rc->addWidget(cmdFicheroFirma, 3, 2);
    rc->addWidget(new QLabel(QStringLiteral("Contraseña Fichero pfx:"), certificado), 4, 0);
    txtpass = cajaTexto(certificado, "txtpass");
    txtpass->setEchoMode(QLineEdit::Password);
    rc->addWidget(txtpass, 4, 1);
    cmdTesLibreria = botonTexto(certificado, "cmdTesLibreria", QStringLiteral("Comprobar libreria"));
    rc->addWidget(cmdTesLibreria, 5, 1, Qt::AlignLeft);
    rc->setRowStretch(6, 1);
    rc->setColumnStretch(1, 1);
    SSTab1->addTab(certificado, QStringLiteral("Certificado"));

    // Face.
    auto* face = new QWidget(SSTab1);
    auto* rf = new QGridLayout(face);
    rf->setVerticalSpacing(10);
    rf->addWidget(new QLabel(QStringLiteral("Persona:"), face), 0, 0);
    cmdPersona = new QComboBox(face);
    cmdPersona->setObjectName(QStringLiteral("cmdPersona"));
    // These words are data as well as labels: closing stores the current text as Persona, and
    // Form_Load looks it up again by exact match. Rewording an entry would leave settings already
    // stored without a match.
    cmdPersona->addItems({QStringLiteral("Fisica"), QStringLiteral("Juridica")});
    cmdPersona->setMinimumHeight(kAltoAjuste);
    rf->addWidget(cmdPersona, 0, 1);
    rf->addWidget(new QLabel(QStringLiteral("Codigo Impuesto:"), face), 1, 0);
    cmbImpuesto = new QComboBox(face);
    cmbImpuesto->setObjectName(QStringLiteral("cmbImpuesto"));
    cmbImpuesto->addItems(EntradasImpuesto());
    cmbImpuesto->setMinimumHeight(kAltoAjuste);
    rf->addWidget(cmbImpuesto, 1, 1);
    txtImpuesto = cajaTexto(face, "txtImpuesto");
    txtImpuesto->setMaximumWidth(90);
    rf->addWidget(txtImpuesto, 1, 2);
    rf->setRowStretch(2, 1);
    rf->setColumnStretch(1, 1);
    SSTab1->addTab(face, QStringLiteral("Face"));

    // Ticket Bai.
    auto* tbai = new QWidget(SSTab1);
    auto* rt = new QVBoxLayout(tbai);
    auto* cabecera = new QHBoxLayout;
    auto* etiqueta = new QLabel(QStringLiteral("Ticket Bai"), tbai);
    etiqueta->setFont(grande);
    cabecera->addWidget(etiqueta);
    ActivarTbai = new QCheckBox(QStringLiteral("Activar Tbai"), tbai);
    ActivarTbai->setObjectName(QStringLiteral("ActivarTbai"));
    ActivarTbai->setMinimumHeight(kAltoAjuste);
    cabecera->addSpacing(24);
    cabecera->addWidget(ActivarTbai);
    cabecera->addStretch();
    rt->addLayout(cabecera);
    frmTbai = new QGroupBox(QStringLiteral(" Configuración "), tbai);
    frmTbai->setObjectName(QStringLiteral("frmTbai"));
    auto* marco = new QFormLayout(frmTbai);
    marco->setVerticalSpacing(8);
    chkTbaiPre = new QCheckBox(QStringLiteral("Activar Pruebas."), frmTbai);
    chkTbaiPre->setObjectName(QStringLiteral("chkTbaiPre"));
    chkTbaiPre->setMinimumHeight(kAltoAjuste);
    marco->addRow(chkTbaiPre);
    cmbForal = new QComboBox(frmTbai);
    cmbForal->setObjectName(QStringLiteral("cmbForal"));
    // The order is fixed by the stored data: the index 0, 1 or 2 is what is saved as foral, and it
    // also picks the column in the address tables.
    cmbForal->addItems({QStringLiteral("Araba"), QStringLiteral("Bizkaia"), QStringLiteral("Gipuzkoa")});
    // A negative index means no territory, and both on_cmbForal_activated and Form_QueryUnload
    // test for it before using the index. The placeholder is only displayed and never stored.
    cmbForal->setCurrentIndex(-1);
    cmbForal->setPlaceholderText(QStringLiteral("Araba"));
    cmbForal->setMinimumHeight(kAltoAjuste);
    marco->addRow(QStringLiteral("Territorio:"), cmbForal);
    tbaiAlt = cajaTexto(frmTbai, "tbaiAlt");
    // The published addresses are long: a box shows one whole.
    tbaiAlt->setMinimumWidth(560);
    marco->addRow(QStringLiteral("Url Alta:"), tbaiAlt);
    tbaiAnu = cajaTexto(frmTbai, "tbaiAnu");
    marco->addRow(QStringLiteral("Url Anulación:"), tbaiAnu);
    tbaiQr = cajaTexto(frmTbai, "tbaiQr");
    marco->addRow(QStringLiteral("Url Qr:"), tbaiQr);
    txtNumSerieDispositivo = cajaTexto(frmTbai, "txtNumSerieDispositivo");
    marco->addRow(QStringLiteral("Número de Serie del Dispositivo"), txtNumSerieDispositivo);
    txtEpigrafe = cajaTexto(frmTbai, "txtEpigrafe");
    marco->addRow(QStringLiteral("Epigrafe:"), txtEpigrafe);
    // The group starts disabled; CargarConfiguracionTbai or a click on ActivarTbai enables it.
    frmTbai->setEnabled(false);
    rt->addWidget(frmTbai);
    rt->addStretch();
    SSTab1->addTab(tbai, QStringLiteral("Ticket Bai"));

    auto* pie = new QHBoxLayout;
    pie->addStretch();
    cmdCerrar = botonTexto(this, "cmdCerrar", QStringLiteral("Cerrar"));
    cmdCerrar->setMinimumWidth(120);
    pie->addWidget(cmdCerrar);
    capa->addLayout(pie);
}

// clicked and activated are sent for the user's own actions only, so setChecked and
// setCurrentIndex during loading run no handler. textChanged is also sent for setText from code,
// so the two text boxes connected to it store their value then too, unless a QSignalBlocker is in
// place.
void frmFacElectrCon::conectar()
{
    connect(ActivarTbai, &QCheckBox::clicked, this, &frmFacElectrCon::on_ActivarTbai_clicked);
    connect(chkTbaiPre, &QCheckBox::clicked, this, &frmFacElectrCon::on_chkTbaiPre_clicked);
    connect(cmbForal, &QComboBox::activated, this, &frmFacElectrCon::on_cmbForal_activated);
    connect(cmbImpuesto, &QComboBox::activated, this, &frmFacElectrCon::on_cmbImpuesto_activated);
    connect(txtImpuesto, &QLineEdit::textChanged, this, [this] {
        GuardarAjusteAvisando(kSeccionFace, QStringLiteral("Impuesto"), txtImpuesto->text(), QStringLiteral("el código de impuesto"));
    });
    // Stored under NombreFirma at every change. The same text goes to FicheroFirma, in another
    // section, only at closing.
    connect(txtNombreFirma, &QLineEdit::textChanged, this, [this] {
        GuardarAjusteAvisando(kSeccionFace, QStringLiteral("NombreFirma"), txtNombreFirma->text(), QStringLiteral("el certificado"));
    });
    connect(cmdPersona, &QComboBox::activated, this, &frmFacElectrCon::on_cmdPersona_activated);
    connect(comLista, &QComboBox::activated, this, &frmFacElectrCon::on_comLista_activated);
    connect(cmdFicheroFirma, &QPushButton::clicked, this, &frmFacElectrCon::on_cmdFicheroFirma_clicked);
    connect(CmdRecargarLista, &QPushButton::clicked, this, &frmFacElectrCon::on_CmdRecargarLista_clicked);
    connect(cmdTesLibreria, &QPushButton::clicked, this, &frmFacElectrCon::on_cmdTesLibreria_clicked);
    // accept ends in done, so this button takes the same closing path as the other ways out.
    connect(cmdCerrar, &QPushButton::clicked, this, &QDialog::accept);
}

// Fills the window, once per opening. The certificate list comes first because refilling it may
// write txtNombreFirma, and CargarConfiguracionTbai then sets that box to the FicheroFirma it has
// read.
void frmFacElectrCon::Form_Load()
{
    on_CmdRecargarLista_clicked();
    CargarConfiguracionFace();
    CargarConfiguracionTbai();
    // The person type chosen, or while none was chosen the one the company's
    // tax number stands for; that one is stored only once the user confirms it.
    QString persona = LeerConfiguracion(kSeccionFace, QStringLiteral("Persona"));
    // Taken before persona can be replaced by the derived value; afterwards the two cases could no
    // longer be told apart.
    personaElegida_ = !persona.isEmpty();
    if (persona.isEmpty()) {
        // If the company's number cannot be read, the error is shown and persona stays empty, so
        // the window still opens, with the first entry selected.
        try {
            persona = PersonaDeNif(NifEmpresa(BaseDatosEmpresaAbierta));
        } catch (const std::exception& e) {
            MostrarError(e);
        }
    }
    // A text that matches no entry gives -1, which becomes 0, Fisica.
    const int i = cmdPersona->findText(persona, Qt::MatchExactly | Qt::MatchCaseSensitive);
    cmdPersona->setCurrentIndex(i < 0 ? 0 : i);
}

// activated is also sent when the entry already shown is picked again, so the user can confirm the
// proposed type without changing it.
void frmFacElectrCon::on_cmdPersona_activated() { personaElegida_ = true; }

void frmFacElectrCon::CargarConfiguracionFace()
{
    SSTab1->setCurrentIndex(0);
    const QString codigo = LeerConfiguracion(kSeccionFace, QStringLiteral("Impuesto"));
    {
        // The stored code is shown as it is; choosing its entry writes it again.
        const QSignalBlocker sinGuardar(txtImpuesto);
        // With no code stored the box shows 01. The blocker ends with this block, so later changes
        // to the box are stored as usual.
        txtImpuesto->setText(codigo.isEmpty() ? QStringLiteral("01") : codigo);
    }
    cmbImpuesto->setCurrentIndex(EntradaDeCodigoImpuesto(codigo));
    // setCurrentIndex does not send activated, so the handler is called by hand. Loading therefore
    // also stores the code the box ends up with.
    on_cmbImpuesto_activated();
}

// Reads the settings in one go and fills the Ticket Bai tab, the certificate name and the
// password. It runs from Form_Load, and again from on_ActivarTbai_clicked when the fields have not
// been filled yet.
void frmFacElectrCon::CargarConfiguracionTbai()
{
    const AjustesTbai a = AjustesTbai::Leer();
    const bool activo = !a.Activar.isEmpty() && a.Activar != QLatin1String("0");
    // Switched off, the fields are not filled and cargado_ is not raised. Unless an earlier load
    // raised it, closing then leaves the stored Ticket Bai settings alone instead of overwriting
    // them with blank boxes.
    if (!activo) {
        frmTbai->setEnabled(false);
        ActivarTbai->setChecked(false);
    } else {
        // Lowered while the fields are half filled: on_cmbForal_activated does nothing until it is
        // raised again, and Form_QueryUnload would skip the fields.
        cargado_ = false;
        frmTbai->setEnabled(true);
        ActivarTbai->setChecked(true);
        // Set before the address table is chosen below, since that choice reads this box.
        chkTbaiPre->setChecked(a.Pre == QLatin1String("1"));
        // A territory outside the three selects none (and is kept at closing).
        const int territorio = a.foral.isEmpty() ? 0 : (a.foral == QLatin1String("0") || a.foral == QLatin1String("1")
                                                         || a.foral == QLatin1String("2"))
                                                            ? a.foral.toInt()
                                                            : -1;
        // An empty setting gives 0, Araba; "2" gives 2, Gipuzkoa; "7" gives -1, so nothing is
        // selected.
        cmbForal->setCurrentIndex(territorio);
        const TablaUrlsTbai& tabla = chkTbaiPre->isChecked() ? UrlsTbaiPruebas : UrlsTbaiProduccion;
        // A stored address wins over the table, which only fills gaps: with foral "1" and no
        // stored tbaiQr, the box gets the Qr address of Bizkaia. The test for a negative territory
        // must come before the lookup, because -1 cast to size_t would index far outside the
        // table.
        auto url = [&](const QString& guardada, OperacionTbai op) {
            return !guardada.isEmpty() || territorio < 0 ? guardada
                                                         : tabla[size_t(op)][size_t(territorio)];
        };
        tbaiAlt->setText(url(a.tbaiAlt, OperacionTbai::Alta));
        tbaiAnu->setText(url(a.tbaiAnu, OperacionTbai::Anulacion));
        tbaiQr->setText(url(a.tbaiQr, OperacionTbai::Qr));
        txtNumSerieDispositivo->setText(a.NumSerieDispositivo);
        txtEpigrafe->setText(a.Epigrafe);
        cargado_ = true;
    }
    // Done whether Ticket Bai is on or off, because closing writes the name and the password back
    // in both cases and would otherwise store blank boxes.
    txtNombreFirma->setText(a.FicheroFirma);
    try {
        // The box masks it; it is never shown, and stored only at closing.
        UsarClaveCertificado([this](const QString& clave) {
            const QSignalBlocker sinGuardar(txtpass);
            txtpass->setText(clave);
        });
    } catch (const std::exception& e) {
        MostrarError(e);
    }
}

void frmFacElectrCon::on_ActivarTbai_clicked()
{
    const bool activo = ActivarTbai->isChecked();
    frmTbai->setEnabled(activo);
    // The switch has to be stored before anything is loaded: CargarConfiguracionTbai reads it from
    // the settings again, and on finding it still off it would clear the check box. That is why a
    // failed store returns here.
    if (!GuardarAjusteAvisando(kSeccionTbai, QStringLiteral("Activar"), unoOCero(activo), QStringLiteral("la activación de TicketBAI")))
        return;
    // Switched on in this opening: the fields show the stored settings
    // before anything of them can be stored at closing.
    if (activo && !cargado_)
        CargarConfiguracionTbai();
}

void frmFacElectrCon::on_chkTbaiPre_clicked()
{
    GuardarAjusteAvisando(kSeccionTbai, QStringLiteral("Pre"), unoOCero(chkTbaiPre->isChecked()), QStringLiteral("el modo de pruebas"));
    // The mode selects the address table, so the three addresses are filled again, replacing any
    // typed by hand. With no territory selected the handler returns early and they stay.
    on_cmbForal_activated();
}

void frmFacElectrCon::on_cmbForal_activated()
{
    if (!cargado_ || cmbForal->currentIndex() < 0)
        return;
    // The territory is stored at once, while the addresses that follow from it are only put in
    // their boxes and stored at closing.
    GuardarAjusteAvisando(kSeccionTbai, QStringLiteral("foral"), QString::number(cmbForal->currentIndex()),
                          QStringLiteral("el territorio"));
    rellenarUrls();
}

// Needs a selected territory, since a negative index would become a huge size_t.
// on_cmbForal_activated, its only caller, has checked that.
void frmFacElectrCon::rellenarUrls()
{
    const size_t territorio = size_t(cmbForal->currentIndex());
    const TablaUrlsTbai& tabla = chkTbaiPre->isChecked() ? UrlsTbaiPruebas : UrlsTbaiProduccion;
    tbaiAlt->setText(tabla[size_t(OperacionTbai::Alta)][territorio]);
    tbaiAnu->setText(tabla[size_t(OperacionTbai::Anulacion)][territorio]);
    tbaiQr->setText(tabla[size_t(OperacionTbai::Qr)][territorio]);
}

void frmFacElectrCon::on_cmbImpuesto_activated()
{
    // Must run before the store below, which saves whatever txtImpuesto holds by then.
    AplicarEntradaImpuesto(cmbImpuesto, txtImpuesto);
    // Not left to textChanged, which is silent when the box already holds the same text. That is
    // the case when 01 was put there under the blocker and the entry sets 01 again.
    GuardarAjusteAvisando(kSeccionFace, QStringLiteral("Impuesto"), txtImpuesto->text(), QStringLiteral("el código de impuesto"));
}

void frmFacElectrCon::on_comLista_activated()
{
    // Row 0 never replaces the name. From row 1 on, the text goes to the box, whose textChanged
    // then stores it.
    if (comLista->currentIndex() > 0)
        txtNombreFirma->setText(comLista->currentText());
}

void frmFacElectrCon::on_cmdFicheroFirma_clicked()
{
    const QString ruta = ElegirFicheroAbrir(QStringLiteral("Fichero Firma"), CarpetaDatos(),
                                            QStringLiteral("Archivos de imagen (*.pfx)"));
    // An empty path keeps the current name. A path goes into the same box as a name picked from
    // the list, so the box holds either kind.
    if (!ruta.isEmpty())
        txtNombreFirma->setText(ruta);
}

void frmFacElectrCon::on_CmdRecargarLista_clicked()
{
    // Searches with the stored FicheroFirma, not the text in the box; a name changed in this
    // opening is not stored there until closing.
    const QString elegido = RellenarListaCertificados(comLista, LeerConfiguracion(kSeccionFirma, QStringLiteral("FicheroFirma")));
    comLista->setVisible(comLista->count() > 0);
    // Filling the list from code sends no activated, so the handler is called by hand to copy the
    // selected certificate to the name box.
    if (!elegido.isEmpty())
        on_comLista_activated();
}

void frmFacElectrCon::on_cmdTesLibreria_clicked()
{
    // The certificate and password as the boxes hold them, stored or not yet.
    const ComprobacionLibreria r = ComprobarLibreriaTbai(txtNombreFirma->text(), txtpass->text());
    // The text comes from the check itself; only the icon depends on whether the library is
    // installed.
    Mensaje(r.mensaje, Botones::Aceptar, r.instalada ? Icono::Informacion : Icono::Exclamacion);
}

// The final store, called from done. The result of each store is not looked at, so one that
// reports failure does not keep the next from being tried.
void frmFacElectrCon::Form_QueryUnload()
{
    // Only fields that were filled from the settings are written back.
    if (cargado_) {
        GuardarAjusteAvisando(kSeccionTbai, QStringLiteral("Pre"), unoOCero(chkTbaiPre->isChecked()),
                              QStringLiteral("el modo de pruebas"));
        // Pairs each setting key with its box. A new text field needs a row here and a setText in
        // CargarConfiguracionTbai; without the latter, closing would overwrite its stored value
        // with a blank.
        const std::pair<const char*, QLineEdit*> cajas[] = {{"tbaiAlt", tbaiAlt},
                                                            {"tbaiAnu", tbaiAnu},
                                                            {"tbaiQr", tbaiQr},
                                                            {"NumSerieDispositivo", txtNumSerieDispositivo},
                                                            {"Epigrafe", txtEpigrafe}};
        for (const auto& [clave, caja] : cajas)
            GuardarAjusteAvisando(kSeccionTbai, QString::fromLatin1(clave), caja->text(),
                                  QStringLiteral("la configuración de TicketBAI"));
        if (cmbForal->currentIndex() >= 0)
            GuardarAjusteAvisando(kSeccionTbai, QStringLiteral("foral"), QString::number(cmbForal->currentIndex()),
                                  QStringLiteral("el territorio"));
    }
    GuardarAjusteAvisando(kSeccionFirma, QStringLiteral("FicheroFirma"), txtNombreFirma->text(), QStringLiteral("el certificado"));
    GuardarClaveAvisando(txtpass->text());
    GuardarAjusteAvisando(kSeccionFace, QStringLiteral("Impuesto"), txtImpuesto->text(), QStringLiteral("el código de impuesto"));
    // A type that was only derived from the company's number is not written, so the next opening
    // derives it afresh.
    if (personaElegida_)
        GuardarAjusteAvisando(kSeccionFace, QStringLiteral("Persona"), cmdPersona->currentText(),
                              QStringLiteral("el tipo de persona"));
}

// accept and reject both lead here, so leaving with Escape stores the settings just as the button
// does; there is no way out that discards them.
void frmFacElectrCon::done(int resultado)
{
    // However the window closes (its button, the close box, Escape), once.
    if (!descargado_) {
        // Raised before the store, so a second call to done arriving while it is still running
        // does not store again.
        descargado_ = true;
        Form_QueryUnload();
    }
    QDialog::done(resultado);
}

void RegistrarVentanaFacElectrCon()
{
    // The window lives on the stack of this function: exec blocks until it is closed, and it is
    // destroyed on return, so each opening starts from the stored settings. The opening data
    // passed in is not used.
    RegistrarVentana(QStringLiteral("frmFacElectrCon"), [](const AperturaVentana&) {
        frmFacElectrCon v;
        v.Form_Load();
        v.exec();
    });
}

} // namespace brv
