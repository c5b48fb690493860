/*
 * Serves queries and list exports over one connection that is kept open between calls and shared
 * through estado(). ConectarBaseDatos runs before each use of that connection and reopens it when
 * the company's path has changed. Reading goes through consulta, which throws on a refused query,
 * and textoCelda or FormatearValor then turns the values into display text. EjecutarSqlAparte runs
 * its query on a second, short-lived connection. ExportarListaExcel needs no database: it reads a
 * Qt model and uses valorCelda to turn display text back into numbers and dates.
 */
#include "core/ModBasedatosSecundaria.h"

#include "core/modFormatos.h"
#include "core/ModBasedatos.h"
#include "core/ModGlobales.h"
#include "core/Rutas.h"
#include "core/modFicheros.h"
#include "platform/office/HojaXlsx.h"

#include <QAbstractItemModel>
#include <QRegularExpression>


namespace brv {

namespace {

// The flag and the path describe the connection together: it is reused only when the flag is set
// and the path equals the current company's.
struct Estado {
    dao::Database BaseDatosSecundaria;
    bool BaseDatosSecundariaAbierta = false;
    QString FicheroBaseDatosSecundaria; // full path of the file it was opened on
};

Estado& estado()
{
    static Estado e;
    return e;
}

QString rutaEmpresa() { return RutaEnDatos(FicheroEmpresa); }

// The recordset comes back on its first row with an exact RecordCount, because abrirRecordset has
// already walked to the end and back.
dao::Recordset consulta(const QString& sql, const QVariantList& parametros)
{
    ConectarBaseDatos();
    std::optional<dao::Recordset> rs = abrirRecordset(estado().BaseDatosSecundaria, sql, parametros);
    if (!rs)
        throw dao::ErrorDao(dao::errSintaxis, QStringLiteral("Consulta rechazada: ") + sql);
    return *rs;
}

// Text of a list cell as a spreadsheet value: a day-first date, a number
// with "," decimals and "." thousands, or the text itself.
QVariant valorCelda(const QString& texto)
{
    static const QRegularExpression patronFecha(QStringLiteral(R"(^(\d{1,2})[-/](\d{1,2})[-/](\d{4})$)"));
    // Dots are accepted only as separators of full groups of three: "1.234,5" and "1234,5" are
    // numbers, while "1.23" stays text.
    static const QRegularExpression patronNumero(QStringLiteral(R"(^-?(\d{1,3}(\.\d{3})+|\d+)(,\d+)?$)"));
    const QString t = texto.trimmed();
    if (const QRegularExpressionMatch m = patronFecha.match(t); m.hasMatch()) {
        const QDate d(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
        // "31-02-2024" fits the pattern but is no real day, so it goes on and ends up as text.
        if (d.isValid())
            return d;
    }
    if (patronNumero.match(t).hasMatch()) {
        QString n = t;
        // The order matters: "1.234,5" first loses its dots and then becomes "1234.5". Swapping
        // the two steps would delete the decimal point as well.
        n.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        const double x = n.toDouble(&ok);
        if (ok)
            return x;
    }
    // The text is kept as it came, with its outer spaces, since trimming served only the tests
    // above; an empty text leaves the cell without a value.
    return texto.isEmpty() ? QVariant() : QVariant(texto);
}

// A grid cell's text: dates and times of day as the regional form shows
// them. A date column that holds only a time of day (on the zero date) is a
// time, not the 30th of December 1899.
QString textoCelda(const QVariant& valor)
{
    if (valor.typeId() == QMetaType::QDateTime && !valor.isNull()) {
        const QDateTime f = valor.toDateTime();
        const QString hora = f.time().toString(QStringLiteral("HH:mm:ss"));
        // On the zero date, midnight cannot be told from no value at all, so it shows as an empty
        // text.
        if (f.date() == FechaCero())
            return f.time() == QTime(0, 0) ? QString() : hora;
        if (f.time() == QTime(0, 0))
            return FormatearValor(valor);
        return FormatearValor(valor) + QLatin1Char(' ') + hora;
    }
    if (valor.typeId() == QMetaType::QTime && !valor.isNull())
        return valor.toTime().toString(QStringLiteral("HH:mm:ss"));
    return FormatearValor(valor);
}

} // namespace

void ConectarBaseDatos()
{
    Estado& e = estado();
    const QString fichero = rutaEmpresa();
    if (e.BaseDatosSecundariaAbierta && e.FicheroBaseDatosSecundaria == fichero)
        return;
    if (e.BaseDatosSecundariaAbierta) {
        // Cleared before closing, so that if the close or the next open fails, the following call
        // opens afresh instead of using a dead connection. An error from the close is dropped, as
        // the old file is no longer wanted.
        e.BaseDatosSecundariaAbierta = false;
        try {
            e.BaseDatosSecundaria.Close();
        } catch (const std::exception&) {
        }
    }
    e.BaseDatosSecundaria = dao::Database::OpenDatabase(fichero);
    // Path and flag are set only once the open has succeeded; a throw above leaves the flag false.
    e.FicheroBaseDatosSecundaria = fichero;
    e.BaseDatosSecundariaAbierta = true;
}

void EjecutarSql(const QString& consulta, const QVariantList& parametros)
{
    ConectarBaseDatos();
    if (consulta.isEmpty())
        return;
    estado().BaseDatosSecundaria.Execute(consulta, parametros);
}

bool EjecutarSqlAparte(const QString& consulta, const QVariantList& parametros)
{
    // An empty query counts as run, and here, unlike in EjecutarSql, it does not even connect.
    if (consulta.isEmpty())
        return true;
    try {
        // The shared connection has to open too: a failure here answers false before the query is
        // tried.
        ConectarBaseDatos();
        dao::Database aparte = dao::Database::OpenDatabase(rutaEmpresa());
        aparte.Execute(consulta, parametros);
        aparte.Close();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

QList<QStringList> FilasConsultaRejilla(const QString& sql, const QStringList& cabeceras,
                                        const QVariantList& parametros)
{
    QList<QStringList> filas;
    MensajeDepuracion(QStringLiteral("entro en mostrar grid"));
    MensajeDepuracion(sql);
    dao::Recordset rs = consulta(sql, parametros);
    MensajeDepuracion(QStringLiteral("seguimos sql"));
    MensajeDepuracion(QStringLiteral("Grid.Rows = 1"));
    MensajeDepuracion(QString::number(rs.RecordCount()));
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList fila;
        // Cells follow the order of the headers, not that of the query's columns, so each row has
        // exactly as many texts as there are headers.
        for (const QString& cabecera : cabeceras)
            fila << (rs.hasField(cabecera) ? textoCelda(rs(cabecera)) : QString());
        filas << fila;
    }
    rs.Close();
    MensajeDepuracion(QStringLiteral("salid mostrar grid"));
    return filas;
}

QStringList EntradasComboTabla(const QString& tabla, const QString& campoCodigo, const QString& campoNombre,
                               bool conNinguno, const QString& filtro, const QVariantList& parametros)
{
    QStringList entradas;
    if (conNinguno)
        entradas << QStringLiteral("0 - [Sin Seleccionar]");
    QString sql = QStringLiteral("SELECT * FROM [") + tabla + QLatin1Char(']');
    if (!filtro.isEmpty())
        sql += QStringLiteral(" WHERE ") + filtro;
    dao::Recordset rs = consulta(sql, parametros);
    for (; !rs.Eof(); rs.MoveNext()) {
        const QVariant codigo = rs(campoCodigo);
        const QString texto = FormatearValor(codigo);
        // The code is compared in its formatted form, so numeric and text code columns go through
        // the same test. Leaving out 0 keeps a table row from clashing with the "0 - [Sin
        // Seleccionar]" entry.
        if (codigo.isNull() || texto == QLatin1String("0"))
            continue;
        entradas << texto + QStringLiteral(" - ") + FormatearValor(rs(campoNombre));
    }
    rs.Close();
    return entradas;
}

bool ExportarListaExcel(const QString& ruta, const QAbstractItemModel& lista,
                        const std::function<void(int, int)>& progreso, int hoja)
{
    Q_UNUSED(hoja); // a new workbook has the one sheet that the list fills
    const int columnas = lista.columnCount();
    const int filas = lista.rowCount();
    TablaHoja celdas;
    QList<QVariant> cabecera;
    for (int c = 0; c < columnas; ++c)
        cabecera << lista.headerData(c, Qt::Horizontal).toString();
    celdas << cabecera;
    for (int f = 0; f < filas; ++f) {
        QList<QVariant> fila;
        for (int c = 0; c < columnas; ++c) {
            const QString texto = lista.data(lista.index(f, c)).toString();
            // The first column skips the conversion, so a code such as "007" keeps its zeros; in
            // another column it would become the number 7.
            fila << (c == 0 ? QVariant(texto) : valorCelda(texto));
        }
        celdas << fila;
        if (progreso)
            progreso(f + 1, filas);
    }
    // The file is written in one go after the whole table has been gathered in memory, so the row
    // progress ends before the writing starts. With three rows progreso gets (1, 3), (2, 3), (3,
    // 3) and, after the write, (0, 0), which also comes when the write answers false.
    const bool escrito = EscribirHojaXlsx(ruta, celdas);
    if (progreso)
        progreso(0, 0);
    return escrito;
}

} // namespace brv
