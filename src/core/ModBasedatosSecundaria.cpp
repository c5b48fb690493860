#include "core/ModBasedatosSecundaria.h"

#include "core/FormatoProvisional.h"
#include "core/ModBasedatos.h"
#include "core/ModGlobales.h"
#include "core/Rutas.h"

#include <QAbstractItemModel>
#include <QRegularExpression>

#include <xlsxwriter.h>

namespace brv {

namespace {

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
struct ValorCelda {
    enum Tipo { Texto, Numero, Fecha } tipo = Texto;
    double numero = 0;
    QDate fecha;
};

ValorCelda leerCelda(const QString& texto)
{
    static const QRegularExpression patronFecha(QStringLiteral(R"(^(\d{1,2})[-/](\d{1,2})[-/](\d{4})$)"));
    static const QRegularExpression patronNumero(QStringLiteral(R"(^-?(\d{1,3}(\.\d{3})+|\d+)(,\d+)?$)"));
    const QString t = texto.trimmed();
    ValorCelda v;
    if (const QRegularExpressionMatch m = patronFecha.match(t); m.hasMatch()) {
        const QDate d(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
        if (d.isValid()) {
            v.tipo = ValorCelda::Fecha;
            v.fecha = d;
            return v;
        }
    }
    if (patronNumero.match(t).hasMatch()) {
        QString n = t;
        n.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        v.numero = n.toDouble(&ok);
        if (ok)
            v.tipo = ValorCelda::Numero;
    }
    return v;
}

} // namespace

void ConectarBaseDatos()
{
    Estado& e = estado();
    const QString fichero = rutaEmpresa();
    if (e.BaseDatosSecundariaAbierta && e.FicheroBaseDatosSecundaria == fichero)
        return;
    if (e.BaseDatosSecundariaAbierta) {
        e.BaseDatosSecundariaAbierta = false;
        try {
            e.BaseDatosSecundaria.Close();
        } catch (const std::exception&) {
        }
    }
    e.BaseDatosSecundaria = dao::Database::OpenDatabase(fichero);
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
    if (consulta.isEmpty())
        return true;
    try {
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
    try {
        dao::Recordset rs = consulta(sql, parametros);
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList fila;
            for (const QString& cabecera : cabeceras)
                fila << (rs.hasField(cabecera) ? detalle::TextoValor(rs(cabecera)) : QString());
            filas << fila;
        }
        rs.Close();
    } catch (const std::exception&) {
    }
    return filas;
}

QStringList EntradasComboTabla(const QString& tabla, const QString& campoCodigo, const QString& campoNombre,
                               bool conNinguno, const QString& filtro, const QVariantList& parametros)
{
    QStringList entradas;
    if (conNinguno)
        entradas << QStringLiteral("0 - [Sin Seleccionar]");
    try {
        QString sql = QStringLiteral("SELECT * FROM [") + tabla + QLatin1Char(']');
        if (!filtro.isEmpty())
            sql += QStringLiteral(" WHERE ") + filtro;
        dao::Recordset rs = consulta(sql, parametros);
        for (; !rs.Eof(); rs.MoveNext()) {
            const QVariant codigo = rs(campoCodigo);
            const QString texto = detalle::TextoValor(codigo);
            if (codigo.isNull() || texto == QLatin1String("0"))
                continue;
            entradas << texto + QStringLiteral(" - ") + detalle::TextoValor(rs(campoNombre));
        }
        rs.Close();
    } catch (const std::exception&) {
    }
    return entradas;
}

bool ExportarListaExcel(const QString& ruta, const QAbstractItemModel& lista,
                        const std::function<void(int, int)>& progreso, int hoja)
{
    const QByteArray rutaLocal = ruta.toLocal8Bit();
    lxw_workbook* libro = workbook_new(rutaLocal.constData());
    if (!libro)
        return false;
    lxw_worksheet* hojaDatos = nullptr;
    for (int i = 1; i <= std::max(hoja, 1); ++i)
        hojaDatos = workbook_add_worksheet(libro, nullptr);
    lxw_format* formatoFecha = workbook_add_format(libro);
    format_set_num_format(formatoFecha, "dd/mm/yyyy");

    const int columnas = lista.columnCount();
    const int filas = lista.rowCount();
    bool escrito = hojaDatos != nullptr;
    for (int c = 0; escrito && c < columnas; ++c) {
        const QByteArray cabecera = lista.headerData(c, Qt::Horizontal).toString().toUtf8();
        escrito = worksheet_write_string(hojaDatos, 0, lxw_col_t(c), cabecera.constData(), nullptr) == LXW_NO_ERROR;
    }
    for (int f = 0; escrito && f < filas; ++f) {
        const lxw_row_t fila = lxw_row_t(f + 1);
        for (int c = 0; escrito && c < columnas; ++c) {
            const QString texto = lista.data(lista.index(f, c)).toString();
            const ValorCelda v = c == 0 ? ValorCelda{} : leerCelda(texto);
            lxw_error r = LXW_NO_ERROR;
            if (v.tipo == ValorCelda::Fecha) {
                lxw_datetime dia = {v.fecha.year(), v.fecha.month(), v.fecha.day(), 0, 0, 0.0};
                r = worksheet_write_datetime(hojaDatos, fila, lxw_col_t(c), &dia, formatoFecha);
            } else if (v.tipo == ValorCelda::Numero) {
                r = worksheet_write_number(hojaDatos, fila, lxw_col_t(c), v.numero, nullptr);
            } else if (!texto.isEmpty()) {
                const QByteArray utf8 = texto.toUtf8();
                r = worksheet_write_string(hojaDatos, fila, lxw_col_t(c), utf8.constData(), nullptr);
            }
            escrito = r == LXW_NO_ERROR;
        }
        if (progreso)
            progreso(f + 1, filas);
    }
    // Closing writes the file; it is freed whether or not it was written.
    const bool cerrado = workbook_close(libro) == LXW_NO_ERROR;
    if (progreso)
        progreso(0, 0);
    if (!escrito && cerrado)
        QFile::remove(ruta);
    return escrito && cerrado && QFile::exists(ruta);
}

} // namespace brv
