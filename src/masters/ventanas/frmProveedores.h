#pragma once
// The suppliers window: the record of each supplier (general data,
// commercial and bank data, shipping and other data) with the checks made
// on leaving each field and before the record is stored, the IBAN button,
// the tax regime and carriage lists, the notes, the Word templates and the
// keyboards; and the supplier's history tabs (statistics, monthly
// accumulations with their chart, documents with the balance).
//
// What the record window pattern calls `PrepararTextosFicha` is the
// window's description (DescripcionProveedores), `MostrarRegistro` and
// `EscribirRegistro` are the base's show and write with the hooks
// `leerExtra` and `escribirExtra`, `CargarLista` the base's list, and
// `LimpiarCampos` the hook `limpiarExtra`.

#include "ui/VentanaFichero.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class QToolButton;

namespace brv {

class PestanasHistorial;

class frmProveedores : public VentanaFichero {
    Q_OBJECT

public:
    explicit frmProveedores(QWidget* padre = nullptr);
    ~frmProveedores() override;

    QComboBox* comImpuestos = nullptr;
    QComboBox* comPortes = nullptr;
    QPlainTextEdit* Observaciones = nullptr; // bdCampo(19)
    QLabel* etiNombre24 = nullptr;           // the payment method's name
    QPushButton* btnBuscar24 = nullptr;
    QTimer* timerBuscar24 = nullptr;         // the hint of field 24 while it has the focus
    QToolButton* updownArriba21 = nullptr;   // updownCampo(21): the discount grid row up and down
    QToolButton* updownAbajo21 = nullptr;
    QLabel* etiEuro43 = nullptr;             // the credit limit in the other currency
    QLabel* picEuro43 = nullptr;
    QLabel* picPts43 = nullptr;
    QPushButton* cmdCalculoIban = nullptr;
    QPushButton* btnAnotaciones = nullptr;
    PestanasHistorial* historial = nullptr;

    void cmdCalculoIban_Click();
    void btnAnotaciones_Click();
    void PlantillaDocumento();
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
    void despuesDeLeer() override;
    void alActivar() override;
    bool teclaExtra(QKeyEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void botonExtra(const QString& clave) override;

private:
    void mostrarOtraMoneda();
    void moverTablaDescuento(int paso);
    void alCambiarPagina(int pagina);
};

// The window's description: table, fields, list, words and rights.
DescripcionFichero DescripcionProveedores();

} // namespace brv
