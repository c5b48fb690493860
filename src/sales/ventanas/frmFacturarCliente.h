#pragma once
// "Facturar un cliente": the chosen unbilled delivery notes of one customer
// become one sales invoice with one reference line per note, or, with
// "Hacer una Factura por cada Artículo" ticked, one invoice per article
// found in their lines. The customer's notes are listed as available; the
// move buttons take them into the chosen grid and back.

#include "sales/ventanas/VentanaFacturarAlbaranes.h"

namespace brv {

class frmFacturarCliente : public VentanaFacturarAlbaranes {
    Q_OBJECT
public:
    explicit frmFacturarCliente(QWidget* padre = nullptr);

    QTableWidget* gridAlbaranesDisponibles = nullptr;
    QPushButton* btnAgregar = nullptr;
    QPushButton* btnAgregarTodos = nullptr;
    QPushButton* btnQuitar = nullptr;
    QPushButton* btnQuitarTodos = nullptr;
    QCheckBox* chkArticulo = nullptr;

    void NuevaFactura() override;
    void CancelarFactura() override;
    bool CrearFactura() override;

    void ActualizarBotonAgregar();
    void ActualizarBotonAgregarTodos();
    void ActualizarBotonQuitar();
    void ActualizarBotonQuitarTodos();
    void SumarAlbaranesDisponibles();

public slots:
    void on_btnAgregar_clicked();
    void on_btnAgregarTodos_clicked();
    void on_btnQuitar_clicked();
    void on_btnQuitarTodos_clicked();

protected:
    void construirCentro(QVBoxLayout* centro) override;
    QToolBar* crearBarra() override;
    void cargarAlbaranes(const std::vector<AlbaranPendiente>& albaranes) override;
    void vaciarRejillas() override;
    void alModificar() override;

private:
    // Moves the current row of `origen` to the end of `destino`, then recalculates.
    void Mover(QTableWidget* origen, QTableWidget* destino);
    void Recalcular();
    void BarraEnReposo();
};

} // namespace brv
