// Conversion of stored documents into other kinds, on a small company: the
// new header and lines, stock moves, article prices, customer receipts,
// marks on the source, the questions and messages, and the all-or-nothing
// write.

#include "apoyo/EmpresaPrueba.h"
#include "core/ModGlobales.h"
#include "core/Reloj.h"
#include "core/RegistroVentanas.h"
#include "printing/modConversion.h"
#include "printing/modTotalesDocumento.h"
#include "schema/ClasesDocumento.h"
#include "schema/Esquema.h"

#include <gtest/gtest.h>

using namespace brv;

namespace {

const QDate kHoy(2024, 3, 15);

// Filled by position in the tests, so the order of the fields matters. The discount and the VAT
// are percentages.
struct Linea {
    int linea;
    QString articulo;
    double cantidad, precio, descuento, iva;
    QString descripcion;
};

// Builds the same small company before each test: four articles, one customer, two payment terms
// and four recorded windows. A test writes its source documents with the helpers, converts them,
// and reads the tables back to compare.
class Conversion : public pruebas::ConEmpresa {
protected:
    void SetUp() override
    {
        // The base comes first because it provides the company that the rest of the setup writes
        // to.
        ConEmpresa::SetUp();
        // The clock is fixed at 10:30 so that the tests can tell a stored date at midnight from
        // one that kept the time.
        FijarReloj(QDateTime(kHoy, QTime(10, 30)));
        // Currency 2 is the euro and 1 the peseta, at 166.386 pesetas per euro. The tests change
        // some of these globals, so they are all set again here before each one.
        MonedaPrincipal = 2;
        CambioMonedaSecundaria = 166.386;
        NumDecimalesPesetas = 0;
        NumDecimalesEuros = 2;
        NumDecimalesCantidades = 2;
        NumDecimalesTotalDocumento = 2;
        ActualizarPreciosVenta = true;
        CodigoCajaRecibos = 3;
        EstadoInicialRecibos = QStringLiteral("Pendiente");
        empresa->datosEmpresa({{"Poblacion", "Bilbao"}});

        // CHAMPU has margins for its first two sale prices. TINTE is marked not to update its
        // stock. PACK is a composite: one unit takes 2 CHAMPU and 0.5 MASCARILLA.
        articulo("CHAMPU", 50, false, 4, {25, 50});
        articulo("TINTE", 20, true, 6, {});
        articulo("MASCARILLA", 30, false, 2, {});
        articulo("PACK", 10, false, 8, {}, true);
        componente("PACK", 1, "CHAMPU", 2);
        componente("PACK", 2, "MASCARILLA", 0.5);

        empresa->insertar("Clientes", {{"Codigo", 7},
                                       {"Razon Social", "Ana Pérez"},
                                       {"Banco", "Banco Norte"},
                                       {"Domicilio Banco", "Gran Vía 1"},
                                       {"Codigo Postal Banco", 48001},
                                       {"Poblacion Banco", "Bilbao"},
                                       {"Provincia Banco", "Bizkaia"},
                                       {"Entidad", "2095"},
                                       {"Sucursal", "0001"},
                                       {"DC", "12"},
                                       {"Cuenta", "1234567890"}});
        // The percentages of payment term 1 add up to 99.99, which makes the conversion show a
        // notice when it writes receipts. Term 2 is a single payment of the whole amount on the
        // same day.
        formaPago(1, {{30, 33.33}, {60, 33.33}, {90, 33.33}});
        formaPago(2, {{0, 100}});

        // The document windows, as the record opener reaches them.
        for (const char* ventana : {"frmDocVentas", "frmFacVentas", "frmDocCompras", "frmFacCompras"})
            RegistrarVentana(ventana, [this, v = QString(ventana)](const AperturaVentana& a) {
                // Each opening leaves one text "window|number|kind", for example
                // "frmFacVentas|18|Facturas de Venta", so the order of openings can be compared
                // too.
                abiertos << v + "|" + a.CodigoBusqueda + "|" + a.NombreDocumento;
            });
    }
    void TearDown() override
    {
        // The registered handlers hold a pointer to this fixture, so they must be dropped before
        // it is destroyed. The base goes last, in the reverse order of SetUp.
        OlvidarVentanas();
        FijarReloj(QDateTime());
        ConEmpresa::TearDown();
    }

    dao::Database& bd() { return empresa->bd(); }

    void articulo(const QString& ref, double stock, bool noActualizar, double ultimoPrecio,
                  const std::vector<double>& margenes, bool compuesto = false)
    {
        QVariantMap f = {{"Referencia", ref},         {"Stock", stock},
                         {"No Actualizar Stock", noActualizar}, {"Ultimo Precio Compra", ultimoPrecio},
                         {"Compuesto", compuesto}};
        // All nine sale prices start at 99, so a recalculated price stands out from an untouched
        // one. Margins beyond the given list are 0, and the size test keeps the index inside the
        // vector.
        for (int n = 1; n <= 9; ++n) {
            f.insert(QStringLiteral("PVP %1").arg(n), 99.0);
            f.insert(QStringLiteral("Beneficio PVP %1").arg(n), n <= int(margenes.size()) ? margenes[n - 1] : 0.0);
        }
        empresa->insertar("Articulos", f);
    }
    void componente(const QString& art, int linea, const QString& ref, double cantidad)
    {
        empresa->insertar("Articulos Compuestos",
                          {{"Articulo", art}, {"Linea", linea}, {"Referencia", ref}, {"Cantidad", cantidad}});
    }
    void formaPago(int codigo, const std::vector<std::pair<int, double>>& plazos)
    {
        // The number of payments comes from the list itself. The columns count from 1 and the
        // vector from 0, hence the i + 1 below.
        QVariantMap f = {{"Codigo", codigo}, {"Nombre", "Plazos"}, {"Numero Pagos", int(plazos.size())}};
        for (size_t i = 0; i < plazos.size(); ++i) {
            f.insert(QStringLiteral("Dias Pago %1").arg(i + 1), plazos[i].first);
            f.insert(QStringLiteral("Porcentaje Pago %1").arg(i + 1), plazos[i].second);
        }
        empresa->insertar("Formas de Pago", f);
    }
    void cabecera(const QString& clase, qint32 numero, QVariantMap campos = {})
    {
        // The map is a copy, so the caller's data stays as it was and can be used for a second
        // header. The number given as an argument replaces one in the map.
        campos.insert("Numero", numero);
        if (!campos.contains("Moneda"))
            campos.insert("Moneda", 2);  // euros unless the test says otherwise
        empresa->insertar(CabeceraDocumento(clase), campos);
    }
    void lineas(const QString& clase, qint32 numero, const std::vector<Linea>& ls)
    {
        // Cost and surcharge are the same for all lines, because no test varies them.
        for (const Linea& l : ls)
            empresa->insertar(LineaDocumento(clase), {{"Numero", numero},
                                                      {"Linea", l.linea},
                                                      {"Articulo", l.articulo},
                                                      {"Descripcion", l.descripcion},
                                                      {"Coste", 1.5},
                                                      {"Cantidad", l.cantidad},
                                                      {"Precio", l.precio},
                                                      {"Descuento", l.descuento},
                                                      {"IVA", l.iva},
                                                      {"RE", 0}});
    }
    // A sales document of customer 7 with lines 1, 2 and 5.
    void documentoVenta(const QString& clase, qint32 numero, int formaDePago = 2)
    {
        // The source is dated 2 January so that a date copied by mistake would differ from
        // today's. Payment term 2 is the default because it gives one receipt and no notice.
        cabecera(clase, numero,
                 {{"Cliente", 7}, {"Razon Social", "Ana Pérez"}, {"Domicilio", "Calle Luna 3"},
                  {"Codigo Postal", 48002}, {"Poblacion", "Bilbao"}, {"Representante", 3}, {"Comision", 10},
                  {"Forma de Pago", formaDePago}, {"Portes", 5}, {"Gastos", 1}, {"Moneda", 2},
                  {"Observaciones", "Urgente"}, {"Fecha", QDateTime(QDate(2024, 1, 2), QTime())}});
        // The gap between 2 and 5 shows whether line numbers are copied or counted again. The last
        // line has no article, so it can move no stock.
        lineas(clase, numero,
               {{1, "CHAMPU", 2, 10, 0, 21, "Champú"}, {2, "TINTE", 1, 20, 10, 21, "Tinte"},
                {5, "", 1, 15, 0, 21, "Servicio"}});
    }
    // A purchase document of supplier 4 with lines 1, 2 and 5.
    void documentoCompra(const QString& clase, qint32 numero)
    {
        // Customer data is left out, as the header belongs to a supplier.
        cabecera(clase, numero, {{"Proveedor", 4}, {"Forma de Pago", 2}, {"Portes", 5}, {"Moneda", 2}});
        // The price of 3.456 with a 5 % discount forces rounding of the purchase price. The
        // reference NOEXISTE has no article, and the conversion must still copy its line.
        lineas(clase, numero,
               {{1, "CHAMPU", 10, 3.456, 5, 21, "Champú"}, {2, "TINTE", 4, 5, 0, 21, "Tinte"},
                {5, "NOEXISTE", 1, 2, 0, 21, "Suelto"}});
    }

