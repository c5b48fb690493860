#include "compliance/HistoricosListas.h"

#include "core/ModBasedatosSecundaria.h"
#include "core/ModClaves.h"
#include "core/ModGlobales.h"
#include "core/modFormatos.h"
#include "platform/dao/Dao.h"

#include <QHash>

namespace brv {
namespace {

struct Columna {
    const char* titulo;
    int ancho;
    Alineacion alineacion;
};

ListaImprimible columnas(std::initializer_list<Columna> cols)
{
    ListaImprimible l;
    for (const Columna& c : cols)
        l.columnas << ColumnaLista{QString::fromUtf8(c.titulo), c.ancho, c.alineacion};
    return l;
}

constexpr auto Izq = Alineacion::Izquierda;
constexpr auto Der = Alineacion::Derecha;

// The time of day of a date value; "" for none.
QString hora(const QVariant& valor)
{
    return valor.isNull() ? QString() : valor.toDateTime().time().toString(QStringLiteral("HH:mm:ss"));
}

// A day and a time of day, as the program shows both, joined by one blank.
QString fechaHora(const QVariant& dia, const QVariant& horaDelDia)
{
    const QString d = FormatearValor(dia);
    return d.isEmpty() ? QString() : d + QLatin1Char(' ') + hora(horaDelDia);
}
QString fechaHora(const QVariant& momento) { return fechaHora(momento, momento); }

QString importe(const QVariant& valor) { return FormatearValor(QVariant(valor.toDouble()), MonedaPrincipal); }

// The lookups of one load, by code: a code repeated on many rows is read once.
class Nombres {
public:
    Nombres(QString tabla, QString campo, bool conCodigo)
        : tabla_(std::move(tabla)), campo_(std::move(campo)), conCodigo_(conCodigo)
    {
    }
    QString operator()(const QVariant& codigo)
    {
        const QString clave = codigo.toString();
        auto it = leidos_.find(clave);
        if (it == leidos_.end())
            it = leidos_.insert(clave, LeerCampoTabla(tabla_, codigo, campo_, conCodigo_, true));
        return *it;
    }

private:
    QString tabla_, campo_;
    bool conCodigo_;
    QHash<QString, QString> leidos_;
};

struct Consulta {
    QString sql;
    QVariantList parametros;
};

// The rows whose date column falls on a day of the range, both whole days.
Consulta consultaRango(const QString& tabla, const QString& columnaFecha, const FiltroHistorico& f)
{
    Consulta c;
    c.sql = QStringLiteral("SELECT * FROM [%1] WHERE [%2] >= ? AND [%2] < ?").arg(tabla, columnaFecha);
    c.parametros << QDateTime(f.desde, QTime(0, 0)) << QDateTime(f.hasta.addDays(1), QTime(0, 0));
    return c;
}

void y(Consulta& c, const QString& columna, const QVariant& valor)
{
    c.sql += QStringLiteral(" AND [%1] = ?").arg(columna);
    c.parametros << valor;
}

} // namespace

const DefinicionHistorico& Definicion(ClaseHistorico clase)
{
    static const DefinicionHistorico log{QStringLiteral("Historicos de Logs"), QStringLiteral("Logusuarios"),
                                         QStringLiteral("HISTÓRICO DE LOG")};
    static const DefinicionHistorico ley{QStringLiteral("Historico Transacciones"),
                                         QStringLiteral("Historico_Cabecera"),
                                         QStringLiteral("Historico Transacciones")};
    static const DefinicionHistorico entrada{QStringLiteral("Historico Acceso Usuarios"),
                                             QStringLiteral("LogControlModificaciones"),
                                             QStringLiteral("Historico Acceso Usuarios")};
    switch (clase) {
    case ClaseHistorico::LogTickets:
        return log;
    case ClaseHistorico::Documentos:
        return ley;
    case ClaseHistorico::Accesos:
        break;
    }
    return entrada;
}

const QStringList& NombresOperacion()
{
    static const QStringList nombres = {
        QStringLiteral("Todos"),
        QStringLiteral("eliminar ticket completo"),
        QStringLiteral("eliminar lineas ticket"),
        QStringLiteral("cambiar unidades de las líneas"),
        QStringLiteral("cambiar precios"),
        QStringLiteral("Varios"),
        QStringLiteral("Abrir Cajon"),
        QStringLiteral("Retirada Efectivo Cajón Autocobro"),
        QStringLiteral("Cambio Mesa"),
    };
    return nombres;
}

QString NombreOperacion(int codigo)
{
    const QStringList& n = NombresOperacion();
    return codigo >= 0 && codigo < n.size() ? n[codigo] : QString();
}

ListaImprimible ColumnasHistorico(ClaseHistorico clase)
{
    switch (clase) {
    case ClaseHistorico::LogTickets:
        return columnas({{"Fecha y Hora", 1500, Izq},
                         {"Operacion", 2880, Izq},
                         {"Empleado", 1600, Izq},
                         {"Ticket", 800, Der},
                         {"Referencia", 1000, Izq},
                         {"Descripcion", 2500, Izq},
                         {"Cnt", 600, Der},
                         {"pvp", 600, Der},
                         {"Modificado", 600, Der},
                         {"Total", 680, Der}});
    case ClaseHistorico::Documentos:
        return columnas({{"id", 900, Der},
                         {"Fecha", 2000, Der},
                         {"Tipo Documento", 2400, Izq},
                         {"Usuario", 1500, Izq},
                         {"accion", 1500, Izq},
                         {"Documento", 1500, Izq},
                         {"Cliente", 3200, Izq},
                         {"Total", 1100, Der}});
    case ClaseHistorico::Accesos:
        break;
    }
    return columnas({{"id", 900, Der},
                     {"Usuario", 2000, Izq},
                     {"Fecha", 2400, Der},
                     {"Evento", 1500, Izq},
                     {"accion", 1500, Izq},
                     {"Observaciones", 1500, Izq}});
}

ResultadoHistorico CargarHistorico(dao::Database& bd, ClaseHistorico clase, const FiltroHistorico& f)
{
    ResultadoHistorico r;
    r.lista = ColumnasHistorico(clase);
    const QString tabla = Definicion(clase).tabla;
    Consulta c;
    switch (clase) {
    case ClaseHistorico::LogTickets:
        c = consultaRango(tabla, QStringLiteral("fecha"), f);
        if (f.operacion != 0)
            y(c, QStringLiteral("Operacion"), f.operacion);
        if (f.camarero)
            y(c, QStringLiteral("Camarero"), *f.camarero);
        c.sql += QStringLiteral(" ORDER BY [Ticket], [fecha], [Hora]");
        break;
    case ClaseHistorico::Documentos:
        c = consultaRango(tabla, QStringLiteral("FechaMod"), f);
        if (f.tipoDocumento)
            y(c, QStringLiteral("TipoDocumento"), *f.tipoDocumento);
        if (f.numero)
            y(c, QStringLiteral("Numero"), *f.numero);
        c.sql += QStringLiteral(" ORDER BY [ID] DESC, [Numero]");
        break;
    case ClaseHistorico::Accesos:
        c = consultaRango(tabla, QStringLiteral("Fecha"), f);
        if (f.evento)
            y(c, QStringLiteral("Evento"), *f.evento);
        if (f.usuario)
            y(c, QStringLiteral("Usuario"), *f.usuario);
        c.sql += QStringLiteral(" ORDER BY [ID] DESC");
        break;
    }

    dao::Recordset rs = bd.OpenRecordset(c.sql, c.parametros);
    Nombres empleados(QStringLiteral("Empleados"), QStringLiteral("Nombre"), false);
    Nombres clientes(QStringLiteral("Clientes"), QStringLiteral("Razon Social"), true);
    double suma = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        FilaLista fila;
        switch (clase) {
        case ClaseHistorico::LogTickets: {
            fila.textos << fechaHora(rs(QStringLiteral("fecha")), rs(QStringLiteral("Hora")))
                        << NombreOperacion(rs(QStringLiteral("Operacion")).toInt())
                        << empleados(rs(QStringLiteral("Camarero")))
                        << FormatearValor(rs(QStringLiteral("Ticket")))
                        << FormatearValor(rs(QStringLiteral("Referencia")))
                        << FormatearValor(rs(QStringLiteral("Descripcion")))
                        << FormatearValor(rs(QStringLiteral("Cantidad")))
                        << importe(rs(QStringLiteral("pvp")))
                        << importe(rs(QStringLiteral("Modificado")))
                        << importe(rs(QStringLiteral("Total")));
            suma += rs(QStringLiteral("Total")).toDouble();
            break;
        }
        case ClaseHistorico::Documentos:
            fila.textos << FormatearValor(rs(QStringLiteral("ID")))
                        << fechaHora(rs(QStringLiteral("FechaMod")))
                        << FormatearValor(rs(QStringLiteral("TipoDocumento")))
                        << FormatearValor(rs(QStringLiteral("Usuario")))
                        << FormatearValor(rs(QStringLiteral("accion")))
                        << FormatearValor(rs(QStringLiteral("Numero")))
                        << clientes(rs(QStringLiteral("ClienteProveedor")))
                        << FormatearValor(rs(QStringLiteral("TotalDocumento")));
            break;
        case ClaseHistorico::Accesos:
            fila.textos << FormatearValor(rs(QStringLiteral("ID")))
                        << FormatearValor(rs(QStringLiteral("Usuario")))
                        << fechaHora(rs(QStringLiteral("Fecha")))
                        << FormatearValor(rs(QStringLiteral("Evento")))
                        << FormatearValor(rs(QStringLiteral("accion")))
                        << FormatearValor(rs(QStringLiteral("Observaciones")));
            break;
        }
        r.lista.filas << fila;
    }

