// Guards: the line selection window building its list by article over 5,000
// articles and 100,000 sales lines (a third each in tickets, delivery notes
// and invoices), with the party of each line, its figures formatted, the
// subtotal rows and the totals, set on the window's table view, takes at
// most 1.5 times as long as the same lines read by raw SQL (each kind joined
// with its header, highest number first), their texts made, grouped by
// article and set as plain rows under a bare QTableView, in the same
// iteration; no query per article. Both sides must give the same figures:
// the lines listed and the sum of their amounts.
//
// Ticket prices are 12,10 with 21 % VAT (10,00 without it), delivery-note
// and invoice prices whole euros, so every amount is an exact number of
// cents on both sides.

#include "CrudoSqlite.h"
#include "EmpresaBench.h"
#include "ModeloSuelo.h"
#include "Proporcion.h"

#include "core/ModGlobales.h"
#include "reports/selection/ventanas/frmSeleccionVentas.h"

#include <QHash>
#include <QTableView>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cmath>

namespace {

constexpr int kArticulos = 5000;
constexpr int kLineasPorClase = 33334; // 100,002 in all
constexpr int kLineasPorDocumento = 4;

QString Referencia(int i) { return QStringLiteral("A%1").arg(i, 5, 10, QLatin1Char('0')); }

bench::EmpresaBench& Empresa()
{
    static bench::EmpresaBench e([](dao::Database& bd) {
        for (int i = 1; i <= kArticulos; ++i)
            bd.Execute(QStringLiteral("INSERT INTO [Articulos] ([Referencia],[Descripcion]) VALUES (?,?)"),
                       {Referencia(i), QStringLiteral("Artículo %1").arg(i)});
        for (int c = 1; c <= 500; ++c)
            bd.Execute(QStringLiteral("INSERT INTO [Clientes] ([Codigo],[Razon Social]) VALUES (?,?)"),
                       {c, QStringLiteral("Cliente %1").arg(c)});
        for (int c = 1; c <= 10; ++c)
            bd.Execute(QStringLiteral("INSERT INTO [Empleados] ([Codigo],[Nombre]) VALUES (?,?)"),
                       {c, QStringLiteral("Empleado %1").arg(c)});
        for (const char* clase : {"Tickets de Venta", "Albaranes de Venta", "Facturas de Venta"}) {
            const bool ticket = QLatin1String(clase) == QLatin1String("Tickets de Venta");
            const QString cabecera = QStringLiteral("INSERT INTO [Cabecera %1] ([Numero],[Fecha],[Cliente],[Moneda]) "
                                                    "VALUES (?,?,?,2)")
                                         .arg(QString::fromUtf8(clase));
            const QString linea = QStringLiteral("INSERT INTO [Lineas %1] ([Numero],[Linea],[Articulo],[Cantidad],"
                                                 "[Precio],[Descuento],[IVA],[Empleado]) VALUES (?,?,?,?,?,0,21,?)")
                                      .arg(QString::fromUtf8(clase));
            for (int n = 0; n < kLineasPorClase; ++n) {
                const int numero = 1 + n / kLineasPorDocumento;
                if (n % kLineasPorDocumento == 0)
                    bd.Execute(cabecera, {numero, QDateTime(QDate(2024, 1, 1).addDays(numero % 366), QTime(0, 0)),
                                          1 + numero % 500});
                bd.Execute(linea, {numero, 1 + n % kLineasPorDocumento, Referencia(1 + (n * 7) % kArticulos),
                                   1 + n % 3, ticket ? 12.10 : double(10 + n % 5), 1 + n % 10});
            }
        }
    });
    return e;
}

struct FilaSuelo {
    QString clase, numero, cliente, empleado, nombre, referencia, descripcion, cantidad, precio, importe;
    QDate fecha;
};

QString Importe(double v) { return QString::number(v, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')); }

struct Suelo {
    sqlite3* crudo;
    std::vector<sqlite3_stmt*> lineas; // tickets, delivery notes, invoices
    sqlite3_stmt* articulos;

    // The floor: the articles, then each kind's lines with their headers and
    // parties in one pass, highest number first, grouped by article; the
    // rows set under the bare view's model, a subtotal after each article.
    std::vector<double> operator()(bench::ModeloSuelo<FilaSuelo, 11>& modelo) const
    {
        struct Articulo {
            QString referencia, descripcion;
            std::vector<FilaSuelo> filas;
        };
        std::vector<Articulo> lista;
        QHash<QString, size_t> posicion;
        sqlite3_reset(articulos);
        while (sqlite3_step(articulos) == SQLITE_ROW) {
            const QString r = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(articulos, 0)));
            posicion.insert(r, lista.size());
            lista.push_back({r, QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(articulos, 1))), {}});
        }
        const QString clases[3] = {QStringLiteral("Tickets de Venta"), QStringLiteral("Albaranes de Venta"),
                                   QStringLiteral("Facturas de Venta")};
        double lineasLeidas = 0, suma = 0;
        for (size_t k = 0; k < 3; ++k) {
            sqlite3_stmt* st = lineas[k];
            sqlite3_reset(st);
            while (sqlite3_step(st) == SQLITE_ROW) {
                const auto it = posicion.constFind(
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))));
                if (it == posicion.constEnd())
                    continue;
                const double cantidad = sqlite3_column_double(st, 2), iva = sqlite3_column_double(st, 5);
                double precio = sqlite3_column_double(st, 3);
                double importe = cantidad * precio * (1 - sqlite3_column_double(st, 4) / 100);
                if (k == 0) {
                    precio /= 1 + iva / 100;
                    importe /= 1 + iva / 100;
                }
                importe = std::round(importe * 100) / 100;
                FilaSuelo f;
                f.clase = clases[k];
                f.numero = QString::number(sqlite3_column_int(st, 1));
                f.fecha = bench::FechaCruda(sqlite3_column_text(st, 6), sqlite3_column_bytes(st, 6));
                f.cliente = QString::number(sqlite3_column_int(st, 7)) + QStringLiteral(" - ") +
                            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 8)));
                if (k == 0) {
                    f.empleado = QString::number(sqlite3_column_int(st, 9));
                    f.nombre = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 10)));
                }
                f.cantidad = Importe(cantidad);
                f.precio = Importe(precio);
                f.importe = Importe(importe);
                lista[*it].filas.push_back(std::move(f));
                lineasLeidas += 1;
                suma += importe;
            }
        }
        std::vector<FilaSuelo> filas;
        filas.reserve(size_t(lineasLeidas) + lista.size());
        for (Articulo& a : lista) {
            for (FilaSuelo& f : a.filas) {
                f.referencia = a.referencia;
                f.descripcion = a.descripcion;
                filas.push_back(std::move(f));
            }
            if (!a.filas.empty())
                filas.push_back(FilaSuelo{QStringLiteral("Subtotal Artículo:"), {}, {}, {}, {}, a.referencia,
                                          a.descripcion, {}, {}, {}, {}});
        }
        modelo.poner(std::move(filas));
        return {lineasLeidas, std::round(suma * 100) / 100};
    }
};