    std::vector<QVariantMap> filas(const QString& sql, const QVariantList& p = {})
    {
        // Copies the rows out of the recordset, so a result can be compared after later writes to
        // the same table.
        std::vector<QVariantMap> r;
        dao::Recordset rs = bd().OpenRecordset(sql, p, dao::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext()) {
            QVariantMap f;
            for (const QString& c : rs.FieldNames())
                f.insert(c, rs(c));
            r.push_back(f);
        }
        return r;
    }
    QVariantMap cabeceraDe(const QString& clase, qint32 numero)
    {
        // A missing document gives an empty map, whose values read as 0, false or empty text.
        // Tests that depend on the header existing must check the state of the conversion first.
        auto f = filas(QStringLiteral("SELECT * FROM [%1] WHERE [Numero]=?").arg(CabeceraDocumento(clase)), {numero});
        return f.empty() ? QVariantMap() : f.front();
    }
    std::vector<QVariantMap> lineasDe(const QString& clase, qint32 numero)
    {
        // Ordered by line number so that source and new lines can be compared by position.
        return filas(QStringLiteral("SELECT * FROM [%1] WHERE [Numero]=? ORDER BY [Linea]").arg(LineaDocumento(clase)),
                     {numero});
    }
    QVariant articuloCampo(const QString& ref, const QString& campo)
    {
        // The column name has to be put into the SQL text, while the reference goes in as a
        // parameter.
        auto f = filas(QStringLiteral("SELECT [%1] FROM [Articulos] WHERE [Referencia]=?").arg(campo), {ref});
        return f.empty() ? QVariant() : f.front().value(campo);
    }
    double stock(const QString& ref) { return articuloCampo(ref, "Stock").toDouble(); }
    std::vector<QVariantMap> recibos() { return filas("SELECT * FROM [Recibos de Clientes] ORDER BY [Numero Recibo]"); }

    // Every row of every company table, as text: the database as a whole.
    QStringList volcado()
    {
        // Sorting the texts makes two dumps equal when the rows are equal, whatever order the
        // database returns them in. The failure tests compare a dump from before the conversion
        // with one from after it.
        QStringList r;
        for (const dao::TableDef& t : esquema::TablasEmpresa())
            for (const QVariantMap& f : filas(QStringLiteral("SELECT * FROM [%1]").arg(t.Name))) {
                QStringList valores;
                for (auto it = f.begin(); it != f.end(); ++it)
                    valores << it.key() + "=" + it.value().toString();
                r << t.Name + ": " + valores.join("|");
            }
        r.sort();
        return r;
    }

    // Converts answering the closing question with `abrir`; the notices box,
    // when one is expected, is acknowledged first.
    ResultadoConversion convertir(const QString& origen, qint32 numero, const QString& destino, qint32 nuevo = 0,
                                  bool conAviso = false, bool abrir = false)
    {
        if (conAviso)
            dialogos().responder(Respuesta::Aceptar);
        // The answers are queued before the call because the dialogs open inside it, and they are
        // used in the order they were queued. A test that expects a further question before these
        // must queue its answer before calling convertir.
        dialogos().responder(abrir ? Respuesta::Si : Respuesta::No);
        // A number of 0 lets the conversion choose the next one.
        return ConvertirDocumento(origen, numero, destino, nuevo);
    }

