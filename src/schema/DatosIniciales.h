#pragma once
// The records a company needs before its first sale: till 1 ("Caja
// Principal"), the customer of walk-in sales ("Clientes varios", which the
// company record names as its ticket and card customer) and one print
// format for each kind the program prints (the sales ticket, every sales
// document kind on an A4 page, cash income and expense records). The template "MODELO.MDB" carries them, and a company
// made from an older template gets them when it is created.

#include "platform/dao/Dao.h"

#include <QString>

namespace brv::esquema {

// The customer of a sale to nobody in particular (cash and card alike).
inline constexpr qint32 kClienteVarios = 1;
inline const QString kNombreClienteVarios = QStringLiteral("Clientes varios");

// The till every new company sells from.
inline constexpr qint32 kCajaInicial = 1;
inline const QString kNombreCajaInicial = QStringLiteral("Caja Principal");

// The starting print formats: code, kind ("Fichero") and description.
struct FormatoInicial {
    qint32 codigo;
    const char* fichero;
    const char* descripcion;
};
inline constexpr FormatoInicial kFormatosIniciales[] = {
    {1, "Tickets de Venta", "Ticket"},
    {2, "Facturas de Venta", "Factura"},
    {3, "Ingresos", "Ingreso de caja"},
    {4, "Gastos", "Gasto de caja"},
    {5, "Albaranes de Venta", "Albarán"},
    {6, "Facturas Rectificativas de Venta", "Factura rectificativa"},
    {7, "Notas de Venta", "Nota de venta"},
    {8, "Presupuestos de Venta", "Presupuesto"},
    {9, "Facturas ProForma", "Factura proforma"},
    {10, "Pedidos de Clientes", "Pedido"},
};

// Adds the till when the company has no till, the walk-in customer when it
// has no customer, and each starting format
// whose kind has no format yet; what is there already is left as it is.
// Runs inside one transaction; errors are thrown.
void AnadirDatosIniciales(dao::Database& bd);

} // namespace brv::esquema