void BM_SeleccionPorArticulo(benchmark::State& estado)
{
    bench::EmpresaBench& empresa = Empresa();
    brv::MonedaPrincipal = 2;
    brv::MonedaDual = false;
    brv::NumDecimalesEuros = 2;
    brv::NumDecimalesCantidades = 2;

    brv::frmSeleccionVentas ventana;
    ventana.tipo = QStringLiteral("Ventas");
    ventana.prepara_ventana();

    sqlite3* crudo = bench::AbrirCrudoLectura(empresa.fichero);
    Suelo suelo{crudo, {}, bench::PrepararCrudo(crudo, "SELECT [Referencia], [Descripcion] FROM [Articulos]")};
    for (const char* clase : {"Tickets de Venta", "Albaranes de Venta", "Facturas de Venta"}) {
        const bool ticket = std::string(clase) == "Tickets de Venta";
        const std::string sql =
            std::string("SELECT M.[Articulo], M.[Numero], M.[Cantidad], M.[Precio], M.[Descuento], M.[IVA], C.[Fecha], "
                        "C.[Cliente], P.[Razon Social]") +
            (ticket ? ", M.[Empleado], E.[Nombre]" : "") + " FROM [Lineas " + clase + "] AS M LEFT JOIN [Cabecera " +
            clase + "] AS C ON M.[Numero] = C.[Numero] LEFT JOIN [Clientes] AS P ON C.[Cliente] = P.[Codigo]" +
            (ticket ? " LEFT JOIN [Empleados] AS E ON M.[Empleado] = E.[Codigo]" : "") +
            " ORDER BY M.[Numero] DESC, M.[Linea]";
        suelo.lineas.push_back(bench::PrepararCrudo(crudo, sql.c_str()));
    }
    bench::ModeloSuelo<FilaSuelo, 11> modeloSuelo;
    QTableView vistaSuelo;
    vistaSuelo.setModel(&modeloSuelo);

    const auto nuestro = [&] {
        ventana.lista_por_articulo();
        const brv::ModeloListado& m = ventana.modeloListado();
        double lineas = 0, suma = 0;
        for (int f = 0; f < m.rowCount(); ++f) {
            if (!brv::EsClaseDocumentoSeleccion(m.texto(f, 0)))
                continue;
            lineas += 1;
            suma += m.valor(f, 10).toDouble();
        }
        return std::vector<double>{lineas, std::round(suma * 100) / 100};
    };
    // Both sides once before the timed runs: fonts, statements and caches warm.
    nuestro();
    suelo(modeloSuelo);
    bench::Proporcion(estado, bench::Meta{1.5}, nuestro, [&] { return suelo(modeloSuelo); }, 1e-9);
    for (sqlite3_stmt* st : suelo.lineas)
        sqlite3_finalize(st);
    sqlite3_finalize(suelo.articulos);
    sqlite3_close(crudo);
}
BENCHMARK(BM_SeleccionPorArticulo)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
