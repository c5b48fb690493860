#pragma once
// "Facturación General": every unbilled sales delivery note, customer by
// customer. The run prepares the invoice of the customer with the lowest
// code among the unbilled notes, holding all of that customer's notes; the
// user writes it and goes on with the next customer, or skips the customer.

#include "sales/ventanas/VentanaFacturarVentas.h"

namespace brv {

class frmFacturarTodo : public VentanaFacturarVentas {
    Q_OBJECT
public:
    explicit frmFacturarTodo(QWidget* padre = nullptr);

    QPushButton* btnIniciar = nullptr;
    QPushButton* btnFacturar = nullptr;
    QPushButton* btnNoFacturar = nullptr;
    QPushButton* btnCancelar = nullptr;

    bool CrearFactura() override;

public slots:
    void on_btnIniciar_clicked();
    void on_btnFacturar_clicked();
    void on_btnNoFacturar_clicked();
    void on_btnCancelar_clicked();

protected:
    void construirCentro(QVBoxLayout* centro) override;
    QToolBar* crearBarra() override;

private:
    // Prepares the invoice of `cliente`; the run buttons as while a customer is prepared.
    void PrepararCliente(qint32 cliente);
    void Reposo();
};

} // namespace brv
