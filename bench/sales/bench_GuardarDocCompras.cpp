// Guards: saving a stored 500-line purchase delivery note again (its header
// rewritten, the stock of its stored lines given back and their purchases
// taken out of the articles' average purchase prices, each article's last
// purchase price sought among the other purchases, the lines deleted and
// written anew bringing their stock in, and each line setting its article's
// last, supplier slot and average purchase price and its nine sale prices,
// in one immediate transaction with one commit) takes at most 1.5 times as
// long as the same reads and writes by prepared statements on raw sqlite3
// (WAL, synchronous=FULL, one commit), in the same iteration; and so does
// saving a stored 500-line purchase invoice again with its 12 payments (the
// same, with the check for delivery-note references, and the payments
// replaced while all are pending, each under the next free number). Both
// sides must leave the same figures: the articles' stock, average, last and
// slot purchase prices and first sale price, the size rows' stock, the
// document's lines and quantities, and its payments.

#include "CrudoSqlite.h"
#include "EmpresaBench.h"
#include "Proporcion.h"
#include "core/modFormatos.h"
#include "printing/modPreciosCompra.h"
#include "printing/modRecibosFormaPago.h"
#include "purchases/EscrituraFacCompras.h"
#include "purchases/modDocCompras.h"
#include "ui/EscrituraDocumento.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Line i uses article i * 3, so the highest reference is A1500. Articulos creates 2,000 articles,
// and a larger count must keep i * 3 within that range.
constexpr int kLineas = 500;
// Cifras and the payment description in the raw insert spell this number out as 2400001, so a
// change here has to be made there too.
constexpr qint32 kNumero = 2400001;
constexpr int kProveedor = 7;
constexpr int kPagos = 12;
// The two kinds also serve as table name endings: "[Cabecera " or "[Lineas " plus the kind gives
// the table, so the text must match the schema exactly.
const QString kAlbaran = QStringLiteral("Albaranes de Compra");
const QString kFactura = QStringLiteral("Facturas de Compra");

// The header column of the supplier's own number of the kind.
QString ColumnaSuNumero(const QString& clase)
{
    return clase == kAlbaran ? QStringLiteral("Su Albaran") : QStringLiteral("Su Factura");
}

// Pads the number to four digits with zeros, so 3 becomes A0003 and 1500 becomes A1500.
QString Referencia(int n) { return QStringLiteral("A%1").arg(n, 4, 10, QLatin1Char('0')); }

// 2,000 articles bought from supplier 7 (slot 1), at an average of 5 with
// margins of 50 % and 100 %; every other one in sizes. Supplier 7 with its
// bank, and a payment method of 12 monthly payments of 8,33 % (the last
// takes the rest).
void Articulos(dao::Database& bd)
{
    bd.Execute(QStringLiteral("INSERT INTO [Proveedores] ([Codigo],[Razon Social],[Banco],[Cuenta]) "
                              "VALUES (7,'Cosmeticos Norte','Banco Norte','1234567890')"));
    // The column list and the values grow in step, two per payment after the first pair. With 12
    // payments that makes 26 columns, and the placeholders are counted from the same list.
    QStringList columnas{QStringLiteral("[Codigo]"), QStringLiteral("[Numero Pagos]")};
    QVariantList valores{7, kPagos};
    for (int i = 1; i <= kPagos; ++i) {
        columnas << QStringLiteral("[Dias Pago %1]").arg(i) << QStringLiteral("[Porcentaje Pago %1]").arg(i);
        valores << 30 * i << 8.33;
    }
    bd.Execute(QStringLiteral("INSERT INTO [Formas de Pago] (%1) VALUES (%2)")
                   .arg(columnas.join(QLatin1Char(',')),
                        QStringList(columnas.size(), QStringLiteral("?")).join(QLatin1Char(','))),
               valores);
    for (int n = 1; n <= 2000; ++n) {
        bd.Execute(QStringLiteral("INSERT INTO [Articulos] ([Referencia],[Descripcion],[Stock],[No Actualizar Stock],"
                                  "[Compuesto],[Precio Medio Compra],[Proveedor 1],[Beneficio PVP 1],"
                                  "[Beneficio PVP 2]) VALUES (?,?,1000,0,0,5,?,50,100)"),
                   {Referencia(n), QStringLiteral("Articulo %1").arg(n), kProveedor});
        // Even articles get the size row M/Rojo. Documento applies the same parity test to i * 3,
        // so A0006 is bought in that size while A0003 carries no size.
        if (n % 2 == 0)
            bd.Execute(QStringLiteral("INSERT INTO [Articulos por Tallas] ([Articulo],[Linea],[Talla],[Color],"
                                      "[Cantidad]) VALUES (?,1,'M','Rojo',100)"),
                       {Referencia(n)});
    }
}

