// Guards: saving a stored 500-line delivery note again (its header
// rewritten, the stock of its stored lines given back, the lines deleted
// and written anew taking their stock, each article's own stock and its
// size row moved in place, the snapshot of header and lines with the
// document's total, in one immediate transaction with one commit) takes at
// most 1.5 times as long as the same reads and writes by prepared
// statements on raw sqlite3 (WAL, synchronous=FULL, one commit), in the
// same iteration. Both sides must leave the same figures: the stock of the
// articles and of their size rows, the note's lines and quantities, and the
// number of snapshot lines.

#include "CrudoSqlite.h"
#include "EmpresaBench.h"
#include "Proporcion.h"
#include "sales/modDocVentas.h"
#include "ui/EscrituraDocumento.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>

namespace {

constexpr int kLineas = 500;
constexpr qint32 kNumero = 2400001;
const QString kClase = QStringLiteral("Albaranes de Venta");

QString Referencia(int n) { return QStringLiteral("A%1").arg(n, 4, 10, QLatin1Char('0')); }

// 2,000 articles; every other one sold in sizes.
void Articulos(dao::Database& bd)
{
    for (int n = 1; n <= 2000; ++n) {
        bd.Execute(QStringLiteral("INSERT INTO [Articulos] ([Referencia],[Descripcion],[Stock],"
                                  "[No Actualizar Stock],[Compuesto]) VALUES (?,?,1000,0,0)"),
                   {Referencia(n), QStringLiteral("Articulo %1").arg(n)});
        if (n % 2 == 0)
            bd.Execute(QStringLiteral("INSERT INTO [Articulos por Tallas] ([Articulo],[Linea],[Talla],[Color],"
                                      "[Cantidad]) VALUES (?,1,'M','Rojo',100)"),
                       {Referencia(n)});
    }
}

bench::EmpresaBench& Datos()
{
    static bench::EmpresaBench e(Articulos);
    return e;
}

using bench::PrepararCrudo;

// The note as the window hands it to the write: 500 lines of articles 3, 6, 9...
brv::DocumentoAEscribir Albaran(bool nuevo)
{
    brv::DocumentoAEscribir d;
    d.clase = kClase;
    d.numero = kNumero;
    d.nuevo = nuevo;
    d.cabecera = {{QStringLiteral("Fecha"), QDateTime(QDate(2024, 3, 15), QTime())},
                  {QStringLiteral("Cliente"), 1},
                  {QStringLiteral("Domicilio"), QStringLiteral("Calle Mayor 1")},
                  {QStringLiteral("Tipo Portes"), QStringLiteral("D")}};
    if (nuevo)
        d.cabecera.append({QStringLiteral("Moneda"), 2});
    for (int i = 1; i <= kLineas; ++i) {
        const bool talla = (i * 3) % 2 == 0;
        d.lineas.push_back({{QStringLiteral("Articulo"), Referencia(i * 3)},
                            {QStringLiteral("Descripcion"), QStringLiteral("Articulo %1").arg(i * 3)},
                            {QStringLiteral("Coste"), 2.0},
                            {QStringLiteral("Talla"), talla ? QStringLiteral("M") : QString()},
                            {QStringLiteral("Color"), talla ? QStringLiteral("Rojo") : QString()},
                            {QStringLiteral("Cantidad"), double(i % 4 + 1)},
                            {QStringLiteral("Precio"), 12.1},
                            {QStringLiteral("Descuento"), 0.0},
                            {QStringLiteral("IVA"), 21.0},
                            {QStringLiteral("RE"), 0.0}});
    }
    return d;
}

using bench::UnoCrudo;

std::vector<double> Cifras(sqlite3* db)
{
    return {UnoCrudo(db, "SELECT Sum([Stock]) FROM [Articulos]"),
            UnoCrudo(db, "SELECT Sum([Cantidad]) FROM [Articulos por Tallas]"),
            UnoCrudo(db, "SELECT Count(*) FROM [Lineas Albaranes de Venta] WHERE [Numero]=2400001"),
            UnoCrudo(db, "SELECT Sum([Cantidad]) FROM [Lineas Albaranes de Venta] WHERE [Numero]=2400001"),
            UnoCrudo(db, "SELECT Count(*) FROM [Historico_Lineas]") - UnoCrudo(db, "SELECT Count(*) FROM [Historico_Cabecera]") * kLineas};
}

void BM_GuardarAlbaran500Lineas(benchmark::State& state)
{
    bench::EmpresaBench& e = Datos();
    dao::Database bd = brv::BaseDatosEmpresaAbierta;
    const brv::OpcionesEscrituraDocumento opciones = brv::EscrituraDocVentas(kClase);
    // The note both sides save again, stored once (the benchmark runs this function more than once).
    static const bool guardado = (brv::EscribirDocumentoEnBase(bd, Albaran(true), opciones), true);
    (void)guardado;
    const brv::DocumentoAEscribir albaran = Albaran(false);
    sqlite3* db = bench::AbrirCrudoEscritura(e.fichero);

    sqlite3_stmt* cabecera = PrepararCrudo(
        db, "UPDATE [Cabecera Albaranes de Venta] SET [Fecha]=?, [Cliente]=?, [Domicilio]=?, [Tipo Portes]=? "
            "WHERE [Numero]=?");
    sqlite3_stmt* guardadas = PrepararCrudo(db, "SELECT [Articulo], [Cantidad], [Talla], [Color] FROM "
                                                "[Lineas Albaranes de Venta] WHERE [Numero]=? ORDER BY [Linea]");
    sqlite3_stmt* marca = PrepararCrudo(db, "SELECT [No Actualizar Stock], [Compuesto] FROM [Articulos] WHERE [Referencia]=?");
    sqlite3_stmt* stock = PrepararCrudo(db, "UPDATE [Articulos] SET [Stock]=IFNULL([Stock],0)+? WHERE [Referencia]=?");
    sqlite3_stmt* stockTalla = PrepararCrudo(
        db, "UPDATE [Articulos por Tallas] SET [Cantidad]=IFNULL([Cantidad],0)+? WHERE [Articulo]=? AND [Linea]="
            "(SELECT t.[Linea] FROM [Articulos por Tallas] AS t WHERE t.[Articulo]=? AND IFNULL(t.[Talla],'')=? AND "
            "IFNULL(t.[Color],'')=? ORDER BY t.[Linea] LIMIT 1)");
    sqlite3_stmt* borrar = PrepararCrudo(db, "DELETE FROM [Lineas Albaranes de Venta] WHERE [Numero]=?");
    sqlite3_stmt* insertar = PrepararCrudo(
        db, "INSERT INTO [Lineas Albaranes de Venta] ([Numero],[Linea],[Articulo],[Descripcion],[Coste],[Talla],[Color],"
            "[Cantidad],[Precio],[Descuento],[IVA],[RE]) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)");
    sqlite3_stmt* totales = PrepararCrudo(
        db, "SELECT Sum([Cantidad]*[Precio]*(1-[Descuento]/100.0)*(1+[IVA]/100.0+[RE]/100.0)) FROM "
            "[Lineas Albaranes de Venta] WHERE [Numero]=?");
    sqlite3_stmt* historico = PrepararCrudo(
        db, "INSERT INTO [Historico_Cabecera] ([TipoDocumento],[Usuario],[accion],[FechaMod],[TotalDocumento],[Numero],"
            "[fecha],[ClienteProveedor],[Observaciones],[Representante],[comision],[AplicarComision],[FormaDePago],"
            "[FechaCaducidad],[RealizadoPor],[Facturado],[Documento],[RazonSocial],[Domicilio],[CodigoPostal],"
            "[Poblacion],[Provincia],[Pais],[Telefono],[Notas],[Transportista],[TipoPortes],[DescuentoPP],[Gastos],"
            "[Portes],[Moneda]) SELECT 'Albaranes de Venta','','Modificacion',?,?,[Numero],[Fecha],[Cliente],"
            "[Observaciones],[Representante],[Comision],[Aplicar Comision],[Forma de Pago],[Fecha Caducidad],"
            "[Realizado por],[Facturado],[Documento],[Razon Social],[Domicilio],[Codigo Postal],[Poblacion],"
            "[Provincia],[Pais],[Telefono],[Notas],[Transportista],[Tipo Portes],[Descuento PP],[Gastos],[Portes],"
            "[Moneda] FROM [Cabecera Albaranes de Venta] WHERE [Numero]=?");
    sqlite3_stmt* historicoLineas = PrepararCrudo(
        db, "INSERT INTO [Historico_Lineas] ([ID],[Numero],[Linea],[Descripcion],[Articulo],[Coste],[Talla],[Color],"
            "[Cantidad],[Precio],[Descuento],[IVA],[RE]) SELECT ?,[Numero],[Linea],[Descripcion],[Articulo],[Coste],"
            "[Talla],[Color],[Cantidad],[Precio],[Descuento],[IVA],[RE] FROM [Lineas Albaranes de Venta] WHERE [Numero]=?");
    const auto texto = bench::TextoCrudo;
    const auto paso = bench::PasoCrudo;
    // One read tells whether the article moves; then its stock and its size row move.
    const auto mover = [&](const QString& articulo, double cantidad, const QString& talla, const QString& color) {
        texto(marca, 1, articulo);
        const bool hallado = sqlite3_step(marca) == SQLITE_ROW;
        const bool mueve = hallado && sqlite3_column_int(marca, 0) == 0;
        sqlite3_reset(marca);
        if (!mueve)
            return;
        sqlite3_bind_double(stock, 1, cantidad);
        texto(stock, 2, articulo);
        paso(stock);
        sqlite3_bind_double(stockTalla, 1, cantidad);
        texto(stockTalla, 2, articulo);
        texto(stockTalla, 3, articulo);
        texto(stockTalla, 4, talla);
        texto(stockTalla, 5, color);
        paso(stockTalla);
    };
    const auto valor = [](const brv::ValoresFila& fila, int i) { return fila.at(i).second; };

    bench::Proporcion(
        state,
        [&] {
            brv::EscribirDocumentoEnBase(bd, albaran, opciones);
            return Cifras(db);
        },
        [&] {
            sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            texto(cabecera, 1, QStringLiteral("2024-03-15 00:00:00"));
            sqlite3_bind_int(cabecera, 2, 1);
            texto(cabecera, 3, QStringLiteral("Calle Mayor 1"));
            texto(cabecera, 4, QStringLiteral("D"));
            sqlite3_bind_int(cabecera, 5, kNumero);
            paso(cabecera);
            struct Guardada {
                QString articulo, talla, color;
                double cantidad;
            };
            std::vector<Guardada> viejas;
            sqlite3_bind_int(guardadas, 1, kNumero);
            const auto columna = [&](int i) {
                const unsigned char* t = sqlite3_column_text(guardadas, i);
                return t ? QString::fromUtf8(reinterpret_cast<const char*>(t)) : QString();
            };
            while (sqlite3_step(guardadas) == SQLITE_ROW)
                viejas.push_back({columna(0), columna(2), columna(3), sqlite3_column_double(guardadas, 1)});
            sqlite3_reset(guardadas);
            for (const Guardada& v : viejas)
                mover(v.articulo, v.cantidad, v.talla, v.color);
            sqlite3_bind_int(borrar, 1, kNumero);
            paso(borrar);
            int linea = 0;
            for (const brv::ValoresFila& l : albaran.lineas) {
                sqlite3_bind_int(insertar, 1, kNumero);
                sqlite3_bind_int(insertar, 2, ++linea);
                for (int i = 0; i < 10; ++i) {
                    const QVariant v = valor(l, i);
                    if (v.typeId() == QMetaType::QString)
                        texto(insertar, 3 + i, v.toString());
                    else
                        sqlite3_bind_double(insertar, 3 + i, v.toDouble());
                }
                paso(insertar);
                mover(valor(l, 0).toString(), -valor(l, 5).toDouble(), valor(l, 3).toString(), valor(l, 4).toString());
            }
            bench::InstantaneaCruda(db, totales, historico, historicoLineas, kNumero, QStringLiteral("2024-03-15 10:30:12"));
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            return Cifras(db);
        },
        [] {}, 1e-6);
    std::printf("delivery note save of %d lines / direct SQL: %.2f\n", kLineas, state.counters["proporcion"].value);
    for (sqlite3_stmt* st : {cabecera, guardadas, marca, stock, stockTalla, borrar, insertar, totales, historico,
                             historicoLineas})
        sqlite3_finalize(st);
    sqlite3_close(db);
}

BENCHMARK(BM_GuardarAlbaran500Lineas)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
