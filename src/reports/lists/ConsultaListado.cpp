/*
 * Turns a list definition into one SELECT whose bounds travel apart from the text, as parameters.
 * The chosen catalogue entries are first sorted into columns, document totals and calculated
 * fields, then rows 0 to 2 become conditions, and row 3 becomes a range kept outside the SQL.
 * Every bound passes through the readers here, and the first one that cannot be read ends the work
 * with a failure code and an empty sql, so the caller must look at fallo before using the rest.
 */
#include "reports/lists/ConsultaListado.h"

#include "core/AjustesFormato.h"
#include "core/modFormatos.h"
#include "platform/dao/Dao.h"

#include <QRegularExpression>

namespace brv {
namespace {

// Names such as "Stock Minimo" hold blanks, so field and table names are bracketed before they
// enter the SQL.
QString Corchetes(const QString& nombre) { return QLatin1Char('[') + nombre + QLatin1Char(']'); }

// A row 3 bound: a date for a "fecha" field, a number for any other.
std::optional<QVariant> LeerLimiteCalculado(const QString& tipo, const QString& texto)
{
    if (tipo == QLatin1String("fecha")) {
        const auto f = LeerFechaRegional(texto);
        return f ? std::optional<QVariant>(QVariant(f->date())) : std::nullopt;
    }
    const auto n = LeerNumeroLimite(texto);
    return n ? std::optional<QVariant>(QVariant(*n)) : std::nullopt;
}

} // namespace

bool EsListaRiesgo(int modelo) { return modelo == 8202 || modelo == 8302; }

std::optional<double> LeerNumeroLimite(const QString& texto)
{
    // The separators come from the company's settings, so this pattern is built again at each
    // call. They are escaped because a "." left bare would match any character.
    const AjustesFormatoEmpresa& a = AjustesFormato();
    const QString t = texto.trimmed();
    const QString dec = QRegularExpression::escape(QString(a.separadorDecimal));
    const QString miles = QRegularExpression::escape(QString(a.separadorMiles));
    // As the program writes numbers: thousands in groups of three, or none.
    const QRegularExpression regional(QStringLiteral("^[-+]?(\\d+|\\d{1,3}(%1\\d{3})+)(%2\\d*)?$").arg(miles, dec));
    // This test must come first: with "." for thousands, "12.345" is 12345, while "12.34" breaks
    // the groups of three and falls through to be read as 12.34. An empty text fits neither
    // pattern and gives nothing.
    if (regional.match(t).hasMatch())
        return LeerNumeroRegional(t);
    // Else with a point for the decimals, as a preset may be written.
    static const QRegularExpression punto(QStringLiteral("^[-+]?\\d*\\.\\d+$"));
    // Digits may be missing before the point but not after it, so ".5" is read as 0.5.
    if (punto.match(t).hasMatch()) {
        bool ok = false;
        const double v = t.toDouble(&ok);
        if (ok)
            return v;
    }
    return std::nullopt;
}

std::optional<QVariant> LeerLimite(const CampoListado& campo, const QString& texto)
{
    switch (campo.tipo) {
    // Text is never refused or trimmed: an empty bound is a valid one.
    case dao::dbText:
    case dao::dbMemo: return QVariant(texto);
    case dao::dbDate: {
        // A time is joined to the fixed date of FechaCero(), since the parameter is a full date
        // and time.
        if (campo.nombre.compare(QLatin1String("Hora"), Qt::CaseInsensitive) == 0) {
            const auto h = LeerHoraRegional(texto.trimmed());
            return h ? std::optional<QVariant>(QVariant(dao::FechaHora(FechaCero(), *h))) : std::nullopt;
        }
        const auto f = LeerFechaRegional(texto);
        return f ? std::optional<QVariant>(QVariant(*f)) : std::nullopt;
    }
    case dao::dbBoolean: {
        const QString t = texto.trimmed();
        if (t.compare(QLatin1String("Si"), Qt::CaseInsensitive) == 0 ||
            t.compare(QStringLiteral("Sí"), Qt::CaseInsensitive) == 0)
            return QVariant(-1);
        if (t.compare(QLatin1String("No"), Qt::CaseInsensitive) == 0)
            return QVariant(0);
        // Any number but 0 counts as yes, so "1" gives -1, the value "Si" gives.
        const auto n = LeerNumeroLimite(t);
        if (!n)
            return std::nullopt;
        return QVariant(*n != 0 ? -1 : 0);
    }
    default: {
        const auto n = LeerNumeroLimite(texto);
        return n ? std::optional<QVariant>(QVariant(*n)) : std::nullopt;
    }
    }
}

// Needs one flag in elegidos for each catalogue entry, as the flags are indexed without a check.
ConsultaListado ConsultaDeListado(const DefinicionListado& d)
{
    ConsultaListado c;
    c.listaDocumentos = EsListaDocumentos(d.tabla2);
    if (d.camposDefinicion.empty()) {
        c.fallo = FalloConsulta::SinCampos;
        return c;
    }
    const QString clave = d.camposDefinicion.front().nombre;
    // In Clientes and Proveedores no entry is taken for a document total, whatever its name.
    const bool porNumero = d.tabla != QLatin1String("Clientes") && d.tabla != QLatin1String("Proveedores");
    // The chosen entries, in catalogue order.
    QStringList campos;
    for (qsizetype i = 0; i < d.catalogo.size(); ++i) {
        if (!d.elegidos[size_t(i)])
            continue;
        const QString& n = d.catalogo[i];
        // Totals are tested first because they too can lie past the table's own fields and would
        // otherwise be taken for calculated ones. Position 0 is kept from es_campo_calculado,
        // which for 0 answers whether any chosen entry is calculated.
        if (porNumero && EsTotalDocumento(n, d.tasas))
            c.totales << n;
        else if (i > 0 && d.es_campo_calculado(int(i)))
            c.calculados << n;
        else
            campos << n;
    }
    // The key leads whenever a total or a calculated field is worked out
    // from it (a total of a kind whose header fields shift the positions
    // included), and in every document list.
    if (d.es_campo_calculado(0) || c.listaDocumentos || !c.totales.isEmpty() || !c.calculados.isEmpty())
        c.campos << clave;
    // A key already placed in front is skipped here so that it is not selected twice; otherwise it
    // keeps its catalogue place.
    for (const QString& n : campos)
        if (!(n == clave && !c.campos.isEmpty() && c.campos.front() == clave))
            c.campos << n;
    if (c.campos.isEmpty()) {
        c.fallo = FalloConsulta::SinCampos;
        return c;
    }
    // Counted before Riesgo may be added: with the key, one more field and "Saldo Actual" chosen,
    // campos can end with three names while this stays at 2.
    c.camposListados = int(c.campos.size());
    // The risk lists compare each balance with the record's risk.
    if (EsListaRiesgo(d.modelo) && c.calculados.contains(QStringLiteral("Saldo Actual")) &&
        !c.campos.contains(QStringLiteral("Riesgo")) && d.campoDefinicion(QStringLiteral("Riesgo")))
        c.campos << QStringLiteral("Riesgo");

    QStringList columnas;
    for (const QString& n : c.campos)
        columnas << Corchetes(n);
    QStringList condiciones, condicionesM;
    for (int i = 0; i < 3; ++i) {
        const FilaSeleccion& f = d.filas[size_t(i)];
        if (!f.activa)
            continue;
        // An unknown field leaves both bounds unread, so an active row that makes no sense stops
        // the query instead of being ignored.
        const CampoListado* campo = d.campoDefinicion(f.campo);
        const auto desde = campo ? LeerLimite(*campo, f.desde) : std::nullopt;
        const auto hasta = campo ? LeerLimite(*campo, f.hasta) : std::nullopt;
        if (!desde || !hasta) {
            c.fallo = FalloConsulta::Rellene;
            return c;
        }
        condiciones << Corchetes(campo->nombre) + QStringLiteral(" BETWEEN ? AND ?");
        condicionesM << QStringLiteral("M.") + Corchetes(campo->nombre) + QStringLiteral(" BETWEEN ? AND ?");
        // Lower bound, then upper, row by row, to match the question marks. With rows 0 and 2
        // active there are four parameters, and both condition texts use them in this same order.
        c.parametros << *desde << *hasta;
    }
    // Joined before the stock conditions are added, so those reach the main query only.
    c.dondeDocumentos = condicionesM.join(QStringLiteral(" AND "));
    if (d.modelo == 8105 || d.modelo == 8106)
        condiciones << QStringLiteral("[Stock]<[Stock Minimo]");
    else if (d.modelo == 8107)
        condiciones << QStringLiteral("[Stock]>[Stock Maximo]");

    const FilaSeleccion& f3 = d.filas[3];
    if (f3.activa) {
        const QString tipo = d.tipo_campo_calculado(f3.campo);
        // Both bounds must be readable even when the name turns out not to be listed.
        const auto desde = LeerLimiteCalculado(tipo, f3.desde);
        const auto hasta = LeerLimiteCalculado(tipo, f3.hasta);
        if (!desde || !hasta) {
            c.fallo = FalloConsulta::Rellene;
            return c;
        }
        // It ranges over its column: a total or field that is not listed ranges nothing.
        if (c.totales.contains(f3.campo) || c.calculados.contains(f3.campo)) {
            c.filtro = f3.campo;
            c.filtroDesde = *desde;
            c.filtroHasta = *hasta;
        }
    }
    // Any field of the definition can give the order, chosen or not, but a calculated one cannot.
    // The SQL takes the definition's spelling, not the text of the order.
    const CampoListado* orden = d.campoDefinicion(d.orden);
    if (d.orden.isEmpty() || !orden) {
        c.fallo = FalloConsulta::Rellene;
        return c;
    }
    c.sql = QStringLiteral("SELECT ") + columnas.join(QLatin1Char(',')) + QStringLiteral(" FROM ") + Corchetes(d.tabla);
    if (!condiciones.isEmpty())
        c.sql += QStringLiteral(" WHERE ") + condiciones.join(QStringLiteral(" AND "));
    c.sql += QStringLiteral(" ORDER BY ") + Corchetes(orden->nombre);
    return c;
}

} // namespace brv
