// Upgrade step of the six receipt and payment tables: the receipts window
// keeps, beside the bank account, the bank's country and the remarks of
// each instalment (the remittances add a line to them), and a payment to an
// employee names the work report it pays. Rows stored before have no
// country and no remarks, and a payment to an employee refers to report 0.

#include "schema/Esquema.h"
#include "schema/HerramientasPasos.h"
#include "schema/Pasos.h"
#include "schema/modActualizaciones.h"

namespace brv {

void AnadirCamposRecibosPagos(dao::Database& bd)
{
    for (const char* t : {"Recibos de Clientes", "Cobros de Notas de Venta", "Pagos a Proveedores",
                          "Pagos de Notas de Compra", "Pagos a Representantes", "Pagos a Empleados"}) {
        const QString tabla = QString::fromUtf8(t);
        if (!pasos::HayTabla(bd, tabla))
            continue;
        pasos::AnadirColumna(bd, tabla, esquema::Texto(QStringLiteral("Pais Banco"), 25));
        pasos::AnadirColumna(bd, tabla, esquema::Memo(QStringLiteral("Observaciones")));
    }
    const QString empleados = QStringLiteral("Pagos a Empleados");
    if (pasos::HayTabla(bd, empleados)
        && pasos::AnadirColumna(bd, empleados,
                                esquema::ConDefecto(esquema::Largo(QStringLiteral("Parte Trabajo")), QStringLiteral("0"))))
        bd.Execute(QStringLiteral("UPDATE [Pagos a Empleados] SET [Parte Trabajo] = 0"));
}

bool camposRecibosPagos()
{
    return EjecutarPaso({QStringLiteral("camposRecibosPagos"), ModoPaso::Seguir, true,
                         [](dao::Database& bd) { AnadirCamposRecibosPagos(bd); }});
}

} // namespace brv
