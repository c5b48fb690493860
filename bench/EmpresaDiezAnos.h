#pragma once
// The company of a salon after ten years, for the benchmarks that must
// answer on a large file: made by the program's own creation (the base
// schema, the starting data, every upgrade step), then filled with bulk SQL
// as the program's writers fill those tables.
//
// What it holds (the figures benchmarks check against):
// - 3,650 closed days (kPrimerDia onwards) and today (kHoy), three tills,
//   each closed once a day: 10,950 closings, 3,650 of till 1;
// - 1,000,000 closed tickets (about 274 a day, the tills in turn), each
//   marked "Cierre caja <day>", stamped with its closing's number and linked
//   in "Tickets en Facturas de Venta" as the Z run leaves it; 2,500,000 lines
//   (1 to 4 a ticket, 250 articles of 25 families, 15 employees); 4
//   stations; a fifth of the tickets of the walk-in customer, the rest of
//   50,000 customers; five tickets parked over the years and never paid,
//   still pending; 300 tickets of till 1 pending today;
// - 100,000 sales invoices (two lines each, the last of 20 lines), each
//   with its receipt paid at till 1 and stamped by that day's closing;
//   20,005 sales delivery notes of two lines, all but five invoiced; a cash
//   expense of till 1 each week and a cash income each month, stamped.
//
// Building takes about half a minute. The built file is kept under the
// build folder (BRV_CARPETA_BENCH, set for every benchmark by
// bench/CMakeLists.txt), named by the generator's version and the schema it
// was built with (tables, columns, indexes and the upgrade steps' record),
// so later runs with the same program reuse it and a build with another
// schema builds its own; each run works on a copy of its own, so what a
// benchmark writes is gone at the next run.

#include "CrudoSqlite.h"
#include "core/ModGlobales.h"
#include "platform/dao/Dao.h"
#include "schema/DatosIniciales.h"
#include "schema/Esquema.h"
#include "schema/modActualizaciones.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <stdexcept>
#include <string>

