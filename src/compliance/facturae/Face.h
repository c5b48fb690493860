#pragma once
// The public-sector e-invoice window of one sales invoice ("Factura
// Electronica"), modeless, opened by the sales invoice window through the
// window registry under the name "Face" with the invoice's internal number
// as its code (RegistrarVentanaFace).
//
// Tab "Datos Factura": whether the invoice is for a public body, the codes of
// its four administrative centres with the name of each beside it, and the
// two optional references; every edit is written to the invoice header at
// once. "&Gernerar Factura" writes (and signs) the Facturae file and "Ver
// Carpeta" opens the folder it goes to.
// Tab "Organismos Públicos": the catalogue of centres (table ORGANISMOS).
// Tab "Configuración y Firma": the certificate and its password (sealed in
// the secrets store, never shown), the tax type code and the person type of
// the issuer (while none was chosen, the one the company's tax number
// stands for). Each of these settings is stored when the user changes or
// chooses it here, and only then: opening and closing the window stores
// nothing over what the settings window may have stored meanwhile.
//
// Failures of a write are said in a message instead of being passed over;
// the build's own reasons are shown when it cannot give a whole file.

#include <QWidget>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace brv {

class TobrelButton;

class Face : public QWidget {
public:
    explicit Face(QWidget* padre = nullptr);

    // The internal number of the invoice; set before Form_Load.
    qint32 Factura = 0;
    // True only while an unknown centre code turns the window to the public
    // bodies: the tab change then keeps the code just placed.
    bool SinRecargarOrganismos = false;

    // Fills the window for Factura. False (after saying why) when there is
    // no invoice: the caller then closes the window.
    bool Form_Load();

    // Writes one header column of the invoice; a failure is said once until
    // a write succeeds again. Answers whether it was written.
    bool GuardarCampoFactura(const QString& campo, const QString& valor);
    // Shows the centre's name in the label, or offers to register an unknown code.
    void MostrarNombreOrganismo(const QString& codigo, QLabel* etiqueta);

    QTabWidget* SSface = nullptr;
    // Tab 0.
    QLabel* lblFactura = nullptr;
    QLabel* lblCliente = nullptr;
    QCheckBox* chkEntidadPublica = nullptr;
    QFrame* FrmPublico = nullptr;
    QLineEdit* txtOficinaContable = nullptr;
    QLabel* lblOficinaContable = nullptr;
    QLineEdit* txtOrganoGestor = nullptr;
    QLabel* lblOrganoGestor = nullptr;
    QLineEdit* txtUnidadTramitadora = nullptr;
    QLabel* lbltUnidadTramitadorra = nullptr;
    QLineEdit* txtOrganoproponente = nullptr;
    QLabel* lblOrganoproponente = nullptr;
    QGroupBox* Frame2 = nullptr;
    QLineEdit* TxtExpedienteFace = nullptr;
    QLineEdit* txtOperacionFace = nullptr;
    TobrelButton* cmdProcesar = nullptr;
    TobrelButton* cmdVerCarpeta = nullptr;
    // Tab 1.
    QComboBox* cmbOrganismos = nullptr;
    QLineEdit* txtCentreCode = nullptr;
    QLineEdit* txtName = nullptr;
    QLineEdit* txtAdress = nullptr;
    QLineEdit* txtcp = nullptr;
    QLineEdit* txtTown = nullptr;
    QLineEdit* txtProvince = nullptr;
    QLineEdit* txtCountryCode = nullptr;
    TobrelButton* btnGuardarOrganismo = nullptr;
    TobrelButton* cmdNuevo = nullptr;
    // Tab 2.
    QComboBox* comLista = nullptr;
    QPushButton* CmdRecargarLista = nullptr;
    QLineEdit* txtNombreFirma = nullptr;
    QPushButton* cmdFicheroFirma = nullptr;
    QLineEdit* txtpass = nullptr;
    QComboBox* cmbImpuesto = nullptr;
    QLineEdit* txtImpuesto = nullptr;
    QComboBox* cmdPersona = nullptr;

    void on_SSface_currentChanged(int pestana);
    void on_chkEntidadPublica_clicked();
    void on_cmbOrganismos_activated();
    void on_cmdNuevo_clicked();
    void on_btnGuardarOrganismo_clicked();
    void on_CmdRecargarLista_clicked();
    void on_cmdFicheroFirma_clicked();
    void on_comLista_activated();
    void on_cmbImpuesto_activated();
    void on_cmdPersona_activated();
    void on_cmdProcesar_clicked();
    void on_cmdVerCarpeta_clicked();

private:
    void crearControles();
    void conectar();
    // A header box: cut to its length and written to its column.
    void campoCambiado(QLineEdit* caja, const QString& campo);
    void codigoTerminado(QLineEdit* caja, QLabel* etiqueta);
    void mostrarPublico(bool visible);
    void vaciarOrganismo();
    void llenarOrganismos();
    void guardarFirma();
    void guardarClave();
    void guardarImpuesto();

    bool cargando_ = false;
    bool avisoEscritura_ = false; // a failed write was said, until one succeeds
    bool buscandoCodigo_ = false;
};

// Registers the window under "Face": the opener's code is the invoice's
// internal number.
void RegistrarVentanaFace();

} // namespace brv