// The company is built on the first call and shared by both benchmarks, so the purchases of a
// document stored by one stay in the articles while the other runs. Each benchmark calls this
// before it takes BaseDatosEmpresaAbierta.
bench::EmpresaBench& Datos()
{
    static bench::EmpresaBench e(Articulos);
    return e;
}

// The document as the window hands it to the write: 500 lines of articles 3, 6, 9...
brv::DocumentoAEscribir Documento(bool nuevo, const QString& clase)
{
    brv::DocumentoAEscribir d;
    d.clase = clase;
    d.numero = kNumero;
    d.nuevo = nuevo;
    d.cabecera = {{QStringLiteral("Fecha"), QDateTime(QDate(2024, 3, 15), QTime())},
                  {QStringLiteral("Proveedor"), kProveedor},
                  {ColumnaSuNumero(clase), QStringLiteral("A-77")}};
    // Only the first save sets the currency. A later save leaves the stored one alone, and the raw
    // header UPDATE does not touch it either.
    if (nuevo)
        d.cabecera.append({QStringLiteral("Moneda"), 2});
    // The order of the fields matters, because GuardadoCrudo::guardar reads them by position: 0
    // article, 3 size, 4 colour, 5 quantity, 6 price, 7 discount. Quantities run 2, 3, 4, 1 and
    // repeat, which adds up to 1,250 units over 500 lines. Each unit costs 12.1 less 10 %, that is
    // 10.89.
    for (int i = 1; i <= kLineas; ++i) {
        const bool talla = (i * 3) % 2 == 0;
        d.lineas.push_back({{QStringLiteral("Articulo"), Referencia(i * 3)},
                            {QStringLiteral("Descripcion"), QStringLiteral("Articulo %1").arg(i * 3)},
                            {QStringLiteral("Coste"), 2.0},
                            {QStringLiteral("Talla"), talla ? QStringLiteral("M") : QString()},
                            {QStringLiteral("Color"), talla ? QStringLiteral("Rojo") : QString()},
                            {QStringLiteral("Cantidad"), double(i % 4 + 1)},
                            {QStringLiteral("Precio"), 12.1},
                            {QStringLiteral("Descuento"), 10.0},
                            {QStringLiteral("IVA"), 21.0},
                            {QStringLiteral("RE"), 0.0}});
    }
    return d;
}

