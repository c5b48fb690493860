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
//
// The same for a stored 500-line sales invoice with 12 pending receipts:
// beside the note's writes, the issued check, the check of its delivery-note
// references, the count of its receipts by state, and its 12 receipts
// deleted and written anew, each under the next free key. The receipts'
// count and sum join the figures.

#include "CrudoSqlite.h"
#include "EmpresaBench.h"
#include "Proporcion.h"
#include "printing/modRecibosFormaPago.h"
#include "sales/EscrituraFacVentas.h"
#include "sales/modDocVentas.h"
#include "ui/EscrituraDocumento.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

namespace {

// Cifras also uses this to cancel out the snapshot lines. Lines use article i*3, so 500 lines
// reach A1500, inside the 2,000 that Articulos stores; more than 666 lines would name articles
// that don't exist.
constexpr int kLineas = 500;
// The number is also written out as 2400001 in the SQL of Cifras and in the receipts' description
// of the raw insert, so a change here has to be made there too.
constexpr qint32 kNumero = 2400001;
const QString kClase = QStringLiteral("Albaranes de Venta");
const QString kFactura = QStringLiteral("Facturas de Venta");
constexpr int kRecibos = 12;

// Pads to four digits, so 3 gives A0003 and 1500 gives A1500.
QString Referencia(int n) { return QStringLiteral("A%1").arg(n, 4, 10, QLatin1Char('0')); }

// 2,000 articles; every other one sold in sizes. A customer and a payment
// method of 12 monthly instalments of 8,33 % (the last takes the rest).
void Articulos(dao::Database& bd)
{
    // Customer 1 is the one in Albaran's header and in the receipts' request. The bank and account
    // must stay equal to the texts written out in the raw insert of the receipts.
    bd.Execute(QStringLiteral("INSERT INTO [Clientes] ([Codigo],[Razon Social],[Banco],[Cuenta]) "
                              "VALUES (1,'Peluqueria Ana','Banco Norte','1234567890')"));
    QStringList columnas{QStringLiteral("[Codigo]"), QStringLiteral("[Numero Pagos]")};
    // Code 7 is the payment method that the invoice benchmark asks for.
    QVariantList valores{7, kRecibos};
    // Columns and values grow together, two per instalment, so 12 instalments make 2 + 24 = 26 of
    // each. The due days run 30, 60 and so on up to 360.
    for (int i = 1; i <= kRecibos; ++i) {
        columnas << QStringLiteral("[Dias Pago %1]").arg(i) << QStringLiteral("[Porcentaje Pago %1]").arg(i);
        valores << 30 * i << 8.33;
    }
    // The placeholder list is built from the size of the column list, so it follows kRecibos
    // without a change here.
    bd.Execute(QStringLiteral("INSERT INTO [Formas de Pago] (%1) VALUES (%2)")
                   .arg(columnas.join(QLatin1Char(',')), QStringList(columnas.size(), QStringLiteral("?")).join(QLatin1Char(','))),
               valores);
    for (int n = 1; n <= 2000; ++n) {
        bd.Execute(QStringLiteral("INSERT INTO [Articulos] ([Referencia],[Descripcion],[Stock],"
                                  "[No Actualizar Stock],[Compuesto]) VALUES (?,?,1000,0,0)"),
                   {Referencia(n), QStringLiteral("Articulo %1").arg(n)});
        // Even articles get the one size row M/Rojo. Albaran puts that same size and colour on the
        // lines of even articles, so each sized line finds a row to move.
        if (n % 2 == 0)
            bd.Execute(QStringLiteral("INSERT INTO [Articulos por Tallas] ([Articulo],[Linea],[Talla],[Color],"
                                      "[Cantidad]) VALUES (?,1,'M','Rojo',100)"),
                       {Referencia(n)});
    }
}

bench::EmpresaBench& Datos()
{
    // Built and filled on the first call only. Both benchmarks share it, so the note and the
    // invoice draw on the same stock of the same articles.
    static bench::EmpresaBench e(Articulos);
    return e;
}

using bench::PrepararCrudo;

// The document as the window hands it to the write: 500 lines of articles 3, 6, 9...
brv::DocumentoAEscribir Albaran(bool nuevo, const QString& clase = kClase)
{
    brv::DocumentoAEscribir d;
    d.clase = clase;
    d.numero = kNumero;
    d.nuevo = nuevo;
    // These four fields are the ones the raw UPDATE sets, and GuardadoCrudo::guardar binds their
    // values as constants instead of reading them from here. Change both together, or the two
    // sides write different headers.
    d.cabecera = {{QStringLiteral("Fecha"), QDateTime(QDate(2024, 3, 15), QTime())},
                  {QStringLiteral("Cliente"), 1},
                  {QStringLiteral("Domicilio"), QStringLiteral("Calle Mayor 1")},
                  {QStringLiteral("Tipo Portes"), QStringLiteral("D")}};
    // The currency goes only with the first save; saving again leaves the stored one alone, as the
    // raw UPDATE does.
    if (nuevo)
        d.cabecera.append({QStringLiteral("Moneda"), 2});
    for (int i = 1; i <= kLineas; ++i) {
        const bool talla = (i * 3) % 2 == 0;
        // The order of these ten pairs is fixed: GuardadoCrudo::guardar binds them by position and
        // takes article, size, colour and quantity from places 0, 3, 4 and 5. Quantities cycle 2,
        // 3, 4, 1, so 500 lines add up to 125 * 10 = 1250 units.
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

// The figures both sides must leave of document kNumero of `clase`.
std::vector<double> Cifras(sqlite3* db, const QString& clase)
{
    // Calls arg only where there is a %1, since Qt warns when arg finds no marker. The UTF-8
    // temporary lives until the call ends, so the pointer stays valid for the query.
    const auto uno = [db, &clase](const QString& sql) {
        return UnoCrudo(db, (sql.contains(QLatin1String("%1")) ? sql.arg(clase) : sql).toUtf8().constData());
    };
    // Saving again gives back and takes the same quantities, so the first four figures stay put
    // from one iteration to the next. The snapshot tables grow with each save, so the last figure
    // is snapshot lines minus 500 per snapshot header: 3 saves give 1500 - 3 * 500 = 0, and a save
    // that lost a line would give -1.
    std::vector<double> r{uno(QStringLiteral("SELECT Sum([Stock]) FROM [Articulos]")),
                          uno(QStringLiteral("SELECT Sum([Cantidad]) FROM [Articulos por Tallas]")),
                          uno(QStringLiteral("SELECT Count(*) FROM [Lineas %1] WHERE [Numero]=2400001")),
                          uno(QStringLiteral("SELECT Sum([Cantidad]) FROM [Lineas %1] WHERE [Numero]=2400001")),
                          uno(QStringLiteral("SELECT Count(*) FROM [Historico_Lineas]"))
                              - uno(QStringLiteral("SELECT Count(*) FROM [Historico_Cabecera]")) * kLineas};
    if (clase == kFactura) {
        r.push_back(uno(QStringLiteral("SELECT Count(*) FROM [Recibos de Clientes] WHERE [Factura]=2400001")));
        r.push_back(uno(QStringLiteral("SELECT Sum([Importe]) FROM [Recibos de Clientes] WHERE [Factura]=2400001")));
        // The span of the keys, not the keys themselves: 12 receipts with consecutive keys give 11
        // wherever the numbering starts, and a gap would show as a larger figure.
        r.push_back(uno(QStringLiteral("SELECT Max([Numero Recibo]) - Min([Numero Recibo]) FROM [Recibos de Clientes]")));
    }
    return r;
}

// The floor: the same reads and writes by prepared statements on raw
// sqlite3, for document kNumero of `clase`.
class GuardadoCrudo {
public:
    GuardadoCrudo(sqlite3* db, const QString& clase) : db_(db)
    {
        // Hides the member function of the same name inside the constructor. This one also puts
        // the document kind in place of %1; both leave the statement in sts_, which owns it.
        const auto preparar = [&](const char* sql) {
            const QString texto = QString::fromUtf8(sql);
            sts_.push_back(PrepararCrudo(
                db, (texto.contains(QLatin1String("%1")) ? texto.arg(clase) : texto).toUtf8().constData()));
            return sts_.back();
        };
        cabecera_ = preparar("UPDATE [Cabecera %1] SET [Fecha]=?, [Cliente]=?, [Domicilio]=?, [Tipo Portes]=? "
                             "WHERE [Numero]=?");
        // guardar reads these columns by position: article 0, quantity 1, size 2, colour 3.
        guardadas_ = preparar("SELECT [Articulo], [Cantidad], [Talla], [Color] FROM [Lineas %1] WHERE [Numero]=? "
                              "ORDER BY [Linea]");
        borrar_ = preparar("DELETE FROM [Lineas %1] WHERE [Numero]=?");
        // Parameters 1 and 2 are the number and the line; 3 to 12 follow the order of the pairs in
        // Albaran.
        insertar_ = preparar("INSERT INTO [Lineas %1] ([Numero],[Linea],[Articulo],[Descripcion],[Coste],[Talla],"
                             "[Color],[Cantidad],[Precio],[Descuento],[IVA],[RE]) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)");
        // Dividing by 100.0 keeps the arithmetic real, as SQLite would cut an integer division.
        // With Albaran's lines it gives 1250 * 12.1 * 1.21 = 18301.25.
        totales_ = preparar("SELECT Sum([Cantidad]*[Precio]*(1-[Descuento]/100.0)*(1+[IVA]/100.0+[RE]/100.0)) FROM "
                            "[Lineas %1] WHERE [Numero]=?");
        // A single arg call fills both %1, the kind stored as text and the header table's name.
        // The row is copied from the stored header, so it has to run after the UPDATE.
        historico_ = preparar(
            "INSERT INTO [Historico_Cabecera] ([TipoDocumento],[Usuario],[accion],[FechaMod],[TotalDocumento],[Numero],"
            "[fecha],[ClienteProveedor],[Observaciones],[Representante],[comision],[AplicarComision],[FormaDePago],"
            "[FechaCaducidad],[RealizadoPor],[Facturado],[Documento],[RazonSocial],[Domicilio],[CodigoPostal],"
            "[Poblacion],[Provincia],[Pais],[Telefono],[Notas],[Transportista],[TipoPortes],[DescuentoPP],[Gastos],"
            "[Portes],[Moneda]) SELECT '%1','','Modificacion',?,?,[Numero],[Fecha],[Cliente],"
            "[Observaciones],[Representante],[Comision],[Aplicar Comision],[Forma de Pago],[Fecha Caducidad],"
            "[Realizado por],[Facturado],[Documento],[Razon Social],[Domicilio],[Codigo Postal],[Poblacion],"
            "[Provincia],[Pais],[Telefono],[Notas],[Transportista],[Tipo Portes],[Descuento PP],[Gastos],[Portes],"
            "[Moneda] FROM [Cabecera %1] WHERE [Numero]=?");
        historicoLineas_ = preparar(
            "INSERT INTO [Historico_Lineas] ([ID],[Numero],[Linea],[Descripcion],[Articulo],[Coste],[Talla],[Color],"
            "[Cantidad],[Precio],[Descuento],[IVA],[RE]) SELECT ?,[Numero],[Linea],[Descripcion],[Articulo],[Coste],"
            "[Talla],[Color],[Cantidad],[Precio],[Descuento],[IVA],[RE] FROM [Lineas %1] WHERE [Numero]=?");
    }
    ~GuardadoCrudo()
    {
        // Must happen before the connection is closed, because sqlite3_close refuses while
        // statements are pending. The benchmarks therefore keep this object in an inner block that
        // ends before their sqlite3_close.
        for (sqlite3_stmt* st : sts_)
            sqlite3_finalize(st);
    }
    // A copy would hold the same statement pointers and finalize them a second time.
    GuardadoCrudo(const GuardadoCrudo&) = delete;
    GuardadoCrudo& operator=(const GuardadoCrudo&) = delete;

    // A statement of the caller's, finalized with the others.
    sqlite3_stmt* preparar(const char* sql)
    {
        // The caller may use the statement while this object lives and must not finalize it.
        sts_.push_back(PrepararCrudo(db_, sql));
        return sts_.back();
    }

    // The save: header, stock back, lines anew taking stock, `ademas`
    // (the kind's further rows), snapshot; one immediate transaction.
    void guardar(const brv::DocumentoAEscribir& d, const std::function<void()>& ademas)
    {
        const auto texto = bench::TextoCrudo;
        const auto paso = bench::PasoCrudo;
        // IMMEDIATE takes the write lock at the start instead of at the first write, so the reads
        // below already belong to the one write transaction.
        sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        if (ademas)
            ademas(); // the checks come first
        // The header's values are the constants of Albaran in their stored form; from `d` only the
        // lines are used.
        texto(cabecera_, 1, QStringLiteral("2024-03-15 00:00:00"));
        sqlite3_bind_int(cabecera_, 2, 1);
        texto(cabecera_, 3, QStringLiteral("Calle Mayor 1"));
        texto(cabecera_, 4, QStringLiteral("D"));
        sqlite3_bind_int(cabecera_, 5, kNumero);
        paso(cabecera_);
        struct Guardada {
            QString articulo, talla, color;
            double cantidad;
        };
        // The stored lines are collected first, so the SELECT is finished and reset before the
        // stock moves and before the DELETE touches the same table.
        std::vector<Guardada> viejas;
        sqlite3_bind_int(guardadas_, 1, kNumero);
        // Copies the text at once, since SQLite's pointer is good only until the next step or
        // reset. A NULL becomes a null QString.
        const auto columna = [&](int i) {
            const unsigned char* t = sqlite3_column_text(guardadas_, i);
            return t ? QString::fromUtf8(reinterpret_cast<const char*>(t)) : QString();
        };
        while (sqlite3_step(guardadas_) == SQLITE_ROW)
            viejas.push_back({columna(0), columna(2), columna(3), sqlite3_column_double(guardadas_, 1)});
        sqlite3_reset(guardadas_);
        for (const Guardada& v : viejas)
            mover(v.articulo, v.cantidad, v.talla, v.color);
        // Has to come after the read above, which is the only source of the quantities to give
        // back.
        sqlite3_bind_int(borrar_, 1, kNumero);
        paso(borrar_);
        const auto valor = [](const brv::ValoresFila& fila, int i) { return fila.at(i).second; };
        int linea = 0;
        for (const brv::ValoresFila& l : d.lineas) {
            sqlite3_bind_int(insertar_, 1, kNumero);
            sqlite3_bind_int(insertar_, 2, ++linea);
            // Pair i goes to parameter 3 + i, from the article at 3 to RE at 12. An empty size is
            // still a QString variant, so it takes the text branch and not the numeric one.
            for (int i = 0; i < 10; ++i) {
                const QVariant v = valor(l, i);
                if (v.typeId() == QMetaType::QString)
                    texto(insertar_, 3 + i, v.toString());
                else
                    sqlite3_bind_double(insertar_, 3 + i, v.toDouble());
            }
            paso(insertar_);
            mover(valor(l, 0).toString(), -valor(l, 5).toDouble(), valor(l, 3).toString(), valor(l, 4).toString());
        }
        if (ademasTrasLineas)
            ademasTrasLineas();
        // Comes after the lines and receipts because it totals and copies the rows just written;
        // being before COMMIT, it shares their single commit.
        bench::InstantaneaCruda(db_, totales_, historico_, historicoLineas_, kNumero,
                                QStringLiteral("2024-03-15 10:30:12"));
        sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    }
    // The kind's rows after the lines (the receipts).
    std::function<void()> ademasTrasLineas;

private:
    void mover(const QString& articulo, double cantidad, const QString& talla, const QString& color)
    {
        stock_.mover(articulo, cantidad, talla, color);
    }

    // Declared before stock_, whose initializer uses it: members are initialized in order of
    // declaration.
    sqlite3* db_;
    bench::StockCrudo stock_{db_};
    std::vector<sqlite3_stmt*> sts_;
    // Plain views of statements held in sts_; the destructor finalizes them through that list
    // only.
    sqlite3_stmt *cabecera_, *guardadas_, *borrar_, *insertar_, *totales_,
        *historico_, *historicoLineas_;
};

void BM_GuardarAlbaran500Lineas(benchmark::State& state)
{
    bench::EmpresaBench& e = Datos();
    dao::Database bd = brv::BaseDatosEmpresaAbierta;
    const brv::OpcionesEscrituraDocumento opciones = brv::EscrituraDocVentas(kClase);
    // The note both sides save again, stored once (the benchmark runs this function more than once).
    static const bool guardado = (brv::EscribirDocumentoEnBase(bd, Albaran(true), opciones), true);
    (void)guardado;
    const brv::DocumentoAEscribir albaran = Albaran(false);
    // A second connection to the file that `bd` writes. It also reads the figures after both
    // sides' saves, so what it sees of the other connection's save is what was committed.
    sqlite3* db = bench::AbrirCrudoEscritura(e.fichero);
    {
        GuardadoCrudo crudo(db, kClase);
        bench::Proporcion(
            state, bench::Meta{1.5},
            [&] {
                brv::EscribirDocumentoEnBase(bd, albaran, opciones);
                return Cifras(db, kClase);
            },
            [&] {
                // An empty function: the note has no checks to run before its writes.
                crudo.guardar(albaran, {});
                return Cifras(db, kClase);
            },
            [] {}, 1e-6);
    }
    std::printf("delivery note save of %d lines / direct SQL: %.2f\n", kLineas, state.counters["proporcion"].value);
    sqlite3_close(db);
}

void BM_GuardarFactura500Lineas12Recibos(benchmark::State& state)
{
    bench::EmpresaBench& e = Datos();
    dao::Database bd = brv::BaseDatosEmpresaAbierta;
    // The receipts of the invoice's terms, as the window hands them to its save.
    auto estado = std::make_shared<brv::EstadoEscrituraFactura>();
    // The total is a set figure, not the 18301.25 of the lines. The sums still agree, since both
    // sides write the same instalments.
    brv::PeticionRecibosFormaPago p;
    p.formaPago = 7;
    p.cliente = 1;
    p.fecha = QDate(2024, 3, 15);
    p.total = 1234.56;
    // Worked out once, before the comparison starts, so neither side's save includes generating
    // the instalments.
    estado->recibos = brv::GenerarRecibosFormaPago(bd, p);
    // This text and the cash desk, place, date and state below are written out again in the raw
    // INSERT of the receipts; the two must be kept equal.
    estado->fechaTexto = QStringLiteral("15-03-2024");
    estado->emision.cliente = 1;
    estado->emision.caja = 1;
    estado->emision.lugar = QStringLiteral("Bilbao");
    estado->emision.fechaLibramiento = p.fecha;
    estado->emision.estado = QStringLiteral("Pendiente");
    estado->modificarConAlbaranes = false;
    const brv::OpcionesEscrituraDocumento opciones = brv::EscrituraFacVentas(kFactura, estado);
    static const bool guardado = (brv::EscribirDocumentoEnBase(bd, Albaran(true, kFactura), opciones), true);
    (void)guardado;
    const brv::DocumentoAEscribir factura = Albaran(false, kFactura);
    sqlite3* db = bench::AbrirCrudoEscritura(e.fichero);
    {
        GuardadoCrudo crudo(db, kFactura);
        sqlite3_stmt* emitida = crudo.preparar("SELECT [SerieE] FROM [Cabecera Facturas de Venta] WHERE [Numero]=?");
        // Albaran's articles read A0003, A0006 and so on, so this finds none, but it still has to
        // go through the invoice's lines.
        sqlite3_stmt* referencias =
            crudo.preparar("SELECT Count(*) FROM [Lineas Facturas de Venta] WHERE [Numero]=? AND [Articulo] LIKE 'ALBARAN%'");
        sqlite3_stmt* estados = crudo.preparar(
            "SELECT [Estado] FROM [Recibos de Clientes] WHERE [Factura]=? AND [Clase Documento]='Facturas de Venta'");
        sqlite3_stmt* borrarRecibos = crudo.preparar(
            "DELETE FROM [Recibos de Clientes] WHERE [Factura]=? AND [Clase Documento]='Facturas de Venta'");
        // Max over an empty table is NULL, which IFNULL turns into 0, so the first key is 1.
        sqlite3_stmt* ultimo = crudo.preparar("SELECT IFNULL(Max([Numero Recibo]),0) FROM [Recibos de Clientes]");
        // Only five values vary: key, invoice, order, due date and amount. The rest repeats what
        // `estado` and customer 1 hold.
        sqlite3_stmt* recibo = crudo.preparar(
            "INSERT INTO [Recibos de Clientes] ([Numero Recibo],[Factura],[Orden],[Maquina],[Cliente],[Caja],"
            "[Lugar Libramiento],[Fecha Libramiento],[Descripcion],[Clausulas],[Estado],[Vencimiento],[Banco],"
            "[Domicilio Banco],[Codigo Postal Banco],[Poblacion Banco],[Provincia Banco],[Entidad],[Sucursal],[DC],"
            "[Cuenta],[Importe],[Moneda],[Clase Documento]) VALUES (?,?,?,'',1,1,'Bilbao','2024-03-15 00:00:00',"
            "'Cobro Factura nº 2400001 del 15-03-2024',' ','Pendiente',?,'Banco Norte','','','','','','','',"
            "'1234567890',?,2,'Facturas de Venta')");
        const auto texto = bench::TextoCrudo;
        // The results are not used; the queries are stepped for the work they cost. The resets end
        // the reads before the writes begin.
        const auto comprobar = [&] {
            sqlite3_bind_int(emitida, 1, kNumero);
            sqlite3_step(emitida);
            sqlite3_reset(emitida);
            sqlite3_bind_int(referencias, 1, kNumero);
            sqlite3_step(referencias);
            sqlite3_reset(referencias);
        };
        crudo.ademasTrasLineas = [&] {
            sqlite3_bind_int(estados, 1, kNumero);
            int cobrados = 0;
            // The null test must come first, as a std::string can't be built from a null pointer.
            while (sqlite3_step(estados) == SQLITE_ROW)
                cobrados += sqlite3_column_text(estados, 0) && std::string(reinterpret_cast<const char*>(sqlite3_column_text(estados, 0))) == "Pagado";
            sqlite3_reset(estados);
            // One paid receipt is enough to leave them all as they are. Here they are stored as
            // Pendiente, so the rewrite below does run.
            if (cobrados > 0)
                return;
            // Deleting first frees the old keys: with no other receipts in the table, the maximum
            // falls to 0 and the new ones are numbered 1 to 12 again.
            sqlite3_bind_int(borrarRecibos, 1, kNumero);
            bench::PasoCrudo(borrarRecibos);
            for (const brv::PlazoRecibo& pl : estado->recibos.plazos) {
                // Asked again for each receipt, so it sees the one just inserted: 0 gives key 1,
                // then 1 gives key 2. Without the reset the next step would not run the query
                // afresh.
                sqlite3_step(ultimo);
                const qint64 clave = sqlite3_column_int64(ultimo, 0) + 1;
                sqlite3_reset(ultimo);
                sqlite3_bind_int64(recibo, 1, clave);
                sqlite3_bind_int(recibo, 2, kNumero);
                sqlite3_bind_int(recibo, 3, pl.orden);
                // The zeros and colons are not date letters, so they pass through and give the
                // same midnight form as the other stored dates.
                texto(recibo, 4, pl.vencimiento.toString(QStringLiteral("yyyy-MM-dd 00:00:00")));
                sqlite3_bind_double(recibo, 5, pl.importe);
                bench::PasoCrudo(recibo);
            }
        };
        bench::Proporcion(
            state, bench::Meta{1.5},
            [&] {
                brv::EscribirDocumentoEnBase(bd, factura, opciones);
                return Cifras(db, kFactura);
            },
            [&] {
                crudo.guardar(factura, comprobar);
                return Cifras(db, kFactura);
            },
            [] {}, 1e-6);
    }
    std::printf("invoice save of %d lines and %d receipts / direct SQL: %.2f\n", kLineas, kRecibos,
                state.counters["proporcion"].value);
    sqlite3_close(db);
}

// The library repeats the work until it has run for two seconds, calling the function again with
// more iterations if needed, so anything outside a static is set up anew on each call.
BENCHMARK(BM_GuardarAlbaran500Lineas)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_GuardarFactura500Lineas12Recibos)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
