#pragma once
// The window of cash income and cash expenses: one code path for both
// tables, the kind chosen by NombreDocumento when the window is made. It
// exists as a child window of the main window (frmIngresosGastos) and as a
// modal top-level window that the ticket screen opens over itself for
// expenses (frmIngresosGastos2); the two differ only in layout.
//
// New movements are numbered inside the save's transaction; a movement that
// a cash closing has counted is neither changed nor deleted.

#include "cash/ModIngresosGastos.h"
#include "cash/ventanas/VentanaFicheroCaja.h"

class QLabel;
class QMenu;
class QPushButton;
class QTimer;

namespace brv {

class frmIngresosGastos : public VentanaFicheroCaja {
    Q_OBJECT

public:
    explicit frmIngresosGastos(const QString& NombreDocumento, QWidget* padre = nullptr);

    const QString NombreDocumento;
    const ClaseMovimientoCaja& clase() const { return clase_; }

    QLabel* etiTitulo = nullptr;  // the caption over the fields: NombreDocumento
    QLabel* etiNombre1 = nullptr; // the record's currency
    QLabel* etiNombre3 = nullptr; // the till's name
    QPushButton* btnBuscar3 = nullptr;
    QTimer* timerBuscar3 = nullptr;

    // Prints the shown record with the format "code - description".
    void imprime_registro(const QString& formato);
    // The search dialog over the tills, for the till field.
    void buscarCaja();

protected:
    frmIngresosGastos(const QString& NombreDocumento, bool modal, QWidget* padre);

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
    void tecladoCaja() override;
    void focoCampo(QWidget* control, bool entra, Qt::FocusReason razon) override;

private:
    ClaseMovimientoCaja clase_;
    bool modal_ = false;

    void ordenarCampos();
    void prepararImpresion();
    void comprobarCerrado(dao::Database& bd, qint32 numero, bool eliminar);
};

// The modal copy that the ticket screen opens for cash expenses.
class frmIngresosGastos2 : public frmIngresosGastos {
    Q_OBJECT

public:
    explicit frmIngresosGastos2(const QString& NombreDocumento = QStringLiteral("Gastos"), QWidget* padre = nullptr);
};

// Opens the expense window modally over the ticket screen and returns when
// it is closed.
void MostrarGastosTicket(QWidget* encima = nullptr);

} // namespace brv