// Reads the state either side leaves, through the raw connection in both cases. Saving the same
// document again should bring every sum back to the same value, because what is given back first
// is then added anew.
std::vector<double> Cifras(sqlite3* db, const QString& clase)
{
    const auto uno = [db](const QString& sql) { return bench::UnoCrudo(db, sql.toUtf8().constData()); };
    std::vector<double> r{uno(QStringLiteral("SELECT Sum([Stock]) FROM [Articulos]")),
                          uno(QStringLiteral("SELECT Sum([Precio Medio Compra]) FROM [Articulos]")),
                          uno(QStringLiteral("SELECT Sum([Ultimo Precio Compra]) FROM [Articulos]")),
                          uno(QStringLiteral("SELECT Sum([Precio Compra Proveedor]) FROM [Articulos]")),
                          uno(QStringLiteral("SELECT Sum([PVP 1]) FROM [Articulos]")),
                          uno(QStringLiteral("SELECT Sum([Cantidad]) FROM [Articulos por Tallas]")),
                          uno(QStringLiteral("SELECT Count(*) FROM [Lineas %1] WHERE [Numero]=2400001").arg(clase)),
                          uno(QStringLiteral("SELECT Sum([Cantidad]) FROM [Lineas %1] WHERE [Numero]=2400001").arg(clase))};
    if (clase == kFactura) {
        r.push_back(uno(QStringLiteral("SELECT Count(*) FROM [Pagos a Proveedores] WHERE [Factura]=2400001")));
        r.push_back(uno(QStringLiteral("SELECT Sum([Importe]) FROM [Pagos a Proveedores] WHERE [Factura]=2400001")));
        // The span of the numbers is compared, not the numbers themselves: twelve consecutive
        // payments give 11 wherever the numbering starts.
        r.push_back(uno(QStringLiteral("SELECT Max([Numero Pago]) - Min([Numero Pago]) FROM [Pagos a Proveedores]")));
    }
    return r;
}

// The floor: the same reads and writes by prepared statements on raw sqlite3.
class GuardadoCrudo {
public:
    // Every statement is prepared here once, so guardar only binds, steps and resets. The
    // connection is borrowed: the benchmark opens it and closes it.
    GuardadoCrudo(sqlite3* db, const QString& clase) : db_(db)
    {
        const std::string cabecera = "[Cabecera " + clase.toStdString() + "]";
        const std::string lineas = "[Lineas " + clase.toStdString() + "]";
        cabecera_ = preparar(("UPDATE " + cabecera + " SET [Fecha]=?, [Proveedor]=?, [" + ColumnaSuNumero(clase).toStdString()
                              + "]=? WHERE [Numero]=?")
                                 .c_str());
        // The line order is what lets guardar walk the stored lines backwards, last one first,
        // when it takes them out of the average.
        guardadas_ = preparar(("SELECT [Articulo], [Cantidad], [Talla], [Color], [Precio], [Descuento] FROM " + lineas
                               + " WHERE [Numero]=? ORDER BY [Linea]")
                                  .c_str());
        proveedor_ = preparar(("SELECT [Proveedor], [Moneda] FROM " + cabecera + " WHERE [Numero]=?").c_str());
        articulo_ = preparar(
            "SELECT [No Actualizar Stock], [Stock], [Precio Medio Compra], [Proveedor 1], [Proveedor 2], "
            "[Proveedor 3], [Beneficio PVP 1], [Beneficio PVP 2], [Beneficio PVP 3], [Beneficio PVP 4], "
            "[Beneficio PVP 5], [Beneficio PVP 6], [Beneficio PVP 7], [Beneficio PVP 8], [Beneficio PVP 9] "
            "FROM [Articulos] WHERE [Referencia]=?");
        medio_ = preparar("UPDATE [Articulos] SET [Precio Medio Compra]=? WHERE [Referencia]=?");
        for (const char* otra :
             {"Albaranes de Compra", "Facturas de Compra", "Notas de Compra", "Facturas Rectificativas de Compra"}) {
            // Taken before the push, the size is the index this kind's statement is about to get.
            // The class has to be one of the four, since propia_ otherwise stays at 0, the index
            // of the delivery notes.
            if (clase == QLatin1String(otra))
                propia_ = ultima_.size();
            // The newest purchase comes first, with document number and line breaking ties on the
            // same date, so the caller needs to step only once. The second parameter is the number
            // to leave out.
            ultima_.push_back(preparar(
                (std::string("SELECT L.[Precio], L.[Descuento], C.[Moneda], C.[Fecha] FROM [Lineas ") + otra
                 + "] AS L INNER JOIN [Cabecera " + otra
                 + "] AS C ON C.[Numero]=L.[Numero] WHERE L.[Articulo]=? AND L.[Numero]<>? "
                   "ORDER BY C.[Fecha] DESC, C.[Numero] DESC, L.[Linea] DESC")
                    .c_str()));
        }
        ultimo_ = preparar("UPDATE [Articulos] SET [Ultimo Precio Compra]=? WHERE [Referencia]=?");
        borrar_ = preparar(("DELETE FROM " + lineas + " WHERE [Numero]=?").c_str());
        insertar_ = preparar(("INSERT INTO " + lineas + " ([Numero],[Linea],[Articulo],[Descripcion],"
                              "[Coste],[Talla],[Color],[Cantidad],[Precio],[Descuento],[IVA],[RE]) "
                              "VALUES (?,?,?,?,?,?,?,?,?,?,?,?)")
                                 .c_str());
        // Parameters 1 to 3 are the last, slot and average prices, 4 to 12 the nine sale prices
        // and 13 the reference. The slot column is fixed, which fits because Articulos puts the
        // supplier in [Proveedor 1] of each article.
        precios_ = preparar("UPDATE [Articulos] SET [Ultimo Precio Compra]=?, [Precio Compra Proveedor]=?, "
                            "[Precio Medio Compra]=?, [PVP 1]=?, [PVP 2]=?, [PVP 3]=?, [PVP 4]=?, [PVP 5]=?, "
                            "[PVP 6]=?, [PVP 7]=?, [PVP 8]=?, [PVP 9]=? WHERE [Referencia]=?");
    }
    ~GuardadoCrudo()
    {
        // This covers the statements the invoice benchmark adds through preparar as well, so
        // callers must not finalize theirs.
        for (sqlite3_stmt* st : sts_)
            sqlite3_finalize(st);
    }
    // A copy would hold the same statement pointers and finalize them a second time.
    GuardadoCrudo(const GuardadoCrudo&) = delete;
    GuardadoCrudo& operator=(const GuardadoCrudo&) = delete;

