#pragma once
// What the two windows that invoice sales delivery notes share on top of
// the invoicing windows' base (ui/VentanaFacturarAlbaranes.h):
// frmFacturarTodo (every unbilled note, customer by customer) and
// frmFacturarCliente (the chosen notes of one customer). The sales fields
// (agent and commission, shipping data), the customer check that loads a
// customer's notes, the receipts, the print choices and the creation report
// with its printing. The writing itself is sales/modFacturarAlbaranes.

#include "sales/modFacturarAlbaranes.h"
#include "ui/VentanaFacturarAlbaranes.h"

class QCheckBox;

namespace brv {

class VentanaFacturarVentas : public VentanaFacturarAlbaranes {
    Q_OBJECT
public:
    QLabel* etiFacturado = nullptr;
    QComboBox* comAplicar = nullptr;
    QComboBox* comOpcionesImpresion = nullptr;
    QComboBox* comFormatoImpresion = nullptr;
    // The base's list of instalments: here the receipts.
    QTreeWidget*& lvRecibos = lvPlazos;

    // The customer check (the base's party check).
    void ComprobarCliente();
    void ComprobarTercero() override { ComprobarCliente(); }
    void actualiza_comision();

    // The header as the fields give it.
    CabeceraFacturaAlbaranes Cabecera() const;

protected:
    // `derechoNuevo`: the right an invoice needs when it starts ("" when
    // the window checks it elsewhere).
    VentanaFacturarVentas(const QString& nombre, const QString& titulo, const QString& derechoNuevo, QWidget* padre);

    void trasCampo(int indice, QWidget* pagina, QGridLayout* rejilla, int fila) override;
    void completarPestanas(const std::vector<QGridLayout*>& rejillas, const std::vector<int>& filas) override;
    void construirPie(QVBoxLayout* izquierda) override;
    void cargarPropios() override;
    void limpiarPropios() override;
    void habilitarPropios(bool activo) override;
    void campoSalePropio(int indice) override;
    TotalesFacturaAlbaranes totalizar(const std::vector<qint32>& elegidos) override;
    void trasTotales() override { actualiza_comision(); }
    RecibosFormaPago plazos() override;
    void informarFactura(qint32 numero) override;

    // After invoices were written for `cliente`: each reported and printed
    // with the customer's number of copies.
    void TrasCrear(const std::vector<FacturaEscrita>& escritas, qint32 cliente);

private:
    int copias_ = 1;
};

} // namespace brv
