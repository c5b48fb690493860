#pragma once
// The customers window: the record of each customer (general data,
// commercial and bank data, shipping and other data), checked before it is
// stored, with the customer's picture, notes, body measurements, the
// on-screen keyboard and SMS; the customer's history tabs (statistics,
// monthly accumulations with their chart, documents with the balance); and
// the quick add that the point of sale opens modally, which hands the new
// customer's code back.

#include "ui/VentanaFichero.h"

#include <QImage>

#include <functional>
#include <map>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace brv {

class PestanasHistorial;

class frmClientes : public VentanaFichero {
    Q_OBJECT

public:
    explicit frmClientes(QWidget* padre = nullptr);
    ~frmClientes() override;

    // Quick add from the point of sale: a new customer is started once; the
    // saved customer's code (or that of an existing one chosen by legal
    // name) is handed back in Resultado1 with Eleccion and the window closes.
    bool AltaTPV = false;
    QString Resultado1;
    bool Eleccion = false;

    QComboBox* comImpuestos = nullptr;
    QComboBox* comPortes = nullptr;
    QCheckBox* cSMS = nullptr;
    QPlainTextEdit* Observaciones = nullptr; // bdCampo(19)
    std::map<int, QLabel*> etiNombre;        // 14 zone, 17 agent, 24 payment method
    std::map<int, QPushButton*> btnBuscar;   // the same indexes
    QLabel* etiEuro43 = nullptr;             // the credit limit in the other currency
    QLabel* ImagenCliente = nullptr;
    QPushButton* btnAbrir = nullptr;         // the picture of bdCampo(18): choose, open, remove
    QPushButton* btnEditar = nullptr;
    QPushButton* btnBorrar = nullptr;
    QLineEdit* txtPeso = nullptr;            // "Peso"
    QLineEdit* txtAltura = nullptr;          // "Fat"
    QLineEdit* txtIMC = nullptr;             // "Volumen"
    QPushButton* cmdPegar = nullptr;         // "REGISTRAR"
    QPushButton* cmdCalculoIban = nullptr;
    QPushButton* btnAnotaciones = nullptr;
    std::map<int, QPushButton*> btnSMS;      // beside the phones 8, 9 and 10
    PestanasHistorial* historial = nullptr;

    // The tools.
    void cmdPegar_Click();
    void cmdCalculoIban_Click();
    void btnAnotaciones_Click();
    void envia_sms(const QString& telefono);
    void btnAbrir_Click();
    void btnEditar_Click();
    void btnBorrar_Click();
    void PlantillaDocumento();
    // The picture named in bdCampo(18); false (after telling) when it cannot be loaded.
    bool CargarImagen();
    const QImage& imagen() const { return imagen_; }
    // What leaving a field does (lookups, checks, completions).
    void salirDeCampo(int indice);

protected:
    void crearControles() override;
    void leerExtra(const dao::Recordset& rs) override;
    void limpiarExtra() override;
    void habilitarExtra(bool activo) override;
    void valoresPorDefecto() override;
    bool comprobarAntesDeGuardar() override;
    void escribirExtra(dao::Recordset& rs) override;
    void despuesDeGuardar() override;
    QString avisoEliminar(const QVariant& clave) override;
    void despuesDeLeer() override;
    bool activarModo() override;
    bool teclaExtra(QKeyEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void botonExtra(const QString& clave) override;

private:
    QImage imagen_;
    bool altaTpvIniciada_ = false;
    bool cerrandoTpv_ = false;
    bool eraAlta_ = false; // the save under way adds a new customer
    QString columnaDe(int indice) const;
    void mostrarImagen();
    void mostrarOtraMoneda();
    void salirRazonSocial();
    void devolverAlTpv(const QString& codigo);
};

// The window's description: table, fields, list, words and rights.
DescripcionFichero DescripcionClientes();

// Opens the customers window modally on a new customer for the point of
// sale; the saved customer's code, nothing when it was closed without one.
std::optional<QString> AbrirAltaClienteTpvVentana();

// The SMS window (frmUtiSMS) is opened through this opener with the first
// recipient; until the SMS subsystem registers one, the user is told the
// window is not available.
using AbridorSms = std::function<void(const QString& destinatario)>;
void RegistrarVentanaSms(AbridorSms abridor);
void AbrirVentanaSms(const QString& destinatario);

} // namespace brv