    // The returned statement stays owned by this object and is valid until it is destroyed.
    sqlite3_stmt* preparar(const char* sql)
    {
        sts_.push_back(bench::PrepararCrudo(db_, sql));
        return sts_.back();
    }
    // The kind's own reads before anything is written, and its further rows after the lines.
    std::function<void()> comprobar = [] {};
    // Both hooks start as empty lambdas because guardar calls them without a test, and calling an
    // unset std::function throws. They run inside the transaction, so their writes are committed
    // together with the lines.
    std::function<void()> ademasTrasLineas = [] {};

    // Saves a document that is already stored: the header is updated, not inserted. Only the lines
    // come from d; the number and header values are the constants Documento uses. The order is
    // part of the result: old stock and old averages go out before the lines are deleted, and new
    // stock comes in before the new averages are worked out.
    void guardar(const brv::DocumentoAEscribir& d)
    {
        const auto texto = bench::TextoCrudo;
        const auto paso = bench::PasoCrudo;
        sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        comprobar();
        // The date, supplier and supplier's number repeat what Documento puts in the header, so
        // both sides write the same values.
        texto(cabecera_, 1, QStringLiteral("2024-03-15 00:00:00"));
        sqlite3_bind_int(cabecera_, 2, kProveedor);
        texto(cabecera_, 3, QStringLiteral("A-77"));
        sqlite3_bind_int(cabecera_, 4, kNumero);
        paso(cabecera_);

        struct Linea {
            QString articulo, talla, color;
            double cantidad, neto;
        };
        // The stored lines are copied out and the query reset before any of them is changed,
        // because the later steps walk them several times and the table rows are deleted in
        // between.
        std::vector<Linea> viejas;
        sqlite3_bind_int(guardadas_, 1, kNumero);
        // SQLite's text pointer lasts only until the next step or reset, so the text is copied
        // into a QString. A NULL column gives a null string.
        const auto columna = [&](int i) {
            const unsigned char* t = sqlite3_column_text(guardadas_, i);
            return t ? QString::fromUtf8(reinterpret_cast<const char*>(t)) : QString();
        };
        while (sqlite3_step(guardadas_) == SQLITE_ROW) {
            const double p = sqlite3_column_double(guardadas_, 4);
            // The net price is kept unrounded here because the average is computed from it; only
            // the quantity is rounded to two decimals.
            viejas.push_back({columna(0), columna(2), columna(3), brv::Redondear(sqlite3_column_double(guardadas_, 1), 2),
                              p - p * sqlite3_column_double(guardadas_, 5) / 100.0});
        }
        sqlite3_reset(guardadas_);
        for (const Linea& v : viejas)
            mover(v.articulo, -v.cantidad, v.talla, v.color);
        leerProveedor();
        // The stored purchases out of the average, the last first (each
        // article once in this note), then the last price sought elsewhere.
        for (auto v = viejas.rbegin(); v != viejas.rend(); ++v) {
            const Articulo a = leer(v->articulo);
            // An article marked as not updating its stock, or one that is not found, keeps its
            // average.
            if (!a.mueve)
                continue;
            // The stock has already been lowered by mover, so adding the quantity restores the
            // figure the stored average was based on. For A0003 with 2 units: (1002 * 5.0118 -
            // 10.89 * 2) / 1000 gives back 5. With no stock left the average becomes 0 instead of
            // dividing by zero. The formula relies on each article having a single line.
            const double medio = a.stock == 0 ? 0.0 : ((a.stock + v->cantidad) * a.medio - v->neto * v->cantidad) / a.stock;
            sqlite3_bind_double(medio_, 1, medio);
            texto(medio_, 2, v->articulo);
            paso(medio_);
        }
        // The latest purchase of another document (this document's own kind
        // excludes its number) gives the last price, written when there is one.
        for (const Linea& v : viejas) {
            bool hay = false;
            double ultimo = 0;
            std::string fecha;
            for (size_t k = 0; k < ultima_.size(); ++k) {
                sqlite3_stmt* st = ultima_[k];
                texto(st, 1, v.articulo);
                // The number is left out only in the document's own kind; -1 matches no document
                // in this data. The note and the invoice here share number 2400001, so leaving it
                // out everywhere would hide the note's purchase from the invoice.
                sqlite3_bind_int(st, 2, k == propia_ ? kNumero : -1);
                if (sqlite3_step(st) == SQLITE_ROW) {
                    const unsigned char* t = sqlite3_column_text(st, 3);
                    const std::string dia = t ? reinterpret_cast<const char*>(t) : "";
                    // Dates are stored year first, so comparing them as text puts them in time
                    // order. On equal dates the kind listed earlier in the constructor wins, and a
                    // row without a date is taken only while nothing else has been found.
                    if (!hay || dia > fecha) {
                        const double p = sqlite3_column_double(st, 0);
                        ultimo = brv::Redondear(p - p * sqlite3_column_double(st, 1) / 100.0, 2);
                        fecha = dia;
                        hay = true;
                    }
                }
                // Only the first row was read, so the statement is still active and must be reset
                // before it can be bound for the next article.
                sqlite3_reset(st);
            }
            if (hay) {
                sqlite3_bind_double(ultimo_, 1, ultimo);
                texto(ultimo_, 2, v.articulo);
                paso(ultimo_);
            }
        }

        sqlite3_bind_int(borrar_, 1, kNumero);
        paso(borrar_);
        const auto valor = [](const brv::ValoresFila& fila, int i) { return fila.at(i).second; };
        std::vector<Linea> nuevas;
        int linea = 0;
        for (const brv::ValoresFila& l : d.lineas) {
            sqlite3_bind_int(insertar_, 1, kNumero);
            sqlite3_bind_int(insertar_, 2, ++linea);
            // The ten fields go to parameters 3 to 12 in Documento's order, after the number and
            // the line. Strings are bound as text and everything else as a double.
            for (int i = 0; i < 10; ++i) {
                const QVariant v = valor(l, i);
                if (v.typeId() == QMetaType::QString)
                    texto(insertar_, 3 + i, v.toString());
                else
                    sqlite3_bind_double(insertar_, 3 + i, v.toDouble());
            }
            paso(insertar_);
            const double p = valor(l, 6).toDouble();
            nuevas.push_back({valor(l, 0).toString(), valor(l, 3).toString(), valor(l, 4).toString(),
                              brv::Redondear(valor(l, 5).toDouble(), 2), p - p * valor(l, 7).toDouble() / 100.0});
        }
        // All the new stock goes in before any price is worked out, since the average below
        // expects a stock that already includes the line.
        for (const Linea& n : nuevas)
            mover(n.articulo, n.cantidad, n.talla, n.color);
        leerProveedor();
        for (const Linea& n : nuevas) {
            const Articulo a = leer(n.articulo);
            const double neto = brv::Redondear(n.neto, 2);
            const double antes = a.stock - n.cantidad;
            // The earlier stock is weighted at the old average and the new units at their net
            // price. For A0003: (1000 * 5 + 10.89 * 2) / 1002 is about 5.0118. An average of 0
            // counts as none yet and takes the net price; a stock of 0 gives 0 and avoids the
            // division.
            const double medio = a.stock == 0 ? 0.0 : a.medio == 0 ? n.neto : (antes * a.medio + n.neto * n.cantidad) / a.stock;
            sqlite3_bind_double(precios_, 1, neto);
            sqlite3_bind_double(precios_, 2, neto);
            sqlite3_bind_double(precios_, 3, medio);
            // Each margin is added to the rounded net price: with 100 %, 10.89 becomes 21.78. A
            // margin read as 0 leaves the net price itself.
            for (int i = 0; i < 9; ++i)
                sqlite3_bind_double(precios_, 4 + i, brv::Redondear(neto + neto * a.margenes[i] / 100.0, 2));
            texto(precios_, 13, n.articulo);
            paso(precios_);
        }
        ademasTrasLineas();
        sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    }

private:
    // The defaults stand for an article that is not found: it moves no stock, and its figures are
    // zero.
    struct Articulo {
        bool mueve = false;
        double stock = 0, medio = 0;
        double margenes[9] = {};
    };
    Articulo leer(const QString& referencia)
    {
        bench::TextoCrudo(articulo_, 1, referencia);
        Articulo a;
        if (sqlite3_step(articulo_) == SQLITE_ROW) {
            a.mueve = sqlite3_column_int(articulo_, 0) == 0;
            a.stock = sqlite3_column_double(articulo_, 1);
            a.medio = sqlite3_column_double(articulo_, 2);
            // The margins start at column 6, after the three supplier columns, which are read but
            // not kept.
            for (int i = 0; i < 9; ++i)
                a.margenes[i] = sqlite3_column_double(articulo_, 6 + i);
        }
        sqlite3_reset(articulo_);
        return a;
    }
    // Performs the read and drops the row. Supplier and currency are fixed in this data, so
    // guardar needs no value from it.
    void leerProveedor()
    {
        sqlite3_bind_int(proveedor_, 1, kNumero);
        sqlite3_step(proveedor_);
        sqlite3_reset(proveedor_);
    }
    void mover(const QString& articulo, double cantidad, const QString& talla, const QString& color)
    {
        stock_.mover(articulo, cantidad, talla, color);
    }

