#pragma once
// The electronic invoicing settings window ("Configuración Factura
// Electronica"), modal, opened from the options window through the window
// registry under "frmFacElectrCon".
//
// Tab "Certificado": the signing certificate shared by TicketBAI and
// Facturae (a name of the signing library's list, or a PKCS#12 file), its
// password (masked, kept sealed in the secrets store) and "Comprobar
// libreria", the check that the certificate opens, is valid and signs.
// Tab "Face": the issuer's person type and the Facturae tax type code.
// While no person type was chosen the list shows the one the company's tax
// number stands for, and closing stores it only once the user has chosen
// or confirmed it there.
// Tab "Ticket Bai": TicketBAI on or off, test mode, territory, the three
// endpoints (refilled from the published ones of the territory and mode
// whenever either changes), the device's serial number and the activity
// heading of the LROE batches.
//
// The check box, the test mode, the territory, the tax code and the
// certificate box's copy are stored as they change; the rest when the
// window closes, however it closes. With TicketBAI off at opening, the
// TicketBAI fields are not filled, and closing keeps the stored territory
// and endpoints instead of writing empty values over them; ticking
// "Activar Tbai" fills them from the settings first.

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace brv {

class frmFacElectrCon : public QDialog {
public:
    explicit frmFacElectrCon(QWidget* padre = nullptr);

    // Fills the window from the settings: the certificate list, the Facturae
    // tab, the TicketBAI tab and the person type.
    void Form_Load();
    void CargarConfiguracionFace();
    void CargarConfiguracionTbai();

    QTabWidget* SSTab1 = nullptr;
    // Certificado.
    QLineEdit* txtNombreFirma = nullptr;
    QComboBox* comLista = nullptr;
    QPushButton* CmdRecargarLista = nullptr;
    QPushButton* cmdFicheroFirma = nullptr;
    QLineEdit* txtpass = nullptr;
    QPushButton* cmdTesLibreria = nullptr;
    // Face.
    QComboBox* cmdPersona = nullptr;
    QComboBox* cmbImpuesto = nullptr;
    QLineEdit* txtImpuesto = nullptr;
    // Ticket Bai.
    QCheckBox* ActivarTbai = nullptr;
    QGroupBox* frmTbai = nullptr;
    QCheckBox* chkTbaiPre = nullptr;
    QComboBox* cmbForal = nullptr;
    QLineEdit* tbaiAlt = nullptr;
    QLineEdit* tbaiAnu = nullptr;
    QLineEdit* tbaiQr = nullptr;
    QLineEdit* txtNumSerieDispositivo = nullptr;
    QLineEdit* txtEpigrafe = nullptr;
    QPushButton* cmdCerrar = nullptr;

    // True once the TicketBAI fields hold the settings.
    bool cargado() const { return cargado_; }

    void on_ActivarTbai_clicked();
    void on_chkTbaiPre_clicked();
    void on_cmbForal_activated();
    void on_cmbImpuesto_activated();
    // The user chose or confirmed the person type: it is stored at closing.
    void on_cmdPersona_activated();
    void on_comLista_activated();
    void on_cmdFicheroFirma_clicked();
    void on_CmdRecargarLista_clicked();
    void on_cmdTesLibreria_clicked();

    // Stores what is stored at closing (Form_QueryUnload).
    void Form_QueryUnload();
    void done(int resultado) override;

private:
    void crearControles();
    void conectar();
    // Refills the three endpoint boxes from the territory and mode chosen.
    void rellenarUrls();

    bool cargado_ = false;
    bool descargado_ = false;
    bool personaElegida_ = false; // stored, or chosen in this opening
};

// Registers the window under "frmFacElectrCon" (shown modally).
void RegistrarVentanaFacElectrCon();

} // namespace brv
