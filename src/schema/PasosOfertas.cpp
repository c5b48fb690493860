// Upgrade step of the point of sale: the offers table and the discount grid,
// the grid with its one row of zeros, so that every article entry finds the
// grid it reads and the grid's window a row to keep.

#include "schema/Esquema.h"
#include "schema/Pasos.h"
#include "schema/modActualizaciones.h"

namespace brv {

void CrearOfertasYDescuentos(dao::Database& bd)
{
    esquema::CrearTablas(bd, esquema::TablasOfertas());
    const QString rejilla = QStringLiteral("Tabla Descuentos");
    dao::Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM [Tabla Descuentos]"), {},
                                         dao::dbOpenSnapshot);
    if (rs.value(0).toLongLong() > 0)
        return;
    QStringList campos, marcas;
    QVariantList ceros;
    for (const dao::Field& f : bd.TableDefinition(rejilla).Fields) {
        campos << QLatin1Char('[') + f.Name + QLatin1Char(']');
        marcas << QStringLiteral("?");
        // The row's number, where the grid has one, is 1; every percent 0.
        ceros << (f.Name.compare(QStringLiteral("Codigo"), Qt::CaseInsensitive) == 0 ? 1 : 0);
    }
    bd.Execute(QStringLiteral("INSERT INTO [Tabla Descuentos] (%1) VALUES (%2)")
                   .arg(campos.join(QLatin1Char(',')), marcas.join(QLatin1Char(','))),
               ceros);
}

bool crearOfertasDescuentos()
{
    return EjecutarPaso({QStringLiteral("crearOfertasDescuentos"), ModoPaso::Seguir, true,
                         [](dao::Database& bd) { CrearOfertasYDescuentos(bd); }});
}

} // namespace brv