    sqlite3* db_;
    // Built from db_, so db_ must stay declared above it: members are initialised in the order of
    // declaration.
    bench::StockCrudo stock_{db_};
    std::vector<sqlite3_stmt*> sts_;
    sqlite3_stmt *cabecera_, *guardadas_, *proveedor_, *articulo_, *medio_, *borrar_,
        *insertar_, *precios_, *ultimo_;
    std::vector<sqlite3_stmt*> ultima_;
    size_t propia_ = 0;
};

void BM_GuardarAlbaranCompra500Lineas(benchmark::State& state)
{
    bench::EmpresaBench& e = Datos();
    dao::Database bd = brv::BaseDatosEmpresaAbierta;
    brv::AjustesPreciosCompra precios;
    precios.preciosVenta = true;
    // Documento stores its currency as 2 as well, so the raw side can use the prices without
    // converting them. The two decimals below match its rounding.
    precios.importes.MonedaPrincipal = 2;
    precios.importes.NumDecimalesEuros = 2;
    const brv::OpcionesEscrituraDocumento opciones = brv::EscrituraDocCompras(kAlbaran, precios);
    // The note both sides save again, stored once (the benchmark runs this function more than once).
    static const bool guardado = (brv::EscribirDocumentoEnBase(bd, Documento(true, kAlbaran), opciones), true);
    (void)guardado;
    const brv::DocumentoAEscribir albaran = Documento(false, kAlbaran);
    // A second connection to the same file. The figures of the application's save are read through
    // it too, so they show what that save committed.
    sqlite3* db = bench::AbrirCrudoEscritura(e.fichero);
    {
        // The inner block destroys this object before sqlite3_close, which refuses to close a
        // connection that still has unfinalized statements.
        GuardadoCrudo crudo(db, kAlbaran);
        bench::Proporcion(
            state, bench::Meta{1.5},
            [&] {
                brv::EscribirDocumentoEnBase(bd, albaran, opciones);
                return Cifras(db, kAlbaran);
            },
            [&] {
                crudo.guardar(albaran);
                return Cifras(db, kAlbaran);
            },
            [] {}, 1e-6);
    }
    std::printf("purchase delivery note save of %d lines / direct SQL: %.2f\n", kLineas,
                state.counters["proporcion"].value);
    sqlite3_close(db);
}