    if (clase == ClaseHistorico::LogTickets && !r.lista.filas.isEmpty()) {
        r.suma = suma;
        r.textoTotal = importe(suma);
        const int ultima = int(r.lista.columnas.size()) - 1;
        for (const QString& texto : {QStringLiteral("-----"), r.textoTotal}) {
            FilaLista pie;
            for (int i = 0; i < ultima; ++i)
                pie.textos << QString();
            pie.textos << texto;
            r.lista.filas << pie;
        }
    }
    return r;
}

QStringList ValoresFiltroHistorico(dao::Database& bd, const QString& tabla, const QString& columna)
{
    QStringList r{QStringLiteral("Todos")};
    dao::Recordset rs = bd.OpenRecordset(
        QStringLiteral("SELECT DISTINCT [%2] FROM [%1] WHERE [%2] IS NOT NULL ORDER BY [%2]").arg(tabla, columna));
    for (; !rs.Eof(); rs.MoveNext())
        r << rs.value(0).toString();
    return r;
}

QStringList EntradasCamareros()
{
    QStringList r{QStringLiteral("X - Todos")};
    r << EntradasComboTabla(QStringLiteral("Empleados"), QStringLiteral("Codigo"), QStringLiteral("Nombre"), false);
    return r;
}

QDate PrimerDiaMes(const QDate& dia) { return QDate(dia.year(), dia.month(), 1); }
QDate UltimoDiaMes(const QDate& dia) { return QDate(dia.year(), dia.month(), dia.daysInMonth()); }

} // namespace brv
