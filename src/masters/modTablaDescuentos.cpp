/*
 * Loads and saves the discount grid as a flat array, with both directions finding the column
 * through CampoCasillaDescuento so that a box reads back from where it was written. Saving checks
 * all the boxes first and only then opens the transaction. Loading can give empty boxes but saving
 * takes plain numbers, so the caller must choose a figure for each blank.
 */
#include "masters/modTablaDescuentos.h"

#include "core/LimitesValores.h"
#include "pos/PrecioLineaTicket.h"

#include <cmath>

namespace brv {

namespace {

const QString kTablaDescuentos = QStringLiteral("Tabla Descuentos");

} // namespace

QString CampoCasillaDescuento(int casilla)
{
    // The units digit is the partner's table and the tens digit the article's: box 37 is partner
    // table 7 with article table 3, column C73.
    return CampoTablaDescuentos(casilla % 10, casilla / 10);
}

QString NombreCasillaDescuento(int casilla)
{
    return QStringLiteral("clientes y proveedores %1, artículos %2").arg(casilla % 10).arg(casilla / 10);
}

std::array<std::optional<double>, kCasillasDescuento> LeerTablaDescuentos(dao::Database& bd)
{
    std::array<std::optional<double>, kCasillasDescuento> r{};
    // The first row by position, as the line lookups take it.
    dao::Recordset rs = bd.OpenRecordset(kTablaDescuentos, dao::dbOpenTable);
    if (!rs.Eof()) {
        for (int i = 0; i < kCasillasDescuento; ++i) {
            const QVariant v = rs(CampoCasillaDescuento(i));
            if (!v.isNull())
                r[size_t(i)] = v.toDouble();
        }
    }
    rs.Close();
    return r;
}

void GuardarTablaDescuentos(dao::Database& bd, const std::array<double, kCasillasDescuento>& descuentos)
{
    for (int i = 0; i < kCasillasDescuento; ++i) {
        const double d = descuentos[size_t(i)];
        // Infinity is left to the check below, so this message appears only for a real figure that
        // is too high.
        if (std::isfinite(d) && d > kPorcentajeMaximo)
            throw DatoNoValido(QStringLiteral("El descuento de la casilla de %1 no puede pasar del 100%: dejaría "
                                              "el precio por debajo de cero.")
                                   .arg(NombreCasillaDescuento(i)));
        if (!CifraValida(d, ClaseCifra::Importe))
            throw DatoNoValido(
                QStringLiteral("El descuento de la casilla de %1 no es válido.").arg(NombreCasillaDescuento(i)));
    }
    bd.Transaccion([&] {
        dao::Recordset rs = bd.OpenRecordset(kTablaDescuentos, dao::dbOpenTable);
        // A table just opened is at its end only when it has no rows; otherwise it stands on the
        // first row, the one LeerTablaDescuentos reads.
        const bool nueva = rs.Eof();
        if (nueva) {
            rs.AddNew();
            // The row's own number, where the grid has one.
            if (rs.hasField(QStringLiteral("Codigo")))
                rs.setValue(QStringLiteral("Codigo"), 1);
        } else {
            rs.Edit();
        }
        // All the columns are written in either case, so a new row is left with no Null box.
        for (int i = 0; i < kCasillasDescuento; ++i)
            rs.setValue(CampoCasillaDescuento(i), descuentos[size_t(i)]);
        rs.Update();
        rs.Close();
    });
}

} // namespace brv