void BM_GuardarFacturaCompra500Lineas12Pagos(benchmark::State& state)
{
    bench::EmpresaBench& e = Datos();
    dao::Database bd = brv::BaseDatosEmpresaAbierta;
    brv::AjustesPreciosCompra precios;
    precios.preciosVenta = true;
    precios.importes.MonedaPrincipal = 2;
    precios.importes.NumDecimalesEuros = 2;
    // The payments of the invoice's terms, as the window hands them to its save.
    auto estado = std::make_shared<brv::EstadoEscrituraFacCompras>();
    brv::PeticionRecibosFormaPago p;
    p.formaPago = 7;
    p.cliente = kProveedor;
    p.tablaTitular = QStringLiteral("Proveedores");
    p.fecha = QDate(2024, 3, 15);
    // A fixed amount that serves only to generate the payments; it is not the sum of the lines,
    // whose net cost is 1,250 * 10.89.
    p.total = 1234.56;
    estado->pagos = brv::GenerarRecibosFormaPago(bd, p);
    // This text and the issue details below reappear as literals in the raw payment insert, so the
    // two must be changed together.
    estado->fechaTexto = QStringLiteral("15-03-2024");
    estado->emision.cliente = kProveedor;
    estado->emision.caja = 1;
    estado->emision.lugar = QStringLiteral("Bilbao");
    estado->emision.fechaLibramiento = p.fecha;
    estado->emision.estado = QStringLiteral("Pendiente");
    estado->modificarConAlbaranes = false;
    const brv::OpcionesEscrituraDocumento opciones = brv::EscrituraFacCompras(kFactura, estado, precios);
    // The comma operator drops the result of the call and yields true, so the static only marks
    // that the invoice has been stored; later entries into this function skip the insert.
    static const bool guardado = (brv::EscribirDocumentoEnBase(bd, Documento(true, kFactura), opciones), true);
    (void)guardado;
    const brv::DocumentoAEscribir factura = Documento(false, kFactura);
    sqlite3* db = bench::AbrirCrudoEscritura(e.fichero);
    {
        GuardadoCrudo crudo(db, kFactura);
        sqlite3_stmt* referencias =
            crudo.preparar("SELECT [Articulo] FROM [Lineas Facturas de Compra] WHERE [Numero]=? AND [Articulo] LIKE 'ALBARAN%'");
        sqlite3_stmt* estados = crudo.preparar(
            "SELECT [Estado] FROM [Pagos a Proveedores] WHERE [Factura]=? AND [Clase Documento]='Facturas de Compra'");
        sqlite3_stmt* borrarPagos = crudo.preparar(
            "DELETE FROM [Pagos a Proveedores] WHERE [Factura]=? AND [Clase Documento]='Facturas de Compra'");
        // With no payments left the maximum is NULL and counts as 0, so numbering starts again at
        // 1.
        sqlite3_stmt* ultimo = crudo.preparar("SELECT IFNULL(Max([Numero Pago]),0) FROM [Pagos a Proveedores]");
        // Only the number, invoice, order, due date and amount are bound. The bank name and
        // account are the ones Articulos gives supplier 7.
        sqlite3_stmt* pago = crudo.preparar(
            "INSERT INTO [Pagos a Proveedores] ([Numero Pago],[Factura],[Orden],[Maquina],[Proveedor],[Caja],"
            "[Lugar Libramiento],[Fecha Libramiento],[Descripcion],[Clausulas],[Estado],[Vencimiento],[Banco],"
            "[Domicilio Banco],[Codigo Postal Banco],[Poblacion Banco],[Provincia Banco],[Entidad],[Sucursal],[DC],"
            "[Cuenta],[Importe],[Moneda],[Clase Documento]) VALUES (?,?,?,'',7,1,'Bilbao','2024-03-15 00:00:00',"
            "'Pago Factura nº 2400001 del 15-03-2024',' ','Pendiente',?,'Banco Norte','','','','','','','',"
            "'1234567890',?,2,'Facturas de Compra')");
        // Reads all matching lines before the header is written. Documento's references are an A
        // followed by digits, so none matches and the loop ends at once.
        crudo.comprobar = [&] {
            sqlite3_bind_int(referencias, 1, kNumero);
            while (sqlite3_step(referencias) == SQLITE_ROW) {
            }
            sqlite3_reset(referencias);
        };
        crudo.ademasTrasLineas = [&] {
            sqlite3_bind_int(estados, 1, kNumero);
            int pagados = 0;
            while (sqlite3_step(estados) == SQLITE_ROW)
                pagados += sqlite3_column_text(estados, 0)
                           && std::string(reinterpret_cast<const char*>(sqlite3_column_text(estados, 0))) == "Pagado";
            sqlite3_reset(estados);
            // One paid payment is enough to leave all the stored ones as they are.
            if (pagados > 0)
                return;
            sqlite3_bind_int(borrarPagos, 1, kNumero);
            bench::PasoCrudo(borrarPagos);
            for (const brv::PlazoRecibo& pl : estado->pagos.plazos) {
                // The maximum is read again for each payment because the insert before it has just
                // raised it: 0 gives number 1, then 1 gives number 2. The reset makes the next
                // step run the query afresh.
                sqlite3_step(ultimo);
                const qint64 clave = sqlite3_column_int64(ultimo, 0) + 1;
                sqlite3_reset(ultimo);
                sqlite3_bind_int64(pago, 1, clave);
                sqlite3_bind_int(pago, 2, kNumero);
                sqlite3_bind_int(pago, 3, pl.orden);
                // The zeros are not format letters, so they come out as written and give the
                // midnight form the other stored dates have.
                bench::TextoCrudo(pago, 4, pl.vencimiento.toString(QStringLiteral("yyyy-MM-dd 00:00:00")));
                sqlite3_bind_double(pago, 5, pl.importe);
                bench::PasoCrudo(pago);
            }
        };
        bench::Proporcion(
            state, bench::Meta{1.5},
            [&] {
                brv::EscribirDocumentoEnBase(bd, factura, opciones);
                return Cifras(db, kFactura);
            },
            [&] {
                crudo.guardar(factura);
                return Cifras(db, kFactura);
            },
            [] {}, 1e-6);
    }
    std::printf("purchase invoice save of %d lines and %d payments / direct SQL: %.2f\n", kLineas, kPagos,
                state.counters["proporcion"].value);
    sqlite3_close(db);
}

BENCHMARK(BM_GuardarAlbaranCompra500Lineas)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_GuardarFacturaCompra500Lineas12Pagos)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
