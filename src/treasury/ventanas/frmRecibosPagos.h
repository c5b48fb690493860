#pragma once
// The receipts and payments window: one kind of instalment at a time
// (customer receipts, collections of sales notes, payments to suppliers,
// of purchase notes, to agents or to employees), chosen by NombreDocumento
// when the window is made. A record window without tabs and without a name
// field: the amount stands in the name's place, the due date is mandatory.
// Beside the record's fields: its currency and the amount in the other
// one, the names of its party and till, the state, the kind of invoice a
// customer receipt belongs to, the print menu and, for customer receipts,
// the norm 19 bank file.
//
// New records are numbered inside the save's transaction; a record that a
// cash closing has counted is neither changed nor deleted.
//
// The names of the record routines of this kind of window map onto the
// base's hooks: PrepararTextosFicha is the description and crearControles,
// MostrarRegistro leerExtra, EscribirRegistro escribirExtra, CargarLista
// the base's list with the party's name joined, LimpiarCampos (limpia_todo)
// limpiarExtra, AltaRegistro's new values valoresPorDefecto.

#include "cash/ventanas/VentanaFicheroCaja.h"
#include "treasury/RecibosPagos.h"

#include <map>

class QComboBox;
class QLabel;
class QPushButton;
class QTimer;

namespace brv {

class frmRecibosPagos : public VentanaFicheroCaja {
    Q_OBJECT

public:
    explicit frmRecibosPagos(const QString& NombreDocumento, QWidget* padre = nullptr);

    const QString NombreDocumento;
    // The kind's words and columns (an unknown name has none: the window
    // cannot open its table and closes).
    const ClaseRecibosPagos& clase() const { return clase_; }

    QLabel* etiTitulo = nullptr;
    std::map<int, QLabel*> etiNombre;     // 1 the record's currency, 3 the party's name, 4 the till's
    std::map<int, QPushButton*> btnBuscar; // 3 party, 4 till
    std::map<int, QTimer*> timerBuscar;    // their hints, while the field has the focus
    QComboBox* comEstado = nullptr;
    QComboBox* comClase = nullptr;        // customer receipts: the kind of invoice of `Factura`
    QPushButton* cmdCalculoIban = nullptr;

    // The commands of the window's own buttons.
    void imprime_registro(const QString& formato);
    void BancoFichero();
    void cmdCalculoIban_Click();

protected:
    void crearControles() override;
    void leerExtra(const dao::Recordset& rs) override;
    void limpiarExtra() override;
    void habilitarExtra(bool activo) override;
    void valoresPorDefecto() override;
    bool comprobarAntesDeGuardar() override;
    void antesDeEscribir(dao::Database& bd) override;
    void escribirExtra(dao::Recordset& rs) override;
    QString numeroAlGuardar(dao::Database& bd, const QString& codigo) override;
    QString motivoNoEliminar(const QVariant& clave) override;
    void antesDeEliminar(dao::Database& bd, const QVariant& clave) override;
    bool teclaExtra(QKeyEvent* evento) override;
    void botonExtra(const QString& clave) override;
    void campoAbandonado(int indice) override;
    void focoCampo(QWidget* control, bool entra, Qt::FocusReason razon) override;

private:
    ClaseRecibosPagos clase_;
    QString titularCopiado_;  // the party whose bank data the record holds (shown, or copied last)

    void colocarCampos();
    void salirTitular();
    void buscar(int indice);
    void comprobarCerrado(dao::Database& bd, qint32 numero, bool eliminar);
};

} // namespace brv
