/*
 * Turns past cash closings into a 20-column listing with totals, as numbers, as display texts and
 * as a grid for paper or spreadsheet. CalcularHistoricos builds the numeric rows, TextosHistoricos
 * formats them and appends the totals rows, and RejillaHistoricos rearranges those texts under
 * title and caption rows. ModeloHistoricos holds one listing, its texts and its captions together
 * for a Qt view, replacing all three at once. The column order is a convention shared by the
 * captions, the texts, the grid and the model's alignment, so a column changed in one must change
 * in the others.
 */
#include "cash/HistoricoCierres.h"

#include "core/ModClaves.h"
#include "core/Rutas.h"
#include "core/modFormatos.h"
#include "printing/modImportes.h"

namespace brv {

namespace {

// The lowest and highest TicketBAI number and internal number among the
// tickets of a day (of every till), as text; empty where the day has none.
// A company file from before TicketBAI has no such numbers.
struct ExtremosTicketsDia {
    QString primeroTbai, ultimoTbai, primero, ultimo;
};
ExtremosTicketsDia LeerExtremosDia(dao::Database& bd, const QDate& fecha, bool conTbai)
{
    ExtremosTicketsDia r;
    // The TicketBAI column is named only with conTbai, because a query that names a column the
    // table lacks fails.
    const QString sql = conTbai ? QStringLiteral("SELECT MIN([Numero]), MAX([Numero]), MIN([NumFacturaTBAI]), "
                                                 "MAX([NumFacturaTBAI]) FROM [Cabecera Tickets de Venta] "
                                                 "WHERE [Fecha]>=? AND [Fecha]<?")
                                : QStringLiteral("SELECT MIN([Numero]), MAX([Numero]) FROM [Cabecera Tickets de Venta] "
                                                 "WHERE [Fecha]>=? AND [Fecha]<?");
    // The range is half open because [Fecha] may carry a time: for 5 March it runs from 5 March
    // 00:00 up to, but not including, 6 March 00:00, so a ticket at 23:59:59 still counts.
    bd.PrimeraFila(sql, {fecha.startOfDay(), fecha.addDays(1).startOfDay()}, [&](const dao::FilaLeida& f) {
        // MIN and MAX over no rows give null; without this test a day with no tickets would read
        // as ticket "0".
        const auto texto = [&f](int i) {
            const QVariant v = f.value(i);
            return v.isNull() ? QString() : QString::number(v.toLongLong());
        };
        r.primero = texto(0);
        r.ultimo = texto(1);
        // Columns 2 and 3 exist only in the longer SELECT.
        if (conTbai) {
            r.primeroTbai = texto(2);
            r.ultimoTbai = texto(3);
        }
    });
    return r;
}

bool TieneNumerosTbai(dao::Database& bd)
{
    return bd.TableDefinition(QStringLiteral("Cabecera Tickets de Venta")).campo(QStringLiteral("NumFacturaTBAI"));
}

} // namespace

QString DimePrimerTicket(dao::Database& bd, const QDate& fecha, bool primero)
{
    const ExtremosTicketsDia e = LeerExtremosDia(bd, fecha, false);
    return primero ? e.primero : e.ultimo;
}

// An empty answer has two causes the caller cannot tell apart: the table has no TicketBAI column,
// or the day has no numbered ticket.
QString DimePrimerTicketTBAI(dao::Database& bd, const QDate& fecha, bool primero)
{
    if (!TieneNumerosTbai(bd))
        return {};
    const ExtremosTicketsDia e = LeerExtremosDia(bd, fecha, true);
    return primero ? e.primeroTbai : e.ultimoTbai;
}

ListadoHistoricos CalcularHistoricos(dao::Database& bd, const FiltroHistoricos& filtro, const AjustesImportes& aj)
{
    // The condition is handed to CalcularCierresGuardados, so the alias H must match the one its
    // query uses. Parameters are positional and must be appended in the order of their question
    // marks.
    QString donde = QStringLiteral("H.[Fecha]>=? AND H.[Fecha]<?");
    QVariantList parametros{filtro.desde.startOfDay(), filtro.hasta.addDays(1).startOfDay()};
    // Only an unset optional means every till; a till numbered 0 would still filter.
    if (filtro.caja) {
        donde += QStringLiteral(" AND H.[Caja]=?");
        parametros << *filtro.caja;
    }
    // The closing list of each past closing gives its figures, so the
    // history and the closing always agree; all of them in one walk.
    const std::vector<CierreCalculado> cierres = CalcularCierresGuardados(bd, donde, parametros, aj);
    const int dec = aj.decimalesMoneda(aj.MonedaPrincipal);
    // The table definition is asked once for the whole listing, and not at all when there is no
    // closing.
    const bool conTbai = !cierres.empty() && TieneNumerosTbai(bd);
    // Several tills close on one day and share its first and last ticket;
    // few tills serve many closings.
    QHash<QDate, ExtremosTicketsDia> dias;
    QHash<qint32, QString> cajas;
    ListadoHistoricos l;
    l.filas.reserve(cierres.size());
    for (const CierreCalculado& c : cierres) {
        FilaHistorico f;
        f.numero = c.cierre.numero;
        f.fecha = c.cierre.fecha;
        f.caja = c.cierre.caja;
        // The iterator is used before anything else is inserted, since a later insertion into the
        // hash may invalidate it.
        auto caja = cajas.constFind(f.caja);
        if (caja == cajas.cend())
            caja = cajas.insert(f.caja, LeerCampoTabla(QStringLiteral("Cajas"), f.caja, QStringLiteral("Nombre"),
                                                       true, true));
        f.nombreCaja = *caja;
        f.saldoInicial = c.cierre.saldoInicial;
        f.efectivo = c.cifras.SumaTicketsEfectivo;
        f.tarjeta = c.cifras.SumaTicketsTarjeta;
        // Each rate's sales, VAT included: their VAT is taken out of them,
        // and the base is the sales less that VAT as shown, so the base and
        // the VAT a row shows add up to the rate's sales.
        for (size_t k = 0; k < 5; ++k) {
            const double ventas = c.cifras.VentasTipo[k];
            // With a 21 % rate, two decimals and sales of 10.00, the VAT is 10 − 10 / 1.21 =
            // 1.7355, shown as 1.74, and the base is 8.26.
            f.iva[k] = Redondear(ventas - ventas / (1 + aj.TiposIVA[k] / 100), dec);
            f.base[k] = Redondear(ventas - f.iva[k], dec);
            // The last two rates show only for sales above zero.
            if (k < 3 ? ventas != 0 : ventas > 0)
                l.tipoUsado[k] = true;
            // The totals add the rounded amounts. Two rows like the one above give a VAT of 3.48,
            // where working it out from the joint 20.00 would give 3.47 and disagree with the
            // rows.
            l.base[k] += f.base[k];
            l.iva[k] += f.iva[k];
        }
        auto dia = dias.constFind(f.fecha);
        if (dia == dias.cend())
            dia = dias.insert(f.fecha, LeerExtremosDia(bd, f.fecha, conTbai));
        // MIN and MAX skip nulls, so both TicketBAI ends are filled or both are empty, and a row
        // never mixes the two numberings.
        f.ticketInicial = dia->primeroTbai.isEmpty() ? dia->primero : dia->primeroTbai;
        f.ticketFinal = dia->ultimoTbai.isEmpty() ? dia->ultimo : dia->ultimoTbai;
        l.efectivo += f.efectivo;
        l.tarjeta += f.tarjeta;
        l.filas.push_back(f);
    }
    // Adding doubles leaves binary residue (0.1 + 0.2 is not exactly 0.3), so the sums are rounded
    // again.
    l.efectivo = Redondear(l.efectivo, dec);
    l.tarjeta = Redondear(l.tarjeta, dec);
    for (size_t k = 0; k < 5; ++k) {
        l.base[k] = Redondear(l.base[k], dec);
        l.iva[k] = Redondear(l.iva[k], dec);
    }
    return l;
}

QStringList ColumnasHistoricos(const AjustesImportes& aj)
{
    // The two "Caja" columns are the till's code and its name. These 8 captions, 10 for the rates
    // and 2 for the tickets must add up to kColumnasHistoricos.
    QStringList c{"Num", "Fecha", "Caja", "Caja", "Total Efectivo", "Total Tarjeta", "Saldo Inicial Caja", "Total"};
    for (size_t k = 0; k < 5; ++k)
        c << QStringLiteral("Base ") + TextoTipo(aj.TiposIVA[k]) << QStringLiteral("IVA ") + TextoTipo(aj.TiposIVA[k]);
    c << QStringLiteral("Tickets Inicial") << QStringLiteral("Tickets Final");
    return c;
}

QList<QStringList> TextosHistoricos(const ListadoHistoricos& l, const AjustesImportes& aj)
{
    const int dec = aj.decimalesMoneda(aj.MonedaPrincipal);
    const auto importe = [dec](double v) { return FormatearImporte(v, dec); };
    QList<QStringList> r;
    // Text row i belongs to l.filas[i]; cierreDeFila relies on this, so the totals may only come
    // after the closings.
    for (const FilaHistorico& f : l.filas) {
        QStringList c{FormatearValor(f.numero, std::nullopt, 4), FormatearValor(f.fecha), FormatearValor(f.caja),
                      f.nombreCaja, importe(f.efectivo), importe(f.tarjeta), importe(f.saldoInicial),
                      importe(f.total())};
        for (size_t k = 0; k < 5; ++k)
            c << importe(f.base[k]) << importe(f.iva[k]);
        c << f.ticketInicial << f.ticketFinal;
        r << c;
    }
    if (l.filas.empty())
        return r;
    // Seven cells are given, dashes fill cells 7 to 17 (the total and the ten rate columns), and
    // the two ticket cells stay empty.
    QStringList separador{"Totales", " ", " ", " ", "--------", "--------", " "};
    while (separador.size() < 18)
        separador << QStringLiteral("--------");
    separador << QString() << QString();
    r << separador;
    QStringList totales{"totales", " ", " ", " ", importe(l.efectivo), importe(l.tarjeta), " ",
                        importe(l.efectivo + l.tarjeta)};
    for (size_t k = 0; k < 5; ++k)
        totales << importe(l.base[k]) << importe(l.iva[k]);
    totales << QString() << QString();
    r << totales;
    return r;
}

QList<QStringList> RejillaHistoricos(const QList<QStringList>& filas, const AjustesImportes& aj,
                                     const QString& titulo, const QString& empresa)
{
    // Five text rows give 18 grid rows: 0 to 2 for headings, 3 to 7 for data and 8 to 17 empty.
    const int nFilas = 2 * int(filas.size()) + 8;
    QList<QStringList> g(nFilas, QStringList(kColumnasHistoricos));
    g[0][0] = titulo;
    g[1][0] = empresa;
    QStringList cab{"Num", "Fecha", "Caja", "T. Efectivo", "T. Tarjeta", "Saldo Caja", "Total"};
    for (size_t k = 0; k < 5; ++k)
        cab << QStringLiteral("Base ") + TextoTipo(aj.TiposIVA[k]) << QStringLiteral("IVA ") + TextoTipo(aj.TiposIVA[k]);
    cab << QStringLiteral("Tickets Inicial") << QStringLiteral("Tickets Final") << QString();
    g[2] = cab;
    for (int i = 0; i < filas.size(); ++i) {
        const QStringList& f = filas[i];
        QStringList& destino = g[i + 3];
        destino[0] = f.value(0);
        destino[1] = f.value(1);
        destino[2] = f.value(3); // the till with its name
        // The till's code is dropped, so text columns 4 to 19 move one place left to 3 to 18, and
        // grid column 19 stays empty.
        for (int c = 3; c <= 18; ++c)
            destino[c] = f.value(c + 1);
    }
    return g;
}

QString FicheroExcelHistoricos() { return RutaEnDatos(QStringLiteral("Históricos de Cierres de Caja.xlsx")); }

// ---- The model ----

ModeloHistoricos::ModeloHistoricos(QObject* padre) : QAbstractTableModel(padre) {}

// Everything changes between the begin and end of the reset, so a view never pairs the rows of one
// listing with the captions of another.
void ModeloHistoricos::mostrar(const ListadoHistoricos& listado, const AjustesImportes& ajustes)
{
    beginResetModel();
    listado_ = listado;
    textos_ = TextosHistoricos(listado, ajustes);
    columnas_ = ColumnasHistoricos(ajustes);
    endResetModel();
}

// The captions are still built from the settings, so the headings stay while the rows, totals
// included, disappear.
void ModeloHistoricos::vaciar(const AjustesImportes& ajustes) { mostrar({}, ajustes); }

// With three closings the model has five rows; rows 3 and 4 are totals and give no closing.
std::optional<qint32> ModeloHistoricos::cierreDeFila(int fila) const
{
    if (fila < 0 || fila >= int(listado_.filas.size()))
        return std::nullopt;
    return listado_.filas[size_t(fila)].numero;
}

// A table has no child rows, so a valid parent must answer 0.
int ModeloHistoricos::rowCount(const QModelIndex& padre) const { return padre.isValid() ? 0 : int(textos_.size()); }

int ModeloHistoricos::columnCount(const QModelIndex& padre) const
{
    return padre.isValid() ? 0 : kColumnasHistoricos;
}

QVariant ModeloHistoricos::data(const QModelIndex& indice, int rol) const
{
    if (!indice.isValid() || indice.row() >= textos_.size())
        return {};
    if (rol == Qt::DisplayRole)
        return textos_[indice.row()].value(indice.column());
    // Columns 4 to 17 hold the amounts; the ticket numbers after them keep the default alignment.
    if (rol == Qt::TextAlignmentRole && indice.column() >= 4 && indice.column() < 18)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    return {};
}

QVariant ModeloHistoricos::headerData(int seccion, Qt::Orientation orientacion, int rol) const
{
    if (orientacion == Qt::Horizontal && rol == Qt::DisplayRole)
        return columnas_.value(seccion);
    return QAbstractTableModel::headerData(seccion, orientacion, rol);
}

} // namespace brv
