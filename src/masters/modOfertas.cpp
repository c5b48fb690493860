/*
 * Carries an offer from the screen's text to its row and back, and handles the articles that name
 * it. LeerPantallaOferta converts the text and has MotivoOfertaNoValida judge the result;
 * EscribirValoresOferta judges again, so values that did not come from the screen meet the same
 * rules. For a deletion, the count from ArticulosConOferta feeds AvisoEliminarOferta.
 * QuitarOfertaDeArticulos opens no transaction itself, so the caller must run it in the one that
 * deletes the offer.
 */
#include "masters/modOfertas.h"

#include "core/LimitesValores.h"
#include "core/modFormatos.h"

#include <cmath>

namespace brv {

namespace {

// Only the day is compared, so any time on the zero day still counts as no date, as does an
// invalid value.
bool EsFechaCero(const QDateTime& f) { return !f.isValid() || f.date() == FechaCero(); }

QDateTime SinFecha() { return QDateTime(FechaCero(), QTime(0, 0)); }

} // namespace

ClaseOferta ClaseDeOferta(double importe, double descuento, double cantidad1)
{
    // Each test overwrites the one before. An amount of 5 with a discount of 10 shows as
    // Descuento, and a first quantity other than 0 wins over both.
    ClaseOferta c = ClaseOferta::Ninguna;
    if (importe != 0)
        c = ClaseOferta::Importe;
    if (descuento != 0)
        c = ClaseOferta::Descuento;
    if (cantidad1 != 0)
        c = ClaseOferta::Cantidades;
    return c;
}

LecturaOferta LeerPantallaOferta(const PantallaOferta& p)
{
    // The zeros of a fresh result are what clear the other kinds: text left in a box of an
    // unselected kind never reaches the row, and with Ninguna all four figures stay 0.
    LecturaOferta r;
    ValoresOferta& v = r.valores;
    if (p.clase == ClaseOferta::Importe)
        v.importe = ConvertirTextoASingle(p.importe);
    if (p.clase == ClaseOferta::Descuento)
        v.descuento = ConvertirTextoASingle(p.descuento);
    if (p.clase == ClaseOferta::Cantidades) {
        v.cantidad1 = ConvertirTextoASingle(p.cantidad1);
        v.cantidad2 = ConvertirTextoASingle(p.cantidad2);
    }
    v.validez = p.validez;
    // Set before any conversion, so an unticked period stores the zero date even if the screen
    // still holds dates.
    v.desde = v.hasta = SinFecha();
    if (p.validez) {
        const std::pair<const QString*, QDateTime*> fechas[] = {{&p.desde, &v.desde}, {&p.hasta, &v.hasta}};
        for (int i = 0; i < 2; ++i) {
            // A text that is not a date arrives here as an exception. Reading stops at the first
            // one with the values only partly filled, so callers must look at the error before
            // using them.
            try {
                *fechas[i].second = ConvertirTextoAFecha(*fechas[i].first);
            } catch (const std::exception&) {
                r.error = i == 0 ? QStringLiteral("La fecha de inicio de la validez no es una fecha.")
                                 : QStringLiteral("La fecha final de la validez no es una fecha.");
                // Start is field 6 and end is field 7, matching the order of the pairs above.
                r.campo = 6 + i;
                return r;
            }
        }
    }
    // List position 0 (Monday) is stored as 1 and position 6 (Sunday) as 7; an unticked box or no
    // choice gives 0, any day.
    v.diaSemana = p.conDiaSemana && p.posicionDia >= 0 ? p.posicionDia + 1 : 0;
    r.error = MotivoOfertaNoValida(v, &r.campo);
    return r;
}

QString MotivoOfertaNoValida(const ValoresOferta& v, int* campo)
{
    // Sets the field number, if the caller wants it, and returns the text, so each check below
    // ends in a single return and the first failing one decides the message.
    const auto motivo = [campo](int indice, const char* texto) {
        if (campo)
            *campo = indice;
        return QString::fromUtf8(texto);
    };
    if (!CifraValida(v.importe, ClaseCifra::Importe))
        return motivo(2, "El importe de la oferta no es válido.");
    if (v.importe < 0)
        return motivo(2, "El importe de la oferta no puede ser negativo.");
    // A discount has only an upper limit here; the finite test is needed because a NaN would pass
    // the comparison.
    if (!std::isfinite(v.descuento) || v.descuento > kPorcentajeMaximo)
        return motivo(3, "El descuento de la oferta no puede pasar del 100%.");
    if (!CifraValida(v.cantidad1, ClaseCifra::Cantidad) || v.cantidad1 < 0)
        return motivo(4, "Las cantidades de la oferta no pueden ser negativas.");
    if (!CifraValida(v.cantidad2, ClaseCifra::Cantidad) || v.cantidad2 < 0)
        return motivo(5, "Las cantidades de la oferta no pueden ser negativas.");
    // True when exactly one is 0, and the field is the one left empty: 3 and 0 point to field 5, 0
    // and 2 to field 4. Both 0 is accepted, as the offer is then of another kind.
    if ((v.cantidad1 == 0) != (v.cantidad2 == 0))
        return motivo(v.cantidad1 == 0 ? 4 : 5, "Una oferta por cantidades necesita las dos cantidades.");
    if (v.validez && EsFechaCero(v.desde))
        return motivo(6, "Indique la fecha de inicio de la validez de la oferta.");
    if (v.validez && EsFechaCero(v.hasta))
        return motivo(7, "Indique la fecha final de la validez de la oferta.");
    // Compares days without their times, so a period that starts and ends on the same day is
    // accepted.
    if (v.validez && v.desde.date() > v.hasta.date())
        return motivo(6, "La fecha de inicio de la validez no puede ser posterior a la fecha final.");
    // This error carries field -1, the same number as success, so callers must tell them apart by
    // the text.
    if (v.diaSemana < 0 || v.diaSemana > 7)
        return motivo(-1, "El día de la semana de la oferta no es válido.");
    // Clears whatever number the caller's variable held before.
    if (campo)
        *campo = -1;
    return QString();
}

ValoresOferta LeerValoresOferta(const dao::Recordset& rs)
{
    const auto fecha = [&rs](const char* c) {
        const QVariant f = rs(QString::fromUtf8(c));
        // A Null becomes the zero date here, since converting it directly would give an invalid
        // QDateTime.
        return f.isNull() ? SinFecha() : f.toDateTime();
    };
    ValoresOferta v;
    v.importe = rs(QStringLiteral("Importe")).toDouble();
    v.descuento = rs(QStringLiteral("Descuento")).toDouble();
    v.cantidad1 = rs(QStringLiteral("Cantidad 1")).toDouble();
    v.cantidad2 = rs(QStringLiteral("Cantidad 2")).toDouble();
    v.validez = rs(QStringLiteral("Validez")).toBool();
    v.desde = fecha("Desde");
    v.hasta = fecha("Hasta");
    v.diaSemana = rs(QStringLiteral("Dia Semana")).toInt();
    return v;
}

void EscribirValoresOferta(dao::Recordset& rs, const ValoresOferta& v)
{
    // The check comes before the first setValue, so a refused offer leaves the row's fields as
    // they were. The caller must already have the row in AddNew or Edit, and calls Update itself.
    const QString motivo = MotivoOfertaNoValida(v);
    if (!motivo.isEmpty())
        throw DatoNoValido(motivo);
    rs.setValue(QStringLiteral("Importe"), v.importe);
    rs.setValue(QStringLiteral("Descuento"), v.descuento);
    rs.setValue(QStringLiteral("Cantidad 1"), v.cantidad1);
    rs.setValue(QStringLiteral("Cantidad 2"), v.cantidad2);
    rs.setValue(QStringLiteral("Validez"), v.validez);
    rs.setValue(QStringLiteral("Desde"), v.desde);
    rs.setValue(QStringLiteral("Hasta"), v.hasta);
    rs.setValue(QStringLiteral("Dia Semana"), v.diaSemana);
}

qint32 ArticulosConOferta(dao::Database& bd, qint32 oferta)
{
    // 0 is an article's mark of no offer, never an offer it names.
    if (oferta == 0)
        return 0;
    qint32 n = 0;
    bd.PrimeraFila(QStringLiteral("SELECT Count(*) FROM [Articulos] WHERE [Oferta]=?"), {oferta},
                   [&n](const dao::FilaLeida& f) { n = qint32(f.doble(0)); });
    return n;
}

void QuitarOfertaDeArticulos(dao::Database& bd, qint32 oferta)
{
    // Without this, 0 would match the articles that have no offer and rewrite them for nothing.
    if (oferta == 0)
        return;
    bd.Execute(QStringLiteral("UPDATE [Articulos] SET [Oferta]=0 WHERE [Oferta]=?"), {oferta});
}

QString AvisoEliminarOferta(qint32 articulos)
{
    if (articulos <= 0)
        return QString();
    return QStringLiteral("\n\nEsta oferta está en uso: %1 artículo(s) la tienen como oferta.\n"
                          "Al eliminarla se les quitará la oferta.")
        .arg(articulos);
}

} // namespace brv
