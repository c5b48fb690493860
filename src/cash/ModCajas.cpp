/*
 * Counts the cash documents that still carry a till's code and words the warning that follows from
 * the count. One list of tables drives the count, so a table added there is counted too. The total
 * then goes to AvisoCajaConDocumentos, which turns zero into an empty text.
 */
#include "cash/ModCajas.h"

#include "core/ModClaves.h"

namespace brv {

const QStringList& TablasDocumentosCaja()
{
    static const QStringList tablas{
        QStringLiteral("Cabecera Tickets de Venta"), QStringLiteral("Recibos de Clientes"),
        QStringLiteral("Ingresos"),                  QStringLiteral("Pagos a Proveedores"),
        QStringLiteral("Pagos a Representantes"),    QStringLiteral("Pagos a Empleados"),
        QStringLiteral("Gastos"),                    QStringLiteral("Cobros de Notas de Venta"),
        QStringLiteral("Pagos de Notas de Compra"),
    };
    return tablas;
}

qint64 DocumentosDeCaja(dao::Database& bd, qint32 caja)
{
    qint64 total = 0;
    for (const QString& tabla : TablasDocumentosCaja()) {
        // A company that never used a kind of document may lack its table.
        if (!bd.existeTabla(tabla) || !bd.TableDefinition(tabla).campo(QStringLiteral("Caja")))
            continue;
        // The table name is joined into the text in brackets, as several names hold blanks; the
        // till goes as a parameter. Count(*) gives one row even for an empty table, so no Eof test
        // is needed.
        dao::Recordset rs = bd.OpenRecordset(
            QStringLiteral("SELECT Count(*) FROM [") + tabla + QStringLiteral("] WHERE [Caja] = ?"), {caja});
        total += rs.value(0).toLongLong();
        rs.Close();
    }
    return total;
}

QString NombreCaja(qint32 caja)
{
    return LeerCampoTabla(kTablaCajas, caja, QStringLiteral("Nombre"), false, true);
}

QString AvisoCajaConDocumentos(qint64 documentos)
{
    if (documentos <= 0)
        return QString();
    // Noun and verb change together: 1 gives "1 documento de caja lleva", 3 gives "3 documentos de
    // caja llevan".
    const QString cuantos = documentos == 1 ? QStringLiteral("1 documento de caja lleva")
                                            : QString::number(documentos) + QStringLiteral(" documentos de caja llevan");
    return QStringLiteral("\n\nATENCIÓN: ") + cuantos
           + QStringLiteral(" esta caja (tickets, recibos, cobros, pagos, ingresos o gastos). Seguirán llevando su "
                            "código aunque la caja ya no exista.");
}

} // namespace brv