    QStringList abiertos;
};

// -- Every destination, from a sales or purchase source ---------------------------

struct CasoDestino {
    const char* origen;
    const char* destino;
    const char* articulo;   // in the closing message
    int stock;              // -1 out, +1 in, 0 none
    bool precios;           // purchase and sale prices follow the lines
    bool marca;             // the source ends invoiced
    bool recibos;
    bool precioCompra;      // supplier order from a sales kind: last purchase price, no discount
};

// Conversion is an ordinary fixture, so the parameter support is added as a second base. One body
// then runs on the same company for each pair of kinds.
class ConversionDestino : public Conversion, public ::testing::WithParamInterface<CasoDestino> {};

TEST_P(ConversionDestino, CabeceraLineasStockPreciosRecibosYMarcas)
{
    const CasoDestino& k = GetParam();
    const QString origen = k.origen, destino = k.destino;
    // The sides are looked up from the kinds instead of being repeated in the table. Both lookups
    // are dereferenced at once, so the table may only hold known names.
    const bool origenVentas = BuscarClaseDocumento(origen)->lado == LadoDocumento::Ventas;
    const bool destinoCompras = BuscarDestinoConversion(destino)->compras;
    if (origenVentas)
        documentoVenta(origen, 2400001);
    else
        documentoCompra(origen, 2400001);
    // The new document follows the highest number of its kind, whatever its series.
    cabecera(destino, 2400006);
    // This one is lower as a whole although its last digits are higher. The new number is the
    // highest of the kind plus one: 2400006 gives 2400007, not 2400010.
    cabecera(destino, 1200009);

    const ResultadoConversion r = convertir(origen, 2400001, destino);
    // Stops here on failure, since the checks below read the new document.
    ASSERT_EQ(r.estado, ResultadoConversion::Estado::Escrito);
    EXPECT_EQ(r.numero, 2400007);
    // The article in the table carries its own blanks, which is why the two placeholders touch.
    EXPECT_EQ(dialogos().textos().last(),
              QStringLiteral("Proceso terminado con éxito.\nSe ha generado%1%2 con número 2400007.\n¿Desea comprobarlo ahora?")
                  .arg(k.articulo, destino));
    EXPECT_EQ(dialogos().preguntas().back().titulo, "Nuevo Documento");
    // The closing question was answered with No, so no window may have opened.
    EXPECT_TRUE(abiertos.isEmpty());

    // Header.
    const QVariantMap h = cabeceraDe(destino, 2400007);
    // Today's date without the 10:30 of the clock.
    EXPECT_EQ(h.value("Fecha").toDateTime(), QDateTime(kHoy, QTime(0, 0)));
    EXPECT_EQ(h.value("Forma de Pago").toInt(), 2);
    EXPECT_DOUBLE_EQ(h.value("Portes").toDouble(), 5);
    EXPECT_EQ(h.value("Moneda").toInt(), 2);
    EXPECT_FALSE(h.value("Facturado").toBool());
    EXPECT_EQ(h.value("Documento").toString(), "");
    // Only a conversion between two sales kinds is checked for the customer's data.
    if (!destinoCompras && origenVentas) {
        EXPECT_EQ(h.value("Cliente").toInt(), 7);
        EXPECT_EQ(h.value("Razon Social").toString(), "Ana Pérez");
        EXPECT_EQ(h.value("Codigo Postal").toInt(), 48002);
        EXPECT_EQ(h.value("Representante").toInt(), 3);
        EXPECT_EQ(h.value("Observaciones").toString(), "Urgente");
    }
    if (destinoCompras) {
        // A sales document has no supplier to hand over, so the new order starts with 0.
        EXPECT_EQ(h.value("Proveedor").toInt(), origenVentas ? 0 : 4);
    }

    // Lines: the source's numbers, values copied.
    const auto origenLineas = lineasDe(origen, 2400001);
    const auto nuevas = lineasDe(destino, 2400007);
    ASSERT_EQ(nuevas.size(), 3u);
    for (size_t i = 0; i < nuevas.size(); ++i) {
        // Compared with the stored source lines and not with constants, so one loop serves both
        // sales and purchase sources. The field name in the message tells which value differed.
        for (const char* campo : {"Linea", "Articulo", "Descripcion", "Coste", "Cantidad", "IVA", "RE"})
            EXPECT_EQ(nuevas[i].value(campo), origenLineas[i].value(campo)) << campo;
        // Price and discount are copied too, except for a supplier order made from a sales
        // document, which is checked next.
        if (!k.precioCompra) {
            EXPECT_EQ(nuevas[i].value("Precio"), origenLineas[i].value("Precio"));
            EXPECT_EQ(nuevas[i].value("Descuento"), origenLineas[i].value("Descuento"));
        }
    }
    if (k.precioCompra) {
        // The sale price of 10 in the source is replaced by the article's own 4. The second line
        // also loses its 10 % discount.
        EXPECT_DOUBLE_EQ(nuevas[0].value("Precio").toDouble(), 4);   // CHAMPU's last purchase price
        EXPECT_DOUBLE_EQ(nuevas[1].value("Precio").toDouble(), 6);
        EXPECT_DOUBLE_EQ(nuevas[2].value("Precio").toDouble(), 0);   // no article
        EXPECT_DOUBLE_EQ(nuevas[1].value("Descuento").toDouble(), 0);
    }

    // Stock: only CHAMPU moves; TINTE has "No Actualizar Stock".
    const double cantidad = origenLineas[0].value("Cantidad").toDouble();
    // The quantity is 2 in a sales source and 10 in a purchase source. So a sale leaves 48, a
    // purchase leaves 60, and a purchase delivery note converted into a sales document leaves 40.
    EXPECT_DOUBLE_EQ(stock("CHAMPU"), 50 + k.stock * cantidad);
    EXPECT_DOUBLE_EQ(stock("TINTE"), 20);

    // Prices, as a purchase typed in the window sets them: from 3,456 less
    // the line's 5 % the net purchase price is 3,2832, so 3,28; sale prices
    // from it, rounded to cents (margins 25 % and 50 %, the rest 0).
    if (k.precios) {
        // Worked through: 3.28 × 1.25 = 4.10 and 3.28 × 1.50 = 4.92, while a margin of 0 gives
        // 3.28 itself. The sale prices start from the rounded purchase price.
        EXPECT_DOUBLE_EQ(articuloCampo("CHAMPU", "Ultimo Precio Compra").toDouble(), 3.28);
        EXPECT_DOUBLE_EQ(articuloCampo("CHAMPU", "PVP 1").toDouble(), 4.10);
        EXPECT_DOUBLE_EQ(articuloCampo("CHAMPU", "PVP 2").toDouble(), 4.92);
        EXPECT_DOUBLE_EQ(articuloCampo("CHAMPU", "PVP 9").toDouble(), 3.28);
        // The mark that keeps the stock of TINTE does not protect its purchase price.
        EXPECT_DOUBLE_EQ(articuloCampo("TINTE", "Ultimo Precio Compra").toDouble(), 5);
    } else {
        EXPECT_DOUBLE_EQ(articuloCampo("CHAMPU", "Ultimo Precio Compra").toDouble(), 4);
        EXPECT_DOUBLE_EQ(articuloCampo("CHAMPU", "PVP 1").toDouble(), 99);
    }

    // Marks on the source.
    const QVariantMap o = cabeceraDe(origen, 2400001);
    // A source converted into its own kind is not set as invoiced. The rows of this table that
    // leave a mark all change kind, so that exception is checked in the test of an invoice
    // converted into an invoice.
    EXPECT_EQ(o.value("Facturado").toBool(), k.marca && origen != destino);
    EXPECT_EQ(o.value("Documento").toString(), k.marca ? "En " + destino + " nº 2400007" : QString());

    // Receipts: one instalment of the whole total, in euros.
    const auto rs = recibos();
    ASSERT_EQ(rs.size(), k.recibos ? 1u : 0u);
    if (k.recibos) {
        EXPECT_EQ(rs[0].value("Factura").toInt(), 2400007);
        // The expected amount is calculated from the source document. As the lines were copied
        // unchanged, the invoice has to be worth the same.
        EXPECT_DOUBLE_EQ(rs[0].value("Importe").toDouble(),
                         ValorTotalDocumento(bd(), AjustesConversionEmpresa().importes, 2400001, origen, "", "Total"));
        EXPECT_EQ(rs[0].value("Moneda").toInt(), 2);
    }
    // Only customer receipts may be written; the other payment tables stay empty for all
    // destinations.
    for (const char* tabla : {"Cobros de Notas de Venta", "Pagos a Proveedores", "Pagos de Notas de Compra"})
        EXPECT_TRUE(filas(QStringLiteral("SELECT * FROM [%1]").arg(tabla)).empty()) << tabla;
}

// Some pairs are left out because those delivery notes become a single reference line instead of
// copied lines; the next test has them. A purchase delivery note converted into a purchase note
// does copy its lines but moves no stock.
INSTANTIATE_TEST_SUITE_P(
    Destinos, ConversionDestino,
    ::testing::Values(
        CasoDestino{"Presupuestos de Venta", "Presupuestos de Venta", " el ", 0, false, false, false, false},
        CasoDestino{"Presupuestos de Venta", "Facturas ProForma", " la ", 0, false, false, false, false},
        CasoDestino{"Presupuestos de Venta", "Pedidos de Clientes", " el ", 0, false, false, false, false},
        CasoDestino{"Pedidos de Clientes", "Albaranes de Venta", " el ", -1, false, false, false, false},
        CasoDestino{"Presupuestos de Venta", "Facturas de Venta", " la ", -1, false, true, true, false},
        CasoDestino{"Facturas ProForma", "Notas de Venta", " el ", -1, false, true, false, false},
        CasoDestino{"Pedidos de Clientes", "Pedidos a Proveedores", " el ", 0, false, false, false, true},
        CasoDestino{"Pedidos a Proveedores", "Pedidos a Proveedores", " el ", 0, false, false, false, false},
        CasoDestino{"Pedidos a Proveedores", "Albaranes de Compra", " el ", +1, true, false, false, false},
        CasoDestino{"Pedidos a Proveedores", "Facturas de Compra", " el ", +1, true, true, false, false},
        CasoDestino{"Albaranes de Compra", "Notas de Compra", " el ", 0, false, true, false, false},
        CasoDestino{"Albaranes de Compra", "Albaranes de Venta", " el ", -1, false, false, false, false},
        CasoDestino{"Albaranes de Compra", "Facturas de Venta", " la ", -1, false, true, true, false}));

// -- Delivery notes invoiced by a reference line ---------------------------------

TEST_F(Conversion, UnAlbaranSeFacturaConUnaLineaDeReferencia)
{
    documentoVenta("Albaranes de Venta", 15);
    documentoVenta("Albaranes de Venta", 16);
    documentoCompra("Albaranes de Compra", 15);
    // The receipt count is cumulative over the three cases. The first case adds one, and the other
    // two must leave it at 1.
    const struct {
        const char* origen;
        qint32 numero;
        const char* destino;
        size_t recibos;  // receipts in the table afterwards
    } casos[] = {
        {"Albaranes de Venta", 15, "Facturas de Venta", 1},
        {"Albaranes de Venta", 16, "Notas de Venta", 1},
        {"Albaranes de Compra", 15, "Facturas de Compra", 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.destino);
        const ResultadoConversion r = convertir(c.origen, c.numero, c.destino);
        ASSERT_EQ(r.estado, ResultadoConversion::Estado::Escrito);
        // The delivery note's three lines are not copied. The new document has one line that names
        // the note, such as ALBARAN15, with all its figures at 0.
        const auto ls = lineasDe(c.destino, r.numero);
        ASSERT_EQ(ls.size(), 1u);
        EXPECT_EQ(ls[0].value("Linea").toInt(), 1);
        EXPECT_EQ(ls[0].value("Articulo").toString(), QStringLiteral("ALBARAN%1").arg(c.numero));
        EXPECT_EQ(ls[0].value("Descripcion").toString(), "");
        for (const char* campo : {"Coste", "Cantidad", "Precio", "Descuento", "IVA", "RE"})
            EXPECT_DOUBLE_EQ(ls[0].value(campo).toDouble(), 0) << campo;
        // The delivery notes were inserted straight into the tables, so the stock never moved and
        // invoicing them must not move it either.
        EXPECT_DOUBLE_EQ(stock("CHAMPU"), 50);
        EXPECT_DOUBLE_EQ(articuloCampo("CHAMPU", "Ultimo Precio Compra").toDouble(), 4);
        EXPECT_EQ(recibos().size(), c.recibos);
        const QVariantMap o = cabeceraDe(c.origen, c.numero);
        EXPECT_TRUE(o.value("Facturado").toBool());
        EXPECT_EQ(o.value("Documento").toString(), QStringLiteral("En %1 nº %2").arg(c.destino).arg(r.numero));
    }
    // The receipt of the invoice is the invoice's own total.
    const qint32 factura = recibos()[0].value("Factura").toInt();
    EXPECT_DOUBLE_EQ(recibos()[0].value("Importe").toDouble(),
                     ValorTotalDocumento(bd(), AjustesConversionEmpresa().importes, factura, "Facturas de Venta", "", "Total"));
}

TEST_F(Conversion, AnInvoicedDeliveryNoteIsConvertedIntoNothingWithoutItsWindow)
{
    // Note 15 is named by invoice 40; note 16 carries only its stored mark.
    documentoVenta("Albaranes de Venta", 15);
    documentoVenta("Albaranes de Venta", 16);
    // Only the flag is set and the text that names an invoice is left empty, so note 16 differs
    // from one marked by a conversion.
    bd().Execute(QStringLiteral("UPDATE [Cabecera Albaranes de Venta] SET [Facturado]=True WHERE [Numero]=16"));
    cabecera("Facturas de Venta", 40, {{"Cliente", 7}, {"Moneda", 2}});
    // This reference line is what ties note 15 to invoice 40. The note's own header carries no
    // mark.
    bd().Execute(QStringLiteral("INSERT INTO [Lineas Facturas de Venta] ([Numero], [Linea], [Articulo]) VALUES (40, 1, 'ALBARAN15')"));
    const QString m = QStringLiteral("Imposible facturar un albarán ya facturado.");
    // The order of the cases matters: the first three must write nothing, and the last one
    // converts note 16 and changes the tables.
    const struct {
        qint32 numero;
        const char* destino;
        QString motivo; // empty: converted
    } casos[] = {
        {15, "Facturas de Venta", m + "\nEstá en Facturas de Venta nº 40."},
        {15, "Notas de Venta", m + "\nEstá en Facturas de Venta nº 40."},
        {16, "Facturas de Venta", m},
        // Into a sales note the stored mark alone does not refuse.
        {16, "Notas de Venta", QString()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.destino);
        if (c.motivo.isEmpty()) {
            EXPECT_EQ(convertir("Albaranes de Venta", c.numero, c.destino).estado, ResultadoConversion::Estado::Escrito);
            continue;
        }
        // Taken again for each case, just before the call, so that a difference can only come from
        // this refusal.
        const QStringList antes = volcado();
        // A refusal shows a single message, with the same text that the result returns as its
        // reason.
        dialogos().responder(Respuesta::Aceptar);
        const ResultadoConversion r = ConvertirDocumento("Albaranes de Venta", c.numero, c.destino, 0);
        EXPECT_EQ(r.estado, ResultadoConversion::Estado::Rechazado);
        EXPECT_EQ(r.motivo, c.motivo);
        EXPECT_EQ(volcado(), antes);
        EXPECT_EQ(dialogos().textos().last(), c.motivo);
    }
}

TEST_F(Conversion, UnAlbaranConDescuentoProntoPagoSeFacturaConEseDescuentoUnaSolaVez)
{
    // 2 × 10,00 at 21 % and 1 × 30,00 less 10 % at 10 %; 10 % prompt payment,
    // expenses 1,00, carriage 5,00; three instalments of 33,33 %.
    const QVariantMap datos = {{"Cliente", 7}, {"Forma de Pago", 1}, {"Descuento PP", 10}, {"Gastos", 1},
                               {"Portes", 5}, {"Moneda", 2}};
    const std::vector<Linea> ls = {{1, "CHAMPU", 2, 10, 0, 21, "Champú"}, {2, "MASCARILLA", 1, 30, 10, 10, "Mascarilla"}};
    // The same data go to the note and to invoice 900, so any difference in the totals comes from
    // the conversion.
    cabecera("Albaranes de Venta", 3, datos);
    lineas("Albaranes de Venta", 3, ls);
    // The same lines typed straight into an invoice with the same discount.
    cabecera("Facturas de Venta", 900, datos);
    lineas("Facturas de Venta", 900, ls);

    // Payment term 1 adds up to 99.99 %, so its notice has to be acknowledged before the closing
    // question.
    const ResultadoConversion r = convertir("Albaranes de Venta", 3, "Facturas de Venta", 0, true);
    ASSERT_EQ(r.estado, ResultadoConversion::Estado::Escrito);
    // The highest invoice is 900, so the new one is 901.
    ASSERT_EQ(r.numero, 901);

    // By hand: gross 50,00, line discount 3,00, prompt payment 4,70, net 42,30;
    // bases 18,00 at 21 % (VAT 3,78) and 24,30 at 10 % (VAT 2,43);
    // total 42,30 + 1,00 + 5,00 + 3,78 + 2,43 = 54,51.
    const AjustesImportes aj = AjustesConversionEmpresa().importes;
    // Invoice 901 has only the line that refers to note 3, at price 0, and 900 has the real lines.
    // Equal totals show that the calculation follows the reference and takes off the prompt
    // payment discount once.
    for (qint32 numero : {901, 900}) {
        SCOPED_TRACE(numero);
        const TotalesDocumento t = CalcularTotalesDocumento(bd(), numero, "Facturas de Venta", aj);
        ASSERT_TRUE(t.existe);
        // The bands are returned as pointers, null when a rate is absent, so they are checked
        // before they are used.
        ASSERT_NE(t.desglose.TramoDeIVA(21), nullptr);
        ASSERT_NE(t.desglose.TramoDeIVA(10), nullptr);
        // The totals are compared after rounding because the calculated amounts may carry more
        // decimals than the document shows.
        EXPECT_DOUBLE_EQ(Redondear(t.imp_dtopp, 2), 4.70);
        EXPECT_DOUBLE_EQ(Redondear(t.imp_neto, 2), 42.30);
        EXPECT_DOUBLE_EQ(Redondear(t.desglose.TramoDeIVA(21)->base, 2), 18.00);
        EXPECT_DOUBLE_EQ(Redondear(t.desglose.TramoDeIVA(21)->cuota, 2), 3.78);
        EXPECT_DOUBLE_EQ(Redondear(t.desglose.TramoDeIVA(10)->base, 2), 24.30);
        EXPECT_DOUBLE_EQ(Redondear(t.desglose.TramoDeIVA(10)->cuota, 2), 2.43);
        EXPECT_DOUBLE_EQ(Redondear(t.imp_baseim, 2), 42.30);
        EXPECT_EQ(TotalDocumento(bd(), aj, numero, "Facturas de Venta", "", "Total"), "54,51");
    }

    // 54,51 × 33,33 % = 18,17 twice, and the last takes the 18,17 left.
    const auto rs = recibos();
    ASSERT_EQ(rs.size(), 3u);
    double suma = 0;
    for (const QVariantMap& f : rs) {
        EXPECT_EQ(f.value("Factura").toInt(), 901);
        EXPECT_DOUBLE_EQ(f.value("Importe").toDouble(), 18.17);
        // The sum is rounded before it is compared, since adding decimal amounts in binary leaves
        // a small error.
        suma += f.value("Importe").toDouble();
    }
    EXPECT_DOUBLE_EQ(Redondear(suma, 2), 54.51);
}

// -- Stock details -----------------------------------------------------------------

TEST_F(Conversion, UnCompuestoMueveSusComponentesYLaCantidadSeRedondea)
{
    cabecera("Pedidos de Clientes", 1, {{"Cliente", 7}});
    // MASCARILLA appears both as a component of PACK and on a line of its own, so the two
    // movements must add up.
    lineas("Pedidos de Clientes", 1, {{1, "PACK", 3, 20, 0, 21, "Pack"}, {2, "MASCARILLA", 2.567, 5, 0, 21, "M"}});

    ASSERT_EQ(convertir("Pedidos de Clientes", 1, "Facturas de Venta").estado, ResultadoConversion::Estado::Escrito);

    // The composite goes down by its own 3 units as well as its components: 3 × 2 = 6 CHAMPU and 3
    // × 0.5 = 1.5 MASCARILLA.
    EXPECT_DOUBLE_EQ(stock("PACK"), 10 - 3);
    EXPECT_DOUBLE_EQ(stock("CHAMPU"), 50 - 6);
    // The line's 2.567 is rounded to the two quantity decimals before it moves stock, which leaves
    // 30 - 1.5 - 2.57 = 25.93.
    EXPECT_DOUBLE_EQ(stock("MASCARILLA"), 30 - 1.5 - 2.57);
    // Only the stock movement is rounded; the copied line keeps the quantity of the source.
    EXPECT_DOUBLE_EQ(lineasDe("Facturas de Venta", 1)[1].value("Cantidad").toDouble(), 2.567);
}

TEST_F(Conversion, ConPreciosDeVentaDesactivadosSoloCambiaElUltimoPrecioDeCompra)
{
    // Has to be set before the conversion, which takes the setting from this global.
    ActualizarPreciosVenta = false;
    cabecera("Pedidos a Proveedores", 1, {{"Proveedor", 4}});
    lineas("Pedidos a Proveedores", 1, {{1, "CHAMPU", 1, 1.2345, 0, 21, ""}, {2, "TINTE", 3, 10, 0, 21, ""}});

    convertir("Pedidos a Proveedores", 1, "Facturas de Compra");

    // 1.2345 is rounded to the two decimals of the euro, while the sale price keeps its starting
    // value of 99.
    EXPECT_DOUBLE_EQ(articuloCampo("CHAMPU", "Ultimo Precio Compra").toDouble(), 1.23);
    EXPECT_DOUBLE_EQ(articuloCampo("CHAMPU", "PVP 1").toDouble(), 99);
    // "No Actualizar Stock" keeps the stock, not the price.
    EXPECT_DOUBLE_EQ(stock("TINTE"), 20);
    EXPECT_DOUBLE_EQ(articuloCampo("TINTE", "Ultimo Precio Compra").toDouble(), 10);
}

// -- Receipts of a new sales invoice ------------------------------------------------

TEST(RepartirPlazos, ElUltimoRecogeLaDiferenciaSinPasarDeCero)
{
    // Each amount is the rounded percentage of the total, limited to what is left, and the last
    // takes the remainder. With 60, 60 and 60 of 100 the second gets the 40 left and the third 0.
    // A negative total works the same way with its sign: -70, then -30. For 0.05 in halves, 0.025
    // rounds up to 0.03 and leaves 0.02.
    const struct {
        double total;
        std::vector<double> porcentajes;
        int decimales;
        std::vector<double> importes;
    } casos[] = {
        // Three instalments of 33,33 %: the last is exactly 33,34.
        {100, {33.33, 33.33, 33.33}, 2, {33.33, 33.33, 33.34}},
        {100, {33.33, 33.33, 33.34}, 2, {33.33, 33.33, 33.34}},
        {100, {30, 30, 30}, 2, {30, 30, 40}},
        {1000, {33.33, 33.33, 33.33}, 0, {333, 333, 334}},
        {100, {0}, 2, {100}},
        {100, {60, 60, 60}, 2, {60, 40, 0}},
        {-100, {70, 70}, 2, {-70, -30}},
        {0.05, {50, 50}, 2, {0.03, 0.02}},
    };
    for (const auto& c : casos) {
        const std::vector<double> r = RepartirPlazos(c.total, c.porcentajes, c.decimales);
        // The sizes must match before the loop uses one index for both vectors.
        ASSERT_EQ(r.size(), c.importes.size());
        for (size_t i = 0; i < r.size(); ++i)
            EXPECT_DOUBLE_EQ(r[i], c.importes[i]) << c.total << " " << i;
    }
}

TEST(VencimientoPlazo, DiasDePagoDelCliente)
{
    // The days are added first and the date then moves forward to the next payment day. 15 March
    // plus 30 days is 14 April, so with days 5 and 20 it is due on the 20th. On 25 April both days
    // have passed, so it becomes 5 May. Day 31 is brought down to 28, a date already on a payment
    // day stays, and 0 counts as no day, like an absent value.
    const struct {
        QDate fecha;
        int dias;
        std::optional<int> dia1, dia2;
        QDate vence;
    } casos[] = {
        {QDate(2024, 3, 15), 30, std::nullopt, std::nullopt, QDate(2024, 4, 14)},
        {QDate(2024, 3, 15), 30, 5, 20, QDate(2024, 4, 20)},
        {QDate(2024, 4, 25), 0, 5, 20, QDate(2024, 5, 5)},
        {QDate(2024, 12, 20), 0, 5, 0, QDate(2025, 1, 5)},
        {QDate(2024, 4, 10), 0, 31, 0, QDate(2024, 4, 28)},
        {QDate(2024, 4, 10), 0, 10, std::nullopt, QDate(2024, 4, 10)},
        {QDate(2024, 4, 10), 0, 0, 0, QDate(2024, 4, 10)},
    };
    for (const auto& c : casos)
        EXPECT_EQ(VencimientoPlazo(c.fecha, c.dias, c.dia1, c.dia2), c.vence) << c.fecha.toString().toStdString();
}

TEST_F(Conversion, TresPlazosDeUnTotalDeCien)
{
    // A receipt that already exists with number 7, so the new ones must run from 8 to 10.
    empresa->insertar("Recibos de Clientes", {{"Numero Recibo", 7}, {"Factura", 1}, {"Importe", 5}});
    cabecera("Presupuestos de Venta", 2400001, {{"Cliente", 7}, {"Forma de Pago", 1}, {"Moneda", 2}});
    // No VAT, so the total is exactly 100 and the instalments can be checked by eye.
    lineas("Presupuestos de Venta", 2400001, {{1, "", 1, 100, 0, 0, "Corte"}});

    // The percentages add up to 99,99: the user is told, the last takes the rest.
    const ResultadoConversion r = convertir("Presupuestos de Venta", 2400001, "Facturas de Venta", 18, true);
    // The number asked for is free and is used as it is.
    ASSERT_EQ(r.numero, 18);
    EXPECT_TRUE(dialogos().textos().first().contains("suman 99,99%")) << dialogos().textos().first().toStdString();
    EXPECT_TRUE(dialogos().textos().last().contains("Se ha generado la Facturas de Venta con número 18."));

    const auto rs = recibos();
    ASSERT_EQ(rs.size(), 4u);
    const double importes[] = {33.33, 33.33, 33.34};
    // The terms count 30, 60 and 90 days from 15 March. This customer has no payment days that
    // would move them.
    const QDate vence[] = {QDate(2024, 4, 14), QDate(2024, 5, 14), QDate(2024, 6, 13)};
    for (int i = 0; i < 3; ++i) {
        // The receipts come sorted by number, so position 0 is the one inserted at the start.
        const QVariantMap& f = rs[i + 1];
        SCOPED_TRACE(i);
        EXPECT_EQ(f.value("Numero Recibo").toInt(), 8 + i);
        EXPECT_EQ(f.value("Factura").toInt(), 18);
        EXPECT_EQ(f.value("Orden").toInt(), i + 1);
        EXPECT_EQ(f.value("Cliente").toInt(), 7);
        EXPECT_EQ(f.value("Caja").toInt(), 3);
        EXPECT_EQ(f.value("Lugar Libramiento").toString(), "Bilbao");
        EXPECT_EQ(f.value("Fecha Libramiento").toDateTime(), QDateTime(kHoy, QTime(0, 0)));
        EXPECT_EQ(f.value("Descripcion").toString(), "Cobro Factura nº 18 del 15-03-2024");
        EXPECT_EQ(f.value("Clausulas").toString(), " ");
        EXPECT_EQ(f.value("Estado").toString(), "Pendiente");
        EXPECT_EQ(f.value("Vencimiento").toDateTime().date(), vence[i]);
        EXPECT_EQ(f.value("Banco").toString(), "Banco Norte");
        // The customer's bank postal code was inserted as a number, and here it is compared as
        // text.
        EXPECT_EQ(f.value("Codigo Postal Banco").toString(), "48001");
        EXPECT_EQ(f.value("Cuenta").toString(), "1234567890");
        EXPECT_EQ(f.value("Maquina").toString(), "");
        EXPECT_DOUBLE_EQ(f.value("Importe").toDouble(), importes[i]);
        EXPECT_EQ(f.value("Moneda").toInt(), 2);
    }
}

TEST_F(Conversion, RecibosDeUnClienteQueNoExisteODeUnaFormaDePagoQueNoExiste)
{
    // Customer 99 does not exist but the payment term does. In the second document it is the other
    // way round.
    cabecera("Presupuestos de Venta", 1, {{"Cliente", 99}, {"Forma de Pago", 2}});
    lineas("Presupuestos de Venta", 1, {{1, "", 1, 50, 0, 0, ""}});
    cabecera("Presupuestos de Venta", 2, {{"Cliente", 7}, {"Forma de Pago", 55}});
    lineas("Presupuestos de Venta", 2, {{1, "", 1, 50, 0, 0, ""}});

    convertir("Presupuestos de Venta", 1, "Facturas de Venta");
    auto rs = recibos();
    ASSERT_EQ(rs.size(), 1u);
    // The receipt is written even without the customer. The table was empty, so its number is 1,
    // the bank details stay empty and the postal code becomes "0".
    EXPECT_EQ(rs[0].value("Numero Recibo").toInt(), 1);
    EXPECT_EQ(rs[0].value("Banco").toString(), "");
    EXPECT_EQ(rs[0].value("Codigo Postal Banco").toString(), "0");
    // Payment term 2 has 0 days, so it is due today.
    EXPECT_EQ(rs[0].value("Vencimiento").toDateTime().date(), kHoy);
    EXPECT_DOUBLE_EQ(rs[0].value("Importe").toDouble(), 50);

    convertir("Presupuestos de Venta", 2, "Facturas de Venta");
    // The second invoice gets no receipt, because there are no instalments to split the total
    // into. The count stays at the one from the first.
    EXPECT_EQ(recibos().size(), 1u);
    EXPECT_EQ(dialogos().preguntas().size(), 2u); // the two closing questions, nothing else
}

TEST_F(Conversion, UnDocumentoEnPesetasDaRecibosEnLaMonedaPrincipal)
{
    cabecera("Presupuestos de Venta", 1, {{"Cliente", 7}, {"Forma de Pago", 2}, {"Moneda", 1}});
    // 16639 pesetas / 166.386 = 100.002, which rounds to 100.00 euros.
    lineas("Presupuestos de Venta", 1, {{1, "", 1, 16639, 0, 0, ""}});

    convertir("Presupuestos de Venta", 1, "Facturas de Venta");

    const auto rs = recibos();
    ASSERT_EQ(rs.size(), 1u);
    EXPECT_EQ(rs[0].value("Moneda").toInt(), 2);
    EXPECT_DOUBLE_EQ(rs[0].value("Importe").toDouble(), 100.0);
}

// -- All or nothing ------------------------------------------------------------------

TEST_F(Conversion, UnFalloAMitadDejaLaBaseComoEstaba)
{
    // Payment term 1 gives three receipts, so this conversion has receipts to write after the
    // header, lines and stock.
    documentoVenta("Pedidos de Clientes", 1, 1);
    cabecera("Pedidos de Clientes", 2, {{"Cliente", 7}});
    // CHAMPU comes first and is an ordinary article, so its stock has already been lowered when
    // PACK fails on the second line.
    lineas("Pedidos de Clientes", 2, {{1, "CHAMPU", 1, 10, 0, 21, ""}, {2, "PACK", 1, 10, 0, 21, ""}});
    // Has to run before the dump below, so that this change is part of the state to which both
    // failures must return.
    bd().Execute("UPDATE [Articulos Compuestos] SET [Cantidad]=Null WHERE [Referencia]='MASCARILLA'");
    const QStringList antes = volcado();

    // The receipts fail after the header, the lines and the stock: the state
    // is longer than its column.
    EstadoInicialRecibos = QStringLiteral("Pendiente de cobro en ventanilla");
    // One answer per attempt, for the error message. No notice and no closing question may appear
    // when the writing fails.
    dialogos().responder(Respuesta::Aceptar);
    EXPECT_EQ(ConvertirDocumento("Pedidos de Clientes", 1, "Facturas de Venta", 0).estado,
              ResultadoConversion::Estado::Error);
    EXPECT_EQ(volcado(), antes);

    // A composite article whose component has no quantity fails half-way through the lines.
    EstadoInicialRecibos = QStringLiteral("Pendiente");
    dialogos().responder(Respuesta::Aceptar);
    EXPECT_EQ(ConvertirDocumento("Pedidos de Clientes", 2, "Albaranes de Venta", 0).estado,
              ResultadoConversion::Estado::Error);
    // The same dump serves both attempts, which also shows that the first left nothing behind for
    // the second.
    EXPECT_EQ(volcado(), antes);

    ASSERT_EQ(dialogos().preguntas().size(), 2u);
    for (const auto& p : dialogos().preguntas())
        EXPECT_TRUE(p.texto.startsWith("Se ha producido el error nº ")) << p.texto.toStdString();
}

TEST_F(Conversion, LoQueNoSeEscribeSeDice)
{
    // A header without lines, as against document 2, which is complete.
    cabecera("Presupuestos de Venta", 1, {{"Cliente", 7}});
    documentoVenta("Presupuestos de Venta", 2);
    const QStringList antes = volcado();
    // The kind is compared with its exact case, so the lower-case name finds no document although
    // number 2 exists. The destination is checked with a complete source, so that no other reason
    // can stop the conversion first.
    const struct {
        const char* origen;
        qint32 numero;
        const char* destino;
        ResultadoConversion::Estado estado;
        const char* texto;
    } casos[] = {
        {"Presupuestos de Venta", 9, "Facturas de Venta", ResultadoConversion::Estado::OrigenNoEncontrado,
         "No se ha encontrado el documento"},
        {"presupuestos de venta", 2, "Facturas de Venta", ResultadoConversion::Estado::OrigenNoEncontrado,
         "No se ha encontrado el documento"},
        {"Presupuestos de Venta", 1, "Facturas de Venta", ResultadoConversion::Estado::OrigenSinLineas,
         "no tiene líneas"},
        {"Presupuestos de Venta", 2, "Tickets de Venta", ResultadoConversion::Estado::DestinoDesconocido,
         "No se puede convertir un documento en Tickets de Venta."},
    };
    for (const auto& c : casos) {
        // The dialogs are cleared for each case because exactly one message is expected in each.
        dialogos().reiniciar();
        dialogos().responder(Respuesta::Aceptar);
        EXPECT_EQ(ConvertirDocumento(c.origen, c.numero, c.destino, 0).estado, c.estado);
        ASSERT_EQ(dialogos().preguntas().size(), 1u);
        EXPECT_TRUE(dialogos().textos().first().contains(QString::fromUtf8(c.texto)));
        EXPECT_EQ(volcado(), antes);
    }
}

// -- Converting twice, numbers, opening the new document -------------------------------

TEST_F(Conversion, ConvertirOtraVezAlMismoTipoSePreguntaYElStockNoSeMueveDosVeces)
{
    documentoVenta("Pedidos de Clientes", 1);

    convertir("Pedidos de Clientes", 1, "Albaranes de Venta");
    // 50 less the 2 of the first line.
    EXPECT_DOUBLE_EQ(stock("CHAMPU"), 48);

    // No: nothing more is written.
    const QStringList antes = volcado();
    dialogos().reiniciar();
    // Only this one answer is queued, because the conversion must stop at the question about the
    // earlier delivery note.
    dialogos().responder(Respuesta::No);
    EXPECT_EQ(ConvertirDocumento("Pedidos de Clientes", 1, "Albaranes de Venta", 0).estado,
              ResultadoConversion::Estado::Cancelado);
    EXPECT_TRUE(dialogos().textos().first().startsWith("Este documento ya se convirtió en Albaranes de Venta nº 1."));
    EXPECT_EQ(volcado(), antes);

    // Yes: a second delivery note, and the stock stays where the first left it.
    dialogos().reiniciar();
    // Three answers are used in this order: Yes to converting again, an acknowledgement of the
    // stock notice, and No to opening the document. convertir queues the last two after this one.
    dialogos().responder(Respuesta::Si);
    const ResultadoConversion r = convertir("Pedidos de Clientes", 1, "Albaranes de Venta", 0, true);
    EXPECT_EQ(r.numero, 2);
    EXPECT_EQ(lineasDe("Albaranes de Venta", 2).size(), 3u);
    EXPECT_DOUBLE_EQ(stock("CHAMPU"), 48);
    // Position 0 is the question about repeating, so the stock notice is the second text.
    EXPECT_TRUE(dialogos().textos()[1].contains("ya se movieron con Albaranes de Venta nº 1"));

    // Another kind that moves stock the same way: no question, no second move.
    dialogos().reiniciar();
    convertir("Pedidos de Clientes", 1, "Facturas de Venta", 0, true);
    EXPECT_DOUBLE_EQ(stock("CHAMPU"), 48);
    // The stock notice and the closing question. An invoice had not been made from this order
    // before, so nothing is asked about repeating.
    EXPECT_EQ(dialogos().preguntas().size(), 2u);
}

TEST_F(Conversion, UnAlbaranYaFacturadoSePreguntaAntesDeFacturarloOtraVez)
{
    // Marked by the invoicing of delivery notes, not by a conversion.
    documentoVenta("Albaranes de Venta", 4);
    // The text names the invoice, and that leads to a question. A note that has the flag but no
    // such text is refused when converted into an invoice.
    bd().Execute("UPDATE [Cabecera Albaranes de Venta] SET [Facturado]=True, [Documento]='En Facturas de Venta nº 31'");
    const QStringList antes = volcado();

    // Answering No gives Cancelado and not Rechazado, because here it is the user who stops the
    // conversion.
    dialogos().responder(Respuesta::No);
    EXPECT_EQ(ConvertirDocumento("Albaranes de Venta", 4, "Facturas de Venta", 0).estado,
              ResultadoConversion::Estado::Cancelado);
    EXPECT_TRUE(dialogos().textos().first().contains("Facturas de Venta nº 31"));
    EXPECT_EQ(volcado(), antes);
}

TEST_F(Conversion, UnaFacturaConvertidaEnFacturaConservaSuMarcaYNoMueveStock)
{
    documentoVenta("Facturas de Venta", 5);

    const ResultadoConversion r = convertir("Facturas de Venta", 5, "Facturas de Venta", 0, true);
    EXPECT_EQ(r.numero, 6);
    // The source is already a kind that moves stock, so copying it must not take the goods out
    // again.
    EXPECT_DOUBLE_EQ(stock("CHAMPU"), 50);
    const QVariantMap o = cabeceraDe("Facturas de Venta", 5);
    EXPECT_FALSE(o.value("Facturado").toBool());
    // The source records where it was copied to, but it stays not invoiced because both documents
    // are of the same kind.
    EXPECT_EQ(o.value("Documento").toString(), "En Facturas de Venta nº 6");
}

TEST_F(Conversion, ElNumeroPedidoSeRespetaSalvoQueYaEsteTomado)
{
    documentoVenta("Presupuestos de Venta", 1);
    EXPECT_EQ(convertir("Presupuestos de Venta", 1, "Pedidos de Clientes", 0).numero, 1);   // empty table
    // A number that is free is used even when it leaves a gap.
    EXPECT_EQ(convertir("Presupuestos de Venta", 1, "Facturas ProForma", 40).numero, 40);
    // Answers the question about repeating, because this quotation already became an order above.
    // It must be queued before convertir adds its own answer.
    dialogos().responder(Respuesta::Si);
    // Another workstation took 2 meanwhile: the next free number is taken instead.
    cabecera("Pedidos de Clientes", 2);
    // Orders 1 and 2 are taken by now, so the request for 2 ends in 3 instead of failing.
    EXPECT_EQ(convertir("Presupuestos de Venta", 1, "Pedidos de Clientes", 2).numero, 3);
}

TEST_F(Conversion, UnNumeroQueQuedoLibreSeVuelveAUsarSinChocarConSuAnotacion)
{
    // Two different sources are needed to see which of them the record names once the number is
    // used again.
    documentoVenta("Presupuestos de Venta", 1);
    documentoVenta("Presupuestos de Venta", 2);
    ASSERT_EQ(convertir("Presupuestos de Venta", 1, "Facturas ProForma", 50).numero, 50);
    // The pro forma is deleted without its record of conversion: number 50 is free again.
    bd().Execute("DELETE FROM [Lineas Facturas ProForma] WHERE [Numero]=50");
    // The tables are emptied directly, so the record that quotation 1 became pro forma 50 stays
    // behind.
    bd().Execute("DELETE FROM [Cabecera Facturas ProForma] WHERE [Numero]=50");

    const ResultadoConversion r = convertir("Presupuestos de Venta", 2, "Facturas ProForma", 50);
    ASSERT_EQ(r.estado, ResultadoConversion::Estado::Escrito);
    EXPECT_EQ(r.numero, 50);
    // Reusing the number replaces the old record. Otherwise quotation 1 would seem converted into
    // a document that now belongs to quotation 2.
    EXPECT_TRUE(ConversionesAnteriores(bd(), "Presupuestos de Venta", 1, "Facturas ProForma").isEmpty());
    EXPECT_EQ(ConversionesAnteriores(bd(), "Presupuestos de Venta", 2, "Facturas ProForma"),
              QStringList({"Facturas ProForma nº 50"}));

    // A deletion that forgets the record properly leaves nothing behind.
    OlvidarConversion(bd(), "Facturas ProForma", 50);
    EXPECT_TRUE(ConversionesAnteriores(bd(), "Presupuestos de Venta", 2, "Facturas ProForma").isEmpty());
}

TEST_F(Conversion, SiSeAceptaSeAbreElNuevoDocumentoEnSuVentana)
{
    documentoVenta("Presupuestos de Venta", 1);
    documentoCompra("Pedidos a Proveedores", 1);
    // The last argument answers the closing question with Yes. Each conversion goes to a different
    // kind, so no question about repeating comes first.
    convertir("Presupuestos de Venta", 1, "Facturas de Venta", 18, false, true);
    convertir("Presupuestos de Venta", 1, "Pedidos de Clientes", 0, false, true);
    convertir("Pedidos a Proveedores", 1, "Albaranes de Compra", 0, false, true);
    convertir("Pedidos a Proveedores", 1, "Notas de Compra", 0, false, true);
    convertir("Presupuestos de Venta", 1, "Facturas ProForma", 0, false, false);
    // The number passed to the window is that of the new document, and the kind decides which
    // window opens. The pro forma was declined, so it is not in the list.
    EXPECT_EQ(abiertos, QStringList({"frmFacVentas|18|Facturas de Venta", "frmDocVentas|1|Pedidos de Clientes",
                                     "frmDocCompras|1|Albaranes de Compra", "frmFacCompras|1|Notas de Compra"}));
}

} // namespace
