/*
 * Loads and saves the four tax types through CadaTipo, whose fixed order ties each array position
 * to the same row in both directions. A save parses all the typed rates, then writes the rows in a
 * transaction, then passes the rates to AsignarTiposImpuestos. An exception in either earlier step
 * skips the last one, so the shared rates do not change on a failed save.
 */
#include "masters/modTiposImpuestos.h"

#include "core/LimitesValores.h"
#include "core/ModEmpresa.h"
#include "core/modFormatos.h"

#include <functional>

namespace brv {

namespace {

const QString kTablaTipos = QStringLiteral("Tipos de Impuestos");

// Rows 1 to 4 in the order of the first index, each handed to `fila` with
// its place (0 to 3); fewer rows are an error.
void CadaTipo(dao::Database& bd, const std::function<void(dao::Recordset&, size_t)>& fila)
{
    dao::Recordset rs = bd.OpenRecordset(kTablaTipos, dao::dbOpenTable);
    // Positions in the array mean nothing without a fixed order, so the index must be set before
    // the first move.
    rs.setIndex(0);
    for (size_t i = 0; i < 4; ++i) {
        if (i == 0)
            rs.MoveFirst();
        else
            rs.MoveNext();
        // Tested after each move and before the callback, which therefore never gets a recordset
        // without a current row. With three rows the callback has already run three times when
        // this throws, so a caller that writes needs a transaction around the walk.
        if (rs.Eof())
            throw ErrorNumerado(dao::errNoHayRegistroActual,
                                QStringLiteral("La tabla de tipos de impuestos no tiene sus cuatro tipos."));
        fila(rs, i);
    }
    rs.Close();
}

// A typed rate: a percent from 0 to 100 in the program's number forms.
double LeerTipo(const QString& texto, int fila, const char* que)
{
    // Blank text is turned away before the number reader sees it, so an empty box is refused
    // rather than taken as 0.
    const std::optional<double> v =
        texto.trimmed().isEmpty() ? std::nullopt : LeerCifraTecleada(texto, ClaseCifra::Porcentaje);
    if (!v)
        throw DatoNoValido(QStringLiteral("%1 de la fila %2 no es válido: escriba un porcentaje de 0 a 100.")
                               .arg(QString::fromUtf8(que))
                               .arg(fila));
    return *v;
}

} // namespace

TiposImpuestos LeerTiposImpuestos(dao::Database& bd)
{
    TiposImpuestos t;
    CadaTipo(bd, [&t](dao::Recordset& rs, size_t fila) {
        t[fila] = {FormatearValor(rs(QStringLiteral("Nombre"))), FormatearValor(rs(QStringLiteral("IVA"))),
                   FormatearValor(rs(QStringLiteral("Recargo")))};
    });
    return t;
}

void GuardarTiposImpuestos(dao::Database& bd, const TiposImpuestos& filas)
{
    // Declared outside the transaction because the same parsed rates are written to the rows and
    // later handed to the shared slots.
    std::array<double, 4> iva{}, recargo{};
    for (size_t fila = 0; fila < filas.size(); ++fila) {
        // Messages number the rows from 1 to 4, while the array counts from 0.
        iva[fila] = LeerTipo(filas[fila].iva, int(fila + 1), "El impuesto");
        recargo[fila] = LeerTipo(filas[fila].recargo, int(fila + 1), "El recargo de equivalencia");
    }
    bd.Transaccion([&] {
        CadaTipo(bd, [&](dao::Recordset& rs, size_t fila) {
            const QString& nombre = filas[fila].nombre;
            rs.Edit();
            // An empty name is stored as Null when the column does not allow zero-length text, and
            // as an empty string when it does.
            rs.setValue(QStringLiteral("Nombre"), nombre.isEmpty() && !rs.FieldInfo(QStringLiteral("Nombre")).AllowZeroLength
                                                      ? QVariant()
                                                      : QVariant(nombre));
            rs.setValue(QStringLiteral("IVA"), iva[fila]);
            rs.setValue(QStringLiteral("Recargo"), recargo[fila]);
            rs.Update();
        });
    });
    AsignarTiposImpuestos(iva, recargo);
}

} // namespace brv
