/*
 * Converts customer fields between their stored codes and what the window shows, and looks up
 * customers and the documents that name them. Tax regime and carriage are each handled by three
 * functions that share a list position: one gives the entries, one turns a position into a code
 * and one turns a code back into a position. DocumentosDelCliente counts the documents by kind,
 * and AvisoDocumentosCliente turns that result into text without touching the database. The
 * queries here only read.
 */
#include "masters/modClientes.h"

#include "core/modFormatos.h"

#include <QStringList>

namespace brv {

namespace {

// Each letter sits at the position of its entry in EntradasImpuestos. Changing the order of one
// without the other would give stored codes a different meaning.
const QString kCodigosImpuestos = QStringLiteral("EIR");

// Each kind of document that names a customer: its table and the column
// that holds the customer's code.
struct FuenteCliente {
    // The text shown for this kind in the warning. The customer column is not kept here:
    // DocumentosDelCliente uses [Cliente] for every table, so a table added to the list must have
    // that column.
    const char* clase;
    const char* tabla;
};
// This order is also the order of the counts and of the warning's text.
constexpr FuenteCliente kFuentesCliente[] = {
    {"Tickets de Venta", "Cabecera Tickets de Venta"},
    {"Presupuestos de Venta", "Cabecera Presupuestos de Venta"},
    {"Facturas ProForma", "Cabecera Facturas ProForma"},
    {"Pedidos de Clientes", "Cabecera Pedidos de Clientes"},
    {"Albaranes de Venta", "Cabecera Albaranes de Venta"},
    {"Facturas de Venta", "Cabecera Facturas de Venta"},
    {"Recibos de Clientes", "Recibos de Clientes"},
    {"Notas de Venta", "Cabecera Notas de Venta"},
    {"Cobros de Notas de Venta", "Cobros de Notas de Venta"},
};

} // namespace

const QStringList& EntradasImpuestos()
{
    static const QStringList e{QStringLiteral("Exento"), QStringLiteral("Solo I.V.A."), QStringLiteral("I.V.A. + R.E.")};
    return e;
}

QString CodigoImpuestos(int entrada)
{
    // A position outside the list, such as the -1 of no selection, gives the empty string; 2 gives
    // "R".
    return entrada >= 0 && entrada < kCodigosImpuestos.size() ? QString(kCodigosImpuestos.at(entrada)) : QString();
}

int EntradaImpuestos(const QVariant& codigo)
{
    const QString c = codigo.toString();
    // The length is checked first because indexOf finds an empty string at 0 and would also match
    // "EI" there, reading both as "Exento". Lower case is accepted: "r" gives 2.
    return c.size() == 1 ? int(kCodigosImpuestos.indexOf(c.toUpper())) : -1;
}

const QStringList& EntradasPortes()
{
    static const QStringList e{QStringLiteral("Debidos"), QStringLiteral("Pagados")};
    return e;
}

QString CodigoPortes(int entrada)
{
    // Any position but 0 is stored as "P", even -1, in line with EntradaPortes, which reads
    // everything except an exact "D" as entry 1.
    return entrada == 0 ? QStringLiteral("D") : QStringLiteral("P");
}

int EntradaPortes(const QVariant& codigo)
{
    return codigo.toString() == QLatin1String("D") ? 0 : 1;
}

int ValorAlMenosUno(const QString& texto)
{
    const qint32 v = ConvertirTextoALong(texto);
    // Only zero is replaced; a negative number is kept as it is.
    return v == 0 ? 1 : int(v);
}

bool LeerPublicidad(const QVariant& valor)
{
    if (valor.isNull() || !valor.isValid())
        return false;
    return valor.toBool();
}

QString LineaMedidas(const QDate& fecha, const QString& peso, const QString& fat, const QString& volumen)
{
    // The leading line break sets the entry below the notes already there. For 5 March 2024 with
    // 80, 20 and 3 the line reads "05-03-2024-> Peso: 80 -> Fat: 20 -> Volumen: 3".
    return QStringLiteral("\r\n") + fecha.toString(QStringLiteral("dd-MM-yyyy")) + QStringLiteral("-> Peso: ") + peso +
           QStringLiteral(" -> Fat: ") + fat + QStringLiteral(" -> Volumen: ") + volumen;
}

std::vector<ClienteNombrado> ClientesConRazonSocial(dao::Database& bd, const QString& nombre)
{
    std::vector<ClienteNombrado> r;
    dao::Recordset rs = bd.OpenRecordset(
        QStringLiteral("SELECT [Codigo], [Razon Social], [NIF], [Poblacion] FROM [Clientes] WHERE [Razon Social]=? "
                       "ORDER BY [Codigo]"),
        {nombre}, dao::dbOpenSnapshot);
    // The column order must match the fields of ClienteNombrado. No match gives an empty list, and
    // a shared name gives several entries.
    for (; !rs.Eof(); rs.MoveNext())
        r.push_back({rs.value(0).toInt(), rs.value(1).toString(), rs.value(2).toString(), rs.value(3).toString()});
    return r;
}

std::vector<std::pair<QString, qint64>> DocumentosDelCliente(dao::Database& bd, qint32 cliente)
{
    std::vector<std::pair<QString, qint64>> r;
    for (const FuenteCliente& f : kFuentesCliente) {
        const QString tabla = QString::fromUtf8(f.tabla);
        dao::Recordset rs = bd.OpenRecordset(
            QStringLiteral("SELECT Count(*) FROM [%1] WHERE [Cliente]=?").arg(tabla), {cliente}, dao::dbOpenSnapshot);
        const qint64 n = rs.Eof() ? 0 : rs.value(0).toLongLong();
        // Leaving out the zero counts makes an empty result mean "no documents", which is what
        // AvisoDocumentosCliente tests.
        if (n > 0)
            r.emplace_back(QString::fromUtf8(f.clase), n);
    }
    return r;
}

QString AvisoDocumentosCliente(const std::vector<std::pair<QString, qint64>>& documentos)
{
    if (documentos.empty())
        return QString();
    qint64 total = 0;
    QStringList partes;
    // Three sales tickets and two invoices give a total of 5 and the detail "Tickets de Venta: 3,
    // Facturas de Venta: 2".
    for (const auto& [clase, n] : documentos) {
        total += n;
        partes << QStringLiteral("%1: %2").arg(clase).arg(n);
    }
    return QStringLiteral("\n\n%1 documento(s) llevan este cliente (%2); seguirán guardados y contando en sus cifras.")
        .arg(total)
        .arg(partes.join(QStringLiteral(", ")));
}

} // namespace brv
