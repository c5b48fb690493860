// Upgrade step of the sales invoices' shared tables: sales invoices and
// rectifying sales invoices are both numbered from 1 and keep their
// receipts and their ticket links in the same two tables, so a row carries
// the kind of invoice its number belongs to. Every row stored before is a
// sales invoice's, which is what the column's default says; the key of the
// ticket links takes the kind, so the same number of the two kinds can each
// link its tickets. The same for the supplier payments that purchase
// invoices and rectifying purchase invoices share: every row stored before
// is a purchase invoice's.

#include "schema/ClasesDocumento.h"
#include "schema/Esquema.h"
#include "schema/HerramientasPasos.h"
#include "schema/Pasos.h"
#include "schema/modActualizaciones.h"

namespace brv {

void AnadirClaseFactura(dao::Database& bd)
{
    for (const QString& tabla : {QStringLiteral("Recibos de Clientes"), QStringLiteral("Tickets en Facturas de Venta")}) {
        if (!pasos::HayTabla(bd, tabla))
            continue;
        pasos::AnadirColumna(bd, tabla, esquema::ClaseFactura(kClaseFacturaDefecto));
        bd.Execute(QStringLiteral("UPDATE [%1] SET [%2]=? WHERE [%2] IS NULL OR [%2]=''").arg(tabla, kCampoClaseFactura),
                   {kClaseFacturaDefecto});
    }
    AnadirIndicesEsquema(bd, [](const dao::Index& x) { return x.Name == QLatin1String("TFV_CLAVE"); });
}

void AnadirClaseFacturaPagos(dao::Database& bd)
{
    const QString tabla = QStringLiteral("Pagos a Proveedores");
    if (!pasos::HayTabla(bd, tabla))
        return;
    pasos::AnadirColumna(bd, tabla, esquema::ClaseFactura(kClaseFacturaCompraDefecto));
    bd.Execute(QStringLiteral("UPDATE [%1] SET [%2]=? WHERE [%2] IS NULL OR [%2]=''").arg(tabla, kCampoClaseFactura),
               {kClaseFacturaCompraDefecto});
}

bool claseFacturaPagos()
{
    return EjecutarPaso({QStringLiteral("claseFacturaPagos"), ModoPaso::Seguir, true,
                         [](dao::Database& bd) { AnadirClaseFacturaPagos(bd); }});
}

bool claseFacturaEfectos()
{
    return EjecutarPaso({QStringLiteral("claseFacturaEfectos"), ModoPaso::Seguir, true,
                         [](dao::Database& bd) { AnadirClaseFactura(bd); }});
}

} // namespace brv
