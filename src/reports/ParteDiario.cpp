/*
 * Works out the sales figures of one date and turns them into texts. CalcularParteDiario reads
 * each sales kind through one joined query, folds consecutive rows with the same number into one
 * document, and adds its amounts through Sumar to the periods its date belongs to. Retention
 * depends on the whole taxable base of a document, so it is taken off only when that document
 * closes. PorcentajeBeneficio, TextosPeriodo and CargarRejillaParte then only format the finished
 * sums and never touch the database.
 */
#include "reports/ParteDiario.h"

#include "core/modFormatos.h"
#include "platform/dao/Dao.h"
#include "schema/ClasesDocumento.h"

namespace brv {
namespace {

bool EsReferenciaAlbaran(const QString& articulo)
{
    return articulo.startsWith(QLatin1String("ALBARA"), Qt::CaseSensitive);
}

// The header column of the retention, when the kind's header has one.
QString ColumnaRetencion(dao::Database& bd, const QString& tabla)
{
    const dao::Field* f = bd.Definicion(tabla)->campo(QStringLiteral("Retencion"));
    // The literal 0 keeps a column in this place of the SELECT, so the positions of the fields
    // read after it are the same for every kind.
    return f ? QStringLiteral("C.[Retencion]") : QStringLiteral("0");
}

// The flags are independent: the amounts of a document dated on the day itself go into day, month
// and year alike, those of an earlier month of the year into the year alone.
void Sumar(CifrasClaseParte& c, const std::array<bool, 3>& cuenta, double cantidades, double bases, double costes)
{
    for (size_t p = 0; p < 3; ++p) {
        if (!cuenta[p])
            continue;
        c.periodos[p].cantidades += cantidades;
        c.periodos[p].bases += bases;
        c.periodos[p].costes += costes;
    }
}

} // namespace

std::vector<CifrasClaseParte> ClasesParteDiario()
{
    struct K {
        const char* clase;
        const char* titulo;
        bool costes;
    };
    // The flag decides only whether TextosPeriodo shows the cost columns; costs are summed for
    // every kind. The position in this list is the kind number handed to the progress callback.
    static constexpr K kClases[] = {{"Presupuestos de Venta", "Presupuestos", false},
                                    {"Pedidos de Clientes", "Pedidos", false},
                                    {"Albaranes de Venta", "Albaranes", true},
                                    {"Facturas de Venta", "Facturas", true},
                                    {"Tickets de Venta", "Tickets", true},
                                    {"Notas de Venta", "Notas", true}};
    std::vector<CifrasClaseParte> v;
    for (const K& k : kClases)
        v.push_back({QString::fromUtf8(k.clase), QString::fromUtf8(k.titulo), k.costes, {}});
    return v;
}

ImportesAlbaran CalcularImportesAlbaran(dao::Database& bd, const QString& articulo, double descuentoPP)
{
    ImportesAlbaran r;
    QString resto = articulo;
    // The longer word must go first: taking "ALBARA" out of "ALBARAN 123" would leave "N 123",
    // which is no number.
    resto.remove(QStringLiteral("ALBARAN"), Qt::CaseSensitive);
    resto.remove(QStringLiteral("ALBARA"), Qt::CaseSensitive);
    bool ok = false;
    const qint64 numero = resto.trimmed().toLongLong(&ok);
    // The range is checked in 64 bits because the number is narrowed to 32 bits for the query.
    if (!ok || numero < std::numeric_limits<qint32>::min() || numero > std::numeric_limits<qint32>::max())
        return r;
    bd.CadaFila(QStringLiteral("SELECT [Cantidad], [Precio], [Descuento], [IVA], [RE], [Coste] FROM "
                               "[Lineas Albaranes de Venta] WHERE [Numero] = ?"),
                {QVariant(qint32(numero))}, [&](const dao::FilaLeida& f) {
                    // Both discounts apply one after the other: 2 units at 10 with 10% on the line
                    // and 5% prompt payment give 20 × 0.90 × 0.95 = 17.10. The cost below takes
                    // neither discount.
                    const double base = f.doble(0) * f.doble(1) * (100.0 - f.doble(2)) / 100.0 *
                                        (100.0 - descuentoPP) / 100.0;
                    r.Base += base;
                    r.Total += base * (1.0 + f.doble(3) / 100.0 + f.doble(4) / 100.0);
                    r.Coste += f.doble(0) * f.doble(5);
                });
    return r;
}

std::vector<CifrasClaseParte> CalcularParteDiario(dao::Database& bd, const QDate& fecha, bool omitirAlbaranes,
                                                  const AvanceParte& avance)
{
    std::vector<CifrasClaseParte> clases = ClasesParteDiario();
    // A half-open range from 1 January to the next 1 January, so documents of 31 December count
    // whatever their time of day. The year figures therefore also include documents dated after
    // the date asked for.
    const QDateTime desde(QDate(fecha.year(), 1, 1), QTime(0, 0));
    const QDateTime hasta(QDate(fecha.year() + 1, 1, 1), QTime(0, 0));
    for (size_t k = 0; k < clases.size(); ++k) {
        CifrasClaseParte& c = clases[k];
        if (avance)
            avance(int(k), 0);
        const bool ticket = c.clase == QLatin1String("Tickets de Venta");
        const QString cabecera = CabeceraDocumento(c.clase);
        // The left join keeps headers without lines, which still count as documents. The order by
        // number brings all rows of a document together, which the change test in the row callback
        // relies on; the callback reads the columns by position, so both must change together.
        const QString sql =
            QStringLiteral("SELECT C.[Numero], C.[Fecha], C.[Descuento PP], %1, M.[Articulo], M.[Cantidad], "
                           "M.[Precio], M.[Descuento], M.[IVA], M.[RE], M.[Coste], M.[Numero] FROM [%2] AS C "
                           "LEFT JOIN [%3] AS M ON M.[Numero] = C.[Numero] WHERE C.[Fecha] >= ? AND C.[Fecha] < ? "
                           "ORDER BY C.[Numero], M.[Linea]")
                .arg(ColumnaRetencion(bd, cabecera), cabecera, LineaDocumento(c.clase));

        // The document being read: where it counts, its discount, retention and base.
        bool abierto = false;
        double numero = 0;
        std::array<bool, 3> cuenta{};
        double dpp = 0, retencion = 0, baseDocumento = 0;
        // Books the retention of the finished document: a base of 1000 at 15% lowers the amount by
        // 150 and leaves bases and costs as they are.
        const auto cerrar = [&] {
            if (abierto)
                Sumar(c, cuenta, -baseDocumento * retencion / 100.0, 0, 0);
            abierto = false;
        };
        bd.CadaFila(sql, {desde, hasta}, [&](const dao::FilaLeida& f) {
            // The open flag matters for the first row: a first document numbered 0 would otherwise
            // equal the initial number and never be counted.
            if (!abierto || f.doble(0) != numero) {
                cerrar();
                abierto = true;
                numero = f.doble(0);
                const QDate d = f.value(1).toDateTime().date();
                // Comparing the month alone is enough, since the query returns only documents of
                // the same year.
                cuenta = {d == fecha, d.month() == fecha.month(), true};
                for (size_t p = 0; p < 3; ++p)
                    if (cuenta[p])
                        ++c.periodos[p].cantidad;
                dpp = f.doble(2);
                retencion = f.doble(3);
                baseDocumento = 0;
            }
            // The join matches on this column, so it is null only when no line was found. The
            // document has already been counted above.
            if (f.esNulo(11))
                return; // a document without lines
            const double cantidad = f.doble(5), iva = f.doble(8), re = f.doble(9);
            const double coste = cantidad * f.doble(10);
            const double neto = cantidad * f.doble(6) * (100.0 - f.doble(7)) / 100.0 * (100.0 - dpp) / 100.0;
            const double impuestos = 1.0 + iva / 100.0 + re / 100.0;
            // Ticket prices are taken as including tax, so the base is divided out: 12.10 at 21%
            // VAT gives 10.00, and multiplying by the same factor below gives 12.10 again.
            const double base = ticket ? neto / impuestos : neto;
            const QString articulo = f.texto(4);
            // A line with a base of its own stays an ordinary line even if its article starts like
            // a reference, so its amount is not replaced by that of the note.
            if (base == 0 && !omitirAlbaranes && EsReferenciaAlbaran(articulo)) {
                const ImportesAlbaran a = CalcularImportesAlbaran(bd, articulo, dpp);
                baseDocumento += a.Base;
                Sumar(c, cuenta, a.Total, a.Base, a.Coste);
                return;
            }
            // Gathered for the retention, which cerrar works out from the sum over all lines.
            baseDocumento += base;
            Sumar(c, cuenta, base * impuestos, base, coste);
        });
        // No further row follows the last document to close it, so its retention is booked here.
        cerrar();
        if (avance)
            avance(int(k), 100);
    }
    return clases;
}

QString formato(double valor, bool porcentaje)
{
    return FormatearDecimales(valor, 2) + (porcentaje ? QStringLiteral("%") : QString());
}

QString PorcentajeBeneficio(const CifrasPeriodo& p)
{
    // Avoids dividing by zero. Otherwise bases of 200 with costs of 150 give a profit of 50, which
    // is 25%.
    if (p.bases == 0)
        return QString();
    return formato(p.beneficios() * 100.0 / p.bases, true);
}

std::array<QString, 6> TextosPeriodo(const CifrasClaseParte& c, PeriodoParte periodo)
{
    const CifrasPeriodo& p = c.periodos[size_t(periodo)];
    // The last three texts start empty and stay so for kinds without costs.
    std::array<QString, 6> t{QString::number(p.cantidad), formato(p.cantidades, false), formato(p.bases, false)};
    if (c.conCostes) {
        t[3] = formato(p.costes, false);
        t[4] = formato(p.beneficios(), false);
        t[5] = PorcentajeBeneficio(p);
    }
    return t;
}

QList<QStringList> CargarRejillaParte(const std::vector<CifrasClaseParte>& clases)
{
    QList<QStringList> r;
    r << QStringList{QStringLiteral("PARTE DIARIO"), QStringLiteral("Cantidad"), QStringLiteral("Cantidades"),
                     QStringLiteral("Bases Imponibles"), QStringLiteral("Costes"), QStringLiteral("Beneficios"),
                     QStringLiteral("%Ben.")};
    static const char* const kPeriodos[3] = {"Dia:", "Mes:", "Año:"};
    for (const CifrasClaseParte& c : clases) {
        // Seven cells, as many as the heading has: the label and the six texts of TextosPeriodo.
        // The title row leaves all but the first empty.
        QStringList titulo(7);
        titulo[0] = c.titulo;
        r << titulo;
        for (int p = 0; p < 3; ++p) {
            // The cast relies on PeriodoParte, the periods array and the labels above sharing the
            // order day, month, year.
            const std::array<QString, 6> t = TextosPeriodo(c, PeriodoParte(p));
            QStringList fila{QString::fromUtf8(kPeriodos[p])};
            for (const QString& x : t)
                fila << x;
            r << fila;
        }
    }
    return r;
}

} // namespace brv