namespace bench::diez {

// Bumped whenever what the generator writes changes.
inline constexpr int kVersionGenerador = 3;

inline const QDate kPrimerDia{2015, 1, 1};
inline constexpr int kDias = 3650;
inline const QDate kHoy = kPrimerDia.addDays(kDias); // the day of the pending tickets
inline constexpr int kCajas = 3;
inline constexpr int kTicketsCerrados = 1000000;
inline constexpr int kTicketsPendientesHoy = 300;
inline constexpr int kPrimerPendienteHoy = kTicketsCerrados + 1;
// Tickets parked and never paid: every kAparcadoCada-th of the closed range.
inline constexpr int kAparcadoCada = 199999;
inline constexpr int kClientes = 50000;          // besides the walk-in customer
inline constexpr int kClienteVarios = brv::esquema::kClienteVarios;
inline constexpr int kArticulos = 250;
inline constexpr int kFamilias = 25;
inline constexpr int kEmpleados = 15;
inline constexpr int kPuestos = 4;
inline constexpr int kFacturas = 100000;
inline constexpr int kLineasUltimaFactura = 20;
inline constexpr int kAlbaranes = 20005;
inline constexpr int kAlbaranesSinFacturar = 5;
inline constexpr int kMonedaEuros = 2;

// The number of the closing of a day (0 = kPrimerDia) and till.
inline constexpr int NumeroCierre(int dia, int caja) { return dia * kCajas + caja; }

namespace detalle {

inline void Ejecutar(sqlite3* db, const std::string& sql)
{

    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string texto = std::string(error ? error : "?") + "\n" + sql;
        sqlite3_free(error);
        throw std::runtime_error(texto);
    }
}

// The schema the file is built with: every table of the base schema with
// its columns and indexes, and the name the upgrade steps record last.
inline QString ClaveEsquema()
{
    QByteArray texto = QByteArray::number(kVersionGenerador) + brv::kPasosCompletos.toUtf8();
    for (const dao::TableDef& t : brv::esquema::TablasEmpresa()) {
        texto += "|" + t.Name.toUtf8();
        for (const dao::Field& f : t.Fields)
            texto += "," + f.Name.toUtf8() + ":" + QByteArray::number(int(f.Type));
        for (const dao::Index& x : t.Indexes)
            texto += ";" + x.Name.toUtf8() + "(" + x.Fields.join(QLatin1Char(',')).toUtf8() + ")";
    }
    return QString::fromLatin1(QCryptographicHash::hash(texto, QCryptographicHash::Sha1).toHex().left(16));
}

// A pseudo-random spread of a row number.
inline std::string Mezcla(const std::string& n) { return "((" + n + ")*2654435761%4294967296)"; }
inline std::string Dia(const std::string& d) { return "date('2015-01-01','+'||(" + d + ")||' days')"; }
// The rows 1 to `n` as n(i), for a bulk INSERT ... SELECT.
inline std::string Serie(int n)
{
    return "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<" + std::to_string(n) + ")";
}
// `n` documents spread evenly over the days as f(i, h, d): number, spread
// (from `semilla`) and day.
inline std::string Documentos(int n, int semilla)
{
    return Serie(n) + ", f AS (SELECT i, " + Mezcla("i+" + std::to_string(semilla)) + " AS h, (i-1)*" +
           std::to_string(kDias) + "/" + std::to_string(n) + " AS d FROM n) ";
}

// The masters: company record, tax types, tills, stations, employees,
// families, articles and customers.
inline void Maestros(sqlite3* db)
{
    Ejecutar(db, "INSERT INTO [Datos Empresa] ([Codigo],[Nombre],[Razon Social],[NIF],[Domicilio],[Poblacion],"
                 "[Decimales Pesetas],[Decimales Euros],[Decimales Cantidades],[Decimales Descuento],"
                 "[Moneda Principal],[Dual],[Cliente Tickets],[Cliente Tarjeta],[Caja Recibos],[Caja Pagos],"
                 "[Estado],[Carpeta Imagenes]) VALUES (1,'Salón Diez Años','Salón Diez Años S.L.','B12345678',"
                 "'Calle Mayor 1','Bilbao',0,2,2,2,2,0,1,1,1,1,'Pagado','IMAGENES')");
    Ejecutar(db, "INSERT INTO [Tipos de Impuestos] ([Codigo],[Nombre],[IVA],[Recargo]) VALUES "
                 "(1,'Superreducido',4,0.5),(2,'Reducido',10,1.4),(3,'General',21,5.2)");
    Ejecutar(db, "INSERT INTO [Cajas] ([Codigo],[Nombre],[Saldo Inicial],[Ubicacion]) VALUES "
                 "(2,'Caja Estética',0,''),(3,'Caja Recepción',0,'')");
    Ejecutar(db, "INSERT INTO [Salones] ([Codigo],[Nombre]) VALUES (1,'Salón')");
    Ejecutar(db, Serie(kPuestos) + " INSERT INTO [Puestos] ([Codigo],[Nombre],[Ubicacion],[Salon]) "
                     "SELECT i,'Puesto '||i,'Sala',1 FROM n");
    Ejecutar(db, Serie(kEmpleados) + " INSERT INTO [Empleados] ([Codigo],[Nombre],[Comision]) SELECT i,'Empleada '||i,5 FROM n");
    Ejecutar(db, Serie(kFamilias) + " INSERT INTO [Familias] ([Codigo],[Nombre]) SELECT i,'Familia '||i FROM n");
    Ejecutar(db, Serie(kArticulos) + " INSERT INTO [Articulos] ([Referencia],[Descripcion],[Familia],[Tipo Impuesto],[Stock],"
                     "[PVP 1],[No Actualizar Stock],[Compuesto]) "
                     "SELECT printf('A%03d',i),'Servicio '||i,(i-1)%" +
                     std::to_string(kFamilias) + "+1,CASE WHEN i%5=0 THEN 2 ELSE 3 END,0,8+(i%40)*0.75,-1,0 FROM n");
    // Customers with names of people, as a salon's are.
    static const char* const nombres[] = {"MARÍA", "ANA", "LUCÍA", "CARMEN", "LAURA", "MARTA", "ELENA", "SARA",
                                          "PAULA", "NEREA", "JUAN", "JAVIER", "DAVID", "JOSÉ", "MIKEL", "IKER",
                                          "ANDREA", "IRENE", "ALBA", "JULIA"};
    static const char* const apellidos[] = {"GARCÍA", "FERNÁNDEZ", "GONZÁLEZ", "RODRÍGUEZ", "LÓPEZ", "MARTÍNEZ",
                                            "SÁNCHEZ", "PÉREZ", "GÓMEZ", "MARTÍN", "JIMÉNEZ", "RUIZ", "HERNÁNDEZ",
                                            "DÍAZ", "MORENO", "ÁLVAREZ", "MUÑOZ", "ROMERO", "ALONSO", "GUTIÉRREZ",
                                            "NAVARRO", "TORRES", "DOMÍNGUEZ", "VÁZQUEZ", "RAMOS", "GIL", "RAMÍREZ",
                                            "SERRANO", "BLANCO", "ETXEBERRIA"};
    sqlite3_stmt* cliente = PrepararCrudo(
        db, "INSERT INTO [Clientes] ([Codigo],[Razon Social],[Domicilio],[Codigo Postal],[Poblacion],[Provincia],"
            "[Telefono 1],[NIF],[Forma de Pago],[Tarifa],[Antiguedad],[Publicidad]) "
            "VALUES (?1,?2,?3,48000+?1%100,'Bilbao','Bizkaia',?4,?5,1,1,?6,0)");
    for (int c = 0; c < kClientes; ++c) {
        const int codigo = kClienteVarios + 1 + c;
        const unsigned h = unsigned((unsigned long long)codigo * 2654435761ull % 4294967296ull);
        const std::string nombre = std::string(nombres[h % 20]) + " " + apellidos[(h / 20) % 30] + " " +
                                   apellidos[(h / 600) % 30];
        const std::string domicilio = "Calle " + std::to_string(1 + h % 90) + ", " + std::to_string(1 + h % 7);
        const std::string telefono = "6" + std::to_string(10000000 + h % 89999999);
        const std::string nif = std::to_string(10000000 + codigo) + "TRWAGMYFPDXBNJZSQVHLCKE"[codigo % 23];
        const QDate alta = kPrimerDia.addDays(int(h % kDias));
        const QByteArray antiguedad = alta.toString(QStringLiteral("yyyy-MM-dd 00:00:00")).toUtf8();
        sqlite3_bind_int(cliente, 1, codigo);
        sqlite3_bind_text(cliente, 2, nombre.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(cliente, 3, domicilio.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(cliente, 4, telefono.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(cliente, 5, nif.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(cliente, 6, antiguedad.constData(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(cliente) != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(db));
        sqlite3_reset(cliente);
    }
    sqlite3_finalize(cliente);
}

// The tickets, their lines and their links; then the closings that took them.
inline void Tickets(sqlite3* db)
{
    const std::string filas =
        Serie(kTicketsCerrados + kTicketsPendientesHoy) + ", t AS (SELECT i, " + Mezcla("i") +
        " AS h, CASE WHEN i>" + std::to_string(kTicketsCerrados) + " THEN " + std::to_string(kDias) + " ELSE (i-1)*" +
        std::to_string(kDias) + "/" + std::to_string(kTicketsCerrados) + " END AS d, CASE WHEN i>" +
        std::to_string(kTicketsCerrados) + " THEN 1 ELSE (i-1)%" + std::to_string(kCajas) +
        "+1 END AS c, i>" + std::to_string(kTicketsCerrados) + " OR i%" + std::to_string(kAparcadoCada) +
        "=0 AS pendiente, i<=" + std::to_string(kTicketsCerrados) + " AND i%" + std::to_string(kAparcadoCada) +
        "=0 AS aparcado FROM n) ";
    Ejecutar(db, filas +
                     "INSERT INTO [Cabecera Tickets de Venta] ([Numero],[Fecha],[Cliente],[Forma de Pago],[Facturado],"
                     "[Documento],[Descuento PP],[Moneda],[Hora],[Caja],[Puesto],[Empleado],[Mesa],[Aplazado],"
                     "[Entrega],[Entrega1],[Entrega2],[Entrega3],[Cuenta],[Personas],[Porcentaje Propina],"
                     "[Importe Propina],[Historico]) SELECT i," +
                     Dia("d") + "||' 00:00:00',CASE WHEN h%5=0 THEN " + std::to_string(kClienteVarios) + " ELSE " +
                     std::to_string(kClienteVarios + 1) + "+(h/5)%" + std::to_string(kClientes) +
                     " END,CASE WHEN (h/11)%3=0 THEN 'Tarjeta' ELSE 'Efectivo' END,CASE WHEN pendiente THEN 0 ELSE -1 "
                     "END,CASE WHEN pendiente THEN NULL ELSE 'Cierre caja '||strftime('%d-%m-%Y'," +
                     Dia("d") + ") END,0," + std::to_string(kMonedaEuros) +
                     ",'1899-12-30 '||time(32400+((i-1)%274)*120,'unixepoch'),c,(h/8)%" + std::to_string(kPuestos) +
                     "+1,(h/7)%" + std::to_string(kEmpleados) +
                     "+1,0,CASE WHEN aparcado THEN -1 ELSE 0 END,0,0,0,0,0,1+(h/17)%2,0,0,CASE WHEN pendiente THEN -1 "
                     "ELSE d*" + std::to_string(kCajas) + "+c END FROM t");
    // 1 to 4 lines a ticket; each line's article, price, rate and discount
    // from its own spread.
    Ejecutar(db, filas + ", l(j) AS (VALUES (1),(2),(3),(4)), v AS (SELECT i, j, (h/13)%4+1 AS n, " +
                     Mezcla("i*4+j") + " AS g, (h/7)%" + std::to_string(kEmpleados) +
                     "+1 AS e FROM t JOIN l), a AS (SELECT i, j, g, e, g%" + std::to_string(kArticulos) +
                     "+1 AS k FROM v WHERE j<=n) "
                     "INSERT INTO [Lineas Tickets de Venta] ([Numero],[Linea],[Articulo],[Descripcion],[Coste],"
                     "[Cantidad],[Precio],[Descuento],[IVA],[RE],[Empleado],[Comision],[id_invitacion],[Impreso2],"
                     "[CantidadImpresa2]) SELECT i,j,printf('A%03d',k),'Servicio '||k,0,CASE WHEN g%7=0 THEN 2 ELSE 1 "
                     "END,8+(k%40)*0.75,CASE WHEN g%10=0 THEN 10 ELSE 0 END,CASE WHEN k%5=0 THEN 10 ELSE 21 END,0,e,0,"
                     "0,0,0 FROM a");
    // The Z run links every ticket it closes.
    Ejecutar(db, "INSERT INTO [Tickets en Facturas de Venta] ([Numero Factura],[Numero Ticket],[Clase Documento]) "
                 "SELECT 0,[Numero],'Facturas de Venta' FROM [Cabecera Tickets de Venta] WHERE [Historico]<>-1 "
                 "ORDER BY [Numero]");
}

// The invoices with their lines and receipts, the delivery notes, and the
// cash income and expenses.
inline void Facturas(sqlite3* db)
{
    const std::string facturas = Documentos(kFacturas, 7);
    Ejecutar(db, facturas +
                     "INSERT INTO [Cabecera Facturas de Venta] ([Numero],[Fecha],[Cliente],[Representante],[Comision],"
                     "[Forma de Pago],[Facturado],[Documento],[Razon Social],[Descuento PP],[Gastos],[Portes],[Moneda],"
                     "[Pedido Servido],[Cierre Caja]) SELECT i," +
                     Dia("d") + "||' 00:00:00'," + std::to_string(kClienteVarios + 1) + "+(h/3)%" +
                     std::to_string(kClientes) + ",0,0,1,0,'','',0,0,0," + std::to_string(kMonedaEuros) +
                     ",0,0 FROM f");
    Ejecutar(db, "UPDATE [Cabecera Facturas de Venta] SET [Razon Social]=(SELECT C.[Razon Social] FROM [Clientes] AS C "
                 "WHERE C.[Codigo]=[Cabecera Facturas de Venta].[Cliente])");
    Ejecutar(db, facturas + ", l(j) AS (SELECT 1 UNION ALL SELECT j+1 FROM l WHERE j<" +
                     std::to_string(kLineasUltimaFactura) + "), a AS (SELECT i, j, " + Mezcla("i*32+j") +
                     " AS g FROM f JOIN l WHERE j<=CASE WHEN i=" + std::to_string(kFacturas) + " THEN " +
                     std::to_string(kLineasUltimaFactura) + " ELSE 2 END) "
                     "INSERT INTO [Lineas Facturas de Venta] ([Numero],[Linea],[Articulo],[Descripcion],[Coste],"
                     "[Cantidad],[Precio],[Descuento],[IVA],[RE],[Empleado]) SELECT i,j,printf('A%03d',g%" +
                     std::to_string(kArticulos) + "+1),'Producto '||(g%" + std::to_string(kArticulos) +
                     "+1),0,1+g%3,10+(g%50)*0.5,0,CASE WHEN (g%" + std::to_string(kArticulos) +
                     "+1)%5=0 THEN 10 ELSE 21 END,0,0 FROM a");
    // Each invoice's receipt, paid at till 1 on its day and stamped by that day's closing.
    Ejecutar(db, facturas +
                     "INSERT INTO [Recibos de Clientes] ([Numero Recibo],[Factura],[Orden],[Cliente],[Caja],"
                     "[Descripcion],[Estado],[Vencimiento],[Fecha Libramiento],[Importe],[Moneda],[Forma de Cobro],"
                     "[Clase Documento],[Historico]) SELECT i,i,1,C.[Cliente],1,'Factura nº '||i,'Pagado'," +
                     Dia("d") + "||' 00:00:00'," + Dia("d") +
                     "||' 00:00:00',(SELECT round(Sum(L.[Cantidad]*L.[Precio]*(1+L.[IVA]/100.0)),2) FROM "
                     "[Lineas Facturas de Venta] AS L WHERE L.[Numero]=i)," +
                     std::to_string(kMonedaEuros) +
                     ",CASE WHEN h%4=0 THEN 'Tarjeta' ELSE 'Efectivo' END,'Facturas de Venta',d*" +
                     std::to_string(kCajas) + "+1 FROM f JOIN [Cabecera Facturas de Venta] AS C ON C.[Numero]=i");
    const std::string albaranes = Documentos(kAlbaranes, 11);
    Ejecutar(db, albaranes +
                     "INSERT INTO [Cabecera Albaranes de Venta] ([Numero],[Fecha],[Cliente],[Representante],[Comision],"
                     "[Forma de Pago],[Facturado],[Documento],[Descuento PP],[Gastos],[Portes],[Moneda],"
                     "[Pedido Servido]) SELECT i," +
                     Dia("d") + "||' 00:00:00'," + std::to_string(kClienteVarios + 1) + "+(h/3)%" +
                     std::to_string(kClientes) + ",0,0,1,CASE WHEN i>" +
                     std::to_string(kAlbaranes - kAlbaranesSinFacturar) +
                     " THEN 0 ELSE -1 END,CASE WHEN i>" + std::to_string(kAlbaranes - kAlbaranesSinFacturar) +
                     " THEN NULL ELSE 'En Factura nº '||(1+(i-1)*5) END,0,0,0," + std::to_string(kMonedaEuros) +
                     ",0 FROM f");
    Ejecutar(db, albaranes + ", l(j) AS (VALUES (1),(2)), a AS (SELECT i, j, " + Mezcla("i*4+j+3") +
                     " AS g FROM f JOIN l) INSERT INTO [Lineas Albaranes de Venta] ([Numero],[Linea],[Articulo],"
                     "[Descripcion],[Coste],[Cantidad],[Precio],[Descuento],[IVA],[RE],[Empleado]) "
                     "SELECT i,j,printf('A%03d',g%" +
                     std::to_string(kArticulos) + "+1),'Producto '||(g%" + std::to_string(kArticulos) +
                     "+1),0,1,12+(g%20)*0.5,0,21,0,0 FROM a");
    // A cash expense of till 1 each week and a cash income each month, stamped by the day's closing.
    Ejecutar(db, Serie(kDias / 7) + " INSERT INTO [Gastos] ([Numero Gasto],[Fecha],[Moneda],[Importe],[Caja],[Causante],"
                     "[Descripcion],[Historico]) SELECT i," +
                     Dia("i*7-1") + "||' 00:00:00'," + std::to_string(kMonedaEuros) +
                     ",20+i%30,1,'Proveedor de café','Café y leche',(i*7-1)*" + std::to_string(kCajas) + "+1 FROM n");
    Ejecutar(db, Serie(kDias / 30) + " INSERT INTO [Ingresos] ([Numero Ingreso],[Fecha],[Moneda],[Importe],[Caja],[Causante],"
                     "[Descripcion],[Historico]) SELECT i," +
                     Dia("i*30-1") + "||' 00:00:00'," + std::to_string(kMonedaEuros) +
                     ",50,1,'Gerencia','Cambio',(i*30-1)*" + std::to_string(kCajas) + "+1 FROM n");
}

// The closings, as the Z run stores them: the ticket sums and ranges of
// each, its receipts, income and expenses, and the drawer.
inline void Cierres(sqlite3* db)
{
    Ejecutar(db, "CREATE TEMP TABLE brv_totales AS SELECT M.[Historico] AS k, M.[Forma de Pago]='Efectivo' AS efectivo, "
                 "M.[Numero] AS numero, (SELECT round(Sum(L.[Cantidad]*L.[Precio]*(1-L.[Descuento]/100.0)),2) FROM "
                 "[Lineas Tickets de Venta] AS L WHERE L.[Numero]=M.[Numero]) AS total FROM "
                 "[Cabecera Tickets de Venta] AS M WHERE M.[Historico]<>-1");
    Ejecutar(db, "CREATE TEMP TABLE brv_sumas AS SELECT k, Sum(CASE WHEN efectivo THEN total ELSE 0 END) AS ef, "
                 "Sum(CASE WHEN efectivo THEN 0 ELSE total END) AS ta, Min(CASE WHEN efectivo THEN numero END) AS pe, "
                 "Max(CASE WHEN efectivo THEN numero END) AS ue, Min(CASE WHEN efectivo THEN NULL ELSE numero END) AS pt, "
                 "Max(CASE WHEN efectivo THEN NULL ELSE numero END) AS ut, Sum(efectivo) AS ne, Sum(1-efectivo) AS nt "
                 "FROM brv_totales GROUP BY k");
    Ejecutar(db, "CREATE TEMP TABLE brv_registros AS SELECT k, Sum(r) AS r, Sum(rt) AS rt, Sum(nt) AS nt, Sum(g) AS g, Sum(i) AS i "
                 "FROM (SELECT [Historico] AS k, CASE WHEN [Forma de Cobro]='Efectivo' THEN [Importe] ELSE 0 END AS r, "
                 "CASE WHEN [Forma de Cobro]='Efectivo' THEN 0 ELSE [Importe] END AS rt, [Forma de Cobro]<>'Efectivo' "
                 "AS nt, 0 AS g, 0 AS i FROM [Recibos de Clientes] UNION ALL SELECT [Historico], 0, 0, 0, [Importe], 0 "
                 "FROM [Gastos] UNION ALL SELECT [Historico], 0, 0, 0, 0, [Importe] FROM [Ingresos]) GROUP BY k");
    Ejecutar(db, "INSERT INTO [Histórico Cierres Caja] ([Numero],[Caja],[Fecha],[Suma Tickets Efectivo],"
                 "[Suma Tickets Tarjeta],[Suma Recibos Clientes],[Suma Ingresos],[Suma Pagos Proveed],[Suma Pagos Repre],"
                 "[Suma Pagos Empleados],[Suma Gastos],[Cobros N Venta],[Pagos N Compra],[Saldo Inicial Caja],[Total],"
                 "[Importe caja],[Empleado],[Ticket Inicial Efectivo],[Ticket Final Efectivo],[Ticket Inicial Tarjeta],"
                 "[Ticket Final Tarjeta],[N Tickets Incluidos Efectivo],[N Tickets Incluidos Tarjeta]) "
                 "SELECT S.k, (S.k-1)%" + std::to_string(kCajas) + "+1, " + Dia("(S.k-1)/" + std::to_string(kCajas)) +
                 "||' 00:00:00', S.ef, S.ta+Coalesce(R.rt,0), Coalesce(R.r,0), Coalesce(R.i,0), 0, 0, 0, "
                 "Coalesce(R.g,0), 0, 0, 100, 100+S.ef+Coalesce(R.r,0)+Coalesce(R.i,0)-Coalesce(R.g,0), "
                 "100+S.ef+Coalesce(R.r,0)+Coalesce(R.i,0)-Coalesce(R.g,0), '1', S.pe, S.ue, S.pt, S.ut, S.ne, "
                 "S.nt+Coalesce(R.nt,0) FROM brv_sumas AS S LEFT JOIN brv_registros AS R ON R.k=S.k "
                 "ORDER BY S.k");
    Ejecutar(db, "DROP TABLE brv_totales; DROP TABLE brv_sumas; DROP TABLE brv_registros");
}

// Builds the company in the data folder `carpeta` ("01.MDB").
inline void Construir(const QString& carpeta)
{
    qputenv("BRINVALOTO_DATA", carpeta.toUtf8());
    {
        dao::Database bd = dao::Database::CreateDatabase(QStringLiteral("01.MDB"));
        brv::esquema::CrearTablas(bd, brv::esquema::TablasEmpresa());
        brv::esquema::AnadirDatosIniciales(bd);
        bd.Close();
    }
    const QString anterior = brv::FicheroEmpresa;
    brv::FicheroEmpresa = QStringLiteral("01.MDB");
    brv::ActualizarEstructuraBaseDatos();
    brv::FicheroEmpresa = anterior;
    {
        dao::Database bd = dao::Database::OpenDatabase(QStringLiteral("01.MDB"));
        const bool completa =
            bd.PrimeraFila(QStringLiteral("SELECT * FROM [actualizaciones] WHERE [Numero Actualizacion]=?"),
                           QVariantList{brv::kPasosCompletos}, [](const dao::FilaLeida&) {});
        bd.Close();
        if (!completa)
            throw std::runtime_error("an upgrade step of the new company failed");
    }
    sqlite3* db = AbrirCrudoEscritura(carpeta + QStringLiteral("/01.MDB"));
    try {
        Ejecutar(db, "PRAGMA journal_mode=DELETE");
        Ejecutar(db, "PRAGMA synchronous=OFF");
        Ejecutar(db, "PRAGMA cache_size=-262144");
        Ejecutar(db, "BEGIN");
        Maestros(db);
        Tickets(db);
        Facturas(db);
        Cierres(db);
        Ejecutar(db, "COMMIT");
        Ejecutar(db, "PRAGMA journal_mode=WAL");
    } catch (...) {
        sqlite3_close(db);
        throw;
    }
    sqlite3_close(db);
}

} // namespace detalle

// The company of a run: a copy of the built file in a data folder of its
// own, set as the open company and open as the shared connection.
class EmpresaDiezAnos {
public:
    EmpresaDiezAnos()
    {
        const QString raiz = QStringLiteral(BRV_CARPETA_BENCH "/diez-anos");
        const QString construida = raiz + QLatin1Char('/') + detalle::ClaveEsquema();
        if (!QFile::exists(construida + QStringLiteral("/01.MDB"))) {
            // A company built for another schema is of no more use (700 MB each).
            QDir(raiz).removeRecursively();
            const QString parcial = construida + QStringLiteral(".parcial");
            QDir().mkpath(parcial);
            std::fprintf(stderr, "Building the ten-year company in %s ...\n", qPrintable(construida));
            detalle::Construir(parcial);
            QFile::remove(parcial + QStringLiteral("/01.MDB-wal"));
            QFile::remove(parcial + QStringLiteral("/01.MDB-shm"));
            QDir(construida).removeRecursively();
            if (!QDir().rename(parcial, construida))
                throw std::runtime_error("the built company could not be kept");
        }
        fichero_ = carpeta_.filePath(QStringLiteral("01.MDB"));
        if (!QFile::copy(construida + QStringLiteral("/01.MDB"), fichero_))
            throw std::runtime_error("the built company could not be copied");
        qputenv("BRINVALOTO_DATA", carpeta_.path().toUtf8());
        brv::FicheroEmpresa = QStringLiteral("01.MDB");
        brv::BaseDatosEmpresaAbierta = dao::Database::OpenDatabase(brv::FicheroEmpresa);
    }
    EmpresaDiezAnos(const EmpresaDiezAnos&) = delete;
    EmpresaDiezAnos& operator=(const EmpresaDiezAnos&) = delete;

    const QString& fichero() const { return fichero_; }
    QString carpeta() const { return carpeta_.path(); }

private:
    QTemporaryDir carpeta_;
    QString fichero_;
};

} // namespace bench::diez
